#include "CBOList.h"

#include <algorithm>
#include <functional>

#include "KorvixOTRListTools.h"
#include "KorvixOTROrderSteps.h"

using KorvixOTRProtocol::TSubBrokerageOT;

namespace {

using KorvixOTRLists::CompareChar;
using KorvixOTRLists::CompareMembers;
using KorvixOTRLists::CompareNumber;
using KorvixOTRLists::CompareText;
using BoRow = TSubBrokerageOT;

// The last word of every ordering, so that no two distinct rows compare equal by accident.
int BoTieBreak(const TSubBrokerageOT& a, const TSubBrokerageOT& b) {
  return KorvixOTRLists::CompareMembers(a, b, &BoRow::MarketCode, &BoRow::BrokerId, &BoRow::Account, &BoRow::RecKind,
                                        &BoRow::OrderStatus, &BoRow::OrderNo, &BoRow::Note, &BoRow::Time,
                                        &BoRow::Symbol, &BoRow::BSType, &BoRow::OrderType, &BoRow::Price, &BoRow::Qty,
                                        &BoRow::Amount);
}

// Three-way comparison of two rows by a sort key; every key ends in the tie-break.
int BoCompareByKey(int key, const TSubBrokerageOT& a, const TSubBrokerageOT& b) {
  int c = 0;
  switch (key) {
    case 0:
      c = CompareMembers(a, b, &BoRow::OrderNo, &BoRow::MarketCode, &BoRow::RecKind, &BoRow::OrderStatus, &BoRow::Time);
      break;
    case 1:
      c = CompareMembers(a, b, &BoRow::Symbol, &BoRow::OrderNo, &BoRow::MarketCode, &BoRow::RecKind,
                         &BoRow::OrderStatus, &BoRow::Time);
      break;
    case 2:
      if (!(c = CompareMembers(a, b, &BoRow::MarketCode, &BoRow::Symbol, &BoRow::BSType, &BoRow::OrderNo,
                               &BoRow::RecKind, &BoRow::OrderStatus)))
        c = CompareNumber(b.Price, a.Price);
      break;
    case 3: {
      // By time; at one time the rows of one order together, its order rows ahead of its trades.
      if ((c = CompareMembers(a, b, &BoRow::Time, &BoRow::OrderNo, &BoRow::MarketCode))) return c;
      const int tradeA = a.RecKind == 'O' ? 0 : 1, tradeB = b.RecKind == 'O' ? 0 : 1;
      if ((c = CompareNumber(tradeA, tradeB)) || (c = CompareChar(a.OrderStatus, b.OrderStatus))) return c;
      break;
    }
    case -3:
      c = CompareMembers(a, b, &BoRow::MarketCode, &BoRow::Symbol, &BoRow::OrderType, &BoRow::BSType, &BoRow::RecKind,
                         &BoRow::OrderStatus, &BoRow::Price);
      break;
    case -4:
      c = CompareMembers(a, b, &BoRow::MarketCode, &BoRow::Symbol, &BoRow::OrderType, &BoRow::BSType, &BoRow::RecKind,
                         &BoRow::Price, &BoRow::OrderNo, &BoRow::OrderStatus);
      break;
    default: c = CompareText(a.OrderNo, b.OrderNo); break;
  }
  return c != 0 ? c : BoTieBreak(a, b);
}

// Orders of the list's own steps.
enum EBoStepOrder { kBoByOrder, kBoByOrderTime, kBoByOrderSymbolPrice };

int BoCompareStep(EBoStepOrder step, const TSubBrokerageOT& a, const TSubBrokerageOT& b) {
  int c;
  if ((c = CompareMembers(a, b, &BoRow::MarketCode, &BoRow::OrderNo, &BoRow::RecKind, &BoRow::OrderStatus))) return c;
  if (step == kBoByOrderTime && (c = CompareText(a.Time, b.Time))) return c;
  if (step == kBoByOrderSymbolPrice &&
      ((c = CompareText(a.Symbol, b.Symbol)) || (c = CompareNumber(a.Price, b.Price))))
    return c;
  return BoTieBreak(a, b);
}

void BoSortStep(std::vector<TSubBrokerageOT>& rows, EBoStepOrder step) {
  std::sort(rows.begin(), rows.end(),
            [step](const TSubBrokerageOT& a, const TSubBrokerageOT& b) { return BoCompareStep(step, a, b) < 0; });
}

bool BoSameOrder(const TSubBrokerageOT& a, const CString& orderNo, char market) {
  return a.OrderNo == orderNo && a.MarketCode == market;
}

}  // namespace

// ---- totals ----

void CBoCalTotalData::Clear() {
  m_total = SBoCalTotal();
  m_entries.clear();
  std::fill(std::begin(m_orders), std::end(m_orders), 0.0);
  std::fill(std::begin(m_trades), std::end(m_trades), 0.0);
}

void CBoCalTotalData::Calculate(const std::vector<TSubBrokerageOT>& rows) {
  Clear();
  auto isCredit = [](char t) { return t == '1' || t == '3' || t == '7'; };
  auto isShort = [](char t) { return t == '2' || t == '4' || t == '8'; };
  std::map<CString, SEntry> gathered;
  for (const TSubBrokerageOT& r : rows) {
    if (r.RecKind == 'O') {
      double amount = r.Qty * r.Price;
      if (r.OrderStatus > '1') amount = -amount;
      if (r.BSType == 'B') {
        if (r.OrderType == '0') m_orders[0] += amount;
        else if (isCredit(r.OrderType)) m_orders[2] += amount;
      } else {
        if (r.OrderType == '0') m_orders[1] += amount;
        else if (isShort(r.OrderType)) m_orders[3] += amount;
      }
      continue;
    }
    auto found = gathered.find(r.OrderNo);
    if (found == gathered.end()) {
      SEntry e;
      e.OrderNo = r.OrderNo;
      e.Symbol = r.Symbol;
      e.BSType = r.BSType;
      e.OrderType = r.OrderType;
      e.Qty = r.Qty;
      e.Price = r.Price;
      gathered.emplace(r.OrderNo, e);
      continue;
    }
    SEntry& e = found->second;
    const int total = e.Qty + r.Qty;
    e.Price = total != 0 ? (r.Qty * r.Price + e.Qty * e.Price) / total : 0;
    e.Qty = total;
  }
  for (auto& item : gathered) {
    SEntry e = item.second;
    if (e.OrderType == '2' || e.OrderType == '4') e.BorrowFee = 0.0008 * e.Qty * e.Price;
    m_entries.push_back(e);
  }
  for (const SEntry& e : m_entries) {
    const double amount = e.Qty * e.Price;
    const int side = e.BSType == 'B' ? 0 : 3;
    if (e.OrderType == '0') m_trades[side] += amount;
    else if (isCredit(e.OrderType)) m_trades[side + 1] += amount;
    else if (isShort(e.OrderType)) m_trades[side + 2] += amount;
    if (e.OrderType == '2' || e.OrderType == '4') m_total.BorrowFee += e.BorrowFee;
  }
  m_total.CashOrderAmt = m_orders[1] + m_orders[0];
  m_total.BuyCreditOrderAmt = m_orders[2];
  m_total.SellCreditOrderAmt = m_orders[3];
  m_total.BoughtAmt = m_trades[1] + m_trades[0] + m_trades[2];
  m_total.SoldAmt = m_trades[5] + m_trades[4] + m_trades[3];
  m_total.NetAmt = m_total.SoldAmt - m_total.BoughtAmt;
}

// ---- list ----

bool CBOList::SRecordLess::operator()(const TSubBrokerageOT& a, const TSubBrokerageOT& b) const {
  return KorvixOTRLists::CompareMembers(a, b, &BoRow::BrokerId, &BoRow::Account, &BoRow::RecKind, &BoRow::OrderStatus,
                                        &BoRow::OrderNo, &BoRow::Note, &BoRow::Time) < 0;
}

void CBOList::Clear() {
  m_records.clear();
  m_source.clear();
  m_shown.clear();
  m_totals.Clear();
}

void CBOList::Intake(TSubBrokerageOT& r) {
  const char status = r.OrderStatus;
  if (status == '2' || status == '3' || status == '5' || status == '6') r.Qty = r.Num80 - r.Num88;
  if (r.RecKind == 'O') r.Amount = r.Qty * r.Price;
  m_records.insert(r);
}

void CBOList::Recalculate() {
  m_source.assign(m_records.begin(), m_records.end());
  m_totals.Calculate(m_source);
  calNonTrade();
  Rebuild();
}

void CBOList::Fill(TSubBrokerageOT* records, int count, int market) {
  Clear();
  for (int i = 0; records && i < count; ++i) {
    TSubBrokerageOT& r = records[i];
    if (r.MarketCode == 'E') r.MarketCode = '2';
    if (market != -1 && r.MarketCode - '0' != market) continue;
    Intake(r);
  }
  Recalculate();
}

int CBOList::Add(TSubBrokerageOT r, int market) {
  if (market != -1 && r.MarketCode - '0' != market) return 0;
  if (r.MarketCode == 'E') r.MarketCode = '2';
  Intake(r);
  Recalculate();
  return 1;
}

TSubBrokerageOT CBOList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_shown, index); }

void CBOList::Rebuild() {
  filterData(m_group);
  combineData(m_type);
  sortData(m_type == 2 ? -3 : m_sort);
  calTotalQTY();
  InsertSpaceLine();
}

int CBOList::SetDataGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { Rebuild(); });
}
int CBOList::SetDataType(int type) {
  return KorvixOTRLists::SetAndRebuild(m_type, type, [this] { Rebuild(); });
}
int CBOList::SetSortMethod(int method) {
  return KorvixOTRLists::SetAndRebuild(m_sort, method, [this] { Rebuild(); });
}
void CBOList::SetALL(int group, int type, int method) {
  m_group = group;
  m_type = type;
  SetSortMethod(method);
}
int CBOList::moveNextSortMenuPos() {
  m_sort = m_type == 2 ? 2 : (m_sort + 1 > 3 ? 0 : m_sort + 1);
  Rebuild();
  return m_sort;
}
int CBOList::movePriorSortMenuPos() {
  m_sort = m_type == 2 ? 2 : (m_sort - 1 < 0 ? 3 : m_sort - 1);
  Rebuild();
  return m_sort;
}
void CBOList::setInsertSpaceMode(bool on) {
  if (m_group > 2) m_group = 0;
  m_insertSpace = on;
  Rebuild();
}

void CBOList::sortData(int key) {
  std::sort(m_shown.begin(), m_shown.end(),
            [key](const TSubBrokerageOT& a, const TSubBrokerageOT& b) { return BoCompareByKey(key, a, b) < 0; });
}

int CBOList::GetTradedQty(unsigned start, const CString& orderNo, char market) const {
  int done = 0;
  for (size_t i = start; i < m_source.size() && BoSameOrder(m_source[i], orderNo, market); ++i) {
    const TSubBrokerageOT& r = m_source[i];
    const char s = r.OrderStatus;
    if (r.RecKind == 'T' || (r.RecKind == 'O' && (s == '2' || s == '3' || s == '4' || s == '5'))) done += r.Qty;
  }
  return done;
}

void CBOList::calNonTrade() {
  for (TSubBrokerageOT& r : m_source) r.DoneQty = 0;
  BoSortStep(m_source, kBoByOrder);
  for (size_t i = 0; i < m_source.size(); ++i) {
    const TSubBrokerageOT& b = m_source[i];
    if (b.RecKind != 'O' || b.OrderStatus != '1') continue;
    const CString orderNo = b.OrderNo;
    const char market = b.MarketCode;
    const int done = std::min(GetTradedQty(static_cast<unsigned>(i), orderNo, market), b.Qty);
    size_t j = i;
    for (; j < m_source.size() && BoSameOrder(m_source[j], orderNo, market); ++j) m_source[j].DoneQty = done;
    i = j - 1;
  }
}

bool CBOList::DelRightful(int start, const TSubBrokerageOT& record) const {
  for (size_t i = start < 0 ? 0 : static_cast<size_t>(start);
       i < m_source.size() && BoSameOrder(m_source[i], record.OrderNo, record.MarketCode); ++i) {
    const TSubBrokerageOT& r = m_source[i];
    if (r.RecKind == 'T' || (r.RecKind == 'O' && r.OrderStatus == '2')) return false;
  }
  return true;
}

void CBOList::filterData(int group) {
  BoSortStep(m_source, kBoByOrderTime);
  m_shown.clear();
  for (size_t i = 0; i < m_source.size(); ++i) {
    const TSubBrokerageOT& r = m_source[i];
    if (!m_shown.empty() && r.RecKind == 'O' && r.OrderStatus == '3' && DelRightful(static_cast<int>(i), r))
      while (!m_shown.empty() && m_shown.back().OrderNo == r.OrderNo) m_shown.pop_back();
    if ((group == 0 && r.RecKind == 'O') || (group == 1 && r.RecKind == 'T') || group == 2) m_shown.push_back(r);
  }
}

void CBOList::combineData(int type) {
  if (type == 0) {
    BoSortStep(m_shown, kBoByOrderSymbolPrice);
    std::vector<TSubBrokerageOT> merged;
    for (const TSubBrokerageOT& r : m_shown) {
      if (r.RecKind == 'T' && !merged.empty() && merged.back().RecKind == 'T' && merged.back().OrderNo == r.OrderNo &&
          merged.back().Price == r.Price && merged.back().MarketCode == r.MarketCode) {
        merged.back().Qty += r.Qty;
        merged.back().Amount += r.Amount;
        continue;
      }
      merged.push_back(r);
    }
    m_shown.swap(merged);
    return;
  }
  if (type != 2) return;
  std::set<CString> excluded;
  for (TSubBrokerageOT& s : m_shown) {
    if (s.OrderStatus < '3') continue;
    const bool traded = std::any_of(m_source.begin(), m_source.end(), [&](const TSubBrokerageOT& r) {
      return r.RecKind == 'T' && BoSameOrder(r, s.OrderNo, s.MarketCode);
    });
    if (traded) s.OrderStatus = '2';
    else excluded.insert(s.OrderNo);
  }
  sortData(-4);
  std::vector<TSubBrokerageOT> merged;
  TSubBrokerageOT last;
  for (const TSubBrokerageOT& r : m_shown) {
    if (excluded.count(r.OrderNo) || r.OrderStatus > '3') continue;
    if (r.OrderStatus == '3' && (last.OrderNo.IsEmpty() || last.OrderNo != r.OrderNo)) continue;
    last = r;
    if (!merged.empty()) {
      TSubBrokerageOT& m = merged.back();
      if (m.Symbol == r.Symbol && m.OrderType == r.OrderType && m.BSType == r.BSType && m.RecKind == r.RecKind &&
          m.Price == r.Price && m.MarketCode == r.MarketCode) {
        if (r.RecKind == 'O' && (r.OrderStatus == '2' || r.OrderStatus == '5')) {
          m.Qty -= r.Qty;
          m.DoneQty -= r.DoneQty;
          m.Amount -= r.Amount;
        } else if (r.RecKind == 'O' && r.OrderStatus == '3') {
          m.Qty = m.DoneQty = 0;
          m.Amount = 0;
        } else {
          m.Qty += r.Qty;
          m.DoneQty += r.DoneQty;
          m.Amount += r.Amount;
        }
        if (m.Qty == 0) merged.pop_back();
        continue;
      }
    }
    if (r.OrderStatus != '3') merged.push_back(r);
    if (!merged.empty() && merged.back().Qty == 0) merged.pop_back();
  }
  m_shown.clear();
  TSubBrokerageOT total;
  auto flush = [&] {
    if (total.RecKind == 'P' || total.RecKind == 'Z') m_shown.push_back(total);
  };
  for (const TSubBrokerageOT& r : merged) {
    if (!m_shown.empty()) {
      const TSubBrokerageOT& prev = m_shown.back();
      if (prev.Symbol == r.Symbol && prev.OrderType == r.OrderType && prev.BSType == r.BSType &&
          prev.RecKind == r.RecKind && prev.MarketCode == r.MarketCode) {
        m_shown.push_back(r);
        total.RecKind = (total.RecKind == 'O' || total.RecKind == 'P') ? 'P' : 'Z';
        total.OrderType = r.OrderType;
        total.BSType = r.BSType;
        total.Qty += r.Qty;
        total.Amount += r.Amount;
        total.DoneQty += r.DoneQty;
        total.Price = total.Qty != 0 ? total.Amount / total.Qty : 0;
        total.Time = r.Time;
        continue;
      }
    }
    flush();
    m_shown.push_back(r);
    total = r;
  }
  flush();
}

void CBOList::calTotalQTY() {
  KorvixOTRLists::RunningFillQuantities(m_shown, [](const TSubBrokerageOT& p, const TSubBrokerageOT& r) {
    return p.Symbol == r.Symbol && p.BSType == r.BSType && p.RecKind == r.RecKind && p.MarketCode == r.MarketCode;
  });
}

void CBOList::InsertSpaceLine() {
  if (!m_insertSpace || m_shown.size() < 2) return;
  std::vector<TSubBrokerageOT> spaced;
  for (size_t i = 0; i < m_shown.size(); ++i) {
    spaced.push_back(m_shown[i]);
    if (i + 1 < m_shown.size()) {
      const TSubBrokerageOT& a = m_shown[i];
      const TSubBrokerageOT& b = m_shown[i + 1];
      if (a.Symbol != b.Symbol || a.OrderType != b.OrderType || a.BSType != b.BSType) {
        TSubBrokerageOT blank;
        KorvixOTRProtocol::emptyData(&blank);
        spaced.push_back(blank);
      }
    }
  }
  m_shown.swap(spaced);
}
