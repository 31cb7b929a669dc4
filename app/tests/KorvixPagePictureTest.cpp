// What a page shows the moment it opens, judged on the frame's picture as the user sees it (no
// paint asked for): every band of the table (information bars, column headers, report rows,
// chart areas, boards and strips) carries the ink it carries when the same page is painted whole
// again after a resize with the day held still, within the tolerance of InkMatches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixBaseView.h"
#include "CKorvixINTReport.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOptionReportCtrl.h"
#include "CKorvixQuotaReport.h"
#include "KorvixPagePicture.h"
#include "KorvixPeerFrameFixture.h"
#include "PanelId.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

struct PageBand {
  const char* page;   // the page's code, for the failure text
  int quickCode;      // typed, as a user opens it; 0: opened by panel number
  PanelId panel;      // the panel when no quick code reaches it
  const char* band;   // what the band holds
  int top, bottom;    // rows of the page's view (client pixels of the 1000 x 700 frame's pane)
  double least;       // the ink the repainted band carries at the least: the band holds something
};

// The view is 992 x 539 in the fixture's frame: bars are 30 px high; a report's header follows.
const PageBand kPageBands[] = {
    // Group and market-group kinds: the information bar and the report's column header.
    {"3_1_2", 10302, 0, "information bar", 2, 28, 0.05},
    {"3_1_2", 10302, 0, "column header", 31, 48, 0.03},
    {"3_1_5", 10305, 0, "information bar", 2, 28, 0.05},
    {"3_1_5", 10305, 0, "column header", 31, 48, 0.03},
    // Category kinds (their rows need the Hong Kong, Shanghai and Shenzhen groups): bar and header.
    {"1_4_1", 0, MakePanelId(1, 4, 1), "information bar", 2, 28, 0.05},
    {"1_4_1", 0, MakePanelId(1, 4, 1), "column header", 31, 48, 0.03},
    {"1_5_1", 0, MakePanelId(1, 5, 1), "information bar", 2, 28, 0.05},
    {"1_5_1", 0, MakePanelId(1, 5, 1), "column header", 31, 48, 0.03},
    {"1_6_1", 0, MakePanelId(1, 6, 1), "information bar", 2, 28, 0.05},
    {"1_6_1", 0, MakePanelId(1, 6, 1), "column header", 31, 48, 0.03},
    {"3_3_1", 0, MakePanelId(3, 3, 1), "information bar", 2, 28, 0.05},
    {"3_8_1", 0, MakePanelId(3, 8, 1), "information bar", 2, 28, 0.05},
    // The index board under the three charts.
    {"8_2_1", 10821, 0, "index board", 330, 530, 0.05},
    // Index reports: the header, and rows as high as their text.
    {"5_3_1", 10531, 0, "column header", 31, 60, 0.05},
    {"5_3_1", 10531, 0, "report rows", 70, 300, 0.05},
    {"10_1_1", 11011, 0, "column header", 31, 60, 0.05},
    {"10_1_1", 11011, 0, "report rows", 70, 300, 0.05},
    {"10_0_1", 11001, 0, "index bar", 311, 333, 0.05},
    // The chart area of the index buying and selling page.
    {"4_8_1", 10481, 0, "chart area", 40, 400, 0.02},
    // One band per page family.
    {"1_1_1", 10101, 0, "title bar", 2, 28, 0.05},
    {"1_2_1", 10141, 0, "report header", 31, 48, 0.03},
    {"2_1_1", 10201, 0, "report header", 31, 48, 0.03},
    {"3_4_1", 10341, 0, "information bar", 2, 28, 0.05},
    // The foot of the volume chart over the time labels: its grid alone carries 0.02, the index's
    // bars and volume scale, once its data is drawn, four times that.
    {"4_1_1", 10411, 0, "volume foot", 518, 548, 0.04},
    {"6_2_1", 10621, 0, "title bar", 2, 28, 0.05},
    {"7_1_1", 10701, 0, "title bar", 2, 28, 0.05},
    {"8_1_1", 10801, 0, "chart area", 40, 300, 0.10},
    {"12_1_1", 11211, 0, "news list", 31, 300, 0.02},
    {"12_5_1", 11218, 0, "news list", 31, 300, 0.02},
    {"3_6_2", 10362, 0, "search bar", 2, 28, 0.03},
    {"4_9_1", 10491, 0, "chart area", 40, 400, 0.02},
    {"6_1_4", 10614, 0, "title bar", 2, 28, 0.03},
    {"6_2_2", 10622, 0, "title bar", 2, 28, 0.03},
    {"6_4_1", 0, MakePanelId(6, 4, 1), "title bar", 2, 28, 0.03},
    {"2_2_1", 0, MakePanelId(2, 2, 1), "report header", 31, 48, 0.03},
    {"10_3_1", 11031, 0, "title bar", 2, 28, 0.03},
    {"10_4_1", 11041, 0, "title bar", 2, 28, 0.03},
    // The special lists: the title bar over the tabs of the menu group.
    {"3_1_10", 10310, 0, "information bar", 2, 28, 0.05},
    {"3_1_10", 10310, 0, "tab strip", 31, 48, 0.05},
    // The information web pages (no market strip: their view is 592 high): the bars and the key
    // help around the web area.
    {"9_1_1", 0, MakePanelId(9, 1, 1), "information bar", 2, 28, 0.05},
    {"9_2_1", 0, MakePanelId(9, 2, 1), "tab strip", 31, 48, 0.05},
    {"9_2_1", 0, MakePanelId(9, 2, 1), "key help", 564, 590, 0.02},
};

class PagePicture : public KorvixTest::PeerFrameFixture, public ::testing::WithParamInterface<PageBand> {
 protected:
  PagePicture() { PlayDaySeven(true); }
  bool MarketLoaded() {
    return Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("^TSEWEI") != 0xFFFFFFFFu; }, 60000);
  }
  std::vector<uint32_t> Band(const PageBand& row) {
    CKorvixBaseView* view = Shown();
    if (!view) return {};
    CRect client;
    view->GetClientRect(&client);
    return KorvixTest::WindowBandPixels(view->GetSafeHwnd(), RECT{0, row.top, client.Width(), row.bottom});
  }
  // A quote list marks the cells the last records changed for a second, and an option report
  // marks its near row a moment after finding it: the page has settled once nothing below it
  // still waits to mark (the day is held still, so nothing marks again).
  static bool MarksSettled(HWND parent) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      CWnd* wnd = CWnd::FromHandlePermanent(child);
      if (auto* quotes = dynamic_cast<CKorvixQuotaReport*>(wnd); quotes && quotes->IsFlashTimerArmed()) return false;
      if (auto* index = dynamic_cast<CKorvixINTReportBase*>(wnd); index && index->IsHintTimerRunning()) return false;
      if (auto* options = dynamic_cast<CKorvixOptionReportCtrl*>(wnd); options && options->IsNearRowMarkPending())
        return false;
      if (!MarksSettled(child)) return false;
    }
    return true;
  }
  static void AddShownWindows(HWND parent, std::vector<HWND>& shown) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (!::IsWindowVisible(child)) continue;
      shown.push_back(child);
      AddShownWindows(child, shown);
    }
  }
  // The frame sized away and back: every window of the page laid out and painted whole again,
  // once those a layout hides for a moment (a scrolled frame shows its list on a timer) are back.
  void RepaintByResize() {
    std::vector<HWND> shown;
    AddShownWindows(Shown()->GetSafeHwnd(), shown);
    CRect r;
    frame->GetWindowRect(&r);
    frame->SetWindowPos(nullptr, 0, 0, r.Width() - 40, r.Height() - 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Platform::PumpUntilIdle();
    frame->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(Platform::PumpUntil([&] {
      for (HWND window : shown)
        if (::IsWindow(window) && !::IsWindowVisible(window)) return false;
      return KorvixTest::ScrolledFramesLaidOut(Shown()->GetSafeHwnd());
    }, 60000));
    Platform::PumpUntilIdle();
  }
};

TEST_P(PagePicture, TheBandShowsAtOnceWhatItShowsWhenPaintedWholeAgain) {
  const PageBand& row = GetParam();
  ASSERT_TRUE(MarketLoaded());
  if (row.quickCode) {
    ASSERT_TRUE(Type(std::to_string(row.quickCode).c_str())) << row.page;
  } else {
    frame->OpenPanel(AFX_IDW_PANE_FIRST, row.panel, nullptr);
    Platform::PumpUntilIdle();
  }
  ASSERT_NE(Shown(), nullptr) << row.page;
  // The answers to what the page asked for have come; the day is held still from here.
  const std::vector<std::string> before = Control("day-time");
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return Control("day-time") != before; }, 60000));
  Platform::PumpUntilIdle();
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return KorvixTest::ScrolledFramesLaidOut(Shown()->GetSafeHwnd()); }, 60000)) << row.page;
  // On a loaded machine an answer may still be on its way after the day's next second: every
  // request answered and read, and the band carrying what a repaint of it carries at the least.
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000)) << row.page;
  Platform::PumpUntilIdle();
  ASSERT_TRUE(Platform::PumpUntil([&] { return KorvixTest::Ink(Band(row)) >= row.least; }, 60000))
      << row.page << " " << row.band << ": what the page asked for never shows";
  ASSERT_TRUE(Platform::PumpUntil([&] { return MarksSettled(Shown()->GetSafeHwnd()); }, 60000)) << row.page;
  Platform::PumpUntilIdle();

  const double opened = KorvixTest::Ink(Band(row));
  RepaintByResize();
  const double repainted = KorvixTest::Ink(Band(row));
  EXPECT_GE(repainted, row.least) << row.page << " " << row.band << ": the band holds something";
  EXPECT_TRUE(KorvixTest::InkMatches(opened, repainted))
      << row.page << " " << row.band << ": ink " << opened << " as it opened, " << repainted << " painted whole";
}

std::string PagePictureName(const ::testing::TestParamInfo<PageBand>& info) {
  std::string name = std::string(info.param.page) + "_" + info.param.band + "_" + std::to_string(info.param.top);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePicture, ::testing::ValuesIn(kPageBands), PagePictureName);

}  // namespace
