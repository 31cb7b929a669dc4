#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "CTradingStockHandler.h"
#include "DataHandlerDouble.h"
#include "StockPacket.h"
#include "TradeStockSocket.h"
#include "TradingTestSupport.h"
#include "platform/MessageBox.h"

using namespace TradingType;
using TradingTest::Mode;
using TradingTest::ScopedBrokerMode;

namespace {

class StockPackets : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(TradingTest::UsePrivateLogFolder(Dir()));
    ScopedBrokerMode::Apply(Mode::Normal);
    ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
    h = CTradingStockHandler::Instance();
    h->SetRegisterCode("R0001");
    h->SetLocalIP("127.0.0.1");
    Platform::SetMessageBoxHandler([this](const Platform::MessageBoxRecord&) {
      ++boxes;
      return IDOK;
    });
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(nullptr);
    CTradingStockHandler::DestroyInstance();
    ScopedBrokerMode::Apply(Mode::Normal);
    VeskTest::TempDirTest::TearDown();
  }
  ETradeFieldErr NewOrderCT(CString& cmd, CString& code, const char* price = "25.35", const char* qty = "1000",
                            const char* account = "1234567", char orderType = '0') {
    return h->MakeStkOrderCmdCT("9A95", "001", account, '1', "2330", 'B', orderType, '0', price, qty, 'N', '0', cmd,
                                code);
  }
  CTradingStockHandler* h = nullptr;
  int boxes = 0;
};

std::string Packet(const CString& s) { return s.str(); }

}  // namespace

TEST(StockVerifyData, FormatsAndRefuses) {
  struct Case {
    const char* value;
    int width, kind;
    const char* expected;  // "" refused
  } cases[] = {
      {"0100", 4, 0, " 100"},       {"100.5", 10, 0, "     100.5"}, {"12.50", 10, 0, "     12.50"},
      {"0", 3, 0, "  0"},           {"000", 3, 0, "  0"},           {"1234567", 7, 0, "1234567"},
      {"12345678", 7, 0, ""},       {"-1", 4, 0, ""},               {"1,000", 6, 0, ""},
      {"1.2.3", 8, 0, ""},          {".", 4, 0, ""},                {"+5", 4, 0, ""},
      {"", 4, 0, ""},               {"1 2", 4, 0, ""},              {"AB", 4, 1, "AB  "},
      {"ABCD", 4, 1, "ABCD"},       {"ABCDE", 4, 1, ""},            {"A\tB", 4, 1, ""},
      {"A\x01", 4, 1, ""},          {"AB", 4, 2, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StockPacket::VerifyData(c.value, c.width, c.kind).str(), c.expected) << c.value << "/" << c.width;
  // A Chinese text counts its Big5 width and travels in Big5.
  EXPECT_EQ(StockPacket::VerifyData("台積", 5, 1).str(), std::string("\xA5\x78\xBF\x6E ", 5));
  EXPECT_EQ(StockPacket::VerifyData("台積電", 5, 1).str(), "");
}

TEST_F(StockPackets, ContinuousNewOrderBytes) {
  CString cmd, code;
  ASSERT_EQ(NewOrderCT(cmd, code), eFieldOK);
  const std::string expected =
      "\x02R0001       400127.0.0.1      11110000599A95   001    123456712330  00B     25.35  1000N0          \x03";
  EXPECT_EQ(Packet(cmd), expected);
  EXPECT_EQ(cmd.GetLength(), 101);
  EXPECT_EQ(code.str(), "1111");
  EXPECT_NE(h->GetPendingOrderLogLine().Find("Order ,"), -1);
}

TEST_F(StockPackets, NewOrderRefusalsLeaveOutputsUntouched) {
  struct Case {
    const char* price;
    const char* qty;
    const char* account;
    ETradeFieldErr expected;
  } cases[] = {{"12345678901", "1", "1234567", eFieldOrderPrice}, {"1", "1234567", "1234567", eFieldOrderQty},
               {"", "1", "1234567", eFieldOrderPrice},            {"1", "1", "       ", eFieldCustAccount},
               {"1", "1", "12345678", eFieldCustAccount},         {"1", "-1", "1234567", eFieldOrderQty}};
  for (const Case& c : cases) {
    CString cmd = "keep", code = "same";
    EXPECT_EQ(NewOrderCT(cmd, code, c.price, c.qty, c.account), c.expected) << c.price << "/" << c.qty;
    EXPECT_EQ(cmd.str(), "keep");
    EXPECT_EQ(code.str(), "same");
  }
  CString cmd, code;
  h->SetRegisterCode("");
  EXPECT_EQ(NewOrderCT(cmd, code), eFieldRegCode);
  EXPECT_TRUE(cmd.IsEmpty());
}

TEST_F(StockPackets, DayTradeSellOrderTypeNine) {
  CString cmd, code;
  ASSERT_EQ(NewOrderCT(cmd, code, "25", "1", "1234567", '9'), eFieldOK);
  EXPECT_EQ(cmd.str()[69], '0');
  EXPECT_EQ(cmd.str()[88], 'X');
  EXPECT_NE(h->GetPendingOrderLogLine().Find(",9,0,"), -1) << h->GetPendingOrderLogLine().str();
}

// Each new-order builder's pending log line (its own tail of flags, the price type as it logs it)
// and its price and quantity widths: 10 and 6 in the CT and REG layouts, 7 and 4 in the older ones.
TEST_F(StockPackets, NewOrderLogLinesAndWidthsByBuilder) {
  Platform::VirtualClock clock(1700000000000LL);  // 2023-11-15 in Taipei
  VeskTest::UseTaipeiTime();
  using Build = std::function<ETradeFieldErr(const char* price, const char* qty, CString& cmd, CString& code)>;
  struct Case {
    const char* name;
    Mode mode;
    Build build;
    const char* tail;  // the line after the quantity
    int priceWidth, qtyWidth;
  } cases[] = {
      {"CT", Mode::Normal,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmdCT("9A95", "001", " 123456", '1', "2330", 'B', '0', '0', p, q, 'N', '4', c, f);
       },
       ",0,        25,     1,N,4", 10, 6},
      {"Dolmar", Mode::Dolmar,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmdDolmarCT("9A95", "001", " 123456", '1', "2330", 'B', '0', 'M', p, q, 'N', '2', '3',
                                           c, f);
       },
       ",3,        25,     1,N,3,2", 10, 6},
      {"Pellick", Mode::Pellick,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmdPellickCT("9A95", "001", " 123456", '1', "2330", 'B', '0', 'M', p, q, 'N', '3', c,
                                            f);
       },
       ",M,        25,     1,N,3", 10, 6},
      {"REG", Mode::Normal,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmdREGCT("9A95", "001", " 123456", '1', "2330", 'B', '0', p, q, c, f);
       },
       ",0,        25,     1,N,0", 10, 6},
      {"first form", Mode::Normal,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmd("9A95", "001", " 123456", '1', "2330", 'B', '0', '0', p, q, 'N', c, f);
       },
       ",0,        25,     1,N", 7, 4},
      {"second form", Mode::Normal,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmd("9A95", "001", " 123456", '1', "2330", 'B', '0', '0', p, q, 'N', 'F', c, f);
       },
       ",0,        25,     1,N,F", 7, 4},
      {"extended", Mode::Normal,
       [&](const char* p, const char* q, CString& c, CString& f) {
         return h->MakeStkOrderCmd_Ex("9A95", "001", " 123456", '1', "2330", 'B', '0', '0', p, q, 'N', 'F', c, f);
       },
       ",0,        25,     1,N,F", 7, 4},
  };
  for (const Case& c : cases) {
    ScopedBrokerMode mode(c.mode);
    CString cmd, code;
    ASSERT_EQ(c.build("25", "1", cmd, code), eFieldOK) << c.name;
    EXPECT_EQ(h->GetPendingOrderLogLine().str(),
              std::string("Order ,20231115,PUSHTIME,,      9A95,       001,    123456,1,      2330,B,0") + c.tail)
        << c.name;
    const std::string widest(c.priceWidth, '9'), tooWide(c.priceWidth + 1, '9');
    const std::string most(c.qtyWidth, '9'), tooMany(c.qtyWidth + 1, '9');
    EXPECT_EQ(c.build(widest.c_str(), most.c_str(), cmd, code), eFieldOK) << c.name;
    CString kept = "keep";
    EXPECT_EQ(c.build(tooWide.c_str(), "1", kept, code), eFieldOrderPrice) << c.name;
    EXPECT_EQ(c.build("25", tooMany.c_str(), kept, code), eFieldOrderQty) << c.name;
    EXPECT_EQ(kept.str(), "keep") << c.name;
  }
}

TEST_F(StockPackets, WrongModeBuildersRefuseAndTouchNothing) {
  struct Case {
    Mode mode;
    int builder;  // 0 CT, 1 Dolmar, 2 Pellick, 3 REG, 4 change CT, 5 change REG
    int boxes;
  } cases[] = {{Mode::Dolmar, 0, 1}, {Mode::Normal, 1, 1}, {Mode::Normal, 2, 1},
               {Mode::Dolmar, 3, 0}, {Mode::Dolmar, 4, 1}, {Mode::Dolmar, 5, 0}};
  for (const Case& c : cases) {
    ScopedBrokerMode mode(c.mode);
    boxes = 0;
    CString cmd = "keep", code = "same";
    ETradeFieldErr err = eFieldOK;
    switch (c.builder) {
      case 0: err = NewOrderCT(cmd, code); break;
      case 1:
        err = h->MakeStkOrderCmdDolmarCT("9A95", "001", "1234567", '1', "2330", 'B', '0', 'M', "25", "1", 'N', '1',
                                         '0', cmd, code);
        break;
      case 2:
        err = h->MakeStkOrderCmdPellickCT("9A95", "001", "1234567", '1', "2330", 'B', '0', 'M', "25", "1", 'N', '0',
                                          cmd, code);
        break;
      case 3: err = h->MakeStkOrderCmdREGCT("9A95", "001", "1234567", '1', "2330", 'B', '0', "25", "1", cmd, code); break;
      case 4:
        err = h->MakeStkChangeCmdCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', '2', "25", "1", '0',
                                    cmd, code);
        break;
      case 5:
        err = h->MakeStkChangeCmdREGCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', "25", "1", cmd,
                                       code);
        break;
    }
    EXPECT_EQ(err, eFieldRegCode) << c.builder;
    EXPECT_EQ(cmd.str(), "keep") << c.builder;
    EXPECT_EQ(code.str(), "same") << c.builder;
    EXPECT_EQ(boxes, c.boxes) << c.builder;
  }
}

TEST_F(StockPackets, LayoutsByMode) {
  {
    ScopedBrokerMode mode(Mode::Pellick);
    CString cmd, code;
    ASSERT_EQ(h->MakeStkOrderCmdPellickCT("9A95", "001", "1234567", '1', "2330", 'B', '0', 'M', "25", "1", 'N', '0',
                                          cmd, code),
              eFieldOK);
    ASSERT_EQ(cmd.GetLength(), 96);
    EXPECT_EQ(cmd.str()[70], '0');
    EXPECT_EQ(cmd.str()[89], 'M');
    EXPECT_EQ(cmd.str().substr(35, 6), "000054");
    // The Pellick source address: S, the socket index mod 1000, "_", the address's last ten.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "S%03d_", h->GetSocketIndex() % 1000);
    EXPECT_EQ(cmd.str().substr(16, 15), std::string(prefix) + "127.0.0.1 ");
    h->SetLocalIP("192.168.100.200");
    ASSERT_EQ(h->MakeStkOrderCmdPellickCT("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25", "1", 'N', '0',
                                          cmd, code),
              eFieldOK);
    EXPECT_EQ(cmd.str().substr(21, 10), "68.100.200");
    // The normal layout keeps its own 95 bytes in this mode.
    ASSERT_EQ(h->MakeStkOrderCmd("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25", "1", 'N', cmd, code),
              eFieldOK);
    EXPECT_EQ(cmd.GetLength(), 95);
    EXPECT_EQ(cmd.str().substr(35, 6), "000053");
  }
  {
    ScopedBrokerMode mode(Mode::Dolmar);
    CString cmd, code;
    ASSERT_EQ(h->MakeStkOrderCmdDolmarCT("9A95", "001", "1234567", '1', "2330", 'S', '0', 'M', "25", "1", 'N', '2',
                                         '3', cmd, code),
              eFieldOK);
    ASSERT_EQ(cmd.GetLength(), 95);
    EXPECT_EQ(code.str(), "1011");
    EXPECT_EQ(cmd.str()[70], '3');
    EXPECT_EQ(cmd.str()[89], '2');
    EXPECT_EQ(cmd.str()[90], '3');
    EXPECT_EQ(cmd.str()[94], '\x03');
    // The first older form: a market order needs no price here.
    ASSERT_EQ(h->MakeStkOrderCmd("9A95", "001", "1234567", '1', "2330", 'B', '0', 'M', "", "1", 'N', cmd, code),
              eFieldOK);
    EXPECT_EQ(cmd.str().substr(72, 7), "       ");
    EXPECT_EQ(h->MakeStkOrderCmd("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "", "1", 'N', cmd, code),
              eFieldOrderPrice);
  }
  {
    CString cmd, code;
    VeskConfig::CGlobalSetting::Instance().EnableDayTradeSell(TRUE);
    ASSERT_EQ(h->MakeStkOrderCmd("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25", "1", 'N', cmd, code),
              eFieldOK);
    VeskConfig::CGlobalSetting::Instance().EnableDayTradeSell(FALSE);
    EXPECT_EQ(code.str(), "1110");
    EXPECT_EQ(cmd.str().substr(31, 4), "1110");
  }
}

TEST_F(StockPackets, RegisterAndChangeLayouts) {
  CString cmd, code;
  ASSERT_EQ(h->MakeRegisterCmd("E001", "pw1234", "9A95", "S1", "F1", cmd, code), eFieldOK);
  ASSERT_EQ(cmd.GetLength(), 70);
  EXPECT_EQ(code.str(), "1001");
  EXPECT_EQ(cmd.str().substr(41, 28), "E001   pw12349A95   S1  F1  ");
  EXPECT_EQ(h->MakeRegisterCmd("E001", "pw12345", "9A95", "S1", "F1", cmd, code), eFieldPassword);
  // The register password never reaches a log line, the raw reply included.
  EXPECT_EQ(TradeStockSocket::TextForLog("1001", cmd).str().substr(41, 14), "E001   ******9");
  EXPECT_EQ(TradeStockSocket::TextForLog("1111", cmd).str().substr(48, 6), "pw1234");

  ASSERT_EQ(h->MakeStkChangeCmdCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', '1', "25.5", "2",
                                  '0', cmd, code),
            eFieldOK);
  EXPECT_EQ(cmd.str(), std::string("\x02R0001       400127.0.0.1      1120000054") +
                           "9A95   001    31234567A000112330  0BM      25.5     20\x03");
  EXPECT_EQ(h->MakeStkChangeCmdCT("9A95", "001", '3', "1234567", "A00012", '1', "2330", 'B', '0', '1', "25", "2", '0',
                                  cmd, code),
            eFieldOrderNo);
  {
    ScopedBrokerMode mode(Mode::Dolmar);
    ASSERT_EQ(h->MakeStkChangeCmdDolmarCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', '1', "25",
                                          "2", '0', 'N', cmd, code),
              eFieldOK);
    ASSERT_EQ(cmd.GetLength(), 97);
    EXPECT_EQ(cmd.str().substr(93, 4), "N10\x03");
  }
  {
    ScopedBrokerMode mode(Mode::Pellick);
    ETradeFieldErr result = eFieldOK;
    char tradeType = '1';
    CString unused;
    // A missing commodity builds nothing and leaves the result alone.
    result = eFieldStockId;
    cmd = "keep";
    h->DoMakeChangePriceCmd(nullptr, tradeType, result, "9A95", "001", "1234567", "A0001", "2330", 'B', '0', "26", "1",
                            cmd, code, '0', unused);
    EXPECT_EQ(result, eFieldStockId);
    EXPECT_EQ(cmd.str(), "keep");
    ASSERT_EQ(h->MakeStkChangeCmdPellickCT("9A95", "001", '4', "1234567", "A0001", '1', "2330", 'B', '0', '0', "26",
                                           "1", '0', 'N', cmd, code),
              eFieldOK);
    ASSERT_EQ(cmd.GetLength(), 96);
    EXPECT_EQ(cmd.str().substr(93, 3), "N\x03 ");
    EXPECT_EQ(code.str(), "1012");
  }
  char tradeType = '3';
  ETradeFieldErr result = eFieldOrderNo;
  h->DoMakeStkChangeCmd_REG('3', tradeType, result, "9A95", "001", "1234567", "A0001", "2330", 'B', '0', "25", "2",
                            cmd, code);
  EXPECT_EQ(result, eFieldOK);
  EXPECT_EQ(tradeType, '2');
  ASSERT_EQ(cmd.GetLength(), 146);
  EXPECT_EQ(cmd.str()[73], '2');
  EXPECT_EQ(code.str(), "1140");
}

// The two change entry points pick the builder by the stock's market and the broker interface:
// each packet's code, length, change kind, converted price flag and log line.
TEST_F(StockPackets, ChangeEntryPointsRouteByMarketAndMode) {
  Platform::VirtualClock clock(1700000000000LL);  // 2023-11-15 in Taipei
  VeskTest::UseTaipeiTime();
  CDataLibSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start());
  const CVeskCommodity* listed = session.Add(eMarketTSE, "2330");
  const CVeskCommodity* reg = session.Add(eMarketREG, "7777");
  ASSERT_TRUE(listed && reg);
  const std::string head = "20231115,PUSHTIME,,      9A95,       001,";
  struct Case {
    Mode mode;
    const CVeskCommodity* commodity;
    bool price;  // DoMakeChangePriceCmd, else DoMakeStkChangeCmd with kind '3'
    const char* code;
    int length;
    int kindAt;        // offset of the change kind
    int flagAt;        // offset of the converted price flag, -1 without one
    char flag;         // what price flag '1' becomes
    const char* tail;  // the log line after the quantity
  } cases[] = {
      {Mode::Normal, listed, false, "1120", 96, 55, 77, 'M', ",N,0,1"},
      {Mode::Normal, listed, true, "1120", 96, 55, 77, 'M', ",N,0,1"},
      {Mode::Dolmar, listed, false, "1012", 97, 55, 94, '1', ",N,0,1"},
      {Mode::Pellick, listed, true, "1012", 96, 55, -1, 0, ",N,0,1"},
      {Mode::Normal, reg, false, "1140", 146, 72, -1, 0, ",N,0,2"},
      {Mode::Pellick, reg, true, "1140", 146, 72, -1, 0, ",N,0,2"},
  };
  for (const Case& c : cases) {
    ScopedBrokerMode mode(c.mode);
    char tradeType = '3';
    ETradeFieldErr result = eFieldStockId;
    CString cmd, code, unused;
    if (c.price)
      h->DoMakeChangePriceCmd(c.commodity, tradeType, result, "9A95", "001", "1234567", "A0001", "2330", 'B', '0', "25",
                              "2", cmd, code, '1', unused);
    else
      h->DoMakeStkChangeCmd('3', c.commodity, tradeType, result, "9A95", "001", "1234567", "A0001", "2330", 'B', '0',
                            '1', "25", "2", cmd, code);
    const std::string name = std::string(c.code) + (c.price ? " price" : " cancel");
    ASSERT_EQ(result, eFieldOK) << name;
    EXPECT_EQ(code.str(), c.code) << name;
    ASSERT_EQ(cmd.GetLength(), c.length) << name;
    EXPECT_EQ(cmd.str().substr(31, 4), c.code) << name;
    const char kind = c.price ? '4' : '3';
    EXPECT_EQ(cmd.str()[c.kindAt], kind) << name;
    if (c.flagAt >= 0) { EXPECT_EQ(cmd.str()[c.flagAt], c.flag) << name; }
    if (c.mode == Mode::Pellick && c.commodity == listed) { EXPECT_EQ(cmd.str().substr(93, 3), "N\x03 ") << name; }
    // A REG odd-lot order goes as trade type 2, and the caller's variable says so.
    const char sentType = c.commodity == reg ? '2' : '3';
    EXPECT_EQ(tradeType, sentType) << name;
    EXPECT_EQ(h->GetPendingOrderLogLine().str(), std::string("Change,") + head + kind + ",   1234567,     A0001," +
                                                     sentType + ",      2330,B,0,        25,     2" + c.tail)
        << name;
  }
  session.Stop();
}

TEST_F(StockPackets, ChangePriceFlagByMode) {
  EXPECT_EQ(CTradingStockHandler::ConvertChangeOrderPriceFlag('1'), 'M');
  EXPECT_EQ(CTradingStockHandler::ConvertChangeOrderPriceFlag('2'), '0');
  ScopedBrokerMode mode(Mode::Dolmar);
  EXPECT_EQ(CTradingStockHandler::ConvertChangeOrderPriceFlag('1'), '1');
  EXPECT_EQ(CTradingStockHandler::ConvertChangeOrderPriceFlag('3'), '2');
}

TEST(StockReplies, EveryParserTakesOneExactLength) {
  struct Case {
    const char* code;
    bool pellick, dolmar;
    int length;
  } cases[] = {{"1001", false, false, 139}, {"1011", false, false, 132}, {"1110", false, true, 138},
               {"1011", true, false, 138},  {"1012", false, false, 127}, {"1012", true, false, 138},
               {"1013", false, false, 156}, {"1014", false, false, 147}, {"1021", false, false, 140},
               {"1022", false, false, 147}, {"1024", false, false, 147}, {"1023", false, false, 152},
               {"1111", false, false, 138}, {"1120", false, false, 133}, {"1130", false, false, 149},
               {"1140", false, false, 150}};
  for (const Case& c : cases) {
    const StockPacket::SReplyLayout* layout = StockPacket::FindReplyLayout(c.code, c.pellick, c.dolmar);
    ASSERT_NE(layout, nullptr) << c.code;
    unsigned char record[256];
    std::memset(record, ' ', sizeof record);
    std::memcpy(record + 41, "00031", 5);
    CString slots[StockPacket::kReplySlots];
    EXPECT_FALSE(StockPacket::ParseReply(*layout, c.length - 1, record, slots)) << c.code;
    EXPECT_FALSE(StockPacket::ParseReply(*layout, c.length + 1, record, slots)) << c.code;
    EXPECT_TRUE(slots[0].IsEmpty());
    EXPECT_TRUE(StockPacket::ParseReply(*layout, c.length, record, slots)) << c.code;
    EXPECT_EQ(slots[0].str(), "00031") << c.code;
  }
  EXPECT_EQ(StockPacket::FindReplyLayout("1099", false, false), nullptr);
}

TEST(StockReplies, FieldsVolumesAndBig5Text) {
  unsigned char record[256] = {};
  std::memset(record, ' ', 138);
  std::memcpy(record + 41, "00000A1234000120", 16);
  std::memcpy(record + 57, "\xA9\x65\xB0\x55\xA6\xA8\xA5\x5C", 8);  // 委託成功 in Big5
  CString slots[StockPacket::kReplySlots];
  ASSERT_TRUE(StockPacket::ParseReply(StockPacket::ReplyLayout(StockPacket::eRep1111), 138, record, slots));
  EXPECT_EQ(slots[StockPacket::eSlotOrderNo].str(), "A1234");
  EXPECT_EQ(slots[StockPacket::eSlotVolume].str(), "120");
  EXPECT_EQ(slots[StockPacket::eSlotResultText].Left(12).str(), "委託成功");
  EXPECT_EQ(StockPacket::NormalizeNumber("      ").str(), "0");
  EXPECT_EQ(StockPacket::NormalizeNumber("12a").str(), "0");
}
