// The pages that show a tick list, opened in a frame of the program over the quote-server peer on
// a screen of 1280 x 800 and on the small screen of 1024 x 768: with a page and more of ticks
// listed, every text the page draws (the list's rows, the five levels, the information strip)
// fits the box it is drawn into, as the text-fit log sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CKorvixBaseView.h"
#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "KorvixPeerFrameFixture.h"
#include "platform/TestUi.h"
#include "platform/TextFitLog.h"
#include "platform/WindowApi.h"

namespace {

struct TickScreen {
  int width, height;
};

struct TickListPage {
  const char* code;
  const char* page;
  const char* symbol;      // the commodity the page opens on
  const char* tickPrefix;  // the peer's tick command for it: server market and system number
};
const TickListPage kTickListPages[] = {{"10701", "7_1_1", "1101", "tick 32 1"}};
// More ticks than a page of the list holds.
constexpr int kTicksPushed = 60;

const char* const kTickListClasses[] = {"CVeskTimePriceReport", "CVeskTimePriceReportPlus", "CKorvixSmallTPReport",
                                        "CVeskINTTimePriceReport"};

class TickListFitInProgram : public KorvixTest::PeerFrameFixture,
                             public ::testing::WithParamInterface<TickScreen> {
 protected:
  void SetUp() override {
    Platform::SetScreenSize(GetParam().width, GetParam().height);
    ASSERT_NO_FATAL_FAILURE(PeerFrameFixture::SetUp());
    m_log = PathIn("tick-list-fit.log");
    setenv("KORVIX_TEXT_FIT_LOG", m_log.c_str(), 1);
    Platform::ReopenTextFitLog();
    frame->MoveWindow(0, 0, GetParam().width, GetParam().height);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    unsetenv("KORVIX_TEXT_FIT_LOG");
    Platform::ReopenTextFitLog();
    PeerFrameFixture::TearDown();
    Platform::SetScreenSize(1920, 1080);
  }
  std::vector<std::string> LogLines() const {
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Whether a tick list below the window holds a page and more of ticks.
  static bool ListDrewTicks(HWND window) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->GetRuntimeClass()) {
      const std::string runtime = wnd->GetRuntimeClass()->m_lpszClassName;
      for (const char* listClass : kTickListClasses)
        if (runtime == listClass && ::SendMessage(window, LVM_GETITEMCOUNT, 0, 0) >= kTicksPushed) return true;
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      if (ListDrewTicks(child)) return true;
    return false;
  }
  // The classes of the windows below `window`, for a failure's message.
  static void ListClasses(HWND window, std::string& out) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->GetRuntimeClass())
      out += std::string(" ") + wnd->GetRuntimeClass()->m_lpszClassName;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      ListClasses(child, out);
  }
  std::string m_log;
};

TEST_P(TickListFitInProgram, ThePagesDrawTheirTextsWhereTheyFit) {
  for (const TickListPage& page : kTickListPages) {
    ASSERT_TRUE(Platform::PumpUntil([&] { return Id(page.symbol) != 0xFFFFFFFFu; })) << page.symbol;
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id(page.symbol), eMarketTSE);
    std::ofstream(m_log, std::ios::trunc).close();
    ASSERT_TRUE(Type(page.code)) << page.page;
    ASSERT_NE(Shown(), nullptr) << page.page;
    const HWND shown = Shown()->GetSafeHwnd();
    for (int i = 0; i < kTicksPushed; ++i)
      ASSERT_EQ(Control(std::string(page.tickPrefix) + " 9 31 " + std::to_string(i % 60) + " " +
                        std::to_string(5600 + 10 * (i % 9)) + " " + std::to_string(1 + i))
                    .at(0),
                "ok");
    std::string classes;
    ASSERT_TRUE(Platform::PumpUntil([&] { return ListDrewTicks(shown); }))
        << page.page << ": no ticks listed in" << (ListClasses(shown, classes), classes);
    Platform::PumpUntilIdle();
    const auto lines = LogLines();
    std::string listed;
    for (size_t i = 0; i < lines.size() && i < 8; ++i) listed += "\n  " + lines[i];
    EXPECT_TRUE(lines.empty()) << page.page << " at " << GetParam().width << "x" << GetParam().height << ": "
                               << lines.size() << " texts do not fit" << listed;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TickListFitInProgram,
                         ::testing::Values(TickScreen{1280, 800}, TickScreen{1024, 768}),
                         [](const ::testing::TestParamInfo<TickScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
