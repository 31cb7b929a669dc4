// links: KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskUtilityLib
// The chip reports' hot paths. (1) The hot broker report handed a full market as the data
// library hands it (1,800 stocks of 40 brokers as the broker lists, then the 1,800 main-force
// rows), timed as the decoding thread waits on the two sends, beside copying the same two
// arrivals (the deques of byte records) alone: goal within 5x. (2) One page of a chip report
// painted cell by cell (40 rows of the foreign investment report's 9 columns) into a memory DC,
// beside plain DrawText of the same 360 texts into the same memory DC: goal within 2x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchHostWindow.h"
#include "CKorvixForeignInvestmentRpt.h"
#include "CKorvixHotBrokerBuySellRpt.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskMemDC.h"
#include "PaintBench.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ChipRecords.h"
#include "ServiceRecords.h"
#include "QuietDataLibSession.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "platform/Gdi.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "platform/Wnd.h"

namespace {

constexpr int kChipBenchStocks = 1800;
constexpr int kChipBenchBrokers = 40;
constexpr int kChipBenchDate = 20261217;

struct SChipBenchLibrary {
  SChipBenchLibrary() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    for (int i = 0; i < kChipBenchStocks; ++i) {
      char symbol[8];
      std::snprintf(symbol, sizeof symbol, "%d", 1000 + i);
      CVeskCommodity* stock = nullptr;
      CVeskDataHolder::Instance()->GetRepository()->AddCommodity(
          eMarketTSE, eMarketTSE | (static_cast<uint32_t>(i + 1) << 16), symbol, symbol, symbol, "", 2, &stock);
      symbols.emplace_back(symbol);
    }
  }
  ~SChipBenchLibrary() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  std::vector<CString> symbols;
};

using CChipBenchHost = CBenchHostWindow<900, 1200>;

// The two arrivals of a full market: each stock's brokers, then each stock's main-force row.
void MakeFullMarket(const SChipBenchLibrary& lib, PSC::SF9MarketData& brokers, PSC::SF9MarketData& mainForce) {
  std::deque<SStockBrokerList> lists;
  std::deque<SStockBuySellRow> rows;
  for (int i = 0; i < kChipBenchStocks; ++i) {
    SStockBrokerList& list = lists.emplace_back();
    list.strStockNo = lib.symbols[static_cast<size_t>(i)];
    uint32_t bought = 0, sold = 0;
    for (int b = 0; b < kChipBenchBrokers; ++b) {
      SBrokerBuySellRow row{};
      std::snprintf(row.szBrokerId, sizeof row.szBrokerId, "%03d", b);
      row.szBrokerId[3] = 'A';
      // Most brokers trade a few lots; one broker of every hundredth stock leads the market.
      row.nBuyVolume = static_cast<uint32_t>((i * 7 + b * 13) % 9) + (i % 100 == 0 && b == 3 ? 5000u : 0u);
      row.nSellVolume = static_cast<uint32_t>((i * 11 + b * 5) % 7) + (i % 100 == 50 && b == 5 ? 4000u : 0u);
      bought += row.nBuyVolume;
      sold += row.nSellVolume;
      list.brokers.push_back(row);
    }
    SStockBuySellRow row{};
    ChipRecords::PutSymbol(row.szStockNo, lib.symbols[static_cast<size_t>(i)]);
    row.nTotalVolume = static_cast<int32_t>(bought + sold);
    row.nBuyVolume = static_cast<int32_t>(bought);
    row.nSellVolume = static_cast<int32_t>(sold);
    rows.push_back(row);
  }
  ChipRecords::PutHeader(brokers, 4, kChipBenchDate, {kChipBenchDate});
  ChipRecords::PutBrokerLists(brokers, lists);
  ChipRecords::PutHeader(mainForce, 5, kChipBenchDate, {kChipBenchDate});
  ChipRecords::PutMainForceRows(mainForce, rows);
}

void BM_HotBrokerFullMarket(benchmark::State& state) {
  SChipBenchLibrary lib;
  CChipBenchHost host;
  CKorvixHotBrokerBuySellRpt report;
  report.Create(CRect(0, 0, 800, 600), &host, 1);
  report.SetSortEnable(1);
  report.ChangeBuySellType(0, 1);
  PSC::SF9MarketData brokers, mainForce;
  MakeFullMarket(lib, brokers, mainForce);
  for (auto _ : state) {
    state.PauseTiming();
    report.ChangeMarket(5, kChipBenchDate);  // a new request empties what the report holds
    state.ResumeTiming();
    report.SendMessage(WM_VESK_F9_DATA_IN, 5, reinterpret_cast<LPARAM>(&brokers));
    report.SendMessage(WM_VESK_F9_DATA_IN, 5, reinterpret_cast<LPARAM>(&mainForce));
  }
  state.counters["rows"] = report.GetRowCount();
  report.DestroyWindow();
}
BENCHMARK(BM_HotBrokerFullMarket)->Unit(benchmark::kMillisecond);

void BM_CopyFullMarketArrivals(benchmark::State& state) {
  SChipBenchLibrary lib;
  PSC::SF9MarketData brokers, mainForce;
  MakeFullMarket(lib, brokers, mainForce);
  for (auto _ : state) {
    std::deque<PSC::SF9Group> groups = brokers.groups4;
    std::deque<std::array<BYTE, 26>> rows = mainForce.items5;
    benchmark::DoNotOptimize(groups);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_CopyFullMarketArrivals)->Unit(benchmark::kMillisecond);

// A report with one page of 40 foreign-investment rows, its cells as the list paints them.
struct SChipBenchPage {
  SChipBenchLibrary lib;
  CChipBenchHost host;
  CKorvixForeignInvestmentRpt report;
  std::shared_ptr<Platform::WindowSurface> surface = Platform::CreateWindowSurface(900, 1200);
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xC41F));
  HDC dc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 900, 1200});
  std::vector<CRect> cells;
  std::vector<CString> texts;

  SChipBenchPage() {
    report.Create(CRect(0, 0, 900, 1200), &host, 2);
    report.ChangeMarket(5, kChipBenchDate);
    std::deque<OrderType::STA_TWT47D> rows;
    for (int i = 0; i < 40; ++i) {
      OrderType::STA_TWT47D row{};
      ChipRecords::PutSymbol(row.szStockNo, lib.symbols[static_cast<size_t>(i)]);
      row.nIssueVolume = 100000u + static_cast<uint32_t>(i);
      row.nInvestAvailRatio = static_cast<int16_t>(4000 + i);
      row.nShareholdingRatio = static_cast<int16_t>(1234 + i);
      row.nInvestAvailVolume = 5000u + static_cast<uint32_t>(i);
      row.nForeignNetBuySell = i * 37 - 500;
      row.nForeignHoldingVolume = 70000u + static_cast<uint32_t>(i);
      row.cStatus = ' ';
      rows.push_back(row);
    }
    PSC::SF9MarketData block;
    ChipRecords::PutHeader(block, 6, kChipBenchDate, {kChipBenchDate});
    ChipRecords::PutForeignRows(block, rows);
    report.SendMessage(WM_VESK_F9_DATA_IN, 5, reinterpret_cast<LPARAM>(&block));
    for (int row = 0; row < 40; ++row)
      for (int column = 0; column < 9; ++column) {
        cells.emplace_back(column * 100, row * 28, column * 100 + 100, row * 28 + 28);
        texts.push_back(report.GetCellText(row, column));
      }
  }
  ~SChipBenchPage() {
    report.DestroyWindow();
    Platform::DeleteSurfaceDC(dc);
  }
};

void BM_ChipReportPagePaint(benchmark::State& state) {
  SChipBenchPage page;
  const RECT client{0, 0, 900, 1200};
  PaintBench::TimeMemDCPaint(state, page.dc, page.owner, client, [&](CVeskMemDC& memory) {
    size_t cell = 0;
    for (UINT row = 0; row < 40; ++row)
      for (UINT column = 0; column < 9; ++column) {
        LPARAM unused = 0;
        page.report.OnVDrawCell(&memory, &page.cells[cell++], 0, row, column, unused);
      }
  });
}
BENCHMARK(BM_ChipReportPagePaint)->Unit(benchmark::kMillisecond);

void BM_PlainDrawTextPage(benchmark::State& state) {
  SChipBenchPage page;
  const RECT client{0, 0, 900, 1200};
  PaintBench::TimeMemDCPaint(state, page.dc, page.owner, client, [&](CVeskMemDC& memory) {
    CFont* old = memory.SelectObject(page.report.GetListFont());
    for (size_t cell = 0; cell < page.cells.size(); ++cell)
      memory.DrawText(page.texts[cell], &page.cells[cell], DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT);
    memory.SelectObject(old);
  });
}
BENCHMARK(BM_PlainDrawTextPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
