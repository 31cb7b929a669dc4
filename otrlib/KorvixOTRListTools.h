// Pieces shared by the account record lists: the checked row accessor, the currency filter, the
// futures position arithmetic and the building blocks of the order lists' sort keys. Stateless;
// called on the UI thread by the lists.
#pragma once

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "platform/CString.h"

namespace KorvixOTRLists {

// The row at a 0-based index; outside the rows the container's out-of-range error "vector".
template <class Row>
Row RowAt(const std::vector<Row>& rows, int index) {
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) throw std::out_of_range("vector");
  return rows[static_cast<size_t>(index)];
}

// An empty filter passes everything; with emptyIsTaiwan the filter "台" also passes an empty
// currency; otherwise the currency must equal the filter.
bool CurrencyPasses(const CString& filter, const CString& currency, bool emptyIsTaiwan);

// The change a trade leg of side legSide and quantity qty makes to a position of side
// positionSide: a long position grows by buys, any other position grows by sells.
int PositionDelta(char positionSide, char legSide, int qty);

// The position an unmatched trade opens: sides 'B'/'S' with flags '0' and '2' keep side and
// quantity, flag '1' turns the side over and negates the quantity; false for anything else.
bool OpenedPosition(char legSide, char openClose, int qty, char& side, int& signedQty);

// ---- paging of the order lists (count shown rows, rows per page, the current page) ----
int PageCount(int count, int rows);
// The first row of a page (a negative page is the last, one past the end is the first);
// -1 and page -1 when nothing is shown.
int PageFirstRecNo(int count, int rows, int requested, int& page);
int PagePrior(int count, int rows, int& page);
int PageNext(int count, int rows, int& page);

// ---- sort-key pieces of the order lists ----
// The order status as a rank text: '1'..'5' "10".."50", '6' "25", anything else "0".
CString StatusRank(char orderStatus);
CString Pad5(const CString& text);
CString Pad7(const CString& text);
// Two decimals, zero-padded to 8; empty when longer.
CString Num8(double value);
// Byte-wise three-way comparison of texts; characters compare as signed bytes.
int CompareText(const CString& a, const CString& b);
inline int CompareChar(char a, char b) { return (static_cast<signed char>(a) > static_cast<signed char>(b)) - (static_cast<signed char>(a) < static_cast<signed char>(b)); }
inline int CompareNumber(double a, double b) { return (a > b) - (a < b); }

// Identity of an order or trade record of the futures lists (any row type with these fields):
// broker, account, kind, order number, serial text, status, time; three-way.
template <class Row>
int CompareOrderIdentity(const Row& a, const Row& b) {
  int c;
  if ((c = CompareText(a.BrokerId, b.BrokerId)) || (c = CompareText(a.Account, b.Account)) ||
      (c = CompareChar(a.RecKind, b.RecKind)) || (c = CompareText(a.OrderNo, b.OrderNo)) ||
      (c = CompareText(a.Text71, b.Text71)) || (c = CompareChar(a.OrderStatus, b.OrderStatus)))
    return c;
  return CompareText(a.Time, b.Time);
}

// Reorders rows ascending by compare(i, j), a three-way comparison of the rows at indexes i and j;
// sorting indexes lets compare look at per-row keys made once beforehand.
template <class Row, class IndexCompare>
void SortRowsByIndex(std::vector<Row>& rows, IndexCompare compare) {
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&compare](size_t a, size_t b) { return compare(a, b) < 0; });
  std::vector<Row> sorted;
  sorted.reserve(rows.size());
  for (size_t i : order) sorted.push_back(std::move(rows[i]));
  rows.swap(sorted);
}

}  // namespace KorvixOTRLists
