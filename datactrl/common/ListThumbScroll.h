// How far a list's rows scroll for a thumb dragged on its own scroll bar: the thumb's share of the
// whole content, whose extent the bar's page stands for. UI thread.
#pragma once

#include "platform/WinTypes.h"

class CListCtrl;

// Pixels to scroll along `bar` (SB_VERT or SB_HORZ) for the thumb at `position`; 0 without a range.
int ListThumbScrollDistance(CListCtrl& list, int bar, UINT position);
