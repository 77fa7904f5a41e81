/*
 * Turns the export and import reports into UTF-8 lines on stderr. Every value that comes from the
 * document or the tables passes through U before formatting. Seccion prints a heading and its
 * lines and, in a summary, cuts them to kLineasResumen with a count of the rest. The export report
 * gives counts per group, then skipped records with their reasons, then warnings, and in full
 * detail the codes issued. The import report gives counts, incomplete entries and entries whose
 * teacher is missing.
 */
#include "cli/informe_texto.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp1252.h"

namespace vadelto::cli {
namespace {

// A summary lists this many lines of a kind and counts the rest.
constexpr std::size_t kLineasResumen = 20;

// Values come from the document and the tables in Windows-1252.
std::string U(std::string_view ansi) {
  return Utf8DesdeAnsi(ansi);
}

void Linea(const std::string& utf8) {
  std::cerr << utf8 << '\n';
}

// Writes the lines under their heading, cut short in a summary; `pista` says where the rest is.
void Seccion(std::string_view titulo, const std::vector<std::string>& lineas, Detalle detalle,
             std::string_view pista = " (vadelto-cli comprobar los lista todos)") {
  // An empty list prints nothing, not even its heading.
  if (lineas.empty()) return;
  Linea(std::string(titulo));
  const std::size_t mostradas =
      detalle == Detalle::Completo ? lineas.size() : std::min(lineas.size(), kLineasResumen);
  for (std::size_t i = 0; i < mostradas; ++i) Linea("  " + lineas[i]);
  if (mostradas < lineas.size()) {
    Linea(fmt::format("  ... y {} más{}", lineas.size() - mostradas, pista));
  }
}

std::string Plural(std::size_t n, std::string_view singular, std::string_view plural) {
  // Only 1 takes the singular, so zero reads "0 datos".
  return fmt::format("{} {}", n, n == 1 ? singular : plural);
}

std::string Registro(const ReferenciaRegistro& r) {
  // The id in parentheses appears only when the record has one.
  const std::string id = r.id.empty() ? "" : fmt::format(" ('{}')", U(r.id));
  return fmt::format("{} nº {}{}", SeqDe(r.grupo), r.numero, id);
}

std::string Motivo(const RegistroOmitido& o) {
  switch (o.motivo) {
    case Omision::FaltanDatos:
      return fmt::format("tiene {} y hacen falta {}", Plural(o.datos, "dato", "datos"),
                         o.necesarios);
    case Omision::NombreEnBlanco:
      return "la materia no tiene nombre";
    case Omision::OfertaRepetida:
      return fmt::format("repite una materia ya dada en la oferta '{}'", U(o.detalle));
    case Omision::MateriaPerdida:
      return fmt::format("no se encontró la fila de ASIGNOMT de la materia '{}'", U(o.detalle));
    case Omision::SinConversion:
      return "tiene un valor que no es un número entero";
  }
  // Reached only for a value outside the listed reasons, and then gives an empty text.
  return {};
}

std::string Aviso(const RegistroObservado& o) {
  const std::string d = U(o.detalle);
  switch (o.observacion) {
    case Observacion::CursoSinNivel:
      return fmt::format("la oferta {} no está en NIVELLARI.DBF: nivel 'Niv' y sin estudio", d);
    case Observacion::GrupoSinCurso:
      return fmt::format(
          "su oferta de curso '{}' no está en CURSOS_DEL_CENTRO: NIVEL y CURSO vacíos", d);
    case Observacion::MateriaSinCodigo:
      return fmt::format("ninguna fila de ASIGNOMT se llama '{}': sin asignaciones", d);
    case Observacion::MateriaSinGrupos:
      return fmt::format("ningún grupo es de la oferta '{}': la materia no tiene asignaciones", d);
    case Observacion::PlantillaSinTramos:
      return fmt::format("ningún tramo horario es de la plantilla '{}'", d);
    case Observacion::AbreviaturaRepetida:
      return fmt::format(
          "su ABREV '{}' ya es de una dependencia anterior: la importación dará la primera", d);
  }
  return {};
}

std::string_view Tabla(TipoCodigo tipo) {
  switch (tipo) {
    case TipoCodigo::Materia:
      return "ASIGNOMT.COD";
    case TipoCodigo::Profesor:
      return "PROFT.ABREV";
    case TipoCodigo::Aula:
      return "AULAT";
    case TipoCodigo::Grupo:
      return "GRUPOST.ABREV";
  }
  return {};
}

void EscribirCodigos(const InformeExportacion& informe) {
  const auto& codigos = informe.Codigos();
  std::size_t numerados = 0;
  std::vector<std::string> lineas;
  for (const CodigoEmitido& c : codigos) {
    // Left-aligned columns 14 and 12 characters wide, so the names line up.
    std::string linea = fmt::format("{:<14} {:<12} {}", Tabla(c.tipo), U(c.codigo), U(c.nombre));
    // Only the last four characters of a room's code reach AULAT.ABREV.
    if (c.tipo == TipoCodigo::Aula && c.codigo.size() > 4) {
      // For example, the code "LAB-QUIM" adds " (ABREV 'QUIM')".
      linea += fmt::format(" (ABREV '{}')", U(c.codigo.substr(c.codigo.size() - 4)));
    }
    if (c.numerado) {
      ++numerados;
      linea += fmt::format(" [numerado: '{}' ya estaba dado]", U(c.candidato));
    }
    lineas.push_back(std::move(linea));
  }
  // The codes are always listed in full, whatever detail the caller asked for.
  Seccion(fmt::format("Códigos emitidos: {}, {} con número:", codigos.size(), numerados), lineas,
          Detalle::Completo);
}

}  // namespace

void EscribirInformeExportacion(const InformeExportacion& informe, Detalle detalle) {
  Linea("Registros del documento:");
  for (const auto& [grupo, cuenta] : informe.Cuentas()) {
    std::string linea = fmt::format("  {:<20} {:>6} {}", SeqDe(grupo), cuenta.tomados,
                                    cuenta.tomados == 1 ? "tomado" : "tomados");
    // The skipped count is added only when it is not zero.
    if (const std::size_t omitidos = informe.Omitidos(grupo)) {
      linea += fmt::format(", {}", Plural(omitidos, "omitido", "omitidos"));
    }
    if (cuenta.otraPlantilla) linea += fmt::format(", {} de otra plantilla", cuenta.otraPlantilla);
    Linea(linea);
  }

  std::vector<std::string> omitidos;
  for (const RegistroOmitido& o : informe.Omitidos()) {
    omitidos.push_back(Registro(o.registro) + ": " + Motivo(o));
  }
  Seccion("Registros omitidos:", omitidos, detalle);

  std::vector<std::string> avisos;
  // Warns only when a template was named and JORNADAS_ESCOLARES lacks it.
  if (!informe.Plantilla().empty() && !informe.PlantillaExiste()) {
    avisos.push_back(fmt::format(
        "la plantilla horaria '{}' no está en JORNADAS_ESCOLARES: DIASHORAST y PERIODOS quedan "
        "vacías",
        U(informe.Plantilla())));
  }
  for (const RegistroObservado& o : informe.Observados()) {
    avisos.push_back(Registro(o.registro) + ": " + Aviso(o));
  }
  Seccion("Avisos:", avisos, detalle);

  if (detalle == Detalle::Completo) EscribirCodigos(informe);
}

void EscribirDetenciones(const InformeExportacion& informe, Detalle detalle) {
  const auto& detenciones = informe.Detenciones();
  if (detenciones.empty()) return;
  // The export stops at the first; its message has just been shown.
  if (detalle == Detalle::Resumen) {
    const Detencion& d = detenciones.front();
    // The summary names the record and field of the first stop without its message, which was
    // already shown.
    Linea(fmt::format("La exportación se detuvo en {}, {}", Registro(d.registro), d.campo));
    return;
  }
  std::vector<std::string> lineas;
  for (const Detencion& d : detenciones) {
    lineas.push_back(fmt::format("{}, {}: {}", Registro(d.registro), d.campo, U(d.mensaje)));
  }
  Seccion("Valores que detendrían la exportación:", lineas, detalle);
}

void EscribirInformeImportacion(const InformeImportacion& informe) {
  Linea(fmt::format("Profesores: {}", informe.Profesores()));
  Linea(fmt::format("Entradas colocadas escritas: {}", informe.Colocadas()));

  std::size_t tramo = 0, materia = 0, grupo = 0, actividad = 0;
  std::vector<std::string> lineas;
  for (const EntradaIncompleta& e : informe.Incompletas()) {
    std::vector<std::string_view> faltan;
    // The comma operator both counts the missing part and records its name. An entry can lack
    // several parts, so the counts per part can add up to more than the number of lines.
    if (e.faltas.tramo) ++tramo, faltan.push_back("tramo");
    if (e.faltas.materia) ++materia, faltan.push_back("materia");
    if (e.faltas.grupo) ++grupo, faltan.push_back("grupo");
    if (e.faltas.actividad) ++actividad, faltan.push_back("actividad");
    lineas.push_back(fmt::format("PROF '{}', ASIG '{}', CODGRUPO '{}', DIA {}, HORA {}: sin {}",
                                 U(e.profesor), U(e.entrada.asig), U(e.entrada.codgrupo),
                                 U(e.entrada.dia), e.entrada.hora, fmt::join(faltan, ", ")));
  }
  Seccion(fmt::format("Entradas incompletas, escritas con valores vacíos: {} (sin tramo {}, sin "
                      "materia {}, sin grupo {}, sin actividad {}, que se escribe como '1'):",
                      lineas.size(), tramo, materia, grupo, actividad),
          lineas, Detalle::Resumen, "");
  // Printed only when at least one placed entry was dropped for a teacher PROFT lacks.
  if (informe.SinProfesor()) {
    Linea(fmt::format("Entradas colocadas de profesores que PROFT no tiene, no escritas: {}",
                      informe.SinProfesor()));
  }
}

}  // namespace vadelto::cli
