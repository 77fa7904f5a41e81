/*
 * Converts a record's text to an integer, reporting a failure against that record.
 */
#include "export/contexto.h"

#include "text/conversion.h"
#include "text/error.h"

namespace vadelto {

std::optional<int> ContextoExportacion::Entero(GrupoDatos grupo, const Registro& registro,
                                               const std::string& campo, const std::string& texto) {
  try {
    return StrToInt(texto);
  } catch (const Error& error) {
    informe.Detenido(grupo, registro, campo, error.Mensaje());
    // The rethrow keeps the original Error and its message.
    if (!informe.Comprobacion()) throw;
    return std::nullopt;
  }
}

}  // namespace vadelto
