// Two panes of the price bars' high, low and close, one value per page slot:
// CTAIndicator_CCI ("順勢指標(CCI)", the commodity channel index of the typical price, section
// "CCI") and CTAIndicator_CDP ("CDP系統", the five pivot levels each bar inherits from the bar
// before it). UI thread; owned by the window.
#pragma once

#include <climits>
#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TANamedColourPane.h"

class CTAIndicator_CCI : public TANamedColourPane<CTANamedLinesPane> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

  int GetPeriod() const { return m_nPeriod; }

 protected:
  // The N-bar average of the typical price at record r (0 before the first full window), from
  // the running sums of the last calculation.
  double TypicalAverage(long r) const;
  // The CCI of record r from the kept sums and deviations.
  int32_t ValueAt(long r) const;

  int m_nPeriod = 20;
  std::vector<double> m_vecTypicalSums{0};  // T(i) at index i + 1, T(-1) = 0 at index 0
  std::vector<double> m_vecDeviation;  // per record, for the period below
  long m_nKeptPeriod = -1;
};

class CTAIndicator_CDP : public CTANamedLinesPane {
 public:
  static const char* const kLineOrder[5];

  CTAIndicator_CDP();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  // The five levels are listed whatever the pane's width.
  long CaptionLineStop() const override { return LONG_MAX; }
  CString LevelText(const char* name, int32_t value) const;
  // The five levels record `record` passes to the bar after it (no values for a close of 0).
  void LevelsOf(long record, int32_t values[5]) const;

  std::map<CString, COLORREF> m_mapColor;
};
