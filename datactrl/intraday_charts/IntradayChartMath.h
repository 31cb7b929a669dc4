// IntradayChartMath: the arithmetic the intraday charts share, kept free of windows so each rule
// can be checked alone: estimated limits, session end, the 30-minute slot counts that decide the
// time axis, axis labels and grid lines, international time shifts, grid prices, the placement
// of the high/low price texts, volume tops and the redraw throttle. Reentrant.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace IntradayChart {

constexpr LONG kNoPrice = static_cast<LONG>(0x80000001);
constexpr LONG kSpecialPrice = static_cast<LONG>(0x80000002);
constexpr LONG kMinutesPerDay = 1440;
constexpr int kSlotCount = 49;  // minute ticks 0, 30, ... 1440

inline bool IsSpecialPrice(LONG price) { return price == kNoPrice || price == kSpecialPrice; }
LONG PackMinutes(LONG minutes);   // packed time of a minute tick, second 0
LONG MinutesOf(LONG packed);      // minute tick of a packed time, second ignored

// Limits from the reference in thousandths, truncated toward zero.
void EstimateLimits(LONG reference, int upThousandths, int downThousandths, LONG& ceiling, LONG& floor);

// End of trading: the close plus the after-close minutes, counted in minutes.
LONG ExtendedCloseTime(LONG closePacked, LONG postCloseMinutes);

// A market time shifted by an offset in minutes: before midnight wraps to the previous day,
// past 1440 wraps to the next, and exactly 1440 stays the end of the session.
LONG ShiftMinutes(LONG minutes, LONG offset);

// How the close of a session is turned into its 30-minute slot.
enum class ECloseSlot { Stock, International };

// Per-slot counts of the sessions shown in one chart; the union decides the displayed axis.
class CTimeSlots {
 public:
  struct SRange {
    LONG first = 0;  // minute ticks, margins included
    LONG last = 0;
  };
  // Counts one session in (add) or out; the margin is at least 15 minutes.
  SRange Count(LONG openMinutes, LONG closeMinutes, bool add, bool cutClose, LONG margin, ECloseSlot rule);
  int CountAt(LONG minutes) const;

  static LONG OpenSlot(LONG openMinutes, LONG margin);
  static LONG CloseSlot(LONG closeMinutes, LONG margin, bool cutClose, ECloseSlot rule);

 private:
  std::array<int, kSlotCount> m_counts{};
};

struct SLabel {
  LONG minutes;
  CString text;  // the hour, "%02d"
  BOOL bHalfHour;
};
// One label every 30 minutes over the axis. With a midnight offset the labels run from the
// offset (rounded up to 15 unless `exactOffset`) to midnight, then on from 00.
std::vector<SLabel> TimeLabels(LONG first, LONG last, LONG offsetMinTick, bool exactOffset);

struct SGridLine {
  LONG minutes;
  BOOL bHalfHour;
};
// One line every 30 minutes from `first` rounded down; the international form skips an empty
// range and flags whole axis hours when the axis starts on a real half hour.
std::vector<SGridLine> TimeGridLines(LONG first, LONG last, LONG offsetMinTick, bool international);

// Steps per half of the price grid for the height of the price rectangle.
int GridStepsForHeight(int height);

// The grid prices from the bottom through the reference to the top; `nearest` puts a price on a
// valid tick (direction 0 down, 1 up) and returns false when it cannot.
using NearestPrice = std::function<bool(LONG price, int direction, LONG& out)>;
std::vector<LONG> GridPrices(LONG displayMin, LONG displayRef, LONG displayMax, int steps, const NearestPrice& nearest);

// Where a high or low price text goes: 0 "↓" above a high, 1 "↑" below a low, 2 the price then
// "→", 3 "←" then the price. The thresholds differ per chart.
struct SHighLowRule {
  int belowFromY = 50;      // a high at or below this y gets the arrow above it
  int arrowBeforeUpTo = 100;  // beside the point: "←" first while x − u is not above this
};
int TextDirection(bool high, int xLessU, int y, const SHighLowRule& rule);

// The largest minute volume rounded up to a multiple of 120.
int64_t RoundVolumeTop(int64_t volume);

// Running means of the average-price line.
class CStockAverage {  // sum / count of the closes of minutes with volume
 public:
  LONG Add(LONG close, int64_t volume, LONG reference);
 private:
  double m_sum = 0;
  int64_t m_count = 0;
  double m_mean = 0;
};
class CInternationalAverage {  // mean + (close − mean) / (i + 1) over every period
 public:
  LONG Add(LONG close);
  void Skip() { ++m_index; }  // a period without a price still counts
 private:
  double m_mean = 0;
  int64_t m_index = 0;
};

// Redraw now or wait for the timer: now when the interval has passed since the last redraw or
// fewer than two tick triggers per item came since the registration.
bool RedrawNow(DWORD now, DWORD lastRedraw, DWORD interval, UINT tickTriggers, size_t items);

}  // namespace IntradayChart
