#pragma once

#include "export/informe_exportacion.h"
#include "sesion/interfaz.h"
#include "sesion/sesion.h"

namespace vadelto {

// The export: Racima exchange document in, seven steps, Horavel's working tables out.
// Errors of a step are raised as vadelto::Error after the hourglass is restored; the
// working tables are then exactly as they were.
void BExportarClick(Sesion& sesion, Interfaz& interfaz);

// The same export, telling `informe` what it did with each record. A check's informe lists
// every value that stops the export, and the export then stops with the first of them.
void ExportarConInforme(Sesion& sesion, Interfaz& interfaz, InformeExportacion& informe);

}  // namespace vadelto
