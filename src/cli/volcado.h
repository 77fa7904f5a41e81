#pragma once

// A table's fields and records written out as CSV or JSON, in UTF-8: the writers behind
// vadelto-cli volcar. They take what the engine read and know nothing of files.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tables/dbase/table.h"

namespace vadelto::cli {

// One field's value in one record, as the engine read it.
struct Celda {
  enum class Clase {
    Nula,    // a blank number, date or logical, or a field the engine cannot read
    Texto,   // a character field (blank: the empty text), a date, a number that is no number
    Numero,  // `texto` is a JSON number: digits, sign, point, exponent
    Logica,  // `texto` is "T" or "F"
  };
  Clase clase = Clase::Nula;
  std::string texto;  // Windows-1252
};

class Volcado {
 public:
  virtual ~Volcado() = default;
  virtual void Campos(const std::vector<dbase::FieldInfo>& campos) = 0;
  virtual void Registro(const std::vector<Celda>& celdas) = 0;
  virtual void Terminar() = 0;
};

// A header row of field names, then one row per record; quoted as RFC 4180 says (a value
// with a comma, a double quote or a line break goes in double quotes, its quotes doubled),
// lines ended by CR LF.
std::unique_ptr<Volcado> VolcadoCsv(std::ostream& salida);

// {"campos": [{"nombre", "tipo", "ancho", "decimales"}...], "registros": [{CAMPO: valor}...]}
// with numbers as numbers, logicals as true/false, and null for blanks.
std::unique_ptr<Volcado> VolcadoJson(std::ostream& salida);

// Whether `texto` is a number as JSON writes one ("-12", "0.5", "1e+20"; not "inf", ".5").
bool EsNumeroJson(std::string_view texto);

}  // namespace vadelto::cli
