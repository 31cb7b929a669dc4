// The market order-book statistics list: selection, registration, period lists shown by jump
// tick, and what an item shows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMarketEntrustReport.h"
#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/WindowSurface.h"

namespace {

class MarketEntrustReport : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSE", "^TSE", "^TSE", "", 2, &index));
    host.MoveWindow(0, 0, 900, 400);
    report = std::make_unique<CKorvixMarketEntrustReport>();
    ASSERT_TRUE(report->Create(CRect(0, 0, 900, 400), &host, 0x200));
  }
  void TearDown() override {
    report.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  // Elements of (time, bid orders, ask orders, trade orders, kind), volumes ten times the orders.
  void History(const std::vector<std::array<int, 5>>& elements, std::vector<int> indices = {}) {
    auto& record = Data<VeskDataGroup::CMarketEntrustFullData>(index);
    ASSERT_TRUE(record.ReserveElements(static_cast<int>(elements.size())));
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
      const auto& e = elements[static_cast<size_t>(i)];
      record.Element[i] = VeskDataGroup::CMarketEntrustFullData::SElement(
          0x7FF, e[0], e[1] * 10, e[1], e[2] * 10, e[2], e[3] * 10, e[3],
          i < static_cast<int>(indices.size()) ? indices[static_cast<size_t>(i)] : 1700000 + i * 100, 1000, 0, e[4]);
    }
    record.Size = static_cast<int>(elements.size());
    record.DummyDataFlag = 0;
    Arrive(index, VeskDataGroup::eMarketEntrustFullData, 0x7);
  }
  Platform::Recording Painted() {
    Platform::ResetRecording(report->GetSafeHwnd());
    report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(report->GetSafeHwnd());
  }
  static int T(int h, int m, int s) { return (h << 16) | (m << 8) | s; }
  CVeskCommodity* index = nullptr;
  std::unique_ptr<CKorvixMarketEntrustReport> report;
};

TEST_F(MarketEntrustReport, SelectionRegistersTheKindAndSavesTheLastChoice) {
  EXPECT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketREG, 3, eMarketEntrustAll), 0);
  EXPECT_EQ(report->GetCommodityID(), CKorvixMarketEntrustReport::kNoCommodity);
  EXPECT_EQ(report->GetKind(), eMarketEntrustNone);
  EXPECT_FALSE(report->IsRegistered());

  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSEI, 3, eMarketEntrustStock), 1);
  EXPECT_TRUE(report->IsRegistered());
  EXPECT_EQ(Registrations(index, VeskDataGroup::eMarketEntrustFullData), 1u);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  EXPECT_EQ(settings.GetLastEntrustMarket(), 1);
  EXPECT_EQ(settings.GetLastEntrustSeqNo(), 3);
  EXPECT_EQ(settings.GetLastJumpTick(), 3);
  report->DestroyWindow();
  EXPECT_EQ(Registrations(index, VeskDataGroup::eMarketEntrustFullData), 0u);
}

TEST_F(MarketEntrustReport, PeriodListsFillFromTheHistoryAndAKindSwitchEmptiesThem) {
  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAll), 1);
  History({{T(9, 0, 15), 1, 1, 1, 1},
           {T(9, 0, 30), 1, 1, 1, 2},
           {T(9, 0, 30), 10, 10, 5, 1},
           {T(9, 0, 45), 1, 1, 1, 1},
           {T(9, 1, 0), 1, 1, 1, 1},
           {T(9, 1, 15), 1, 1, 1, 1}});
  EXPECT_EQ(report->GetItemCount(), 5);
  EXPECT_EQ(report->GetPeriodBidOrders(1), 10);
  EXPECT_EQ(report->GetPeriodPreTWIndex(2), 1700200) << "the index of the row before";
  EXPECT_EQ(report->GetPeriodAvgTradeVolume(1), 1000);
  EXPECT_EQ(report->SetCommodityByJumpTick(eMarketTSE, 4, eMarketEntrustAll), 1);
  EXPECT_EQ(report->GetItemCount(), 1);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastJumpTick(), 4);
  EXPECT_EQ(report->SetCommodityByJumpTick(eMarketTSE, 3, eMarketEntrustAll), 1);
  EXPECT_EQ(report->GetItemCount(), 5);

  const Platform::Recording drawn = Painted();
  EXPECT_NE(drawn.FindText("09:00:15"), nullptr);
  EXPECT_NE(drawn.FindText("09:00:45"), nullptr);
  EXPECT_NE(drawn.FindText("＞"), nullptr) << "the relation of the second item";

  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAllCeiling), 1);
  EXPECT_EQ(report->GetItemCount(), 0) << "empty until the history of the new kind arrives";
}

TEST_F(MarketEntrustReport, LimitKindsShowNoTradesAndNoReferenceMeansNoDifferences) {
  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAllCeiling), 1);
  auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(index);
  passive.RefPrice = VeskDataGroup::kNoPrice;
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData, 1);
  History({{T(9, 0, 15), 7, 8, 9, 6}, {T(9, 0, 30), 7, 8, 1234, 6}});
  ASSERT_EQ(report->GetItemCount(), 2);
  const Platform::Recording drawn = Painted();
  EXPECT_NE(drawn.FindText("09:00:30"), nullptr);
  EXPECT_EQ(drawn.FindText("1,234"), nullptr) << "no trade column for limit-up orders";
  EXPECT_EQ(drawn.FindText("＞"), nullptr) << "no relation column for limit-up orders";
  EXPECT_NE(drawn.FindText("80"), nullptr) << "the ask volume";
  auto differences = [](const Platform::Recording& r) {
    int n = 0;
    for (const auto* t : r.TextsContaining("1.00")) n += t->text != "17001.00";
    return n;
  };
  EXPECT_EQ(differences(drawn), 0) << "no difference while the reference is below 0";
  passive.RefPrice = 1700000;
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData, 1);
  EXPECT_EQ(differences(Painted()), 2) << "to the previous index and to the reference";
}

// A period whose row before has no index (the market's first period before the index is out):
// its change to the previous index is left blank, not the index itself read as a change.
TEST_F(MarketEntrustReport, AChangeAgainstARowWithoutIndexIsLeftBlank) {
  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAll), 1);
  auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(index);
  passive.RefPrice = 1700000;
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData, 1);
  History({{T(9, 0, 0), 1, 1, 1, 1}, {T(9, 0, 15), 1, 1, 1, 1}, {T(9, 0, 30), 1, 1, 1, 1}}, {0, 1724724, 1724824});
  ASSERT_EQ(report->GetItemCount(), 3);
  const Platform::Recording drawn = Painted();
  EXPECT_EQ(drawn.TextsContaining("17247.24").size(), 1u) << "the index alone, no change of the whole index";
  EXPECT_NE(drawn.FindText("17248.24"), nullptr);
  EXPECT_FALSE(drawn.TextsContaining("1.00").empty()) << "the change between two periods with an index";
  EXPECT_FALSE(drawn.TextsContaining("247.24").empty()) << "the change to the reference";
}

// The first item and the limit kinds leave the relation column empty, also after an item or a
// kind that wrote one: the cells are shared by every item the list paints.
TEST_F(MarketEntrustReport, TheFirstItemAndALimitKindShowNoRelationAfterOneWasPainted) {
  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAll), 1);
  History({{T(9, 0, 15), 5, 3, 1, 1}, {T(9, 0, 30), 1, 3, 5, 1}});
  ASSERT_EQ(report->GetItemCount(), 2);
  auto relations = [](const Platform::Recording& drawn) { return drawn.TextsContaining("＞").size(); };
  EXPECT_EQ(relations(Painted()), 4u) << "the second item's two relations";
  EXPECT_EQ(relations(Painted()), 4u) << "painted again, the first item still has none";

  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAllCeiling), 1);
  History({{T(9, 0, 15), 5, 3, 1, 6}, {T(9, 0, 30), 1, 3, 5, 6}});
  ASSERT_EQ(report->GetItemCount(), 2);
  EXPECT_EQ(relations(Painted()), 0u) << "limit-up orders have no relation";
}

// In the default layout the relation's pieces stand in their side's colours, the marks in white;
// the trade columns in the market's trade colours.
TEST_F(MarketEntrustReport, TheRelationPiecesAndTradeColumnsTakeTheirColours) {
  ASSERT_EQ(report->SetCommodityByMarketEntrustSeqNo(eMarketTSE, 3, eMarketEntrustAll), 1);
  History({{T(9, 0, 15), 1, 1, 1, 1}, {T(9, 0, 30), 10, 10, 7, 1}});
  const Platform::Recording drawn = Painted();
  std::vector<const Platform::RecordedText*> pieces;
  for (const char* piece : {"賣", "＝", "買", "＞", "成"}) {
    const Platform::RecordedText* text = drawn.FindText(piece);
    ASSERT_NE(text, nullptr) << piece;
    pieces.push_back(text);
  }
  for (size_t i = 1; i < pieces.size(); ++i) EXPECT_LT(pieces[i - 1]->position.x, pieces[i]->position.x) << "賣＝買＞成";
  EXPECT_EQ(pieces[0]->color, Palette(28));
  EXPECT_EQ(pieces[1]->color, Palette(298));
  EXPECT_EQ(pieces[2]->color, Palette(26));
  EXPECT_EQ(pieces[3]->color, Palette(298));
  EXPECT_EQ(pieces[4]->color, Palette(226));
  const Platform::RecordedText* tradeOrders = drawn.FindText("7");
  const Platform::RecordedText* tradeVolume = drawn.FindText("70");
  ASSERT_NE(tradeOrders, nullptr);
  ASSERT_NE(tradeVolume, nullptr);
  EXPECT_EQ(tradeOrders->color, Palette(226));
  EXPECT_EQ(tradeVolume->color, Palette(228));
}

}  // namespace

// The two-line captions stand one line above the other in a header two lines high; drawn on one
// line they ran together ("委買筆委買張").
TEST_F(MarketEntrustReport, TheTwoLineCaptionsStandOneAboveTheOther) {
  CHeaderCtrl& header = report->GetVeskHeader();
  Platform::ResetRecording(header.GetSafeHwnd());
  header.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(header.GetSafeHwnd());
  for (const auto& [upper, lower] : {std::pair{"委買筆", "委買張"}, std::pair{"指標差", "成交均"}, std::pair{"總　值", "累　計"}}) {
    const Platform::RecordedText* top = drawn.FindText(upper);
    const Platform::RecordedText* bottom = drawn.FindText(lower);
    ASSERT_NE(top, nullptr) << upper;
    ASSERT_NE(bottom, nullptr) << lower;
    EXPECT_EQ(top->bounds.left, bottom->bounds.left) << upper;
    EXPECT_GE(bottom->bounds.top, top->bounds.bottom) << upper;
    CRect client;
    header.GetClientRect(&client);
    EXPECT_LE(bottom->bounds.bottom, client.bottom) << lower;
  }
  EXPECT_NE(drawn.FindText("時　間"), nullptr);
}
