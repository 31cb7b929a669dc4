// The sub-brokerage balance and order reports over the report client's real path: the report-host
// peer answers "KB", "KR" and "KD" (holding and order lines written from the host's layouts) and
// pushes "RK"; quotes are written in the data library under the foreign quote symbols.
#include <algorithm>
#include <list>
#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixOTRBBReport.h"
#include "CKorvixOTRBOReport.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "DateTimeTextFormat.h"
#include "platform/Recording.h"

namespace {

// One sub-brokerage order or trade line ("KD", "RK").
struct SSubBrokerageLine {
  char market = '0';
  char kind = 'O';
  char orderKind = '1';
  std::string orderNo = "B00000000001";
  std::string symbol = "00005";
  double price = 12.5;
  char side = 'B';
  int qty = 1000;
  double amount = 0;
  std::string time = "10:00:00";
  std::string marketName = "HKSE";
  std::string name;
  std::string account = "123456";
};

std::string SubBrokerageLine(const SSubBrokerageLine& s) {
  using OTRTest::Put;
  std::string l;
  Put(l, 0, std::string(1, s.market));
  Put(l, 1, "9A95   ");
  Put(l, 8, s.account);
  Put(l, 14, "5");
  Put(l, 15, std::string(1, s.kind));
  Put(l, 16, std::string(1, s.orderKind));
  Put(l, 17, s.orderNo + std::string(14 - std::min<size_t>(14, s.orderNo.size()), ' '));
  Put(l, 31, " ");
  Put(l, 32, s.symbol + std::string(20 - std::min<size_t>(20, s.symbol.size()), ' '));
  Put(l, 52, "TXT520");
  Put(l, 58, " ");
  Put(l, 59, OTRTest::Num(s.price, 10, 3));
  Put(l, 69, std::string(1, s.side));
  Put(l, 70, "0");
  Put(l, 71, " ");
  Put(l, 72, OTRTest::Int(s.qty, 8));
  Put(l, 80, OTRTest::Int(s.qty, 8));
  Put(l, 88, OTRTest::Int(0, 8));
  Put(l, 96, OTRTest::Num(s.amount, 15, 2));
  Put(l, 111, std::string(107, ' '));
  Put(l, 218, "  ");
  Put(l, 220, "  ");
  Put(l, 222, "TXT22200");
  Put(l, 230, s.time);
  Put(l, 238, "TXT2380");
  Put(l, 245, "TXT2450");
  Put(l, 252, std::string(16, ' '));
  Put(l, 268, std::string(16, ' '));
  Put(l, 284, s.marketName + std::string(10 - std::min<size_t>(10, s.marketName.size()), ' '));
  Put(l, 294, s.name + std::string(40 - std::min<size_t>(40, s.name.size()), ' '));
  return l;
}

using OTRTest::SubBrokerageHoldingLine;

std::string SubBrokerageCustomerLine() { return OTRTest::BalanceHeadLine("測試客戶    ", "00", 0, 0, 0, 0); }

class SubBrokerageReportFixture : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    std::list<VeskConfig::SSUB_MARKET_INFO> markets{{"綜合", -1}, {"香港", 0}, {"上海", 2}};
    VeskConfig::CGlobalSetting::Instance().SetOTRSubMatket(markets);
    CVeskCommodity* hk = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, 0x00770001u, "5.HK", "匯豐", "5.HK", "", 3, &hk));
    AddStock(eMarketTSE, "600000.SH", "滬豐");
    AddStock(eMarketTSE, "700.HK", "港晶");
  }
  void TearDown() override {
    if (balance.GetSafeHwnd()) balance.DestroyWindow();
    if (orders && orders->GetSafeHwnd()) orders->DestroyWindow();
    VeskConfig::CGlobalSetting::Instance().SetOTRSubMatket({});
    Fixture::TearDown();
  }
  void MakeBalance(int dataType) {
    ASSERT_TRUE(balance.Create(CRect(0, 0, 880, 300), &panel, 77));
    balance.CreateColumns();
    balance.SetDataType(dataType);
  }
  // The report takes the market list when it is made.
  void MakeOrders() {
    orders = std::make_unique<CKorvixOTRBOReport>();
    ASSERT_TRUE(orders->Create(CRect(0, 0, 880, 300), &panel, 78));
    orders->CreateColumns();
    orders->SetALL(2, 1, 0);
  }
  void ReplyHoldings(const std::vector<std::string>& lines, int status = 0) {
    std::vector<std::string> all{SubBrokerageCustomerLine()};
    all.insert(all.end(), lines.begin(), lines.end());
    Reply("KB", status, status == 0 ? all : std::vector<std::string>{});
  }
  void ReplyRealTime(const std::vector<std::string>& holdings) {
    std::string reply = "KR0\r\nKE" + SubBrokerageCustomerLine() + "\r\n";
    for (const std::string& h : holdings) reply += "KB" + h + "\r\n";
    ASSERT_EQ(peer.Control("reply KR " + Hex(reply)), std::vector<std::string>{"ok"});
  }
  int ColumnOf(CKorvixOTRPageListCtrl& list, const char* caption) {
    return DataCtrlTest::HeaderColumn(list.GetHeaderCtrl(), caption);
  }
  void Trade(const char* symbol, int32_t price) {
    CVeskCommodity* c = ChangeOrderTest::CommodityOf(symbol);
    ASSERT_NE(c, nullptr);
    auto& trade =
        ChangeOrderTest::QuoteRecord<VeskDataGroup::CCommonPriceVolumeData>(c, VeskDataGroup::eCommonPriceVolumeData);
    trade.TradePrice = price;
    trade.PriceStatus = 2;
    ChangeOrderTest::Announce(c, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (const auto& r : Requests()) out.push_back(r.code);
    return out;
  }

  CKorvixOTRBBReport balance;
  std::unique_ptr<CKorvixOTRBOReport> orders;
};

// ---- balance report --------------------------------------------------------------------------

TEST_F(SubBrokerageReportFixture, SubBrokerageReportBalanceRowsSymbolsAndPrices) {
  MakeBalance(0);
  ReplyHoldings({SubBrokerageHoldingLine("HKSE", "00005", 400), SubBrokerageHoldingLine("HKSE", "00005", 600)});
  balance.UserEnter("123456");
  ASSERT_TRUE(WaitNext(45));
  ASSERT_TRUE(balance.IsAccActive());
  ASSERT_GE(balance.GetRowCount(), 1);
  const int symbol = ColumnOf(balance, "代號"), price = ColumnOf(balance, "現價");
  EXPECT_EQ(balance.CellText(0, symbol), "00005.HK ");
  EXPECT_EQ(CKorvixOTRBBReport::QuoteSymbol(balance.GetRecNo(0)), "5.HK");
  EXPECT_EQ(balance.CellText(0, ColumnOf(balance, "市場")), "HKSE");
  Trade("5.HK", 123456);
  // Three decimals are shown with two.
  EXPECT_EQ(balance.CellStyle(0, price).text, "123.45");
  // Sign-in registered the account for pushed orders (kind 43) after the query.
  const auto codes = Codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), "KW"), codes.end());
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportBalancePriceOnTheFirstRowOfASymbol) {
  MakeBalance(1);
  SSubBrokerageLine trade;
  trade.kind = 'T';
  trade.qty = 200;
  std::string reply = "KR0\r\nKE" + SubBrokerageCustomerLine() + "\r\nKB" +
                      SubBrokerageHoldingLine("HKSE", "00005", 400) + "\r\nKB" +
                      SubBrokerageHoldingLine("SSE", "600000", 1000) + "\r\nKB" +
                      SubBrokerageHoldingLine("HKSE", "00005", 300) + "\r\nKT" + SubBrokerageLine(trade) + "\r\n";
  ASSERT_EQ(peer.Control("reply KR " + Hex(reply)), std::vector<std::string>{"ok"});
  balance.UserEnter("123456");
  ASSERT_TRUE(WaitNext(46));
  ASSERT_GE(balance.GetRowCount(), 3);
  ASSERT_EQ(balance.GetRecNo(0).Symbol, balance.GetRecNo(1).Symbol) << "two rows of one symbol";
  Trade("5.HK", 12000);
  Trade("600000.SH", 1050);
  const int price = ColumnOf(balance, "現價");
  for (int row = 0; row < balance.GetRowCount(); ++row) {
    const bool first = row == 0 || balance.GetRecNo(row - 1).Symbol != balance.GetRecNo(row).Symbol;
    EXPECT_EQ(balance.CellStyle(row, price).text.IsEmpty(), !first) << row;
  }
  // A pushed order of this account reaches the real-time holdings.
  const int rows = balance.GetRowCount();
  SSubBrokerageLine more = trade;
  more.symbol = "00700";
  Push("RK", SubBrokerageLine(more), 42);
  EXPECT_EQ(balance.GetRowCount(), rows + 1);
}

// A price of a holding shown on a later page repaints its row there.
TEST_F(SubBrokerageReportFixture, SubBrokerageReportBalanceAPriceRepaintsItsRowOnThePageShown) {
  MakeBalance(0);
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back(SubBrokerageHoldingLine("HKSE", "00" + std::to_string(101 + i), 100));
  lines.push_back(SubBrokerageHoldingLine("SSE", "600000", 1000));
  ReplyHoldings(lines);
  balance.UserEnter("123456");
  ASSERT_TRUE(WaitNext(45));
  int row = -1;
  for (int r = 0; r < balance.GetRowCount(); ++r)
    if (CKorvixOTRBBReport::QuoteSymbol(balance.GetRecNo(r)) == "600000.SH") row = r;
  ASSERT_GE(row, 0);
  ChangeOrderTest::ShowLaterPageOf(balance, row);
  Trade("600000.SH", 1050);
  Platform::PumpUntilIdle();
  const CString price = balance.CellStyle(row, ColumnOf(balance, "現價")).text;
  ASSERT_FALSE(price.IsEmpty());
  EXPECT_NE(Platform::GetRecording(balance.GetSafeHwnd()).FindText(price.GetString()), nullptr);
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportBalanceYesterdayIgnoresPushedOrders) {
  MakeBalance(0);
  ReplyHoldings({SubBrokerageHoldingLine("HKSE", "00005", 400)});
  balance.UserEnter("123456");
  ASSERT_TRUE(WaitNext(45));
  const int rows = balance.GetRowCount();
  SSubBrokerageLine trade;
  trade.kind = 'T';
  trade.symbol = "00700";
  Push("RK", SubBrokerageLine(trade), 42);
  EXPECT_EQ(balance.GetRowCount(), rows);
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportBalanceNoHoldingsAndLeaving) {
  MakeBalance(0);
  ReplyHoldings({});
  balance.UserEnter("123456");
  EXPECT_EQ(balance.GetEnterStatusMsg(), "查詢中");
  ASSERT_TRUE(WaitNext(45));
  EXPECT_EQ(balance.GetEnterStatusMsg(), "查無資料");
  ClearRequests();
  // Another account: the one left is dropped (kind 4, and 44 for its pushed orders) before the query.
  balance.UserEnter("654321");
  const auto codes = Codes();
  const auto drop = std::find(codes.begin(), codes.end(), "RF");
  const auto dropOrders = std::find(codes.begin(), codes.end(), "KF");
  const auto query = std::find(codes.begin(), codes.end(), "KB");
  ASSERT_NE(drop, codes.end());
  ASSERT_NE(dropOrders, codes.end());
  ASSERT_NE(query, codes.end());
  EXPECT_LT(drop - codes.begin(), query - codes.begin());
  EXPECT_LT(dropOrders - codes.begin(), query - codes.begin());
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportBalanceCheckCharacterOneAboveAccepted) {
  MakeBalance(0);
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  ReplyHoldings({SubBrokerageHoldingLine("HKSE", "00005", 400)});
  if (check < '9') {
    balance.UserEnter(CString("123456") + static_cast<char>(check + 1));
    EXPECT_EQ(balance.GetEnterStatusMsg(), "查詢中");
  }
  const char wrong = check >= '8' ? '0' : static_cast<char>(check + 2);
  balance.UserEnter(CString("123456") + wrong);
  EXPECT_EQ(balance.GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_TRUE(balance.GetCurAcc().IsEmpty());
  EXPECT_EQ(balance.GetShownMessageCount(), 0) << "no box";
}

// ---- order report ----------------------------------------------------------------------------

// A price of an order's stock shown on a later page repaints its row there.
TEST_F(SubBrokerageReportFixture, SubBrokerageReportOrdersAPriceRepaintsItsRowOnThePageShown) {
  MakeOrders();
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) {
    SSubBrokerageLine other;
    other.symbol = "00" + std::to_string(101 + i);
    other.orderNo = "B0000000" + std::to_string(1000 + i);
    lines.push_back(SubBrokerageLine(other));
  }
  SSubBrokerageLine hk;
  hk.orderNo = "B00000009999";
  lines.push_back(SubBrokerageLine(hk));
  Reply("KD", 0, lines);
  orders->UserEnter("123456");
  ASSERT_TRUE(WaitNext(41));
  int row = -1;
  for (int r = 0; r < orders->GetRowCount(); ++r)
    if (CKorvixOTRBOReport::QuoteSymbol(orders->GetRecNo(r)) == "5.HK") row = r;
  ASSERT_GE(row, 0);
  ChangeOrderTest::ShowLaterPageOf(*orders, row);
  Trade("5.HK", 12000);
  Platform::PumpUntilIdle();
  const CString price = orders->CellStyle(row, ColumnOf(*orders, "現價")).text;
  ASSERT_FALSE(price.IsEmpty());
  EXPECT_NE(Platform::GetRecording(orders->GetSafeHwnd()).FindText(price.GetString()), nullptr);
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportOrdersMarketsWrapAndReload) {
  MakeOrders();
  SSubBrokerageLine hk, sh;
  sh.market = '2';
  sh.symbol = "600000";
  sh.orderNo = "B00000000002";
  sh.marketName = "SSE";
  Reply("KD", 0, {SubBrokerageLine(hk), SubBrokerageLine(sh)});
  orders->UserEnter("123456");
  ASSERT_TRUE(WaitNext(41));
  ASSERT_EQ(orders->GetMarketCount(), 3);
  auto sources = [&] {
    int n = 0;
    for (int row = 0; row < orders->GetRowCount(); ++row)
      if (orders->GetRecNo(row).RecKind == 'O') ++n;
    return n;
  };
  EXPECT_EQ(sources(), 2) << "market 0 is every market";
  EXPECT_EQ(orders->GoToMarket(3), 0);
  EXPECT_EQ(orders->GoToMarket(-1), 2);
  EXPECT_EQ(sources(), 1) << "Shanghai only";
  EXPECT_EQ(orders->GoToMarket(1), 1);
  EXPECT_EQ(sources(), 1);
  EXPECT_EQ(orders->GetMarketName(5), "");
  EXPECT_EQ(orders->GetMarketID(5), -1);
  EXPECT_EQ(orders->SetCurMarketIdx(7), 1);
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportOrdersCellsAndTotals) {
  MakeOrders();
  // Five digits with two leading zeros: looked up as the last three digits + ".HK".
  SSubBrokerageLine hk;
  hk.symbol = "00700";
  SSubBrokerageLine zero = hk;
  zero.orderNo = "B00000000003";
  zero.price = 0;
  Reply("KD", 0, {SubBrokerageLine(hk), SubBrokerageLine(zero)});
  orders->UserEnter("123456");
  ASSERT_TRUE(WaitNext(41));
  const int id = ColumnOf(*orders, "委託書號"), name = ColumnOf(*orders, "股名"), price = ColumnOf(*orders, "價位"),
            untraded = ColumnOf(*orders, "未");
  int first = -1, noPrice = -1, total = -1;
  for (int row = 0; row < orders->GetRowCount(); ++row) {
    const auto r = orders->GetRecNo(row);
    if (r.RecKind == 'P') total = row;
    else if (CString(r.OrderNo).Trim() == "B00000000001") first = row;
    else if (CString(r.OrderNo).Trim() == "B00000000003") noPrice = row;
  }
  ASSERT_GE(first, 0);
  ASSERT_GE(noPrice, 0);
  EXPECT_EQ(orders->CellText(first, price), "12.500");
  EXPECT_TRUE(orders->CellText(noPrice, price).IsEmpty());
  EXPECT_EQ(orders->CellText(first, untraded), "N") << "a new order with nothing traded";
  EXPECT_EQ(orders->CellText(first, ColumnOf(*orders, "類別")), "買");
  // The name: the quote symbol's name, or all five digits with the name flag off.
  EXPECT_EQ(CKorvixOTRBOReport::QuoteSymbol(orders->GetRecNo(first)), "700.HK");
  CString hsbc = "港晶";
  VeskUtility::CommodityNameFormatA(hsbc);
  EXPECT_EQ(orders->CellText(first, name), hsbc);
  orders->ShowCommodityName(0);
  EXPECT_EQ(orders->CellText(first, name), "00700.HK");
  // Summed: two orders of one stock at two prices under an order total row.
  orders->SetDataType(2);
  for (int row = 0; row < orders->GetRowCount(); ++row)
    if (orders->GetRecNo(row).RecKind == 'P') total = row;
  if (total >= 0) {
    EXPECT_EQ(orders->CellText(total, id), "委託合計　");
    EXPECT_EQ(orders->CellStyle(total, id).crText, 0xFFAAAAu);
    orders->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    bool separator = false;
    for (const auto& line : Platform::GetRecording(orders->GetSafeHwnd()).lines)
      separator = separator || (line.color == 0xFFAAAAu && line.from.y == line.to.y);
    EXPECT_TRUE(separator) << "a line above the total row";
  } else {
    ADD_FAILURE() << "no order total row";
  }
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportOrdersCheckCharacterRule) {
  MakeOrders();
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  // Accounts whose computed character is '4' and '9'.
  CString four, nine;
  for (int n = 100000; n < 100200 && (four.IsEmpty() || nine.IsEmpty()); ++n) {
    CString account;
    account.Format("%06d", n);
    const char c = KorvixOTRUtiTools::GetStockAcntChkCode(account, "9A95");
    if (c == '4' && four.IsEmpty()) four = account;
    if (c == '9' && nine.IsEmpty()) nine = account;
  }
  ASSERT_FALSE(four.IsEmpty());
  ASSERT_FALSE(nine.IsEmpty());
  struct Case {
    CString typed;
    bool accepted;
  } cases[] = {{four + "4", true}, {four + "5", true}, {four + "6", false}, {nine + "9", true}, {nine + "0", false}};
  for (const Case& c : cases) {
    orders->UserEnter(c.typed);
    EXPECT_EQ(orders->GetEnterStatusMsg(), c.accepted ? "查詢中" : "檢查碼錯誤") << c.typed.GetString();
    // A refused account is emptied with its typed form.
    if (!c.accepted) { EXPECT_TRUE(orders->GetCurAcc().IsEmpty()); }
  }
  EXPECT_EQ(orders->GetShownMessageCount(), 0);
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportOrdersSwitchingAccountDropsTheOldOneFirst) {
  MakeOrders();
  Reply("KD", 0, {SubBrokerageLine(SSubBrokerageLine())});
  orders->UserEnter("123456");
  ASSERT_TRUE(WaitNext(41));
  auto codes = Codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), "KW"), codes.end()) << "registered for pushed orders";
  orders->UserEnter("654321");
  codes = Codes();
  const auto drop = std::find(codes.begin(), codes.end(), "KF");
  const auto query = std::find(codes.begin(), codes.end(), "KD");
  ASSERT_NE(drop, codes.end());
  ASSERT_NE(query, codes.end());
  EXPECT_LT(drop - codes.begin(), query - codes.begin());
}

TEST_F(SubBrokerageReportFixture, SubBrokerageReportOrdersPushAndNoData) {
  MakeOrders();
  Reply("KD", 0, {});
  orders->UserEnter("123456");
  ASSERT_TRUE(WaitNext(41));
  EXPECT_EQ(orders->GetEnterStatusMsg(), "無資料");
  SSubBrokerageLine pushed;
  Push("RK", SubBrokerageLine(pushed), 42);
  EXPECT_TRUE(orders->GetEnterStatusMsg().IsEmpty());
  EXPECT_GE(orders->GetRowCount(), 1);
  SSubBrokerageLine other = pushed;
  other.account = "654321";
  other.orderNo = "B00000000009";
  const int rows = orders->GetRowCount();
  Push("RK", SubBrokerageLine(other), 42);
  EXPECT_EQ(orders->GetRowCount(), rows) << "another account's record is not shown";
}

}  // namespace
