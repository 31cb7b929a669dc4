// Steps that the three futures/options order lists run alike on their own row types: finding an
// order's entry record, the inheritance of price and open/close flag by its later states, the
// closed-order test and the done quantities. Stateless; the lists call them on the UI thread.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/CString.h"

namespace KorvixOTRLists {

// The fields an order row of the futures/options lists takes from a futures or an option record;
// the flag, counts and texts stand at other columns in each (named by the members given).
template <class Row, class Record, class Flag, class Count, class Text>
void TakeRecordFields(Row& r, const Record& f, Flag Record::*flag43, Count Record::*num63, Count Record::*num67,
                      Text Record::*text71, Text Record::*text80, Text Record::*text186) {
  r.BrokerId = f.BrokerId;
  r.Account = f.Account;
  r.ChkCode = f.ChkCode;
  r.RecKind = f.RecKind;
  r.OrderNo = f.OrderNo;
  r.Symbol = f.Symbol;
  r.Month = f.Month;
  r.BSType = f.BSType;
  r.Qty = f.Qty;
  r.Price = f.Price;
  r.OpenClose = f.OpenClose;
  r.OrderStatus = f.OrderStatus;
  r.Time = f.Time;
  r.Flag43 = f.*flag43;
  r.Num63 = f.*num63;
  r.Num67 = f.*num67;
  r.Text71 = f.*text71;
  r.Text80 = f.*text80;
  r.Text186 = f.*text186;
}
template <class Row, class FutureRecord>
void TakeFutureFields(Row& r, const FutureRecord& f) {
  using F = FutureRecord;
  TakeRecordFields(r, f, &F::Flag43, &F::Num63, &F::Num67, &F::Text71, &F::Text80, &F::Text186);
}
template <class Row, class OptionRecord>
void TakeOptionFields(Row& r, const OptionRecord& o) {
  using O = OptionRecord;
  TakeRecordFields(r, o, &O::Flag105, &O::Num123, &O::Num127, &O::Text131, &O::Text164, &O::Text198);
}

// The second leg's month, side and price, which both record kinds and the rows name alike.
template <class Row, class Record>
void TakeSecondLeg(Row& r, const Record& f) {
  r.Month2 = f.Month2;
  r.BSType2 = f.BSType2;
  r.Price2 = f.Price2;
}

// Order number -> index of its first record with status '1' (of the given kind, or any kind).
template <class Row>
std::map<CString, size_t> EntryIndex(const std::vector<Row>& rows, bool ordersOnly) {
  std::map<CString, size_t> out;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].OrderStatus == '1' && (!ordersOnly || rows[i].RecKind == 'O')) out.emplace(rows[i].OrderNo, i);
  return out;
}

// A change ('2') or cancellation ('3') takes its order's open/close flag, and its price and
// price-type flag when it carries no price of its own.
template <class Row>
void InheritFromEntry(std::vector<Row>& rows) {
  const std::map<CString, size_t> entries = EntryIndex(rows, false);
  for (Row& r : rows) {
    if (r.RecKind != 'O' || (r.OrderStatus != '3' && r.OrderStatus != '2')) continue;
    const auto found = entries.find(r.OrderNo);
    if (found == entries.end()) continue;
    const Row& entry = rows[found->second];
    if (r.Flag43 != '1' && r.Price == 0) {
      r.Price = entry.Price;
      r.Flag43 = entry.Flag43;
    }
    r.OpenClose = entry.OpenClose;
  }
}

// A trade or a change ('2' or '6') keeps its order open: a closing record must not replace the
// order's shown rows, and the order can no longer be deleted.
template <class Row>
bool KeepsOrderOpen(const Row& r) {
  return r.RecKind == 'T' || (r.RecKind == 'O' && (r.OrderStatus == '2' || r.OrderStatus == '6'));
}

template <class Row>
std::set<CString> OrdersKeptOpen(const std::vector<Row>& rows) {
  std::set<CString> out;
  for (const Row& r : rows)
    if (KeepsOrderOpen(r)) out.insert(r.OrderNo);
  return out;
}

// Whether an order may still be deleted: none of its records keeps it open.
template <class Row>
bool OrderDeletable(const std::vector<Row>& rows, const CString& orderNo) {
  for (const Row& r : rows)
    if (r.OrderNo == orderNo && KeepsOrderOpen(r)) return false;
  return true;
}

// A change ('2') without a price of its own shows its order's entry price and open/close flag;
// entries from EntryIndex over rows.
template <class Row>
void TakeEntryPrice(Row& r, const std::map<CString, size_t>& entries, const std::vector<Row>& rows) {
  if (r.RecKind != 'O' || r.OrderStatus != '2' || r.Price > 0) return;
  const auto entry = entries.find(r.OrderNo);
  if (entry == entries.end()) return;
  r.Price = rows[entry->second].Price;
  r.OpenClose = rows[entry->second].OpenClose;
}

// Done quantities of the entry records from the later records of their order, in row order:
// a cancellation makes the entry done, a change adds its changed quantity, a trade its
// quantity; never more than the entry's quantity. sameContract(i, j) tells whether the rows at
// indices i and j are of one contract.
template <class Row, class SameContract>
void AccumulateDone(std::vector<Row>& rows, SameContract sameContract) {
  std::map<CString, std::vector<size_t>> earlier;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    std::vector<size_t>& same = earlier[r.OrderNo];
    if (!(r.RecKind == 'O' && r.OrderStatus == '1')) {
      for (auto e = same.rbegin(); e != same.rend(); ++e) {
        Row& entry = rows[*e];
        if (entry.RecKind == 'T' || !(entry.OrderStatus < '2') || !sameContract(*e, i)) continue;
        if (r.RecKind == 'O' && r.OrderStatus == '3') entry.DoneQty = entry.Qty;
        else if (r.RecKind == 'O') entry.DoneQty += r.Num63 - r.Num67;
        else entry.DoneQty += r.Qty;
        if (entry.DoneQty > entry.Qty) entry.DoneQty = entry.Qty;
      }
    }
    same.push_back(i);
  }
}

// The trade rows in sorted order, summarised: trades of one contract at one price become one
// row, and a run of trades of one contract gets a 'Z' total row with the average price after
// it (a lone trade too when `single`). Order rows stay as they are. A list with more to carry
// over passes onMerge(kept, trade) for same-price trades and onTotal(total, trade) for totals.
struct SummarizeNoExtra {
  template <class Row>
  void operator()(Row&, const Row&) const {}
};

template <class Row, class SameContract, class OnMerge = SummarizeNoExtra, class OnTotal = SummarizeNoExtra>
void SummarizeTrades(std::vector<Row>& rows, SameContract sameContract, bool single, OnMerge onMerge = {},
                     OnTotal onTotal = {}) {
  std::vector<Row> first;
  first.reserve(rows.size());
  for (const Row& r : rows) {
    if (r.RecKind == 'T' && !first.empty() && first.back().RecKind == 'T' && sameContract(first.back(), r) &&
        first.back().Price == r.Price) {
      first.back().Qty += r.Qty;
      onMerge(first.back(), r);
      continue;
    }
    first.push_back(r);
  }
  rows.clear();
  Row total;
  auto flush = [&] {
    if (total.RecKind == 'Z') {
      rows.push_back(total);
    } else if (total.RecKind == 'T' && single) {
      total.RecKind = 'Z';
      rows.push_back(total);
    }
    total = Row();
  };
  for (const Row& r : first) {
    if (r.RecKind == 'O') {
      rows.push_back(r);
      continue;
    }
    if (r.RecKind == 'T' && !rows.empty() && rows.back().RecKind == 'T' && sameContract(rows.back(), r)) {
      rows.push_back(r);
      total.BSType = r.BSType;
      total.OpenClose = r.OpenClose;
      total.RecKind = 'Z';
      const int qty = r.Qty + total.Qty;
      total.Price = qty != 0 ? (r.Price * r.Qty + total.Price * total.Qty) / qty : 0;
      total.Qty = qty;
      total.Time = r.Time;
      onTotal(total, r);
      continue;
    }
    flush();
    rows.push_back(r);
    if (r.RecKind == 'T') total = r;
  }
  flush();
}

// A closing record r takes the place of its order's rows at the end of shown: it becomes the
// earliest of them with status `status` and r's own time, price and open/close flag, plus what
// keepOwn(taken, closing) carries over.
template <class Row, class KeepOwn = SummarizeNoExtra>
void ReplaceShownByClosing(std::vector<Row>& shown, Row& r, char status, KeepOwn keepOwn = {}) {
  while (!shown.empty() && shown.back().OrderNo == r.OrderNo) {
    const Row closing = r;
    r = shown.back();
    r.OrderStatus = status;
    r.Time = closing.Time;
    r.Price = closing.Price;
    r.OpenClose = closing.OpenClose;
    keepOwn(r, closing);
    shown.pop_back();
  }
}

// Consecutive fills of one order at one price (samePrice(earlier, later)) become one row with
// their quantities added.
template <class Row, class SamePrice>
void MergeOrderFills(std::vector<Row>& shown, SamePrice samePrice) {
  std::vector<Row> merged;
  merged.reserve(shown.size());
  for (const Row& r : shown) {
    if (r.RecKind == 'T' && !merged.empty() && merged.back().RecKind == 'T' && merged.back().OrderNo == r.OrderNo &&
        samePrice(merged.back(), r)) {
      merged.back().Qty += r.Qty;
      continue;
    }
    merged.push_back(r);
  }
  shown.swap(merged);
}

// Each fill's running quantity: its own plus that of the latest earlier fill of the same
// contract and side (sameContract(earlier, later)); orders keep 0.
template <class Row, class SameContract>
void RunningFillQuantities(std::vector<Row>& shown, SameContract sameContract) {
  for (Row& r : shown) r.RunningQty = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    Row& r = shown[i];
    if (r.RecKind == 'O') continue;
    for (size_t e = i; e-- > 0;) {
      const Row& p = shown[e];
      if (p.RecKind != 'O' && sameContract(p, r)) {
        r.RunningQty = p.RunningQty + r.Qty;
        break;
      }
    }
    if (r.RunningQty == 0) r.RunningQty = r.Qty;
  }
}

}  // namespace KorvixOTRLists
