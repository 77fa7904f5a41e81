/*
 * Writes a dBase table's fields and records as CSV or JSON through Volcado: Campos once, Registro
 * for each record, then Terminar. Both writers read Windows-1252 text and write UTF-8. Json keeps
 * the field names it receives in Campos to key every record, so Campos must come first and each
 * record's cells must line up with those fields. EsNumeroJson checks a text against JSON's number
 * grammar.
 */
#include "cli/volcado.h"

#include <fmt/format.h>

#include "text/cp1252.h"

namespace vadelto::cli {
namespace {

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

class Csv : public Volcado {
 public:
  explicit Csv(std::ostream& salida) : salida_(salida) {}

  void Campos(const std::vector<dbase::FieldInfo>& campos) override {
    std::vector<std::string> nombres;
    for (const dbase::FieldInfo& campo : campos) nombres.push_back(campo.name);
    Linea(nombres);
  }

  void Registro(const std::vector<Celda>& celdas) override {
    std::vector<std::string> valores;
    for (const Celda& celda : celdas) valores.push_back(celda.texto);
    Linea(valores);
  }

  void Terminar() override { salida_.flush(); }

 private:
  // A value is quoted only when it holds a comma, a quote, CR or LF, and its inner quotes are
  // doubled. For example, a"b becomes "a""b". Every line ends in CRLF.
  void Linea(const std::vector<std::string>& valores) {
    std::string linea;
    for (std::size_t i = 0; i < valores.size(); ++i) {
      if (i > 0) linea += ',';
      // Converted before the test, so quoting is decided on the bytes actually written.
      const std::string valor = Utf8DesdeAnsi(valores[i]);
      if (valor.find_first_of(",\"\r\n") == std::string::npos) {
        linea += valor;
        continue;
      }
      linea += '"';
      for (char c : valor) {
        if (c == '"') linea += '"';
        linea += c;
      }
      linea += '"';
    }
    linea += "\r\n";
    salida_ << linea;
  }

  std::ostream& salida_;
};

// A JSON string: UTF-8, with the quote, the backslash and the control characters escaped.
std::string CadenaJson(std::string_view ansi) {
  std::string cadena = "\"";
  for (char c : Utf8DesdeAnsi(ansi)) {
    switch (c) {
      case '"':
        cadena += "\\\"";
        break;
      case '\\':
        cadena += "\\\\";
        break;
      case '\n':
        cadena += "\\n";
        break;
      case '\r':
        cadena += "\\r";
        break;
      case '\t':
        cadena += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20)
          cadena += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        else
          cadena += c;
    }
  }
  return cadena + '"';
}

std::string ValorJson(const Celda& celda) {
  switch (celda.clase) {
    case Celda::Clase::Nula:
      return "null";
    case Celda::Clase::Numero:
      // Written bare, so the text must already be a JSON number; EsNumeroJson checks that grammar.
      return celda.texto;
    case Celda::Clase::Logica:
      // Only "T" is true; any other text is false.
      return celda.texto == "T" ? "true" : "false";
    case Celda::Clase::Texto:
      break;
  }
  return CadenaJson(celda.texto);
}

// The schema first, then one record a line, so a large table still reads line by line.
class Json : public Volcado {
 public:
  explicit Json(std::ostream& salida) : salida_(salida) {}

  void Campos(const std::vector<dbase::FieldInfo>& campos) override {
    std::string texto = "{\n  \"campos\": [";
    for (std::size_t i = 0; i < campos.size(); ++i) {
      const dbase::FieldInfo& campo = campos[i];
      texto +=
          fmt::format("{}\n    {{\"nombre\": {}, \"tipo\": {}, \"ancho\": {}, \"decimales\": {}}}",
                      i > 0 ? "," : "", CadenaJson(campo.name),
                      CadenaJson(std::string(1, campo.type)), campo.length, campo.decimals);
      // Each key is escaped once here and reused for every record.
      claves_.push_back(CadenaJson(campo.name) + ": ");
    }
    // An empty schema gives "[]" with no blank line inside.
    texto += campos.empty() ? "],\n  \"registros\": [" : "\n  ],\n  \"registros\": [";
    salida_ << texto;
  }

  void Registro(const std::vector<Celda>& celdas) override {
    // The record counter decides whether a comma separates this record from the previous one.
    std::string texto = registros_++ > 0 ? ",\n    {" : "\n    {";
    for (std::size_t i = 0; i < celdas.size(); ++i) {
      if (i > 0) texto += ", ";
      texto += claves_[i] + ValorJson(celdas[i]);
    }
    salida_ << texto << '}';
  }

  void Terminar() override {
    // With no records the array closes as "[]".
    salida_ << (registros_ > 0 ? "\n  ]\n}\n" : "]\n}\n");
    salida_.flush();
  }

 private:
  std::ostream& salida_;
  std::vector<std::string> claves_;  // each field's name as a JSON key, with its colon
  long registros_ = 0;
};

}  // namespace

std::unique_ptr<Volcado> VolcadoCsv(std::ostream& salida) {
  return std::make_unique<Csv>(salida);
}

std::unique_ptr<Volcado> VolcadoJson(std::ostream& salida) {
  return std::make_unique<Json>(salida);
}

// Follows JSON's grammar: an optional minus, an integer part without a leading zero, an optional
// fraction and an optional exponent, and nothing after them. "-0.5e+3" passes, while "01", "1.",
// "+1", ".5" and the empty text are all rejected.
bool EsNumeroJson(std::string_view texto) {
  std::size_t i = 0;
  const auto digitos = [&] {
    const std::size_t desde = i;
    while (i < texto.size() && EsDigito(texto[i])) ++i;
    return i - desde;
  };
  if (i < texto.size() && texto[i] == '-') ++i;
  const std::size_t inicioEntero = i;
  const std::size_t entero = digitos();
  // Rejects a missing integer part, and a leading zero followed by more digits, as in "007".
  if (entero == 0 || (entero > 1 && texto[inicioEntero] == '0')) return false;
  if (i < texto.size() && texto[i] == '.') {
    ++i;
    if (digitos() == 0) return false;
  }
  if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
    ++i;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
    if (digitos() == 0) return false;
  }
  return i == texto.size();
}

}  // namespace vadelto::cli
