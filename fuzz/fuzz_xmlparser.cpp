// links: VeskUtilityLib platform
// Login replies reach the XML parser from the quote feed: any text must load or be refused, and
// every query over what loaded must answer without a crash, a hang or reading a file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CXMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CXMLParser parser;
  if (!parser.LoadFromString(text.c_str())) return 0;
  CString xml;
  parser.GetXML(xml);
  IXMLDOMNodeList* list = nullptr;
  if (parser.QueryNodeListByTag("*", &list) && list) {
    const long count = list->GetLength() < 64 ? list->GetLength() : 64;
    for (long i = 0; i < count; ++i) {
      IXMLDOMNode* node = list->GetItem(i);
      if (!node) continue;
      CXMLParser::KeyValueQueue records;
      CXMLParser::KeyValueMap map;
      CString value;
      parser.QueryNodeAttributeKeyValue(node, records);
      parser.QueryChildNodeKeyValue(node, records);
      parser.QueryChildNodeKeyValue(node, map);
      parser.QueryAllChildNodeAttribute(node, records);
      parser.QueryNodeValue(node, value);
      node->Release();
    }
    list->Release();
  }
  IXMLDOMNode* root = nullptr;
  if (parser.CreateRootNode(&root, "root") && root) {
    IXMLDOMNode* child = nullptr;
    if (parser.CreatNode(&child, root, "c", text.c_str()) && child) child->Release();
    root->Release();
  }
  return 0;
}
