// The two futures panes that show a field of each bar of the page, for futures and options
// contracts only: the open interest as a line (CTAIndicator_OpenInterest, "未平倉口數") and the
// futures price difference as bars coloured by sign about zero (CTAIndicator_FuturesSpread,
// "期貨價差"). UI thread; owned by the window.
#pragma once

#include <vector>

#include "CTAOscillatorPane.h"
#include "TAPaneRow.h"
#include "TAResultSeriesPane.h"

class CTAFuturesFieldPane : public TAResultSeriesPane<CTAOscillatorPane> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  explicit CTAFuturesFieldPane(bool spread);

  COLORREF m_clrLine = 0;            // open interest
  std::vector<COLORREF> m_vecColor;  // spread: [0] zero and above, [1] below zero

 private:
  void DrawSpreadBars(CDC* dc);
  COLORREF ValueColour(int32_t v) const;

  bool m_bSpread;
};

using CTAIndicator_OpenInterest = TAPaneRow<CTAFuturesFieldPane, false>;
using CTAIndicator_FuturesSpread = TAPaneRow<CTAFuturesFieldPane, true>;
