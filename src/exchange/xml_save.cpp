// Writing a tree back as it was loaded: the declaration the file had (version, encoding
// name and standalone as written; none when it had none), the top-level nodes in order,
// no indentation. A character the encoding cannot hold becomes a character reference.

#include <libxml/encoding.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <functional>
#include <string>
#include <string_view>

#include "exchange/xml_impl.h"
#include "exchange/xml_markup.h"
#include "text/cp1252.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::xml {
namespace {

const char* AsChars(const xmlChar* text) {
  return reinterpret_cast<const char*>(text);
}

// libxml2 keeps standalone -1 for a document without declaration.
bool HasDeclaration(const xmlDoc* doc) {
  return doc->standalone != -1;
}

std::string Declaration(const xmlDoc* doc) {
  std::string text = "<?xml version=\"";
  text += doc->version ? AsChars(doc->version) : "1.0";
  text += '"';
  if (doc->encoding) text += std::string(" encoding=\"") + AsChars(doc->encoding) + '"';
  if (doc->standalone == 1) text += " standalone=\"yes\"";
  if (doc->standalone == 0) text += " standalone=\"no\"";
  text += "?>\n";
  return text;
}

using Sink = std::function<void(std::string_view)>;

constexpr std::size_t kMaxPiece = 1 << 24;

// A failure stays in the sink (the file asks afterwards); telling libxml2 would only make it
// print the error on stderr.
int WriteToSink(void* context, const char* buffer, int length) {
  (*static_cast<const Sink*>(context))({buffer, static_cast<std::size_t>(length)});
  return length;
}

const char* SaveEncoding(const xmlDoc* doc) {
  return HasDeclaration(doc) && doc->encoding ? AsChars(doc->encoding) : "UTF-8";
}

// An output buffer that passes UTF-8 on to `sink` in `encoding` when `encode`, else as it is;
// a character the encoding cannot hold becomes a character reference.
xmlOutputBuffer* NewOutput(const char* encoding, bool encode, const Sink& sink) {
  xmlCharEncodingHandler* encoder = nullptr;
  if (encode && xmlStrcasecmp(BAD_CAST encoding, BAD_CAST "UTF-8") != 0) {
    encoder = xmlFindCharEncodingHandler(encoding);
    if (!encoder) return nullptr;
  }
  xmlOutputBuffer* output =
      xmlOutputBufferCreateIO(WriteToSink, nullptr, const_cast<Sink*>(&sink), encoder);
  if (!output && encoder) xmlCharEncCloseFunc(encoder);
  return output;
}

bool Close(xmlOutputBuffer* output) {
  const bool failed = output->error != 0;
  return xmlOutputBufferClose(output) >= 0 && !failed;
}

// The whole document (declaration and top-level nodes), or only `node`, as save() writes it;
// without `encode`, the same markup left in UTF-8.
bool Dump(xmlDoc* doc, xmlNode* node, const Sink& sink, bool encode = true) {
  const char* encoding = SaveEncoding(doc);
  xmlOutputBuffer* output = NewOutput(encoding, encode, sink);
  if (!output) return false;
  if (node) {
    xmlNodeDumpOutput(output, doc, node, 0, 0, encoding);
  } else {
    if (HasDeclaration(doc)) xmlOutputBufferWriteString(output, Declaration(doc).c_str());
    for (xmlNode* top = doc->children; top; top = top->next) {
      xmlNodeDumpOutput(output, doc, top, 0, 0, encoding);
      xmlOutputBufferWriteString(output, "\n");
    }
  }
  return Close(output);
}

std::string DumpToText(xmlDoc* doc, xmlNode* node, bool encode = true) {
  std::string text;
  if (!Dump(
          doc, node, [&](std::string_view bytes) { text += bytes; }, encode)) {
    throw Error(mensajes::XmlOperacionNoValida());
  }
  return text;
}

}  // namespace

bool Serialize(xmlDoc* doc, AtomicFile& file) {
  return Dump(doc, nullptr, [&](std::string_view bytes) { file.Write(bytes); });
}

std::string Document::serialized() const {
  return DumpToText(impl_->doc.get(), nullptr);
}

std::string Document::markup() const {
  return DumpToText(impl_->doc.get(), nullptr, false);
}

bool Document::hasEncodingName() const {
  return impl_->doc->encoding != nullptr;
}

// The markup gathers in `pending` and goes to the file in large writes; when the document is
// saved in another encoding than UTF-8, it passes through libxml2's encoder on the way.
struct MarkupFile::Impl {
  Impl(const std::filesystem::path& path, const char* encoding)
      : target(path), file(path), toFile([this](std::string_view bytes) { Gather(bytes); }) {
    if (xmlStrcasecmp(BAD_CAST encoding, BAD_CAST "UTF-8") == 0) return;
    encoder = NewOutput(encoding, true, toFile);
    if (!encoder) failed = true;
  }
  ~Impl() {
    if (encoder) xmlOutputBufferClose(encoder);
  }

  void Gather(std::string_view bytes) {
    pending += bytes;
    if (pending.size() >= kFileWrite) Flush();
  }
  void Flush() {
    if (!file.Write(pending)) failed = true;
    pending.clear();
  }

  static constexpr std::size_t kFileWrite = 1 << 20;
  std::filesystem::path target;
  AtomicFile file;
  Sink toFile;
  xmlOutputBuffer* encoder = nullptr;
  std::string pending;
  bool failed = false;
};

MarkupFile::MarkupFile(const Document& document, const std::filesystem::path& path)
    : impl_(std::make_unique<Impl>(path, SaveEncoding(document.impl_->doc.get()))) {}

MarkupFile::~MarkupFile() = default;

void MarkupFile::write(std::string_view utf8) {
  Impl& m = *impl_;
  if (m.failed) return;
  if (!m.encoder) {
    m.Gather(utf8);
    return;
  }
  // libxml2 counts in int: a long text goes in pieces.
  for (std::size_t from = 0; from < utf8.size(); from += kMaxPiece) {
    const std::string_view piece = utf8.substr(from, kMaxPiece);
    if (xmlOutputBufferWrite(m.encoder, static_cast<int>(piece.size()), piece.data()) < 0) {
      m.failed = true;
      return;
    }
  }
}

void MarkupFile::commit() {
  Impl& m = *impl_;
  if (m.encoder && !Close(std::exchange(m.encoder, nullptr))) m.failed = true;
  if (!m.failed) m.Flush();
  if (m.failed || !m.file.Commit()) {
    throw Error(mensajes::XmlNoSeGuarda(AnsiDesdeUtf8(m.target.string())));
  }
}

std::string Node::serialized() const {
  return DumpToText(document_->impl_->doc.get(), Checked());
}

void Document::save(const std::filesystem::path& path) const {
  AtomicFile file(path);
  if (!Serialize(impl_->doc.get(), file) || !file.Commit()) {
    throw Error(mensajes::XmlNoSeGuarda(AnsiDesdeUtf8(path.string())));
  }
}

}  // namespace vadelto::xml
