#include "CSOList_QV.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CSOList.h"
#include "EMarketType.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TStockOT;

// Report-row slots: RecKind kind, OrderStatus action, BSType side, Num32 order quantity, Num39
// shares, Qty lots, Value56 amount, UnitKind lot type. Work slots of this layout: Work1 changed
// quantity, Work2 traded lots, Work3 traded shares, WorkText2 currency, Work4 market, Work5
// trade unit, Work6 instrument group.

namespace {

using KorvixOTRLists::CompareChar;
using KorvixOTRLists::CompareMembers;
using KorvixOTRLists::CompareNumber;
using KorvixOTRLists::CompareText;
using SoqvRow = TStockOT;

int SOQVCompare(const TStockOT& a, const TStockOT& b, int method) {
  int c = 0;
  switch (method) {
    case -6:
      return CompareMembers(a, b, &SoqvRow::Symbol, &SoqvRow::BSType, &SoqvRow::RecKind, &SoqvRow::Price,
                            &SoqvRow::Time);
    case -5: return CompareMembers(a, b, &SoqvRow::Symbol, &SoqvRow::RecKind, &SoqvRow::BSType, &SoqvRow::Time);
    case -4:
      return CompareMembers(a, b, &SoqvRow::Symbol, &SoqvRow::OrderNo, &SoqvRow::OrderType, &SoqvRow::BSType,
                            &SoqvRow::RecKind, &SoqvRow::Price, &SoqvRow::OrderStatus);
    case -3:
      return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::Symbol, &SoqvRow::OrderType, &SoqvRow::BSType,
                            &SoqvRow::RecKind, &SoqvRow::OrderStatus, &SoqvRow::Price);
    case -2: return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::OrderStatus, &SoqvRow::Price);
    case -1: return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::OrderStatus);
    case 0: return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::OrderStatus, &SoqvRow::Time);
    case 1:
      return CompareMembers(a, b, &SoqvRow::Symbol, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::OrderStatus,
                            &SoqvRow::Time);
    case 2:
      return CompareMembers(a, b, &SoqvRow::Symbol, &SoqvRow::RecKind, &SoqvRow::OrderStatus, &SoqvRow::BSType,
                            &SoqvRow::Time);
    case 4: return CompareMembers(a, b, &SoqvRow::Symbol, &SoqvRow::Time, &SoqvRow::RecKind);
    case 5:
      if ((c = CompareText(a.Time, b.Time)) || (c = CompareText(a.Symbol, b.Symbol)) ||
          (c = CompareText(a.OrderNo, b.OrderNo)))
        return c;
      return -CompareNumber(a.Price, b.Price);
    case 6:
      if ((c = CompareText(KorvixOTRLists::Trimmed(a.OrderTime), KorvixOTRLists::Trimmed(b.OrderTime))) ||
          (c = CompareText(a.OrderNo, b.OrderNo)) || (c = CompareChar(a.RecKind, b.RecKind)))
        return c;
      return CompareText(a.Time, b.Time);
    case 10:  // order-run ordering
      return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::Time, &SoqvRow::OrderStatus);
    case 11:  // filter ordering
      return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::OrderStatus, &SoqvRow::Time);
    case 12:  // detail ordering
      return CompareMembers(a, b, &SoqvRow::OrderNo, &SoqvRow::RecKind, &SoqvRow::Time, &SoqvRow::OrderStatus,
                            &SoqvRow::Price);
    default:
      return CompareText(a.OrderNo, b.OrderNo);
  }
}

void SOQVSort(std::vector<TStockOT>& rows, int method) {
  std::sort(rows.begin(), rows.end(),
            [method](const TStockOT& a, const TStockOT& b) { return SOQVCompare(a, b, method) < 0; });
}

char SOQVSubtotalKind(const TStockOT& r) { return r.BSType == 'B' ? 'Y' : 'Z'; }

}  // namespace

void CSOList_QV::sortData(std::vector<TStockOT>& rows, int method) {
  // The time order keeps an order's rows ahead of its trades as a strict, total ordering.
  if (method == 3) CSOList::SortRows(rows, 3);
  else if (method >= -6 && method <= 6) SOQVSort(rows, method);
  else SOQVSort(rows, 99);
}

void CSOList_QV::clear() {
  m_set.clear();
  m_source.clear();
  m_show.clear();
  m_totals.clear();
}

TStockOT CSOList_QV::getRecNo(int index) const { return KorvixOTRLists::RowAt(m_show, index); }

void CSOList_QV::Intake(TStockOT& r, bool pushed) const {
  if (r.RecKind == 'O') r.Value56 = r.Num39 * r.Price;
  r.Work4 = KorvixOTRUtiTools::GetStockMarket(r.Symbol);
  r.Work5 = static_cast<int>(KorvixOTRUtiTools::GetTradingUnit(r.Symbol));
  r.Work6 = static_cast<int>(KorvixOTRUtiTools::GetStockGroup(r.Symbol));
  r.WorkText2 = r.Work4 == eMarketREG ? CString("台") : KorvixOTRUtiTools::GetStockCurrency(r.Symbol);
  if (pushed && r.Work4 != eMarketREG && r.RecKind == 'O' && r.UnitKind == '2' && r.OrderStatus == '2')
    r.Qty = r.Num32 - r.Qty;
}

void CSOList_QV::fill(TStockOT* records, int count) {
  clear();
  for (int i = 0; records && i < count; ++i) {
    Intake(records[i], false);
    m_set.insert(records[i]);
  }
  RebuildAll();
}

void CSOList_QV::add(TStockOT record) {
  Intake(record, true);
  m_set.insert(record);
  RebuildAll();
}

void CSOList_QV::RebuildAll() {
  m_source.assign(m_set.begin(), m_set.end());
  m_totals.fill(m_source);
  Derive();
}

void CSOList_QV::Derive() {
  calNonTrade();
  InsertOrderTime();
  filterData(m_group);
  combineData(m_dataType);
  sortData(m_show, m_sortMethod);
}

int CSOList_QV::GetTradedUQty(size_t start, const CString& orderNo) const {
  int sum = 0;
  for (size_t i = start; i < m_source.size() && m_source[i].OrderNo == orderNo; ++i)
    if (m_source[i].RecKind == 'T') sum += m_source[i].Qty;
  return sum;
}

int CSOList_QV::GetTradedQty(size_t start, const CString& orderNo) const {
  int sum = 0;
  for (size_t i = start; i < m_source.size() && m_source[i].OrderNo == orderNo; ++i)
    if (m_source[i].RecKind == 'T') sum += m_source[i].Num39;
  return sum;
}

int CSOList_QV::GetChangedQty(size_t start, const CString& orderNo) const {
  int sum = 0;
  for (size_t i = start; i < m_source.size() && m_source[i].OrderNo == orderNo; ++i) {
    const TStockOT& r = m_source[i];
    if (r.RecKind == 'T' || (r.RecKind == 'O' && (r.OrderStatus == '2' || r.OrderStatus == '3'))) sum += r.Num39;
  }
  return sum;
}

bool CSOList_QV::DelRightful(size_t start, const TStockOT& record) const {
  for (size_t i = start; i < m_source.size() && m_source[i].OrderNo == record.OrderNo; ++i) {
    const TStockOT& r = m_source[i];
    if (r.RecKind == 'T' || (r.RecKind == 'O' && r.OrderStatus == '2')) return false;
  }
  return true;
}

void CSOList_QV::calNonTrade() {
  for (TStockOT& r : m_source) r.Work2 = r.Work3 = 0;
  SOQVSort(m_source, 10);
  for (size_t i = 0; i < m_source.size();) {
    TStockOT& r = m_source[i];
    const bool head = (r.RecKind == 'O' && (r.OrderStatus == '1' || r.OrderStatus == '9')) ||
                      (r.RecKind == 'T' && r.UnitKind == '2' && (i == 0 || m_source[i - 1].OrderNo != r.OrderNo));
    if (!head) {
      ++i;
      continue;
    }
    const int units = GetTradedUQty(i, r.OrderNo);
    const int shares = GetTradedQty(i, r.OrderNo);
    const int changed = GetChangedQty(i, r.OrderNo);
    if (units > r.Qty && r.UnitKind != '2') {
      r.Work2 = r.Qty;
      r.Work3 = r.Num39;
    } else {
      r.Work2 = units;
      r.Work3 = shares;
    }
    r.Work1 = std::min(changed, r.Num39);
    size_t j = i + 1;
    for (; j < m_source.size() && m_source[j].OrderNo == r.OrderNo; ++j) {
      m_source[j].Work2 = r.Work2;
      m_source[j].Work3 = r.Work3;
    }
    i = j;
  }
}

void CSOList_QV::InsertOrderTime() {
  SOQVSort(m_source, 10);
  CString lastNo;
  CString lastTime;
  for (TStockOT& r : m_source) {
    if (r.RecKind == 'O') {
      r.OrderNo.Trim();
      r.Time.Trim();
      lastNo = r.OrderNo;
      lastTime = r.Time;
    } else if (r.RecKind == 'T') {
      r.OrderNo.Trim();
      r.OrderTime = r.OrderNo == lastNo ? lastTime : r.Time;
    } else {
      r.OrderTime = r.Time;
    }
  }
}

void CSOList_QV::filterData(int group) {
  SOQVSort(m_source, 11);
  m_show.clear();
  CString current;
  size_t runStart = 0;
  for (size_t i = 0; i < m_source.size(); ++i) {
    const TStockOT& r = m_source[i];
    if (r.OrderNo != current) {
      current = r.OrderNo;
      runStart = i;
    }
    if (!m_show.empty() && r.RecKind == 'O' && r.OrderStatus == '3' && DelRightful(runStart, r)) {
      while (!m_show.empty() && m_show.back().OrderNo == r.OrderNo) m_show.pop_back();
    }
    bool keep = false;
    switch (group) {
      case 0:
        keep = r.RecKind == 'O';
        break;
      case 1:
        keep = r.RecKind == 'T';
        break;
      case 2:
      case 4:
        keep = true;
        break;
      case 3:
        keep = r.UnitKind == '2' && r.Work4 != eMarketREG && r.RecKind == (m_zeroType == ZERO_TRADES ? 'T' : 'O');
        break;
      default:
        break;
    }
    if (keep) m_show.push_back(r);
  }
}

void CSOList_QV::combineData(int dataType) {
  if (dataType == 0) {
    SOQVSort(m_show, 12);
    std::vector<TStockOT> out;
    for (size_t i = 0; i < m_show.size(); ++i) {
      const TStockOT& r = m_show[i];
      if (r.RecKind == 'O' && i >= 1 && m_show[i - 1].OrderNo == r.OrderNo && m_show[i - 1].RecKind == 'O' &&
          !out.empty()) {
        TStockOT& b = out.back();
        if (r.OrderStatus == '2') {
          b.Num39 -= r.Num39;
          b.Qty -= r.Qty;
        } else if (r.OrderStatus == '3') {
          if (b.Work2 > 0) {
            b.Num39 = b.Work3;
            b.Qty = b.Work2;
          } else {
            b.Num39 = r.Num39;
            b.Qty = r.Qty;
          }
        } else if (r.OrderStatus == '6') {
          b.Price = r.Price;
        } else {
          continue;
        }
        b.OrderStatus = r.OrderStatus;
        b.Time = r.Time;
        b.OrderTime = r.OrderTime;
        continue;
      }
      if (r.RecKind == 'T' && !out.empty() && out.back().RecKind == 'T' && out.back().OrderNo == r.OrderNo &&
          out.back().Price == r.Price) {
        TStockOT& b = out.back();
        b.Qty += r.Qty;
        b.Num39 += r.Num39;
        b.Value56 += r.Value56;
        b.Time = r.Time;
        b.OrderTime = r.OrderTime;
        continue;
      }
      out.push_back(r);
    }
    if (m_group == 4) {
      out.erase(std::remove_if(out.begin(), out.end(),
                               [](const TStockOT& r) {
                                 const bool working = r.RecKind == 'O' && (r.OrderStatus == '1' || r.OrderStatus == '2' ||
                                                                           r.OrderStatus == '6');
                                 return !working || r.Num39 == r.Work3;
                               }),
                out.end());
    }
    m_show.swap(out);
    return;
  }
  if (dataType != 2) return;
  std::set<CString> traded;
  for (const TStockOT& r : m_source)
    if (r.RecKind == 'T') traded.insert(r.OrderNo);
  std::set<CString> dropped;
  for (TStockOT& r : m_show) {
    if (r.OrderStatus < '3') continue;
    if (traded.count(r.OrderNo)) r.OrderStatus = '2';
    else dropped.insert(r.OrderNo);
  }
  SOQVSort(m_show, -6);
  std::vector<TStockOT> out;
  for (const TStockOT& r : m_show) {
    if (dropped.count(r.OrderNo)) continue;
    if (!out.empty()) {
      TStockOT& b = out.back();
      if (b.Symbol == r.Symbol && b.OrderNo == r.OrderNo && b.OrderType == r.OrderType && b.BSType == r.BSType &&
          b.RecKind == r.RecKind && b.Price == r.Price) {
        if (r.RecKind == 'O' && r.OrderStatus == '2') {
          b.Qty -= r.Qty;
          b.Num39 -= r.Num39;
          b.Work2 -= r.Qty;
          b.Value56 -= r.Value56;
        } else {
          b.Qty += r.Qty;
          b.Num39 += r.Num39;
          b.Work2 += r.Work2;
          b.Value56 += r.Value56;
        }
      } else {
        out.push_back(r);
      }
    } else {
      out.push_back(r);
    }
    if (!out.empty() && out.back().Qty == 0) out.pop_back();
  }
  SOQVSort(out, -6);
  m_show.clear();
  TStockOT acc;
  KorvixOTRProtocol::emptyData(&acc);
  for (size_t j = 0; j < out.size(); ++j) {
    const TStockOT& r = out[j];
    if (!m_show.empty() && m_show.back().Symbol == r.Symbol && m_show.back().BSType == r.BSType &&
        m_show.back().RecKind == r.RecKind) {
      m_show.push_back(r);
      acc.RecKind = (acc.RecKind == 'O' || acc.RecKind == 'P') ? 'P' : SOQVSubtotalKind(acc);
      acc.OrderType = r.OrderType;
      acc.BSType = r.BSType;
      acc.Qty += r.Qty;
      acc.Num39 += r.Num39;
      acc.Value56 += r.Value56;
      // A sum of no shares has no average price.
      acc.Price = acc.Num39 == 0 ? 0 : acc.Value56 / acc.Num39;
      acc.Time = r.Time;
      acc.Work2 += r.Work2;
      continue;
    }
    if (j > 0) {
      acc.RecKind = SOQVSubtotalKind(acc);
      m_show.push_back(acc);
    }
    m_show.push_back(r);
    acc = r;
  }
  if (acc.RecKind == 'T') acc.RecKind = SOQVSubtotalKind(acc);
  if (acc.RecKind == 'P' || acc.RecKind == 'Y' || acc.RecKind == 'Z') m_show.push_back(acc);
}

void CSOList_QV::InsertSpaceLine() {
  if (!m_spaceMode || m_show.size() < 2) return;
  TStockOT blank;
  KorvixOTRProtocol::emptyData(&blank);
  std::vector<TStockOT> spaced;
  for (size_t i = 0; i + 1 < m_show.size(); ++i) {
    spaced.push_back(m_show[i]);
    const TStockOT& a = m_show[i];
    const TStockOT& b = m_show[i + 1];
    if (a.Symbol != b.Symbol || a.OrderType != b.OrderType || a.BSType != b.BSType) spaced.push_back(blank);
  }
  spaced.push_back(m_show.back());
  m_show.swap(spaced);
}

int CSOList_QV::SetDataGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { Derive(); });
}

int CSOList_QV::SetDataType(int dataType) {
  return KorvixOTRLists::SetAndRebuild(m_dataType, dataType, [this] { Derive(); });
}

int CSOList_QV::SetSortMethod(int sortMethod) {
  m_sortMethod = sortMethod;
  filterData(m_group);
  combineData(m_dataType);
  sortData(m_show, m_sortMethod);
  return m_sortMethod;
}

void CSOList_QV::SetALL(int group, int dataType, int sortMethod) {
  m_group = group;
  m_dataType = dataType;
  m_sortMethod = sortMethod;
  Derive();
}

int CSOList_QV::SetScrType() {
  m_scrType = m_scrType + 1 > 1 ? 0 : m_scrType + 1;
  return m_scrType;
}

void CSOList_QV::setInsertSpaceMode(bool on) {
  m_spaceMode = on;
  filterData(m_group);
  combineData(m_dataType);
  InsertSpaceLine();
}

int CSOList_QV::getPagesTotalCount() const {
  if (m_pageRows <= 0) return 0;
  const double n = static_cast<double>(m_show.size());
  const bool single = m_scrType == 1 || (m_scrType == 0 && m_group == 2);
  return static_cast<int>(std::ceil(n / (single ? m_pageRows : 2.0 * m_pageRows)));
}
