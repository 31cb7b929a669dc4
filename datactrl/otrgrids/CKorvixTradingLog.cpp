#include "CKorvixTradingLog.h"

#include "CVeskCommodity.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldsClass.h"

using StkLogRow = TradingType::STradingStkLog;

namespace {

constexpr UINT kStkLogCellFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr UINT kStkLogNoCommodity = 0xFFFFFFFF;

// The columns in order; the sort key of each is in StkLogCompare below, by the same row.
const STradingLogColumn kStkLogColumns[] = {
    {"COL_ORDERID_S", 6, 13}, {"COL_ACCOUNT", 7, 60},  {"COL_STOCKNAME", 8, 5},
    {"COL_SIDE_S", 4, 7},     {"COL_TERMS", 2, 83},    {"COL_ORDER_QTY", 5, 15},
    {"COL_PRICE", 7, 8},      {"COL_TIME_S", 5, 12},   {"COL_STATUS", 19, 3},
};

const STradingLogStyle kStkLogStyle{kStkLogColumns, 9, 5, true, false, true};

int StkLogText(const CString& a, const CString& b) { return a.Compare(b); }
template <class T>
int StkLogValue(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Three-way comparison of two rows by the key of column-table row `key`.
int StkLogCompare(int key, const StkLogRow& a, const StkLogRow& b) {
  switch (key) {
    case 0: return StkLogText(a.strOrderNo, b.strOrderNo);
    case 1: return StkLogText(a.strAccount, b.strAccount);
    case 2: {
      const int bySymbol = StkLogText(a.strSymbol, b.strSymbol);
      return bySymbol != 0 ? bySymbol : StkLogText(a.strTime, b.strTime);
    }
    case 3: return StkLogValue(static_cast<signed char>(a.chSide), static_cast<signed char>(b.chSide));
    case 4: return StkLogValue(static_cast<signed char>(a.chCondition), static_cast<signed char>(b.chCondition));
    case 5: return StkLogValue(a.nQty, b.nQty);
    case 6: return StkLogValue(a.dPrice, b.dPrice);
    case 7: return StkLogText(a.strTime, b.strTime);
    case 8: return StkLogText(a.strStatus, b.strStatus);
    default: return 0;
  }
}

CVeskCommodity* StkLogCommodity(CString symbol) {
  symbol.Trim();
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
}

// "%2s:%2s:%2s" of the first six characters of a time text.
CString StkLogTime(const CString& time) {
  CString text;
  text.Format("%2s:%2s:%2s", time.Mid(0, 2).GetString(), time.Mid(2, 2).GetString(), time.Mid(4, 2).GetString());
  return text;
}

// Zeros only, "31" and "51" once the zeros are gone count as a success.
bool StkLogResultIsSuccess(CString code) {
  code.Remove('0');
  return code.IsEmpty() || code == "31" || code == "51";
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixTradingLog, CKorvixTradingLogBase)

BEGIN_MESSAGE_MAP(CKorvixTradingLog, CKorvixTradingLogBase)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixTradingLog::CKorvixTradingLog() : CTradingLogRows(kStkLogStyle) { SetCanMouseClickLinkCol(2); }

// ---- rows ---------------------------------------------------------------------------------------

void CKorvixTradingLog::PushData(const std::vector<Row>& rows) {
  m_arrival.clear();
  m_shown.clear();
  SetDMItemCount(0);
  UnRegisterCommodity();
  for (const Row& row : rows) {
    RegisterCommodity(row.strSymbol);
    (m_bSortEnable ? m_arrival : m_shown).push_back(row);
  }
  ApplyPushedRows();
}

void CKorvixTradingLog::SortShownByKey(int key, int direction) {
  SortShownWith(direction, [key](const Row& a, const Row& b) { return StkLogCompare(key, a, b); });
}

bool CKorvixTradingLog::TipTextOf(int row, int column, CString& text) const {
  const int last = static_cast<int>(m_dqColumnName.size()) - 1;
  if (row < 0 || row >= ShownCount() || (column != 0 && column != last)) return false;
  const Row& r = m_shown[static_cast<size_t>(row)];
  if (column == 0) {
    text = r.nMultiDelete ? " *D :  多筆刪單  " : "";
    return true;
  }
  text = r.strStatus;
  if (r.nNoLocalOrder) text.Replace("#", "( 本機無委託單 )");
  return true;
}

void CKorvixTradingLog::RegisterCommodity(const CString& symbol) {
  if (m_subscriptions.count(symbol.GetString())) return;
  CString trimmed = symbol;
  trimmed.Trim();
  const UINT id = VeskDataLib::QueryCommodityIDBySymbol(trimmed.GetString());
  if (id == kStkLogNoCommodity) return;
  m_subscriptions[trimmed.GetString()] = id;
  if (GetSafeHwnd()) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
}

void CKorvixTradingLog::UnRegisterCommodity() {
  if (GetSafeHwnd())
    for (const auto& entry : m_subscriptions)
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), entry.second, VeskDataGroup::eCommonPassivatePriceVolumeData);
  m_subscriptions.clear();
}

void CKorvixTradingLog::OnDestroy() {
  UnRegisterCommodity();
  CVeskListCtrl::OnDestroy();
}

LRESULT CKorvixTradingLog::OnVeskDataTrigger(WPARAM, LPARAM lParam) {
  if ((lParam & 0xFF) == VeskDataGroup::eCommonPassivatePriceVolumeData) Repaint();
  return 0;
}

UINT CKorvixTradingLog::GetCurrentCommodityID() const {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return kStkLogNoCommodity;
  CString symbol = m_shown[static_cast<size_t>(item)].strSymbol;
  symbol.Trim();
  return VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString());
}

CString CKorvixTradingLog::GetStockSymbol(int item) {
  if (item < 0 || item >= ShownCount()) return CString();
  CVeskCommodity* commodity = StkLogCommodity(m_shown[static_cast<size_t>(item)].strSymbol);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

// ---- texts --------------------------------------------------------------------------------------

CString CKorvixTradingLog::GetBuySellStr(const CString& symbol, char tradeType, char creditKind, char side) {
  return StockSideWord(symbol, tradeType == '3', creditKind, side);
}

int CKorvixTradingLog::AvoidMarketShowZeroPrice_Detail(const Row& row, CString& text) const {
  if (!m_bDetail || row.chPriceType != '1') return 0;
  text = KorvixOTRUtiTools::GetPRICE_TYPE('1');
  return 1;
}

void CKorvixTradingLog::ShowPriceString(const Row& row, CString& text) {
  if (AvoidMarketShowZeroPrice_Detail(row, text)) return;
  switch (row.chPriceType) {
    case '1': text = "跌停價"; return;
    case '3':
    case 'M': text = KorvixOTRUtiTools::GetPRICE_TYPE('1'); return;
    case '5': text = "平盤價"; return;
    case '9': text = "漲停價"; return;
    default: break;
  }
  if (!GetIsSymbolREG(row.strSymbol) && row.chTradeType == '2') {
    text = "收盤價";
    return;
  }
  CVeskCommodity* commodity = StkLogCommodity(row.strSymbol);
  const int decimals = commodity ? static_cast<int>(commodity->GetDot()) : 2;
  CString full;
  full.Format("%f", row.dPrice);
  // The price is cut, not rounded, to the commodity's decimals.
  const int point = full.Find('.');
  if (point >= 0 && point + decimals + 1 <= full.GetLength()) {
    text = full.Left(point + decimals + 1);
    return;
  }
  text.Format(VeskUtility::SpecificDotFloatStringFormat(static_cast<unsigned>(decimals)).GetString(), row.dPrice);
}

void CKorvixTradingLog::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (static_cast<int>(item) >= ShownCount()) return;
  const Row& r = m_shown[item];
  CString text;
  switch (ColumnRowOfFieldType(FieldTypeOf(static_cast<int>(column)))) {
    case 0:
      switch (r.chChangeKind) {
        case '2': text.Format("%-7sD", r.strOrderNo.GetString()); break;
        case '3': text.Format("%-7sC", r.strOrderNo.GetString()); break;
        case '4': text.Format("%-7sM", r.strOrderNo.GetString()); break;
        default: text.Format("%-8s", r.strOrderNo.GetString()); break;
      }
      break;
    case 1: text = r.strAccount; break;
    case 2:
      text = r.strName;
      VeskUtility::CommodityNameFormatA(text);
      break;
    case 3: text = GetBuySellStr(r.strSymbol, r.chTradeType, r.chCreditKind, r.chSide); break;
    case 4: text = KorvixOTRUtiTools::GetORDER_COND(r.chCondition, 1); break;
    case 5: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nQty), 0); break;
    case 6: ShowPriceString(r, text); break;
    case 7: text = StkLogTime(r.strTime); break;
    case 8: text = r.strStatus; break;
    default: break;
  }
  text.Trim();
  cell.strText = text;
}

// ---- painting -----------------------------------------------------------------------------------

COLORREF CKorvixTradingLog::GetDrawTextColor(char side) { return OTRPaletteColor(side == 'B' ? 30 : 32); }

void CKorvixTradingLog::DrawOddUnderLine(const Row& row, CDC* dc, const CString& text, CRect& rect) {
  const bool changed = row.chChangeKind == '2' || row.chChangeKind == '3' || row.chChangeKind == '4';
  if (row.chTradeType == '3' || (GetIsSymbolREG(row.strSymbol) && changed && row.chTradeType == '2'))
    DrawVolOddUnderLine(dc, text, rect, GetDrawTextColor(row.chSide));
}

void CKorvixTradingLog::DrawOrderNo(CDC* dc, const CString& text, CRect rect, const Row& row) {
  if (text.IsEmpty()) return;
  const char last = text[text.GetLength() - 1];
  if (last != 'D' && last != 'C' && last != 'M') {
    DrawOrderNoWithLetter(dc, rect, text, CString(), "D*", kStkLogCellFormat);
    return;
  }
  CString letter(last);
  if (row.nMultiDelete) letter = "*" + letter;
  DrawOrderNoWithLetter(dc, rect, text.Left(text.GetLength() - 1) + " ", letter, "D*", kStkLogCellFormat);
}

void CKorvixTradingLog::DrawStatus(CDC* dc, CString text, CRect rect, const Row& row) {
  const int width = dc->GetTextExtent(text).cx;
  if (CFont* level = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight))) dc->SelectObject(level);
  if (!StkLogResultIsSuccess(row.strResultCode)) {
    const CString tag = "失敗";
    CRect box(rect.left, rect.top, rect.left + dc->GetTextExtent(tag).cx, rect.bottom);
    dc->FillSolidRect(&box, RGB(30, 30, 30));
    dc->SetTextColor(OTRPaletteColor(300));
    dc->DrawText(tag, &box, DT_LEFT | kStkLogCellFormat);
    rect.left = box.right;
  }
  if (width + 2 > rect.Width()) AdjustStockNameByFontSize(dc, text, rect);
  dc->SetTextColor(GetDrawTextColor(row.chSide));
  dc->DrawText(text, &rect, DT_LEFT | DT_WORD_ELLIPSIS | kStkLogCellFormat);
}

void CKorvixTradingLog::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= ShownCount()) return;
  const Row& r = m_shown[item];
  const CString text = DisplayText(item, column);
  CFont* previous = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect back(*cellRect);
  back.left += 1;
  back.top += 1;
  dc->FillSolidRect(&back, r.nLegacyRow == 1 ? m_clrLegacyBack : m_clrRowBack);
  dc->SetTextColor(m_clrText);
  CRect rect(*cellRect);
  rect.left += 1;
  rect.right -= 1;
  const COLORREF side = GetDrawTextColor(r.chSide);
  switch (ColumnRowOfFieldType(FieldTypeOf(static_cast<int>(column)))) {
    case 0: DrawOrderNo(dc, text, rect, r); break;
    case 1:
      dc->SetTextColor(m_clrAccount);
      dc->DrawText(text, &rect, DT_LEFT | kStkLogCellFormat);
      break;
    case 2: {
      COLORREF fore = 0, background = 0;
      CommodityHelper::GetCommodityColorBySymbolNoWarning(r.strSymbol, fore, background);
      dc->FillSolidRect(&rect, background);
      dc->SetTextColor(fore);
      DrawFitted(dc, text, rect, DT_LEFT | kStkLogCellFormat);
      break;
    }
    case 3:
    case 4:
      dc->SetTextColor(side);
      dc->DrawText(text, &rect, DT_CENTER | kStkLogCellFormat);
      break;
    case 5:
      dc->SetTextColor(side);
      dc->DrawText(text, &rect, DT_RIGHT | kStkLogCellFormat);
      DrawOddUnderLine(r, dc, text, rect);
      break;
    case 6:
      dc->SetTextColor(side);
      dc->DrawText(text, &rect, DT_RIGHT | kStkLogCellFormat);
      break;
    case 7:
      // A time as wide as its column would touch the price before it and lose its last digit.
      dc->SetTextColor(m_clrPlain);
      DrawFitted(dc, text, rect, DT_CENTER | kStkLogCellFormat);
      break;
    case 8: DrawStatus(dc, text, rect, r); break;
    default: dc->DrawText(text, &rect, DT_RIGHT | kStkLogCellFormat); break;
  }
  if (previous) dc->SelectObject(previous);
}
