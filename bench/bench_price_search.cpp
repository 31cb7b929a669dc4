// links: KorvixProgramCore KorvixPanelKinds KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskConfig VeskUtilityLib
// The price search panel 3_6_1 in a frame of the program over a market of 2,000 stocks (1,500
// listed, 500 OTC of which 300 are the convertible bonds of group "155"): (1) an answer naming
// all 2,000 handled by the panel, its report's first page painted; (2) the reference: the same
// 2,000 symbols looked up with QueryCommodityIDBySymbol and QueryCommodity, and the same list
// handed to the same report and its first page painted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "FrameBenchSupport.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixPriceSearchPanel.h"
#include "ServiceRecords.h"
#include "QuietDataLibSession.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kPriceSearchBenchListed = 1500, kPriceSearchBenchOTC = 500, kPriceSearchBenchBonds = 300;

struct SPriceSearchBenchMarket : FrameBench::SFrameMarket {
  PSC::SRankingList answer;

  SPriceSearchBenchMarket() {
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t position = 0;
    CVeskCommodityGroup* bonds = groups->AddSectorGroup("155", eMarketOTC, &position, "可轉債");
    uint32_t serial = 0;
    const auto add = [&](EMarketType market, const char* symbol) {
      CVeskCommodity* c = nullptr;
      repo->AddCommodity(market, static_cast<uint32_t>(market) | (++serial << 16), symbol, symbol, symbol, "", 2, &c);
      return c;
    };
    add(eMarketTSEI, "TSE");
    add(eMarketOTCI, "OTC");
    char symbol[16];
    for (int i = 0; i < kPriceSearchBenchListed + kPriceSearchBenchOTC; ++i) {
      const bool otc = i >= kPriceSearchBenchListed;
      std::snprintf(symbol, sizeof symbol, "%d", 10000 + i);
      CVeskCommodity* c = add(otc ? eMarketOTC : eMarketTSE, symbol);
      // The bonds are spread through the OTC part of the answer.
      if (otc && (i - kPriceSearchBenchListed) % 5 < 3) bonds->Add(c->GetCommodityID());
      answer.lines.push_back(symbol);
    }
    OpenFrame(CRect(0, 0, 1280, 800));
  }
  CKorvix_3_6_1_Panel* Open() {
    frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_3_6_1_Panel::kPanelId, nullptr);
    Platform::AdvanceClockAndPump(clock, 50);
    return dynamic_cast<CKorvix_3_6_1_Panel*>(frame->GetPaneView());
  }
};

SPriceSearchBenchMarket& PriceSearchBench() {
  static SPriceSearchBenchMarket market;
  return market;
}

// The panel opened on the frame; null, the run skipped, when it did not open.
CKorvix_3_6_1_Panel* OpenOrSkip(benchmark::State& state, SPriceSearchBenchMarket& market) {
  CKorvix_3_6_1_Panel* panel = market.Open();
  if (!panel) state.SkipWithError("the price search panel did not open");
  return panel;
}

void PriceSearchPanelHandlesAnAnswer(benchmark::State& state) {
  SPriceSearchBenchMarket& market = PriceSearchBench();
  CKorvix_3_6_1_Panel* panel = OpenOrSkip(state, market);
  if (!panel) return;
  const CString key = panel->CurrentQueryKey();
  market.answer.strKey = key;
  for (auto _ : state) {
    panel->SendMessage(25116, reinterpret_cast<WPARAM>(key.GetString()), reinterpret_cast<LPARAM>(&market.answer));
  }
  state.counters["rows"] = static_cast<double>(panel->GetReport().GetShownList().size());
  state.counters["bonds"] = static_cast<double>(VeskDataLib::GetSectorGroupCommodityIDCountByGroupSymbol("155"));
  if (panel->GetResultCount() != CKorvix_3_6_1_Panel::kMostShown) state.SkipWithError("the answer was not shown");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(market.answer.lines.size()));
}

void LookUpAndPaintTheSameList(benchmark::State& state) {
  SPriceSearchBenchMarket& market = PriceSearchBench();
  CKorvix_3_6_1_Panel* panel = OpenOrSkip(state, market);
  if (!panel) return;
  // The list the panel shows for this answer.
  const CString key = panel->CurrentQueryKey();
  market.answer.strKey = key;
  panel->SendMessage(25116, reinterpret_cast<WPARAM>(key.GetString()), reinterpret_cast<LPARAM>(&market.answer));
  const std::vector<UINT> shown = panel->GetReport().GetShownList();
  CKorvixQuotaReport& report = panel->GetReport();
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const CString& symbol : market.answer.lines) {
      const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
      found += VeskDataLib::QueryCommodity(id) != nullptr;
    }
    report.SetCommodityByList(shown, 1);
    report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  state.counters["rows"] = static_cast<double>(shown.size());
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(market.answer.lines.size()));
}

BENCHMARK(PriceSearchPanelHandlesAnAnswer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(LookUpAndPaintTheSameList)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
