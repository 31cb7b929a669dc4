// The account pages opened by their quick codes over the report-host peer, on a screen of 1280 x 800
// and on the small screen of 1024 x 768: every text the page draws fits the box it is drawn into,
// as the text-fit log sees it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "KorvixAccountPanelFixture.h"
#include "TextFitCapture.h"
#include "platform/Gdi.h"
#include "platform/TestUi.h"

namespace {

struct AccountFitScreen {
  int width, height;
};

// Over the account fixture `Base`: the plain pages, or the query pages of the QV style.
template <class Base>
class PageTextFit : public Base, public ::testing::WithParamInterface<AccountFitScreen> {
 protected:
  using Base::frame;
  using Base::Shown;
  using Base::TypeCode;
  using ::testing::WithParamInterface<AccountFitScreen>::GetParam;
  void SetUp() override {
    Platform::SetScreenSize(GetParam().width, GetParam().height);
    ASSERT_NO_FATAL_FAILURE(Base::SetUp());
    frame->MoveWindow(0, 0, GetParam().width, GetParam().height);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    Base::TearDown();
    Platform::SetScreenSize(1920, 1080);
  }
  // The page opened by its quick code writes no line. The probe session has no market clock, so
  // the status bar's clock cell shows no time of day: its line is not the page's.
  void ExpectPageFits(const char* code, const char* page) {
    bool taken = false;
    const std::string lines = TestSupport::TextFitLinesWhile([&] { taken = TypeCode(code); });
    ASSERT_TRUE(taken) << page;
    ASSERT_NE(Shown(), nullptr) << page;
    const std::string clock = "\t" + std::string(Shown()->GetClockText().GetString()) + "\t";
    std::istringstream in(lines);
    std::string own;
    for (std::string line; std::getline(in, line);)
      if (Shown()->GetClockText().IsEmpty() || line.find(clock) == std::string::npos) own += "\n  " + line;
    EXPECT_EQ(own, "") << page << " at " << GetParam().width << "x" << GetParam().height;
  }
};

class AccountPageTextFit : public PageTextFit<KorvixTest::AccountPanelFixture> {};
class QvAccountPageTextFit : public PageTextFit<KorvixTest::QvAccountPanelFixture> {};

TEST_P(AccountPageTextFit, TheCardTheOrderListsTheFuturesReportAndTheNoticeListsFit) {
  ExpectPageFits("11113", "11_2_2");
  ExpectPageFits("11122", "11_1_16");
  ExpectPageFits("11102", "11_1_4");
  ExpectPageFits("11112", "11_3_1");
}

// The stock query pages with their totals strips.
TEST_P(QvAccountPageTextFit, TheStockQueryPagesFit) {
  ExpectPageFits("11114", "11_1_8");
  ExpectPageFits("11115", "11_1_9");
  ExpectPageFits("11116", "11_1_10");
  ExpectPageFits("11117", "11_1_11");
}

// The futures and options order query: its header, fitted to the traded-quantity column.
TEST_P(QvAccountPageTextFit, TheFuturesOrderQueryPageFits) { ExpectPageFits("11118", "11_1_12"); }

std::string ScreenName(const ::testing::TestParamInfo<AccountFitScreen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
INSTANTIATE_TEST_SUITE_P(Screens, AccountPageTextFit,
                         ::testing::Values(AccountFitScreen{1280, 800}, AccountFitScreen{1024, 768}), ScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, QvAccountPageTextFit,
                         ::testing::Values(AccountFitScreen{1280, 800}, AccountFitScreen{1024, 768}), ScreenName);

}  // namespace
