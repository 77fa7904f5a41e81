/*
 * Splits a subcommand's words into one argument and option values, and rejects anything else with
 * the usage. A word not starting with "--" becomes the argument if none has been taken yet.
 * Otherwise the part before any '=' must be one of `opciones`, and its value follows the '=' or is
 * the next word. A repeated option keeps its last value.
 */
#include "cli/linea_orden.h"

#include <algorithm>

#include "cli/consola.h"
#include "text/cp1252.h"
#include "text/mensajes.h"

namespace vadelto::cli {

std::optional<LineaOrden> LeerLineaOrden(const std::vector<std::string>& resto,
                                         const std::vector<std::string_view>& opciones) {
  LineaOrden linea;
  for (std::size_t i = 0; i < resto.size(); ++i) {
    const std::string& palabra = resto[i];
    const std::size_t igual = palabra.find('=');
    const std::string opcion = palabra.substr(0, igual);
    std::string problema;
    // A second plain word falls through to the option check and is reported as unknown.
    if (!palabra.starts_with("--") && !linea.argumento) {
      linea.argumento = palabra;
    } else if (std::find(opciones.begin(), opciones.end(), opcion) == opciones.end()) {
      problema = mensajes::OpcionDesconocida(AnsiDesdeUtf8(palabra));
    } else if (igual != std::string::npos) {
      // "--formato=" gives an empty value. Only the first '=' splits the word, so "--formato=a=b"
      // gives the value "a=b".
      linea.valores[opcion] = palabra.substr(igual + 1);
    } else if (i + 1 < resto.size()) {
      // The next word is taken as the value even when it starts with "--".
      linea.valores[opcion] = resto[++i];
    } else {
      problema = mensajes::FaltaValorOpcion(AnsiDesdeUtf8(opcion));
    }
    if (!problema.empty()) {
      Escribir(problema);
      Escribir(mensajes::UsoCli());
      return std::nullopt;
    }
  }
  return linea;
}

}  // namespace vadelto::cli
