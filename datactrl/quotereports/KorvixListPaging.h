// The arithmetic of the paged product list: pages made of side-by-side blocks, items running down
// one block and then the next, the wrap rules of the page and item moves, the split of the client
// width over the columns and the font height a width affords. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace KorvixListPaging {

// Move targets understood besides a plain page or item number.
enum : int { ePagePrior = -1, ePageNext = -2, ePageFirst = 0, ePageLast = 9999 };
enum : int { eItemPrior = -1, eItemNext = -2, eItemLeft = -3, eItemRight = -4 };

struct SItemPlace {
  int page = 0;
  int block = 0;
  int row = 0;
  bool operator==(const SItemPlace&) const = default;
};

// Ceiling of items over items per page; 0 when a page holds nothing.
int PageCount(int items, int perPage);
SItemPlace PlaceOfItem(int item, int rows, int blocks);
int FirstItemOfPage(int page, int perPage);
// The page's last item, or the last item of all on a short last page.
int LastItemOfPage(int page, int perPage, int items);
// The list row that shows an item; 0 when a page or a block holds nothing.
int ListRowOfItem(int item, int perPage, int rows);
// The item a header column of a list row shows; its field is column mod columns per block.
int ItemAtCell(int row, int column, int page, int rows, int blocks, int columnsPerBlock);

// The page a move target leads to; -1 when the target changes nothing.
int ResolvePageTarget(int target, int current, int pageCount);
// The current item a move target leads to inside the page [first, last].
int ResolveItemTarget(int target, int current, int first, int last, int rows);
// The current item after a page change: the same place in the new page, or its first item when
// the new page is shorter. No current item stays none.
int KeepItemOnNewPage(int current, int newPage, int perPage, int items);

// Pixel width of every header column, block after block. With one block the columns fill the
// width exactly; with several the rounding loss is left at the right.
std::vector<int> SplitWidths(int clientWidth, int blocks, const std::vector<uint16_t>& weights);
// The font height for a client width from the map of letter width to height: the entry before the
// first width that no longer fits; the narrowest when none fits, the widest when all fit.
int PickFontHeight(const std::map<int, int>& widthToHeight, int clientWidth, int weightSum, int blocks,
                   int fallback);

}  // namespace KorvixListPaging
