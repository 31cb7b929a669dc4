// CTAOscillatorPane: what the oscillator panes of the price bars share - the anti-aliased line
// between neighbouring page slots, and the dotted reference levels with their axis labels.
// UI thread; owned with its pane.
#pragma once

#include <map>
#include <vector>

#include "CTAPriceIndicatorBase.h"

class CVeskSetting;
namespace Gdiplus {
class Graphics;
class Pen;
}  // namespace Gdiplus

class CTAOscillatorPane : public CTAPriceIndicatorBase {
 public:
 protected:
  // One segment per pair of neighbouring slots that both have values; the value of slot i is
  // series[first + i].
  void DrawValueLine(CDC* dc, const TAValueSeries& series, long first, COLORREF colour);
  // The same from the first element on, scaled to `maximum`..`minimum` instead of the pane's range.
  void DrawValueLineOnRange(CDC* dc, const TAValueSeries& series, COLORREF colour, long maximum, long minimum);
  void DrawValueLines(CDC* dc, const std::map<unsigned, TAValueSeries>& lines, const std::vector<COLORREF>& colours);
  void DrawValueLines(CDC* dc, const std::map<CString, TAValueSeries>& lines, std::map<CString, COLORREF>& colours);
  // The start of a drawing: with `empty` only the empty caption line (nothing in the left
  // column) and false; else the axis values and true.
  bool BeginLines(CDC* dc, bool empty);
  // The query items, in the left column (laid out for `rowCount` rows, as DrawLeftInfoItems
  // takes them) or on the caption line.
  void DrawItems(CDC* dc, const std::vector<STACaptionItem>& items, int rowCount = -1);
  // A line pane's whole drawing: its lines, then on a valid query line one item a line, which
  // `item(key, series, slot, entry)` fills for the query slot (false leaves the line out).
  template <class Lines, class Colours, class Item>
  void DrawLinesWithItems(CDC* dc, const Lines& lines, Colours& colours, Item&& item, int rowCount = -1) {
    dc->SetBkMode(TRANSPARENT);
    if (!BeginLines(dc, lines.empty())) return;
    DrawValueLines(dc, lines, colours);
    std::vector<STACaptionItem> items;
    if (GetIsQueryLineValiad()) {
      for (const auto& [key, series] : lines) {
        STACaptionItem entry;
        if (item(key, series, m_nQueryLinePos, entry)) items.push_back(entry);
      }
    }
    DrawItems(dc, items, rowCount);
  }
  // The dotted lines and the centred axis labels of the reference levels.
  void DrawLevelLines(CDC* dc, const std::vector<long>& levels);
  void DrawLevelLabels(CDC* dc, const std::vector<long>& levels);
  // The common range of the line panes over every value of `series`: the extremes, a flat
  // range widened by 10 each side. False (and the range 100 to 0) when there is no value; the
  // caller then empties its lines.
  // After a live tick that changed only the newest record's slot (TakeTickPass), only that
  // slot is read and the extremes of the other slots kept from the last whole scan are used.
  bool CommonRange(const std::vector<const TAValueSeries*>& series);
  // The extremes CommonRange starts from, false when there is no value; after a live tick only
  // the newest record's slot is read, as there.
  bool PageExtremes(const std::vector<const TAValueSeries*>& series, long& high, long& low);
  // The extremes of a page's series but their newest record's slot at the last whole scan.
  struct SKeptExtremes {
    size_t seriesCount = 0;
    unsigned serial = 0;
    bool found = false;
    long high = 0;
    long low = 0;
  };
  // PageExtremes for a pane that takes more than one range of its page: each range keeps its
  // own, and `tick` is TakeTickPass() taken once for them all.
  bool PageExtremes(const std::vector<const TAValueSeries*>& series, SKeptExtremes& kept, bool tick, long& high,
                    long& low);
  // CommonRange over every line of `lines`, which are emptied when there is no value.
  void RangeOrClear(std::map<unsigned, TAValueSeries>& lines);
  void RangeOrClear(std::map<CString, TAValueSeries>& lines);
  // The y of a value on the pane's scale, without the half-log scale.
  long ValueY(long value) { return GetInRectY(value, m_bDrawKeepSpace, 0); }
  // The box of the caption line: 0 in the simple candlestick element, else 1.
  int CaptionBox() const { return GetIsSimpleKLineTA() ? 0 : 1; }
  // Whether the pane shows its values in the left column instead of the caption line.
  bool ShowsLeftRows() const { return m_eTAMode == OrderType::ETA_MODE_MAIN && m_bLeftKBarInfo; }
  int LeftRowsTop() const { return m_nTopOffset + m_nTextHeight + 2; }
  // The value text with the pane's decimals ("-" for 0).
  CString ValueText(long value) const;
  // `series`, one value per slot, as a line with `pen` from the right up to the first value
  // that is missing or off the scale.
  void DrawLineFromRight(Gdiplus::Graphics& graphics, Gdiplus::Pen& pen, const TAValueSeries& series);

 private:
  // The anti-aliased segments of DrawValueLine, `y` giving a value's height.
  template <class Y>
  void DrawSegments(CDC* dc, const TAValueSeries& series, long first, COLORREF colour, Y y);

  // The extremes of the slots other than the newest record's at the last whole scan.
  SKeptExtremes m_sRangeKept;
};

// The panes of up to three lines of the "period set" keys, one series per kept key.
class CTAPeriodLinesPane : public CTAOscillatorPane {
 public:
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void CalcRangerLimit() override { RangeOrClear(m_mapData); }
  void ClearDataContainer() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }
  // One series per line, one value per page slot.
  const std::map<unsigned, TAValueSeries>& GetSeries() const { return m_mapData; }

 protected:
  // The period set of `section` (default 5) from the parameter file.
  void LoadPeriodLines(const char* section, unsigned firstColour);
  // Called once by Calculate with the stale record it took: after a live tick that changed
  // only the newest record (PageHoldsForTick, every line whole), writes each line's value on
  // that record's slot with LineValueAt and gives true; else false and the caller calculates the
  // page whole.
  bool UpdateNewestSlotOnTick(long stale);
  // The value of line `line` on record `record` (a record the page shows).
  virtual int32_t LineValueAt(size_t line, long record) const {
    (void)line;
    (void)record;
    return TAValue::kNoValue;
  }

  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  std::map<unsigned, TAValueSeries> m_mapData;
};

// The panes whose lines are named.
class CTANamedLinesPane : public CTAOscillatorPane {
 public:
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void CalcRangerLimit() override { RangeOrClear(m_mapData); }
  void ClearDataContainer() override;

  const std::map<CString, TAValueSeries>& GetSeries() const { return m_mapData; }

 protected:
  // Called once by Calculate with the stale record it took: true after a live tick that changed
  // only the newest record (PageHoldsForTick, `lines` lines each whole), with that record's page
  // slot (-1 when not shown) in `slot`, the only one the caller then rewrites; else false and the
  // caller calculates the page whole.
  bool NewestSlotOnTick(long stale, const std::vector<int>& parameters, size_t lines, long& slot);

  std::map<CString, TAValueSeries> m_mapData;
};
