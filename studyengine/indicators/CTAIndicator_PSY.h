// CTAIndicator_PSY: the psychological line ("心理線(PSY)"): for up to three window lengths
// (keys "a1".."a3" of section "PSY"), the share of rising bars among the last bars of each page
// slot, in hundredths of a percent. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_PSY : public CTAOscillatorPane {
 public:
  CTAIndicator_PSY();
  ~CTAIndicator_PSY() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }
  const std::map<unsigned, TAValueSeries>& GetSeries() const { return m_mapData; }

 protected:
  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  std::map<unsigned, TAValueSeries> m_mapData;
};
