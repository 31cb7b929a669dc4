// The futures and options change-order report over the report-host peer: the futures and options
// loads, pushed records, cells and the merged account; and no change-order report ever talks to
// an order host itself.
#include <algorithm>
#include <fstream>

#include "CKorvixChangeOrderRpt.h"
#include "CKorvixFTradeModifyRpt.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "OTRGridTestSupport.h"

namespace {

using ChangeOrderTest::FutureLine;
using ChangeOrderTest::OptionLine;
using FutureRow = CKorvixFTradeModifyRpt::SOrderList;

class ChangeOrderReportFutures : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(report.Create(CRect(0, 0, 880, 400), &panel, 73));
    report.SetSortEnable(1);
    panel.onInfo = [this] {
      CString account;
      CKorvixOTRChangeOrderBase::ENQueryAccState state;
      report.GetQueryAcc(account, state);
      return std::to_string(static_cast<int>(state)) + ":" + account.str();
    };
  }
  void TearDown() override {
    panel.onInfo = nullptr;
    if (report.GetSafeHwnd()) report.DestroyWindow();
    Fixture::TearDown();
  }
  void Login(const std::vector<std::string>& futures, const std::vector<std::string>& options) {
    Reply("FS", 0, futures);
    Reply("OO", 0, options);
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(10));
    ASSERT_TRUE(WaitKind(17, recorder.Count(WM_KORVIX_OTR_DATA, 17) + 1));
    ASSERT_TRUE(report.IsAccActive());
  }
  const FutureRow* Row(const std::string& orderNo, int market = 0) const {
    for (const FutureRow& r : report.GetAllRows())
      if (r.strWSID.str() == orderNo && r.nMarket == market) return &r;
    return nullptr;
  }
  bool Shown(const std::string& orderNo) const {
    const auto& rows = report.GetShownRows();
    return std::any_of(rows.begin(), rows.end(), [&](const FutureRow& r) { return r.strWSID.str() == orderNo; });
  }
  CString Cell(int item, int column) {
    _FIELDINDIRECT cell;
    cell.strText.Empty();
    report.OnGetDisplayInfo(static_cast<UINT>(item), static_cast<UINT>(column), cell);
    return cell.strText;
  }
  int ShownIndex(const std::string& orderNo) const {
    const auto& rows = report.GetShownRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].strWSID.str() == orderNo) return static_cast<int>(i);
    return -1;
  }

  CKorvixFTradeModifyRpt report;
};

TEST_F(ChangeOrderReportFutures, LoadsAndPushesFollowTheFuturesThenOptionsRules) {
  Login({FutureLine("C0001", 'O', '1', 2, "09:00:00"), FutureLine("C0001", 'O', '1', 9, "09:00:01"),
         FutureLine("C0002", 'O', '1', 2, "09:05:00"), FutureLine("C0002", 'O', '6', 2, "09:04:00", 17000),
         FutureLine("C0003", 'O', '1', 5, "09:00:00"), FutureLine("C0003", 'O', '2', 5, "09:06:00", 17500, 5, 3),
         FutureLine("C0004", 'O', '1', 2, "09:00:00"), FutureLine("C0004", 'O', '3', 2, "09:07:00"),
         FutureLine("C0005", 'O', '1', 2, "09:00:00"), FutureLine("C0005", 'T', '1', 2, "09:08:00")},
        {OptionLine("D0001", 'O', '1', 1, "09:01:00"), OptionLine("D0002", 'O', '1', 1, "09:01:00", ' ')});
  ASSERT_NE(Row("C0001"), nullptr);
  EXPECT_EQ(Row("C0001")->nOrderQty, 2) << "the first of two new-order records of one number";
  EXPECT_EQ(report.GetAllRows().size(), 6u) << "five futures orders and the 'N' options order";
  EXPECT_EQ(Row("D0002", 1), nullptr) << "an options record whose flag is not 'N' is not loaded";
  EXPECT_EQ(Row("C0002")->cChangeMark, 'M');
  EXPECT_DOUBLE_EQ(Row("C0002")->dPrice, 17500) << "an older loaded price change keeps price and time";
  EXPECT_EQ(Row("C0002")->strInTime, "09:05:00");
  EXPECT_EQ(Row("C0003")->nChangeQty, 2);
  EXPECT_EQ(Row("C0003")->nUntradeQty, 3);
  EXPECT_EQ(Row("C0004")->cChangeMark, 'D');
  EXPECT_EQ(Row("C0005")->nUntradeQty, 0);
  EXPECT_EQ(report.GetShowMode(), 1);
  EXPECT_FALSE(Shown("C0004")) << "show mode 1 hides deleted and filled orders";
  EXPECT_FALSE(Shown("C0005"));
  EXPECT_TRUE(Shown("D0001"));
  EXPECT_EQ(Row("D0001", 1)->strProductName, "TXO17500A4") << "an unknown option shows its symbol";

  Push("RF", FutureLine("C0003", 'O', '2', 5, "09:10:00", 17500, 3, 1), 13);
  EXPECT_EQ(Row("C0003")->nUntradeQty, 1) << "a pushed reduction sets the untraded quantity to the after-quantity";
  EXPECT_EQ(Row("C0003")->nChangeQty, 4);
  Push("RF", FutureLine("C0002", 'O', '6', 2, "09:01:00", 17100), 13);
  EXPECT_DOUBLE_EQ(Row("C0002")->dPrice, 17100) << "a pushed price change always takes its price";
  Push("RF", FutureLine("C0001", 'T', '1', 5, "09:11:00"), 13);
  EXPECT_EQ(Row("C0001")->nTradeQty, 2) << "capped at the order quantity";
  EXPECT_FALSE(Shown("C0001")) << "filled: hidden at the next update";
  Push("RF", FutureLine("C0001", 'O', '1', 4, "09:12:00"), 13);
  EXPECT_EQ(report.GetAllRows().size(), 6u) << "a known number is not added again";
  Push("RO", OptionLine("D0003", 'O', '1', 3, "09:13:00", ' '), 18);
  EXPECT_NE(Row("D0003", 1), nullptr) << "a pushed options record is taken whatever its flag";
  Push("RF", FutureLine("E0001", 'O', '1', 1, "09:14:00", 17500, -1, -1, '0', 'B', "654321"), 13);
  EXPECT_EQ(Row("E0001"), nullptr) << "another account's record is ignored";
  report.SetShowMode(0);
  EXPECT_TRUE(Shown("C0004")) << "show mode 0 brings them back";
}

TEST_F(ChangeOrderReportFutures, AFuturesOrderIsNamedByItsContractsCommodity) {
  // A short product code is found by the contract's identifier, a long one by its symbol; "FIRH" and
  // "FIRT" are the host's codes of "FIRHF" and "FIRTF".
  CVeskCommodity* c = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, eMarketFUT | (12501u << 16), "TXF01", "台指01", "TXFA", "", 0, &c));
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, eMarketFUT | (12502u << 16), "FIRHFF", "小型電子01", "XFIRH", "", 0, &c));
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, eMarketFUT | (12503u << 16), "TXFB", "not by symbol", "XTXFB", "", 0, &c));
  struct Case {
    const char* product;
    const char* month;
    const char* name;
  } cases[] = {{"TXF", "202401", "台指01"},
               {"FIRH", "202401", "小型電子01"},
               {"FIRT", "202402", "FIRTFG"},
               {"TXF", "202402", "TXFB"}};
  for (const Case& k : cases)
    EXPECT_EQ(CKorvixFTradeModifyRpt::GetFutureCommidityName(k.product, k.month), k.name) << k.product << k.month;
}

TEST_F(ChangeOrderReportFutures, CellsCurrentOrderAndSort) {
  FutureRow none;
  EXPECT_EQ(report.GetCurrentOrder(none), 0) << "no selection";
  Login({FutureLine("C0001", 'O', '1', 2, "09:00:00", 0, -1, -1, '1'), FutureLine("C0002", 'O', '1', 2, "09:01:00", 12.5),
         FutureLine("C0003", 'O', '1', 2, "09:02:00", 0, -1, -1, '3', 'S'),
         FutureLine("C0003", 'O', '6', 2, "09:03:00", 0)},
        {});
  const int market = ShownIndex("C0001"), half = ShownIndex("C0002"), range = ShownIndex("C0003");
  EXPECT_EQ(Cell(market, 7), "市價");
  EXPECT_EQ(Cell(half, 7), "12.5");
  EXPECT_EQ(Cell(range, 7), "範圍市價");
  EXPECT_EQ(Cell(range, 0), "C0003   M") << "order number and change mark";
  EXPECT_EQ(Cell(market, 2), "新買");
  EXPECT_EQ(Cell(range, 2), "新賣");
  EXPECT_EQ(Cell(market, 10), "自打") << "channel code beginning with K";

  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  ASSERT_NE(drawn.FindText("市價"), nullptr);
  EXPECT_EQ(drawn.FindText("市價")->color, Palette(298)) << "market price in the accent colour";
  ASSERT_NE(drawn.FindText("M"), nullptr);
  EXPECT_EQ(drawn.FindText("M")->color, Palette(298));

  report.SetDMCurrentSelectItemNo(half);
  FutureRow picked;
  ASSERT_EQ(report.GetCurrentOrder(picked), 1);
  EXPECT_EQ(picked.strWSID, "C0002");
  EXPECT_EQ(picked.strOrderSymbol.Left(5), "TXFA4");
  EXPECT_EQ(picked.nUntradeQty, 2);

  NMHEADER click{};
  click.hdr.hwndFrom = report.GetHeaderCtrl()->GetSafeHwnd();
  click.hdr.code = HDN_ITEMCLICKW;
  click.iItem = 0;
  report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(OTRGridTest::HeaderText(report, 0), "▼委託號");
  EXPECT_EQ(report.GetShownRows().front().strWSID, "C0003");
  int column = 0, direction = 0;
  report.GetSortedSetting(column, direction);
  EXPECT_EQ(direction, 2);
}

TEST_F(ChangeOrderReportFutures, HeaderClicksCycleDescendingTimeOrderAndAscendingAndKeepTheShowMode) {
  Login({FutureLine("C0002", 'O', '1', 2, "09:03:00"), FutureLine("C0001", 'O', '1', 2, "09:05:00"),
         FutureLine("C0003", 'O', '1', 2, "09:01:00"), FutureLine("C0004", 'O', '1', 2, "09:00:00"),
         FutureLine("C0004", 'O', '3', 2, "09:02:00")},
        {});
  ASSERT_EQ(report.GetShowMode(), 1);
  const auto shown = [&] {
    std::vector<std::string> out;
    for (const FutureRow& r : report.GetShownRows()) out.push_back(r.strWSID.str());
    return out;
  };
  const auto click = [&](int column) {
    NMHEADER n{};
    n.hdr.hwndFrom = report.GetHeaderCtrl()->GetSafeHwnd();
    n.hdr.code = HDN_ITEMCLICKA;
    n.iItem = column;
    report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  };
  const auto header = [&](int column) { return OTRGridTest::HeaderText(report, column); };
  click(0);
  EXPECT_EQ(header(0), "▼委託號");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C0003", "C0002", "C0001"}));
  click(0);
  EXPECT_EQ(header(0), "委託號");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C0003", "C0002", "C0001"}))
      << "no order: by time, and the deleted order stays hidden";
  click(0);
  EXPECT_EQ(header(0), "▲委託號");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C0001", "C0002", "C0003"}));
  click(8);
  EXPECT_EQ(header(0), "委託號");
  EXPECT_EQ(header(8), "▼時間") << "one direction counter: the next column goes descending";
  EXPECT_EQ(shown(), (std::vector<std::string>{"C0001", "C0002", "C0003"}));

  report.SetSortedSetting(0, 0);
  EXPECT_EQ(header(0), "委託號");
  EXPECT_EQ(header(8), "時間");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C0003", "C0002", "C0001"})) << "the host's default: by time";
  click(0);
  EXPECT_EQ(header(0), "▲委託號");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C0001", "C0002", "C0003"}));
}

TEST_F(ChangeOrderReportFutures, TooLongAnAccountFadesTheLongestLengthAndAsksNothing) {
  report.UserEnter("1234567");
  EXPECT_EQ(ChangeOrderTest::FadingText(report), "帳號不可大於 6 碼,請重新輸入!");
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  report.UserEnter("12345678");
  EXPECT_EQ(ChangeOrderTest::FadingText(report), "帳號不可大於 7 碼,請重新輸入!") << "merged accounts take a check character";
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(report.IsAccActive());
}

TEST_F(ChangeOrderReportFutures, ThePickedFuturesOrderLeavesItsContractAsTheLastCommodity) {
  AddStock(static_cast<EMarketType>(10), "TXF", "臺指");
  CVeskCommodity* january = AddStock(static_cast<EMarketType>(10), "TXFF", "臺指01");
  ASSERT_NE(january, nullptr);
  Login({FutureLine("C0001", 'O', '1', 2, "09:00:00"), FutureLine("C0002", 'O', '1', 2, "09:01:00")}, {});
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(0, 0);
  report.SetDMCurrentSelectItemNo(ShownIndex("C0001"));
  report.SaveLastCommodity();
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), january->GetCommodityID())
      << "the contract of the order's month, not the product";
}

TEST_F(ChangeOrderReportFutures, AMergedAccountIsLookedUpAndARefusedRecordEmptiesEverything) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  const char right = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", "F001000");
  const char wrong = right == '9' ? '1' : static_cast<char>(right + 1);
  Reply("FA", 0, {ChangeOrderTest::CustExLine("F001000", "123456", wrong, "F02", "CUSTOMERA")});
  report.UserEnter((std::string("123456") + right).c_str());
  std::vector<ChangeOrderTest::SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front().code, "FA");
  ASSERT_TRUE(WaitKind(52, 1));
  const auto read = panel.Of(WM_KORVIX_OTR_ACCOUNT_INFO);
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.back().text, std::string("3:123456") + right) << "merged lookup failed";
  EXPECT_EQ(report.GetAccountEntry().Account(), "");
  EXPECT_EQ(report.GetAccountEntry().CheckCharacter(), "");
  for (const auto& r : Requests()) EXPECT_NE(r.code, "FS") << "nothing is loaded";

  Reply("FA", 0, {ChangeOrderTest::CustExLine("F001000", "123456", right, "F02", "CUSTOMERA")});
  report.UserEnter((std::string("123456") + right).c_str());
  ASSERT_TRUE(WaitKind(52, 2));
  asked = Requests();
  EXPECT_NE(std::find(asked.begin(), asked.end(), ChangeOrderTest::SRequest{"FS", "123456", ""}), asked.end())
      << ::testing::PrintToString(asked);
  EXPECT_EQ(report.GetFutuBrokerID(), "F001000");
  EXPECT_EQ(report.GetFutuIBID(), "F02");
  EXPECT_EQ(report.GetCustomerName().Trim(), "CUSTOMERA");
}

// No change-order report operation, click or key reaches an order host: the panels send orders.
TEST_F(ChangeOrderReportFutures, NoReportOperationOpensAnOrderHostConnection) {
  LocalPythonServer stockHost, futuresHost;
  const std::string stockLog = PathIn("stock.accepted"), futuresLog = PathIn("futures.accepted");
  ASSERT_TRUE(stockHost.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                            {"--accept-log", stockLog}));
  ASSERT_TRUE(futuresHost.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                               PathIn("futures.port"), {"--accept-log", futuresLog}));
  VeskConfig::CGlobalSettingTestLoader::SetStockOrderHost("127.0.0.1", stockHost.Port());
  VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost("127.0.0.1", futuresHost.Port());
  ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);

  Login({FutureLine("C0001", 'O', '1', 2, "09:00:00"), FutureLine("C0002", 'O', '1', 2, "09:01:00")}, {});
  CKorvixChangeOrderRpt stock;
  ASSERT_TRUE(stock.Create(CRect(0, 410, 880, 690), &panel, 74));
  Reply("SO", 0, {ChangeOrderTest::StockLine({}), ChangeOrderTest::StockLine([] {
                    ChangeOrderTest::SStockLine l;
                    l.orderNo = "A0002";
                    return l;
                  }())});
  stock.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  ASSERT_EQ(stock.GetShownRows().size(), 2u);

  for (CListCtrl* list : {static_cast<CListCtrl*>(&stock), static_cast<CListCtrl*>(&report)}) {
    CHeaderCtrl* header = list->GetHeaderCtrl();
    for (int column = 0; column < header->GetItemCount(); ++column) {
      CRect cell;
      ASSERT_TRUE(list->GetSubItemRect(0, column, LVIR_LABEL, cell));
      CPoint p = cell.CenterPoint();
      list->ClientToScreen(&p);
      Platform::AdvanceClockAndPump(clock, 600);
      Platform::SendMouseInput(WM_LBUTTONDOWN, p);
      Platform::SendMouseInput(WM_LBUTTONUP, p);
      Platform::SendMouseInput(WM_LBUTTONDBLCLK, p);
      Platform::SendMouseInput(WM_LBUTTONUP, p);
    }
    for (UINT key : {VK_RETURN, VK_DELETE, VK_SPACE, VK_F5, VK_DOWN, VK_NEXT, VK_ESCAPE}) {
      list->SendMessage(WM_KEYDOWN, key, 0);
      list->SendMessage(WM_KEYUP, key, 0);
    }
  }
  EXPECT_FALSE(panel.Of(WM_KORVIX_ORDER_DELETE_REQUEST).empty()) << "the clicks reached the buttons";
  std::deque<CKorvixMultiReplyListctrl::SOrderInfo> batch;
  stock.SetAllOrderSelect(1);
  EXPECT_EQ(stock.GetDQOrderData(batch, -1), "");
  EXPECT_EQ(batch.size(), 2u);
  CString a, b, c, d, e, f, g, h;
  char t = 0, s = 0, k = 0, p = 0;
  EXPECT_EQ(stock.GetOrderParam(a, b, c, d, t, e, f, s, k, g, h, p, 0), 1);
  FutureRow row;
  EXPECT_EQ(report.GetCurrentOrder(row), 1);
  for (int i = 0; i < 20; ++i) Platform::AdvanceClockAndPump(clock, 500);
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_FALSE(std::filesystem::exists(stockLog)) << "the stock order host was never reached";
  EXPECT_FALSE(std::filesystem::exists(futuresLog)) << "the futures order host was never reached";
  stock.DestroyWindow();
  CTradingFutureHandler::DestroyInstance();
  CTradingStockHandler::DestroyInstance();
}

}  // namespace
