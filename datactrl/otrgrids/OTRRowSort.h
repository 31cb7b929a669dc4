// A stable sort of a report's shown rows by a comparison of two rows. The rows are large records,
// so the merge sort runs over their positions and the rows then follow their cycles in place: each
// row is moved once and no second list of rows is allocated.
#pragma once

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

template <class Row, class Less>
void OTRStableSortRows(std::vector<Row>& rows, Less less) {
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(rows[a], rows[b]); });
  // order[i] is the row that belongs at position i.
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == i) continue;
    Row held = std::move(rows[i]);
    size_t at = i;
    while (order[at] != i) {
      const size_t from = order[at];
      rows[at] = std::move(rows[from]);
      order[at] = at;
      at = from;
    }
    rows[at] = std::move(held);
    order[at] = at;
  }
}
