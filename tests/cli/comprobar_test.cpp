// vadelto-cli comprobar: the export into a scratch folder, C:\HVDAT never touched, and its
// exit status the one the export then has.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/ejecutar.h"
#include "export/apoyo.h"
#include "support/temp_drive.h"

namespace vadelto::prueba {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// One run of the check on a written document, paired with the exit status both the check and the
// export must give.
struct Caso {
  std::string nombre;
  std::string contenido;  // empty: the sample school
  // A value of 0 selects a copy of the sample school document, and any other value writes
  // contenido as the document. A value of -1 marks the empty document, whose expected status is 1.
  int estado;
};

TEST(Comprobar, DiceLoQueHariaLaExportacionSinTocarHvdat) {
  const std::vector<Caso> casos = {
      {"instituto", "", 0},
      {"no XML", "<SERVICIO><BLOQUE", 1},
      {"vacío", "", -1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    UnidadTemporal unidad;
    // Puts a PROFT.DBF in C:\HVDAT first, so the before-and-after snapshots hold a file whose
    // change they would catch.
    EscribirArchivo(unidad.Hvdat() / "PROFT.DBF", "tablas anteriores");
    const fs::path documento = unidad.UnidadC() / "racima.xml";
    if (caso.estado == 0) {
      fs::copy_file(DocumentoInstituto(), documento);
    } else {
      EscribirArchivo(documento, caso.contenido);
    }
    // -1 only tells the empty case apart from the sample school, since both have an empty
    // contenido; its expected status is 1.
    const int esperado = caso.estado < 0 ? 1 : caso.estado;
    const fs::path temporal = unidad.Carpeta("salidas");
    const auto antes = Instantanea(unidad.Hvdat());
    // The check and the export run with the same options and document, so their statuses can be
    // compared.
    const SalidaCli comprobar =
        EjecutarCli("comprobar --plantilla J1 " + documento.string(), temporal);
    EXPECT_EQ(comprobar.estado, esperado) << comprobar.errores;
    // The snapshot taken before must equal one taken after, whatever the outcome.
    EXPECT_EQ(Instantanea(unidad.Hvdat()), antes);
    // Each outcome, success or failure, must say that C:\HVDAT was not modified.
    EXPECT_THAT(comprobar.errores, HasSubstr("no se ha modificado"));
    if (esperado == 0) {
      // Rows follow ResumenTablaFilas: the name padded to 12 and the count right-aligned in 6. The
      // sample school must yield 40 PROFT rows and 150 ASIGT rows.
      EXPECT_THAT(comprobar.errores, HasSubstr("  PROFT            40\n"));
      EXPECT_THAT(comprobar.errores, HasSubstr("  ASIGT           150\n"));
    }
    // The export then ends the same way.
    EXPECT_EQ(EjecutarCli("exportar --plantilla J1 " + documento.string(), temporal).estado,
              esperado);
  }
}

// A document with one kind of problem, what the check says of it, and the exit status that
// both the check and the export then have.
struct Problema {
  std::string nombre;
  DocumentoRacima documento;
  std::string plantilla;
  int estado;
  std::vector<std::string> lineas;  // each in the check's report, whole
};

std::vector<Problema> Problemas() {
  // completo names the builder, so each case calls it to start its own document and adds groups
  // with Grupo.
  const auto completo = DocumentoCompleto;
  // A complete six-value EMPLEADOS row, reused in two cases next to a second employee.
  const Fila ana = {"E1", "01/09/2010", "X", "García", "López", "Ana"};
  // Each case pairs one kind of problem with the exact report lines it must produce. In the first,
  // 61O1 holds a letter O, so the check stops with status 1. The others only omit, warn or number
  // codes, and finish with 0.
  return {
      {"valores que no son enteros",
       completo()
           .Grupo("CURSOS_DEL_CENTRO", {{"61O1", "1º"}, {"6101", "1º ESO"}, {"x7", "2º"}})
           .Grupo("TRAMOS_HORARIOS", {{"101", "1ª", "8h30", "565", "J1"}}),
       "J1",
       1,
       {"'61O1' no es un valor entero válido.", "Valores que detendrían la exportación:",
        "  CURSOS_DEL_CENTRO nº 1 ('61O1'), id de la oferta: '61O1' no es un valor entero válido",
        "  CURSOS_DEL_CENTRO nº 3 ('x7'), id de la oferta: 'x7' no es un valor entero válido",
        "  TRAMOS_HORARIOS nº 1 ('101'), minuto de inicio: '8h30' no es un valor entero válido",
        "  TRAMOS_HORARIOS           0 tomados, 1 omitido",
        "Comprobación: la exportación se detendría; C:\\HVDAT no se ha modificado"}},
      {"registros a los que les faltan datos",
       completo()
           .Grupo("MATERIAS", {{"6101", "301", "Matemáticas"}, {"6101"}, {"6101", "303", "  "}})
           .Grupo("EMPLEADOS", {ana, {"E2", "01/09/2010", "X", "Ruiz"}})
           .Grupo("TRAMOS_HORARIOS", {{"101", "1ª", "510", "565", "J1"}, {"102", "2ª", "565"}}),
       "J1",
       0,
       {"  MATERIAS                  1 tomado, 2 omitidos",
        "  EMPLEADOS                 1 tomado, 1 omitido",
        "Registros omitidos:", "  MATERIAS nº 2 ('6101'): tiene 1 dato y hacen falta 3",
        "  MATERIAS nº 3 ('6101'): la materia no tiene nombre",
        "  EMPLEADOS nº 2 ('E2'): tiene 4 datos y hacen falta 6",
        "  TRAMOS_HORARIOS nº 2 ('102'): tiene 3 datos y hacen falta 5",
        "Comprobación: la exportación terminaría; C:\\HVDAT no se ha modificado"}},
      {"lo que la exportación pasa por alto",
       completo()
           .Grupo("MATERIAS", {{"6101", "301", "Matemáticas"}, {"6199", "305", "Dibujo"}})
           .Grupo("CURSOS_DEL_CENTRO", {{"6101", "1º ESO"}, {"9999", "9º"}})
           .Grupo("UNIDADES", {{"7001", "1º ESO A", "6101"}, {"7002", "2º ESO B", "6202"}})
           .Grupo("JORNADAS_ESCOLARES", {{"J1", "Mañana", "a", "b"}, {"J2", "Tarde", "c", "d"}}),
       "J1",
       0,
       {"Avisos:",
        "  CURSOS_DEL_CENTRO nº 2 ('9999'): la oferta 9999 no está en NIVELLARI.DBF: nivel 'Niv' "
        "y sin estudio",
        "  UNIDADES nº 2 ('7002'): su oferta de curso '6202' no está en CURSOS_DEL_CENTRO: NIVEL "
        "y CURSO vacíos",
        "  MATERIAS nº 2 ('6199'): ningún grupo es de la oferta '6199': la materia no tiene "
        "asignaciones",
        "  JORNADAS_ESCOLARES nº 2 ('J2'): ningún tramo horario es de la plantilla 'J2'",
        "  JORNADAS_ESCOLARES        1 tomado, 1 de otra plantilla"}},
      {"códigos que se hacen únicos",
       completo()
           .Grupo("EMPLEADOS", {ana, {"E2", "01/09/2011", "X", "Gómez", "Lara", "Alberto"}})
           .Grupo("DEPENDENCIAS", {{"10234", "Aula 1.3"}, {"20234", "Aula 2.3"}}),
       "J1",
       0,
       {"Códigos emitidos: 7, 1 con número:", "  PROFT.ABREV    GLA          García López, Ana",
        "  PROFT.ABREV    GLA1         Gómez Lara, Alberto [numerado: 'GLA' ya estaba dado]",
        "  AULAT          20234        Aula 2.3 (ABREV '0234')",
        "  DEPENDENCIAS nº 2 ('20234'): su ABREV '0234' ya es de una dependencia anterior: la "
        "importación dará la primera"}},
      {"una plantilla que el documento no tiene",
       completo().Grupo("JORNADAS_ESCOLARES",
                        {{"J1", "Mañana", "a", "b"}, {"J2", "Tarde", "c", "d"}}),
       "J9",
       0,
       {"  la plantilla horaria 'J9' no está en JORNADAS_ESCOLARES: DIASHORAST y PERIODOS quedan "
        "vacías",
        "  TRAMOS_HORARIOS           0 tomados, 1 de otra plantilla"}},
  };
}

TEST(Comprobar, InformaDeCadaProblemaYAciertaElFinal) {
  for (const Problema& problema : Problemas()) {
    SCOPED_TRACE(problema.nombre);
    UnidadTemporal unidad;
    // Escribir returns the path it wrote, and both runs use that path.
    const fs::path documento = problema.documento.Escribir(unidad.UnidadC() / "racima.xml");
    const fs::path temporal = unidad.Carpeta("salidas");
    // Starts with a space so it can follow either subcommand name unchanged.
    const std::string argumentos = " --plantilla " + problema.plantilla + " " + documento.string();

    const SalidaCli comprobar = EjecutarCli("comprobar" + argumentos, temporal);
    EXPECT_EQ(comprobar.estado, problema.estado) << comprobar.errores;
    for (const std::string& linea : problema.lineas) {
      // Appending a newline makes each expected text end a line of the report, not merely occur
      // inside a longer one.
      EXPECT_THAT(comprobar.errores, HasSubstr(linea + "\n"));
    }
    // Nothing is put in C:\HVDAT here, so it must still be empty after the check, even for
    // documents that export successfully.
    EXPECT_TRUE(fs::is_empty(unidad.Hvdat()));

    const SalidaCli exportar = EjecutarCli("exportar" + argumentos, temporal);
    EXPECT_EQ(exportar.estado, problema.estado) << exportar.errores;
    // The export must write tables exactly when it succeeds: status 0 leaves C:\HVDAT with files,
    // and a failure leaves it empty.
    EXPECT_EQ(fs::is_empty(unidad.Hvdat()), problema.estado != 0);
  }
}

}  // namespace
}  // namespace vadelto::prueba
