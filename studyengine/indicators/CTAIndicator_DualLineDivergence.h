// CTAIndicator_DualLineDivergence: the dual-line divergence pane ("雙線背離"): two lines, each a
// shorter minus a longer simple average of the close, one value per page slot. Periods from keys
// "a11", "a12", "a21", "a22" of section "DBLINE". UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_DualLineDivergence : public CTAPeriodLinesPane {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 private:
  // Each period's averages over the page, kept between calls.
  std::vector<std::vector<int64_t>> m_vecAverages;
};
