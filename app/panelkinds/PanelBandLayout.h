// The panel kinds' children laid one below the other across the whole width (a title or info bar,
// a tab strip, the report), each band as high as its row says. Free functions over the view's
// AutoLayout, used on the UI thread from the views' WM_SIZE handlers.
#pragma once

#include <vector>

#include "AutoLayout.h"

struct PanelBand {
  int controlId;
  // Pixels; 0 takes what the bands below it leave.
  int height;
};

// True when cx x cy is the view's client area and not empty, the layout then taking it as its
// design size. A size message for an area that is not, or no longer, the window's is passed over.
bool TakeSettledClientSize(CWnd& view, AutoLayout& layout, int cx, int cy);
// The view's client area as the layout's design size, whatever the size message said; false when
// the area is empty.
bool TakeClientSize(CWnd& view, AutoLayout& layout);
// Sets each band's rectangle from the top of a cx x cy area; nothing moves until the layout is applied.
void StackPanelBands(AutoLayout& layout, int cx, int cy, const std::vector<PanelBand>& bands);
