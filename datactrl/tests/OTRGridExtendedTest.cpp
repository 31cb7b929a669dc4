#include "CKorvixOTRListCtrlEx.h"
#include "OTRGridTestSupport.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using GridEx = CKorvixOTRListCtrlEx;

// The live order report's shape: fixed and float columns, rows counted by the report.
class OrderReportEx : public GridEx {
 public:
  CSOList rows;
  void Rows(int count) { SetItemCountEx(count, 0); }
  using GridEx::ClearColumnSortedSign;
  using GridEx::GetFieldName;
  using GridEx::GetOTRFieldType;
  using GridEx::SetColumnSortedSign;
  using GridEx::SetSelIndexChange;
  using GridEx::SetSortedType;
};

COLORREF Palette(uint32_t index) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(index); }

class OTRGridExtendedTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(grid.Create(CRect(0, 0, 500, 300), &host, 80));
    ASSERT_TRUE(bar.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE, CRect(0, 300, 400, 316), &host, 81));
  }
  void TearDown() override {
    if (grid.GetSafeHwnd()) grid.DestroyWindow();
    Fixture::TearDown();
  }
  void SevenColumns() {
    grid.InitDefaultColumn({{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}, {"COL_ORDER_QTY", 1},
                            {"COL_TIME", 1}, {"COL_ORDERAMOUNT", 1}, {"COL_UNITTYPE", 1}});
    grid.SetColumns({{"COL_ORDERID", 8}, {"COL_SYMBOL", 6}},
                    {{"COL_PRICE", 8}, {"COL_ORDER_QTY", 8}, {"COL_TIME", 8}, {"COL_ORDERAMOUNT", 8}, {"COL_UNITTYPE", 8}});
  }
  // The colour the header filled item `column` with at its last paint.
  COLORREF HeaderFill(int column) {
    CHeaderCtrl* header = grid.GetHeaderCtrl();
    Platform::ResetRecording(header->GetSafeHwnd());
    header->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect item;
    header->GetItemRect(column, &item);
    const CPoint centre = item.CenterPoint();
    COLORREF found = CLR_INVALID;
    for (const auto& r : Platform::GetRecording(header->GetSafeHwnd()).rects)
      if (CRect(r.rect).PtInRect(centre)) found = r.color;
    return found;
  }
  LRESULT Drag(UINT code, int item, int order) {
    HDITEM hd{};
    hd.mask = HDI_ORDER;
    hd.iOrder = order;
    NMHEADER n{};
    n.hdr.hwndFrom = grid.GetHeaderCtrl()->GetSafeHwnd();
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    n.iItem = item;
    n.pitem = &hd;
    return grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  }
  OrderReportEx grid;
  CScrollBar bar;
};

TEST(OTRGridExtendedCatalogueTest, ItsOwnNumberingAndCaptions) {
  OrderReportEx grid;
  struct Case {
    const char* key;
    int type;
  } cases[] = {{"COL_ORDERAMOUNT", 47}, {"COL_UNITTYPE", 80}, {"COL_CancelQTY", 84}, {"COL_ShortNowDepose", 102},
               {"COL_SYMBOL", 4},        {"COL_PRICEDIFF", 0},  {"COL_AMOUNT", 46},    {"COL_SUM_TRADE_QTY", 48},
               {"COL_CURRENCY", 81},     {"COL_NOTE", 85},      {"COL_BANKACCOUNT", 0}, {"COL_M_DELETE", 0}};
  for (const Case& c : cases) EXPECT_EQ(grid.GetOTRFieldType(c.key), c.type) << c.key;
  EXPECT_EQ(grid.GetFieldName("COL_TRADERID"), "營業員");
  EXPECT_EQ(grid.GetFieldName("COL_M_DELETE"), "");
  EXPECT_EQ(grid.GetFieldName("COL_CancelQTY"), "取消量");
}

// The header takes the largest level from 26 down to 18 at which the captions fit their columns with
// 4 pixels to spare (the smallest when they fit at none); the rows keep their level-26 font.
TEST_F(OTRGridExtendedTest, TheHeaderFontIsTheLargestLevelAtWhichTheCaptionsFit) {
  const auto heightOf = [](LRESULT font) {
    LOGFONTA lf{};
    return font && CFont::FromHandle(reinterpret_cast<HFONT>(font))->GetLogFont(&lf) ? static_cast<int>(lf.lfHeight) : 0;
  };
  CLineFont fonts(&grid, true, true);
  // Whether every caption fits its header item with 4 pixels to spare in the level-`level` font.
  const auto allFit = [&](int level) {
    CHeaderCtrl* header = grid.GetHeaderCtrl();
    CClientDC dc(&grid);
    CFont* old = dc.SelectObject(fonts.GetLevelFont(static_cast<unsigned>(level)));
    bool fit = true;
    for (int i = 0; i < header->GetItemCount(); ++i) {
      CRect item;
      header->GetItemRect(i, &item);
      fit = fit && dc.GetTextExtent(OTRGridTest::HeaderText(grid, i)).cx + 4 <= item.Width();
    }
    dc.SelectObject(old);
    return fit;
  };
  const int rowFont = heightOf(grid.SendMessage(WM_GETFONT));
  EXPECT_EQ(rowFont, 26);
  struct Case {
    int width;
    std::deque<GridEx::SColumn> columns;
  } cases[] = {
      {500, {{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}}},
      {600, {{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}, {"COL_ORDER_QTY", 1}, {"COL_TIME", 1},
             {"COL_ORDERAMOUNT", 1}, {"COL_UNITTYPE", 1}}},
      {120, {{"COL_ORDERID", 1}, {"COL_SYMBOL", 1}, {"COL_PRICE", 1}, {"COL_ORDER_QTY", 1}, {"COL_TIME", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns.size());
    grid.MoveWindow(0, 0, c.width, 300);
    grid.InitDefaultColumn(c.columns);
    grid.SetDefaultColumn();
    const int level = heightOf(grid.GetHeaderCtrl()->SendMessage(WM_GETFONT));
    EXPECT_GE(level, 18);
    EXPECT_LE(level, 26);
    if (c.width < 200) {
      EXPECT_EQ(level, 18) << "captions that fit at no level leave the smallest";
    } else {
      EXPECT_TRUE(allFit(level)) << level;
      if (level < 26) {
        EXPECT_FALSE(allFit(level + 1)) << "a larger level would have fitted: " << level;
      }
    }
    EXPECT_EQ(heightOf(grid.SendMessage(WM_GETFONT)), rowFont) << "the rows keep their font";
  }
}

TEST_F(OTRGridExtendedTest, TheSortMarkRewritesTheCaptionsAndColoursTheSortedHeader) {
  SevenColumns();
  grid.SetSortedType(GridEx::eSortAscending);
  grid.SetColumnSortedSign(2);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "▲委託價");
  EXPECT_EQ(grid.GetSortedColumn(), 2);
  EXPECT_EQ(HeaderFill(2), Palette(326));
  grid.SetSortedType(GridEx::eSortDescending);
  grid.SetColumnSortedSign(2);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "▼委託價");
  grid.SetSortedType(GridEx::eSortNone);
  grid.SetColumnSortedSign(2);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "委託價");
  EXPECT_EQ(grid.GetSortedColumn(), -1);
  EXPECT_EQ(HeaderFill(2), Palette(177));
}

TEST_F(OTRGridExtendedTest, ASortedFloatColumnShowsItsMarkWhenItScrollsBackIn) {
  grid.EnableFreezeColumn(TRUE);
  grid.BindHScroll(&bar);
  SevenColumns();
  grid.SetScrollSize(20 * grid.GetCurFontWidth());
  ASSERT_GE(grid.GetScrollPositionCount(), 2);
  grid.SetSortedType(GridEx::eSortAscending);
  grid.SetColumnSortedSign(2);
  grid.RightScroll(1);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "委量");
  grid.LeftScroll(1);
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "▲委託價");
  grid.ClearColumnSortedSign();
  EXPECT_EQ(OTRGridTest::HeaderText(grid, 2), "委託價");
}

TEST_F(OTRGridExtendedTest, ProtectedLeadingColumnsCannotBeDragged) {
  grid.SetFixedColumnSize(5);
  EXPECT_EQ(grid.GetFixedColumnSize(), 5u) << "taken before the default columns exist";
  SevenColumns();
  grid.SetFixedColumnSize(7);
  EXPECT_EQ(grid.GetFixedColumnSize(), 5u) << "not below the default column count";
  grid.SetFixedColumnSize(3);
  EXPECT_EQ(Drag(HDN_BEGINDRAG, 2, 2), TRUE);
  EXPECT_EQ(Drag(HDN_BEGINDRAG, 5, 5), FALSE);
  EXPECT_EQ(Drag(HDN_ENDDRAG, 5, 1), 1);
  EXPECT_EQ(Drag(HDN_ENDDRAG, 5, 4), 0);
}

TEST_F(OTRGridExtendedTest, FreezeModeRemembersAUserWidthInUnits) {
  grid.EnableFreezeColumn(TRUE);
  grid.BindHScroll(&bar);
  SevenColumns();
  HDITEM hd{};
  hd.mask = HDI_WIDTH;
  hd.cxy = 1;
  NMHEADER n{};
  n.hdr.hwndFrom = grid.GetHeaderCtrl()->GetSafeHwnd();
  n.hdr.code = HDN_ITEMCHANGEDA;
  n.iItem = 3;
  n.pitem = &hd;
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  std::deque<GridEx::SColumn> floats;
  grid.GetFloatColumns(&floats);
  EXPECT_EQ(floats[1].unit, 1);
  hd.cxy = grid.GetCurFontWidth() * 5 + 1;
  n.iItem = 0;
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  std::deque<GridEx::SColumn> fixed;
  grid.GetFixedColumns(&fixed);
  EXPECT_EQ(fixed[0].unit, 5);

  grid.EnableFreezeColumn(FALSE);
  n.iItem = 0;
  hd.cxy = grid.GetCurFontWidth() * 9;
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  grid.GetFixedColumns(&fixed);
  EXPECT_EQ(fixed[0].unit, 5) << "normal mode keeps the records";
}

TEST_F(OTRGridExtendedTest, UpAndDownMoveTheSelectionOnlyInFreezeModeWithABar) {
  SevenColumns();
  grid.Rows(60);
  grid.SetSelIndexChange(11);
  grid.SendMessage(WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(grid.GetSelIndex(), 11) << "normal mode drops the keys";
  grid.EnableFreezeColumn(TRUE);
  grid.BindHScroll(&bar);
  grid.EnsureVisible(59, FALSE);
  grid.EnsureVisible(10, FALSE);
  ASSERT_EQ(grid.GetTopIndex(), 10);
  grid.SendMessage(WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(grid.GetSelIndex(), 0);
  grid.SetSelIndexChange(59);
  grid.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(grid.GetSelIndex(), 59);
  grid.SetSelIndexChange(-1);
  grid.SendMessage(WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(grid.GetSelIndex(), 0);
}

TEST(OTRGridExtendedStringsTest, AColumnNameStringKeepsEmptyKeys) {
  std::deque<CString> keys;
  GridEx::DisposeUserColumnsString("COL_DATE,,COL_TIME,", keys);
  EXPECT_EQ(keys, (std::deque<CString>{"COL_DATE", "", "COL_TIME"}));
  GridEx::DisposeUserColumnsString("", keys);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
