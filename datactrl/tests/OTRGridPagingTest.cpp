#include <filesystem>
#include <fstream>

#include "CGlobalSetting.h"
#include "CKorvixOTRPageListCtrl.h"
#include "CKorvixSkinScrollBar.h"
#include "ItemNotice.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRGridTestSupport.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/Process.h"
#include "platform/Recording.h"

namespace {

using Paged = CKorvixOTRPageListCtrl;

// A report of stock orders on a paged grid: the rows are the report client's order list, and the
// grid asks them for the symbol and commodity of a row; saves counts the last-commodity saves.
template <class Grid>
class StockRowsReport : public Grid {
 public:
  CSOList rows;
  int saves = 0;

  void Reload() { this->SetDMItemCount(rows.size()); }
  CString GetStockSymbol(int item) override {
    return item >= 0 && item < rows.size() ? rows.getRecNo(item).Symbol : CString();
  }
  UINT GetCurrentCommodityID() const override {
    const int item = this->GetDMCurrentSelectItemNo();
    if (item < 0 || item >= rows.size()) return 0xFFFFFFFF;
    return VeskDataLib::QueryCommodityIDBySymbol(rows.getRecNo(item).Symbol.GetString());
  }
  void SaveLastCommodity() override {
    ++saves;
    Grid::SaveLastCommodity();
  }
};

// A stock order report on the paged grid; cells are answered by data item number and painted as
// plain texts.
class StockPageReport : public StockRowsReport<Paged> {
 public:
  std::vector<std::pair<UINT, UINT>> drawn;  // (item, in-block column) of each painted cell

  CString KeyOfColumn(UINT column) const {
    const size_t perBlock = m_columns.m_shownKeys.size() / std::max<size_t>(1, GetBlockCount());
    return perBlock ? m_columns.m_shownKeys[column % perBlock] : CString();
  }
  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override {
    if (static_cast<int>(item) < rows.size()) cell.strText = OTRGridTest::StockCell(rows.getRecNo(item), KeyOfColumn(column));
  }
  void OnVDrawCell(CDC* dc, RECT* cell, UINT, UINT item, UINT column, LPARAM&) override {
    drawn.emplace_back(item, column);
    _FIELDINDIRECT text;
    OnGetDisplayInfo(item, column, text);
    if (!text.strText.IsEmpty()) dc->DrawText(text.strText, cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  double GetStockQTY(int item, int, int) override { return item >= 0 && item < rows.size() ? rows.getRecNo(item).Qty : 0; }
};

// The hover underlines (link colour 326) a grid paints at 3 pixels above `cell`'s bottom, as
// (from x, to x), after a full repaint.
std::vector<std::pair<int, int>> LinkUnderlines(CWnd& grid, const CRect& cell) {
  const COLORREF link = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(326);
  Platform::ResetRecording(grid.GetSafeHwnd());
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  std::vector<std::pair<int, int>> found;
  for (const Platform::RecordedLine& line : Platform::GetRecording(grid.GetSafeHwnd()).lines)
    if (line.color == link && line.from.y == cell.bottom - 3) found.push_back({line.from.x, line.to.x});
  return found;
}

class OTRGridPagingTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    host.MoveWindow(0, 0, 900, 800);
    ASSERT_TRUE(report.Create(CRect(0, 0, 800, 400), &host, 90));
    report.InitDefaultColumn({{"COL_ORDERID", 2}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}, {"COL_ORDER_QTY", 1}}, 1);
    report.SetDefaultColumn();
    RowsPerBlock(20);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    Fixture::TearDown();
  }
  // Sizes the grid so that exactly `rows` list rows fit.
  void RowsPerBlock(int rows) {
    int low = 40, high = 2000;
    while (low < high) {
      const int mid = (low + high) / 2;
      report.MoveWindow(0, 0, 800, mid);
      if (report.GetCountPerPage() >= rows) high = mid;
      else low = mid + 1;
    }
    report.MoveWindow(0, 0, 800, low);
    ASSERT_EQ(report.GetCountPerPage(), rows);
    report.ReArrangeReportFields();
  }
  void Fill(int count, const char* symbol = "2330", int qty = 1000) {
    std::vector<KorvixOTRProtocol::TStockOT> records;
    for (int i = 0; i < count; ++i) records.push_back(OTRGridTest::StockOrder(i, symbol, qty));
    report.rows.SetCurrencyType(0);  // every currency
    report.rows.fill(records.data(), count);
    report.Reload();
  }
  CPoint ScreenPointOf(int listRow, int column, int xInCell = 4) {
    CRect cell;
    EXPECT_TRUE(report.GetSubItemRect(listRow, column, LVIR_LABEL, cell)) << report.GetItemCount() << " " << report.rows.size();
    CPoint p(cell.left + xInCell, cell.CenterPoint().y);
    report.ClientToScreen(&p);
    return p;
  }
  void Click(CPoint screen, UINT down = WM_LBUTTONDOWN) {
    // A single click comes after the double-click time, so it is not taken for a double click.
    if (down == WM_LBUTTONDOWN) Platform::AdvanceClockAndPump(clock, 600);
    HWND to = Platform::SendMouseInput(down, screen);
    EXPECT_EQ(to, report.GetSafeHwnd()) << screen.x << "," << screen.y;
    Platform::SendMouseInput(WM_LBUTTONUP, screen);
    Platform::PumpUntilIdle();
  }
  StockPageReport report;
};

TEST_F(OTRGridPagingTest, ItemCountsMakePagesAndTheScrollBarRange) {
  CKorvixSkinScrollBar bar;
  ASSERT_TRUE(bar.Create(SBS_VERT | WS_CHILD | WS_VISIBLE, CRect(800, 0, 816, 400), &host, 91));
  report.SetScrollBarVPointer(&bar);
  Fill(45);
  EXPECT_EQ(report.GetDMTotalPageCount(), 3);
  EXPECT_EQ(report.GetItemCount(), 20) << "never more list rows than one page";
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  bar.GetScrollInfo(&info, SIF_ALL);
  EXPECT_EQ(info.nMin, 1);
  EXPECT_EQ(info.nMax, 60);
  EXPECT_EQ(info.nPage, 20u);
  EXPECT_EQ(report.GetCurPage(), 1);

  report.SetDMCurrentSelectItemNo(30);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 1);
  report.SetDMItemCount(0);
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 0);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 0);
  EXPECT_EQ(report.GetCurPage(), 0);
  bar.GetScrollInfo(&info, SIF_ALL);
  EXPECT_EQ(info.nMin, 1);
  EXPECT_LE(info.nMax, 1) << "range 1..0 (the bar keeps its maximum at its minimum)";
  EXPECT_EQ(info.nPos, 1);
  report.SetScrollBarVPointer(nullptr);
}

TEST_F(OTRGridPagingTest, TwoBlocksShowThePageSideBySideAndAClickPicksTheBlock) {
  report.InitDefaultColumn({{"COL_ORDERID", 2}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}, {"COL_ORDER_QTY", 1},
                            {"COL_TIME", 1}, {"COL_ORDER_QTY_S", 1}, {"COL_SIDE", 1}, {"COL_STATUS", 1}},
                           2);
  report.SetDefaultColumn();
  report.SetDMPerPageBlockCount(2, 8);
  RowsPerBlock(20);
  Fill(100);
  EXPECT_EQ(report.GetDMPageItemCount(), 40);
  EXPECT_EQ(report.GetDMTotalPageCount(), 3);
  report.MovePage(1);
  const int first = report.GetDMCurrentPageFirstItemNo();
  EXPECT_EQ(first, 40);
  report.UpdateWindow();
  report.drawn.clear();
  report.RedrawItems(3, 3);
  report.UpdateWindow();
  std::set<UINT> items;
  for (const auto& [item, column] : report.drawn) items.insert(item);
  EXPECT_EQ(items, (std::set<UINT>{static_cast<UINT>(first + 3), static_cast<UINT>(first + 23)}));

  CRect row;
  report.GetItemRect(3, &row, LVIR_BOUNDS);
  CRect client;
  report.GetClientRect(&client);
  CPoint right(client.Width() * 3 / 4, row.CenterPoint().y);
  report.ClientToScreen(&right);
  Click(right);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), first + 23);
  CPoint left(client.Width() / 4, row.CenterPoint().y);
  report.ClientToScreen(&left);
  Click(left);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), first + 3);
}

TEST_F(OTRGridPagingTest, PageRequestsAndItemMovesStayOnTheirPage) {
  Fill(45);
  EXPECT_EQ(report.MovePage(5), 0) << "past the pages: refused";
  EXPECT_EQ(report.GetDMCurrentPageNo(), 0);
  EXPECT_EQ(report.MovePage(3), 2) << "the page count itself is clipped to the last page";
  EXPECT_EQ(report.MovePage(0), 0);

  report.SetDMCurrentSelectItemNo(19);
  report.Kor_MoveToNextItem();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 0) << "past the page's last item wraps to its first";
  report.Kor_MoveToPriorItem();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 19);
  report.Kor_MoveToPriorItem();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 18);

  // A page move keeps the selection on its row.
  report.SetDMCurrentSelectItemNo(5);
  EXPECT_EQ(report.Kor_MoveToNextPage(), 0);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 1);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 25);
  report.Kor_MoveToNextPage();
  EXPECT_EQ(report.GetDMCurrentPageNo(), 2);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 40) << "row 5 of the last page does not exist: its first item";
  report.Kor_MoveToNextPage();
  EXPECT_EQ(report.GetDMCurrentPageNo(), 2);
  report.Kor_MoveToPriorPage();
  EXPECT_EQ(report.GetDMCurrentPageNo(), 1);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 20);
  report.Kor_MoveToPriorPage();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 0);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 0);
  report.Kor_MoveToPriorPage();
  EXPECT_EQ(report.GetDMCurrentPageNo(), 0);

  EXPECT_EQ(report.SetDMCurrentSelectItemNo(99), 44) << "clipped to the last item";
  EXPECT_EQ(report.GetDMCurrentPageNo(), 2);
}

TEST_F(OTRGridPagingTest, PageMovesWithABarTellThePanel) {
  OTRGridTest::PanelWnd panel;
  ASSERT_TRUE(panel.Make());
  panel.MoveWindow(0, 0, 900, 800);
  report.SetParent(&panel);
  CKorvixSkinScrollBar bar;
  ASSERT_TRUE(bar.Create(SBS_VERT | WS_CHILD | WS_VISIBLE, CRect(800, 0, 816, 400), &panel, 91));
  Fill(45);
  report.Kor_MoveToLastPage();
  EXPECT_TRUE(panel.scrollCodes.empty()) << "without a bar the panel hears nothing";
  report.SetScrollBarVPointer(&bar);
  report.Kor_MoveToLastPage();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 44);
  EXPECT_EQ(report.GetDMCurrentPageNo(), 2);
  EXPECT_EQ(bar.GetScrollPos(), 41);
  report.Kor_MoveToFirstPage();
  EXPECT_EQ(bar.GetScrollPos(), 1);
  report.Kor_MoveToNextPage();
  EXPECT_EQ(bar.GetScrollPos(), 21);
  report.Kor_MoveToPriorPage();
  EXPECT_EQ(panel.scrollCodes, (std::vector<int>{SB_BOTTOM, SB_TOP, SB_PAGEDOWN, SB_PAGEUP}));
  report.SetScrollBarVPointer(nullptr);
  report.SetParent(&host);
  bar.DestroyWindow();
  panel.DestroyWindow();
}

TEST_F(OTRGridPagingTest, SymbolLinksAskForAChartAfterTheDoubleClickTimeOrForAnOrder) {
  CVeskCommodity* commodity = session.Add(eMarketTSE, "2330");
  ASSERT_NE(commodity, nullptr);
  report.SetCanMouseClickLinkCol(1);
  report.SetCanMouseClickLinkQTY(3);
  Fill(30);
  host.notices.clear();
  Click(ScreenPointOf(2, 1));
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 2);
  Platform::AdvanceClockAndPump(clock, 400);
  EXPECT_TRUE(host.Take(WM_KORVIX_OTR_SHOW_CHART).empty()) << "not before the double-click time";
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(host.Take(WM_KORVIX_OTR_SHOW_CHART),
            (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(commodity->GetCommodityID())}}));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), commodity->GetCommodityID());

  Click(ScreenPointOf(4, 1));
  Click(ScreenPointOf(4, 1), WM_LBUTTONDBLCLK);
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_TRUE(host.Take(WM_KORVIX_OTR_SHOW_CHART).empty()) << "a double click stops the chart request";
  EXPECT_EQ(host.Take(WM_KORVIX_OTR_ORDER_COMMODITY),
            (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_OTR_ORDER_COMMODITY, 0, static_cast<LPARAM>(commodity->GetCommodityID())}}));

  Click(ScreenPointOf(4, 3, 60), WM_LBUTTONDBLCLK);
  EXPECT_EQ(host.Take(WM_KORVIX_OTR_ORDER_COLUMN), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_OTR_ORDER_COLUMN, 0, 3}}));
}

TEST_F(OTRGridPagingTest, AQuantityOfZeroOrAnUnknownSymbolMakesTheLinkInert) {
  report.SetCanMouseClickLinkCol(1);
  report.SetCanMouseClickLinkQTY(3);
  Fill(10, "9999", 0);
  host.notices.clear();
  Click(ScreenPointOf(1, 3, 60), WM_LBUTTONDBLCLK);
  Click(ScreenPointOf(1, 1), WM_LBUTTONDBLCLK);
  Click(ScreenPointOf(2, 1));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_TRUE(host.notices.empty()) << "quantity 0 orders nothing; an unknown symbol gives no commodity";

  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPointOf(2, 1, 2));
  Platform::PumpUntilIdle();
  int item = 0, column = 0;
  report.GetMouseItemRowCol(item, column);
  EXPECT_EQ(item, -1) << "no underline for an unknown symbol";
  EXPECT_TRUE(report.GetToolTipString().IsEmpty()) << "and no tip";
}

TEST_F(OTRGridPagingTest, HoverOverAKnownSymbolUnderlinesItAndSetsTheTip) {
  session.Add(eMarketTSE, "2330");
  report.SetCanMouseClickLinkCol(1);
  Fill(10);
  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPointOf(2, 1, 2));
  Platform::PumpUntilIdle();
  int item = 0, column = 0;
  report.GetMouseItemRowCol(item, column);
  EXPECT_EQ(item, 2);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(report.GetToolTipString(), "( 2330 )\n 2330 \n'單擊':走勢圖\n'雙擊':商品帶下單");
}

// The hover underline of a link keeps to its text: under a symbol from the cell's left, under a
// quantity to the cell's right, 5 pixels in from the cell's edges and 3 above its bottom.
TEST_F(OTRGridPagingTest, TheHoverUnderlineKeepsToTheLinksText) {
  session.Add(eMarketTSE, "2330");
  report.SetCanMouseClickLinkCol(1);
  report.SetCanMouseClickLinkQTY(2);
  Fill(5);
  CRect symbol, quantity;
  ASSERT_TRUE(report.GetSubItemRect(1, 1, LVIR_LABEL, symbol));
  ASSERT_TRUE(report.GetSubItemRect(1, 2, LVIR_LABEL, quantity));

  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPointOf(1, 1, 6));
  Platform::PumpUntilIdle();
  std::vector<std::pair<int, int>> drawn = LinkUnderlines(report, symbol);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, symbol.left + 5);
  EXPECT_GT(drawn[0].second, symbol.left + 5);
  EXPECT_LT(drawn[0].second, symbol.right - 5) << "no further than the name";

  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPointOf(1, 2, quantity.Width() - 6));
  Platform::PumpUntilIdle();
  drawn = LinkUnderlines(report, quantity);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].second, quantity.right - 5);
  EXPECT_GT(drawn[0].first, quantity.left + 5) << "no further left than the quantity";
}

TEST_F(OTRGridPagingTest, TheExportCoversEveryItemNotOnlyThePage) {
  const std::string dir = OTRGridTest::MakeTempDir();
  setenv("XDG_DESKTOP_DIR", dir.c_str(), 1);
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest&) {
    return std::vector<CString>{CString((dir + "/paged.csv").c_str())};
  });
  Platform::SetDesktopOpener([](const std::string&) { return true; });
  Fill(45);
  EXPECT_TRUE(report.ExportToExcel("P", ""));
  Platform::SetFileChooser(previous);
  Platform::SetDesktopOpener(nullptr);
  unsetenv("XDG_DESKTOP_DIR");
  std::ifstream in(dir + "/paged.csv", std::ios::binary);
  const std::string text = Platform::Big5ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  std::filesystem::remove_all(dir);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 46) << "header and 45 data lines";
  EXPECT_NE(text.find("A0044,2330,144.50,1000,\n"), std::string::npos) << text;
}

}  // namespace

// ---- the extended paged grid ----

#include "CKorvixOTRPageListCtrlEx.h"

namespace {

// The live order report's shape on the extended paged grid.
class LiveOrderReport : public StockRowsReport<CKorvixOTRPageListCtrlEx> {
 public:
  double GetStockQTY(int item, int) override {
    const int at = item < 0 ? GetDMCurrentSelectItemNo() : item;
    return at >= 0 && at < rows.size() ? rows.getRecNo(at).Qty : 0;
  }
};

class OTRGridPagingExTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(panel.Make());
    panel.MoveWindow(0, 0, 900, 800);
    ASSERT_TRUE(report.Create(CRect(0, 0, 800, 400), &panel, 95));
    report.InitDefaultColumn({{"COL_ORDERID", 2}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}, {"COL_ORDER_QTY", 1}});
    report.SetDefaultColumn();
    int low = 40, high = 2000;
    while (low < high) {
      const int mid = (low + high) / 2;
      report.MoveWindow(0, 0, 800, mid);
      if (report.GetCountPerPage() >= 10) high = mid;
      else low = mid + 1;
    }
    report.MoveWindow(0, 0, 800, low);
    ASSERT_EQ(report.GetCountPerPage(), 10);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    panel.DestroyWindow();
    Fixture::TearDown();
  }
  // Orders of the given symbols, one each.
  void Fill(const std::vector<const char*>& symbols) {
    std::vector<KorvixOTRProtocol::TStockOT> records;
    for (size_t i = 0; i < symbols.size(); ++i) records.push_back(OTRGridTest::StockOrder(static_cast<int>(i), symbols[i]));
    report.rows.SetCurrencyType(0);
    report.rows.fill(records.data(), static_cast<int>(records.size()));
    report.Reload();
  }
  CPoint ScreenPointOf(int listRow, int column, int xFromRight = -1) {
    CRect cell;
    EXPECT_TRUE(report.GetSubItemRect(listRow, column, LVIR_LABEL, cell));
    CPoint p(xFromRight < 0 ? cell.left + 4 : cell.right - xFromRight, cell.CenterPoint().y);
    report.ClientToScreen(&p);
    return p;
  }
  void Click(CPoint screen, UINT down = WM_LBUTTONDOWN) {
    // A single click comes after the double-click time, so it is not taken for a double click.
    if (down == WM_LBUTTONDOWN) Platform::AdvanceClockAndPump(clock, 600);
    EXPECT_EQ(Platform::SendMouseInput(down, screen), report.GetSafeHwnd());
    Platform::SendMouseInput(WM_LBUTTONUP, screen);
    Platform::PumpUntilIdle();
  }
  OTRGridTest::PanelWnd panel;
  LiveOrderReport report;
};

TEST_F(OTRGridPagingExTest, TheLastCommodityIsStoredOnlyWhenTheSelectionChanges) {
  Fill(std::vector<const char*>(25, "2330"));
  report.SetDMCurrentSelectItemNo(3);
  const int saves = report.saves;
  report.SetDMCurrentSelectItemNo(3);
  Click(ScreenPointOf(3, 0));
  EXPECT_EQ(report.saves, saves) << "the same item again stores nothing";
  report.Kor_MoveToNextItem();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 4);
  EXPECT_EQ(report.saves, saves + 1);
  report.Kor_MoveToNextPage();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 14) << "the same row of the next page";
  report.Kor_MoveToPriorPage();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 4);
}

TEST_F(OTRGridPagingExTest, ClicksOutsideTheLinkColumnTellThePanelWhenAskedTo) {
  CVeskCommodity* known = session.Add(eMarketTSE, "2330");
  report.SetCanMouseClickLinkCol(1);
  Fill({"2330", "9999", "2330"});
  Click(ScreenPointOf(0, 2));
  EXPECT_TRUE(panel.Take(WM_KORVIX_OTR_ROW_CLICK).empty()) << "off until the report turns it on";
  report.SetOpenSendClick(TRUE);
  Click(ScreenPointOf(0, 2));
  EXPECT_EQ(panel.Take(WM_KORVIX_OTR_ROW_CLICK).size(), 1u);

  // The link reacts anywhere in its cell, also in its blank right part.
  Click(ScreenPointOf(2, 1, 3));
  EXPECT_TRUE(panel.Take(WM_KORVIX_OTR_ROW_CLICK).empty());
  Platform::AdvanceClockAndPump(clock, 501);
  EXPECT_EQ(panel.Take(WM_KORVIX_OTR_SHOW_CHART),
            (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(known->GetCommodityID())}}));

  // A double click orders the selected item's commodity, whatever the clicked cell shows.
  // The list's notice as it reaches the panel, reflected back to the grid, without the button-down
  // that would have selected the clicked row: the selection stays on item 0.
  report.SetDMCurrentSelectItemNo(0);
  NMITEMACTIVATE dbl = ItemNotice(report.GetSafeHwnd(), 95, NM_DBLCLK, 1, 1);
  panel.SendMessage(WM_NOTIFY, 95, reinterpret_cast<LPARAM>(&dbl));
  EXPECT_EQ(panel.Take(WM_KORVIX_OTR_ORDER_COMMODITY),
            (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_OTR_ORDER_COMMODITY, 0, static_cast<LPARAM>(known->GetCommodityID())}}));
}

TEST_F(OTRGridPagingExTest, AHoverUnderlinesTheWholeLinkCellAndAQuantityDoubleClickOrdersTheColumn) {
  session.Add(eMarketTSE, "2330");
  report.SetCanMouseClickLinkCol(1);
  report.SetCanMouseClickLinkQTY(3);
  Fill({"2330", "2330", "2330"});
  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPointOf(1, 1, 3));
  Platform::PumpUntilIdle();
  int item = -1, column = -1;
  report.GetMouseItemRowCol(item, column);
  ASSERT_EQ(item, 1) << "the blank right part of the link cell counts";
  ASSERT_EQ(column, 1);
  CRect cell;
  ASSERT_TRUE(report.GetSubItemRect(1, 1, LVIR_LABEL, cell));
  EXPECT_EQ(LinkUnderlines(report, cell), (std::vector<std::pair<int, int>>{{cell.left + 5, cell.right - 5}}))
      << "the whole cell, not the symbol's text";

  report.SetDMCurrentSelectItemNo(2);
  NMITEMACTIVATE dbl = ItemNotice(report.GetSafeHwnd(), 95, NM_DBLCLK, 0, 3);
  panel.SendMessage(WM_NOTIFY, 95, reinterpret_cast<LPARAM>(&dbl));
  EXPECT_EQ(panel.Take(WM_KORVIX_OTR_ORDER_COLUMN),
            (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_OTR_ORDER_COLUMN, 0, 3}}));
  report.rows.fill(nullptr, 0);
  report.SetDMCurrentSelectItemNo(-1);
  panel.SendMessage(WM_NOTIFY, 95, reinterpret_cast<LPARAM>(&dbl));
  EXPECT_TRUE(panel.Take(WM_KORVIX_OTR_ORDER_COLUMN).empty()) << "no quantity: nothing to order";
}

}  // namespace
