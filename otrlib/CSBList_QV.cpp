#include "CSBList_QV.h"

#include <algorithm>
#include <set>

#include "EMarketType.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TSBL_Data_QV;
using KorvixOTRProtocol::TStockBalance;
using KorvixOTRProtocol::TStockOT;

// Report-row slots: UnitKind lot type, Num32 ordered shares, Num107 ordered lots, Num39 shares,
// Qty lots, Value56 amount, BSType side, OrderStatus action.

namespace {

// The day's rows sorted for filtering: order number, trades ahead of orders, time, action.
bool SBQVFilterLess(const TStockOT& a, const TStockOT& b) {
  if (int c = KorvixOTRLists::CompareText(a.OrderNo, b.OrderNo)) return c < 0;
  if (int c = KorvixOTRLists::CompareChar(a.RecKind, b.RecKind)) return c > 0;
  if (int c = KorvixOTRLists::CompareText(a.Time, b.Time)) return c < 0;
  return KorvixOTRLists::CompareChar(a.OrderStatus, b.OrderStatus) < 0;
}

}  // namespace

CSBList_QV::CSBList_QV()
    : m_tse(KorvixOTRProtocol::MakeStockRateSet(true)), m_otc(KorvixOTRProtocol::MakeStockRateSet(false)) {}

void CSBList_QV::Clear(TSBL_Data_QV& row) { KorvixOTRLists::ClearPositionRow(row); }

void CSBList_QV::Clear() {
  m_rows.clear();
  m_latestDate.Empty();
  m_sngCrlt = m_sngDblt = 0;
  m_built = false;
}

TSBL_Data_QV CSBList_QV::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_rows, index); }

TSBL_Data_QV CSBList_QV::Bal2Sbl(const TStockBalance& r) {
  TSBL_Data_QV row;
  Clear(row);
  row.Symbol = KorvixOTRLists::Trimmed(r.Symbol);
  switch (r.OrderType) {
    case '0':
      row.CashQty = r.Value57;
      row.CashLots = r.Value57 / static_cast<double>(KorvixOTRUtiTools::GetTradingUnit(row.Symbol));
      break;
    case '1':
    case '3':
      row.MarginQty = static_cast<int>(r.Value95);
      row.MarginLots = static_cast<int>(r.Value187);
      break;
    case '2':
    case '4':
      row.ShortQty = static_cast<int>(r.Value95);
      row.ShortLots = static_cast<int>(r.Value187);
      break;
    default:
      break;
  }
  return row;
}

void CSBList_QV::Fill(TStockBalance* records, int count) {
  Clear();
  m_stocks.clear();
  for (int i = 0; records && i < count; ++i) {
    const TStockBalance& r = records[i];
    const CString code = KorvixOTRLists::Trimmed(r.Symbol);
    if (m_latestDate.Compare(r.Text20) < 0) m_latestDate = r.Text20;
    auto found = m_stocks.find(code);
    if (found == m_stocks.end()) {
      m_stocks.emplace(code, Bal2Sbl(r));
      continue;
    }
    TSBL_Data_QV add = Bal2Sbl(r);
    TSBL_Data_QV& row = found->second;
    row.CashQty += add.CashQty;
    row.CashLots += add.CashLots;
    row.MarginQty += add.MarginQty;
    row.MarginLots += add.MarginLots;
    row.ShortQty += add.ShortQty;
    row.ShortLots += add.ShortLots;
  }
}

bool CSBList_QV::DelRightful(size_t start, const TStockOT& row, const std::vector<TStockOT>& rows) {
  for (size_t i = start; i < rows.size() && rows[i].OrderNo == row.OrderNo; ++i) {
    if (rows[i].RecKind == 'T' || (rows[i].RecKind == 'O' && rows[i].OrderStatus == '2')) return false;
  }
  return true;
}

std::vector<TStockOT> CSBList_QV::filterData(const std::vector<TStockOT>& rows) {
  std::vector<TStockOT> sorted = rows;
  std::sort(sorted.begin(), sorted.end(), SBQVFilterLess);
  std::vector<TStockOT> out;
  size_t runStart = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const TStockOT& r = sorted[i];
    if (i > 0 && sorted[i - 1].OrderNo != r.OrderNo) runStart = i;
    if (r.RecKind == 'O' && r.OrderStatus == '3' && !out.empty() && DelRightful(runStart, r, sorted)) {
      while (!out.empty() && out.back().OrderNo == r.OrderNo) out.pop_back();
    }
    out.push_back(r);
  }
  return out;
}

void CSBList_QV::Fill(TStockOT* rows, int count) {
  m_orders.clear();
  if (m_latestDate.Compare(KorvixOTRUtiTools::GetSystemDateTime()) < 0) {
    std::set<TStockOT> collected;
    for (int i = 0; rows && i < count; ++i) {
      TStockOT r = rows[i];
      if (r.UnitKind != '0') continue;
      if (r.RecKind == 'O') r.Value56 = r.Num39 * r.Price;
      if (KorvixOTRUtiTools::GetStockMarket(r.Symbol) == eMarketREG) r.Qty = r.Num39;
      collected.insert(r);
    }
    for (const TStockOT& r : filterData(std::vector<TStockOT>(collected.begin(), collected.end()))) {
      auto it = m_orders.find(r.OrderNo);
      if (r.RecKind == 'O') {
        if (it == m_orders.end()) {
          if (r.OrderStatus == '3') continue;
          TStockOT entry = r;
          entry.Num32 = r.Num39;
          entry.Num107 = r.Qty;
          entry.Num39 = entry.Qty = 0;
          m_orders.emplace(r.OrderNo, entry);
        } else if (r.OrderStatus == '1') {
          it->second.Symbol = r.Symbol;
          it->second.BSType = r.BSType;
          it->second.OrderType = r.OrderType;
          it->second.Num32 = r.Num39;
          it->second.Num107 = r.Qty;
        } else if (r.OrderStatus != '6') {
          it->second.Num32 -= r.Num39;
          it->second.Num107 -= r.Qty;
        }
      } else if (it == m_orders.end()) {
        m_orders.emplace(r.OrderNo, r);
      } else {
        it->second.Num39 += r.Num39;
        it->second.Qty += r.Qty;
      }
    }
    for (const auto& [orderNo, entry] : m_orders) Count(entry);
  }
  BuildRows();
}

void CSBList_QV::Count(const TStockOT& t) {
  const CString code = KorvixOTRLists::Trimmed(t.Symbol);
  auto it = m_stocks.find(code);
  if (it == m_stocks.end()) {
    TSBL_Data_QV row;
    Clear(row);
    row.Symbol = code;
    row.Kind = t.OrderType;
    it = m_stocks.emplace(code, row).first;
  }
  TSBL_Data_QV& row = it->second;
  const bool buy = t.BSType == 'B';
  switch (t.OrderType) {
    case '0':
      (buy ? row.CashBuyOrderQty : row.CashSellOrderQty) += t.Num32;
      (buy ? row.CashBuyOrderLots : row.CashSellOrderLots) += t.Num107;
      (buy ? row.CashBuyTradeQty : row.CashSellTradeQty) += t.Num39;
      (buy ? row.CashBuyTradeLots : row.CashSellTradeLots) += t.Qty;
      break;
    case '1':
    case '3':
      (buy ? row.MarginBuyOrderLots : row.MarginSellOrderLots) += t.Num107;
      (buy ? row.MarginBuyTradeLots : row.MarginSellTradeLots) += t.Qty;
      break;
    case '2':
    case '4':
      (buy ? row.ShortBuyOrderLots : row.ShortSellOrderLots) += t.Num107;
      (buy ? row.ShortBuyTradeLots : row.ShortSellTradeLots) += t.Qty;
      break;
    default:
      break;
  }
}

void CSBList_QV::Add(TStockOT row) {
  Count(row);
  // The window reads the rows right after a pushed row; once they exist they follow the map.
  if (m_built) BuildRows();
}

void CSBList_QV::BuildRows() {
  m_rows.clear();
  for (const auto& [code, r] : m_stocks) {
    if (r.ShortLots > 0 || r.MarginLots > 0 || r.CashQty > 0 || r.CashBuyTradeQty > 0 || r.CashSellTradeQty > 0 ||
        r.CashBuyTradeLots > 0 || r.CashSellTradeLots > 0 || r.MarginBuyTradeLots > 0 || r.MarginSellTradeLots > 0 ||
        r.ShortBuyTradeLots > 0 || r.ShortSellTradeLots > 0)
      m_rows.push_back(r);
  }
  std::sort(m_rows.begin(), m_rows.end(), [](const TSBL_Data_QV& a, const TSBL_Data_QV& b) {
    return static_cast<const TSBL_Data&>(a) < static_cast<const TSBL_Data&>(b);
  });
  m_built = true;
}
