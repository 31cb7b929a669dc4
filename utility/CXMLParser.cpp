#include "CXMLParser.h"

#include <cstring>

size_t CXMLParser::SNameHash::operator()(const CString& name) const {
  size_t h = 0;
  for (int i = 0; i < name.GetLength(); ++i) h = 5 * h + static_cast<size_t>(static_cast<signed char>(name[i]));
  return h;
}

CXMLParser::CXMLParser() = default;

CXMLParser::CXMLParser(const CXMLParser& other) : m_pDocument(other.m_pDocument) {
  if (m_pDocument) m_pDocument->AddRef();
}

CXMLParser& CXMLParser::operator=(const CXMLParser& other) {
  if (this != &other) {
    if (other.m_pDocument) other.m_pDocument->AddRef();
    DestroyXMLDocument();
    m_pDocument = other.m_pDocument;
  }
  return *this;
}

CXMLParser::~CXMLParser() { DestroyXMLDocument(); }

int CXMLParser::CreateXMLDocument() {
  if (m_pDocument) return 0;
  m_pDocument = IXMLDOMDocument::Create();
  return m_pDocument ? 1 : 0;
}

void CXMLParser::DestroyXMLDocument() {
  if (m_pDocument) m_pDocument->Release();
  m_pDocument = nullptr;
}

int CXMLParser::LoadFromString(const char* text) {
  if (!text || m_pDocument) return 0;
  if (!CreateXMLDocument()) return 0;
  if (m_pDocument->LoadXml(text)) return 1;
  DestroyXMLDocument();
  return 0;
}

int CXMLParser::GetXML(CString& xml) {
  if (!m_pDocument) return 0;
  CString text = m_pDocument->GetXml();
  // The serialiser writes a declaration; this wrapper writes none.
  if (text.Find("<?xml ") == 0) {
    const int end = text.Find("?>");
    if (end >= 0) {
      int next = end + 2;
      while (next < text.GetLength() && (text[next] == '\n' || text[next] == '\r')) ++next;
      text = text.Mid(next);
    }
  }
  xml = text;
  return 1;
}

int CXMLParser::QuerySingleNodeByTag(const char* tag, IXMLDOMNode** node) {
  if (!tag || !m_pDocument || !node) return 0;
  CString query = CString("//") + tag;
  IXMLDOMNode* found = m_pDocument->SelectSingleNode(query);
  if (!found) return 0;
  *node = found;
  return 1;
}

int CXMLParser::QueryNodeListByTag(const char* tag, IXMLDOMNodeList** list) {
  if (!tag || !m_pDocument || !list) return 0;
  *list = m_pDocument->GetElementsByTagName(tag);
  return 1;
}

namespace {
// Calls add for each node of a child list or an attribute map (it takes over the list); 0 without
// a list.
template <class List, class Add>
int ForEachItem(List* list, Add add) {
  XmlPtr<List> items(list);
  if (!items) return 0;
  const long count = items->GetLength();
  for (long i = 0; i < count; ++i) {
    XmlPtr<IXMLDOMNode> item(items->GetItem(i));
    if (item) add(item.get());
  }
  return 1;
}

template <class Add>
int ForEachChild(IXMLDOMNode* node, Add add) {
  return node ? ForEachItem(node->GetChildNodes(), add) : 0;
}
}  // namespace

int CXMLParser::QueryNodeAttributeKeyValue(IXMLDOMNode* node, KeyValueQueue& records) {
  if (!node) return 0;
  return ForEachItem(node->GetAttributes(),
                     [&](IXMLDOMNode* item) { records.push_back({item->GetNodeName(), item->GetText()}); });
}

int CXMLParser::QueryAttributeValueByTag(IXMLDOMNode* node, const char* name, CString& value) {
  if (!node || !name) return 0;
  XmlPtr<IXMLDOMNamedNodeMap> attributes(node->GetAttributes());
  if (!attributes) return 0;
  XmlPtr<IXMLDOMNode> item(attributes->GetNamedItem(name));
  if (!item) return 0;
  value = item->GetText();
  return 1;
}

int CXMLParser::QueryNodeValue(IXMLDOMNode* node, CString& value) {
  if (!node) return 0;
  value = node->GetText();
  return 1;
}

int CXMLParser::QueryChildNodeKeyValue(IXMLDOMNode* node, KeyValueQueue& records) {
  return ForEachChild(node, [&](IXMLDOMNode* child) { records.push_back({child->GetNodeName(), child->GetText()}); });
}

int CXMLParser::QueryChildNodeKeyValue(IXMLDOMNode* node, KeyValueMap& records) {
  return ForEachChild(node, [&](IXMLDOMNode* child) { records.emplace(child->GetNodeName(), child->GetText()); });
}

int CXMLParser::QueryAllChildNodeAttribute(IXMLDOMNode* node, KeyValueQueue& records) {
  return ForEachChild(node, [&](IXMLDOMNode* child) {
    KeyValueQueue scratch;
    if (QueryNodeAttributeKeyValue(child, scratch)) records.insert(records.end(), scratch.begin(), scratch.end());
  });
}

int CXMLParser::ClearXMLDocument() {
  if (!m_pDocument) return 0;
  XmlPtr<IXMLDOMNode> root(m_pDocument->GetDocumentElement());
  if (!root) return 0;
  XmlPtr<IXMLDOMNode> last(root->GetLastChild());
  if (!last) return 0;
  return root->RemoveChild(last.get()) ? 1 : 0;
}

int CXMLParser::CreateRootNode(IXMLDOMNode** node, const char* name) {
  if (!name) return 0;
  if (!m_pDocument) {
    if (!CreateXMLDocument()) return 0;
  } else {
    ClearXMLDocument();
  }
  XmlPtr<IXMLDOMNode> element(m_pDocument->CreateElement(name));
  if (!element) return 0;
  const CString text = element->GetXml();
  if (text.IsEmpty() || !m_pDocument->LoadXml(text)) return 0;
  XmlPtr<IXMLDOMNodeList> list;
  IXMLDOMNodeList* raw = nullptr;
  QueryNodeListByTag(name, &raw);
  list.reset(raw);
  if (!list || !node) return 0;
  IXMLDOMNode* root = list->GetItem(0);
  if (!root) return 0;
  *node = root;
  return 1;
}

int CXMLParser::CreatNode(IXMLDOMNode** node, IXMLDOMNode* parent, const char* name, const char* text) {
  if (!node || !parent || !m_pDocument || !name) return 0;
  XmlPtr<IXMLDOMNode> element(m_pDocument->CreateElement(name));
  if (!element) return 0;
  IXMLDOMNode* appended = parent->AppendChild(element.get());
  if (!appended) return 0;
  *node = appended;
  if (text) appended->PutText(text);
  return 1;
}

int CXMLParser::CreateAttribute(IXMLDOMNode** node, IXMLDOMNode* parent, const char* elementName,
                                const char* attributeName, const char* attributeText) {
  if (!node || !parent || !m_pDocument || !elementName) return 0;
  XmlPtr<IXMLDOMNode> element(m_pDocument->CreateElement(elementName));
  if (!element) return 0;
  if (attributeName) element->SetAttribute(attributeName, attributeText ? attributeText : "");
  IXMLDOMNode* appended = parent->AppendChild(element.get());
  if (!appended) return 0;
  *node = appended;
  return 1;
}

int CXMLParser::CreateAttribute(IXMLDOMNode** node, IXMLDOMNode* parent, const char* elementName,
                                const KeyValueQueue& records) {
  if (!node || !parent || !m_pDocument || !elementName) return 0;
  XmlPtr<IXMLDOMNode> element(m_pDocument->CreateElement(elementName));
  if (!element) return 0;
  for (const SKeyValue& record : records) element->SetAttribute(record.strKey, record.strValue);
  IXMLDOMNode* appended = parent->AppendChild(element.get());
  if (!appended) return 0;
  *node = appended;
  return 1;
}

int CXMLParser::AddNodeValue(IXMLDOMNode* node, const char* text) {
  if (!node || !m_pDocument) return 0;
  XmlPtr<IXMLDOMNode> textNode(m_pDocument->CreateTextNode(text ? text : ""));
  if (!textNode) return 0;
  XmlPtr<IXMLDOMNode> appended(node->AppendChild(textNode.get()));
  return appended ? 1 : 0;
}

int CXMLParser::IsXMLDocumentEmpty() {
  if (!m_pDocument) return 0;
  XmlPtr<IXMLDOMNode> root(m_pDocument->GetDocumentElement());
  return root ? 1 : 0;
}
