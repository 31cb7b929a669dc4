// CTAIndicator_ADLine: the accumulation/distribution pane ("A/D Line"): a running sum over the
// whole history of each bar's close location value times its volume. The sum is kept in 64 bits
// (a long history of large volumes passes the 32-bit range). UI thread; owned by the window.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "CTAValue64Pane.h"

class CTAIndicator_ADLine : public CTAValue64Pane {
 public:
  int Initialize() override;
  int Finalize() override;
  int IsCalcResultEmpty() override { return m_dqLine.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  // Element i is the sum at bar i.
  const std::vector<int64_t>& GetLine() const { return m_dqLine; }
  COLORREF GetLineColor() const { return m_clrLine; }

 private:
  std::vector<int64_t> m_dqLine;
  // The sum at each record before truncation.
  std::vector<double> m_vecSums;
  COLORREF m_clrLine = 0;
};
