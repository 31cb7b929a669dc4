// CTAValue64Pane: what the panes of 64-bit running sums over the price bars share (the on-balance
// volume and the accumulation/distribution line): the no-value mark, the 64-bit value axis, and
// the extremes of the last whole page's slots but the newest record's, kept for a live tick.
// UI thread; owned with its pane.
#pragma once

#include <cstdint>

#include "CTAOscillatorPane.h"
#include "TAPaneKit.h"

class CTAValue64Pane : public CTAOscillatorPane {
 public:
  static constexpr int64_t kNoValue = INT64_MIN;

  void DrawPriceData(CDC* dc) override { TAPaneKit::DrawValueAxis64(*this, dc, &m_fontAxis, m_crAxisText); }

 protected:
  CTAValue64Pane() { m_nValueDot = 0; }

  // Whether the extremes below hold, and the record they leave apart (-1 none).
  bool m_bOthersKept = false;
  long m_nOthersApart = -1;
  int64_t m_nOthersHigh = INT64_MIN;
  int64_t m_nOthersLow = INT64_MAX;
};
