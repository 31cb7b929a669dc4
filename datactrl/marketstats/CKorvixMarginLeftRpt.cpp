#include "CKorvixMarginLeftRpt.h"

#include "ChipRowSort.h"
#include "ServiceRecords.h"

namespace {

const CKorvixChipReport::SChipLook kMarginLeftLook{1, 28, "台灣50 ", 1, true, true, true, false, true};

CString MarginLeftMemo(const OrderType::STA_HBOURU& r) {
  if (!r.szMemo[0]) return CString();
  return r.szMemo[1] ? CString(r.szMemo, 2) : CString(r.szMemo, 1);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMarginLeftRpt, CKorvixChipReport)

CKorvixMarginLeftRpt::CKorvixMarginLeftRpt() : CKorvixChipRowsReport(kMarginLeftLook) {}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixMarginLeftRpt::Columns(int) const {
  return {{"COL_STOCK_NAME_S", 10}, {"COL_STOCK_SYMBOL_S", 7},  {"COL_FINANCE_BUY", 6},
          {"COL_FINANCE_SELL", 6},  {"COL_FINANCE_PAYBACK", 6}, {"COL_FINANCE_LEFT", 7},
          {"COL_BEARISH_SELL", 5},  {"COL_BEARISH_BUY", 5},     {"COL_BEARISH_PAYBACK", 5},
          {"COL_BEARISH_LEFT", 7},  {"COL_FINANCE_BEARISH_DIFF", 8}, {"COL_MEMO", 4}};
}

// The symbol right-aligned in six places, as the reports of this market print it.
CString CKorvixMarginLeftRpt::RowSymbol(int row) const {
  CString text;
  const CString symbol = ChipRecords::SymbolText(m_shown[static_cast<size_t>(row)].szStockNo, 6);
  text.Format("%*.*s", 6, 6, symbol.GetString());
  return text;
}

CString CKorvixMarginLeftRpt::CellText(int row, int fieldType) const {
  const OrderType::STA_HBOURU& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eStockNameS: text = GetCommodityName(RowSymbol(row)); break;
    case eStockSymbolS: text = RowSymbol(row); break;
    case eFinanceBuy: text.Format("%d", r.nFinanceBuy); break;
    case eFinanceSell: text.Format("%d", r.nFinanceSell); break;
    case eFinancePayback: text.Format("%d", r.nFinancePayback); break;
    case eFinanceLeft: text.Format("%d", r.nFinanceLeft); break;
    case eBearishSell: text.Format("%d", r.nBearishSell); break;
    case eBearishBuy: text.Format("%d", r.nBearishBuy); break;
    case eBearishPayback: text.Format("%d", r.nBearishPayback); break;
    case eBearishLeft: text.Format("%d", r.nBearishLeft); break;
    case eFinanceBearishDiff: text.Format("%d", r.nFinanceBearishDiff); break;
    case eMemo: text = MarginLeftMemo(r); break;
    default: break;
  }
  return text;
}

COLORREF CKorvixMarginLeftRpt::CellColor(int, int fieldType, int) const {
  switch (fieldType) {
    case eBearishSell:
    case eBearishBuy:
    case eBearishPayback:
    case eBearishLeft: return ChipPaletteColor(314);
    case eFinanceBearishDiff: return ChipPaletteColor(298);
    case eMemo: return ChipPaletteColor(326);
    default: return m_text;
  }
}

void CKorvixMarginLeftRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, [fieldType](const OrderType::STA_HBOURU& a, const OrderType::STA_HBOURU& b) {
    switch (fieldType) {
      case eFinanceBuy: return a.nFinanceBuy < b.nFinanceBuy;
      case eFinanceSell: return a.nFinanceSell < b.nFinanceSell;
      case eFinancePayback: return a.nFinancePayback < b.nFinancePayback;
      case eFinanceLeft: return a.nFinanceLeft < b.nFinanceLeft;
      case eBearishSell: return a.nBearishSell < b.nBearishSell;
      case eBearishBuy: return a.nBearishBuy < b.nBearishBuy;
      case eBearishPayback: return a.nBearishPayback < b.nBearishPayback;
      case eBearishLeft: return a.nBearishLeft < b.nBearishLeft;
      case eFinanceBearishDiff: return a.nFinanceBearishDiff < b.nFinanceBearishDiff;
      case eMemo: return MarginLeftMemo(a) < MarginLeftMemo(b);
      default:
        return ChipTextLess(ChipRecords::SymbolText(a.szStockNo, 6), ChipRecords::SymbolText(b.szStockNo, 6));
    }
  });
}

LRESULT CKorvixMarginLeftRpt::OnArrival(int market, const PSC::SF9MarketData& block) {
  if (market != m_market || block.nKind != m_kind) return 0;
  if (!TakeOpenRequest(block.nKind, ChipRecords::DataDate(block))) return 0;
  TakeDates(block);
  m_total = ChipRecords::MarginTotal(block);
  Notify(eNoticeTotal, 0, 0);
  m_received = ChipRecords::MarginRows(block);
  m_shown = m_received;
  CompleteAnswer(false, false, kChipAnswerComplete);
  return 1;
}
