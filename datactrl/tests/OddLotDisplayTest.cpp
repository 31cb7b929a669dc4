// The odd-lot and after-hours fixed-price display.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvixFontHolder.h"
#include "CKorvixOddData.h"
#include "QuoteDisplayTestSupport.h"

namespace {

class OddLotDisplay : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
  }
  void TearDown() override {
    display.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void Make(int width) {
    display = std::make_unique<CKorvixOddData>();
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 300), &host, 120));
  }
  static int FontHeight() {
    LOGFONTA font{};
    CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont()->GetLogFont(&font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  }
  CVeskCommodity* stock = nullptr;
  std::unique_ptr<CKorvixOddData> display;
};

TEST_F(OddLotDisplay, PartsAreEighteenFontHeightsWideBelow400PixelsAndTwentyFrom400) {
  const int h = FontHeight();
  ASSERT_GT(h, 0);
  struct SCase {
    int width, heights;
  };
  for (const SCase c : {SCase{399, 18}, SCase{400, 20}}) {
    Make(c.width);
    for (int part = 0; part < 4; ++part) EXPECT_EQ(display->GetPartRect(part).Width(), c.heights * h) << c.width;
    EXPECT_EQ(display->GetPartRect(0).top, 2 * h) << "an empty strip of two font heights on top";
    EXPECT_EQ(display->GetPartRect(3).bottom, 14 * h);
  }
}

TEST_F(OddLotDisplay, ShowsTheMatchTimeAndTheValuesOfItsStock) {
  Make(400);
  EXPECT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eOddLotSpecialLotData), 1u);
  auto& record = Data<VeskDataGroup::COddLotSpecialLotData>(stock);
  record.OLSTime = 0;
  record.OLSLastPrice = 60150;
  record.OLSTradeVolume = 1234;
  Arrive(stock, VeskDataGroup::eOddLotSpecialLotData);
  EXPECT_EQ(display->GetTitleText(), " 零股交易撮合時間") << "no time, no colon";
  record.OLSTime = (13 << 16) | (30 << 8) | 5;
  Arrive(stock, VeskDataGroup::eOddLotSpecialLotData);
  EXPECT_EQ(display->GetTitleText(), " 零股交易撮合時間: 13:30:05");
  display->RedrawWindow();
  const auto drawn = Platform::GetRecording(display->GetSafeHwnd());
  EXPECT_NE(drawn.FindText(" 零股交易撮合時間: 13:30:05"), nullptr);
  EXPECT_NE(drawn.FindText(" 盤後定價交易資訊"), nullptr);
  EXPECT_NE(drawn.TextsContaining("601.50").size(), 0u);
  CString caption;
  display->GetAfterHoursGrid().GetString(0, 3, caption);
  EXPECT_TRUE(caption.IsEmpty()) << "the fourth after-hours column has no caption";

  // A notice of another group changes nothing; an unknown commodity subscribes nothing.
  record.OLSTime = (9 << 16);
  display->SendMessage(WM_VESK_DATA_TRIGGER, stock->GetCommodityID(),
                       MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 0xFFFFFF));
  EXPECT_EQ(display->GetTitleText(), " 零股交易撮合時間: 13:30:05");
  EXPECT_FALSE(display->SetCommodityID(0x7FFF0005u));
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eOddLotSpecialLotData), 0u);
  EXPECT_EQ(display->GetRegistered(), CKorvixControlWnd::kNoCommodity);
}

}  // namespace
