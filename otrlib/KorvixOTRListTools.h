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

// A trade of a single option moves the first position held in its option and dates it; false
// when none is held.
template <class Position, class Trade>
bool MoveHeldOption(std::vector<Position>& positions, const Trade& t, const CString& today) {
  for (Position& p : positions) {
    if (p.OptSymbol != t.OptSymbol) continue;
    p.Qty += PositionDelta(p.BSType, t.BSType, t.Qty);
    p.Date = today;
    return true;
  }
  return false;
}

// A trade of an option combination moves the held combination whose legs it opens (same sides,
// open/close flag '0') or closes (opposite sides) and dates it; false when none is held.
template <class Position, class Trade>
bool MoveHeldCombination(std::vector<Position>& positions, const Trade& t, const CString& today) {
  auto opposite = [](char side) { return side == 'B' ? 'S' : side == 'S' ? 'B' : '\0'; };
  const bool opening = t.OpenClose == '0';
  for (Position& p : positions) {
    if (p.OptSymbol != t.OptSymbol) continue;
    const bool fits = opening ? (p.BSType == t.BSType && p.BSType2 == t.BSType2)
                              : (p.BSType == opposite(t.BSType) && p.BSType2 == opposite(t.BSType2));
    if (!fits) continue;
    p.Qty += opening ? t.Qty : -t.Qty;
    p.Date = today;
    return true;
  }
  return false;
}

// The option a position opened by trade t holds: its first leg, and with `combination` the second.
template <class Position, class Trade>
void TakeOptionLegs(Position& p, const Trade& t, bool combination) {
  p.OptSymbol = t.OptSymbol;
  p.Symbol = t.Symbol;
  p.Month = t.Month;
  p.CallPut = t.CallPut;
  p.Strike = t.Strike;
  if (!combination) return;
  p.Symbol2 = t.Symbol2;
  p.Month2 = t.Month2;
  p.CallPut2 = t.CallPut2;
  p.Strike2 = t.Strike2;
}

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

inline int CompareValue(const CString& a, const CString& b) { return CompareText(a, b); }
inline int CompareValue(char a, char b) { return CompareChar(a, b); }
inline int CompareValue(int a, int b) { return CompareNumber(a, b); }
inline int CompareValue(double a, double b) { return CompareNumber(a, b); }

// A copy of a text without its leading and trailing blanks.
inline CString Trimmed(const CString& text) {
  CString out = text;
  out.Trim();
  return out;
}

// A row of the stock position lists as they start one: blank, without a maintenance-rate mark.
template <class Row>
void ClearPositionRow(Row& row) {
  row = Row();
  row.KeepRateMark = 0;
}

// Three-way comparison of two rows by the given members in turn.
template <class Row, class... Members>
int CompareMembers(const Row& a, const Row& b, Members... members) {
  int c = 0;
  static_cast<void>((((c = CompareValue(a.*members, b.*members)) != 0) || ...));
  return c;
}

// Identity of an order or trade record of the futures lists (any row type with these fields):
// broker, account, kind, order number, serial text, status, time; three-way.
template <class Row>
int CompareOrderIdentity(const Row& a, const Row& b) {
  return CompareMembers(a, b, &Row::BrokerId, &Row::Account, &Row::RecKind, &Row::OrderNo, &Row::Text71,
                        &Row::OrderStatus, &Row::Time);
}

// Sets one view setting of a list (group, data type, sort method) and rebuilds its rows; returns
// the setting.
template <class Rebuild>
int SetAndRebuild(int& setting, int value, Rebuild rebuild) {
  setting = value;
  rebuild();
  return setting;
}

// The indexes 0..count-1 ascending by compare(i, j), a three-way comparison of the rows at i and j.
template <class IndexCompare>
std::vector<size_t> SortedOrder(size_t count, IndexCompare compare) {
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&compare](size_t a, size_t b) { return compare(a, b) < 0; });
  return order;
}

template <class Item>
void TakeOrder(std::vector<Item>& items, const std::vector<size_t>& order) {
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (size_t i : order) sorted.push_back(std::move(items[i]));
  items.swap(sorted);
}

// Reorders rows ascending by compare(i, j), a three-way comparison of the rows at indexes i and j;
// sorting indexes lets compare look at per-row keys made once beforehand.
template <class Row, class IndexCompare>
void SortRowsByIndex(std::vector<Row>& rows, IndexCompare compare) {
  TakeOrder(rows, SortedOrder(rows.size(), compare));
}

// Reorders rows by a sort key: the texts keyText(row, text) makes when textKey, otherwise
// compareFields(a, b); ties by tieBreak(a, b). keysOut, when given, receives the key texts in the
// new order (empty texts for a field key).
template <class Row, class KeyText, class CompareFields, class TieBreak>
void SortRowsByKey(std::vector<Row>& rows, bool textKey, KeyText keyText, CompareFields compareFields,
                   TieBreak tieBreak, std::vector<CString>* keysOut = nullptr) {
  std::vector<CString> keys(textKey || keysOut ? rows.size() : 0);
  if (textKey)
    for (size_t i = 0; i < rows.size(); ++i) keyText(rows[i], keys[i]);
  const std::vector<size_t> order = SortedOrder(rows.size(), [&](size_t a, size_t b) {
    const int c = textKey ? CompareText(keys[a], keys[b]) : compareFields(rows[a], rows[b]);
    return c != 0 ? c : tieBreak(rows[a], rows[b]);
  });
  TakeOrder(rows, order);
  if (!keysOut) return;
  TakeOrder(keys, order);
  keysOut->swap(keys);
}

}  // namespace KorvixOTRLists
