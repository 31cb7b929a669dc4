#include "CKorvixOTRWarnStockReport.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRCellText.h"
#include "OTRFieldKinds.h"
#include "OTRReportLookups.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"
#include "platform/CodePage.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kWSNoCommodity = 0xFFFFFFFF;

CVeskCommodity* WSCommodity(uint32_t id) { return id == kWSNoCommodity ? nullptr : VeskDataLib::QueryCommodity(id); }

CString WSOptionSymbol(const SWarnStockRow& r) {
  return KorvixOTRUtiTools::GetOptionSymbol(OTRTrimmed(r.optProduct), r.strike, OTRTrimmed(r.optMonth), r.callPut);
}

bool WSLoggedIn() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm && dm->IsLogin();
}

CKorvixOTRPageListCtrl::SColumn WSCol(const char* key, int width) { return {CString(key), width}; }

const char* WSTimeColumn(int dataType) {
  return dataType == 0 ? "COL_EXECTIME" : dataType == 1 ? "COL_TIME" : "COL_TIME_S";
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRWarnStockReport, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRWarnStockReport, CKorvixOTRPageListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_STATE, OnOTRConnectMsg)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixOTRWarnStockReport::CKorvixOTRWarnStockReport() {
  m_pListFont = m_lineFont.GetLevelFont(48);
  m_colours = SOTRNoticeColours::FromPalette();
}

// ---- window ----------------------------------------------------------------------------------

int CKorvixOTRWarnStockReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRPageListCtrl::OnCreate(create) == -1) return -1;
  m_rows.clear();
  KorvixOTR::RegisterOTRTrigger(GetSafeHwnd(), KorvixOTRProtocol::OTRPanelNone);
  return 0;
}

void CKorvixOTRWarnStockReport::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  if (CFont* font = GetUseFont(0)) m_pListFont = font;
  if (const int height = GetUseFontHeight(0); height > 0) m_nRowFontHeight = height;
  SetRowHeightPending(0, 0);
}

// Nothing calls back into a destroyed list: the timer and the notice registration end here.
void CKorvixOTRWarnStockReport::OnDestroy() {
  KillTimer(kOTRNoticeTimerId);
  KorvixOTR::UnRegisterOTRTrigger(GetSafeHwnd());
  CKorvixOTRPageListCtrl::OnDestroy();
}

void CKorvixOTRWarnStockReport::OnTimer(UINT_PTR id) {
  if (id != kOTRNoticeTimerId) {
    CKorvixOTRPageListCtrl::OnTimer(id);
    return;
  }
  // Once armed the timer keeps polling; an unchanged store costs one count comparison.
  if (IsWindowVisible()) UpdateWarnStockOD();
}

LRESULT CKorvixOTRWarnStockReport::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!notice || !IsOTRWarnNotice(notice->Type, notice->Kind & 0xFF)) return 0;
  if (OTRNoticeArrived(*this, m_nLastHandled, kOTRNoticeListThrottle)) UpdateWarnStockOD();
  return 0;
}

LRESULT CKorvixOTRWarnStockReport::OnOTRConnectMsg(WPARAM, LPARAM) {
  UpdateWarnStockOD();
  return 1;
}

int CKorvixOTRWarnStockReport::AvoidFrequentlyHandleOTR() {
  return OTRNoticePasses(m_nLastHandled, kOTRNoticeListThrottle.windowMs) ? 1 : 0;
}

void CKorvixOTRWarnStockReport::ProcessMesage() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

void CKorvixOTRWarnStockReport::NotifyRecordChange(int count) {
  if (!GetSafeHwnd()) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  parent->SendMessage(WM_KORVIX_OTR_NOTICE_COUNT, static_cast<WPARAM>(count), static_cast<LPARAM>(GetDlgCtrlID()));
}

// ---- columns ---------------------------------------------------------------------------------

void CKorvixOTRWarnStockReport::SetDataType(int dataKind, int dataType, int narrow) {
  m_nDataKind = dataKind;
  m_nDataType = dataType;
  m_nNarrow = narrow;
  m_rows.clear();
  CreateColumns(dataKind, dataType);
  SetDMItemCount(0);
  m_nLastItemCount = 0;
  UpdateWarnStockOD();
}

void CKorvixOTRWarnStockReport::CreateColumns_Stock(int, int dataType, std::deque<SColumn>& c) {
  c.push_back(WSCol(WSTimeColumn(dataType), 6));
  if (m_nNarrow) {
    c.insert(c.end(), {WSCol("COL_ACCOUNT", 7), WSCol("COL_ORDERID_S", 5), WSCol("COL_STOCKNAME", 9),
                       WSCol("COL_PRICE_S", 5), WSCol("COL_QTY_S", 5), WSCol("COL_SIDE_S", 3),
                       WSCol("COL_EarnestAMTAbbrev", 3)});
  } else {
    c.insert(c.end(), {WSCol("COL_ACCOUNT", 5), WSCol("COL_ORDERID", 5), WSCol("COL_SYMBOL", 4),
                       WSCol("COL_STOCKNAME", 8), WSCol("COL_CURRENCY", 2), WSCol("COL_TERMS_QV", 3),
                       WSCol("COL_PRICE_S", 5), WSCol("COL_QTY_S", 5), WSCol("COL_SIDE_S", 3),
                       WSCol("COL_EarnestAMTAbbrev", 3)});
  }
}

void CKorvixOTRWarnStockReport::CreateColumns_SBStock(int, int dataType, std::deque<SColumn>& c) {
  if (m_nNarrow) {
    c.insert(c.end(), {WSCol(WSTimeColumn(dataType), 8), WSCol("COL_ACCOUNT", 9), WSCol("COL_STOCKNAME", 11),
                       WSCol("COL_PRICE_S", 7), WSCol("COL_QTY_S", 8), WSCol("COL_SIDE_S", 4),
                       WSCol("COL_MARKET_NAME", 5)});
  } else {
    c.insert(c.end(), {WSCol(WSTimeColumn(dataType), 6), WSCol("COL_ACCOUNT", 8), WSCol("COL_SYMBOL", 9),
                       WSCol("COL_STOCKNAME", 11), WSCol("COL_PRICE_S", 8), WSCol("COL_QTY_S", 9),
                       WSCol("COL_SIDE_S", 6), WSCol("COL_MARKET_NAME", 8)});
  }
}

void CKorvixOTRWarnStockReport::CreateColumns_TAIMEX(int, int dataType, std::deque<SColumn>& c) {
  c.push_back(WSCol(WSTimeColumn(dataType), 7));
  if (m_nNarrow) {
    c.insert(c.end(), {WSCol("COL_ACCOUNT", 8), WSCol("COL_ORDERID_S", 7), WSCol("COL_STOCKNAME", 12),
                       WSCol("COL_PRICE_S", 7), WSCol("COL_FUTURE_QTY", 4), WSCol("COL_SIDE_S", 3)});
  } else {
    c.insert(c.end(), {WSCol("COL_ACCOUNT", 9), WSCol("COL_ORDERID", 8), WSCol("COL_SYMBOL", 12),
                       WSCol("COL_STOCKNAME", 17), WSCol("COL_CURRENCY", 2), WSCol("COL_PRICE_S", 8),
                       WSCol("COL_FUTURE_QTY", 5), WSCol("COL_SIDE_S", 6)});
  }
}

void CKorvixOTRWarnStockReport::CreateColumns(int dataKind, int dataType) {
  std::deque<SColumn> columns;
  if (dataKind == 0)
    CreateColumns_Stock(dataKind, dataType, columns);
  else if (dataKind == 3)
    CreateColumns_SBStock(dataKind, dataType, columns);
  else
    CreateColumns_TAIMEX(dataKind, dataType, columns);
  if (GetSafeHwnd()) DeleteAllItems();
  InitDefaultColumn(columns, 1);
  ChooseFontBaseColumn();
  SetDefaultColumn();
  RemoveHeaderDragDropStyle();
  ShowCursor(TRUE);
  UpdateWarnStockOD();
}

// The font is fitted to one column's caption, "委託書號" or a longer one. The views put the time or
// the order number first, so the column that decides is the one narrowest for the length of its
// caption among those as long as that sample: then every such caption is whole. Chosen before the
// columns are made, which fits the font.
void CKorvixOTRWarnStockReport::ChooseFontBaseColumn() {
  const int sample = Platform::Big5Width("委託書號");
  int best = 0;
  unsigned bestUnits = 0;
  int bestLength = 0;
  const size_t count = std::min(m_columns.m_defaultCaptions.size(), m_columns.m_defaultUnits.size());
  for (size_t i = 0; i < count; ++i) {
    const int length = Platform::Big5Width(m_columns.m_defaultCaptions[i].GetString());
    const unsigned units = m_columns.m_defaultUnits[i];
    if (length < sample || units == 0) continue;
    if (bestLength == 0 || units * static_cast<unsigned>(bestLength) < bestUnits * static_cast<unsigned>(length)) {
      best = static_cast<int>(i);
      bestUnits = units;
      bestLength = length;
    }
  }
  m_nFontBaseHeaderIndex = best;
}

// ---- rows ------------------------------------------------------------------------------------

void CKorvixOTRWarnStockReport::EmptyShownRows() {
  m_rows.clear();
  SetDMItemCount(0);
  m_nLastItemCount = 0;
  NotifyRecordChange(0);
  Repaint();
}

int CKorvixOTRWarnStockReport::UpdateWarnStockOD() {
  CKorvixOTRBank* bank = KorvixOTR::GetOTRBank();
  const bool loggedIn = WSLoggedIn();
  const int storeCount = bank ? bank->getItemCount() : 0;
  if (!bank || storeCount == m_nLastItemCount || !loggedIn) {
    // A logout empties a list that still shows rows; the store is not read meanwhile.
    if (!loggedIn && m_nLastItemCount != 0) EmptyShownRows();
    return 1;
  }
  // A store that only grew since the last read is read on from there: the same rows, in the
  // store's order, without building the older ones again.
  const std::vector<CKorvixOTRBank::OD_Item>& items = bank->getDataBank();
  const int previousItems = m_nLastItemCount;
  const bool grown = previousItems > 0 && storeCount > previousItems &&
                     static_cast<int>(items.size()) == storeCount &&
                     SameOTRNoticeItem(items[static_cast<size_t>(previousItems - 1)], m_lastItemRead);
  m_nLastItemCount = storeCount;
  SOTRNoticeRead how;
  how.first = grown ? previousItems : 0;
  how.append = grown;
  switch (m_nDataKind) {
    case 0: how.itemKinds = 1u << 0; break;
    case 1: how.itemKinds = (1u << 1) | (1u << 3); break;
    case 2: how.itemKinds = 1u << 2; break;
    case 3: how.itemKinds = 1u << 4; break;
    default: how.itemKinds = 0; break;
  }
  how.wantedFlag = m_nDataType == 0 ? 'T' : m_nDataType == 1 ? 'O' : 0;
  how.rule = kOTRNoticeListRule;
  const int previousCount = GetDMTotalItemCount();
  const bool atEnd = GetDMCurrentPageFirstItemNo() >= previousCount - GetPerPageRowCount();
  const int taken = ReadOTRNoticeStore(items, how, m_rows);
  if (!items.empty()) m_lastItemRead = items.back();
  NotifyRecordChange(taken);
  SetDMItemCount(taken);
  // A list left at its end follows new notices; selecting repaints the whole page already.
  const bool follows = taken > 0 && atEnd;
  if (follows) SetDMCurrentSelectItemNo(taken);
  if (!follows && GetSafeHwnd()) {
    const int top = GetTopIndex();
    RedrawItems(top, top + std::min(GetItemCount(), GetCountPerPage() + 1));
    UpdateWindow();
  }
  return 1;
}

// ---- cells -----------------------------------------------------------------------------------

CString CKorvixOTRWarnStockReport::CellText(int rowIndex, int column) {
  if (rowIndex < 0 || rowIndex >= GetRowCount()) return CString();
  const SWarnStockRow& r = m_rows[static_cast<size_t>(rowIndex)];
  const CString symbol = OTRTrimmed(r.symbol);
  CString text;
  switch (ColumnKind(column)) {
    case kOTRSymbol: {
      if (r.productForm == 1) {
        if (CVeskCommodity* c = WSCommodity(KorvixOTRUtiTools::GetFutureCommodityID(symbol))) return c->GetSymbol();
      }
      return r.symbol;
    }
    case kOTRName: {
      if (m_nDataKind == 2) {
        if (m_nNarrow) return r.symbol;
        if (CVeskCommodity* c = WSCommodity(OTRCommodityId(WSOptionSymbol(r))))
          return CommodityHelper::GetTFOCommodityName(c);
        return r.symbol;
      }
      CVeskCommodity* c = nullptr;
      if (r.productForm == 2) return r.symbol;
      if (r.productForm == 1)
        c = WSCommodity(KorvixOTRUtiTools::GetFutureCommodityID(CommodityHelper::GetFutureSymbolForAccounting(symbol)));
      else if (m_nDataKind == 3)
        c = WSCommodity(OTRCommodityId(KorvixOTRUtiTools::MakeSUBStockSymbol(r.marketCode, symbol, 1)));
      else
        c = WSCommodity(OTRCommodityId(symbol));
      if (!c) return r.symbol;
      text = c->GetName();
      VeskUtility::CommodityNameFormatA(text);
      return text;
    }
    case kOTRSide: return OTRNoticeSideWord(r, kOTRNoticeListRule);
    case kOTRPrice: {
      uint32_t id;
      if (m_nDataKind == 3)
        id = OTRCommodityId(KorvixOTRUtiTools::MakeSUBStockSymbol(r.marketCode, symbol, 1));
      else if (m_nDataKind == 1)
        id = OTRCommodityId(CommodityHelper::GetFutureSymbolForAccounting(symbol));
      else
        id = OTRCommodityId(symbol);
      if (m_nDataKind == 0) {
        if (r.priceType == '1') return KorvixOTRUtiTools::GetPRICE_TYPE('1');
        return KorvixOTRUtiTools::GetOTRPrice(id, r.price, 0);
      }
      if (m_nDataKind == 3) {
        CKorvixOTRBank::MakePriceStringEx(id, r.price, text, 1);
        return text;
      }
      if (r.otFlag == 'T' || (r.price != 0 && r.creditOrPriceType != '3')) {
        CKorvixOTRBank::MakePriceStringEx(id, r.price, text, 1);
        return text;
      }
      if (r.creditOrPriceType == '3') return "範圍市價";
      if (r.creditOrPriceType == '1' && (r.orderKind == '1' || r.orderKind == '3' || r.orderKind == '5'))
        return "市  價";
      return CString();
    }
    case kOTRQtyS:
    case kOTRFutureQty:
      VeskUtility::VolumeFormatWithUnit(text, static_cast<LONG>(r.quantity), CString());
      return OTRTrimmed(text);
    case kOTRTimeS: return r.time;
    case kOTRTime:
    case kOTRExecTime:
      if (r.otFlag == 'O' && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      return r.time;
    case kOTROrderIdS:
    case kOTROrderId: return r.orderNo;
    case kOTRAccount: return r.account;
    case kOTRMarket: return r.marketName;
    case kOTREarnest:
      switch (r.creditOrPriceType) {
        case '0': return "普通";
        case '1': return "融資";
        case '2': return "融券";
        case '3': return "自資";
        case '4': return "自券";
        default: return CString();
      }
    case kOTRCurrency: {
      uint32_t id;
      if (r.marker == 'F')
        id = OTRCommodityId(CommodityHelper::GetFutureSymbolForAccounting(symbol));
      else if (r.marker == 'O')
        id = OTRCommodityId(WSOptionSymbol(r));
      else
        id = OTRCommodityId(symbol);
      CVeskCommodity* c = WSCommodity(id);
      if (!c) return CString();
      text = CommodityHelper::GetShortCurrencyName(c);
      return text.CompareNoCase("台") == 0 ? CString() : text;
    }
    case kOTRTermsQV: return KorvixOTRUtiTools::GetORDER_COND(r.orderCond, 0);
    default: return CString();
  }
}

void CKorvixOTRWarnStockReport::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (m_rows.empty() || item >= m_rows.size()) return;
  const int kind = ColumnKind(static_cast<int>(column));
  const bool known = kind == kOTRSymbol || kind == kOTRName || kind == kOTRSide || kind == kOTRPrice ||
                     kind == kOTRQtyS || kind == kOTRFutureQty || kind == kOTRTimeS || kind == kOTRTime ||
                     kind == kOTRExecTime || kind == kOTROrderIdS || kind == kOTROrderId || kind == kOTRAccount ||
                     kind == kOTRMarket || kind == kOTREarnest || kind == kOTRCurrency || kind == kOTRTermsQV;
  if (!known) return;
  cell.strText = OTRTrimmed(CellText(static_cast<int>(item), static_cast<int>(column)));
}

SWarnStockCellStyle CKorvixOTRWarnStockReport::CellStyle(int rowIndex, int column) {
  SWarnStockCellStyle s;
  if (rowIndex < 0 || rowIndex >= GetRowCount()) return s;
  const SWarnStockRow& r = m_rows[static_cast<size_t>(rowIndex)];
  _FIELDINDIRECT cell;
  cell.strText.Empty();
  OnGetDisplayInfo(static_cast<UINT>(rowIndex), static_cast<UINT>(column), cell);
  s.text = cell.strText;
  s.crText = OTRColor(340);
  s.format = DT_RIGHT;
  switch (ColumnKind(column)) {
    case kOTRSymbol:
    case kOTRName: {
      if (m_nDataKind == 1 || m_nDataKind == 2) {
        const uint32_t market = m_nDataKind == 1 ? 10 : 11;
        s.crText = OTRPalette() ? OTRPalette()->GetMarketTypeFgColor(market) : 0;
        s.crBack = OTRPalette() ? OTRPalette()->GetMarketTypeBkColor(market) : 0;
      } else {
        s.crBack = m_colours.background;
        CommodityHelper::GetCommodityColorBySymbolNoWarning(
            ColumnKind(column) == kOTRSymbol ? s.text : OTRTrimmed(r.symbol), s.crText, s.crBack);
      }
      s.fillBack = true;
      s.rowFont = s.fit = true;
      s.format = DT_LEFT;
      break;
    }
    case kOTRSide: {
      const bool sell = r.side == 'S' || r.side == 's';
      s.crText = OTRColor(sell ? 32 : 30);
      s.crBack = OTRColor(sell ? 33 : 31);
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    }
    case kOTRPrice: {
      s.crText = m_colours.plain;
      const char code = r.marker == 'S' ? r.priceType : r.marker == 'B' ? ' ' : r.creditOrPriceType;
      KorvixOTRUtiTools::GetMarketPRICE_Color(code, s.crText);
      s.rowFont = s.fit = true;
      break;
    }
    case kOTRQtyS:
    case kOTRFutureQty:
      s.crText = m_colours.plain;
      s.rowFont = s.fit = true;
      break;
    case kOTRTimeS:
    case kOTRTime:
    case kOTRExecTime:
      s.crText = m_colours.time;
      s.format = DT_CENTER;
      break;
    case kOTROrderIdS:
    case kOTROrderId:
      s.crText = r.otFlag == 'T' ? m_colours.trade : m_colours.plain;
      s.rowFont = s.fit = true;
      s.format = DT_LEFT;
      break;
    case kOTREarnest:
      if (s.text == "普通")
        s.crText = m_colours.plain;
      else if (s.text == "融資" || s.text == "自資")
        s.crText = m_colours.margin;
      else if (s.text == "融券" || s.text == "自券")
        s.crText = m_colours.trade;
      s.format = DT_CENTER;
      break;
    case kOTRAccount:
      s.crText = m_colours.account;
      s.rowFont = true;
      s.kindMark = KorvixOTRUtiTools::GetOrderKind(r.orderKind, r.kindMarkFlag);
      break;
    case kOTRMarket:
      s.crText = m_colours.plain;
      s.format = DT_LEFT;
      break;
    case kOTRCurrency:
    case kOTRTermsQV: SetOTRGroundCellLook(s, OTRColor(298), OTRColor(304)); break;
    default: break;
  }
  return s;
}

void CKorvixOTRWarnStockReport::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || item >= m_rows.size()) return;
  const SWarnStockCellStyle s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect rect = BeginOTRCell(dc, *cellRect, m_colours.background, s);
  const UINT format = s.format | DT_SINGLELINE | DT_VCENTER;
  const int kind = ColumnKind(static_cast<int>(column));
  // A fitted text steps the font down until it fits its rectangle.
  auto drawFitted = [&](const CString& text, const CRect& area, UINT how) {
    const int width = dc->GetTextExtent(text).cx;
    if (CFont* rowFont = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nRowFontHeight))) dc->SelectObject(rowFont);
    if (area.Width() < width + 2) AdjustStockNameByFontSize(dc, text, area);
    dc->DrawText(text, const_cast<CRect*>(&area), how);
  };
  if (kind == kOTRTimeS || kind == kOTRTime || kind == kOTRExecTime) {
    if (CFont* small = m_lineFont.GetLevelFont(static_cast<unsigned>(std::max(16, m_nRowFontHeight - 2))))
      dc->SelectObject(small);
    const int dot = s.text.Find('.');
    if (dot > 0) {
      DrawTimeWithUnderLine(dc, s.text, s.text.GetLength() - dot, rect, format, m_nRowFontHeight - 1, FALSE);
    } else if (rect.Width() < dc->GetTextExtent(s.text).cx + 10) {
      AdjustStockNameByFontSize(dc, s.text, rect);
      dc->DrawText(s.text, &rect, format);
    } else {
      dc->DrawText(s.text, &rect, format);
    }
  } else if (kind == kOTRAccount) {
    const int split = dc->GetTextExtent(CString("!M")).cx;
    CRect markRect(rect.left, rect.top, std::min(rect.right, rect.left + split), rect.bottom);
    CRect accountRect(markRect.right, rect.top, rect.right, rect.bottom);
    if (CFont* rowFont = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nRowFontHeight))) dc->SelectObject(rowFont);
    dc->SetTextColor(m_colours.kindMark);
    dc->DrawText(s.kindMark, &markRect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    dc->SetTextColor(m_colours.account);
    drawFitted(s.text, accountRect, format);
  } else if (kind == kOTROrderIdS || kind == kOTROrderId) {
    rect.left += m_nRowFontHeight / 5;
    drawFitted(s.text, rect, format);
  } else if (s.fit) {
    drawFitted(s.text, rect, format);
  } else {
    DrawOTRCellText(dc, s.text, rect, format, false);
  }
  if (old) dc->SelectObject(old);
}
