// The broker edition's stock order report over the report client's real path: the report-host peer
// answers "SO", pushes "RS" and answers the customer name on loopback; the report keeps its rows,
// its columns, its caption texts and the quote parts of its last column.
#include <algorithm>

#include "CKorvixOTRReport_QV.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "OTRGridTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/Recording.h"

namespace {

using ChangeOrderTest::SRequest;
using ChangeOrderTest::SStockLine;
using ChangeOrderTest::StockLine;

using StockReportBrokerPanel = ChangeOrderTest::StockReportPanelWnd;

SStockLine StockReportBrokerLine(const std::string& no, char kind = 'O', int qty = 1000, char side = 'B') {
  SStockLine l;
  l.orderNo = no;
  l.kind = kind;
  l.qty = qty;
  l.side = side;
  return l;
}

// A line whose quantity in the record's unit differs from its shares.
std::string StockReportBrokerUnits(const SStockLine& l, int shares, int units) {
  std::string line = StockLine(l);
  OTRTest::Put(line, 39, OTRTest::Int(shares, 7));
  OTRTest::Put(line, 114, OTRTest::Int(units, 7));
  return line;
}

class StockReportBrokerFixture
    : public ChangeOrderTest::ReportInPanelFixture<StockReportBrokerPanel, CKorvixOTRReport_QV> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(MakeReport(300, 73));
    report.CreateColumns(0, 2);
    report.SetALL(2, 0, 0);
  }
  void Login(const std::vector<std::string>& lines) { EnterStockAccount(report, lines); }
  static std::vector<std::string> Lines(const std::vector<SStockLine>& lines) {
    return ChangeOrderTest::StockLines(lines);
  }
  int ColumnOf(const char* caption) { return DataCtrlTest::HeaderColumn(report.GetHeaderCtrl(), caption); }
  std::string HeaderText(int i) { return DataCtrlTest::HeaderCaption(*report.GetHeaderCtrl(), i); }
  int RowOf(const char* orderNo, char kind = 'O') {
    for (int row = 0; row < report.GetRowCount(); ++row)
      if (report.GetRecNo(row).OrderNo == orderNo && report.GetRecNo(row).RecKind == kind) return row;
    return -1;
  }
  std::vector<std::pair<UINT, WPARAM>> Sent() const {
    std::vector<std::pair<UINT, WPARAM>> out;
    for (const auto& n : reportPanel.notices) out.emplace_back(n.message, n.wParam);
    return out;
  }
};

// ---- account entry ---------------------------------------------------------------------------

TEST_F(StockReportBrokerFixture, StockReportBrokerMistakesSetTheStatusWithoutABox) {
  report.UserEnter("1234567");
  EXPECT_EQ(report.GetEnterStatusMsg(), "帳號不可大於 6 碼,請重新輸入!");
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  const char wrong = check == 'A' ? 'B' : 'A';
  report.UserEnter(CString("123456") + wrong);
  EXPECT_EQ(report.GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_EQ(report.GetShownMessageCount(), 0) << "neither mistake shows a box";
  for (const SRequest& r : Requests()) EXPECT_NE(r.code, "SO");
  // The caption keeps the typed form: the flag is never reset here.
  EXPECT_EQ(report.GetAccountWithCheckCode(), CString("123456-") + wrong);
  EXPECT_EQ(report.GetAccountWithCheckCode(), CString("123456-") + wrong);
  EXPECT_EQ(comm->GetCheckCode(), 1);
}

TEST_F(StockReportBrokerFixture, StockReportBrokerQueryStatusAndAnEmptyAnswer) {
  Reply("SO", 0, {});
  report.UserEnter("123456");
  EXPECT_EQ(report.GetEnterStatusMsg(), "查詢中..");
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(report.GetEnterStatusMsg(), "查本帳號無任何資料");
  EXPECT_EQ(report.GetShownMessageCount(), 0) << "no query box";
  EXPECT_EQ(report.GetAccountWithCheckCode(),
            CString("123456-") + KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95"));
}

TEST_F(StockReportBrokerFixture, StockReportBrokerAWrongPasswordShowsTheBoxBetweenTheModeAndTheCaption) {
  Reply("SO", 1, {});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(report.GetEnterStatus(), 1);
  Reply("SO", 2, {});
  reportPanel.notices.clear();
  // The box is shown while the panel handles its notices: read it at the caption notice.
  std::string boxAtCaption;
  reportPanel.onInfo = [&] { return std::string(report.GetShownMessage().GetString()); };
  report.UserEnter("SECRET9");
  ASSERT_TRUE(WaitNext(1));
  const auto sent = Sent();
  const auto mode = std::find(sent.begin(), sent.end(), std::make_pair(WM_KORVIX_OTR_INPUT_MODE, WPARAM(0)));
  const auto caption = std::find(sent.begin(), sent.end(), std::make_pair(WM_KORVIX_OTR_ACCOUNT_INFO, WPARAM(1)));
  ASSERT_NE(mode, sent.end());
  ASSERT_NE(caption, sent.end());
  EXPECT_LT(mode - sent.begin(), caption - sent.begin());
  for (const auto& n : reportPanel.notices)
    if (n.message == WM_KORVIX_OTR_ACCOUNT_INFO && n.wParam == 1) boxAtCaption = n.text;
  EXPECT_EQ(boxAtCaption, "密碼錯誤! 請重新輸入!");
  EXPECT_EQ(report.GetEnterStatus(), 0);
  EXPECT_TRUE(report.GetCurPwd().IsEmpty());
  EXPECT_TRUE(FilesHolding("SECRET9").empty()) << "no file holds the typed password";
}

TEST_F(StockReportBrokerFixture, StockReportBrokerTakeoverAndClearKeepTheClientsOrders) {
  Login(Lines({StockReportBrokerLine("A0001"), StockReportBrokerLine("A0002")}));
  ASSERT_EQ(comm->getDataLength(1), 2u);
  reportPanel.notices.clear();
  comm->SetCurAcc("123456");
  Reply("SO", 0, Lines({StockReportBrokerLine("A0001")}));
  report.EnterPreAccount();
  EXPECT_EQ(report.GetRowCount(), 2) << "a takeover does not empty the rows before the answer";
  EXPECT_TRUE(reportPanel.Of(WM_KORVIX_OTR_ACCOUNT_INFO).empty()) << "nor refreshes the caption";
  ASSERT_TRUE(WaitNext(1));
  EXPECT_EQ(report.GetRowCount(), 1);
  reportPanel.notices.clear();
  report.ClearData();
  EXPECT_EQ(report.GetRowCount(), 0);
  EXPECT_EQ(comm->getDataLength(1), 1u) << "the client's stored orders stay";
  const auto totals = reportPanel.Of(WM_KORVIX_OTR_TOTAL_INFO);
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back().wParam, 1u) << "empty totals, not read";
  // Reset keeps the account and leaves the caption alone.
  reportPanel.notices.clear();
  EXPECT_EQ(report.ReSetEnterStatus(), 0);
  EXPECT_EQ(report.GetCurAcc(), "123456");
  EXPECT_TRUE(reportPanel.Of(WM_KORVIX_OTR_ACCOUNT_INFO).empty());
}

// ---- columns ---------------------------------------------------------------------------------

TEST_F(StockReportBrokerFixture, StockReportBrokerColumnsByMode) {
  struct SCase {
    int mode;
    int columns;
    int line;
  };
  for (const SCase c : {SCase{0, 10, 9}, SCase{4, 10, 9}, SCase{1, 8, 7}, SCase{2, 10, 9}}) {
    report.CreateColumns(0, c.mode);
    EXPECT_EQ(report.GetHeaderCtrl()->GetItemCount(), c.columns) << c.mode;
    EXPECT_EQ(report.GetVerticalLineIdx(), c.line) << c.mode;
    EXPECT_EQ(HeaderText(c.columns - 1), "即時價") << c.mode;
  }
  report.CreateColumns(0, 3);
  EXPECT_EQ(report.GetVerticalLineIdx(), -1) << "mode 3 builds no columns";
  report.CreateColumns(0, 2);
  std::vector<int> widths;
  for (int i = 0; i < report.GetHeaderCtrl()->GetItemCount(); ++i) widths.push_back(report.GetColumnWidth(i));
  report.SetShowDiffPriceType(1);
  ASSERT_EQ(report.GetHeaderCtrl()->GetItemCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(report.GetColumnWidth(i), widths[i]) << i;
  EXPECT_EQ(HeaderText(9), "漲跌價");
  EXPECT_EQ(HeaderText(8), "註");
}

// The fixture's report built its columns once: the header's font is already fitted to the type
// column, so every caption fits its column.
TEST_F(StockReportBrokerFixture, StockReportBrokerTheFirstColumnBuildFitsEveryCaption) {
  ASSERT_EQ(report.GetHeaderCtrl()->GetItemCount(), 10);
  EXPECT_EQ(OTRGridTest::CaptionsWiderThanTheirColumns(report), std::vector<std::string>{});
}

// ---- cells -----------------------------------------------------------------------------------

TEST_F(StockReportBrokerFixture, StockReportBrokerNotesAndUnfilledShares) {
  SStockLine filled = StockReportBrokerLine("A0001", 'O', 1000);
  SStockLine fill = StockReportBrokerLine("A0001", 'T', 1000);
  SStockLine rejected = StockReportBrokerLine("A0002");
  rejected.function = '9';
  SStockLine partial = StockReportBrokerLine("A0003");
  SStockLine partialFill = StockReportBrokerLine("A0003", 'T');
  SStockLine cancel = StockReportBrokerLine("A0003");
  cancel.function = '3';
  Login({StockLine(filled), StockLine(fill), StockLine(rejected), StockReportBrokerUnits(partial, 5000, 5),
         StockReportBrokerUnits(partialFill, 2000, 2), StockReportBrokerUnits(cancel, 1000, 1)});
  report.CreateColumns(1, 0);
  report.SetALL(0, 1, 0);  // one row per record
  const int note = ColumnOf("註"), untraded = ColumnOf("未成交");
  ASSERT_GE(note, 0);
  ASSERT_GE(untraded, 0);
  EXPECT_EQ(report.CellText(RowOf("A0001"), note), "O.K");
  EXPECT_EQ(report.CellStyle(RowOf("A0001"), note).crBack, Palette(320));
  EXPECT_EQ(report.CellText(RowOf("A0002"), note), "退單");
  EXPECT_EQ(report.CellStyle(RowOf("A0002"), note).crBack, Palette(302));
  int partialRow = -1, cancelRow = -1;
  for (int row = 0; row < report.GetRowCount(); ++row) {
    const KorvixOTRProtocol::TStockOT r = report.GetRecNo(row);
    if (r.OrderNo != "A0003") continue;
    (r.OrderStatus == '3' ? cancelRow : partialRow) = row;
  }
  ASSERT_GE(partialRow, 0);
  ASSERT_GE(cancelRow, 0);
  EXPECT_EQ(report.CellText(partialRow, untraded), "3,000");
  EXPECT_EQ(report.CellText(cancelRow, untraded), "");
  EXPECT_EQ(report.CellText(cancelRow, note), "取消");
}

// A name wider than its cell is drawn in a smaller line font, not left out.
TEST_F(StockReportBrokerFixture, StockReportBrokerANameTooWideForItsCellIsStillDrawn) {
  Login(Lines({StockReportBrokerLine("A0001")}));
  const int name = ColumnOf("股名");
  ASSERT_GE(name, 0);
  CRect cell;
  ASSERT_TRUE(report.GetSubItemRect(0, name, LVIR_LABEL, cell));
  CClientDC dc(&report);
  CFont* before = dc.SelectObject(report.GetUseFont(0));
  const int wide = dc.GetTextExtent(CString("台積電")).cx;
  dc.SelectObject(before);
  ASSERT_GT(wide, 8);
  report.SetColumnWidth(name, wide * 3 / 4);
  ASSERT_TRUE(report.GetSubItemRect(0, name, LVIR_LABEL, cell));
  ASSERT_GT(wide, cell.Width() - 2) << "the name does not fit as it stands";
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const Platform::RecordedText* drawn = Platform::GetRecording(report.GetSafeHwnd()).FindText("台積電");
  ASSERT_NE(drawn, nullptr);
  LOGFONT rows{};
  report.GetUseFont(0)->GetLogFont(&rows);
  EXPECT_LT(std::abs(drawn->height), std::abs(rows.lfHeight)) << "a smaller line font";
}

TEST_F(StockReportBrokerFixture, StockReportBrokerSummedTradeRows) {
  Login(Lines({StockReportBrokerLine("A0001", 'T'), StockReportBrokerLine("A0002", 'T'),
               StockReportBrokerLine("B0001", 'T', 1000, 'S'), StockReportBrokerLine("B0002", 'T', 1000, 'S')}));
  report.CreateColumns(2, 1);
  report.SetALL(1, 2, 2);
  const int id = ColumnOf("委託書號");
  ASSERT_GE(id, 0);
  bool sawBuy = false, sawSell = false;
  for (int row = 0; row < report.GetRowCount(); ++row) {
    const char kind = report.GetRecNo(row).RecKind;
    const SBrokerReportCell cell = report.CellStyle(row, id);
    if (kind == 'Y') {
      sawBuy = true;
      EXPECT_EQ(cell.text, "買進加總");
      EXPECT_EQ(cell.crBack, Palette(302));
      EXPECT_TRUE(cell.fillBack);
    } else if (kind == 'Z') {
      sawSell = true;
      EXPECT_EQ(cell.text, "賣出加總");
      EXPECT_EQ(cell.crBack, Palette(322));
    }
  }
  EXPECT_TRUE(sawBuy);
  EXPECT_TRUE(sawSell);
}

// ---- pushes ----------------------------------------------------------------------------------

TEST_F(StockReportBrokerFixture, StockReportBrokerAPushScrollsOnlyFromTheLastPage) {
  std::vector<SStockLine> many;
  for (int i = 0; i < 40; ++i) many.push_back(StockReportBrokerLine("A" + std::to_string(1000 + i)));
  Login(Lines(many));
  report.CreateColumns(0, 0);
  report.SetDataGroup(0);
  const int perPage = report.GetCountPerPage();
  ASSERT_GT(perPage, 0);
  ASSERT_LT(perPage, 40);
  report.EnsureVisible(0, FALSE);
  const int earlier = report.GetTopIndex();
  Push("RS", StockLine(StockReportBrokerLine("A2000")), 2);
  EXPECT_EQ(report.GetRowCount(), 41);
  EXPECT_EQ(report.GetTopIndex(), earlier) << "an earlier page stays where it is";
  report.EnsureVisible(report.GetItemCount() - 1, FALSE);
  Push("RS", StockLine(StockReportBrokerLine("A2001")), 2);
  EXPECT_EQ(report.GetRowCount(), 42);
  EXPECT_GE(report.GetTopIndex() + perPage, report.GetItemCount()) << "the last page follows the new row";
  SStockLine other = StockReportBrokerLine("B2000");
  other.account = "654321";
  Push("RS", StockLine(other), 2);
  EXPECT_EQ(report.GetRowCount(), 42) << "another account's record is dropped";
}

// The paged list: a record that opens a new page is followed there from the last page only.
TEST_F(StockReportBrokerFixture, StockReportBrokerAPushOpeningAPageIsFollowedFromTheLastPage) {
  report.CreateColumns(0, 0);
  report.SetDataGroup(0);
  const int perPage = report.GetCountPerPage();
  ASSERT_GT(perPage, 0);
  std::vector<SStockLine> full;
  for (int i = 0; i < 2 * perPage; ++i) full.push_back(StockReportBrokerLine("A" + std::to_string(1000 + i)));
  Login(Lines(full));
  ASSERT_EQ(report.GetDMTotalPageCount(), 2);
  ASSERT_EQ(report.GetDMCurrentPageNo(), 1) << "the load shows the last page";
  Push("RS", StockLine(StockReportBrokerLine("A2000")), 2);
  ASSERT_EQ(report.GetDMTotalPageCount(), 3);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 2) << "the new last page is shown";
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 2 * perPage);
  report.SetDMCurrentSelectItemNo(0);
  for (int i = 1; i <= perPage; ++i) Push("RS", StockLine(StockReportBrokerLine("A" + std::to_string(2000 + i))), 2);
  ASSERT_EQ(report.GetDMTotalPageCount(), 4);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 0) << "an earlier page stays where it is";
}

// ---- quote parts -----------------------------------------------------------------------------

// A price of a stock shown on a later page repaints its row there.
TEST_F(StockReportBrokerFixture, StockReportBrokerAPriceRepaintsItsRowOnThePageShown) {
  std::vector<SStockLine> lines;
  for (int i = 0; i < 30; ++i) {
    lines.push_back(StockReportBrokerLine("A" + std::to_string(1000 + i)));
    lines.back().symbol = "1101";
  }
  lines.push_back(StockReportBrokerLine("A2000"));
  Login(Lines(lines));
  report.CreateColumns(0, 0);
  report.SetDataGroup(0);
  ASSERT_EQ(report.GetStockSymbol(report.GetRowCount() - 1), "2330");
  ASSERT_GT(report.GetDMCurrentPageNo(), 0);
  const int before = report.GetQuoteRepaintCount();
  ChangeOrderTest::TradePrice("2330", 10150);
  EXPECT_EQ(report.GetQuoteRepaintCount(), before + 1) << "its one row on the page shown";
}

TEST_F(StockReportBrokerFixture, StockReportBrokerOnlyTheShownPartRepaints) {
  Login(Lines({StockReportBrokerLine("A0001")}));
  report.SetShowDiffPriceType(1);
  CVeskCommodity* c = ChangeOrderTest::CommodityOf("2330");
  ASSERT_NE(c, nullptr);
  auto& trade =
      ChangeOrderTest::QuoteRecord<VeskDataGroup::CCommonPriceVolumeData>(c, VeskDataGroup::eCommonPriceVolumeData);
  trade.TradePrice = 10150;
  trade.DiffPrice = 150;
  trade.PriceStatus = 2;
  auto arrive = [&](uint32_t mask) { ChangeOrderTest::Announce(c, VeskDataGroup::eCommonPriceVolumeData, mask); };
  const int before = report.GetQuoteRepaintCount();
  arrive(VeskDataGroup::OrderToMask(2));
  const SOTRQuoteCell_QV* cell = report.QuoteCells().Find(c->GetCommodityID());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->strPrice, "101.50");
  EXPECT_EQ(report.GetQuoteRepaintCount(), before) << "the price part changes, no row is redrawn";
  arrive(VeskDataGroup::OrderToMask(4));
  EXPECT_FALSE(cell->strDiff.IsEmpty());
  EXPECT_GT(report.GetQuoteRepaintCount(), before) << "the change part is shown: its row is redrawn";
  EXPECT_EQ(report.CellStyle(0, 9).text, cell->strDiff);
}

}  // namespace
