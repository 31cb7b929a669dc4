// links: KorvixProgramCore KorvixPanelKinds KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskConfig VeskUtilityLib
// The sector bar panel 5_2_1 in a frame of the program over a listed market of sector indices:
// (1) 20,000 trade triggers over the subscribed commodities, half of them touching the traded
// volume or value, handled by the panel with its debounced repaint and the one repaint after the
// burst; (2) the bars' own recomputation called directly once per qualifying trigger.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "FrameBenchSupport.h"
#include "KorvixSectorBarPanel.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kSectorBarBenchTriggers = 20000;
constexpr int kSectorBarBenchExtraIndices = 40;

struct SSectorBarBenchMarket : FrameBench::SFrameMarket {
  std::vector<uint32_t> indices;

  SSectorBarBenchMarket() {
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    CVeskCommodityGroup* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(eMarketTSEI, "1", "指數");
    // The market index first (its identifier is the market's index identifier), then the
    // built-in sector group's indices and more of the market's indices.
    std::vector<std::string> symbols = {"^TSEWEI", "^TSENOE", "^IDX11", "^IDX12", "^IDX13", "^IDX14", "^IDX15",
                                        "^IDX16",  "^IDX17",  "^TCHEM", "^IDX18", "^IDX19", "^IDX20", "^IDX21",
                                        "^IDX22",  "^IDX23",  "^IDX25", "^IDX28", "^IDX26", "^IDX29", "^TBIO",
                                        "^IDX27"};
    for (int i = 0; i < kSectorBarBenchExtraIndices; ++i) symbols.push_back("^TSEX" + std::to_string(i));
    uint32_t serial = 0;
    for (const std::string& symbol : symbols) {
      CVeskCommodity* c = nullptr;
      repo->AddCommodity(eMarketTSEI, static_cast<uint32_t>(eMarketTSEI) | (serial++ << 16), symbol.c_str(),
                         symbol.c_str(), symbol.c_str(), "", 2, &c);
      c->SetProperty(eCPRefPrice, 10000 + static_cast<LONG>(serial));
      auto* data = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
      data->TradePrice = 10050 + static_cast<LONG>(serial * 3);
      data->TradeVolume = 1000 + serial;
      data->TradeValue = 500000 + serial * 10;
      group->Add(c->GetCommodityID());
      indices.push_back(c->GetCommodityID());
    }
    OpenFrame(CRect(0, 0, 1280, 800));
  }
  CKorvix_5_2_1_Panel* Open() {
    frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_5_2_1_Panel::kPanelId, nullptr);
    Platform::AdvanceClockAndPump(clock, 200);
    return dynamic_cast<CKorvix_5_2_1_Panel*>(frame->GetPaneView());
  }
  // The mask of the i-th trigger: every other one touches the traded volume or value.
  static uint32_t Mask(int i) {
    if (i % 2) return 1u << 5;
    return (i / 2) % 2 ? (1u << 18) : (1u << 3);
  }
};

SSectorBarBenchMarket& SectorBarBench() {
  static SSectorBarBenchMarket market;
  return market;
}

void SectorBarPanelTakesTriggers(benchmark::State& state) {
  SSectorBarBenchMarket& market = SectorBarBench();
  CKorvix_5_2_1_Panel* panel = market.Open();
  if (!panel || panel->GetSubscribedIDs().empty()) {
    state.SkipWithError("the sector bar panel did not open over the market");
    return;
  }
  const std::vector<uint32_t> ids = panel->GetSubscribedIDs();
  int repaintsAfterBurst = 0;
  for (auto _ : state) {
    const int before = panel->GetBarRepaintCount();
    for (int i = 0; i < kSectorBarBenchTriggers; ++i)
      panel->SendMessage(WM_VESK_DATA_TRIGGER, ids[static_cast<size_t>(i) % ids.size()],
                         MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, SSectorBarBenchMarket::Mask(i)));
    Platform::AdvanceClockAndPump(market.clock, 100);
    repaintsAfterBurst = panel->GetBarRepaintCount() - before;
  }
  state.counters["subscribed"] = static_cast<double>(ids.size());
  state.counters["repaints_per_burst"] = repaintsAfterBurst;
  state.SetItemsProcessed(state.iterations() * kSectorBarBenchTriggers);
}

void SectorBarsUpdatedDirectly(benchmark::State& state) {
  SSectorBarBenchMarket& market = SectorBarBench();
  CKorvix_5_2_1_Panel* panel = market.Open();
  if (!panel) {
    state.SkipWithError("the sector bar panel did not open");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kSectorBarBenchTriggers; ++i) {
      const uint32_t mask = SSectorBarBenchMarket::Mask(i);
      if (mask != (1u << 3) && mask != (1u << 18)) continue;
      panel->GetRiseFallBars().UpdateChart();
      panel->GetTradeBars().UpdateChart();
    }
  }
  state.SetItemsProcessed(state.iterations() * kSectorBarBenchTriggers);
}

BENCHMARK(SectorBarPanelTakesTriggers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SectorBarsUpdatedDirectly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
