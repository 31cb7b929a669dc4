// Lists that show whole rows only: a row the list's bottom edge would cut shows no half of its
// figures; its part of the client is left in the list's background, and the scroll bar or the
// next page brings the row in whole. UI thread.
#pragma once

#include "platform/WindowApi.h"

class CListCtrl;

// Whether the row `draw` asks for stands whole in the list's client; when it does not, its part
// of the client has been blanked.
bool ListRowStandsWhole(CListCtrl& list, const DRAWITEMSTRUCT& draw);
