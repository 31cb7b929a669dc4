// The panel keys' steps of a chart's query line, for the containers whose charts follow the mouse.
#pragma once

#include "platform/Geometry.h"

// Moves the line by whole minutes, at least a pixel, in `direction` (-1 left, 1 right); a chart
// without a line shows it at `startX` first.
template <class Chart>
void StepQueryLine(Chart& chart, int steps, int direction, int startX, int midY) {
  if (!chart.IsQueryLineShowing()) return chart.ShowQueryLine(CPoint(startX, midY));
  const int d = static_cast<int>(chart.GetStepWidth() * steps);
  chart.MoveQueryLine(CPoint(chart.GetQueryXPos() + direction * (d == 0 ? 1 : d), midY));
}

// A key's step of the host's top chart: a chart without a line shows it at its chart area's right
// edge (a step left) or `leftInset` pixels into the area (a step right).
template <class Chart>
void StepQueryLineInChartArea(Chart& chart, int steps, int direction, int leftInset, int midY) {
  CRect rect;
  chart.GetChartRect(&rect);
  StepQueryLine(chart, steps, direction, direction < 0 ? rect.right - 1 : rect.left + leftInset, midY);
}
