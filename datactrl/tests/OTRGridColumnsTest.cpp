#include <filesystem>
#include <fstream>

#include "CGlobalSetting.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ExportDialogStubs.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRGridTestSupport.h"
#include "VeskReportMessages.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/Controls/BasicControls.h"
#include "platform/PaintDC.h"
#include "platform/Process.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using Grid = CKorvixOTRListCtrl;
using Columns = std::deque<Grid::SColumn>;

// A stock order report standing directly on the grid: its rows are the report client's list.
class StockOrderGrid : public Grid {
 public:
  CSOList rows;
  int GetExportItemCout() override { return rows.size(); }
  CString GetExportItemText(int row, int column) override {
    return OTRGridTest::StockCell(rows.getRecNo(row), KeyOfColumn(column));
  }
  CString KeyOfColumn(int column) const {
    if (!m_columns.m_bFreeze)
      return column >= 0 && column < static_cast<int>(m_columns.m_shownKeys.size()) ? m_columns.m_shownKeys[column]
                                                                                   : CString();
    const int fixed = GetFixedColumnCount();
    if (column < fixed) return m_columns.m_fixedColumns[column].key;
    const int f = column - fixed + GetCurMoveItem();
    return f < GetFloatColumnCount() ? m_columns.m_floatColumns[f].key : CString();
  }
  using Grid::ClearColumnSortedSign;
  using Grid::WriteSortMark;
  using Grid::GetExportContent;
  using Grid::GetFieldEName;
  using Grid::GetFieldName;
  using Grid::GetFreezeColumnName;
  using Grid::GetOTRFieldType;
  using Grid::InitColumnPair;
  using Grid::InitColumnTypePair;
  size_t CaptionEntries() const { return m_columns.CaptionEntryCount(); }
  size_t TypeEntries() const { return m_columns.TypeEntryCount(); }
};

class OTRGridColumnsTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(grid.Create(CRect(0, 0, 420, 300), &host, 70));
  }
  void TearDown() override {
    if (grid.GetSafeHwnd()) grid.DestroyWindow();
    Fixture::TearDown();
  }
  // Sizes the grid so that its client area is `width` pixels wide.
  void ClientWidth(int width) {
    CRect window, client;
    grid.GetWindowRect(&window);
    grid.GetClientRect(&client);
    grid.MoveWindow(0, 0, width + window.Width() - client.Width(), 300);
    grid.GetClientRect(&client);
    ASSERT_EQ(client.Width(), width);
  }
  std::vector<int> Widths() {
    std::vector<int> w;
    for (int i = 0; i < grid.GetColumnCount(); ++i) w.push_back(grid.GetColumnWidth(i));
    return w;
  }
  StockOrderGrid grid;
};

TEST(OTRGridCatalogueTest, KeysCaptionsAndTypesOfTheBaseCatalogue) {
  StockOrderGrid grid;
  struct Case {
    const char* key;
    const char* caption;
    int type;
  } cases[] = {
      {"COL_ORDERID", "委託書號", 16},     {"COL_DELETE_S", "刪", 1},   {"COL_M_DELETE", "刪", 87},
      {"COL_BANKACCOUNT", "銀行帳號", 0},  {"COL_TRADERID", "營", 76},  {"COL_ShortNowDepose", "今融券庫存", 105},
      {"COL_M_DELETE_SEL", " ", 84},       {"COL_PRODUCTNAME_QV", "商  品  契  約", 92},
      {"col_orderid", "", 0},              {"", "", 0},                 {"COL_ORDERAMOUNT", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.GetFieldName(c.key), c.caption) << c.key;
    EXPECT_EQ(grid.GetOTRFieldType(c.key), c.type) << c.key;
  }
  EXPECT_EQ(grid.GetFieldEName(" "), "COL_M_DELETE_SEL");
  EXPECT_EQ(grid.GetFieldEName("商  品  契  約"), "COL_PRODUCTNAME_QV");
  EXPECT_EQ(grid.GetFieldEName("商 品 契 約"), "");
  EXPECT_EQ(grid.GetFieldEName(""), "");
  EXPECT_EQ(grid.GetFieldEName("刪"), "COL_DELETE_S") << "a shared caption goes to the first key of the catalogue";
  EXPECT_EQ(grid.CaptionEntries(), 121u);
  EXPECT_EQ(grid.TypeEntries(), 111u);
  grid.InitColumnPair();
  grid.InitColumnTypePair();
  EXPECT_EQ(grid.CaptionEntries(), 121u) << "building the tables again changes nothing";
  EXPECT_EQ(grid.TypeEntries(), 111u);
  EXPECT_EQ(grid.GetOTRFieldType("COL_M_DELETE"), 87);
}

TEST_F(OTRGridColumnsTest, FitToWidthSharesTheClientWidthByWeight) {
  ClientWidth(401);
  grid.InitDefaultColumn({{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}, {"COL_PRICE", 2}}, 1);
  grid.SetDefaultColumn();
  EXPECT_EQ(Widths(), (std::vector<int>{100, 100, 202}));
  ClientWidth(203);
  EXPECT_EQ(Widths(), (std::vector<int>{51, 51, 102})) << "a size change fits again: 203 mod 4 spread over three";
}

TEST_F(OTRGridColumnsTest, ABlockCountRepeatsTheDefaultColumns) {
  grid.InitDefaultColumn({{"COL_ORDERID", 1}, {"COL_BOGUS", 3}, {"COL_SYMBOL", 2}}, 2);
  EXPECT_EQ(grid.GetDefaultColumnCount(), 4);
  EXPECT_EQ(grid.GetBlockCount(), 2);
  grid.SetDefaultColumn();
  EXPECT_EQ(OTRGridTest::ShownCaptions(grid), (std::vector<std::string>{"委託書號", "代號", "委託書號", "代號"}));
  EXPECT_EQ(grid.GetSubItemOTRType(3), 4);
  EXPECT_EQ(grid.GetSubItemOTRType(4), 0);
}

TEST_F(OTRGridColumnsTest, AColumnAnswersTheTypeOfTheKeyItWasMadeWith) {
  grid.InitDefaultColumn({{"COL_SYMBOL", 2}, {"COL_M_DELETE", 1}, {"COL_DELETE_S", 1}}, 1);
  grid.SetDefaultColumn();
  EXPECT_EQ(grid.GetSubItemOTRType(1), 87) << "not the type of the first key with the caption 刪";
  EXPECT_EQ(grid.GetSubItemOTRType(2), 1);
}

TEST_F(OTRGridColumnsTest, FontFittingFollowsTheBaseColumnAndStopsAtTheSmallestLevel) {
  ClientWidth(400);
  grid.InitDefaultColumn({{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}}, 1);
  grid.SetDefaultColumn();
  const int wide = grid.GetUseFontHeight(0);
  EXPECT_GT(wide, 16);
  EXPECT_LE(wide, 48);
  // A base column too narrow for anything ends at level 16.
  grid.InitDefaultColumn({{"COL_ORDERID", 1}, {"COL_SYMBOL", 60}}, 1);
  grid.SetDefaultColumn();
  EXPECT_EQ(grid.GetUseFontHeight(0), 16);
  EXPECT_EQ(grid.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(grid.GetUseFont(0)->GetSafeHandle()))
      << "the list took the fitted font";
  grid.SetFontBaseHeaderIndex(1);
  EXPECT_GT(grid.GetUseFontHeight(0), 16) << "the wide column decides now";
  grid.SetFontBaseHeaderIndex(5);
  EXPECT_GT(grid.GetUseFontHeight(0), 16) << "an index past the header is ignored";

  CFont* twenty = nullptr;
  CLineFont fonts(&grid, true, true);
  twenty = fonts.GetLevelFont(20);
  ASSERT_NE(twenty, nullptr);
  grid.SetUseFont(twenty);
  EXPECT_EQ(grid.GetUseFontHeight(0), 20);
  EXPECT_EQ(grid.GetUseFontHeight(10), 16);
  EXPECT_EQ(grid.GetUseFontHeight(2), 18);
  grid.SetUseFont(nullptr);
}

TEST_F(OTRGridColumnsTest, UserColumnSetsReorderTheDefaultsAndKeepTheHeaderWhole) {
  grid.InitDefaultColumn({{"COL_ORDERID", 3}, {"COL_SYMBOL", 2}, {"COL_PRICE", 2}, {"COL_TIME", 1}}, 1);
  grid.SetDefaultColumn();
  struct Case {
    std::deque<CString> keys;
    std::vector<std::string> shown;
  } cases[] = {
      {{"COL_TIME", "COL_PRICE", "COL_SYMBOL", "COL_ORDERID"}, {"委託時間", "委託價", "代號", "委託書號"}},
      {{"COL_PRICE"}, {"委託價", "委託書號", "代號", "委託時間"}},
      {{"COL_NOPE", "COL_TIME", "COL_AMOUNT", "COL_TIME"}, {"委託時間", "委託書號", "代號", "委託價"}},
      {{}, {"委託書號", "代號", "委託價", "委託時間"}},
  };
  for (const Case& c : cases) {
    grid.SetUserColumn(c.keys);
    EXPECT_EQ(OTRGridTest::ShownCaptions(grid), c.shown);
    std::deque<CString> back;
    grid.GetUserColumn(back);
    ASSERT_EQ(back.size(), c.shown.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(grid.GetFieldName(back[i]), c.shown[i].c_str());
    EXPECT_EQ(grid.GetSubItemOTRType(1), 4) << "column 1 still shows the symbol";
  }
}

TEST_F(OTRGridColumnsTest, TheFontMessageSetsTheFontAndSizesFrozenColumnsByTheHoldersUnit) {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->GetSmallFont(), nullptr);
  // Frozen columns keep the widths of their units; stretched ones are fitted to the width again.
  grid.EnableFreezeColumn(TRUE);
  grid.SetColumns({{"COL_ORDERID", 3}}, {{"COL_SYMBOL", 2}, {"COL_PRICE", 5}});
  CLineFont fonts(&grid, true, true);
  CFont* given = fonts.GetLevelFont(22);
  ASSERT_NE(given, nullptr);
  const CFont* fitted = grid.GetUseFont(0);

  EXPECT_EQ(grid.SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(given->GetSafeHandle()), 0), 1);
  EXPECT_EQ(grid.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(given->GetSafeHandle()));
  const int unit = static_cast<int>(holder->GetUnitWidth());
  ASSERT_GT(unit, 0);
  EXPECT_EQ(Widths(), (std::vector<int>{3 * unit, 2 * unit, 5 * unit}));
  EXPECT_EQ(grid.GetUseFont(0), fitted) << "the fitted font stays the one the report draws with";

  grid.SetOTRDisplayType(Grid::eOTRDisplaySmall);
  grid.SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(given->GetSafeHandle()), 0);
  EXPECT_EQ(grid.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(holder->GetSmallFont()->GetSafeHandle()))
      << "the small display takes the holder's small font whatever it is given";
  const int small = static_cast<int>(holder->GetSmallUnitWidth());
  EXPECT_EQ(Widths(), (std::vector<int>{3 * small, 2 * small, 5 * small}));
}

TEST_F(OTRGridColumnsTest, SavingStringsComposeAndParse) {
  CString names, units;
  Grid::ComposeNameSavingString({{"COL_DATE", 8}, {"", 3}, {"COL_TIME", 6}}, names);
  EXPECT_EQ(names, "COL_DATE,COL_TIME,");
  Grid::ComposeUnitSavingString({{"COL_DATE", 8}, {"COL_TIME", 6}}, units);
  EXPECT_EQ(units, "8,6,");
  Columns columns;
  ASSERT_TRUE(Grid::DisposeColumnSavingString(names, units, columns));
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].key, "COL_DATE");
  EXPECT_EQ(columns[0].unit, 8);
  EXPECT_EQ(columns[1].unit, 6);
  ASSERT_TRUE(Grid::DisposeColumnSavingString("COL_DATE,COL_TIME", "8", columns));
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].unit, 8);
  EXPECT_EQ(columns[1].unit, 1);
  ASSERT_TRUE(Grid::DisposeColumnSavingString("COL_DATE,,COL_TIME", " -4x,7,9,11", columns));
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[1].key, "");
  EXPECT_EQ(columns[0].unit, -4);
  EXPECT_EQ(columns[2].unit, 9);
  EXPECT_FALSE(Grid::DisposeColumnSavingString("", "8,", columns));
  EXPECT_TRUE(columns.empty());
  std::deque<int> parsed;
  Grid::DisposeUserColumnUnitString("3,x,12", parsed);
  EXPECT_EQ(parsed, (std::deque<int>{3, 0, 12}));

  EXPECT_EQ(grid.GetColumnNameSavingString(), "") << "no header items, no string";
  grid.InitDefaultColumn({{"COL_DATE", 1}, {"COL_TIME", 1}}, 1);
  grid.SetDefaultColumn();
  grid.SetUserColumn({"COL_TIME", "COL_DATE"});
  EXPECT_EQ(grid.GetColumnNameSavingString(), "COL_TIME,COL_DATE");
  const CString unitString = grid.GetColumnuUnitSavingString();
  std::deque<int> back;
  Grid::DisposeUserColumnUnitString(unitString, back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_GT(back[0], 0);
}

TEST_F(OTRGridColumnsTest, TimesDrawWithASmallerTailOrCutAtThePoint) {
  grid.InitDefaultColumn({{"COL_TIME", 1}}, 1);
  grid.SetDefaultColumn();
  CClientDC dc(&grid);
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> drawn;
  } cases[] = {{"09:01:02.345", 400, {"09:01:02.", "345"}},  // head big, tail small
               {"09:01:02.345", 10, {"09:01:02"}},          // too narrow: up to the point
               {"090102", 10, {}},                          // too narrow and no point: nothing
               {"345", 400, {"345"}}};                      // all tail
  for (const Case& c : cases) {
    Platform::ResetRecording(grid.GetSafeHwnd());
    grid.DrawTimeWithUnderLine(&dc, c.text, 3, CRect(0, 20, c.width, 50),
                               DT_LEFT | DT_SINGLELINE, 24, TRUE);
    std::vector<std::string> drawn;
    for (const auto& t : Platform::GetRecording(grid.GetSafeHwnd()).texts) drawn.push_back(t.text);
    EXPECT_EQ(drawn, c.drawn) << c.text << " in " << c.width;
  }
  Platform::ResetRecording(grid.GetSafeHwnd());
  grid.DrawTimeWithUnderLine(&dc, "09:01:02.345", 3, CRect(0, 20, 400, 50), DT_LEFT | DT_SINGLELINE, 24, TRUE);
  const Platform::Recording drawn = Platform::GetRecording(grid.GetSafeHwnd());
  ASSERT_EQ(drawn.texts.size(), 2u);
  EXPECT_EQ(drawn.texts[0].height, 24);
  EXPECT_EQ(drawn.texts[1].height, 18) << "the tail at three quarters of the level";
  EXPECT_TRUE(drawn.texts[1].underline);
  EXPECT_FALSE(drawn.texts[0].underline);
}

TEST_F(OTRGridColumnsTest, ItemMovesOfTheUnpagedGridStayOnTheVisiblePage) {
  class Rows : public StockOrderGrid {
   public:
    void Count(int n) { SetItemCountEx(n, 0); }
  };
  Rows rows;
  ASSERT_TRUE(rows.Create(CRect(0, 0, 300, 200), &host, 73));
  rows.InitDefaultColumn({{"COL_ORDERID", 1}}, 1);
  rows.SetDefaultColumn();
  rows.Count(50);
  const int page = rows.GetCountPerPage();
  ASSERT_GT(page, 2);
  EXPECT_TRUE(rows.Kor_MoveToNextItem());
  EXPECT_EQ(rows.GetSelectedItem(), 0) << "no selection: the top visible item";
  rows.SetSelectedItem(page - 1);
  rows.Kor_MoveToNextItem();
  EXPECT_EQ(rows.GetSelectedItem(), 0) << "past the visible page: back to its top";
  rows.Kor_MoveToPriorItem();
  EXPECT_EQ(rows.GetSelectedItem(), page - 1) << "before the top: the last visible item";
  EXPECT_TRUE(rows.Kor_MoveToNextPage());
  EXPECT_EQ(rows.GetTopIndex(), page);
  rows.Kor_MoveToLastPage();
  const int top = rows.GetTopIndex();
  EXPECT_FALSE(rows.Kor_MoveToNextPage()) << "the last page is shown";
  EXPECT_EQ(rows.GetTopIndex(), top);
  rows.Kor_MoveToLastItem();
  EXPECT_EQ(rows.GetSelectedItem(), 49);
  rows.DestroyWindow();
}

TEST_F(OTRGridColumnsTest, TheChangeOrderMarkRewritesOnlyTheSortedColumn) {
  grid.InitDefaultColumn({{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}}, 1);
  grid.SetDefaultColumn();
  EXPECT_EQ(grid.WriteSortMark(1, 2, -1), 1);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 1), "▼代號");
  EXPECT_EQ(grid.WriteSortMark(2, 1, 1), 2);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "▲委託價");
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 1), "▼代號") << "the other captions are left as they are";
  EXPECT_EQ(grid.WriteSortMark(2, 0, 2), 2) << "no order: the plain caption, the sorted column kept";
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "委託價");
  grid.ClearColumnSortedSign();
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 1), "代號");
}

TEST(OTRGridCaptionTest, CaptionsAreCutByBig5BytesNeverInsideACharacter) {
  struct Case {
    const char* text;
    size_t bytes;
    const char* cut;
  } cases[] = {{"委託書號", 8, "委託書號"}, {"委託書號", 7, "委託書"}, {"▲成交價", 5, "▲成"},
               {"A委託", 2, "A"},           {"", 3, ""},               {"COL_X", 3, "COL"}};
  for (const Case& c : cases) EXPECT_EQ(OTRCutToBig5Bytes(c.text, c.bytes), c.cut) << c.text << " " << c.bytes;
}

// ---- freeze mode ----

class OTRGridFreezeTest : public OTRGridColumnsTest {
 protected:
  void SetUp() override {
    OTRGridColumnsTest::SetUp();
    ASSERT_TRUE(bar.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE, CRect(0, 300, 400, 316), &host, 71));
    grid.EnableFreezeColumn(TRUE);
    grid.BindHScroll(&bar);
    unit = grid.GetCurFontWidth();
    ASSERT_GT(unit, 0);
  }
  // Fixed columns of 10 list units, floats of 5, 10 and 10.
  void TenFixedFloats5_10_10() {
    grid.SetColumns({{"COL_ORDERID", 6}, {"COL_SYMBOL", 4}}, {{"COL_PRICE", 5}, {"COL_TIME", 10}, {"COL_DATE", 10}});
  }
  CScrollBar bar;
  int unit = 0;
};

TEST_F(OTRGridFreezeTest, ScrollPositionsCountTheFloatsThatDoNotFit) {
  TenFixedFloats5_10_10();
  grid.SetScrollSize(30 * unit);
  EXPECT_EQ(grid.GetScrollPositionCount(), 3);
  int low = -1, high = -1;
  bar.GetScrollRange(&low, &high);
  EXPECT_EQ(high, 3);
  grid.RightScroll(5);
  EXPECT_EQ(grid.GetCurMoveItem(), 2) << "one float column always stays";
  EXPECT_EQ(OTRGridTest::ShownCaptions(grid), (std::vector<std::string>{"委託書號", "代號", "委託日期"}));
  EXPECT_EQ(grid.GetSubItemOTRType(2), 17);
  grid.LeftScroll(1);
  EXPECT_EQ(OTRGridTest::ShownCaptions(grid), (std::vector<std::string>{"委託書號", "代號", "委託時間", "委託日期"}));
  EXPECT_EQ(grid.GetSubItemOTRType(2), 18);

  grid.SetScrollSize(100 * unit);
  EXPECT_EQ(grid.GetScrollPositionCount(), 0) << "every float fits";
  EXPECT_EQ(grid.GetColumnCount(), 5);
  grid.RightScroll(1);
  EXPECT_EQ(grid.GetColumnCount(), 5);
  EXPECT_EQ(grid.GetCurMoveItem(), 0);
  EXPECT_EQ(grid.GetFreezeColumnName(-1), "");
  EXPECT_EQ(grid.GetFreezeColumnName(4), "委託日期");
  EXPECT_EQ(grid.GetFreezeColumnName(5), "");
}

TEST_F(OTRGridFreezeTest, ArrowKeysAndTheBarMoveTheFloatColumns) {
  TenFixedFloats5_10_10();
  grid.SetScrollSize(30 * unit);
  grid.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  EXPECT_EQ(grid.GetCurMoveItem(), 0) << "left at position 0 moves no column";
  EXPECT_EQ(bar.GetScrollPos(), 0);
  grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(grid.GetCurMoveItem(), 1);
  EXPECT_EQ(bar.GetScrollPos(), 1);
  grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
  EXPECT_EQ(grid.GetCurMoveItem(), 2);
  EXPECT_EQ(bar.GetScrollPos(), 2);
  grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
  EXPECT_EQ(grid.GetCurMoveItem(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 5);

  // Without a bound bar the keys do nothing and the header cannot be resized.
  grid.BindHScroll(nullptr);
  grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(grid.GetCurMoveItem(), 0);
  NMHEADER track{};
  track.hdr.hwndFrom = grid.GetHeaderCtrl()->GetSafeHwnd();
  track.hdr.idFrom = 0;
  track.hdr.code = HDN_BEGINTRACKA;
  EXPECT_EQ(grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track)), TRUE);
  grid.BindHScroll(&bar);
  EXPECT_EQ(grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track)), FALSE);
}

// A panel that lays its frozen grid out again on WM_SIZE, as the report panels do.
class ResizingPanel : public DataCtrlTest::PopupHostWnd {
 public:
  ResizingPanel() : PopupHostWnd("panel", 600, 400) {}
  std::function<void()> onSize;
  int sizes = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZE && onSize) {
      ++sizes;
      onSize();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(OTRGridFreezeTest, AResizedColumnKeepsThePositionAndTheEndCodesMoveOnlyTheThumb) {
  ResizingPanel panel;
  ASSERT_TRUE(panel.Make());
  StockOrderGrid frozen;
  ASSERT_TRUE(frozen.Create(CRect(0, 0, 400, 300), &panel, 72));
  frozen.EnableFreezeColumn(TRUE);
  frozen.BindHScroll(&bar);
  frozen.SetColumns({{"COL_ORDERID", 6}, {"COL_SYMBOL", 4}}, {{"COL_PRICE", 5}, {"COL_TIME", 10}, {"COL_DATE", 10}});
  frozen.SetScrollSize(30 * unit);
  ASSERT_EQ(frozen.GetScrollPositionCount(), 3);
  const auto scroll = [&](int code, int position) {
    frozen.SendMessage(WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
  };

  scroll(SB_RIGHT, 0);
  EXPECT_EQ(bar.GetScrollPos(), 2) << "as far right as the bar of page 2 goes";
  EXPECT_EQ(frozen.GetCurMoveItem(), 0) << "SB_RIGHT moves the thumb only";
  scroll(SB_LEFT, 0);
  EXPECT_EQ(bar.GetScrollPos(), 0);
  scroll(SB_PAGERIGHT, 0);
  EXPECT_EQ(frozen.GetCurMoveItem(), 2) << "a page is the bar's page of 2";
  EXPECT_EQ(bar.GetScrollPos(), 2);
  panel.onSize = [&] { frozen.SetScrollSize(30 * unit); };
  NMHEADER track{};
  track.hdr.hwndFrom = frozen.GetHeaderCtrl()->GetSafeHwnd();
  track.hdr.code = HDN_ENDTRACKA;
  track.iItem = 3;
  EXPECT_EQ(frozen.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track)), 0);
  EXPECT_EQ(panel.sizes, 1) << "the panel lays the grid out again";
  EXPECT_EQ(frozen.GetCurMoveItem(), 2) << "and the grid returns to where the user was";
  EXPECT_EQ(bar.GetScrollPos(), 2);
  EXPECT_EQ(OTRGridTest::ShownCaptions(frozen), (std::vector<std::string>{"委託書號", "代號", "委託日期"}));

  scroll(SB_LEFT, 0);
  EXPECT_EQ(bar.GetScrollPos(), 0);
  EXPECT_EQ(frozen.GetCurMoveItem(), 2) << "SB_LEFT moves the thumb only";
  scroll(SB_THUMBPOSITION, 1);
  EXPECT_EQ(bar.GetScrollPos(), 1);
  EXPECT_EQ(frozen.GetCurMoveItem(), 2) << "so does SB_THUMBPOSITION";
  panel.onSize = nullptr;
  frozen.DestroyWindow();
  panel.DestroyWindow();
}

// ---- export ----

class OTRGridExportTest : public OTRGridColumnsTest, protected VeskTest::ExportDialogStubs {
 protected:
  void SetUp() override {
    OTRGridColumnsTest::SetUp();
    dir = OTRGridTest::MakeTempDir();
    setenv("XDG_DESKTOP_DIR", dir.c_str(), 1);
    VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 15);
    chosen = dir + "/chosen.csv";
    InstallExportStubs();
  }
  void TearDown() override {
    RemoveExportStubs();
    unsetenv("XDG_DESKTOP_DIR");
    std::filesystem::remove_all(dir);
    OTRGridColumnsTest::TearDown();
  }
  std::string Written() {
    std::ifstream in(dir + "/chosen.csv", std::ios::binary);
    return Platform::Big5ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  // The file names the save dialog proposed.
  std::vector<std::string> Proposals() const {
    std::vector<std::string> names;
    for (const auto& request : requests) names.push_back(request.fileName.GetString());
    return names;
  }
  std::string dir;
};

TEST_F(OTRGridExportTest, TheFileIsNamedByDateAndNameOnTheDesktopAndHoldsTheShownColumns) {
  grid.rows = OTRGridTest::StockOrders(2, 1234);
  grid.InitDefaultColumn({{"COL_ORDERID", 2}, {"COL_ORDER_QTY", 1}, {"COL_DATE", 1}, {"COL_BANKACCOUNT", 1}}, 1);
  grid.SetDefaultColumn();
  ASSERT_TRUE(grid.ExportToExcel("A123", ""));
  ASSERT_EQ(Proposals().size(), 1u);
  EXPECT_EQ(Proposals()[0], dir + "\\20240315_A123.csv");
  EXPECT_EQ(Written(),
            "委託書號,委量,委託日期,銀行帳號,\n"
            "A0000,1234,1130315,'0012345678,\n"
            "A0001,1234,1130315,'0012345678,\n");
  EXPECT_EQ(opened.size(), 1u);

  grid.SetRepublicYear(TRUE);
  grid.SetUserColumn({"COL_DATE", "COL_ORDERID"});
  ASSERT_TRUE(grid.ExportToExcel("A123", "帳號 123456"));
  EXPECT_EQ(Written(),
            "帳號 123456\n"
            "委託日期,委託書號,委量,銀行帳號,\n"
            "r1130315,A0000,1234,'0012345678,\n"
            "r1130315,A0001,1234,'0012345678,\n");
}

TEST_F(OTRGridExportTest, HostTextsThatASpreadsheetWouldRunGoOutAsTextAndReadBack) {
  class AwkwardGrid : public StockOrderGrid {
   public:
    std::vector<CString> cells;
    int GetExportItemCout() override { return static_cast<int>(cells.size()); }
    CString GetExportItemText(int row, int) override { return cells[row]; }
  } awkward;
  ASSERT_TRUE(awkward.Create(CRect(0, 0, 300, 200), &host, 72));
  awkward.cells = {"=1+2", "+x", "@SUM(A1)", "-abc", "-12.5", "", "say \"hi\""};
  awkward.InitDefaultColumn({{"COL_NOTE", 1}}, 1);
  awkward.SetDefaultColumn();
  ASSERT_TRUE(awkward.ExportToExcel("n", ""));
  const std::string json = VeskTest::RunShell(
      "iconv -f BIG5 -t UTF-8 '" + dir + "/chosen.csv' | python3 -c 'import csv,sys,json; "
      "print(json.dumps([r[0] for r in csv.reader(sys.stdin)], ensure_ascii=False))'");
  EXPECT_EQ(json, "[\"註\", \"'=1+2\", \"'+x\", \"'@SUM(A1)\", \"'-abc\", \"-12.5\", \"\", \"say \\\"hi\\\"\"]\n");
  awkward.DestroyWindow();
}

TEST_F(OTRGridExportTest, ANameFromHostDataCannotLeaveTheDesktopFolder) {
  grid.InitDefaultColumn({{"COL_ORDERID", 1}}, 1);
  grid.SetDefaultColumn();
  ASSERT_TRUE(grid.ExportToExcel("../../etc/x\\y\tz", ""));
  ASSERT_EQ(Proposals().size(), 1u);
  EXPECT_EQ(Proposals()[0], dir + "\\20240315_______etc_x_y_z.csv");
}

TEST_F(OTRGridExportTest, AFrozenGridScrolledRightLeavesTheHiddenFloatsOut) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE, CRect(0, 300, 400, 316), &host, 71));
  grid.rows = OTRGridTest::StockOrders(1);
  grid.EnableFreezeColumn(TRUE);
  grid.BindHScroll(&bar);
  grid.SetColumns({{"COL_ORDERID", 10}}, {{"COL_SYMBOL", 20}, {"COL_PRICE", 20}, {"COL_TIME", 20}});
  grid.SetScrollSize(30 * grid.GetCurFontWidth());
  grid.RightScroll(1);
  ASSERT_TRUE(grid.ExportToExcel("F", ""));
  EXPECT_EQ(Written(), "委託書號,委託價,委託時間,\nA0000,100.50,090000,\n");
  // Cancelled in the save box: nothing written, FALSE.
  Platform::SetFileChooser([](const Platform::FileDialogRequest&) { return std::vector<CString>{}; });
  EXPECT_FALSE(grid.ExportToExcel("F", ""));
}

}  // namespace
