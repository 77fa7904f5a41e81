/*
 * Tests the import result writer. MinutosDeHora turns a clock text into minutes since midnight, or
 * throws the integer-conversion error naming the part that failed. Resultado builds the reply
 * document from the loaded chosen document. The calls run in this order: IniciarResultado, then
 * each AnadirGrupoProfesor followed by its teacher's AnadirGrupoActividad calls, then
 * GuardarResultado, which writes the file.
 */
#include "import/resultado.h"

#include <gtest/gtest.h>

#include "support/temp_drive.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto {
namespace {
namespace fs = std::filesystem;

TEST(MinutosDeHora, ReglaDeLasHoras) {
  // The cases fit hours read from the text before the first colon and minutes from the last two
  // characters: "9:05" gives 9·60+5 = 545, "7" gives 7·60+7 = 427, "12:00:00" gives 12·60+0 = 720,
  // and the empty text gives 0.
  const std::pair<const char*, int> casos[] = {
      {"08:30", 510}, {"9:05", 545},   {"16:55", 1015}, {"", 0},
      {"00:00", 0},   {"23:59", 1439}, {"7", 427},      {"12:00:00", 720},
  };
  for (const auto& [hora, minutos] : casos) EXPECT_EQ(MinutosDeHora(hora), minutos) << hora;
}

TEST(MinutosDeHora, TextoQueNoEsHoraDaElErrorDeConversion) {
  // Each pair holds the part the error must name: ":5" and ":3" are the last two characters of a
  // short minute field, and " 8" is an hour part with a leading space.
  const std::pair<const char*, const char*> casos[] = {
      {"9:5", ":5"}, {"ab:30", "ab"}, {"08:3x", "3x"}, {" 8:30", " 8"}, {"8:3", ":3"},
  };
  for (const auto& [hora, parte] : casos) {
    try {
      MinutosDeHora(hora);
      ADD_FAILURE() << hora;
    } catch (const Error& error) {
      EXPECT_EQ(error.Mensaje(), mensajes::NoEsEntero(parte)) << hora;
    }
  }
}

// The whole document, "fecha" included, with what the chosen document had above its root.
TEST(Resultado, SustituyeLaRaizYConservaLoDeArriba) {
  prueba::UnidadTemporal unidad;
  const fs::path elegido = unidad.Carpeta("racima") / "horarios.xml";
  prueba::EscribirArchivo(elegido,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Racima -->\n"
                          "<?racima version=\"2\"?>\n<SERVICIO><BLOQUE_DATOS>2010</BLOQUE_DATOS>"
                          "</SERVICIO>\n");
  xml::Document documento;
  documento.load(elegido);
  ASSERT_TRUE(documento.loaded());

  // The blank dependencia becomes an empty X_DEPENDENCIA element, and the blank actividad is
  // written as 1. The bytes 0xE9 and 0x80 in materia come out as UTF-8 é and €. The times give
  // N_HORINI 510 and N_HORFIN 9·60+25 = 565.
  ValoresActividad valores{.dia = "1",
                           .tramo = "101",
                           .dependencia = "  ",
                           .unidad = "9001",
                           .oferta = "300",
                           .materia = "Mat\xE9m\x80",
                           .horaDesde = "08:30",
                           .horaHasta = "9:25",
                           .actividad = " "};
  const fs::path destino = elegido.parent_path() / "ResultadoHoravelhorarios.xml";
  Resultado resultado;
  // The year fills C_ANNO, the 2 becomes registros on HORARIOS_REGULARES, and the text becomes the
  // fecha attribute.
  resultado.IniciarResultado(documento, "2010", 2, "25/06/2010 09:05:03", destino);
  resultado.AnadirGrupoProfesor(1, "1001", "01/09/2009", 1);
  resultado.AnadirGrupoActividad(1, valores, "15/09/2010", "22/06/2011");
  // A teacher with no activities gets registros="0" and, for the empty date, an empty F_TOMAPOS
  // element.
  resultado.AnadirGrupoProfesor(2, "1002", "", 0);
  EXPECT_FALSE(fs::exists(destino));  // nothing replaced before the end
  resultado.GuardarResultado();

  // The declaration, comment and processing instruction above the root are kept line for line. The
  // root becomes SERVICIO with fixed modulo, tipo and autor attributes.
  EXPECT_EQ(
      prueba::LeerArchivo(destino),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Racima -->\n<?racima version=\"2\"?>\n"
      "<SERVICIO modulo=\"HORARIOS\" tipo=\"I\" autor=\"HORARIOS\" fecha=\"25/06/2010 09:05:03\">"
      "<BLOQUE_DATOS><grupo_datos seq=\"ANNO_ACADEMICO\"><dato nombre_dato=\"C_ANNO\">2010</dato>"
      "</grupo_datos><grupo_datos seq=\"HORARIOS_REGULARES\" registros=\"2\">"
      "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_1\" registros=\"1\">"
      "<dato nombre_dato=\"X_EMPLEADO\">1001</dato><dato "
      "nombre_dato=\"F_TOMAPOS\">01/09/2009</dato>"
      "<grupo_datos seq=\"ACTIVIDAD_1\"><dato nombre_dato=\"N_DIASEMANA\">1</dato>"
      "<dato nombre_dato=\"X_TRAMO\">101</dato><dato nombre_dato=\"X_DEPENDENCIA\"/>"
      "<dato nombre_dato=\"X_UNIDAD\">9001</dato><dato nombre_dato=\"X_OFERTAMATRIG\">300</dato>"
      "<dato nombre_dato=\"X_MATERIAOMG\">Mat\xC3\xA9m\xE2\x82\xAC</dato>"
      "<dato nombre_dato=\"F_INICIO\">15/09/2010</dato><dato "
      "nombre_dato=\"F_FIN\">22/06/2011</dato>"
      "<dato nombre_dato=\"N_HORINI\">510</dato><dato nombre_dato=\"N_HORFIN\">565</dato>"
      "<dato nombre_dato=\"X_ACTIVIDAD\">1</dato></grupo_datos></grupo_datos>"
      "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_2\" registros=\"0\">"
      "<dato nombre_dato=\"X_EMPLEADO\">1002</dato><dato nombre_dato=\"F_TOMAPOS\"/>"
      "</grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>\n");
  // The chosen document itself is not overwritten.
  EXPECT_EQ(prueba::LeerArchivo(elegido).substr(0, 5), "<?xml");
}

// The timetables go where their group is, not where a comment above the root shows the text
// that marks the place.
TEST(Resultado, UnComentarioNoLoConfunde) {
  prueba::UnidadTemporal unidad;
  const fs::path elegido = unidad.Carpeta("racima") / "horarios.xml";
  // The comment holds the same text that marks where the timetables go, so a plain text search
  // would put them inside the comment.
  const std::string comentario = "<!-- <vadelto-horarios-regulares-0/> -->\n";
  prueba::EscribirArchivo(elegido, comentario +
                                       "<SERVICIO><BLOQUE_DATOS>2010</BLOQUE_DATOS>"
                                       "</SERVICIO>\n");
  xml::Document documento;
  documento.load(elegido);
  const fs::path destino = elegido.parent_path() / "ResultadoHoravelhorarios.xml";
  Resultado resultado;
  // The load is not asserted here, as the first Resultado test already covers a successful load.
  resultado.IniciarResultado(documento, "2010", 1, "f", destino);
  resultado.AnadirGrupoProfesor(1, "1001", "", 0);
  resultado.GuardarResultado();
  // The comment is copied unchanged, and the teacher's group lands under HORARIOS_REGULARES.
  EXPECT_EQ(prueba::LeerArchivo(destino),
            comentario +
                "<SERVICIO modulo=\"HORARIOS\" tipo=\"I\" autor=\"HORARIOS\" fecha=\"f\">"
                "<BLOQUE_DATOS><grupo_datos seq=\"ANNO_ACADEMICO\"><dato nombre_dato=\"C_ANNO\">"
                "2010</dato></grupo_datos><grupo_datos seq=\"HORARIOS_REGULARES\" registros=\"1\">"
                "<grupo_datos seq=\"HORARIO_REGULAR_PROFESOR_1\" registros=\"0\">"
                "<dato nombre_dato=\"X_EMPLEADO\">1001</dato><dato nombre_dato=\"F_TOMAPOS\"/>"
                "</grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>\n");
}

}  // namespace
}  // namespace vadelto
