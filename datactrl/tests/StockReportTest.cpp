// The stock order and trade report over the report client's real path: the report-host peer
// answers the account's "SO" query, pushes "RS" records and answers the customer record on
// loopback; the report keeps its rows, its caption texts and its message boxes.
#include <algorithm>

#include "CKorvixOTRReport.h"
#include "CommodityStatusHelper.h"
#include "OTRReportLookups.h"
#include "platform/Recording.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "OTRGridTestSupport.h"
#include "platform/Clock.h"
#include "CVeskCommodity.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"

namespace {

using ChangeOrderTest::SRequest;
using ChangeOrderTest::SStockLine;
using ChangeOrderTest::StockLine;

using ChangeOrderTest::StockReportPanelWnd;

class StockReportFixture : public ChangeOrderTest::ReportInPanelFixture<StockReportPanelWnd, CKorvixOTRReport> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(MakeReport(400, 72));
    report.SetALL(0, 0, 0, 0);
    report.CreateColumns(0, 0);
    check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  }
  static SStockLine StockReportOrder(const std::string& no, int qty = 1000, const std::string& symbol = "2330") {
    SStockLine l;
    l.orderNo = no;
    l.qty = qty;
    l.symbol = symbol;
    return l;
  }
  void Login(const std::vector<SStockLine>& lines) {
    EnterStockAccount(report, ChangeOrderTest::StockLines(lines));
  }
  // `lines` pushed one after another while the virtual clock stands still.
  void PushBurst(const std::vector<SStockLine>& lines) {
    for (const SStockLine& l : lines) {
      const int before = recorder.Count(WM_KORVIX_OTR_DATA, 2);
      ASSERT_EQ(peer.Control("push " + Hex("RS0\r\nRS" + StockLine(l) + "\r\n")), std::vector<std::string>{"ok"});
      ASSERT_TRUE(Platform::PumpUntil([&] { return recorder.Count(WM_KORVIX_OTR_DATA, 2) > before; }));
    }
  }
  int ColumnOf(const char* caption) {
    return DataCtrlTest::HeaderColumn(report.GetHeaderCtrl(), caption);
  }
  std::vector<WPARAM> Sent(UINT message) const {
    std::vector<WPARAM> out;
    for (const auto& n : reportPanel.notices)
      if (n.message == message) out.push_back(n.wParam);
    return out;
  }

  char check = ' ';
};

// ---- account entry ---------------------------------------------------------------------------

struct SStockReportEntryCase {
  const char* name;
  BOOL checkSum;
  std::string typed;  // "@" stands for the computed check character of the account before it
  const char* asked;  // account of the "SO" request, nullptr for none
  const char* box;    // the message box shown, nullptr for none
  UINT boxTime;
};

class StockReportEntry : public StockReportFixture, public ::testing::WithParamInterface<SStockReportEntryCase> {};

TEST_P(StockReportEntry, TypedAccountsAreTestedBeforeTheQuery) {
  const SStockReportEntryCase& c = GetParam();
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(c.checkSum);
  std::string typed = c.typed;
  if (!typed.empty() && typed.back() == '@') {
    typed.pop_back();
    typed += KorvixOTRUtiTools::GetStockAcntChkCode(typed.c_str(), "9A95");
  }
  Reply("SO", 0, {StockLine(StockReportOrder("A0001"))});
  report.UserEnter(typed.c_str());
  const std::vector<SRequest> asked = Requests();
  const auto load = std::find_if(asked.begin(), asked.end(), [](const SRequest& r) { return r.code == "SO"; });
  if (c.asked) {
    ASSERT_NE(load, asked.end()) << c.name;
    EXPECT_EQ(load->param1, c.asked) << c.name;
    EXPECT_EQ(load->param2, "") << "a new account is asked for without a password";
  } else {
    EXPECT_EQ(load, asked.end()) << c.name;
    EXPECT_FALSE(report.IsAccActive());
  }
  if (c.box) {
    EXPECT_EQ(report.GetShownMessage(), c.box) << c.name;
    EXPECT_EQ(report.GetShownMessageTime(), c.boxTime) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockReportEntry,
    ::testing::Values(
        SStockReportEntryCase{"seven with check", TRUE, "123456@", "123456", nullptr, 0},
        SStockReportEntryCase{"six with check", TRUE, "12345@", "12345", nullptr, 0},
        SStockReportEntryCase{"seven without check", FALSE, "1234567", nullptr, "帳號不可大於 6 碼,請重新輸入!", 700},
        SStockReportEntryCase{"empty", FALSE, "", nullptr, "帳號不可為空白, 請重新輸入!", 700},
        SStockReportEntryCase{"one with check", TRUE, "1", nullptr, "帳號含檢查碼不可小於 2 碼,請重新輸入!", 700}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(StockReportFixture, StockReportWrongCheckCharacterAsksNothingAndShowsTheTypedFormOnce) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char wrong = check == 'A' ? 'B' : 'A';
  report.UserEnter(CString("123456") + wrong);
  EXPECT_EQ(report.GetShownMessage(), "檢查碼錯誤! 請重新輸入!");
  EXPECT_EQ(report.GetShownMessageTime(), 500u);
  EXPECT_EQ(report.GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_EQ(report.GetOTRDlgShowAcc(), "123456-＊") << "the boxes mask the check character";
  for (const SRequest& r : Requests()) EXPECT_NE(r.code, "SO");
  EXPECT_EQ(report.GetAccountWithCheckCode(), CString("123456-") + wrong) << "the caption shows what was typed once";
  EXPECT_EQ(report.GetAccountWithCheckCode(), CString("123456-") + check) << "then the computed character";
  EXPECT_TRUE(comm->GetCurAcc().IsEmpty());
}

TEST_F(StockReportFixture, StockReportLoginRegistersAsksTheNameAndShowsTheCaption) {
  Reply("CS", 0, {ChangeOrderTest::AccountInfoLine("CUSTOMERA", "SETPW", "123456")});
  Login({StockReportOrder("A0001"), StockReportOrder("A0002")});
  std::vector<SRequest> asked = Requests();
  auto has = [&](const SRequest& r) { return std::find(asked.begin(), asked.end(), r) != asked.end(); };
  // Registered and named with the client's account record after the answer.
  EXPECT_TRUE(has(SRequest{"RA", "123456", "LOGINPW1"})) << ::testing::PrintToString(asked);
  EXPECT_TRUE(has(SRequest{"CS", "123456", "LOGINPW1"}));
  ASSERT_TRUE(recorder.Count(WM_KORVIX_OTR_DATA, 25) >= 1 || WaitKind(25, 1));
  EXPECT_EQ(report.GetCustomerName().Trim(), "CUSTOMERA");
  EXPECT_EQ(report.GetAccountWithCheckCode(), CString("123456-") + check);
  EXPECT_EQ(report.GetRowCount(), 2);
  EXPECT_EQ(comm->GetCurAcc(), "123456");
  // The same account again: dropped at the host and registered anew.
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  asked = Requests();
  const auto drop = std::find(asked.begin(), asked.end(), SRequest{"RF", "123456", "LOGINPW1"});
  const auto reg = std::find(asked.begin(), asked.end(), SRequest{"RA", "123456", "LOGINPW1"});
  ASSERT_NE(drop, asked.end()) << ::testing::PrintToString(asked);
  ASSERT_NE(reg, asked.end());
  EXPECT_LT(drop - asked.begin(), reg - asked.begin());
}

TEST_F(StockReportFixture, StockReportAnAutoNotifyAccountIsNeverDroppedNorRegistered) {
  KorvixOTR::GetOTRAM()->AddAutoNotifyAccount('S', "123456", "", 1, CString());
  Login({StockReportOrder("A0001")});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  for (const SRequest& r : Requests()) {
    EXPECT_NE(r.code, "RA");
    EXPECT_NE(r.code, "RF");
  }
}

TEST_F(StockReportFixture, StockReportAnotherAccountsCustomerRecordOnlyRefreshesTheCaption) {
  Reply("CS", 0, {ChangeOrderTest::AccountInfoLine("CUSTOMERB", "PW", "654321")});
  Login({StockReportOrder("A0001")});
  ASSERT_TRUE(WaitKind(25, 1));
  EXPECT_TRUE(report.GetCustomerName().IsEmpty());
  const auto infos = reportPanel.Of(WM_KORVIX_OTR_ACCOUNT_INFO);
  ASSERT_FALSE(infos.empty());
  EXPECT_EQ(infos.back().wParam, 0u);
}

TEST_F(StockReportFixture, StockReportPasswordEntryTakesTheTextAsTypedAndAWrongOneReturnsToAccountEntry) {
  Reply("SO", 1, {});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(report.GetEnterStatus(), 1);
  EXPECT_EQ(report.GetEnterStatusMsg(), "請輸入密碼");
  EXPECT_EQ(Sent(WM_KORVIX_OTR_INPUT_MODE).back(), 1u);
  EXPECT_NE(report.GetShownMessage().Find("請輸入密碼..."), -1) << "the query box asks for the password";
  ClearRequests();
  Reply("SO", 2, {});
  report.UserEnter(" PW 77");
  std::vector<SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), (SRequest{"SO", "123456", " PW 77"})) << "spaces included, no length test";
  ASSERT_TRUE(WaitNext(1) || recorder.Count(WM_KORVIX_OTR_DATA, 1) >= 2);
  EXPECT_EQ(report.GetShownMessage(), "密碼錯誤! 請重新輸入!");
  EXPECT_EQ(report.GetShownMessageTime(), 500u);
  EXPECT_EQ(report.GetEnterStatus(), 0);
  EXPECT_EQ(Sent(WM_KORVIX_OTR_INPUT_MODE).back(), 0u);
  EXPECT_TRUE(report.GetCurPwd().IsEmpty());
  EXPECT_TRUE(FilesHolding("PW 77").empty()) << "no file holds the typed password";
}

TEST_F(StockReportFixture, StockReportATakeoverShowsNoBoxesAndAnEmptyAnswerShowsNoDataUntilTheFirstPush) {
  comm->SetCurAcc("123456");
  comm->SetCurPwd("");
  Reply("SO", 0, {});
  report.EnterPreAccount();
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(report.GetShownMessageCount(), 0) << "the query and count boxes are for the user's own query";
  EXPECT_EQ(report.GetEnterStatusMsg(), "無資料");
  SStockLine fill = StockReportOrder("A0009");
  Platform::AdvanceClockAndPump(clock, 2000);
  PushBurst({fill});
  EXPECT_EQ(report.GetEnterStatusMsg(), "");
  EXPECT_EQ(report.GetRowCount(), 1);
  // A record of another account is dropped.
  SStockLine other = StockReportOrder("B0001");
  other.account = "654321";
  Platform::AdvanceClockAndPump(clock, 2000);
  PushBurst({other});
  EXPECT_EQ(report.GetRowCount(), 1);
}

// ---- batching of pushed fills ------------------------------------------------------------------

TEST_F(StockReportFixture, StockReportABurstOfTenFillsRepaintsOnceAtOnceAndOnceByTheTimer) {
  Login({StockReportOrder("A0001")});
  Platform::AdvanceClockAndPump(clock, 2000);
  std::vector<SStockLine> burst;
  for (int i = 0; i < 10; ++i) {
    SStockLine fill = StockReportOrder("A0001", 100);
    fill.kind = 'T';
    fill.time = "09:01:0" + std::to_string(i);
    burst.push_back(fill);
  }
  PushBurst(burst);
  EXPECT_EQ(report.GetPushRepaintCount(), 1);
  EXPECT_TRUE(report.IsRefreshPending());
  Platform::AdvanceClockAndPump(clock, 499);
  EXPECT_EQ(report.GetPushRepaintCount(), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] {
    Platform::AdvanceClockAndPump(clock, 10);
    return report.GetPushRepaintCount() == 2;
  }));
  EXPECT_FALSE(report.IsRefreshPending());
  EXPECT_EQ(Sent(WM_KORVIX_OTR_TOTAL_INFO).empty(), false);
}

TEST_F(StockReportFixture, StockReportTheClockJumpsShowAFillAfterAMinuteAndBatchOneAfterTheHour) {
  Login({StockReportOrder("A0001")});
  SStockLine fill = StockReportOrder("A0001", 100);
  fill.kind = 'T';
  // 2024-01-05 09:00:59.800 Taipei, then 300 ms later in the next minute.
  clock.SetUnixMs(1704416400000 + 59800);
  PushBurst({fill});
  const int shown = report.GetPushRepaintCount();
  clock.SetUnixMs(1704416400000 + 60100);
  PushBurst({fill});
  EXPECT_EQ(report.GetPushRepaintCount(), shown + 1) << "the reading jumps by more than 40000";
  EXPECT_FALSE(report.IsRefreshPending());
  // 09:59:59.800, then 10:00:00.100: the reading falls back near 0.
  clock.SetUnixMs(1704416400000 + 3599800);
  PushBurst({fill});
  const int beforeHour = report.GetPushRepaintCount();
  clock.SetUnixMs(1704416400000 + 3600100);
  PushBurst({fill});
  EXPECT_EQ(report.GetPushRepaintCount(), beforeHour) << "after the full hour the fill is batched";
  EXPECT_TRUE(report.IsRefreshPending());
}

// ---- columns and cells -----------------------------------------------------------------------

TEST_F(StockReportFixture, StockReportQuantitiesCountedInSharesShowUnitsWhenTheyDivide) {
  Login({StockReportOrder("A0001", 2000, "6488"), StockReportOrder("A0002", 1500, "6488"),
         StockReportOrder("A0003", 3, "2330")});
  const int qty = ColumnOf("委量");
  ASSERT_GE(qty, 0);
  std::map<std::string, std::string> shown;
  for (int row = 0; row < report.GetRowCount(); ++row)
    shown[report.GetRecNo(row).OrderNo.GetString()] = report.CellText(row, qty).GetString();
  EXPECT_EQ(shown["A0001"], "2");
  EXPECT_EQ(shown["A0002"], "1500");
  EXPECT_EQ(shown["A0003"], "3");
}

TEST_F(StockReportFixture, StockReportTheNarrowOrderLayoutPutsTwoBlocksSideBySide) {
  report.SetOrderScrType(0);
  report.CreateColumns(0, 0);
  EXPECT_EQ(report.GetDMPerPageBlockCount(), 2);
  EXPECT_EQ(report.GetVerticalLineIdx(), 8);
  EXPECT_EQ(report.GetHeaderCtrl()->GetItemCount(), 16);
  report.SetOrderScrType(1);
  report.CreateColumns(0, 0);
  EXPECT_EQ(report.GetDMPerPageBlockCount(), 1);
  EXPECT_EQ(report.GetVerticalLineIdx(), -1);
  EXPECT_EQ(report.GetHeaderCtrl()->GetItemCount(), 11);
}

TEST_F(StockReportFixture, StockReportCellPaintingRules) {
  SStockLine market = StockReportOrder("A0001");
  market.priceType = '1';
  market.price = 0;
  SStockLine odd = StockReportOrder("A0002", 1500);
  odd.tradeKind = '2';
  Login({market, odd, StockReportOrder("A0003"), StockReportOrder("A0004")});
  report.SetDataGroup(0);
  report.SetShowDiffRowColor(true);
  const int price = ColumnOf("委託價"), name = ColumnOf("股名");
  ASSERT_GE(price, 0);
  for (int row = 0; row < report.GetRowCount(); ++row) {
    const SStockReportCellStyle style = report.CellStyle(row, name);
    EXPECT_EQ(style.crBack, row % 2 ? Palette(336) : CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4))
        << row;
  }
  bool sawMarket = false, sawOdd = false;
  for (int row = 0; row < report.GetRowCount(); ++row) {
    const KorvixOTRProtocol::TStockOT r = report.GetRecNo(row);
    if (r.OrderNo == "A0001") {
      sawMarket = true;
      const SStockReportCellStyle s = report.CellStyle(row, price);
      COLORREF marketColour = 0;
      KorvixOTRUtiTools::GetMarketPRICE_Color('1', marketColour);
      EXPECT_EQ(s.crText, marketColour);
    }
  }
  EXPECT_TRUE(sawMarket);
  // The odd-share view: 1500 shares with "500" smaller and underlined.
  report.SetZeroScrType(1);
  report.SetDataGroup(3);
  report.CreateColumns(0, 3);
  const int shares = ColumnOf("股數");
  ASSERT_GE(shares, 0);
  for (int row = 0; row < report.GetRowCount(); ++row) {
    if (report.GetRecNo(row).OrderNo != "A0002") continue;
    sawOdd = true;
    const SStockReportCellStyle s = report.CellStyle(row, shares);
    EXPECT_EQ(s.tail, 3);
    EXPECT_TRUE(s.underline);
  }
  EXPECT_TRUE(sawOdd);
}

// The combined view starts its cells in the layout's text colour; the condition keeps its own.
TEST_F(StockReportFixture, StockReportCombinedViewPaintsConditionsInTheirOwnColour) {
  Login({StockReportOrder("A0001"), StockReportOrder("A0002", 2000, "1101")});
  report.SetScrType(0);
  report.SetDataGroup(2);
  report.CreateColumns(0, 2);
  ASSERT_TRUE(report.IsCombinedView());
  const int terms = ColumnOf("條"), currency = ColumnOf("幣");
  ASSERT_GE(terms, 0);
  ASSERT_GE(currency, 0);
  int orders = 0;
  for (int row = 0; row < report.GetRowCount(); ++row) {
    if (report.GetIsSumRow(row)) continue;
    ++orders;
    const SStockReportCellStyle s = report.CellStyle(row, terms);
    EXPECT_FALSE(s.text.IsEmpty()) << row;
    EXPECT_EQ(s.crText, Palette(298)) << row;
    EXPECT_EQ(s.format, static_cast<UINT>(DT_CENTER)) << row;
    EXPECT_EQ(report.CellStyle(row, currency).crText, OTRLayoutColor(5)) << row;
  }
  EXPECT_EQ(orders, 2);
}

// The line between the order and the trade half of the combined view runs from the header to the
// bottom whatever part of the list is repainted: a repaint of rows-free space (where a message box
// stood) keeps it there too.
TEST_F(StockReportFixture, StockReportTheCombinedViewsLineSurvivesARepaintBelowItsRows) {
  Login({StockReportOrder("A0001")});
  report.SetScrType(0);
  report.SetDataGroup(2);
  report.CreateColumns(0, 2);
  ASSERT_TRUE(report.IsCombinedView());
  ASSERT_GE(report.GetVerticalLineIdx(), 0);
  Platform::PumpUntilIdle();
  CRect item, client;
  ASSERT_TRUE(report.GetHeaderCtrl()->GetItemRect(report.GetVerticalLineIdx(), &item));
  report.GetClientRect(&client);
  CRect lastRow;
  ASSERT_TRUE(report.GetItemRect(report.GetItemCount() - 1, &lastRow, LVIR_BOUNDS));
  const CRect band(0, client.bottom - 60, client.right, client.bottom - 20);
  ASSERT_GT(band.top, lastRow.bottom) << "the band holds no row";
  const int x = item.left - 1;
  struct SRepaint {
    const char* what;
    const RECT* area;
    UINT flags;
  } const repaints[] = {{"the whole list", nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW},
                        {"the band, erased", &band, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW},
                        {"the band, not erased", &band, RDW_INVALIDATE | RDW_UPDATENOW}};
  for (const SRepaint& repaint : repaints) {
    report.RedrawWindow(repaint.area, nullptr, repaint.flags);
    Platform::PumpUntilIdle();
    // The picture as it stands, read without asking the list to paint.
    HDC dc = ::GetDC(report.GetSafeHwnd());
    ASSERT_NE(dc, nullptr);
    int missing = 0;
    for (int y = band.top; y < band.bottom; ++y) missing += ::GetPixel(dc, x, y) != OTRLayoutColor(6);
    ::ReleaseDC(report.GetSafeHwnd(), dc);
    EXPECT_EQ(missing, 0) << "pixels of the line at x " << x << " lost in the band after repainting " << repaint.what;
  }
}

// The cells as painted: the name in its commodity's colours, the time's milliseconds smaller and
// underlined after the seconds, the order number in the list's level-1 font clear of the mark
// area at the right, and the line under the cell the mouse is over.
TEST_F(StockReportFixture, StockReportCellsArePaintedAsTheirColumnsSay) {
  Login({StockReportOrder("A0001"), StockReportOrder("A0002", 2000, "1101")});
  report.SetDataGroup(0);
  const int name = ColumnOf("股名");
  ASSERT_GE(name, 0);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());

  COLORREF nameText = 0, nameBack = 0;
  CommodityHelper::GetCommodityColorBySymbolNoWarning("2330", nameText, nameBack);
  ASSERT_NE(nameText, OTRLayoutColor(5)) << "the commodity's colour tells itself from the layout's";
  const Platform::RecordedText* stock = drawn.FindText("台積電");
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->color, nameText);

  const Platform::RecordedText* seconds = drawn.FindText("09:00:00");
  const Platform::RecordedText* milliseconds = drawn.FindText(".000");
  ASSERT_NE(seconds, nullptr) << "the time before its point";
  ASSERT_NE(milliseconds, nullptr) << "the milliseconds apart";
  EXPECT_TRUE(milliseconds->underline);
  EXPECT_LT(std::abs(milliseconds->height), std::abs(seconds->height));
  EXPECT_EQ(milliseconds->bounds.left, seconds->bounds.right);

  const Platform::RecordedText* number = drawn.FindText("A0001");
  ASSERT_NE(number, nullptr);
  LOGFONT levelOne{};
  ASSERT_NE(report.GetUseFont(1), nullptr);
  report.GetUseFont(1)->GetLogFont(&levelOne);
  EXPECT_EQ(number->height, levelOne.lfHeight);

  // The mouse over the first row's name: a line under it, in the link colour.
  CRect cell;
  ASSERT_TRUE(report.GetSubItemRect(0, name, LVIR_LABEL, cell));
  Platform::ResetRecording(report.GetSafeHwnd());
  report.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 8, cell.CenterPoint().y));
  Platform::PumpUntilIdle();
  int item = -1, column = -1;
  report.GetMouseItemRowCol(item, column);
  ASSERT_EQ(column, name) << "the name is a link";
  const Platform::Recording hovered = Platform::GetRecording(report.GetSafeHwnd());
  bool underlined = false;
  for (const Platform::RecordedLine& line : hovered.lines)
    underlined |= line.color == Palette(326) && line.from.y >= cell.top && line.from.y < cell.bottom;
  for (const Platform::RecordedRect& edge : hovered.rects)
    underlined |= edge.color == Palette(326) && edge.rect.top >= cell.top && edge.rect.bottom <= cell.bottom;
  EXPECT_TRUE(underlined);
}

}  // namespace

namespace {

class StockReportQuotes : public StockReportFixture {
 protected:
  int RowOf(const char* orderNo) {
    for (int row = 0; row < report.GetRowCount(); ++row)
      if (report.GetRecNo(row).OrderNo == orderNo) return row;
    return -1;
  }
};

TEST_F(StockReportQuotes, StockReportLimitUpOrdersAndTheCurrentPriceFollowTheQuoteCell) {
  SStockLine sellUp = StockReportOrder("A0002");
  sellUp.side = 'S';
  sellUp.price = 110;
  SStockLine buyUp = StockReportOrder("A0003");
  buyUp.price = 110;
  Login({StockReportOrder("A0001"), sellUp, buyUp});
  ChangeOrderTest::ReferencePrices("2330", 10000, 11000, 9000);
  const int price = ColumnOf("委託價"), current = ColumnOf("現價");
  ASSERT_GE(price, 0);
  ASSERT_GE(current, 0);
  auto* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  for (const char* no : {"A0002", "A0003"}) {
    const SStockReportCellStyle s = report.CellStyle(RowOf(no), price);
    EXPECT_EQ(s.crText, palette->GetPriceStatusFgColor(1)) << no << ": the limit-up colours whatever the side";
    EXPECT_EQ(s.crBack, palette->GetPriceStatusBkColor(1)) << no;
    EXPECT_TRUE(s.fillBack);
  }
  const SStockReportCellStyle plain = report.CellStyle(RowOf("A0001"), price);
  EXPECT_EQ(plain.crText, Palette(52)) << "an order below the limit in the order colour";
  int shown = 0;
  for (int row = 0; row < report.GetRowCount(); ++row)
    if (!report.CellStyle(row, current).text.IsEmpty()) ++shown;
  EXPECT_EQ(shown, 1) << "consecutive rows of one commodity show the price on the first only";
  EXPECT_EQ(report.CellStyle(0, current).text, "100.00");
}

// A trade of a commodity shown on a later page repaints that page's row with the new price.
TEST_F(StockReportQuotes, StockReportAPriceUpdateRepaintsItsRowsOnThePageShown) {
  std::vector<SStockLine> lines;
  for (int i = 0; i < 30; ++i) lines.push_back(StockReportOrder("A" + std::to_string(1000 + i), 1000, "1101"));
  lines.push_back(StockReportOrder("A2000"));
  Login(lines);
  ASSERT_GT(report.GetDMCurrentPageNo(), 0) << "the load shows the last page";
  ASSERT_EQ(report.GetDMCurrentSelectItemNo(), 30);
  Platform::PumpUntilIdle();
  Platform::ResetRecording(report.GetSafeHwnd());
  ChangeOrderTest::TradePrice("2330", 10150);
  const SOTRQuoteCell* cell = report.QuoteCells().Find(OTRCommodityId("2330"));
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->strLastPrice, "101.50");
  EXPECT_NE(Platform::GetRecording(report.GetSafeHwnd()).FindText("101.50"), nullptr)
      << "the row of the page on screen shows the new price";
}

// With two blocks of records side by side, a row of the second block repaints as well.
TEST_F(StockReportQuotes, StockReportAPriceUpdateRepaintsItsRowInTheSecondBlock) {
  report.SetOrderScrType(0);
  report.CreateColumns(0, 0);
  ASSERT_EQ(report.GetDMPerPageBlockCount(), 2);
  const int rows = report.GetCountPerPage();
  ASSERT_GT(rows, 0);
  // Three blocks of one commodity, then one record of another: the second page's second block.
  std::vector<SStockLine> lines;
  for (int i = 0; i < 3 * rows; ++i) lines.push_back(StockReportOrder("A" + std::to_string(1000 + i), 1000, "1101"));
  lines.push_back(StockReportOrder("A9000"));
  Login(lines);
  ASSERT_EQ(report.GetDMCurrentPageNo(), 1);
  Platform::PumpUntilIdle();
  Platform::ResetRecording(report.GetSafeHwnd());
  ChangeOrderTest::TradePrice("2330", 10150);
  EXPECT_NE(Platform::GetRecording(report.GetSafeHwnd()).FindText("A9000"), nullptr);
}

// A fill that opens a new page is followed there while the last page is shown.
TEST_F(StockReportFixture, StockReportAFillOpeningAPageIsFollowedFromTheLastPage) {
  const int perPage = report.GetCountPerPage();
  ASSERT_GT(perPage, 0);
  std::vector<SStockLine> full;
  for (int i = 0; i < 2 * perPage; ++i) full.push_back(StockReportOrder("A" + std::to_string(1000 + i)));
  Login(full);
  ASSERT_EQ(report.GetDMTotalPageCount(), 2);
  ASSERT_EQ(report.GetDMCurrentPageNo(), 1);
  Platform::AdvanceClockAndPump(clock, 2000);
  PushBurst({StockReportOrder("A2000")});
  ASSERT_FALSE(report.IsRefreshPending()) << "shown at once";
  ASSERT_EQ(report.GetRowCount(), 2 * perPage + 1);
  ASSERT_EQ(report.GetDMTotalPageCount(), 3);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 2);
}

}  // namespace
