#include "CKorvixForeignDiffSharesRpt.h"

#include <cstring>
#include <map>
#include <string>

#include "ChipRowSort.h"
#include "NumberDisplayFormat.h"
#include "ServiceRecords.h"

namespace {

const CKorvixChipReport::SChipLook kForeignDiffLook{6, 30, "台灣50 ", 1, false, false, true, true, true};

std::string ForeignDiffKey(const char* symbol) { return std::string(symbol, 6); }

CKorvixForeignDiffSharesRpt::MY_STA_TWT47D ForeignDiffRow(const OrderType::STA_TWT47D& from, int32_t net) {
  CKorvixForeignDiffSharesRpt::MY_STA_TWT47D row{};
  std::memcpy(row.szStockNo, from.szStockNo, 6);
  row.nShareholdingRatio = from.nShareholdingRatio;
  row.nInvestAvailVolume = from.nInvestAvailVolume;
  row.nNetVolume = net;
  row.nHoldingVolume = from.nForeignHoldingVolume;
  return row;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixForeignDiffSharesRpt, CKorvixChipReport)

CKorvixForeignDiffSharesRpt::CKorvixForeignDiffSharesRpt() : CKorvixChipSidesReport(kForeignDiffLook) {
  m_ratioColor = ChipPaletteColor(298);
  m_buyColor = ChipPaletteColor(318);
  m_availColor = ChipPaletteColor(306);
  m_sellColor = ChipPaletteColor(314);
}

void CKorvixForeignDiffSharesRpt::ChangeMarket(int market) { CKorvixChipReport::ChangeMarket(market); }

void CKorvixForeignDiffSharesRpt::ChangeDate(int market, int firstDate, int secondDate) {
  CKorvixChipReport::ChangeDate(market, firstDate, secondDate);
}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixForeignDiffSharesRpt::Columns(int side) const {
  return {{"COL_STOCK_NAME_S", 10},
          {"COL_STOCK_SYMBOL_S", 6},
          {side ? "COL_SELL_VOLUNM_S" : "COL_BUY_VOLUNM_S", 6},
          {"COL_INVESTOR_SHAREHOLDING_VOLUMN1", 7},
          {"COL_SHAREHOLDING_RATIO1", 5},
          {"COL_INVESTMENT_AVAILIABLE_VOLUMN1", 7},
          {"COL_NULL", 10}};
}

CString CKorvixForeignDiffSharesRpt::RowSymbol(int row) const { return m_shown[static_cast<size_t>(row)].szStockNo; }

CString CKorvixForeignDiffSharesRpt::CellText(int row, int fieldType) const {
  const MY_STA_TWT47D& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eShareholdingRatio:
      VeskUtility::NumberFormatA(text, static_cast<LONG>(r.nShareholdingRatio), 2, 100, 0);
      text += "%";
      break;
    case eInvestmentAvailiableVolumn:
      text.Format("%d", static_cast<int>(r.nInvestAvailVolume));
      break;
    case eInvestorShareholdingVolumn:
      text.Format("%d", static_cast<int>(r.nHoldingVolume));
      break;
    case eStockNameS:
      text = GetCommodityName(r.szStockNo);
      break;
    case eStockSymbolS:
      text = r.szStockNo;
      break;
    case eBuyVolunmS:
    case eSellVolunmS:
      text.Format("%d", static_cast<int>(r.nNetVolume));
      break;
    default:
      break;
  }
  return text;
}

COLORREF CKorvixForeignDiffSharesRpt::CellColor(int, int fieldType, int) const {
  switch (fieldType) {
    case eBuyVolunmS: return m_buyColor;
    case eSellVolunmS: return m_sellColor;
    case eShareholdingRatio: return m_ratioColor;
    case eInvestmentAvailiableVolumn: return m_availColor;
    default: return m_text;
  }
}

// Whether row a has the smaller key of the sort column's field type; the sort applies the direction.
struct CKorvixForeignDiffSharesRpt::ForeignDiffSharesRowLess {
  int fieldType;
  bool operator()(const MY_STA_TWT47D& a, const MY_STA_TWT47D& b) const {
    switch (fieldType) {
      case eShareholdingRatio: return a.nShareholdingRatio < b.nShareholdingRatio;
      case eInvestmentAvailiableVolumn: return a.nInvestAvailVolume < b.nInvestAvailVolume;
      case eInvestorShareholdingVolumn: return a.nHoldingVolume < b.nHoldingVolume;
      case eBuyVolunmS:
      case eSellVolunmS: return a.nNetVolume < b.nNetVolume;
      default: return ChipTextLess(a.szStockNo, b.szStockNo);
    }
  }
};

void CKorvixForeignDiffSharesRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, ForeignDiffSharesRowLess{fieldType});
}

void CKorvixForeignDiffSharesRpt::OpenAnswer(const PSC::SF9MarketData& block) {
  m_latest = ChipRecords::ForeignRows(block);
}

void CKorvixForeignDiffSharesRpt::JoinAnswer(const PSC::SF9MarketData& block) {
  for (const auto& row : ChipRecords::ForeignRows(block)) m_earlier.push_back(row);
}

void CKorvixForeignDiffSharesRpt::HandleData() {
  EmptySides();
  std::map<std::string, int32_t> earlierNet;
  if (m_firstDate != m_secondDate)
    for (const auto& row : m_earlier) earlierNet[ForeignDiffKey(row.szStockNo)] += row.nForeignNetBuySell;
  for (const auto& row : m_latest) {
    int32_t net = row.nForeignNetBuySell;
    if (m_firstDate != m_secondDate) {
      auto found = earlierNet.find(ForeignDiffKey(row.szStockNo));
      if (found != earlierNet.end()) net += found->second;
    }
    if (net >= 0)
      m_buy.push_back(ForeignDiffRow(row, net));
    else
      m_sell.push_back(ForeignDiffRow(row, -net));
  }
  ShowSide(m_side);
}
