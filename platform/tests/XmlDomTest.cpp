#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/XmlDom.h"

namespace {

using DocPtr = XmlPtr<IXMLDOMDocument>;
using NodePtr = XmlPtr<IXMLDOMNode>;
using ListPtr = XmlPtr<IXMLDOMNodeList>;

class XmlDom : public VeskTest::TempDirTest {};

TEST_F(XmlDom, QueriesNodesAttributesAndText) {
  DocPtr doc(IXMLDOMDocument::Create());
  ASSERT_TRUE(doc->LoadXml(
      "<?xml version=\"1.0\" encoding=\"big5\"?>\n"
      "<Modules>\n  <Module ID=\"2001\" Max=\"3\">報價<Sub>A</Sub></Module>\n"
      "  <Module ID=\"2002\" Max=\"1\"/>\n</Modules>"));
  NodePtr first(doc->SelectSingleNode("//Module"));
  ASSERT_TRUE(first);
  CString value;
  EXPECT_TRUE(first->GetAttribute("ID", value));
  EXPECT_EQ(value, "2001");
  EXPECT_FALSE(first->GetAttribute("Missing", value));
  EXPECT_EQ(first->GetText(), "報價A");  // text of the node and its descendants
  EXPECT_EQ(first->GetNodeName(), "Module");

  ListPtr all(doc->GetElementsByTagName("Module"));
  ASSERT_EQ(all->GetLength(), 2);
  NodePtr second(all->GetItem(1));
  XmlPtr<IXMLDOMNamedNodeMap> attrs(second->GetAttributes());
  ASSERT_EQ(attrs->GetLength(), 2);
  NodePtr max(attrs->GetNamedItem("Max"));
  EXPECT_EQ(max->GetText(), "1");
  EXPECT_EQ(max->GetNodeType(), NODE_ATTRIBUTE);

  // Whitespace-only text between elements is not kept.
  NodePtr root(doc->GetDocumentElement());
  ListPtr children(root->GetChildNodes());
  EXPECT_EQ(children->GetLength(), 2);
}

TEST_F(XmlDom, ExternalEntitiesAreNeverRead) {
  VeskTest::WriteFile(PathIn("secret.txt"), "TOPSECRET");
  const std::string text = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + PathIn("secret.txt") +
                           "\">]><r>a&x;b</r>";
  DocPtr doc(IXMLDOMDocument::Create());
  doc->LoadXml(text.c_str());
  NodePtr r(doc->SelectSingleNode("/r"));
  if (r) {
    EXPECT_EQ(r->GetText().Find("TOPSECRET"), -1);
  }
  EXPECT_EQ(doc->GetXml().Find("TOPSECRET"), -1);
}

TEST_F(XmlDom, BadTextFailsWithAReasonAndLeavesAnEmptyDocument) {
  DocPtr doc(IXMLDOMDocument::Create());
  EXPECT_FALSE(doc->LoadXml("<a><b></a>"));
  EXPECT_FALSE(doc->GetParseError().IsEmpty());
  EXPECT_FALSE(doc->GetDocumentElement());
  EXPECT_FALSE(doc->LoadXml(nullptr));
}

TEST_F(XmlDom, BuildsSavesAndLoadsBack) {
  DocPtr doc(IXMLDOMDocument::Create());
  NodePtr root(doc->CreateElement("Config"));
  ASSERT_TRUE(root);
  NodePtr rootIn(doc->AppendChild(root.get()));
  NodePtr item(doc->CreateElement("Item"));
  item->SetAttribute("Name", "a<b & \"c\"");
  item->PutText("值 < 1");
  NodePtr added(rootIn->AppendChild(item.get()));
  ASSERT_TRUE(added);
  EXPECT_FALSE(doc->CreateElement("bad name"));
  EXPECT_FALSE(rootIn->AppendChild(rootIn.get()));  // not under itself

  ASSERT_TRUE(doc->Save(PathIn("out.xml").c_str()));
  DocPtr back(IXMLDOMDocument::Create());
  ASSERT_TRUE(back->Load(PathIn("out.xml").c_str()));
  NodePtr got(back->SelectSingleNode("/Config/Item"));
  ASSERT_TRUE(got);
  CString name;
  EXPECT_TRUE(got->GetAttribute("Name", name));
  EXPECT_EQ(name, "a<b & \"c\"");
  EXPECT_EQ(got->GetText(), "值 < 1");
}

TEST_F(XmlDom, NodesOutliveAReloadOfTheirDocument) {
  DocPtr doc(IXMLDOMDocument::Create());
  ASSERT_TRUE(doc->LoadXml("<a><b>old</b></a>"));
  NodePtr b(doc->SelectSingleNode("//b"));
  ASSERT_TRUE(doc->LoadXml("<c/>"));
  EXPECT_EQ(b->GetText(), "old");  // still the old document's node, not freed memory
  // Moving children around and replacing text leaves nothing dangling at the end.
  NodePtr c(doc->GetDocumentElement());
  NodePtr d(doc->CreateElement("d"));
  NodePtr e(doc->CreateElement("e"));
  NodePtr eIn(d->AppendChild(e.get()));
  NodePtr dIn(c->AppendChild(d.get()));
  EXPECT_TRUE(c->RemoveChild(dIn.get()));
  EXPECT_TRUE(c->PutText("x"));
  EXPECT_EQ(doc->GetXml().Find("<c>x</c>") >= 0, true);
}

TEST_F(XmlDom, DocumentsDeclaringEntitiesAreRefusedFromTextAndFile) {
  // One entity of 1,000 characters referenced 1,000 times: a megabyte of text from a few kilobytes.
  std::string expanding = "<!DOCTYPE M [<!ENTITY big \"" + std::string(1000, 'x') + "\">]><M>";
  for (int i = 0; i < 1000; ++i) expanding += "&big;";
  expanding += "</M>";
  const std::string declaring[] = {
      expanding,
      "<!DOCTYPE r [<!ENTITY a \"1\">]><r/>",  // declared, never used
      "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY q 'z'>\">]><r/>",
      "<!DOCTYPE r [<!NOTATION n SYSTEM \"x\"><!ENTITY u SYSTEM \"u.bin\" NDATA n>]><r/>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e SYSTEM \"e.txt\">]>\n<r>&e;</r>",
  };
  for (const std::string& text : declaring) {
    SCOPED_TRACE(text.substr(0, 60));
    DocPtr doc(IXMLDOMDocument::Create());
    EXPECT_FALSE(doc->LoadXml(text.c_str()));
    EXPECT_NE(doc->GetParseError().Find("entity"), -1);
    EXPECT_FALSE(doc->GetDocumentElement());
    VeskTest::WriteFile(PathIn("in.xml"), text);
    EXPECT_FALSE(doc->Load(PathIn("in.xml").c_str()));
    EXPECT_FALSE(doc->GetDocumentElement());
  }
  // A document type without entity declarations, character references and the predefined
  // entities still read as before.
  DocPtr plain(IXMLDOMDocument::Create());
  ASSERT_TRUE(plain->LoadXml("<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r>&lt;&amp;&#x5831;&#20729;</r>"));
  NodePtr r(plain->GetDocumentElement());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetText(), "<&報價");
}

}  // namespace
