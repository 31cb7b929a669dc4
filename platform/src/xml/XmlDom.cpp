#include "platform/XmlDom.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/FileSystem.h"

namespace Platform {

// One libxml2 document and the nodes created for it that stand outside its tree; lives while
// any node object of it does, so a reloaded document never leaves a node pointing at freed memory.
struct XmlDocHolder {
  xmlDocPtr doc = nullptr;
  std::vector<xmlNodePtr> detached;

  ~XmlDocHolder() {
    // Decide every root before freeing any: a listed node may lie inside another's subtree.
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr n : detached)
      if (!n->parent && std::find(roots.begin(), roots.end(), n) == roots.end()) roots.push_back(n);
    for (xmlNodePtr n : roots) xmlFreeNode(n);
    if (doc) xmlFreeDoc(doc);
  }
};

}  // namespace Platform

using Platform::XmlDocHolder;

namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

xmlNodePtr N(void* p) { return static_cast<xmlNodePtr>(p); }

CString TakeXmlString(xmlChar* s) {
  CString out(s ? reinterpret_cast<const char*>(s) : "");
  if (s) xmlFree(s);
  return out;
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

IXMLDOMNode* Wrap(const std::shared_ptr<XmlDocHolder>& doc, xmlNodePtr node) {
  return node ? new IXMLDOMNode(doc, node) : nullptr;
}

std::vector<void*> EvalXPath(const std::shared_ptr<XmlDocHolder>& doc, xmlNodePtr context, const char* xpath) {
  std::vector<void*> out;
  if (!doc || !doc->doc || !xpath) return out;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc->doc);
  if (!ctx) return out;
  ctx->node = context ? context : reinterpret_cast<xmlNodePtr>(doc->doc);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(X(xpath), ctx);
  if (result && result->type == XPATH_NODESET && result->nodesetval) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) out.push_back(result->nodesetval->nodeTab[i]);
  }
  if (result) xmlXPathFreeObject(result);
  xmlXPathFreeContext(ctx);
  return out;
}

void CollectByTag(xmlNodePtr node, const char* name, std::vector<void*>& out) {
  for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (std::strcmp(name, "*") == 0 || xmlStrcmp(c->name, X(name)) == 0) out.push_back(c);
    CollectByTag(c, name, out);
  }
}

DOMNodeType TypeOf(xmlNodePtr n) {
  switch (n->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE: return NODE_ATTRIBUTE;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE: return NODE_ENTITY_REFERENCE;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE: return NODE_DOCUMENT;
    case XML_DTD_NODE: return NODE_DOCUMENT_TYPE;
    case XML_DOCUMENT_FRAG_NODE: return NODE_DOCUMENT_FRAGMENT;
    default: return NODE_INVALID;
  }
}

}  // namespace

// ---- IXMLDOMNode

IXMLDOMNode::IXMLDOMNode(std::shared_ptr<XmlDocHolder> doc, void* node) : m_doc(std::move(doc)), m_node(node) {}

DOMNodeType IXMLDOMNode::GetNodeType() const { return TypeOf(N(m_node)); }

CString IXMLDOMNode::GetNodeName() const {
  const xmlNodePtr n = N(m_node);
  switch (n->type) {
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: break;
  }
  if (n->ns && n->ns->prefix)
    return CString(reinterpret_cast<const char*>(n->ns->prefix)) + ":" + reinterpret_cast<const char*>(n->name);
  return n->name ? CString(reinterpret_cast<const char*>(n->name)) : CString();
}

CString IXMLDOMNode::GetText() const { return TakeXmlString(xmlNodeGetContent(N(m_node))); }

bool IXMLDOMNode::PutText(const char* text) {
  const xmlNodePtr n = N(m_node);
  if (!text) text = "";
  if (n->type == XML_ATTRIBUTE_NODE) {
    if (!n->parent) return false;
    return xmlSetProp(n->parent, n->name, X(text)) != nullptr;
  }
  if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE || n->type == XML_COMMENT_NODE) {
    xmlNodeSetContentLen(n, nullptr, 0);
    xmlNodeAddContent(n, X(text));
    return true;
  }
  if (n->type != XML_ELEMENT_NODE) return false;
  // Children go (kept until the document ends: node objects may still point at them); a raw
  // text node keeps the text as given (it is escaped when serialised).
  while (xmlNodePtr c = n->children) {
    xmlUnlinkNode(c);
    m_doc->detached.push_back(c);
  }
  return xmlAddChild(n, xmlNewDocText(m_doc->doc, X(text))) != nullptr;
}

CString IXMLDOMNode::GetXml() const {
  xmlBufferPtr buf = xmlBufferCreate();
  if (!buf) return CString();
  xmlNodeDump(buf, m_doc->doc, N(m_node), 0, 0);
  CString out(reinterpret_cast<const char*>(xmlBufferContent(buf)));
  xmlBufferFree(buf);
  return out;
}

IXMLDOMNode* IXMLDOMNode::SelectSingleNode(const char* xpath) const {
  const auto nodes = EvalXPath(m_doc, N(m_node), xpath);
  return nodes.empty() ? nullptr : Wrap(m_doc, N(nodes.front()));
}

IXMLDOMNodeList* IXMLDOMNode::SelectNodes(const char* xpath) const {
  if (!xpath) return nullptr;
  return new IXMLDOMNodeList(m_doc, EvalXPath(m_doc, N(m_node), xpath));
}

IXMLDOMNodeList* IXMLDOMNode::GetElementsByTagName(const char* name) const {
  if (!name) return nullptr;
  std::vector<void*> nodes;
  CollectByTag(N(m_node), name, nodes);
  return new IXMLDOMNodeList(m_doc, std::move(nodes));
}

IXMLDOMNodeList* IXMLDOMNode::GetChildNodes() const {
  std::vector<void*> nodes;
  if (N(m_node)->type != XML_ATTRIBUTE_NODE)
    for (xmlNodePtr c = N(m_node)->children; c; c = c->next) nodes.push_back(c);
  return new IXMLDOMNodeList(m_doc, std::move(nodes));
}

IXMLDOMNode* IXMLDOMNode::GetFirstChild() const {
  return N(m_node)->type == XML_ATTRIBUTE_NODE ? nullptr : Wrap(m_doc, N(m_node)->children);
}
IXMLDOMNode* IXMLDOMNode::GetLastChild() const {
  return N(m_node)->type == XML_ATTRIBUTE_NODE ? nullptr : Wrap(m_doc, N(m_node)->last);
}
IXMLDOMNode* IXMLDOMNode::GetNextSibling() const {
  return N(m_node)->type == XML_ATTRIBUTE_NODE ? nullptr : Wrap(m_doc, N(m_node)->next);
}
IXMLDOMNode* IXMLDOMNode::GetPreviousSibling() const {
  return N(m_node)->type == XML_ATTRIBUTE_NODE ? nullptr : Wrap(m_doc, N(m_node)->prev);
}
IXMLDOMNode* IXMLDOMNode::GetParentNode() const {
  const xmlNodePtr n = N(m_node);
  if (n->type == XML_ATTRIBUTE_NODE || !n->parent) return nullptr;
  return Wrap(m_doc, n->parent);
}

IXMLDOMNamedNodeMap* IXMLDOMNode::GetAttributes() const {
  if (N(m_node)->type != XML_ELEMENT_NODE) return nullptr;
  return new IXMLDOMNamedNodeMap(m_doc, m_node);
}

bool IXMLDOMNode::GetAttribute(const char* name, CString& value) const {
  if (!name || N(m_node)->type != XML_ELEMENT_NODE) return false;
  xmlAttrPtr attr = xmlHasProp(N(m_node), X(name));
  if (!attr) return false;
  value = TakeXmlString(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr)));
  return true;
}

bool IXMLDOMNode::SetAttribute(const char* name, const char* value) {
  if (!name || N(m_node)->type != XML_ELEMENT_NODE) return false;
  return xmlSetProp(N(m_node), X(name), X(value ? value : "")) != nullptr;
}

IXMLDOMNode* IXMLDOMNode::AppendChild(IXMLDOMNode* child) {
  if (!child || child->m_doc != m_doc || child == this) return nullptr;
  const xmlNodePtr parent = N(m_node), c = N(child->m_node);
  if (parent->type != XML_ELEMENT_NODE || c->type == XML_ATTRIBUTE_NODE || c->type == XML_DOCUMENT_NODE) return nullptr;
  for (xmlNodePtr p = parent; p; p = p->parent)
    if (p == c) return nullptr;  // would hang a node under itself
  xmlUnlinkNode(c);
  // A text node may merge into a neighbouring one; the merged node is what the caller gets.
  const xmlNodePtr added = xmlAddChild(parent, c);
  if (!added) return nullptr;
  if (added != c) {
    auto& d = m_doc->detached;
    d.erase(std::remove(d.begin(), d.end(), c), d.end());
  }
  return Wrap(m_doc, added);
}

bool IXMLDOMNode::RemoveChild(IXMLDOMNode* child) {
  if (!child || child->m_doc != m_doc || N(child->m_node)->parent != N(m_node)) return false;
  xmlUnlinkNode(N(child->m_node));
  m_doc->detached.push_back(N(child->m_node));
  return true;
}

// ---- lists and maps

IXMLDOMNodeList::IXMLDOMNodeList(std::shared_ptr<XmlDocHolder> doc, std::vector<void*> nodes)
    : m_doc(std::move(doc)), m_nodes(std::move(nodes)) {}

long IXMLDOMNodeList::GetLength() const { return static_cast<long>(m_nodes.size()); }

IXMLDOMNode* IXMLDOMNodeList::GetItem(long index) const {
  if (index < 0 || index >= GetLength()) return nullptr;
  return Wrap(m_doc, N(m_nodes[static_cast<size_t>(index)]));
}

IXMLDOMNode* IXMLDOMNodeList::NextNode() {
  IXMLDOMNode* n = GetItem(m_next);
  if (n) ++m_next;
  return n;
}

IXMLDOMNamedNodeMap::IXMLDOMNamedNodeMap(std::shared_ptr<XmlDocHolder> doc, void* element)
    : m_doc(std::move(doc)), m_element(element) {}

long IXMLDOMNamedNodeMap::GetLength() const {
  long n = 0;
  for (xmlAttrPtr a = N(m_element)->properties; a; a = a->next) ++n;
  return n;
}

IXMLDOMNode* IXMLDOMNamedNodeMap::GetItem(long index) const {
  long i = 0;
  for (xmlAttrPtr a = N(m_element)->properties; a; a = a->next, ++i)
    if (i == index) return Wrap(m_doc, reinterpret_cast<xmlNodePtr>(a));
  return nullptr;
}

IXMLDOMNode* IXMLDOMNamedNodeMap::GetNamedItem(const char* name) const {
  if (!name) return nullptr;
  return Wrap(m_doc, reinterpret_cast<xmlNodePtr>(xmlHasProp(N(m_element), X(name))));
}

// ---- IXMLDOMDocument

IXMLDOMDocument::IXMLDOMDocument() : m_doc(std::make_shared<XmlDocHolder>()) {
  m_doc->doc = xmlNewDoc(X("1.0"));
}

IXMLDOMDocument* IXMLDOMDocument::Create() {
  InitOnce();
  return new IXMLDOMDocument();
}

namespace {

// No file or peer of the system declares entities, and one declared entity referenced many
// times expands to gigabytes when a text is read: a document that declares any is refused as
// soon as the declaration is seen. The flag is per thread: a parse runs on one thread.
thread_local bool t_xmlEntityDeclared = false;

void RefuseEntityDeclaration(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  t_xmlEntityDeclared = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void RefuseUnparsedEntityDeclaration(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
  t_xmlEntityDeclared = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

xmlDocPtr ParseWith(CString& error, const std::function<xmlDocPtr(xmlParserCtxtPtr)>& parse) {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    error = "out of memory";
    return nullptr;
  }
  ctxt->sax->entityDecl = RefuseEntityDeclaration;
  ctxt->sax->unparsedEntityDecl = RefuseUnparsedEntityDeclaration;
  t_xmlEntityDeclared = false;
  xmlDocPtr doc = parse(ctxt);
  if (t_xmlEntityDeclared) {
    error = "the document declares an entity; entity declarations are not accepted";
    std::fprintf(stderr, "XML document refused: %s\n", error.GetString());
    if (doc) xmlFreeDoc(doc);
    doc = nullptr;
  } else if (!doc || !ctxt->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    error = e && e->message ? e->message : "not well-formed";
    error.TrimRight();
    if (doc) xmlFreeDoc(doc);
    doc = nullptr;
  }
  xmlFreeParserCtxt(ctxt);
  return doc;
}

// Parses into a fresh document that replaces the old one whatever happens; a failed parse (or a
// missing source, named by `missing`) leaves an empty document so the object stays usable.
bool ReplaceDocument(std::shared_ptr<XmlDocHolder>& doc, CString& parseError, const char* missing,
                     const std::function<xmlDocPtr(xmlParserCtxtPtr)>& parse) {
  parseError.Empty();
  auto fresh = std::make_shared<XmlDocHolder>();
  if (missing)
    parseError = missing;
  else
    fresh->doc = ParseWith(parseError, parse);
  const bool ok = fresh->doc != nullptr;
  if (!ok) fresh->doc = xmlNewDoc(X("1.0"));
  doc = std::move(fresh);
  return ok;
}
}  // namespace

bool IXMLDOMDocument::LoadXml(const char* text) {
  const int len = text ? static_cast<int>(std::strlen(text)) : 0;
  return ReplaceDocument(m_doc, m_parseError, text ? nullptr : "no text", [&](xmlParserCtxtPtr c) {
    return xmlCtxtReadMemory(c, text, len, nullptr, "UTF-8", kParseOptions);
  });
}

bool IXMLDOMDocument::Load(const char* path) {
  const std::string real = path ? Platform::ResolvePath(path) : std::string();
  return ReplaceDocument(m_doc, m_parseError, path ? nullptr : "no path", [&](xmlParserCtxtPtr c) {
    return xmlCtxtReadFile(c, real.c_str(), nullptr, kParseOptions);
  });
}

CString IXMLDOMDocument::GetXml() const {
  xmlChar* mem = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(m_doc->doc, &mem, &size, "UTF-8");
  return TakeXmlString(mem);
}

bool IXMLDOMDocument::Save(const char* path) const {
  if (!path) return false;
  const CString text = GetXml();
  return Platform::WriteFileAtomically(path, text.GetString(), static_cast<size_t>(text.GetLength()));
}

IXMLDOMNode* IXMLDOMDocument::Root() const { return new IXMLDOMNode(m_doc, m_doc->doc); }

IXMLDOMNode* IXMLDOMDocument::GetDocumentElement() const { return Wrap(m_doc, xmlDocGetRootElement(m_doc->doc)); }

IXMLDOMNode* IXMLDOMDocument::SelectSingleNode(const char* xpath) const {
  XmlPtr<IXMLDOMNode> root(Root());
  return root->SelectSingleNode(xpath);
}

IXMLDOMNodeList* IXMLDOMDocument::SelectNodes(const char* xpath) const {
  XmlPtr<IXMLDOMNode> root(Root());
  return root->SelectNodes(xpath);
}

IXMLDOMNodeList* IXMLDOMDocument::GetElementsByTagName(const char* name) const {
  XmlPtr<IXMLDOMNode> root(Root());
  return root->GetElementsByTagName(name);
}

IXMLDOMNode* IXMLDOMDocument::CreateElement(const char* name) {
  if (!name || !*name || xmlValidateName(X(name), 0) != 0) return nullptr;
  xmlNodePtr n = xmlNewDocNode(m_doc->doc, nullptr, X(name), nullptr);
  if (!n) return nullptr;
  m_doc->detached.push_back(n);
  return Wrap(m_doc, n);
}

IXMLDOMNode* IXMLDOMDocument::CreateTextNode(const char* text) {
  xmlNodePtr n = xmlNewDocText(m_doc->doc, X(text ? text : ""));
  if (!n) return nullptr;
  m_doc->detached.push_back(n);
  return Wrap(m_doc, n);
}

IXMLDOMNode* IXMLDOMDocument::AppendChild(IXMLDOMNode* element) {
  if (!element || element->GetNodeType() != NODE_ELEMENT) return nullptr;
  xmlNodePtr n = N(element->RawNode());
  // Only a node of this document may become its element.
  if (n->doc != m_doc->doc) return nullptr;
  xmlUnlinkNode(n);
  xmlNodePtr old = xmlDocSetRootElement(m_doc->doc, n);
  if (old) m_doc->detached.push_back(old);
  return Wrap(m_doc, n);
}
