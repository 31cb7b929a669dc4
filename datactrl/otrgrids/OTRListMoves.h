// The page and item moves of an unpaged account report list, for the keys its host panel maps:
// the same for both grid lines. UI thread of the list.
#pragma once

#include "platform/WinTypes.h"

class CVeskListCtrl;

namespace OTRListMoves {
BOOL FirstPage(CVeskListCtrl& list);
BOOL LastPage(CVeskListCtrl& list);
BOOL PriorPage(CVeskListCtrl& list);
BOOL NextPage(CVeskListCtrl& list);
BOOL FirstItem(CVeskListCtrl& list);
BOOL LastItem(CVeskListCtrl& list);
BOOL PriorItem(CVeskListCtrl& list);
BOOL NextItem(CVeskListCtrl& list);
}  // namespace OTRListMoves
