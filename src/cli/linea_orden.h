#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vadelto::cli {

// A subcommand's command line: one argument of its own and options that take a value.
struct LineaOrden {
  std::optional<std::string> argumento;        // UTF-8, as given
  std::map<std::string, std::string> valores;  // by option ("--formato"), UTF-8
};

// Reads "ARGUMENTO", "--opcion VALOR" and "--opcion=VALOR" for the `opciones` given. An
// unknown option, a second argument or an option without its value is written to stderr
// with the usage, and gives nullopt.
std::optional<LineaOrden> LeerLineaOrden(const std::vector<std::string>& resto,
                                         const std::vector<std::string_view>& opciones);

}  // namespace vadelto::cli
