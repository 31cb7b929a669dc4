#include "CBBList.h"

#include <algorithm>

#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TSubBrokerageBA;
using KorvixOTRProtocol::TSubBrokerageOT;

void CBBList::Clear() {
  m_rows.clear();
  m_sngCrlt = m_sngDblt = 0;
}

void CBBList::Clear(TSBL_Data& row) {
  row.Symbol.Empty();
  row.DealDate.Empty();
  row.MarketName.Empty();
  row.StockName.Empty();
  row.Price = 0;
  row.Kind = ' ';
  row.MarginQtyOrig = row.MarginQty = row.ShortQtyOrig = row.ShortQty = 0;
  row.CashQty = row.MarginAmt = row.ShortAmt = 0;
  row.MarginCollateral = row.ShortCollateral = row.ShortCollateral2 = row.KeepRate = 0;
  row.ChangedToday = false;
  row.Num17 = row.Num19 = 0;
  row.Value18 = row.Value20 = 0;
}

TSBL_Data CBBList::NewRow(const CString& symbol, const CString& market, const CString& name) {
  TSBL_Data row;
  Clear(row);
  row.Symbol = symbol;
  row.MarketName = market;
  row.StockName = name;
  return row;
}

void CBBList::Fill(TSubBrokerageBA* records, int count) {
  Clear();
  for (int i = 0; records && i < count; ++i) Add(records[i]);
}

void CBBList::Add(TSubBrokerageBA holding) {
  if (holding.Qty == 0) return;
  if (!m_rows.empty() && m_rows.back().Symbol == holding.Symbol) {
    m_rows.back().CashQty += holding.Qty;
    return;
  }
  TSBL_Data row = NewRow(holding.Symbol, holding.MarketName, holding.StockName);
  row.CashQty = holding.Qty;
  m_rows.push_back(row);
}

void CBBList::Add(TSubBrokerageOT trade) {
  if (trade.RecKind == 'O') return;
  const double signedQty = trade.BSType == 'B' ? trade.Qty : -static_cast<double>(trade.Qty);
  for (TSBL_Data& row : m_rows) {
    if (row.Symbol != trade.Symbol) continue;
    if (trade.OrderType == '0') {
      row.CashQty += signedQty;
      row.ChangedToday = true;
    }
    return;
  }
  TSBL_Data row = NewRow(trade.Symbol, trade.MarketName, trade.StockName);
  row.Price = trade.Price;
  row.Kind = trade.OrderType;
  row.DealDate = KorvixOTRUtiTools::GetSystemDateTime();
  if (trade.OrderType == '0') {
    row.CashQty = signedQty;
    row.ChangedToday = true;
  }
  m_rows.push_back(row);
}

void CBBList::Fill(TSubBrokerageOT* records, int count) {
  m_gathered.clear();
  for (int i = 0; records && i < count; ++i) {
    TSubBrokerageOT& r = records[i];
    if (r.RecKind == 'O') continue;
    r.MarketName.Trim();
    if (r.MarketName == "US") continue;
    auto found = m_gathered.find(r.OrderNo);
    if (found == m_gathered.end()) {
      m_gathered.emplace(r.OrderNo, r);
      continue;
    }
    TSubBrokerageOT& g = found->second;
    g.Qty += r.Qty;
    g.Amount += r.Qty * r.Price;
    g.Price = g.Qty != 0 ? g.Amount / g.Qty : 0;
  }
  for (const auto& entry : m_gathered) Add(entry.second);
  Finish();
}

void CBBList::Finish() {
  m_sngCrlt = m_sngDblt = 0;
  std::vector<TSBL_Data> kept;
  kept.reserve(m_rows.size());
  for (TSBL_Data& row : m_rows) {
    row.MarginQty += row.MarginQtyOrig;
    row.ShortQty += row.ShortQtyOrig;
    if (row.CashQty == 0 && row.MarginQty == 0 && row.ShortQty == 0) continue;
    m_sngCrlt += row.MarginAmt;
    m_sngDblt += row.ShortAmt;
    kept.push_back(row);
  }
  m_rows.swap(kept);
  std::sort(m_rows.begin(), m_rows.end());
}

TSBL_Data CBBList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_rows, index); }
