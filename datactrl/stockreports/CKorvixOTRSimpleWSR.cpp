#include "CKorvixOTRSimpleWSR.h"

#include <algorithm>
#include <iterator>

#include "CGlobalSetting.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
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
#include "platform/PaintDC.h"

namespace {

constexpr uint32_t kSWNoCommodity = 0xFFFFFFFF;
constexpr int kSWMostRows = 10;
constexpr int kSWHeld = 11;
// The smallest line-font level a cell's or a caption's text steps down to.
constexpr int kSWSmallestLevel = 16;

constexpr const char* kSWStockKeys[] = {"COL_ACCOUNT", "COL_ORDERID", "COL_STOCKNAME", "COL_SIDE_S",
                                        "COL_TERMS",   "COL_QTY_EX",  "COL_PRICE_S",   "COL_TIME_S"};
constexpr int kSWStockWidths[] = {5, 6, 8, 3, 2, 4, 4, 5};
constexpr const char* kSWSubKeys[] = {"COL_ACCOUNT", "COL_ORDERID", "COL_SIDE_S", "COL_STOCKNAME", "COL_TIME_S"};
constexpr int kSWSubWidths[] = {5, 13, 5, 5, 5};

// The table of differences: stock, futures and options notices; sub-brokerage notices.
const SOTRSimpleListSpec kSWStockSpec{(1u << 0) | (1u << 1) | (1u << 2) | (1u << 3), true, true, true, kSWStockKeys,
                                      kSWStockWidths, static_cast<int>(std::size(kSWStockKeys)), 4};
const SOTRSimpleListSpec kSWSubSpec{1u << 4, false, false, false, kSWSubKeys, kSWSubWidths,
                                    static_cast<int>(std::size(kSWSubKeys)), -1};

CVeskCommodity* SWCommodity(uint32_t id) { return id == kSWNoCommodity ? nullptr : VeskDataLib::QueryCommodity(id); }

bool SWLoggedIn() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm && dm->IsLogin();
}

}  // namespace

IMPLEMENT_DYNAMIC(COTRSimpleNoticeList, CKorvixOTRListCtrl)
IMPLEMENT_DYNAMIC(CKorvixOTRSimpleWSR, COTRSimpleNoticeList)
IMPLEMENT_DYNAMIC(CKorvixOTRSimpleSBWSR, COTRSimpleNoticeList)

BEGIN_MESSAGE_MAP(COTRSimpleNoticeList, CKorvixOTRListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_STATE, OnOTRConnectMsg)
  ON_WM_NCCALCSIZE()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixOTRSimpleWSR::CKorvixOTRSimpleWSR() : COTRSimpleNoticeList(kSWStockSpec) {}
CKorvixOTRSimpleSBWSR::CKorvixOTRSimpleSBWSR() : COTRSimpleNoticeList(kSWSubSpec) {}

COTRSimpleNoticeList::COTRSimpleNoticeList(const SOTRSimpleListSpec& spec) : m_spec(spec) {
  SetIsAutoAdjustRowTopRect(0);
  m_pListFont = m_lineFont.GetLevelFont(16);
  m_colours = SOTRNoticeColours::FromPalette();
  if (m_spec.styleRows) m_nStyle = VeskConfig::CGlobalSetting::Instance().GetIsQVStyle() ? 1 : 0;
}

// ---- window ----------------------------------------------------------------------------------

int COTRSimpleNoticeList::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRListCtrl::OnCreate(create) == -1) return -1;
  m_shown.clear();
  m_source.clear();
  m_nOrderDisplay = VeskConfig::CGlobalSetting::Instance().GetOTRIsEnableOrderDisplay() == 1 ? 1 : 0;
  if (m_spec.takesNotices)
    KorvixOTR::RegisterOTRTrigger(GetSafeHwnd(), KorvixOTRProtocol::OTRPanelNone);
  else
    SetTimer(kOTRNoticeTimerId, kOTRSubBrokeragePollMs);
  return 0;
}

// Nothing calls back into a destroyed list: the timer and the notice registration end here.
void COTRSimpleNoticeList::OnDestroy() {
  KillTimer(kOTRNoticeTimerId);
  if (m_spec.takesNotices) KorvixOTR::UnRegisterOTRTrigger(GetSafeHwnd());
  CKorvixOTRListCtrl::OnDestroy();
}

void COTRSimpleNoticeList::OnTimer(UINT_PTR id) {
  if (id != kOTRNoticeTimerId) {
    Default();
    return;
  }
  // The stock list's timer is a one-shot; the sub-brokerage list polls, visible or not.
  if (m_spec.takesNotices) KillTimer(kOTRNoticeTimerId);
  UpdateWarnStockOD();
}

LRESULT COTRSimpleNoticeList::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!m_spec.takesNotices || !notice || !IsOTRWarnNotice(notice->Type, notice->Kind & 0xFF)) return 0;
  if (OTRNoticeArrived(*this, m_nLastHandled, kOTRSimpleListThrottle)) UpdateWarnStockOD();
  return 0;
}

LRESULT COTRSimpleNoticeList::OnOTRConnectMsg(WPARAM, LPARAM) {
  if (!m_spec.takesNotices) return 0;
  UpdateWarnStockOD();
  return 1;
}

int COTRSimpleNoticeList::AvoidFrequentlyHandleOTR() {
  return OTRNoticePasses(m_nLastHandled, kOTRSimpleListThrottle.windowMs) ? 1 : 0;
}

// The tickers take no clicks.
BOOL COTRSimpleNoticeList::PreTranslateMessage(MSG* msg) {
  if (msg && (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN))
    return TRUE;
  return CVeskListCtrl::PreTranslateMessage(msg);
}

// ---- columns ---------------------------------------------------------------------------------

int COTRSimpleNoticeList::SetDataType(int dataType) {
  if (!m_spec.takesNotices) KillTimer(kOTRNoticeTimerId);
  m_nDataType = dataType;
  m_shown.clear();
  CreateColumns(dataType);
  if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_nLastItemCount = 0;
  if (m_spec.takesNotices)
    UpdateWarnStockOD();
  else if (GetSafeHwnd())
    SetTimer(kOTRNoticeTimerId, kOTRSubBrokeragePollMs);
  return m_nDataType;
}

void COTRSimpleNoticeList::CreateColumns(int) {
  std::deque<SColumn> columns;
  m_columnWidths.clear();
  for (int i = 0; i < m_spec.columnCount; ++i) {
    if (i == m_spec.ordersOnlyColumn && !VeskConfig::CGlobalSetting::Instance().GetOTRIsEnableOrderDisplay()) continue;
    columns.push_back({CString(m_spec.columnKeys[i]), m_spec.columnWidths[i]});
    m_columnWidths.push_back(m_spec.columnWidths[i]);
  }
  if (GetSafeHwnd()) DeleteAllItems();
  InitDefaultColumn(columns, 1);
  SetDefaultColumn();
  RemoveHeaderDragDropStyle();
  UpdateWarnStockOD();
  if (m_spec.fitsCellText) SetFontBaseHeaderIndex(1);
}

// ---- rows ------------------------------------------------------------------------------------

int COTRSimpleNoticeList::UpdateWarnStockOD() {
  CKorvixOTRBank* bank = KorvixOTR::GetOTRBank();
  const bool loggedIn = SWLoggedIn();
  const int storeCount = bank ? bank->getItemCount() : 0;
  if (!bank || storeCount == m_nLastItemCount || !loggedIn) {
    if (!loggedIn && m_nLastItemCount != 0) {
      m_shown.clear();
      m_source.clear();
      if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
      m_nLastItemCount = 0;
      Repaint();
    }
    return 1;
  }
  m_nLastItemCount = storeCount;
  if (storeCount == 0) {
    m_shown.clear();
    m_source.clear();
    if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    Repaint();
    return 1;
  }
  SOTRNoticeRead how;
  how.itemKinds = m_spec.itemKinds;
  how.wantedFlag = m_nOrderDisplay == 1 ? 0 : 'T';
  how.newestFirst = true;
  how.limit = kSWHeld;
  how.rule = kOTRSimpleListRule;
  std::vector<SWarnStockRow> fresh;
  ReadOTRNoticeStore(bank->getDataBank(), how, fresh);
  m_source.swap(fresh);
  CopyItemFromSrc();
  Repaint();
  return 1;
}

void COTRSimpleNoticeList::CopyItemFromSrc() {
  const int count = std::min(static_cast<int>(m_source.size()), m_nRowsFit);
  m_shown.assign(m_source.begin(), m_source.begin() + count);
  std::reverse(m_shown.begin(), m_shown.end());
  if (GetSafeHwnd()) SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
}

// ---- fitting ---------------------------------------------------------------------------------

void COTRSimpleNoticeList::ReSizeFieldWidthAndFont() {
  CRect client;
  GetClientRect(&client);
  ResetFieldWidth(client.Width());
  ReSizeFieldWidthAndFont(client.Width(), client.Height());
}

void COTRSimpleNoticeList::ResetFieldWidth(int width) {
  CHeaderCtrl* header = GetHeaderCtrl();
  const int n = static_cast<int>(m_columnWidths.size());
  if (width == 0 || n == 0 || !header || header->GetItemCount() != n) return;
  int sum = 0;
  for (int w : m_columnWidths) sum += w;
  if (sum == 0) return;
  const int unit = width / sum;
  const int spread = (width % sum) / n;
  int used = 0;
  for (int i = 0; i < n; ++i) {
    const int pixels = i == n - 1 ? width - used + 1 : m_columnWidths[static_cast<size_t>(i)] * unit + spread;
    used += pixels;
    if (GetColumnWidth(i) != pixels) SetColumnWidth(i, pixels);
  }
}

void COTRSimpleNoticeList::ReSizeFieldWidthAndFont(int width, int height) {
  CClientDC dc(this);
  CFont* chosen = nullptr;
  for (int level = 48; level >= 20; --level) {
    CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    CFont* old = dc.SelectObject(font);
    const int text = dc.GetTextExtent(CString("MMMM")).cx;
    dc.SelectObject(old);
    chosen = font;
    SetUseFont(font);
    if (width / 9 >= (level > 33 ? text + 5 : text - 12)) break;
  }
  if (chosen) m_pListFont = chosen;
  if (height <= 0) return;
  int f = std::abs(FontHeightOf(m_pListFont));
  if (f == 0) f = 16;
  const int below = height - (f + 2);
  const int rows = std::clamp(below / f, 1, kSWMostRows);
  const int extra = std::max(0, (below - f * rows - 2) / rows - 2);
  m_nRowsFit = rows;
  if (CHeaderCtrl* header = GetHeaderCtrl(); header && m_pListFont) header->SetFont(CaptionFont(dc));
  if (f != m_nAppliedFontHeight) {
    m_nAppliedFontHeight = f;
    if (m_pListFont) SetFont(m_pListFont, FALSE);
    if (m_spec.fitsCellText) m_nRowFontLevel = f;
    m_nAppliedExtraHeight = extra;
    SetRowHeightPending(extra, 0);
    DoMeasureItem();
  } else if (extra != m_nAppliedExtraHeight) {
    m_nAppliedExtraHeight = extra;
    SetRowHeightPending(extra, 0);
    DoMeasureItem();
  }
  // A taller window shows more of the held notices without a rebuild.
  if (!m_source.empty() && below - 2 >= extra + f) CopyItemFromSrc();
}

// The header's font: the list font where every caption fits its column; else the largest smaller
// level where they all do. The list font is chosen by a Latin text, and a caption of four Chinese
// characters is wider than the six units its column gets in a narrow box.
CFont* COTRSimpleNoticeList::CaptionFont(CDC& dc) {
  constexpr int kCaptionMargin = 4;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !m_pListFont) return m_pListFont;
  const int count = header->GetItemCount();
  const auto fits = [&](CFont* font) {
    CFont* old = dc.SelectObject(font);
    bool all = true;
    for (int i = 0; i < count && all; ++i) {
      char caption[64] = {};
      HDITEM item{};
      item.mask = HDI_TEXT | HDI_WIDTH;
      item.pszText = caption;
      item.cchTextMax = static_cast<int>(sizeof caption);
      all = !header->GetItem(i, &item) || dc.GetTextExtent(CString(caption)).cx + kCaptionMargin <= item.cxy;
    }
    dc.SelectObject(old);
    return all;
  };
  if (fits(m_pListFont)) return m_pListFont;
  for (int level = std::abs(FontHeightOf(m_pListFont)) - 1; level > kSWSmallestLevel; --level)
    if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level)); font && fits(font)) return font;
  CFont* smallest = m_lineFont.GetLevelFont(kSWSmallestLevel);
  return smallest ? smallest : m_pListFont;
}

// ---- cells -----------------------------------------------------------------------------------

CString COTRSimpleNoticeList::CellText(int rowIndex, int column) {
  if (rowIndex < 0 || rowIndex >= GetShownCount()) return CString();
  const SWarnStockRow& r = m_shown[static_cast<size_t>(rowIndex)];
  const CString symbol = OTRTrimmed(r.symbol);
  CString text;
  switch (ColumnKind(column)) {
    case kOTRAccount: return r.account;
    case kOTROrderId: return r.orderNo;
    case kOTRTimeS:
      if (r.otFlag == 'O' && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      // A stock record's time fills its 12-character field with blanks, which a right-aligned
      // cell would draw before the digits.
      return OTRTrimmed(r.time);
    case kOTRName: {
      CVeskCommodity* c = nullptr;
      if (r.marker == 'B') {
        c = SWCommodity(OTRCommodityId(KorvixOTRUtiTools::MakeSUBStockSymbol(r.marketCode, symbol, 1)));
        if (!c) return r.symbol;
        text = c->GetName();
        VeskUtility::CommodityNameFormatA(text);
        return text;
      }
      if (r.marker == 'O') {
        text = r.symbol;
      } else {
        c = SWCommodity(
            OTRCommodityId(r.marker == 'F' ? CommodityHelper::GetFutureSymbolForAccounting(symbol) : symbol));
        text = c ? CString(c->GetName()) : r.symbol;
      }
      VeskUtility::CommodityNameFormatA(text);
      return text;
    }
    case kOTRSide: return OTRNoticeSideWord(r, kOTRSimpleListRule);
    case kOTRPrice: {
      if (r.marker == 'B') return CString();
      uint32_t id;
      if (r.marker == 'F')
        id = OTRCommodityId(CommodityHelper::GetFutureSymbolForAccounting(symbol));
      else if (r.marker == 'O')
        id = OTRCommodityId(
            KorvixOTRUtiTools::GetOptionSymbol(OTRTrimmed(r.optProduct), r.strike, OTRTrimmed(r.optMonth), r.callPut));
      else
        id = OTRCommodityId(symbol);
      CKorvixOTRBank::MakePriceStringEx(id, r.price, text, r.marker == 'S' ? 0 : 1);
      if (r.otFlag == 'O' && (r.marker == 'F' || r.marker == 'O')) {
        if (r.creditOrPriceType == '3') return "範圍市價";
        if (r.price == 0 && r.creditOrPriceType == '1' &&
            (r.orderKind == '1' || r.orderKind == '3' || r.orderKind == '5'))
          return "市價";
      }
      if (r.otFlag == 'O' && r.marker == 'S' && r.priceType == '1') return "市  價";
      return text;
    }
    case kOTRQtyEx:
      if (r.marker == 'B') return CString();
      VeskUtility::VolumeFormatWithUnit(text, static_cast<LONG>(r.quantity), CString());
      return text;
    case kOTRTerms: return KorvixOTRUtiTools::GetORDER_COND(r.orderCond, 1);
    default: return CString();
  }
}

void COTRSimpleNoticeList::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (row >= m_shown.size()) return;
  cell.strText = CellText(static_cast<int>(row), static_cast<int>(column));
}

SSimpleWSRCellStyle COTRSimpleNoticeList::CellStyle(int rowIndex, int column) {
  SSimpleWSRCellStyle s;
  if (rowIndex < 0 || rowIndex >= GetShownCount()) return s;
  const SWarnStockRow& r = m_shown[static_cast<size_t>(rowIndex)];
  s.text = CellText(rowIndex, column);
  s.crText = m_colours.time;
  s.format = DT_RIGHT;
  const int kind = ColumnKind(column);
  const bool sell = m_spec.fitsCellText ? r.side == 'S' : (r.side == 'S' || r.side == 's');
  if (kind == kOTROrderId)
    s.kindMark = m_spec.fitsCellText ? KorvixOTRUtiTools::GetOrderKind(r.orderKind, m_nStyle ? 0 : r.kindMarkFlag)
                                     : CString(r.kindLetter == ' ' ? "" : CString(r.kindLetter));
  if (m_spec.styleRows && m_nStyle) {
    // The broker edition colours whole rows by side and order or trade.
    const bool trade = r.otFlag == 'T';
    s.crText = OTRColor(sell ? (trade ? 70 : 66) : (trade ? 68 : 64));
    s.crBack = OTRColor(sell ? (trade ? 71 : 67) : (trade ? 69 : 65));
    s.fillBack = true;
    s.format = kind == kOTRName || kind == kOTRSide || kind == kOTRTerms ? DT_CENTER : DT_RIGHT;
    return s;
  }
  switch (kind) {
    case kOTRName:
      if (r.marker == 'F' || r.marker == 'O') {
        const uint32_t market = r.marker == 'F' ? 10 : 11;
        s.crText = OTRPalette() ? OTRPalette()->GetMarketTypeFgColor(market) : 0;
        s.crBack = OTRPalette() ? OTRPalette()->GetMarketTypeBkColor(market) : 0;
      } else {
        s.crBack = m_colours.background;
        CommodityHelper::GetCommodityColorBySymbolNoWarning(OTRTrimmed(r.symbol), s.crText, s.crBack);
      }
      s.fillBack = true;
      s.format = DT_LEFT;
      break;
    case kOTRSide:
      if (r.marker == 'F' || r.marker == 'O') {
        KorvixOTRUtiTools::GetFutureBSColor(r.otFlag, r.openClose, r.side, s.crText, s.crBack);
      } else {
        s.crText = OTRColor(sell ? 32 : 30);
        s.crBack = OTRColor(sell ? 33 : 31);
      }
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kOTRPrice:
      s.crText = m_colours.plain;
      if (r.marker == 'S')
        KorvixOTRUtiTools::GetMarketPRICE_Color(r.priceType, s.crText);
      else if (r.marker != 'B')
        KorvixOTRUtiTools::GetMarketPRICE_Color(r.creditOrPriceType, s.crText);
      break;
    case kOTRQtyEx: s.crText = m_colours.margin; break;
    case kOTRTimeS: s.crText = m_colours.time; break;
    case kOTROrderId:
      s.crText = r.otFlag == 'T' ? m_colours.trade : m_colours.plain;
      s.format = m_spec.fitsCellText ? DT_CENTER : DT_RIGHT;
      break;
    case kOTRAccount: s.crText = m_colours.account; break;
    case kOTRTerms: SetOTRGroundCellLook(s, OTRColor(298), OTRColor(304)); break;
    default: break;
  }
  return s;
}

void COTRSimpleNoticeList::AutoAdjustDrawStringByFontSize(CDC* dc, const CString& text, CRect rect, UINT format) {
  CFont* before = dc->GetCurrentFont();
  const int width = dc->GetTextExtent(text).cx;
  if (CFont* rowFont = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nRowFontLevel))) dc->SelectObject(rowFont);
  if (rect.Width() < width + 2) AdjustStockNameByFontSize(dc, text, rect);
  dc->DrawText(text, &rect, format);
  if (before) dc->SelectObject(before);
}

// The level of a time's head (before the dot; the tail takes three quarters of it): the row font
// level less one, stepped down as the other cells' texts are until head and tail fit the cell.
int COTRSimpleNoticeList::TimeLevelFitting(CDC* dc, const CString& text, int dot, int width) {
  CFont* before = dc->GetCurrentFont();
  const CString head = text.Left(dot), tail = text.Mid(dot);
  int level = m_nRowFontLevel - 1;
  for (; level > kSWSmallestLevel; --level) {
    CFont* big = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
    CFont* small = m_lineFont.GetLevelFont(static_cast<unsigned>(level / 4 * 3));
    if (!big || !small) continue;
    dc->SelectObject(big);
    int drawn = dc->GetTextExtent(head).cx;
    dc->SelectObject(small);
    drawn += dc->GetTextExtent(tail).cx;
    if (drawn + 2 < width) break;
  }
  if (before) dc->SelectObject(before);
  return level;
}

void COTRSimpleNoticeList::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || item >= m_shown.size()) return;
  const SSimpleWSRCellStyle s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect rect = BeginOTRCell(dc, *cellRect, m_colours.background, s);
  const UINT format = s.format | DT_SINGLELINE | DT_VCENTER;
  const int kind = ColumnKind(static_cast<int>(column));
  auto draw = [&](const CString& text, CRect area, UINT how) {
    if (m_spec.fitsCellText)
      AutoAdjustDrawStringByFontSize(dc, text, area, how);
    else
      dc->DrawText(text, &area, how);
  };
  if (kind == kOTROrderId) {
    const bool styled = m_spec.styleRows && m_nStyle;
    const int markWidth = m_spec.fitsCellText && !styled ? dc->GetTextExtent(CString("M")).cx : m_nRowFontLevel / 2 + 2;
    CRect markRect(rect.left + 1, rect.top, std::min(rect.right, rect.left + 1 + markWidth), rect.bottom);
    if (!styled) dc->SetTextColor(m_colours.kindMark);
    dc->DrawText(s.kindMark, &markRect, (m_spec.fitsCellText && !styled ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER);
    dc->SetTextColor(s.crText);
    CRect numberRect(markRect.right, rect.top, rect.right, rect.bottom);
    draw(s.text, numberRect, format);
  } else if (kind == kOTRTimeS && m_spec.fitsCellText) {
    if (CFont* small = m_lineFont.GetLevelFont(static_cast<unsigned>(std::max(16, m_nRowFontLevel - 2))))
      dc->SelectObject(small);
    const int dot = s.text.Find('.');
    if (dot > 0)
      DrawTimeWithUnderLine(dc, s.text, s.text.GetLength() - dot, rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER,
                            TimeLevelFitting(dc, s.text, dot, rect.Width()), FALSE);
    else if (rect.Width() < dc->GetTextExtent(s.text).cx + 10)
      AutoAdjustDrawStringByFontSize(dc, s.text, rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    else
      dc->DrawText(s.text, &rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  } else {
    draw(s.text, rect, format);
  }
  if (old) dc->SelectObject(old);
}
