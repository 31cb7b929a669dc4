#include "CKorvixTwoMarketChart.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CQuoteDisplayShell.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "QueryLineSteps.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

namespace {

CVeskPalette* TwoPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF TwoColor(uint32_t entry) { return TwoPalette() ? TwoPalette()->GetColor(entry) : RGB(255, 255, 255); }
// What a pane's cell paints: the text's box as DrawText lays it out, and the font's cell.
CSize PaneTextSize(CDC& dc, const CString& text) {
  CRect box(0, 0, 0, 0);
  dc.DrawText(text, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  return CSize(box.Width(), std::max<int>(box.Height(), metrics.tmHeight));
}

int FontCellHeight(CDC& dc, CFont* font) {
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int height = PaneTextSize(dc, "國").cy;
  if (old) dc.SelectObject(old);
  return height;
}

CKorvixFontHolder* TwoFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

// The columns' shares of the quote, entrust and status panes.
constexpr unsigned long kQuoteShares[4] = {6, 6, 6, 4}, kEntrustShares[6] = {3, 6, 3, 6, 2, 3},
                        kStatusShares[9] = {5, 4, 2, 5, 5, 2, 5, 5, 2};
constexpr int kMostPaneColumns = 9;
constexpr unsigned kSmallestPaneLevel = 8;  // the smallest the height rule gives

constexpr int kTwoHighLowLine = 20;  // the high's and the low's text lines, above and below the curve
constexpr DWORD kTwoLeft = 0x824, kTwoRight = 0x826, kTwoPlainLeft = 0x24, kTwoPlainRight = 0x26;

CVeskPriceVolumeChart::SPolicy TwoMarketPolicy() {
  CVeskPriceVolumeChart::SPolicy policy;
  policy.windowName = "KorvixTwoMarketChartCtrl";
  policy.limitUpThousandths = 1035;
  policy.limitDownThousandths = 965;
  policy.throttled = false;  // every tick redraws
  policy.appendable = false;
  policy.queryReadoutBox = false;
  policy.crossLineNotice = false;
  policy.separatorBelow = kTwoHighLowLine + 1;  // under the low's line
  return policy;
}

void SetupPane(CVeskDisplay& pane, int rows, int columns, const unsigned long* shares) {
  pane.SetFiledSize(rows, columns, TRUE);
  pane.SetPercentage(shares, columns);
  pane.SetBackGroundColor(TwoColor(177));
  pane.SetGridLineColor(TwoColor(177));
}

void Put(CVeskDisplay& pane, int r, int c, const char* text, uint32_t colour, DWORD style) {
  pane.SetString(r, c, text);
  pane.SetFieldTextColor(r, c, TwoColor(colour));
  pane.SetFieldDrawTextStyle(r, c, style);
}

}  // namespace

CPoint CKorvixTwoMarketChartCtrl::s_ptLastMouse{-1, -1};

BEGIN_MESSAGE_MAP(CKorvixTwoMarketChartCtrl, CVeskPriceVolumeChart)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_CHART_NOTIFY, OnQueryLineMsg)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKorvixTwoMarketChartCtrl::CKorvixTwoMarketChartCtrl() : CVeskPriceVolumeChart(TwoMarketPolicy()) {
  m_nYGridCount = 7;
  m_nVolumeGridCount = 4;
  m_eRangeScale = eDayRange;
}

CKorvixTwoMarketChartCtrl::~CKorvixTwoMarketChartCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixTwoMarketChartCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeChart::OnCreate(create) == -1) return -1;
  m_eRangeScale = eDayRange;
  m_bShowAvgLine = FALSE;
  m_bRedrawBase = TRUE;
  m_bRedrawQueryLine = FALSE;
  UseSmallChartFont();
  InitPanes();
  ReSetBmpDeflate();
  return 0;
}

void CKorvixTwoMarketChartCtrl::InitPanes() {
  SetupPane(m_QuoteDisplay, 3, 4, kQuoteShares);
  Put(m_QuoteDisplay, 0, 1, " ", 298, kTwoRight);
  Put(m_QuoteDisplay, 0, 3, " ", 298, kTwoRight);
  Put(m_QuoteDisplay, 1, 0, "漲跌", 338, kTwoLeft);
  Put(m_QuoteDisplay, 2, 0, "總值", 324, kTwoLeft);
  Put(m_QuoteDisplay, 2, 1, " ", 298, kTwoRight);
  Put(m_QuoteDisplay, 2, 2, "億", 324, kTwoLeft);
  SetupPane(m_EntrustDisplay, 3, 6, kEntrustShares);
  m_EntrustDisplay.ShowGridLine(TRUE);
  const char* captions[3][3] = {{"買張", "買筆", "均"}, {"賣張", "賣筆", "均"}, {"成張", "成筆", "均"}};
  const uint32_t rowColour[3] = {26, 28, 202};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c)
      Put(m_EntrustDisplay, r, c, c % 2 == 0 ? captions[r][c / 2] : " ", rowColour[r], c == 0 ? kTwoLeft : kTwoRight);
  SetupPane(m_StatusDisplay, 2, 9, kStatusShares);
  const struct {
    const char* caption;
    uint32_t colour;
    DWORD style;
  } heads[2][3] = {{{"漲停", 318, kTwoPlainLeft}, {"上漲", 318, kTwoPlainRight}, {"平盤", 6, kTwoPlainRight}},
                   {{"跌停", 8, kTwoPlainLeft}, {"下跌", 8, kTwoPlainRight}, {"未成", 0, kTwoPlainRight}}};
  for (int r = 0; r < 2; ++r)
    for (int g = 0; g < 3; ++g) {
      Put(m_StatusDisplay, r, 3 * g, heads[r][g].caption, heads[r][g].colour, heads[r][g].style);
      Put(m_StatusDisplay, r, 3 * g + 1, " ", 298, kTwoRight);
      Put(m_StatusDisplay, r, 3 * g + 2, "家", 324, kTwoPlainLeft);
    }
}

CString CKorvixTwoMarketChartCtrl::Cell(const CVeskDisplay& display, int r, int c) {
  CString text;
  display.GetString(r, c, text);
  return text;
}

// ---- commodity ----

BOOL CKorvixTwoMarketChartCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  SetDataSource(commodityId);
  m_bRedrawQueryLine = m_bShowQueryLine;
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

BOOL CKorvixTwoMarketChartCtrl::SetDataSource(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  m_bReady = FALSE;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  const int market = Item(0).eMarketType;
  if (market != 1 && market != 2) return FALSE;  // the grid only
  SetLeftCharCount(7);
  WidenScaleForReference();
  m_bReady = m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  if (IsValidCommodityID()) RedrawAtOnce();
  LONG date = 0;
  if (VeskDataLib::QueryMarketProfile(market, 0, &date)) {
    WORD year = 0;
    BYTE month = 0, day = 0;
    VeskUtility::DateToByte(date, year, month, day);
    CString text;
    text.Format("%02d/%02d", month, day);
    m_QuoteDisplay.SetString(0, 3, text);
  }
  return TRUE;
}

void CKorvixTwoMarketChartCtrl::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  InitializeRegisterData(commodityId);
  m_QuoteDisplay.SetString(0, 0, commodity->GetName());
  LONG post = 0;
  VeskDataLib::QueryMarketProfile(commodity->GetType(), 3, &post);
  m_nPostCloseMinutes = std::max<LONG>(post, 0);
  m_lExtCloseTime = m_vecCurveItem[0].lExtCloseTime = ExtendedCloseTime(Item(0).lCloseTime, m_nPostCloseMinutes);
  SetTriggers(commodityId, {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonAskBidPriceVolumeData,
                            VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eMarketPriceStatusCount,
                            VeskDataGroup::eMarketEntrustData}, true);
  SetMarketParameter(Item(0).lOpenTime, Item(0).lCloseTime, TRUE);
  if (Item(0).bAssignPrice) m_eRangeScale = eDayRange;
  m_bInfoReady = TRUE;
}

void CKorvixTwoMarketChartCtrl::UnregisterTrigger() {
  m_bInfoReady = FALSE;
  const SCurveItem& item = Item(0);
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  SetTriggers(item.dwCommodityID, {VeskDataGroup::eCommonAskBidPriceVolumeData,
                                   VeskDataGroup::eCommonPassivatePriceVolumeData,
                                   VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eMarketPriceStatusCount,
                                   VeskDataGroup::eMarketEntrustData}, false);
}

void CKorvixTwoMarketChartCtrl::UpdatePassivateData(size_t index) {
  if (index != 0) return;
  SCurveItem& item = m_vecCurveItem[0];
  TakeCommodityPrices(item);
  WidenScaleForReference();
}

// Seven characters hold the counter market's index; the listed market's has five digits before its
// decimals, and its scale labels must show every one of them.
void CKorvixTwoMarketChartCtrl::WidenScaleForReference() {
  const SCurveItem& item = Item(0);
  const LONG top = std::max(item.lRefPrice, item.lCeilingPrice);
  if (top <= 0 || m_nDivisor <= 0) return;
  int decimals = 2;
  for (auto [divisor, places] : {std::pair{1, 0}, {10, 1}, {100, 2}, {1000, 3}, {10000, 4}})
    if (m_nDivisor == divisor) decimals = places;
  CString text;
  text.Format("%.*f", decimals, static_cast<double>(top) / m_nDivisor);
  const int count = std::max(7, text.GetLength() + 1);
  if (count != m_nLeftCharCount) SetLeftCharCount(count);
}

// ---- updates ----

LRESULT CKorvixTwoMarketChartCtrl::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  if (!IsValidCommodityID() || id != Item(0).dwCommodityID || !VeskDataLib::QueryCommodity(id)) return 0;
  const int group = static_cast<int>(lParam & 0xFF);
  const DWORD mask = static_cast<DWORD>((static_cast<uint32_t>(lParam) >> 8) & 0xFFFFFF);
  auto withRecord = [&](VeskDataGroup::EDataGroupType g, auto&& use) {
    if (const auto* base = VeskDataLib::GetCommodityGroupData_(id, g)) {
      VeskDataGroup::CBaseDataLock lock(base);
      use(base);
    }
    InvalidateRect(nullptr, FALSE);
  };
  switch (group) {
    case VeskDataGroup::eCommonPriceVolumeData:
      withRecord(VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* b) {
        UpdateCommonPriceVolumeData(dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(b), mask, id);
      });
      break;
    case VeskDataGroup::eCommonPassivatePriceVolumeData:
      UpdatePassivateData(0);
      m_bReloadData = m_bRedrawData = TRUE;
      m_bRedrawQueryLine = m_bShowQueryLine;
      RedrawAtOnce();
      break;
    case VeskDataGroup::eMarketEntrustData:
      withRecord(VeskDataGroup::eMarketEntrustData, [&](const VeskDataGroup::CBaseData* b) {
        UpdateMarketEntrustData(dynamic_cast<const VeskDataGroup::CMarketEntrustData*>(b), mask);
      });
      break;
    case VeskDataGroup::eCommonAskBidPriceVolumeData:
      m_bReloadData = m_bRedrawData = TRUE;
      UpdateChart();
      break;
    case VeskDataGroup::eMarketPriceStatusCount:
      withRecord(VeskDataGroup::eMarketPriceStatusCount, [&](const VeskDataGroup::CBaseData* b) {
        UpdateMarketPriceStatusCount(dynamic_cast<const VeskDataGroup::CMarketPriceStatusCount*>(b), mask);
      });
      break;
    default:
      break;
  }
  return 1;
}

void CKorvixTwoMarketChartCtrl::UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record,
                                                            DWORD mask, UINT) {
  if (!record || mask == 0 || record->PriceStatus == 0) return;
  const SCurveItem& item = Item(0);
  const DWORD status = static_cast<DWORD>(record->PriceStatus);
  const COLORREF colour = TwoPalette() ? TwoPalette()->GetPriceStatusFgColor(status) : RGB(255, 255, 255);
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  CString text;
  using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t o = 0; o < count; ++o) {
    switch (orders[o]) {
      case Board::TradePrice:
        VeskUtility::PriceFormatA(text, static_cast<LONG>(record->TradePrice), status, item.nDot, m_nDivisor, 1);
        m_QuoteDisplay.SetString(0, 1, text);
        break;
      case Board::DiffPrice:
        VeskUtility::DiffPriceFormatA(text, record->DiffPrice, status, item.nDot, m_nDivisor, 1);
        m_QuoteDisplay.SetString(1, 1, text);
        m_QuoteDisplay.SetFieldTextColor(1, 1, colour);
        break;
      case Board::DiffPercent:
        VeskUtility::PercentFormatWithSignA(text, record->DiffPercent, status, item.nDot, m_nDivisor, 1);
        m_QuoteDisplay.SetString(1, 2, text);
        m_QuoteDisplay.SetFieldTextColor(1, 2, colour);
        break;
      case Board::TradeValue:
        VeskUtility::NumberFormatA(text, static_cast<int64_t>(record->TradeValue), static_cast<LONG>(item.nDot),
                                   static_cast<int64_t>(m_nDivisor), 1);
        m_QuoteDisplay.SetString(2, 1, text);
        break;
      default:
        break;
    }
  }
}

void CKorvixTwoMarketChartCtrl::UpdateMarketEntrustData(const VeskDataGroup::CMarketEntrustData* record, DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  bool bid = false, ask = false, deal = false;
  auto put = [&](int r, int c, int32_t value) {
    CString text;
    VeskUtility::NumberFormatA(text, static_cast<LONG>(value), LONG{0}, LONG{0}, 1);
    m_EntrustDisplay.SetString(r, c, text);
  };
  using Entrust = VeskDataGroup::CMarketEntrustData::Column;
  for (uint8_t o = 0; o < count; ++o) {
    switch (orders[o]) {
      case Entrust::DealOrders: put(2, 3, record->DealOrders), deal = true; break;
      case Entrust::DealVolumes: put(2, 1, record->DealVolumes), deal = true; break;
      case Entrust::BidOrders: put(0, 3, record->BidOrders), bid = true; break;
      case Entrust::AskOrders: put(1, 3, record->AskOrders), ask = true; break;
      case Entrust::BidVolume: put(0, 1, record->BidVolume), bid = true; break;
      case Entrust::AskVolume: put(1, 1, record->AskVolume), ask = true; break;
      default: break;
    }
  }
  auto average = [&](int row, int32_t volume, int32_t count2) {
    CString text;
    text.Format("%.2f", count2 == 0 ? 0.0 : static_cast<double>(volume) / count2);
    m_EntrustDisplay.SetString(row, 5, text);
  };
  if (ask) average(1, record->AskVolume, record->AskOrders);
  if (bid) average(0, record->BidVolume, record->BidOrders);
  if (deal) average(2, record->DealVolumes, record->DealOrders);
}

void CKorvixTwoMarketChartCtrl::UpdateMarketPriceStatusCount(const VeskDataGroup::CMarketPriceStatusCount* record,
                                                             DWORD mask) {
  if (!record || mask == 0) return;
  // All six, whatever columns changed.
  const struct {
    int r, c;
    int32_t value;
  } cells[] = {{0, 1, record->CeilingCount}, {0, 4, record->RisesCount}, {0, 7, record->UnChgCount},
               {1, 1, record->FloorCount},   {1, 4, record->FallsCount}, {1, 7, record->NonDealCount}};
  for (const auto& cell : cells) {
    CString text;
    text.Format("%d ", cell.value);
    m_StatusDisplay.SetString(cell.r, cell.c, text);
  }
}

// ---- series ----

void CKorvixTwoMarketChartCtrl::GetPriceVolumeData() {
  CVeskPriceVolumeChart::GetPriceVolumeData();
  // The volume scale ends on a multiple of 120.
  if (m_llMaxVolume % 120 != 0) m_llMaxVolume = (m_llMaxVolume / 120 + 1) * 120;
  m_VolumeRange.llMaxValue = m_llMaxVolume;
}

// ---- layout and drawing ----

void CKorvixTwoMarketChartCtrl::ReSetBmpDeflate() {
  const long w = TwoFonts() ? TwoFonts()->GetSmallUnitWidth() : 6, h = TwoFonts() ? TwoFonts()->GetSmallUnitHeight() : 12;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  m_nInfoWidth = client.Width() / 5 * 2;
  m_nLeftMargin = static_cast<int>(w) * m_nLeftCharCount;
  m_nTopMargin = 0;
  m_nRightMargin = m_nInfoWidth + static_cast<int>(w) + 2;
  m_nBottomMargin = TimeLabelMargin(static_cast<int>(h) + 3);
}

void CKorvixTwoMarketChartCtrl::Layout(const CRect& client, CRect& price, CRect& volume) const {
  const int split = client.top + client.Height() * 8 / 14;
  price = CRect(client.left, client.top, client.right, split);
  volume = CRect(client.left, split, client.right, client.bottom);
}

void CKorvixTwoMarketChartCtrl::DrawBaseChart(CDC& dc, const CRect& rect) {
  CVeskPriceVolumeChart::DrawBaseChart(dc, rect);
  CRect price, volume;
  Layout(rect, price, volume);
  const CRect inner(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin, volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty()) return;
  m_nAxisStartX = m_VolumeChart.GetXPosByTime(inner, m_lEndTime, m_lStartTime, m_lStartTime, CVeskBaseChart::TICK_MINUTE, 0);
  m_nAxisEndX = m_VolumeChart.GetXPosByTime(inner, m_lEndTime, m_lStartTime, m_lEndTime, CVeskBaseChart::TICK_MINUTE, 0);
  m_nQueryX = m_bShowQueryLine ? m_nQueryX : m_nAxisEndX;
}

void CKorvixTwoMarketChartCtrl::DrawPriceChart(CDC& dc, const CRect& price) {
  CRect inner(price.left + m_nLeftMargin, price.top + kTwoHighLowLine + 1, price.right - m_nRightMargin, price.bottom);
  m_rcPriceArea = inner;
  if (inner.IsRectEmpty() || (m_lDisplayMax == 0 && m_lDisplayRef == 0 && m_lDisplayMin == 0)) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  GetReasonablePricesData(0);
  if (!AwaitsReference()) {  // by the index charts' rule: no scale about zero
    DrawGridPrices(dc, inner, kNoCommodity);
    if (m_nSessionMinutes > 0)
      m_PriceChart.DrawTickPrice(&dc, inner, Item(0).DrawRange(), Item(0).vecPrice, CVeskBaseChart::TICK_MINUTE, 1);
  }
  if (old) dc.SelectObject(old);
  DrawFixedHLPriceText(dc, inner, 20, kTwoHighLowLine, 140);
  // The day's last point: the other chart and the container read the latest values from here.
  m_nLastX = Item(0).vecPrice.empty() ? m_nAxisStartX : m_nAxisEndX;
  if (!Item(0).vecPrice.empty() && !m_bShowQueryLine) SendQueryLineNotice(WM_KORVIX_CHART_LAST_NOTIFY, m_nAxisEndX);
}

void CKorvixTwoMarketChartCtrl::DrawVolumeChart(CDC& dc, const CRect& volume) {
  CRect inner(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin, volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty() || m_vecVolume.empty()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  inner.top += inner.Height() / m_nVolumeGridCount + 2;
  m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, m_nVolumeGridCount - 1, 1, 0, 1, 0, 1, 0xFFFFFFFF);
  m_VolumeChart.DrawTickVolumeWithState(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  if (old) dc.SelectObject(old);
}

void CKorvixTwoMarketChartCtrl::SetChartColors() { SetMarketChartColors({326, 177, 326}); }

void CKorvixTwoMarketChartCtrl::DrawQueryPriceLine(CDC& dc, const CRect& rect) {
  dc.FillSolidRect(&rect, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()
                              ? CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4)
                              : RGB(0, 0, 0));
  m_VolumeChart.DrawSpecialPosLine(&dc, m_nQueryX, rect.top, m_nQueryX, rect.bottom - m_nBottomMargin, 1);
  SetQueryLineInfo(m_nQueryIndex < 0 ? 0u : static_cast<UINT>(m_nQueryIndex), FALSE);
}

int CKorvixTwoMarketChartCtrl::GetQuoteFontHeight() const {
  CLineFont& fonts = const_cast<CLineFont&>(m_LineFont);
  CFont* font = fonts.GetLevelFont(m_nQuoteLevel);
  LOGFONT lf{};
  if (font) font->GetLogFont(&lf);
  return std::abs(static_cast<int>(lf.lfHeight));
}

void CKorvixTwoMarketChartCtrl::SetFontResize() {
  CRect client;
  GetClientRect(&client);
  const int height = client.Height();
  auto fit = [&](int k) {
    for (unsigned level = 30; level >= 8; --level) {
      CFont* font = m_LineFont.GetLevelFont(level);
      LOGFONT lf{};
      if (font && font->GetLogFont(&lf) && std::abs(static_cast<int>(lf.lfHeight)) * k <= height * k / 10) return level;
    }
    return 8u;
  };
  m_nQuoteLevel = m_nHeightLevels[0] = fit(3);
  m_QuoteDisplay.SetFont(m_LineFont.GetLevelFont(m_nQuoteLevel));
  m_nEntrustLevel = m_nHeightLevels[1] = fit(4);
  m_EntrustDisplay.SetFont(m_LineFont.GetLevelFont(m_nEntrustLevel));
  m_nStatusLevel = m_nHeightLevels[2] = fit(3);
  m_StatusDisplay.SetFont(m_LineFont.GetLevelFont(m_nStatusLevel));
}

void CKorvixTwoMarketChartCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskPriceVolumeChart::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  ReSetBmpDeflate();
  SetFontResize();
}

void CKorvixTwoMarketChartCtrl::OnPaint() {
  CPaintDC paint(this);
  if (m_bDestroyed) return;
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  BindChart(dc, client);
  if (!IsValidCommodityID()) return;
  if (!m_bShowQueryLine) UpdateLastQueryLineInfo();
  const int h = client.Height(), y2 = client.top + 1 + 3 * h / 10 + 4 * h / 10;
  // The quote font is as tall as a third of the pane, but each of its rows also keeps a pixel
  // above and below the text: the pane grows into the entrust pane's spare height for that.
  const int quoteRows =
      3 * (FontCellHeight(dc, m_LineFont.GetLevelFont(m_nQuoteLevel)) + 2) + 2 * m_QuoteDisplay.GetEdgeInset();
  const int y1 = std::max(client.top + 1 + 3 * h / 10, std::min(client.top + 1 + quoteRows, y2));
  CRect quote(client.right - m_nInfoWidth, client.top + 1, client.right - 1, y1);
  CRect entrust(client.right - m_nInfoWidth, y1, client.right - 1, y2);
  CRect status(client.right - m_nInfoWidth + 1, y2 + 1, client.right - 2, client.bottom - 1);
  FitColumns(dc, m_QuoteDisplay, quote, m_nHeightLevels[0], m_nQuoteLevel, kQuoteShares, 3, 4);
  m_QuoteDisplay.DrawDC(&dc, &quote);
  FitColumns(dc, m_EntrustDisplay, entrust, m_nHeightLevels[1], m_nEntrustLevel, kEntrustShares, 3, 6);
  m_EntrustDisplay.DrawDC(&dc, &entrust);
  FitColumns(dc, m_StatusDisplay, status, m_nHeightLevels[2], m_nStatusLevel, kStatusShares, 2, 9);
  m_StatusDisplay.DrawDC(&dc, &status);
}

// The panes' shares were laid for a wide window: on a narrow one (a small screen) a caption of
// two full-width characters or an index of eight digits needs more than its share even in the
// face the shares were made for. A column short of what its texts need takes it from the columns
// with room to spare, the roomiest first; the shares stand wherever every text fits them. Where
// the pane's texts together are wider than the pane, its font is the largest, up to the one the
// height gives, that holds them.
void CKorvixTwoMarketChartCtrl::FitColumns(CDC& dc, CVeskDisplay& pane, const CRect& area, unsigned heightLevel,
                                           unsigned& level, const unsigned long* shares, int rows, int columns) {
  const int width = area.Width() - 2 * pane.GetEdgeInset();
  if (width <= 0 || columns > kMostPaneColumns) return;
  long total = 0;
  for (int c = 0; c < columns; ++c) total += static_cast<long>(shares[c]);
  int widths[kMostPaneColumns], needs[kMostPaneColumns];
  unsigned chosen = heightLevel;
  for (;; --chosen) {
    CFont* font = m_LineFont.GetLevelFont(chosen);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int needed = 0;
    for (int c = 0; c < columns; ++c) {
      needs[c] = 0;
      for (int r = 0; r < rows; ++r)
        needs[c] = std::max(needs[c], static_cast<int>(PaneTextSize(dc, Cell(pane, r, c)).cx) + 2);
      needed += needs[c];
    }
    if (old) dc.SelectObject(old);
    if (needed <= width || chosen <= kSmallestPaneLevel) break;
  }
  if (chosen != level) {
    level = chosen;
    pane.SetFont(m_LineFont.GetLevelFont(level));
  }
  int used = 0;
  for (int c = 0; c < columns; ++c) {
    widths[c] = static_cast<int>(width * static_cast<long>(shares[c]) / total);
    used += widths[c];
  }
  widths[0] += width - used;
  for (int c = 0; c < columns; ++c)
    while (widths[c] < needs[c]) {
      auto spare = [&](int o) { return widths[o] - needs[o]; };
      int roomiest = -1;
      for (int o = 0; o < columns; ++o)
        if (o != c && spare(o) > 0 && (roomiest < 0 || spare(o) > spare(roomiest))) roomiest = o;
      if (roomiest < 0) break;
      const int given = std::min(needs[c] - widths[c], spare(roomiest));
      widths[c] += given;
      widths[roomiest] -= given;
    }
  unsigned long taken[kMostPaneColumns];
  for (int c = 0; c < columns; ++c) taken[c] = static_cast<unsigned long>(widths[c]);
  pane.SetPercentage(taken, static_cast<unsigned long>(columns));
}

// ---- query line ----

void CKorvixTwoMarketChartCtrl::ShowQueryLine(CPoint point) {
  if (m_bShowQueryLine || !StartQueryLine(point)) return;
  // The readout first: the container takes this chart's strings when it hears of the line.
  SetQueryLineInfo(static_cast<UINT>(std::max(m_nQueryIndex, 0)), FALSE);
  SendQueryLineNotice(WM_KORVIX_CHART_NOTIFY, point.x);
  UpdateChart();
}

void CKorvixTwoMarketChartCtrl::MoveQueryLine(CPoint point) {
  if (!m_bShowQueryLine) return;
  if (point.x < m_nAxisStartX) {
    m_nQueryIndex = 0;
  } else if (point.x <= m_nAxisEndX) {
    m_nQueryIndex = std::max(IndexOfX(point.x), 0);
    m_nQueryX = point.x;
  }
  m_bRedrawQueryLine = TRUE;
  SetQueryLineInfo(static_cast<UINT>(m_nQueryIndex), FALSE);
  SendQueryLineNotice(WM_KORVIX_CHART_NOTIFY, m_nQueryX);
  UpdateChart();
  m_dwMoveHandledTick = m_dwMoveTick;
}

void CKorvixTwoMarketChartCtrl::CancelQueryLine() {
  m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
  SendQueryLineNotice(WM_KORVIX_CHART_NOTIFY, -1);
  UpdateChart();
  SendQueryLineNotice(WM_KORVIX_CHART_LAST_NOTIFY, m_nLastX);
}

LRESULT CKorvixTwoMarketChartCtrl::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  return FollowQueryLineNotice(wParam, lParam);
}

void CKorvixTwoMarketChartCtrl::OnLButtonDown(UINT flags, CPoint point) {
  ShowQueryLine(point);
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

void CKorvixTwoMarketChartCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bShowQueryLine || point == s_ptLastMouse) return;
  s_ptLastMouse = point;
  CRect client;
  GetClientRect(&client);
  if (point.x < client.left + m_nLeftMargin || point.x > client.right - m_nRightMargin || !client.PtInRect(point)) {
    CancelQueryLine();
    return;
  }
  m_dwMoveTick = ::GetTickCount();
  if (m_dwMoveTick - m_dwMoveHandledTick > 10) MoveQueryLine(point);
  CKorvixControlWnd::OnMouseMove(flags, point);
}

void CKorvixTwoMarketChartCtrl::SetQueryLineInfo(UINT index, BOOL last) {
  if (m_vecMinuteTime.empty()) return;
  if (index >= m_vecMinuteTime.size()) index = static_cast<UINT>(m_vecMinuteTime.size() - 1);
  const LONG minute = m_vecMinuteTime[index];
  CString time;
  time.Format("%02d:%02d", static_cast<int>(minute / 60 % 24), static_cast<int>(minute % 60));
  CVeskBaseCurve::STickPrice price{}, average{};
  int64_t volume = 0;
  CString priceText = "-", valueText = "-";
  if (CVeskPriceVolumeChart::GetPricesAndVolume(minute, price, volume, average)) {
    VeskUtility::NumberFormatA(priceText, price.lClose, static_cast<LONG>(Item(0).nDot), LONG{0}, 1);
    VeskUtility::NumberFormatA(valueText, volume, static_cast<LONG>(Item(0).nDot), int64_t{0}, 1);
  }
  if (last && price.lOpen == 0 && price.lClose == 0) return;
  m_strTime = time, m_strPrice = priceText, m_strValue = valueText;
}

void CKorvixTwoMarketChartCtrl::UpdateLastQueryLineInfo() {
  const auto& points = Item(0).vecPrice;
  if (m_nSessionMinutes <= 1 || points.empty()) {
    m_strTime = m_strPrice = m_strValue = "-";
    return;
  }
  if (points.back().lTime < Item(0).lCloseTime) {
    int index = m_nSessionMinutes - 1;
    if (m_nDataMinutes > 0 && m_nDataMinutes < m_nSessionMinutes) index = m_nDataMinutes - 1;
    if (!m_bShowQueryLine) SetQueryLineInfo(static_cast<UINT>(index), TRUE);
    return;
  }
  const LONG t = points.back().lTime;
  m_strTime.Format("%02d:%02d", static_cast<int>((t >> 16) & 0xFF), static_cast<int>((t >> 8) & 0xFF));
  VeskUtility::NumberFormatA(m_strPrice, points.back().lClose, static_cast<LONG>(Item(0).nDot), LONG{0}, 1);
  VeskUtility::NumberFormatA(m_strValue, m_vecVolume.empty() ? int64_t{0} : m_vecVolume.back().llVolume,
                             static_cast<LONG>(Item(0).nDot), int64_t{0}, 1);
}

// ======== the container ========

BEGIN_MESSAGE_MAP(CKorvixTwoMarketChart, CKorvixChartGridCtrl)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_MESSAGE(WM_KORVIX_CHART_NOTIFY, OnQueryLineMsg)
  ON_MESSAGE(WM_KORVIX_CHART_LAST_NOTIFY, OnQueryLineLastMsg)
END_MESSAGE_MAP()

CKorvixTwoMarketChart::~CKorvixTwoMarketChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixTwoMarketChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "KorvixTwoMarketChart", style, rect, parent, id);
}

int CKorvixTwoMarketChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  initLineFieldInfo();
  return 0;
}

void CKorvixTwoMarketChart::initLineFieldInfo() {
  m_TitleDisplay.SetFiledSize(1, 6, TRUE);
  const unsigned long weights[6] = {10, 5, 8, 6, 8, 6};
  m_TitleDisplay.SetPercentage(weights, 6);
  const COLORREF colours[6] = {TwoColor(324), TwoColor(318), TwoColor(298), TwoColor(298), RGB(170, 170, 255),
                               RGB(170, 170, 255)};
  for (int c = 0; c < 6; ++c) {
    m_TitleDisplay.SetString(0, c, c == 0 ? "加權指數與成交值" : "-");
    m_TitleDisplay.SetFieldTextColor(0, c, colours[c]);
    m_TitleDisplay.SetFieldBkColor(0, c, TwoColor(177));
    if (c <= 1) m_TitleDisplay.SetFieldDrawTextStyle(0, c, kTwoLeft);
  }
  m_TitleDisplay.SetBackGroundColor(TwoColor(177));
  m_TitleDisplay.SetGridLineColor(TwoColor(177));
  m_TitleDisplay.ShowGridLine(TRUE);
  m_pTitleFont = m_LineFont.GetLevelFont(26);
  if (m_pTitleFont) m_TitleDisplay.SetFont(m_pTitleFont);
}

CString CKorvixTwoMarketChart::GetTitleCell(int column) const {
  CString text;
  m_TitleDisplay.GetString(0, column, text);
  return text;
}

CKorvixControlWnd* CKorvixTwoMarketChart::MakeChart(UINT id) {
  auto* chart = new CKorvixTwoMarketChartCtrl;
  if (!chart->Create(WS_CHILD | WS_VISIBLE, CRect(1, 30, 1, 1), this, id)) {
    delete chart;
    return nullptr;
  }
  return chart;
}

void CKorvixTwoMarketChart::SetCommodityIdx(UINT first, UINT second) {
  m_vecCommodityIDs = {first, second};
  m_bLoaded = FALSE;
}

void CKorvixTwoMarketChart::LoadCommodity() {
  CheckWndChartSize(static_cast<int>(m_vecCommodityIDs.size()));
  m_bLoaded = TRUE;
  LONG open = 9999999, close = 0;
  for (UINT id : m_vecCommodityIDs) {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    LONG o = 0, c = 0;
    CommodityHelper::GetProductOpenTime(commodity, o);
    CommodityHelper::GetProductCloseTime(commodity, c);
    open = std::min(open, o), close = std::max(close, c);
  }
  for (size_t j = 0; j < GetChartCount() && j < m_vecCommodityIDs.size(); ++j) {
    Chart(j)->SetCommodityID(m_vecCommodityIDs[j]);
    Chart(j)->AddSessionTimes(open, close);  // one axis for both: an x is the same minute
  }
  CRect client;
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void CKorvixTwoMarketChart::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx < 1 || cy < 1) return;
  CRect client;
  GetClientRect(&client);
  m_rcTitle = CRect(client.left, client.top, client.right, client.top + kTitleHeight);
  CRect area(client.left, client.top + kTitleHeight, client.right - 1, client.bottom - 1);
  const int h = area.Height() / 2;
  for (size_t i = 0; i < GetChartCount() && i < 2; ++i) {
    Chart(i)->ShowWindow(SW_SHOWNA);
    Chart(i)->MoveWindow(area.left, area.top + static_cast<int>(i) * h, area.Width(), h, TRUE);
  }
}

void CKorvixTwoMarketChart::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  m_TitleDisplay.DrawDC(&dc, &m_rcTitle);
  dc.DrawEdge(&client, EDGE_SUNKEN, BF_RECT);
}

void CKorvixTwoMarketChart::OnDestroy() {
  DestroyCharts();
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixTwoMarketChart::OnEraseBkgnd(CDC*) { return TRUE; }

int CKorvixTwoMarketChart::ChartMidY() const {
  CRect rect;
  Chart(0)->GetChartRect(&rect);
  return rect.Height() / 2;
}

void CKorvixTwoMarketChart::QueryLineHome() {
  if (GetChartCount() == 0) return;
  CKorvixTwoMarketChartCtrl* top = Chart(0);
  const CPoint point(top->GetBeginStep(), ChartMidY());
  top->IsQueryLineShowing() ? top->MoveQueryLine(point) : top->ShowQueryLine(point);
}

void CKorvixTwoMarketChart::QueryLineEnd() {
  if (GetChartCount() == 0) return;
  CKorvixTwoMarketChartCtrl* top = Chart(0);
  const CPoint point(top->GetEndStep(), ChartMidY());
  top->IsQueryLineShowing() ? top->MoveQueryLine(point) : top->ShowQueryLine(point);
}

void CKorvixTwoMarketChart::QueryLineLeft(int steps) {
  if (GetChartCount() > 0) StepQueryLineInChartArea(*Chart(0), steps, -1, 2, ChartMidY());
}

void CKorvixTwoMarketChart::QueryLineRight(int steps) {
  if (GetChartCount() > 0) StepQueryLineInChartArea(*Chart(0), steps, 1, 2, ChartMidY());
}

void CKorvixTwoMarketChart::CancelQueryLine() {
  if (GetChartCount() > 0) Chart(0)->CancelQueryLine();
}

LRESULT CKorvixTwoMarketChart::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  for (size_t i = 0; i < GetChartCount(); ++i) {
    CKorvixTwoMarketChartCtrl* chart = Chart(i);
    if (!chart) continue;
    chart->SendMessage(WM_KORVIX_CHART_NOTIFY, wParam, lParam);
    if (i == 0) {
      m_strQueryTime = chart->GetsTime(), m_strPrice1 = chart->GetsPrice(), m_strValue1 = chart->GetsValue();
    } else {
      m_strPrice2 = chart->GetsPrice(), m_strValue2 = chart->GetsValue();
    }
  }
  updateLineInfo();
  return 1;
}

LRESULT CKorvixTwoMarketChart::OnQueryLineLastMsg(WPARAM wParam, LPARAM lParam) {
  for (size_t i = 0; i < GetChartCount(); ++i) {
    CKorvixTwoMarketChartCtrl* chart = Chart(i);
    if (!chart) continue;
    chart->SendMessage(WM_KORVIX_CHART_LAST_NOTIFY, wParam, lParam);  // the charts take no action on it
    if (i == 0) {
      m_strQueryTime = chart->GetsTime(), m_strPrice1 = chart->GetsPrice(), m_strValue1 = chart->GetsValue();
    } else {
      if (m_strQueryTime.IsEmpty()) m_strQueryTime = chart->GetsTime();
      m_strPrice2 = chart->GetsPrice(), m_strValue2 = chart->GetsValue();
    }
  }
  updateLineInfo();
  return 1;
}

void CKorvixTwoMarketChart::updateLineInfo() {
  const CString* texts[5] = {&m_strQueryTime, &m_strPrice1, &m_strValue1, &m_strPrice2, &m_strValue2};
  for (int c = 1; c <= 5; ++c) m_TitleDisplay.SetString(0, c, *texts[c - 1]);
  if (!GetSafeHwnd()) return;
  {
    CClientDC dc(this);
    for (int c = 1; c <= 5; ++c) m_TitleDisplay.UpdateField(0, c, &dc);
  }
  RedrawWindow(&m_rcTitle, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
