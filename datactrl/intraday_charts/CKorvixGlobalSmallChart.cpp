#include "CKorvixGlobalSmallChart.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "CommodityTradingHelper.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskLayoutColorConvert.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

IMPLEMENT_DYNAMIC(CKorvixGlobalSmallChart, CKorvixPVSmallINTCtrl)

BEGIN_MESSAGE_MAP(CKorvixGlobalSmallChart, CKorvixPVSmallINTCtrl)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kTitleCells = 4;
constexpr int kQuoteCells = 3;
using enumFieldType = CVeskFieldsClass::enumFieldType;
const enumFieldType kQuoteFields[kQuoteCells] = {VeskFieldId::PriceVolume::TradePrice,
                                                 VeskFieldId::PriceVolume::DiffPrice,
                                                 VeskFieldId::PriceVolume::DiffPercent};

CVeskPalette* TitledPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF TitledColor(uint32_t entry) { return TitledPalette() ? TitledPalette()->GetColor(entry) : RGB(255, 255, 255); }
COLORREF TitledLayout(uint32_t item) { return TitledPalette() ? TitledPalette()->GetLayoutColor(item) : RGB(0, 0, 0); }

CVeskPriceVolumeChart::SPolicy TitledPolicy(CVeskPriceVolumeChart::SPolicy policy) {
  policy.windowName = "KorvixGlobalSmallChart";
  policy.nameLabel = false;
  policy.anyMarket = true;
  return policy;
}

}  // namespace

CKorvixGlobalSmallChart::CKorvixGlobalSmallChart() : CKorvixPVSmallINTCtrl(TitledPolicy(SmallINTPolicy())) {
  m_eRangeScale = eLimitRange;
}

CKorvixGlobalSmallChart::~CKorvixGlobalSmallChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixGlobalSmallChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixPVSmallINTCtrl::OnCreate(create) == -1) return -1;
  m_eRangeScale = eLimitRange;  // the page sets the scale; no setting is read
  m_PriceChart.SetOverDrawLine(TRUE);
  CFont* font = m_LineFont.GetLevelFont(static_cast<unsigned>(m_nTitleFontLevel));

  m_TitleDisplay.SetFiledSize(1, kTitleCells, TRUE);
  const unsigned long titleShares[kTitleCells] = {5, 3, 2, 1};
  m_TitleDisplay.SetPercentage(titleShares, kTitleCells);
  const uint32_t titleColors[kTitleCells] = {182, 338, 298, 306};
  const DWORD titleAlign[kTitleCells] = {DT_LEFT, DT_RIGHT, DT_CENTER, DT_CENTER};
  for (int i = 0; i < kTitleCells; ++i) {
    m_TitleDisplay.SetFieldTextColor(0, i, TitledColor(titleColors[i]));
    m_TitleDisplay.SetFieldDrawTextStyle(0, i, titleAlign[i] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  m_TitleDisplay.SetGridLineColor(TitledLayout(4));
  m_TitleDisplay.ShowGridLine(FALSE);
  m_TitleDisplay.SetFont(font);

  m_QuoteDisplay.SetFiledSize(1, kQuoteCells, TRUE);
  const unsigned long quoteShares[kQuoteCells] = {5, 4, 3};
  m_QuoteDisplay.SetPercentage(quoteShares, kQuoteCells);
  const DWORD quoteAlign[kQuoteCells] = {DT_CENTER, DT_RIGHT, DT_RIGHT};
  for (int i = 0; i < kQuoteCells; ++i) {
    m_QuoteDisplay.SetFieldClassType(0, i, kQuoteFields[i]);
    m_QuoteDisplay.SetFieldDrawTextStyle(0, i, quoteAlign[i] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  m_QuoteDisplay.SetBackGroundColor(TitledColor(177));
  m_QuoteDisplay.SetGridLineColor(TitledColor(177));
  m_QuoteDisplay.ShowGridLine(TRUE);
  m_QuoteDisplay.SetFont(font);

  if (m_ToolTip.Create(this, 0)) {
    if (m_ToolTip.GetToolCount() == 0) m_ToolTip.AddTool(this, "");
    if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
      m_ToolTip.SetFont(fonts->GetSmallFont());
    m_ToolTip.SetMaxTipWidth(150);  // the two-line tip wraps at its line break
    m_ToolTip.Activate(TRUE);
  }
  return 0;
}

// ---- commodity ----

BOOL CKorvixGlobalSmallChart::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  if (commodityId != Item(0).dwCommodityID) ShowDataSource(commodityId);
  m_QuoteDisplay.SetCommodityID(commodityId);
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

// Every market is shown, so the cell is always ready; the base window keeps its identifier.
void CKorvixGlobalSmallChart::ShowDataSource(UINT commodityId) {
  m_bReady = FALSE;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  SetLeftCharCount(8);
  m_bReady = m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  SetTitleInfo(commodityId);
  if (IsValidCommodityID()) RedrawAtOnce();
}

void CKorvixGlobalSmallChart::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = StartRegistration(commodityId);
  if (!commodity) return;
  SCurveItem& item = m_vecCurveItem[0];
  LONG open = 0, close = 0;
  if (item.eMarketType == 23) {
    QueryINTSession(item, open, close);
  } else if (CommodityHelper::GetProductOpenTime(commodity, open)) {
    CommodityHelper::GetProductCloseTime(commodity, close);
    item.lMergeStartTime = open;
  }
  ApplySession(item, open, close);
  const HWND wnd = GetSafeHwnd();
  VeskDataLib::RegisterTrigger(wnd, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(wnd, commodityId, VeskDataGroup::eCommonAskBidPriceVolumeData);
  VeskDataLib::RegisterTrigger(wnd, commodityId, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(wnd, commodityId, VeskDataGroup::eCommodityWarningData);
  SetMarketParameter(item.lOpenTime, item.lCloseTime, TRUE);
  if (m_bFixRangeScale) {
    SetPriceRangeScale(m_eRangeScale);
  } else if (item.bAssignPrice) {
    SetPriceRangeScale(eDayRange);
  } else {
    m_eRangeScale = eLimitRange;
    ColourRangeTexts(m_eRangeScale);
    m_bReloadData = m_bRedrawData = TRUE;
    if (IsValidCommodityID()) RedrawAtOnce();
  }
}

void CKorvixGlobalSmallChart::UnregisterTrigger() {
  const SCurveItem& item = Item(0);
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  const HWND wnd = GetSafeHwnd();
  VeskDataLib::UnregisterTrigger(wnd, item.dwCommodityID, VeskDataGroup::eCommonAskBidPriceVolumeData);
  VeskDataLib::UnregisterTrigger(wnd, item.dwCommodityID, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(wnd, item.dwCommodityID, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::UnregisterTrigger(wnd, item.dwCommodityID, VeskDataGroup::eCommodityWarningData);
  // The item keeps its identifier: an unknown next commodity leaves the last one drawn.
}

void CKorvixGlobalSmallChart::UpdatePassivateData(size_t index) {
  CKorvixPVSmallINTCtrl::UpdatePassivateData(index);
  if (index >= m_vecCurveItem.size()) return;
  SCurveItem& item = m_vecCurveItem[index];
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(item.dwCommodityID);
  if (!commodity) return;
  if (CommodityHelper::IsNewStock(commodity) || item.eMarketType == 11 || item.eMarketType == 14) {
    EstimateLimits(item.lRefPrice, 1035, 965, item.lCeilingPrice, item.lFloorPrice);
    item.bAssignPrice = TRUE;
  }
}

LONG CKorvixGlobalSmallChart::DisplayTime(LONG packed) const {
  return Item(0).eMarketType == 23 ? GetINTOffsetTime(packed) : packed;
}

const VeskDataGroup::CVeskDataMergeCommonAskBidPriceVolumeData* CKorvixGlobalSmallChart::Merge(
    const VeskDataGroup::CCommonAskBidPriceVolumeData& record, const SCurveItem& item) const {
  if (item.eMarketType == 23) return record.GetINTMergeData(item.lMergeStartTime, m_lDayEndTime, 60, -1);
  return record.GetMergeData(item.lMergeStartTime, m_lDayEndTime, 60, -1);
}

void CKorvixGlobalSmallChart::GetPriceVolumeData() {
  if (!m_bReady || !VeskDataLib::QueryCommodity(Item(0).dwCommodityID)) return;
  CKorvixPVSmallINTCtrl::GetPriceVolumeData();
  const auto& points = Item(0).vecPrice;
  const LONG last = points.empty() ? m_lStartTime : points.back().lTime;
  CString time;
  time.Format("%02u:%02u", static_cast<unsigned>((last >> 16) & 0xFF), static_cast<unsigned>((last >> 8) & 0xFF));
  m_TitleDisplay.SetString(0, 2, time);
  m_TitleDisplay.SetString(0, 3, m_eRangeScale == eDayRange ? CString("頂") : CString("漲"));
}

// ---- title and tooltip ----

void CKorvixGlobalSmallChart::SetTitleInfo(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  COLORREF text = 0, background = 0;
  CommodityHelper::GetCommodityColor(commodity, text, background, 0);
  m_TitleDisplay.SetFieldTextColor(0, 0, text);
  m_TitleDisplay.SetFieldBkColor(0, 0, background);
  const CString shown = m_bShowName ? CString(commodity->GetName()) : CommodityHelper::GetDisplaySymbol(commodity);
  CString title;
  title.Format(CommodityHelper::IsStopBusiness(commodity) ? "%s(休)" : "%s", shown.GetString());
  m_TitleDisplay.SetString(0, 0, title);
  LONG date = 0;
  int intDate = 0;
  if (commodity->GetType() == 23) {
    if (VeskDataLib::QueryINTProfile(commodityId, 0, &intDate)) date = intDate;
  } else {
    VeskDataLib::QueryMarketProfile(commodity->GetType(), 0, &date);
  }
  CString day;
  day.Format("%02d/%02d", static_cast<int>((date >> 8) & 0xFF), static_cast<int>(date & 0xFF));
  m_TitleDisplay.SetString(0, 1, day);
}

void CKorvixGlobalSmallChart::ChangeTitalInfo(UINT commodityId, BOOL showName) {
  m_bShowName = showName;
  SetTitleInfo(commodityId);
}

CString CKorvixGlobalSmallChart::GetTitleText(int cell) const {
  CString text;
  if (cell >= 0 && cell < kTitleCells) m_TitleDisplay.GetString(0, static_cast<unsigned long>(cell), text);
  return text;
}

BOOL CKorvixGlobalSmallChart::ChangeNameOrID(CString title) {
  const int rest = title.Find("休");
  if (rest >= 1) title = title.Left(rest - 1);  // the title without "(休)"
  const UINT id = VeskDataLib::QueryCommodityIDByAny(title.GetString());
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return FALSE;
  const CString other = m_bShowName ? CommodityHelper::GetDisplaySymbol(commodity) : CString(commodity->GetName());
  m_strToolTip.Format(CommodityHelper::IsStopBusiness(commodity) ? "%s \n%s(休)" : "%s \n%s", "前往走勢圖頁面",
                      other.GetString());
  return TRUE;
}

CRect CKorvixGlobalSmallChart::GetTitleCellRect(int cell) const {
  CRect cellRect;  // laid out by the last paint of the title
  if (cell >= 0 && cell < kTitleCells) m_TitleDisplay.GetFieldRect(0, static_cast<unsigned long>(cell), cellRect);
  return cellRect;
}

BOOL CKorvixGlobalSmallChart::PreTranslateMessage(MSG* msg) {
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(msg);
  return CKorvixPVSmallINTCtrl::PreTranslateMessage(msg);
}

void CKorvixGlobalSmallChart::OnMouseMove(UINT flags, CPoint point) {
  CString tip;
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.GetText(tip, this);
  ChangeNameOrID(GetTitleText(0));
  const CString wanted = m_strToolTip;
  if (GetTitleCellRect(0).PtInRect(point)) {
    if (tip != wanted && m_ToolTip.GetSafeHwnd()) m_ToolTip.UpdateTipText(wanted.GetString(), this);
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.Activate(TRUE);
  } else {
    if (!tip.IsEmpty() && m_ToolTip.GetSafeHwnd()) m_ToolTip.UpdateTipText("", this);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.Activate(FALSE);
  }
  CKorvixPVSmallINTCtrl::OnMouseMove(flags, point);
}

void CKorvixGlobalSmallChart::OnLButtonDown(UINT, CPoint point) {
  if (!GetTitleCellRect(0).PtInRect(point)) return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_KORVIX_CHART_TITLE_CLICK, static_cast<WPARAM>(Item(0).dwCommodityID), 0);
}

// ---- data ----

LRESULT CKorvixGlobalSmallChart::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  if (!IsValidCommodityID() || id != Item(0).dwCommodityID || !VeskDataLib::QueryCommodity(id)) return 0;
  const int group = DataTriggerGroup(lParam);
  if (group == VeskDataGroup::eCommonPassivatePriceVolumeData || group == VeskDataGroup::eCommodityWarningData) {
    SetTitleInfo(id);
    UpdatePassivateData(0);
    if (m_bFixRangeScale) {
      SetPriceRangeScale(m_eRangeScale);
    } else {
      m_eRangeScale = Item(0).bAssignPrice ? eDayRange : eLimitRange;
      ColourRangeTexts(m_eRangeScale);
    }
    m_bReloadData = m_bRedrawData = TRUE;
    RedrawAtOnce();
    return 1;
  }
  if (!m_bReady) return 0;
  if (group == VeskDataGroup::eCommonAskBidPriceVolumeData) {
    m_bReloadData = m_bRedrawData = TRUE;
    UpdateChart();
  } else if (group == VeskDataGroup::eCommonPriceVolumeData && m_QuoteDisplay.IsValidCommodityID()) {
    // Only the three quote cells change: drawn at once, the chart is not repainted.
    CClientDC dc(this);
    for (const enumFieldType field : kQuoteFields)
      if (m_QuoteDisplay.IsRegisteredFieldClassType(field)) m_QuoteDisplay.UpdateFieldClass(&dc, field);
  }
  return 1;
}

// ---- layout and drawing ----

void CKorvixGlobalSmallChart::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  CRect client;
  GetClientRect(&client);
  m_nRowHeight = client.Height() > 249 ? client.Height() / 11 : 26;
  // Nine tenths of the row, but no more than the cell a row's text box holds: the band is a pixel
  // short of the row and its cells write a pixel inside their edge lines.
  m_nTitleFontLevel = std::min(m_nRowHeight * 9 / 10, m_nRowHeight - 5);
  CFont* font = m_LineFont.GetLevelFont(static_cast<unsigned>(m_nTitleFontLevel));
  m_TitleDisplay.SetFont(font);
  m_QuoteDisplay.SetFont(font);
  CKorvixPVSmallINTCtrl::OnSize(type, cx, cy);  // widths, margins and the layers
}

void CKorvixGlobalSmallChart::ReSetBmpDeflate() {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const LONG w = fonts ? fonts->GetSmallUnitWidth() : 6, h = fonts ? fonts->GetSmallUnitHeight() : 12;
  m_nLeftMargin = m_nLeftCharCount * w;
  m_nRightMargin = w + 2;
  m_nTopMargin = h + m_nRowHeight * 3 / 4;
  m_nBottomMargin = h + m_nRowHeight;
  m_PriceChart.SetFontSize(h, w);
  m_VolumeChart.SetFontSize(h, w);
}

void CKorvixGlobalSmallChart::Layout(const CRect& client, CRect& price, CRect& volume) const {
  price = client;  // not split: the bars fill the lower half under the same grid
  volume = CRect(client.left, client.top + client.Height() / 2, client.right, client.bottom);
}

void CKorvixGlobalSmallChart::SetChartColors() {
  CKorvixPVSmallINTCtrl::SetChartColors();
  const COLORREF xLine = VeskLayoutColorConvert::GetXLineColor();
  m_PriceChart.SetMidYLinePen(PS_SOLID, 1, TitledColor(316));
  m_PriceChart.SetAxisPen(PS_SOLID, 3, xLine);
  m_PriceChart.SetSpecialPosLinePen(1, 0, 2, xLine);
}

void CKorvixGlobalSmallChart::DrawBaseChart(CDC& dc, const CRect& rect) {
  dc.FillSolidRect(&rect, TitledLayout(4));
  CRect grid(rect.left + m_nLeftMargin, rect.top + m_nTopMargin, rect.right - m_nRightMargin,
             rect.bottom - m_nBottomMargin);
  if (grid.IsRectEmpty()) return;
  dc.FillSolidRect(&grid, TitledLayout(4));
  m_PriceChart.DrawXGridByTime(&dc, grid, m_lEndTime, m_lStartTime, m_vecTimeGrid, 0, 0, CVeskBaseChart::TICK_MINUTE);
  m_VolumeChart.DrawXGridByTime(&dc, grid, m_lEndTime, m_lStartTime, m_vecTimeGrid, 0, 0, CVeskBaseChart::TICK_MINUTE);
  m_PriceChart.DrawLeftBottomAxis(&dc, grid);
  m_PriceChart.SetOffsetMinTick(m_nOffsetMinTick);
  m_VolumeChart.SetOffsetMinTick(m_nOffsetMinTick);
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  m_VolumeChart.DrawXGridTextByTime(&dc, grid, m_lEndTime, m_lStartTime, 0, CVeskBaseChart::TICK_MINUTE);
  if (old) dc.SelectObject(old);
  m_nOpenX = m_VolumeChart.GetXPosByTime(grid, m_lEndTime, m_lStartTime, Item(0).lOpenTime, CVeskBaseChart::TICK_MINUTE, 0);
  m_nCloseX = m_VolumeChart.GetXPosByTime(grid, m_lEndTime, m_lStartTime, Item(0).lCloseTime, CVeskBaseChart::TICK_MINUTE, 0);
  m_dXStep = m_VolumeChart.GetTickXPosStep();
}

void CKorvixGlobalSmallChart::DrawVolumeChart(CDC& dc, const CRect& volume) {
  CRect inner(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin, volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty() || m_vecVolume.empty()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  inner.top += (inner.Height() / m_nVolumeGridCount) / 2;
  m_VolumeChart.DrawTickVolume(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  if (old) dc.SelectObject(old);
}

void CKorvixGlobalSmallChart::DrawPriceChart(CDC& dc, const CRect& price) {
  CRect inner(price.left + m_nLeftMargin, price.top + m_nTopMargin, price.right - m_nRightMargin,
              price.bottom - m_nBottomMargin);
  m_rcPriceArea = inner;
  if (inner.IsRectEmpty() || (m_lDisplayMax == 0 && m_lDisplayRef == 0 && m_lDisplayMin == 0)) return;
  if (AwaitsReference()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  GetReasonablePricesData(GridStepsForHeight(price.Height()));
  DrawGridPrices(dc, inner, kNoCommodity);
  if (m_nSessionMinutes > 0)  // no high/low labels in a titled cell
    m_PriceChart.DrawTickPrice(&dc, inner, Item(0).DrawRange(), Item(0).vecPrice, CVeskBaseChart::TICK_MINUTE, 1);
  if (old) dc.SelectObject(old);
}

void CKorvixGlobalSmallChart::OnPaint() {
  CPaintDC paint(this);
  CRect r;
  GetClientRect(&r);
  CVeskMemDC dc(paint, &r);
  const CRect title(r.left + 1, r.top, r.right - 1, r.top + m_nRowHeight - 1);
  const CRect quote(r.left + 1, r.bottom - m_nRowHeight, r.right - 1, r.bottom - 1);
  if (IsValidCommodityID()) {
    BindChart(dc, r);
    m_TitleDisplay.DrawDC(&dc, &title);
    m_QuoteDisplay.DrawDC(&dc, &quote);
  } else {
    const CRect chart(r.left, r.top + m_nRowHeight, r.right, r.bottom - m_nRowHeight);
    if (!chart.IsRectEmpty()) {
      if (!m_dcBase.GetSafeHdc()) m_dcBase.CreateCompatibleDC(&dc);
      if (!m_bmpBase.GetSafeHandle()) {
        m_bmpBase.CreateCompatibleBitmap(&dc, r.Width(), r.Height());
        CBitmap* previous = m_dcBase.SelectObject(&m_bmpBase);
        if (!m_pOldBase) m_pOldBase = previous;
      }
      if (m_bRedrawBase) {
        DrawBaseChart(m_dcBase, CRect(0, 0, chart.Width(), chart.Height()));
        m_bRedrawBase = FALSE;
      }
      dc.BitBlt(r.left, r.top, chart.Width(), chart.Height(), &m_dcBase, 0, 0, SRCCOPY);
    }
  }
  CRect edge = r;
  dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
}
