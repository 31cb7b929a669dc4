// The data manager: request texts (codes, labels, records, the account block) as the host peer
// receives them, and the decoder's patterns and table of codes driven with payloads directly.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRDM.h"
#include "OTRTestLines.h"
#include "OTRTestSupport.h"

using namespace KorvixOTRProtocol;
using OTRTest::Put;

namespace {

struct DecodedEvent {
  int event;
  int status;
  size_t count1 = 0, count2 = 0;
  std::string text;
  std::string account;
};

class OTRDecoder : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRDM::CreateInstance();
    dm = CKorvixOTRDM::Instance();
    dm->SetCommCB(&OTRDecoder::Record, this);
  }
  void TearDown() override {
    CKorvixOTRDM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    OTRFixture::TearDown();
  }
  static int Record(int event, int status, void* user, void* data, void* data2, void* data3) {
    auto* self = static_cast<OTRDecoder*>(user);
    DecodedEvent e{event, status};
    switch (event) {
      case 1:
      case 54: {
        auto* v = static_cast<std::vector<TStockOT>*>(data);
        e.count1 = v->size();
        if (!v->empty()) e.account = std::string(v->back().Account.view());
        break;
      }
      case 2: e.account = std::string(static_cast<TStockOT*>(data)->OrderNo.view()); break;
      case 5:
        e.account = std::string(static_cast<TSBCust*>(data)->Account.view());
        e.count1 = static_cast<std::vector<TStockOT>*>(data2)->size();
        e.count2 = static_cast<std::vector<TStockBalance>*>(data3)->size();
        break;
      case 11: e.count1 = static_cast<std::vector<TFutureBalance>*>(data)->size(); break;
      case 12:
        e.count1 = static_cast<std::vector<TFutureOT>*>(data)->size();
        e.count2 = static_cast<std::vector<TFutureBalance>*>(data2)->size();
        break;
      case 39: e.account = std::string(static_cast<T_CPAM*>(data)->Account.view()); break;
      case 29:
      case 30:
      case 31:
      case 32:
      case 34:
        e.text = std::string(static_cast<CString*>(data)->view());
        break;
      default: break;
    }
    self->events.push_back(e);
    return 1;
  }
  void Decode(const std::string& payload) {
    const CString text(payload);
    EXPECT_EQ(CKorvixOTRDM::SocketTalkCB(&text, dm), 1);
  }

  CKorvixOTRDM* dm = nullptr;
  std::vector<DecodedEvent> events;
};

std::string FutureBalanceLine(const std::string& account, int qty) {
  std::string l = OTRTest::Pieces({{0, "F001000"}, {7, account}, {13, "3"}, {14, "TXF    "}, {21, "202401"},
                                   {27, "B"}});
  char q[16];
  std::snprintf(q, sizeof q, "%8d", qty);
  Put(l, 28, q);
  Put(l, 36, "20240105");
  Put(l, 44, "ABCDEF");
  return l;
}

std::string Block(char stockFlag, char futureFlag, const std::string& account) {
  std::string b(82, ' ');
  b[0] = '1';
  b[1] = stockFlag;
  b.replace(2, 4, "9A95");
  b.replace(9, account.size(), account);
  b.replace(17, 6, "LOGPW1");
  b[27] = futureFlag;
  b.replace(28, 7, "F001000");
  b.replace(53, 3, "007");
  return b;
}

TEST_F(OTRDecoder, BatchesAndTheirStatuses) {
  const std::string so = "SO0\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'O', "A1") + "\r\nSO" +
                         OTRTest::StockLine("9A95   ", "123457", 'T', "A1") + "\r\n";
  Decode(so);
  Decode("so1");  // lower case code, status 1: no data
  Decode("SO0\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'O', "A2", 'B', "   100.50", "SUB0000001"));
  Decode("FB0\r\nFB" + FutureBalanceLine("654321", 3) + "\r\nFB9A95   \r\nFB" + FutureBalanceLine("654321", 4));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].event, 1);
  EXPECT_EQ(events[0].count1, 2u);
  EXPECT_EQ(events[0].account, "123457");
  EXPECT_EQ(events[1].event, 1);
  EXPECT_EQ(events[1].status, 1);
  EXPECT_EQ(events[1].count1, 0u);
  EXPECT_EQ(events[2].event, 54);  // a sub-account batch
  EXPECT_EQ(events[3].event, 11);
  EXPECT_EQ(events[3].count1, 2u);  // the short line is skipped
  EXPECT_NE(AllLogs().find("此帳號需要輸入密碼"), std::string::npos);
}

TEST_F(OTRDecoder, EachLineIsAFreshRecord) {
  // The second line is too short for its order status: it must not keep the first line's fields.
  std::vector<TStockOT> got;
  dm->SetCommCB(
      [](int event, int, void* user, void* data, void*, void*) {
        if (event == 1) *static_cast<std::vector<TStockOT>*>(user) = *static_cast<std::vector<TStockOT>*>(data);
        return 1;
      },
      &got);
  Decode("SO0\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'O', "A1") + "\r\nSO9A95   6543210T");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].Account, "654321");
  EXPECT_TRUE(got[1].OrderNo.IsEmpty());
  EXPECT_TRUE(got[1].Symbol.IsEmpty());
  EXPECT_EQ(got[1].Num32, 0);
}

TEST_F(OTRDecoder, MixedRealTimeAndSingleRecords) {
  std::string customer;
  Put(customer, 0, "9A95   123456NAME");
  const std::string position = OTRTest::Pieces({{0, "9A95   1234565"}, {14, "2330  "}});
  Decode("SI0\r\nSE" + customer + "\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'O', "A1") + "\r\nSB" + position +
         "\r\nSXjunk\r\n");
  Decode("FR0\r\nFB" + FutureBalanceLine("654321", 1) + "\r\nFB" + FutureBalanceLine("654321", 2));
  Decode("RS0\r\nRS" + OTRTest::StockLine("9A95   ", "123456", 'T', "Z9"));
  Decode("RS0\r\nRS9A95");  // does not parse: nothing
  Decode("RV0\r\nVM9A95   1234565");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].event, 5);
  EXPECT_EQ(events[0].account, "123456");
  EXPECT_EQ(events[0].count1, 1u);
  EXPECT_EQ(events[0].count2, 1u);
  EXPECT_EQ(events[1].event, 12);
  EXPECT_EQ(events[1].count1, 0u);
  EXPECT_EQ(events[1].count2, 2u);
  EXPECT_EQ(events[2].event, 2);
  EXPECT_EQ(events[2].account, "Z9");
  EXPECT_EQ(events[3].event, 39);
  EXPECT_EQ(events[3].account, "123456");
}

// A damaged line (bytes 0xFF where the symbol or the order number stands) is no record: refused
// with a log line, the good lines of the same batch and the next push taken as ever.
TEST_F(OTRDecoder, ALineWhoseSymbolOrOrderNumberIsNotTextIsRefusedAndTheLinesAfterItAreTaken) {
  std::vector<TStockOT> got;
  dm->SetCommCB(
      [](int event, int, void* user, void* data, void*, void*) {
        auto& out = *static_cast<std::vector<TStockOT>*>(user);
        if (event == 1) out = *static_cast<std::vector<TStockOT>*>(data);
        if (event == 2) out.push_back(*static_cast<TStockOT*>(data));
        return 1;
      },
      &got);
  std::string badSymbol = OTRTest::StockLine("9A95   ", "123456", 'O', "A0951");
  badSymbol.replace(24, 6, std::string(6, '\xFF'));
  const std::string badNumber = OTRTest::StockLine("9A95   ", "123456", 'O', std::string(8, '\xFF'));
  Decode("SO0\r\nSO" + badSymbol + "\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'O', "A0001") + "\r\nSO" +
         badNumber + "\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'T', "A0001") + "\r\n");
  ASSERT_EQ(got.size(), 2u) << "only the good lines are records";
  EXPECT_EQ(CString(got[0].OrderNo).Trim(), "A0001");
  EXPECT_EQ(got[1].RecKind, 'T');
  got.clear();
  Decode("RS0\r\nRS" + badSymbol);
  Decode("RS0\r\nRS" + badNumber);
  EXPECT_TRUE(got.empty()) << "a pushed damaged line is no order";
  Decode("RS0\r\nRS" + OTRTest::StockLine("9A95   ", "123456", 'T', "A0002"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(CString(got[0].OrderNo).Trim(), "A0002");
  const std::string logs = AllLogs();
  size_t refused = 0;
  for (size_t at = logs.find("商品代號或委託書號不是可辨識的文字"); at != std::string::npos;
       at = logs.find("商品代號或委託書號不是可辨識的文字", at + 1))
    ++refused;
  EXPECT_EQ(refused, 4u) << logs;
}

// A number column that holds no number (bytes 0xFF where a quantity or price stands) is a damaged
// line too: refused with a log line, not taken as an order of some other quantity or no price.
// Blank columns, signs and decimal points are numbers as the host writes them.
TEST_F(OTRDecoder, ALineWhoseNumberColumnIsNotANumberIsRefused) {
  std::vector<int> got;  // the events of the records taken
  dm->SetCommCB(
      [](int event, int, void* user, void* data, void*, void*) {
        auto& out = *static_cast<std::vector<int>*>(user);
        if (event == 1) out.insert(out.end(), static_cast<std::vector<TStockOT>*>(data)->size(), 1);
        if (event == 2 || event == 13) out.push_back(event);
        return 1;
      },
      &got);
  const std::string stock = OTRTest::StockLine("9A95   ", "123456", 'O', "A0952");
  const std::string future = OTRTest::Pieces({{0, "F001000654321"}, {13, "3OF0001 TXF    202401"}, {189, " "}});
  struct Case {
    const char* name;
    const char* code;
    const std::string& line;
    size_t column;
    std::string bytes;
    bool taken;
  };
  const Case cases[] = {
      {"stock first quantity", "RS", stock, 32, std::string(7, '\xFF'), false},
      {"stock second quantity", "RS", stock, 39, std::string(7, '\xFF'), false},
      {"stock price", "RS", stock, 46, std::string(10, '\xFF'), false},
      {"stock amount", "RS", stock, 56, std::string(16, '\xFF'), false},
      {"stock number 107", "RS", stock, 107, std::string(7, '\xFF'), false},
      {"stock quantity", "RS", stock, 114, std::string(7, '\xFF'), false},
      {"one byte of the price", "RS", stock, 49, "\xFF", false},
      {"two points", "RS", stock, 46, "  10.0.50 ", false},
      {"a sign alone", "RS", stock, 114, "      -", false},
      {"future quantity", "RF", future, 54, std::string(4, '\xFF'), false},
      {"future price", "RF", future, 44, std::string(10, '\xFF'), false},
      {"blank price", "RS", stock, 46, std::string(10, ' '), true},
      {"signed quantity", "RS", stock, 114, "-000002", true},
      {"signed price", "RS", stock, 46, "   +100.5 ", true},
      {"future with blank numbers", "RF", future, 54, "    ", true},
  };
  size_t refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.line;
    line.replace(c.column, c.bytes.size(), c.bytes);
    got.clear();
    Decode(std::string(c.code) + "0\r\n" + c.code + line);
    EXPECT_EQ(got.size(), c.taken ? 1u : 0u);
    refused += c.taken ? 0 : 1;
  }
  // In a batch only the damaged line goes; the lines around it are records.
  std::string bad = stock;
  bad.replace(114, 7, std::string(7, '\xFF'));
  got.clear();
  Decode("SO0\r\nSO" + stock + "\r\nSO" + bad + "\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'T', "A0952") +
         "\r\n");
  EXPECT_EQ(got, (std::vector<int>{1, 1}));
  ++refused;
  const std::string logs = AllLogs();
  size_t logged = 0;
  for (size_t at = logs.find("數量或價格欄位不是數字"); at != std::string::npos; at = logs.find("數量或價格欄位不是數字", at + 1))
    ++logged;
  EXPECT_EQ(logged, refused) << logs;
}

// Every report code raises its own event; a reply without data (status 1) is enough for all but
// the real-time records, which need a line that parses.
TEST_F(OTRDecoder, EachCodeRaisesItsEvent) {
  std::vector<int> got;
  dm->SetCommCB(
      [](int event, int, void* user, void*, void*, void*) {
        static_cast<std::vector<int>*>(user)->push_back(event);
        return 1;
      },
      &got);
  struct Case {
    const char* code;
    int event;
  };
  const Case cases[] = {{"SO", 1},  {"SG", 6},  {"SI", 5},  {"SE", 8},  {"SP", 9},  {"FS", 10}, {"FB", 11},
                        {"FR", 12}, {"FA", 52}, {"FU", 53}, {"OO", 17}, {"OB", 19}, {"OD", 20}, {"KD", 41},
                        {"KB", 45}, {"KR", 46}, {"VO", 38}, {"VM", 39}, {"VA", 47}, {"CS", 25}, {"SS", 40},
                        {"SH", 50}, {"SF", 51}, {"SR", 55}, {"ST", 56}, {"WA", 30}, {"WB", 30}, {"KW", 30},
                        {"KA", 31}, {"WF", 32}, {"WG", 32}, {"KK", 33}, {"PS", 23}, {"US", 23}, {"PF", 24},
                        {"UF", 24}, {"AP", 37}, {"RS", -1}, {"RF", -1}, {"RO", -1}, {"RK", -1}, {"RV", -1},
                        {"CF", -1}, {"LT", -1}};
  for (const Case& c : cases) {
    got.clear();
    Decode(std::string(c.code) + "1");
    if (c.event < 0)
      EXPECT_TRUE(got.empty()) << c.code;
    else
      EXPECT_EQ(got, std::vector<int>{c.event}) << c.code;
  }
  // The real-time records, each with a line of its own kind.
  const std::string futureLine = OTRTest::Pieces({{0, "F001000654321"}, {13, "3OF0001 TXF    202401"}, {189, " "}});
  const std::string optionLine = OTRTest::Pieces({{0, "F001000654321"}, {13, "3OO0001 TXO09000A4"}, {201, " "}});
  const std::string foreignLine = OTRTest::Pieces({{0, "09A95   654321"}, {14, "5O1"}, {333, " "}});
  const Case pushed[] = {{"RF", 13}, {"RO", 18}, {"RK", 42}};
  const std::string lines[] = {futureLine, optionLine, foreignLine};
  for (size_t i = 0; i < std::size(pushed); ++i) {
    got.clear();
    Decode(std::string(pushed[i].code) + "0\r\n" + pushed[i].code + lines[i]);
    EXPECT_EQ(got, std::vector<int>{pushed[i].event}) << pushed[i].code;
  }
  got.clear();
  Decode("RV0\r\nVA9A95   1234565");
  Decode("CF1\r\nCF" + std::string(46, ' '));
  EXPECT_EQ(got, (std::vector<int>{47, 26}));
}

TEST_F(OTRDecoder, LoginReplySetsTheStateAndTheWarningAccounts) {
  Decode("LO0\r\nLO" + Block('T', 'F', "00123456") + "\r\nLWS019A95   654321WARNPW\r\nLWF01F001000777777FPW\r\n");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event, 34);
  EXPECT_EQ(events[1].event, 29);
  EXPECT_EQ(events[1].text, "登入成功");
  EXPECT_EQ(dm->IsLogin(), 1);
  EXPECT_EQ(dm->IsStockLogin(), 1);
  EXPECT_EQ(dm->IsFutureLogin(), 0);
  EXPECT_EQ(dm->getDefAcntInfo().StockAccount, "00123456");
  auto* am = CKorvixOTRAutoNotifyAM::Instance();
  EXPECT_TRUE(am->isAutoNotifyAccount('S', "654321"));
  EXPECT_TRUE(am->isAutoNotifyAccount('B', "654321"));
  EXPECT_TRUE(am->isAutoNotifyAccount('F', "777777"));

  events.clear();
  dm->Logout();
  Decode("LO0\r\nLO" + Block('F', 'F', "00123456"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].text, "登入失敗");
  EXPECT_EQ(dm->IsLogin(), 0);
  events.clear();
  Decode("LO2\r\nLO" + Block('T', 'T', "00123456"));  // status above 1: no event
  EXPECT_TRUE(events.empty());
}

TEST_F(OTRDecoder, AccountBlockQueriesAndWarningResults) {
  Decode("SS0\r\nSS" + Block('T', 'F', "00999999"));
  EXPECT_EQ(dm->getStopFinanceInfo().StockAccount, "00999999");
  Decode("SR1\r\nSR" + Block('T', 'F', "00888888"));  // status 0 only
  EXPECT_TRUE(dm->getREGBasePriceInfo().StockAccount.IsEmpty());
  Decode("WA0xyz");
  Decode("KA1abc");
  Decode("WG0");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].event, 40);
  EXPECT_EQ(events[1].event, 55);
  EXPECT_EQ(events[2].event, 30);
  EXPECT_EQ(events[2].text, "0xyz");
  EXPECT_EQ(events[3].event, 31);
  EXPECT_EQ(events[3].text, "");  // only with status 0
  EXPECT_EQ(events[4].event, 32);
}

TEST_F(OTRDecoder, LogoutIsIgnoredAndUnknownCodesAreLoggedMasked) {
  Decode("LT0\r\n");
  EXPECT_TRUE(events.empty());
  const std::string logsBefore = AllLogs();
  EXPECT_EQ(logsBefore.find("未處理的資料"), std::string::npos);
  Decode("QQ0\r\nQQsomething");
  EXPECT_TRUE(events.empty());
  EXPECT_NE(AllLogs().find("未處理的資料=QQ0"), std::string::npos);
  const CString text("SO0");
  EXPECT_EQ(CKorvixOTRDM::SocketTalkCB(&text, nullptr), 0);
}

// ---- requests, as the host receives them ----

class OTRRequests : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    ASSERT_TRUE(StartPeer());
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRDM::CreateInstance();
    dm = CKorvixOTRDM::Instance();
    ASSERT_TRUE(Platform::PumpUntil([&] { return dm->IsSocketConnected() != 0; }));
  }
  void TearDown() override {
    CKorvixOTRDM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    OTRFixture::TearDown();
  }
  // Sends what is queued and returns the request texts (sequence number removed).
  std::vector<std::string> Sent(size_t count) {
    for (size_t i = 0; i < count + 1; ++i) Platform::AdvanceClockAndPump(clock, 50);
    Platform::PumpUntil([&] { return PeerRequests().size() >= count; });
    std::vector<std::string> out;
    for (const std::string& r : PeerRequests()) out.push_back(r.substr(8));
    return out;
  }
  CKorvixOTRDM* dm = nullptr;
};

TEST_F(OTRRequests, CodesRecordsAndBlocks) {
  dm->GetData(1, "123456", "", 0);            // SO with the employee number
  dm->GetData(54, "123456SUBACCOUNT", "", 0);  // split p1
  dm->GetData(52, "777777", "ignored", 0);     // customer extension copy with its futures account
  dm->GetData(99, "000001", "", 0);            // unknown kind: block only
  dm->ChangePwd(25, "123456", "old", "new");   // not a password kind: nothing
  dm->InsWarnAcnt('S', " 654321 ", " pw ");
  const std::vector<std::string> sent = Sent(5);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].substr(0, 2), "SO");
  EXPECT_EQ(sent[0].size(), 84u);
  EXPECT_EQ(sent[0].substr(2 + 53, 3), "007");
  EXPECT_EQ(sent[0].substr(2 + 56, 6), "123456");
  EXPECT_EQ(sent[1].substr(2 + 56, 6), "123456");
  EXPECT_EQ(sent[1].substr(2 + 72, 10), "SUBACCOUNT");
  EXPECT_EQ(sent[2].substr(0, 2), "FA");
  EXPECT_EQ(sent[2].substr(2 + 35, 8), "777777  ");
  EXPECT_EQ(sent[3].size(), 82u);
  EXPECT_EQ(sent[4].substr(0, 2), "WA");
  EXPECT_EQ(sent[4].substr(2 + 56, 6), "654321");
  EXPECT_EQ(sent[4].substr(2 + 62, 10), "pw        ");
  const std::string logs = AllLogs();
  EXPECT_NE(logs.find("送出 [查詢現貨委託成交(SO)] 123456"), std::string::npos);
  EXPECT_NE(logs.find("送出 [子帳號現貨委託成交(SO)] 123456"), std::string::npos);
}

// Every request kind as the host receives it: its code, and p1 in the record the kind names.
TEST_F(OTRRequests, EachKindLeavesWithItsCode) {
  struct Case {
    int kind;
    const char* code;
  };
  const Case cases[] = {{1, "SO"},  {3, "RA"},  {4, "RF"},  {5, "SI"},  {6, "SG"},  {8, "SE"},  {9, "SP"},
                        {10, "FS"}, {11, "FB"}, {12, "FR"}, {15, "RB"}, {16, "RG"}, {17, "OO"}, {19, "OB"},
                        {20, "OD"}, {23, "PS"}, {24, "PF"}, {25, "CS"}, {26, "CF"}, {28, "LT"}, {38, "VO"},
                        {39, "VM"}, {40, "SS"}, {41, "KD"}, {43, "KW"}, {44, "KF"}, {45, "KB"}, {46, "KR"},
                        {47, "VA"}, {48, "VL"}, {49, "VT"}, {50, "SH"}, {51, "SF"}, {53, "FU"}, {55, "SR"},
                        {56, "ST"}, {2, ""},    {7, ""}};
  for (const Case& c : cases) dm->GetData(c.kind, "246810", "", 0);
  const size_t count = std::size(cases);
  const std::vector<std::string> sent = Sent(count);
  ASSERT_EQ(sent.size(), count);
  for (size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    const size_t codeLength = std::strlen(c.code);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(sent[i].substr(0, codeLength), c.code);
    ASSERT_EQ(sent[i].size(), codeLength + 82);
    const std::string block = sent[i].substr(codeLength);
    if (c.kind == 53)
      EXPECT_EQ(block.substr(35, 8), "246810  ");  // the customer extension asks by its futures account
    else
      EXPECT_EQ(block.substr(56, 6), "246810");
    // Only the kinds that name it carry the employee number.
    EXPECT_EQ(block.substr(53, 3), c.kind == 1 || c.kind == 5 ? "007" : "000");
  }
}

// With a password the label names it; without one the label is the plain query.
TEST_F(OTRRequests, APasswordPicksThePasswordLabel) {
  dm->GetData(6, "123456", " ", 0);
  dm->GetData(11, "123456", "pw", 0);
  Sent(2);
  const std::string logs = AllLogs();
  EXPECT_NE(logs.find("送出 [查詢現貨庫存(SG)] 123456"), std::string::npos) << logs;
  EXPECT_NE(logs.find("送出 [期貨庫存密碼(FB)] 123456"), std::string::npos) << logs;
}

TEST_F(OTRRequests, EmployeeNumberAboveThreeDigitsRefusesTheRequest) {
  VeskConfig::CGlobalSettingTestLoader::SetEmpNo(1234);
  dm->GetData(1, "123456", "", 0);
  dm->GetData(6, "123456", "", 0);  // no employee number: leaves
  const std::vector<std::string> sent = Sent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "SG");
  EXPECT_NE(AllLogs().find("拒絕送出 [SO]"), std::string::npos);
}

TEST_F(OTRRequests, LogoutSendsTheAccountAndClearsIt) {
  peer.Control("loginflags T");
  TMAcntInfo info;
  info.IdKind = "1";
  info.StockBrokerId = "9A95";
  info.StockAccount = "123456";
  info.StockPassword = "pw";
  dm->Logon(info);
  Sent(1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return dm->IsLogin() != 0; }));
  dm->Logout();
  const std::vector<std::string> sent = Sent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].substr(0, 2), "LT");
  EXPECT_EQ(sent[1].substr(2 + 9, 8), "123456  ");
  EXPECT_EQ(dm->IsLogin(), 0);
  EXPECT_TRUE(dm->getMAcntInfo().StockAccount.IsEmpty());
  EXPECT_EQ(dm->getMAcntInfo().StockBrokerId, "9A95");
  EXPECT_EQ(dm->getMAcntInfo().FutureBrokerId, "F001000");
}

}  // namespace
