#include "CKorvixTidewaveChart.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskLayoutColorConvert.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/GdiPlus.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTidewaveChart, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixTidewaveChart, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_MESSAGE(WM_KORVIX_QUERY_LINE, OnQueryLineMsg)
  ON_MESSAGE(WM_KORVIX_MOVE_PAGE, OnMovePageMsg)
END_MESSAGE_MAP()

namespace {
struct STidewaveTypeRow {
  const char* unit;
  long divisor;
};
const STidewaveTypeRow kTidewaveTypes[6] = {{"筆", 1}, {"張", 1}, {"平均", 1000}, {"筆", 1}, {"張", 1}, {"平均", 1000}};

CVeskPalette* TidewavePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
}  // namespace

CKorvixTidewaveChart::CKorvixTidewaveChart() : m_lineFont(this, true, true) { m_pCache = &m_ownCache; }

BOOL CKorvixTidewaveChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(windowClass, "KorvixTidewaveChart", style, rect, parent, id);
}

int CKorvixTidewaveChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  static const unsigned long weights[7] = {4, 1, 4, 1, 4, 1, 5};
  m_info.SetFiledSize(1, 7, TRUE);
  m_info.SetPercentage(weights, 7);
  const DWORD right = DT_SINGLELINE | DT_VCENTER | DT_RIGHT, centre = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  const struct {
    const char* text;
    unsigned color;
    DWORD format;
  } cells[7] = {{"", 314, right}, {"買", 318, right}, {"", 298, centre}, {"賣", 306, right},
                {"", 298, centre}, {"成", 324, right}, {"", 298, centre}};
  for (int c = 0; c < 7; ++c) {
    m_info.SetString(0, c, cells[c].text);
    m_info.SetFieldTextColor(0, c, DisplayPaletteColor(cells[c].color));
    m_info.SetFieldDrawTextStyle(0, c, cells[c].format);
  }
  m_info.SetFont(m_lineFont.GetLevelFont(24));
  m_labels.clear();
  for (int hour = 9; hour <= 13; ++hour) {
    CString label;
    label.Format("%02d", hour);
    m_labels.push_back(label);
  }
  SetChartColors();
  m_curve.SetXInforNew(m_labels);
  m_curve.SetCurveStyle(Gdiplus::DashStyleSolid, 2.0f);
  m_curve.SetOverDrawLine(1);
  m_curve.SetFont(m_lineFont.GetLevelFont(22));
  FitCurveFontSize(m_lineFont.GetLevelFont(22));
  // Eleven characters on the left: a market's day of lots reaches "12,345,678", which eight cut,
  // and the scale's font is wider than the chart's unit, which cuts the leading digit of ten.
  m_curve.SetBmpDeflate(11, 2, 3, 1);
  SetChart(eOrders);
  return 0;
}

void CKorvixTidewaveChart::SetChartColors() {
  const COLORREF grid = VeskLayoutColorConvert::GetXLineColor();
  m_curve.SetXLineColor(grid);
  m_curve.SetXSubLineColor(grid);
  m_curve.SetYLineColor(grid);
  m_curve.SetAxisColor(grid);
  m_crQueryLine = DisplayLayoutColor(8);
  m_curve.SetSpecialPosLinePen(1, PS_SOLID, 1, m_crQueryLine);
  m_curve.SetCurveNumColor(0, VeskLayoutColorConvert::GetBidCurveColor());
  m_curve.SetCurveNumColor(1, VeskLayoutColorConvert::GetAskCurveColor());
  m_curve.SetCurveNumColor(2, VeskLayoutColorConvert::GetTradeCurveColor());
  m_curve.SetBkColor(DisplayLayoutColor(4));
  CVeskPalette* palette = TidewavePalette();
  m_curve.SetLeftYTextColor(!palette || palette->IsDefaultLayout() ? DisplayPaletteColor(310)
                                                                    : VeskLayoutColorConvert::GetYTextColor());
}

int CKorvixTidewaveChart::SetChart(EnChartType type) {
  if (type < eOrders || type > ePeriodAverage) return 0;
  m_curve.SetYCells(5);
  m_curve.SetLeftUnit(kTidewaveTypes[type].unit, 0);
  m_lDivisor = kTidewaveTypes[type].divisor;
  m_nCapacity = TidewaveSeries::Capacity(m_nJumpTick);
  m_curve.ChangeBaseChart();
  m_eChartType = type;
  return 1;
}

void CKorvixTidewaveChart::UpdateData() {
  if (m_uIndexID == kNoCommodity) return;
  const TidewaveSeries::SBuilt& built = m_pCache->Get(m_uIndexID, m_eKind, m_nJumpTick, m_bQueryMode, m_window);
  m_series.clear();
  if (!built.hasRecord) return;
  if (!built.kindMatches) return;
  const TidewaveSeries::SCurves& curves = built.curves[m_eChartType];
  m_times = built.times;
  m_lMax = built.maximum[m_eChartType];
  m_lMin = built.minimum[m_eChartType];
  for (const std::vector<long>* curve : {&curves.bid, &curves.ask, &curves.trade})
    m_series.emplace_back(curve->begin(), curve->end());
  m_nPoints = static_cast<int>(curves.bid.size());
}

void CKorvixTidewaveChart::SetMarketType(EMarketType type) {
  m_uIndexID = VeskDataLib::GetMarketIndexCommodityID(type);
  m_bQueryMode = FALSE;
  UpdateChart(TRUE, FALSE);
}

void CKorvixTidewaveChart::ChangeChart(EnChartType type, BOOL redraw) {
  if (!SetChart(type) || redraw != 1) return;
  m_bQueryMode = FALSE;
  UpdateChart(TRUE, FALSE);
}

void CKorvixTidewaveChart::ChangeJumpTick(int jump, BOOL redraw) {
  if (!TidewaveSeries::IsJumpTick(jump)) return;
  m_nJumpTick = jump;
  SetChart(m_eChartType);
  if (redraw != 1) return;
  m_bQueryMode = FALSE;
  m_curve.ReDoBmp();
  UpdateChart(TRUE, TRUE);
}

void CKorvixTidewaveChart::MakeQuarterLabels(BOOL force) {
  if (m_nJumpTick != 1) return;
  if (!force && (m_window.start < 0 || m_window.start == m_lLabelStart)) return;
  m_labels.clear();
  int minutes = ((m_window.start >> 16) & 0xFF) * 60 + ((m_window.start >> 8) & 0xFF);
  for (int i = 0; i < 5; ++i, minutes += 15) {
    CString label;
    label.Format("%02d:%02d", (minutes / 60) % 24, minutes % 60);
    m_labels.push_back(label);
  }
  m_curve.SetXInforNew(m_labels);
  m_curve.ReDoBmp();
  m_lLabelStart = m_window.start;
}

void CKorvixTidewaveChart::UpdateChart(BOOL refetch, BOOL relabel) {
  if (m_uIndexID == kNoCommodity) return;
  m_bRedrawQueryLine = m_bQueryMode;
  if (refetch) UpdateData();
  if (m_nJumpTick == 1) {
    MakeQuarterLabels(relabel);
  } else if (relabel) {
    m_labels.clear();
    for (int hour = 9; hour <= 13; ++hour) {
      CString label;
      label.Format("%02d", hour);
      m_labels.push_back(label);
    }
    m_curve.SetXInforNew(m_labels);
    m_curve.ReDoBmp();
  }
  if (refetch && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    m_curve.UpdateCurveGroupData(&dc, client, m_lMax, m_lMin, m_nCapacity, m_series, m_lDivisor);
  }
  if (m_bQueryMode && m_nCursor == -1) m_nCursor = m_nPoints - 1;
  SetDataInfo();
  RedrawNow();
}

void CKorvixTidewaveChart::SetDataInfo() {
  if (m_series.empty()) return;
  int at = m_nPoints - 1;
  if (m_bRedrawQueryLine && m_bQueryMode && m_nCursor >= 0 && m_nCursor < m_nPoints) at = m_nCursor;
  if (at < 0 || at >= static_cast<int>(m_times.size())) return;
  CString text;
  VeskUtility::TimeFormatA(text, static_cast<LONG>(m_times[static_cast<size_t>(at)]),
                           m_nJumpTick == 1 ? VeskUtility::TFT_HMS : VeskUtility::TFT_HM);
  m_info.SetString(0, 0, text);
  for (size_t c = 0; c < m_series.size() && c < 3; ++c) {
    if (m_series[c].empty()) continue;
    const size_t index = std::min(static_cast<size_t>(at), m_series[c].size() - 1);
    const LONG value = m_series[c][index];
    if (m_eChartType == eAverage || m_eChartType == ePeriodAverage)
      text.Format("%.2f", static_cast<double>(value) / static_cast<double>(m_lDivisor));
    else
      VeskUtility::VolumeFormatWithUnit(text, static_cast<LONG>(value / m_lDivisor), CString());
    // No unit follows: the blank before it would only push a day's count out of its cell.
    text.TrimRight();
    m_info.SetString(0, static_cast<unsigned long>(2 + 2 * c), text);
  }
}

void CKorvixTidewaveChart::RedrawNow() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CRect CKorvixTidewaveChart::PlotRect() const {
  CRect client;
  GetClientRect(&client);
  int left = 0, top = 0, right = 0, bottom = 0;
  m_curve.GetBmpDeflate(left, top, right, bottom);
  return CRect(client.left + left, client.top + top, client.right - right, client.bottom - bottom);
}

CRect CKorvixTidewaveChart::GetPageButtonRect(int direction) const {
  CRect client;
  GetClientRect(&client);
  const int left = client.left + (direction < 0 ? 5 : 35);
  return CRect(left, client.bottom - 40, left + 20, client.bottom - 20);
}

void CKorvixTidewaveChart::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, DisplayLayoutColor(4));
  if (m_uIndexID != kNoCommodity) {
    m_curve.DrawEasyCurveGroupChartNew(&dc, client, m_lMax, m_lMin, m_nCapacity, m_series, m_lDivisor,
                                       TidewaveSeries::SecondsPerSlot(m_nJumpTick));
    const double ratio = m_curve.GetXRatio();
    if (m_bQueryMode && m_nPoints > 0 && ratio > 0) {
      const CRect plot = PlotRect();
      int cursor = m_nCursor < 0 || m_nCursor >= m_nPoints ? 0 : m_nCursor;
      const int x = m_curve.GetFirstTickPos() + static_cast<int>(cursor * ratio);
      CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
      const int unit = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 0;
      if (!plot.IsRectEmpty()) m_curve.DrawSpecialPosLine(&dc, x, plot.top - unit, x, plot.bottom, 1);
      m_bRedrawQueryLine = FALSE;
    }
  }
  if (m_bCanDrawInfo) {
    CRect strip(client.left, client.top, client.right - 20, client.top + std::max(20, m_nInfoCellHeight + 4));
    m_info.DrawDC(&dc, &strip);
    if (m_nJumpTick == 1) {
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(DisplayPaletteColor(310));
      for (int direction : {-1, 1}) {
        CRect button = GetPageButtonRect(direction);
        dc.DrawText(direction < 0 ? "<<" : ">>", &button, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        dc.DrawEdge(&button, BDR_RAISEDINNER, BF_RECT);
      }
    }
  }
}

BOOL CKorvixTidewaveChart::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixTidewaveChart::FitCurveFontSize(CFont* font) {
  // The scale's boxes are sized by the font the scale is written in, not by the product font's
  // units, which are smaller: the values lost their leading digits.
  if (!font) return;
  CFont* old = nullptr;
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  old = dc.SelectObject(font);
  TEXTMETRIC metrics{};
  if (dc.GetTextMetrics(&metrics)) m_curve.SetFontSize(metrics.tmHeight, dc.GetTextExtent("0", 1).cx);
  dc.SelectObject(old);
}

void CKorvixTidewaveChart::FitInfoFont(int width) {
  // The largest level from 24 down at which a time and a value of the day fit their cells (the
  // weights 4 of 20 of the line), and the line is as high as the chosen font's cell.
  if (!GetSafeHwnd() || width <= 0) return;
  CClientDC dc(this);
  CFont* old = dc.GetCurrentFont();
  CFont* chosen = nullptr;
  for (unsigned level = 24; level >= 12 && !chosen; --level) {
    CFont* font = m_lineFont.GetLevelFont(level);
    if (!font) continue;
    dc.SelectObject(font);
    const int cell = width * 4 / 20 - 3;
    if (dc.GetTextExtent("88,888,888").cx <= cell && dc.GetTextExtent("00:00:00").cx <= cell) chosen = font;
  }
  if (!chosen) chosen = m_lineFont.GetLevelFont(12);
  TEXTMETRIC metrics{};
  dc.SelectObject(chosen);
  m_nInfoCellHeight = dc.GetTextMetrics(&metrics) ? static_cast<int>(metrics.tmHeight) : 0;
  dc.SelectObject(old);
  m_info.SetFont(chosen);
}

void CKorvixTidewaveChart::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  FitInfoFont(cx - 20);
  m_bRedrawQueryLine = m_bQueryMode;
  m_curve.OnChangeSize();
  RedrawNow();
}

void CKorvixTidewaveChart::OnLButtonDown(UINT, CPoint point) {
  if (m_nJumpTick == 1) {
    for (int direction : {-1, 1})
      if (GetPageButtonRect(direction).PtInRect(point)) {
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_MOVE_PAGE, static_cast<WPARAM>(direction), 0);
        return;
      }
  }
  if (m_bQueryMode || !PlotRect().PtInRect(point)) return;
  const double ratio = m_curve.GetXRatio();
  const int cursor = ratio > 0 ? static_cast<int>((point.x - m_curve.GetFirstTickPos()) / ratio) : -1;
  if (cursor < 0 || cursor >= m_nPoints) return;
  m_bQueryMode = TRUE;
  m_nCursor = cursor;
  m_bRedrawQueryLine = TRUE;
  UpdateChart(FALSE, FALSE);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_QUERY_LINE, GetDlgCtrlID(), m_nCursor);
}

void CKorvixTidewaveChart::OnMouseMove(UINT, CPoint point) {
  if (!m_bQueryMode || m_bBusy || point.x == m_nLastMouseX) return;
  m_nLastMouseX = point.x;
  if (!m_bTracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
    m_bTracking = ::TrackMouseEvent(&track);
  }
  if (!PlotRect().PtInRect(point)) return;
  const DWORD now = ::GetTickCount();
  if (m_dwLastMove != 0 && now - m_dwLastMove <= 10) return;
  m_dwLastMove = now;
  const double ratio = m_curve.GetXRatio();
  if (ratio <= 0) return;
  int cursor = static_cast<int>((point.x - m_curve.GetFirstTickPos()) / ratio);
  if (cursor >= m_nPoints)
    cursor = m_nPoints - 1;
  else if (point.x < m_curve.GetFirstTickPos())
    cursor = 0;
  m_nCursor = cursor;
  UpdateChart(FALSE, FALSE);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_QUERY_LINE, GetDlgCtrlID(), m_nCursor);
}

LRESULT CKorvixTidewaveChart::OnMouseLeave(WPARAM, LPARAM) {
  CancelQueryLine();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_QUERY_LINE, GetDlgCtrlID(), static_cast<LPARAM>(-1));
  return 1;
}

void CKorvixTidewaveChart::CommonTail(BOOL showQueryLine) {
  if (m_uIndexID == kNoCommodity) return;
  m_bRedrawQueryLine = showQueryLine;
  MakeQuarterLabels(FALSE);
  if (m_bQueryMode && m_nCursor == -1) m_nCursor = m_nPoints - 1;
  SetDataInfo();
  RedrawNow();
}

void CKorvixTidewaveChart::MoveCursorLineLeft(int n) {
  if (m_nPoints <= 0) return;
  m_bBusy = TRUE;
  if (m_bQueryMode && (m_nCursor < 1 || m_nCursor > m_nPoints - 1)) {
    if (m_nCursor == 0 && m_nJumpTick == 1 && !m_times.empty() && m_times.front() != (9 << 16)) {
      TidewaveSeries::GetTimeBetween(m_window.start, true, m_window);
      m_nCursor = 0;
      UpdateChart(TRUE, FALSE);
    }
  } else if (m_bQueryMode) {
    m_nCursor = std::max(m_nCursor - n, 0);
  } else {
    m_bQueryMode = TRUE;
    m_nCursor = m_nPoints - 1;
  }
  CommonTail(TRUE);
  m_bBusy = FALSE;
}

void CKorvixTidewaveChart::MoveCursorLineRight(int n) {
  if (m_nPoints <= 0) return;
  m_bBusy = TRUE;
  if (m_bQueryMode && (m_nCursor < 0 || m_nCursor >= m_nPoints - 1)) {
    const bool atEnd = m_nCursor >= m_nCapacity - 1;
    const bool notClose = m_nCursor >= 0 && m_nCursor < static_cast<int>(m_times.size()) &&
                          m_times[static_cast<size_t>(m_nCursor)] != (14 << 16);
    if (atEnd && m_nJumpTick == 1 && notClose) {
      TidewaveSeries::GetTimeBetween(m_window.end, true, m_window);
      m_nCursor = -1;
      UpdateChart(TRUE, FALSE);
    }
  } else if (m_bQueryMode) {
    m_nCursor = std::min(m_nCursor + n, m_nPoints - 1);
  } else {
    m_bQueryMode = TRUE;
    m_nCursor = 0;
  }
  CommonTail(TRUE);
  m_bBusy = FALSE;
}

void CKorvixTidewaveChart::CancelQueryLine() {
  m_bTracking = FALSE;
  m_bQueryMode = FALSE;
  CommonTail(FALSE);
}

LRESULT CKorvixTidewaveChart::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) == GetDlgCtrlID()) return 1;
  m_nCursor = static_cast<int>(lParam);
  m_bQueryMode = static_cast<int>(lParam) >= 0;
  CommonTail(m_bQueryMode);
  return 1;
}

void CKorvixTidewaveChart::MovePage(int direction) {
  long reference;
  int cursor;
  if (direction < 0) {
    reference = m_window.start;
    cursor = 0;
  } else {
    if (m_nJumpTick != 1 || static_cast<int>(m_times.size()) < m_nCapacity - 1) return;
    reference = m_window.end;
    cursor = -1;
  }
  m_bQueryMode = TRUE;
  m_nCursor = cursor;
  TidewaveSeries::GetTimeBetween(reference, true, m_window);
  UpdateChart(TRUE, FALSE);
}

LRESULT CKorvixTidewaveChart::OnMovePageMsg(WPARAM wParam, LPARAM) {
  MovePage(static_cast<int>(wParam) < 0 ? -1 : 1);
  return 1;
}

LRESULT CKorvixTidewaveChart::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (m_uIndexID == kNoCommodity) return 0;
  const UINT id = static_cast<UINT>(wParam);
  if (id != VeskDataLib::GetMarketIndexCommodityID(eMarketTSE) && id != VeskDataLib::GetMarketIndexCommodityID(eMarketOTC))
    return 0;
  if (DataTriggerGroup(lParam) == VeskDataGroup::eMarketEntrustFullData) UpdateChart(TRUE, FALSE);
  return 1;
}

LRESULT CKorvixTidewaveChart::OnVeskSetFont(WPARAM wParam, LPARAM) {
  m_curve.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  FitCurveFontSize(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  m_curve.ChangeBaseChart();
  UpdateChart(TRUE, FALSE);
  return 1;
}

LRESULT CKorvixTidewaveChart::OnColorChanged(WPARAM, LPARAM) {
  SetChartColors();
  m_curve.ReDoBmp();
  RedrawNow();
  return 1;
}

LRESULT CKorvixTidewaveChart::OnLayoutColorChanged(WPARAM, LPARAM) {
  SetChartColors();
  m_curve.ReDoBmp();
  m_bRedrawQueryLine = TRUE;
  RedrawNow();
  return 1;
}
