#include "ListThumbScroll.h"

#include "platform/Controls/ListCtrl.h"

int ListThumbScrollDistance(CListCtrl& list, int bar, UINT position) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  list.GetScrollInfo(bar, &info, SIF_ALL);
  const long long range = info.nMax + 1LL;
  if (range <= 0) return 0;
  CRect client;
  list.GetClientRect(&client);
  const long long side = bar == SB_VERT ? client.Height() : client.Width();
  const long long content = info.nPage ? range * side / info.nPage : side;
  return static_cast<int>(content * (static_cast<long long>(position) - info.nPos) / range);
}
