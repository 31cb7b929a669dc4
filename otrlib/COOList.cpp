#include "COOList.h"

#include <algorithm>
#include <map>
#include <utility>

#include "CGlobalSetting.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TOptionOT;

// Entry slots: OptSymbol symbol, Symbol/Month/CallPut/Strike leg-1 product, BSType side,
// Flag105 price type, OrderStatus action, Num123/Num127 quantities before/after a change,
// Time report time, RunningQty cumulative traded quantity.

namespace {


CString OOListChar(char c) { return CString(c, 1); }

CString OOListProduct(const TOptionOT& r) {
  return KorvixOTRLists::Pad7(r.Symbol) + r.Month + KorvixOTRLists::Num8(r.Strike) + OOListChar(r.CallPut);
}

CString OOListKey(const TOptionOT& r, int sortKey, int group) {
  const CString o5 = KorvixOTRLists::Pad5(r.OrderNo);
  const CString rank = KorvixOTRLists::StatusRank(r.OrderStatus);
  if (sortKey == 2 && group == 1) sortKey = -3;
  switch (sortKey) {
    case -3:
      return OOListProduct(r) + OOListChar(r.BSType) + OOListChar(r.OpenClose) + OOListChar(r.RecKind) +
             KorvixOTRLists::Num8(r.Price);
    case -2:
      return o5 + OOListChar(r.BSType) + OOListChar(r.OpenClose) + OOListChar(r.RecKind) + rank + KorvixOTRLists::Num8(r.Price);
    case -1:
      return o5 + OOListChar(r.BSType) + OOListChar(r.OpenClose) + OOListChar(r.RecKind) + rank;
    case 1:
      return OOListProduct(r) + o5 + OOListChar(r.RecKind) + rank + r.Time;
    case 2:
      if (group == 0)
        return OOListProduct(r) + OOListChar(r.BSType) + OOListChar(r.OpenClose) + OOListChar(r.RecKind) +
               KorvixOTRLists::Num8(r.OrderPrice);
      return OOListProduct(r) + OOListChar(r.BSType) + OOListChar(r.OpenClose) + o5 + OOListChar(r.RecKind) +
             KorvixOTRLists::Num8(r.OrderPrice);
    case 3:
      return r.Time;
    default:
      return r.OrderNo;
  }
}

bool OOListByOrder(const TOptionOT& a, const TOptionOT& b) {
  if (int c = KorvixOTRLists::CompareText(a.OrderNo, b.OrderNo)) return c < 0;
  if (int c = KorvixOTRLists::CompareChar(a.RecKind, b.RecKind)) return c < 0;
  if (int c = KorvixOTRLists::CompareText(KorvixOTRLists::StatusRank(a.OrderStatus),
                                          KorvixOTRLists::StatusRank(b.OrderStatus)))
    return c < 0;
  return KorvixOTRLists::CompareText(a.Time, b.Time) < 0;
}

// A change or cancel takes its order's open/close code, and its price when it has none.
void OOListPriceFixUp(std::vector<TOptionOT>& rows) {
  std::map<CString, size_t> entry;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].OrderStatus == '1') entry.emplace(rows[i].OrderNo, i);
  for (TOptionOT& r : rows) {
    if (r.RecKind != 'O' || (r.OrderStatus != '3' && r.OrderStatus != '2')) continue;
    const auto found = entry.find(r.OrderNo);
    if (found == entry.end()) continue;
    const TOptionOT& e = rows[found->second];
    if (r.Flag105 != '1' && r.OrderPrice == 0) {
      r.OrderPrice = e.OrderPrice;
      r.Flag105 = e.Flag105;
    }
    r.OpenClose = e.OpenClose;
  }
}

bool OOListSameGroup(const TOptionOT& a, const TOptionOT& b) {
  return a.OptSymbol == b.OptSymbol && a.OpenClose == b.OpenClose && a.BSType == b.BSType;
}

}  // namespace

void COOList::SortData(std::vector<TOptionOT>& rows, int sortKey, int group) {
  if (sortKey == 0) {
    std::sort(rows.begin(), rows.end(), OOListByOrder);
    return;
  }
  std::vector<std::pair<CString, size_t>> keys;
  keys.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(OOListKey(rows[i], sortKey, group), i);
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return KorvixOTRLists::CompareText(a.first, b.first) < 0;
  });
  std::vector<TOptionOT> sorted;
  sorted.reserve(rows.size());
  for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
  rows.swap(sorted);
}

bool COOList::IsDualOption(const CString& symbol) {
  for (int i = 1; i < symbol.GetLength(); ++i)
    if (symbol[i] == '/' || symbol[i] == ':' || symbol[i] == '-') return true;
  return false;
}

void COOList::Clear() {
  m_entries.clear();
  m_source.clear();
  m_display.clear();
}

TOptionOT COOList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_display, index); }

void COOList::Prepare(TOptionOT& e) const {
  if (e.RecKind == 'T' && e.Qty == 0) {
    e.RecKind = 'O';
    e.OrderStatus = '3';
  }
  e.Currency = KorvixOTRUtiTools::GetOptionCurrency(e.Symbol, e.Strike, e.Month, e.CallPut);
}

void COOList::Fill(TOptionOT* entries, int count, KorvixOTRProtocol::TOptionType kind) {
  m_source.clear();
  m_kind = static_cast<int>(kind);
  for (int i = 0; entries && i < count; ++i) {
    TOptionOT& e = entries[i];
    Prepare(e);
    const bool dual = IsDualOption(e.OptSymbol);
    if ((m_kind == 0 && !dual) || (m_kind == 1 && dual)) m_entries.insert(e);
  }
  Rebuild();
}

void COOList::Add(TOptionOT entry) {
  Prepare(entry);
  const bool dual = IsDualOption(entry.OptSymbol);
  if ((m_kind == 0 && dual) || (m_kind == 1 && !dual)) return;
  if (m_kind != -1 && m_kind != 0 && m_kind != 1) return;
  m_entries.insert(entry);
  Rebuild();
}

void COOList::Rebuild() {
  m_source.assign(m_entries.begin(), m_entries.end());
  CalNonTrade();
  RebuildDisplay();
}

void COOList::RebuildDisplay() {
  m_display.clear();
  FilterData(m_group);
  CombineData(m_dataType);
  SortData(m_display, m_dataType == 2 ? -3 : m_sortMethod, m_group);
  CalTotalQTY();
}

void COOList::CalNonTrade() {
  for (TOptionOT& r : m_source) r.DoneQty = 0;
  OOListPriceFixUp(m_source);
  SortData(m_source, -1, m_group);
  // Rows of one order number lie together under this key.
  std::vector<CString> o5;
  o5.reserve(m_source.size());
  for (const TOptionOT& r : m_source) o5.push_back(KorvixOTRLists::Pad5(r.OrderNo));
  for (size_t i = 0; i < m_source.size(); ++i) {
    const TOptionOT& r = m_source[i];
    if (r.RecKind == 'O' && r.OrderStatus == '1') continue;
    for (size_t j = i; j-- > 0 && o5[j] == o5[i];) {
      TOptionOT& e = m_source[j];
      if (e.RecKind == 'T' || !(e.OrderStatus < '2') || e.OrderNo != r.OrderNo || e.OptSymbol != r.OptSymbol)
        continue;
      if (r.RecKind == 'O' && r.OrderStatus == '3') e.DoneQty = r.Qty;
      else if (r.RecKind == 'O') e.DoneQty += r.Num123 - r.Num127;
      else if (r.RecKind == 'T') e.DoneQty += r.Qty;
    }
  }
}

void COOList::FilterData(int group) {
  SortData(m_source, 0, group);
  m_display.clear();
  OOListPriceFixUp(m_source);
  std::set<CString> keptOpen;
  std::map<CString, size_t> entries;
  for (size_t i = 0; i < m_source.size(); ++i) {
    const TOptionOT& r = m_source[i];
    if (r.RecKind == 'T' || (r.RecKind == 'O' && (r.OrderStatus == '2' || r.OrderStatus == '6')))
      keptOpen.insert(r.OrderNo);
    if (r.RecKind == 'O' && r.OrderStatus == '1') entries.emplace(r.OrderNo, i);
  }
  for (TOptionOT& r : m_source) {
    if (!m_display.empty() && r.RecKind == 'O' && (r.OrderStatus == '3' || r.OrderStatus == '5') &&
        !keptOpen.count(r.OrderNo)) {
      while (!m_display.empty() && m_display.back().OrderNo == r.OrderNo) {
        const char action = r.OrderStatus;
        const CString time = r.Time;
        const double price = r.OrderPrice;
        const char openClose = r.OpenClose;
        r = m_display.back();
        r.OrderStatus = action;
        r.Time = time;
        r.OrderPrice = price;
        r.OpenClose = openClose;
        m_display.pop_back();
      }
    }
    if (r.RecKind == 'O' && r.OrderStatus == '2' && r.OrderPrice <= 0) {
      const auto found = entries.find(r.OrderNo);
      if (found != entries.end()) {
        r.OrderPrice = m_source[found->second].OrderPrice;
        r.OpenClose = m_source[found->second].OpenClose;
      }
    }
    const bool groupPasses = group == 2 || (group == 0 && r.RecKind == 'O') || (group == 1 && r.RecKind == 'T');
    if (groupPasses && KorvixOTRLists::CurrencyPasses(m_currency, r.Currency, true)) m_display.push_back(r);
  }
}

void COOList::CombineData(int dataType) {
  if (dataType == 0) {
    SortData(m_display, -2, m_group);
    std::vector<TOptionOT> merged;
    for (const TOptionOT& r : m_display) {
      if (r.RecKind == 'T' && !merged.empty()) {
        TOptionOT& last = merged.back();
        if (last.RecKind == 'T' && last.OrderNo == r.OrderNo && last.Price == r.Price && last.Price2 == r.Price2) {
          last.Qty += r.Qty;
          continue;
        }
      }
      merged.push_back(r);
    }
    m_display.swap(merged);
    return;
  }
  if (dataType != 2) return;
  SortData(m_display, -3, m_group);
  std::vector<TOptionOT> work;
  for (const TOptionOT& r : m_display) {
    if (r.RecKind == 'T' && !work.empty()) {
      TOptionOT& last = work.back();
      if (last.RecKind == 'T' && OOListSameGroup(last, r) && last.Price == r.Price) {
        last.Qty += r.Qty;
        continue;
      }
    }
    work.push_back(r);
  }
  const bool singleItem = VeskConfig::CGlobalSetting::Instance().GetOTRSummarizeSingleItem();
  m_display.clear();
  TOptionOT summary;
  auto flush = [&] {
    if (summary.RecKind == 'Z') {
      m_display.push_back(summary);
    } else if (singleItem && summary.RecKind != ' ') {
      summary.RecKind = 'Z';
      m_display.push_back(summary);
    }
  };
  for (const TOptionOT& r : work) {
    if (r.RecKind == 'O') {
      m_display.push_back(r);
      continue;
    }
    if (r.RecKind == 'T' && !m_display.empty() && m_display.back().RecKind == 'T' &&
        OOListSameGroup(m_display.back(), r)) {
      m_display.push_back(r);
      summary.RecKind = 'Z';
      summary.BSType = r.BSType == 'B' ? 'O' : 'T';
      const int qty = r.Qty + summary.Qty;
      summary.Price = qty == 0 ? 0 : (r.Qty * r.Price + summary.Qty * summary.Price) / qty;
      summary.Qty = qty;
      summary.Time = r.Time;
      continue;
    }
    flush();
    m_display.push_back(r);
    if (r.RecKind == 'T') summary = r;
  }
  flush();
}

void COOList::CalTotalQTY() {
  std::map<CString, size_t> lastOfGroup;
  for (size_t i = 0; i < m_display.size(); ++i) {
    TOptionOT& r = m_display[i];
    r.RunningQty = 0;
    if (r.RecKind == 'O') continue;
    CString key = r.OptSymbol;
    key += CString(r.OpenClose, 1);
    key += CString(r.BSType, 1);
    const auto found = lastOfGroup.find(key);
    if (found != lastOfGroup.end()) r.RunningQty = m_display[found->second].RunningQty + r.Qty;
    if (r.RunningQty == 0) r.RunningQty = r.Qty;
    lastOfGroup[key] = i;
  }
}

int COOList::SetOOGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { RebuildDisplay(); });
}

int COOList::SetDataType(int dataType, int sortMethod, int currency) {
  m_dataType = dataType;
  SetSortMethod(sortMethod, currency);
  return m_dataType;
}

int COOList::SetSortMethod(int sortMethod, int currency) {
  m_sortMethod = sortMethod;
  SetCurrency(currency);
  return m_sortMethod;
}

void COOList::SetCurrency(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  RebuildDisplay();
}

void COOList::SetALL(int group, int dataType, int sortMethod, int currency) {
  m_group = group;
  SetDataType(dataType, sortMethod, currency);
}
