#pragma once

// The Racima result document, built on the document the user chose: its root is replaced by
// SERVICIO with the academic year and one regular timetable per teacher. Values come in as
// Windows-1252 and are converted to UTF-8 as they enter the document.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/xml_document.h"
#include "exchange/xml_markup.h"

namespace vadelto {

// One placed timetable entry, as the import resolves it; any value may be empty.
struct ValoresActividad {
  std::string dia;          // N_DIASEMANA
  std::string tramo;        // X_TRAMO
  std::string dependencia;  // X_DEPENDENCIA; blank gives the empty text
  std::string unidad;       // X_UNIDAD
  std::string oferta;       // X_OFERTAMATRIG
  std::string materia;      // X_MATERIAOMG
  std::string horaDesde;    // N_HORINI, as hh:mm
  std::string horaHasta;    // N_HORFIN, as hh:mm
  std::string actividad;    // X_ACTIVIDAD; blank gives "1"
};

// Minutes after midnight of a clock time hh:mm ("08:30" gives 510, "9:05" 545, "" 0). A text
// whose hours or minutes are no integer raises the conversion error naming that part.
std::int32_t MinutosDeHora(std::string_view hora);

// The assembly, used in this order: IniciarResultado once, then per teacher
// AnadirGrupoProfesor followed by one AnadirGrupoActividad per placed entry, then
// GuardarResultado. The document around the timetables is built as a tree; the timetables,
// which for a large centre are most of it, are written to the file as they come, and never
// held whole. The file at `ruta` is created or replaced atomically, only by GuardarResultado.
class Resultado {
 public:
  // Replaces the root of `documento` (declaration, comments and processing instructions
  // stay); `fecha` is the time of writing, as the user's short date and long time forms.
  void IniciarResultado(xml::Document& documento, std::string_view anno, int profesores,
                        std::string_view fecha, const std::filesystem::path& ruta);
  void AnadirGrupoProfesor(int numero, std::string_view empleado, std::string_view tomaPosesion,
                           int actividades);
  void AnadirGrupoActividad(int numero, const ValoresActividad& valores,
                            std::string_view fechaInicio, std::string_view fechaFin);
  // Completes the file, in the encoding of the kept declaration.
  void GuardarResultado();

 private:
  void CerrarProfesor();

  xml::Document* documento_ = nullptr;
  std::filesystem::path ruta_;
  // The saved document around the timetables, as UTF-8 markup.
  std::string antes_, despues_;
  std::optional<xml::MarkupWriter> horarios_;
  std::optional<xml::MarkupFile> archivo_;  // from the first timetable on
  bool profesorAbierto_ = false;
};

}  // namespace vadelto
