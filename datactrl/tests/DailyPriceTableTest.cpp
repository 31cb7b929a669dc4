// The daily price-volume reference table, summed from the tick list the data library holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CKorvixPriceDisplay.h"
#include "ElementArrayData.h"
#include "FormatSetting.h"
#include "QuoteDisplayTestSupport.h"

namespace {

using VeskDataGroup::CCommonAskBidPriceVolumeData;
using VeskDataGroup::CCommonPassivatePriceVolumeData;

struct STick {
  LONG price;
  int64_t volume;
};

class DailyPriceTable : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    VeskUtility::VolumeFormat_EnableCommaSign(1);
    stock = session.Add(eMarketTSE, "2330");
    table = std::make_unique<CKorvixPriceDisplay>();
    ASSERT_TRUE(table->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 320), &host, 70));
    ASSERT_TRUE(table->SetCommodityID(stock->GetCommodityID()));
  }
  void TearDown() override {
    table.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void Ticks(const std::vector<STick>& ticks, int dummyFlag = 0) {
    auto& record = Data<CCommonAskBidPriceVolumeData>(stock);
    ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(ticks.size()) + 1));
    for (size_t i = 0; i < ticks.size(); ++i) {
      record.Element[i] = CCommonAskBidPriceVolumeData::SElement();
      record.Element[i].TradePrice = ticks[i].price;
      record.Element[i].TickVolume = ticks[i].volume;
    }
    record.Size = static_cast<int32_t>(ticks.size());
    record.DummyDataFlag = dummyFlag;
    Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  void Passive(LONG reference, LONG open) {
    auto& passive = Data<CCommonPassivatePriceVolumeData>(stock);
    passive.RefPrice = reference;
    passive.CeilingPrice = reference + reference / 10;
    passive.FloorPrice = reference - reference / 10;
    passive.OpenPrice = open;
    Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  std::vector<std::string> Column(int part, int levels) {
    std::vector<std::string> out;
    for (int k = 0; k < levels; ++k) out.push_back(table->GetLevelText(k, part).GetString());
    return out;
  }
  CVeskCommodity* stock = nullptr;
  std::unique_ptr<CKorvixPriceDisplay> table;
};

TEST_F(DailyPriceTable, SumsPerPriceFromTheHighestAndMarksTheCurrentAndOpeningPrice) {
  Passive(10000, 10050);
  Ticks({{10050, 3}, {10100, 2}, {10000, 4}, {10050, 5}, {10000, 1}});
  EXPECT_EQ(Column(0, 4), (std::vector<std::string>{"101.00", "100.50", "100.00", ""}));
  EXPECT_EQ(Column(2, 3), (std::vector<std::string>{"2", "8", "5"}));
  EXPECT_EQ(Column(1, 3), (std::vector<std::string>{"", "開", "現"}));
  const auto drawn = Platform::GetRecording(table->GetSafeHwnd());
  EXPECT_NE(drawn.FindText("當日分價參考表"), nullptr);
  const auto* current = drawn.FindText("現");
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->color, Palette(6)) << "the marker takes the price's status colour (flat)";

  // One price that is current and the open at once is "現".
  Ticks({{10050, 3}, {10100, 2}, {10050, 1}});
  EXPECT_EQ(Column(1, 2), (std::vector<std::string>{"", "現"}));
}

TEST_F(DailyPriceTable, OneRealTickIsListedButNotCurrentAndPlaceholdersAreLeftOut) {
  Passive(10000, 9000);
  Ticks({{10100, 7}});
  EXPECT_EQ(Column(0, 1), std::vector<std::string>{"101.00"});
  EXPECT_EQ(Column(1, 1), std::vector<std::string>{""});

  // Placeholders at both ends: neither summed nor current, even when they hold a price.
  Ticks({{10300, 9}, {10100, 7}, {10000, 2}, {10200, 9}}, 3);
  EXPECT_EQ(Column(0, 2), (std::vector<std::string>{"101.00", "100.00"}));
  EXPECT_EQ(Column(2, 2), (std::vector<std::string>{"7", "2"}));
  EXPECT_EQ(Column(1, 2), (std::vector<std::string>{"", "現"})) << "the last real tick is current";
  const auto drawn = Platform::GetRecording(table->GetSafeHwnd());
  EXPECT_EQ(drawn.FindText("103.00"), nullptr);
  EXPECT_EQ(drawn.FindText("102.00"), nullptr);
}

TEST_F(DailyPriceTable, ThirtyHighestPricesAndWideSums) {
  Passive(10000, 9000);
  std::vector<STick> ticks;
  for (int i = 0; i < 31; ++i) ticks.push_back({9500 + 10 * i, 1});
  Ticks(ticks);
  EXPECT_EQ(table->GetLevelText(0, 0), "98.00");
  EXPECT_EQ(table->GetLevelText(15, 0), "96.50") << "the second group goes on from level 16";
  EXPECT_EQ(table->GetLevelText(29, 0), "95.10");
  EXPECT_EQ(table->GetLevelText(0, 1), "現");

  const auto drawn = Platform::GetRecording(table->GetSafeHwnd());
  EXPECT_EQ(drawn.FindText("95.00"), nullptr) << "the 31st price is not shown";
  Ticks({{10000, 2000000000}, {10000, 2000000000}, {10000, 2000000000}});
  EXPECT_EQ(table->GetLevelText(0, 2), "6,000,000,000");
}

TEST_F(DailyPriceTable, LevelsBeforeThePassiveRecordAreUndeterminedAndAPassiveUpdateRecomputesNothing) {
  Ticks({{10050, 3}, {11000, 2}});
  const auto before = Platform::GetRecording(table->GetSafeHwnd());
  ASSERT_NE(before.FindText("110.00"), nullptr);
  EXPECT_EQ(before.FindText("110.00")->color, Palette(12)) << "status 6, not limit-up";
  Passive(10000, 9000);
  auto after = Platform::GetRecording(table->GetSafeHwnd());
  ASSERT_NE(after.FindText("110.00"), nullptr);
  EXPECT_EQ(after.FindText("110.00")->color, Palette(12)) << "the passive record alone recomputes no cell";
  Ticks({{10050, 3}, {11000, 2}});
  after = Platform::GetRecording(table->GetSafeHwnd());
  const auto limit = after.TextsContaining("110.00");
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0]->color, Palette(2)) << "at the ceiling";

  // Showing another commodity forgets the prices of the last one.
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  EXPECT_FALSE(table->SetCommodityID(stock->GetCommodityID()));
  EXPECT_TRUE(table->SetCommodityID(other->GetCommodityID()));
  EXPECT_EQ(table->GetLevelText(0, 0), "") << "cleared";
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  stock = other;
  Ticks({{11000, 2}});
  const auto* level = Platform::GetRecording(table->GetSafeHwnd()).FindText("110.00");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->color, Palette(12));
}

TEST_F(DailyPriceTable, AnUnknownCommodityLeavesTheTableEmptyAndUnsubscribed) {
  Passive(10000, 9000);
  Ticks({{10100, 7}});
  EXPECT_TRUE(table->SetCommodityID(0x7FFF0005u)) << "still 1";
  EXPECT_EQ(table->GetCommodityID(), CKorvixControlWnd::kNoCommodity);
  EXPECT_EQ(table->GetLevelText(0, 0), "") << "cleared";
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPassivatePriceVolumeData), 0u);
  Ticks({{10200, 7}});
  EXPECT_EQ(table->GetLevelText(0, 0), "") << "no longer followed";
  // The title takes a sixteenth of the height and four pixels.
  const auto drawn = Platform::GetRecording(table->GetSafeHwnd());
  const auto* title = drawn.FindText("當日分價參考表");
  ASSERT_NE(title, nullptr);
  EXPECT_LE(title->bounds.bottom, 320 / 16 + 4);
}

}  // namespace
