// Loading with pruning keeps exactly what a full load keeps, less the children after the first
// of each element at the pruning depth; and refuses what a full load refuses.

#include <gtest/gtest.h>

#include <string>

#include "exchange/xml_document.h"
#include "support/temp_drive.h"

namespace vadelto::xml {
namespace {
namespace fs = std::filesystem;

// One parameter per document; nombre names the instance through the suite's name generator and is
// all that PrintTo shows.
struct Caso {
  const char* nombre;
  std::string documento;
};

// Printing only the name keeps failure messages short, instead of dumping the whole document text.
void PrintTo(const Caso& caso, std::ostream* salida) {
  *salida << caso.nombre;
}

class Poda : public ::testing::TestWithParam<Caso> {};

// The expectation comes from a full load trimmed by hand, so the pruned load is judged against the
// same parser's result rather than against a hand-written tree.
TEST_P(Poda, GuardaLoMismoQueLaCargaEnteraRecortada) {
  prueba::UnidadTemporal unidad;
  const fs::path archivo = unidad.Carpeta("xml") / "entrada.xml";
  prueba::EscribirArchivo(archivo, GetParam().documento);

  Document entero;
  entero.load(archivo);
  ASSERT_TRUE(entero.loaded());
  const NodeList sobrantes = entero.selectNodes("/*/*/node()[position() > 1]");
  for (std::size_t i = 0; i < sobrantes.length(); ++i) sobrantes.item(i).remove();

  Document podado;
  podado.loadPruned(archivo, 2);
  ASSERT_TRUE(podado.loaded());
  // Serialized text also covers what lies outside the root, such as the comments and processing
  // instruction of the "Datos" case.
  EXPECT_EQ(podado.serialized(), entero.serialized());
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, Poda,
    ::testing::Values(
        Caso{"Datos",
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- c --><?pi x?>"
             "<SERVICIO a=\"1\"><BLOQUE_DATOS>\n  <grupo_datos seq=\"ANNO\"><dato>2010</dato>"
             "<dato>x</dato></grupo_datos>\n  <grupo_datos seq=\"B\"><dato>y</dato></grupo_datos>"
             "<!-- d --></BLOQUE_DATOS><OTRO><a/><b/></OTRO></SERVICIO>\n<!-- e -->"},
        Caso{"TextoPrimeroEnTrozos",
             "<r><b>a&amp;b&#233;<![CDATA[c]]>d<e/>f</b><b><e/>g<!--h--></b></r>"},
        Caso{"ComentarioPrimero", "<r><b><!-- primero --><e>1</e>texto</b></r>"},
        Caso{"CdataPrimero", "<r><b><![CDATA[<x>]]><![CDATA[y]]></b></r>"},
        Caso{"Vacios", "<r><b/><c></c><d>  </d></r>"},
        Caso{"Profundo", "<r><b><e><f><g>1</g><g>2</g></f></e><e><f><g>3</g></f></e></b></r>"},
        Caso{"SoloRaiz", "<r>texto</r>"},
        Caso{"EspacioDeNombres",
             "<r xmlns:p=\"urn:p\"><p:b><p:e p:a=\"1\">1</p:e><p:e>2</p:e></p:b></r>"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What the pruned part holds is still parsed: a fault there refuses the file as a full load does.
TEST(PodaRechaza, LoQueLaCargaEnteraRechaza) {
  prueba::UnidadTemporal unidad;
  const fs::path carpeta = unidad.Carpeta("xml");
  for (const std::string& contenido :
       {std::string("<r><b><e>1</e><e>2</f></b></r>"), std::string("<r><b><e/><e>&x;</e></b></r>"),
        std::string("<r><b><e/><e>\x01</e></b></r>"), std::string("<r><b><e/><e/></b></r><r/>")}) {
    // Every fault sits after the first child of <b>, in the part pruning drops: a mismatched end
    // tag, an undefined entity, a control character, and a second root element.
    const fs::path archivo = carpeta / "malo.xml";
    prueba::EscribirArchivo(archivo, contenido);
    Document entero, podado;
    entero.load(archivo);
    podado.loadPruned(archivo, 2);
    EXPECT_FALSE(entero.loaded()) << contenido;
    EXPECT_FALSE(podado.loaded()) << contenido;
    // A refused pruned load must also leave no partial tree behind.
    EXPECT_FALSE(podado.documentElement()) << contenido;
  }
}

}  // namespace
}  // namespace vadelto::xml
