#include "IntradayChartMath.h"

#include <algorithm>

namespace IntradayChart {

LONG PackMinutes(LONG minutes) { return ((minutes / 60) << 16) | ((minutes % 60) << 8); }

LONG MinutesOf(LONG packed) { return ((packed >> 16) & 0xFF) * 60 + ((packed >> 8) & 0xFF); }

void EstimateLimits(LONG reference, int upThousandths, int downThousandths, LONG& ceiling, LONG& floor) {
  ceiling = static_cast<LONG>(static_cast<double>(reference) / 1000.0 * upThousandths);
  floor = static_cast<LONG>(static_cast<double>(reference) / 1000.0 * downThousandths);
}

LONG ExtendedCloseTime(LONG closePacked, LONG postCloseMinutes) {
  return PackMinutes(MinutesOf(closePacked) + std::max<LONG>(postCloseMinutes, 0));
}

LONG ShiftMinutes(LONG minutes, LONG offset) {
  LONG m = minutes + offset;
  if (m > kMinutesPerDay) m %= kMinutesPerDay;
  while (m < 0) m += kMinutesPerDay;
  return m;
}

LONG CTimeSlots::OpenSlot(LONG openMinutes, LONG margin) {
  LONG o = openMinutes;
  if (o % 30 != 0) o = std::min<LONG>(o + margin, 1439);
  return o / 30 * 30;
}

LONG CTimeSlots::CloseSlot(LONG closeMinutes, LONG margin, bool cutClose, ECloseSlot rule) {
  LONG c = closeMinutes;
  if (c % 30 == 0) return c;
  if (rule == ECloseSlot::International) {
    const LONG moved = c < margin ? 0 : c - margin;
    LONG slot = moved / 30 * 30;
    if (moved % 30 > margin) slot += 30;
    return slot;
  }
  if (cutClose)
    c = std::min<LONG>(c + margin, kMinutesPerDay);
  else
    c = c < margin ? 0 : c - margin;
  return c / 30 * 30;
}

CTimeSlots::SRange CTimeSlots::Count(LONG openMinutes, LONG closeMinutes, bool add, bool cutClose, LONG margin,
                                     ECloseSlot rule) {
  const LONG m = std::max<LONG>(margin, 15);
  const LONG o = OpenSlot(openMinutes, m);
  const LONG c = CloseSlot(closeMinutes, m, cutClose, rule);
  for (int i = 0; i < kSlotCount; ++i)
    if (i * 30 == o || i * 30 == c) m_counts[i] += add ? 1 : -1;
  LONG first = o, last = c;
  int lo = -1, hi = -1;
  for (int i = 0; i < kSlotCount; ++i)
    if (m_counts[i] > 0) {
      if (lo < 0) lo = i;
      hi = i;
    }
  if (lo >= 0) first = lo * 30, last = hi * 30;
  return {std::max<LONG>(first - m, 0), std::min<LONG>(last + m, 1439)};
}

int CTimeSlots::CountAt(LONG minutes) const {
  return minutes % 30 == 0 && minutes >= 0 && minutes / 30 < kSlotCount ? m_counts[minutes / 30] : 0;
}

static SLabel MakeLabel(LONG minutes) {
  CString text;
  text.Format("%02d", static_cast<int>(minutes / 60));
  return {minutes, text, minutes % 60 != 0};
}

std::vector<SLabel> TimeLabels(LONG first, LONG last, LONG offsetMinTick, bool exactOffset) {
  std::vector<SLabel> labels;
  if (offsetMinTick == 0) {
    for (LONG m = (first + 29) / 30 * 30; m <= last; m += 30) labels.push_back(MakeLabel(m));
    return labels;
  }
  LONG m = exactOffset ? offsetMinTick : (offsetMinTick + 14) / 15 * 15;
  for (; m < kMinutesPerDay; m += 30) labels.push_back(MakeLabel(m));
  for (m = 0; m <= last + offsetMinTick - kMinutesPerDay; m += 30) labels.push_back(MakeLabel(m));
  return labels;
}

std::vector<SGridLine> TimeGridLines(LONG first, LONG last, LONG offsetMinTick, bool international) {
  std::vector<SGridLine> lines;
  const LONG start = first / 30 * 30;
  if (international && last < start) return lines;
  const bool inverted = international && start == 0 && offsetMinTick != 0 && offsetMinTick % 60 != 0;
  for (LONG m = start; m <= last; m += 30) {
    const bool half = m % 60 != 0;
    lines.push_back({m, (half != inverted) ? TRUE : FALSE});
  }
  return lines;
}

int GridStepsForHeight(int height) {
  if (height < 121) return 1;
  if (height < 181) return 2;
  if (height < 251) return 3;
  return 4;
}

std::vector<LONG> GridPrices(LONG displayMin, LONG displayRef, LONG displayMax, int steps,
                             const NearestPrice& nearest) {
  const int k = std::max(steps, 1);
  std::vector<LONG> prices{displayMin};
  auto half = [&](LONG from, LONG to, int direction) {
    const LONG step = (to - from) / k;
    bool any = false;
    LONG previous = 0;
    for (int j = 1; j < k; ++j) {
      LONG price = from + j * step, onTick = price;
      if (!nearest || !nearest(price, direction, onTick)) onTick = price;
      if (any && onTick == previous) continue;
      prices.push_back(onTick);
      previous = onTick, any = true;
    }
  };
  half(displayMin, displayRef, 1);
  prices.push_back(displayRef);
  half(displayRef, displayMax, 0);
  prices.push_back(displayMax);
  return prices;
}

int TextDirection(bool high, int xLessU, int y, const SHighLowRule& rule) {
  if (!high) return 1;
  if (y >= rule.belowFromY) return 0;
  return xLessU > rule.arrowBeforeUpTo ? 2 : 3;
}

int64_t RoundVolumeTop(int64_t volume) {
  if (volume <= 0 || volume % 120 == 0) return volume;
  return (volume / 120 + 1) * 120;
}

LONG CStockAverage::Add(LONG close, int64_t volume, LONG reference) {
  if (volume != 0) {
    m_sum += close;
    ++m_count;
    m_mean = m_sum / static_cast<double>(m_count);
  }
  return m_mean == 0 ? reference : static_cast<LONG>(m_mean);
}

LONG CInternationalAverage::Add(LONG close) {
  if (m_index == 0 || m_mean == 0)
    m_mean = close;
  else
    m_mean += (close - m_mean) / static_cast<double>(m_index + 1);
  ++m_index;
  return static_cast<LONG>(m_mean);
}

bool RedrawNow(DWORD now, DWORD lastRedraw, DWORD interval, UINT tickTriggers, size_t items) {
  return now - lastRedraw > interval || tickTriggers < 2 * items;
}

}  // namespace IntradayChart
