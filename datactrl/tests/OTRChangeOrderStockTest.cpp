// The stock change-order report over the report client's real path: the report-host peer answers
// the account's order query and pushes single records on loopback; the report builds and keeps its
// rows, paints them on the recording surface and hands orders to its panel.
#include <algorithm>
#include <sstream>

#include "CKorvixChangeOrderRpt.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "OTRGridTestSupport.h"
#include "SnapshotData.h"
#include "TextFitCapture.h"
#include "VeskDataMsgHandler.h"

namespace {

using ChangeOrderTest::SStockLine;
using ChangeOrderTest::StockLine;
using StockRow = CKorvixChangeOrderRpt::SOrderList;

class ChangeOrderReportStock : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(report.Create(CRect(0, 0, 880, 400), &panel, 71));
    report.SetSortEnable(1);
    check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    Fixture::TearDown();
  }
  // The account is typed, the peer answers with `lines` and status 0: the report is active.
  void Login(const std::vector<SStockLine>& lines) {
    EnterStockAccount(report, ChangeOrderTest::StockLines(lines));
  }
  void PushLine(const SStockLine& line) { Push("RS", StockLine(line), 2); }
  const StockRow* Row(const std::string& orderNo) const {
    for (const StockRow& r : report.GetAllRows())
      if (r.strWSID.str() == orderNo) return &r;
    return nullptr;
  }
  static SStockLine Order(const std::string& no, int qty = 1000, const std::string& time = "09:00:00") {
    SStockLine l;
    l.orderNo = no;
    l.qty = qty;
    l.time = time;
    return l;
  }
  static SStockLine Record(const std::string& no, char kind, char function, int qty, const std::string& time) {
    SStockLine l = Order(no, qty, time);
    l.kind = kind;
    l.function = function;
    return l;
  }
  // The data row under list row `listRow` and the screen point of its cell in `column`.
  CPoint CellPoint(int listRow, int column) {
    CRect cell;
    EXPECT_TRUE(report.GetSubItemRect(listRow, column, LVIR_LABEL, cell));
    CPoint p = cell.CenterPoint();
    report.ClientToScreen(&p);
    return p;
  }
  void Click(CPoint screen) {
    Platform::AdvanceClockAndPump(clock, 600);
    Platform::SendMouseInput(WM_LBUTTONDOWN, screen);
    Platform::SendMouseInput(WM_LBUTTONUP, screen);
    Platform::PumpUntilIdle();
  }
  void ClickHeader(int column) {
    NMHEADER click{};
    click.hdr.hwndFrom = report.GetHeaderCtrl()->GetSafeHwnd();
    click.hdr.code = HDN_ITEMCLICKA;
    click.iItem = column;
    report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  }
  std::vector<std::string> ShownOrderNumbers() const {
    std::vector<std::string> out;
    for (const StockRow& r : report.GetShownRows()) out.push_back(r.strWSID.str());
    return out;
  }

  CKorvixChangeOrderRpt report;
  char check = ' ';
};

TEST_F(ChangeOrderReportStock, AFullLoadBuildsOneRowPerOrderFromTheHostsLines) {
  SStockLine oddShare = Order("A0002", 500);
  oddShare.tradeKind = '2';
  SStockLine ioc = Order("A0003");
  ioc.condition = '3';
  SStockLine killed = Order("A0004");
  killed.errorCode = "00048";
  SStockLine olderPrice = Record("A0005", 'O', '6', 0, "08:59:00");
  olderPrice.price = 101;
  SStockLine newerPrice = Record("A0006", 'O', '6', 0, "09:30:00");
  newerPrice.price = 99;
  SStockLine again = Order("A0007", 3000);
  Login({Order("A0001"), Record("A0001", 'T', '1', 300, "09:01:00"), Record("A0001", 't', '1', 200, "09:02:00"),
         oddShare, Record("A0002", 'O', '2', 100, "09:03:00"), Record("A0002", 'T', '1', 100, "09:04:00"), ioc, killed,
         Order("A0005"), olderPrice, Order("A0006"), newerPrice, Order("A0007", 2000), again, Order("A0008"),
         Record("A0008", 'T', '1', 1500, "09:05:00"), Record("Z9999", 'T', '1', 100, "09:06:00")});
  ASSERT_EQ(report.GetAllRows().size(), 8u) << "one row per order; a trade without its order is not a row";

  const StockRow* a1 = Row("A0001");
  EXPECT_EQ(a1->nTradeQty, 500) << "a loaded 't' is a trade too";
  EXPECT_EQ(a1->nUntradeQty, 500);
  EXPECT_EQ(a1->strInTime, "09:02:00.000");
  EXPECT_EQ(a1->strStockName, "台積電");
  EXPECT_EQ(Row("A0003")->nUntradeQty, 0) << "IOC is finished at once";
  EXPECT_EQ(Row("A0004")->nUntradeQty, 0);
  EXPECT_NE(Row("A0004")->bInvalid, 0);
  EXPECT_EQ(Row("A0004")->strInvalidMsg.Left(5), "F-048");
  EXPECT_DOUBLE_EQ(Row("A0005")->dPrice, 101) << "an older price change still changes the price";
  EXPECT_EQ(Row("A0005")->nLastFunc, '1') << "but keeps the last function";
  EXPECT_EQ(Row("A0005")->strInTime, "09:00:00.000") << "and the time";
  EXPECT_EQ(Row("A0006")->nLastFunc, '6');
  EXPECT_EQ(Row("A0006")->strInTime, "09:30:00.000");
  EXPECT_EQ(Row("A0007")->nOrderQty, 2000) << "a second new order of a known number is dropped";
  EXPECT_EQ(Row("A0008")->nTradeQty, 1500) << "a full load does not cap the traded quantity";
  EXPECT_EQ(Row("A0008")->nUntradeQty, 0);
  // Odd-share reduction with continuous odd-share trading off and no change type: from the remaining.
  EXPECT_EQ(Row("A0002")->nChangeQty, 100);
  EXPECT_EQ(Row("A0002")->nUntradeQty, 300);
  std::vector<std::string> ascending = ShownOrderNumbers();
  EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end())) << "rows in order-number order";
}

TEST_F(ChangeOrderReportStock, AnOddShareReductionFollowsTheContinuousTradingAndChangeTypeSettings) {
  struct Case {
    BOOL continuous;
    int changeType;
    int untraded;
  } cases[] = {{FALSE, 1, 400}, {FALSE, 0, 300}, {TRUE, 1, 300}};
  for (const Case& c : cases) {
    VeskConfig::CGlobalSetting::Instance().EnableContinuousTradingOrder(c.continuous);
    VeskConfig::CGlobalSettingTestLoader::SetChangeType(c.changeType);
    SStockLine odd = Order("A0002", 500);
    odd.tradeKind = '2';
    SStockLine cut = Record("A0002", 'O', '2', 100, "09:03:00");
    cut.tradeKind = '2';
    SStockLine big = Record("A0002", 'O', '2', 900, "09:05:00");
    Reply("SO", 0, {StockLine(odd), StockLine(Record("A0002", 'T', '1', 100, "09:01:00")), StockLine(cut)});
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(1));
    ASSERT_NE(Row("A0002"), nullptr);
    EXPECT_EQ(Row("A0002")->nUntradeQty, c.untraded) << c.continuous << "/" << c.changeType;
    PushLine(big);
    EXPECT_EQ(Row("A0002")->nUntradeQty, 0) << "never below 0";
    EXPECT_EQ(Row("A0002")->nChangeQty, 1000);
  }
}

TEST_F(ChangeOrderReportStock, ATradeOfAnotherSymbolOrSideUnderAnOrdersNumberIsLoggedAndLeavesTheOrder) {
  // The day's answer: order A0001 buys 2330; trades under its number of 2303 and of a sell.
  SStockLine otherSymbol = Record("A0001", 'T', '1', 1000, "09:01:00");
  otherSymbol.symbol = "2303";
  SStockLine otherSide = Record("A0001", 'T', '1', 1000, "09:02:00");
  otherSide.side = 'S';
  logMain.panelLog.clear();
  Login({Order("A0001", 2000), otherSymbol, otherSide, Record("A0001", 'T', '1', 500, "09:03:00")});
  ASSERT_NE(Row("A0001"), nullptr);
  EXPECT_EQ(Row("A0001")->nTradeQty, 500) << "only its own trade";
  EXPECT_EQ(Row("A0001")->nUntradeQty, 1500);
  EXPECT_EQ(std::count(logMain.panelLog.begin(), logMain.panelLog.end(),
                       " [刪改]成交單與委託母單之商品或買賣別不符，不予計入 : [ A0001 ]"),
            2);
  // Pushed: a sell under the buy's number leaves it as it was.
  SStockLine pushed = Record("A0001", 'T', '1', 1000, "09:04:00");
  pushed.side = 'S';
  PushLine(pushed);
  EXPECT_EQ(Row("A0001")->nTradeQty, 500);
  EXPECT_EQ(Row("A0001")->nUntradeQty, 1500);
}

TEST_F(ChangeOrderReportStock, PushedRecordsChangeRowsAndEarlyTradesWaitForTheirOrder) {
  Login({Order("A0001"), Order("A0002", 1000, "09:10:00")});
  panel.notices.clear();
  logMain.panelLog.clear();
  PushLine(Record("B0001", 'T', '1', 200, "09:20:00"));
  PushLine(Record("B0001", 'T', '1', 300, "09:21:00"));
  EXPECT_EQ(report.GetFastTradeCount("B0001"), 2u);
  EXPECT_EQ(logMain.panelLog,
            std::vector<std::string>(2, " [刪改]警示成交單無原始委託母單對應，已存入-成交單快速暫存區 : [ B0001 ]"));
  EXPECT_EQ((panel.Messages(2135, 2137)),
            (std::vector<UINT>{WM_KORVIX_REPORT_NOTICE, WM_KORVIX_OTR_ACCOUNT_INFO, WM_KORVIX_REPORT_NOTICE,
                               WM_KORVIX_OTR_ACCOUNT_INFO}));
  SStockLine otherSymbol = Record("A0001", 'T', '1', 100, "09:22:00");
  otherSymbol.symbol = "2303";
  PushLine(otherSymbol);
  EXPECT_EQ(Row("A0001")->nTradeQty, 0) << "a trade of another symbol does not match the order";
  EXPECT_EQ(report.GetFastTradeCount("A0001"), 1u);

  logMain.panelLog.clear();
  Platform::ResetRecording(report.GetSafeHwnd());
  PushLine(Order("B0001", 1000, "09:19:00"));
  ASSERT_NE(Row("B0001"), nullptr);
  EXPECT_NE(Platform::GetRecording(report.GetSafeHwnd()).FindText("B0001"), nullptr) << "the push repaints the page";
  EXPECT_EQ(Row("B0001")->nTradeQty, 500) << "both waiting trades applied once";
  EXPECT_EQ(Row("B0001")->nUntradeQty, 500);
  EXPECT_EQ(report.GetFastTradeCount("B0001"), 0u);
  EXPECT_EQ(logMain.panelLog, std::vector<std::string>(2, " [刪改]處裡沒母單的成交單 : [ B0001 ]"));

  PushLine(Record("A0002", 'T', '1', 1500, "09:30:00"));
  EXPECT_EQ(Row("A0002")->nTradeQty, 1000) << "a pushed trade is capped at the order quantity";
  EXPECT_EQ(Row("A0002")->nUntradeQty, 0);
  PushLine(Record("A0001", 't', '1', 100, "09:31:00"));
  EXPECT_EQ(Row("A0001")->nTradeQty, 0) << "a pushed 't' is no trade";
  PushLine(Order("A0001", 5000, "09:32:00"));
  EXPECT_EQ(Row("A0001")->nOrderQty, 1000) << "a second new order of a known number changes nothing";
  EXPECT_EQ(report.GetAllRows().size(), 3u);
  SStockLine older = Record("A0001", 'O', '6', 0, "08:00:00");
  older.price = 88;
  PushLine(older);
  EXPECT_DOUBLE_EQ(Row("A0001")->dPrice, 88);
  EXPECT_EQ(Row("A0001")->nLastFunc, '1');
  PushLine(Record("A0001", 'O', '3', 1000, "09:40:00"));
  EXPECT_EQ(Row("A0001")->nUntradeQty, 0);
  EXPECT_EQ(Row("A0001")->nLastFunc, '3');
  SStockLine otherAccount = Order("C0001");
  otherAccount.account = "654321";
  PushLine(otherAccount);
  EXPECT_EQ(Row("C0001"), nullptr) << "another account's record is ignored";
}

TEST_F(ChangeOrderReportStock, ShowModeAndSymbolFilterPickTheShownRows) {
  SStockLine s2303 = Order("A0002");
  s2303.symbol = "2303";
  SStockLine s1301 = Order("A0003");
  s1301.symbol = "1301";
  Login({Order("A0001"), s2303, s1301, Record("A0001", 'O', '3', 1000, "09:10:00")});
  struct Case {
    const char* filter;
    int mode;
    std::vector<std::string> shown;
  } cases[] = {{"", 0, {"A0001", "A0002", "A0003"}}, {"30", 0, {"A0001", "A0002", "A0003"}},
               {"33", 0, {"A0001"}},                  {"2?0", 0, {"A0002"}},
               {"1*1", 0, {"A0003"}},                 {"33", 1, {}},
               {"", 1, {"A0002", "A0003"}}};
  for (const Case& c : cases) {
    report.SetDefaultShowMode(c.mode);
    report.SetFilterStockSymbol(c.filter);
    std::vector<std::string> shown = ShownOrderNumbers();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown) << "filter " << c.filter << " mode " << c.mode;
    EXPECT_EQ(report.GetDataCount(), static_cast<int>(c.shown.size()));
  }
  report.SetFilterStockSymbol("");
  report.SetShowMode(0);
  std::deque<CString> symbols;
  ASSERT_EQ(report.GetStockSymbolDQ(symbols), 1);
  EXPECT_EQ(symbols, (std::deque<CString>{"全部股票", "1301     台塑", "2303     聯電", "2330     台積電"}));
  report.SetShowMode(1);
  ASSERT_EQ(report.GetStockSymbolDQ(symbols), 1);
  EXPECT_EQ(symbols, (std::deque<CString>{"全部股票   (未成交)", "1301     台塑", "2303     聯電"}));
}

TEST_F(ChangeOrderReportStock, PriceChangesAreRefusedInTheirOrderExceptOnTheEmergingBoard) {
  VeskConfig::CGlobalSettingTestLoader::SetTradingHours("0900", "1330", "1340", "1430");
  struct Case {
    char priceType;
    long remaining;
    char tradeKind;
    const char* symbol;
    const char* time;
    int result;
    const char* reason;
  } cases[] = {{'1', 0, '2', "2330", "14:00:00", 0, "剩餘委託量為 0，無法改價"},
               {'1', 5, '2', "6488", "14:00:00", 0, "市價無法改價"},
               {'2', 5, '2', "6488", "14:00:00", 1, ""},
               {'2', 5, '2', "2330", "14:00:00", 0, "零股無法改價"},
               {'2', 5, '0', "2330", "14:30:00", 0, "盤後無法改價"},
               {'2', 5, '0', "2330", "14:31:00", 1, ""},
               {'2', 5, '0', "2330", "", 1, ""}};
  for (const Case& c : cases) {
    CString reason;
    EXPECT_EQ(report.CheckIsEnableChangePrice(c.priceType, reason, c.remaining, c.tradeKind, c.symbol, '2', c.time),
              c.result)
        << c.symbol << " " << c.time;
    EXPECT_EQ(reason, c.reason) << c.symbol << " " << c.time;
  }
  EXPECT_EQ(CKorvixChangeOrderRpt::GetIsTradeAfterHourByIN_TIME("14:30:00"), 1);
  EXPECT_EQ(CKorvixChangeOrderRpt::GetIsTradeAfterHourByIN_TIME("14:31:00"), 0);
  EXPECT_EQ(CKorvixChangeOrderRpt::GetIsTradeAfterHourByIN_TIME(""), 0);
  EXPECT_EQ(report.GetBuySellStr("2330", '0', '1', 'S'), "資賣");
  EXPECT_EQ(report.GetBuySellStr("2330", '2', '0', 'B'), "零買");
  EXPECT_EQ(report.GetBuySellStr("6488", '2', '1', 'S'), "普賣");
  EXPECT_EQ(report.GetBuySellStr("2330", '0', '9', 'B'), "現沖買");
}

TEST_F(ChangeOrderReportStock, CellsShowTheRowsStateAndTheRefusedPriceButton) {
  SStockLine market = Order("A0002");
  market.priceType = '1';
  market.price = 0;
  SStockLine odd = Order("A0003", 300);
  odd.tradeKind = '2';
  Login({Order("A0001"), Record("A0001", 'O', '3', 1000, "09:10:00"), market, odd});
  report.SetShowMode(0);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  ASSERT_NE(drawn.FindText("x"), nullptr) << "the finished row's box";
  EXPECT_EQ(drawn.FindText("x")->color, Palette(302));
  EXPECT_EQ(drawn.TextsContaining("刪").size(), 2u) << "buttons on the two live rows only";
  std::vector<COLORREF> priceButtons;
  for (const auto* t : drawn.TextsContaining("價"))
    if (t->text == "價") priceButtons.push_back(t->color);
  EXPECT_EQ(priceButtons.size(), 2u);
  EXPECT_NE(std::find(priceButtons.begin(), priceButtons.end(), Palette(302)), priceButtons.end())
      << "the market order's button is drawn refused";
  EXPECT_NE(drawn.FindText("市  價"), nullptr);
  ASSERT_NE(drawn.FindText("D"), nullptr) << "a deleted order's marker";
  EXPECT_EQ(drawn.FindText("D")->color, Palette(298));
  CString reason;
  const StockRow& m = *Row("A0002");
  EXPECT_EQ(report.CheckIsEnableChangePrice(m.cPriceType, reason, m.nUntradeQty, m.cTradeType, m.strSymbol, '2',
                                            m.strInTime),
            0);
  EXPECT_EQ(reason, "市價無法改價");
}

TEST_F(ChangeOrderReportStock, AnOddShareRowUnderlinesItsFourQuantitiesInItsSideColour) {
  SStockLine odd = Order("A0003", 300);
  odd.tradeKind = '2';
  Login({Order("A0001"), odd});
  report.SetShowMode(0);
  int oddRow = -1;
  for (size_t i = 0; i < report.GetShownRows().size(); ++i)
    if (report.GetShownRows()[i].strWSID == "A0003") oddRow = static_cast<int>(i);
  ASSERT_GE(oddRow, 0);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  std::vector<int> underlined;  // the column whose right edge each two-pixel buy-coloured line ends at
  for (const Platform::RecordedLine& line : drawn.lines) {
    if (line.width != 2 || line.color != Palette(30)) continue;
    for (int column = 0; column < report.GetColumnCount(); ++column) {
      CRect cell;
      report.GetSubItemRect(oddRow, column, LVIR_LABEL, cell);
      if (line.to.x == cell.right - 1 && line.from.y == cell.bottom - 3) underlined.push_back(column);
    }
  }
  std::sort(underlined.begin(), underlined.end());
  EXPECT_EQ(underlined, (std::vector<int>{9, 10, 11, 12})) << "order, traded, changed and remaining quantity";
}

// The marks in the rows' check boxes (a traded-out order's "x", a ticked live order's "v") are drawn
// in a face the box holds, at the row heights of a large and of a small screen.
TEST_F(ChangeOrderReportStock, TheCheckBoxMarksAreWholeInTheirBoxes) {
  Login({Order("A0001"), Record("A0001", 'T', '1', 1000, "09:20:00"), Order("A0002")});
  report.SetShowMode(0);
  report.SetAllOrderSelect(1);
  for (const CSize size : {CSize(1263, 600), CSize(1007, 560), CSize(880, 400)}) {
    SCOPED_TRACE(size.cx);
    report.MoveWindow(0, 0, size.cx, size.cy);
    Platform::PumpUntilIdle();
    Platform::ResetRecording(report.GetSafeHwnd());
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      Platform::PumpUntilIdle();
    });
    const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
    std::istringstream in(lines);
    std::string marks;
    for (std::string line; std::getline(in, line);)
      if (line.find("\tx\t") != std::string::npos || line.find("\tv\t") != std::string::npos) marks += line + "\n";
    for (const char* mark : {"x", "v"}) EXPECT_NE(drawn.FindText(mark), nullptr) << mark;
    EXPECT_EQ(marks, "");
  }
}

TEST_F(ChangeOrderReportStock, ClicksSelectRowsAndAskThePanelToDeleteOrChange) {
  SStockLine sell = Order("A0002");
  sell.side = 'S';
  Login({Order("A0001"), sell, Order("A0003"), Record("A0003", 'T', '1', 1000, "09:20:00")});
  report.SetShowMode(0);
  report.SortListdata(4, 1);  // by order number
  ASSERT_EQ(ShownOrderNumbers(), (std::vector<std::string>{"A0001", "A0002", "A0003"}));
  panel.notices.clear();
  ClickHeader(0);
  EXPECT_EQ(report.GetOrderSelCount(), 2) << "every row ticked, only live rows counted";
  EXPECT_EQ(report.GetHeaderCheckItemStatus(0), 1);
  for (const StockRow& r : report.GetShownRows()) EXPECT_NE(r.bSelected, 0);
  report.SetAllOrderSelectByBS(1);
  EXPECT_EQ(report.GetShownRows()[0].bSelected, 1);
  EXPECT_EQ(report.GetShownRows()[1].bSelected, 0);
  EXPECT_EQ(report.GetHeaderCheckItemStatus(0), 1) << "the header box stays";
  report.SetAllOrderSelect(0);

  panel.notices.clear();
  Click(CellPoint(2, 0));
  Click(CellPoint(2, 1));
  EXPECT_TRUE(panel.Messages(2138, 2141).empty()) << "a finished row's box and button send nothing";
  EXPECT_EQ(report.GetShownRows()[2].bSelected, 0);
  Click(CellPoint(1, 1));
  ASSERT_EQ(panel.Messages(2138, 2141), (std::vector<UINT>{WM_KORVIX_ORDER_SELECTION_CHANGED, WM_KORVIX_ORDER_DELETE_REQUEST}));
  EXPECT_EQ(panel.Of(WM_KORVIX_ORDER_DELETE_REQUEST)[0].wParam, 1u);
  EXPECT_EQ(panel.Of(WM_KORVIX_ORDER_DELETE_REQUEST)[0].lParam, 1);
  EXPECT_EQ(report.GetShownRows()[1].bSelected, 1);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 1);
  panel.notices.clear();
  Click(CellPoint(0, 2));
  Click(CellPoint(0, 3));
  EXPECT_EQ(panel.Messages(2138, 2141),
            (std::vector<UINT>{WM_KORVIX_ORDER_CHANGE_QTY_REQUEST, WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST}));

  std::deque<CKorvixMultiReplyListctrl::SOrderInfo> batch;
  EXPECT_EQ(report.GetDQOrderData(batch, -1), "");
  ASSERT_EQ(batch.size(), 1u) << "the ticked live row";
  EXPECT_EQ(batch[0].strOrderNo, "A0002");
  EXPECT_EQ(batch[0].strBuySellStr, "普賣");
  EXPECT_EQ(report.GetDQOrderData(batch, 2), "剩餘委託量為 0，無法刪單 !");
  EXPECT_TRUE(batch.empty());
  EXPECT_EQ(report.GetDQOrderData(batch, 7), "尚無可刪單資料，無法刪單 !");
}

TEST_F(ChangeOrderReportStock, ARefusedPriceButtonStillAsksThePanelWhichGivesTheReason) {
  SStockLine market = Order("A0001");
  market.priceType = '1';
  market.price = 0;
  Login({market});
  report.SetShowMode(0);
  ASSERT_EQ(ShownOrderNumbers(), (std::vector<std::string>{"A0001"}));
  panel.notices.clear();
  Click(CellPoint(0, 3));
  ASSERT_EQ(panel.Messages(2138, 2141), (std::vector<UINT>{WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST}));
  EXPECT_EQ(panel.Of(WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST)[0].wParam, 0u);
  EXPECT_EQ(panel.Of(WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST)[0].lParam, 0);
}

TEST_F(ChangeOrderReportStock, TheAccountEntryFadesItsRefusalsOverTheReport) {
  report.UserEnter("1234567");
  EXPECT_EQ(ChangeOrderTest::FadingText(report), "帳號不可大於 6 碼,請重新輸入!");
  EXPECT_TRUE(Requests().empty());

  Reply("SO", 1, {});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(ChangeOrderTest::FadingText(report), "請輸入密碼 !!");
  Reply("SO", 2, {});
  report.UserEnter("TYPEDPW77");
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(ChangeOrderTest::FadingText(report), "密碼錯誤!   請重新輸入!");
  EXPECT_EQ(report.GetEnterStatus(), 1);
}

TEST_F(ChangeOrderReportStock, HeaderClicksCycleTheSortMarkFromDescending) {
  Login({Order("A0002", 1000, "09:03:00"), Order("A0001", 1000, "09:05:00"), Order("A0003", 1000, "09:01:00")});
  report.SetShowMode(0);
  auto header = [&] { return OTRGridTest::HeaderText(report, 4); };
  ClickHeader(4);
  EXPECT_EQ(header(), "▼委託號");
  EXPECT_EQ(ShownOrderNumbers(), (std::vector<std::string>{"A0003", "A0002", "A0001"}));
  ClickHeader(4);
  EXPECT_EQ(header(), "委託號");
  EXPECT_EQ(ShownOrderNumbers(), (std::vector<std::string>{"A0003", "A0002", "A0001"})) << "by time";
  ClickHeader(4);
  EXPECT_EQ(header(), "▲委託號");
  EXPECT_EQ(ShownOrderNumbers(), (std::vector<std::string>{"A0001", "A0002", "A0003"}));
  ClickHeader(9);
  EXPECT_EQ(header(), "委託號") << "one direction counter: the next column goes descending";
  EXPECT_EQ(OTRGridTest::HeaderText(report, 9).Left(3), "▼");
}

TEST_F(ChangeOrderReportStock, OrderParametersPadTheAccountAndPickTheTradeType) {
  VeskConfig::CGlobalSettingTestLoader::SetTradingHours("0900", "1330", "1340", "1430");
  SStockLine odd = Order("A0001", 300);
  odd.tradeKind = '2';
  SStockLine late = Order("A0002", 1000, "14:00:00");
  SStockLine shortAccount = Order("A0003");
  shortAccount.account = "2468";
  shortAccount.check = '5';
  Login({odd, late, shortAccount});
  report.SetShowMode(0);
  report.SortListdata(4, 1);
  struct Case {
    int row;
    char tradeType;
    const char* account;
  } cases[] = {{0, '3', "1234565"}, {1, '2', "1234565"}, {2, '1', "0024685"}};
  for (const Case& c : cases) {
    CString broker, trader, account, orderNo, symbol, name, price, remaining;
    char tradeType = 0, side = 0, credit = 0, priceType = 0;
    ASSERT_EQ(report.GetOrderParam(broker, trader, account, orderNo, tradeType, symbol, name, side, credit, price,
                                   remaining, priceType, c.row),
              1);
    EXPECT_EQ(tradeType, c.tradeType) << c.row;
    EXPECT_EQ(account, c.account) << c.row;
    EXPECT_EQ(price, "100.50");
  }
  CString text;
  report.SetDMCurrentSelectItemNo(2);
  ASSERT_EQ(report.GetFocusOrderString(text), 1);
  EXPECT_EQ(text, "2468,A0003,2330");
}

TEST_F(ChangeOrderReportStock, AFocusStringPicksItsOrderAndAKilledOrderTellsWhy) {
  SStockLine killed = Order("A0002");
  killed.errorCode = "00052";
  report.SetFocusOrderString("123456,A0002,2330");
  Login({Order("A0001"), killed, Order("A0003")});
  report.SetShowMode(0);
  report.SetFocusOrderString("123456,A0002,2330");
  Reply("SO", 0, {StockLine(Order("A0001")), StockLine(killed), StockLine(Order("A0003"))});
  panel.notices.clear();
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  ASSERT_EQ(report.GetShownRows().size(), 3u);
  EXPECT_EQ(report.GetShownRows()[static_cast<size_t>(report.GetDMCurrentSelectItemNo())].strWSID, "A0002");
  const auto extra = panel.Of(1239);
  ASSERT_FALSE(extra.empty());
  EXPECT_EQ(extra.back().text.substr(0, 5), "F-052") << "the killed order's message goes to the panel's extra line";

  report.SetFocusOrderString("123456,A0001,");
  Reply("SO", 0, {StockLine(Order("A0001")), StockLine(killed), StockLine(Order("A0003"))});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 2) << "an empty symbol part names nothing: the last row";
  CString text;
  ASSERT_EQ(report.GetFocusOrderString(text), 1);
  EXPECT_EQ(text, "123456,A0003,2330");
}

TEST_F(ChangeOrderReportStock, TheLimitUpPriceOfAListedStockIsMarked) {
  Login({Order("A0001")});
  CVeskCommodity* tsmc = ChangeOrderTest::CommodityOf("2330");
  ASSERT_NE(tsmc, nullptr);
  EXPECT_EQ(report.GetFollowedCommodityCount(), 1u);
  ChangeOrderTest::QuoteRecord<VeskDataGroup::CCommonPassivatePriceVolumeData>(
      tsmc, VeskDataGroup::eCommonPassivatePriceVolumeData)
      .CeilingPrice = static_cast<int32_t>(100.5 * tsmc->GetDivisor());
  Platform::ResetRecording(report.GetSafeHwnd());
  ChangeOrderTest::Announce(tsmc, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(3));
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  // The marker's second character sits in the lower half of its box, in the limit-up colours.
  ASSERT_NE(drawn.FindText("停"), nullptr);
  EXPECT_EQ(drawn.FindText("停")->color, Palette(2));
  EXPECT_TRUE(std::any_of(drawn.rects.begin(), drawn.rects.end(), [&](const auto& r) { return r.color == Palette(3); }));
  EXPECT_EQ(drawn.FindText("跌"), nullptr);
  report.SetAccUnActive();
  EXPECT_EQ(report.GetFollowedCommodityCount(), 0u) << "leaving the account drops the quotes";
}

TEST_F(ChangeOrderReportStock, TheLimitDownPriceIsMarkedAndALimitWithoutValueNever) {
  Login({Order("A0001")});
  CVeskCommodity* tsmc = ChangeOrderTest::CommodityOf("2330");
  ASSERT_NE(tsmc, nullptr);
  auto& passive = ChangeOrderTest::QuoteRecord<VeskDataGroup::CCommonPassivatePriceVolumeData>(
      tsmc, VeskDataGroup::eCommonPassivatePriceVolumeData);
  const auto paint = [&] {
    Platform::ResetRecording(report.GetSafeHwnd());
    report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(report.GetSafeHwnd());
  };
  // Limits without value are ignored: no marker on either side.
  passive.CeilingPrice = static_cast<int32_t>(0x80000001u);
  passive.FloorPrice = static_cast<int32_t>(0x80000001u);
  ChangeOrderTest::Announce(tsmc, VeskDataGroup::eCommonPassivatePriceVolumeData,
                            VeskDataGroup::OrderToMask(3) | VeskDataGroup::OrderToMask(4));
  Platform::Recording drawn = paint();
  EXPECT_EQ(drawn.FindText("漲"), nullptr);
  EXPECT_EQ(drawn.FindText("跌"), nullptr);

  passive.FloorPrice = static_cast<int32_t>(100.5 * tsmc->GetDivisor());
  ChangeOrderTest::Announce(tsmc, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(4));
  drawn = paint();
  ASSERT_NE(drawn.FindText("跌"), nullptr) << "the order's price 100.50 is the limit-down price";
  EXPECT_EQ(drawn.FindText("跌")->color, Palette(10));
  EXPECT_TRUE(std::any_of(drawn.rects.begin(), drawn.rects.end(), [&](const auto& r) { return r.color == Palette(11); }));
  EXPECT_EQ(drawn.FindText("漲"), nullptr);
}

}  // namespace
