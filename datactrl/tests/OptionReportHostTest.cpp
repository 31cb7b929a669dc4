// The option report host: strike-order toggling, loading a series, focus and near-strike scrolling,
// and the notices it passes to its panel.
#include <gtest/gtest.h>

#include <map>

#include "CKorvixOptionReportCtrl.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "DataCtrlTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskReportMessages.h"
#include "platform/TestUi.h"

namespace {

constexpr uint32_t kOptionHostTrade = 0x20000, kOptionHostVolume = 0x30000;

class OptionHostPanel : public DataCtrlTest::PopupHostWnd {
 public:
  OptionHostPanel() : PopupHostWnd("panel", 800, 400) {}
  std::vector<std::pair<WPARAM, LPARAM>> callPut, doubleClicks;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_OPTION_CALLPUT_ID) callPut.emplace_back(wParam, lParam);
    if (message == WM_VESK_OPTION_DBCLICK_ITEM) doubleClicks.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class OptionReportHost : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    session.Add(eMarketTSEI, "TXIDX", 2);
    uint32_t position = 0;
    auto* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("TXO", eMarketTFO, &position, "TXO");
    ASSERT_NE(group, nullptr);
    for (long strike : {17000L, 17100L, 17200L, 17300L}) {
      for (char side : {'C', 'P'}) {
        CVeskCommodity* c = session.Add(eMarketTFO, ("TXO" + std::to_string(strike) + side).c_str(), 1);
        c->SetProperty(eCPContractDate, "202612");
        c->SetProperty(eCPStrikePrice, static_cast<LONG>(strike));
        c->SetProperty(eCPStrikePriceDot, LONG(0));
        c->SetProperty(eCPCallPut, static_cast<LONG>(side));
        c->SetProperty(eCPUnderlyingSymbol, "TXIDX");
        group->Add(c->GetCommodityID());
        (side == 'C' ? calls : puts)[strike] = c->GetCommodityID();
      }
    }
    sector = static_cast<int>(position);
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 300), &panel, 40));
    ctrl.SetInitialAllColumns({kOptionHostTrade, kOptionHostVolume}, {8, 8});
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    ctrl.DestroyWindow();
    panel.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  void Load() {
    underlyingId = ctrl.SetOptionGroupBySectorMonthDate(sector, "202612");
    Platform::PumpUntilIdle();
  }
  std::vector<long> Strikes() {
    std::vector<long> out;
    for (const auto& row : ctrl.GetReport().GetRows()) out.push_back(row.strike);
    return out;
  }
  void ClickStrikeCaption() {
    const CRect cell = ctrl.GetStrikeCaptionRect();
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, 3));
    ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.CenterPoint().x, 3));
  }

  std::map<long, unsigned> calls, puts;
  int sector = 0;
  UINT underlyingId = 0;
  OptionHostPanel panel;
  CKorvixOptionReportCtrl ctrl;
};

TEST_F(OptionReportHost, TheStrikeCaptionTogglesTheStrikeOrder) {
  Load();
  ASSERT_EQ(ctrl.GetSortedType(), 1u);
  const CRect cell = ctrl.GetStrikeCaptionRect();
  ASSERT_FALSE(cell.IsRectEmpty());

  ClickStrikeCaption();
  EXPECT_EQ(ctrl.GetSortedType(), 2u);
  EXPECT_EQ(Strikes(), (std::vector<long>{17300, 17200, 17100, 17000}));
  ClickStrikeCaption();
  EXPECT_EQ(ctrl.GetSortedType(), 1u);
  EXPECT_EQ(Strikes(), (std::vector<long>{17000, 17100, 17200, 17300}));

  // A click beside the strike cell leaves the order alone.
  ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_EQ(ctrl.GetSortedType(), 1u);

  ctrl.SetSortedType(0);
  EXPECT_EQ(ctrl.GetSortedType(), 0u);
  ctrl.ChangeSortType();
  EXPECT_EQ(ctrl.GetSortedType(), 2u);
}

TEST_F(OptionReportHost, LoadingNeedsASectorAndADateAndAlwaysDropsTheFocus) {
  Load();
  ctrl.SetLastedFocusID(calls[17100]);
  ASSERT_EQ(ctrl.GetFocusID(), calls[17100]);

  EXPECT_EQ(ctrl.SetOptionGroupBySectorMonthDate(-1, "202612"), 0xFFFFFFFFu);
  EXPECT_EQ(ctrl.GetFocusID(), 0xFFFFFFFFu);
  EXPECT_EQ(ctrl.GetReport().GetListRowCount(), 4) << "the loaded series stays";

  ctrl.SetLastedFocusID(calls[17100]);
  EXPECT_EQ(ctrl.SetOptionGroupBySectorMonthDate(sector, ""), 0xFFFFFFFFu);
  EXPECT_EQ(ctrl.GetFocusID(), 0xFFFFFFFFu);

  EXPECT_NE(ctrl.SetOptionGroupBySectorMonthDate(sector, "202612"), 0xFFFFFFFFu);
  EXPECT_EQ(ctrl.GetUnderlyingID(), ctrl.GetReport().GetUnderlyingID());
}

TEST_F(OptionReportHost, AFocusedPutMarksThePutSideAndWinsOverTheNearStrike) {
  Load();
  ctrl.SetLastedFocusID(puts[17200]);
  EXPECT_EQ(ctrl.GetCallPutMarkMode(), CVeskOptionReport::eMarkPut);
  EXPECT_EQ(ctrl.GetNearRow(), 2);
  ASSERT_EQ(panel.callPut.size(), 1u) << "scrolled and told at once";
  EXPECT_EQ(panel.callPut[0], std::make_pair(WPARAM(calls[17200]), LPARAM(puts[17200])));

  // The list's own nearest strike arriving later does not move it.
  ctrl.GetReport().GetParent()->SendMessage(WM_VESK_OPTION_NEAR_PRICE, 0, 0);
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(panel.callPut.size(), 1u);

  // A call marks the call side; an unknown commodity changes nothing.
  ctrl.SetLastedFocusID(calls[17000]);
  EXPECT_EQ(ctrl.GetCallPutMarkMode(), CVeskOptionReport::eMarkCall);
  ctrl.SetLastedFocusID(123456);
  EXPECT_EQ(ctrl.GetFocusID(), calls[17000]);
}

TEST_F(OptionReportHost, WithoutAFocusTheNearStrikeIsShownAfterTheDelay) {
  Load();
  panel.callPut.clear();
  ctrl.SendMessage(WM_VESK_OPTION_NEAR_PRICE, 3, 0);
  Platform::AdvanceClockAndPump(clock, 150);
  EXPECT_TRUE(panel.callPut.empty()) << "not before 200 ms";
  Platform::AdvanceClockAndPump(clock, 100);
  ASSERT_EQ(panel.callPut.size(), 1u);
  EXPECT_EQ(panel.callPut[0], std::make_pair(WPARAM(calls[17300]), LPARAM(puts[17300])));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(panel.callPut.size(), 1u) << "one shot";

  // The list's other notices go on to the panel unchanged.
  ctrl.SendMessage(WM_VESK_OPTION_DBCLICK_ITEM, 7, 8);
  EXPECT_EQ(ctrl.SendMessage(WM_VESK_OPTION_CALLPUT_ID, 9, 10), 1);
  EXPECT_EQ(panel.doubleClicks, (std::vector<std::pair<WPARAM, LPARAM>>{{7, 8}}));
  EXPECT_EQ(panel.callPut.back(), std::make_pair(WPARAM(9), LPARAM(10)));
}

TEST_F(OptionReportHost, WithoutANearStrikeTheFirstRowIsTaken) {
  Load();
  panel.callPut.clear();
  ASSERT_EQ(ctrl.GetReport().GetMainIndex(), -1);
  EXPECT_TRUE(ctrl.CheckIsFindFocusIndex());
  ASSERT_EQ(panel.callPut.size(), 1u);
  EXPECT_EQ(panel.callPut[0].first, calls[17000]);
}


// The skin bar's thumb dragged down past the last strike stops with the last strike in view, as
// a tracked thumb and as a dropped one.
TEST_F(OptionReportHost, DraggingTheThumbPastTheLastRowStopsAtTheLastRow) {
  Load();
  for (UINT code : {UINT(SB_THUMBTRACK), UINT(SB_THUMBPOSITION)}) {
    ctrl.MoveWindow(0, 0, 700, 90);
    Platform::PumpUntilIdle();
    CVeskOptionReport& report = ctrl.GetReport();
    report.EnsureVisible(0, FALSE);
    ASSERT_EQ(report.GetTopIndex(), 0);
    const int perPage = report.GetCountPerPage();
    ASSERT_GE(perPage, 1);
    ASSERT_LT(perPage, 4) << "the page must be shorter than the list";
    ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 40), 0);
    Platform::PumpUntilIdle();
    EXPECT_EQ(report.GetTopIndex(), 4 - perPage) << code;
  }
}


// The skin bar stands 16 pixels wide at the right below the caption row, the list beside it.
TEST_F(OptionReportHost, TheBarStandsRightOfTheListBelowTheCaptionRow) {
  Load();
  ctrl.MoveWindow(0, 0, 700, 90);
  Platform::PumpUntilIdle();
  CVeskOptionReport& report = ctrl.GetReport();
  CRect host, list, bar;
  ctrl.GetWindowRect(&host);
  report.GetWindowRect(&list);
  ctrl.GetScrollBar().GetWindowRect(&bar);
  EXPECT_EQ(bar.Width(), 16);
  EXPECT_EQ(bar.right, host.right);
  EXPECT_EQ(list.right, bar.left);
  EXPECT_EQ(list.top, bar.top);
  EXPECT_GT(list.top, host.top) << "below the caption row";
  EXPECT_EQ(list.bottom, host.bottom);
  EXPECT_EQ(bar.bottom, host.bottom);
}

}  // namespace
