// links: VeskFuturesLib
// Payoff curves of the twelve option strategies: the payoff at expiry of one row over 10,000
// underlying prices, once as one curve call (legs read once) and once as 10,000 single-price
// calls (legs and option facts read per price, as a caller probing point by point would); and a
// rebuild of each strategy over a series of 101 strikes with calls and puts, with every row's
// break-even points. The options live in the data library's own repository.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>
#include <vector>

#include "COptionTacticFactory.h"
#include "CTacticBase.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"
#include "VeskDataHolder.h"

namespace {

constexpr int kPrices = 10000;

// Options at 9000 to 11000 every 20 points, calls and puts, one series.
struct SMarket {
  unsigned sector = 0;
  std::vector<uint32_t> options;
  SMarket() {
    CVeskDataHolder::CreateInstance();
    CVeskDataHolder::Instance()->Initialize();
    CVeskCommodityRepository& repo = *CVeskDataHolder::Instance()->GetRepository();
    CVeskCommodityGroupRepository& groups = *CVeskDataHolder::Instance()->GetGroupRepository();
    CommodityHelper::SetRepositories(&repo, &groups);
    CVeskCommodity* futures = nullptr;
    repo.AddCommodity(eMarketFUT, eMarketFUT | (1u << 16), "TXFL6", "TXFL6", "TXFL6", "", 0, &futures);
    CVeskCommodityGroup* group = groups.AddSectorGroup("TXO", eMarketTFO, &sector, "TXO");
    uint32_t serial = 2;
    for (LONG strike = 9000; strike <= 11000; strike += 20)
      for (LONG callPut : {'C', 'P'}) {
        char symbol[32];
        std::snprintf(symbol, sizeof symbol, "TXO%c%d", static_cast<char>(callPut), static_cast<int>(strike));
        CVeskCommodity* option = nullptr;
        const uint32_t id = eMarketTFO | (serial++ << 16);
        repo.AddCommodity(eMarketTFO, id, symbol, symbol, symbol, "", 1, &option);
        option->SetProperty(eCPStrikePrice, strike);
        option->SetProperty(eCPStrikePriceDot, static_cast<LONG>(0));
        option->SetProperty(eCPCallPut, callPut);
        option->SetProperty(eCPContractSerise, static_cast<LONG>(202612));
        option->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(50));
        option->SetProperty(eCPUnderlyingSymbol, "TXFL6");
        group->Add(id);
        options.push_back(id);
      }
  }
};

SMarket& Market() {
  static SMarket market;
  return market;
}

CTacticBase* BuildTactic(LONG identifier) {
  CTacticBase* tactic = COptionTacticFactory::Instance().CreateTactic(identifier);
  tactic->SetOptionSector(Market().sector);
  tactic->SetOptionSerise(202612);
  tactic->SetStrikeRange(11000, 9000);
  tactic->SetStrikePriceThreshold(10000);
  tactic->UpdateTacticCommodity();
  LONG price = 400;
  for (uint32_t id : Market().options) tactic->SetOptionTradePrcie(id, price += 7);
  return tactic;
}

std::vector<LONG> Prices() {
  std::vector<LONG> prices(kPrices);
  for (int i = 0; i < kPrices; ++i) prices[i] = 8000 + i * 4000 / kPrices;
  return prices;
}

void BM_PayoffCurve(benchmark::State& state) {
  CTacticBase* tactic = BuildTactic(static_cast<LONG>(state.range(0)));
  const std::vector<LONG> prices = Prices();
  std::vector<LONG> payoffs(kPrices);
  for (auto _ : state) {
    tactic->GetPayoffCurve(0, prices.data(), kPrices, payoffs.data());
    benchmark::DoNotOptimize(payoffs.data());
  }
  state.SetItemsProcessed(state.iterations() * kPrices);
  state.SetLabel(tactic->GetRuntimeClass()->m_lpszClassName);
  COptionTacticFactory::Instance().DestroyTactic(tactic);
}

void BM_PayoffPointByPoint(benchmark::State& state) {
  CTacticBase* tactic = BuildTactic(static_cast<LONG>(state.range(0)));
  const std::vector<LONG> prices = Prices();
  for (auto _ : state) {
    LONG sum = 0;
    for (LONG price : prices) {
      LONG payoff = 0;
      tactic->GetPayoffAtExpiry(0, price, payoff);
      sum += payoff;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPrices);
  COptionTacticFactory::Instance().DestroyTactic(tactic);
}

void BM_RebuildWithBreakEvens(benchmark::State& state) {
  CTacticBase* tactic = BuildTactic(static_cast<LONG>(state.range(0)));
  std::list<LONG> points;
  for (auto _ : state) {
    tactic->UpdateTacticCommodity();
    for (int row = 0; row < tactic->GetTacticCount(); ++row) tactic->GetPLBPoint(row, points);
    benchmark::DoNotOptimize(points);
  }
  state.counters["rows"] = tactic->GetTacticCount();
  COptionTacticFactory::Instance().DestroyTactic(tactic);
}

}  // namespace

BENCHMARK(BM_PayoffCurve)->DenseRange(810201, 810212);
BENCHMARK(BM_PayoffPointByPoint)->DenseRange(810201, 810212);
BENCHMARK(BM_RebuildWithBreakEvens)->DenseRange(810201, 810212);
BENCHMARK_MAIN();
