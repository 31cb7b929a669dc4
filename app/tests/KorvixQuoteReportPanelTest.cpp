// The market quote report in a panel of the program: the probe panel opened in the frame's pane
// holds a quote report over the listed stocks and the report follows their trades live.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvixMainFrame.h"
#include "CKorvixQuotaReport.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "SnapshotData.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::CProbePanel;

enum : int { kReportHolder = 11 };

// Holds a quote report filling its client area, as a display of the probe panel.
class ReportHolder : public CKorvixControlWnd {
 public:
  CKorvixQuotaReport report;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      const LRESULT result = CKorvixControlWnd::WindowProc(message, wParam, lParam);
      if (result == -1 || !report.Create(CRect(0, 0, 10, 10), this, 1)) return -1;
      report.EnableUpdateHint(TRUE);
      return result;
    }
    if (message == WM_SIZE && report.GetSafeHwnd()) report.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
    if (message == WM_DESTROY && report.GetSafeHwnd()) report.DestroyWindow();
    return CKorvixControlWnd::WindowProc(message, wParam, lParam);
  }
};

class KorvixQuoteReportPanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    for (const char* symbol : {"1101", "1216", "2303", "2330", "2412", "2881"}) {
      CVeskCommodity* stock = session.Add(eMarketTSE, symbol);
      stocks.push_back(stock);
      ids.push_back(stock->GetCommodityID());
    }
    CProbePanel::Prepare({{[] { return std::make_unique<ReportHolder>(); }, kReportHolder, CPoint(0, 0), CPoint(100, 100)}});
    OpenFrame();
  }
  void Trade(CVeskCommodity* stock, LONG price) {
    Data<VeskDataGroup::CCommonPriceVolumeData>(stock).TradePrice = price;
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, stock->GetCommodityID(),
                  MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 0xFFFFFF));
    Platform::PumpUntilIdle();
  }

  Platform::VirtualClock clock{1718000000000};
  std::vector<CVeskCommodity*> stocks;
  std::vector<UINT> ids;
};

TEST_F(KorvixQuoteReportPanelTest, TheReportInThePanelShowsTheListedStocksLive) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CProbePanel::kPanelId, nullptr), 1);
  CProbePanel* probe = dynamic_cast<CProbePanel*>(frame->GetPaneView());
  ASSERT_NE(probe, nullptr);
  auto* holder = probe->DisplayAs<ReportHolder>(kReportHolder);
  ASSERT_NE(holder, nullptr);
  CKorvixQuotaReport& report = holder->report;
  report.SetCommodityByList(ids, TRUE);
  Platform::PumpUntilIdle();
  CRect panel, area;
  probe->GetClientRect(&panel);
  report.GetWindowRect(&area);
  EXPECT_EQ(area.Width(), panel.Width()) << "the report fills the pane";
  EXPECT_GT(report.GetColumnCount(), 5) << "the default columns fit a wide pane";

  Trade(stocks[3], 58500);
  EXPECT_TRUE(report.IsUpdated(ids[3]));
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(report.GetSafeHwnd()).FindText("585.00"), nullptr) << "the trade is drawn";
  Platform::AdvanceClockAndPump(clock, 1600);
  EXPECT_FALSE(report.IsUpdated(ids[3]));

  // Closing the pane's panel ends every subscription of the report.
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0, nullptr), 1);
  Platform::PumpUntilIdle();
  auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  for (UINT id : ids) EXPECT_EQ(handler->GetRegistrationCount(id, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

}  // namespace
