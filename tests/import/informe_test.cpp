// What the import reports of the entries it could not complete, over the test school.

#include <gtest/gtest.h>

#include "import/apoyo_importacion.h"
#include "import/escuela_ejemplo.h"
#include "import/importar.h"
#include "support/temp_drive.h"

namespace vadelto {
namespace {
namespace fs = std::filesystem;

struct Caso {
  const char* nombre;
  prueba::FilaSoluc entrada;  // of ANA, placed
  bool tramo, materia, grupo, actividad;
};

// A lesson lacks what no table gives it; a task has no subject and an entry without a group
// no group, and neither counts as missing.
const Caso kCasos[] = {
    {"leccion_completa", {"ANA", "1", "1", "MAT", "1A", "", ""}, false, false, false, false},
    {"materia_por_asignomt2", {"ANA", "1", "2", "ING", "1B", "", ""}, false, false, false, true},
    {"tramo_desconocido", {"ANA", "3", "7", "MAT", "1A", "", ""}, true, false, false, false},
    {"grupo_desconocido", {"ANA", "1", "1", "LEN", "9Z", "", ""}, false, true, true, false},
    {"asignatura_desconocida", {"ANA", "1", "1", "QQQ", "1A", "", ""}, false, true, false, true},
    {"tarea_sin_grupo", {"ANA", "2", "1", "GUA", "", "", "LAB"}, false, false, false, false},
    {"tarea_de_soluc", {"ANA", "1", "1", "QQQ", "", "T5", ""}, false, true, false, false},
};

TEST(InformeImportacion, EntradasIncompletas) {
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.nombre);
    prueba::UnidadTemporal unidad;
    prueba::CrearTablasEscuela(unidad.Hvdat());
    prueba::EscribirSolucDbase3(unidad.Hvdat(),
                                {caso.entrada, {"XX", "1", "1", "MAT", "1A", "", ""}});
    const fs::path elegido = unidad.Carpeta("racima") / "horarios.xml";
    fs::copy_file(fs::path(VADELTO_TEST_DATA) / "import" / "sin-declaracion.xml", elegido);
    Sesion sesion;
    sesion.CarpetaTablas = unidad.Hvdat();
    prueba::InterfazPrueba interfaz;
    interfaz.documento = elegido;
    InformeImportacion informe;
    ImportarConInforme(sesion, interfaz, informe);

    EXPECT_EQ(informe.Profesores(), 4u);
    EXPECT_EQ(informe.Colocadas(), 1u);
    EXPECT_EQ(informe.SinProfesor(), 1u);  // XX
    const bool incompleta = caso.tramo || caso.materia || caso.grupo || caso.actividad;
    ASSERT_EQ(informe.Incompletas().size(), incompleta ? 1u : 0u);
    if (!incompleta) continue;
    const Faltas& faltas = informe.Incompletas().front().faltas;
    EXPECT_EQ(faltas.tramo, caso.tramo);
    EXPECT_EQ(faltas.materia, caso.materia);
    EXPECT_EQ(faltas.grupo, caso.grupo);
    EXPECT_EQ(faltas.actividad, caso.actividad);
  }
}

}  // namespace
}  // namespace vadelto
