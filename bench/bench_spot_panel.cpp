// links: KorvixProgramCore KorvixPanelKinds KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskConfig VeskUtilityLib
// The volume-price chart 7_1_1 in a frame of the program over 500 listed stocks with their day's
// prices: (1) 500 Down steps through the last-viewed list of the 500 stocks, each handled by the
// panel (the virtual clock 80 ms on per key, the kind ignoring a key sooner than that after the
// last one) and painted with its six displays; (2) the same 500 stocks given straight to the six
// displays (`SetCommodityID`, the detail's `SetCtrlWndByMarket` first) and painted the same way.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "FrameBenchSupport.h"
#include "KorvixVolumePriceChartPanel.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kSpotPanelBenchStocks = 500;
constexpr int kSpotPanelBenchKeyGapMs = 80;

struct SSpotPanelBenchMarket : FrameBench::SFrameMarket {
  std::vector<uint32_t> stocks;

  SSpotPanelBenchMarket() {
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    for (int i = 0; i < kSpotPanelBenchStocks; ++i) {
      const std::string symbol = std::to_string(1101 + i);
      const std::string name = "股" + std::to_string(i);
      CVeskCommodity* c = nullptr;
      repo->AddCommodity(eMarketTSE, static_cast<uint32_t>(eMarketTSE) | (static_cast<uint32_t>(i + 1) << 16),
                         symbol.c_str(), name.c_str(), symbol.c_str(), "", 2, &c);
      if (!c) continue;
      const LONG reference = 5000 + 10 * i;
      c->SetProperty(eCPRefPrice, reference);
      auto* data = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
      data->TradePrice = reference + 50;
      data->TradeVolume = 1000 + static_cast<uint32_t>(i);
      data->TradeValue = 500000 + static_cast<uint32_t>(i) * 10;
      stocks.push_back(c->GetCommodityID());
    }
    OpenFrame(CRect(0, 0, 1280, 800));
  }
  // 7_1_1 on the first stock, its Up/Down list the 500 stocks.
  CKorvix_7_1_1_Panel* Open() {
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    settings.SetLastCommodityIDList(std::vector<unsigned>(stocks.begin(), stocks.end()));
    settings.SetLastCommodityID(stocks.front(), eMarketTSE);
    frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_7_1_1_Panel::kPanelId, nullptr);
    Platform::AdvanceClockAndPump(clock, 200);
    return dynamic_cast<CKorvix_7_1_1_Panel*>(frame->GetPaneView());
  }
  static void Paint(CWnd& panel) {
    panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
};

SSpotPanelBenchMarket& SpotPanelBench() {
  static SSpotPanelBenchMarket market;
  return market;
}

void SpotPanelStepsDown(benchmark::State& state) {
  SSpotPanelBenchMarket& market = SpotPanelBench();
  CKorvix_7_1_1_Panel* panel = market.Open();
  if (!panel || panel->GetShownCommodity() != market.stocks.front() || panel->GetUpDownList().size() < 2) {
    state.SkipWithError("7_1_1 did not open on the first of the stocks with them as its list");
    return;
  }
  int moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    panel->ChangeCommodity(market.stocks.front());
    state.ResumeTiming();
    moved = 0;
    for (int i = 0; i < kSpotPanelBenchStocks; ++i) {
      market.clock.Advance(kSpotPanelBenchKeyGapMs);
      const UINT before = panel->GetShownCommodity();
      panel->OnPanelKey(13);
      SSpotPanelBenchMarket::Paint(*panel);
      moved += panel->GetShownCommodity() != before;
    }
  }
  state.counters["steps_that_moved"] = moved;
  state.SetItemsProcessed(state.iterations() * kSpotPanelBenchStocks);
}

void SpotDisplaysGivenDirectly(benchmark::State& state) {
  SSpotPanelBenchMarket& market = SpotPanelBench();
  CKorvix_7_1_1_Panel* panel = market.Open();
  if (!panel) {
    state.SkipWithError("7_1_1 did not open");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kSpotPanelBenchStocks; ++i) {
      const UINT id = market.stocks[static_cast<size_t>(i)];
      panel->GetInfoBar().SetCommodityID(id);
      panel->GetCDP().SetCommodityID(id);
      panel->GetChart().SetCommodityID(id);
      panel->GetDetail().SetCtrlWndByMarket(eMarketTSE);
      panel->GetDetail().SetCommodityID(id);
      panel->GetFiveLevels().SetCommodityID(id);
      panel->GetAnalysis().SetCommodityID(id);
      SSpotPanelBenchMarket::Paint(*panel);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSpotPanelBenchStocks);
}

BENCHMARK(SpotPanelStepsDown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SpotDisplaysGivenDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
