#include "KorvixListPaging.h"

#include <algorithm>

namespace KorvixListPaging {

int PageCount(int items, int perPage) {
  if (perPage < 1 || items < 1) return 0;
  return (items + perPage - 1) / perPage;
}

SItemPlace PlaceOfItem(int item, int rows, int blocks) {
  const int perPage = rows * blocks;
  if (item < 0 || rows < 1 || perPage < 1) return {};
  const int k = item % perPage;
  return {item / perPage, k / rows, k % rows};
}

int FirstItemOfPage(int page, int perPage) { return page * perPage; }

int LastItemOfPage(int page, int perPage, int items) {
  return std::min(items - 1, perPage * (page + 1) - 1);
}

int ListRowOfItem(int item, int perPage, int rows) {
  if (perPage < 1 || rows < 1 || item < 0) return 0;
  return item % perPage % rows;
}

int ItemAtCell(int row, int column, int page, int rows, int blocks, int columnsPerBlock) {
  if (columnsPerBlock < 1) return -1;
  return row + rows * blocks * page + (column / columnsPerBlock) * rows;
}

int ResolvePageTarget(int target, int current, int pageCount) {
  const int last = std::max(0, pageCount - 1);
  switch (target) {
    case ePageNext:
      return current + 1 > last ? 0 : current + 1;
    case ePagePrior:
      return current - 1 < 0 ? last : current - 1;
    case ePageFirst:
      return 0;
    case ePageLast:
      return last;
    default:
      if (target < 0 || target > pageCount) return -1;
      return std::min(target, last);
  }
}

int ResolveItemTarget(int target, int current, int first, int last, int rows) {
  switch (target) {
    case eItemPrior:
      return current - 1 < first ? last : current - 1;
    case eItemNext:
      return current + 1 > last ? first : current + 1;
    case eItemLeft:
      return current - rows < first ? last : current - rows;
    case eItemRight:
      return current + rows > last ? first : current + rows;
    default:
      return target;
  }
}

int KeepItemOnNewPage(int current, int newPage, int perPage, int items) {
  if (current < 0 || perPage < 1) return current;
  const int first = FirstItemOfPage(newPage, perPage);
  const int g = current % perPage + first;
  return g > LastItemOfPage(newPage, perPage, items) ? first : g;
}

std::vector<int> SplitWidths(int clientWidth, int blocks, const std::vector<uint16_t>& weights) {
  std::vector<int> widths;
  int sum = 0;
  for (uint16_t w : weights) sum += w;
  if (clientWidth <= 0 || blocks < 1 || weights.empty() || sum == 0) return widths;
  const int blockWidth = clientWidth / blocks;
  const int remainder = clientWidth % blocks;
  int given = 0;
  for (int b = 0; b < blocks; ++b)
    for (uint16_t w : weights) {
      const int px = static_cast<int>(static_cast<double>(blockWidth) * w / sum);
      widths.push_back(px);
      given += px;
    }
  // The leftover formula hands pixels out only when one block fills the width.
  int leftover = remainder + blockWidth - blocks * given;
  for (size_t i = 0; leftover > 0 && i < widths.size(); ++i, --leftover) ++widths[i];
  return widths;
}

int PickFontHeight(const std::map<int, int>& widthToHeight, int clientWidth, int weightSum, int blocks,
                   int fallback) {
  if (widthToHeight.empty()) return fallback;
  const long long units = static_cast<long long>(weightSum) * blocks + 4;
  int before = -1;
  for (const auto& [width, height] : widthToHeight) {
    if (clientWidth < units * width) return before < 0 ? height : before;
    before = height;
  }
  return before;
}

}  // namespace KorvixListPaging
