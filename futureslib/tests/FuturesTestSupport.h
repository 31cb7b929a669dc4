// The data library's own holder with a commodity repository and an options sector group that a
// test fills with options, their underlyings and their reference properties, and the public
// configuration folder pointed at the installation's resources (the strategy pictures).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <utility>
#include <vector>

#include "CTacticBase.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"
#include "ConfigPaths.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "platform/Image.h"
#include "platform/Recording.h"

class FuturesFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_EQ(CVeskDataHolder::CreateInstance(), 1);
    ASSERT_EQ(CVeskDataHolder::Instance()->Initialize(), 1);
    CommodityHelper::SetRepositories(&Repo(), &Groups());
    uint32_t position = 0;
    m_options = Groups().AddSectorGroup("TXO", eMarketTFO, &position, "台指選擇權");
    ASSERT_NE(m_options, nullptr);
    sector = position;
    ASSERT_TRUE(VeskConfig::SetPublicDir(nullptr));
    AddCommodity(eMarketFUT, "TXFL6", 0);  // the index options' underlying
  }
  void TearDown() override {
    CommodityHelper::SetRepositories(nullptr, nullptr);
    CVeskDataHolder::Instance()->Finalize();
    CVeskDataHolder::DestroyInstance();
    VeskTest::TempDirTest::TearDown();
  }

  CVeskCommodityRepository& Repo() { return *CVeskDataHolder::Instance()->GetRepository(); }
  CVeskCommodityGroupRepository& Groups() { return *CVeskDataHolder::Instance()->GetGroupRepository(); }

  // A commodity with an identifier of the loaders' form, or `id` when given.
  CVeskCommodity* AddCommodity(EMarketType type, const char* symbol, LONG dot, uint32_t id = 0) {
    if (id == 0) id = static_cast<uint32_t>(type) | (++m_serial << 16);
    CVeskCommodity* commodity = nullptr;
    EXPECT_TRUE(Repo().AddCommodity(type, id, symbol, symbol, symbol, "", dot, &commodity)) << symbol;
    return commodity;
  }

  struct SOption {
    unsigned char callPut = 'C';
    LONG strike = 0;  // as stored: scaled by the strike dot
    LONG series = 202612;
    LONG dot = 1;  // price decimals
    LONG strikeDot = 0;
    LONG multiplier = 50;
    const char* underlying = "TXFL6";
    uint32_t id = 0;  // 0: the loaders' form
    bool inSector = true;
  };

  // An index option (underlying a futures contract) added to the options sector in call order.
  uint32_t AddOption(const SOption& o) {
    CString symbol;
    symbol.Format("TXO%c%d_%u", o.callPut, static_cast<int>(o.strike), ++m_optionSerial);
    CVeskCommodity* option = AddCommodity(eMarketTFO, symbol, o.dot, o.id);
    if (!option) return 0;
    option->SetProperty(eCPStrikePrice, o.strike);
    option->SetProperty(eCPStrikePriceDot, o.strikeDot);
    option->SetProperty(eCPCallPut, static_cast<LONG>(o.callPut));
    option->SetProperty(eCPContractSerise, o.series);
    option->SetProperty(eCPTradeContractMultiplier, o.multiplier);
    option->SetProperty(eCPUnderlyingSymbol, o.underlying);
    if (o.inSector) m_options->Add(option->GetCommodityID());
    return option->GetCommodityID();
  }
  uint32_t Call(LONG strike) { return AddOption({'C', strike}); }
  uint32_t Put(LONG strike) { return AddOption({'P', strike}); }
  // The exchange's margins A and B of an option.
  void SetMargins(uint32_t id, LONG a, LONG b) {
    Repo().FindCommodity(id)->SetProperty(eCPTradeMarginA, a);
    Repo().FindCommodity(id)->SetProperty(eCPTradeMarginB, b);
  }

  // Builds the strategy over the sector with the given window and the series of AddOption.
  static int Build(CTacticBase& tactic, unsigned sectorIndex, LONG lower, LONG threshold, LONG upper,
                   LONG series = 202612) {
    tactic.SetOptionSector(sectorIndex);
    tactic.SetOptionSerise(series);
    tactic.SetStrikeRange(upper, lower);
    tactic.SetStrikePriceThreshold(threshold);
    return tactic.UpdateTacticCommodity();
  }

  static std::vector<uint32_t> Row(const CTacticBase& tactic, unsigned row) {
    uint32_t ids[2] = {0, 0};
    const int n = tactic.GetTacticCommodityIds(row, 0, ids);
    return std::vector<uint32_t>(ids, ids + n);
  }
  // Every row's commodity ids.
  static std::vector<std::vector<uint32_t>> Rows(const CTacticBase& tactic) {
    std::vector<std::vector<uint32_t>> rows;
    for (int row = 0; row < tactic.GetTacticCount(); ++row) rows.push_back(Row(tactic, row));
    return rows;
  }
  // The row made of exactly these legs, or -1.
  static int RowOf(const CTacticBase& tactic, const std::vector<uint32_t>& ids) {
    for (int row = 0; row < tactic.GetTacticCount(); ++row)
      if (Row(tactic, row) == ids) return row;
    return -1;
  }
  // Trade prices of options as the quotes hand them to a strategy.
  static void SetTradePrices(CTacticBase& tactic, std::initializer_list<std::pair<uint32_t, LONG>> prices) {
    for (const auto& [id, price] : prices) tactic.SetOptionTradePrcie(id, price);
  }
  static std::vector<LONG> BreakEvens(const CTacticBase& tactic, unsigned row) {
    std::list<LONG> points;
    tactic.GetPLBPoint(row, points);
    return std::vector<LONG>(points.begin(), points.end());
  }
  // A row's figures as the result operations give them; -1 for unbounded or not applicable.
  struct SFigures {
    std::vector<LONG> breakEvens;
    LONG maxProfit;
    LONG maxLost;
    LONG premium;
    int premiumFlag;  // 0 paid, 1 received
    LONG margin;
  };
  static void ExpectFigures(const CTacticBase& tactic, unsigned row, const SFigures& want) {
    EXPECT_EQ(BreakEvens(tactic, row), want.breakEvens);
    EXPECT_EQ(tactic.GetMaxProfit(row), want.maxProfit);
    EXPECT_EQ(tactic.GetMaxLost(row), want.maxLost);
    int flag = -1;
    EXPECT_EQ(tactic.GetPremium(row, flag), want.premium);
    EXPECT_EQ(flag, want.premiumFlag);
    EXPECT_EQ(tactic.GetMargin(row), want.margin);
  }
  static LONG Payoff(const CTacticBase& tactic, unsigned row, LONG price) {
    LONG payoff = 0;
    EXPECT_EQ(tactic.GetPayoffAtExpiry(row, price, payoff), 1);
    return payoff;
  }

  // The number was written in red, centred in the box.
  static void ExpectNumberIn(const CImage& image, LONG number, RECT box) {
    CString text;
    text.Format("%d", static_cast<int>(number));
    const Platform::Recording recording = Platform::GetBitmapRecording(static_cast<HBITMAP>(image));
    const Platform::RecordedText* drawn = recording.FindText(text.GetString());
    ASSERT_NE(drawn, nullptr) << text.GetString();
    EXPECT_EQ(drawn->color, RGB(255, 0, 0));
    const LONG x = (drawn->bounds.left + drawn->bounds.right) / 2, y = (drawn->bounds.top + drawn->bounds.bottom) / 2;
    EXPECT_NEAR(x, (box.left + box.right) / 2, 1) << text.GetString();
    EXPECT_NEAR(y, (box.top + box.bottom) / 2, 1) << text.GetString();
  }
  // Points the public folder at an installation without the strategy pictures.
  void UseFolderWithoutPictures() {
    VeskTest::WriteFile(PathIn("install/etc/readme.txt"), "x");
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("install").c_str()));
  }

  unsigned sector = 0;

 private:
  CVeskCommodityGroup* m_options = nullptr;
  uint32_t m_serial = 0;
  uint32_t m_optionSerial = 0;
};
