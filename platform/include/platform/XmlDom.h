// The XML document object model the system's code uses (documents, nodes, node lists,
// attribute maps) on libxml2. Objects are reference counted as the DOM's interfaces are: every
// pointer a function hands out carries one reference that the caller Releases (XmlPtr does it).
// External entities are never resolved and no DTD is loaded, so a document cannot make us read
// files or the network; a document that declares any entity at all is refused (no file or peer
// of the system needs one, and a declared entity referenced many times expands without bound).
// A document and its nodes are used from one thread at a time.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/CString.h"

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
};

namespace Platform {
struct XmlDocHolder;
}

class XmlRefCounted {
 public:
  void AddRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 protected:
  XmlRefCounted() = default;
  virtual ~XmlRefCounted() = default;

 private:
  std::atomic<int> m_refs{1};
};

class IXMLDOMNodeList;
class IXMLDOMNamedNodeMap;

class IXMLDOMNode : public XmlRefCounted {
 public:
  DOMNodeType GetNodeType() const;
  CString GetNodeName() const;
  // The text of the node and all its descendants (an attribute: its value).
  CString GetText() const;
  // Replaces the node's children by one text node (an attribute: its value).
  bool PutText(const char* text);
  // The node serialised as XML (UTF-8).
  CString GetXml() const;

  IXMLDOMNode* SelectSingleNode(const char* xpath) const;
  IXMLDOMNodeList* SelectNodes(const char* xpath) const;
  IXMLDOMNodeList* GetElementsByTagName(const char* name) const;
  IXMLDOMNodeList* GetChildNodes() const;
  IXMLDOMNode* GetFirstChild() const;
  IXMLDOMNode* GetLastChild() const;
  IXMLDOMNode* GetNextSibling() const;
  IXMLDOMNode* GetPreviousSibling() const;
  IXMLDOMNode* GetParentNode() const;
  // Null for a node that is not an element.
  IXMLDOMNamedNodeMap* GetAttributes() const;
  bool GetAttribute(const char* name, CString& value) const;
  bool SetAttribute(const char* name, const char* value);
  // Moves `child` (a node of the same document) under this node, at the end. Returns the child
  // with a new reference, or null.
  IXMLDOMNode* AppendChild(IXMLDOMNode* child);
  bool RemoveChild(IXMLDOMNode* child);

  // For the layer's own use.
  IXMLDOMNode(std::shared_ptr<Platform::XmlDocHolder> doc, void* node);
  void* RawNode() const { return m_node; }

 protected:
  std::shared_ptr<Platform::XmlDocHolder> m_doc;
  void* m_node;
};

class IXMLDOMNodeList : public XmlRefCounted {
 public:
  long GetLength() const;
  IXMLDOMNode* GetItem(long index) const;
  // Iteration as the DOM offers it: the next node, null at the end.
  IXMLDOMNode* NextNode();
  void Reset() { m_next = 0; }

  IXMLDOMNodeList(std::shared_ptr<Platform::XmlDocHolder> doc, std::vector<void*> nodes);

 private:
  std::shared_ptr<Platform::XmlDocHolder> m_doc;
  std::vector<void*> m_nodes;
  long m_next = 0;
};

class IXMLDOMNamedNodeMap : public XmlRefCounted {
 public:
  long GetLength() const;
  IXMLDOMNode* GetItem(long index) const;
  IXMLDOMNode* GetNamedItem(const char* name) const;

  IXMLDOMNamedNodeMap(std::shared_ptr<Platform::XmlDocHolder> doc, void* element);

 private:
  std::shared_ptr<Platform::XmlDocHolder> m_doc;
  void* m_element;
};

class IXMLDOMDocument : public XmlRefCounted {
 public:
  static IXMLDOMDocument* Create();

  // Loads a whole document from UTF-8 text (any encoding declaration in the text is ignored,
  // as the text is already decoded). On failure the document is empty and false is returned.
  bool LoadXml(const char* text);
  // Loads a file (the path rule of the layer applies); the file's own encoding declaration counts.
  bool Load(const char* path);
  // Writes the document as UTF-8 XML, through a temporary file and a rename.
  bool Save(const char* path) const;
  CString GetXml() const;
  // Why the last load failed ("" after a successful load).
  CString GetParseError() const { return m_parseError; }

  IXMLDOMNode* GetDocumentElement() const;
  IXMLDOMNode* SelectSingleNode(const char* xpath) const;
  IXMLDOMNodeList* SelectNodes(const char* xpath) const;
  IXMLDOMNodeList* GetElementsByTagName(const char* name) const;
  // New nodes belong to the document but stand outside its tree until appended.
  IXMLDOMNode* CreateElement(const char* name);
  IXMLDOMNode* CreateTextNode(const char* text);
  // Makes `element` the document element (replacing any). Returns it with a new reference.
  IXMLDOMNode* AppendChild(IXMLDOMNode* element);

 private:
  IXMLDOMDocument();
  IXMLDOMNode* Root() const;
  std::shared_ptr<Platform::XmlDocHolder> m_doc;
  CString m_parseError;
};

// Owns one reference of a DOM object.
template <class T>
class XmlPtr {
 public:
  XmlPtr() = default;
  explicit XmlPtr(T* p) : m_p(p) {}
  XmlPtr(const XmlPtr&) = delete;
  XmlPtr& operator=(const XmlPtr&) = delete;
  XmlPtr(XmlPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  XmlPtr& operator=(XmlPtr&& o) noexcept {
    if (this != &o) {
      reset();
      m_p = o.m_p;
      o.m_p = nullptr;
    }
    return *this;
  }
  ~XmlPtr() { reset(); }
  void reset(T* p = nullptr) {
    if (m_p) m_p->Release();
    m_p = p;
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  T* detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  T* m_p = nullptr;
};
