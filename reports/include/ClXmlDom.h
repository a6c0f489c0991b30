// The XML document writer of the filing files and the DOM it works on.
// ClXmlDom builds a document node by node (every tab and line feed is a
// text node the caller asked for), loads a form and saves it in UTF-8.
// CXMLDOMDocument, CXMLDOMElement (any node) and CXMLDOMNodeList are the
// DOM members the builders call, one member each: gets GetX, puts SetX,
// methods by their DOM names. Texts are CP932. A refused operation raises
// _com_error, as the DOM does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/cstring.h"

struct _xmlNode;
class CXMLDOMNodeList;
class CXMLDOMDocument;
namespace wp {
class PrivateFileSet;
}
class _variant_t;
struct XmlDomState;  // the document a node belongs to, shared by its handles

// Any node of a document, or nothing.
class CXMLDOMElement {
 public:
  CXMLDOMElement() = default;
  bool IsEmpty() const { return node_ == nullptr; }
  // Empties the handle; the node stays in its document.
  void ReleaseDispatch();

  long GetNodeType() const;  // 1 element, 3 text, 4 CDATA, 7 processing instruction, 8 comment, 9 document
  CXMLDOMElement GetParentNode() const;
  CXMLDOMNodeList GetChildNodes() const;
  CXMLDOMElement GetFirstChild() const;
  CXMLDOMElement GetLastChild() const;
  BOOL hasChildNodes() const;
  // Moves newChild (from anywhere in the same document) before refChild,
  // or to the end when refChild is empty; returns newChild.
  CXMLDOMElement insertBefore(const CXMLDOMElement& newChild, const CXMLDOMElement& refChild);
  CXMLDOMElement appendChild(const CXMLDOMElement& newChild);
  // The text of the node and everything below it.
  CString GetText() const;
  // Replaces all children by one text node (none for an empty text).
  void SetText(const char* text);
  // XPath from this node; an unprefixed name matches the tag as written,
  // whatever namespace it is in.
  CXMLDOMNodeList selectNodes(const char* query) const;
  CXMLDOMElement selectSingleNode(const char* query) const;
  CString GetNamespaceURI() const;
  CString GetBaseName() const;
  // The attribute's text, or VT_NULL when the element has none of that name.
  _variant_t getAttribute(const char* name) const;
  void setAttribute(const char* name, const _variant_t& value);
  CXMLDOMNodeList getElementsByTagName(const char* tag) const;

 private:
  friend class CXMLDOMDocument;
  friend class CXMLDOMNodeList;
  friend class ClXmlDom;
  friend struct XmlDomState;
  CXMLDOMElement(std::shared_ptr<XmlDomState> doc, _xmlNode* node);
  _xmlNode* Need() const;

  std::shared_ptr<XmlDomState> doc_;
  _xmlNode* node_ = nullptr;
};

// A list of nodes as it was when it was asked for.
class CXMLDOMNodeList {
 public:
  CXMLDOMNodeList() = default;
  CXMLDOMElement GetItem(long index) const;  // empty past the end
  long GetLength() const { return static_cast<long>(nodes_.size()); }

 private:
  friend class CXMLDOMElement;
  friend class CXMLDOMDocument;
  friend class ClXmlDom;
  std::shared_ptr<XmlDomState> doc_;
  std::vector<_xmlNode*> nodes_;
};

class CXMLDOMDocument {
 public:
  CXMLDOMDocument();
  ~CXMLDOMDocument();
  CXMLDOMDocument(const CXMLDOMDocument&) = delete;
  CXMLDOMDocument& operator=(const CXMLDOMDocument&) = delete;

  // The document node itself, as a node handle.
  CXMLDOMElement AsNode() const;
  CXMLDOMElement appendChild(const CXMLDOMElement& newChild);
  CXMLDOMElement GetDocumentElement() const;
  CXMLDOMElement createElement(const char* tag);
  CXMLDOMElement createTextNode(const char* data);
  CXMLDOMElement createComment(const char* data);
  CXMLDOMElement createCDATASection(const char* data);
  CXMLDOMElement createProcessingInstruction(const char* target, const char* data);
  // Type 1 (element) only; the name may carry a prefix.
  CXMLDOMElement createNode(const _variant_t& type, const char* name, const char* namespaceURI);
  CXMLDOMNodeList getElementsByTagName(const char* tag) const;
  // Reads a Windows path; whitespace-only text nodes are dropped, the
  // declaration is kept as a processing instruction. FALSE for a missing
  // or malformed file (the document is then empty).
  BOOL load(const char* path);
  long GetReadyState() const { return 4; }  // loads complete before returning
  void abort() {}
  // The whole document in UTF-8, one line feed after the declaration and
  // nothing else added; written beside the file and renamed over it.
  void save(const char* path);

 private:
  friend class ClXmlDom;
  std::shared_ptr<XmlDomState> doc_;
};

// One attribute of ClXmlDom::CreateElementAttr.
struct StXMLATTR {
  const char* name;
  const char* value;
};

class ClXmlDom {
 public:
  ClXmlDom();
  ~ClXmlDom();
  ClXmlDom(const ClXmlDom&) = delete;
  ClXmlDom& operator=(const ClXmlDom&) = delete;

  int CreateDocument();
  // A new document written to the file `path` as it is made, the same
  // bytes Save gives the whole document, holding only what is not yet
  // written. The writer's calls only, in document order: writing into an
  // element closes (and writes) the elements opened in it since, and an
  // element's attributes and text are set before its second child, after
  // which it is written and may not change; a handle is good while its
  // element is open. Save(path) finishes the file and puts it in place
  // (a file that could not be made fails there); a new document or Abort
  // drops it. Made while a set is given (SaveInto), its bytes are kept
  // until Save gives them to the set, as a whole document's are. 1, or 0
  // without memory.
  int CreateStreamDocument(const char* path);
  void AddDeclaration(const char* data);
  // Null parent: the document (no tabs then); flag 1 puts a line feed in
  // the new element. Always 1.
  int CreateElement(CXMLDOMElement* parent, const char* tag, CXMLDOMElement* out, short depth, BYTE flag);
  void CreateElementAttr(CXMLDOMElement* parent, const char* tag, short depth, short count, const StXMLATTR* attrs);
  void SetAttribute(CXMLDOMElement* element, const char* name, const char* value);
  void SetText(CXMLDOMElement* element, const char* text);
  void AddNewLine(CXMLDOMElement* node);
  void AddIndent(short depth, CXMLDOMElement* node);
  void AddComment(CXMLDOMElement* parent, const char* text);
  // Markup made once for many documents (UTF-8, well formed, as the calls
  // above would write it) at the end of `parent`, written as it is given.
  void AddMarkup(CXMLDOMElement* parent, const std::string& utf8);
  void ReleaseElement(CXMLDOMElement* handle);
  int Save(const char* path);
  // While a set is given, Save writes a whole document's (or a document
  // streamed since the set was given) temporary into it (from the data
  // root, owner-only) and places nothing: the set's Commit places them
  // all. Null: each Save puts its file in place again.
  void SaveInto(wp::PrivateFileSet* set) { m_set = set; }
  int LoadDocument(const char* path);
  int Load(const char* path) { return LoadDocument(path); }
  int GetRootElement(CXMLDOMElement* out);
  void Abort();
  int FindElementText(CXMLDOMElement* parent, const char* tag, const char* text);
  int FindTextInNodes(CXMLDOMNodeList* list, const char* text);
  // The document, for the builders' own DOM calls; null before CreateDocument.
  CXMLDOMDocument* GetDocument() const { return m_pDoc.get(); }

 private:
  CXMLDOMDocument& Doc() const;
  std::unique_ptr<CXMLDOMDocument> m_pDoc;
  wp::PrivateFileSet* m_set = nullptr;
};
