#include "CVeskTWTNoCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BaseData.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelperContext.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMerge.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

BEGIN_MESSAGE_MAP(CVeskTWTNoCtrl, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_VESK_QUERY_LINE, OnQueryLineMsg)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
END_MESSAGE_MAP()

namespace {

using TWTField = CVeskFieldDisplay::enumFieldType;
constexpr TWTField kTWTName = VeskFieldId::Ungrouped::StockName_Line;
constexpr TWTField kTWTPrice = VeskFieldId::PriceVolume::TradePrice;
constexpr TWTField kTWTChange = VeskFieldId::PriceVolume::DiffPrice;
constexpr TWTField kTWTPercent = VeskFieldId::PriceVolume::DiffPercent;
constexpr TWTField kTWTValue = VeskFieldId::PriceVolume::TradeValue;

const unsigned long kTWTLargeTitle[6] = {12, 9, 8, 6, 7, 1};
const unsigned long kTWTSmallPriceTitle[6] = {12, 8, 0, 0, 0, 0};
const unsigned long kTWTSmallChangeTitle[6] = {12, 0, 0, 8, 0, 0};

CVeskPalette* TWTPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF TWTColor(uint32_t entry) { return TWTPalette() ? TWTPalette()->GetColor(entry) : 0; }
COLORREF TWTLayout(uint32_t item) { return TWTPalette() ? TWTPalette()->GetLayoutColor(item) : 0; }
Gdiplus::Color TWTArgb(uint32_t entry) {
  return TWTPalette() ? Gdiplus::Color(TWTPalette()->GetARGB(entry)) : Gdiplus::Color(0xFFFFFFFFu);
}

// Partial redraws leave a little behind in the layer's record of drawing (lines reaching out of
// the redrawn area); a whole redraw after this many keeps the record bounded. A redraw of the last
// segment alone leaves nothing behind and is not counted.
constexpr int kTWTPartialDraws = 256;

// Where a series as drawn and as it is now first differ (the drawn one's size when the new one
// begins with it). A tick mostly moves the last point alone: the front is compared in one go.
size_t TWTFirstDifference(const std::vector<LONG>& before, const std::vector<LONG>& after) {
  const size_t n = std::min(before.size(), after.size());
  if (n > 1 && std::memcmp(before.data(), after.data(), (n - 1) * sizeof(LONG)) == 0)
    return before[n - 1] == after[n - 1] ? n : n - 1;
  return static_cast<size_t>(std::mismatch(before.begin(), before.begin() + static_cast<long>(n), after.begin()).first -
                             before.begin());
}

bool TWTMissingPrice(LONG price) { return price == VeskDataGroup::kNoPrice || price == VeskDataGroup::kSpecialPrice; }

// A scale end truncated to an integer; the small nudge keeps products such as 10000 x 0.96 from
// falling one below the whole number they stand for.
LONG TWTTruncate(double value) { return static_cast<LONG>(value >= 0 ? value + 1e-7 : value - 1e-7); }

double TWTHalfRange(LONG ref, LONG value) {
  return ref == 0 ? 0.0 : std::fabs(static_cast<double>(value) - ref) / ref;
}

// Draws into `bitmap` (made at `size`, compatible with `wnd`'s DC, when missing) through a memory
// DC. A memory DC starts the same whatever DC it is made for: the window's is taken only to make
// the bitmap, not on every tick.
template <class Draw>
void TWTDrawLayer(CWnd& wnd, CBitmap& bitmap, const CSize& size, Draw draw) {
  if (!bitmap.GetSafeHandle()) {
    CClientDC client(&wnd);
    bitmap.CreateCompatibleBitmap(&client, size.cx, size.cy);
  }
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap* old = mem.SelectObject(&bitmap);
  draw(mem);
  mem.SelectObject(old);
}

}  // namespace

CVeskTWTNoCtrl::CVeskTWTNoCtrl()
    : m_lineFont(this, true, true), m_sectorColor(TWTArgb(306)), m_indexColor(TWTArgb(324)) {
  m_xLabels.emplace_back();
  SetAxisPen(PS_SOLID, 2, TWTColor(326));
  SetSpecialPosLinePen(1, PS_SOLID, 1, TWTLayout(8));
  m_pTitleFont = m_lineFont.GetLevelFont(26);
  m_pQueryFont = m_lineFont.GetLevelBoldFont(18);
  m_pTitleWidths = kTWTLargeTitle;
}

CVeskTWTNoCtrl::~CVeskTWTNoCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  DropStem();
}

BOOL CVeskTWTNoCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return QuoteDisplays::CreateFrameworkWindow(*this, style, rect, parent, id);
}

BOOL CVeskTWTNoCtrl::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                            CCreateContext*) {
  return QuoteDisplays::CreateFrameworkWindow(*this, style, rect, parent, id);
}

BOOL CVeskTWTNoCtrl::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

int CVeskTWTNoCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  SetXInfor(m_xLabels);
  SetYMidTextColor(TWTColor(306));
  SetDefaultTextColor(TWTColor(310));
  m_title.SetFiledSize(1, 6, TRUE);
  m_title.SetFieldClassType(0, 0, kTWTName);
  m_title.SetFieldClassType(0, 1, kTWTPrice);
  m_title.SetFieldClassType(0, 2, kTWTChange);
  m_title.SetFieldClassType(0, 3, kTWTPercent);
  m_title.SetFieldClassType(0, 4, kTWTValue);
  m_title.ShowGridLine(TRUE);
  m_title.SetGridLineColor(TWTLayout(4));
  SetTitleWidths(kTWTLargeTitle);
  m_uListedIndexID = VeskDataLib::GetMarketIndexCommodityID(eMarketTSEI);
  m_uOtcIndexID = VeskDataLib::GetMarketIndexCommodityID(eMarketOTCI);
  if (m_toolTip.Create(this)) {
    if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(this, "前往報價頁面");
    m_toolTip.SetMaxTipWidth(100);
  }
  EnableToolTips(TRUE);
  return 0;
}

void CVeskTWTNoCtrl::OnDestroy() {
  if (m_uSectorID != kNoCommodity) {
    UnregisterTrigger();
    SetCommodityID(kNoCommodity);
  }
  CKorvixControlWnd::OnDestroy();
}

BOOL CVeskTWTNoCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) {
    UnregisterTrigger();
    return TRUE;
  }
  return VeskDataLib::QueryCommodity(commodityId) != nullptr;
}

void CVeskTWTNoCtrl::RegisterTrigger() {
  if (!HasChart() || !GetSafeHwnd()) return;
  VeskDataLib::RegisterTrigger(m_hWnd, m_uSectorID, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, m_uIndexID, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, m_uSectorID, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, m_uSectorID, VeskDataGroup::eCommonAskBidPriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, m_uIndexID, VeskDataGroup::eCommonAskBidPriceVolumeData);
}

void CVeskTWTNoCtrl::UnregisterTrigger() {
  if (!HasChart()) return;
  if (GetSafeHwnd()) {
    VeskDataLib::UnregisterTrigger(m_hWnd, m_uSectorID, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(m_hWnd, m_uSectorID, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(m_hWnd, m_uSectorID, VeskDataGroup::eCommonAskBidPriceVolumeData);
    VeskDataLib::UnregisterTrigger(m_hWnd, m_uIndexID, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(m_hWnd, m_uIndexID, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  m_uSectorID = m_uIndexID = kNoCommodity;
}

void CVeskTWTNoCtrl::GetOpenCloseTime(const CVeskCommodity* commodity) {
  m_lOpenTime = m_lCloseTime = 0;
  if (!CommodityHelper::GetProductOpenTime(commodity, m_lOpenTime)) m_lOpenTime = 0;
  if (!CommodityHelper::GetProductCloseTime(commodity, m_lCloseTime)) m_lCloseTime = 0;
  LONG minutes = 0;
  if (!commodity || !CommodityHelper::QueryMarketProfile(commodity->GetType(), 3, minutes) || minutes < 1) minutes = 0;
  LONG extra = 0;
  VeskUtility::MinTickToTime(extra, minutes);
  m_lCloseTime += extra;
}

int CVeskTWTNoCtrl::SetSymbol(const char* symbol) {
  const CString wanted = symbol ? symbol : "";
  if (wanted == m_strSymbol) return 0;
  m_lSectorRef = m_lIndexRef = 0;
  m_lSectorHigh = m_lSectorLow = m_lIndexHigh = m_lIndexLow = 0;
  m_lSectorTop = m_lSectorBottom = m_lIndexTop = m_lIndexBottom = 0;
  m_nDrawOnlySector = 0;
  const UINT id = VeskDataLib::QueryCommodityIDBySymbol(wanted);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return 0;
  m_strSymbol = wanted;
  m_bDataWhole = true;
  const int market = commodity->GetType();
  if (market != eMarketTSEI && market != eMarketOTCI) {
    // The old sector must not go on drawing under the new symbol: its subscriptions end and its
    // series go with it, so the cell stays empty.
    UnregisterTrigger();
    CKorvixControlWnd::SetCommodityID(kNoCommodity);
    m_title.SetCommodityID(kNoCommodity);
    m_sectorPrices.clear();
    m_indexPrices.clear();
    m_barTimes.clear();
    m_nSectorBars = m_nIndexBars = m_nQueryBarCount = 0;
    m_nQueryActive = 0;
    DiscardLayers();
    if (GetSafeHwnd()) Invalidate(FALSE);
    return 0;
  }
  GetOpenCloseTime(commodity);
  UnregisterTrigger();
  m_sectorPrices.clear();
  m_indexPrices.clear();
  m_barTimes.clear();
  m_nSectorBars = m_nIndexBars = m_nQueryBarCount = 0;
  m_uSectorID = id;
  m_uIndexID = market == eMarketTSEI ? m_uListedIndexID : m_uOtcIndexID;
  CKorvixControlWnd::SetCommodityID(id);
  m_title.SetCommodityID(id);
  RegisterTrigger();
  m_nQueryActive = 0;
  m_nDrawOnlySector = m_uSectorID == m_uIndexID ? 1 : 0;
  DiscardLayers();
  DrawBaseChart(m_rcChart);
  DrawDataChart(m_rcChart);
  UpdateChart();
  return 1;
}

void CVeskTWTNoCtrl::DropStem() {
  m_stem.valid = false;
  if (m_stem.dc.GetSafeHdc()) {
    m_stem.dc.SelectObject(m_stem.oldBitmap);
    m_stem.dc.DeleteDC();
  }
  m_stem.oldBitmap = nullptr;
  m_stem.bitmap.DeleteObject();
}

void CVeskTWTNoCtrl::DiscardLayers() {
  DropStem();
  m_bmpBase.DeleteObject();
  m_bmpData.DeleteObject();
  m_bmpQuery.DeleteObject();
  m_nQueryDirty = 1;
}

void CVeskTWTNoCtrl::SetTickUnit(int unit, int redraw) {
  m_nTickUnit = unit == 300 ? 300 : 60;
  m_nXPositions = unit == 300 ? 55 : 271;
  if (redraw != 1 || m_uSectorID == kNoCommodity) return;
  GetTWTNoData(m_uIndexID);
  GetTWTNoData(m_uSectorID);
  DiscardLayers();
  DrawBaseChart(m_rcChart);
  DrawDataChart(m_rcChart);
  UpdateChart();
}

int CVeskTWTNoCtrl::YTextMargin() {
  if (!m_nShowYText) return 5;
  // Four font heights hold seven figures; a five-digit index with its two decimals takes eight,
  // and its label ends half a character left of the plot.
  int margin = 4 * m_lineFont.GetActualLineFontHeight(12, 70);
  if (CFont* font = m_lineFont.GetLineFont(12, 70)) {
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    CFont* old = measure.SelectObject(font);
    const int half = (m_lineFont.GetActualLineFontWidth(12, 70) + 1) / 2;
    margin = std::max(margin, static_cast<int>(measure.GetTextExtent(CString("88888.88")).cx) + half + 1);
    measure.SelectObject(old);
  }
  return margin;
}

void CVeskTWTNoCtrl::ShowYGridText(int show, int force) {
  if (force != 1 && show == m_nShowYText) return;
  m_nShowYText = show;
  m_nMarginLeft = YTextMargin();
  DiscardLayers();
  if (m_uSectorID == kNoCommodity) return;
  DrawBaseChart(m_rcChart);
  DrawDataChart(m_rcChart);
  UpdateChart();
}

void CVeskTWTNoCtrl::SetTitleWidths(const unsigned long* widths) {
  m_bDataWhole = true;
  m_pTitleWidths = widths;
  m_title.SetPercentage(widths, 6);
}

void CVeskTWTNoCtrl::ShowTitleInfo(int large) {
  SetTitleWidths(large ? kTWTLargeTitle : (m_nShowTradePrice ? kTWTSmallPriceTitle : kTWTSmallChangeTitle));
}

void CVeskTWTNoCtrl::ShowTradePrice(int show) {
  m_nShowTradePrice = show;
  SetTitleWidths(show ? kTWTSmallPriceTitle : kTWTSmallChangeTitle);
  if (!GetSafeHwnd() || m_rcTitle.IsRectEmpty()) return;
  CClientDC dc(this);
  CFont* old = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
  m_title.DrawDC(&dc, &m_rcTitle);
  if (old) dc.SelectObject(old);
}

void CVeskTWTNoCtrl::SetYValueType(unsigned type) {
  m_uYValueType = type;
  ReDrawDataChart();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CVeskTWTNoCtrl::SetCurve1Style(Gdiplus::DashStyle style, const Gdiplus::Color& color, float width) {
  m_bDataWhole = true;
  m_sectorStyle = style;
  m_sectorColor = color;
  m_fSectorWidth = width;
}

void CVeskTWTNoCtrl::SetCurve2Style(Gdiplus::DashStyle style, const Gdiplus::Color& color, float width) {
  m_bDataWhole = true;
  m_indexStyle = style;
  m_indexColor = color;
  m_fIndexWidth = width;
}

void CVeskTWTNoCtrl::SetDrawOnlyGroupCurve(int only) {
  m_nDrawOnlySector = only;
  ReDrawDataChart();
}

void CVeskTWTNoCtrl::UpdateChart() {
  if (!HasChart() || !GetSafeHwnd()) return;
  if (m_nQueryActive) m_nQueryDirty = 1;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskTWTNoCtrl::ReDrawDataChart() {
  if (GetCommodityID() != kNoCommodity) DrawDataChart(m_rcChart);
}

void CVeskTWTNoCtrl::CancelQueryLine() {
  m_nQueryActive = 0;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- series ----

void CVeskTWTNoCtrl::ComputeScales(double floor, LONG indexRef, LONG indexHigh, LONG indexLow, LONG sectorRef,
                                   LONG sectorHigh, LONG sectorLow, LONG& indexTop, LONG& indexBottom,
                                   LONG& sectorTop, LONG& sectorBottom) {
  const double f = std::max({TWTHalfRange(indexRef, indexHigh), TWTHalfRange(indexRef, indexLow),
                             TWTHalfRange(sectorRef, sectorHigh), TWTHalfRange(sectorRef, sectorLow), floor});
  indexTop = TWTTruncate(indexRef * (1 + f));
  indexBottom = TWTTruncate(indexRef * (1 - f));
  const LONG s = sectorRef;
  sectorTop = TWTTruncate(s * (1 + f));
  sectorBottom = TWTTruncate(s * (1 - f));
  if ((sectorTop - s) % 200 != 0) sectorTop = s + ((sectorTop - s) / 200 + 1) * 200;
  if ((s - sectorBottom) % 200 != 0) sectorBottom = s - ((s - sectorBottom) / 200 + 1) * 200;
}

int CVeskTWTNoCtrl::GetTWTNoData(UINT id) {
  if (id == kNoCommodity) return 0;
  const auto* record = dynamic_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonAskBidPriceVolumeData));
  if (!record) return 0;
  VeskDataGroup::CBaseDataLock lock(record);
  if (record->Size <= static_cast<int32_t>(record->DummyDataFlag & 1)) return 1;
  const auto* merged = record->GetMergeData(m_lOpenTime, m_lCloseTime, m_nTickUnit, -1);
  if (!merged) return 0;
  const auto& bars = merged->GetMergeData();
  const bool isIndex = id == m_uIndexID, isSector = id == m_uSectorID;
  if (!isIndex && !isSector) return 0;
  auto fill = [&](std::vector<LONG>& prices, uint64_t& stamp, LONG& ref, LONG& high, LONG& low, int& count,
                  bool times) {
    // The bars the merge left as they were when the series was read last stay as read: only the
    // end of the day is read again on a tick (the bars lie apart in memory, long out of cache).
    size_t kept = 0;
    if (stamp != 0 && merged->GetMergeStamp() == stamp)
      kept = bars.size();
    else if (stamp != 0 && merged->GetPreviousMergeStamp() == stamp)
      kept = merged->GetKeptBars();
    kept = std::min({kept, bars.size(), prices.size(), times ? m_barTimes.size() : prices.size()});
    stamp = merged->GetMergeStamp();
    count = static_cast<int>(bars.size());
    prices.resize(bars.size());
    if (times) m_barTimes.resize(bars.size());
    LONG* price = prices.data() + kept;
    LONG* time = m_barTimes.data() + (times ? kept : 0);
    LONG last = kept > 0 ? prices[kept - 1] : 0;
    for (auto bar = bars.begin() + static_cast<long>(kept); bar != bars.end(); ++bar) {
      if (times) *time++ = bar->Time;
      if (!TWTMissingPrice(bar->Price.Close)) last = bar->Price.Close;
      *price++ = last;
    }
    if (ref == 0 && !prices.empty()) ref = prices.front();
    high = record->HighPrice;
    low = record->LowPrice;
  };
  if (isIndex) fill(m_indexPrices, m_nIndexMerge, m_lIndexRef, m_lIndexHigh, m_lIndexLow, m_nIndexBars, true);
  if (isSector)
    fill(m_sectorPrices, m_nSectorMerge, m_lSectorRef, m_lSectorHigh, m_lSectorLow, m_nSectorBars, false);
  ComputeScales(m_dMaxRatio, m_lIndexRef, m_lIndexHigh, m_lIndexLow, m_lSectorRef, m_lSectorHigh, m_lSectorLow,
                m_lIndexTop, m_lIndexBottom, m_lSectorTop, m_lSectorBottom);
  if (m_nIndexBars >= 0) m_nQueryBarCount = m_nIndexBars;
  return 1;
}

// ---- layout and layers ----

void CVeskTWTNoCtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  m_lineFont.SetLineFontSize(cx, cy);
  CVeskBaseChart::SetFont(m_lineFont.GetLineFont(12, 70));
  int titleHeight = 0;
  m_pTitleFont = nullptr;
  for (unsigned level = 26; level >= 20; --level) {
    CFont* font = m_lineFont.GetLevelFont(level);
    LOGFONTA lf{};
    const int height = font && font->GetLogFont(&lf) ? std::abs(static_cast<int>(lf.lfHeight)) : static_cast<int>(level);
    m_pTitleFont = font;
    titleHeight = height;
    if (height * 12 <= cy) break;
  }
  // The band is the level's height; its cells write one pixel inside it below the edge line, so
  // the text takes the level whose cell fits what is left.
  if (CFont* inside = m_lineFont.GetLevelFont(static_cast<unsigned>(std::max(12, titleHeight - 3))))
    m_pTitleFont = inside;
  m_title.SetFont(m_pTitleFont);
  m_rcTitle = CRect(0, 0, cx, titleHeight);
  // The data library answers a new subscription at once with the quote it already holds, and that
  // redraws title cells alone before the first whole draw of the title: they must have this size.
  m_title.SetArea(m_rcTitle);
  if (m_pQueryFont) {
    LOGFONTA lf{};
    if (m_pQueryFont->GetLogFont(&lf)) m_nQueryFontHeight = std::abs(static_cast<int>(lf.lfHeight));
  }
  SetFontSize(m_lineFont.GetActualLineFontHeight(12, 70), m_lineFont.GetActualLineFontWidth(12, 70));
  m_nChartTop = m_lineFont.GetActualLineFontHeight(15, 70) + 4;
  m_rcChart = CRect(0, m_nChartTop, cx, cy);
  m_nMarginLeft = YTextMargin();
  m_nMarginTop = 5;
  m_nMarginRight = 5;
  m_nMarginBottom = 3;
  if (GetCommodityID() != kNoCommodity) {
    DiscardLayers();
    DrawBaseChart(m_rcChart);
    DrawDataChart(m_rcChart);
  }
}

CRect CVeskTWTNoCtrl::GetPlotArea() const {
  return CRect(m_rcChart.left + m_nMarginLeft, m_rcChart.top + m_nMarginTop, m_rcChart.right - m_nMarginRight,
               m_rcChart.bottom - m_nMarginBottom);
}

CRect CVeskTWTNoCtrl::QueryArea() const {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  return CRect(client.left + m_nMarginLeft, client.top + m_nChartTop, client.right - 5, client.bottom - 3);
}

CRect CVeskTWTNoCtrl::GetTitleNameRect() const {
  CRect cell;
  if (m_rcTitle.IsRectEmpty()) return cell;
  m_title.GetFieldRect(0, 0, cell);
  return cell;
}

void CVeskTWTNoCtrl::DrawBaseChart(const CRect& rect) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const CRect plot = GetPlotArea();
  if (client.IsRectEmpty() || plot.IsRectEmpty()) return;
  (void)rect;
  TWTDrawLayer(*this, m_bmpBase, client.Size(), [&](CDC& dc) {
    dc.FillSolidRect(&client, TWTColor(177));
    CFont* font = m_lineFont.GetLineFont(12, 70);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    DrawBase(&dc, plot, 0, 1);
    if (old) dc.SelectObject(old);
  });
}

void CVeskTWTNoCtrl::DrawDataChart(const CRect&) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const CRect plot = GetPlotArea();
  if (client.IsRectEmpty() || plot.IsRectEmpty()) return;
  TWTDrawLayer(*this, m_bmpData, client.Size(), [&](CDC& dc) {
    // The whole layer, not the chart area alone: texts reaching past the title's cells would
    // otherwise stay in the layer's recording and pile up with every tick.
    dc.FillSolidRect(&client, TWTColor(177));
    {
      CFont* old = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
      m_title.DrawDC(&dc, &m_rcTitle);
      if (old) dc.SelectObject(old);
    }
    const LONG s = m_lSectorRef;
    double& top = m_dYLabels[0];
    double& bottom = m_dYLabels[1];
    double& middle = m_dYLabels[2];
    if (m_uYValueType == 1) {
      if (s == 0) {
        top = bottom = middle = 0;
      } else {
        top = (static_cast<double>(m_lSectorTop) - s) / s * 100;
        bottom = (static_cast<double>(m_lSectorBottom) - s) / s * 100;
        middle = 0;
      }
      SetYValueUnit("%");
    } else {
      top = m_lSectorTop / 100.0;
      bottom = m_lSectorBottom / 100.0;
      middle = s / 100.0;
      SetYValueUnit("");
    }
    CFont* font = m_lineFont.GetLineFont(12, 70);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    if (m_nSectorBars > 0) {
      if (m_nShowYText)
        DrawJumpYGridText(&dc, plot, top, bottom, middle, GetYCells(), 0);
      else
        SetYValueUnit("");
    }
    if (!m_nDrawOnlySector) {
      SetDefaultCurveColor(m_indexColor);
      SetCurveStyle(m_indexStyle, m_fIndexWidth);
      DrawFigureCurve(&dc, plot, m_lIndexTop, m_lIndexBottom, m_nXPositions, m_indexPrices, 1);
    }
    SetDefaultCurveColor(m_sectorColor);
    SetCurveStyle(m_sectorStyle, m_fSectorWidth);
    DrawFigureCurve(&dc, plot, m_lSectorTop, m_lSectorBottom, m_nXPositions, m_sectorPrices, 1);
    if (old) dc.SelectObject(old);
  });
  m_drawn.client = client.Size();
  m_drawn.plot = plot;
  m_drawn.indexTop = m_lIndexTop, m_drawn.indexBottom = m_lIndexBottom;
  m_drawn.sectorTop = m_lSectorTop, m_drawn.sectorBottom = m_lSectorBottom, m_drawn.sectorRef = m_lSectorRef;
  m_drawn.xPositions = m_nXPositions;
  m_drawn.sectorBars = m_nSectorBars > 0;
  m_drawn.index = m_indexPrices;
  m_drawn.sector = m_sectorPrices;
  m_bDataWhole = m_bTitleStale = false;
  m_nDataPartials = 0;
  m_stem.valid = false;  // the title or anything else under the curves may have changed
}

bool CVeskTWTNoCtrl::DrawDataChanges(CRect& changed) {
  changed.SetRectEmpty();
  if (m_bDataWhole || !m_bmpData.GetSafeHandle() || !GetSafeHwnd() || m_nDataPartials >= kTWTPartialDraws)
    return false;
  CRect client;
  GetClientRect(&client);
  const CRect plot = GetPlotArea();
  SDrawnData& drawn = m_drawn;
  // A new scale, range or size moves every point.
  if (drawn.client != client.Size() || drawn.plot != plot || drawn.indexTop != m_lIndexTop ||
      drawn.indexBottom != m_lIndexBottom || drawn.sectorTop != m_lSectorTop ||
      drawn.sectorBottom != m_lSectorBottom || drawn.sectorRef != m_lSectorRef || drawn.xPositions != m_nXPositions ||
      drawn.sectorBars != (m_nSectorBars > 0))
    return false;
  // The pixels the moved end of a curve covered and covers: from its first changed point on.
  bool whole = false;
  auto moved = [&](const std::vector<LONG>& before, const std::vector<LONG>& after, LONG top, LONG bottom) {
    CRect box;
    if (after.size() < before.size()) {
      whole = true;
      return box;
    }
    const size_t k = TWTFirstDifference(before, after);
    if (k == after.size()) return box;
    box = FigureSegmentsBox(plot, top, bottom, m_nXPositions, after, 1, k);
    const CRect old = FigureSegmentsBox(plot, top, bottom, m_nXPositions, before, 1, k);
    if (!old.IsRectEmpty()) box.IsRectEmpty() ? void(box = old) : void(box.UnionRect(&box, &old));
    return box;
  };
  SetCurveStyle(m_indexStyle, m_fIndexWidth);
  CRect curves = m_nDrawOnlySector ? CRect() : moved(drawn.index, m_indexPrices, m_lIndexTop, m_lIndexBottom);
  SetCurveStyle(m_sectorStyle, m_fSectorWidth);
  const CRect sector = moved(drawn.sector, m_sectorPrices, m_lSectorTop, m_lSectorBottom);
  if (!sector.IsRectEmpty()) curves.IsRectEmpty() ? void(curves = sector) : void(curves.UnionRect(&curves, &sector));
  // The Y labels lie outside what is redrawn; fields of the title that changed since the last
  // draw take a whole one.
  if (whole || m_bTitleStale) return false;
  if (curves.IsRectEmpty()) return true;
  curves.IntersectRect(&curves, &client);
  if (curves.left < plot.left || curves.Width() > plot.Width() / 4) return false;
  if (DrawLastSegment(client, plot, curves)) {
    changed = curves;
    drawn.sector = m_sectorPrices;
    return true;
  }
  ++m_nDataPartials;
  const int reach = FigurePenReach();
  TWTDrawLayer(*this, m_bmpData, client.Size(), [&](CDC& dc) {
    // The moved end is drawn on a bitmap of its own and copied in. The segments that reach into
    // it lie wholly on that bitmap, as on the layer: a segment cut by a clip or an edge would be
    // rasterized differently.
    CDC scratch;
    CBitmap bitmap;
    scratch.CreateCompatibleDC(&dc);
    CRect area = curves;
    const double ratio = GetXRatio();
    const int from =
        ratio > 0 ? std::max(0, static_cast<int>((curves.left - reach - GetFirstTickPos()) / ratio) - 1) : 0;
    auto reaching = [&](const std::vector<LONG>& values, LONG top, LONG bottom) {
      const CRect box = FigureSegmentsBox(plot, top, bottom, m_nXPositions, values, 1, static_cast<size_t>(from));
      if (!box.IsRectEmpty()) area.UnionRect(&area, &box);
    };
    if (!m_nDrawOnlySector) {
      SetCurveStyle(m_indexStyle, m_fIndexWidth);
      reaching(m_indexPrices, m_lIndexTop, m_lIndexBottom);
    }
    SetCurveStyle(m_sectorStyle, m_fSectorWidth);
    reaching(m_sectorPrices, m_lSectorTop, m_lSectorBottom);
    area.IntersectRect(&area, &client);
    bitmap.CreateCompatibleBitmap(&dc, area.Width(), area.Height());
    CBitmap* oldBitmap = scratch.SelectObject(&bitmap);
    DrawScratchCurves(scratch, area, TWTColor(177), plot, m_nDrawOnlySector ? nullptr : &m_indexPrices, m_sectorPrices,
                      curves, nullptr);
    dc.BitBlt(curves.left, curves.top, curves.Width(), curves.Height(), &scratch, curves.left - area.left,
              curves.top - area.top, SRCCOPY);
    scratch.SelectObject(oldBitmap);
  });
  changed = curves;
  if (!m_nDrawOnlySector) drawn.index = m_indexPrices;
  drawn.sector = m_sectorPrices;
  return true;
}

void CVeskTWTNoCtrl::DrawScratchCurves(CDC& scratch, const CRect& area, COLORREF background, const CRect& plot,
                                       const std::vector<LONG>* index, const std::vector<LONG>& sector,
                                       const CRect& within, const CRect* recorded) {
  scratch.SetViewportOrg(-area.left, -area.top);
  scratch.FillSolidRect(&area, background);
  CRect title;
  if (title.IntersectRect(&within, &m_rcTitle)) {
    // What is copied reaches under the title's cells: the cells first, as the whole draw has them.
    CFont* old = m_pTitleFont ? scratch.SelectObject(m_pTitleFont) : nullptr;
    m_title.DrawDC(&scratch, &m_rcTitle);
    if (old) scratch.SelectObject(old);
  }
  if (index) {
    SetDefaultCurveColor(m_indexColor);
    SetCurveStyle(m_indexStyle, m_fIndexWidth);
    DrawFigureCurveWithin(&scratch, plot, m_lIndexTop, m_lIndexBottom, m_nXPositions, *index, 1, within, recorded);
  }
  SetDefaultCurveColor(m_sectorColor);
  SetCurveStyle(m_sectorStyle, m_fSectorWidth);
  DrawFigureCurveWithin(&scratch, plot, m_lSectorTop, m_lSectorBottom, m_nXPositions, sector, 1, within, recorded);
  scratch.SetViewportOrg(0, 0);
}

bool CVeskTWTNoCtrl::DrawLastSegment(const CRect& client, const CRect& plot, const CRect& curves) {
  const size_t n = m_sectorPrices.size();
  const std::vector<LONG>& before = m_drawn.sector;
  if (n < 2 || before.size() != n || !std::equal(before.begin(), before.end() - 1, m_sectorPrices.begin()) ||
      (!m_nDrawOnlySector && m_drawn.index != m_indexPrices))
    return false;
  SStem& stem = m_stem;
  const COLORREF background = TWTColor(177);
  const bool onlySector = m_nDrawOnlySector != 0;
  const bool current = stem.valid && stem.background == background && stem.onlySector == onlySector &&
                       stem.sector.size() == n - 1 &&
                       std::equal(stem.sector.begin(), stem.sector.end(), m_sectorPrices.begin()) &&
                       (onlySector || stem.index == m_indexPrices) && curves.left >= stem.columns.left &&
                       curves.right <= stem.columns.right && curves.top >= stem.columns.top &&
                       curves.bottom <= stem.columns.bottom;
  if (!current) {
    // The columns of the last segment, over the rows its end may move in, and every other
    // segment reaching them, wholly on the stem's bitmap as on the layer.
    DropStem();
    stem.background = background;
    stem.onlySector = onlySector;
    stem.sector.assign(m_sectorPrices.begin(), m_sectorPrices.end() - 1);
    if (onlySector)
      stem.index.clear();
    else
      stem.index = m_indexPrices;
    // Rows a quarter of the plot above and below where the segment moves now: a tick seldom
    // takes it out of them, and each tick copies no more rows than these.
    const int reach = FigurePenReach();
    const int band = std::max(8, plot.Height() / 4);
    stem.columns = CRect(curves.left, std::max<LONG>(curves.top - band, plot.top - reach), curves.right,
                         std::min<LONG>(curves.bottom + band, plot.bottom + 1 + reach));
    stem.columns.IntersectRect(&stem.columns, &client);
    stem.area = stem.columns;
    const double ratio = GetXRatio();
    const int from =
        ratio > 0 ? std::max(0, static_cast<int>((stem.columns.left - reach - GetFirstTickPos()) / ratio) - 1) : 0;
    auto reaching = [&](const std::vector<LONG>& values, LONG top, LONG bottom) {
      const CRect box = FigureSegmentsBox(plot, top, bottom, m_nXPositions, values, 1, static_cast<size_t>(from));
      if (!box.IsRectEmpty()) stem.area.UnionRect(&stem.area, &box);
    };
    if (!onlySector) {
      SetCurveStyle(m_indexStyle, m_fIndexWidth);
      reaching(stem.index, m_lIndexTop, m_lIndexBottom);
    }
    SetCurveStyle(m_sectorStyle, m_fSectorWidth);
    reaching(stem.sector, m_lSectorTop, m_lSectorBottom);
    stem.area.IntersectRect(&stem.area, &client);
    stem.dc.CreateCompatibleDC(nullptr);
    stem.bitmap.CreateCompatibleBitmap(&stem.dc, stem.area.Width(), stem.area.Height());
    stem.oldBitmap = stem.dc.SelectObject(&stem.bitmap);
    // The stem keeps in its record only the segments with both ends in the columns: the ones the
    // copy of the columns takes out of the layer's record, put back as they were.
    DrawScratchCurves(stem.dc, stem.area, background, plot, onlySector ? nullptr : &stem.index, stem.sector,
                      stem.columns, &stem.columns);
    stem.valid = true;
  }
  TWTDrawLayer(*this, m_bmpData, client.Size(), [&](CDC& dc) {
    // All the columns, not the moved end alone: so the layer's record of drawing stays what a
    // whole draw leaves, without copies of the segments that reach out of the copied area.
    const CRect& columns = stem.columns;
    dc.BitBlt(columns.left, columns.top, columns.Width(), columns.Height(), &stem.dc, columns.left - stem.area.left,
              columns.top - stem.area.top, SRCCOPY);
    // Last, as the whole draw strokes it; it lies inside `curves`, so on the layer unclipped.
    SetDefaultCurveColor(m_sectorColor);
    SetCurveStyle(m_sectorStyle, m_fSectorWidth);
    DrawFigureCurveFrom(&dc, plot, m_lSectorTop, m_lSectorBottom, m_nXPositions, m_sectorPrices, 1, n - 1);
  });
  return true;
}

void CVeskTWTNoCtrl::DrawQueryPriceLine(CDC* dc, const CRect& rect) {
  if (m_nQueryIndex < 0 || m_nQueryIndex >= m_nQueryBarCount) m_nQueryIndex = 0;
  dc->FillSolidRect(&rect, TWTLayout(4));
  const CRect area = QueryArea();
  const int x = GetFirstTickPos() + static_cast<int>(GetXRatio() * m_nQueryIndex);
  DrawSpecialPosLine(dc, x, area.top, x, area.bottom, 1);
  const int h = m_nQueryFontHeight;
  CRect box(area.right - 4 * h, area.bottom - (3 * h + 6), area.right, area.bottom);
  dc->FillSolidRect(&box, TWTLayout(4));
  CFont* old = m_pQueryFont ? dc->SelectObject(m_pQueryFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  box.DeflateRect(2, 2);
  const size_t i = static_cast<size_t>(m_nQueryIndex);
  CString time, indexPrice, sectorPrice;
  if (i < m_barTimes.size()) VeskUtility::TimeFormatA(time, m_barTimes[i], VeskUtility::TFT_HM);
  if (i < m_indexPrices.size()) VeskUtility::PriceFormatA(indexPrice, m_indexPrices[i], 6, 2, 100, 1);
  if (i < m_sectorPrices.size()) VeskUtility::PriceFormatA(sectorPrice, m_sectorPrices[i], 6, 2, 100, 1);
  const struct {
    const CString* text;
    uint32_t color;
  } lines[3] = {{&time, 298}, {&indexPrice, 324}, {&sectorPrice, 306}};
  int y = box.top;
  for (const auto& line : lines) {
    CRect r(box.left, y, box.right, y + h + 2);
    dc->SetTextColor(TWTColor(line.color));
    dc->DrawText(*line.text, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    y = r.bottom + 1;
  }
  if (old) dc->SelectObject(old);
}

void CVeskTWTNoCtrl::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (GetCommodityID() == kNoCommodity || !HasChart()) {
    paint.FillSolidRect(&client, TWTColor(177));
    return;
  }
  // Only what was invalidated is composed: a tick touches the end of the curves.
  CRect area;
  if (!area.IntersectRect(&paint.m_ps.rcPaint, &client)) area = client;
  if (!m_nQueryActive && m_bmpBase.GetSafeHandle() && m_bmpData.GetSafeHandle()) {
    // Without the query layer the two layers go straight onto the window: composed off-screen
    // first, they would only be copied on unchanged.
    CDC layer;
    layer.CreateCompatibleDC(&paint);
    CBitmap* old = layer.SelectObject(&m_bmpBase);
    paint.BitBlt(area.left, area.top, area.Width(), area.Height(), &layer, area.left, area.top, SRCCOPY);
    layer.SelectObject(&m_bmpData);
    paint.BitBlt(area.left, area.top, area.Width(), area.Height(), &layer, area.left, area.top, SRCPAINT);
    layer.SelectObject(old);
    return;
  }
  CVeskMemDC dc(paint, &area);
  CDC layer;
  layer.CreateCompatibleDC(&dc);
  if (m_bmpBase.GetSafeHandle()) {
    CBitmap* old = layer.SelectObject(&m_bmpBase);
    dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &layer, area.left, area.top, SRCCOPY);
    layer.SelectObject(old);
  }
  if (m_bmpData.GetSafeHandle()) {
    CBitmap* old = layer.SelectObject(&m_bmpData);
    dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &layer, area.left, area.top, SRCPAINT);
    layer.SelectObject(old);
  }
  if (m_nQueryDirty && m_nQueryBarCount > 0 && GetXRatio() > 0) {
    TWTDrawLayer(*this, m_bmpQuery, client.Size(), [&](CDC& q) { DrawQueryPriceLine(&q, client); });
    m_nQueryDirty = 0;
  }
  if (m_nQueryActive && m_bmpQuery.GetSafeHandle()) {
    CBitmap* old = layer.SelectObject(&m_bmpQuery);
    dc.TransparentBlt(area.left, area.top, area.Width(), area.Height(), &layer, area.left, area.top, area.Width(),
                      area.Height(), TWTLayout(4));
    layer.SelectObject(old);
  }
}

BOOL CVeskTWTNoCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- query line ----

int CVeskTWTNoCtrl::IndexAtX(int x) const {
  const double ratio = GetXRatio();
  if (ratio == 0) return -1;
  return static_cast<int>((x - GetFirstTickPos()) / ratio);
}

void CVeskTWTNoCtrl::SendQueryMsg(int index) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_VESK_QUERY_LINE, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(index));
}

void CVeskTWTNoCtrl::OnLButtonDown(UINT flags, CPoint point) {
  CWnd* parent = GetParent();
  if (GetTitleNameRect().PtInRect(point) && parent) {
    m_toolTip.Activate(FALSE);
    EnableToolTips(FALSE);
    // The symbol is copied so the pointer stays valid whatever the parent does with this cell.
    const CString symbol = m_strSymbol;
    parent->SendMessage(WM_VESK_GOTO_QUOTE_PAGE, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(symbol.GetString()));
    return;
  }
  if (m_nQueryActive) return;
  if (QueryArea().PtInRect(point)) {
    const int index = IndexAtX(point.x);
    if (index >= 0 && index < m_nQueryBarCount) {
      m_nQueryIndex = index;
      m_nQueryActive = 1;
      m_nQueryDirty = 1;
      SendQueryMsg(index);
      Invalidate(FALSE);
    }
  }
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

void CVeskTWTNoCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (GetTitleNameRect().PtInRect(point)) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(TRUE);
  } else if (m_toolTip.GetSafeHwnd()) {
    m_toolTip.Activate(FALSE);
  }
  if (!m_nQueryActive || point == m_lastMouse) return;
  m_lastMouse = point;
  if (!m_nTrackingLeave) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&track);
    m_nTrackingLeave = 1;
  }
  if (!QueryArea().PtInRect(point)) return;
  const DWORD now = ::GetTickCount();
  if (now - m_dwLastQueryMove <= 10) return;
  m_dwLastQueryMove = now;
  int index = IndexAtX(point.x);
  if (index < 0 || index >= m_nQueryBarCount) {
    if (point.x > GetEndTickPos() && m_nQueryBarCount > 0)
      index = m_nQueryBarCount - 1;
    else if (point.x < GetFirstTickPos())
      index = 0;
    else
      return;
  }
  m_nQueryIndex = index;
  UpdateChart();
  SendQueryMsg(index);
  (void)flags;
}

LRESULT CVeskTWTNoCtrl::OnMouseLeave(WPARAM, LPARAM) {
  m_nTrackingLeave = 0;
  m_nQueryActive = 0;
  if (m_uSectorID != kNoCommodity) Invalidate(FALSE);
  SendQueryMsg(-1);
  return 0;
}

LRESULT CVeskTWTNoCtrl::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) == GetDlgCtrlID()) return 0;
  m_nQueryIndex = static_cast<int>(lParam);
  m_nQueryActive = static_cast<int>(lParam) >= 0 ? 1 : 0;
  if (m_nQueryActive) m_nQueryDirty = 1;
  Invalidate(FALSE);
  return 1;
}

// ---- data ----

LRESULT CVeskTWTNoCtrl::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (!HasChart()) return 0;
  const UINT id = static_cast<UINT>(wParam);
  switch (DataTriggerGroup(lParam)) {
    case VeskDataGroup::eCommonPassivatePriceVolumeData: {
      const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPassivatePriceVolumeData));
      if (!passive) break;
      LONG reference = 0;
      {
        VeskDataGroup::CBaseDataLock lock(passive);
        reference = passive->RefPrice;
      }
      if (reference <= 0) break;
      if (id == m_uIndexID)
        m_lIndexRef = reference;
      else if (id == m_uSectorID)
        m_lSectorRef = reference;
      break;
    }
    case VeskDataGroup::eCommonAskBidPriceVolumeData: {
      GetTWTNoData(id);
      if (!IsWindowVisible()) break;
      CRect changed;
      if (!DrawDataChanges(changed)) {
        DrawDataChart(m_rcChart);
        UpdateChart();
      } else if (m_nQueryActive) {
        UpdateChart();  // the query readout may show the moved point
      } else if (!changed.IsRectEmpty()) {
        RedrawWindow(&changed, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }
      break;
    }
    case VeskDataGroup::eCommonPriceVolumeData: {
      if (id != m_uSectorID && id != m_uIndexID) break;
      uint8_t orders[32];
      const uint8_t n = VeskDataGroup::MasksToOrdersFixed(DataTriggerMask(lParam), orders, 0xFFFFFFFFu);
      using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
      for (uint8_t k = 0; k < n; ++k) {
        TWTField field = 0;
        switch (orders[k]) {
          case Board::TradePrice: field = kTWTPrice; break;
          case Board::DiffPrice: field = kTWTChange; break;
          case Board::DiffPercent: field = kTWTPercent; break;
          case Board::TradeValue: field = kTWTValue; break;
          default: continue;
        }
        if (m_rcTitle.IsRectEmpty()) continue;
        m_bTitleStale = true;
        CWindowDC dc(this);
        CFont* old = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
        m_title.UpdateFieldClass(&dc, field);
        if (old) dc.SelectObject(old);
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

LRESULT CVeskTWTNoCtrl::OnColorChanged(WPARAM, LPARAM) {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}
