#include "CXMLParser.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

struct NodeRef {
  IXMLDOMNode* p = nullptr;
  ~NodeRef() {
    if (p) p->Release();
  }
};

}  // namespace

TEST(CXMLParser, LoadingIsRefusedOnceAndRetriedAfterMalformedText) {
  CXMLParser parser;
  EXPECT_EQ(parser.LoadFromString("<a><b></a>"), 0);
  EXPECT_EQ(parser.IsXMLDocumentEmpty(), 0);  // left without a document
  ASSERT_EQ(parser.LoadFromString("<first/>"), 1);
  EXPECT_EQ(parser.LoadFromString("<second/>"), 0);
  CString xml;
  ASSERT_EQ(parser.GetXML(xml), 1);
  EXPECT_NE(xml.Find("<first/>"), -1);
  EXPECT_EQ(xml.Find("<?xml"), -1);
  EXPECT_EQ(parser.LoadFromString(nullptr), 0);
}

TEST(CXMLParser, QueriesFindNodesAttributesAndChildren) {
  CXMLParser parser;
  ASSERT_EQ(parser.LoadFromString("<r><x><y><item a=\"1\" b=\"2\">deep</item></y></x>"
                                   "<list><p>one</p><p>two</p></list>"
                                   "<kids><k u=\"1\" v=\"2\"/><k w=\"3\"/>text<!--c--></kids><plain/></r>"),
            1);
  NodeRef item;
  ASSERT_EQ(parser.QuerySingleNodeByTag("item", &item.p), 1);
  CString value = "unchanged";
  EXPECT_EQ(parser.QueryNodeValue(item.p, value), 1);
  EXPECT_EQ(value, CString("deep"));
  NodeRef none;
  EXPECT_EQ(parser.QuerySingleNodeByTag("nowhere", &none.p), 0);

  CXMLParser::KeyValueQueue records{{"old", "kept"}};
  EXPECT_EQ(parser.QueryNodeAttributeKeyValue(item.p, records), 1);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].strKey, CString("a"));
  EXPECT_EQ(records[1].strValue, CString("1"));
  EXPECT_EQ(records[2].strKey, CString("b"));

  value = "unchanged";
  EXPECT_EQ(parser.QueryAttributeValueByTag(item.p, "missing", value), 0);
  EXPECT_EQ(value, CString("unchanged"));
  EXPECT_EQ(parser.QueryAttributeValueByTag(item.p, "b", value), 1);
  EXPECT_EQ(value, CString("2"));

  NodeRef plain;
  ASSERT_EQ(parser.QuerySingleNodeByTag("plain", &plain.p), 1);
  CXMLParser::KeyValueQueue empty;
  EXPECT_EQ(parser.QueryNodeAttributeKeyValue(plain.p, empty), 1);
  EXPECT_TRUE(empty.empty());

  IXMLDOMNodeList* list = nullptr;
  EXPECT_EQ(parser.QueryNodeListByTag("nowhere", &list), 1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetLength(), 0);
  list->Release();

  NodeRef listNode;
  ASSERT_EQ(parser.QuerySingleNodeByTag("list", &listNode.p), 1);
  CXMLParser::KeyValueMap map;
  EXPECT_EQ(parser.QueryChildNodeKeyValue(listNode.p, map), 1);
  EXPECT_EQ(map.count("p"), 2u);

  NodeRef kids;
  ASSERT_EQ(parser.QuerySingleNodeByTag("kids", &kids.p), 1);
  CXMLParser::KeyValueQueue all;
  EXPECT_EQ(parser.QueryAllChildNodeAttribute(kids.p, all), 1);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].strKey, CString("u"));
  EXPECT_EQ(all[1].strKey, CString("v"));
  EXPECT_EQ(all[2].strKey, CString("w"));
  CXMLParser::KeyValueQueue children;
  EXPECT_EQ(parser.QueryChildNodeKeyValue(kids.p, children), 1);
  EXPECT_EQ(children.size(), 4u);  // two elements, the text and the comment
  EXPECT_EQ(parser.QueryChildNodeKeyValue(nullptr, children), 0);
}

TEST(CXMLParser, BuildsADocumentWithoutDeclaration) {
  CXMLParser parser;
  EXPECT_EQ(parser.IsXMLDocumentEmpty(), 0);
  ASSERT_EQ(parser.LoadFromString("<old><stuff/></old>"), 1);
  NodeRef root;
  ASSERT_EQ(parser.CreateRootNode(&root.p, "root"), 1);
  CString xml;
  parser.GetXML(xml);
  EXPECT_EQ(xml.Trim(), CString("<root/>"));
  EXPECT_EQ(parser.IsXMLDocumentEmpty(), 1);

  NodeRef emptyChild, textChild, attributed, multi, noAttributes;
  ASSERT_EQ(parser.CreatNode(&emptyChild.p, root.p, "e", nullptr), 1);
  ASSERT_EQ(parser.CreatNode(&textChild.p, root.p, "t", "價格"), 1);
  ASSERT_EQ(parser.CreateAttribute(&attributed.p, root.p, "a", "k", "v"), 1);
  ASSERT_EQ(parser.CreateAttribute(&multi.p, root.p, "m", CXMLParser::KeyValueQueue{{"x", "1"}, {"y", "2"}}), 1);
  ASSERT_EQ(parser.CreateAttribute(&noAttributes.p, root.p, "n", CXMLParser::KeyValueQueue{}), 1);
  EXPECT_EQ(parser.AddNodeValue(emptyChild.p, "ab"), 1);
  EXPECT_EQ(parser.AddNodeValue(emptyChild.p, "cd"), 1);
  parser.GetXML(xml);
  EXPECT_EQ(xml.Trim(),
            CString("<root><e>abcd</e><t>價格</t><a k=\"v\"/><m x=\"1\" y=\"2\"/><n/></root>"));
  EXPECT_EQ(parser.CreatNode(&textChild.p, nullptr, "x", nullptr), 0);

  CXMLParser copy(parser);  // shares the document
  CString copied;
  copy.GetXML(copied);
  EXPECT_EQ(copied.Trim(), xml);
}

class CXMLParserFiles : public VeskTest::TempDirTest {};

TEST_F(CXMLParserFiles, DocumentsDeclaringEntitiesAreRefusedAndNothingIsRead) {
  const std::string secret = PathIn("secret.txt");
  VeskTest::WriteFile(secret, "TOP-SECRET-CONTENT");
  std::string expanding = "<!DOCTYPE r [<!ENTITY big \"" + std::string(1000, 'x') + "\">]><r>";
  for (int i = 0; i < 1000; ++i) expanding += "&big;";
  expanding += "</r>";
  const std::string texts[] = {"<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]><r>&x;</r>", expanding};
  for (const std::string& text : texts) {
    CXMLParser parser;
    EXPECT_EQ(parser.LoadFromString(text.c_str()), 0);
    CString xml;
    parser.GetXML(xml);
    EXPECT_EQ(xml.Find("TOP-SECRET"), -1);
    EXPECT_EQ(xml.Find("xxxx"), -1);
    NodeRef r;
    EXPECT_EQ(parser.QuerySingleNodeByTag("r", &r.p), 0);
  }
}
