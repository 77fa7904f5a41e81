// vadelto-cli volcar TABLA [--formato csv|json]: a working table of C:\HVDAT, or any dBase
// table by its path, printed on stdout in UTF-8. The table is opened shared and only read;
// deleted records are left out, as every reader of the table leaves them out.

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "cli/consola.h"
#include "cli/linea_orden.h"
#include "cli/subcomandos.h"
#include "cli/volcado.h"
#include "tables/dbase/table.h"
#include "tables/tablas_trabajo.h"
#include "tables/unidad.h"
#include "text/conversion.h"
#include "text/cp1252.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::cli {
namespace {
namespace fs = std::filesystem;

struct Origen {
  fs::path archivo;
  std::string rotulo;  // how messages name it, Windows-1252; empty: by its path
};

bool EsRutaWindows(std::string_view texto) {
  const bool unidad =
      texto.size() >= 2 && texto[1] == ':' &&
      ((texto[0] >= 'A' && texto[0] <= 'Z') || (texto[0] >= 'a' && texto[0] <= 'z'));
  return unidad || texto.find('\\') != std::string_view::npos;
}

// A bare name ("PROFT", "proft.dbf") is a working table of C:\HVDAT in any letter case;
// anything naming a folder is a path, in Linux form or Windows form ("C:\HVDAT\PROFT.DBF").
Origen Localizar(const std::string& tablaUtf8) {
  if (tablaUtf8.find('/') != std::string::npos) return {fs::path(tablaUtf8), ""};
  if (EsRutaWindows(tablaUtf8)) return {RutaReal(tablaUtf8), AnsiDesdeUtf8(tablaUtf8)};
  std::string nombre = MayusculasAscii(tablaUtf8);
  if (!nombre.ends_with(".DBF")) nombre += ".DBF";
  return {ArchivoTabla(CarpetaHvdat(), nombre), RotuloTabla(AnsiDesdeUtf8(nombre))};
}

bool EsNumerico(char tipo) {
  return std::string_view("NFI+OYB").find(tipo) != std::string_view::npos;
}

// Reads the current record's cells. A field of a type the engine does not decode reads as
// null, with the engine's message on stderr once.
class LectorCeldas {
 public:
  explicit LectorCeldas(const dbase::Table& tabla)
      : tabla_(tabla), legibles_(tabla.Fields().size(), true) {}

  std::vector<Celda> Registro() {
    std::vector<Celda> celdas;
    const auto& campos = tabla_.Fields();
    for (std::size_t i = 0; i < campos.size(); ++i) {
      celdas.push_back(legibles_[i] ? Leer(campos[i], i) : Celda{});
    }
    return celdas;
  }

 private:
  Celda Leer(const dbase::FieldInfo& campo, std::size_t i) {
    try {
      if (campo.type == 'L') {
        const std::optional<bool> valor = tabla_.GetBoolean(campo.name);
        if (!valor) return {};
        return {Celda::Clase::Logica, *valor ? "T" : "F"};
      }
      std::string texto = tabla_.GetText(campo.name);
      if (EsNumerico(campo.type) && EsNumeroJson(texto))
        return {Celda::Clase::Numero, std::move(texto)};
      if (texto.empty() && campo.type != 'C') return {};
      return {Celda::Clase::Texto, std::move(texto)};
    } catch (const Error& error) {
      legibles_[i] = false;
      Escribir(mensajes::CampoVolcadoVacio(error.Mensaje()));
      return {};
    }
  }

  const dbase::Table& tabla_;
  std::vector<bool> legibles_;
};

void VolcarTabla(const Origen& origen, Volcado& volcado) {
  dbase::Table tabla(origen.archivo, origen.rotulo);
  tabla.Open(dbase::Access::Shared);
  volcado.Campos(tabla.Fields());
  LectorCeldas lector(tabla);
  for (tabla.First(); !tabla.Eof(); tabla.Next()) volcado.Registro(lector.Registro());
  volcado.Terminar();
  tabla.Close();
}

}  // namespace

int Volcar(const Argumentos& argumentos) {
  const std::optional<LineaOrden> linea = LeerLineaOrden(argumentos.resto, {"--formato"});
  if (!linea) return kUsoIncorrecto;
  const auto opcion = linea->valores.find("--formato");
  const std::string formato = opcion == linea->valores.end() ? "csv" : opcion->second;
  if (formato != "csv" && formato != "json") {
    Escribir(mensajes::FormatoDesconocido(AnsiDesdeUtf8(formato)));
    Escribir(mensajes::UsoCli());
    return kUsoIncorrecto;
  }
  if (!linea->argumento) {
    Escribir(mensajes::UsoCli());
    return kUsoIncorrecto;
  }

  const auto volcado = formato == "json" ? VolcadoJson(std::cout) : VolcadoCsv(std::cout);
  try {
    VolcarTabla(Localizar(*linea->argumento), *volcado);
  } catch (const Error& error) {
    Escribir(ConPuntoFinal(error.Mensaje()));
    return kNoTerminado;
  }
  if (!std::cout) {
    Escribir(mensajes::SalidaNoEscrita(mensajes::CausaSistema(errno)));
    return kNoTerminado;
  }
  return kTerminado;
}

}  // namespace vadelto::cli
