// CTAIndicator_MACD: the moving average convergence/divergence ("MACD") of the weighted price
// (2C + H + L) / 4: two exponential averages, their difference DIF, the signal line MACD and the
// histogram DIF - MACD, on a scale symmetric about zero. Parameters from section "MACD" of the
// pane's parameter file. UI thread; owned by the window.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TAResultMapPane.h"

class CTAIndicator_MACD : public TAResultMapPane<CTAOscillatorPane, std::map<CString, std::vector<double>>> {
 public:
  static constexpr double kNoValue = -2147483648.0;
  using Series = std::vector<double>;

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  // "EMA1", "EMA2", "DIF", "MACD": one value per record up to the page's end at the last
  // calculation, or an empty map.
  const std::map<CString, Series>& GetSeries() const { return m_mapData; }
  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  int GetScaleFactor() const { return m_nScale; }
  void GetLineRange(long& maximum, long& minimum) const {
    maximum = m_nLineMax;
    minimum = m_nLineMin;
  }

 protected:
  void DrawHistogram(CDC* dc);
  void DrawLine(CDC* dc, const Series& series, COLORREF colour);
  void DrawCaptionLine(CDC* dc);
  void DrawLeftRows(CDC* dc);
  double At(const char* name, long r) const;
  long LineY(double v) { return ValueY(static_cast<long>(v)); }

  std::vector<int> m_vecPeriod{12, 26, 9};
  std::map<CString, COLORREF> m_mapColor;
  long m_nLineMax = 0;
  long m_nLineMin = 0;
  int m_nScale = 1;
  // The periods the stored series were computed with.
  std::vector<int> m_vecCalcPeriod;
  // The two exponential averages before scaling, record by record as the series hold them.
  Series m_dqRawEMA1;
  Series m_dqRawEMA2;
  // The extremes of DIF, MACD and their difference over the page's records other than the
  // newest at the last whole scan, with the page and the whole-page serial they hold for.
  struct SExtremes {
    long lineMax = INT32_MIN, lineMin = INT32_MAX, rangeMax = INT32_MIN, rangeMin = INT32_MAX;
  };
  SExtremes m_sOthers;
  unsigned m_nOthersSerial = 0;
  SPageShape m_sOthersShape;
};
