#pragma once

// The command-line tool's reports, on stderr in UTF-8: what an export or a check did with
// each record of the document, and what an import wrote and could not resolve.

#include "export/informe_exportacion.h"
#include "import/informe_importacion.h"

namespace vadelto::cli {

enum class Detalle {
  Resumen,   // after a conversion: long lists cut short
  Completo,  // a check: every line, the issued codes included
};

// The records per data group, those passed over and why, and the warnings.
void EscribirInformeExportacion(const InformeExportacion& informe, Detalle detalle);
// The values that stop the export, each with its record.
void EscribirDetenciones(const InformeExportacion& informe, Detalle detalle);
void EscribirInformeImportacion(const InformeImportacion& informe);

}  // namespace vadelto::cli
