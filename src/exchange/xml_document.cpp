/*
 * Implements the document, the node handle and the node list over a libxml2 tree, with the UTF-8
 * checks that guard every text and name written into it. Document::Impl holds the tree, one XPath
 * context shared by every selection, and the set of elements created but not yet placed; Replace
 * swaps all three together. Each Node carries a pointer back to its Document, so appending or
 * removing can update that set. An element goes from createElement into the set, and Attach takes
 * it out just before libxml2 adds it to a parent, so it is freed either with the set or with the
 * tree.
 */
#include "exchange/xml_document.h"

#include <libxml/chvalid.h>
#include <libxml/xpathInternals.h>

#include <new>
#include <string>

#include "exchange/xml_impl.h"
#include "text/cp1252.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::xml {
namespace {

struct FreeXmlString {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
struct FreeNode {
  void operator()(xmlNode* node) const { xmlFreeNode(node); }
};
struct FreeXPathObject {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// Takes ownership of a libxml2-allocated string and frees it on return; a null result gives the
// empty string.
std::string Owned(xmlChar* text) {
  const std::unique_ptr<xmlChar, FreeXmlString> owned(text);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

const xmlChar* Chars(const std::string& text) {
  return BAD_CAST text.c_str();
}

void IgnoreError(void*, xmlError*) {}

template <typename T>
T* Created(T* node) {
  // A null from a libxml2 creation call is raised as std::bad_alloc.
  if (!node) throw std::bad_alloc();
  return node;
}

// Walks from `node` up through its parents; appendChild uses it to refuse putting an element under
// itself or its own descendant, which would make a cycle.
bool IsAncestorOrSelf(const xmlNode* candidate, const xmlNode* node) {
  for (; node; node = node->parent) {
    if (node == candidate) return true;
  }
  return false;
}

}  // namespace

namespace {

// The character a well-formed UTF-8 sequence at `text` encodes, with its length; -1 for any
// malformed one (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF),
// which libxml2's own decoder lets through in part.
int DecodeUtf8(const unsigned char* text, std::size_t remaining, std::size_t& length) {
  const unsigned char lead = text[0];
  int value = 0;
  // Some leads narrow this range: E0 needs A0..BF (lower is overlong), ED needs 80..9F (higher is
  // a surrogate), F0 needs 90..BF, and F4 needs 80..8F (higher is beyond U+10FFFF).
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 could only start overlong two-byte forms, so the two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  // The length check comes before text[1] is read, so a sequence cut off at the end of the text is
  // malformed rather than read past.
  if (remaining < length || text[1] < low || text[1] > high) return -1;
  // E2 82 AC: value starts at 2, then (2<<6)|2 = 130, then (130<<6)|0x2C = 8364, which is U+20AC.
  for (std::size_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return -1;
    value = (value << 6) | (text[i] & 0x3F);
  }
  return value;
}

}  // namespace

bool IsXmlText(std::string_view utf8) {
  const auto* cursor = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t remaining = utf8.size();
  while (remaining > 0) {
    if (*cursor < 0x80) {  // most text is ASCII: no need to decode it
      // Below 0x20 only tab, line feed and carriage return are XML 1.0 characters.
      if (*cursor < 0x20 && *cursor != '\t' && *cursor != '\n' && *cursor != '\r') return false;
      ++cursor;
      --remaining;
      continue;
    }
    std::size_t length = 0;
    const int character = DecodeUtf8(cursor, remaining, length);
    // xmlIsCharQ rules out decoded characters XML 1.0 excludes, such as U+FFFE and U+FFFF.
    if (character < 0 || !xmlIsCharQ(character)) return false;
    cursor += length;
    remaining -= length;
  }
  return true;
}

std::string CheckedText(std::string_view utf8) {
  if (!IsXmlText(utf8)) throw Error(mensajes::XmlTextoNoValido());
  return std::string(utf8);
}

std::string CheckedName(std::string_view name) {
  std::string text(name);
  // The name must be valid text and then an NCName, so a prefixed name with a colon is refused.
  if (!IsXmlText(name) || xmlValidateNCName(Chars(text), 0) != 0) {
    throw Error(mensajes::XmlNombreNoValido(AnsiDesdeUtf8(name)));
  }
  return text;
}

// ---- Document -------------------------------------------------------------------------

Document::Impl::Impl() {
  // Starts with an empty version-1.0 document, so every call has a tree and an XPath context to
  // work on.
  Replace(nullptr);
}

Document::Impl::~Impl() {
  for (xmlNode* node : unattached) xmlFreeNode(node);
}

void Document::Impl::Replace(DocPtr document) {
  // The elements use the old document's dictionary: they go first.
  for (xmlNode* node : unattached) xmlFreeNode(node);
  unattached.clear();
  // The XPath context points at the old document, so it goes before the assignment below frees
  // that document.
  xpath.reset();
  doc = document ? std::move(document) : DocPtr(Created(xmlNewDoc(BAD_CAST "1.0")));
  xpath.reset(Created(xmlXPathNewContext(doc.get())));
  // Errors from bad expressions are silenced; selectNodes reports them through its own check of
  // the result.
  xpath->error = IgnoreError;
}

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

void Document::load(const std::filesystem::path& path) {
  loadPruned(path, 0);
}

void Document::loadPruned(const std::filesystem::path& path, int depth) {
  DocPtr parsed = ParseFile(path, depth);
  // On a failed parse loaded_ is false and Replace still installs an empty document.
  loaded_ = parsed != nullptr;
  impl_->Replace(std::move(parsed));
}

NodeList Document::selectNodes(std::string_view xpath) const {
  // The document node itself is the context node, so paths are evaluated from the top of the tree.
  return Node(reinterpret_cast<xmlNode*>(impl_->doc.get()), const_cast<Document*>(this))
      .selectNodes(xpath);
}

Node Document::selectSingleNode(std::string_view xpath) const {
  return selectNodes(xpath).item(0);
}

Node Document::documentElement() const {
  return Node(xmlDocGetRootElement(impl_->doc.get()), const_cast<Document*>(this));
}

void Document::removeDocumentElement() {
  // The root goes with all its descendants; every handle on any of them becomes invalid.
  if (xmlNode* root = xmlDocGetRootElement(impl_->doc.get())) {
    xmlUnlinkNode(root);
    xmlFreeNode(root);
  }
}

Node Document::createElement(std::string_view name) {
  const std::string checked = CheckedName(name);
  // The unique_ptr frees the element if inserting into the set throws; it is released only once
  // the set holds it.
  std::unique_ptr<xmlNode, FreeNode> element(
      Created(xmlNewDocNode(impl_->doc.get(), nullptr, Chars(checked), nullptr)));
  impl_->unattached.insert(element.get());
  return Node(element.release(), this);
}

void Document::appendChild(Node child) {
  xmlDoc* doc = impl_->doc.get();
  xmlNode* node = child.Checked();
  xmlNode* root = xmlDocGetRootElement(doc);
  // Only an element of this document is taken, and only when there is no root or the root is this
  // same element.
  if (node->type != XML_ELEMENT_NODE || node->doc != doc || (root && root != node)) {
    throw Error(mensajes::XmlOperacionNoValida());
  }
  // Attach leaves the node out of the unattached set before the tree owns it, so it is not freed
  // twice.
  child.Attach();
  xmlAddChild(reinterpret_cast<xmlNode*>(doc), node);
}

// ---- Node -----------------------------------------------------------------------------

xmlNode* Node::Checked() const {
  if (!node_) throw Error(mensajes::XmlNodoInexistente());
  return node_;
}

void Node::Attach() {
  // Serves both a new element, which leaves the set, and an element moving within the tree, which
  // is taken from its old parent.
  document_->impl_->unattached.erase(node_);
  xmlUnlinkNode(node_);
}

std::string Node::name() const {
  const xmlNode* node = Checked();
  switch (node->type) {
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    default:
      break;
  }
  std::string name;
  // A node whose namespace has a prefix is named prefix:local, e.g. "xs:element".
  if (node->ns && node->ns->prefix)
    name = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ':';
  return name + reinterpret_cast<const char*>(node->name);
}

std::string Node::text() const {
  return Owned(xmlNodeGetContent(Checked()));
}

void Node::setText(std::string_view utf8) {
  xmlNode* node = Checked();
  const std::string text = CheckedText(utf8);
  switch (node->type) {
    case XML_ELEMENT_NODE:
      // Replaced by one text node taken as it is: no entity references are parsed.
      xmlNodeSetContent(node, nullptr);
      if (!text.empty()) xmlNodeAddContentLen(node, Chars(text), static_cast<int>(text.size()));
      break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
      xmlNodeSetContentLen(node, Chars(text), static_cast<int>(text.size()));
      break;
    default:
      throw Error(mensajes::XmlOperacionNoValida());
  }
}

void Node::setAttribute(std::string_view name, std::string_view utf8) {
  xmlNode* node = Checked();
  if (node->type != XML_ELEMENT_NODE) throw Error(mensajes::XmlOperacionNoValida());
  const std::string checkedName = CheckedName(name);
  // The checked text is a temporary living to the end of this statement, long enough for
  // xmlSetProp to copy it; a null result raises.
  Created(xmlSetProp(node, Chars(checkedName), Chars(CheckedText(utf8))));
}

void Node::setAttribute(std::string_view name, long long value) {
  setAttribute(name, std::to_string(value));
}

std::string Node::attribute(std::string_view name) const {
  xmlNode* node = Checked();
  return node->type == XML_ELEMENT_NODE ? Owned(xmlGetProp(node, Chars(std::string(name))))
                                        : std::string();
}

NodeList Node::selectNodes(std::string_view xpath) const {
  xmlNode* node = Checked();
  xmlXPathContext* context = document_->impl_->xpath.get();
  // The shared context's node is reset on each call, so the path is evaluated relative to this
  // node.
  context->node = node;
  const std::string expression(xpath);
  const std::unique_ptr<xmlXPathObject, FreeXPathObject> result(
      xmlXPathEval(Chars(expression), context));
  // A failed evaluation or a result that is not a node set, such as "count(x)", raises with the
  // path in the message.
  if (!result || result->type != XPATH_NODESET) {
    throw Error(mensajes::XmlRutaNoValida(AnsiDesdeUtf8(xpath)));
  }
  NodeList list;
  list.document_ = document_;
  if (const xmlNodeSet* nodes = result->nodesetval) {
    for (int i = 0; i < nodes->nodeNr; ++i) {
      // Namespace nodes are copies that die with the result.
      if (nodes->nodeTab[i]->type != XML_NAMESPACE_DECL) list.nodes_.push_back(nodes->nodeTab[i]);
    }
  }
  return list;
}

Node Node::selectSingleNode(std::string_view xpath) const {
  return selectNodes(xpath).item(0);
}

NodeList Node::childElements(std::string_view name) const {
  NodeList list;
  list.document_ = document_;
  for (xmlNode* child = Checked()->children; child; child = child->next) {
    // Only elements without a namespace match, and the name is compared whole, so "a:b" never
    // matches.
    if (child->type == XML_ELEMENT_NODE && !child->ns &&
        name == reinterpret_cast<const char*>(child->name)) {
      list.nodes_.push_back(child);
    }
  }
  return list;
}

Node Node::firstChild() const {
  return Node(Checked()->children, document_);
}

void Node::appendChild(Node child) {
  xmlNode* parent = Checked();
  xmlNode* node = child.Checked();
  if (parent->type != XML_ELEMENT_NODE || node->type != XML_ELEMENT_NODE ||
      node->doc != parent->doc || IsAncestorOrSelf(node, parent)) {
    throw Error(mensajes::XmlOperacionNoValida());
  }
  child.Attach();
  xmlAddChild(parent, node);
}

void Node::remove() {
  xmlNode* node = Checked();
  // Erasing covers an element never appended, so the document's destructor does not free it a
  // second time.
  document_->impl_->unattached.erase(node);
  xmlUnlinkNode(node);
  xmlFreeNode(node);
  node_ = nullptr;
}

Node NodeList::item(std::size_t index) const {
  // An index past the end, including 0 on an empty list, gives an empty handle, which is what
  // selectSingleNode returns for no match.
  return index < nodes_.size() ? Node(nodes_[index], document_) : Node();
}

}  // namespace vadelto::xml
