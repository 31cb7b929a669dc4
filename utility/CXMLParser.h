// A wrapper around one XML document for readers and writers of small XML texts: load from a
// text, query nodes, attributes and children as texts and key/value records, build a document
// element by element, and give it back as text. Results are 1 (done) or 0. No external entity
// is resolved and no DTD is loaded. One thread at a time; copies share the document.
#pragma once

#include <deque>
#include <unordered_map>

#include "platform/CString.h"
#include "platform/XmlDom.h"

class CXMLParser {
 public:
  struct SKeyValue {
    CString strKey;
    CString strValue;
  };
  // h = 5h + c over the name's bytes (each as a signed char), from 0.
  struct SNameHash {
    size_t operator()(const CString& name) const;
  };
  typedef std::deque<SKeyValue> KeyValueQueue;
  typedef std::unordered_multimap<CString, CString, SNameHash> KeyValueMap;

  CXMLParser();
  CXMLParser(const CXMLParser& other);
  CXMLParser& operator=(const CXMLParser& other);
  virtual ~CXMLParser();

  int LoadFromString(const char* text);
  int GetXML(CString& xml);
  int QuerySingleNodeByTag(const char* tag, IXMLDOMNode** node);
  int QueryNodeListByTag(const char* tag, IXMLDOMNodeList** list);
  int QueryNodeAttributeKeyValue(IXMLDOMNode* node, KeyValueQueue& records);
  int QueryAttributeValueByTag(IXMLDOMNode* node, const char* name, CString& value);
  int QueryNodeValue(IXMLDOMNode* node, CString& value);
  int QueryChildNodeKeyValue(IXMLDOMNode* node, KeyValueQueue& records);
  int QueryChildNodeKeyValue(IXMLDOMNode* node, KeyValueMap& records);
  int QueryAllChildNodeAttribute(IXMLDOMNode* node, KeyValueQueue& records);
  // Removes the document element's last child (its only child of any kind when it has one).
  int ClearXMLDocument();
  int CreateRootNode(IXMLDOMNode** node, const char* name);
  int CreatNode(IXMLDOMNode** node, IXMLDOMNode* parent, const char* name, const char* text);
  int CreateAttribute(IXMLDOMNode** node, IXMLDOMNode* parent, const char* elementName, const char* attributeName,
                      const char* attributeText);
  int CreateAttribute(IXMLDOMNode** node, IXMLDOMNode* parent, const char* elementName, const KeyValueQueue& records);
  int AddNodeValue(IXMLDOMNode* node, const char* text);
  // 1 when the document holds something.
  int IsXMLDocumentEmpty();

 private:
  int CreateXMLDocument();
  void DestroyXMLDocument();

  IXMLDOMDocument* m_pDocument = nullptr;
};
