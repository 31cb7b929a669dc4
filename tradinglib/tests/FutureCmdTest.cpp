#include <gtest/gtest.h>

#include <set>

#include "CTradingFutureCmdMaker.h"
#include "TradingTestSupport.h"
#include "platform/Clock.h"
#include "platform/XmlDom.h"

using namespace TradingType;

namespace {

class FutureCmdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VeskConfig::CGlobalSettingTestLoader::SetFutureLogin("u", "p", 77);
    VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    maker.SetLocalIP("10.0.0.5");
  }
  static SFutureOrder NewSingleOrder() {
    SFutureOrder o;
    TradingTest::FillSingleFutureOrder(o, "2");
    return o;
  }
  CTradingFutureCmdMaker maker;
};

TEST_F(FutureCmdTest, NewSingleOrderText) {
  SFutureOrder o = NewSingleOrder();
  o.strODNO = "A0001";  // a new order sends no order number
  CString text = "untouched";
  ASSERT_EQ(maker.MakeOrderCmd(o, text), eFieldOK);
  EXPECT_EQ(o.strKey.GetLength(), 17);
  EXPECT_TRUE(o.strODNO.IsEmpty());
  EXPECT_EQ(o.nCmdType, eFutCmdOrder);
  const std::string expected = "1|" + o.strKey.str() +
                               "|<root><task>O0003<EKEY>1</EKEY><CAXX></CAXX><NLIN>R</NLIN><USID>77</USID>"
                               "<IPADx>10.0.0.5</IPADx><FUNC>01</FUNC><OMKT>F</OMKT><MKTT>0</MKTT><CMBF>1</CMBF>"
                               "<BHNO>F02</BHNO><ACNO>1234567</ACNO><ODNO></ODNO><BUYS>B</BUYS><SYMB>TXFL6</SYMB>"
                               "<PRCF></PRCF><OPRC>17000.000</OPRC><OQTY>2</OQTY><OKND>0</OKND><OTYP>L</OTYP>"
                               "<COND>R</COND><BUY2></BUY2><SYM2></SYM2><FILL></FILL><EKEYDATA></EKEYDATA>"
                               "</task></root>#3#3#3END";
  EXPECT_EQ(text.str(), expected);
}

TEST_F(FutureCmdTest, OrderChecksInOrder) {
  struct Case {
    const char* name;
    void (*change)(SFutureOrder&);
    ETradeFieldErr expected;
  };
  const Case cases[] = {
      {"func 05", [](SFutureOrder& o) { o.strFUNC = "05"; }, eFieldFUNC},
      {"func 1", [](SFutureOrder& o) { o.strFUNC = "1"; }, eFieldFUNC},
      {"omkt FO", [](SFutureOrder& o) { o.strOMKT = "FO"; }, eFieldOMKT},
      {"cmbf 3", [](SFutureOrder& o) { o.strCMBF = "3"; }, eFieldCMBF},
      {"acno 8", [](SFutureOrder& o) { o.strACNO = "12345678"; }, eFieldACNO},
      {"cancel without odno", [](SFutureOrder& o) { o.strFUNC = "03"; }, eFieldODNO},
      {"cancel with odno", [](SFutureOrder& o) { o.strFUNC = "03"; o.strODNO = "A0001"; }, eFieldOK},
      {"buys X", [](SFutureOrder& o) { o.strBUYS = "X"; }, eFieldBUYS},
      {"symb empty", [](SFutureOrder& o) { o.strSYMB.Empty(); }, eFieldSYMB},
      {"limit no price", [](SFutureOrder& o) { o.strOPRC.Empty(); }, eFieldOPRC},
      {"market no price", [](SFutureOrder& o) { o.strOTYP = "M"; o.strOPRC.Empty(); }, eFieldOK},
      {"price 11", [](SFutureOrder& o) { o.strOTYP = "M"; o.strOPRC = "12345678901"; }, eFieldOPRC},
      {"qty empty", [](SFutureOrder& o) { o.strOQTY.Empty(); }, eFieldOQTY},
      {"okind blank", [](SFutureOrder& o) { o.strOKND = " "; }, eFieldOK},
      {"okind empty", [](SFutureOrder& o) { o.strOKND.Empty(); }, eFieldOKND},
      {"otyp X", [](SFutureOrder& o) { o.strOTYP = "X"; }, eFieldOTYP},
      {"cond blank", [](SFutureOrder& o) { o.strCOND = " "; }, eFieldOK},
      {"cond X", [](SFutureOrder& o) { o.strCOND = "X"; }, eFieldCOND},
      {"two legs no buy2", [](SFutureOrder& o) { o.strCMBF = "2"; }, eFieldBUY2},
      {"two legs no sym2", [](SFutureOrder& o) { o.strCMBF = "2"; o.strBUY2 = "S"; }, eFieldSYM2},
  };
  for (const Case& c : cases) {
    SFutureOrder o = NewSingleOrder();
    c.change(o);
    CString text = "untouched";
    EXPECT_EQ(maker.MakeOrderCmd(o, text), c.expected) << c.name;
    if (c.expected != eFieldOK) {
      EXPECT_EQ(text.str(), "untouched") << c.name;
      EXPECT_EQ(o.strKey.GetLength(), 17) << c.name;  // set before the checks
    }
  }
}

TEST_F(FutureCmdTest, SingleOrderDropsSecondLegAndBranchFollowsMergeSwitch) {
  SFutureOrder o = NewSingleOrder();
  o.strBUY2 = "B";
  o.strSYM2 = "TXFA7";
  o.strBHNO = "9999";
  CString text;
  ASSERT_EQ(maker.MakeOrderCmd(o, text), eFieldOK);
  EXPECT_NE(text.Find("<BUY2></BUY2><SYM2></SYM2>"), -1);
  EXPECT_NE(text.Find("<BHNO>F02</BHNO>"), -1);
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  o.strBHNO = "9999";
  ASSERT_EQ(maker.MakeOrderCmd(o, text), eFieldOK);
  EXPECT_NE(text.Find("<BHNO>9999</BHNO>"), -1);
  o.strBHNO = "99999";
  EXPECT_EQ(maker.MakeOrderCmd(o, text), eFieldBHNO);
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
}

TEST_F(FutureCmdTest, QueryTextsAndChecks) {
  SQueryName name;
  name.strACNO = "12345678";  // 8 is fine for a query
  CString text;
  ASSERT_EQ(maker.MakeQueryNameCmd(name, text), eFieldOK);
  EXPECT_EQ(text.str(), "1|" + name.strKey.str() +
                            "|<root><task>DS001<BHNO>F02</BHNO><ACNO>12345678</ACNO></task></root>#3#3#3END");
  EXPECT_EQ(name.strQueryCode.str(), "DS001");

  SQueryCurrency currency;
  currency.strACNO = "1234567";
  currency.strCLEAR_DATE = "20261217";
  ASSERT_EQ(maker.MakeQueryCurrencyCmd(currency, text), eFieldOK);
  EXPECT_NE(text.Find("<task>FA004<BHNO>F02</BHNO><ACNO>1234567</ACNO><SUBA></SUBA><CLEAR_DATE>20261217</CLEAR_DATE>"),
            -1);
  currency.strCLEAR_DATE.Empty();
  EXPECT_EQ(maker.MakeQueryCurrencyCmd(currency, text), eFieldCLEAR_DATE);

  SQueryFinancial fin;
  fin.strACNO = "1234567";
  fin.strTYPE = "1";
  fin.strCURRENCY = "NTD";
  ASSERT_EQ(maker.MakeQueryFinancialCmd(fin, text), eFieldOK);
  EXPECT_NE(text.Find("<task>FA003<BHNO>F02</BHNO><ACNO>1234567</ACNO><SUBA></SUBA><TYPE>1</TYPE>"
                      "<CURRENCY>NTD</CURRENCY></task>"),
            -1);
  fin.strTYPE = "12";
  EXPECT_EQ(maker.MakeQueryFinancialCmd(fin, text), eFieldTYPE);
  fin.strTYPE = "1";
  fin.strCURRENCY = "NTDX";
  EXPECT_EQ(maker.MakeQueryFinancialCmd(fin, text), eFieldCURRENCY);

  SQueryPreOrder pre;
  pre.strACNO = "1234567";
  ASSERT_EQ(maker.MakeQueryPreOrderCmd(pre, text), eFieldOK);
  EXPECT_NE(text.Find("<task>R0005<FROM></FROM><USID></USID><BHNO>F02</BHNO><ACNO>1234567</ACNO><SUBA></SUBA>"
                      "<PSWD></PSWD></task>"),
            -1);
  pre.strPSWD = "12345678901234567";
  EXPECT_EQ(maker.MakeQueryPreOrderCmd(pre, text), eFieldPSWD);

  // The queries allow a branch code of 3 at most, whatever the caller filled.
  VeskConfig::CGlobalSetting::Instance().SetIBID("F020");
  name.strBHNO = "F02";
  EXPECT_EQ(maker.MakeQueryNameCmd(name, text), eFieldBHNO);
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
}

TEST_F(FutureCmdTest, LoginTextCarriesConfiguredValues) {
  SFutureLogin login;
  CString text;
  maker.MakeLoginCmd(login, text);
  EXPECT_EQ(text.str(), "<Root><FUNC>001</FUNC><ID>u</ID><PASS>p</PASS><VER>77</VER></Root>#3#3#3END");
  EXPECT_EQ(login.strKey.GetLength(), 17);
  EXPECT_EQ(login.nCmdType, eFutCmdLogin);
}

TEST_F(FutureCmdTest, ValuesAreEscapedIntoOneElement) {
  SFutureOrder o = NewSingleOrder();
  o.strACNO = "A<B&C";
  o.strSYMB = "\"x'>";
  CString text;
  ASSERT_EQ(maker.MakeOrderCmd(o, text), eFieldOK);
  std::string body = text.str();
  body = body.substr(body.find("<root>"));
  body = body.substr(0, body.size() - 9);
  XmlPtr<IXMLDOMDocument> doc(IXMLDOMDocument::Create());
  ASSERT_TRUE(doc->LoadXml(body.c_str()));
  XmlPtr<IXMLDOMNode> acno(doc->SelectSingleNode("/root/task/ACNO"));
  ASSERT_TRUE(acno);
  EXPECT_EQ(acno->GetText().str(), "A<B&C");
  XmlPtr<IXMLDOMNode> symb(doc->SelectSingleNode("/root/task/SYMB"));
  ASSERT_TRUE(symb);
  EXPECT_EQ(symb->GetText().str(), "\"x'>");
}

TEST_F(FutureCmdTest, KeysInOneMillisecondStayUnique) {
  Platform::VirtualClock clock(1'700'000'000'000);  // the clock does not move between the builds
  std::set<std::string> keys;
  CString previous;
  for (int i = 0; i < 5; ++i) {
    const CString key = maker.NewUniqueKey();
    EXPECT_EQ(key.GetLength(), 17);
    if (!previous.IsEmpty()) {
      EXPECT_GT(key.str(), previous.str());
    }
    previous = key;
    keys.insert(key.str());
  }
  EXPECT_EQ(keys.size(), 5u);
}

}  // namespace
