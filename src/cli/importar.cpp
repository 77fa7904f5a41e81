/*
 * Runs the import from the command line into C:\HVDAT. It takes exactly one document and no
 * options. The report is printed only when the session ends with result code 1, and an Error
 * becomes its message with a final full stop and exit status kNoTerminado.
 */
#include <optional>

#include "cli/consola.h"
#include "cli/informe_texto.h"
#include "cli/subcomandos.h"
#include "import/importar.h"
#include "sesion/sesion.h"
#include "tables/unidad.h"
#include "text/cp1252.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::cli {

// vadelto-cli importar DOCUMENTO
int Importar(const Argumentos& argumentos) {
  const auto& resto = argumentos.resto;
  // Any other shape, whether no word, two words or an option, reports each "--" word as unknown
  // and then shows the usage.
  if (resto.size() != 1 || resto[0].starts_with("--")) {
    for (const std::string& argumento : resto) {
      if (argumento.starts_with("--"))
        Escribir(mensajes::OpcionDesconocida(AnsiDesdeUtf8(argumento)));
    }
    Escribir(mensajes::UsoCli());
    return kUsoIncorrecto;
  }

  Sesion sesion;
  sesion.CarpetaPrograma = argumentos.carpetaPrograma;
  sesion.CarpetaTablas = CarpetaHvdat();
  InterfazConsola consola(resto[0], std::nullopt);
  InformeImportacion informe;
  try {
    ImportarConInforme(sesion, consola, informe);
    if (sesion.CodigoResultado == 1) EscribirInformeImportacion(informe);
  } catch (const Error& error) {
    Escribir(ConPuntoFinal(error.Mensaje()));
    return kNoTerminado;
  }
  return sesion.CodigoResultado == 1 ? kTerminado : kNoTerminado;
}

}  // namespace vadelto::cli
