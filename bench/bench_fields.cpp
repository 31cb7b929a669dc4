// links: VeskFieldsLib VeskDataLib VeskUtilityLib
// One repaint's cells of a quote grid: 100 rows of 20 columns (trade price, tick volume, the
// best five prices and four levels of volumes) filled through GetFieldIndirect while a writer
// thread keeps updating the same records under their lock, as the quote decoder does. The
// reference in the same run: PriceFormatA of the same 2,000 values, with no record access.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskFieldFactory.h"
#include "IVeskDataHandler.h"
#include "NumberDisplayFormat.h"
#include "QuoteBenchSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskFieldIds.h"
#include "VeskFieldsClass.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

using namespace VeskFieldId;

constexpr int kRows = 100;
constexpr uint32_t kColumns[] = {
    PriceVolume::TradePrice, PriceVolume::TickVolume, BestFive::BestBidPrice1, BestFive::BestBidPrice2,
    BestFive::BestBidPrice3, BestFive::BestBidPrice4, BestFive::BestBidPrice5, BestFive::BestAskPrice1,
    BestFive::BestAskPrice2, BestFive::BestAskPrice3, BestFive::BestAskPrice4, BestFive::BestAskPrice5,
    BestFive::BestBidVolume1, BestFive::BestBidVolume2, BestFive::BestBidVolume3, BestFive::BestBidVolume4,
    BestFive::BestAskVolume1, BestFive::BestAskVolume2, BestFive::BestAskVolume3, BestFive::BestAskVolume4};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

struct SGrid {
  SGrid() {
    StartQuietDataLib();
    for (int i = 0; i < kRows; ++i) {
      char symbol[16];
      std::snprintf(symbol, sizeof symbol, "%04d", 1101 + i);
      CVeskCommodity* c = QuoteBench::AddPricedStock(static_cast<uint32_t>(i + 1), symbol);
      commons.push_back(static_cast<CCommonPriceVolumeData*>(c->CreateData(eCommonPriceVolumeData)));
      bests.push_back(static_cast<CBest5AskBidPriceVolumeData*>(c->CreateData(eBest5AskBidPriceVolumeData)));
      ids.push_back(c->GetCommodityID());
      Write(i, 0);
    }
    for (uint32_t type : kColumns) fields.push_back(CVeskFieldFactory::CreateFieldClass(type));
  }
  ~SGrid() {
    for (CVeskFieldsClass*& f : fields) CVeskFieldFactory::DestroyFieldClass(f);
    StopQuietDataLib();
  }
  // One decoder update of a row's two records, each under its lock.
  void Write(int row, int tick) {
    CCommonPriceVolumeData* r = commons[row];
    r->Lock();
    r->TradePrice = 9500 + (tick + row) % 1000;
    r->TickVolume = 1 + tick % 700;
    r->VolumeStatus = tick % 3;
    r->Unlock();
    CBest5AskBidPriceVolumeData* b = bests[row];
    b->Lock();
    int32_t* prices[] = {&b->BestBidPrice1, &b->BestBidPrice2, &b->BestBidPrice3, &b->BestBidPrice4, &b->BestBidPrice5};
    for (int k = 0; k < 5; ++k) *prices[k] = r->TradePrice - 5 * (k + 1);
    int32_t* asks[] = {&b->BestAskPrice1, &b->BestAskPrice2, &b->BestAskPrice3, &b->BestAskPrice4, &b->BestAskPrice5};
    for (int k = 0; k < 5; ++k) *asks[k] = r->TradePrice + 5 * (k + 1);
    b->BestBidVolume1 = b->BestAskVolume1 = 10 + tick % 90;
    b->Unlock();
  }
  std::vector<CCommonPriceVolumeData*> commons;
  std::vector<CBest5AskBidPriceVolumeData*> bests;
  std::vector<uint32_t> ids;
  std::vector<CVeskFieldsClass*> fields;
};

SGrid& Grid() {
  static SGrid grid;
  return grid;
}

// Keeps updating every row until stopped.
class CWriter {
 public:
  CWriter() : m_thread([this] {
    for (int tick = 0; !m_stop.load(std::memory_order_relaxed); ++tick) Grid().Write(tick % kRows, tick);
  }) {}
  ~CWriter() {
    m_stop = true;
    m_thread.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

void BM_RepaintCells(benchmark::State& state) {
  SGrid& grid = Grid();
  CWriter writer;
  _FIELDINDIRECT cell;
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row)
      for (CVeskFieldsClass* field : grid.fields) {
        cell.strText.Empty();
        cell.strUnit.Empty();
        cell.nTailLength = 0;
        field->GetFieldIndirect(grid.ids[row], &cell);
        benchmark::DoNotOptimize(cell.strText.GetString());
      }
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumnCount);
}
BENCHMARK(BM_RepaintCells)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reference: the formatter alone on the same 2,000 values, read without any lock.
void BM_PriceFormatSameValues(benchmark::State& state) {
  SGrid& grid = Grid();
  std::vector<int32_t> values;
  for (int row = 0; row < kRows; ++row) {
    const CBest5AskBidPriceVolumeData* b = grid.bests[row];
    const int32_t row20[kColumnCount] = {
        grid.commons[row]->TradePrice, int32_t(grid.commons[row]->TickVolume), b->BestBidPrice1, b->BestBidPrice2,
        b->BestBidPrice3, b->BestBidPrice4, b->BestBidPrice5, b->BestAskPrice1, b->BestAskPrice2, b->BestAskPrice3,
        b->BestAskPrice4, b->BestAskPrice5, b->BestBidVolume1, b->BestBidVolume2, b->BestBidVolume3,
        b->BestBidVolume4, b->BestAskVolume1, b->BestAskVolume2, b->BestAskVolume3, b->BestAskVolume4};
    values.insert(values.end(), row20, row20 + kColumnCount);
  }
  CString text;
  for (auto _ : state) {
    for (int32_t v : values) {
      VeskUtility::PriceFormatA(text, v, 2, 2, 100, 1);
      benchmark::DoNotOptimize(text.GetString());
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(values.size()));
}
BENCHMARK(BM_PriceFormatSameValues)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
