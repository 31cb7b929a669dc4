// The warrant terms table in its two set-ups: the tendency composite's warrant tab and the small
// composites' warrant information table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CKorvixMarWarrantData.h"
#include "CKorvixWarrantDetailDisplay.h"
#include "CCommodityProperty.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskFieldSortRules.h"
#include "platform/Recording.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

class WarrantTermsTable : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    target = session.Add(eMarketTSE, "2330");
    target->SetProperty(eCPRefPrice, LONG(50000));
  }
  void TearDown() override {
    table.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  // A warrant on the target: strike 500.00, ratio 0.100 (scaled by 1000), limit 600.00.
  CVeskCommodity* Warrant(const char* symbol, LONG ratio = 100) {
    CVeskCommodity* w = session.Add(eMarketTSE, symbol);
    w->SetProperty(eCPStockType, LONG(9));
    w->SetProperty(eCPTargetSymbol, "2330");
    w->SetProperty(eCPWarrantStrikePrice, LONG(50000));
    w->SetProperty(eCPExchangeRatio, ratio);
    w->SetProperty(eCPWarrantLimitPrice, LONG(60000));
    w->SetProperty(eCPWarrantDateLine, LONG(20240315));
    w->SetProperty(eCPDayRemain, LONG(42));
    w->SetProperty(eCPRefPrice, LONG(300));
    return w;
  }
  template <class Table>
  Table& Make() {
    auto made = std::make_unique<Table>();
    Table& ref = *made;
    EXPECT_TRUE(made->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 180), &host, 100));
    table = std::move(made);
    return ref;
  }
  void Trade(CVeskCommodity* c, int32_t price) {
    Data<CCommonPriceVolumeData>(c).TradePrice = price;
    Data<CCommonPriceVolumeData>(c).PriceStatus = 4;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData);
  }
  size_t AllRegistrations(CVeskCommodity* c) {
    return Registrations(c, VeskDataGroup::eCommonPassivatePriceVolumeData) +
           Registrations(c, VeskDataGroup::eCommonPriceVolumeData) +
           Registrations(c, VeskDataGroup::eOptionAnalyticValuationData);
  }
  CVeskCommodity* target = nullptr;
  std::unique_ptr<CWarrantTermsTable> table;
};

TEST_F(WarrantTermsTable, TheTermsOfAWarrantAndItsKindByTheFirstTypeTestThatHolds) {
  auto& t = Make<CKorvixWarrantDetailDisplay>();
  struct SCase {
    const char* symbol;
    const char* text;
    int kind;
  };
  const SCase cases[] = {{"03001Y", "可展延熊證", 1}, {"03002X", "可展延牛證", 0}, {"03003B", "上限型認售(熊證)", 1},
                         {"03004C", "下限型認購(牛證)", 0}, {"030051", "認購", 0},     {"03006P", "認售", 1},
                         {"03007A", "-", -1}};
  for (const SCase& c : cases) {
    CVeskCommodity* w = Warrant(c.symbol);
    ASSERT_TRUE(t.SetCommodityID(w->GetCommodityID())) << c.symbol;
    EXPECT_EQ(t.GetCellText(2, 1), c.text) << c.symbol;
    EXPECT_EQ(t.GetWarrantKind(), c.kind) << c.symbol;
  }
  EXPECT_EQ(t.GetCellText(0, 1), "2330 2330");
  EXPECT_EQ(t.GetCellText(3, 1), "42 天");
  EXPECT_EQ(t.GetCellText(0, 4), "2024/03/15");
  EXPECT_EQ(t.GetCellText(2, 4), "0.100");
  EXPECT_EQ(t.GetCellText(3, 4), "500.00");
  EXPECT_EQ(t.GetCellText(4, 4), "600.00");
  EXPECT_EQ(t.GetTargetID(), target->GetCommodityID());
  EXPECT_EQ(t.GetCommodityID(), t.GetWarrantID());
  // The information table shows itself once subscribed, labels and values.
  const auto drawn = Platform::GetRecording(t.GetSafeHwnd());
  EXPECT_NE(drawn.FindText("實質槓桿"), nullptr);
  EXPECT_NE(drawn.FindText("2024/03/15"), nullptr);
}

TEST_F(WarrantTermsTable, MoneynessFollowsTheTargetsTradesByKind) {
  auto& t = Make<CKorvixMarWarrantData>();
  CVeskCommodity* call = Warrant("030011");
  CVeskCommodity* put = Warrant("03002P");
  CVeskCommodity* other = Warrant("03003A");
  struct SCase {
    CVeskCommodity* warrant;
    int32_t price;
    const char* text;
    uint32_t colour;
  };
  const SCase cases[] = {
      {call, 45000, "價外 10.00%", 320}, {call, 55000, "價內 10.00%", 326}, {call, 50000, "價平 -", 298},
      {put, 55000, "價外 10.00%", 320},  {put, 45000, "價內 10.00%", 326},  {put, 50000, "價平 -", 298},
      {other, 45000, " 10.00%", 298},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(t.SetCommodityID(c.warrant->GetCommodityID()));
    Trade(target, c.price);
    EXPECT_EQ(t.GetCellText(1, 4), c.text) << c.warrant->GetSymbol() << " at " << c.price;
    EXPECT_EQ(t.GetCellTextColor(1, 4), Palette(c.colour)) << c.warrant->GetSymbol() << " at " << c.price;
  }
}

TEST_F(WarrantTermsTable, PremiumIsTheSortRulesArithmeticAndZeroWithoutRatioOrKind) {
  auto& t = Make<CKorvixMarWarrantData>();
  CVeskCommodity* call = Warrant("030011");
  CVeskCommodity* put = Warrant("03002P");
  CVeskCommodity* noRatio = Warrant("030031", 0);
  CVeskCommodity* other = Warrant("03004A");
  struct SCase {
    CVeskCommodity* warrant;
    const char* premium;
  };
  // warrant 3.00 at ratio 0.1 is 30.00 a share; target 480.00, strike 500.00.
  const SCase cases[] = {{call, "10.42"}, {put, "2.08"}, {noRatio, "0.00"}, {other, "0.00"}};
  for (const SCase& c : cases) {
    Data<CCommonPriceVolumeData>(c.warrant).TradePrice = 300;
    ASSERT_TRUE(t.SetCommodityID(c.warrant->GetCommodityID()));
    Trade(target, 48000);
    EXPECT_EQ(t.GetCellText(4, 1), c.premium) << c.warrant->GetSymbol();
  }
  // The sort still sees the ratio-less warrant's unbounded premium.
  EXPECT_TRUE(std::isinf(WarrantPremiumPercent(noRatio, 300, 48000)));

  // A missing warrant trade falls back to its reference price (3.00 here too).
  ASSERT_TRUE(t.SetCommodityID(call->GetCommodityID()));
  Data<CCommonPriceVolumeData>(call).TradePrice = VeskDataGroup::kNoPrice;
  Trade(target, 48000);
  EXPECT_EQ(t.GetCellText(4, 1), "10.42");

  // Only the target's real trades recompute: the warrant's own record and special prices do nothing.
  Data<CCommonPriceVolumeData>(call).TradePrice = 600;
  Arrive(call, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(t.GetCellText(4, 1), "10.42");
  Trade(target, VeskDataGroup::kSpecialPrice);
  Trade(target, VeskDataGroup::kNoPrice);
  EXPECT_EQ(t.GetCellText(4, 1), "10.42");
  EXPECT_EQ(t.GetCellText(1, 4), "價外 4.00%");
  Trade(target, 48000);
  EXPECT_EQ(t.GetCellText(4, 1), "16.67");
}

TEST_F(WarrantTermsTable, SubscriptionsEndBeforeTheNextWarrantAndOnEmptyOrUnknownCommodities) {
  auto& t = Make<CKorvixMarWarrantData>();
  CVeskCommodity* first = Warrant("030011");
  CVeskCommodity* second = Warrant("03002P");
  ASSERT_TRUE(t.SetCommodityID(first->GetCommodityID()));
  EXPECT_EQ(AllRegistrations(first), 3u);
  EXPECT_EQ(AllRegistrations(target), 2u);
  EXPECT_EQ(Registrations(target, VeskDataGroup::eOptionAnalyticValuationData), 0u);
  ASSERT_TRUE(t.SetCommodityID(second->GetCommodityID()));
  EXPECT_EQ(AllRegistrations(first), 0u);
  EXPECT_EQ(AllRegistrations(second), 3u);
  EXPECT_EQ(AllRegistrations(target), 2u);

  // An unknown commodity changes nothing.
  EXPECT_FALSE(t.SetCommodityID(0x7FFF0005u));
  EXPECT_EQ(AllRegistrations(second), 3u);
  EXPECT_EQ(t.GetCellText(2, 1), "認售");

  // A stock is no warrant: the table is blank and unsubscribed.
  EXPECT_FALSE(t.SetCommodityID(target->GetCommodityID()));
  EXPECT_EQ(AllRegistrations(second) + AllRegistrations(target), 0u);
  EXPECT_EQ(t.GetCellText(2, 1), " ");
  EXPECT_FALSE(t.IsShown());

  // A target symbol that names nothing subscribes the warrant only.
  CVeskCommodity* orphan = Warrant("030041");
  orphan->SetProperty(eCPTargetSymbol, "9999");
  ASSERT_TRUE(t.SetCommodityID(orphan->GetCommodityID()));
  EXPECT_EQ(t.GetTargetID(), CKorvixControlWnd::kNoCommodity);
  EXPECT_EQ(AllRegistrations(orphan), 3u);
  EXPECT_EQ(t.GetCellText(0, 1), " ");

  t.ShowEmptyUI();
  EXPECT_EQ(AllRegistrations(orphan), 0u);
  EXPECT_EQ(t.GetCommodityID(), CKorvixControlWnd::kNoCommodity);
  EXPECT_EQ(t.SendMessage(WM_VESK_DATA_TRIGGER, orphan->GetCommodityID(),
                          MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 0xFFFFFF)),
            0);

  // The window going ends the subscriptions too.
  ASSERT_TRUE(t.SetCommodityID(first->GetCommodityID()));
  table.reset();
  EXPECT_EQ(AllRegistrations(first) + AllRegistrations(target), 0u);
}

TEST_F(WarrantTermsTable, TheWarrantTabPaintsItsTextsAtTheNextPaintOnly) {
  auto& t = Make<CKorvixMarWarrantData>();
  CVeskCommodity* call = Warrant("030011");
  t.RedrawWindow();
  Platform::ClearAllRecordings();
  ASSERT_TRUE(t.SetCommodityID(call->GetCommodityID()));
  EXPECT_EQ(Platform::GetRecording(t.GetSafeHwnd()).FindText("認購"), nullptr);
  t.RedrawWindow();
  const auto drawn = Platform::GetRecording(t.GetSafeHwnd());
  ASSERT_NE(drawn.FindText("認購"), nullptr);
  EXPECT_EQ(drawn.FindText("認購")->color, Palette(324));
  EXPECT_NE(drawn.FindText("溢價"), nullptr);

  // Delta and leverage come from the warrant's valuation record.
  auto& valuation = Data<VeskDataGroup::COptionAnalyticValuationData>(call);
  valuation.Delta = 4567;
  valuation.RealLeverage = 321;
  Arrive(call, VeskDataGroup::eOptionAnalyticValuationData);
  t.RedrawWindow();
  const auto after = Platform::GetRecording(t.GetSafeHwnd());
  EXPECT_NE(after.FindText("+0.4567"), nullptr);
  EXPECT_NE(after.FindText("3.21"), nullptr);

  // The target's trade shows in the price cell beside the recomputed cells.
  Trade(target, 48000);
  t.RedrawWindow();
  const auto traded = Platform::GetRecording(t.GetSafeHwnd());
  EXPECT_NE(traded.FindText("480.00"), nullptr);
  ASSERT_NE(traded.FindText("價外 4.00%"), nullptr);
  EXPECT_EQ(traded.FindText("價外 4.00%")->color, Palette(320));
}

}  // namespace
