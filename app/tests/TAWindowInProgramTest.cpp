// The technical-analysis window in the program: page 7_4_1 opened in the main frame through the
// panel registry shows the window and its five companions, over the TA history peer's bars:
// the newest candles painted, the next period with the upper display following, paging, zoom, the
// query line, and a drawn segment that survives closing and reopening the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "CGlobalSetting.h"
#include "CHistoryDataMgr.h"
#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "CKorvixTADisplayManager.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTANewsManager.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAObject.h"
#include "CUserSetting.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskDragDrop.h"
#include "ConfigPaths.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixTAPanels.h"
#include "LocalPythonServer.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "TAPanelLayout.h"
#include "TestSupport.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

class TAWindowInProgram : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // The user's files (parameter files, drawings) in this test's own folder.
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("TA"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, PathIn("user").c_str(), TRUE));
    ASSERT_EQ(PanelRegistry::Instance().GetViewClass(CKorvix_7_TA_1_Panel::kPanelId), RUNTIME_CLASS(CKorvix_7_TA_1_Panel));
    ASSERT_TRUE(peer.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"),
                                      {"--user", "demo", "--password", "pw"}));
    ASSERT_EQ(peer.Control("bars 400").at(0), "ok");
    const std::string url = "PushServer://demo:pw@127.0.0.1:" + std::to_string(peer.Port());
    ASSERT_EQ(CHistoryDataMgr::Instance().InitializeHistoryMgr(url.c_str()), 1);
    // The page shows the last commodity.
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("2330"), eMarketTSE);
  }
  void TearDown() override {
    CHistoryDataMgr::Instance().FinalizeHistoryMgr();
    CHistoryDataMgr::Instance().StopPingThread();
    QuotePanelFixture::TearDown();
  }
  // The page's quick code typed in the command box.
  CKorvix_7_TA_1_Panel* OpenPage() {
    EXPECT_NE(frame->RunTypedCommand("10741"), 0);
    Platform::PumpUntilIdle();
    Platform::AdvanceClockAndPump(clock, 20);
    CKorvixBaseView* shown = Shown();
    auto* view = dynamic_cast<CKorvix_7_TA_1_Panel*>(shown);
    if (!view) {
      ADD_FAILURE() << "shown: " << (shown ? shown->GetRuntimeClass()->m_lpszClassName : "none");
      return nullptr;
    }
    Platform::AdvanceClockAndPump(clock, 20);  // the registration timer
    if (!Platform::PumpUntil([&] { return view->GetMainWnd().GetTickDataCount() == 400; }, 15000)) return nullptr;
    return view;
  }
  static long FirstShown(CKorvixTAMainWnd& chart) {
    long first = 0, last = 0;
    chart.GetIndicators()[0].indicator->GetDataRange(first, last);
    return first;
  }
  LocalPythonServer peer;
};

TEST_F(TAWindowInProgram, NewestBarsPeriodsPagingZoomQueryLine) {
  CKorvix_7_TA_1_Panel* view = OpenPage();
  ASSERT_NE(view, nullptr) << "the page did not show 400 bars";
  CKorvixTAMainWnd& chart = view->GetMainWnd();
  ASSERT_GE(chart.GetIndicatorCount(), 1);
  EXPECT_EQ(chart.GetIndicators()[0].type, IT_KLINE);

  // The newest candle is painted: a filled body over the last bar's slot of pane 101.
  CTAIndicatorBaseClass* kline = chart.GetIndicators()[0].indicator;
  long first = 0, last = 0;
  kline->GetDataRange(first, last);
  EXPECT_EQ(last, 399);
  Platform::ResetRecording(chart.GetSafeHwnd());
  chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int x = kline->GetSlotCenterX(static_cast<int>(last - first));
  CRect area;
  kline->GetPaintArea(area);
  bool body = false;
  for (const auto& r : Platform::GetRecording(chart.GetSafeHwnd()).rects)
    if (r.rect.left <= x && r.rect.right > x && r.rect.top >= area.top && r.rect.bottom <= area.bottom &&
        r.rect.right - r.rect.left < area.Width() / 4)
      body = true;
  EXPECT_TRUE(body) << "no candle body at x " << x;

  // "]": the next period; the upper display's list follows.
  clock.Advance(100);
  EXPECT_EQ(chart.CheckSingleKeyPress(25), 1);
  EXPECT_EQ(chart.GetCurPeriod(), StdWeek);
  int selected = -1;
  view->GetDisplayManager().GetDisplay().GetPeriodList().GetCurSelect(selected);
  EXPECT_EQ(selected, StdWeek);
  clock.Advance(100);
  EXPECT_EQ(chart.CheckSingleKeyPress(23), 1);
  EXPECT_EQ(chart.GetCurPeriod(), StdDay);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetTickDataCount() == 400; }, 60000));

  // Page Up shows older bars; "+" shows 80 of 100.
  const long before = FirstShown(chart);
  clock.Advance(100);
  EXPECT_EQ(chart.CheckSingleKeyPress(5), 1);
  EXPECT_LT(FirstShown(chart), before);
  clock.Advance(100);
  EXPECT_EQ(chart.CheckSingleKeyPress(14), 1);
  EXPECT_EQ(chart.GetIndicators()[0].indicator->GetPerPageNum(), 80);

  // Ctrl+Del shows the query line.
  EXPECT_FALSE(chart.GetIndicators()[0].indicator->GetShowQueryLine());
  Platform::SendKeyInput(VK_CONTROL, true);
  clock.Advance(100);
  EXPECT_EQ(chart.CheckSingleKeyPress(8), 1);
  Platform::SendKeyInput(VK_CONTROL, false);
  EXPECT_TRUE(chart.GetIndicators()[0].indicator->GetShowQueryLine());
}

TEST_F(TAWindowInProgram, ADrawnSegmentSurvivesClosingAndReopeningThePage) {
  CKorvix_7_TA_1_Panel* view = OpenPage();
  ASSERT_NE(view, nullptr);
  CKorvixTAMainWnd& chart = view->GetMainWnd();
  chart.SetIndicatorActive(0);
  chart.SetDrawTool(CTAObject::DRAW_LINE_SEGMENT, TRUE);
  CRect area;
  chart.GetIndicators()[0].indicator->GetPaintArea(area);
  const CPoint a(area.left + area.Width() / 3, area.top + area.Height() / 3);
  const CPoint b(area.left + area.Width() * 2 / 3, area.top + area.Height() / 2);
  for (const CPoint& p : {a, b}) {
    CPoint screen = p;
    chart.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    clock.Advance(150);
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  ASSERT_EQ(chart.GetIndicators()[0].indicator->GetDarwObjectCount(), 1u);

  // Another page, then this one again: the segment comes back from the file.
  Open(0x10101);
  CString path;
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(path, "Template\\M5001\\DrawObjctPoints.ini"));
  std::ifstream file(Platform::ResolvePath(path.GetString()));
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("2330"), std::string::npos) << text.str();
  // The quote page made its own row the last commodity; the page is opened on 2330 again.
  frame->GetParamMap()->AddInteger("CommodityID", static_cast<int32_t>(Id("2330")));
  CKorvix_7_TA_1_Panel* again = OpenPage();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetMainWnd().GetIndicators()[0].indicator->GetDarwObjectCount(), 1u);
}

// The indicator menu bar shown, opened on its remembered folder; an indicator dragged from its
// tree onto the chart's second pane replaces that pane's indicator.
TEST_F(TAWindowInProgram, TheMenuBarOpensOnItsFolderAndADraggedIndicatorChangesThePane) {
  // The drag service, started as the program starts it after its first frame.
  struct DragService {
    DragService() { CVeskAppendSingletonPool::Instance().Initialize(); }
    ~DragService() { CVeskAppendSingletonPool::Instance().Finalize(); }
  } dragService;
  VeskConfig::CUserSetting::Instance().SetInt(1, "EnableAppearLeftKBarInfo", "AF7");
  VeskConfig::CUserSetting::Instance().SetInt(1, "TAMenuSelectedFolder", "AF7");
  CKorvix_7_TA_1_Panel* view = OpenPage();
  ASSERT_NE(view, nullptr) << "the page did not show 400 bars";
  CKorvixTaMenuCtrlBar& bar = view->GetMenuBar();
  CKorvixTAMainWnd& chart = view->GetMainWnd();
  ASSERT_TRUE(bar.IsWindowVisible());
  EXPECT_EQ(bar.GetSelectFolder(), 1) << "the folder open when the page was last closed";

  bar.SetCurBtnChoice(0);
  Platform::PumpUntilIdle();
  ASSERT_GE(chart.GetIndicatorCount(), 2);
  for (const auto& shown : chart.GetIndicators()) ASSERT_NE(shown.type, IT_PSY);
  CTaTree& tree = bar.GetMainTree();
  HTREEITEM node = bar.GetMainNode(IT_PSY);
  ASSERT_NE(node, nullptr);
  tree.EnsureVisible(node);
  Platform::PumpUntilIdle();
  CRect item;
  ASSERT_TRUE(tree.GetItemRect(node, &item, TRUE));
  tree.ClientToScreen(&item);
  const CRect paneClient = chart.GetIndicators()[1].rect;
  CRect pane = paneClient;
  chart.ClientToScreen(&pane);
  const CPoint from = item.CenterPoint(), to = pane.CenterPoint();
  Platform::SendMouseInput(WM_LBUTTONDOWN, from);
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(from.x + 8, from.y));
  Platform::SendMouseInput(WM_MOUSEMOVE, to);
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(to.x + 2, to.y));
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(to.x + 2, to.y));
  Platform::PumpUntilIdle();
  EXPECT_EQ(chart.GetIndicators()[1].type, IT_PSY);
  EXPECT_EQ(chart.GetIndicators()[0].type, IT_KLINE) << "only the pane under the pointer";
  // The chart as shown names the new indicator inside that pane.
  bool named = false;
  for (const auto& text : Platform::GetRecording(chart.GetSafeHwnd()).texts)
    if (text.text.find("PSY") != std::string::npos && paneClient.PtInRect(text.position)) named = true;
  EXPECT_TRUE(named);

  // Over the border the pointer is the arrow, whatever the chart showed.
  ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
  chart.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace
