// vadelto-cli importar, run as a user runs it, on a temporary drive C:.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "import/apoyo_importacion.h"
#include "import/escuela_ejemplo.h"
#include "support/temp_drive.h"

namespace vadelto {
namespace {
namespace fs = std::filesystem;

// The outcome of one run of the command-line tool.
struct Salida {
  int estado;
  std::string errores;  // stderr, UTF-8
};

class CliImportar : public ::testing::Test {
 protected:
  // Each test starts from a drive holding the school's tables, a SOLUC in dBase III form, and the
  // test document in the racima folder; documento_ is already set here because members are
  // initialized before the constructor body runs.
  CliImportar() {
    prueba::CrearTablasEscuela(unidad_.Hvdat());
    prueba::EscribirSolucDbase3(unidad_.Hvdat(), prueba::SolucEscuela());
    fs::copy_file(fs::path(VADELTO_TEST_DATA) / "import" / "horarios.xml", documento_);
  }

  Salida Ejecutar(const std::string& argumentos) {
    const fs::path errores = unidad_.Raiz() / "stderr.txt";
    const std::string orden = std::string(VADELTO_BIN_DIR) + "/vadelto-cli " + argumentos +
                              " >/dev/null 2>'" + errores.string() + "'";
    const int estado = std::system(orden.c_str());
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, prueba::LeerArchivo(errores)};
  }

  prueba::UnidadTemporal unidad_;  // WINEPREFIX, inherited by the tool
  const fs::path documento_ = unidad_.Carpeta("racima") / "horarios.xml";
  // The result is expected in the same folder as the chosen document.
  const fs::path resultado_ = unidad_.Carpeta("racima") / "ResultadoHoravelhorarios.xml";
};

TEST_F(CliImportar, EscribeElDocumentoResultado) {
  const Salida salida = Ejecutar("importar '" + documento_.string() + "'");
  EXPECT_EQ(salida.estado, 0);
  // The summary names what the result lacks and what it leaves out.
  EXPECT_EQ(salida.errores,
            "Proceso finalizado\n"
            "Profesores: 4\n"
            "Entradas colocadas escritas: 5\n"
            "Entradas incompletas, escritas con valores vacíos: 2 (sin tramo 1, sin materia 0, "
            "sin grupo 0, sin actividad 1, que se escribe como '1'):\n"
            "  PROF 'ANA', ASIG 'ING', CODGRUPO '1B', DIA 1, HORA 2: sin actividad\n"
            "  PROF 'MUÑOZ', ASIG 'LEN', CODGRUPO '1A', DIA 1, HORA 9: sin tramo\n"
            "Entradas colocadas de profesores que PROFT no tiene, no escritas: 2\n");
  ASSERT_TRUE(fs::exists(resultado_));
  // xmllint --noout prints nothing and exits 0 only for a well-formed file.
  EXPECT_EQ(std::system(("xmllint --noout '" + resultado_.string() + "'").c_str()), 0);
}

// The three failures run in order on one drive, each building on the state the previous one left.
TEST_F(CliImportar, FinalesSinExito) {
  const Salida falta = Ejecutar("importar '" + (unidad_.Raiz() / "no-esta.xml").string() + "'");
  EXPECT_EQ(falta.estado, 1);
  EXPECT_EQ(falta.errores, "No existe archivo\n");

  fs::remove(unidad_.Hvdat() / "SOLUC.DBF");
  const Salida sinSoluc = Ejecutar("importar '" + documento_.string() + "'");
  EXPECT_EQ(sinSoluc.estado, 1);
  // The message gives the table's path as the tool sees it on drive C:.
  EXPECT_NE(sinSoluc.errores.find("C:\\HVDAT\\SOLUC.DBF"), std::string::npos) << sinSoluc.errores;

  fs::remove(unidad_.Hvdat() / "PERIODOS.DBF");
  // SOLUC is written again, so PERIODOS is the only table missing.
  prueba::EscribirSolucDbase3(unidad_.Hvdat(), prueba::SolucEscuela());
  const Salida sinPeriodos = Ejecutar("importar '" + documento_.string() + "'");
  EXPECT_EQ(sinPeriodos.estado, 1);
  EXPECT_EQ(sinPeriodos.errores,
            "ATENCIÓN - PERIODOS.DBF No encontrado - Importe de nuevo XML de RACIMA.\n");
  // A failed import leaves no result file behind.
  EXPECT_FALSE(fs::exists(resultado_));
}

TEST_F(CliImportar, ErroresDeUso) {
  // No document, two documents, and any --plantilla, which import does not take, all exit 2 and
  // print the usage line.
  for (const char* argumentos : {"importar", "importar a.xml b.xml", "importar --plantilla J1",
                                 "importar a.xml --plantilla J1"}) {
    const Salida salida = Ejecutar(argumentos);
    EXPECT_EQ(salida.estado, 2) << argumentos;
    EXPECT_NE(salida.errores.find("vadelto-cli importar DOCUMENTO"), std::string::npos);
  }
}

}  // namespace
}  // namespace vadelto
