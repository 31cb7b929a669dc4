#include <gtest/gtest.h>

#include "TradingLogText.h"
#include "TradingMessages.h"
#include "TradingNotifyWnd.h"
#include "VeskDataMessages.h"

using namespace TradingType;

namespace {

// A futures order and a pre-order query as the futures command layouts write them.
const char* kFutureOrder =
    "1|20231115093000123|<root><task>O0003<EKEY>1</EKEY><CAXX></CAXX><NLIN>R</NLIN><USID>12</USID>"
    "<IPADx>127.0.0.1</IPADx><FUNC>01</FUNC><OMKT>F</OMKT><MKTT>0</MKTT><CMBF>1</CMBF><BHNO>F000</BHNO>"
    "<ACNO>1234567</ACNO><ODNO></ODNO><BUYS>B</BUYS><SYMB>TXFL3</SYMB><PRCF></PRCF><OPRC>17000.000</OPRC>"
    "<OQTY>1</OQTY><OKND>0</OKND><OTYP>L</OTYP><COND>R</COND><BUY2></BUY2><SYM2></SYM2><FILL></FILL>"
    "<EKEYDATA></EKEYDATA></task></root>#3#3#3END";
const char* kPreOrderQuery =
    "1|20231115093000124|<root><task>R0005<FROM>1</FROM><USID>A123456789</USID><BHNO>F000</BHNO>"
    "<ACNO>1234567</ACNO><SUBA></SUBA><PSWD>secret9</PSWD></task></root>#3#3#3END";

}  // namespace

TEST(FutureOrderLog, SendLineShowsLabelsAndHidesPasswords) {
  const CString line = TradingLog::FutureSendLine(kFutureOrder, 0, "20231115,093000,09:30:00_123");
  const std::string head = "Send,20231115,093000,09:30:00_123,1,20231115093000123,O00031 , ,R ,12 ,IP:127.0.0.1 ,";
  EXPECT_EQ(line.str().substr(0, head.size()), head);
  EXPECT_NE(line.Find("帳號:1234567 ,委書號: ,買賣:B ,商品1:TXFL3 , ,價格:17000.000 ,口數:1 ,"), -1) << line.str();
  const std::string tail = "商品2: , , , , , ";  // SYM2, FILL, EKEYDATA, task, root, then the space
  EXPECT_EQ(line.str().substr(line.GetLength() - tail.size()), tail);
  EXPECT_EQ(line.Find("#3#3#3END"), -1);

  const CString query = TradingLog::FutureSendLine(kPreOrderQuery, 1, "T");
  EXPECT_EQ(query.Left(7).str(), "Change,");
  EXPECT_NE(query.Find("<PSWD>*******</PSWD>"), -1) << query.str();
  EXPECT_EQ(query.Find("secret9"), -1);

  CString shown;
  EXPECT_EQ(TradingLog::ParseTradingSendLog(line, shown), 1);
  EXPECT_EQ(shown.Find("帳號:"), -1);
  EXPECT_NE(shown.Find("1234567"), -1);
  EXPECT_EQ(TradingLog::ParseTradingSendLog(kFutureOrder, shown), 0);
  EXPECT_EQ(shown.str(), kFutureOrder);
}

TEST(FutureOrderLog, ResultLinesByEvent) {
  STradeOrderResult ok;
  ok.nCmdType = 4;
  ok.strRetInfo = "OK";
  ok.strMessage = "委託成功";
  STradeOrderResult refused;
  refused.strMessage = "價格,錯誤";
  // A status of two characters takes four of its twenty columns.
  const std::string host = "      127.0.0.1";
  struct Case {
    unsigned event;
    const STradeOrderResult* result;
    std::string expected;
  } cases[] = {
      {eEvtConnectFailed, &ok, "Msg,T," + std::string(16, ' ') + "失敗," + host + ",連線失敗"},
      {eEvtConnected, &ok, "Msg,T," + std::string(16, ' ') + "成功," + host + ",連線成功"},
      {eEvtSendFailed, &ok, "Result,T," + std::string(16, ' ') + "失敗," + host + ",99999  指令傳送失敗"},
      {eEvtLoginRefused, &ok, "Msg,T," + std::string(16, ' ') + "失敗," + host + ",登入失敗"},
      {eEvtOrderReply, &ok, "Result,T," + std::string(16, ' ') + "成功," + host + ",OK  委託成功"},
      {eEvtOrderReply, &refused, "Result,T," + std::string(16, ' ') + "失敗," + host + ",99999   價格錯誤"},
      {eEvtRefused, &ok, "Msg,T," + std::string(16, ' ') + "失敗," + host + ",其他錯誤(Err=10)"},
      {eEvtSending, &ok, ""},
      {eEvtPreOrderQuery, &ok, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TradingLog::FutureResultLine(c.event, "127.0.0.1", "T", *c.result).str(), c.expected) << c.event;
  EXPECT_EQ(TradingLog::FutureMergeLine("合併", 1, "T", "127.0.0.1").str(), "Msg,T,合併," + host + ",");
  EXPECT_EQ(TradingLog::FutureMergeLine("合併", 0, "T", "127.0.0.1").str(), "Msg,合併");
}

TEST(TradingNotify, KeepsTheQuoteServerClock) {
  TradingNotifyWnd wnd;
  ASSERT_TRUE(wnd.CreateNotify());
  EXPECT_EQ(wnd.GetPushTimeHHMM(), 0);
  EXPECT_EQ(::SendMessage(wnd.GetSafeHwnd(), WM_VESK_SYS_EVENT, 1, 9 * 65536 + 5 * 256 + 7), 1);
  EXPECT_EQ(wnd.GetPushTimeHHMM(), 905);
  EXPECT_EQ(::SendMessage(wnd.GetSafeHwnd(), WM_VESK_SYS_EVENT, 2, 13 * 65536), 1);
  EXPECT_EQ(wnd.GetPushTimeHHMM(), 905);
  wnd.DestroyWindow();
}
