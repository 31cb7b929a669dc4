// CTAIndicator_TLINE: the channel-line pane ("軌道線", section "TLINE"): the candles with a moving
// average of the close and a resistance and a support band a percentage above and below it,
// the page's turning highs and lows labelled, on its own price grid and axis with a vertical
// margin. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAPriceLayerPane.h"
#include "TAResultMapPane.h"

class CTAIndicator_TLINE : public TAResultMapPane<CTAPriceLayerPane, std::map<CString, TAValueSeries>> {
 public:
  CTAIndicator_TLINE();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  int GetAvg() const { return m_nAvg; }
  int GetTop() const { return m_nTop; }
  int GetBottom() const { return m_nBottom; }
  // The layout colour ("XGridText") and height in pixels of the date-tag marks.
  static constexpr uint32_t kDateTagMarkColor = 20;
  static constexpr int kDateTagMarkHeight = 5;
  // "平均線", "壓力%" and "支撐%", one element per page slot.
  const std::map<CString, TAValueSeries>& GetLines() const { return m_mapData; }

 private:
  // The average, resistance and support of record `record`, whose window starts at a record.
  void ChannelOf(long record, int32_t values[3]) const;
  void DrawLines(CDC* dc);
  // A short upright tick at the foot of the data area at each of the base's date-tag slots.
  void DrawDateTagMarks(CDC* dc);

  std::vector<int> m_vecParameter;
  std::vector<Gdiplus::ARGB> m_vecLineColor;
  int m_nAvg = 5;
  int m_nTop = 5;
  int m_nBottom = 5;
};
