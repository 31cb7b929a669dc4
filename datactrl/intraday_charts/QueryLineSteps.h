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
