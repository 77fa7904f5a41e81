#pragma once

// Documents written as text, for output too large to hold as a tree. MarkupWriter makes byte
// for byte what a document's save() writes for the same elements built as nodes (the same
// escaping, an element without content closed as <a/>), but in UTF-8; MarkupFile turns such
// text into the document's encoding as save() does, and writes it as it comes.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/xml_document.h"

namespace vadelto::xml {

class MarkupWriter {
 public:
  // Writes as `document` serializes: its attribute values depend on whether it names an
  // encoding.
  explicit MarkupWriter(const Document& document);

  // A new element inside the innermost open one (or at the top).
  void open(std::string_view name);
  // An attribute of the element just opened, before any content.
  void attribute(std::string_view name, std::string_view utf8);
  void attribute(std::string_view name, long long value);
  // Character data of the innermost open element; empty text adds nothing.
  void text(std::string_view utf8);
  // Ends the innermost open element.
  void close();

  // What has been written since the last clear; elements still open are not ended in it.
  const std::string& markup() const { return markup_; }
  // Forgets what has been written (once handed on), keeping the room it took; open elements
  // stay open.
  void clear() { markup_.clear(); }

 private:
  void EndStartTag();

  bool hexAttributes_;
  std::string markup_;
  std::vector<std::string> open_;
  bool startTagOpen_ = false;  // "<name attr=..." written, waiting for content or its end
};

// A file created or replaced atomically from UTF-8 markup, in the encoding `document` is
// saved in (characters it cannot hold become character references): what save() writes is
// document.markup() written to it. Nothing reaches the target before commit().
class MarkupFile {
 public:
  MarkupFile(const Document& document, const std::filesystem::path& path);
  ~MarkupFile();
  MarkupFile(const MarkupFile&) = delete;
  MarkupFile& operator=(const MarkupFile&) = delete;

  void write(std::string_view utf8);
  // Error with the message that the document could not be saved when anything failed.
  void commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vadelto::xml
