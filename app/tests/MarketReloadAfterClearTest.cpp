// The chart panels' reload after a market's clear: ignored for another market or another decimal
// count, and for the panel's own market two data-library log lines, a fading notice over the panel
// that replaces the previous one, and the commodity shown again while re-registration is allowed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CVeskCommodity.h"
#include "KorvixProbePanelFixture.h"
#include "MarketReloadAfterClear.h"
#include "VeskDataLibLog.h"
#include "platform/WindowApi.h"

namespace {

// Quote-server market numbers of the listed and OTC stock markets.
constexpr WPARAM kReloadListedMarketId = 32;
constexpr WPARAM kReloadOtcMarketId = 33;

class MarketReloadAfterClearTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    logPath = PathIn("mdlib.log");
    VeskDataLib::SetMDLibLogPath(logPath.c_str());
    VeskDataLib::EnableMDLibLog(1);
    ASSERT_EQ(VeskDataLib::StartMDLibLog(), 1);
    stock = session.Add(eMarketTSE, "2330");
    stock->SetProperty(eCPStrikePriceDot, LONG(2));
    OpenFrame();
  }
  void TearDown() override {
    delete fade;
    fade = nullptr;
    VeskDataLib::StopMDLibLog();
    VeskDataLib::EnableMDLibLog(0);
    VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(FALSE);
    ProbePanelFixture::TearDown();
  }
  std::string Log() const {
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Reload(WPARAM market, LPARAM extra) {
    return MarketReloadAfterClear::Run(*frame, stock->GetCommodityID(), market, extra, fade, [this] {
      ++shown;
      allowedWhileShown = VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID();
    });
  }

  std::string logPath;
  CVeskCommodity* stock = nullptr;
  CKorvixFadeMessageDlg* fade = nullptr;
  int shown = 0;
  BOOL allowedWhileShown = FALSE;
};

TEST_F(MarketReloadAfterClearTest, AnotherMarketOrDecimalCountLeavesThePanelAlone) {
  EXPECT_FALSE(Reload(kReloadOtcMarketId, 2));
  EXPECT_FALSE(Reload(kReloadListedMarketId, 3));
  EXPECT_FALSE(MarketReloadAfterClear::Run(*frame, 0xFFFFFFFF, kReloadListedMarketId, 2, fade, [this] { ++shown; }));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(fade, nullptr);
  EXPECT_EQ(Log().find("背景清盤"), std::string::npos);
}

TEST_F(MarketReloadAfterClearTest, ThePanelsMarketLogsFadesAndShowsTheCommodityAgain) {
  ASSERT_TRUE(Reload(kReloadListedMarketId, 2));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(allowedWhileShown);
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID());
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(::IsWindow(fade->GetSafeHwnd()));
  const std::string log = Log();
  const size_t start = log.find(" F7走勢圖-背景清盤開始.");
  const size_t end = log.find("F7走勢圖-背景清盤完畢.");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(start, end);

  // A second reload replaces the notice.
  ASSERT_TRUE(Reload(kReloadListedMarketId, 2));
  EXPECT_EQ(shown, 2);
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(::IsWindow(fade->GetSafeHwnd()));
}

}  // namespace
