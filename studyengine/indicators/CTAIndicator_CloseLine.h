// CTAIndicator_CloseLine: the close line pane ("收價線", section "CloseLine"): the close of every
// record as a line coloured by direction, with up to six rounded moving averages over it.
// UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TANamedColourPane.h"
#include "TAResultMapPane.h"

class CTAIndicator_CloseLine
    : public TANamedColourPane<TAResultMapPane<CTAOscillatorPane, std::map<CString, TAValueSeries>>> {
 public:
  static constexpr int kAverageCount = 6;

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::vector<int>& GetShowFlags() const { return m_vecShow; }
  const std::vector<COLORREF>& GetAverageColours() const { return m_vecAvgColor; }
  // The close per record ("收價線").
  const std::map<CString, TAValueSeries>& GetLines() const { return m_mapData; }
  // One element per page slot, by average number.
  const std::map<int, TAValueSeries>& GetAverages() const { return m_mapAvg; }

 private:
  void DrawCloseLine(CDC* dc);
  void DrawAverages(CDC* dc);
  void DrawCaptionLine(CDC* dc);
  void DrawLeftRows(CDC* dc);
  bool QueryClose(int32_t& close, int32_t& before, bool& hasBefore);

  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecAvgColor;
  std::vector<int> m_vecShow;
  std::map<int, TAValueSeries> m_mapAvg;
  // The extremes of the page's closes but the newest record's, at the last whole page.
  unsigned m_nRangeSerial = 0;
  int32_t m_nOthersHigh = TAValue::kNoValue;
  int32_t m_nOthersLow = TAValue::kRangeSkip;
};
