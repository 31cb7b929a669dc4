// The field display bar: which fields fit, and which cells a data trigger repaints.
#include <gtest/gtest.h>

#include "CVeskCommodity.h"
#include "CVeskFieldDisplayBar.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "SnapshotData.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class BarUnderTest : public CVeskFieldDisplayBar {
 public:
  void Widths(std::deque<int> widths) { m_fieldWidths = std::move(widths); }
  void Layout(int width) { ReSetField(width); }
  void GridColour(COLORREF colour) { m_display.SetGridLineColor(colour); }
  int ColumnWidth(unsigned long column) const {
    CRect r;
    m_display.GetFieldRect(0, column, r);
    return r.Width();
  }
  int ColumnOf(uint32_t field) const {
    int row = -1, column = -1;
    return m_display.GetFieldClassPos(field, row, column) ? column : -1;
  }
};

TEST(FieldDisplayBarLayout, StopsAtTheFirstFieldThatDoesNotFit) {
  BarUnderTest bar;
  bar.Widths({90, 40, 80, 30, 10, 10, 10});
  bar.Layout(200);
  EXPECT_EQ(bar.GetShownFieldCount(), 3);
  EXPECT_EQ(bar.GetDisplay().GetColCount(), 4u);
  EXPECT_EQ(bar.ColumnOf(0xFFFF), 0);
  EXPECT_EQ(bar.ColumnOf(0x2FFFF), 1);
  EXPECT_EQ(bar.ColumnOf(0x20000), -1);  // the price did not fit and nothing after it is taken
  EXPECT_EQ(bar.ColumnOf(0x1BFFFF), 2);
  EXPECT_EQ(bar.ColumnWidth(0), 90);
  EXPECT_EQ(bar.ColumnWidth(1), 40);
  EXPECT_EQ(bar.ColumnWidth(2), 70);
  EXPECT_LE(bar.ColumnWidth(3), 0);

  // Narrower than the name: the name alone takes the bar.
  bar.Layout(60);
  EXPECT_EQ(bar.GetDisplay().GetColCount(), 1u);
  EXPECT_EQ(bar.ColumnOf(0xFFFF), 0);
  EXPECT_EQ(bar.ColumnOf(0x1BFFFF), -1);
}

class FieldBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    // The bar measures its fields in the system font's character width.
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    ASSERT_GT(CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetSysUnitWidth(), 0);
    stock = session.Add(eMarketTSE, "2330");
    other = session.Add(eMarketTSE, "2303");
    future = session.Add(eMarketFUT, "TXF");
    index = session.Add(eMarketTSEI, "TSE");
    auto* pv = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(stock->CreateData(VeskDataGroup::eCommonPriceVolumeData));
    pv->TradePrice = 58000;
    pv->TradeVolume = 12345;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "bars", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 300)));
    ASSERT_TRUE(bar.Create("bar", &frame, 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar.MoveWindow(0, 0, 1400, 24);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    bar.DestroyWindow();
    frame.DestroyWindow();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    session.Stop();
  }
  void Trigger(CVeskCommodity* c, int group, uint32_t mask) {
    c->CreateData(static_cast<VeskDataGroup::EDataGroupType>(group))->SetUpdateMask(mask);
    VeskDataLib::NotifyCommodityUpdated(c->GetCommodityID(), static_cast<BYTE>(group), mask);
    Platform::PumpUntilIdle();
  }
  CDataLibSession session;
  bool pooled = false;
  CVeskCommodity *stock = nullptr, *other = nullptr, *future = nullptr, *index = nullptr;
  CFrameWnd frame;
  BarUnderTest bar;
};

TEST_F(FieldBarFixture, ListsByMarketAndRepaintsOnlyChangedFields) {
  bar.SetCommodityID(future->GetCommodityID());
  EXPECT_EQ(bar.GetFieldList(), 1);
  bar.SetCommodityID(index->GetCommodityID());
  EXPECT_EQ(bar.GetFieldList(), 1);
  bar.SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(bar.GetFieldList(), 0);
  ASSERT_GE(bar.ColumnOf(0x30000), 0) << "the total volume must fit in 1400 pixels";
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(bar.GetSafeHwnd()).FindText("2330"), nullptr);

  // The same commodity again, and -1, change nothing.
  Platform::ResetRecording(bar.GetSafeHwnd());
  bar.SetCommodityID(stock->GetCommodityID());
  bar.SetCommodityID(0xFFFFFFFFu);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(bar.GetSafeHwnd()).Empty());
  EXPECT_EQ(bar.GetCommodityID(), stock->GetCommodityID());

  // Only the total volume changed: only its cell is painted.
  Trigger(stock, VeskDataGroup::eCommonPriceVolumeData, 1u << 3);
  Platform::Recording rec = Platform::GetRecording(bar.GetSafeHwnd());
  EXPECT_FALSE(rec.TextsContaining("345").empty());
  EXPECT_EQ(rec.FindText("2330"), nullptr);
  EXPECT_TRUE(rec.TextsContaining("580").empty());

  // Another commodity's trigger paints nothing; a warning repaints the whole bar.
  Platform::ResetRecording(bar.GetSafeHwnd());
  Trigger(other, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_TRUE(Platform::GetRecording(bar.GetSafeHwnd()).Empty());
  Trigger(stock, VeskDataGroup::eCommodityWarningData, 1u << 3);
  rec = Platform::GetRecording(bar.GetSafeHwnd());
  EXPECT_NE(rec.FindText("2330"), nullptr);
  EXPECT_FALSE(rec.TextsContaining("580").empty());
}

// A view that counts the right-button presses it is sent; it frees itself with its window.
class RightButtonView : public CView {
 public:
  int presses = 0;
  LPARAM at = 0;

 protected:
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RBUTTONDOWN) {
      ++presses;
      at = lParam;
    }
    return CView::WindowProc(message, wParam, lParam);
  }
};

TEST_F(FieldBarFixture, NameWidthsByListGridColourAndRightButtonToTheView) {
  CVeskCommodity* international = session.Add(eMarketINT, "DJI");
  const int unit = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetSysUnitWidth());
  struct {
    CVeskCommodity* commodity;
    int list;
    int nameWidth;
    unsigned long columns;  // the fields, the filler and the empty last column
  } const cases[] = {{international, 2, 12 * unit, 6}, {future, 1, 14 * unit, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    bar.SetCommodityID(c.commodity->GetCommodityID());
    EXPECT_EQ(bar.GetFieldList(), c.list);
    EXPECT_EQ(bar.ColumnWidth(0), c.nameWidth);
    EXPECT_EQ(bar.GetDisplay().GetColCount(), c.columns);
  }

  CVeskPalette& palette = *CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  EXPECT_EQ(bar.GetDisplay().GetGridLineColor(), palette.GetLayoutColor(6));
  bar.GridColour(RGB(1, 2, 3));
  EXPECT_EQ(bar.SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED, 0, 0), 1);
  EXPECT_EQ(bar.GetDisplay().GetGridLineColor(), palette.GetLayoutColor(6));

  auto* view = new RightButtonView;
  ASSERT_TRUE(view->Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 30, 400, 200), &frame, AFX_IDW_PANE_FIRST));
  frame.SetActiveView(view, FALSE);
  MSG press{bar.GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 9)};
  EXPECT_TRUE(bar.PreTranslateMessage(&press));  // swallowed
  EXPECT_EQ(view->presses, 1);
  EXPECT_EQ(view->at, MAKELPARAM(7, 9));
  MSG move{bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(7, 9)};
  EXPECT_FALSE(bar.PreTranslateMessage(&move));
  EXPECT_EQ(view->presses, 1);
  frame.SetActiveView(nullptr, FALSE);
  view->DestroyWindow();
}

}  // namespace
