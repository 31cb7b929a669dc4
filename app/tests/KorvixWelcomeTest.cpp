// The start-up's welcome window in the test's own process: the step line drawn white, right and
// bottom, just above the bar; the bar stepping once per text and starting over after a retry;
// the settings that hide the bar; refused text rectangles and unknown step numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CWelcomeDialog.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class KorvixWelcomeTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    // The step line's height is the product's small font's.
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
  }
  void TearDown() override {
    if (welcome.GetSafeHwnd()) welcome.DestroyWindow();
    VeskConfig::CGlobalSettingLoader::SetLoginProgress(1, 0);
    Platform::PumpUntilIdle();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskTest::TempDirTest::TearDown();
  }
  static void Open(CWelcomeDialog& welcome, int shown, unsigned steps) {
    VeskConfig::CGlobalSettingLoader::SetLoginProgress(shown, steps);
    ASSERT_TRUE(welcome.CreateModeless());
    welcome.ShowWindow(SW_SHOW);
    CRect client;
    welcome.GetClientRect(&client);
    client.DeflateRect(1, 1);
    ASSERT_EQ(welcome.SetTextRect(client), 1);
  }
  void Open(int shown, unsigned steps) { Open(welcome, shown, steps); }
  CWelcomeDialog welcome;
  bool pooled = false;
};

TEST_F(KorvixWelcomeTest, EachStepTextIsDrawnAndStepsTheBarWhichStartsOverAfterARetry) {
  Open(1, 4);
  ASSERT_TRUE(welcome.IsBarShown());
  EXPECT_TRUE(::IsWindowVisible(welcome.GetProgress().GetSafeHwnd()));
  int low = -1, high = -1;
  welcome.GetProgress().GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 4);
  // The line sits above the bar's reserve: bar height + 34 + 5 above the client's inner bottom.
  CRect bar;
  welcome.GetProgress().GetClientRect(&bar);
  CRect client;
  welcome.GetClientRect(&client);
  ASSERT_GT(welcome.GetTextRect().Height(), 0);
  EXPECT_EQ(welcome.GetTextRect().bottom, client.bottom - 1 - welcome.GetTextRect().Height() - bar.Height() - 34 - 5);

  const char* texts[] = {"下載全市場開收盤資料", "下載商品群組資料", "等待登入結果"};
  for (const char* text : texts) ASSERT_EQ(welcome.SetProgressText(text, TRUE), 1);
  EXPECT_EQ(welcome.GetProgress().GetPos(), 3);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(welcome.GetSafeHwnd());
  const Platform::RecordedText* line = drawn.FindText("等待登入結果");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->color, RGB(255, 255, 255));
  EXPECT_FALSE(line->opaque);
  EXPECT_EQ(line->bounds.right, welcome.GetTextRect().right);
  EXPECT_EQ(drawn.FindText("下載商品群組資料"), nullptr) << "only the current step is shown";
  // Two more texts pass the end: the bar wraps to its beginning.
  welcome.SetProgressText("a", FALSE);
  welcome.SetProgressText("b", FALSE);
  EXPECT_EQ(welcome.GetProgress().GetPos(), 1);

  // A retry: to the end, one step past it (starting over from the beginning) and four on.
  welcome.ResetProgress();
  EXPECT_EQ(welcome.GetProgress().GetPos(), 4);
}

// A download's line stands above the step line and leaves the bar alone: its bytes change many
// times within one step.
TEST_F(KorvixWelcomeTest, TheDownloadLineStandsAboveTheStepAndKeepsTheBarStill) {
  Open(1, 8);
  ASSERT_EQ(welcome.SetProgressText("下載全市場開收盤資料", TRUE), 1);
  const int pos = welcome.GetProgress().GetPos();
  ASSERT_EQ(welcome.SetDownloadText("下載 marketInfo.gz 已接收 100 / 900 位元組", TRUE), 1);
  ASSERT_EQ(welcome.SetDownloadText("下載 marketInfo.gz 失敗: 傳輸過慢(每秒不足 1024 位元組) (已接收 120 位元組)", TRUE), 1);
  EXPECT_EQ(welcome.GetProgress().GetPos(), pos);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(welcome.GetSafeHwnd());
  const Platform::RecordedText* step = drawn.FindText("下載全市場開收盤資料");
  // The failure is longer than the window is wide: its head is shown whole, inside the window.
  const auto failures = drawn.TextsContaining("下載 marketInfo.gz 失敗");
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(failures.size(), 1u);
  const Platform::RecordedText* download = failures.front();
  CRect client;
  welcome.GetClientRect(&client);
  EXPECT_GE(download->bounds.left, client.left);
  EXPECT_EQ(drawn.FindText("下載 marketInfo.gz 已接收 100 / 900 位元組"), nullptr) << "only the latest line";
  EXPECT_EQ(download->color, RGB(255, 255, 255));
  EXPECT_LE(download->bounds.bottom, step->bounds.top);
  EXPECT_EQ(download->bounds.right, step->bounds.right);
  // The next step keeps the download's last word in sight.
  welcome.SetProgressText("下載商品群組資料", TRUE);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(welcome.GetSafeHwnd()).FindText(download->text.c_str()), nullptr);
}

TEST_F(KorvixWelcomeTest, WithoutTheSwitchOrACountTheBarStaysHiddenAndTextsStillChange) {
  struct Case {
    int shown;
    unsigned steps;
  };
  for (const Case c : {Case{0, 6}, Case{1, 0}}) {
    CWelcomeDialog hidden;
    Open(hidden, c.shown, c.steps);
    CProgressCtrl& bar = hidden.GetProgress();
    EXPECT_FALSE(hidden.IsBarShown());
    EXPECT_FALSE(::IsWindowVisible(bar.GetSafeHwnd()));
    const int before = bar.GetPos();
    hidden.SetProgressText("載入市場資料", TRUE);
    EXPECT_EQ(bar.GetPos(), before);
    EXPECT_EQ(std::string(hidden.GetStepText().GetString()), "載入市場資料");
    // A count keeps the bar's room even while the bar is hidden; without one the line sits at
    // the inner bottom.
    CRect client, barRect;
    hidden.GetClientRect(&client);
    bar.GetClientRect(&barRect);
    const int reserve = c.steps > 0 ? barRect.Height() + 34 : 0;
    EXPECT_GT(hidden.GetTextRect().Height(), 0);
    EXPECT_EQ(hidden.GetTextRect().bottom, client.bottom - 1 - hidden.GetTextRect().Height() - reserve - 5);
  }
}

TEST_F(KorvixWelcomeTest, RefusedRectanglesUnknownStepsAndEmptyTexts) {
  Open(1, 3);
  const CRect kept = welcome.GetTextRect();
  CRect client;
  welcome.GetClientRect(&client);
  EXPECT_EQ(welcome.SetTextRect(CRect(-1, 0, 10, 10)), 0);
  EXPECT_EQ(welcome.SetTextRect(CRect(0, 0, client.right + 5, 10)), 0);
  EXPECT_EQ(welcome.GetTextRect(), kept);

  ASSERT_EQ(welcome.SetProgressTextById(103), 1);
  EXPECT_EQ(std::string(welcome.GetStepText().GetString()), "啟動資料介面");
  EXPECT_EQ(welcome.SetProgressTextById(9999), 0);
  EXPECT_EQ(std::string(welcome.GetStepText().GetString()), "啟動資料介面");
  EXPECT_EQ(welcome.GetProgress().GetPos(), 1);
  // A picture that cannot be read leaves the window without one.
  EXPECT_EQ(welcome.LoadBackground(PathIn("missing.png")), 0);
  EXPECT_FALSE(welcome.HasBackground());

  welcome.SetProgressText(nullptr, FALSE);
  EXPECT_TRUE(welcome.GetStepText().IsEmpty());
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(welcome.GetSafeHwnd()).texts.empty());
}

// While the welcome window is the main window, the data library's log lines go to the logs.
TEST_F(KorvixWelcomeTest, RelayedLogLinesDuringTheStartGoToTheLogs) {
  std::vector<std::string> panel, psc;
  welcome.SetLogWriters([&](const CString& text) { panel.push_back(text.GetString()); },
                        [&](const CString& text) {
                          psc.push_back(text.GetString());
                          return 1;
                        });
  Open(1, 5);
  EXPECT_EQ(welcome.SendMessage(WM_KORVIX_PANEL_LOG, 0, reinterpret_cast<LPARAM>("啟動: 登入")), 1);
  EXPECT_EQ(welcome.SendMessage(WM_KORVIX_PSC_LOG, 0, reinterpret_cast<LPARAM>("C16-M1 [login]")), 1);
  EXPECT_EQ(panel, std::vector<std::string>{"啟動: 登入"});
  EXPECT_EQ(psc, std::vector<std::string>{"C16-M1 [login]"});
}

}  // namespace
