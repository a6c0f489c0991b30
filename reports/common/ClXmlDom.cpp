// The DOM of the filing files on libxml2, and the writer over it. Nodes are
// linked by hand, never through xmlAddChild, because libxml2 merges adjacent
// text nodes and the files' layout is carried by single tab and line-feed
// nodes. Created nodes that never reach the tree are freed with the document.
// A streamed document writes and frees its nodes as the writer goes past
// them, so that a filing of any size holds a few elements at a time.
#include "ClXmlDom.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>

#include "com/comdef.h"
#include "com/variant.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "win/privatefile.h"

namespace {
// A node a handle or a node list has seen carries this mark in libxml2's
// application field: only such nodes must outlive their removal.
char g_xd_seen;
void XdSee(xmlNodePtr n) {
  if (n) n->_private = &g_xd_seen;
}
bool XdSeenBelow(xmlNodePtr n) {
  if (n->_private == &g_xd_seen) return true;
  for (xmlNodePtr c = n->children; c; c = c->next)
    if (XdSeenBelow(c)) return true;
  return false;
}
}  // namespace

// A document written to its file as it is made (ClXmlDom::CreateStreamDocument):
// only the open elements and what is not yet written stay in the tree.
struct XmlDomStream {
  struct Open {
    xmlNodePtr node;
    bool started;  // its start tag is written
  };
  std::string target;  // host path (held: looked up at the save)
  std::string winPath;  // as given
  wp::PrivateFile file;
  bool opened = false, failed = false, saved = false;
  bool held = false;  // made for a file set: every byte kept until the save
  std::string out;  // written bytes not yet in the file
  xmlSaveCtxtPtr ctx = nullptr;
  std::vector<Open> open;          // the open elements, the root first
  xmlNodePtr docDone = nullptr;    // the last of the document's own nodes written
  ~XmlDomStream() {
    if (ctx) xmlSaveClose(ctx);
  }
};

struct XmlDomState {
  xmlDocPtr doc = nullptr;
  std::vector<xmlNodePtr> made;  // created by this document; freed here while unlinked
  std::unique_ptr<XmlDomStream> stream;

  XmlDomState() {
    doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc) throw _com_error(E_OUTOFMEMORY);
    // Attribute texts are written as UTF-8, not as character references.
    doc->encoding = xmlStrdup(BAD_CAST "UTF-8");
  }
  // Nodes are never freed one by one while the document lives (a handle may
  // still point at one), so every parent read here is of a live node.
  ~XmlDomState() {
    stream.reset();
    std::unordered_set<xmlNodePtr> loose;
    for (xmlNodePtr n : made)
      if (!n->parent) loose.insert(n);
    for (xmlNodePtr n : loose) xmlFreeNode(n);
    xmlFreeDoc(doc);
  }
  XmlDomState(const XmlDomState&) = delete;
  XmlDomState& operator=(const XmlDomState&) = delete;

  xmlNodePtr Keep(xmlNodePtr n) {
    if (!n) throw _com_error(E_OUTOFMEMORY);
    XdSee(n);
    made.push_back(n);
    return n;
  }
};

namespace {

[[noreturn]] void XdRefuse(HRESULT hr, const char* why) { throw _com_error(hr, why); }

std::string XdUtf8(const char* cp932) {
  if (!cp932) return std::string();
  const char* p = cp932;
  while (static_cast<unsigned char>(*p) - 1u < 0x7Fu) ++p;  // ASCII is UTF-8 already
  return *p ? wp::Cp932ToUtf8(cp932) : std::string(cp932, static_cast<size_t>(p - cp932));
}
CString XdCp932(const xmlChar* utf8) {
  return utf8 ? CString(wp::Utf8ToCp932(reinterpret_cast<const char*>(utf8)).c_str()) : CString();
}

bool XdIsContainer(xmlNodePtr n) {
  return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE || n->type == XML_DOCUMENT_FRAG_NODE;
}

// The qualified name as written.
std::string XdName(xmlNodePtr n) {
  std::string s;
  if (n->ns && n->ns->prefix) s = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
  if (n->name) s += reinterpret_cast<const char*>(n->name);
  return s;
}

void XdUnlink(xmlNodePtr n) {
  xmlNodePtr p = n->parent;
  if (!p) return;
  if (n->prev) n->prev->next = n->next;
  else p->children = n->next;
  if (n->next) n->next->prev = n->prev;
  else p->last = n->prev;
  n->parent = n->prev = n->next = nullptr;
}

// A namespace declaration the new parent already has in scope is dropped,
// so that a created node does not repeat it when saved.
void XdShareNamespace(xmlDocPtr doc, xmlNodePtr parent, xmlNodePtr child) {
  if (child->type != XML_ELEMENT_NODE || parent->type != XML_ELEMENT_NODE || !child->nsDef || child->nsDef->next ||
      child->ns != child->nsDef)
    return;
  xmlNsPtr there = xmlSearchNs(doc, parent, child->nsDef->prefix);
  if (!there || !xmlStrEqual(there->href, child->nsDef->href)) return;
  for (xmlNodePtr c = child->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && c->ns == child->nsDef) return;
  xmlFreeNs(child->nsDef);
  child->nsDef = nullptr;
  child->ns = there;
}

void XdLink(XmlDomState& st, xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before) {
  if (st.stream) XdRefuse(E_FAIL, "書き出し中の文書ではノードを移せません。");
  if (!XdIsContainer(parent)) XdRefuse(E_FAIL, "この種類のノードには子を追加できません。");
  if (child->doc != st.doc) XdRefuse(E_INVALIDARG, "別の文書のノードです。");
  if (child->type == XML_DOCUMENT_NODE || child->type == XML_ATTRIBUTE_NODE)
    XdRefuse(E_INVALIDARG, "このノードは子にできません。");
  for (xmlNodePtr a = parent; a; a = a->parent)
    if (a == child) XdRefuse(E_INVALIDARG, "ノードを自分の下には移せません。");
  if (before && before->parent != parent) XdRefuse(E_INVALIDARG, "参照ノードは親の子ではありません。");
  if (parent->type == XML_DOCUMENT_NODE) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      XdRefuse(E_FAIL, "文書の直下には文字列を置けません。");
    if (child->type == XML_ELEMENT_NODE)
      for (xmlNodePtr c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c != child) XdRefuse(E_FAIL, "ルート要素は一つだけです。");
  }
  if (before == child) return;
  XdUnlink(child);
  XdShareNamespace(st.doc, parent, child);
  child->parent = parent;
  if (before) {
    child->next = before;
    child->prev = before->prev;
    if (before->prev) before->prev->next = child;
    else parent->children = child;
    before->prev = child;
  } else {
    child->prev = parent->last;
    if (parent->last) parent->last->next = child;
    else parent->children = child;
    parent->last = child;
  }
}

// A removed child that a handle may still refer to stays allocated until
// the document goes; the others (the writer's line feeds) go at once.
void XdClearChildren(XmlDomState& st, xmlNodePtr n) {
  while (xmlNodePtr c = n->children) {
    XdUnlink(c);
    if (c->type == XML_ATTRIBUTE_NODE || XdSeenBelow(c)) st.made.push_back(c);
    else xmlFreeNode(c);
  }
}

void XdLinkLast(xmlNodePtr parent, xmlNodePtr child) {
  child->parent = parent;
  child->prev = parent->last;
  if (parent->last) parent->last->next = child;
  else parent->children = child;
  parent->last = child;
}

// ---- The streamed document. Bytes are libxml2's own: a start tag with
// attributes is the element saved without its children ("<tag .../>")
// made open; plain tags, end tags and texts are written here as libxml2
// writes them (texts escape <, >, & and carriage returns). An element's
// start tag goes out when a second child comes (its first, the writer's
// line feed, may still be replaced by its text), or when something deeper
// goes out; writing into an element closes every element opened in it
// (into the document, the root).

void XsSpill(XmlDomStream& s, bool all) {
  if (s.held || s.out.size() < (all ? 1u : 1u << 16)) return;
  if (s.opened && !s.failed && !s.file.Write(s.out.data(), s.out.size())) s.failed = true;
  s.out.clear();
}

void XsSaved(XmlDomStream& s, xmlNodePtr n) {
  xmlSaveTree(s.ctx, n);
  xmlSaveFlush(s.ctx);
}

void XsStartTag(XmlDomStream& s, xmlNodePtr e) {
  if (!e->properties && !e->nsDef) {
    s.out += '<';
    s.out += XdName(e);
    s.out += '>';
    return;
  }
  xmlNodePtr kids = e->children, last = e->last;
  e->children = e->last = nullptr;
  XsSaved(s, e);
  e->children = kids;
  e->last = last;
  if (s.out.size() < 2 || s.out.compare(s.out.size() - 2, 2, "/>") != 0) XdRefuse(E_FAIL, "開始タグを書けません。");
  s.out.replace(s.out.size() - 2, 2, ">");
}

void XsText(XmlDomStream& s, const char* t, size_t len) {
  const char* end = t + len;
  while (t < end && *t) {
    const char* plain = t;
    while (t < end && *t && *t != '<' && *t != '>' && *t != '&' && *t != '\r') ++t;
    s.out.append(plain, static_cast<size_t>(t - plain));
    if (t == end || !*t) break;
    s.out += *t == '<' ? "&lt;" : *t == '>' ? "&gt;" : *t == '&' ? "&amp;" : "&#13;";
    ++t;
  }
}

// A node and everything below it.
void XsNode(XmlDomStream& s, xmlNodePtr n) {
  if (n->type == XML_TEXT_NODE && n->name && std::strcmp(reinterpret_cast<const char*>(n->name), "text") == 0) {
    const char* t = reinterpret_cast<const char*>(n->content);
    if (t) XsText(s, t, std::strlen(t));
    return;
  }
  if (n->type != XML_ELEMENT_NODE || (!n->children && (n->properties || n->nsDef))) {
    XsSaved(s, n);
    return;
  }
  if (!n->children) {
    s.out += '<';
    s.out += XdName(n);
    s.out += "/>";
    return;
  }
  XsStartTag(s, n);
  for (xmlNodePtr c = n->children; c; c = c->next) XsNode(s, c);
  s.out += "</";
  s.out += XdName(n);
  s.out += '>';
}

// The document's own nodes up to `stop` (null: all), as save writes them.
void XsDocUpTo(XmlDomState& st, xmlNodePtr stop) {
  XmlDomStream& s = *st.stream;
  for (xmlNodePtr c = s.docDone ? s.docDone->next : st.doc->children; c && c != stop; c = c->next) {
    XsNode(s, c);
    if (c->type == XML_PI_NODE && xmlStrEqual(c->name, BAD_CAST "xml")) s.out += '\n';
    s.docDone = c;
  }
}

// p's children before `stop` (null: all), written and freed.
void XsChildren(XmlDomStream& s, xmlNodePtr p, xmlNodePtr stop) {
  while (xmlNodePtr c = p->children) {
    if (c == stop) break;
    XsNode(s, c);
    XdUnlink(c);
    xmlFreeNode(c);
  }
  XsSpill(s, false);
}

// The start tag of open element i, its ancestors' and all before it first.
void XsStart(XmlDomState& st, size_t i) {
  XmlDomStream& s = *st.stream;
  if (s.open[i].started) return;
  xmlNodePtr e = s.open[i].node;
  if (i == 0) {
    XsDocUpTo(st, e);
  } else {
    XsStart(st, i - 1);
    XsChildren(s, s.open[i - 1].node, e);
  }
  XsStartTag(s, e);
  s.open[i].started = true;
}

// Closes the innermost open element: one never started stays in its
// parent whole, to be written with it.
void XsClose(XmlDomState& st) {
  XmlDomStream& s = *st.stream;
  const XmlDomStream::Open top = s.open.back();
  s.open.pop_back();
  if (!top.started) return;
  XsChildren(s, top.node, nullptr);
  s.out += "</";
  s.out += XdName(top.node);
  s.out += '>';
  if (s.open.empty()) {
    s.docDone = top.node;  // the root stays, empty
    return;
  }
  XdUnlink(top.node);
  xmlFreeNode(top.node);
}

// The index of node among the open elements; refused when it is closed.
size_t XsOpenAt(XmlDomStream& s, xmlNodePtr node) {
  for (size_t i = s.open.size(); i > 0; --i)
    if (s.open[i - 1].node == node) return i - 1;
  XdRefuse(E_FAIL, "書き出した要素には書けません。");
}

void XsAppend(XmlDomState& st, xmlNodePtr parent, xmlNodePtr child) {
  XmlDomStream& s = *st.stream;
  if (s.saved) {
    xmlFreeNode(child);
    XdRefuse(E_FAIL, "保存した文書には書けません。");
  }
  if (parent->type == XML_DOCUMENT_NODE) {
    // After the root: it is closed.
    while (!s.open.empty()) XsClose(st);
  } else {
    const size_t i = XsOpenAt(s, parent);
    while (s.open.size() > i + 1) XsClose(st);
    if (parent->children) {
      XsStart(st, i);
      XsChildren(s, parent, nullptr);
    }
  }
  XdLinkLast(parent, child);
  if (child->type == XML_ELEMENT_NODE) s.open.push_back({child, false});
}

// The writer's own nodes: made and linked at once, so never loose.
void XdAppendNew(XmlDomState& st, xmlNodePtr parent, xmlNodePtr child) {
  if (!child) throw _com_error(E_OUTOFMEMORY);
  // A streamed document's parent is open (not yet freed) before it is read.
  if (st.stream && parent != reinterpret_cast<xmlNodePtr>(st.doc)) {
    try {
      XsOpenAt(*st.stream, parent);
    } catch (...) {
      xmlFreeNode(child);
      throw;
    }
  }
  if (!XdIsContainer(parent)) {
    xmlFreeNode(child);
    XdRefuse(E_FAIL, "この種類のノードには子を追加できません。");
  }
  if (parent->type == XML_DOCUMENT_NODE && child->type == XML_TEXT_NODE) {
    xmlFreeNode(child);
    XdRefuse(E_FAIL, "文書の直下には文字列を置けません。");
  }
  if (st.stream) XsAppend(st, parent, child);
  else XdLinkLast(parent, child);
}
void XdAppendText(XmlDomState& st, xmlNodePtr parent, const char* utf8, int len) {
  if (XmlDomStream* s = st.stream.get(); s && !s->saved && parent != reinterpret_cast<xmlNodePtr>(st.doc)) {
    // A text after the first child of an element can no longer change:
    // it goes out at once, never made a node.
    const size_t i = XsOpenAt(*s, parent);
    while (s->open.size() > i + 1) XsClose(st);
    if (parent->children || s->open[i].started) {
      XsStart(st, i);
      XsChildren(*s, parent, nullptr);
      XsText(*s, utf8, static_cast<size_t>(len));
      return;
    }
  }
  XdAppendNew(st, parent, xmlNewDocTextLen(st.doc, BAD_CAST utf8, len));
}

// An element a streamed document may still change (attributes, text):
// open and its start tag not written.
void XsNeedUnwritten(XmlDomState& st, xmlNodePtr n) {
  if (!st.stream) return;
  XmlDomStream& s = *st.stream;
  if (s.saved || s.open[XsOpenAt(s, n)].started) XdRefuse(E_FAIL, "書き出した要素は変えられません。");
}

// MSXML's default: whitespace-only text nodes are not kept on load, except
// where xml:space="preserve" asks for them.
void XdDropBlanks(xmlNodePtr n) {
  if (n->type == XML_ELEMENT_NODE && xmlNodeGetSpacePreserve(n) == 1) return;
  for (xmlNodePtr c = n->children; c;) {
    xmlNodePtr next = c->next;
    if (c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
      XdUnlink(c);
      xmlFreeNode(c);
    } else if (c->type == XML_ELEMENT_NODE) {
      XdDropBlanks(c);
    }
    c = next;
  }
}

// Element descendants of n (not n) named tag ("*": any), in document order.
void XdByTag(xmlNodePtr n, const std::string& tag, std::vector<xmlNodePtr>& out) {
  for (xmlNodePtr c = n->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (tag == "*" || XdName(c) == tag) {
      XdSee(c);
      out.push_back(c);
    }
    XdByTag(c, tag, out);
  }
}

bool XdNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c >= 0x80; }
bool XdNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }

// Every element name test of a path becomes *[name()='...'], so a name
// matches the tag as written whatever its namespace. Function names, axes,
// attributes, variables and the operator names stay as they are.
std::string XdRewriteQuery(const std::string& q) {
  std::string out;
  bool afterOperand = false;  // the previous token ends an operand
  bool attributeAxis = false, afterAt = false;
  size_t i = 0;
  while (i < q.size()) {
    const auto c = static_cast<unsigned char>(q[i]);
    if (std::isspace(c)) {
      out += q[i++];
      continue;
    }
    if (c == '\'' || c == '"') {
      const size_t end = q.find(q[i], i + 1);
      const size_t stop = end == std::string::npos ? q.size() : end + 1;
      out.append(q, i, stop - i);
      i = stop;
      afterOperand = true;
      continue;
    }
    if (std::isdigit(c) || (c == '.' && i + 1 < q.size() && std::isdigit(static_cast<unsigned char>(q[i + 1])))) {
      while (i < q.size() && (std::isdigit(static_cast<unsigned char>(q[i])) || q[i] == '.')) out += q[i++];
      afterOperand = true;
      continue;
    }
    if (XdNameStart(c)) {
      size_t j = i;
      while (j < q.size() && XdNameChar(static_cast<unsigned char>(q[j]))) ++j;
      if (j + 1 < q.size() && q[j] == ':' && q[j + 1] != ':' && XdNameStart(static_cast<unsigned char>(q[j + 1]))) {
        ++j;
        while (j < q.size() && XdNameChar(static_cast<unsigned char>(q[j]))) ++j;
      }
      const std::string name = q.substr(i, j - i);
      size_t k = j;
      while (k < q.size() && std::isspace(static_cast<unsigned char>(q[k]))) ++k;
      const bool call = k < q.size() && q[k] == '(';
      const bool axis = k + 1 < q.size() && q[k] == ':' && q[k + 1] == ':';
      const bool op = afterOperand && (name == "and" || name == "or" || name == "div" || name == "mod");
      if (axis) {
        attributeAxis = name == "attribute";
        out += name;
        afterOperand = false;
      } else if (call || op || afterAt || attributeAxis || (i > 0 && q[i - 1] == '$')) {
        out += name;
        afterOperand = !call && !op;
        attributeAxis = afterAt = false;
      } else {
        out += "*[name()='" + name + "']";
        afterOperand = true;
      }
      i = j;
      continue;
    }
    if (c == '@') afterAt = true;
    else if (c != ':') afterAt = false;
    if (c == '*') {
      out += q[i++];
      if (!afterOperand) afterOperand = true;  // a name test
      else afterOperand = false;               // multiplication
      attributeAxis = false;
      continue;
    }
    if (c == ')' || c == ']' || c == '.') afterOperand = true;
    else if (c != ':') afterOperand = false;
    out += q[i++];
  }
  return out;
}

}  // namespace

// ---- CXMLDOMElement

CXMLDOMElement::CXMLDOMElement(std::shared_ptr<XmlDomState> doc, _xmlNode* node)
    : doc_(std::move(doc)), node_(node) {
  XdSee(node_);
}

_xmlNode* CXMLDOMElement::Need() const {
  if (!node_ || !doc_) XdRefuse(E_POINTER, "ノードがありません。");
  return node_;
}

void CXMLDOMElement::ReleaseDispatch() {
  node_ = nullptr;
  doc_.reset();
}

long CXMLDOMElement::GetNodeType() const { return static_cast<long>(Need()->type); }

CXMLDOMElement CXMLDOMElement::GetParentNode() const {
  xmlNodePtr p = Need()->parent;
  return p ? CXMLDOMElement(doc_, p) : CXMLDOMElement();
}

CXMLDOMNodeList CXMLDOMElement::GetChildNodes() const {
  CXMLDOMNodeList l;
  l.doc_ = doc_;
  for (xmlNodePtr c = Need()->children; c; c = c->next) {
    XdSee(c);
    l.nodes_.push_back(c);
  }
  return l;
}

CXMLDOMElement CXMLDOMElement::GetFirstChild() const {
  xmlNodePtr c = Need()->children;
  return c ? CXMLDOMElement(doc_, c) : CXMLDOMElement();
}

CXMLDOMElement CXMLDOMElement::GetLastChild() const {
  xmlNodePtr c = Need()->last;
  return c ? CXMLDOMElement(doc_, c) : CXMLDOMElement();
}

BOOL CXMLDOMElement::hasChildNodes() const { return Need()->children ? 1 : 0; }

CXMLDOMElement CXMLDOMElement::insertBefore(const CXMLDOMElement& newChild, const CXMLDOMElement& refChild) {
  XdLink(*doc_, Need(), newChild.Need(), refChild.node_);
  return newChild;
}

CXMLDOMElement CXMLDOMElement::appendChild(const CXMLDOMElement& newChild) {
  XdLink(*doc_, Need(), newChild.Need(), nullptr);
  return newChild;
}

CString CXMLDOMElement::GetText() const {
  xmlChar* s = xmlNodeGetContent(Need());
  CString r = XdCp932(s);
  xmlFree(s);
  return r;
}

void CXMLDOMElement::SetText(const char* text) {
  xmlNodePtr n = Need();
  const std::string u = XdUtf8(text);
  if (n->type != XML_ELEMENT_NODE) {
    if (n->type == XML_DOCUMENT_NODE) XdRefuse(E_FAIL, "文書には文字列を設定できません。");
    xmlNodeSetContentLen(n, BAD_CAST u.data(), static_cast<int>(u.size()));
    return;
  }
  XsNeedUnwritten(*doc_, n);
  if (doc_->stream)
    while (doc_->stream->open.back().node != n) XsClose(*doc_);
  XdClearChildren(*doc_, n);
  if (!u.empty()) XdAppendText(*doc_, n, u.data(), static_cast<int>(u.size()));
}

CXMLDOMNodeList CXMLDOMElement::selectNodes(const char* query) const {
  xmlNodePtr n = Need();
  const std::string expr = XdRewriteQuery(XdUtf8(query));
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc_->doc);
  if (!ctx) XdRefuse(E_OUTOFMEMORY, "");
  ctx->error = [](void*, xmlErrorPtr) {};
  ctx->node = n;
  xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx);
  xmlXPathFreeContext(ctx);
  if (!r) XdRefuse(E_FAIL, "検索式が正しくありません。");
  CXMLDOMNodeList l;
  l.doc_ = doc_;
  if (r->type == XPATH_NODESET && r->nodesetval)
    for (int i = 0; i < r->nodesetval->nodeNr; ++i)
      if (r->nodesetval->nodeTab[i]->type != XML_NAMESPACE_DECL) {
        XdSee(r->nodesetval->nodeTab[i]);
        l.nodes_.push_back(r->nodesetval->nodeTab[i]);
      }
  const bool nodes = r->type == XPATH_NODESET;
  xmlXPathFreeObject(r);
  if (!nodes) XdRefuse(E_FAIL, "検索式がノードを返しません。");
  return l;
}

CXMLDOMElement CXMLDOMElement::selectSingleNode(const char* query) const { return selectNodes(query).GetItem(0); }

CString CXMLDOMElement::GetNamespaceURI() const {
  xmlNodePtr n = Need();
  return n->type == XML_ELEMENT_NODE && n->ns ? XdCp932(n->ns->href) : CString();
}

CString CXMLDOMElement::GetBaseName() const {
  xmlNodePtr n = Need();
  if (n->type != XML_ELEMENT_NODE && n->type != XML_ATTRIBUTE_NODE && n->type != XML_PI_NODE) return CString();
  const char* name = reinterpret_cast<const char*>(n->name);
  const char* colon = name ? std::strrchr(name, ':') : nullptr;
  return XdCp932(BAD_CAST(colon ? colon + 1 : name));
}

_variant_t CXMLDOMElement::getAttribute(const char* name) const {
  xmlNodePtr n = Need();
  _variant_t v;
  if (n->type != XML_ELEMENT_NODE) XdRefuse(E_FAIL, "要素ではありません。");
  const std::string want = XdUtf8(name);
  for (xmlAttrPtr a = n->properties; a; a = a->next) {
    std::string q = a->ns && a->ns->prefix ? std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" : "";
    q += reinterpret_cast<const char*>(a->name);
    if (q != want) continue;
    xmlChar* s = xmlNodeListGetString(n->doc, a->children, 1);
    v = _variant_t(XdCp932(s).GetString());
    xmlFree(s);
    return v;
  }
  v.vt = VT_NULL;
  return v;
}

void CXMLDOMElement::setAttribute(const char* name, const _variant_t& value) {
  xmlNodePtr n = Need();
  if (n->type != XML_ELEMENT_NODE) XdRefuse(E_FAIL, "要素ではありません。");
  XsNeedUnwritten(*doc_, n);
  const std::string key = XdUtf8(name);
  if (key.empty()) XdRefuse(E_INVALIDARG, "属性名がありません。");
  const std::string text = XdUtf8(value.Text().c_str());
  // xmlSetProp takes the value as text, never as markup.
  if (!xmlSetProp(n, BAD_CAST key.c_str(), BAD_CAST text.c_str())) XdRefuse(E_FAIL, "属性を設定できません。");
}

CXMLDOMNodeList CXMLDOMElement::getElementsByTagName(const char* tag) const {
  CXMLDOMNodeList l;
  l.doc_ = doc_;
  XdByTag(Need(), XdUtf8(tag), l.nodes_);
  return l;
}

CXMLDOMElement CXMLDOMNodeList::GetItem(long index) const {
  if (index < 0 || index >= GetLength()) return CXMLDOMElement();
  return CXMLDOMElement(doc_, nodes_[static_cast<size_t>(index)]);
}

// ---- CXMLDOMDocument

CXMLDOMDocument::CXMLDOMDocument() : doc_(std::make_shared<XmlDomState>()) {}
CXMLDOMDocument::~CXMLDOMDocument() = default;

CXMLDOMElement CXMLDOMDocument::AsNode() const {
  return CXMLDOMElement(doc_, reinterpret_cast<xmlNodePtr>(doc_->doc));
}

CXMLDOMElement CXMLDOMDocument::appendChild(const CXMLDOMElement& newChild) {
  XdLink(*doc_, reinterpret_cast<xmlNodePtr>(doc_->doc), newChild.Need(), nullptr);
  return newChild;
}

CXMLDOMElement CXMLDOMDocument::GetDocumentElement() const {
  xmlNodePtr r = xmlDocGetRootElement(doc_->doc);
  return r ? CXMLDOMElement(doc_, r) : CXMLDOMElement();
}

CXMLDOMElement CXMLDOMDocument::createElement(const char* tag) {
  const std::string t = XdUtf8(tag);
  if (t.empty() || xmlValidateQName(BAD_CAST t.c_str(), 0) != 0) XdRefuse(E_FAIL, "要素名が正しくありません。");
  return CXMLDOMElement(doc_, doc_->Keep(xmlNewDocNode(doc_->doc, nullptr, BAD_CAST t.c_str(), nullptr)));
}

CXMLDOMElement CXMLDOMDocument::createTextNode(const char* data) {
  const std::string t = XdUtf8(data);
  return CXMLDOMElement(doc_, doc_->Keep(xmlNewDocTextLen(doc_->doc, BAD_CAST t.data(), static_cast<int>(t.size()))));
}

CXMLDOMElement CXMLDOMDocument::createComment(const char* data) {
  const std::string t = XdUtf8(data);
  return CXMLDOMElement(doc_, doc_->Keep(xmlNewDocComment(doc_->doc, BAD_CAST t.c_str())));
}

CXMLDOMElement CXMLDOMDocument::createCDATASection(const char* data) {
  const std::string t = XdUtf8(data);
  return CXMLDOMElement(doc_,
                        doc_->Keep(xmlNewCDataBlock(doc_->doc, BAD_CAST t.data(), static_cast<int>(t.size()))));
}

CXMLDOMElement CXMLDOMDocument::createProcessingInstruction(const char* target, const char* data) {
  const std::string t = XdUtf8(target), d = XdUtf8(data);
  if (t.empty() || d.find("?>") != std::string::npos) XdRefuse(E_INVALIDARG, "処理命令が正しくありません。");
  return CXMLDOMElement(doc_, doc_->Keep(xmlNewDocPI(doc_->doc, BAD_CAST t.c_str(), BAD_CAST d.c_str())));
}

CXMLDOMElement CXMLDOMDocument::createNode(const _variant_t& type, const char* name, const char* namespaceURI) {
  if (static_cast<long>(type) != 1) XdRefuse(E_NOTIMPL, "要素のほかは作れません。");
  const std::string q = XdUtf8(name), uri = XdUtf8(namespaceURI);
  if (q.empty() || xmlValidateQName(BAD_CAST q.c_str(), 0) != 0) XdRefuse(E_FAIL, "要素名が正しくありません。");
  const size_t colon = q.find(':');
  const std::string prefix = colon == std::string::npos ? "" : q.substr(0, colon);
  const std::string local = colon == std::string::npos ? q : q.substr(colon + 1);
  if (uri.empty()) return createElement(name);
  xmlNodePtr n = doc_->Keep(xmlNewDocNode(doc_->doc, nullptr, BAD_CAST local.c_str(), nullptr));
  xmlNsPtr ns = xmlNewNs(n, BAD_CAST uri.c_str(), prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
  if (!ns) XdRefuse(E_FAIL, "名前空間を設定できません。");
  xmlSetNs(n, ns);
  return CXMLDOMElement(doc_, n);
}

CXMLDOMNodeList CXMLDOMDocument::getElementsByTagName(const char* tag) const {
  return AsNode().getElementsByTagName(tag);
}

BOOL CXMLDOMDocument::load(const char* path) {
  auto fresh = std::make_shared<XmlDomState>();
  doc_ = fresh;
  const std::string host = path && *path ? wp::ToHostPath(path) : std::string();
  std::ifstream in(host, std::ios::binary);
  if (host.empty() || !in) return 0;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return 0;
  // No network, no external entities or DTDs: a form is read as it is.
  xmlDocPtr parsed = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!parsed || !xmlDocGetRootElement(parsed)) {
    if (parsed) xmlFreeDoc(parsed);
    return 0;
  }
  xmlFreeDoc(fresh->doc);
  fresh->doc = parsed;
  if (parsed->encoding) xmlFree(const_cast<xmlChar*>(parsed->encoding));
  parsed->encoding = xmlStrdup(BAD_CAST "UTF-8");
  XdDropBlanks(reinterpret_cast<xmlNodePtr>(parsed));
  // The declaration stays the document's first node, as it was written.
  size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (bytes.compare(at, 5, "<?xml") == 0 && at + 5 < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at + 5]))) {
    const size_t end = bytes.find("?>", at);
    if (end != std::string::npos) {
      const std::string data = bytes.substr(at + 6, end - at - 6);
      xmlNodePtr pi = fresh->Keep(xmlNewDocPI(parsed, BAD_CAST "xml", BAD_CAST data.c_str()));
      XdLink(*fresh, reinterpret_cast<xmlNodePtr>(parsed), pi, parsed->children);
    }
  }
  return 1;
}

namespace {
// A whole document's bytes: UTF-8, one line feed after the declaration.
std::string XdWholeText(const XmlDomState& st) {
  std::string text;
  xmlSaveCtxtPtr ctx = xmlSaveToIO(
      [](void* out, const char* buf, int len) {
        static_cast<std::string*>(out)->append(buf, static_cast<size_t>(len));
        return len;
      },
      nullptr, &text, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
  if (!ctx) XdRefuse(E_OUTOFMEMORY, "");
  for (xmlNodePtr c = st.doc->children; c; c = c->next) {
    xmlSaveTree(ctx, c);
    xmlSaveFlush(ctx);
    if (c->type == XML_PI_NODE && xmlStrEqual(c->name, BAD_CAST "xml")) text += '\n';
  }
  xmlSaveClose(ctx);
  return text;
}
}  // namespace

namespace {
// A streamed document's last bytes made (its open elements closed, the
// document's own nodes after the root written), for the save to `host`.
XmlDomStream& XsFinish(XmlDomState& st, const std::string& host, const char* path) {
  XmlDomStream& s = *st.stream;
  if (s.held && s.target.empty() && !s.winPath.empty())
    s.target = s.winPath == path ? host : wp::ToHostPath(s.winPath.c_str());
  if (s.saved || host != s.target) XdRefuse(E_INVALIDARG, "書き出し中の文書の保存先ではありません。");
  while (!s.open.empty()) XsClose(st);
  XsDocUpTo(st, nullptr);
  s.saved = true;
  return s;
}

// Filings hold personal numbers: the private writer's temporary in the
// data root (removed at the next start if a kill leaves it), renamed over
// the target, owner-only; a failure leaves no half file.
void XdWriteWhole(const std::string& host, const std::string& text, const char* path) {
  wp::PrivateFile out;
  int err = 0;
  if (!out.Open(host, wp::PrivateFile::kDataRoot, &err))
    throw _com_error(E_ACCESSDENIED, std::string("ファイルを作成できません。") + path);
  if (!out.Write(text.data(), text.size()) || !out.Commit(&err))
    throw _com_error(E_FAIL, std::string("ファイルに書き込めません。") + path);
}
}  // namespace

void CXMLDOMDocument::save(const char* path) {
  const std::string host = path && *path ? wp::ToHostPath(path) : std::string();
  if (host.empty()) XdRefuse(E_INVALIDARG, "保存先がありません。");
  if (doc_->stream) {
    XmlDomStream& s = XsFinish(*doc_, host, path);
    if (s.held) {
      XdWriteWhole(host, s.out, path);
      s.out.clear();
      return;
    }
    XsSpill(s, true);
    if (!s.opened) throw _com_error(E_ACCESSDENIED, std::string("ファイルを作成できません。") + path);
    int err = 0;
    if (s.failed || !s.file.Commit(&err)) throw _com_error(E_FAIL, std::string("ファイルに書き込めません。") + path);
    return;
  }
  XdWriteWhole(host, XdWholeText(*doc_), path);
}

// ---- ClXmlDom

ClXmlDom::ClXmlDom() { CoInitialize(nullptr); }

ClXmlDom::~ClXmlDom() {
  m_pDoc.reset();
  CoUninitialize();
}

CXMLDOMDocument& ClXmlDom::Doc() const {
  if (!m_pDoc) XdRefuse(E_POINTER, "文書が作成されていません。");
  return *m_pDoc;
}

int ClXmlDom::CreateDocument() {
  try {
    m_pDoc = std::make_unique<CXMLDOMDocument>();
  } catch (...) {
    return 0;
  }
  return 1;
}

int ClXmlDom::CreateStreamDocument(const char* path) {
  if (CreateDocument() != 1) return 0;
  try {
    auto s = std::make_unique<XmlDomStream>();
    int err = 0;
    // A file that cannot be made fails the save, as a whole document's does.
    // Into a set the member is made at the save, as a whole document's is,
    // and the path is mapped there once (a run of many files maps each once).
    s->held = m_set != nullptr;
    s->winPath = path ? path : "";
    if (!s->held) s->target = path && *path ? wp::ToHostPath(path) : std::string();
    s->opened = !s->held && !s->target.empty() && s->file.Open(s->target, wp::PrivateFile::kDataRoot, &err);
    s->ctx = xmlSaveToIO(
        [](void* out, const char* buf, int len) {
          static_cast<std::string*>(out)->append(buf, static_cast<size_t>(len));
          return len;
        },
        nullptr, &s->out, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (!s->ctx) return 0;
    m_pDoc->doc_->stream = std::move(s);
  } catch (...) {
    return 0;
  }
  return 1;
}

void ClXmlDom::AddDeclaration(const char* data) {
  CXMLDOMDocument& d = Doc();
  CXMLDOMElement pi = d.createProcessingInstruction("xml", data);
  if (!d.doc_->stream) {
    d.appendChild(pi);
    return;
  }
  // Linked at once; the document's own nodes stay until it goes.
  XdAppendNew(*d.doc_, reinterpret_cast<xmlNodePtr>(d.doc_->doc), pi.node_);
}

namespace {
// The writer's element: made, checked and linked as appendChild does it.
xmlNodePtr XdNewElement(XmlDomState& st, const char* tag, xmlNodePtr parentNode) {
  const std::string t = XdUtf8(tag);
  if (t.empty() || xmlValidateQName(BAD_CAST t.c_str(), 0) != 0) XdRefuse(E_FAIL, "要素名が正しくありません。");
  xmlNodePtr e = xmlNewDocNode(st.doc, nullptr, BAD_CAST t.c_str(), nullptr);
  if (!e) throw _com_error(E_OUTOFMEMORY);
  if (parentNode->type == XML_DOCUMENT_NODE)
    for (xmlNodePtr c = parentNode->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) {
        xmlFreeNode(e);
        XdRefuse(E_FAIL, "ルート要素は一つだけです。");
      }
  XdAppendNew(st, parentNode, e);
  return e;
}
}  // namespace

int ClXmlDom::CreateElement(CXMLDOMElement* parent, const char* tag, CXMLDOMElement* out, short depth, BYTE flag) {
  CXMLDOMDocument& d = Doc();
  const bool under = parent && !parent->IsEmpty();
  AddIndent(depth, parent);
  xmlNodePtr p = under ? parent->node_ : reinterpret_cast<xmlNodePtr>(d.doc_->doc);
  XmlDomState& st = under ? *parent->doc_ : *d.doc_;
  xmlNodePtr e = XdNewElement(st, tag, p);
  if (flag == 1) XdAppendText(st, e, "\n", 1);
  if (out) *out = CXMLDOMElement(under ? parent->doc_ : d.doc_, e);
  return 1;
}

void ClXmlDom::CreateElementAttr(CXMLDOMElement* parent, const char* tag, short depth, short count,
                                 const StXMLATTR* attrs) {
  CXMLDOMDocument& d = Doc();
  const bool under = parent && !parent->IsEmpty();
  AddIndent(depth, parent);
  CXMLDOMElement e(under ? parent->doc_ : d.doc_, nullptr);
  e.node_ = XdNewElement(*e.doc_, tag, under ? parent->node_ : reinterpret_cast<xmlNodePtr>(d.doc_->doc));
  for (short i = 0; attrs && i < count; ++i) SetAttribute(&e, attrs[i].name, attrs[i].value);
  AddNewLine(parent);
}

void ClXmlDom::SetAttribute(CXMLDOMElement* element, const char* name, const char* value) {
  if (element && !element->IsEmpty()) element->setAttribute(name, _variant_t(value ? value : ""));
}

void ClXmlDom::SetText(CXMLDOMElement* element, const char* text) {
  if (element && !element->IsEmpty()) element->SetText(text);
}

void ClXmlDom::AddNewLine(CXMLDOMElement* node) {
  if (node && !node->IsEmpty()) XdAppendText(*node->doc_, node->node_, "\n", 1);
}

void ClXmlDom::AddIndent(short depth, CXMLDOMElement* node) {
  if (!node || node->IsEmpty()) return;
  XmlDomState& st = *node->doc_;
  if (!st.stream || depth < 2) {
    for (short i = 0; i < depth; ++i) XdAppendText(st, node->node_, "\t", 1);
    return;
  }
  // Streamed: after the first tab the element has a child, so the others
  // are written at once, never made nodes; the same bytes in one go.
  static const std::string tabs(64, '\t');
  XdAppendText(st, node->node_, "\t", 1);
  for (int left = depth - 1; left > 0; left -= static_cast<int>(tabs.size()))
    XdAppendText(st, node->node_, tabs.data(), std::min(left, static_cast<int>(tabs.size())));
}

void ClXmlDom::AddMarkup(CXMLDOMElement* parent, const std::string& utf8) {
  if (!parent || parent->IsEmpty() || utf8.empty()) return;
  XmlDomState& st = *parent->doc_;
  if (XmlDomStream* s = st.stream.get(); s && !s->saved) {
    // As a text after the first child goes: at once, but not escaped.
    const size_t i = XsOpenAt(*s, parent->node_);
    while (s->open.size() > i + 1) XsClose(st);
    XsStart(st, i);
    XsChildren(*s, parent->node_, nullptr);
    s->out += utf8;
    return;
  }
  // A whole document saves a text node of this name as it is.
  xmlNodePtr t = xmlNewDocTextLen(st.doc, BAD_CAST utf8.data(), static_cast<int>(utf8.size()));
  if (t) t->name = xmlStringTextNoenc;
  XdAppendNew(st, parent->node_, t);
}

void ClXmlDom::AddComment(CXMLDOMElement* parent, const char* text) {
  if (XmlDomState& st = *Doc().doc_; st.stream) {
    // Written and freed with its parent: not one of the document's own.
    xmlNodePtr c = xmlNewDocComment(st.doc, BAD_CAST XdUtf8(text).c_str());
    const bool under = parent && !parent->IsEmpty();
    XdAppendNew(st, under ? parent->node_ : reinterpret_cast<xmlNodePtr>(st.doc), c);
    return;
  }
  CXMLDOMElement c = Doc().createComment(text);
  if (parent && !parent->IsEmpty()) parent->appendChild(c);
  else Doc().appendChild(c);
}

void ClXmlDom::ReleaseElement(CXMLDOMElement* handle) {
  if (handle) handle->ReleaseDispatch();
}

int ClXmlDom::Save(const char* path) {
  if (!m_set) {
    Doc().save(path);
    return 1;
  }
  CXMLDOMDocument& d = Doc();
  const std::string host = path && *path ? wp::ToHostPath(path) : std::string();
  // A document streamed to a file of its own is saved by itself.
  if (host.empty() || (d.doc_->stream && !d.doc_->stream->held)) XdRefuse(E_INVALIDARG, "保存先がありません。");
  std::string whole;
  std::string& text = d.doc_->stream ? XsFinish(*d.doc_, host, path).out : (whole = XdWholeText(*d.doc_));
  int err = 0;
  wp::PrivateFile* f = m_set->Add(host, wp::PrivateFile::kDataRoot, &err);
  if (!f) throw _com_error(E_ACCESSDENIED, std::string("ファイルを作成できません。") + path);
  if (!f->Write(text.data(), text.size())) throw _com_error(E_FAIL, std::string("ファイルに書き込めません。") + path);
  text.clear();
  return 1;
}

int ClXmlDom::LoadDocument(const char* path) {
  CXMLDOMDocument& d = Doc();
  if (d.GetReadyState() != 3 && d.GetReadyState() != 4) d.abort();
  return d.load(path) ? 1 : 0;
}

int ClXmlDom::GetRootElement(CXMLDOMElement* out) {
  if (out) *out = Doc().GetDocumentElement();
  return 1;
}

void ClXmlDom::Abort() {
  if (!m_pDoc) return;
  m_pDoc->abort();
  // A streamed document not saved leaves no file.
  if (XmlDomStream* s = m_pDoc->doc_->stream.get(); s && !s->saved) {
    s->file.Abandon();
    s->opened = false;
    s->saved = true;
  }
}

namespace {
// The walk of FindTextInNodes on the nodes themselves, allocating nothing:
// an element whose first child is text answers by that text alone.
int XdFindText(xmlNodePtr first, const std::vector<xmlNodePtr>* list, const std::string& want) {
  size_t i = 0;
  for (xmlNodePtr n = list ? (list->empty() ? nullptr : (*list)[0]) : first; n;
       n = list ? (++i < list->size() ? (*list)[i] : nullptr) : n->next) {
    if (!n->children) continue;
    if (n->type == XML_ELEMENT_NODE && n->children->type == XML_TEXT_NODE) {
      const char* t = reinterpret_cast<const char*>(n->children->content);
      if (want == (t ? t : "")) return 1;
      continue;
    }
    if (XdFindText(n->children, nullptr, want) == 1) return 1;
  }
  return 0;
}
}  // namespace

int ClXmlDom::FindTextInNodes(CXMLDOMNodeList* list, const char* text) {
  if (!list) return 0;
  return XdFindText(nullptr, &list->nodes_, XdUtf8(text));
}

int ClXmlDom::FindElementText(CXMLDOMElement* parent, const char* tag, const char* text) {
  CXMLDOMNodeList l = parent && !parent->IsEmpty() ? parent->getElementsByTagName(tag) : Doc().getElementsByTagName(tag);
  return FindTextInNodes(&l, text);
}
