// What the tick lists of one commodity share: the real ticks of a bid/ask tick record, the sort
// key that puts after-midnight ticks of the evening sessions last, the price-volume map, the
// redraw throttle, the one-second wait for the reference price, the thumb scroll by pixels, the
// cross-line minute block and its frame. Used by the small, plain and international time-price
// reports and both price-volume reports, on the UI thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "EMarketType.h"
#include "VeskReportMessages.h"
#include "platform/Wnd.h"

namespace VeskDataGroup {
class CCommonAskBidPriceVolumeData;
class CCommonPassivatePriceVolumeData;
}  // namespace VeskDataGroup
class CVeskCommodity;
class CListCtrl;
class CDC;
class CPen;


namespace VolumeStatus {
// Raises a tick's volume status to its large-volume form (0 -> 3, 1 -> 5, 2 -> 6; 3, 5 and 6
// stay) and returns 1; any other status is left and 0 returned.
int MarkVolumeOver(int& status);
}  // namespace VolumeStatus

namespace VeskTickList {

constexpr LONG kNoValue = static_cast<LONG>(0x80000001);
constexpr LONG kMarketPrice = static_cast<LONG>(0x80000002);

// The real elements first..last of a tick record (placeholders at either end skipped; last <
// first when none is left). A leading placeholder counts only with `leadingDummy`.
struct SRange {
  int first = 0;
  int last = -1;
  bool Empty() const { return last < first; }
};
SRange RealTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData& record, bool leadingDummy = true);

// The after-hours futures markets and the overseas futures market run past midnight.
bool IsCrossDateMarket(EMarketType market);
// Seconds of the day, plus a day for ticks before the session's evening open, on those markets;
// the packed time itself on every other one.
LONG SortKey(LONG packedTime, bool crossDate, LONG openTime);

LONG MinuteOf(LONG packedTime);

// Orders items by key keeping equal keys in arrival order, as inserting each after the last
// item not greater would.
template <class T, class Key>
void StableOrder(std::vector<T>& items, Key key) {
  for (size_t i = 1; i < items.size(); ++i) {
    if (key(items[i]) < key(items[i - 1])) {
      std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
      return;
    }
  }
}

// Reference, ceiling, floor and open price of a commodity as its passive record last gave them.
struct SRefPrices {
  LONG reference = kNoValue;
  LONG ceiling = kNoValue;
  LONG floor = kNoValue;
  LONG open = kNoValue;
  void Reset() { *this = SRefPrices(); }
  void Take(const VeskDataGroup::CCommonPassivatePriceVolumeData& record);
  int Status(LONG price) const;
};

// What a time-price list takes from its commodity when one is set.
struct SCommodityScale {
  LONG dot = 0;
  LONG divisor = 1;
  LONG tradeUnit = 1;
  LONG openTime = 0;
  EMarketType market = eMarketNone;
  // Also sets the reference price; a trade unit of 0 reads as 1, and the open time stays where
  // the product has none.
  void Read(const CVeskCommodity& commodity, SRefPrices& prices);
};

// Text and background palette entries of a price status (0-6; 180/181 for any other).
void PriceStatusColors(int status, COLORREF& text, COLORREF& background);
// The same for a tick's volume status.
void VolumeStatusColors(int status, COLORREF& text, COLORREF& background);
// Colour kind of a price cell by its status: 6 at the limits, 7 flat or unknown, else 5.
int PriceColorKind(int status);

// Volume per price over the real ticks; zero-volume ticks add nothing. `lastPrice` is the
// last real tick's price, 0 without one.
struct SPriceVolumeMap {
  std::map<LONG, int64_t> volumes;
  LONG lastPrice = 0;
  void Build(const VeskDataGroup::CCommonAskBidPriceVolumeData& record);
};

// One redraw per interval at most, counted from the last paint; a change inside the interval arms
// one one-shot timer that carries the latest change. The interval is read at each request from the
// setting its user names (the time-price redraw time unless told otherwise).
class CRedrawThrottle {
 public:
  using IntervalSource = DWORD (*)();
  static DWORD TimePriceInterval();
  explicit CRedrawThrottle(UINT timerId, IntervalSource interval = &TimePriceInterval)
      : m_timerId(timerId), m_interval(interval) {}
  // TRUE: redraw now. Otherwise the timer is armed on `wnd` unless it already is.
  BOOL Request(CWnd* wnd);
  // The timer fired or a paint happened: disarms it; a paint also stamps the redraw time.
  void Fired(CWnd* wnd);
  void Painted(CWnd* wnd);
  UINT TimerId() const { return m_timerId; }
  BOOL Armed() const { return m_armed; }

 private:
  UINT m_timerId;
  IntervalSource m_interval;
  BOOL m_armed = FALSE;
  DWORD m_lastRequest = 0;
  DWORD m_lastRedraw = 0;
};

// Re-fetches the commodity's tick record after the reference wait, pinned and locked for the
// call: the reference falls back to the open price, then to 1000 for a newly listed stock.
// FALSE when the library has no such record.
BOOL RefetchAfterReferenceWait(uint32_t commodityId, SRefPrices& prices,
                               const std::function<void(const VeskDataGroup::CCommonAskBidPriceVolumeData&)>& deal);

// The thumb of either scroll bar turned into one LVM_SCROLL by pixels; FALSE for any other
// message (the caller passes it on).
BOOL ThumbScrollByPixels(CListCtrl* list, UINT message, WPARAM wParam, LRESULT& result);

// The list rows of the ticks of one minute, and where the list scrolls for the chart's cross
// line. `minuteOf(i)` is the minute of item i, items in time order; `newestOnTop` reverses
// rows. `jump` is VK_HOME ('$'), VK_END ('#'), -1 or anything else.
struct SCrossLineResult {
  bool found = false;
  int ensureRow = -1;        // the row to scroll into view last, -1 none
  int firstBlockRow = -1;    // scrolled into view first when found
  LONG newMinute = -1;       // a replacement cross-line minute, -1 none
};
SCrossLineResult LocateCrossLine(int count, const std::function<LONG(int)>& minuteOf, LONG minute, int jump,
                                 bool newestOnTop, int topIndex, int perPage);

// The frame around the rows of the cross-line minute: sides always, the top edge on the
// block's first row, the bottom edge (one pixel up) on its last.
void DrawMinuteBlockFrame(CDC* dc, CPen* pen, const RECT& rect, bool topEdge, bool bottomEdge);

// Row r of a list of `count` items shows item r, or count - 1 - r with the newest on top.
inline int ItemOfRow(int row, int count, bool newestOnTop) { return newestOnTop ? count - 1 - row : row; }

// Column widths kept in font units: a header width change stored as pixels / unit.
void StoreHeaderWidth(NMHDR* notify, std::vector<int>& units, int unitWidth);

}  // namespace VeskTickList

namespace VeskTickList {
// A palette entry's colour in the current palette.
COLORREF PaletteColor(uint32_t entry);
COLORREF LayoutColor(uint32_t item);
}  // namespace VeskTickList

struct _FIELDINDIRECT;
class CListCtrl;

namespace VeskTickList {

// A time cell (packed HHMMSS shown as HH:MM:SS, or HH:MM without seconds): centred, in the time
// colour on the layout's back colour.
void FillTimeCell(_FIELDINDIRECT& cell, LONG time, bool withSeconds);
// A price cell: price-status colours, the formatted price (trimmed with hideZero), right or
// centred, colour kind by status.
void FillPriceCell(_FIELDINDIRECT& cell, LONG price, int status, LONG dot, LONG divisor, BOOL hideZero, UINT format);
// A tick volume cell coloured by its volume status, raised to the large form when the volume
// in lots is over the alarm (never on the Shanghai and Shenzhen indices); the text is the
// undivided volume. Returns the colour kind used (4 raised, 3 plain).
int FillTickVolumeCell(_FIELDINDIRECT& cell, int64_t volume, int64_t lots, int volumeStatus, EMarketType market);
// Odd-lot markets draw the last three digits smaller and underlined.
void SetOddLotTail(_FIELDINDIRECT& cell, bool oddLots);

// Applies a cross-line lookup to the list: the block's first row, then the chosen row, scrolled
// into view.
void ScrollForCrossLine(CListCtrl& list, const SCrossLineResult& result);

}  // namespace VeskTickList

namespace VeskTickList {
// After the list drew a row: frames it when its minute is the cross-line minute and it is not
// under the header; `minuteOfRow` gives -1 outside the list.
void FrameCrossLineRow(CListCtrl& list, CPen* pen, const DRAWITEMSTRUCT& drawItem, long crossMinute,
                       const std::function<long(int row)>& minuteOfRow);
}  // namespace VeskTickList
