// A frame's first page when the chosen one cannot open (its switch is off, or it needs the
// order/trade-report login): the function-key group's default page opens and its status bar says
// why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "platform/Monitors.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

std::vector<CKorvixMainFrame*> StartPageLiveFrames() {
  std::vector<CKorvixMainFrame*> frames;
  for (HWND hwnd : Platform::FindWindows(nullptr, nullptr))
    if (auto* frame = dynamic_cast<CKorvixMainFrame*>(CWnd::FromHandlePermanent(hwnd))) frames.push_back(frame);
  return frames;
}

void RebuildPanelTable() {
  PanelCommandTable& table = PanelCommandTable::Instance();
  table.RebuildSubCommands();
  table.RebuildQuickCodes();
  table.RebuildFunctionKeyPanels();
}

class KorvixStartPageTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    otrWas = g.IsEnableOTRPage();
    tradeWas = g.IsEnableStockTrade();
    gftWas = g.IsEnableGFTPanel();
    g.EnableOTRPage(TRUE);
    g.EnableStockTrade(TRUE);
    g.EnableGFTPanel(FALSE);
    RebuildPanelTable();
  }
  void TearDown() override {
    for (CKorvixMainFrame* frame : StartPageLiveFrames()) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    VeskConfig::CUserSetting::Instance().SetInt(-1, "UserDefaultPanelID_2", "AP");
    Platform::SetMonitorLayouts({});
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    g.EnableOTRPage(otrWas);
    g.EnableStockTrade(tradeWas);
    g.EnableGFTPanel(gftWas);
    RebuildPanelTable();
    VeskTest::TempDirTest::TearDown();
  }
  // A frame opened on a second monitor whose start page is `quickCode`, as the program opens one.
  CKorvixMainFrame* OpenFrameStartingAt(int quickCode) {
    Platform::SetMonitorLayouts({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true, "\\\\.\\DISPLAY1"},
                                 {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1000}, false, "\\\\.\\DISPLAY2"}});
    VeskConfig::CUserSetting::Instance().SetInt(quickCode, "UserDefaultPanelID_2", "AP");
    program.OpenFramesOnFurtherMonitors();
    Platform::PumpUntilIdle();
    const std::vector<CKorvixMainFrame*> frames = StartPageLiveFrames();
    return frames.size() == 1 ? frames.front() : nullptr;
  }
  static CKorvixBaseView* PanelOf(CKorvixMainFrame& frame) { return dynamic_cast<CKorvixBaseView*>(frame.GetPaneView()); }

  CKorvixApp program;
  BOOL otrWas = FALSE, tradeWas = FALSE, gftWas = FALSE;
};

TEST_F(KorvixStartPageTest, AStartPageThatCannotOpenGivesWayToItsGroupsDefaultPageWhoseStatusBarSaysWhy) {
  struct Case {
    int quickCode;
    PanelId expected;  // the group's default page
    std::string why;
  };
  const std::vector<Case> cases = {
      // The gold-futures page's switch is off: the futures group's first page.
      {10691, MakePanelId(6, 1, 0), "預設畫面 10691 未開放，改開本群組的預設畫面"},
      // The stock order record needs the report login: the account group's first page.
      {11191, MakePanelId(11, 1, 1), std::string("預設畫面 11191 無法開啟，改開本群組的預設畫面：") +
                                         CKorvixMainFrame::kOrderLoginNeededText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quickCode);
    CKorvixMainFrame* frame = OpenFrameStartingAt(c.quickCode);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPanePanel(), c.expected);
    CKorvixBaseView* panel = PanelOf(*frame);
    ASSERT_NE(panel, nullptr) << "a page, not an empty frame";
    EXPECT_TRUE(panel->IsStatusBarShown());
    EXPECT_EQ(std::string(panel->GetStatusMessage().GetString()), " " + c.why);
    EXPECT_FALSE(Platform::GetRecording(panel->GetSafeHwnd()).TextsContaining(c.why).empty()) << "shown on the bar";
    frame->DestroyWindow();
    Platform::PumpUntilIdle();
  }
}

TEST_F(KorvixStartPageTest, AStartPageThatCanOpenOpensWithNoWordOnTheStatusBar) {
  CKorvixMainFrame* frame = OpenFrameStartingAt(10101);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10101));
  CKorvixBaseView* panel = PanelOf(*frame);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetStatusMessage().Find("預設畫面"), -1) << panel->GetStatusMessage().GetString();
}

}  // namespace
