/*
 * Builds the Racima result document in two ways at once. IniciarResultado builds the tree up to an
 * empty HORARIOS_REGULARES group and saves its markup as two texts split where the timetables go.
 * Each teacher's group is then built as text in one writer and handed to the file once the next
 * teacher starts or the result is saved, so at most one teacher is held in memory.
 * GuardarResultado writes the closing text and commits the file, or saves the tree itself when no
 * teacher was added.
 */
#include "import/resultado.h"

#include <string>
#include <tuple>
#include <utility>

#include "text/clipper.h"
#include "text/conversion.h"
#include "text/cp1252.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto {
namespace {

xml::Node NuevoGrupo(xml::Document& documento, std::string_view seq) {
  xml::Node grupo = documento.createElement("grupo_datos");
  grupo.setAttribute("seq", seq);
  return grupo;
}

// The dato idiom: one field of a group, its value converted to UTF-8.
void EscribirDato(xml::Document& documento, xml::Node grupo, std::string_view nombre,
                  std::string_view valor) {
  xml::Node dato = documento.createElement("dato");
  dato.setAttribute("nombre_dato", nombre);
  dato.setText(Utf8DesdeAnsi(valor));
  grupo.appendChild(dato);
}

void AbrirGrupo(xml::MarkupWriter& texto, std::string_view seq) {
  texto.open("grupo_datos");
  texto.attribute("seq", seq);
}

void EscribirDato(xml::MarkupWriter& texto, std::string_view nombre, std::string_view valor) {
  texto.open("dato");
  texto.attribute("nombre_dato", nombre);
  texto.text(Utf8DesdeAnsi(valor));
  texto.close();
}

// Marks where the timetables go in the document's markup: an empty element of a name no
// Racima document has, numbered on should the kept comments already show it.
std::pair<std::string, std::string> PartirPorHorarios(xml::Document& documento,
                                                      xml::Node horarios) {
  const std::string sinMarca = documento.markup();
  // A marker name already present, such as in a kept comment, would be found in the wrong place,
  // so each name is tested against the unmarked markup first.
  for (int intento = 0;; ++intento) {
    const std::string nombre = "vadelto-horarios-regulares-" + std::to_string(intento);
    const std::string marcaTexto = "<" + nombre + "/>";
    if (sinMarca.find(marcaTexto) != std::string::npos) continue;
    xml::Node marca = documento.createElement(nombre);
    horarios.appendChild(marca);
    const std::string texto = documento.markup();
    // Removed again so that the tree is unchanged and a save without timetables leaves no marker.
    marca.remove();
    const std::size_t donde = texto.find(marcaTexto);
    return {texto.substr(0, donde), texto.substr(donde + marcaTexto.size())};
  }
}

}  // namespace

std::int32_t MinutosDeHora(std::string_view hora) {
  // One-digit hours are padded so the first two characters are always the hours: "9:05" becomes
  // "09:05", 9*60+5.
  const std::string texto = hora.size() < 5 ? "0" + std::string(hora) : std::string(hora);
  return StrToInt(Izquierda(texto, 2)) * 60 + StrToInt(Derecha(texto, 2));
}

void Resultado::IniciarResultado(xml::Document& documento, std::string_view anno, int profesores,
                                 std::string_view fecha, const std::filesystem::path& ruta) {
  documento_ = &documento;
  ruta_ = ruta;
  // Drops any file from an earlier run; the first teacher opens a new one.
  archivo_.reset();
  documento.removeDocumentElement();
  xml::Node servicio = documento.createElement("SERVICIO");
  servicio.setAttribute("modulo", "HORARIOS");
  servicio.setAttribute("tipo", "I");
  servicio.setAttribute("autor", "HORARIOS");
  servicio.setAttribute("fecha", Utf8DesdeAnsi(fecha));
  documento.appendChild(servicio);

  xml::Node bloque = documento.createElement("BLOQUE_DATOS");
  servicio.appendChild(bloque);

  xml::Node anual = NuevoGrupo(documento, "ANNO_ACADEMICO");
  EscribirDato(documento, anual, "C_ANNO", anno);
  bloque.appendChild(anual);

  xml::Node horarios = NuevoGrupo(documento, "HORARIOS_REGULARES");
  horarios.setAttribute("registros", profesores);
  bloque.appendChild(horarios);

  // Taken before any teacher, so antes_ ends inside the open HORARIOS_REGULARES group and despues_
  // begins with its closing tag.
  std::tie(antes_, despues_) = PartirPorHorarios(documento, horarios);
  horarios_.emplace(documento);
  profesorAbierto_ = false;
}

// A teacher's timetable, complete, goes on to the file, which gathers it into large writes.
void Resultado::CerrarProfesor() {
  // With no teacher open this does nothing, which lets both the next teacher and the save call it
  // unconditionally.
  if (!profesorAbierto_) return;
  horarios_->close();
  profesorAbierto_ = false;
  archivo_->write(horarios_->markup());
  // Emptied after each teacher, so the writer never holds more than one timetable.
  horarios_->clear();
}

void Resultado::AnadirGrupoProfesor(int numero, std::string_view empleado,
                                    std::string_view tomaPosesion, int actividades) {
  CerrarProfesor();
  // The file starts at the first teacher, with everything that precedes the timetables.
  if (!archivo_) {
    archivo_.emplace(*documento_, ruta_);
    archivo_->write(antes_);
  }
  AbrirGrupo(*horarios_, "HORARIO_REGULAR_PROFESOR_" + IntToStr(numero));
  // Written before the entries, so it is the caller's count, not the number of activities that
  // follow.
  horarios_->attribute("registros", actividades);
  profesorAbierto_ = true;
  EscribirDato(*horarios_, "X_EMPLEADO", empleado);
  EscribirDato(*horarios_, "F_TOMAPOS", tomaPosesion);
}

void Resultado::AnadirGrupoActividad(int numero, const ValoresActividad& valores,
                                     std::string_view fechaInicio, std::string_view fechaFin) {
  xml::MarkupWriter& texto = *horarios_;
  AbrirGrupo(texto, "ACTIVIDAD_" + IntToStr(numero));
  EscribirDato(texto, "N_DIASEMANA", valores.dia);
  EscribirDato(texto, "X_TRAMO", valores.tramo);
  EscribirDato(texto, "X_DEPENDENCIA",
               TrimEspacios(valores.dependencia).empty() ? "" : valores.dependencia);
  EscribirDato(texto, "X_UNIDAD", valores.unidad);
  EscribirDato(texto, "X_OFERTAMATRIG", valores.oferta);
  EscribirDato(texto, "X_MATERIAOMG", valores.materia);
  EscribirDato(texto, "F_INICIO", fechaInicio);
  EscribirDato(texto, "F_FIN", fechaFin);
  // An unresolved slot leaves both times empty, which gives 0 minutes.
  EscribirDato(texto, "N_HORINI", IntToStr(MinutosDeHora(valores.horaDesde)));
  EscribirDato(texto, "N_HORFIN", IntToStr(MinutosDeHora(valores.horaHasta)));
  EscribirDato(texto, "X_ACTIVIDAD",
               TrimEspacios(valores.actividad).empty() ? "1" : valores.actividad);
  // Closes only the activity; the teacher's group stays open for the next entry.
  texto.close();
}

void Resultado::GuardarResultado() {
  // Without timetables the group is written empty, as the whole tree writes it.
  if (!archivo_) {
    // No file means no teacher: the tree is saved whole, the timetables group empty.
    documento_->save(ruta_);
    return;
  }
  CerrarProfesor();
  archivo_->write(despues_);
  archivo_->commit();
  // Reset so a later run cannot write to the committed file.
  archivo_.reset();
}

}  // namespace vadelto
