// The stock order list over the report client's real path: the report-host peer answers the
// account's "SO" query and pushes "RS" records on loopback; the list groups the records by order
// number, merges each group into one row, filters by currency, sorts by header clicks and hands
// the trades of a row to its panel.
#include <algorithm>
#include <sstream>

#include "CKorvixOTRReportOrder.h"
#include "CKorvixOTRReportTrade.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "OTRGridTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "CVeskCommodity.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"

namespace {

using ChangeOrderTest::SRequest;
using ChangeOrderTest::SStockLine;
using ChangeOrderTest::StockReportPanelWnd;

// The order-and-trade panel: keeps the list's notices and, during a detail record, the order
// number of the record the list hands over.
class StockListPanelWnd : public StockReportPanelWnd {
 public:
  CKorvixOTRReportOrder* list = nullptr;
  CKorvixOTRReportTrade* trades = nullptr;
  std::vector<std::string> detailRecords;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_OTR_DETAIL_RECORD && list && list->GetWarnStockTrade()) {
      detailRecords.push_back(list->GetWarnStockTrade()->OrderNo.GetString());
      if (trades) trades->UpdateWarnStockOD(list->GetWarnStockTrade());
    }
    return StockReportPanelWnd::WindowProc(message, wParam, lParam);
  }
};

// One host line of the stock layout with the fields the order list reads beyond the common ones.
struct SStockListRecord {
  char kind = 'O';
  char function = '1';
  std::string orderNo = "A0001";
  std::string symbol = "2330";
  int shares = 1000;
  double price = 100;
  double amount = 0;       // the host's amount (trades)
  char side = 'B';
  char credit = '0';
  char tradeKind = '0';
  char channel = '0';
  std::string account = "123456";
  std::string time = "09:00:00";
};

std::string StockListLine(const SStockListRecord& r) {
  SStockLine l;
  l.kind = r.kind;
  l.function = r.function;
  l.orderNo = r.orderNo;
  l.symbol = r.symbol;
  l.qty = r.shares;
  l.price = r.price;
  l.side = r.side;
  l.credit = r.credit;
  l.tradeKind = r.tradeKind;
  l.account = r.account;
  l.time = r.time;
  std::string line = ChangeOrderTest::StockLine(l);
  OTRTest::Put(line, 56, OTRTest::Num(r.amount, 16, 2));
  OTRTest::Put(line, 114, OTRTest::Int(r.tradeKind == '2' ? r.shares : r.shares / 1000, 7));
  OTRTest::Put(line, 121, std::string(1, r.channel));
  return line;
}

SStockListRecord StockListOrder(const std::string& no, int shares, double price = 100, char function = '1') {
  SStockListRecord r;
  r.orderNo = no;
  r.shares = shares;
  r.price = price;
  r.function = function;
  return r;
}

SStockListRecord StockListTrade(const std::string& no, int shares, double price = 100) {
  SStockListRecord r = StockListOrder(no, shares, price);
  r.kind = 'T';
  r.amount = shares * price;
  r.time = "09:30:00";
  return r;
}

// Every field of a merged row, for comparing two rows.
std::string StockListRowText(KorvixOTRProtocol::TStockOT2 r) {
  using namespace StockOrderRow;
  std::ostringstream out;
  out << r.Value0 << '|' << r.Text1.GetString() << '|' << r.Text2.GetString() << '|' << r.Char1 << r.Char2 << '|'
      << r.Text3.GetString() << '|' << r.Text4.GetString() << '|' << r.Char3 << r.Char4 << '|' << BaseQty(r) << '|'
      << OrderQty(r) << '|' << TradedQty(r) << '|' << CancelledQty(r) << '|' << OrderPrice(r) << '|'
      << LastTradePrice(r) << '|' << OrderAmount(r) << '|' << TradedAmount(r) << '|' << r.Text6.GetString() << '|'
      << r.Char5 << '|' << OrderUnits(r) << '|' << TradedUnits(r) << '|' << CancelledUnits(r) << '|' << r.Char6
      << '|' << UntradedUnits(r) << '|' << UntradedQty(r) << '|' << r.Text9.GetString() << '|' << TradingUnit(r);
  return out.str();
}

class StockListFixture : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(listPanel.Make());
    listPanel.list = &list;
    // Taiwan stocks carry no currency code: their short currency name is "台".
    for (const char* symbol : {"2330", "2303", "1301"})
      if (CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol)))
        c->SetProperty(eCPCurrency, "");
    ASSERT_TRUE(list.Create(CRect(0, 0, 880, 400), &listPanel, 73));
    list.CreateColumns(0, 0);
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    listPanel.DestroyWindow();
    Fixture::TearDown();
  }
  void Login(const std::vector<SStockListRecord>& records) {
    std::vector<std::string> lines;
    for (const SStockListRecord& r : records) lines.push_back(StockListLine(r));
    EnterStockAccount(list, lines);
  }
  void PushRecord(const SStockListRecord& r) { Push("RS", StockListLine(r), 2); }
  int Column(const char* caption) {
    const int column = DataCtrlTest::HeaderColumn(list.GetHeaderCtrl(), caption);
    if (column < 0) ADD_FAILURE() << "no column " << caption;
    return column;
  }
  std::string Cell(int row, const char* caption) { return list.CellText(row, Column(caption)).GetString(); }
  std::vector<std::string> OrderNumbers() const {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetRowCount(); ++i) out.push_back(list.GetRow(i).Text3.GetString());
    return out;
  }
  void ClickHeader(int column) {
    NMHEADER click{};
    click.hdr.hwndFrom = list.GetHeaderCtrl()->GetSafeHwnd();
    click.hdr.code = HDN_ITEMCLICKA;
    click.iItem = column;
    list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  }
  std::vector<WPARAM> Sent(UINT message) const {
    std::vector<WPARAM> out;
    for (const auto& n : listPanel.notices)
      if (n.message == message) out.push_back(n.wParam);
    return out;
  }

  StockListPanelWnd listPanel;
  CKorvixOTRReportOrder list;
};

TEST_F(StockListFixture, StockListOneRowPerOrderMergedFromItsRecords) {
  SStockListRecord secondNew = StockListOrder("A0002", 2000, 51);
  secondNew.time = "09:05:00";
  SStockListRecord web = StockListOrder("A0006", 3000, 100);
  web.channel = '1';
  Login({StockListTrade("A0001", 1000), StockListTrade("A0001", 1000),  // trades only
         StockListOrder("A0002", 1000, 50), secondNew,                  // two new orders: the later counts
         StockListOrder("A0003", 2000), StockListTrade("A0003", 1000), StockListTrade("A0003", 1000, 101),
         StockListOrder("A0004", 5000), StockListOrder("A0004", 5000, 100, '9'),  // rejected, never traded
         StockListOrder("A0005", 1000, 19.99),
         web, StockListOrder("A0006", 1000, 100, '3'), StockListTrade("A0006", 1000)});
  ASSERT_EQ(OrderNumbers(), (std::vector<std::string>{"A0001", "A0002", "A0003", "A0004", "A0005", "A0006"}));
  using namespace StockOrderRow;

  KorvixOTRProtocol::TStockOT2 tradesOnly = list.GetRow(0);
  EXPECT_EQ(OrderQty(tradesOnly), 0);
  EXPECT_EQ(TradedQty(tradesOnly), 2000);
  EXPECT_LT(UntradedUnits(tradesOnly), 0);
  for (const char* empty : {"委量", "委託價", "委託金額", "未成"}) EXPECT_EQ(Cell(0, empty), "") << empty;
  EXPECT_EQ(Cell(0, "成量"), "2");
  EXPECT_EQ(Cell(0, "成交金額"), "200,000");

  KorvixOTRProtocol::TStockOT2 twoNew = list.GetRow(1);
  EXPECT_EQ(OrderQty(twoNew), 2000);
  EXPECT_EQ(OrderPrice(twoNew), 5100);
  EXPECT_EQ(Cell(1, "委託時間"), "09:05:00.000");
  EXPECT_EQ(Cell(1, "委託金額"), "102,000");

  KorvixOTRProtocol::TStockOT2 filled = list.GetRow(2);
  EXPECT_EQ(UntradedUnits(filled), 0);
  EXPECT_EQ(Cell(2, "未成"), "");
  EXPECT_EQ(LastTradePrice(filled), 10100);
  EXPECT_EQ(Cell(2, "成交價"), "101.00");
  EXPECT_EQ(TradedAmount(filled), 201000);

  KorvixOTRProtocol::TStockOT2 rejected = list.GetRow(3);
  EXPECT_EQ(TradedQty(rejected), 0) << "a rejection is no fill";
  EXPECT_EQ(UntradedQty(rejected), 0) << "a rejected order has nothing left to trade";
  EXPECT_EQ(UntradedUnits(rejected), 0);
  EXPECT_EQ(Cell(3, "成量"), "");

  KorvixOTRProtocol::TStockOT2 nearCent = list.GetRow(4);
  EXPECT_EQ(OrderPrice(nearCent), 1999) << "prices are rounded to the hundredth, not cut";
  EXPECT_EQ(Cell(4, "委託價"), "19.99");

  KorvixOTRProtocol::TStockOT2 partly = list.GetRow(5);
  EXPECT_EQ(CancelledUnits(partly), 1);
  EXPECT_EQ(TradedUnits(partly), 1);
  EXPECT_EQ(UntradedUnits(partly), 1);
  EXPECT_EQ(Cell(5, "取消量"), "1");
  EXPECT_EQ(Cell(5, "未成"), "1");
  EXPECT_EQ(Cell(5, "類別"), "普買");
  EXPECT_EQ(Cell(5, "盤別"), "整股");
  EXPECT_EQ(Cell(5, "股名"), "台積電");

  // The order-number cell of a web order is underlined; a trade's order number keeps the plain font.
  EXPECT_FALSE(list.CellStyle(5, Column("委託書號")).underline) << "the group's last record came by channel 0";
  EXPECT_EQ(list.GetDMCurrentSelectItemNo(), 5) << "a load selects the last row";
}

struct SStockListCellCase {
  const char* name;
  char credit, side, tradeKind, channel;
  const char* caption;
  const char* text;
};

TEST_F(StockListFixture, StockListCellTexts) {
  const SStockListCellCase cases[] = {
      {"margin buy", '1', 'B', '0', '0', "類別", "資買"},
      {"short sell", '2', 'S', '0', '0', "類別", "券賣"},
      {"day trade", '9', 'S', '0', '0', "類別", "沖賣"},
      {"odd shares", '0', 'B', '2', '0', "盤別", "零股"},
      {"web", '0', 'B', '0', '1', "來源", "網路"},
      {"QFII", '0', 'B', '0', '9', "來源", "QFII"},
      {"unknown channel", '0', 'B', '0', '7', "來源", ""},
  };
  std::vector<SStockListRecord> records;
  int n = 0;
  for (const SStockListCellCase& c : cases) {
    SStockListRecord r = StockListOrder("B00" + std::to_string(10 + n++), c.tradeKind == '2' ? 500 : 1000);
    r.credit = c.credit, r.side = c.side, r.tradeKind = c.tradeKind, r.channel = c.channel;
    records.push_back(r);
  }
  Login(records);
  ASSERT_EQ(list.GetRowCount(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Cell(static_cast<int>(i), cases[i].caption), cases[i].text) << cases[i].name;
  EXPECT_TRUE(list.CellStyle(4, Column("委託書號")).underline) << "web orders are underlined";
  EXPECT_FALSE(list.CellStyle(5, Column("委託書號")).underline);
}

TEST_F(StockListFixture, StockListCurrencyViews) {
  AddStock(eMarketTSE, "5555", "美股票")->SetProperty(eCPCurrency, "USD");
  SStockListRecord dollar = StockListOrder("C0002", 1000);
  dollar.symbol = "5555";
  SStockListRecord unknown = StockListOrder("C0003", 1000);
  unknown.symbol = "9999";
  Login({StockListOrder("C0001", 1000), dollar, unknown});
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"C0001", "C0003"}))
      << "the default view 台 keeps groups without a currency and drops 美";
  EXPECT_EQ(Cell(1, "股名"), "9999") << "an unknown symbol shows itself";
  struct {
    int type;
    std::vector<std::string> kept;
  } cases[] = {{0, {"C0001", "C0002", "C0003"}}, {7, {"C0001", "C0002", "C0003"}}, {3, {"C0002"}},
               {1, {"C0001", "C0003"}}, {2, {}}};
  for (const auto& c : cases) {
    list.SetCurrencyType(c.type);
    EXPECT_EQ(OrderNumbers(), c.kept) << "currency type " << c.type;
  }
  list.SetCurrencyType(0);
  EXPECT_EQ(Cell(1, "幣"), "美");
  EXPECT_EQ(Cell(0, "幣"), "");
}

TEST_F(StockListFixture, StockListAnEmptyAnswerWithTradeDetailSendsNoRow) {
  list.SetShowTradeDetail(TRUE);
  Login({});
  ASSERT_FALSE(Sent(WM_KORVIX_OTR_DETAIL_ROW).empty());
  EXPECT_EQ(static_cast<int>(Sent(WM_KORVIX_OTR_DETAIL_ROW).back()), -1);
  EXPECT_EQ(list.GetEnterStatusMsg(), "無資料");
  EXPECT_EQ(Sent(WM_KORVIX_OTR_ACCOUNT_INFO).back(), 1u);
  EXPECT_EQ(list.GetShownMessageCount(), 0) << "the list asks without boxes";
}

TEST_F(StockListFixture, StockListAWrongCheckCharacterOnlySetsTheStatus) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  list.UserEnter(CString("123456") + (check == '1' ? '2' : '1'));
  EXPECT_EQ(list.GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_EQ(list.GetShownMessageCount(), 0);
  for (const SRequest& r : Requests()) EXPECT_NE(r.code, "SO");
}

TEST_F(StockListFixture, StockListLiveRecordsMergeAsAFullReloadWould) {
  list.SetShowTradeDetail(TRUE);
  Login({StockListOrder("D0001", 3000), StockListOrder("D0002", 1000)});
  EXPECT_EQ(list.GetWSID(0), "D0001");
  std::vector<KorvixOTRProtocol::TStockOT> trades;
  list.GetTradeDeatil("D0001", trades);
  EXPECT_TRUE(trades.empty()) << "the new-order record is not a trade";

  const SStockListRecord fill = StockListTrade("D0001", 1000, 101);
  PushRecord(fill);
  EXPECT_EQ(listPanel.detailRecords, std::vector<std::string>{"D0001"}) << "the shown order's record is handed over";
  EXPECT_EQ(list.GetWarnStockTrade(), nullptr) << "readable only during the notice";
  const std::string live = StockListRowText(list.GetRow(0));
  EXPECT_EQ(Cell(0, "未成"), "2");
  EXPECT_EQ(Cell(0, "成交價"), "101.00");
  list.GetTradeDeatil("D0001", trades);
  ASSERT_EQ(trades.size(), 1u);

  // Another account's record changes nothing.
  SStockListRecord other = StockListTrade("D0002", 1000);
  other.account = "654321";
  PushRecord(other);
  KorvixOTRProtocol::TStockOT2 second = list.GetRow(1);
  EXPECT_EQ(StockOrderRow::TradedQty(second), 0);

  // A new order number: its row comes last and is selected.
  PushRecord(StockListOrder("D0000", 1000));
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"D0001", "D0002", "D0000"}));
  EXPECT_EQ(list.GetDMCurrentSelectItemNo(), 2);
  EXPECT_EQ(listPanel.detailRecords.size(), 1u) << "only records of the shown order are handed over";

  // The same records loaded at once give the same row.
  Login({StockListOrder("D0001", 3000), StockListOrder("D0002", 1000), StockListTrade("D0001", 1000, 101)});
  EXPECT_EQ(StockListRowText(list.GetRow(0)), live);
}

TEST_F(StockListFixture, StockListHeaderClicksSortAndReturnToTheMergeOrder) {
  SStockListRecord sell = StockListOrder("E0001", 1000, 90);
  SStockListRecord cancelled = StockListOrder("E0002", 2000, 110);
  SStockListRecord cancel = StockListOrder("E0002", 1000, 110, '3');
  Login({sell, cancelled, cancel, StockListOrder("E0003", 3000, 100)});
  const int price = Column("委託價"), orderType = Column("類別"), current = Column("現價");
  ClickHeader(price);
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"E0001", "E0003", "E0002"}));
  ClickHeader(price);
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"E0002", "E0003", "E0001"}));
  ClickHeader(price);
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"E0001", "E0002", "E0003"}));
  // By the last record's order kind ('3' after '1'), not by the type the column shows.
  ClickHeader(orderType);
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"E0001", "E0003", "E0002"}));
  ClickHeader(orderType);
  EXPECT_EQ(OrderNumbers().front(), "E0002");
  ClickHeader(current);
  EXPECT_EQ(OrderNumbers().front(), "E0002") << "the current-price column does not sort";

  // A live record keeps the order the rows have; switching the sort off shows that order.
  ClickHeader(price);
  PushRecord(StockListTrade("E0003", 1000, 100));
  ClickHeader(price);
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"E0002", "E0003", "E0001"}));
  ClickHeader(price);
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"E0001", "E0003", "E0002"}));
  KorvixOTRProtocol::TStockOT2 traded = list.GetRow(1);
  EXPECT_EQ(StockOrderRow::TradedQty(traded), 1000);
  // Unsorted now: a later live record is in the rows switched back to after another sort.
  PushRecord(StockListTrade("E0001", 1000, 90));
  ClickHeader(price);
  ClickHeader(price);
  ClickHeader(price);
  ASSERT_EQ(OrderNumbers(), (std::vector<std::string>{"E0001", "E0003", "E0002"}));
  traded = list.GetRow(0);
  EXPECT_EQ(StockOrderRow::TradedQty(traded), 1000);
}

TEST_F(StockListFixture, StockListADestroyedListDropsItsAccountAndHearsNothingMore) {
  // Even with the account kept for the next report, the destroyed list takes no further notice.
  VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(TRUE);
  Login({StockListOrder("F0001", 1000)});
  ClearRequests();
  list.DestroyWindow();
  std::vector<SRequest> asked = Requests();
  EXPECT_NE(std::find(asked.begin(), asked.end(), SRequest{"RF", "123456", "LOGINPW1"}), asked.end())
      << ::testing::PrintToString(asked);
  PushRecord(StockListOrder("F0002", 1000));
  EXPECT_EQ(OrderNumbers(), std::vector<std::string>{"F0001"});
}

// The trade list below the order list, filled as its panel fills it.
class StockListTradeFixture : public StockListFixture {
 protected:
  void SetUp() override {
    StockListFixture::SetUp();
    ASSERT_TRUE(tradeList.Create(CRect(0, 400, 880, 650), &listPanel, 74));
    tradeList.CreateColumns();
    listPanel.trades = &tradeList;
    list.SetShowTradeDetail(TRUE);
  }
  void TearDown() override {
    if (tradeList.GetSafeHwnd()) tradeList.DestroyWindow();
    StockListFixture::TearDown();
  }
  // What the panel does for a row of the order list.
  void ShowTradesOf(int row) {
    const CString orderNo = list.GetWSID(row);
    tradeList.SetClearData();
    tradeList.SetSelWS_ID(orderNo);
    std::vector<KorvixOTRProtocol::TStockOT> records;
    list.GetTradeDeatil(orderNo, records);
    tradeList.SetTradeDeatilInfo(records);
  }
  int TradeColumn(const char* caption) {
    const int column = DataCtrlTest::HeaderColumn(tradeList.GetHeaderCtrl(), caption);
    if (column < 0) ADD_FAILURE() << "no column " << caption;
    return column;
  }
  std::string TradeCell(int row, const char* caption) {
    return tradeList.CellText(row, TradeColumn(caption)).GetString();
  }

  CKorvixOTRReportTrade tradeList;
};

TEST_F(StockListTradeFixture, StockListTradeRowsOfTheChosenOrder) {
  SStockListRecord order = StockListOrder("G0001", 5000);
  order.channel = '1';
  SStockListRecord web = StockListTrade("G0001", 1000);
  web.channel = '1';
  SStockListRecord changed = StockListTrade("G0001", 1000);
  changed.function = '2';
  changed.credit = '5';
  changed.channel = '9';
  SStockListRecord odd = StockListTrade("G0001", 500);
  odd.tradeKind = '2';
  Login({order, web, changed, odd, StockListOrder("G0002", 1000)});
  ShowTradesOf(0);
  ASSERT_EQ(tradeList.GetRowCount(), 3) << "the new-order record is not listed";
  EXPECT_EQ(tradeList.GetDMCurrentSelectItemNo(), 2);
  struct {
    int row;
    const char* caption;
    const char* text;
  } cells[] = {{0, "狀態", "成交"},   {1, "狀態", "成交改量"}, {1, "類別", "當沖"},   {0, "類別", "普通"},
               {1, "來源", "QFII"},   {0, "來源", "網路"},     {2, "盤別", "零股"},   {0, "盤別", "整股"},
               {0, "張數", "1"},      {0, "成交價", "100.00"}, {0, "成交金額", "100,000"}, {0, "買賣別", "買進"},
               {0, "股名", "台積電"}, {0, "委託書號", "G0001"}};
  for (const auto& c : cells) EXPECT_EQ(TradeCell(c.row, c.caption), c.text) << c.row << " " << c.caption;
  EXPECT_EQ(TradeCell(2, "張數"), "0.500") << "odd shares in thousandths of a unit";
  EXPECT_TRUE(tradeList.CellStyle(0, TradeColumn("委託書號")).underline) << "channel 1 underlines the order number";
  EXPECT_FALSE(tradeList.CellStyle(1, TradeColumn("委託書號")).underline);

  // A live record of the shown order is appended; the selection stays.
  PushRecord(StockListTrade("G0001", 2000, 101));
  ASSERT_EQ(tradeList.GetRowCount(), 4);
  EXPECT_EQ(TradeCell(3, "成交價"), "101.00");
  EXPECT_EQ(tradeList.GetDMCurrentSelectItemNo(), 2);
  // A header click does not sort.
  NMHEADER click{};
  click.hdr.hwndFrom = tradeList.GetHeaderCtrl()->GetSafeHwnd();
  click.hdr.code = HDN_ITEMCLICKA;
  click.iItem = TradeColumn("成交價");
  tradeList.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(TradeCell(3, "成交價"), "101.00");
  EXPECT_EQ(TradeCell(0, "成交價"), "100.00");
  // An empty hand-over leaves the list as it was.
  std::vector<KorvixOTRProtocol::TStockOT> none;
  tradeList.SetTradeDeatilInfo(none);
  EXPECT_EQ(tradeList.GetRowCount(), 4);
}

TEST_F(StockListTradeFixture, StockListPricesAtTheLimitShowTheLimitColours) {
  SStockListRecord up = StockListOrder("H0001", 1000, 110);
  up.side = 'S';
  SStockListRecord upTrade = StockListTrade("H0001", 1000, 110);
  upTrade.side = 'S';
  Login({up, upTrade, StockListOrder("H0002", 1000, 100), StockListTrade("H0002", 1000, 100)});
  ChangeOrderTest::ReferencePrices("2330", 10000, 11000, 9000);
  auto* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  for (const char* caption : {"委託價", "成交價"}) {
    const SStockOrderCellStyle atLimit = list.CellStyle(0, Column(caption));
    EXPECT_EQ(atLimit.crText, palette->GetPriceStatusFgColor(1)) << caption << ": a sell at the limit-up price";
    EXPECT_EQ(atLimit.crBack, palette->GetPriceStatusBkColor(1)) << caption;
    EXPECT_TRUE(atLimit.fillBack) << caption;
    EXPECT_NE(atLimit.text.Find("110.00"), -1) << caption << ": " << atLimit.text.GetString();
  }
  EXPECT_EQ(list.CellStyle(1, Column("委託價")).crText, Palette(52)) << "below the limit: the order colour";
  EXPECT_EQ(list.CellStyle(1, Column("成交價")).crText, Palette(30)) << "below the limit: the buy colour";
  EXPECT_FALSE(list.CellStyle(1, Column("成交價")).fillBack);

  ShowTradesOf(0);
  ASSERT_EQ(tradeList.GetRowCount(), 1);
  const SStockTradeCellStyle tradeAtLimit = tradeList.CellStyle(0, TradeColumn("成交價"));
  EXPECT_EQ(tradeAtLimit.crText, palette->GetPriceStatusFgColor(1));
  EXPECT_EQ(tradeAtLimit.crBack, palette->GetPriceStatusBkColor(1));
  EXPECT_TRUE(tradeAtLimit.fillBack);
  ShowTradesOf(1);
  ASSERT_EQ(tradeList.GetRowCount(), 1);
  const SStockTradeCellStyle tradeBelow = tradeList.CellStyle(0, TradeColumn("成交價"));
  EXPECT_EQ(tradeBelow.crText, Palette(32)) << "the order-type colour of a cash trade";
  EXPECT_FALSE(tradeBelow.fillBack);
}

// The order list's cells take a line font its rows hold, at every width the page gives it: a face
// taller than the rows (28 px on rows of 27) loses its lowest pixels in every cell.
TEST_F(StockListFixture, StockListCellFontFitsItsRows) {
  list.ShowWindow(SW_HIDE);
  Platform::PumpUntilIdle();
  for (const int width : {1255, 1000, 880}) {
    SCOPED_TRACE(width);
    CKorvixOTRReportOrder orders;
    listPanel.MoveWindow(0, 0, width, 500);
    ASSERT_TRUE(orders.Create(CRect(0, 0, width, 300), &listPanel, 75));
    orders.EnableFreezeColumn(TRUE);
    orders.SetFixedFloatColumn();
    orders.MoveWindow(0, 0, width, 301);
    orders.MoveWindow(0, 0, width, 300);
    Platform::PumpUntilIdle();
    ASSERT_NE(orders.GetListFont(), nullptr);
    CClientDC dc(&orders);
    CFont* old = dc.SelectObject(orders.GetListFont());
    const int face = dc.GetTextExtent(CString("WWWW")).cy;
    dc.SelectObject(old);
    EXPECT_LE(face, orders.GetCurFontHeight()) << "rows of " << orders.GetCurFontHeight() << " px";
    orders.DestroyWindow();
  }
}

// The order list as the order and trade page makes it at 1280 x 800 (frozen and scrolling columns,
// counted in the list's unit, the cells in the larger line font), with an order of wide figures:
// every cell is whole in its column, the time (as the host pads it) too.
TEST_F(StockListFixture, StockListCellsHoldTheirFiguresInThePagesColumns) {
  SStockListRecord order = StockListOrder("A0001", 12000, 1085);
  order.time = "13:29:59    ";
  SStockListRecord trade = StockListTrade("A0001", 12000, 1085);
  trade.time = order.time;
  listPanel.MoveWindow(0, 0, 1255, 500);
  list.EnableFreezeColumn(TRUE);
  list.SetFixedFloatColumn();
  list.MoveWindow(0, 0, 1255, 301);
  list.MoveWindow(0, 0, 1255, 300);
  Login({order, trade});
  Platform::PumpUntilIdle();
  Platform::ResetRecording(list.GetSafeHwnd());
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
  });
  const Platform::Recording drawn = Platform::GetRecording(list.GetSafeHwnd());
  for (const char* figure : {"13:29:59", "13,020,000", "1085.00"}) EXPECT_NE(drawn.FindText(figure), nullptr) << figure;
  EXPECT_EQ(lines, "");
}

// The two lists as the order and trade page makes them: frozen and scrolling columns only, no
// default columns. Every caption the headers draw is whole in its column.
TEST_F(StockListFixture, StockListFrozenColumnHeadersHoldTheirCaptions) {
  list.ShowWindow(SW_HIDE);
  Platform::PumpUntilIdle();
  CKorvixOTRReportOrder orders;
  CKorvixOTRReportTrade trades;
  listPanel.MoveWindow(0, 0, 1255, 500);  // the page shows both lists whole
  ASSERT_TRUE(orders.Create(CRect(0, 0, 1255, 300), &listPanel, 75));
  ASSERT_TRUE(trades.Create(CRect(0, 300, 1255, 500), &listPanel, 76));
  orders.EnableFreezeColumn(TRUE);
  orders.SetFixedFloatColumn();
  trades.EnableFreezeColumn(TRUE);
  trades.SetFixedFloatColumn();
  const HWND headers[] = {orders.GetHeaderCtrl()->GetSafeHwnd(), trades.GetHeaderCtrl()->GetSafeHwnd()};
  for (HWND header : headers) Platform::ResetRecording(header);
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    for (HWND header : headers) ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
  });
  EXPECT_EQ(lines, "");
  EXPECT_NE(Platform::GetRecording(headers[0]).FindText("委託書號"), nullptr);
  EXPECT_NE(Platform::GetRecording(headers[1]).FindText("買賣別"), nullptr);
  trades.DestroyWindow();
  orders.DestroyWindow();
}

}  // namespace
