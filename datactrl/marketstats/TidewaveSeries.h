// The curves of the bid/ask cumulative charts: for one order-book history, kind and jump tick,
// the bid, ask and trade points of all six chart types in one pass, with their times and range,
// and the one-hour window of the 15-second view. The charts of one panel share a cache, so a
// trigger relayed to all three builds the curves once. UI thread; the cache is owned by the
// panel (or the first chart) and outlives no chart that reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace VeskDataGroup {
class CMarketEntrustFullData;
}

namespace TidewaveSeries {

constexpr int kChartTypeCount = 6;
// X slots per jump tick (1: one hour of 10-second slots, 4: minutes, 20: five minutes); 0 for
// another jump tick.
int Capacity(int jumpTick);
int SecondsPerSlot(int jumpTick);
inline bool IsJumpTick(int jumpTick) { return jumpTick == 1 || jumpTick == 4 || jumpTick == 20; }

// The window of the 15-second view, packed times; a fresh chart starts at 0.
struct SWindow {
  long start = 0;
  long end = 0;
  bool operator==(const SWindow&) const = default;
};
// Recomputes the window around `t` on the half-hour boundaries (in query mode or when `t` is an
// hour or more past the start); otherwise only the end follows `t`.
void GetTimeBetween(long t, bool queryMode, SWindow& window);
// The window for the newest element: left where paging put it in query mode.
void GetStartEndTime(long lastTime, bool queryMode, SWindow& window);

// The three curves of one chart type, in the order bid, ask, trade.
struct SCurves {
  std::vector<long> bid, ask, trade;
};

struct SBuilt {
  // false when there is no record; true with no curves when the history is empty.
  bool hasRecord = false;
  // false when the first real element has another kind: nothing is drawn and the chart keeps
  // its point count and range.
  bool kindMatches = false;
  std::vector<long> times;
  SCurves curves[kChartTypeCount];
  // Per chart type, starting from 0 so that 0 is always inside.
  long maximum[kChartTypeCount] = {};
  long minimum[kChartTypeCount] = {};
  SWindow window;  // the window the points were taken from (15-second view)
};

// Builds every chart type of `record` (may be null) for `kind` and `jumpTick`; in the 15-second
// view `window` is moved for the last element first.
void Build(const VeskDataGroup::CMarketEntrustFullData* record, int kind, int jumpTick, bool queryMode,
           SWindow& window, SBuilt& built);

// The curves of the last build, kept while the record's change count, the kind, the jump tick and
// the window stay the same.
class CCache {
 public:
  // The built curves for the chart's index history; the window is the chart's own and is moved
  // as Build moves it.
  const SBuilt& Get(uint32_t indexId, int kind, int jumpTick, bool queryMode, SWindow& window);
  int Builds() const { return m_builds; }

 private:
  struct SKey {
    const void* record = nullptr;
    uint64_t change = 0;
    int32_t size = -1;
    uint32_t indexId = 0;
    int kind = 0, jumpTick = 0;
    bool queryMode = false;
    SWindow window;
    bool operator==(const SKey&) const = default;
  };
  bool m_valid = false;
  SKey m_key;
  SWindow m_windowAfter;
  SBuilt m_built;
  int m_builds = 0;
};

}  // namespace TidewaveSeries
