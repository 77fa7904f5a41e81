#pragma once

// What one export did with the document, record by record: which records gave rows, which it
// passed over and why, the codes it issued, and the records that stop it. The window has no
// use for it; the command-line tool prints it after the export and as its check.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "exchange/documento_intercambio.h"

namespace vadelto {

// Why a record gave no rows.
enum class Omision {
  FaltanDatos,     // it lacks a position the step needs
  NombreEnBlanco,  // a subject without a name, which no code can be made from
  OfertaRepetida,  // the same (subject, course offering) pair came earlier
  MateriaPerdida,  // a further offering of a subject whose row was not found
  SinConversion,   // a value that is no integer (only a check goes on past it)
};

// What the export passes over without a word, though rows may still be written.
enum class Observacion {
  CursoSinNivel,        // course offering not in NIVELLARI.DBF: level "Niv", no study name
  GrupoSinCurso,        // group whose course offering is not in CURSOS_DEL_CENTRO
  MateriaSinCodigo,     // subject offering whose name no ASIGNOMT row has: no assignment
  MateriaSinGrupos,     // subject offering whose course offering has no group: no assignment
  PlantillaSinTramos,   // time template whose code no time slot uses
  AbreviaturaRepetida,  // room whose ABREV an earlier room has: the import finds the earlier
};

// The kinds of code the export invents, by the table that keeps them.
enum class TipoCodigo { Materia, Profesor, Aula, Grupo };

// One record as a report names it: its data group, its place there (from 1) and its first
// value, usually its id.
struct ReferenciaRegistro {
  GrupoDatos grupo;
  std::size_t numero;
  std::string id;  // Windows-1252, trimmed
};

struct RegistroOmitido {
  ReferenciaRegistro registro;
  Omision motivo;
  std::string detalle;         // the value the reason refers to, if any
  std::size_t datos = 0;       // FaltanDatos: the values the record has
  std::size_t necesarios = 0;  // FaltanDatos: the values the step needs
};

struct RegistroObservado {
  ReferenciaRegistro registro;
  Observacion observacion;
  std::string detalle;
};

struct CodigoEmitido {
  TipoCodigo tipo;
  std::string codigo;     // as stored
  std::string candidato;  // the code it was made from, before any number
  std::string nombre;     // what it names
  bool numerado;          // made unique by a number
};

// A value the export cannot convert: the export stops at the first, a check lists them all.
struct Detencion {
  ReferenciaRegistro registro;
  std::string campo;    // what the value stands for
  std::string mensaje;  // the error the export stops with, Windows-1252
};

// How many records of a data group gave rows, and how many were passed over because they
// belong to another time template (slots and templates only).
struct CuentaGrupo {
  std::size_t tomados = 0;
  std::size_t otraPlantilla = 0;
};

class InformeExportacion {
 public:
  // A check goes on past a value that would stop the export, to find every such value.
  explicit InformeExportacion(bool comprobacion = false) : comprobacion_(comprobacion) {}

  bool Comprobacion() const { return comprobacion_; }

  void Tomado(GrupoDatos grupo) { ++cuentas_[grupo].tomados; }
  void DeOtraPlantilla(GrupoDatos grupo) { ++cuentas_[grupo].otraPlantilla; }
  void Omitido(GrupoDatos grupo, const Registro& registro, Omision motivo,
               std::string detalle = {});
  // A record that lacks position `posicion`: skipped, noting how many values it has.
  void FaltanDatos(GrupoDatos grupo, const Registro& registro, std::size_t posicion);
  void Observado(GrupoDatos grupo, const Registro& registro, Observacion observacion,
                 std::string detalle = {});
  void Emitido(TipoCodigo tipo, std::string codigo, std::string candidato, std::string nombre,
               bool numerado);
  void Detenido(GrupoDatos grupo, const Registro& registro, std::string campo, std::string mensaje);
  // The time template the grid was built from, and whether the document has it.
  void PlantillaElegida(std::string codigo, bool existe) {
    plantilla_ = std::move(codigo);
    plantillaExiste_ = existe;
  }

  // Every data group the export reads, in the order the steps read them, with its counts.
  std::vector<std::pair<GrupoDatos, CuentaGrupo>> Cuentas() const;
  std::size_t Omitidos(GrupoDatos grupo) const;
  const std::vector<RegistroOmitido>& Omitidos() const { return omitidos_; }
  const std::vector<RegistroObservado>& Observados() const { return observados_; }
  const std::vector<CodigoEmitido>& Codigos() const { return codigos_; }
  const std::vector<Detencion>& Detenciones() const { return detenciones_; }
  // Empty until the last step has chosen.
  const std::string& Plantilla() const { return plantilla_; }
  bool PlantillaExiste() const { return plantillaExiste_; }

 private:
  bool comprobacion_;
  std::map<GrupoDatos, CuentaGrupo> cuentas_;
  std::vector<RegistroOmitido> omitidos_;
  std::vector<RegistroObservado> observados_;
  std::vector<CodigoEmitido> codigos_;
  std::vector<Detencion> detenciones_;
  std::string plantilla_;
  bool plantillaExiste_ = false;
};

}  // namespace vadelto
