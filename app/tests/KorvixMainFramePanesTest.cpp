// The main frame's splitter in the test's own process: the pane history with the state each panel
// saves and gets back, the lower strip shown and hidden at its heights (and dragged), the pane
// activation and the strip's part in it, a commodity shown in a panel, the panels re-selected
// while shown, and the order-record panels that need the report login and a trading switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CDummyView.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixStockAlarmDisplay.h"
#include "CKorvixMainFrame.h"
#include "ConfigPaths.h"
#include "KorvixConstants.h"
#include "PanelRegistry.h"
#include "KorvixAppTestSupport.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// What the test panels heard, in order: "<name>:<event> key=value ...".
std::vector<std::string> g_paneEvents;

std::string PaneMapText(const CVeskSerializableMap* map) {
  std::string text;
  for (const char* key : {"PanelID", "CommodityID", "Scroll", "FromClearPanel"})
    if (map && map->IsExist(key)) text += std::string(" ") + key + "=" + std::to_string(map->QueryInteger(key, -1));
  return text;
}

constexpr PanelId kPaneTestPanelA = 0x7E7D01;
constexpr PanelId kPaneTestPanelB = 0x7E7D02;

// A panel that keeps one value ("Scroll") across the pane history and records its messages.
class CPaneTestPanel : public CKorvixBaseView, public IPanelIdentity {
 public:
  int scroll = 0;
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }
  void OnDraw(CDC*) override {}
  void SaveStateToHistory(CVeskSerializableMap* map) override {
    map->AddInteger("Scroll", scroll);
    g_paneEvents.push_back(Name() + ":save");
  }
  void LoadPanelState(CVeskSerializableMap* map) override {
    scroll = map->QueryInteger("Scroll", 0);
    g_paneEvents.push_back(Name() + ":load" + PaneMapText(map));
  }

 protected:
  virtual std::string Name() const = 0;
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    g_paneEvents.push_back(Name() + ":create");
    return CKorvixBaseView::OnCreate(cs);
  }
  afx_msg void OnDestroy() {
    g_paneEvents.push_back(Name() + ":destroy");
    CKorvixBaseView::OnDestroy();
  }
  afx_msg LRESULT OnStripToggled(WPARAM mode, LPARAM) {
    g_paneEvents.push_back(Name() + ":strip " + std::to_string(mode));
    return 0;
  }
  afx_msg LRESULT OnShowCommodity(WPARAM commodity, LPARAM panel) {
    g_paneEvents.push_back(Name() + ":show " + std::to_string(commodity) + " " + std::to_string(panel));
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaneTestPanel, CKorvixBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(CKorvixMainFrame::kLowerAreaMessage, OnStripToggled)
  ON_MESSAGE(CKorvixMainFrame::kShowCommodityMessage, OnShowCommodity)
END_MESSAGE_MAP()

class CPaneTestPanelA : public CPaneTestPanel {
  DECLARE_DYNCREATE(CPaneTestPanelA)
 public:
  PanelId GetPanelId() const override { return kPaneTestPanelA; }

 protected:
  std::string Name() const override { return "A"; }
};
IMPLEMENT_DYNCREATE(CPaneTestPanelA, CKorvixBaseView)

class CPaneTestPanelB : public CPaneTestPanel {
  DECLARE_DYNCREATE(CPaneTestPanelB)
 public:
  PanelId GetPanelId() const override { return kPaneTestPanelB; }

 protected:
  std::string Name() const override { return "B"; }
};
IMPLEMENT_DYNCREATE(CPaneTestPanelB, CKorvixBaseView)

// A window below the frame that hears what the frame tells all its descendants.
class CPaneTestListener : public CWnd {
 public:
  std::vector<UINT> heard;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_APP) heard.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class KorvixMainFramePanesTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    PanelRegistry& registry = *GetPanelRegistry();
    if (!registry.FindPanel(kPaneTestPanelA)) {
      ASSERT_TRUE(registry.Register(kPaneTestPanelA, "A", "測試A", RUNTIME_CLASS(CPaneTestPanelA)));
      ASSERT_TRUE(registry.Register(kPaneTestPanelB, "B", "測試B", RUNTIME_CLASS(CPaneTestPanelB)));
    }
    g_paneEvents.clear();
    Platform::ClearMessageBoxLog();
    VeskConfig::CGlobalSetting::Instance().EnableStockTrade(FALSE);
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    CKorvixMainFrame::Sink sink;
    sink.panelLog = [this](const CString& text) { panelLog.push_back(text.GetString()); };
    frame = new CKorvixMainFrame(std::move(sink));
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
    hwnd = frame->GetSafeHwnd();
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    VeskConfig::CGlobalSetting::Instance().EnableStockTrade(FALSE);
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    VeskTest::TempDirTest::TearDown();
  }
  CPaneTestPanel* Panel() const { return dynamic_cast<CPaneTestPanel*>(frame->GetPaneView()); }
  int PaneHeight(int row) const {
    CWnd* pane = frame->GetSplitter().GetPane(row, 0);
    if (!pane || !(pane->GetStyle() & WS_VISIBLE)) return 0;
    CRect r;
    pane->GetWindowRect(&r);
    return r.Height();
  }
  int SplitterHeight() const {
    CRect r;
    frame->GetSplitter().GetClientRect(&r);
    return r.Height();
  }
  int ActiveRow() const {
    int row = -1, col = -1;
    return frame->GetSplitter().GetActivePane(&row, &col) ? row : -1;
  }

  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  std::vector<std::string> panelLog;
};

}  // namespace

TEST_F(KorvixMainFramePanesTest, ThePaneHistoryKeepsWhatEachPanelSavedAndGivesItBack) {
  // Before any panel the pane shows the empty view and has nothing to go back to.
  ASSERT_NE(frame->GetPaneView(), nullptr);
  EXPECT_TRUE(frame->GetPaneView()->IsKindOf(RUNTIME_CLASS(CDummyView)));
  EXPECT_EQ(frame->GetPanePanel(), 0u);
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 0);

  CVeskSerializableMap* params = frame->GetParamMap();
  params->AddInteger("CommodityID", 2330);
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, params), 1);
  EXPECT_TRUE(params->IsEmpty());
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(static_cast<CView*>(Panel()), frame->GetActiveView());
  Panel()->scroll = 7;

  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelB, params), 1);
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelB);
  EXPECT_EQ(static_cast<CView*>(Panel()), frame->GetActiveView());

  // Back: a new view of the first panel, handed the map it saved (no "PanelID" in it).
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 1);
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->scroll, 7);
  // One panel left: no further back.
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 0);
  frame->GoBackPanel();
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);

  const std::vector<std::string> expected{
      "A:create", "A:load PanelID=" + std::to_string(kPaneTestPanelA) + " CommodityID=2330",
      "A:save",   "B:create",
      "A:destroy", "B:load PanelID=" + std::to_string(kPaneTestPanelB),
      "A:create", "B:destroy",
      "A:load Scroll=7"};
  EXPECT_EQ(g_paneEvents, expected);
  ASSERT_EQ(frame->GetSplitter().GetHistory(0, 0)->size(), 1u);

  // An unregistered panel changes nothing and clears the parameters.
  params->AddInteger("CommodityID", 1);
  EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0x7E7DFF, params), 0);
  EXPECT_TRUE(params->IsEmpty());
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);
  // A pane the splitter does not have opens nothing.
  EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST + 5, kPaneTestPanelB, params), 0);
}

TEST_F(KorvixMainFramePanesTest, ThePanelShownAlreadyKeepsItsViewAndSomePanelsAreToldToShowTheirChoiceAgain) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  CView* shown = frame->GetPaneView();
  g_paneEvents.clear();
  EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  CVeskSerializableMap* params = frame->GetParamMap();
  params->AddInteger("CommodityID", 3);
  EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, params), 1);
  EXPECT_TRUE(params->IsEmpty());
  EXPECT_EQ(frame->GetPaneView(), shown);
  EXPECT_TRUE(g_paneEvents.empty());

  CPaneTestListener listener;
  ASSERT_TRUE(listener.CreateEx(0, AfxRegisterWndClass(0), "listener", WS_CHILD, 0, 0, 1, 1, hwnd, nullptr));
  struct Case {
    PanelId panel;
    UINT message;
  };
  for (const Case& c : {Case{0x1010C, CKorvixMainFrame::kNewsDetailReselectMessage},
                        Case{0x10107, CKorvixMainFrame::kPVChartReselectMessage}}) {
    ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, c.panel, nullptr), 1);
    listener.heard.clear();
    shown = frame->GetPaneView();
    EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, c.panel, nullptr), 1);
    EXPECT_EQ(frame->GetPaneView(), shown);
    EXPECT_EQ(listener.heard, std::vector<UINT>{c.message}) << c.panel;
  }
  // Another panel shown again gets neither.
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelB, nullptr), 1);
  listener.heard.clear();
  EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelB, nullptr), 1);
  EXPECT_TRUE(listener.heard.empty());
  listener.DestroyWindow();
}

TEST_F(KorvixMainFramePanesTest, TheLowerStripShowsAtItsHeightAndTheSameRequestHidesIt) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  g_paneEvents.clear();
  const int total = SplitterHeight();
  ASSERT_GT(total, 300);
  EXPECT_FALSE(frame->IsLowerAreaShown());
  EXPECT_EQ(PaneHeight(0), total);
  EXPECT_EQ(PaneHeight(1), 0);

  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  EXPECT_TRUE(frame->IsLowerAreaShown());
  EXPECT_EQ(frame->GetLowerAreaMode(), 0);
  EXPECT_EQ(PaneHeight(1), CKorvixMainFrame::kInformationAreaHeight);
  EXPECT_EQ(PaneHeight(0), total - CKorvixMainFrame::kInformationAreaHeight - 6);
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(std::string(strip->GetKeyHelpText().GetString()), "[Alt_E] = L: 到價警示 ; R: 時報新聞 ");
  // With no pick stored, the alert display fills the left slot and the real-time news ticker the right.
  ASSERT_NE(strip->GetSlotBox(0), nullptr);
  ASSERT_NE(strip->GetSlotBox(1), nullptr);
  EXPECT_TRUE(strip->GetSlotBox(0)->IsKindOf(RUNTIME_CLASS(CKorvixStockAlarmDisplay)));
  EXPECT_TRUE(strip->GetSlotBox(0)->IsWindowVisible());
  EXPECT_TRUE(strip->GetSlotBox(1)->IsWindowVisible());
  // The strip has no status bar: its client area is its whole window.
  CRect window, client;
  strip->GetWindowRect(&window);
  strip->GetClientRect(&client);
  EXPECT_EQ(client.Height(), window.Height());

  // The frame grows: the strip keeps its height.
  frame->SetWindowPos(nullptr, 0, 0, 800, 700, SWP_NOMOVE | SWP_NOZORDER);
  Platform::PumpUntilIdle();
  EXPECT_EQ(PaneHeight(1), CKorvixMainFrame::kInformationAreaHeight);

  // The bar dragged up by 30: the strip keeps the new height from then on.
  CRect upper;
  frame->GetSplitter().GetPane(0, 0)->GetWindowRect(&upper);
  const CPoint bar(upper.left + 50, upper.bottom + 3);
  Platform::SendMouseInput(WM_LBUTTONDOWN, bar);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(frame->GetSplitter().IsTracking());
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(bar.x, bar.y - 30));
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(bar.x, bar.y - 30));
  Platform::PumpUntilIdle();
  EXPECT_EQ(PaneHeight(1), CKorvixMainFrame::kInformationAreaHeight + 30);
  frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
  Platform::PumpUntilIdle();
  EXPECT_EQ(PaneHeight(1), CKorvixMainFrame::kInformationAreaHeight + 30);

  // The same mode again hides it; the panel above hears of both switches.
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  EXPECT_FALSE(frame->IsLowerAreaShown());
  EXPECT_EQ(PaneHeight(1), 0);
  EXPECT_EQ(PaneHeight(0), SplitterHeight());
  EXPECT_EQ(g_paneEvents, (std::vector<std::string>{"A:strip 0", "A:strip 0"}));

  // Order entry needs a trading switch and the report login: without them nothing changes.
  VeskConfig::CGlobalSetting::Instance().EnableStockTrade(TRUE);
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 1, 0), 0);
  EXPECT_FALSE(frame->IsLowerAreaShown());
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 2, 0), 0);
}

TEST_F(KorvixMainFramePanesTest, PanesBecomeActiveOnRequestAndTheStripLeavesTheKeysToThePanelInInformationMode) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  EXPECT_EQ(ActiveRow(), 0);
  // Already active, or the hidden strip: nothing happens.
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kActivatePaneMessage, 0, 0), 0);
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kActivatePaneMessage, 1, 0), 0);
  EXPECT_EQ(ActiveRow(), 0);
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kActivatePaneMessage, 3, 0), 0);

  // The strip in information mode: its key help carries the Alt+E mark, so the panel keeps the keys.
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kActivatePaneMessage, 1, 0), 0);
  EXPECT_EQ(ActiveRow(), 0);
  // A click on the strip ends with the panel active again.
  CRect strip;
  frame->GetExtraInfo()->GetWindowRect(&strip);
  Platform::SendMouseInput(WM_LBUTTONDOWN, strip.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONUP, strip.CenterPoint());
  Platform::PumpUntilIdle();
  EXPECT_EQ(ActiveRow(), 0);

  // Showing the order area, the strip takes the keys; the panel log names it.
  frame->GetExtraInfo()->SetMode(CKorvixExtraInfo::kOrderEntryMode);
  panelLog.clear();
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kActivatePaneMessage, 1, 0), 1);
  EXPECT_EQ(ActiveRow(), 1);
  EXPECT_EQ(static_cast<CView*>(frame->GetExtraInfo()), frame->GetActiveView());
  EXPECT_EQ(panelLog, std::vector<std::string>{std::string("[分割視窗]") + KorvixConstants::kExtraInfoOrderKeyHelp + " "});
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kActivatePaneMessage, 1, 0), 0);
  // A click on the panel takes the keys back.
  CRect upper;
  frame->GetPaneView()->GetWindowRect(&upper);
  Platform::SendMouseInput(WM_LBUTTONDOWN, upper.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONUP, upper.CenterPoint());
  Platform::PumpUntilIdle();
  EXPECT_EQ(ActiveRow(), 0);
  EXPECT_EQ(frame->GetActiveView(), frame->GetPaneView());
}

TEST_F(KorvixMainFramePanesTest, ACommodityForAPanelGoesToThePanelShownOrOpensItAndTheClearPanelMarksWhatItOpens) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  g_paneEvents.clear();
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kShowCommodityMessage, 1234, kPaneTestPanelA), 1);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), 1234u);
  EXPECT_EQ(g_paneEvents, (std::vector<std::string>{"A:show 1234 " + std::to_string(kPaneTestPanelA)}));

  g_paneEvents.clear();
  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kShowCommodityMessage, 4321, kPaneTestPanelB), 1);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), 4321u);
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelB);
  ASSERT_GE(g_paneEvents.size(), 2u);
  EXPECT_EQ(g_paneEvents.back(), "B:load PanelID=" + std::to_string(kPaneTestPanelB) + " CommodityID=4321");
  EXPECT_TRUE(frame->GetParamMap()->IsEmpty());

  // From the clear panel the panel learns where it came from.
  g_paneEvents.clear();
  EXPECT_EQ(frame->OpenPanelFromClearPanel(kPaneTestPanelA), 1);
  ASSERT_FALSE(g_paneEvents.empty());
  EXPECT_EQ(g_paneEvents.back(), "A:load PanelID=" + std::to_string(kPaneTestPanelA) + " FromClearPanel=1");
  EXPECT_TRUE(frame->GetParamMap()->IsEmpty());
}

TEST_F(KorvixMainFramePanesTest, OrderRecordPanelsWithoutTheirSwitchOrTheReportLoginStayClosedAfterABox) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  struct Case {
    PanelId panel;
    BOOL stock, futures;
    const char* box;
  };
  const Case cases[] = {
      {0x1090B, FALSE, TRUE, CKorvixMainFrame::kOrderRightMissingText},
      {0x2090B, FALSE, TRUE, CKorvixMainFrame::kOrderRightMissingText},
      {0x3090B, TRUE, FALSE, CKorvixMainFrame::kOrderRightMissingText},
      {0x6090B, TRUE, FALSE, CKorvixMainFrame::kOrderRightMissingText},
      {0x1090B, TRUE, FALSE, CKorvixMainFrame::kOrderLoginNeededText},
      {0x6090B, FALSE, TRUE, CKorvixMainFrame::kOrderLoginNeededText},
  };
  for (const Case& c : cases) {
    settings.EnableStockTrade(c.stock);
    settings.EnableFutureTrade(c.futures);
    Platform::ClearMessageBoxLog();
    CVeskSerializableMap* params = frame->GetParamMap();
    params->AddInteger("CommodityID", 5);
    EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, c.panel, params), 1) << c.panel;
    EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA) << c.panel;
    EXPECT_TRUE(params->IsEmpty());
    const auto boxes = Platform::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u) << c.panel;
    EXPECT_EQ(std::string(boxes[0].text.GetString()), c.box) << c.panel;
  }
}

TEST_F(KorvixMainFramePanesTest, TheChartRequestOpensThePriceVolumeChartAndTheStripIgnoresAnUnknownCommodity) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  // The strip's displays ask for the chart of a commodity the data library must know.
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->SendMessage(CKorvixExtraInfo::kGotoPVChartMessage, 0x7FFFFFF0, 0), 0);
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);

  EXPECT_EQ(frame->SendMessage(CKorvixMainFrame::kOpenPVChartMessage, 0, 0), 1);
  EXPECT_EQ(frame->GetPanePanel(), 0x10107u);
  EXPECT_TRUE(frame->GetParamMap()->IsEmpty());
  // Back to the panel before it.
  frame->GoBackPanel();
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);
}

TEST_F(KorvixMainFramePanesTest, AfterTheReportLogoutAPaneShowingALoginPanelGoesBack) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, kPaneTestPanelA, nullptr), 1);
  ASSERT_TRUE(GetPanelRegistry()->IsOrderLoginPanel(0x4090B));
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0x4090B, nullptr), 1);
  ASSERT_EQ(frame->GetPanePanel(), 0x4090Bu);
  // A login leaves it; the logout takes the pane back.
  frame->OrderReportLoginChanged(true);
  EXPECT_EQ(frame->GetPanePanel(), 0x4090Bu);
  frame->OrderReportLoginChanged(false);
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);
  frame->OrderReportLoginChanged(false);
  EXPECT_EQ(frame->GetPanePanel(), kPaneTestPanelA);
}
