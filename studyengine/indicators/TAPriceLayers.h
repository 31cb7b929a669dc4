// The price layers the price panes share (candlestick main chart, Bollinger band, channel line,
// SAR): the candles, the page's turning highs and lows with their price labels, the close as the
// drawing objects' flag point, the tick-snapped price grid step and the ex-dividend marks. Free
// functions over a price pane's public state, with the per-pane differences as parameters. UI
// thread.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "CTAPriceIndicatorBase.h"

class CVeskSetting;

namespace TAPriceLayers {

// A page's turning points by slot in slot order, +1 high, -1 low, read like a map of slot to
// kind. Held flat: a page has thousands, and a node each cost more than finding them.
class CSlotKinds {
 public:
  using const_iterator = std::vector<std::pair<int, int>>::const_iterator;
  const_iterator begin() const { return m_vecPoints.begin(); }
  const_iterator end() const { return m_vecPoints.end(); }
  size_t size() const { return m_vecPoints.size(); }
  bool empty() const { return m_vecPoints.empty(); }
  void clear() { m_vecPoints.clear(); }
  size_t count(int slot) const;
  // The kind of `slot`; std::out_of_range when it is no turning point.
  int at(int slot) const;
  // Adds `slot`, past every slot held.
  void Append(int slot, int kind) { m_vecPoints.emplace_back(slot, kind); }
  // Appends the slots from `firstSlot` on whose kind in `kinds` is not 0, past every slot held.
  void AppendKinds(int firstSlot, const int8_t* kinds, size_t count);
  // Sets the kind of `slot`; kind 0 removes it.
  void Set(int slot, int kind);

 private:
  std::vector<std::pair<int, int>> m_vecPoints;
};

// The page's turning points: +1 high, -1 low by page slot; the slots of the highest high and the
// lowest low (-1: none).
struct STurningPoints {
  CSlotKinds points;
  int highSlot = 0;
  int lowSlot = 0;
  // Per page slot, the last slot its classification looked at (-1: no record), and the widest
  // label window of the page: what a live tick of the newest bar must classify again.
  std::vector<int> reach;
  int widest = 0;
};

// How many bars on each side a turning point must beat for a label of `text`.
int LabelWindowBars(const CTAPriceIndicatorBase& pane, const CString& text);
// +1 when page slot `slot` is a turning high, -1 a turning low, else 0.
int ClassifyTurningPoint(const CTAPriceIndicatorBase& pane, long slot);
// The highest high and the lowest low of records [from, to] that have a close, asked of the
// turning points' pass over the page's records (which reads them anyway): `given` when the pass
// gave them, `found` when one of them has a close.
struct STradedExtremes {
  long from = 0;
  long to = -1;
  bool given = false;
  bool found = false;
  long high = 0;
  long low = 0;
};
// Fills `tp` for the page. A page without a high (low) turning point keeps the earlier slot when
// `keepEarlierSlots`, else sets it to -1. With `traded`, its records' extremes too where the
// pass reads all of them.
void FindTurningPoints(const CTAPriceIndicatorBase& pane, STurningPoints& tp, bool keepEarlierSlots,
                       STradedExtremes* traded = nullptr);
// The same result after a live tick that changed only the record on page slot `newestSlot`, the
// page and its pitch as they were when `tp` was filled: only the slots whose windows reach it
// are classified again.
void UpdateTurningPointsForNewest(const CTAPriceIndicatorBase& pane, STurningPoints& tp, long newestSlot,
                                  bool keepEarlierSlots);
// The box of a price label of `value` on page slot `slot`, kept inside the data rectangle.
CRect GetLabelBox(CTAPriceIndicatorBase& pane, CDC* dc, long slot, long value);
// The price labels of the turning points (with the range high/low price mode), in the DC's font,
// kept clear of `drawnBefore` (marks already on the pane).
void DrawHighLowLabels(CDC* dc, CTAPriceIndicatorBase& pane, const STurningPoints& tp, COLORREF highColour,
                       COLORREF lowColour, const std::vector<CRect>& drawnBefore = {});
// One candle per page bar with a nonzero open and close; colours rising, falling, unchanged.
void DrawCandles(CTAPriceIndicatorBase& pane, CDC* dc, const COLORREF colours[3], int keepSpace, int halfLog);
// A candle's or a tower's body from `y0` to `y1`, `left` to `right`, in the selected pen and
// brush: a level line where the two meet.
void DrawBody(CDC* dc, long left, long right, long y0, long y1);
// The close of record `index` as a screen point; 0 (point untouched) outside the records.
int GetClosePoint(CTAPriceIndicatorBase& pane, long index, CPoint& point);
// `value` snapped to the commodity's ticks; `flag` 1 when cut down to whole price units.
long AdjustGridStep(const CTAPriceIndicatorBase& pane, long value, int& flag);
// The arrows under the ex-dividend bars of the page (palette colour 306); with `topMark` also
// the mark at the range top in palette colour 326.
void DrawExDividendMarks(CTAPriceIndicatorBase& pane, CDC* dc, bool topMark);
// The Bollinger bands of the page (0 middle, 1 upper, 2 lower), one element per slot whose
// record is not past the last: the rounded mean of `period` closes and the mean offset by the
// multiples of the population deviation, which is taken around the rounded mean. `bandMax` and
// `bandMin` widen to the highest upper and lowest lower value. `closeSums` are the pane's kept
// sums of the closes.
void CalcBollingerBands(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& closeSums, int period, double upper, double lower,
                        TAValueSeries bands[3], long& bandMax, long& bandMin);
// The extremes of the bands' slots other than `apart` (the newest record's slot, -1 none), for
// a live tick that rewrites only that slot: `othersMax` and `othersMin` widen as `bandMax` and
// `bandMin` do, passing over the slots whose middle is the no-value mark when `noMiddlePassed`.
struct SBandsApart {
  long apart = -1;
  bool noMiddlePassed = false;
  long othersMax = 0;
  long othersMin = 0x7FFFFFFF;
};
// CalcBollingerBands, with the extremes of the other slots found in the same pass.
void CalcBollingerBands(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& closeSums, int period,
                        double upper, double lower, TAValueSeries bands[3], long& bandMax, long& bandMin,
                        SBandsApart& others);
// CalcBollingerBands into a map by band number, reusing the map's storage; `bandMax` and
// `bandMin` start afresh, and a band without values is left out of the map.
void CalcBollingerBandMap(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& closeSums, int period,
                          double upper, double lower, std::map<int, TAValueSeries>& bands, long& bandMax, long& bandMin,
                          SBandsApart& others);
// The query rows of the bands on slot `q`, upper, middle and lower (a band without a value there
// left out): each in its band's colour (`argb` by band number) and label, with its value in
// `valueDot` decimals and its direction from the slot before.
void AppendBandItems(const std::map<int, TAValueSeries>& bands, const uint32_t argb[3], const CString labels[3], long q,
                     long valueDot, std::vector<STACaptionItem>& items);
// The band period (`periodKey` of `section`; `fallback` when missing or below 1) and the band
// widths ("BBand_UpPercent" and "BBand_DownPercent", in tenths) from the parameter file.
void LoadBandParameters(CVeskSetting& setting, const char* section, const char* periodKey, int fallback, int& period,
                        float& upper, float& lower);
// The three bands of record `record` alone, as CalcBollingerBands gives them for its slot;
// false when its window starts before the first record.
bool CalcBollingerSlot(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& closeSums, int period,
                       double upper, double lower, long record, int32_t values[3]);
// The middle, upper and lower band of one window from its mean, rounded mean and the sum of the
// squared deviations of its closes around the rounded mean: the deviation in long doubles.
void BollingerBandsOf(double mean, long rounded, __int128 deviations, int period, double upper, double lower,
                      int32_t values[3]);
// The highest high and the lowest low of bars[0, count) that have a close into `high` and
// `low` (left as they are when none has); false when none has.
bool WidenByTradedBars(const _StTa* bars, size_t count, long& high, long& low);
// `high` widens by upper[0, count) and `low` by lower[0, count), passing over the slots whose
// middle is the no-value mark when `middle` is given (both starting within 32 bits); true when
// a slot was passed over.
bool WidenByBands(const int32_t* middle, const int32_t* upper, const int32_t* lower, size_t count, long& high,
                  long& low);
// The x of the centre of page slot `slot` as the price layers compute it.
long SlotCentreX(const CTAPriceIndicatorBase& pane, long slot);

}  // namespace TAPriceLayers
