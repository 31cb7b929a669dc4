// CTAIndicator_BullBear: the long-short pane ("多空指標"): four simple averages of the close, their
// mean Avg, and the close against it (C-A) as a histogram about zero, with the close and Avg lines
// on a range of their own. Periods from keys "a1".."a4" of section "M3". UI thread; owned by the
// window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TAResultMapPane.h"

class CTAIndicator_BullBear : public TAResultMapPane<CTAOscillatorPane, std::map<CString, TAValueSeries>> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  // "MA1".."MA4", "Close", "Avg": one value per page slot.
  const std::map<CString, TAValueSeries>& GetSeries() const { return m_mapData; }
  const TAValueSeries& GetDiff() const { return m_deqDiff; }
  void GetLineRange(long& maximum, long& minimum) const {
    maximum = m_nLineMax;
    minimum = m_nLineMin;
  }

 protected:
  void DrawHistogram(CDC* dc);
  void DrawLine(CDC* dc, const TAValueSeries& series, COLORREF colour);
  std::vector<STACaptionItem> AverageItems(size_t limit);
  std::vector<STACaptionItem> CloseItems();

  std::vector<int> m_vecPeriod;
  std::map<CString, COLORREF> m_mapColor;
  TAValueSeries m_deqDiff;
  long m_nLineMax = 0;
  long m_nLineMin = 0;
  // The page's totals of the averages, one average and the slots missing one, kept between calls.
  std::vector<int64_t> m_vecTotal;
  std::vector<int64_t> m_vecAverage;
  std::vector<char> m_vecMissing;
  // The extremes of the lines and of the difference kept for a live tick.
  SKeptExtremes m_sLinesKept;
  SKeptExtremes m_sDiffKept;
};
