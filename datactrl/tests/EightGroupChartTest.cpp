// The eight-group chart and its fixed twin: collecting the groups, the symmetric bar scale, the
// market index strip and its subscriptions, and the fixed sets rebuilt once on the timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CKorvixFixed8GroupCtrl.h"
#include "CKorvixFontHolder.h"
#include "CVeskTWT8GroupCtrl.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

const char* const kEightGroupListed[8] = {"^IDX11", "^IDX12", "^IDX13", "^IDX14",
                                          "^IDX15", "^IDX16", "^IDX17", "^IDX18"};
const char* const kEightGroupOTC[8] = {"^OTCI42", "^OTCI43", "^OTCI44", "^OTCI45",
                                       "^OSEMI",  "^OPERP",  "^OPTO",   "^OECMPT"};

class EightGroupChart : public QuoteDisplayTest::MarketIndicesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MarketIndicesFixture::SetUp());
    for (int i = 0; i < 8; ++i) {
      listed.push_back(AddGroup(eMarketTSEI, kEightGroupListed[i], "L" + std::to_string(i)));
      otc.push_back(AddGroup(eMarketOTCI, kEightGroupOTC[i], "O" + std::to_string(i)));
    }
    stock = session.Add(eMarketTSE, "2330");
  }
  CVeskCommodity* AddGroup(EMarketType market, const char* symbol, const std::string& mark) {
    CVeskCommodity* c = session.Add(market, symbol);
    c->SetProperty(eCPIndexMark, mark.c_str());
    return c;
  }
  void SetChange(CVeskCommodity* c, LONG percent, LONG status = 0) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    record.DiffPercent = percent;
    record.PriceStatus = status;
  }
  std::vector<CVeskCommodity*> listed;
  std::vector<CVeskCommodity*> otc;
  CVeskCommodity* stock = nullptr;
};

TEST_F(EightGroupChart, CollectsUpToItsDataSize) {
  CVeskTWT8GroupCtrl chart;
  chart.SetDataSize(12);
  EXPECT_EQ(chart.GetDataSize(), 8);
  chart.SetDataSize(5);
  EXPECT_EQ(chart.GetDataSize(), 5);

  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 80));
  chart.SetDataSize(3);
  EXPECT_EQ(chart.SetEightGroup("2330"), 0) << "a stock is no group";
  EXPECT_EQ(chart.GetGroupCount(), 0) << "the slot stays free";
  EXPECT_EQ(chart.SetEightGroup("NOSUCH"), 0);
  EXPECT_EQ(chart.SetEightGroup(kEightGroupListed[0]), 1);
  EXPECT_EQ(chart.GetGroupSlot(1), listed[0]->GetCommodityID()) << "the next symbol takes the free slot";
  EXPECT_EQ(Registrations(listed[0], VeskDataGroup::eCommonPriceVolumeData), 0u) << "nothing subscribed yet";
  EXPECT_EQ(chart.SetEightGroup(kEightGroupListed[1]), 1);
  EXPECT_FALSE(chart.IsReady());
  EXPECT_EQ(chart.SetEightGroup(kEightGroupListed[2]), 1);
  EXPECT_TRUE(chart.IsReady());
  EXPECT_EQ(chart.GetGroupNames(), (std::vector<CString>{"L0", "L1", "L2"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Registrations(listed[i], VeskDataGroup::eCommonPriceVolumeData), 1u);
    EXPECT_EQ(Registrations(listed[i], VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  }

  CVeskTWT8GroupCtrl full;
  ASSERT_TRUE(full.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 81));
  full.SetDataSize(8);
  for (const char* symbol : kEightGroupListed) EXPECT_EQ(full.SetEightGroup(symbol), 1);
  EXPECT_EQ(full.SetEightGroup(kEightGroupOTC[0]), 0) << "a ninth group";

  chart.ReSetDataGroup();
  EXPECT_EQ(chart.GetGroupCount(), 0);
  EXPECT_TRUE(chart.GetGroupNames().empty());
  EXPECT_EQ(Registrations(listed[0], VeskDataGroup::eCommonPriceVolumeData), 1u) << "the other chart's only";
}

TEST_F(EightGroupChart, BarsFollowTheChangesOnASymmetricScale) {
  SetChange(listed[0], 120);
  SetChange(listed[1], -250);
  SetChange(listed[2], 80);
  CVeskTWT8GroupCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 80));
  ASSERT_TRUE(chart.SetMarketType(1));
  chart.SetDataSize(3);
  for (int i = 0; i < 3; ++i) chart.SetEightGroup(kEightGroupListed[i]);
  EXPECT_EQ(chart.GetBarValues(), (std::vector<LONG>{120, -250, 80}));
  EXPECT_EQ(chart.GetYMax(), 250);
  EXPECT_EQ(chart.GetYMin(), -250);
  const Platform::Recording layer = Platform::GetBitmapRecording(chart.GetDataLayer());
  EXPECT_NE(layer.FindText("+2.50%"), nullptr);
  EXPECT_NE(layer.FindText("-2.50%"), nullptr);
  {
    // The values as text over their bars.
    CClientDC client(&chart);
    CDC mem;
    CBitmap bitmap;
    mem.CreateCompatibleDC(&client);
    bitmap.CreateCompatibleBitmap(&client, 400, 200);
    CBitmap* old = mem.SelectObject(&bitmap);
    chart.DrawBarValueOnUpDownBars(&mem, CRect(0, 0, 400, 200));
    mem.SelectObject(old);
    const Platform::Recording values = Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    ASSERT_NE(values.FindText("1.20"), nullptr);
    const auto falling = values.TextsContaining("2.50");
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling[0]->text.front(), '-') << falling[0]->text;
    EXPECT_LT(values.FindText("1.20")->position.x, falling[0]->position.x) << "one slot per group";
  }

  // A limit-down group is drawn below zero whatever the sign it carries.
  SetChange(listed[2], 300, 5);
  Arrive(listed[2], VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(3));
  EXPECT_EQ(chart.GetBarValues(), (std::vector<LONG>{120, -250, -300}));
  EXPECT_EQ(chart.GetYMax(), 300);
  SetChange(listed[0], 90, 4);
  Arrive(listed[0], VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(18));
  EXPECT_EQ(chart.GetBarValues()[0], -90);
  SetChange(listed[0], 500);
  Arrive(listed[0], VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  EXPECT_EQ(chart.GetBarValues()[0], -90) << "a price alone redraws the strip, not the bars";
}

TEST_F(EightGroupChart, TheStripTakesALineAndAHalfAndTheScaleSitsInTheLeftMargin) {
  SetChange(listed[0], 120);
  SetChange(listed[1], -250);
  CVeskTWT8GroupCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 80));
  ASSERT_TRUE(chart.SetMarketType(1));
  chart.SetDataSize(2);
  for (int i = 0; i < 2; ++i) chart.SetEightGroup(kEightGroupListed[i]);
  const int s = static_cast<int>(
      CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->ConvertLevelToSize(CLineFont::KorvixFontLevel0));
  ASSERT_GT(s, 0);
  EXPECT_EQ(chart.GetChartArea(), CRect(0, s + s / 2, 400, 200));
  const Platform::Recording layer = Platform::GetBitmapRecording(chart.GetDataLayer());
  const Platform::RecordedText* top = layer.FindText("+2.50%");
  const Platform::RecordedText* bottom = layer.FindText("-2.50%");
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_LE(top->bounds.right, 4 * s) << "the labels stand in the left margin of four characters";
  EXPECT_GE(top->bounds.bottom, s + s / 2) << "below the strip";
  EXPECT_LE(bottom->bounds.top, 200 - (s + 5)) << "above the bottom margin";
}

TEST_F(EightGroupChart, TheMarketIndexStripAndItsSubscriptions) {
  CVeskTWT8GroupCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 80));
  Platform::ResetRecording(chart.GetSafeHwnd());
  chart.UpdateWindow();
  chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording empty = Platform::GetRecording(chart.GetSafeHwnd());
  EXPECT_TRUE(empty.texts.empty()) << "without a commodity only the background";

  EXPECT_FALSE(chart.SetMarketType(5));
  EXPECT_EQ(chart.GetCommodityID(), CKorvixControlWnd::kNoCommodity);
  EXPECT_TRUE(chart.SetMarketType(1));
  EXPECT_TRUE(chart.SetMarketType(1));
  EXPECT_EQ(chart.GetCommodityID(), listedIndex->GetCommodityID());
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonPriceVolumeData), 1u) << "subscribed once";
  EXPECT_TRUE(chart.SetMarketType(2));
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(otcIndex, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);

  chart.SetDataSize(8);
  for (const char* symbol : kEightGroupOTC) chart.SetEightGroup(symbol);
  chart.DestroyWindow();
  EXPECT_EQ(Registrations(otcIndex, VeskDataGroup::eCommonPriceVolumeData), 0u);
  for (CVeskCommodity* group : otc) EXPECT_EQ(Registrations(group, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(EightGroupChart, TheFixedSetsAreRebuiltOnceForTheLastCommodity) {
  CKorvixFixed8GroupCtrl fixed;
  ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, -6));
  CVeskCommodity* otcStock = session.Add(eMarketOTC, "6488");
  CVeskCommodity* future = session.Add(eMarketFUT, "TXF");
  CVeskCommodity* emerging = session.Add(eMarketREG, "7777");

  EXPECT_TRUE(fixed.SetCommodityID(future->GetCommodityID()));
  EXPECT_TRUE(fixed.SetCommodityID(stock->GetCommodityID()));
  EXPECT_TRUE(fixed.SetCommodityID(otcStock->GetCommodityID()));
  EXPECT_EQ(fixed.GetGroupCount(), 0) << "nothing before the timer";
  EXPECT_EQ(fixed.GetCommodityID(), CKorvixControlWnd::kNoCommodity) << "never handed to the base";
  clock.Advance(100);
  Platform::PumpUntilIdle();
  EXPECT_EQ(fixed.GetMarketType(), 2);
  EXPECT_EQ(fixed.GetGroupCount(), 8);
  EXPECT_EQ(fixed.GetGroupSlot(1), otc[0]->GetCommodityID());
  EXPECT_EQ(fixed.GetCommodityID(), otcIndex->GetCommodityID());
  EXPECT_EQ(Registrations(listed[0], VeskDataGroup::eCommonPriceVolumeData), 0u) << "one rebuild, for the third";

  for (CVeskCommodity* c : {stock, future}) {
    fixed.SetCommodityID(c->GetCommodityID());
    clock.Advance(100);
    Platform::PumpUntilIdle();
    EXPECT_EQ(fixed.GetMarketType(), 1);
    EXPECT_EQ(fixed.GetGroupNames(), (std::vector<CString>{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7"}));
    EXPECT_EQ(Registrations(otc[0], VeskDataGroup::eCommonPriceVolumeData), 0u);
  }

  fixed.SetCommodityID(emerging->GetCommodityID());
  clock.Advance(100);
  Platform::PumpUntilIdle();
  EXPECT_EQ(fixed.GetGroupCount(), 0) << "an emerging-board stock: no groups";
  EXPECT_TRUE(fixed.GetGroupNames().empty());

  fixed.SetCommodityID(0x7FFF0001u);
  clock.Advance(100);
  Platform::PumpUntilIdle();
  EXPECT_EQ(fixed.GetGroupCount(), 0);
}

}  // namespace
