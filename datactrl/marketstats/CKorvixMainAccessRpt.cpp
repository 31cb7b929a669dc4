#include "CKorvixMainAccessRpt.h"

#include <cstring>

#include "CVeskCommodity.h"
#include "ChipRowSort.h"
#include "ServiceRecords.h"
#include "VeskDataInterface.h"

namespace {
const CKorvixChipReport::SChipLook kMainAccessLook{5, 28, "瑞士信貸 ", 1, true, false, true, false, true};
}

IMPLEMENT_DYNAMIC(CKorvixMainAccessRpt, CKorvixChipReport)

CKorvixMainAccessRpt::CKorvixMainAccessRpt() : CKorvixChipReport(kMainAccessLook) {}

int CKorvixMainAccessRpt::ChangeStkNo(CString symbol, int date, int kind) {
  symbol.Trim();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (!commodity) return 0;
  int market = commodity->GetType();
  if (market != 5 && market != 6 && market != 7) return 0;
  if (market == 7) market = 6;
  m_stockNo = symbol;
  GetDataByDate(market, date, kind, false);
  return 1;
}

CString CKorvixMainAccessRpt::GetCurStkName() const {
  CString symbol = m_stockNo;
  symbol.Trim();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  return commodity ? CString(commodity->GetName()) : CString();
}

// The broker lists are asked for alone only while market and date stay: another day needs that
// day's stock total first.
void CKorvixMainAccessRpt::GetDataByDate(int market, int date, int kind, bool joinsAnswer) {
  const int nextKind = market == m_market && date == m_registeredDate ? kind : 5;
  RequestOne(market, nextKind, date, joinsAnswer);
}

LRESULT CKorvixMainAccessRpt::OnArrival(int market, const PSC::SF9MarketData& block) {
  if (market != m_market || block.nKind != m_kind) return 0;
  if (!TakeOpenRequest(block.nKind, ChipRecords::DataDate(block))) return 0;
  TakeDates(block);
  if (block.nKind == 5) {
    m_mainRows = ChipRecords::MainForceRows(block);
    SetTimer(ID_TIMER_FETCH_BY_DATE, 50, nullptr);
    return 1;
  }
  m_brokerLists = ChipRecords::BrokerLists(block);
  CompleteAnswer(true, false, 0);
  return 1;
}

void CKorvixMainAccessRpt::HandleData() {
  m_built.clear();
  m_shown.clear();
  int32_t stockTotal = 0;
  for (const SStockBuySellRow& row : m_mainRows)
    if (ChipRecords::TrimmedSymbol(row.szStockNo, 6) == m_stockNo) {
      stockTotal = row.nTotalVolume;
      break;
    }
  for (const SStockBrokerList& list : m_brokerLists) {
    if (list.strStockNo != m_stockNo) continue;
    for (const SBrokerBuySellRow& b : list.brokers) {
      MySBROKER_NEW row{};
      std::memcpy(row.szBrokerId, b.szBrokerId, 4);
      CString name = ChipRecords::CutToWidth(GetBrokerName(row.szBrokerId), 42);
      if (name.IsEmpty()) name = row.szBrokerId;
      std::memcpy(row.szBrokerName, name.GetString(), static_cast<size_t>(name.GetLength()));
      row.nBuyVolume = b.nBuyVolume;
      row.nSellVolume = b.nSellVolume;
      row.nBuyAmount = b.nBuyAmount;
      row.nSellAmount = b.nSellAmount;
      row.dBuyAverage = b.nBuyVolume ? static_cast<double>(b.nBuyAmount) / b.nBuyVolume : 0.0;
      row.dSellAverage = b.nSellVolume ? static_cast<double>(b.nSellAmount) / b.nSellVolume : 0.0;
      row.nNet = static_cast<int32_t>(b.nBuyVolume - b.nSellVolume);
      row.dNetShare = stockTotal > 0 ? static_cast<double>(row.nNet) / stockTotal * 100 : 0.0;
      row.nTotal = static_cast<int32_t>(b.nBuyVolume + b.nSellVolume);
      m_built.push_back(row);
    }
    break;
  }
  m_shown = m_built;
}

CString CKorvixMainAccessRpt::SelectedNoticeText(int row) const {
  CString text;
  text.Format("%*.*s", 4, 4, m_shown[static_cast<size_t>(row)].szBrokerId);
  return text;
}

CString CKorvixMainAccessRpt::CellText(int row, int fieldType) const {
  const MySBROKER_NEW& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eBorketName: text = r.szBrokerName; break;
    case eStockSymbolS: text.Format("%*.*s", 3, 3, r.szBrokerId); break;
    case eBuyVolunm: text.Format("%d", static_cast<int>(r.nBuyVolume)); break;
    case eBuyPriceAvg: text.Format("%.2f", r.dBuyAverage); break;
    case eSellVolunm: text.Format("%d", static_cast<int>(r.nSellVolume)); break;
    case eSellPriceAvg: text.Format("%.2f", r.dSellAverage); break;
    case eVolunmDiff: text.Format("%d", r.nNet); break;
    case eAvgInTotalVolunm: text.Format("%.2f", r.dNetShare); break;
    case eTotalVolunm: text.Format("%d", r.nTotal); break;
    default: break;
  }
  return text;
}

COLORREF CKorvixMainAccessRpt::CellColor(int, int fieldType, int) const {
  switch (fieldType) {
    case eBorketName:
    case eStockSymbolS: return ChipPaletteColor(324);
    case eBuyVolunm:
    case eBuyPriceAvg: return ChipPaletteColor(314);
    case eSellVolunm:
    case eSellPriceAvg: return ChipPaletteColor(306);
    case eVolunmDiff: return ChipPaletteColor(298);
    case eAvgInTotalVolunm: return ChipPaletteColor(338);
    default: return m_text;
  }
}

UINT CKorvixMainAccessRpt::CellAlignment(int fieldType) const {
  return fieldType == eBorketName || fieldType == eStockSymbolS ? DT_LEFT : DT_RIGHT;
}

// Whether row a has the smaller key of the sort column's field type; the sort applies the direction.
struct CKorvixMainAccessRpt::MainAccessRowLess {
  int fieldType;
  bool operator()(const MySBROKER_NEW& a, const MySBROKER_NEW& b) const {
    switch (fieldType) {
      case eBuyVolunm: return a.nBuyVolume < b.nBuyVolume;
      case eSellVolunm: return a.nSellVolume < b.nSellVolume;
      case eBuyPriceAvg: return a.dBuyAverage < b.dBuyAverage;
      case eSellPriceAvg: return a.dSellAverage < b.dSellAverage;
      case eVolunmDiff: return a.nNet < b.nNet;
      case eAvgInTotalVolunm: return a.dNetShare < b.dNetShare;
      case eTotalVolunm: return a.nTotal < b.nTotal;
      default: return ChipTextLess(a.szBrokerId, b.szBrokerId);
    }
  }
};

void CKorvixMainAccessRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, MainAccessRowLess{fieldType});
}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixMainAccessRpt::Columns(int) const {
  return {{"COL_BORKET_NAME", 10}, {"COL_STOCK_SYMBOL_S", 5}, {"COL_BUY_VOLUNM", 6},
          {"COL_BUY_PRICE_AVG", 6}, {"COL_SELL_VOLUNM", 6},   {"COL_SELL_PRICE_AVG", 6},
          {"COL_VOLUNM_DIFF", 6},   {"COL_AVG_IN_TOTAL_VOLUNM", 9}, {"COL_TOTAL_VOLUNM", 6}};
}
