#include "CKorvixIntChart.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "CVeskFieldFactory.h"
#include "VeskFieldCellPainter.h"
#include "VeskFieldIds.h"
#include "VeskFieldsClass.h"
#include "QueryLineSteps.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

namespace {

COLORREF IntChartColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}
CKorvixFontHolder* IntChartFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

CVeskPriceVolumeChart::SPolicy IntChartPolicy(CVeskPriceVolumeChart::SPolicy policy) {
  policy.windowName = "KorvixIntChartCtrl";
  policy.queryReadoutBox = false;
  policy.crossLineNotice = false;
  return policy;
}

bool IntChartMarket(int market) { return market == 1 || market == 2 || market == 23; }

}  // namespace

// ======== the chart ========

CPoint CKorvixIntChartCtrl::s_ptLastMouse{-1, -1};

IMPLEMENT_DYNAMIC(CKorvixIntChartCtrl, CVeskPriceVolumeINTChart)

BEGIN_MESSAGE_MAP(CKorvixIntChartCtrl, CVeskPriceVolumeINTChart)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnStripDataTrigger)
  ON_MESSAGE(WM_VESK_QUERY_LINE, OnQueryLineMsg)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKorvixIntChartCtrl::CKorvixIntChartCtrl() : CVeskPriceVolumeINTChart(IntChartPolicy(InternationalPolicy())) {
  m_eRangeScale = eDayRange;
}

CKorvixIntChartCtrl::~CKorvixIntChartCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixIntChartCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeINTChart::OnCreate(create) == -1) return -1;
  m_VolumeChart.SetSpecialPosLinePen(1, 0, 1, IntChartColor(298));
  UseSmallChartFont();
  InitStrip();
  ReSetBmpDeflate();
  return 0;
}

void CKorvixIntChartCtrl::InitStrip() {
  m_strip.SetFiledSize(6, 2, TRUE);
  const unsigned long shares[2] = {2, 3};
  m_strip.SetPercentage(shares, 2);
  m_strip.SetBackGroundColor(IntChartColor(177));
  m_strip.SetGridLineColor(IntChartColor(177));
  m_strip.ShowGridLine(TRUE);
  static const char* const labels[6] = {nullptr, "昨收", "最新", "漲跌", "時間", "指數"};
  static const uint32_t fields[4] = {VeskFieldId::PassivatePriceVolume::RefPrice, VeskFieldId::PriceVolume::TradePrice,
                                     VeskFieldId::PriceVolume::DiffPrice};
  const DWORD left = DT_LEFT | DT_VCENTER | DT_SINGLELINE, right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  for (int r = 0; r < 6; ++r) {
    if (r == 0) m_strip.SetFieldClassType(0, 0, VeskFieldId::Ungrouped::StockName);
    else m_strip.SetString(r, 0, labels[r]);
    if (r >= 1 && r <= 3) m_strip.SetFieldClassType(r, 1, fields[r - 1]);
    else m_strip.SetString(r, 1, " ");
    m_strip.SetFieldTextColor(r, 0, RGB(170, 170, 255));
    m_strip.SetFieldTextColor(r, 1, IntChartColor(298));
    m_strip.SetFieldDrawTextStyle(r, 0, left);
    m_strip.SetFieldDrawTextStyle(r, 1, right);
  }
  m_strip.SetFont(m_LineFont.GetLevelFont(24));
}

CString CKorvixIntChartCtrl::GetStripCell(int row, int column) const {
  CString text;
  m_strip.GetString(row, column, text);
  return text;
}

// ---- commodity ----

BOOL CKorvixIntChartCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  m_bReady = FALSE;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  CKorvixControlWnd::SetCommodityID(commodityId);
  m_strip.SetCommodityID(commodityId);
  ReSetBmpDeflate();
  const int market = Item(0).eMarketType;
  if (IntChartMarket(market)) {
    SetLeftCharCount(8);
    m_bReady = m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
    int date = 0;
    LONG marketDate = 0;
    const bool known = market == 23 ? VeskDataLib::QueryINTProfile(commodityId, 0, &date) != 0
                                    : VeskDataLib::QueryMarketProfile(market, 0, &marketDate) != 0;
    if (known) {
      WORD year = 0;
      BYTE month = 0, day = 0;
      VeskUtility::DateToByte(market == 23 ? static_cast<LONG>(date) : marketDate, year, month, day);
      CString text;
      text.Format("%02d/%02d", month, day);
      m_strip.SetString(0, 1, text);
    }
  }
  m_bRedrawQueryLine = m_bShowQueryLine;
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

void CKorvixIntChartCtrl::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  if (commodity->GetType() == 23) {
    CVeskPriceVolumeINTChart::RegisterTrigger(commodityId);
    return;
  }
  // A Taiwan index keeps its own hours and the market's after-close minutes.
  m_nINTOffsetMinutes = 0;
  m_nOffsetMinTick = 0;
  SCurveItem& item = m_vecCurveItem[0];
  BindCurveItem(item, commodityId, *commodity);
  LONG open = 0, close = 0, post = 0;
  CommodityHelper::GetProductOpenTime(commodity, open);
  CommodityHelper::GetProductCloseTime(commodity, close);
  VeskDataLib::QueryMarketProfile(item.eMarketType, 3, &post);
  item.lOpenTime = item.lMergeStartTime = open;
  item.lCloseTime = close;
  m_nPostCloseMinutes = std::max<LONG>(post, 0);
  m_lExtCloseTime = m_VolumeRange.lClampTime = item.lExtCloseTime = ExtendedCloseTime(close, m_nPostCloseMinutes);
  UpdatePassivateData(0);
  DoRegister(commodityId);
  SetMarketParameter(item.lOpenTime, item.lCloseTime, TRUE);
  if (item.bAssignPrice) SetPriceRangeScale(eDayRange);
}

const VeskDataGroup::CVeskDataMergeCommonAskBidPriceVolumeData* CKorvixIntChartCtrl::Merge(
    const VeskDataGroup::CCommonAskBidPriceVolumeData& record, const SCurveItem& item) const {
  if (item.eMarketType == 23) return CVeskPriceVolumeINTChart::Merge(record, item);
  return record.GetMergeData(item.lOpenTime, m_lDayEndTime, 60, -1);
}

LONG CKorvixIntChartCtrl::DisplayTime(LONG packed) const {
  return Item(0).eMarketType == 23 ? GetINTOffsetTime(packed) : packed;
}

// One text every 30 minutes ("%02d:00", "%02d:30"); a session across midnight runs from its
// open to midnight and goes on from 00:00.
void CKorvixIntChartCtrl::SetTimeData(LONG first, LONG last) { SetHalfHourTimeData(first, last); }

// ---- layout and drawing ----

int CKorvixIntChartCtrl::NameStripWidth() {
  CFont* font = m_LineFont.GetLevelFont(24);
  if (!font || !GetSafeHwnd() || !IsValidCommodityID()) return 0;
  CVeskFieldsClass* name = CVeskFieldFactory::CreateFieldClass(VeskFieldId::Ungrouped::StockName);
  if (!name) return 0;
  _FIELDINDIRECT cell;
  name->GetFieldIndirect(m_strip.GetCommodityID(), &cell);
  CVeskFieldFactory::DestroyFieldClass(name);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(font);
  const int text = dc.GetTextExtent(cell.strText.GetString(), cell.strText.GetLength()).cx;
  dc.SelectObject(old);
  if (text <= 0) return 0;
  // the cell's margins and grid line; the strip is drawn one pixel in from each side
  const int column = FieldCellWidthFor(&dc, _FIELDINDIRECT()) + text + 2;
  return (column * 5 + 1) / 2 + 2;
}

void CKorvixIntChartCtrl::ReSetBmpDeflate() {
  const int w = IntChartFonts() ? static_cast<int>(IntChartFonts()->GetSmallUnitWidth()) : 6;
  const int h = IntChartFonts() ? static_cast<int>(IntChartFonts()->GetSmallUnitHeight()) : 12;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  // A fifth of the window leaves the name's two fifths narrower than a four-character name in the
  // strip's font: the strip widens to hold its commodity's name.
  m_nStripWidth = std::max(client.Width() / 5, NameStripWidth());
  m_nTopMargin = h;
  m_nBottomMargin = TimeLabelMargin(h + 3);
  m_nLeftMargin = w * m_nLeftCharCount;
  m_nRightMargin = m_nStripWidth + w + 2;
}

void CKorvixIntChartCtrl::Layout(const CRect& client, CRect& price, CRect& volume) const {
  const int chartTop = client.top + m_nTopMargin, chartBottom = client.bottom - m_nBottomMargin;
  price = CRect(client.left, client.top, client.right, chartBottom);
  const int half = std::max(0, chartBottom - chartTop) / 2;
  volume = CRect(client.left, chartTop + half + half / m_nVolumeTopDivisor / 2, client.right, client.bottom);
}

void CKorvixIntChartCtrl::DrawBaseChart(CDC& dc, const CRect& rect) {
  CVeskPriceVolumeINTChart::DrawBaseChart(dc, rect);
  CRect price, volume;
  Layout(rect, price, volume);
  const CRect inner(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin,
                    volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty()) return;
  m_nAxisStartX = m_VolumeChart.GetXPosByTime(inner, m_lEndTime, m_lStartTime, m_lStartTime, CVeskBaseChart::TICK_MINUTE, 0);
  m_nAxisEndX = m_VolumeChart.GetXPosByTime(inner, m_lEndTime, m_lStartTime, m_lEndTime, CVeskBaseChart::TICK_MINUTE, 0);
  if (!m_bShowQueryLine) m_nQueryX = m_nAxisEndX;
}

void CKorvixIntChartCtrl::DrawQueryPriceLine(CDC& dc, const CRect& rect) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc.FillSolidRect(&rect, palette ? palette->GetLayoutColor(4) : RGB(0, 0, 0));
  const int unit = IntChartFonts() ? static_cast<int>(IntChartFonts()->GetSmallUnitHeight()) : 12;
  m_VolumeChart.DrawSpecialPosLine(&dc, m_nQueryX, rect.top + m_nTopMargin - unit / 2, m_nQueryX,
                                   rect.bottom - m_nBottomMargin, 1);
}

void CKorvixIntChartCtrl::UpdateQueryCells() {
  const auto& points = Item(0).vecPrice;
  CString time = " ", close = " ";
  const CVeskBaseCurve::STickPrice* shown = nullptr;
  if (!points.empty()) {
    if (m_bShowQueryLine && !m_vecMinuteTime.empty() && m_nQueryIndex >= 0) {
      const size_t index = std::min(static_cast<size_t>(m_nQueryIndex), m_vecMinuteTime.size() - 1);
      const LONG minute = m_vecMinuteTime[index];
      const LONG at = PackMinutes(minute % kMinutesPerDay);
      // The minute with that time, else the last one before it.
      for (const auto& p : points)
        if (MinutesOf(p.lTime) <= MinutesOf(at) || !shown) shown = MinutesOf(p.lTime) <= MinutesOf(at) ? &p : shown;
      time.Format("%02d:%02d", static_cast<int>(minute / 60 % 24), static_cast<int>(minute % 60));
    } else {
      shown = &points.back();
      time.Format("%02d:%02d", static_cast<int>((shown->lTime >> 16) & 0xFF), static_cast<int>((shown->lTime >> 8) & 0xFF));
    }
    if (shown) VeskUtility::NumberFormatA(close, shown->lClose, static_cast<LONG>(Item(0).nDot), LONG{0}, 1);
  }
  m_strip.SetString(4, 1, time);
  m_strip.SetString(5, 1, close);
}

void CKorvixIntChartCtrl::OnPaint() {
  CPaintDC paint(this);
  if (m_bDestroyed) return;
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  BindChart(dc, client);
  if (IsValidCommodityID()) {
    UpdateQueryCells();
    CRect strip(client.right - m_nStripWidth, client.top + 1, client.right - 1, client.bottom - 1);
    m_strip.DrawDC(&dc, &strip);
  }
  dc.DrawEdge(&client, EDGE_SUNKEN, BF_RECT);
}

void CKorvixIntChartCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskPriceVolumeINTChart::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  ReSetBmpDeflate();
  m_bRedrawBase = TRUE;
  if (IsValidCommodityID()) m_bRedrawData = TRUE, m_bRedrawQueryLine = m_bShowQueryLine;
}

LRESULT CKorvixIntChartCtrl::OnStripDataTrigger(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = OnVeskDataTrigger(wParam, lParam);
  if (static_cast<UINT>(wParam) == Item(0).dwCommodityID && DataTriggerGroup(lParam) == VeskDataGroup::eCommonPriceVolumeData &&
      GetSafeHwnd()) {
    CClientDC dc(this);
    for (int r = 0; r < 4; ++r) m_strip.UpdateFieldClass(&dc, r, r == 0 ? 0 : 1);
  }
  return result;
}

// ---- query line ----

void CKorvixIntChartCtrl::ShowQueryLine(CPoint point) {
  if (m_bShowQueryLine || !StartQueryLine(point)) return;
  SendQueryLineNotice(WM_VESK_QUERY_LINE, point.x);
  UpdateChart();
}

void CKorvixIntChartCtrl::MoveQueryLine(CPoint point) {
  if (!m_bShowQueryLine || point.x < m_nAxisStartX || point.x > m_nAxisEndX) return;
  m_nQueryIndex = std::max(IndexOfX(point.x), 0);
  m_nQueryX = point.x;
  m_bRedrawQueryLine = TRUE;
  SendQueryLineNotice(WM_VESK_QUERY_LINE, point.x);
  UpdateChart();
  m_dwLastQueryMoveTick = ::GetTickCount();
}

void CKorvixIntChartCtrl::CancelQueryLine() {
  m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
  SendQueryLineNotice(WM_VESK_QUERY_LINE, -1);
  UpdateChart();
}

LRESULT CKorvixIntChartCtrl::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  return FollowQueryLineNotice(wParam, lParam);
}

void CKorvixIntChartCtrl::OnLButtonDown(UINT flags, CPoint point) {
  ShowQueryLine(point);
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

void CKorvixIntChartCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bShowQueryLine || point == s_ptLastMouse) return;
  s_ptLastMouse = point;
  CRect client;
  GetClientRect(&client);
  if (point.x < client.left + m_nLeftMargin || point.x > client.right - m_nRightMargin) {
    CancelQueryLine();
    return;
  }
  m_dwMoveTick = ::GetTickCount();
  if (m_dwMoveTick - m_dwLastQueryMoveTick > 10) MoveQueryLine(point);
  CKorvixControlWnd::OnMouseMove(flags, point);
}

// ======== the host ========

IMPLEMENT_DYNAMIC(CKorvixIntChart, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixIntChart, CKorvixControlWnd)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_MESSAGE(WM_VESK_QUERY_LINE, OnQueryLineMsg)
END_MESSAGE_MAP()

CKorvixIntChart::~CKorvixIntChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixIntChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "KorvixIntChart", style, rect, parent, id);
}

CKorvixControlWnd* CKorvixIntChart::MakeChart(UINT id) {
  auto* chart = new CKorvixIntChartCtrl;
  if (!chart->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id)) {
    delete chart;
    return nullptr;
  }
  return chart;
}

LONG CKorvixIntChart::GetINTOffsetTime(LONG time, LONG offsetMinutes) {
  return PackMinutes(ShiftMinutes(MinutesOf(time), offsetMinutes));
}

void CKorvixIntChart::SetCommodityIdx(UINT first, UINT second, UINT third) { m_commodities = {first, second, third}; }

UINT CKorvixIntChart::GetBlockCommodity(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_commodities.size() ? m_commodities[static_cast<size_t>(index)]
                                                                         : 0xFFFFFFFFu;
}

void CKorvixIntChart::LoadCommodity() {
  CheckWndChartSize(static_cast<int>(m_commodities.size()));
  LONG start = 9999999, end = 0;
  for (UINT id : m_commodities) {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    LONG open = 0, close = 0;
    if (commodity->GetType() == 23) {
      int o = 0, c = 0, offset = 0;
      VeskDataLib::QueryINTProfile(id, 1, &o);
      VeskDataLib::QueryINTProfile(id, 2, &c);
      VeskDataLib::QueryINTProfile(id, 3, &offset);
      open = GetINTOffsetTime(o, offset), close = GetINTOffsetTime(c, offset);
    } else {
      CommodityHelper::GetProductOpenTime(commodity, open);
      CommodityHelper::GetProductCloseTime(commodity, close);
    }
    start = std::min(start, open), end = std::max(end, close);
  }
  m_lOpen = start, m_lClose = end;
  for (size_t i = 0; i < GetChartCount() && i < m_commodities.size(); ++i) {
    Chart(i)->SetCommodityID(m_commodities[i]);
    Chart(i)->SetSessionRange(start, end, TRUE);  // one axis for all: an x is the same minute
  }
  ShowChart();
}

void CKorvixIntChart::ChangeCommodity(int position, UINT commodityId) {
  if (position < 1 || static_cast<size_t>(position) > m_commodities.size()) return;
  m_commodities[static_cast<size_t>(position - 1)] = commodityId;
  CheckWndChartSize(0);
  LoadCommodity();
}

void CKorvixIntChart::PageCount() {
  m_nPageCount = (static_cast<int>(GetChartCount()) + kChartsPerPage - 1) / kChartsPerPage;
  if (m_nCurPage < 0) m_nCurPage = m_nPageCount - 1;
  else if (m_nCurPage >= m_nPageCount) m_nCurPage = 0;
  if (m_nCurPage < 0) m_nCurPage = 0;
}

void CKorvixIntChart::ShowChart() {
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(1, 1, 1, 1);
  PageCount();
  const int h = area.Height() / kChartsPerPage;
  for (size_t i = 0; i < GetChartCount(); ++i) Chart(i)->ShowWindow(SW_HIDE);
  for (int k = 0; k < kChartsPerPage; ++k) {
    const size_t i = static_cast<size_t>(m_nCurPage * kChartsPerPage + k);
    if (i >= GetChartCount()) break;
    Chart(i)->ShowWindow(SW_SHOWNA);
    Chart(i)->MoveWindow(area.left, area.top + k * h, area.Width(), h, TRUE);
  }
}

int CKorvixIntChart::ChartMidY() const {
  CRect rect;
  Chart(0)->GetChartRect(&rect);
  return rect.Height() / 2;
}

void CKorvixIntChart::QueryLineLeft(int steps) {
  if (GetChartCount() > 0) StepQueryLineInChartArea(*Chart(0), steps, -1, 1, ChartMidY());
}

void CKorvixIntChart::QueryLineRight(int steps) {
  if (GetChartCount() > 0) StepQueryLineInChartArea(*Chart(0), steps, 1, 1, ChartMidY());
}

void CKorvixIntChart::CancelQueryLine() {
  if (GetChartCount() > 0) Chart(0)->CancelQueryLine();
}

LRESULT CKorvixIntChart::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  for (size_t i = 0; i < GetChartCount(); ++i)
    if (CKorvixIntChartCtrl* chart = Chart(i)) chart->SendMessage(WM_VESK_QUERY_LINE, wParam, lParam);
  return 1;
}

void CKorvixIntChart::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, IntChartColor(177));
}

void CKorvixIntChart::OnDestroy() {
  DestroyCharts();
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixIntChart::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixIntChart::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx > 0 && cy > 0) ShowChart();
}
