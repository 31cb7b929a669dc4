// The technical-analysis window's texts against their boxes as the page lays the window out: the
// pane names, the left column's date, the date axis and the price-partition switch's caption; on
// every layout, none meets another text or a line drawn over it.
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "TAWindowTestSupport.h"
#include "platform/TextFitLog.h"

namespace {

using TAWindowTest::TAWindowFixture;

class TAWindowTextFit : public TAWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TAWindowFixture::SetUp());
    m_log = temp.PathIn("text_fit.log");
    setenv("KORVIX_TEXT_FIT_LOG", m_log.c_str(), 1);
    Platform::ReopenTextFitLog();
  }
  void TearDown() override {
    unsetenv("KORVIX_TEXT_FIT_LOG");
    Platform::ReopenTextFitLog();
    TAWindowFixture::TearDown();
  }
  // The window's texts cut, meeting others or under lines drawn over them.
  std::vector<std::string> WindowLines() const {
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("CKorvixTAMainWnd\t", 0) == 0) lines.push_back(line);
    return lines;
  }
  std::string m_log;
};

TEST_F(TAWindowTextFit, PaneNamesDatesAndThePartitionCaptionFitTheirBoxes) {
  StartFeed(400);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  host.MoveWindow(0, 0, 1400, 900);
  // The chart's share of a 1280 x 800 page and of a 1024 x 768 one.
  for (const CSize size : {CSize(1270, 600), CSize(1014, 570)}) {
    SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
    CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN, size.cx, size.cy);
    w->SetLeftInfoShowType(LKS_NARROW);
    ASSERT_TRUE(ShowLoaded(w, stock, 400));
    ASSERT_TRUE(Platform::PumpUntil([&] { return w->GetIndicators()[3].indicator->GetDataCount() == 400; }, 3000));
    // The K pane is handed the partition switch as it is first painted.
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::ofstream(m_log, std::ios::trunc).close();
    Platform::ResetRecording(w->GetSafeHwnd());
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording r = Platform::GetRecording(w->GetSafeHwnd());
    ASSERT_NE(r.FindText("K線"), nullptr);
    ASSERT_FALSE(r.TextsContaining("分價").empty()) << "the partition switch's caption is drawn";
    ASSERT_FALSE(r.TextsContaining("/").empty()) << "the date axis is drawn";
    const auto lines = WindowLines();
    EXPECT_TRUE(lines.empty()) << lines.size() << " texts cut, the first: " << (lines.empty() ? "" : lines[0]);

    // The switch and its caption end inside the pane's 3-pixel frame line, and the switch is
    // where a click finds it.
    const CRect pane = w->GetIndicators()[0].rect;
    const CRect button = w->GetButtonRect(1005);
    const Platform::RecordedText* caption = r.TextsContaining("分價").front();
    EXPECT_GT(caption->position.x, button.right);
    EXPECT_LE(caption->bounds.right, pane.right - 3);
    EXPECT_GE(button.top, pane.top);
    EXPECT_LE(button.bottom, pane.bottom);
    w->DestroyWindow();
  }
}

// Layouts the layout dialog offers besides the first page's: one pane, two columns, and nine
// panes in two columns over two date axes; and the first page's with the wide left column.
TEST_F(TAWindowTextFit, EveryLayoutsPanesFitTheirTexts) {
  StartFeed(400);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  host.MoveWindow(0, 0, 1400, 900);
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN, 1270, 600);
  ASSERT_TRUE(ShowLoaded(w, stock, 400));
  struct Case {
    unsigned layout;
    ELeftKBarDOHLShowType leftColumn;
  };
  for (const Case& c : {Case{0, LKS_NARROW}, Case{8, LKS_NARROW}, Case{13, LKS_NARROW}, Case{3, LKS_WIDE}}) {
    const unsigned layout = c.layout;
    SCOPED_TRACE(testing::Message() << "layout " << layout << ", left column " << c.leftColumn);
    w->SetLeftInfoShowType(c.leftColumn);
    std::deque<EIndicatorType>& types = w->GetMapLayoutDQIndType()[layout];
    types.clear();
    for (int i = 0; i < CKorvixTAMainWnd::GetLayoutPaneCount(layout); ++i)
      types.push_back(static_cast<EIndicatorType>(IT_KLINE + i));
    w->ReSetNewIndicatorTypeIndex(layout);
    ASSERT_EQ(w->GetIndicatorCount(), CKorvixTAMainWnd::GetLayoutPaneCount(layout));
    ASSERT_TRUE(Platform::PumpUntil(
        [&] {
          for (const auto& pane : w->GetIndicators())
            if (pane.indicator->GetDataCount() == 0) return false;
          return true;
        },
        5000));
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::ofstream(m_log, std::ios::trunc).close();
    Platform::ResetRecording(w->GetSafeHwnd());
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(Platform::GetRecording(w->GetSafeHwnd()).FindText("K線"), nullptr);
    // texts cut, and texts meeting others or lines drawn over them (the average deduction
    // marks stand on one record here, each triangle over the periods drawn before it)
    const auto lines = WindowLines();
    EXPECT_TRUE(lines.empty()) << lines.size() << " texts cut or met, the first: "
                               << (lines.empty() ? "" : lines[0]);
  }
}

}  // namespace
