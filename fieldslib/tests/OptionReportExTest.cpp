// The option series on its side: key columns per half, the field rows, scrolling and clicks.
#include <gtest/gtest.h>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskOptionReportEx.h"
#include "DataHandlerDouble.h"
#include "HeaderCaption.h"
#include "ItemNotice.h"
#include "SnapshotData.h"
#include "VeskCellClick.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/FrameWnd.h"
#include "platform/Controls/BasicControls.h"
#include "platform/TestUi.h"

namespace {

constexpr uint32_t kExTrade = 0x20000, kExBid = 0x140000;

class SideFrame : public CFrameWnd {
 public:
  std::vector<VeskMessage::SCellClickData> clicks;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_CELL_CLICKED) clicks.push_back(*reinterpret_cast<const VeskMessage::SCellClickData*>(lParam));
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class OptionExFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    uint32_t position = 0;
    auto* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("TXO", eMarketTFO, &position, "TXO");
    ASSERT_NE(group, nullptr);
    sector = static_cast<int>(position);
    auto add = [&](long strike, char side, long serial) {
      CVeskCommodity* c = session.Add(eMarketTFO, ("X" + std::to_string(strike) + side + std::to_string(serial)).c_str(), 1);
      c->SetProperty(eCPContractSerise, static_cast<LONG>(serial));
      c->SetProperty(eCPStrikePrice, static_cast<LONG>(strike));
      c->SetProperty(eCPStrikePriceDot, LONG(0));
      c->SetProperty(eCPCallPut, static_cast<LONG>(side));
      c->CreateData(VeskDataGroup::eCommonPriceVolumeData);
      group->Add(c->GetCommodityID());
      return c->GetCommodityID();
    };
    for (long strike : {17300, 17000, 17100, 17200, 17400}) calls[strike] = add(strike, 'C', 202612);
    for (long strike : {17100, 17000, 17200}) puts[strike] = add(strike, 'P', 202612);
    add(17000, 'C', 202701);
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "side", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 400)));
    ASSERT_TRUE(report.Create(CRect(0, 0, 800, 300), &frame, 12));
    font.CreatePointFont(100, "Sans");
    report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
    report.SetTotalColumns({kExTrade, kExBid});
    report.SetColumns({}, {kExTrade, kExBid});
  }
  void TearDown() override {
    report.DestroyWindow();
    frame.DestroyWindow();
    session.Stop();
  }
  std::string Caption(int column) { return HeaderCaption(report.GetVeskHeader(), column); }

  Platform::VirtualClock clock{1700000000000};
  CDataLibSession session;
  std::map<long, unsigned> calls, puts;
  int sector = 0;
  SideFrame frame;
  CVeskOptionReportEx report;
  CFont font;
};

TEST_F(OptionExFixture, CallsRiseOutwardLeftPutsRight) {
  report.SetOptionGroupByMonth(sector, 2026);
  EXPECT_EQ(report.GetCallKeys(), (std::vector<long>{17000, 17100, 17200, 17300, 17400}));
  EXPECT_EQ(report.GetPutKeys(), (std::vector<long>{17000, 17100, 17200}));
  EXPECT_EQ(report.GetItemCount(), 2);
  const int middle = report.GetMiddleColumn();
  ASSERT_GT(middle, 1);
  EXPECT_EQ(Caption(middle), "欄 位");
  EXPECT_EQ(Caption(middle - 1), "17000");  // the nearest call key next to the middle
  EXPECT_EQ(Caption(middle - 2), "17100");
  EXPECT_EQ(Caption(middle + 1), "17000");
  EXPECT_EQ(report.GetColumnCommodity(middle - 1), calls[17000]);
  EXPECT_EQ(report.GetColumnCommodity(middle + 1), puts[17000]);
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(1, static_cast<UINT>(middle), cell);
  EXPECT_EQ(cell.strText, CString(report.GetFieldsClass(kExBid)->GetColumnName()));

  // A click on a key column reports that column's option with the row's price side.
  NMITEMACTIVATE click = ItemNotice(report.GetSafeHwnd(), 12, NM_CLICK, 1, middle + 1);
  frame.SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&click));
  click.iSubItem = middle;  // the middle column does nothing
  frame.SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&click));
  ASSERT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(static_cast<unsigned>(frame.clicks[0].nValue), puts[17000]);
  EXPECT_EQ(frame.clicks[0].nPriceFlag, 20);
  EXPECT_EQ(report.GetSelectedCommodityID(), puts[17000]);

  // A flash lasts a second from the first update.
  VeskDataLib::QueryCommodity(calls[17000])->CreateData(VeskDataGroup::eCommonPriceVolumeData)->SetUpdateMask(4);
  VeskDataLib::NotifyCommodityUpdated(calls[17000], 0, 4);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(report.IsFlashing(calls[17000]));
  Platform::AdvanceClockAndPump(clock, 1500);
  EXPECT_FALSE(report.IsFlashing(calls[17000]));
}

TEST_F(OptionExFixture, StrikeGroupingAndAnEmptySeries) {
  report.SetOptionGroupByStrikePrice(sector, 17000);
  EXPECT_EQ(report.GetCallKeys(), (std::vector<long>{202612, 202701}));
  const int middle = report.GetMiddleColumn();
  EXPECT_EQ(Caption(middle - 1), "2026十二月");
  EXPECT_EQ(Caption(middle - 2), "2027 一 月");
  report.SetOptionGroupByMonth(sector, 1999);
  EXPECT_TRUE(report.GetCallKeys().empty());
  EXPECT_EQ(report.GetColumnCount(), 1);
  EXPECT_EQ(Caption(0), "欄 位");
}

TEST_F(OptionExFixture, BothHalvesScrollWithinTheCallCount) {
  CScrollBar left, right;
  ASSERT_TRUE(left.Create(WS_CHILD | SBS_HORZ, CRect(0, 310, 400, 326), &frame, 31));
  ASSERT_TRUE(right.Create(WS_CHILD | SBS_HORZ, CRect(400, 310, 800, 326), &frame, 32));
  report.BindHScroll(&left, &right);
  report.SetOptionGroupByMonth(sector, 2026);  // five calls, three puts
  // Narrow enough for two key columns a side.
  for (int width = 800; width > 100 && report.GetMiddleColumn() != 2; width -= 5) {
    report.MoveWindow(0, 0, width, 300);
    report.ResizeProcess(FALSE);
  }
  ASSERT_EQ(report.GetMiddleColumn(), 2);
  report.RightScroll(&left, 10);
  EXPECT_EQ(report.GetFirstCallKey(), 3) << "the farthest call reaches the last column";
  EXPECT_EQ(Caption(0), "17400");
  EXPECT_EQ(left.GetScrollPos(), 3 + 2);
  report.RightScroll(&right, 10);
  EXPECT_EQ(report.GetFirstPutKey(), 3) << "the puts scroll as far as the calls do";
  EXPECT_EQ(report.GetColumnCount(), 2 + 1) << "no put is left to show";
  report.LeftScroll(&right, 10);
  EXPECT_EQ(report.GetFirstPutKey(), 0);
  EXPECT_EQ(Caption(3), "17000");
  EXPECT_EQ(report.GetFirstCallKey(), 3) << "each half keeps its own position";
  report.BindHScroll(nullptr, nullptr);
}

}  // namespace
