#include "CKorvixSectorChartCtrl.h"

#include <cstdlib>

#include "BaseData.h"
#include "BitmapLayers.h"
#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelperContext.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "OffScreenPaint.h"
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

IMPLEMENT_DYNCREATE(CKorvixSectorChart, CKorvixControlWnd)
IMPLEMENT_DYNCREATE(CKorvixSectorChartInfo, CKorvixControlWnd)
IMPLEMENT_DYNCREATE(CKorvixSectorChartCtrl, CKorvixControlWnd)

namespace {

using SectorField = CVeskFieldDisplay::enumFieldType;
constexpr SectorField kSectorName = VeskFieldId::Ungrouped::StockName;
constexpr SectorField kSectorPrice = VeskFieldId::PriceVolume::TradePrice;
constexpr SectorField kSectorChange = VeskFieldId::PriceVolume::DiffPrice;
constexpr SectorField kSectorPercent = VeskFieldId::PriceVolume::DiffPercent;
constexpr SectorField kSectorValue = VeskFieldId::PriceVolume::TradeValue;
constexpr int kSectorChartId = -2;
constexpr int kSectorInfoId = -3;

CVeskPalette* SectorPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF SectorColor(uint32_t entry) { return SectorPalette() ? SectorPalette()->GetColor(entry) : 0; }
COLORREF SectorLayout(uint32_t item) { return SectorPalette() ? SectorPalette()->GetLayoutColor(item) : 0; }

const CString& SectorWindowClass() {
  static const CString name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

bool SectorIsSentinel(LONG price) { return price == VeskDataGroup::kNoPrice || price == VeskDataGroup::kSpecialPrice; }

const unsigned long kSectorTitleFull[6] = {8, 9, 8, 6, 7, 1};
const unsigned long kSectorTitleShort[6] = {8, 7, 7, 6, 0, 0};

}  // namespace

// =================================================================================================
// CKorvixSectorChart

BEGIN_MESSAGE_MAP(CKorvixSectorChart, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
END_MESSAGE_MAP()

CKorvixSectorChart::CKorvixSectorChart() : m_lineFont(this, true, true) {
  SectorWindowClass();
  SetAxisPen(PS_SOLID, 2, SectorColor(326));
  SetSpecialPosLinePen(0, PS_SOLID, 1, SectorLayout(8));
  SetMidYLinePen(PS_SOLID, 2, SectorColor(298));
}

CKorvixSectorChart::~CKorvixSectorChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixSectorChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(SectorWindowClass(), "KorvixSectorChart", style, rect, parent, id);
}

BOOL CKorvixSectorChart::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                                CCreateContext*) {
  return Create(style, rect, parent, id);
}

int CKorvixSectorChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  SetXInfor(std::vector<CString>{CString()});
  SetYMidTextColor(SectorColor(306));
  SetDefaultTextColor(SectorColor(310));
  m_title.SetFiledSize(1, 6, TRUE);
  m_title.SetFieldClassType(0, 0, kSectorName);
  m_title.SetFieldClassType(0, 1, kSectorPrice);
  m_title.SetFieldClassType(0, 2, kSectorChange);
  m_title.SetFieldClassType(0, 3, kSectorPercent);
  m_title.SetFieldClassType(0, 4, kSectorValue);
  m_title.ShowGridLine(TRUE);
  m_title.SetGridLineColor(SectorLayout(4));
  m_title.SetPercentage(kSectorTitleFull, 6);
  return 0;
}

void CKorvixSectorChart::OnDestroy() {
  if (m_uSymbolID != kNoCommodity) {
    UnregisterTrigger();
    CKorvixControlWnd::SetCommodityID(kNoCommodity);
  }
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixSectorChart::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) {
    UnregisterTrigger();
    return TRUE;
  }
  return VeskDataLib::QueryCommodity(commodityId) != nullptr;
}

int CKorvixSectorChart::RegisterTrigger() {
  if (m_uSymbolID == kNoCommodity) return 0;
  VeskDataLib::RegisterTrigger(m_hWnd, m_uSymbolID, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, m_uSymbolID, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, m_uSymbolID, VeskDataGroup::eCommonAskBidPriceVolumeData);
  return 1;
}

int CKorvixSectorChart::UnregisterTrigger() {
  if (m_uSymbolID == kNoCommodity) return 0;
  VeskDataLib::UnregisterTrigger(m_hWnd, m_uSymbolID, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(m_hWnd, m_uSymbolID, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::UnregisterTrigger(m_hWnd, m_uSymbolID, VeskDataGroup::eCommonAskBidPriceVolumeData);
  m_uSymbolID = kNoCommodity;
  return 1;
}

void CKorvixSectorChart::GetOpenCloseTime(const CVeskCommodity* commodity) {
  CommodityHelper::GetProductOpenTime(commodity, m_lOpenTime);
  CommodityHelper::GetProductCloseTime(commodity, m_lCloseTime);
  LONG minutes = 0;
  if (!commodity || !CommodityHelper::QueryMarketProfile(commodity->GetType(), 3, minutes) || minutes < 1) minutes = 0;
  LONG extra = 0;
  VeskUtility::MinTickToTime(extra, minutes);
  m_lCloseTime += extra;
}

BOOL CKorvixSectorChart::SetSymbol(const char* symbol) {
  m_lRefPrice = m_lTop = m_lBottom = m_lHigh = m_lLow = 0;
  m_nRefFromFirst = 0;
  const UINT id = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : kNoCommodity;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return FALSE;
  m_strSymbol = symbol;
  GetOpenCloseTime(commodity);
  UnregisterTrigger();
  m_uSymbolID = id;
  CKorvixControlWnd::SetCommodityID(id);
  m_title.SetCommodityID(id);
  RegisterTrigger();
  m_nQueryActive = 0;
  GetTWTNoData();
  RedrawLayers();
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CKorvixSectorChart::SetTickUnit(int seconds, int redraw) {
  m_nTickUnit = seconds == 300 ? 300 : 60;
  m_nXPositions = seconds == 300 ? 55 : 271;
  if (redraw != 1) return;
  m_bmpBaseLayer.DeleteObject();
  m_bmpDataLayer.DeleteObject();
  m_bmpQuery.DeleteObject();
  GetTWTNoData();
  RedrawLayers();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixSectorChart::SetYValueType(int type) {
  m_nYValueType = type;
  ReDrawDataChart();
}

void CKorvixSectorChart::ShowYGridText(int show, int force) {
  if (force != 1 && show == m_nShowYText) return;
  m_nShowYText = show;
  m_bmpBaseLayer.DeleteObject();
  m_bmpDataLayer.DeleteObject();
  RedrawLayers();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixSectorChart::SetTitleWidths(const unsigned long* widths) { m_title.SetPercentage(widths, 6); }

void CKorvixSectorChart::ShowTitleInfo(int full) { SetTitleWidths(full ? kSectorTitleFull : kSectorTitleShort); }

void CKorvixSectorChart::ShowTradePrice(int flag) {
  m_nShowTradePrice = flag;
  SetTitleWidths(kSectorTitleShort);
  if (GetSafeHwnd() && !m_rcTitle.IsRectEmpty()) {
    CClientDC dc(this);
    m_title.DrawDC(&dc, &m_rcTitle);
  }
}

void CKorvixSectorChart::SetCurve1Style(Gdiplus::DashStyle style, float width) {
  m_eCurveStyle = style;
  m_fCurveWidth = width;
  SetUpCurveStyle(style, width);
  SetDownCurveStyle(style, width);
}

void CKorvixSectorChart::UpdateChart() {
  if (m_uSymbolID == kNoCommodity || !GetSafeHwnd()) return;
  m_nQueryDirty = m_nQueryActive;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixSectorChart::ReDrawDataChart() {
  if (m_uSymbolID != kNoCommodity) DrawDataChart(m_rcChart);
}

void CKorvixSectorChart::RedrawLayers() {
  if (m_uSymbolID == kNoCommodity) return;
  DrawBaseChart(m_rcChart);
  DrawDataChart(m_rcChart);
}

// ---- series ----

void CKorvixSectorChart::ComputeScale(LONG r, LONG high, LONG low, LONG& top, LONG& bottom) {
  if (r == 0) {
    top = bottom = 0;
    return;
  }
  const double d1 = std::abs(static_cast<double>(r) - low) / r;
  const double d2 = std::abs(static_cast<double>(high) - r) / r;
  const double d = d1 > d2 ? d1 : d2;
  top = static_cast<LONG>(r * (1 + d));
  bottom = static_cast<LONG>(r * (1 - d));
  if ((top - r) % 200 != 0) top = r + ((top - r) / 200 + 1) * 200;
  if ((r - bottom) % 200 != 0) bottom = r - ((r - bottom) / 200 + 1) * 200;
}

void CKorvixSectorChart::GetTWTNoData() {
  const UINT id = m_uSymbolID;
  if (id == kNoCommodity) return;
  const auto* base = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonAskBidPriceVolumeData);
  const auto* record = dynamic_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(base);
  if (!record) return;
  VeskDataGroup::CBaseDataLock lock(record);
  if (record->Size <= (record->DummyDataFlag & 1)) return;
  const auto* merged = record->GetMergeData(m_lOpenTime, m_lCloseTime, m_nTickUnit, -1);
  if (!merged || id != m_uSymbolID) return;
  const auto& periods = merged->GetMergeData();
  m_prices.clear();
  m_times.clear();
  m_nPointCount = static_cast<int>(periods.size());
  LONG lastClose = 0;
  for (const auto& period : periods) {
    m_times.push_back(period.Time);
    if (!SectorIsSentinel(period.Price.Close)) lastClose = period.Price.Close;
    m_prices.push_back(lastClose);
  }
  if (m_lRefPrice == 0 && !m_prices.empty()) {
    m_lRefPrice = m_prices.front();
    m_nRefFromFirst = 1;
  }
  m_lHigh = record->HighPrice;
  m_lLow = record->LowPrice;
  ComputeScale(m_lRefPrice, m_lHigh, m_lLow, m_lTop, m_lBottom);
}

// ---- layout and layers ----

void CKorvixSectorChart::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  m_lineFont.SetLineFontSize(cx, cy);
  m_pChartFont = m_lineFont.GetLineFont(12, 70);
  CVeskBaseChart::SetFont(m_pChartFont);
  const int chartHeight = m_lineFont.GetActualLineFontHeight(12, 70);
  SetFontSize(chartHeight, m_lineFont.GetActualLineFontWidth(12, 70));
  m_pTitleFont = nullptr;
  int titleHeight = 0;
  for (unsigned level = 26; level >= 20; --level) {
    CFont* font = m_lineFont.GetLevelFont(level);
    LOGFONTA lf{};
    const int height = font && font->GetLogFont(&lf) ? std::abs(static_cast<int>(lf.lfHeight)) : static_cast<int>(level);
    m_pTitleFont = font;
    titleHeight = height;
    if (height * 12 <= cy) break;
  }
  m_title.SetFont(m_pTitleFont);
  m_pQueryFont = m_lineFont.GetLevelBoldFont(18);
  m_nQueryFontHeight = 18;
  m_rcTitle = CRect(0, 0, cx, titleHeight);
  m_rcChart = CRect(0, m_lineFont.GetActualLineFontHeight(15, 70) + 4, cx, cy);
  m_nMarginLeft = m_nShowYText ? 4 * chartHeight : 5;
  m_nMarginTop = 5;
  m_nMarginRight = 5;
  m_nMarginBottom = 3;
  m_rcPlot = CRect(m_rcChart.left + m_nMarginLeft, m_rcChart.top + m_nMarginTop, m_rcChart.right - m_nMarginRight,
                   m_rcChart.bottom - m_nMarginBottom);
  if (m_uSymbolID != kNoCommodity) {
    m_bmpBaseLayer.DeleteObject();
    m_bmpDataLayer.DeleteObject();
    m_bmpQuery.DeleteObject();
    RedrawLayers();
  }
}

void CKorvixSectorChart::DrawBaseChart(const CRect& chartArea) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  m_nMarginLeft = m_nShowYText ? 4 * static_cast<int>(GetFontHeight()) : 5;
  m_rcPlot = CRect(chartArea.left + m_nMarginLeft, chartArea.top + m_nMarginTop, chartArea.right - m_nMarginRight,
                   chartArea.bottom - m_nMarginBottom);
  DrawIntoLayer(*this, m_bmpBaseLayer, client.Size(), [&](CDC& dc) {
    if (m_rcPlot.IsRectEmpty()) return;
    dc.FillSolidRect(&client, SectorColor(177));
    CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
    DrawBase(&dc, m_rcPlot, 1, 0);
    if (old) dc.SelectObject(old);
  });
}

void CKorvixSectorChart::DrawDataChart(const CRect&) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  DrawIntoLayer(*this, m_bmpDataLayer, client.Size(), [&](CDC& dc) {
    // The whole layer, not the chart area alone: texts reaching past the title's cells would
    // otherwise stay in the layer's recording and pile up with every tick.
    dc.FillSolidRect(&client, SectorColor(177));
    m_title.DrawDC(&dc, &m_rcTitle);
    double top = m_lTop / 100.0, bottom = m_lBottom / 100.0, middle = m_lRefPrice / 100.0;
    if (m_nYValueType == 1) {
      if (m_lRefPrice == 0) {
        top = bottom = middle = 0;
      } else {
        top = (static_cast<double>(m_lTop) - m_lRefPrice) / m_lRefPrice * 100;
        bottom = (static_cast<double>(m_lBottom) - m_lRefPrice) / m_lRefPrice * 100;
        middle = 0;
        SetYValueUnit("%");
      }
    } else {
      SetYValueUnit("");
    }
    if (m_prices.empty() || m_rcPlot.IsRectEmpty()) return;
    CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
    if (m_nShowYText)
      DrawJumpYGridText(&dc, m_rcPlot, top, bottom, middle, GetYCells(), 0);
    else
      SetYValueUnit("");
    DrawFigureCurveEx(&dc, m_rcPlot, m_lTop, m_lBottom, m_nXPositions, m_prices, 0);
    if (old) dc.SelectObject(old);
  });
}

void CKorvixSectorChart::DrawQueryPriceLine(CDC* dc, const CRect& area) {
  if (m_nQueryIndex < 0 || m_nQueryIndex >= m_nPointCount) m_nQueryIndex = 0;
  dc->FillSolidRect(&area, SectorLayout(4));
  const int x = GetFirstTickPos() + static_cast<int>(GetXRatio() * m_nQueryIndex);
  DrawSpecialPosLine(dc, x, m_rcPlot.top, x, m_rcPlot.bottom, 0);
  const int h = m_nQueryFontHeight;
  CRect box(m_rcPlot.right - 4 * h, m_rcPlot.bottom - (3 * h + 6), m_rcPlot.right, m_rcPlot.bottom);
  dc->FillSolidRect(&box, SectorLayout(4));
  CFont* old = m_pQueryFont ? dc->SelectObject(m_pQueryFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  box.DeflateRect(2, 2);
  const size_t i = static_cast<size_t>(m_nQueryIndex);
  CString time, price;
  if (i < m_times.size()) VeskUtility::TimeFormatA(time, m_times[i], VeskUtility::TFT_HM);
  if (i < m_prices.size()) VeskUtility::PriceFormatA(price, m_prices[i], 6, 2, 100, 0);
  CRect line1(box.left, box.top, box.right, box.top + h);
  dc->SetTextColor(SectorColor(298));
  dc->DrawText(time, &line1, DT_RIGHT | DT_SINGLELINE);
  CRect line2(box.left, box.top + h, box.right, box.top + 2 * h);
  const bool rising = i == 0 || (i < m_prices.size() && m_prices[i] > m_prices[i - 1]);
  dc->SetTextColor(SectorColor(rising ? 318 : 306));
  dc->DrawText(price, &line2, DT_RIGHT | DT_SINGLELINE);
  if (old) dc->SelectObject(old);
}

void CKorvixSectorChart::ReDrawQueryLineChart(CDC* dc, const CRect& area) {
  DrawQueryPriceLine(dc, area);
  m_nQueryDirty = 0;
}

void CKorvixSectorChart::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (m_uSymbolID == kNoCommodity) {
    paint.FillSolidRect(&client, SectorColor(177));
    return;
  }
  CVeskMemDC dc(paint, &client);
  CDC layer;
  layer.CreateCompatibleDC(&dc);
  CopyLayer(dc, layer, m_bmpBaseLayer, client, SRCCOPY);
  CopyLayer(dc, layer, m_bmpDataLayer, client, SRCPAINT);
  if (m_nQueryDirty && !m_prices.empty() && GetXRatio() > 0) {
    DrawIntoLayer(*this, m_bmpQuery, client.Size(), [&](CDC& q) { ReDrawQueryLineChart(&q, client); });
  }
  if (m_nQueryActive && m_bmpQuery.GetSafeHandle()) {
    CBitmap* old = layer.SelectObject(&m_bmpQuery);
    dc.TransparentBlt(0, 0, client.Width(), client.Height(), &layer, 0, 0, client.Width(), client.Height(),
                      SectorLayout(4));
    layer.SelectObject(old);
  }
}

BOOL CKorvixSectorChart::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- query line ----

int CKorvixSectorChart::IndexAtX(int x) const {
  const double ratio = GetXRatio();
  if (ratio == 0) return -1;
  return static_cast<int>((x - GetFirstTickPos()) / ratio);
}

void CKorvixSectorChart::OnLButtonDown(UINT flags, CPoint point) {
  CKorvixControlWnd::OnLButtonDown(flags, point);
  if (!m_rcPlot.PtInRect(point) || m_nQueryActive) return;
  // Left of the first tick the division rounds towards zero; such a click is outside the series.
  if (point.x < GetFirstTickPos()) return;
  const int index = IndexAtX(point.x);
  if (index < 0 || index >= m_nPointCount) return;
  m_nQueryIndex = index;
  m_nQueryActive = 1;
  m_nQueryDirty = 1;
  Invalidate(FALSE);
}

void CKorvixSectorChart::OnMouseMove(UINT flags, CPoint point) {
  CKorvixControlWnd::OnMouseMove(flags, point);
  if (!m_nQueryActive || point.x == m_nLastMouseX) return;
  m_nLastMouseX = point.x;
  if (!m_nTrackingLeave) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&track);
    m_nTrackingLeave = 1;
  }
  if (!m_rcPlot.PtInRect(point)) return;
  const DWORD now = ::GetTickCount();
  if (now - m_dwLastQueryMove <= 10) return;
  m_dwLastQueryMove = now;
  int index = point.x < GetFirstTickPos() ? -1 : IndexAtX(point.x);
  if (index < 0 || index >= m_nPointCount) {
    if (point.x > GetEndTickPos())
      index = m_nPointCount - 1;
    else if (point.x < GetFirstTickPos())
      index = 0;
    else
      return;
  }
  m_nQueryIndex = index;
  m_nQueryDirty = 1;
  Invalidate(FALSE);
}

LRESULT CKorvixSectorChart::OnMouseLeave(WPARAM, LPARAM) {
  CancelQueryLine();
  return 0;
}

void CKorvixSectorChart::CancelQueryLine() {
  m_nTrackingLeave = 0;
  m_nQueryActive = 0;
  if (m_uSymbolID != kNoCommodity && GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixSectorChart::OnQueryLineMsg(int senderId, int index) {
  if (GetSafeHwnd() && senderId == GetDlgCtrlID()) return;
  m_nQueryIndex = index;
  m_nQueryActive = index >= 0 ? 1 : 0;
  m_nQueryDirty = 1;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- data ----

void CKorvixSectorChart::RedrawTitleCell(SectorField field) {
  if (m_rcTitle.IsRectEmpty() || !GetSafeHwnd()) return;
  CClientDC dc(this);
  m_title.UpdateFieldClass(&dc, field);
}

LRESULT CKorvixSectorChart::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (m_uSymbolID == kNoCommodity) return 0;
  const int group = DataTriggerGroup(lParam);
  const uint32_t mask = DataTriggerMask(lParam);
  if (group == VeskDataGroup::eCommonPriceVolumeData) {
    uint8_t orders[32];
    const uint8_t n = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
    using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
    for (uint8_t k = 0; k < n; ++k) {
      switch (orders[k]) {
        case Board::TradePrice: RedrawTitleCell(kSectorPrice); break;
        case Board::DiffPrice: RedrawTitleCell(kSectorChange); break;
        case Board::DiffPercent: RedrawTitleCell(kSectorPercent); break;
        case Board::TradeValue: RedrawTitleCell(kSectorValue); break;
        default: break;
      }
    }
  } else if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(static_cast<UINT>(wParam), VeskDataGroup::eCommonPassivatePriceVolumeData));
    if (passive && static_cast<UINT>(wParam) == m_uSymbolID) {
      LONG reference = 0;
      {
        VeskDataGroup::CBaseDataLock lock(passive);
        reference = passive->RefPrice;
      }
      if (reference > 0 && reference != m_lRefPrice) {
        m_lRefPrice = reference;
        if (m_nRefFromFirst) {
          m_nRefFromFirst = 0;
          GetTWTNoData();
          DrawDataChart(m_rcChart);
          Invalidate(FALSE);
        }
      }
    }
  } else if (group == VeskDataGroup::eCommonAskBidPriceVolumeData) {
    GetTWTNoData();
    DrawDataChart(m_rcChart);
    Invalidate(FALSE);
  }
  return 1;
}

LRESULT CKorvixSectorChart::OnColorChanged(WPARAM, LPARAM) {
  if (CVeskPalette* palette = SectorPalette()) {
    SetUpCurveColor(Gdiplus::Color(palette->GetARGB(4)));
    SetDownCurveColor(Gdiplus::Color(palette->GetARGB(8)));
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
  return 1;
}

// =================================================================================================
// CKorvixSectorChartInfo

BEGIN_MESSAGE_MAP(CKorvixSectorChartInfo, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixSectorChartInfo::CKorvixSectorChartInfo() : m_lineFont(this, true, true) { SectorWindowClass(); }

CKorvixSectorChartInfo::~CKorvixSectorChartInfo() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixSectorChartInfo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(SectorWindowClass(), "KorvixSectorChartInfo", style, rect, parent, id);
}

void CKorvixSectorChartInfo::SetCell(CVeskDisplay& grid, unsigned long row, unsigned long column, const CString& text,
                                     COLORREF color) {
  grid.SetString(row, column, text);
  grid.SetFieldTextColor(row, column, color);
}

int CKorvixSectorChartInfo::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_crSell = SectorColor(306);
  m_crBuy = SectorColor(318);
  m_crHeading = SectorColor(324);
  m_crValue = SectorColor(298);
  struct SGridShape {
    unsigned long rows, cols;
    unsigned long widths[7];
  };
  const SGridShape shapes[4] = {{1, 6, {6, 8, 8, 3, 7, 2}},
                                {1, 7, {6, 8, 3, 5, 4, 6, 2}},
                                {3, 7, {3, 3, 8, 3, 8, 3, 8}},
                                {2, 7, {5, 5, 8, 5, 8, 6, 8}}};
  for (int g = 0; g < 4; ++g) {
    CVeskDisplay& grid = m_grids[g];
    grid.SetFiledSize(shapes[g].rows, shapes[g].cols, TRUE);
    grid.SetPercentage(shapes[g].widths, shapes[g].cols);
    grid.SetBackGroundColor(SectorColor(177));
    for (unsigned long r = 0; r < shapes[g].rows; ++r)
      for (unsigned long c = 0; c < shapes[g].cols; ++c) {
        grid.SetFieldDrawTextStyle(r, c, c == 0 ? DT_LEFT | DT_SINGLELINE | DT_VCENTER
                                                : DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        grid.SetFieldTextColor(r, c, m_crValue);
      }
  }
  SetCell(m_grids[0], 0, 0, "加權指數", m_crHeading);
  SetCell(m_grids[0], 0, 3, "總值", m_crHeading);
  SetCell(m_grids[0], 0, 5, "億", m_crHeading);
  SetCell(m_grids[1], 0, 0, "領先指標", m_crHeading);
  SetCell(m_grids[1], 0, 2, "差", m_crHeading);
  SetCell(m_grids[1], 0, 4, "預估值", m_crHeading);
  SetCell(m_grids[1], 0, 6, "億", m_crHeading);
  const char* const firsts[3] = {"張數", "筆數", "均值"};
  for (unsigned long r = 0; r < 3; ++r) {
    SetCell(m_grids[2], r, 0, firsts[r], m_crHeading);
    SetCell(m_grids[2], r, 1, "買", m_crBuy);
    SetCell(m_grids[2], r, 3, "賣", m_crSell);
    SetCell(m_grids[2], r, 5, "成", m_crHeading);
  }
  SetCell(m_grids[3], 0, 0, "家數", m_crHeading);
  SetCell(m_grids[3], 0, 1, "漲停", m_crBuy);
  SetCell(m_grids[3], 0, 3, "上漲", m_crBuy);
  SetCell(m_grids[3], 0, 5, "平盤", m_crHeading);
  SetCell(m_grids[3], 1, 1, "跌停", m_crSell);
  SetCell(m_grids[3], 1, 3, "下跌", m_crSell);
  SetCell(m_grids[3], 1, 5, "未成交", m_crValue);
  return 0;
}

void CKorvixSectorChartInfo::SetGridFont(CFont* font) {
  for (CVeskDisplay& grid : m_grids) grid.SetFont(font);
}

void CKorvixSectorChartInfo::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  SetGridFont(m_lineFont.GetLevelFont(fonts ? fonts->ConvertLevelToSize(CLineFont::KorvixFontLevel0) : 12));
}

LRESULT CKorvixSectorChartInfo::OnSetFontMessage(WPARAM wParam, LPARAM) {
  // The grids keep the font past this message: take the window's own level font of that height.
  LOGFONTA lf{};
  CFont* passed = wParam ? CFont::FromHandle(reinterpret_cast<HFONT>(wParam)) : nullptr;
  if (passed && passed->GetLogFont(&lf)) SetGridFont(m_lineFont.GetLevelFont(std::abs(static_cast<int>(lf.lfHeight))));
  return 0;
}

BOOL CKorvixSectorChartInfo::SetMarketGroup(int marketType) {
  if (marketType == m_nMarketGroup) return TRUE;
  UnregisterCommodityID();
  const UINT index = VeskDataLib::GetMarketIndexCommodityID(marketType == eMarketOTCI || marketType == eMarketOTC ? 2 : 1);
  m_nMarketGroup = marketType;
  CKorvixControlWnd::SetCommodityID(index);
  RegisterCommodityID();
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CKorvixSectorChartInfo::SetCommodityID(UINT commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  return SetMarketGroup(commodity->GetType());
}

namespace {
const VeskDataGroup::EDataGroupType kSectorInfoGroups[5] = {
    VeskDataGroup::eMarketEntrustData, VeskDataGroup::eMarketPriceStatusCount, VeskDataGroup::eMarketBidAskCommonData,
    VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eSectorForeIndicatorData};
}

BOOL CKorvixSectorChartInfo::RegisterCommodityID() {
  if (m_uCommodityID == kNoCommodity) return FALSE;
  for (auto group : kSectorInfoGroups) VeskDataLib::RegisterTrigger(m_hWnd, m_uCommodityID, group);
  m_nRegistered = 1;
  return TRUE;
}

BOOL CKorvixSectorChartInfo::UnregisterCommodityID() {
  if (m_uCommodityID == kNoCommodity) return FALSE;
  m_nRegistered = 0;
  m_nMarketGroup = 0;
  for (auto group : kSectorInfoGroups) VeskDataLib::UnregisterTrigger(m_hWnd, m_uCommodityID, group);
  m_lBidOrders = m_lAskOrders = m_lDealOrders = m_lBidVolume = m_lAskVolume = m_lDealVolume = 0;
  m_lChange = 0;
  return TRUE;
}

void CKorvixSectorChartInfo::OnDestroy() {
  UnregisterCommodityID();
  CKorvixControlWnd::OnDestroy();
}

CString CKorvixSectorChartInfo::GetCellText(int grid, unsigned long row, unsigned long column) const {
  CString text;
  if (grid >= 0 && grid < 4) m_grids[grid].GetString(row, column, text);
  return text;
}

COLORREF CKorvixSectorChartInfo::GetCellColor(int grid, unsigned long row, unsigned long column) const {
  return grid >= 0 && grid < 4 ? m_grids[grid].GetFieldTextColor(row, column) : 0;
}

void CKorvixSectorChartInfo::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    dc.FillSolidRect(&client, SectorColor(177));
    if (m_uCommodityID == kNoCommodity || !m_nRegistered) return;
    const int row = client.Height() / 7;
    const int rows[4] = {1, 1, 3, 2};
    int top = client.top;
    for (int g = 0; g < 4; ++g) {
      const CRect area(client.left, top, client.right, top + row * rows[g]);
      m_grids[g].DrawDC(&dc, &area);
      top = area.bottom;
    }
  });
}

BOOL CKorvixSectorChartInfo::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixSectorChartInfo::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const int group = DataTriggerGroup(lParam);
  const uint32_t mask = DataTriggerMask(lParam);
  const UINT id = static_cast<UINT>(wParam);
  if (group == VeskDataGroup::eCommonPriceVolumeData || group == VeskDataGroup::eMarketEntrustData ||
      group == VeskDataGroup::eMarketPriceStatusCount || group == VeskDataGroup::eSectorForeIndicatorData ||
      group == VeskDataGroup::eMarketBidAskCommonData) {
    const VeskDataGroup::CBaseData* data =
        VeskDataLib::GetCommodityGroupData_(id, static_cast<VeskDataGroup::EDataGroupType>(group));
    if (data) {
      VeskDataGroup::CBaseDataLock lock(data);
      switch (group) {
        case VeskDataGroup::eCommonPriceVolumeData:
          if (id == m_uCommodityID) UpdateCommonPriceVolumeData(data);
          break;
        case VeskDataGroup::eMarketEntrustData: UpdateMarketEntrustData(data, mask); break;
        case VeskDataGroup::eMarketPriceStatusCount: UpdateMarketPriceStatusCount(data); break;
        case VeskDataGroup::eSectorForeIndicatorData: UpdateSectorForeIndicatorData(data); break;
        default: UpdateMarketPredictValue(data, mask); break;
      }
    }
  }
  if (m_nRegistered && GetSafeHwnd()) Invalidate(FALSE);
  return 0;
}

void CKorvixSectorChartInfo::UpdateCommonPriceVolumeData(const VeskDataGroup::CBaseData* data) {
  const auto* pv = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodityID);
  if (!pv || !commodity) return;
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(pv->TradePrice), static_cast<DWORD>(pv->PriceStatus),
                            commodity->GetDot(), commodity->GetDivisor(), 0);
  m_grids[0].SetString(0, 1, text);
  if (!SectorIsSentinel(pv->DiffPrice)) {
    const bool down = pv->PriceStatus == 4 || pv->PriceStatus == 5;
    m_lChange = down ? -std::abs(static_cast<LONG>(pv->DiffPrice)) : pv->DiffPrice;
    VeskUtility::DiffPriceFormatA(text, pv->DiffPrice, static_cast<DWORD>(pv->PriceStatus), commodity->GetDot(),
                                  commodity->GetDivisor(), 0);
    const COLORREF color = pv->PriceStatus == 1 || pv->PriceStatus == 2   ? m_crBuy
                           : pv->PriceStatus == 4 || pv->PriceStatus == 5 ? m_crSell
                                                                          : m_crValue;
    SetCell(m_grids[0], 0, 2, text, color);
  }
  VeskUtility::NumberFormatA(text, static_cast<int64_t>(pv->TradeValue), commodity->GetDot(),
                             static_cast<int64_t>(commodity->GetDivisor()), 0);
  m_grids[0].SetString(0, 4, text);
}

void CKorvixSectorChartInfo::UpdateAverage(LONG volume, LONG orders, unsigned long column) {
  if (volume == 0 || orders == 0) return;
  CString text;
  text.Format("%.2f", static_cast<double>(volume) / orders);
  m_grids[2].SetString(2, column, text);
}

void CKorvixSectorChartInfo::UpdateMarketEntrustData(const VeskDataGroup::CBaseData* data, uint32_t mask) {
  const auto* entrust = dynamic_cast<const VeskDataGroup::CMarketEntrustData*>(data);
  if (!entrust) return;
  struct SEntrustCell {
    uint8_t column;
    LONG value;
    LONG* stored;
    unsigned long row, cell;
  };
  const SEntrustCell cells[6] = {{0, entrust->DealOrders, &m_lDealOrders, 1, 6},
                                 {1, entrust->DealVolumes, &m_lDealVolume, 0, 6},
                                 {2, entrust->BidOrders, &m_lBidOrders, 1, 2},
                                 {3, entrust->AskOrders, &m_lAskOrders, 1, 4},
                                 {4, entrust->BidVolume, &m_lBidVolume, 0, 2},
                                 {5, entrust->AskVolume, &m_lAskVolume, 0, 4}};
  for (const SEntrustCell& c : cells) {
    if (!(mask & VeskDataGroup::OrderToMask(c.column))) continue;
    CString text;
    VeskUtility::VolumeFormatA(text, c.value, 0);
    m_grids[2].SetString(c.row, c.cell, text);
    *c.stored = c.value;
    UpdateAverage(m_lBidVolume, m_lBidOrders, 2);
    UpdateAverage(m_lAskVolume, m_lAskOrders, 4);
    UpdateAverage(m_lDealVolume, m_lDealOrders, 6);
  }
}

void CKorvixSectorChartInfo::UpdateMarketPriceStatusCount(const VeskDataGroup::CBaseData* data) {
  const auto* counts = dynamic_cast<const VeskDataGroup::CMarketPriceStatusCount*>(data);
  if (!counts) return;
  const LONG values[6] = {counts->CeilingCount, counts->RisesCount, counts->UnChgCount,
                          counts->FloorCount,   counts->FallsCount, counts->NonDealCount};
  for (int i = 0; i < 6; ++i) {
    CString text;
    text.Format("%d ", static_cast<int>(values[i]));
    m_grids[3].SetString(static_cast<unsigned long>(i / 3), static_cast<unsigned long>(2 + 2 * (i % 3)), text);
  }
}

void CKorvixSectorChartInfo::UpdateSectorForeIndicatorData(const VeskDataGroup::CBaseData* data) {
  const auto* fore = dynamic_cast<const VeskDataGroup::CSectorForeIndicatorData*>(data);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodityID);
  if (!fore || !commodity) return;
  if (SectorIsSentinel(fore->ForeIndicator)) {
    m_grids[1].SetString(0, 1, CString("-"));
    m_grids[1].SetString(0, 3, CString("-"));
    return;
  }
  CVeskPalette* palette = SectorPalette();
  CString text;
  VeskUtility::DiffPriceFormatA(text, fore->DiffForeIndicator, static_cast<DWORD>(fore->DiffForeIndicatorStatus),
                                commodity->GetDot(), commodity->GetDivisor(), 0);
  SetCell(m_grids[1], 0, 3, text,
          palette ? palette->GetPriceStatusFgColor(static_cast<uint32_t>(fore->DiffForeIndicatorStatus)) : 0);
  const LONG difference = std::abs(static_cast<LONG>(fore->DiffForeIndicator));
  const LONG value = (fore->DiffForeIndicatorStatus == 2 ? difference : -difference) + m_lChange;
  const DWORD status = value > 0 ? 2 : value == 0 ? 3 : 4;
  VeskUtility::DiffPriceFormatA(text, value, status, commodity->GetDot(), commodity->GetDivisor(), 0);
  SetCell(m_grids[1], 0, 1, text, palette ? palette->GetPriceStatusFgColor(status) : 0);
}

void CKorvixSectorChartInfo::UpdateMarketPredictValue(const VeskDataGroup::CBaseData* data, uint32_t mask) {
  const auto* bidAsk = dynamic_cast<const VeskDataGroup::CMarketBidAskCommonData*>(data);
  if (!bidAsk || !(mask & VeskDataGroup::OrderToMask(6))) return;
  CString text;
  VeskUtility::NumberFormatA(text, static_cast<LONG>(bidAsk->PredictValue), 2, 100, 0);
  m_grids[1].SetString(0, 5, text);
}

// =================================================================================================
// CKorvixSectorChartCtrl

BEGIN_MESSAGE_MAP(CKorvixSectorChartCtrl, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixSectorChartCtrl::CKorvixSectorChartCtrl() : m_lineFont(this, true, true) { SectorWindowClass(); }

CKorvixSectorChartCtrl::~CKorvixSectorChartCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixSectorChartCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(SectorWindowClass(), "KorvixSectorChartCtrl", style, rect, parent, id);
}

int CKorvixSectorChartCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(kSectorChartId));
  m_chart.ShowYGridText(1, 0);
  m_chart.ShowTitleInfo(0);
  m_chart.SetTickUnit(m_nTickUnit, 0);
  m_chart.ShowYGridText(0, 1);
  m_info.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(kSectorInfoId));
  return 0;
}

BOOL CKorvixSectorChartCtrl::SetMarketType(int marketType) {
  const bool otc = marketType == eMarketOTCI || marketType == eMarketOTC;
  m_nMarketType = otc ? 2 : 1;
  m_chart.SetSymbol(otc ? "^OTCWEI" : "^TSEWEI");
  m_info.SetMarketGroup(m_nMarketType);
  return TRUE;
}

BOOL CKorvixSectorChartCtrl::SetCommodityID(UINT commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  if (!VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID() && commodity->GetType() == m_nMarketType)
    return TRUE;
  return SetMarketType(commodity->GetType());
}

void CKorvixSectorChartCtrl::SetTickUnit(int seconds, int redraw) {
  m_nTickUnit = seconds;
  m_chart.SetTickUnit(seconds, redraw);
}

void CKorvixSectorChartCtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  const int third = cy / 3;
  if (m_chart.GetSafeHwnd()) m_chart.MoveWindow(0, 0, cx, third, TRUE);
  if (m_info.GetSafeHwnd()) m_info.MoveWindow(0, third, cx, cy - third, TRUE);
}

void CKorvixSectorChartCtrl::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    dc.FillSolidRect(&client, SectorColor(177));
  });
}

BOOL CKorvixSectorChartCtrl::OnEraseBkgnd(CDC*) { return TRUE; }
