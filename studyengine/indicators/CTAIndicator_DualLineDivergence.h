// CTAIndicator_DualLineDivergence: the dual-line divergence pane ("雙線背離"): two lines, each a
// shorter minus a longer simple average of the close, one value per page slot. Periods from keys
// "a11", "a12", "a21", "a22" of section "DBLINE". UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_DualLineDivergence : public CTAOscillatorPane {
 public:
  CTAIndicator_DualLineDivergence();
  ~CTAIndicator_DualLineDivergence() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::map<unsigned, TAValueSeries>& GetSeries() const { return m_mapData; }

 protected:
  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  std::map<unsigned, TAValueSeries> m_mapData;
};
