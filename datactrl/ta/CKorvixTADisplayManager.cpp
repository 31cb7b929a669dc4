#include "CKorvixTADisplayManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BaseData.h"
#include "CKorvixFontHolder.h"
#include "CLineFont.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CellTextFit.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "EMarketType.h"
#include "GroupedNumberFormat.h"
#include "KorvixCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTAMultiLineDisplay, CKorvixControlWnd)
IMPLEMENT_DYNAMIC(CKorvixTADisplayManager, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixTAMultiLineDisplay, CKorvixControlWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnComboxClick)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKorvixTADisplayManager, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnComboxClick)
END_MESSAGE_MAP()

namespace {

using VeskDataGroup::eCommodityWarningData;
using VeskDataGroup::eCommonPassivatePriceVolumeData;
using VeskDataGroup::eCommonPriceVolumeData;

constexpr UINT kDisplayId = 1;
constexpr UINT kPeriodListId = static_cast<UINT>(-1);
constexpr DWORD kValueText = DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX;

CVeskPalette* TADisplayPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
CKorvixFontHolder* TADisplayFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

const CString& TADisplayWindowClass() {
  static const CString name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

CString TADisplayPartnerSymbol(const char* symbol) {
  std::string text = symbol ? symbol : "";
  for (size_t at = text.find(".T2"); at != std::string::npos; at = text.find(".T2")) text.erase(at, 3);
  return CString(text.c_str());
}

struct STADisplayField {
  int position;
  const char* label;
};

}  // namespace

// ---------------------------------------------------------------- the display

CKorvixTAMultiLineDisplay::CKorvixTAMultiLineDisplay() {
  TADisplayWindowClass();
  m_query.open = m_query.high = m_query.low = m_query.close = kNoValue;
  m_query.openState = m_query.highState = m_query.lowState = m_query.closeState = 2;
  m_query.reference = kNoValue;
  m_query.commodityId = static_cast<uint32_t>(-1);
  m_crBk = DisplayPaletteColor(304);
}

CKorvixTAMultiLineDisplay::~CKorvixTAMultiLineDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pLineFont;
}

BOOL CKorvixTAMultiLineDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TADisplayWindowClass(), "KorvixTAMultiLineDisplay", style, rect, parent, id);
}

int CKorvixTAMultiLineDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  m_pLineFont = new CLineFont(this, true, true);
  if (!m_pNameFont) m_pNameFont = m_pLineFont->GetLevelFont(25);
  if (!m_periodList.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kPeriodListId)) return -1;
  m_periodList.SetIsDownList(TRUE);
  m_periodList.SetSmallFont(TRUE);
  m_periodList.SetMaxListCount(15);
  m_periodList.SetListAlignFormat(1);
  return 0;
}

void CKorvixTAMultiLineDisplay::OnDestroy() {
  UnregisterDataTrigger();
  CWnd::OnDestroy();
}

void CKorvixTAMultiLineDisplay::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (cx < 1 || !m_periodList.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_periodList.MoveWindow(GetCtrlPos(26, client, FALSE));
}

void CKorvixTAMultiLineDisplay::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  // The period list's drop-down follows the header.
  if (m_periodList.GetSafeHwnd()) m_periodList.SendMessage(WM_MOVE, 0, MAKELPARAM(x, y));
}

void CKorvixTAMultiLineDisplay::SetPeriodTypeString(const CString& text) {
  m_strPeriod = text;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CKorvixTAMultiLineDisplay::SetFont(CFont* font) {
  m_pNameFont = font;
  m_periodList.SetAssignFont(font, font, -1);
}

LRESULT CKorvixTAMultiLineDisplay::OnComboxClick(WPARAM wParam, LPARAM lParam) {
  if (m_hNotify) ::SendMessage(m_hNotify, WM_KORVIX_TA_PERIOD_PICK, wParam, lParam);
  return 1;
}

CKorvixTAMultiLineDisplay::EShowType CKorvixTAMultiLineDisplay::UpdateShowPSCType(int marketType) {
  switch (marketType) {
    case eMarketTSE:
    case eMarketOTC:
    case eMarketREG:
    case eMarketFUT:
    case eMarketTFO:
    case eMarketTFS:
    case eMarketFUT2:
    case eMarketTFO2:
      return eShowNormalStock;
    case eMarketTSEI:
    case eMarketOTCI:
    case eMarketNTWI:
    case eMarketOTCNTWI:
      return eShowIndex;
    default:
      return eShowInternational;
  }
}

CRect CKorvixTAMultiLineDisplay::GetCtrlPos(int position, CRect client, BOOL label) {
  const int half = client.Height() / 2;
  const int middle = client.top + half;
  const int lowerTop = client.bottom - half;
  const int w = (client.right - 160 - client.left) / 8;
  if (position >= 0 && position <= 23) {
    const int k = position % 6;
    const int left = client.left + (2 + k) * w;
    const int right = k == 5 ? client.right - 160 : client.left + (3 + k) * w;
    return label ? CRect(left, client.top, right, middle) : CRect(left, lowerTop, right, client.bottom);
  }
  switch (position) {
    case 24: return CRect(client.right - 160, middle, client.right - 65, client.bottom - 1);
    case 25: return CRect(client.right - 160, client.top, client.right, middle);
    case 26: return CRect(client.right - 65, middle, client.right, client.bottom - 1);
    case 27: return CRect(client.left, middle, client.left + 2 * w, client.bottom);
    case 28: return CRect(client.left, client.top, client.left + 2 * w, middle);
    default: return CRect();
  }
}

LONG CKorvixTAMultiLineDisplay::GetMarketDate(int marketType) {
  LONG packed = 0;
  if (!VeskDataLib::QueryMarketProfile(marketType, 0, &packed) || packed == 0) return 0;
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(packed, year, month, day);
  CString text;
  text.Format("%d%02d%02d", year - 1911, month, day);
  return std::atol(text.GetString());
}

// ---- subscription ----

BOOL CKorvixTAMultiLineDisplay::SetCommodityID(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  m_nMarketType = commodity->GetType();
  UnregisterDataTrigger();
  m_uDisplayed = commodityId;
  RegisterDataTrigger();
  return TRUE;
}

void CKorvixTAMultiLineDisplay::RegisterDataTrigger() {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uDisplayed);
  if (!commodity) return;
  m_lOpen = m_lCeiling = m_lFloor = kNoValue;
  const HWND self = GetSafeHwnd();
  if (commodity->GetType() == eMarketFUT2) {
    const CString partnerSymbol = TADisplayPartnerSymbol(commodity->GetSymbol());
    const uint32_t partner = VeskDataLib::QueryCommodityIDBySymbol(partnerSymbol);
    if (partner != kNoCommodity && VeskDataLib::QueryCommodity(partner)) {
      m_mapPartner[m_uDisplayed] = partner;
      VeskDataLib::RegisterTrigger(self, partner, eCommonPassivatePriceVolumeData);
      VeskDataLib::RegisterTrigger(self, partner, eCommonPriceVolumeData);
    }
  }
  VeskDataLib::RegisterTrigger(self, m_uDisplayed, eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(self, m_uDisplayed, eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(self, m_uDisplayed, eCommodityWarningData);
}

BOOL CKorvixTAMultiLineDisplay::UnregisterDataTrigger() {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uDisplayed);
  if (!commodity) return FALSE;
  const HWND self = GetSafeHwnd();
  if (commodity->GetType() == eMarketFUT2) {
    m_mapPartner.erase(m_uDisplayed);
    const uint32_t partner = VeskDataLib::QueryCommodityIDBySymbol(TADisplayPartnerSymbol(commodity->GetSymbol()));
    if (partner != kNoCommodity && VeskDataLib::QueryCommodity(partner)) {
      VeskDataLib::UnregisterTrigger(self, partner, eCommonPriceVolumeData);
      VeskDataLib::UnregisterTrigger(self, partner, eCommonPassivatePriceVolumeData);
      m_mapCache.erase(partner);
    }
  }
  m_mapCache.erase(m_uDisplayed);
  VeskDataLib::UnregisterTrigger(self, m_uDisplayed, eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(self, m_uDisplayed, eCommonPriceVolumeData);
  VeskDataLib::UnregisterTrigger(self, m_uDisplayed, eCommodityWarningData);
  m_uDisplayed = kNoCommodity;
  ClearPrice();
  return TRUE;
}

void CKorvixTAMultiLineDisplay::ClearPrice() {
  m_lOpen = m_lCeiling = m_lFloor = m_lReference = kNoValue;
  m_lBid = m_lAsk = m_lLast = kNoValue;
  m_lChangePercent = m_lHigh = m_lLow = kNoValue;
  m_nAmount = kNoValue;
  m_strChange = "";
  m_nVolume = 0;
}

UINT CKorvixTAMultiLineDisplay::PartnerOf(UINT commodityId) const {
  auto it = m_mapPartner.find(commodityId);
  return it == m_mapPartner.end() ? kNoCommodity : it->second;
}

BOOL CKorvixTAMultiLineDisplay::IsPSCDataUseT1CoverT2() const {
  CVeskCommodity* shown = VeskDataLib::QueryCommodity(m_uDisplayed);
  if (!shown || shown->GetType() != eMarketFUT2) return FALSE;
  const UINT partner = PartnerOf(m_uDisplayed);
  CVeskCommodity* other = partner == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(partner);
  if (!other) return FALSE;
  return GetMarketDate(shown->GetType()) == GetMarketDate(other->GetType());
}

BOOL CKorvixTAMultiLineDisplay::CheckIsNeedUpdateT1Data(UINT commodityId) const {
  if (commodityId == kNoCommodity) return FALSE;
  if (commodityId == m_uDisplayed) return TRUE;
  return PartnerOf(m_uDisplayed) == commodityId && IsPSCDataUseT1CoverT2();
}

BOOL CKorvixTAMultiLineDisplay::WritesShownValues(UINT commodityId) const {
  return !IsPSCDataUseT1CoverT2() || commodityId == PartnerOf(m_uDisplayed);
}

LRESULT CKorvixTAMultiLineDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (!CheckIsNeedUpdateT1Data(commodityId)) return 0;
  const int group = DataTriggerGroup(lParam);
  if (group == eCommonPassivatePriceVolumeData)
    UpdateCommonPassivatePriceVolumeData(commodityId);
  else if (group == eCommonPriceVolumeData)
    UpdatePriceVolumeData(commodityId, DataTriggerMask(lParam));
  return 0;
}

void CKorvixTAMultiLineDisplay::UpdatePriceVolumeData(UINT commodityId, DWORD mask) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  const auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, eCommonPriceVolumeData));
  SQuoteSnapshot entry = m_mapCache.count(commodityId) ? m_mapCache[commodityId] : SQuoteSnapshot();
  if (!record) return;
  {
    VeskDataGroup::CBaseDataLock guard(record);
    const BOOL write = WritesShownValues(commodityId);
    uint8_t orders[32];
    const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
    bool pricesDone = false;
    using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
    for (uint8_t i = 0; i < count; ++i) {
      switch (orders[i]) {
        case Board::DiffPrice:
          if (write) {
            if (record->DiffPrice != kNoValue && record->DiffPrice != kMarketPrice)
              VeskUtility::DiffPriceFormatA(m_strChange, record->DiffPrice, static_cast<DWORD>(record->PriceStatus),
                                            commodity->GetDot(), commodity->GetDivisor(), 1);
            else
              m_strChange = "-";
          }
          entry.change = record->DiffPrice;
          break;
        case Board::TradeValue:
          if (write) m_nAmount = record->TradeValue;
          break;
        case Board::TradePrice: case Board::TradeVolume: case Board::TickVolume: case Board::HighPrice:
        case Board::LowPrice: case Board::DiffPercent: case Board::BidPrice: case Board::AskPrice:
          if (pricesDone) break;
          pricesDone = true;
          if (write) {
            m_lBid = record->BidPrice;
            m_lAsk = record->AskPrice;
            m_lLast = record->TradePrice;
            m_lChangePercent = record->DiffPercent;
            m_lHigh = record->HighPrice;
            m_lLow = record->LowPrice;
            m_nVolume = record->TradeVolume;
          }
          entry.high = record->HighPrice;
          entry.low = record->LowPrice;
          entry.last = record->TradePrice;
          entry.volume = record->TradeVolume;
          break;
        default:
          break;
      }
    }
  }
  m_mapCache[commodityId] = entry;
  UpdateT2PriceByAppendT1();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTAMultiLineDisplay::UpdateCommonPassivatePriceVolumeData(UINT commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return;
  const auto* record = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, eCommonPassivatePriceVolumeData));
  if (!record) return;
  VeskDataGroup::CBaseDataLock guard(record);
  SQuoteSnapshot& entry = m_mapCache[commodityId];
  if (WritesShownValues(commodityId)) {
    if (record->CeilingPrice != kNoValue) m_lCeiling = record->CeilingPrice;
    if (record->FloorPrice != kNoValue) m_lFloor = record->FloorPrice;
    if (record->RefPrice != kNoValue) m_lReference = record->RefPrice;
    if (record->OpenPrice != kNoValue) m_lOpen = record->OpenPrice;
  }
  if (record->OpenPrice != kNoValue) entry.open = record->OpenPrice;
  UpdateT2PriceByAppendT1();
}

void CKorvixTAMultiLineDisplay::UpdateT2PriceByAppendT1() {
  CVeskCommodity* shown = VeskDataLib::QueryCommodity(m_uDisplayed);
  const UINT partnerId = PartnerOf(m_uDisplayed);
  if (!shown || shown->GetType() != eMarketFUT2 || partnerId == kNoCommodity) return;
  const SQuoteSnapshot own = m_mapCache.count(m_uDisplayed) ? m_mapCache[m_uDisplayed] : SQuoteSnapshot();
  const SQuoteSnapshot other = m_mapCache.count(partnerId) ? m_mapCache[partnerId] : SQuoteSnapshot();
  m_lHigh = own.high;
  if (own.high != kNoValue && other.high != kNoValue && other.high > own.high) m_lHigh = other.high;
  m_lLow = own.low;
  if (own.low != kNoValue && other.low != kNoValue && other.low < own.low) m_lLow = other.low;
  CVeskCommodity* partner = VeskDataLib::QueryCommodity(partnerId);
  if (partner && CommodityHelper::CountDateValueByMarketDate(shown) == CommodityHelper::CountDateValueByMarketDate(partner))
    m_nVolume = own.volume + other.volume;
}

// ---- painting ----

void CKorvixTAMultiLineDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC memory(paint, &client);
  CDC* dc = &memory;
  dc->SetBkMode(TRANSPARENT);
  dc->FillSolidRect(&client, DisplayPaletteColor(304));
  CRect work = client;
  work.bottom -= 2;
  // The strip's 50 pixels less its edge leave rows of 24, a pixel under the wide level's cell:
  // the labels, values and name take the level font whose cell fits a row there.
  const int row = work.Height() / 2;
  CFont* valueFont =
      m_pLineFont ? FontFittingRow(dc, m_pLineFont->GetLevelFont(GetValueFontLevel(client.Width())), row) : nullptr;
  CFont* old = valueFont ? dc->SelectObject(valueFont) : nullptr;

  DrawDate(dc, work);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uDisplayed);
  CKorvixFontHolder* fonts = TADisplayFonts();
  if (commodity && fonts) {
    // Currency.
    if (!CommodityHelper::GetCurrencyIsTWD(commodity)) {
      CFont* before = dc->SelectObject(fonts->GetSmallFont());
      CString text;
      text.Format("[ %s ]", CommodityHelper::GetCurrencyName(commodity).GetString());
      DrawColoredText(dc, GetCtrlPos(24, work, FALSE), text, DisplayPaletteColor(320));
      dc->SelectObject(before);
    }
    // Symbol.
    CRect symbol = GetCtrlPos(28, work, FALSE);
    CRect band = symbol;
    band.DeflateRect(0, 1);
    VeskUtility::GradientColor(dc, band, DisplayPaletteColor(322), DisplayPaletteColor(326), CRect(), 1);
    CFont* before = dc->SelectObject(fonts->GetFont());
    dc->SetTextColor(DisplayPaletteColor(298));
    dc->DrawText(CommodityHelper::GetDisplaySymbol(commodity), &symbol, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(before);
    // Name.
    COLORREF text = 0, background = 0;
    CommodityHelper::GetCommodityColor(commodity, text, background, 0);
    CString name = commodity->GetName();
    VeskUtility::CommodityNameFormatA(name);
    CString shown;
    shown.Format("　%s　", name.GetString());
    if (commodity->GetType() == eMarketFUT2) shown.Replace("夜", "(全)");
    CRect position = GetCtrlPos(27, work, FALSE);
    CFont* nameFont = FontFittingRow(dc, m_pNameFont, row);
    if (nameFont) before = dc->SelectObject(nameFont);
    // A long name (a stock option's) keeps every character: the framing blanks give way first.
    if (dc->GetTextExtent(shown).cx > position.Width()) {
      shown = name;
      if (commodity->GetType() == eMarketFUT2) shown.Replace("夜", "(全)");
    }
    CRect extent = position;
    VeskUtility::CalculateStringRect(dc, shown, extent);
    extent.DeflateRect(0, 1);
    dc->FillSolidRect(&extent, background);
    dc->SetTextColor(text);
    dc->DrawText(shown, &position, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (nameFont) dc->SelectObject(before);
  }
  DrawCenterPSCInfo(dc, work);
  if (old) dc->SelectObject(old);
  VeskUtility::DrawColorEdge(dc, client, 0x3C3C3C, 4, VeskUtility::EDGE_BOTTOM);
  VeskUtility::DrawColorEdge(dc, client, 0x141414, 3, VeskUtility::EDGE_BOTTOM);
  VeskUtility::DrawColorEdge(dc, client, 0x3C3C3C, 2, VeskUtility::EDGE_BOTTOM);
}

CFont* CKorvixTAMultiLineDisplay::FontFittingRow(CDC* dc, CFont* font, int rowHeight) {
  return m_pLineFont ? m_pLineFont->FontFittingCell(*dc, font, rowHeight) : font;
}

CFont* CKorvixTAMultiLineDisplay::FontFittingWidth(CDC* dc, const CString& text, int width) {
  constexpr int kSmallestLevel = 10;
  LOGFONTA lf{};
  CFont* current = dc->GetCurrentFont();
  if (!m_pLineFont || text.IsEmpty() || dc->GetTextExtent(text).cx <= width || !current || !current->GetLogFont(&lf))
    return nullptr;
  return m_pLineFont->LevelFontFittingWidth(*dc, text, width, static_cast<int>(std::abs(lf.lfHeight)) - 1,
                                            kSmallestLevel);
}

void CKorvixTAMultiLineDisplay::DrawColoredText(CDC* dc, CRect rect, const CString& text, COLORREF color) {
  dc->SetTextColor(color);
  dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CKorvixTAMultiLineDisplay::DrawDate(CDC* dc, CRect client) {
  CRect area = GetCtrlPos(25, client, FALSE);
  area.right -= 5;
  area.left = std::max(0L, static_cast<long>(area.left) - 50);
  VeskUtility::GradientColor(dc, CRect(client.left, client.top, client.right, area.bottom), 0xB05800, 0x884400, CRect(),
                             1);
  CKorvixFontHolder* fonts = TADisplayFonts();
  CFont* font = fonts ? (client.Width() < 1200 ? fonts->GetSmallFont() : fonts->GetFont()) : nullptr;
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  const DWORD format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const int colon = m_strDate.Find(':');
  if (colon - 2 >= 0) {
    const CString time = m_strDate.Mid(colon - 2);
    const CString date = m_strDate.Left(colon - 2);
    dc->SetTextColor(DisplayPaletteColor(306));
    CRect part = area;
    dc->DrawText(time, &part, format);
    area.right -= dc->GetTextExtent(time).cx;
    dc->SetTextColor(DisplayPaletteColor(324));
    dc->DrawText(date, &area, format);
  } else {
    dc->SetTextColor(DisplayPaletteColor(324));
    dc->DrawText(m_strDate, &area, format);
  }
  if (old) dc->SelectObject(old);
}

void CKorvixTAMultiLineDisplay::DrawFieldText(CDC* dc, CRect rect, const char* text, COLORREF color) {
  dc->SetTextColor(color);
  dc->DrawText(CString(text), &rect, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

COLORREF CKorvixTAMultiLineDisplay::GetRiseFallColor() const {
  if (m_lLast != kNoValue && m_lReference != kNoValue) {
    if (m_lLast > m_lReference) return DisplayLayoutColor(34);
    if (m_lLast < m_lReference) return DisplayLayoutColor(32);
  }
  return DisplayLayoutColor(33);
}

void CKorvixTAMultiLineDisplay::DrawCenterPSCInfo(CDC* dc, CRect client) {
  static const STADisplayField kLayouts[4][6] = {
      {{6, "買價"}, {7, "賣價"}, {8, "成交"}, {9, "漲跌"}, {10, "漲跌幅"}, {11, "總量"}},
      {{12, "最高"}, {13, "最低"}, {14, "成交"}, {15, "漲跌"}, {16, "漲跌幅"}, {17, "金額"}},
      {{18, "最高"}, {19, "最低"}, {20, "成交"}, {21, "漲跌"}, {22, "漲跌幅"}, {23, "開盤"}},
      {{0, "開盤"}, {1, "最高"}, {2, "最低"}, {3, "收盤"}, {4, "漲跌"}, {5, "總量"}},
  };
  const bool queryLine = m_eMode == OrderType::ETA_DISPLAY_QUERYLINE;
  const int layout = queryLine ? 3 : UpdateShowPSCType(m_nMarketType);
  for (int k = 0; k < 6; ++k) {
    const STADisplayField& field = kLayouts[layout][k];
    const int p = field.position;
    const bool accent = p == 0 || p == 3 || p == 8 || p == 14 || p == 20;
    DrawFieldText(dc, GetCtrlPos(p, client, TRUE), field.label, DisplayPaletteColor(accent ? 324 : 298));
    const CRect value = GetCtrlPos(p, client, FALSE);
    if (queryLine) {
      const int32_t* words = &m_query.open;
      if (k < 4) {
        DrawFieldValue(dc, words[k], m_query.reference, value, TRUE, words[4 + k], p);
      } else if (k == 4) {
        DrawQueryChange(dc, value);
      } else {
        const int64_t wide = static_cast<int64_t>(static_cast<uint64_t>(m_query.tradeValueHigh) << 32 |
                                                  m_query.tradeValueLow);
        DrawVol(dc, value, wide > 0 ? wide : m_query.volume, FALSE);
      }
      continue;
    }
    const int column = k;
    if (layout == eShowNormalStock) {
      if (column < 3) DrawFieldValue(dc, column == 0 ? m_lBid : column == 1 ? m_lAsk : m_lLast, m_lReference, value,
                                     FALSE, 2, p);
    } else if (column < 3) {
      DrawFieldValue(dc, column == 0 ? m_lHigh : column == 1 ? m_lLow : m_lLast, m_lReference, value, FALSE, 2, p);
    }
    if (column == 3) {
      DrawColoredText(dc, value, m_strChange, GetRiseFallColor());
    } else if (column == 4) {
      CString text;
      if (m_lChangePercent != kNoValue) VeskUtility::PercentFormatWithSignA(text, m_lChangePercent, 3, 2, 100, 1);
      dc->SetTextColor(GetRiseFallColor());
      CRect r = value;
      dc->DrawText(text, &r, kValueText);
    } else if (column == 5) {
      if (layout == eShowNormalStock)
        DrawVol(dc, value, m_nVolume, TRUE);
      else if (layout == eShowIndex)
        DrawAMT(dc, value);
      else
        DrawFieldValue(dc, m_lOpen, m_lReference, value, FALSE, 2, p);
    }
  }
}

void CKorvixTAMultiLineDisplay::DrawQueryChange(CDC* dc, CRect rect) {
  if (m_query.close == kNoValue || m_query.reference == kNoValue) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uDisplayed);
  const LONG dot = commodity ? commodity->GetDot() : 0;
  const LONG divisor = commodity ? commodity->GetDivisor() : 1;
  const int64_t change = static_cast<int64_t>(m_query.close) - m_query.reference;
  CString text = "-";
  if (change != 0) {
    CString number;
    VeskUtility::NumberFormatA(number, static_cast<LONG>(change < 0 ? -change : change), dot, divisor, 1);
    text = (change > 0 ? "▲ " : "▼ ") + number;
  }
  dc->SetTextColor(DisplayLayoutColor(m_query.closeState == 0 ? 34 : 32));
  dc->DrawText(text, &rect, kValueText);
}

void CKorvixTAMultiLineDisplay::DrawFieldValue(CDC* dc, LONG value, LONG reference, CRect rect, BOOL queryForm,
                                               int sign, int position) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uDisplayed);
  if (!commodity || value == kNoValue || reference == kNoValue) return;
  COLORREF color = DisplayLayoutColor(33);
  int status = 3;
  if (value > reference) {
    color = DisplayLayoutColor(34);
    status = 2;
  } else if (value < reference) {
    color = DisplayLayoutColor(32);
    status = 4;
  }
  if (!queryForm) {
    if (value == m_lCeiling) status = 1;
    if (value == m_lFloor) status = 5;
  }
  CString text;
  CRect part;
  if (CommodityHelper::IsNeedShortPriceFormat(commodity) && value != 0 && value != kMarketPrice &&
      VeskUtility::GetShortPriceFormateString(dc, rect, value, static_cast<unsigned>(status), commodity->GetDot(),
                                              commodity->GetDivisor(), text, part, 1)) {
    DrawPriceField(dc, rect, text, status, color, queryForm, sign, nullptr);
    if (!part.IsRectEmpty()) {
      part.bottom -= 2;
      VeskUtility::DrawColorEdge(dc, part, color, 1, VeskUtility::EDGE_BOTTOM);
    }
    return;
  }
  if (value == kMarketPrice) {
    COLORREF colors[2] = {0, 0};
    CommodityHelper::GetMarketPriceColorAndString(position == 6 ? 1 : 0, colors[0], colors[1], text,
                                                  ePriceColorByStatus);
    DrawPriceField(dc, rect, text, status, colors[0], queryForm, sign, colors);
    return;
  }
  VeskUtility::NumberFormatA(text, value, commodity->GetDot(), commodity->GetDivisor(), 1);
  DrawPriceField(dc, rect, text, status, color, queryForm, sign, nullptr);
}

void CKorvixTAMultiLineDisplay::DrawPriceField(CDC* dc, CRect rect, const CString& text, int status, COLORREF color,
                                               BOOL queryForm, int sign, const COLORREF* marketColors) {
  CVeskPalette* palette = TADisplayPalette();
  const COLORREF statusFg = palette ? palette->GetPriceStatusFgColor(static_cast<uint32_t>(status)) : 0;
  COLORREF statusBk = palette ? palette->GetPriceStatusBkColor(static_cast<uint32_t>(status)) : 0;
  COLORREF textColor = color;
  if (status == 1 || status == 5) textColor = statusFg;
  if (marketColors) {
    textColor = marketColors[0];
    statusBk = marketColors[1];
  }
  const int half = (dc->GetTextExtent(text).cx + 20) / 2;
  const int centre = (rect.left + rect.right) / 2;
  const CRect box(centre - half, rect.top, centre + half, rect.bottom);
  dc->FillSolidRect(&box, statusBk);
  dc->SetTextColor(textColor);
  CRect r = rect;
  dc->DrawText(text, &r, kValueText);
  if (queryForm) DrawScSign(dc, CRect(box.right + 4, rect.top, box.right + 8, rect.bottom), sign, statusFg);
}

void CKorvixTAMultiLineDisplay::DrawScSign(CDC* dc, CRect rect, int sign, COLORREF color) {
  const int right = rect.right - 1;
  const int top = rect.top + (sign == 0 ? 8 : 6);
  const CRect box(right - 12, top, right, top + 12);
  if (sign == 2) {
    dc->SetTextColor(color);
    CRect r = box;
    dc->DrawText(CString("-"), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (sign != 0 && sign != 1) return;
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  if (sign == 0) {
    const POINT tri[3] = {{box.left + 6, box.top}, {box.left - 1, box.bottom - 5}, {box.right + 1, box.bottom - 5}};
    dc->Polygon(tri, 3);
    dc->FillSolidRect(CRect(box.left + 3, box.bottom - 5, box.right - 3, box.bottom), color);
  } else {
    dc->FillSolidRect(CRect(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3), color);
    const POINT tri[3] = {{box.left, box.bottom - 3}, {box.right, box.bottom - 3}, {box.left + 6, box.bottom + 3}};
    dc->Polygon(tri, 3);
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CKorvixTAMultiLineDisplay::DrawVol(CDC* dc, CRect rect, int64_t volume, BOOL convert) {
  CVeskPalette* palette = TADisplayPalette();
  const COLORREF color = palette && palette->IsDefaultLayout() ? DisplayPaletteColor(324) : DisplayLayoutColor(5);
  dc->SetTextColor(color);
  CString text;
  if (convert && m_nMarketType == eMarketREG) {
    // Emerging-board volumes come in shares: lots from 1000 up, shares below.
    const bool lots = volume >= 1000;
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(lots ? volume / 1000 : volume), 1);
    if (!lots && volume != 0) text += "股";
  } else if (m_nMarketType == eMarketINT) {
    CRect part;
    if (VeskUtility::GetShortVolumeFormateString(dc, rect, volume, text, part, 1)) {
      dc->DrawText(text, &rect, kValueText);
      part.bottom -= 1;
      VeskUtility::DrawColorEdge(dc, part, color, 1, VeskUtility::EDGE_BOTTOM);
      return;
    }
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(static_cast<uint32_t>(volume)), 1);
  } else {
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(static_cast<uint32_t>(volume)), 1);
  }
  dc->DrawText(text, &rect, kValueText);
}

void CKorvixTAMultiLineDisplay::DrawAMT(CDC* dc, CRect rect) {
  dc->SetTextColor(DisplayPaletteColor(324));
  CString text;
  if (m_nAmount != kNoValue) {
    if (m_nMarketType >= 1 && m_nMarketType <= 4) {
      VeskUtility::CommaFormatWithDotA(text, m_nAmount, 2, static_cast<int64_t>(100), 1);
      text += "億";
    } else {
      VeskUtility::VolumeFormatA(text, m_nAmount, 1);
    }
  }
  // A full market's day reaches thousands of 億, wider than a column of the small screen's strip:
  // a smaller level of the face shows every digit.
  CFont* smaller = FontFittingWidth(dc, text, rect.Width());
  CFont* before = smaller ? dc->SelectObject(smaller) : nullptr;
  dc->DrawText(text, &rect, kValueText);
  if (before) dc->SelectObject(before);
}

// ---------------------------------------------------------------- the host

CKorvixTADisplayManager::CKorvixTADisplayManager() { TADisplayWindowClass(); }

CKorvixTADisplayManager::~CKorvixTADisplayManager() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixTADisplayManager::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TADisplayWindowClass(), "KorvixTADisplayManager", style, rect, parent, id);
}

BOOL CKorvixTADisplayManager::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

int CKorvixTADisplayManager::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  return m_display.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kDisplayId) ? 0 : -1;
}

void CKorvixTADisplayManager::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (!m_display.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_display.MoveWindow(client);
  m_display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTADisplayManager::OnPaint() { ValidateRect(nullptr); }

void CKorvixTADisplayManager::SetCommodityIdToDisp(UINT commodityId) {
  m_uToDisp = commodityId;
  if (commodityId == kNoCommodity) return;
  ApplyMode();
  m_display.SetCommodityID(commodityId);
}

void CKorvixTADisplayManager::SetUpDIsplayShowOHDC(int show) {
  m_bShowOHDC = show != 0;
  ApplyMode();
  if (m_uToDisp != kNoCommodity) {
    ApplyMode();
    m_display.SetCommodityID(m_uToDisp);
  }
  if (GetSafeHwnd()) SendMessage(WM_SIZE, 0, 0);
}
