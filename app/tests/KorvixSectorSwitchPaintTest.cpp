// What a sector quote panel opened by '/' shows once the message loop has run: the panel draws
// itself once at its first paint, so that paint must show everything the layout, the tab refill
// and the report's load put there (title, selected tab, status bar with the page indicator, the
// report's first page).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CKorvixBaseView.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixTabCtrlWnd.h"
#include "CKorvixTitleBarEx.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixSectorQuotePanels.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

using SectorSwitchPaint = KorvixTest::QuotePanelFixture;

TEST_F(SectorSwitchPaint, TheNextSectorPanelShowsItsTitleTabStatusBarAndFirstPageAfterOnePaint) {
  ASSERT_NE(Open(0x10101), nullptr);
  ASSERT_TRUE(Char('/'));
  Platform::AdvanceClockAndPump(clock, 20);
  auto* panel = dynamic_cast<CKorvixQuotationPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetSectorCode(), "002");

  const Platform::Recording title = Platform::GetRecording(panel->GetTitleBar().GetSafeHwnd());
  EXPECT_FALSE(title.TextsContaining("食品工業 ( 002 )").empty());
  // The strip's tabs, drawn in the strip's own windows: every sector, by its short name.
  std::vector<std::string> tabTexts;
  for (HWND part = ::GetWindow(panel->GetTabCtrl().GetSafeHwnd(), GW_CHILD); part; part = ::GetWindow(part, GW_HWNDNEXT))
    for (const Platform::RecordedText& text : Platform::GetRecording(part).texts) tabTexts.push_back(text.text);
  for (const char* name : {"水泥", "食品"})
    EXPECT_NE(std::find(tabTexts.begin(), tabTexts.end(), name), tabTexts.end()) << name;
  // The status bar as the frame's first paint left it: the page indicator of the loaded report.
  const Platform::Recording view = Platform::GetRecording(panel->GetSafeHwnd());
  EXPECT_FALSE(view.TextsContaining("1/1頁").empty());
  ASSERT_TRUE(panel->GetReport().IsWindowVisible());
  EXPECT_NE(Platform::GetRecording(panel->GetReport().GetSafeHwnd()).FindText("1201"), nullptr);
}

}  // namespace
