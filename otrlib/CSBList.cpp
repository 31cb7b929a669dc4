#include "CSBList.h"

#include <algorithm>
#include <cmath>

#include "CGlobalSetting.h"
#include "EMarketType.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TStockBalance;
using KorvixOTRProtocol::TStockOT;

// Position-record slots: Text20 deal date, Value35 price, Value57 shares, OrderType holding kind,
// Value95 credit shares, Value108 credit amount, Value127/140/166 collateral amounts, Text179 due
// date, Value187 credit lots, Value200 pledged shares, Value213 borrowed shares.
// Trade-row slots: BSType side, Num39 shares, Qty lots.

namespace {

enum SBListHolding { kSBNone, kSBCash, kSBMargin, kSBShort, kSBBorrowed };

SBListHolding SBListTradeHolding(char orderType) {
  switch (orderType) {
    case '0':
    case '9':
      return kSBCash;
    case '1':
    case '3':
    case '7':
      return kSBMargin;
    case '2':
    case '4':
    case '8':
      return kSBShort;
    case '5':
    case '6':
      return kSBBorrowed;
    default:
      return kSBNone;
  }
}

// Adds a position record's holding into a row; the second layout counts shares for lots too.
void SBListAddHolding(TSBL_Data& row, const TStockBalance& r, bool secondLayout) {
  const int qty = static_cast<int>(secondLayout ? r.Value57 : r.Value95);
  const int lots = secondLayout ? qty : static_cast<int>(r.Value187);
  switch (r.OrderType) {
    case '0':
      row.CashQty += r.Value57;
      break;
    case '1':
    case '3':
      row.MarginQtyOrig += qty;
      row.MarginLotsOrig += lots;
      row.MarginAmt += r.Value108;
      row.MarginCollateral += r.Value127;
      break;
    case '2':
    case '4':
      row.ShortQtyOrig += qty;
      row.ShortLotsOrig += lots;
      row.ShortAmt += r.Value108;
      row.ShortCollateral += r.Value140 + r.Value127;
      row.ShortCollateral2 += r.Value166;
      break;
    default:
      break;
  }
}

}  // namespace

CSBList::CSBList() : m_tse(KorvixOTRProtocol::MakeStockRateSet(true)), m_otc(KorvixOTRProtocol::MakeStockRateSet(false)) {}

void CSBList::Clear(TSBL_Data& row) { KorvixOTRLists::ClearPositionRow(row); }

void CSBList::Clear() {
  m_rows.clear();
  m_latestDate.Empty();
  m_sngCrlt = m_sngDblt = 0;
}

TSBL_Data CSBList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_rows, index); }

bool CSBList::PassesCurrency(TCURRENCY currency, const CString& symbol) {
  const CString filter = KorvixOTRUtiTools::GetChangeCurrency(static_cast<int>(currency));
  const CString name = KorvixOTRUtiTools::GetStockCurrency(symbol);
  if (KorvixOTRUtiTools::GetStockMarket(symbol) == eMarketREG) return filter.IsEmpty() || filter == "台";
  if (filter.IsEmpty()) return name.IsEmpty();
  if (filter == "台") return name.IsEmpty() || name.CompareNoCase(filter) == 0;
  return name == filter;
}

double CSBList::KeepRateAt(const TSBL_Data& row, double price) {
  const double debt = price * row.ShortQty + row.MarginAmt;
  if (debt == 0 || price == 0) return 0;
  const double rate =
      (price * row.MarginQty + row.MarginCollateral + row.ShortCollateral + row.ShortCollateral2) / debt * 10000;
  return std::trunc(rate) / 100;
}

void CSBList::Fill(TStockBalance* records, int count, TCURRENCY currency) {
  Clear();
  for (int i = 0; records && i < count; ++i) {
    const TStockBalance& r = records[i];
    if (currency != CUR_ALL && !PassesCurrency(currency, r.Symbol)) continue;
    if (VeskConfig::CGlobalSetting::Instance().GetIsQVStyle()) Add_QV(r);
    else Add(r);
    if (m_latestDate.Compare(r.Text20) < 0) m_latestDate = r.Text20;
  }
}

void CSBList::Add(TStockBalance record) {
  if (record.Value57 == 0 && record.Value200 == 0 && record.Value213 == 0) return;
  AddRecord(record, false);
}

void CSBList::Add_QV(TStockBalance record) {
  if (record.Value57 == 0) return;
  AddRecord(record, true);
}

void CSBList::AddRecord(const TStockBalance& r, bool secondLayout) {
  if (m_type == SB_STOCK && !m_rows.empty() && m_rows.back().Symbol == r.Symbol) {
    SBListAddHolding(m_rows.back(), r, secondLayout);
    return;
  }
  TSBL_Data row;
  Clear(row);
  row.Symbol = r.Symbol;
  row.Kind = r.OrderType;
  if (m_type == SB_RECORD) {
    row.DealDate = r.Text20;
    row.Price = r.Value35;
    row.DueDate = r.Text179;
  } else if (!secondLayout) {
    row.GuaranteeQty = r.Value200;
    row.BorrowedQty = r.Value213;
  }
  SBListAddHolding(row, r, secondLayout);
  m_rows.push_back(row);
}

void CSBList::Fill(TStockOT* rows, int count, TCURRENCY currency) {
  m_trades.clear();
  if (m_latestDate.Compare(KorvixOTRUtiTools::GetSystemDateTime()) < 0) {
    for (int i = 0; rows && i < count; ++i) {
      const TStockOT& t = rows[i];
      if (currency != CUR_ALL && !PassesCurrency(currency, t.Symbol)) continue;
      if (t.RecKind == 'O') continue;
      auto [it, fresh] = m_trades.emplace(t.OrderNo, t);
      if (fresh) continue;
      TStockOT& c = it->second;
      c.Num39 += t.Num39;
      c.Qty += t.Qty;
      c.Value56 += t.Num39 * t.Price;
      c.Price = c.Num39 == 0 ? 0 : c.Value56 / c.Num39;
    }
    for (const auto& [orderNo, trade] : m_trades) Add(trade);
  }
  m_sngCrlt = m_sngDblt = 0;
  for (size_t i = 0; i < m_rows.size();) {
    TSBL_Data& row = m_rows[i];
    row.MarginQty += row.MarginQtyOrig;
    row.ShortQty += row.ShortQtyOrig;
    row.MarginLots += row.MarginLotsOrig;
    row.ShortLots += row.ShortLotsOrig;
    row.KeepRate = KeepRateAt(row, KorvixOTRUtiTools::GetStockRefPrice(row.Symbol));
    if (row.CashQty == 0 && row.MarginQty == 0 && row.ShortQty == 0 && row.GuaranteeQty == 0 && row.BorrowedQty == 0) {
      m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    m_sngCrlt += row.MarginAmt;
    m_sngDblt += row.ShortAmt;
    ++i;
  }
  for (TSBL_Data& row : m_rows) {
    if (row.MarginQty == 0) {
      m_sngCrlt -= row.MarginAmt;
      row.MarginAmt = 0;
    }
    if (row.ShortQty == 0) {
      m_sngDblt -= row.ShortAmt;
      row.ShortAmt = 0;
    }
  }
  std::sort(m_rows.begin(), m_rows.end());
}

void CSBList::Add(TStockOT t) {
  if (t.RecKind == 'O') return;
  const CString today = KorvixOTRUtiTools::GetSystemDateTime();
  TSBL_Data* row = nullptr;
  for (TSBL_Data& r : m_rows) {
    if (r.Symbol != t.Symbol) continue;
    if (m_type == SB_RECORD && (r.DealDate != today || r.Price != t.Price || r.Kind != t.OrderType)) continue;
    row = &r;
    break;
  }
  const bool found = row != nullptr;
  if (!found) {
    TSBL_Data fresh;
    Clear(fresh);
    fresh.Symbol = t.Symbol;
    fresh.Price = t.Price;
    fresh.Kind = t.OrderType;
    fresh.DealDate = today;
    m_rows.push_back(fresh);
    row = &m_rows.back();
  }
  SBListHolding holding = SBListTradeHolding(t.OrderType);
  // A found row of the per-record view takes only the plain order types.
  if (found && m_type == SB_RECORD && !(t.OrderType >= '0' && t.OrderType <= '6')) holding = kSBNone;
  const int sign = holding == kSBBorrowed ? (t.BSType == 'S' ? -1 : 1) : (t.BSType == 'B' ? 1 : -1);
  switch (holding) {
    case kSBCash:
      row->CashQty += sign * t.Num39;
      break;
    case kSBMargin: {
      const double rate = KorvixOTRUtiTools::GetStockMarket(t.Symbol) == eMarketTSE ? m_tse.MaxCreditRate
                                                                                     : m_otc.MaxCreditRate;
      const double loan = std::floor(t.Num39 * t.Price * rate / 1000) * 1000;
      row->MarginQty += sign * t.Num39;
      row->MarginLots += sign * t.Qty;
      row->MarginAmt += sign * loan;
      m_sngCrlt += sign * loan;
      break;
    }
    case kSBShort: {
      const double sale = std::floor(t.Num39 * t.Price / 100) * 100;
      row->ShortQty -= sign * t.Num39;
      row->ShortLots -= sign * t.Qty;
      row->ShortAmt -= sign * sale;
      m_sngDblt -= sign * sale;
      break;
    }
    case kSBBorrowed:
      row->BorrowedQty += sign * t.Num39;
      break;
    case kSBNone:
      break;
  }
  if (holding != kSBNone || !found) {
    if (!(holding == kSBBorrowed && found && m_type == SB_STOCK)) row->KeepRateMark = 1;
  }
}

void CSBList::UpdateKEEP_RATE(const CString& symbol, double price) {
  bool matched = false;
  for (TSBL_Data& row : m_rows) {
    CString code = row.Symbol;
    code.Trim();
    if (code != symbol) {
      if (matched) break;
      continue;
    }
    row.KeepRate = KeepRateAt(row, price);
    if (m_type == SB_STOCK) break;
    matched = true;
  }
}
