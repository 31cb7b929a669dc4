// CTAIndicator_BIAS: the bias ratio pane ("乖離率(BIAS)", section "BIAS"): up to three lines, each
// the distance of the close from its moving average in hundredths of a percent. UI thread;
// owned by the window.
#pragma once

#include "CTAOscillatorPane.h"

class CTAIndicator_BIAS : public CTAPeriodLinesPane {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  int32_t LineValueAt(size_t line, long record) const override;

 private:
  int32_t LineValueAt(size_t line, long record, long n) const;
  void BiasOfWindows(long n, long from, long to, const int64_t* sums, const int64_t* idle, int32_t* line);

  // A line's means and the page's closes, kept between calls.
  std::vector<int32_t> m_vecMeans;
  std::vector<int32_t> m_vecCloses;
};
