// A stable sort of a report's shown rows by a comparison of two rows. The rows are large records,
// so the merge sort runs over their positions and each row is moved once at the end.
#pragma once

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

template <class Row, class Less>
void OTRStableSortRows(std::vector<Row>& rows, Less less) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(rows[a], rows[b]); });
  if (std::is_sorted(order.begin(), order.end())) return;
  std::vector<Row> sorted;
  sorted.reserve(rows.size());
  for (int i : order) sorted.push_back(std::move(rows[static_cast<size_t>(i)]));
  rows.swap(sorted);
}
