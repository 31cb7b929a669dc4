// The composite's tick displays with skinned lists: side by side (tick list and price-volume
// list) and the millisecond tick list.
#include <gtest/gtest.h>

#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixTimePriceDisplayEx.h"
#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommonDialogs.h"

namespace {

class SkinnedTickDisplay : public QuoteDisplayTest::TickDisplayFixture {
 protected:
  void TearDown() override {
    pair.reset();
    plus.reset();
    TickDisplayFixture::TearDown();
  }
  void MakePair() {
    pair = std::make_unique<CKorvixTimePriceDisplayEx>();
    ASSERT_TRUE(pair->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 130));
  }
  void MakePlus() {
    plus = std::make_unique<CKorvixTimePriceDisplayPlus>();
    ASSERT_TRUE(plus->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 131));
  }
  void Reference() {
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(stock);
    passive.RefPrice = 10000;
    passive.CeilingPrice = 11000;
    passive.FloorPrice = 9000;
    passive.OpenPrice = 10000;
    Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  void Ticks(int count) {
    auto& ticks = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(stock);
    ASSERT_TRUE(ticks.ReserveElements(count + 1));
    for (int i = 0; i < count; ++i) {
      ticks.Element[i] = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      ticks.Element[i].Time = (9 << 16) | (i << 8);
      ticks.Element[i].TradePrice = 10000 + 10 * i;
      ticks.Element[i].TickVolume = 1;
      ticks.Element[i].TradeVolume = i + 1;
    }
    ticks.Size = count;
    Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  static int Unit() {
    return static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth());
  }
  std::unique_ptr<CKorvixTimePriceDisplayEx> pair;
  std::unique_ptr<CKorvixTimePriceDisplayPlus> plus;
};

TEST_F(SkinnedTickDisplay, ABurstRefreshesAtTheFirstTwoNotificationsThenOnceWhenTheTimerFires) {
  MakePair();
  pair->SetCommodityID(stock->GetCommodityID());
  Reference();
  auto rows = [&] { return pair->GetTickReport().GetItems().size(); };
  Ticks(1);
  EXPECT_EQ(rows(), 1u);
  Ticks(2);
  EXPECT_EQ(rows(), 2u);
  EXPECT_EQ(pair->GetPriceVolumeReport().GetRows().size(), 2u) << "both lists take the ticks";
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(3);
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(4);
  EXPECT_EQ(rows(), 2u);
  Platform::AdvanceClockAndPump(clock, 260);
  EXPECT_EQ(rows(), 4u);
}

TEST_F(SkinnedTickDisplay, TheListsSitSideBySideInTheirSkinnedFrames) {
  MakePair();
  CRect ticks, priceVolume;
  pair->GetTickReport().GetParent()->GetParent()->GetWindowRect(&ticks);
  pair->GetPriceVolumeReport().GetParent()->GetParent()->GetWindowRect(&priceVolume);
  EXPECT_EQ(ticks.left, 0);
  EXPECT_EQ(ticks.Width(), 200);
  EXPECT_EQ(priceVolume.left, 204);
  EXPECT_EQ(priceVolume.right, 400);
  pair->RedrawWindow();
  const auto drawn = Platform::GetRecording(pair->GetSafeHwnd());
  bool separator = false;
  for (const auto& r : drawn.rects) separator |= r.color == RGB(30, 30, 30) && r.rect.left == 200 && r.rect.right == 202;
  EXPECT_TRUE(separator);
}

TEST_F(SkinnedTickDisplay, ColumnWidthsDefaultToUnitsAndASmallWidthIsSavedAsOne) {
  MakePair();
  MakePlus();
  EXPECT_EQ(pair->GetTickReport().GetColumnWidth(0), 6 * Unit());
  EXPECT_EQ(pair->GetPriceVolumeReport().GetColumnWidth(0), 6 * Unit());
  EXPECT_EQ(plus->GetReport().GetColumnWidth(0), 7 * Unit());
  plus->GetReport().SetColumnWidth(1, 0);
  plus->DestroyWindow();
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TPPlus_FieldWidth1", -5, "F7"), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TPPlus_FieldWidth0", -5, "F7"), 7 * Unit());
}

TEST_F(SkinnedTickDisplay, ThePlusExportIsTitledWithTheCommodityWhenThereIsOne) {
  MakePlus();
  std::vector<Platform::FileDialogRequest> requests;
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    requests.push_back(request);
    return std::vector<CString>{};
  });
  plus->ExportToExcel();
  plus->SetCommodityID(stock->GetCommodityID());
  plus->ExportToExcel();
  Platform::SetFileChooser(previous);
  ASSERT_EQ(requests.size(), 2u);
  const std::string without = requests[0].fileName.GetString(), with = requests[1].fileName.GetString();
  EXPECT_NE(without.find("F7[分時+]"), std::string::npos) << without;
  EXPECT_EQ(without.find("F7[分時+]_"), std::string::npos) << without;
  EXPECT_NE(with.find("F7[分時+]_2330(2330)"), std::string::npos) << with;
}

}  // namespace
