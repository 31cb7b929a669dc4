#include "CKorvixForeignInvestmentRpt.h"

#include <cstring>

#include "ChipRowSort.h"
#include "ServiceRecords.h"

namespace {

const CKorvixChipReport::SChipLook kForeignInvestmentLook{6, 28, "台灣50 ", 2, true, false, true, false, false};

CString ForeignInvestmentRatio(int16_t v) {
  CString text;
  text.Format("%d.%02d%%", v / 100, v % 100);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixForeignInvestmentRpt, CKorvixChipReport)

CKorvixForeignInvestmentRpt::CKorvixForeignInvestmentRpt() : CKorvixChipRowsReport(kForeignInvestmentLook) {}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixForeignInvestmentRpt::Columns(int) const {
  return {{"COL_STOCK_NAME", 10},
          {"COL_STOCK_SYMBOL", 6},
          {"COL_ISSUE_VOLUMN", 8},
          {"COL_INVESTMENT_AVAILIABLE_RATIO", 6},
          {"COL_FOREIGN_NET_BUY_SELL", 8},
          {"COL_SHAREHOLDING_RATIO", 6},
          {"COL_INVESTMENT_AVAILIABLE_VOLUMN", 8},
          {"COL_INVESTOR_SHAREHOLDING_VOLUMN", 11},
          {"COL_STOCK_STATUS", 5}};
}

CString CKorvixForeignInvestmentRpt::CellText(int row, int fieldType) const {
  const SRow& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eStockName: text = GetCommodityName(r.szStockNo); break;
    case eStockSymbol: text = r.szStockNo; break;
    case eIssueVolumn: text.Format("%d", static_cast<int>(r.nIssueVolume)); break;
    case eInvestmentAvailiableRatio: text = ForeignInvestmentRatio(r.nInvestAvailRatio); break;
    case eForeignNetBuySell: text.Format("%d", r.nForeignNetBuySell); break;
    case eShareholdingRatio: text = ForeignInvestmentRatio(r.nShareholdingRatio); break;
    case eInvestmentAvailiableVolumn: text.Format("%d", static_cast<int>(r.nInvestAvailVolume)); break;
    case eInvestorShareholdingVolumn: text.Format("%d", static_cast<int>(r.nForeignHoldingVolume)); break;
    case eStockStatus: text = GetStockStateStr(r.cStatus); break;
    default: break;
  }
  return text;
}

COLORREF CKorvixForeignInvestmentRpt::CellColor(int, int fieldType, int) const {
  switch (fieldType) {
    case eIssueVolumn:
    case eInvestorShareholdingVolumn: return ChipPaletteColor(306);
    case eShareholdingRatio: return ChipPaletteColor(298);
    case eInvestmentAvailiableVolumn: return ChipPaletteColor(318);
    default: return m_text;
  }
}

UINT CKorvixForeignInvestmentRpt::CellAlignment(int fieldType) const {
  if (fieldType == eStockStatus) return DT_CENTER;
  return CKorvixChipReport::CellAlignment(fieldType);
}

// Whether row a has the smaller key of the sort column's field type; the sort applies the direction.
struct CKorvixForeignInvestmentRpt::ForeignInvestmentRowLess {
  int fieldType;
  bool operator()(const SRow& a, const SRow& b) const {
    switch (fieldType) {
      case eIssueVolumn: return a.nIssueVolume < b.nIssueVolume;
      case eInvestmentAvailiableVolumn: return a.nInvestAvailVolume < b.nInvestAvailVolume;
      case eInvestorShareholdingVolumn: return a.nForeignHoldingVolume < b.nForeignHoldingVolume;
      case eForeignNetBuySell: return a.nForeignNetBuySell < b.nForeignNetBuySell;
      case eInvestmentAvailiableRatio: return a.nInvestAvailRatio < b.nInvestAvailRatio;
      case eShareholdingRatio: return a.nShareholdingRatio < b.nShareholdingRatio;
      case eStockStatus: return static_cast<signed char>(a.cStatus) < static_cast<signed char>(b.cStatus);
      default: return ChipTextLess(a.szStockNo, b.szStockNo);
    }
  }
};

void CKorvixForeignInvestmentRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, ForeignInvestmentRowLess{fieldType});
}

// Any foreign-holding arrival of the market replaces the rows: each is a whole answer.
LRESULT CKorvixForeignInvestmentRpt::OnArrival(int market, const PSC::SF9MarketData& block) {
  if (market != m_market || block.nKind != m_kind) return 0;
  TakeDates(block);
  m_arrived.clear();
  for (const auto& source : ChipRecords::ForeignRows(block)) {
    SRow row{};
    const CString symbol = ChipRecords::SymbolText(source.szStockNo, 6);
    std::memcpy(row.szStockNo, symbol.GetString(), static_cast<size_t>(symbol.GetLength()));
    row.nIssueVolume = source.nIssueVolume;
    row.nInvestAvailRatio = source.nInvestAvailRatio;
    row.nShareholdingRatio = source.nShareholdingRatio;
    row.nInvestAvailVolume = source.nInvestAvailVolume;
    row.nForeignNetBuySell = source.nForeignNetBuySell;
    row.nForeignHoldingVolume = source.nForeignHoldingVolume;
    row.cStatus = source.cStatus;
    m_arrived.push_back(row);
  }
  ShowSide(0);
  CompleteAnswer(false, false, kChipAnswerComplete);
  return 1;
}
