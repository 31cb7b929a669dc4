#include "CKorvix5PVData.h"

#include <algorithm>
#include <initializer_list>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "FormatSetting.h"
#include "NumberDisplayFormat.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"

IMPLEMENT_DYNAMIC(CKorvix5PVData, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CKorvix5PVData, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
END_MESSAGE_MAP()

namespace {

// The record an update takes, from the library's record of its group.
template <class Record>
const Record* RecordFor(void (CKorvix5PVData::*)(const Record*, DWORD), const VeskDataGroup::CBaseData* data) {
  return dynamic_cast<const Record*>(data);
}

// The five levels of one side of a record into the display's arrays.
void CopyLevels(std::initializer_list<LONG> prices, std::initializer_list<LONG> volumes, LONG* toPrices,
                LONG* toVolumes) {
  std::copy(prices.begin(), prices.end(), toPrices);
  std::copy(volumes.begin(), volumes.end(), toVolumes);
}

constexpr unsigned long kLevelWeights[12] = {8, 2, 45, 20, 4, 55, 55, 4, 20, 45, 2, 8};
constexpr unsigned long kHeaderWeights[8] = {10, 60, 30, 15, 15, 30, 60, 10};
constexpr DWORD kLevelLine = DT_VCENTER | DT_SINGLELINE;
constexpr LONG kNoValue = VeskTickList::kNoValue;
constexpr LONG kMarketPrice = VeskTickList::kMarketPrice;

DWORD FiveLevelInterval() {
  return static_cast<DWORD>(VeskConfig::CGlobalSetting::Instance().GetPaint5PVDeltaTime());
}

CVeskPalette* Palette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// The byte length of the first `count` characters of a UTF-8 text.
int CharactersBytes(const CString& text, int count) {
  const char* s = text.GetString();
  const int length = text.GetLength();
  int at = 0;
  for (int n = 0; n < count && at < length; ++n) {
    ++at;
    while (at < length && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

void Outline(CDC& dc, int l, int t, int r, int b, COLORREF color) {
  VeskUtility::DrawColorEdge(&dc, CRect(l, t, r, b), color, 1, VeskUtility::EDGE_ALL);
}

void HorizontalLine(CDC& dc, int l, int r, int y, COLORREF color) {
  VeskUtility::DrawColorEdge(&dc, CRect(l, y, r, y), color, 1, VeskUtility::EDGE_TOP);
}

bool IsOddLotMarket(int market) { return market >= 7 && market <= 9; }
}  // namespace

CKorvix5PVData::CKorvix5PVData()
    : CQuoteDisplayShell(CS_DBLCLKS, "Korvix5PVData"),
      m_lineFont(this, true, true),
      m_redraw(kRedrawTimer, &FiveLevelInterval) {
  ClearData();
}

CKorvix5PVData::~CKorvix5PVData() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvix5PVData::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  m_inOut.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xFFFFFFFFu);
  m_levelGrid.SetFiledSize(5, 12, TRUE);
  m_levelGrid.SetPercentage(kLevelWeights, 12);
  m_levelGrid.SetEdgeLineMask(1);
  m_levelGrid.SetEdgeColor(m_crEdge);
  m_headerGrid.SetFiledSize(1, 8, TRUE);
  m_headerGrid.SetPercentage(kHeaderWeights, 8);
  m_headerGrid.SetEdgeColor(m_crEdge);
  return 0;
}

void CKorvix5PVData::ClearData() {
  std::fill(std::begin(m_bidPrices), std::end(m_bidPrices), kNoValue);
  std::fill(std::begin(m_askPrices), std::end(m_askPrices), kNoValue);
  std::fill(std::begin(m_bidVolumes), std::end(m_bidVolumes), 0);
  std::fill(std::begin(m_askVolumes), std::end(m_askVolumes), 0);
  m_sixthBidPrice = m_sixthAskPrice = kNoValue;
  m_sixthBidVolume = m_sixthAskVolume = 0;
  m_lRefPrice = m_lCeilingPrice = m_lFloorPrice = kNoValue;
  m_lTradePrice = m_lHighPrice = m_lLowPrice = kNoValue;
  m_nTradePriceRow = -1;
}

int CKorvix5PVData::CheckIsOnlyInOutDisplayByMarket(EMarketType market) const {
  if (!m_bShowByMarket) return 0;
  if (market >= eMarketTSEI && market <= eMarketOTCNTWI) return 1;
  if (market == eMarketHKI || market == eMarketSHI || market == eMarketSZI || market == eMarketINT) return 2;
  return 0;
}

void CKorvix5PVData::SetRowCountByMarket(EMarketType market) {
  m_nRowCount = (market == eMarketFUT || market == eMarketFUT2) ? 6 : 5;
  m_eMarket = market;
  m_bFuturesOptions =
      market == eMarketFUT || market == eMarketTFO || market == eMarketFUT2 || market == eMarketTFO2;
  m_levelGrid.SetFiledSize(static_cast<unsigned long>(m_nRowCount), 12, TRUE);
}

BOOL CKorvix5PVData::SetCommodityID(UINT commodityId) {
  UnregisterCommodityID();
  CQuoteDisplayShell::SetCommodityID(kNoCommodity);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) {
    ClearData();
    m_inOut.SetCommodityID(kNoCommodity);
    RedrawUIByRule();
    return FALSE;
  }
  const EMarketType market = commodity->GetType();
  m_nDisplayMode = CheckIsOnlyInOutDisplayByMarket(market);
  PlaceStrip();
  SetRowCountByMarket(market);
  m_inOut.SetCommodityID(commodityId);
  m_lDot = commodity->GetDot();
  m_lDivisor = commodity->GetDivisor();
  ClearData();
  CQuoteDisplayShell::SetCommodityID(commodityId);
  std::vector<VeskDataGroup::EDataGroupType> groups{
      VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommodityWarningData,
      VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eBest5AskBidPriceVolumeData};
  if (m_nRowCount == 6) groups.push_back(VeskDataGroup::eAskBidPriceVolumeDataEx);
  SetDataGroups(std::move(groups));
  RegisterCommodityID();
  return TRUE;
}

void CKorvix5PVData::OnSubscribed() { RedrawUIByRule(); }

void CKorvix5PVData::ShowEmptyUI() {
  UnregisterCommodityID();
  m_inOut.SetCommodityID(kNoCommodity);
  ClearData();
  RedrawUIByRule();
}

void CKorvix5PVData::SetIsShowInOut(int show) {
  m_bShowInOut = show;
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  }
}

void CKorvix5PVData::PlaceStrip() {
  if (!GetSafeHwnd() || !m_inOut.GetSafeHwnd()) return;
  if (m_nDisplayMode != 2 && m_bShowInOut) {
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  } else {
    m_inOut.MoveWindow(0, 0, 0, 0);
  }
}

void CKorvix5PVData::OnSize(UINT type, int cx, int cy) {
  CQuoteDisplayShell::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || !m_inOut.GetSafeHwnd()) return;
  if (m_nDisplayMode != 2 && m_bShowInOut)
    m_inOut.MoveWindow(client.left + 2, client.bottom - 2 - m_nStripHeight, client.Width() - 5, m_nStripHeight);
  else
    m_inOut.MoveWindow(0, 0, 0, 0);
}

void CKorvix5PVData::RedrawUIByRule() {
  if (!GetSafeHwnd()) return;
  if (m_redraw.Request(this)) RedrawNow();
}

void CKorvix5PVData::ResetRedrawTimer() { m_redraw.Painted(this); }

void CKorvix5PVData::OnTimer(UINT_PTR id) {
  if (id != kRedrawTimer) return;
  m_redraw.Fired(this);
  RedrawNow();
}

void CKorvix5PVData::OnDestroy() {
  m_redraw.Fired(this);
  CQuoteDisplayShell::OnDestroy();
}

LRESULT CKorvix5PVData::OnSetFontMessage(WPARAM wParam, LPARAM) {
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  m_pHostFont = font;
  m_levelGrid.SetFont(font);
  m_inOut.SetTextFont(font);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  m_headerGrid.SetFont(fonts ? fonts->GetFont() : nullptr);
  RedrawNow();
  return Default();
}

LRESULT CKorvix5PVData::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawUIByRule();
  return 0;
}

// ---- data --------------------------------------------------------------------------------------

void CKorvix5PVData::OnDataGroup(UINT commodityId, int group, DWORD mask) {
  using namespace VeskDataGroup;
  const auto read = [&](auto update) {
    ReadRecord(commodityId, static_cast<EDataGroupType>(group),
               [&](const CBaseData* data) { (this->*update)(RecordFor(update, data), mask); });
  };
  switch (group) {
    case eCommonPriceVolumeData:
      read(&CKorvix5PVData::UpdateCommonPriceVolumeData);
      break;
    case eBest5AskBidPriceVolumeData:
      read(&CKorvix5PVData::UpdateBest5AskBidPriceVolumeData);
      break;
    case eAskBidPriceVolumeDataEx:
      read(&CKorvix5PVData::UpdateCommonAskBidPriceVolumeDataEX);
      break;
    case eCommonPassivatePriceVolumeData:
      read(&CKorvix5PVData::UpdateCommonPassivatePriceVolumeData);
      break;
    case eCommodityWarningData:
      UpdateWarningString();
      break;
    default:
      break;
  }
}

void CKorvix5PVData::UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  const LONG high = m_lHighPrice, low = m_lLowPrice;
  using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] == Column::TradePrice) {
      m_nTradePriceRow = -1;
      m_lTradePrice = record->TradePrice;
      RedrawUIByRule();
    } else if (orders[i] == Column::HighPrice) {
      m_lHighPrice = record->HighPrice;
    } else if (orders[i] == Column::LowPrice) {
      m_lLowPrice = record->LowPrice;
    }
  }
  if (high != m_lHighPrice || low != m_lLowPrice) RedrawUIByRule();
}

void CKorvix5PVData::UpdateBest5AskBidPriceVolumeData(const VeskDataGroup::CBest5AskBidPriceVolumeData* record,
                                                      DWORD mask) {
  m_nTradePriceRow = -1;
  if (!record || mask == 0) return;
  UpdateBuyInfo(record, mask);
  UpdateSellInfo(record, mask);
  RedrawUIByRule();
}

void CKorvix5PVData::UpdateBuyInfo(const VeskDataGroup::CBest5AskBidPriceVolumeData* r, DWORD) {
  if (!r) return;
  CopyLevels({r->BestBidPrice1, r->BestBidPrice2, r->BestBidPrice3, r->BestBidPrice4, r->BestBidPrice5},
             {r->BestBidVolume1, r->BestBidVolume2, r->BestBidVolume3, r->BestBidVolume4, r->BestBidVolume5},
             m_bidPrices, m_bidVolumes);
  UpdateBuyData();
}

void CKorvix5PVData::UpdateSellInfo(const VeskDataGroup::CBest5AskBidPriceVolumeData* r, DWORD) {
  if (!r) return;
  CopyLevels({r->BestAskPrice1, r->BestAskPrice2, r->BestAskPrice3, r->BestAskPrice4, r->BestAskPrice5},
             {r->BestAskVolume1, r->BestAskVolume2, r->BestAskVolume3, r->BestAskVolume4, r->BestAskVolume5},
             m_askPrices, m_askVolumes);
  UpdateSellData();
}

void CKorvix5PVData::UpdateCommonAskBidPriceVolumeDataEX(const VeskDataGroup::CAskBidPriceVolumeDataEx* record,
                                                         DWORD mask) {
  if (!record || mask == 0) return;
  m_sixthBidVolume = record->BestBidVolume1;
  m_sixthBidPrice = record->BestBidPrice1 == 0 ? kNoValue : record->BestBidPrice1;
  m_sixthAskVolume = record->BestAskVolume1;
  m_sixthAskPrice = record->BestAskPrice1 == 0 ? kNoValue : record->BestAskPrice1;
  RedrawUIByRule();
}

void CKorvix5PVData::UpdateCommonPassivatePriceVolumeData(
    const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  const LONG ref = m_lRefPrice, ceiling = m_lCeilingPrice, floor = m_lFloorPrice;
  using Column = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] == Column::RefPrice) m_lRefPrice = record->RefPrice;
    if (orders[i] == Column::CeilingPrice) m_lCeilingPrice = record->CeilingPrice;
    if (orders[i] == Column::FloorPrice) m_lFloorPrice = record->FloorPrice;
  }
  if (ref != m_lRefPrice || ceiling != m_lCeilingPrice || floor != m_lFloorPrice) RedrawUIByRule();
}

void CKorvix5PVData::UpdateWarningString() {
  const CString before = m_strState;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodityID);
  if (commodity) {
    CommodityHelper::GetCommodityColor(commodity, m_crStateText, m_crStateBk, 0);
    m_strState = CommodityHelper::GetTradeStatusString(commodity, 1);
  } else {
    m_strState.Empty();
  }
  if (m_strState != before) RedrawUIByRule();
}

// ---- cells -------------------------------------------------------------------------------------

CString CKorvix5PVData::VolumeText(int64_t volume, int flag, CString& unit, int& emphasis) const {
  CString text;
  unit.Empty();
  emphasis = 0;
  VeskDataLib::ConvertToShortVolumeFormat(m_uCommodityID, volume, text, unit, &emphasis, flag);
  return text;
}

CString CKorvix5PVData::LevelPriceText(LONG price, int status, bool shorten, int& emphasis) const {
  emphasis = 0;
  CString text;
  if (price == kNoValue) return text;
  VeskUtility::PriceFormatA(text, price, static_cast<DWORD>(status), m_lDot, m_lDivisor, 1);
  const SMarketTypeInfo* info = GetMarketTypeInfo(m_eMarket);
  if (info && info->bDerivative && m_lDot != 4) VeskUtility::TrimDecimalRightZero(text, 0);
  if (shorten) VeskDataLib::ConvertToShortPriceFormat(m_uCommodityID, text, &emphasis);
  return text;
}

void CKorvix5PVData::UpdateSide(bool bid) {
  const LONG* volumes = bid ? m_bidVolumes : m_askVolumes;
  const LONG* prices = bid ? m_bidPrices : m_askPrices;
  const int volumeColumn = bid ? 2 : 9;
  const int barColumn = bid ? 3 : 8;
  const int priceColumn = bid ? 5 : 6;
  const int markerColumn = bid ? 0 : 11;
  const LONG dayMark = bid ? m_lLowPrice : m_lHighPrice;
  const COLORREF markerColor = bid ? m_crLightGreen : m_crLightRed;
  const DWORD markerFormat = (bid ? DT_CENTER : DT_LEFT) | kLevelLine;

  // Totals and one scale over both sides.
  int64_t total = 0;
  LONG scale = 0;
  for (int i = 0; i < 5; ++i) {
    total += volumes[i];
    scale = std::max({scale, m_bidVolumes[i], m_askVolumes[i]});
  }
  (bid ? m_bidTotal : m_askTotal) = total;
  CString volumeTemplate;
  for (int i = 0; i < 5; ++i) {
    CString unit;
    int emphasis = 0;
    const CString text = VolumeText(volumes[i], 1, unit, emphasis);
    if (text != "-" && text.GetLength() >= volumeTemplate.GetLength()) volumeTemplate = text;
  }

  // Markers and the price template.
  CString priceTemplate;
  for (int j = 0; j < 5; ++j) {
    const LONG price = prices[j];
    if (m_bFuturesOptions && price == kMarketPrice) {
      m_levelGrid.SetFieldTextColor(j, markerColumn, markerColor);
      m_levelGrid.SetFieldDrawTextStyle(j, markerColumn, DT_LEFT | kLevelLine);
      continue;
    }
    const int status = DeterminePriceStatus(price, m_lRefPrice, m_lCeilingPrice, m_lFloorPrice);
    CString text;
    VeskUtility::PriceFormatA(text, price, static_cast<DWORD>(status), m_lDot, m_lDivisor, 1);
    if (price == kMarketPrice) CommodityHelper::GetMarketPriceString(text);
    if (text.GetLength() >= priceTemplate.GetLength()) priceTemplate = text;
    const bool marked = dayMark != kNoValue && dayMark == price;
    m_levelGrid.SetString(j, markerColumn, CString(marked ? (bid ? "L" : "H") : ""));
    m_levelGrid.SetFieldTextColor(j, markerColumn, markerColor);
    m_levelGrid.SetFieldDrawTextStyle(j, markerColumn, markerFormat);
  }
  if (bid && !priceTemplate.IsEmpty()) priceTemplate += " ";

  for (int j = 0; j < 5; ++j) {
    CString unit;
    int emphasis = 0;
    const CString volumeText = LevelVolumeText(volumes[j], 1, unit, emphasis);
    SetFieldDataVolString(j, volumeColumn, volumeText, bid, bid ? volumeTemplate : CString(), unit, emphasis);

    const LONG price = prices[j];
    int status = 0;
    BOOL marketPrice = FALSE;
    int priceEmphasis = 0;
    const CString priceText = LevelPriceCell(price, bid, true, status, priceEmphasis, marketPrice);
    if (m_lTradePrice != kNoValue && m_lTradePrice == price) m_nTradePriceRow = bid ? j : j + 5;
    SetFieldDataPriceString(j, priceColumn, priceText, status, bid ? 1 : 0, priceTemplate, priceEmphasis, marketPrice);

    m_levelGrid.SetFieldBkColor(j, barColumn, bid ? m_crLightRed : m_crLightGreen);
    const float ratio = scale < 1 ? 0.0f : static_cast<float>(volumes[j]) / static_cast<float>(scale);
    m_levelGrid.SetShowType(j, barColumn, bid ? CVeskDisplay::eShowFillRight : CVeskDisplay::eShowFillLeft, ratio);
  }
  if (m_nRowCount == 6) UpdateSixthRow();
}

CString CKorvix5PVData::LevelVolumeText(int64_t volume, int flag, CString& unit, int& emphasis) const {
  CString text = VolumeText(volume, flag, unit, emphasis);
  if (text.GetLength() > 6) {
    text.Replace(VeskUtility::VolumeFormat_GetCommaSign(), ' ');
    text.Remove(' ');
  }
  return text;
}

CString CKorvix5PVData::LevelPriceCell(LONG price, bool bid, bool shorten, int& status, int& emphasis,
                                       BOOL& marketPrice) const {
  status = m_lRefPrice == kNoValue ? 6 : DeterminePriceStatus(price, m_lRefPrice, m_lCeilingPrice, m_lFloorPrice);
  marketPrice = FALSE;
  emphasis = 0;
  CString text;
  if (price == kMarketPrice) {
    CommodityHelper::GetMarketPriceString(text);
    status = bid ? 2 : 4;
    marketPrice = TRUE;
  } else {
    text = LevelPriceText(price, status, shorten, emphasis);
  }
  return text;
}

void CKorvix5PVData::UpdateSixthRow() {
  for (int side = 0; side < 2; ++side) {
    const bool bid = side == 0;
    CString unit;
    int emphasis = 0;
    const CString volumeText = LevelVolumeText(bid ? m_sixthBidVolume : m_sixthAskVolume, 0, unit, emphasis);
    SetFieldDataVolString(5, bid ? 2 : 9, volumeText, bid, CString(), unit, emphasis);
    const LONG price = bid ? m_sixthBidPrice : m_sixthAskPrice;
    int status = 0;
    BOOL marketPrice = FALSE;
    int priceEmphasis = 0;
    const CString priceText = LevelPriceCell(price, bid, false, status, priceEmphasis, marketPrice);
    SetFieldDataPriceString(5, bid ? 5 : 6, priceText, status, bid ? 1 : 0, CString(), 0, marketPrice);
    m_levelGrid.SetShowType(5, bid ? 3 : 8, bid ? CVeskDisplay::eShowFillRight : CVeskDisplay::eShowFillLeft, 0.0f);
  }
}

void CKorvix5PVData::SetFieldDataVolString(int row, int column, const CString& text, BOOL left,
                                          const CString& widthTemplate, const CString& unit, int emphasis) {
  m_levelGrid.SetString(row, column, text);
  m_levelGrid.SetFieldTextColor(row, column, Palette()->GetPriceStatusFgColor(3));
  m_levelGrid.SetFieldDrawTextStyle(row, column, DT_RIGHT | kLevelLine);
  m_levelGrid.SetFieldType(row, column, CVeskDisplay::eShowUnderlineString, emphasis,
                           IsOddLotMarket(m_eMarket) ? 0 : 1, unit);
  m_levelGrid.SetDrawPositionType(row, column, left ? CVeskDisplay::ePosLeft : CVeskDisplay::ePosRight, widthTemplate);
}

void CKorvix5PVData::SetFieldDataPriceString(int row, int column, const CString& text, int status, int sideFlag,
                                            const CString& widthTemplate, int emphasis, BOOL marketPrice) {
  m_levelGrid.SetString(row, column, text);
  COLORREF fg = Palette()->GetPriceStatusFgColor(static_cast<uint32_t>(status));
  COLORREF bk = Palette()->GetPriceStatusBkColor(static_cast<uint32_t>(status));
  if (marketPrice) CommodityHelper::GetMarketPriceColor(sideFlag, fg, bk, 0);
  m_levelGrid.SetFieldTextColor(row, column, fg);
  m_levelGrid.SetFieldBkColor(row, column, bk);
  m_levelGrid.SetFieldDrawTextStyle(row, column, DT_RIGHT | kLevelLine);
  m_levelGrid.SetFieldType(row, column, CVeskDisplay::eShowUnderlineString, emphasis, 1, CString());
  m_levelGrid.SetDrawPositionType(row, column, sideFlag ? CVeskDisplay::ePosLeft : CVeskDisplay::ePosRight,
                                  widthTemplate);
}

// ---- painting ----------------------------------------------------------------------------------

void CKorvix5PVData::PaintDisplay(CDC& dc, const CRect& client) {
  UpdateBuyData();
  UpdateSellData();
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  const int L = client.left, R = client.right, B = client.bottom;
  if (m_nDisplayMode == 0) {
    if (m_bShowInOut)
      Paint5PVDataWithInOut(dc, client);
    else
      PaintOnly5PVData(dc, client);
    PaintTradePriceEdge(dc);
  } else {
    Outline(dc, L, B - 2, R, B, RGB(30, 30, 30));
    HorizontalLine(dc, L, R, B - 1, RGB(100, 100, 100));
  }
  ResetRedrawTimer();
}

void CKorvix5PVData::Paint5PVDataWithInOut(CDC& dc, const CRect& c) {
  const int L = c.left, T = c.top, R = c.right, B = c.bottom;
  Outline(dc, L + 1, T + 2, R - 2, B - 2, m_crEdge);
  PaintBuySellDisplay(dc, CRect(L + 2, T + 3, R - 3, T + 24));
  if (m_bSubscribed) {
    CRect levels(L + 1, T + 24, R - 3, B - 20);
    m_levelGrid.SetFont(LevelFontForRows(dc, levels.Height() / m_nRowCount));
    m_levelGrid.DrawDC(&dc, &levels);
    if (m_nRowCount == 6) {
      CRect row5;
      m_levelGrid.GetFieldRect(5, 0, row5);
      HorizontalLine(dc, L + 1, R - 3, row5.top, m_crEdge);
    }
  }
  PaintDepartLine(dc, L + 1, T + 3, R - 3, B - 3);
}

namespace {
// A level's text box is its row less a pixel above and below.
constexpr int kLevelCellMargin = 2;
}  // namespace

int CKorvix5PVData::LeastHeightFor(int cell) const {
  // the header row above the levels, and below them the strip or the edge
  const int above = 24, below = m_nDisplayMode == 0 && m_bShowInOut ? 20 : 3;
  // a level's text box is its row less a pixel on each side; the grid's edge comes off first
  return above + below + 2 * m_levelGrid.GetEdgeInset() + m_nRowCount * (cell + kLevelCellMargin);
}

CFont* CKorvix5PVData::LevelFontForRows(CDC& dc, int rowHeight) {
  CFont* font = m_lineFont.FontFittingCell(dc, m_pHostFont, rowHeight - kLevelCellMargin);
  // Rows too low for a readable font inside the margins give the margins up rather than draw
  // the host's font over the row below (six levels of a future on the quote page).
  if (font == m_pHostFont) font = m_lineFont.FontFittingCell(dc, m_pHostFont, rowHeight);
  return font;
}

void CKorvix5PVData::PaintDepartLine(CDC& dc, int l, int t, int r, int b) {
  HorizontalLine(dc, l, r, b - 18, m_crEdge);
  const int x = l + (r - l) / 2 - 2;
  Outline(dc, x, t + 18, x + 1, b - 18, m_crEdge);
}

void CKorvix5PVData::PaintOnly5PVData(CDC& dc, const CRect& c) {
  const int L = c.left, T = c.top, R = c.right, B = c.bottom;
  Outline(dc, L + 1, T + 2, R - 2, B - 2, m_crEdge);
  PaintBuySellDisplay(dc, CRect(L + 2, T + 3, R - 2, T + 24));
  if (m_bSubscribed) {
    CRect levels(L + 1, T + 24, R - 2, B - 3);
    m_levelGrid.SetFont(LevelFontForRows(dc, levels.Height() / m_nRowCount));
    m_levelGrid.DrawDC(&dc, &levels);
  }
}

void CKorvix5PVData::PaintTradePriceEdge(CDC& dc) {
  if (m_nTradePriceRow == -1 || !m_bSubscribed) return;
  CRect cell;
  m_levelGrid.GetFieldRect(static_cast<unsigned long>(m_nTradePriceRow % 5), m_nTradePriceRow < 5 ? 5 : 6, cell);
  HorizontalLine(dc, cell.left + 1, cell.right - 1, cell.bottom - 1, VeskTickList::PaletteColor(306));
}

void CKorvix5PVData::PaintBuySellDisplay(CDC& dc, const CRect& rect) {
  if (CFont* font = m_lineFont.GetLevelFont(21)) dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(&rect, VeskTickList::PaletteColor(177));
  const int keepSize = IsOddLotMarket(m_eMarket) ? 0 : 1;
  auto total = [&](int column, int64_t value, int64_t other, COLORREF bk, CVeskDisplay::EDrawPosType pos,
                   DWORD format) {
    CString unit, text;
    int emphasis = 0;
    if (value == 0) {
      text = "0";
    } else {
      text.Format("%s", VolumeText(value, 1, unit, emphasis).GetString());
    }
    m_headerGrid.SetString(0, column, text);
    m_headerGrid.SetFieldTextColor(0, column, VeskTickList::PaletteColor(value > other ? 306 : 300));
    m_headerGrid.SetFieldBkColor(0, column, bk);
    m_headerGrid.SetFieldDrawTextStyle(0, column, format | kLevelLine);
    m_headerGrid.SetFieldType(0, column, CVeskDisplay::eShowUnderlineString, emphasis, keepSize, unit);
    m_headerGrid.SetDrawPositionType(0, column, pos, CString());
  };
  total(1, m_bidTotal, m_askTotal, m_crDarkRed, CVeskDisplay::ePosLeft, DT_RIGHT);
  total(6, m_askTotal, m_bidTotal, m_crDarkTeal, CVeskDisplay::ePosRight, DT_CENTER);

  auto plain = [&](int column, const char* text, COLORREF fg, COLORREF bk, DWORD format) {
    m_headerGrid.SetString(0, column, CString(text));
    m_headerGrid.SetFieldTextColor(0, column, fg);
    m_headerGrid.SetFieldBkColor(0, column, bk);
    m_headerGrid.SetFieldDrawTextStyle(0, column, format | kLevelLine);
  };
  const COLORREF white = VeskTickList::PaletteColor(298);
  plain(0, "", white, m_crDarkRed, DT_CENTER);
  plain(2, " 委買 ", white, m_crDarkRed, DT_CENTER);
  plain(5, " 委賣 ", white, m_crDarkTeal, DT_CENTER);
  plain(7, "", white, m_crDarkTeal, DT_CENTER);
  if (!m_strState.IsEmpty() && m_strState != " ") {
    // The state word splits by characters: its first on the bid half, the next two on the ask half.
    const int first = CharactersBytes(m_strState, 1);
    const int rest = CharactersBytes(m_strState.Mid(first), 2);
    plain(3, m_strState.Left(first).GetString(), m_crStateText, m_crStateBk, DT_RIGHT);
    plain(4, m_strState.Mid(first, rest).GetString(), m_crStateText, m_crStateBk, DT_LEFT);
  } else {
    plain(3, "", white, m_crDarkRed, DT_RIGHT);
    plain(4, "", white, m_crDarkTeal, DT_LEFT);
  }
  m_headerGrid.DrawDC(&dc, &rect);
}
