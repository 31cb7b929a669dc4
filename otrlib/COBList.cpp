#include "COBList.h"

#include <algorithm>
#include <utility>

#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TOptionBalance;
using KorvixOTRProtocol::TOptionOT;

// Position slots: OptSymbol symbol, Symbol/Month/CallPut/Strike leg-1 product, BSType side,
// Symbol2/Month2/CallPut2/Strike2/BSType2 leg 2, Date position date.

namespace {

CString OBListKey(const TOptionBalance& p, int sortType) {
  CString key = KorvixOTRUtiTools::GetFutureID(p.Symbol, p.Month) + CString(p.CallPut, 1) + KorvixOTRLists::Num8(p.Strike);
  return sortType == 2 ? p.Date + key : key;
}

}  // namespace

void COBList::Clear() {
  m_source.clear();
  m_display.clear();
}

TOptionBalance COBList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_display, index); }
TOptionBalance COBList::GetRecSrcNo(int index) const { return KorvixOTRLists::RowAt(m_source, index); }

void COBList::SortSource() {
  if (m_sortType == 1) {
    std::sort(m_source.begin(), m_source.end(),
              [](const TOptionBalance& a, const TOptionBalance& b) { return a.Strike < b.Strike; });
    return;
  }
  std::vector<std::pair<CString, size_t>> keys;
  keys.reserve(m_source.size());
  for (size_t i = 0; i < m_source.size(); ++i) keys.emplace_back(OBListKey(m_source[i], m_sortType), i);
  std::sort(keys.begin(), keys.end(),
            [](const auto& a, const auto& b) { return KorvixOTRLists::CompareText(a.first, b.first) < 0; });
  std::vector<TOptionBalance> sorted;
  sorted.reserve(m_source.size());
  for (const auto& k : keys) sorted.push_back(std::move(m_source[k.second]));
  m_source.swap(sorted);
}

void COBList::FillData() {
  m_display.clear();
  for (const TOptionBalance& p : m_source)
    if (KorvixOTRLists::CurrencyPasses(m_currency, p.Currency, true)) m_display.push_back(p);
}

void COBList::Fill(TOptionBalance* positions, int count, KorvixOTRProtocol::TOptionType kind) {
  Clear();
  for (int i = 0; positions && i < count; ++i) {
    TOptionBalance& p = positions[i];
    p.Currency = KorvixOTRUtiTools::GetOptionCurrency(p.Symbol, p.Strike, p.Month, p.CallPut);
    p.Symbol2.Trim();
    if ((kind == KorvixOTRProtocol::Single && p.Symbol2.IsEmpty()) ||
        (kind == KorvixOTRProtocol::Dual && !p.Symbol2.IsEmpty()))
      m_source.push_back(p);
  }
  SortSource();
  FillData();
}

void COBList::Fill(TOptionOT* entries, int count, KorvixOTRProtocol::TOptionType kind) {
  for (int i = 0; entries && i < count; ++i) {
    TOptionOT& e = entries[i];
    e.Currency = KorvixOTRUtiTools::GetOptionCurrency(e.Symbol, e.Strike, e.Month, e.CallPut);
    e.Symbol2.Trim();
    if (kind == KorvixOTRProtocol::Single && e.Symbol2.IsEmpty()) Add(e, KorvixOTRProtocol::Single);
    else if (kind == KorvixOTRProtocol::Dual && !e.Symbol2.IsEmpty()) Add(e, KorvixOTRProtocol::Dual);
  }
  SortSource();
  FillData();
}

void COBList::Add(TOptionOT entry, KorvixOTRProtocol::TOptionType kind) {
  if (entry.RecKind == 'O') return;
  // A pushed trade of the other kind is the other window's: here it would open a position of the wrong kind.
  entry.Symbol2.Trim();
  if ((kind == KorvixOTRProtocol::Single && !entry.Symbol2.IsEmpty()) ||
      (kind == KorvixOTRProtocol::Dual && entry.Symbol2.IsEmpty()))
    return;
  if (kind == KorvixOTRProtocol::Dual) AddDupBalance(entry);
  else AddBalance(entry);
  m_source.erase(std::remove_if(m_source.begin(), m_source.end(), [](const TOptionBalance& p) { return p.Qty == 0; }),
                 m_source.end());
  FillData();
}

void COBList::AddBalance(const TOptionOT& t) {
  const CString today = KorvixOTRUtiTools::GetSystemDateTime();
  if (KorvixOTRLists::MoveHeldOption(m_source, t, today)) return;
  char side = ' ';
  int qty = 0;
  if (!KorvixOTRLists::OpenedPosition(t.BSType, t.OpenClose, t.Qty, side, qty)) return;
  TOptionBalance p = m_source.empty() ? TOptionBalance() : m_source.back();
  KorvixOTRLists::TakeOptionLegs(p, t, false);
  p.Date = today;
  p.Currency = KorvixOTRUtiTools::GetOptionCurrency(t.Symbol, t.Strike, t.Month, t.CallPut);
  p.BSType = side;
  p.Qty = qty;
  m_source.push_back(p);
}

void COBList::AddDupBalance(const TOptionOT& t) {
  const CString today = KorvixOTRUtiTools::GetSystemDateTime();
  const bool opening = t.OpenClose == '0';
  if (KorvixOTRLists::MoveHeldCombination(m_source, t, today)) return;
  TOptionBalance p = m_source.empty() ? TOptionBalance() : m_source.back();
  KorvixOTRLists::TakeOptionLegs(p, t, true);
  p.BSType = t.BSType;
  p.BSType2 = t.BSType2;
  p.Date = today;
  p.Currency = KorvixOTRUtiTools::GetOptionCurrency(t.Symbol, t.Strike, t.Month, t.CallPut);
  p.Qty = opening ? t.Qty : -t.Qty;
  m_source.push_back(p);
}

int COBList::SetSortType(int sortType, int currency) {
  if (sortType < 0 || sortType > 2) return m_sortType;
  m_sortType = sortType;
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  SortSource();
  FillData();
  return m_sortType;
}

void COBList::SetCurrencyType(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  FillData();
}
