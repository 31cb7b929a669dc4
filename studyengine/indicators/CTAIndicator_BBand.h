// CTAIndicator_BBand: the Bollinger band pane ("布林通道(BBand)", section "BOLL"): the page's
// candles with the middle, upper and lower band over them, its own price grid and axis, the
// turning highs and lows labelled with their prices and marks under ex-dividend bars. UI thread;
// owned by the window.
#pragma once

#include <map>

#include "CTAPriceLayerPane.h"

class CTAIndicator_BBand : public CTAPriceLayerPane {
 public:
  enum EBand : int { BAND_MIDDLE = 0, BAND_UPPER = 1, BAND_LOWER = 2 };

  CTAIndicator_BBand();

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapBand.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  int GetBandPeriod() const { return m_nPeriod; }
  float GetUpperMultiplier() const { return m_fUpper; }
  float GetLowerMultiplier() const { return m_fLower; }
  const std::map<int, TAValueSeries>& GetBands() const { return m_mapBand; }
  long GetBandMaximum() const { return m_nBandMax; }
  long GetBandMinimum() const { return m_nBandMin; }

 private:
  // After a live tick that changed only the newest record: its slot's bands from its window, the
  // other slots' band extremes kept, and the turning points its windows reach.
  void UpdateNewestSlot();
  void DrawBandLines(CDC* dc);
  std::vector<STACaptionItem> QueryItems(bool leftRows) const;

  Gdiplus::ARGB m_argbBand[3] = {0xDC0080FFu, 0xFFFFFF00u, 0xFFFF00FFu};
  std::map<int, TAValueSeries> m_mapBand;
  int m_nPeriod = 20;
  long m_nBandMax = 0;
  long m_nBandMin = 0x7FFFFFFF;
  // The band extremes of the slots other than the newest record's, at the last whole page.
  long m_nBandMaxOthers = 0;
  long m_nBandMinOthers = 0x7FFFFFFF;
  float m_fUpper = 2.0f;
  float m_fLower = 2.0f;
};
