// The stock change-order report's face: cell texts and painting, the price-change rule, and its
// hands: selection, clicks, the order parameters for the panel, the focus string and the sort keys.
#include <algorithm>
#include <cstdlib>

#include "CGlobalSetting.h"
#include "CKorvixChangeOrderRpt.h"
#include "CTradingStockHandler.h"
#include "CVeskCommodity.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRRowSort.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"
#include "VeskFieldsClass.h"

using CorRow = CKorvixChangeOrderRpt::SOrderList;

namespace {

constexpr int32_t kCellNoPrice = static_cast<int32_t>(0x80000001u);
constexpr UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

CString CellTrimmed(CString text) {
  text.Trim();
  return text;
}

CVeskCommodity* CellCommodity(const CString& symbol) {
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(CellTrimmed(symbol).GetString()));
}

// HHMM of a time text whose characters 0-1 are the hour and 3-4 the minutes.
int CellHourMinute(const CString& time) {
  return 100 * std::atoi(time.Mid(0, 2).GetString()) + std::atoi(time.Mid(3, 2).GetString());
}

}  // namespace

int CKorvixChangeOrderRpt::FieldTypeOf(int column) const { return static_cast<int>(GetSubItemOTRType(column)); }

int CKorvixChangeOrderRpt::PriceDecimals(const CString& symbol) const {
  CVeskCommodity* commodity = CellCommodity(symbol);
  return commodity ? static_cast<int>(commodity->GetDot()) : 2;
}

// ---- texts ------------------------------------------------------------------------------------

CString CKorvixChangeOrderRpt::GetBuySellStr(const CString& symbol, char tradeKind, char creditType, char side) {
  return StockSideWord(symbol, tradeKind == '2', creditType, side);
}

void CKorvixChangeOrderRpt::GetWSIDString(int row, CString& text) const {
  if (row < 0 || row >= ShownCount()) return;
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  const char last = static_cast<char>(r.nLastFunc);
  if (KorvixOTRUtiTools::GetIsOTRShowKind(last, r.bInvalid))
    text.Format("%-7s%s", r.strWSID.GetString(), KorvixOTRUtiTools::GetOrderKind(last, r.bInvalid).GetString());
  else
    text.Format("%-8s", r.strWSID.GetString());
}

void CKorvixChangeOrderRpt::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (static_cast<int>(item) >= ShownCount()) return;
  const CorRow& r = m_vecShow[item];
  CString text;
  switch (FieldTypeOf(static_cast<int>(column))) {
    case 4: text = r.strSymbol; break;
    case 5:
      text = r.strStockName;
      VeskUtility::CommodityNameFormatA(text);
      break;
    case 7: text = GetBuySellStr(r.strSymbol, r.cTradeType, r.cOrderKind, r.cBS); break;
    case 8:
      if (r.cPriceType == '1') text = KorvixOTRUtiTools::GetPRICE_TYPE('1');
      else text.Format(VeskUtility::SpecificDotFloatStringFormat(static_cast<unsigned>(PriceDecimals(r.strSymbol))).GetString(), r.dPrice);
      break;
    case 12: text = r.strInTime; break;
    case 13: GetWSIDString(static_cast<int>(item), text); break;
    case 15: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nOrderQty), 0); break;
    case 38: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nTradeQty), 0); break;
    case 75: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nChangeQty), 0); break;
    case 50: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nUntradeQty), 0); break;
    case 76: text = r.strTraderID; break;
    case 83: text = KorvixOTRUtiTools::GetORDER_COND(r.cOrderCond, 1); break;
    case 85: if (r.nUntradeQty != 0) text = "價"; break;
    case 86: if (r.nUntradeQty != 0) text = "減"; break;
    case 87: if (r.nUntradeQty != 0) text = "刪"; break;
    default: break;
  }
  text.Trim();
  cell.strText = text;
}

CString CKorvixChangeOrderRpt::GetStockSymbol(int row) {
  if (row < 0 || row >= ShownCount()) return CString();
  CVeskCommodity* commodity = CellCommodity(m_vecShow[static_cast<size_t>(row)].strSymbol);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

// ---- price rules ----------------------------------------------------------------------------

int CKorvixChangeOrderRpt::GetIsTradeAfterHourByIN_TIME(const CString& time) {
  if (time.IsEmpty()) return 0;
  const auto& g = VeskConfig::CGlobalSetting::Instance();
  const int t = CellHourMinute(time);
  return std::atoi(g.GetTradingTimeBeginAfterHours()) <= t && t <= std::atoi(g.GetTradingTimeEndAfterHours()) ? 1 : 0;
}

int CKorvixChangeOrderRpt::GetIsTradeSpotByIN_TIME(const CString& time) {
  if (time.IsEmpty()) return 1;
  const auto& g = VeskConfig::CGlobalSetting::Instance();
  const int t = CellHourMinute(time);
  return std::atoi(g.GetTradingTimeBeginSpot()) <= t && t <= std::atoi(g.GetTradingTimeEndSpot()) ? 1 : 0;
}

int CKorvixChangeOrderRpt::CheckIsEnableChangePrice(char priceType, CString& reason, long remaining, char tradeKind,
                                                    CString symbol, char oddLotKind, CString orderTime) {
  if (remaining == 0) {
    reason = "剩餘委託量為 0，無法改價";
    return 0;
  }
  if (priceType == '1') {
    reason = "市價無法改價";
    return 0;
  }
  if (GetIsSymbolREG(symbol)) return 1;
  if (tradeKind == oddLotKind) {
    reason = "零股無法改價";
    return 0;
  }
  if (GetIsTradeAfterHourByIN_TIME(orderTime) == 1) {
    reason = "盤後無法改價";
    return 0;
  }
  return 1;
}

// ---- painting -----------------------------------------------------------------------------------

void CKorvixChangeOrderRpt::AutoAdjustDrawStringByFontSize(CDC* dc, const CString& text, CRect rect, UINT format) {
  const int width = dc->GetTextExtent(text).cx;
  CFont* previous = dc->GetCurrentFont();
  if (CFont* level = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight))) dc->SelectObject(level);
  if (rect.Width() < width + 2) AdjustStockNameByFontSize(dc, text, rect);
  dc->DrawText(text, &rect, format);
  if (previous) dc->SelectObject(previous);
}

void CKorvixChangeOrderRpt::DrawCheckBox(CDC* dc, CRect back, int row) {
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  const int h = m_nFontHeight;
  const int dx = std::max(0, (back.Width() - h / 2) / 2);
  int dy = (back.Height() - h / 2) / 2;
  if (dy < 0) dy = 2;
  CRect box(back.left + dx, back.top + dy, back.right - dx, back.bottom - dy);
  CFont* previous = nullptr;
  // The mark's level is taller than the box it is drawn in: the face the box holds.
  if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(h - h / 5)))
    previous = dc->SelectObject(m_lineFont.FontFittingCell(*dc, font, box.Height()));
  if (r.nUntradeQty != 0) {
    VeskUtility::DrawColorEdge(dc, box, OTRPaletteColor(298), 1, VeskUtility::EDGE_ALL);
    dc->SetTextColor(OTRPaletteColor(298));
    if (r.bSelected) {
      CRect inner = box;
      inner.DeflateRect(1, 1);
      dc->FillSolidRect(&inner, RGB(0x1E, 0x1E, 0x1E));
      dc->DrawText("v", &box, DT_CENTER | kCellFormat);
    }
  } else {
    VeskUtility::DrawColorEdge(dc, box, OTRPaletteColor(302), 1, VeskUtility::EDGE_ALL);
    dc->SetTextColor(OTRPaletteColor(302));
    dc->DrawText("x", &box, DT_CENTER | kCellFormat);
  }
  if (previous) dc->SelectObject(previous);
}

void CKorvixChangeOrderRpt::DrawActionButton(CDC* dc, const CRect& back, int row, int fieldType) {
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  if (r.nUntradeQty == 0) return;
  const int w = back.Width() / 8;
  CRect button(back.left + w, back.top + 1, back.right - w, back.bottom - 1);
  const char* word = "刪";
  COLORREF fill = OTRPaletteColor(320), text = OTRPaletteColor(298);
  if (fieldType == 85) {
    CString reason;
    const bool permitted = CheckIsEnableChangePrice(r.cPriceType, reason, r.nUntradeQty, r.cTradeType, r.strSymbol,
                                                    '2', r.strInTime) != 0;
    word = "價";
    fill = OTRPaletteColor(permitted ? 326 : 304);
    text = OTRPaletteColor(permitted ? 298 : 302);
  } else if (fieldType == 86) {
    word = "減";
    fill = OTRPaletteColor(302);
    text = OTRPaletteColor(324);
  }
  dc->FillSolidRect(&button, fill);
  const int h = m_nFontHeight;
  CFont* previous = nullptr;
  if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(h - h / 6))) previous = dc->SelectObject(font);
  dc->SetTextColor(text);
  dc->DrawText(word, &button, DT_CENTER | kCellFormat);
  if (previous) dc->SelectObject(previous);
  dc->Draw3dRect(&button, RGB(0xA0, 0xA0, 0xA0), RGB(0x78, 0x78, 0x78));
}

void CKorvixChangeOrderRpt::DrawPriceByFlag(CDC* dc, double price, const CString& symbol, const CRect& rect) {
  CVeskCommodity* commodity = CellCommodity(symbol);
  if (!commodity) return;
  const auto found = m_mapLimitPrice.find(commodity->GetCommodityID());
  if (found == m_mapLimitPrice.end()) return;
  const int32_t value = static_cast<int32_t>(price * commodity->GetDivisor());
  const SLimitPrice& limit = found->second;
  const char* word = nullptr;
  COLORREF fill = 0, text = 0;
  if (limit.nCeiling != kCellNoPrice && value >= limit.nCeiling) {
    word = "漲停";
    fill = OTRPaletteColor(3);
    text = OTRPaletteColor(2);
  } else if (limit.nFloor != kCellNoPrice && value <= limit.nFloor) {
    word = "跌停";
    fill = OTRPaletteColor(11);
    text = OTRPaletteColor(10);
  }
  if (!word) return;
  CRect box(rect.right - 15, rect.top, rect.right, rect.bottom - 1);
  dc->FillSolidRect(&box, fill);
  CFont* previous = dc->SelectObject(&m_fontSmall);
  dc->SetTextColor(text);
  const std::string both = word;
  const size_t half = both.size() / 2;  // two characters of equal width
  CRect upper(box.left, box.top + 1, box.right, box.top + 1 + box.Height() / 2);
  CRect lower(box.left, upper.bottom, box.right, box.bottom);
  dc->DrawText(CString(both.substr(0, half).c_str()), &upper, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  dc->DrawText(CString(both.substr(half).c_str()), &lower, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (previous) dc->SelectObject(previous);
}

void CKorvixChangeOrderRpt::DrawWSIDString(const CString& text, CDC* dc, CRect rect, int row) {
  if (row < 0 || row >= ShownCount() || text.GetLength() <= 2) return;
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  const char last = static_cast<char>(r.nLastFunc);
  CString main = text, marker;
  if (KorvixOTRUtiTools::GetIsOTRShowKind(last, r.bInvalid)) {
    const int markerLength = last == '9' ? 2 : 1;
    marker = text.Right(markerLength);
    main = text.Left(text.GetLength() - markerLength) + " ";
  }
  // The number's padding draws nothing; left in, it would run past the marker.
  main.TrimRight();
  CRect markerBox = rect;
  if (!marker.IsEmpty()) {
    markerBox.left = rect.right - dc->GetTextExtent(CString("!M")).cx;
    rect.right = markerBox.left;
  }
  dc->SetTextColor(OTRPaletteColor(316));
  dc->DrawText(main, &rect, DT_LEFT | kCellFormat);
  if (!marker.IsEmpty()) {
    dc->FillSolidRect(&markerBox, m_clrKindBox);
    dc->SetTextColor(m_clrAccent);
    dc->DrawText(marker, &markerBox, DT_RIGHT | kCellFormat);
  }
}

void CKorvixChangeOrderRpt::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= ShownCount()) return;
  const int row = static_cast<int>(item);
  const CorRow& r = m_vecShow[item];
  const CString text = DisplayText(item, column);
  CFont* previous = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect back(*cellRect);
  back.left += 1;
  back.top += 1;
  dc->FillSolidRect(&back, m_clrBack);
  CRect textRect(*cellRect);
  textRect.left += 1;
  textRect.right -= 1;
  const COLORREF sideColor = OTRPaletteColor(r.cBS == 'B' ? 30 : 32);
  const int fieldType = FieldTypeOf(static_cast<int>(column));
  switch (fieldType) {
    case 4:
    case 5: {
      COLORREF fore = 0, background = 0;
      CommodityHelper::GetCommodityColorBySymbolNoWarning(CellTrimmed(r.strSymbol), fore, background);
      dc->FillSolidRect(&textRect, background);
      dc->SetTextColor(fore);
      AutoAdjustDrawStringByFontSize(dc, text, textRect, DT_LEFT | kCellFormat);
      break;
    }
    case 7:
      dc->FillSolidRect(&textRect, OTRPaletteColor(r.cBS == 'B' ? 31 : 33));
      dc->SetTextColor(sideColor);
      dc->DrawText(text, &textRect, DT_CENTER | kCellFormat);
      break;
    case 83:
      dc->SetTextColor(sideColor);
      dc->DrawText(text, &textRect, DT_CENTER | kCellFormat);
      break;
    case 15:
    case 38:
    case 75:
    case 50: {
      // A thousand lots and more take a comma and no longer fit the cell's font: a smaller one
      // keeps them whole (the odd-share mark measured in it too).
      dc->SetTextColor(sideColor);
      CFont* cellFont = dc->GetCurrentFont();
      if (textRect.Width() < dc->GetTextExtent(text).cx + 2) AdjustStockNameByFontSize(dc, text, textRect);
      dc->DrawText(text, &textRect, DT_RIGHT | kCellFormat);
      if (r.cTradeType == '2') DrawVolOddUnderLine(dc, text, textRect, sideColor);
      if (cellFont) dc->SelectObject(cellFont);
      break;
    }
    case 8:
      if (r.cPriceType != '1') DrawPriceByFlag(dc, r.dPrice, r.strSymbol, textRect);
      textRect.right -= 15;
      dc->SetTextColor(sideColor);
      dc->DrawText(text, &textRect, DT_RIGHT | kCellFormat);
      break;
    case 12: {
      dc->SetTextColor(OTRPaletteColor(324));
      if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight - 2))) dc->SelectObject(font);
      const int dot = text.Find('.');
      if (dot >= 1) {
        DrawTimeWithUnderLine(dc, text, CellTrimmed(text).GetLength() - dot, textRect, DT_RIGHT | kCellFormat,
                              m_nFontHeight - 1, 0);
      } else {
        if (textRect.Width() < dc->GetTextExtent(text).cx + 10) AdjustStockNameByFontSize(dc, text, textRect);
        dc->DrawText(text, &textRect, DT_RIGHT | kCellFormat);
      }
      break;
    }
    case 13:
      DrawWSIDString(text, dc, textRect, row);
      break;
    case 76:
      dc->SetTextColor(m_clrAccent);
      AutoAdjustDrawStringByFontSize(dc, text, textRect, DT_RIGHT | kCellFormat);
      break;
    case 84:
      DrawCheckBox(dc, back, row);
      break;
    case 85:
    case 86:
    case 87:
      DrawActionButton(dc, back, row, fieldType);
      break;
    default:
      dc->SetTextColor(m_clrText);
      dc->DrawText(text, &textRect, DT_RIGHT | kCellFormat);
      break;
  }
  if (previous) dc->SelectObject(previous);
}

// ---- selection and clicks ---------------------------------------------------------------------------

int CKorvixChangeOrderRpt::GetOrderSelCount() const {
  return static_cast<int>(std::count_if(m_vecShow.begin(), m_vecShow.end(),
                                        [](const CorRow& r) { return r.nUntradeQty != 0 && r.bSelected; }));
}

void CKorvixChangeOrderRpt::SetAllOrderSelect(int flag) {
  SetHeaderCheckItemStatus(0, flag);
  for (CorRow& r : m_vecShow) r.bSelected = flag;
  Repaint();
  SendToParent(WM_KORVIX_ORDER_SELECTION_CHANGED, 0, 0);
}

void CKorvixChangeOrderRpt::SetAllOrderSelectByBS(int buy) {
  for (CorRow& r : m_vecShow) r.bSelected = (buy ? r.cBS == 'B' : r.cBS == 'S') ? 1 : 0;
  Repaint();
  SendToParent(WM_KORVIX_ORDER_SELECTION_CHANGED, 0, 0);
}

void CKorvixChangeOrderRpt::DoHeaderIsAutoSel() {
  int live = 0, selected = 0;
  for (const CorRow& r : m_vecShow)
    if (r.nUntradeQty != 0) {
      ++live;
      selected += r.bSelected ? 1 : 0;
    }
  SendToParent(WM_KORVIX_ORDER_SELECTION_CHANGED, 0, 0);
  SetHeaderCheckItemStatus(0, live > 0 && live == selected ? 1 : 0);
}

void CKorvixChangeOrderRpt::SetReportDataSelect() {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return;
  m_vecShow[static_cast<size_t>(item)].bSelected = !m_vecShow[static_cast<size_t>(item)].bSelected;
  DoHeaderIsAutoSel();
  Repaint();
}

void CKorvixChangeOrderRpt::OnClickSubItem(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  const int column = click->iSubItem;
  const int row = click->iItem + GetCurrentPageFirstItemNo(1);
  if (column < 0 || click->iItem < 0 || row < 0 || row >= ShownCount()) return;
  OnNMclk(notify, result);
  *result = 0;
  CorRow& r = m_vecShow[static_cast<size_t>(row)];
  if (r.nUntradeQty == 0) return;
  switch (FieldTypeOf(column)) {
    case 84:
      r.bSelected = !r.bSelected;
      DoHeaderIsAutoSel();
      Repaint();
      break;
    case 87:
      r.bSelected = 1;
      SendToParent(WM_KORVIX_ORDER_SELECTION_CHANGED, 0, 0);
      SendToParent(WM_KORVIX_ORDER_DELETE_REQUEST, static_cast<WPARAM>(row), 1);
      Repaint();
      break;
    case 86:
      SendToParent(WM_KORVIX_ORDER_CHANGE_QTY_REQUEST, static_cast<WPARAM>(row), 0);
      break;
    case 85:
      SendToParent(WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST, static_cast<WPARAM>(row), 0);
      break;
    default:
      break;
  }
}

bool CKorvixChangeOrderRpt::HeaderClickTaken(int column) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || column >= header->GetItemCount()) return true;
  const int type = FieldTypeOf(column);
  if (type == 84) {
    SetAllOrderSelect(GetHeaderCheckItemStatus(0) == 1 ? 0 : 1);
    return true;
  }
  return type >= 85 && type <= 87;
}

// ---- order parameters and focus ---------------------------------------------------------------------

char CKorvixChangeOrderRpt::GetTradeTypeByOrderInTime(int row) {
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  if (r.cTradeType == '2') return '3';
  if (GetIsSymbolREG(r.strSymbol)) return '1';
  return GetIsTradeSpotByIN_TIME(r.strInTime) == 1 ? '1' : '2';
}

int CKorvixChangeOrderRpt::GetOrderParam(CString& broker, CString& trader, CString& account, CString& orderNo,
                                         char& tradeType, CString& symbol, CString& stockName, char& side,
                                         char& creditType, CString& price, CString& remaining, char& priceType,
                                         int row) {
  if (row == -1) row = GetDMCurrentSelectItemNo();
  if (row < 0 || row >= ShownCount()) return 0;
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
  broker = handler ? CellTrimmed(handler->GetBrokerId()) : CString();
  trader.Format("%03d", handler ? handler->GetTraderId() : 0);
  // "%06s" pads with zeros here, which the C library does not do for texts.
  CString padded = CellTrimmed(r.strAccount);
  if (padded.GetLength() < 6) padded = CString('0', 6 - padded.GetLength()) + padded;
  account.Format("%s%c", padded.GetString(), r.cCheckCode);
  orderNo = r.strWSID;
  tradeType = GetTradeTypeByOrderInTime(row);
  symbol = CellTrimmed(r.strSymbol);
  stockName = r.strStockName;
  side = r.cBS;
  creditType = r.cOrderKind;
  priceType = r.cPriceType;
  price.Format(VeskUtility::SpecificDotFloatStringFormat(static_cast<unsigned>(PriceDecimals(r.strSymbol))).GetString(),
               r.dPrice);
  remaining.Format("%d", r.nUntradeQty);
  return 1;
}

CString CKorvixChangeOrderRpt::GetOrderINTime(int) const {
  const int item = GetDMCurrentSelectItemNo();
  return item >= 0 && item < ShownCount() ? m_vecShow[static_cast<size_t>(item)].strInTime : CString();
}

int CKorvixChangeOrderRpt::GetFocusOrderString(CString& text) const {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return 0;
  const CorRow& r = m_vecShow[static_cast<size_t>(item)];
  text.Format("%s,%s,%s", r.strAccount.GetString(), r.strWSID.GetString(), CellTrimmed(r.strSymbol).GetString());
  return 1;
}

bool CKorvixChangeOrderRpt::FocusKeyOf(int row, CString& account, CString& orderNo, CString& symbol) const {
  if (row < 0 || row >= ShownCount()) return false;
  const CorRow& r = m_vecShow[static_cast<size_t>(row)];
  account = r.strAccount;
  orderNo = r.strWSID;
  symbol = CellTrimmed(r.strSymbol);
  return true;
}

void CKorvixChangeOrderRpt::ShowExtraOrderMsg() {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return;
  const CorRow& r = m_vecShow[static_cast<size_t>(item)];
  CString text;
  if (r.bInvalid) text = r.strInvalidMsg;
  else KorvixOTRUtiTools::GetIsNeedNoteOrder_AutoRejectMCD(static_cast<char>(r.nLastFunc), text);
  SendExtraOrderMsg(text);
}

// ---- sorting --------------------------------------------------------------------------------------

void CKorvixChangeOrderRpt::DoSort(int column, int direction) {
  const int type = FieldTypeOf(column);
  auto text = [](const CString& a, const CString& b) { return a.Compare(b); };
  auto less = [&](const CorRow& a, const CorRow& b) -> int {  // <0, 0, >0 by the column's key
    switch (type) {
      case 13: return text(a.strWSID, b.strWSID);
      case 4: return text(a.strSymbol, b.strSymbol);
      case 5: return text(a.strStockName, b.strStockName);
      case 7: return static_cast<signed char>(a.cBS) - static_cast<signed char>(b.cBS);
      case 83: return static_cast<signed char>(a.cOrderCond) - static_cast<signed char>(b.cOrderCond);
      case 15: return a.nOrderQty < b.nOrderQty ? -1 : a.nOrderQty > b.nOrderQty;
      case 38: return a.nTradeQty < b.nTradeQty ? -1 : a.nTradeQty > b.nTradeQty;
      case 75: return a.nChangeQty < b.nChangeQty ? -1 : a.nChangeQty > b.nChangeQty;
      case 50: return a.nUntradeQty < b.nUntradeQty ? -1 : a.nUntradeQty > b.nUntradeQty;
      case 8: return a.dPrice < b.dPrice ? -1 : a.dPrice > b.dPrice;
      case 12: return text(a.strInTime, b.strInTime);
      case 76: return text(a.strTraderID, b.strTraderID);
      default: return 0;
    }
  };
  if (direction == 1)
    OTRStableSortRows(m_vecShow, [&](const CorRow& a, const CorRow& b) { return less(a, b) < 0; });
  else if (direction == 2)
    OTRStableSortRows(m_vecShow, [&](const CorRow& a, const CorRow& b) { return less(a, b) > 0; });
  else
    OTRStableSortRows(m_vecShow,
                     [](const CorRow& a, const CorRow& b) { return a.strInTime.Compare(b.strInTime) < 0; });
}
