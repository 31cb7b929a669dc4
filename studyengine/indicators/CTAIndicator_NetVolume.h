// CTAIndicator_NetVolume: the net volume pane ("淨成交量"): per bar the volume that was not
// day-traded, as bars coloured by the bar's price change, with up to three moving averages of it
// (keys "a1".."a3" of section "QTYN"). Needs the price bars and the statistics of the same days.
// UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAPriceStatIndicatorBase.h"
#include "TAResultMapPane.h"

class CTAIndicator_NetVolume : public TAResultMapPane<CTAPriceStatIndicatorBase, std::map<unsigned, TAValueSeries>> {
 public:
  CTAIndicator_NetVolume();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void DrawQueryHLine(CDC* dc) override { CTAPriceStatIndicatorBase::DrawQueryHLine(dc); }
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }
  const TAValueSeries& GetNetVolume() const { return m_deqNet; }
  const std::map<unsigned, TAValueSeries>& GetSeries() const { return m_mapData; }

 private:
  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  std::vector<COLORREF> m_vecBarColor;  // rising, falling, unchanged
  TAValueSeries m_deqNet;
};
