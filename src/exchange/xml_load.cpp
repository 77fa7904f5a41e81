// Reading a file into a libxml2 tree, safely: nothing outside the file is ever read (no DTD
// loading, no external entities, no network), libxml2 reports nothing on stderr, and a
// document that declares entities is refused, so no entity can ever be expanded into a
// billion laughs or a quadratic blow-up. Such declarations have no place in an exchange
// document; with them gone the parser can run without its size limits, and a document of
// hundreds of megabytes or a very long text still loads.

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <cstdio>

#include "exchange/xml_impl.h"

namespace vadelto::xml {
namespace {

constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_HUGE;

// What the parse keeps. With a pruning depth, each element at that depth keeps only its first
// child (whole); the rest of its content is parsed, and checked, but never becomes nodes.
// Blank text, which the parse drops, never reaches these handlers and is no child.
struct ParseState {
  bool refused = false;
  int pruneBelow = 0;      // 0: keep everything
  int depth = 0;           // of the element whose content is being parsed; 0 at top level
  int skippingFrom = 0;    // the depth of the element being left out, 0 when none
  bool childSeen = false;  // the pruned element at `depth` has its first child
  // That first child is a text or CDATA section that more pieces may still add to, as
  // libxml2 joins adjacent pieces of one kind into one node.
  enum class Piece { None, Text, Cdata } goesOn = Piece::None;
};

ParseState& State(void* context) {
  return *static_cast<ParseState*>(static_cast<xmlParserCtxt*>(context)->_private);
}

// Whether content about to be added (an element's start, a comment, a piece of text...) is
// kept.
bool Keep(ParseState& state, ParseState::Piece piece = ParseState::Piece::None) {
  if (state.skippingFrom != 0) return false;
  const bool continues = piece != ParseState::Piece::None && state.goesOn == piece;
  state.goesOn = piece;
  if (state.depth != state.pruneBelow) return true;
  if (state.childSeen && !continues) {
    state.goesOn = ParseState::Piece::None;
    return false;
  }
  state.childSeen = true;
  return true;
}

void PrunedStartElement(void* context, const xmlChar* name, const xmlChar* prefix,
                        const xmlChar* uri, int namespaces, const xmlChar** spaces, int attributes,
                        int defaulted, const xmlChar** values) {
  ParseState& state = State(context);
  const bool keep = Keep(state);
  ++state.depth;
  if (!keep) {
    if (state.skippingFrom == 0) state.skippingFrom = state.depth;
    return;
  }
  if (state.depth == state.pruneBelow) state.childSeen = false;
  xmlSAX2StartElementNs(context, name, prefix, uri, namespaces, spaces, attributes, defaulted,
                        values);
}

void PrunedEndElement(void* context, const xmlChar* name, const xmlChar* prefix,
                      const xmlChar* uri) {
  ParseState& state = State(context);
  const bool kept = state.skippingFrom == 0;
  if (state.skippingFrom == state.depth) state.skippingFrom = 0;
  --state.depth;
  state.goesOn = ParseState::Piece::None;
  if (kept) xmlSAX2EndElementNs(context, name, prefix, uri);
}

void PrunedCharacters(void* context, const xmlChar* text, int length) {
  if (Keep(State(context), ParseState::Piece::Text)) xmlSAX2Characters(context, text, length);
}

void PrunedCdata(void* context, const xmlChar* text, int length) {
  if (Keep(State(context), ParseState::Piece::Cdata)) xmlSAX2CDataBlock(context, text, length);
}

void PrunedComment(void* context, const xmlChar* text) {
  if (Keep(State(context))) xmlSAX2Comment(context, text);
}

void PrunedInstruction(void* context, const xmlChar* target, const xmlChar* data) {
  if (Keep(State(context))) xmlSAX2ProcessingInstruction(context, target, data);
}

void PrunedReference(void* context, const xmlChar* name) {
  if (Keep(State(context))) xmlSAX2Reference(context, name);
}

void IgnoreError(void*, xmlError*) {}

void RefuseEntity(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  static_cast<ParseState*>(parser->_private)->refused = true;
  xmlStopParser(parser);
}

xmlParserInput* RefuseExternal(void*, const xmlChar*, const xmlChar*) {
  return nullptr;
}

int ReadFile(void* context, char* buffer, int length) {
  auto* file = static_cast<std::FILE*>(context);
  const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(length), file);
  return read == 0 && std::ferror(file) ? -1 : static_cast<int>(read);
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct FreeParser {
  void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

}  // namespace

DocPtr ParseFile(const std::filesystem::path& path, int pruneBelow) {
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  std::unique_ptr<xmlParserCtxt, FreeParser> parser(xmlNewParserCtxt());
  if (!parser) return nullptr;
  ParseState state;
  parser->_private = &state;
  parser->sax->serror = IgnoreError;
  parser->sax->entityDecl = RefuseEntity;
  parser->sax->resolveEntity = RefuseExternal;
  if (pruneBelow > 0) {
    state.pruneBelow = pruneBelow;
    parser->sax->startElementNs = PrunedStartElement;
    parser->sax->endElementNs = PrunedEndElement;
    parser->sax->characters = PrunedCharacters;
    parser->sax->cdataBlock = PrunedCdata;
    parser->sax->comment = PrunedComment;
    parser->sax->processingInstruction = PrunedInstruction;
    parser->sax->reference = PrunedReference;
  }
  DocPtr doc(
      xmlCtxtReadIO(parser.get(), ReadFile, nullptr, file.get(), nullptr, nullptr, kOptions));
  if (state.refused || std::ferror(file.get())) return nullptr;
  return doc;
}

}  // namespace vadelto::xml
