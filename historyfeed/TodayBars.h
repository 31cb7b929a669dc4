// Today's bars of one period built from a commodity's tick list (one bar per elapsed period of
// the trading session for the minute periods, today's one bar for the longer ones), and the
// laying out of statistics rows against price bars. The history source uses them to merge live
// trading into the stores. CTodayBarBuilder keeps the bars of one (commodity, period) and takes
// in only the ticks added since its last update. UI thread; the builder belongs to its caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "EMarketType.h"
#include "HistoryPeriods.h"
#include "HistoryRecords.h"
#include "platform/WinTypes.h"

class CVeskCommodity;
class CMarStockHistoryDataMemory;
class CTAHistoryDataMemory;

namespace HistoryTodayBars {

// Tick times are packed times of day (hour << 16 | minute << 8 | second); volumes cumulative.
struct STickList {
  const LONG* times = nullptr;
  const int32_t* prices = nullptr;
  const int64_t* volumes = nullptr;
  size_t count = 0;
};

// The trading session in minutes of the day; a value the profiles do not give becomes 0 (open)
// or 1440 (close). 1 when both were given.
int GetSessionMinutes(EMarketType market, uint32_t commodityId, int32_t& open, int32_t& close);
// 0 when the minute of the day (minutes past 1440 count from midnight again) lies inside the
// day's non-trading interval (start < minute <= end), else 1.
int IsTradingMinute(EMarketType market, uint32_t commodityId, int32_t minute);
// Fills the bar from ticks [first, end); an empty range repeats the price before it, volume 0.
void FillBarFromTicks(size_t first, size_t end, EStdHistory type, const STickList& ticks, _StTa& bar);
// An after-hours futures bar in the evening part of its session carries the day offset to the
// regular session in its last byte; every other bar carries 0.
void MarkAfterHoursBar(const CVeskCommodity* commodity, _StTa& bar);
// All of today's bars of the period; 0 only when the commodity does not exist.
int BuildBarsFromTicks(uint32_t commodityId, EStdHistory type, EMarketType market, const STickList& ticks,
                       int32_t reference, std::vector<_StTa>& out);

// One statistics row per price bar, in bar order (a missing date gets a zero row); mode < 2 the
// margin rows, mode -1 or 2 the institutional rows.
void AlignStatisticsWithBars(CMarStockHistoryDataMemory& statistics, const CTAHistoryDataMemory& prices, int mode);
// Copies the nine institutional values of each date into the margin row of that date.
void MergeInstitutionalRows(CMarStockHistoryDataMemory& statistics);

}  // namespace HistoryTodayBars

// Keeps today's bars of one commodity and period current as its tick list grows: an update
// takes in the new ticks only (closed bars stay as built, the open bar is extended), so the work
// per tick does not grow with the length of the day. A tick list that shrank, another commodity,
// period or reference price starts over.
class CTodayBarBuilder {
 public:
  // 0 only when the commodity does not exist (the bars are then empty).
  int Update(uint32_t commodityId, EStdHistory type, EMarketType market, const HistoryTodayBars::STickList& ticks,
             int32_t reference);
  const std::vector<_StTa>& GetBars() const { return m_bars; }
  void Reset();

 private:
  struct SSession {
    const CVeskCommodity* commodity = nullptr;
    int32_t open = 0;
    int32_t close = 0;
    bool overnight = false;
    int32_t period = 0;
    bool minutes = false;
    uint8_t year = 0, month = 0, day = 0;
  };
  int32_t TickMinute(LONG packed) const;
  bool Begin(uint32_t commodityId, EStdHistory type, EMarketType market, const HistoryTodayBars::STickList& ticks,
             int32_t reference);
  // Builds the bar that ends at `end` from ticks [first, last) and appends it unless skipped.
  void AppendBar(int32_t end, size_t first, size_t last, const HistoryTodayBars::STickList& ticks, bool current);

  SSession m_session;
  uint32_t m_commodityId = 0xFFFFFFFFu;
  EStdHistory m_type = StdHistoryNone;
  EMarketType m_market = eMarketNone;
  int32_t m_reference = 0;
  bool m_started = false;
  size_t m_tickCount = 0;      // ticks taken in so far
  int32_t m_closedBars = 0;    // periods k = 1 .. m_closedBars are closed
  size_t m_openFirst = 0;      // first tick of the open bar
  size_t m_closedAppended = 0; // bars of m_bars that are closed
  // Running extremes of the open bar's ticks [m_openExtremesFirst, m_openScanned).
  size_t m_openExtremesFirst = SIZE_MAX;
  size_t m_openScanned = 0;
  int32_t m_openHigh = 0;
  int32_t m_openLow = 0;
  std::vector<_StTa> m_bars;
};
