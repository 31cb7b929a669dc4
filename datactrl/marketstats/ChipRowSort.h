// The stable sort the chip reports share: direction 1 puts the smaller key first, 2 the larger,
// rows with equal keys keep their order. Internal to the chip reports.
#pragma once

#include <algorithm>
#include <deque>

#include "platform/Collation.h"

template <class Row, class Less>
void ChipStableSort(std::deque<Row>& rows, int direction, Less less) {
  if (direction == 1)
    std::stable_sort(rows.begin(), rows.end(), less);
  else if (direction == 2)
    std::stable_sort(rows.begin(), rows.end(), [&less](const Row& a, const Row& b) { return less(b, a); });
}

inline bool ChipTextLess(const char* a, const char* b) { return lstrcmpA(a, b) < 0; }
