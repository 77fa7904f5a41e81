#include "exchange/xml_markup.h"

#include <libxml/xmlstring.h>

#include "exchange/xml_impl.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::xml {
namespace {

// Names made of ASCII letters, digits, '_', '-' and '.', not starting with a digit, '-' or
// '.', are valid as they stand; anything else is left to the full check.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name.front()) && name.front() != '_') return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

void CheckName(std::string_view name) {
  if (!IsPlainName(name)) CheckedName(name);
}

void AppendHexReference(std::string& out, unsigned value) {
  char digits[8];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value > 0);
  out += "&#x";
  while (count > 0) out += digits[--count];
  out += ';';
}

// What the serializer writes for a character of element content, or null when the character
// stays as it is.
const char* ContentReplacement(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '\r':
      return "&#13;";
    default:
      return nullptr;
  }
}

// The same for an attribute value, which escapes white space and quotes too.
const char* AttributeReplacement(char c) {
  switch (c) {
    case '\n':
      return "&#10;";
    case '\t':
      return "&#9;";
    case '"':
      return "&quot;";
    default:
      return ContentReplacement(c);
  }
}

// Appends `utf8` escaped, the runs that need nothing in one piece; with `hexBeyondAscii`,
// every character beyond ASCII becomes a hexadecimal reference.
void AppendEscaped(std::string& out, std::string_view utf8, const char* (*replacement)(char),
                   bool hexBeyondAscii) {
  std::size_t pending = 0;  // where the characters not yet appended start
  for (std::size_t i = 0; i < utf8.size();) {
    const char* escaped = replacement(utf8[i]);
    const bool hex = hexBeyondAscii && static_cast<unsigned char>(utf8[i]) >= 0x80;
    if (!escaped && !hex) {
      ++i;
      continue;
    }
    out.append(utf8.substr(pending, i - pending));
    if (escaped) {
      out += escaped;
      ++i;
    } else {
      int length = static_cast<int>(utf8.size() - i);
      const int character =
          xmlGetUTF8Char(reinterpret_cast<const xmlChar*>(utf8.data() + i), &length);
      AppendHexReference(out, static_cast<unsigned>(character));
      i += static_cast<std::size_t>(length);
    }
    pending = i;
  }
  out.append(utf8.substr(pending));
}

}  // namespace

MarkupWriter::MarkupWriter(const Document& document)
    : hexAttributes_(!document.hasEncodingName()) {}

void MarkupWriter::EndStartTag() {
  if (!startTagOpen_) return;
  markup_ += '>';
  startTagOpen_ = false;
}

void MarkupWriter::open(std::string_view name) {
  CheckName(name);
  EndStartTag();
  markup_ += '<';
  markup_ += name;
  open_.emplace_back(name);
  startTagOpen_ = true;
}

void MarkupWriter::attribute(std::string_view name, std::string_view utf8) {
  if (!startTagOpen_) throw Error(mensajes::XmlOperacionNoValida());
  CheckName(name);
  if (!IsXmlText(utf8)) throw Error(mensajes::XmlTextoNoValido());
  markup_ += ' ';
  markup_ += name;
  markup_ += "=\"";
  AppendEscaped(markup_, utf8, AttributeReplacement, hexAttributes_);
  markup_ += '"';
}

void MarkupWriter::attribute(std::string_view name, long long value) {
  attribute(name, std::to_string(value));
}

void MarkupWriter::text(std::string_view utf8) {
  if (open_.empty()) throw Error(mensajes::XmlOperacionNoValida());
  if (!IsXmlText(utf8)) throw Error(mensajes::XmlTextoNoValido());
  if (utf8.empty()) return;
  EndStartTag();
  AppendEscaped(markup_, utf8, ContentReplacement, false);
}

void MarkupWriter::close() {
  if (open_.empty()) throw Error(mensajes::XmlOperacionNoValida());
  if (startTagOpen_) {
    markup_ += "/>";
    startTagOpen_ = false;
  } else {
    markup_ += "</";
    markup_ += open_.back();
    markup_ += '>';
  }
  open_.pop_back();
}

}  // namespace vadelto::xml
