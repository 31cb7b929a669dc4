#include "CKorvixFontHolder.h"
#include "CVeskOpenInterestDisplay.h"
#include "MessageCountingWnd.h"
#include "TickReportSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"

namespace {

// Counts the data triggers it receives.
using CountingOIDisplay = VeskTest::MessageCountingWnd<CVeskOpenInterestDisplay, WM_VESK_DATA_TRIGGER>;

class OpenInterestDisplayTest : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    unit = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth();
    ASSERT_TRUE(display.Create(nullptr, "oi", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 40), &host, 21));
    display.InitDisplayField();
  }
  void TearDown() override {
    if (display.GetSafeHwnd()) display.DestroyWindow();
    Fixture::TearDown();
  }
  void Arrive(uint32_t id, int group) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, id, MakeDataTriggerParam(group, 1));
    Platform::PumpUntilIdle();
  }
  long unit = 0;
  CountingOIDisplay display;
};

TEST_F(OpenInterestDisplayTest, PairsAreTakenWhileTheTotalStaysBelowTheWidth) {
  ASSERT_GT(unit, 0);
  struct Case {
    long width;
    unsigned long columns;
    int fillerWidth;  // -2: a filler across the whole width
  } cases[] = {
      {2 * 8 * unit * 3 + 1, 7, 1},
      {2 * 8 * unit * 3, 5, static_cast<int>(2 * 8 * unit)},
      {2 * 8 * unit * 4 + 40, 9, 40},
      {8 * unit, 1, -2},  // narrower than one pair: one filler across the width
  };
  for (const auto& c : cases) {
    display.MoveWindow(0, 0, static_cast<int>(c.width), 40);
    CVeskFieldDisplay& cells = display.GetFieldDisplay();
    EXPECT_EQ(cells.GetColCount(), c.columns) << c.width;
    int row = -1, column = -1;
    EXPECT_EQ(cells.GetFieldClassPos(0x20000, row, column), c.columns > 1) << c.width;
    if (c.columns >= 7) {
      EXPECT_TRUE(cells.GetFieldClassPos(0x70000, row, column));
      EXPECT_EQ(row, 1);
      EXPECT_EQ(column, 5);
    }
    // The last column reaches the right edge, which takes its own pixels from each side.
    CRect first, last;
    cells.GetFieldRect(0, 0, first);
    cells.GetFieldRect(0, c.columns - 1, last);
    const long edges = 2 * cells.GetEdgeInset();
    if (c.fillerWidth > 0) {
      EXPECT_EQ(first.Width(), 8 * unit) << c.width;
      EXPECT_EQ(last.Width(), c.fillerWidth - edges) << c.width;
    } else {
      EXPECT_EQ(last.Width(), c.width - edges) << "the filler spans the window";
    }
    EXPECT_EQ(cells.IsRegisteredFieldClassType(0x30005), c.columns == 9) << c.width;
    if (c.columns == 9) {
      EXPECT_TRUE(cells.GetFieldClassPos(0x30005, row, column));  // open interest: second row of the fourth pair
      EXPECT_EQ(row, 1);
      EXPECT_EQ(column, 7);
    }
    CString caption;
    if (c.columns > 1) {
      cells.GetString(0, 0, caption);
      EXPECT_FALSE(caption.IsEmpty()) << "the label cell carries the field's caption";
    }
  }
}

TEST_F(OpenInterestDisplayTest, ACommodityOfMinusOneLeavesNoRegistration) {
  CVeskCommodity* future = session.Add(eMarketFUT, "TXF1");
  display.SetCommodityId(future->GetCommodityID());
  Arrive(future->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);
  const int seen = display.received;
  EXPECT_GE(seen, 1);
  display.SetCommodityId(0xFFFFFFFFu);
  EXPECT_EQ(display.GetCommodityId(), 0xFFFFFFFFu);
  Arrive(future->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);
  Arrive(future->GetCommodityID(), VeskDataGroup::eFuturesPassivateData);
  EXPECT_EQ(display.received, seen);
}

}  // namespace
