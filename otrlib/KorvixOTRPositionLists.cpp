// The three futures/options position lists share one way of applying a futures trade to the
// positions and one way of sorting the shown rows.
#include <algorithm>

#include "CFBList.h"
#include "CFOBList.h"
#include "CFutOptBList.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TFOBalance;
using KorvixOTRProtocol::TFutureBalance;
using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TOptionBalance;
using KorvixOTRProtocol::TOptionOT;

namespace {

// A futures trade against the positions: a single-leg trade moves the position of its product
// and month; a spread moves the position its matched leg names and the position of its other
// leg (appending that one when it is not held); an unmatched trade opens its first leg.
// The hooks say which rows may match and shape the rows the trade adds.
// `today` is the list's own day.
template <class Row, class Hooks>
void PosApplyFutureTrade(std::vector<Row>& rows, const TFutureOT& t, const CString& today, const Hooks& hooks) {
  if (t.RecKind == 'O') return;
  const CString symbol2 = KorvixOTRLists::Trimmed(t.Symbol2);
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& p = rows[i];
    if (!hooks.Candidate(p)) continue;
    if (p.Symbol == t.Symbol && p.Month == t.Month && symbol2.IsEmpty()) {
      p.Qty += KorvixOTRLists::PositionDelta(p.BSType, t.BSType, t.Qty);
      p.Date = today;
      hooks.SingleMatched(p);
      return;
    }
    if (KorvixOTRLists::Trimmed(p.Symbol) != symbol2) continue;
    char matchedSide, otherLeg;
    if (p.Month == t.Month) {
      matchedSide = t.BSType;
      otherLeg = '2';
    } else if (p.Month == t.Month2) {
      matchedSide = t.BSType2;
      otherLeg = '1';
    } else {
      continue;
    }
    const bool sidesKnown = (p.BSType == 'B' || p.BSType == 'S') && (matchedSide == 'B' || matchedSide == 'S');
    if (!sidesKnown) continue;
    p.Qty += KorvixOTRLists::PositionDelta(p.BSType, matchedSide, t.Qty);
    p.Date = today;
    const Row q = hooks.Leg(t, otherLeg, today);
    const CString qSymbol = KorvixOTRLists::Trimmed(q.Symbol), qMonth = KorvixOTRLists::Trimmed(q.Month);
    for (Row& r : rows) {
      if (KorvixOTRLists::Trimmed(r.Symbol) != qSymbol || KorvixOTRLists::Trimmed(r.Month) != qMonth) continue;
      r.Qty += r.BSType == q.BSType ? q.Qty : -q.Qty;
      r.Date = today;
      return;
    }
    rows.push_back(q);
    return;
  }
  char side = ' ';
  int qty = 0;
  if (!KorvixOTRLists::OpenedPosition(t.BSType, t.OpenClose, t.Qty, side, qty)) return;
  rows.push_back(hooks.Opened(t, side, qty, today));
}

// The position one leg of a trade opens ('1' the first leg, anything else the second).
template <class Row>
Row PosLegRow(const TFutureOT& t, char leg, const CString& today) {
  Row row;
  row.BrokerId = t.BrokerId;
  row.Account = t.Account;
  row.ChkCode = t.ChkCode;
  row.Symbol = leg == '1' ? t.Symbol : t.Symbol2;
  row.Month = leg == '1' ? t.Month : t.Month2;
  row.BSType = leg == '1' ? t.BSType : t.BSType2;
  row.Date = today;
  row.Currency = KorvixOTRUtiTools::GetFutureCurrency(KorvixOTRLists::Trimmed(row.Symbol), row.Month);
  row.Qty = t.Qty;
  return row;
}

// The position an unmatched trade opens with its first leg.
template <class Row>
Row PosOpenedRow(const TFutureOT& t, char side, int qty, const CString& today) {
  Row row;
  row.BrokerId = t.BrokerId;
  row.Account = t.Account;
  row.ChkCode = t.ChkCode;
  row.Symbol = t.Symbol;
  row.Month = t.Month;
  row.Date = today;
  row.Currency = KorvixOTRUtiTools::GetFutureCurrency(t.Symbol, t.Month);
  row.BSType = side;
  row.Qty = qty;
  return row;
}

int PosTie(const TFutureBalance& a, const TFutureBalance& b) {
  using R = TFutureBalance;
  return KorvixOTRLists::CompareMembers(a, b, &R::Symbol, &R::Month, &R::BSType, &R::Date, &R::Qty, &R::Account,
                                        &R::Text44);
}

int PosTie(const TFOBalance& a, const TFOBalance& b) {
  using R = TFOBalance;
  return KorvixOTRLists::CompareMembers(a, b, &R::OptSymbol, &R::Symbol, &R::Month, &R::CallPut, &R::Strike, &R::BSType,
                                        &R::Symbol2, &R::Month2, &R::BSType2, &R::Date, &R::Qty, &R::Kind, &R::Account);
}

// Sorts rows ascending by a key text (made once per row), rows of equal keys by their fields.
template <class Row, class KeyOf>
void PosSortRows(std::vector<Row>& rows, KeyOf keyOf) {
  std::vector<CString> keys;
  keys.reserve(rows.size());
  for (const Row& r : rows) keys.push_back(keyOf(r));
  KorvixOTRLists::SortRowsByIndex(rows, [&](size_t a, size_t b) {
    const int c = KorvixOTRLists::CompareText(keys[a], keys[b]);
    return c != 0 ? c : PosTie(rows[a], rows[b]);
  });
}

template <class Row>
void PosDropEmpty(std::vector<Row>& rows) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return r.Qty == 0; }), rows.end());
}

CString PosMarketText(int marketType) {
  CString out;
  out.Format("%d", marketType);
  return out;
}

}  // namespace

// ---- futures positions ----

template <class Row, bool kOptionCurrencies>
CKorvixOTRPositionRows<Row, kOptionCurrencies>::CKorvixOTRPositionRows()
    : m_today(KorvixOTRUtiTools::GetSystemDateTime()) {}

template <class Row, bool kOptionCurrencies>
void CKorvixOTRPositionRows<Row, kOptionCurrencies>::Clear() {
  m_source.clear();
  m_shown.clear();
}

template <class Row, bool kOptionCurrencies>
void CKorvixOTRPositionRows<Row, kOptionCurrencies>::FillData() {
  m_shown.clear();
  PosDropEmpty(m_source);
  for (const Row& row : m_source)
    if (KorvixOTRLists::CurrencyPasses(m_currency, row.Currency, kOptionCurrencies)) m_shown.push_back(row);
  const int sortType = m_sortType;
  PosSortRows(m_shown, [sortType](const Row& r) {
    return sortType == 1 ? r.Date : KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month);
  });
}

template <class Row, bool kOptionCurrencies>
Row CKorvixOTRPositionRows<Row, kOptionCurrencies>::GetRecNo(int index) const {
  return KorvixOTRLists::RowAt(m_shown, index);
}

template <class Row, bool kOptionCurrencies>
Row CKorvixOTRPositionRows<Row, kOptionCurrencies>::GetSRCRecNo(int index) const {
  return KorvixOTRLists::RowAt(m_source, index);
}

template <class Row, bool kOptionCurrencies>
int CKorvixOTRPositionRows<Row, kOptionCurrencies>::SetSortType(int sortType, int currency) {
  if (sortType != 0 && sortType != 1) return m_sortType;
  m_sortType = sortType;
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  FillData();
  return m_sortType;
}

template <class Row, bool kOptionCurrencies>
int CKorvixOTRPositionRows<Row, kOptionCurrencies>::SetCurrentyType(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  FillData();
  return 0;
}

template class CKorvixOTRPositionRows<TFutureBalance, false>;
template class CKorvixOTRPositionRows<TFOBalance, true>;

void CFBList::Fill(const TFutureBalance* records, int count) {
  m_source.clear();
  for (int i = 0; records && i < count; ++i) {
    TFutureBalance row = records[i];
    row.Currency = KorvixOTRUtiTools::GetFutureCurrency(row.Symbol, row.Month);
    m_source.push_back(row);
  }
  FillData();
}

void CFBList::Fill(TFutureOT* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    records[i].Currency = KorvixOTRUtiTools::GetFutureCurrency(records[i].Symbol, records[i].Month);
    Add(records[i]);
  }
  FillData();
}

namespace {
struct SFBHooks {
  bool Candidate(const TFutureBalance&) const { return true; }
  void SingleMatched(TFutureBalance&) const {}
  TFutureBalance Leg(const TFutureOT& t, char leg, const CString& today) const {
    return PosLegRow<TFutureBalance>(t, leg, today);
  }
  TFutureBalance Opened(const TFutureOT& t, char side, int qty, const CString& today) const {
    return PosOpenedRow<TFutureBalance>(t, side, qty, today);
  }
};
}  // namespace

void CFBList::Add(TFutureOT trade) { PosApplyFutureTrade(m_source, trade, m_today, SFBHooks()); }

TFutureBalance CFBList::GetDFutuOTR(const TFutureOT& trade, char leg) const {
  return PosLegRow<TFutureBalance>(trade, leg, m_today);
}


// ---- futures and options positions, marked by kind ----

namespace {
struct SFOBHooks {
  bool Candidate(const TFOBalance& row) const { return row.Kind == 'F'; }
  void SingleMatched(TFOBalance&) const {}
  TFOBalance Leg(const TFutureOT& t, char leg, const CString& today) const {
    TFOBalance row = PosLegRow<TFOBalance>(t, leg, today);
    row.Kind = 'F';
    return row;
  }
  TFOBalance Opened(const TFutureOT& t, char side, int qty, const CString& today) const {
    TFOBalance row = PosOpenedRow<TFOBalance>(t, side, qty, today);
    row.Kind = 'F';
    row.Text99 = t.Text71;
    return row;
  }
};

TFOBalance PosFromFutureBalance(const TFutureBalance& b) {
  TFOBalance row;
  row.BrokerId = b.BrokerId;
  row.Account = b.Account;
  row.ChkCode = b.ChkCode;
  row.Symbol = b.Symbol;
  row.Month = b.Month;
  row.BSType = b.BSType;
  row.Qty = b.Qty;
  row.Date = b.Date;
  row.Text99 = b.Text44;
  row.Currency = KorvixOTRUtiTools::GetFutureCurrency(b.Symbol, b.Month);
  return row;
}
}  // namespace

void CFOBList::FillFUT(const TFutureBalance* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    TFOBalance row = PosFromFutureBalance(records[i]);
    row.Kind = 'F';
    m_source.push_back(row);
  }
  FillData();
}

void CFOBList::FillOPT(const TOptionBalance* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    TFOBalance row;
    static_cast<TOptionBalance&>(row) = records[i];
    row.Currency = KorvixOTRUtiTools::GetOptionCurrency(row.Symbol, row.Strike, row.Month, row.CallPut);
    row.Kind = 'O';
    m_source.push_back(row);
  }
  FillData();
}

void CFOBList::FillFUT(TFutureOT* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    records[i].Currency = KorvixOTRUtiTools::GetFutureCurrency(records[i].Symbol, records[i].Month);
    AddFUT(records[i]);
  }
  FillData();
}

void CFOBList::FillOPT(TOptionOT* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    TOptionOT& t = records[i];
    t.Currency = KorvixOTRUtiTools::GetOptionCurrency(t.Symbol, t.Strike, t.Month, t.CallPut);
    AddOPT(t);
  }
  FillData();
}

void CFOBList::AddFUT(TFutureOT trade) { PosApplyFutureTrade(m_source, trade, m_today, SFOBHooks()); }

void CFOBList::AddOPT(TOptionOT t) {
  if (t.RecKind == 'O') return;
  const CString today = KorvixOTRUtiTools::GetSystemDateTime();
  const CString symbol = KorvixOTRLists::Trimmed(t.OptSymbol);
  for (TFOBalance& p : m_source) {
    if (p.Kind != 'O' || KorvixOTRLists::Trimmed(p.OptSymbol) != symbol) continue;
    p.Qty += KorvixOTRLists::PositionDelta(p.BSType, t.BSType, t.Qty);
    p.Date = today;
    return;
  }
  char side = ' ';
  int qty = 0;
  if (!KorvixOTRLists::OpenedPosition(t.BSType, t.OpenClose, t.Qty, side, qty)) return;
  TFOBalance row;
  row.OptSymbol = t.OptSymbol;
  row.Symbol = t.Symbol;
  row.Month = t.Month;
  row.Strike = t.Strike;
  row.CallPut = t.CallPut;
  row.BrokerId = t.BrokerId;
  row.Account = t.Account;
  row.ChkCode = t.ChkCode;
  row.Date = today;
  row.Kind = 'O';
  row.Currency = KorvixOTRUtiTools::GetOptionCurrency(t.Symbol, t.Strike, t.Month, t.CallPut);
  row.BSType = side;
  row.Qty = qty;
  m_source.push_back(row);
}

TFOBalance CFOBList::GetDFutuOTR(const TFutureOT& trade, char leg) const {
  return SFOBHooks().Leg(trade, leg, m_today);
}


// ---- futures and options positions by market type ----

namespace {
struct SFutOptHooks {
  bool Candidate(const TFOBalance&) const { return true; }
  void SingleMatched(TFOBalance& row) const { row.MarketType = 1; }
  TFOBalance Leg(const TFutureOT& t, char leg, const CString& today) const {
    TFOBalance row = PosLegRow<TFOBalance>(t, leg, today);
    row.OptSymbol = KorvixOTRUtiTools::GetFutureID(row.Symbol, row.Month);
    row.MarketType = 3;
    return row;
  }
  TFOBalance Opened(const TFutureOT& t, char side, int qty, const CString& today) const {
    TFOBalance row = PosOpenedRow<TFOBalance>(t, side, qty, today);
    row.OptSymbol = KorvixOTRUtiTools::GetFutureID(t.Symbol, t.Month);
    row.MarketType = KorvixOTRLists::Trimmed(t.Symbol2).IsEmpty() ? 1 : 3;
    return row;
  }
};
}  // namespace

CFutOptBList::CFutOptBList()
    : m_today(KorvixOTRUtiTools::GetSystemDateTime()), m_currency(KorvixOTRUtiTools::GetChangeCurrency(1)) {}

void CFutOptBList::Clear() {
  m_source.clear();
  m_shown.clear();
}

int CFutOptBList::IsDualOption(const CString& symbol) {
  for (int i = 1; i < symbol.GetLength(); ++i) {
    const char c = symbol[i];
    if (c == '/' || c == ':' || c == '-') return 1;
  }
  return 0;
}

TFOBalance CFutOptBList::ConvertFutureBalance(const TFutureBalance& b) const {
  TFOBalance row = PosFromFutureBalance(b);
  row.OptSymbol = KorvixOTRUtiTools::GetFutureID(b.Symbol, b.Month);
  row.MarketType = 1;
  return row;
}

TFOBalance CFutOptBList::ConvertOptionBalance(const TOptionBalance& b) const {
  TFOBalance row;
  static_cast<TOptionBalance&>(row) = b;
  row.Flag81 = ' ';
  row.Text99.Empty();
  row.Currency = KorvixOTRUtiTools::GetOptionCurrency(b.Symbol, b.Strike, b.Month, b.CallPut);
  const bool dual = IsDualOption(b.OptSymbol) != 0;
  const bool twoLegs = !KorvixOTRLists::Trimmed(b.Symbol2).IsEmpty();
  row.MarketType = (!dual && !twoLegs) ? 2 : (dual && twoLegs) ? 4 : -1;
  return row;
}

TFOBalance CFutOptBList::GetDFutuOTR(const TFutureOT& trade, char leg) const {
  return SFutOptHooks().Leg(trade, leg, m_today);
}

void CFutOptBList::FillFut(const TFutureBalance* records, int count) {
  m_source.clear();
  for (int i = 0; records && i < count; ++i) m_source.push_back(ConvertFutureBalance(records[i]));
}

void CFutOptBList::FillOpt(const TOptionBalance* records, int count) {
  for (int i = 0; records && i < count; ++i) m_source.push_back(ConvertOptionBalance(records[i]));
  SortSource();
  FillData();
}

void CFutOptBList::FillFut(TFutureOT* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    records[i].Currency = KorvixOTRUtiTools::GetFutureCurrency(records[i].Symbol, records[i].Month);
    AddFut(records[i]);
  }
}

void CFutOptBList::FillOpt(TOptionOT* records, int count) {
  for (int i = 0; records && i < count; ++i) {
    TOptionOT& t = records[i];
    t.Currency = KorvixOTRUtiTools::GetOptionCurrency(t.Symbol, t.Strike, t.Month, t.CallPut);
    AddOpt(t);
  }
  SortSource();
  FillData();
}

void CFutOptBList::AddFut(TFutureOT trade) { PosApplyFutureTrade(m_source, trade, m_today, SFutOptHooks()); }

void CFutOptBList::AddOpt(TOptionOT t) {
  if (t.RecKind == 'O') return;
  const CString today = KorvixOTRUtiTools::GetSystemDateTime();
  const bool combination = IsDualOption(t.OptSymbol) == 1 || !KorvixOTRLists::Trimmed(t.Symbol2).IsEmpty();
  const CString currency = KorvixOTRUtiTools::GetOptionCurrency(t.Symbol, t.Strike, t.Month, t.CallPut);
  TFOBalance row;
  row.BrokerId = t.BrokerId;
  row.Account = t.Account;
  row.ChkCode = t.ChkCode;
  KorvixOTRLists::TakeOptionLegs(row, t, false);
  row.Date = today;
  row.Currency = currency;
  if (!combination) {
    if (KorvixOTRLists::MoveHeldOption(m_source, t, today)) return;
    char side = ' ';
    int qty = 0;
    if (!KorvixOTRLists::OpenedPosition(t.BSType, t.OpenClose, t.Qty, side, qty)) return;
    row.MarketType = 2;
    row.BSType = side;
    row.Qty = qty;
    m_source.push_back(row);
    return;
  }
  const bool opening = t.OpenClose == '0';
  if (KorvixOTRLists::MoveHeldCombination(m_source, t, today)) return;
  KorvixOTRLists::TakeOptionLegs(row, t, true);
  row.MarketType = 4;
  row.BSType = t.BSType;
  row.BSType2 = t.BSType2;
  row.Qty = opening ? t.Qty : -t.Qty;
  m_source.push_back(row);
}

void CFutOptBList::SortSource() {
  const int sortType = m_sortType;
  PosSortRows(m_source, [sortType](const TFOBalance& r) {
    return PosMarketText(r.MarketType) + (sortType == 1 ? r.Date : r.OptSymbol);
  });
}

void CFutOptBList::FillData() {
  m_shown.clear();
  PosDropEmpty(m_source);
  for (const TFOBalance& row : m_source) {
    if (m_marketFilter > 0 && row.MarketType != m_marketFilter) continue;
    if (KorvixOTRLists::CurrencyPasses(m_currency, row.Currency, true)) m_shown.push_back(row);
  }
  const int sortType = m_sortType;
  PosSortRows(m_shown, [sortType](const TFOBalance& r) {
    return PosMarketText(r.MarketType) + (sortType == 1 ? r.Date : r.OptSymbol);
  });
}

TFOBalance CFutOptBList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_shown, index); }
TFOBalance CFutOptBList::GetSRCRecNo(int index) const { return KorvixOTRLists::RowAt(m_source, index); }

void CFutOptBList::SetSortType(int sortType, int currency, int marketType) {
  if (sortType != 0 && sortType != 1) return;
  m_sortType = sortType;
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  m_marketFilter = marketType;
  if (!m_source.empty()) FillData();
}

void CFutOptBList::SetCurrentyType(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  FillData();
}

void CFutOptBList::SetMarketType(int marketType) {
  if (marketType < 0 || marketType > 4) return;
  m_marketFilter = marketType;
  FillData();
}
