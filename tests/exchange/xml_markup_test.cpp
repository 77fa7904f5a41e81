#include "exchange/xml_markup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/temp_drive.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::xml {
namespace {
namespace fs = std::filesystem;

std::string Utf16ConBom(const std::u16string& texto) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : texto) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

struct Caso {
  const char* nombre;
  std::string documento;  // the loaded file, whose root is replaced
  std::string valor;      // UTF-8, as attribute value and as element text
};

void PrintTo(const Caso& caso, std::ostream* salida) {
  *salida << caso.nombre;
}

class Marcado : public ::testing::TestWithParam<Caso> {};

// The same elements written as text and saved through a MarkupFile, and built as nodes and
// saved with save(), give the same bytes: the escaping, the empty elements, the encoding with
// its character references and byte order mark, the attributes of a document naming no
// encoding.
TEST_P(Marcado, EscribeLoQueGuardaElArbol) {
  const Caso& caso = GetParam();
  prueba::UnidadTemporal unidad;
  const fs::path carpeta = unidad.Carpeta("xml");
  const fs::path entrada = carpeta / "entrada.xml";
  prueba::EscribirArchivo(entrada, caso.documento);

  Document arbol;
  arbol.load(entrada);
  ASSERT_TRUE(arbol.loaded());
  arbol.removeDocumentElement();
  Node raiz = arbol.createElement("r");
  raiz.setAttribute("a", caso.valor);
  raiz.setAttribute("n", 7);
  arbol.appendChild(raiz);
  Node conTexto = arbol.createElement("c");
  conTexto.setText(caso.valor);
  raiz.appendChild(conTexto);
  raiz.appendChild(arbol.createElement("vacio"));
  arbol.save(carpeta / "arbol.xml");

  Document texto;
  texto.load(entrada);
  texto.removeDocumentElement();
  MarkupWriter escritor(texto);
  escritor.open("r");
  escritor.attribute("a", caso.valor);
  escritor.attribute("n", 7);
  escritor.open("c");
  escritor.text(caso.valor);
  escritor.close();
  escritor.open("vacio");
  escritor.close();
  escritor.close();
  MarkupFile archivo(texto, carpeta / "texto.xml");
  archivo.write(texto.markup());
  archivo.write(escritor.markup());
  archivo.write("\n");
  archivo.commit();

  EXPECT_EQ(prueba::LeerArchivo(carpeta / "texto.xml"), prueba::LeerArchivo(carpeta / "arbol.xml"));
}

const std::string kSignos = "a<b>&c\r\nd\t\"e' ";
const std::string kAcentos = "\xC3\xA1\xC3\xB1\xE2\x82\xAC \xF0\x9D\x84\x9E";  // á ñ € and U+1D11E

INSTANTIATE_TEST_SUITE_P(
    Documentos, Marcado,
    ::testing::Values(
        Caso{"Utf8Signos", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- x --><r/>", kSignos},
        Caso{"Utf8Acentos", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", kAcentos},
        Caso{"Latin1Acentos", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", kAcentos},
        Caso{"Latin1Signos", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r/>", kSignos},
        Caso{"SinDeclaracion", "<r/>", kAcentos},
        Caso{"SinNombreDeCodificacion", "<?xml version=\"1.0\"?><r/>", kAcentos + kSignos},
        Caso{"Vacio", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", ""},
        Caso{"Utf16",
             Utf16ConBom(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><!-- \u00E1 --><r/>"),
             kAcentos + kSignos}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(MarcadoNoValido, RechazaComoElArbol) {
  Document documento;
  MarkupWriter escritor(documento);
  escritor.open("r");
  try {
    escritor.text("a\x01");
    FAIL() << "a control character must be refused";
  } catch (const Error& error) {
    EXPECT_EQ(error.Mensaje(), mensajes::XmlTextoNoValido());
  }
  try {
    escritor.open("1r");
    FAIL() << "a name starting with a digit must be refused";
  } catch (const Error& error) {
    EXPECT_EQ(error.Mensaje(), mensajes::XmlNombreNoValido("1r"));
  }
  escritor.text("b");
  EXPECT_THROW(escritor.attribute("a", "1"), Error);  // after content, as a tree cannot
  escritor.close();
  EXPECT_EQ(escritor.markup(), "<r>b</r>");
  EXPECT_THROW(escritor.close(), Error);
}

}  // namespace
}  // namespace vadelto::xml
