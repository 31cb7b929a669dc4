// CTAIndicator_TimeAxis: the date strip under the stacked panes. It has no values: it ticks and
// labels the date tag positions of the page, shows the dates of the page's first and last bar at
// its right end, and names the time region of its tags ("[台灣]" or "[當地]") in its left column.
// UI thread; owned by the window.
#pragma once

#include <deque>

#include "CTAPriceIndicatorBase.h"

class CTAIndicator_TimeAxis : public CTAPriceIndicatorBase {
 public:
  CTAIndicator_TimeAxis();

  int Initialize() override;
  void SetTimeRegion(OrderType::ETimeRegion region) override;
  int IsCalcResultEmpty() override { return m_deqBar.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void DrawName(CDC* dc) override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override {}

  const std::deque<_StTa>& GetPageBars() const { return m_deqBar; }

 private:
  void DrawDateTags(CDC* dc);
  void DrawPageDateBoxes(CDC* dc);
  // The rows the tag and date texts are drawn in.
  CRect DateTextRow() const;
  // Selects into `dc` a copy of its font no taller than that row where its own is taller; returns
  // the font it replaced, or null when it changed nothing.
  CFont* SelectFontHeldByRow(CDC& dc, CFont& fitted) const;

  std::deque<_StTa> m_deqBar;
  SPageShape m_sKeptShape;
};
