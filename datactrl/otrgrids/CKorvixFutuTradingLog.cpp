#include "CKorvixFutuTradingLog.h"

#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"

using FutLogRow = TradingType::STradingFutLog;

namespace {

constexpr UINT kFutLogCellFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The columns in order; the futures log sorts by column number, by FutLogCompare of the same row.
const STradingLogColumn kFutLogColumns[] = {
    {"COL_ORDERID_S", 8, 13},    {"COL_ACCOUNT", 10, 60}, {"COL_PRODUCTNAME", 18, 62}, {"COL_ORDER_TYPE", 5, 6},
    {"COL_CONTRACTCNT", 7, 65},  {"COL_PRICE_S", 9, 8},   {"COL_TIME_S", 8, 12},       {"COL_STATUS", 22, 3},
};

const STradingLogStyle kFutLogStyle{kFutLogColumns, 8, 4, false, true, false};

int FutLogCompare(int key, const FutLogRow& a, const FutLogRow& b) {
  switch (key) {
    case 0: return a.strOrderNo.Compare(b.strOrderNo);
    case 1: return a.strAccount.Compare(b.strAccount);
    case 2: {
      const int bySymbol = a.strSymbol.Compare(b.strSymbol);
      return bySymbol != 0 ? bySymbol : a.strPushTime.Compare(b.strPushTime);
    }
    case 3: return a.chSide < b.chSide ? -1 : (b.chSide < a.chSide ? 1 : 0);
    case 4: return a.strQty.Compare(b.strQty);
    case 5: return a.strPrice.Compare(b.strPrice);
    case 6: return a.strPushTime.Compare(b.strPushTime);
    case 7: return a.strStatus.Compare(b.strStatus);
    default: return 0;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixFutuTradingLog, CKorvixTradingLogBase)

BEGIN_MESSAGE_MAP(CKorvixFutuTradingLog, CKorvixTradingLogBase)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
END_MESSAGE_MAP()

CKorvixFutuTradingLog::CKorvixFutuTradingLog() : CTradingLogRows(kFutLogStyle) {}

void CKorvixFutuTradingLog::PushData(std::vector<Row> rows) {
  m_arrival.clear();
  m_shown.clear();
  (m_bSortEnable ? m_arrival : m_shown) = std::move(rows);
  ApplyPushedRows();
}

void CKorvixFutuTradingLog::SortShownByKey(int key, int direction) {
  SortShownWith(direction, [key](const Row& a, const Row& b) { return FutLogCompare(key, a, b); });
}

bool CKorvixFutuTradingLog::TipTextOf(int row, int column, CString& text) const {
  if (row < 0 || row >= ShownCount() || column != static_cast<int>(m_dqColumnName.size()) - 1) return false;
  text = m_shown[static_cast<size_t>(row)].strStatus;
  return true;
}

LRESULT CKorvixFutuTradingLog::OnVeskColorChanged(WPARAM, LPARAM) {
  m_clrText = OTRLayoutColor(5);
  m_clrFutureName = OTRPaletteColor(82);
  m_clrOptionName = OTRPaletteColor(84);
  Repaint();
  return 1;
}

// ---- texts --------------------------------------------------------------------------------------

CString CKorvixFutuTradingLog::GetChineseProductName(char market, const CString& symbol) {
  if (market == 'F') {
    const CString head = symbol.Left(4);
    uint32_t id = VeskDataLib::QueryCommodityIDByID(head.GetString());
    if (id == 0xFFFFFFFF) id = VeskDataLib::QueryCommodityIDBySymbol(head.GetString());
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) return commodity->GetName();
    return symbol;
  }
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString())))
    return CommodityHelper::GetTFOCommodityName(commodity);
  return symbol;
}

void CKorvixFutuTradingLog::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (static_cast<int>(item) >= ShownCount()) return;
  const Row& r = m_shown[item];
  CString text;
  switch (FieldTypeOf(static_cast<int>(column))) {
    case 13:
    case 16: {
      const char* letter = r.strOrderFunc == "02" ? "C" : r.strOrderFunc == "04" ? "M" : r.strOrderFunc == "03" ? "D" : "";
      text.Format("%-7s%s", r.strOrderNo.GetString(), letter);
      break;
    }
    case 60: {
      const int length = r.strAccount.GetLength();
      text.Format("%6s-%s", r.strAccount.Left(length > 0 ? length - 1 : 0).GetString(),
                  r.strAccount.Right(length > 0 ? 1 : 0).GetString());
      break;
    }
    case 62: text = GetChineseProductName(r.chMarket, r.strSymbol); break;
    case 6:
      text = r.chTradeKind == '0' ? "新" : r.chTradeKind == '1' ? "平" : r.chTradeKind == '2' ? "沖" : "";
      text += r.chSide == 'B' ? "買" : "賣";
      break;
    case 65: text = r.strQty; break;
    case 8:
      text = r.strPrice;
      VeskUtility::TrimDecimalRightZero(text, 0);
      break;
    case 12:
      text.Format("%2s:%2s:%2s", r.strPushTime.Mid(0, 2).GetString(), r.strPushTime.Mid(2, 2).GetString(),
                  r.strPushTime.Mid(4, 2).GetString());
      break;
    case 3: text = r.strStatus; break;
    default: break;
  }
  text.Trim();
  cell.strText = text;
}

// ---- painting -----------------------------------------------------------------------------------

void CKorvixFutuTradingLog::DrawOrderNo(CDC* dc, const CString& text, CRect rect, const Row& row) {
  if (text.IsEmpty()) return;
  DrawOrderNoWithLetter(dc, rect, row.strOrderNo, text.GetLength() > 5 ? text.Right(1) : CString(), "C ",
                        kFutLogCellFormat);
}

void CKorvixFutuTradingLog::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= ShownCount()) return;
  const Row& r = m_shown[item];
  const CString text = DisplayText(item, column);
  CFont* previous = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  dc->SetTextColor(m_clrText);
  CRect rect(*cellRect);
  rect.left += 1;
  rect.right -= 1;
  const COLORREF side = OTRPaletteColor(r.chSide == 'B' ? 30 : 32);
  switch (FieldTypeOf(static_cast<int>(column))) {
    case 3:
      dc->SetTextColor(side);
      DrawFitted(dc, text, rect, DT_LEFT | DT_WORD_ELLIPSIS | kFutLogCellFormat);
      break;
    case 6:
      dc->SetTextColor(side);
      dc->DrawText(text, &rect, DT_CENTER | kFutLogCellFormat);
      break;
    case 8:
    case 65:
      dc->SetTextColor(side);
      dc->DrawText(text, &rect, DT_RIGHT | kFutLogCellFormat);
      break;
    case 12:
    case 60:
      dc->SetTextColor(m_clrPlain);
      if (CFont* font = GetUseFont(1)) dc->SelectObject(font);
      dc->DrawText(text, &rect, (FieldTypeOf(static_cast<int>(column)) == 12 ? DT_RIGHT : DT_LEFT) | kFutLogCellFormat);
      break;
    case 62:
      dc->SetTextColor(r.chMarket == 'F' ? m_clrFutureName : m_clrOptionName);
      DrawFitted(dc, text, rect, DT_LEFT | kFutLogCellFormat);
      break;
    case 13:
    case 16: DrawOrderNo(dc, text, rect, r); break;
    default: dc->DrawText(text, &rect, DT_RIGHT | kFutLogCellFormat); break;
  }
  if (previous) dc->SelectObject(previous);
}
