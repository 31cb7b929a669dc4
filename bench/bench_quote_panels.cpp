// links: KorvixProgramCore KorvixPanelKinds KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskConfig VeskUtilityLib
// The sector quote panels in a frame of the program: (1) 5,000 trades spread over the 150 stocks of
// a sector shown by its panel in the frame's pane (status bar and market strip live), handled and
// painted, beside the field library's quotation report taking the same trades over the same list
// in a window of the same size; (2) '/' from one sector panel to the next until the new panel's
// first page is painted, beside creating a quote report over the same 150 stocks and painting
// its first page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "FrameBenchSupport.h"
#include "CKorvixQuotaReport.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskQuotationReport.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixSectorQuotePanels.h"
#include "QuietDataLibSession.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kQuotePanelBenchStocks = 150;
constexpr int kQuotePanelBenchTrades = 5000;

// A window that holds one child filling it, as a pane holds its panel.
class QuotePanelBenchHolder : public CWnd {};

struct SQuotePanelBenchMarket : FrameBench::SFrameMarket {
  std::vector<uint32_t> food;
  std::vector<uint32_t> plastics;

  SQuotePanelBenchMarket() {
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t serial = 0;
    const auto sector = [&](const char* code, const char* name, int first, std::vector<uint32_t>& ids) {
      uint32_t position = 0;
      CVeskCommodityGroup* group = groups->AddSectorGroup(code, eMarketTSE, &position, name);
      for (int i = 0; i < kQuotePanelBenchStocks; ++i) {
        const std::string symbol = std::to_string(first + i);
        CVeskCommodity* c = nullptr;
        repo->AddCommodity(eMarketTSE, static_cast<uint32_t>(eMarketTSE) | (++serial << 16), symbol.c_str(),
                           symbol.c_str(), symbol.c_str(), "", 2, &c);
        c->SetProperty(eCPSector, static_cast<LONG>(position));
        auto* data = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
        data->TradePrice = 1000 + i;
        data->TradeVolume = 10 + i;
        group->Add(c->GetCommodityID());
        ids.push_back(c->GetCommodityID());
      }
    };
    sector("002", "食品工業", 2000, food);
    sector("003", "塑膠工業", 4000, plastics);
    // About 40 report rows in the pane.
    OpenFrame(CRect(0, 0, 1000, 640));
  }

  CKorvixBaseView* Open(PanelId panel) {
    frame->OpenPanel(AFX_IDW_PANE_FIRST, panel, nullptr);
    Platform::AdvanceClockAndPump(clock, 20);
    return dynamic_cast<CKorvixBaseView*>(frame->GetPaneView());
  }
  // The trades of one round: one per update, spread over the list, all announced at once.
  void Trade(const std::vector<uint32_t>& ids, int round) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    for (int i = 0; i < kQuotePanelBenchTrades; ++i) {
      const uint32_t id = ids[static_cast<size_t>((i * 7) % kQuotePanelBenchStocks)];
      auto* data = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(
          VeskDataLib::QueryCommodity(id)->GetData(VeskDataGroup::eCommonPriceVolumeData));
      data->TradePrice = 1000 + (i + round) % 500;
      data->TradeVolume += 1;
      ::PostMessage(notify, WM_VESK_DATA_ARRIVED, id, MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 0xFFFFFF));
    }
    Platform::PumpUntilIdle();
  }
  CRect PaneSize() const {
    CRect client;
    frame->GetPaneView()->GetClientRect(&client);
    return client;
  }
};

SQuotePanelBenchMarket& QuotePanelBench() {
  static SQuotePanelBenchMarket market;
  return market;
}

void SectorPanelTakesTrades(benchmark::State& state) {
  SQuotePanelBenchMarket& market = QuotePanelBench();
  auto* panel = dynamic_cast<CKorvixQuotationPanel*>(market.Open(CKorvix_1_1_2_Panel::kPanelId));
  if (!panel) {
    state.SkipWithError("the sector panel did not open");
    return;
  }
  int round = 0;
  for (auto _ : state) market.Trade(market.food, ++round);
  state.counters["rows_visible"] = panel->GetReport().GetCountPerPage();
  state.counters["pages"] = panel->GetReport().GetDMTotalPageCount();
  state.SetItemsProcessed(state.iterations() * kQuotePanelBenchTrades);
}

void FieldReportTakesTrades(benchmark::State& state) {
  SQuotePanelBenchMarket& market = QuotePanelBench();
  auto* panel = dynamic_cast<CKorvixQuotationPanel*>(market.Open(CKorvix_1_1_2_Panel::kPanelId));
  if (!panel) {
    state.SkipWithError("the sector panel did not open");
    return;
  }
  const CRect pane = market.PaneSize();
  // The panel's columns, so that both draw the same cells.
  std::vector<CVeskQuotationReport::enumFieldType> fixed(panel->GetReport().GetFixedColumn().begin(),
                                                         panel->GetReport().GetFixedColumn().end());
  std::vector<CVeskQuotationReport::enumFieldType> floating(panel->GetReport().GetFloatColumn().begin(),
                                                            panel->GetReport().GetFloatColumn().end());
  std::vector<CVeskQuotationReport::enumFieldType> all = fixed;
  all.insert(all.end(), floating.begin(), floating.end());
  // The panel goes: only the report takes the trades.
  market.Open(0);
  // The panel's pane is left as it was; the report sits in a top-level window of the pane's size.
  QuotePanelBenchHolder holder;
  holder.CreateEx(0, AfxRegisterWndClass(0), "report", WS_POPUP | WS_VISIBLE, CRect(0, 0, pane.Width(), pane.Height()),
                  nullptr, 0);
  CVeskQuotationReport report;
  report.Create(CRect(0, 50, pane.Width(), pane.Height()), &holder, 1);
  report.EnableUpdateHint(TRUE);
  report.SetTotalColumns(all);
  report.SetColumns(fixed, floating);
  report.SetCommodityGroup(std::vector<unsigned>(market.food.begin(), market.food.end()), TRUE);
  Platform::PumpUntilIdle();
  int round = 0;
  for (auto _ : state) market.Trade(market.food, ++round);
  state.SetItemsProcessed(state.iterations() * kQuotePanelBenchTrades);
  report.DestroyWindow();
  holder.DestroyWindow();
  Platform::PumpUntilIdle();
}

void SlashOpensTheNextSectorPanel(benchmark::State& state) {
  SQuotePanelBenchMarket& market = QuotePanelBench();
  CKorvixBaseView* view = market.Open(CKorvix_1_1_2_Panel::kPanelId);
  bool forward = true;
  for (auto _ : state) {
    MSG msg{view->GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(forward ? '/' : '<'), 0, 0, {0, 0}};
    view->PreTranslateMessage(&msg);
    // The show timer's tick, then the first page's paint.
    Platform::AdvanceClockAndPump(market.clock, 20);
    view = dynamic_cast<CKorvixBaseView*>(market.frame->GetPaneView());
    forward = !forward;
  }
  auto* panel = dynamic_cast<CKorvixQuotationPanel*>(view);
  state.counters["rows"] = panel ? static_cast<double>(panel->GetReport().GetShownList().size()) : 0;
}

void NewQuoteReportPaintsItsFirstPage(benchmark::State& state) {
  SQuotePanelBenchMarket& market = QuotePanelBench();
  market.Open(CKorvix_1_1_2_Panel::kPanelId);
  const CRect pane = market.PaneSize();
  QuotePanelBenchHolder holder;
  holder.CreateEx(0, AfxRegisterWndClass(0), "report", WS_POPUP | WS_VISIBLE, CRect(0, 0, pane.Width(), pane.Height()),
                  nullptr, 0);
  const std::vector<UINT> ids(market.plastics.begin(), market.plastics.end());
  for (auto _ : state) {
    CKorvixQuotaReport report;
    report.Create(CRect(0, 50, pane.Width(), pane.Height()), &holder, 1);
    report.SetCommodityByList(ids, TRUE);
    report.UpdateWindow();
    Platform::PumpUntilIdle();
    report.DestroyWindow();
  }
  holder.DestroyWindow();
  Platform::PumpUntilIdle();
}

}  // namespace

BENCHMARK(SectorPanelTakesTrades)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldReportTakesTrades)->Unit(benchmark::kMillisecond);
BENCHMARK(SlashOpensTheNextSectorPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(NewQuoteReportPaintsItsFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
