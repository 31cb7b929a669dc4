#include "CKorvixExchangeRateChartCtrl.h"

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskLayoutColorConvert.h"
#include "VeskReportMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

BEGIN_MESSAGE_MAP(CKorvixExchangeRateChartCtrl, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_VESK_EXCHANGE_TICK_IN, OnTaipeiExchangeTickIn)
  ON_MESSAGE(WM_VESK_EXCHANGE_IN, OnTaipeiExchangeIn)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
END_MESSAGE_MAP()

namespace {
constexpr long kFxFirstMinute = 540, kFxLastMinute = 960;
constexpr int kFxDivisor = 1000;
constexpr auto kFxGridTick = static_cast<CVeskBaseChart::ETickType>(60);
constexpr auto kFxCurveTick = static_cast<CVeskBaseChart::ETickType>(900);

CVeskPalette* FxPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF FxColor(uint32_t entry) { return FxPalette() ? FxPalette()->GetColor(entry) : 0; }
COLORREF FxLayout(uint32_t item) { return FxPalette() ? FxPalette()->GetLayoutColor(item) : 0; }
Gdiplus::Color FxARGB(uint32_t entry) { return Gdiplus::Color(FxPalette() ? FxPalette()->GetARGB(entry) : 0xFFFFFFFFu); }

LONG FxMinuteTime(long minute) {
  LONG packed = 0;
  VeskUtility::MinTickToTime(packed, minute);
  return packed;
}

// A layer's bitmap made once at the client's size, selected into the layer's DC and cleared.
void ClearLayer(CDC& layer, CBitmap& bitmap, CDC* dc, const CRect& client) {
  if (!bitmap.GetSafeHandle()) bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
  layer.SelectObject(&bitmap);
  layer.FillSolidRect(&client, FxLayout(4));
}
}  // namespace

CKorvixExchangeRateChartCtrl::CKorvixExchangeRateChartCtrl() : m_font(this, true, true) {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  m_pPriceFont = m_pAxisFont = fonts ? fonts->GetFont() : nullptr;
  m_drawRange.lClampTime = 0x7FFFFFFF;
  m_lineData.nDivisor = 1;
}

CKorvixExchangeRateChartCtrl::~CKorvixExchangeRateChartCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  if (m_baseDC.GetSafeHdc()) m_baseDC.DeleteDC();
  if (m_dataDC.GetSafeHdc()) m_dataDC.DeleteDC();
  m_baseBitmap.DeleteObject();
  m_dataBitmap.DeleteObject();
}

BOOL CKorvixExchangeRateChartCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::Create(windowClass, "KorvixExchangeRateChartCtrl", style, rect, parent, id);
}

void CKorvixExchangeRateChartCtrl::RegisterTrigger() {
  m_ticks.clear();
  VeskDataLib::RegisterTaipeiExchange(GetSafeHwnd());
  VeskDataLib::RegisterTaipeiExchangeTick(GetSafeHwnd());
}

void CKorvixExchangeRateChartCtrl::UnregisterTrigger() {
  VeskDataLib::UnregisterTaipeiExchange(GetSafeHwnd());
  VeskDataLib::UnregisterTaipeiExchangeTick(GetSafeHwnd());
}

int CKorvixExchangeRateChartCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  RegisterTrigger();
  InitBmpSetting();
  m_bBaseDirty = TRUE;
  return 0;
}

void CKorvixExchangeRateChartCtrl::OnDestroy() {
  CKorvixControlWnd::OnDestroy();
  UnregisterTrigger();
}

void CKorvixExchangeRateChartCtrl::InitBmpSetting() {
  SetChartColors();
  m_startTime = FxMinuteTime(kFxFirstMinute);
  m_endTime = FxMinuteTime(kFxLastMinute);
  m_drawRange.lStartTime = m_startTime;
  m_drawRange.lEndTime = m_endTime;
  SetTimeData(kFxFirstMinute, kFxLastMinute);
  SetTimeGridData(kFxFirstMinute, kFxLastMinute);
  SetXInfor(m_timeMarks);
  SetOverDrawLine(0);
  SetIsDrawRTLine(1);
}

void CKorvixExchangeRateChartCtrl::SetTimeData(long from, long to) {
  m_timeMarks.clear();
  for (long m = (from + 29) / 30 * 30; m <= to; m += 30) {
    STimeString mark;
    mark.lTime = FxMinuteTime(m);
    if (m % 60 == 0) {
      mark.strText.Format("%02d", static_cast<int>(m / 60));
      mark.bOptional = 0;
    } else {
      mark.bOptional = 1;
    }
    m_timeMarks.push_back(mark);
  }
}

void CKorvixExchangeRateChartCtrl::SetTimeGridData(long from, long to) {
  m_timeGrid.clear();
  for (long m = from / 30 * 30; m <= to; m += 30) m_timeGrid.push_back(STimeLine{static_cast<LONG>(FxMinuteTime(m)), m % 60 ? 1 : 0});
}

void CKorvixExchangeRateChartCtrl::SetChartColors() {
  const COLORREF line = VeskLayoutColorConvert::GetXLineColor();
  SetMidYLinePen(0, 2, line);
  SetAxisPen(0, 2, line);
  SetYMaxTextColor(VeskLayoutColorConvert::GetYMaxTextColor());
  SetYMidTextColor(VeskLayoutColorConvert::GetYMidTextColor());
  SetYMinTextColor(VeskLayoutColorConvert::GetYMinTextColor());
  SetDefaultTextColor(FxColor(177));
  SetUpCurveColor(FxARGB(4));
  SetDownCurveColor(FxARGB(8));
  SetEqualCurveColor(FxARGB(6));
  SetAxisColor(FxColor(298));
  SetMidYLineColor(FxColor(298));
  SetXTextColor(FxColor(298));
}

void CKorvixExchangeRateChartCtrl::GetReasonablePricesData() {
  const long r = m_reference, h = m_high, l = m_low;
  long top = 0, bottom = 0;
  if (h < r) {
    top = 2 * r - l;
    bottom = l;
  } else {
    top = h;
    bottom = r < l ? 2 * r - h : l;
  }
  const long a = (r - bottom) / 3, b = (top - r) / 3;
  m_lineData.vecLevels = {LONG(bottom), LONG(bottom + a), LONG(bottom + 2 * a), LONG(r), LONG(r + b), LONG(r + 2 * b), LONG(top)};
  m_drawRange.lMinPrice = bottom;
  m_drawRange.lRefPrice = r;
  m_drawRange.lMaxPrice = top;
  m_lineData.lMax = top;
  m_lineData.lRef = r;
  m_lineData.lMin = bottom;
  m_lineData.nCount = 7;
  m_lineData.nDivisor = kFxDivisor;
}

void CKorvixExchangeRateChartCtrl::GetPriceVolumeData() {
  m_points.clear();
  for (size_t i = 0; i < m_ticks.size(); ++i) {
    const long value = i == 0 ? m_reference : m_ticks[i].rate;
    if (value <= 0) continue;
    STickPrice point;
    point.lTime = m_ticks[i].time;
    point.lOpen = point.lHigh = point.lLow = point.lClose = value;
    m_points.push_back(point);
  }
}

void CKorvixExchangeRateChartCtrl::ReSetBmpDeflate() {
  m_left = m_cellsAcross * (m_sizeWidth / 2);
  m_top = m_sizeWidth / 2;
  m_right = m_sizeWidth / 2;
  m_bottom = m_sizeHeight + 3;
}

CRect CKorvixExchangeRateChartCtrl::PlotRect(const CRect& client) const {
  return CRect(client.left + m_left, client.top + m_top, client.right - m_right, client.bottom - m_bottom);
}

LRESULT CKorvixExchangeRateChartCtrl::OnTaipeiExchangeTickIn(WPARAM, LPARAM lParam) {
  m_ticks.clear();
  if (const auto* series = reinterpret_cast<const std::deque<PSC::SExchangeTick>*>(lParam)) {
    for (const PSC::SExchangeTick& record : *series) {
      const ExchangeRecordReader::STick tick = ExchangeRecordReader::ReadTick(record);
      STickRow row;
      LONG packed = 0;
      VeskUtility::ByteToTime(packed, tick.hour, tick.minute, tick.second);
      VeskUtility::TimeFormatA(row.timeText, packed, VeskUtility::TFT_HM);
      row.time = packed;
      row.rate = tick.rate;
      row.low = tick.low;
      row.high = tick.high;
      row.amount = tick.amount;
      m_ticks.push_back(row);
    }
  }
  m_bRecompute = TRUE;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

LRESULT CKorvixExchangeRateChartCtrl::OnTaipeiExchangeIn(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const PSC::SExchangeQuote*>(lParam);
  if (!record) return 1;
  const ExchangeRecordReader::SSummary s = ExchangeRecordReader::ReadSummary(*record);
  m_reference = s.previousClose;
  m_open = s.open;
  m_high = s.high;
  m_low = s.low;
  if (s.hour == 9 && s.minute == 0 && s.second == 0 && m_high == 0 && m_low == 0) {
    m_high = s.previousHigh;
    m_low = s.previousLow;
    m_ticks.clear();
    m_bRecompute = TRUE;
  }
  if (m_reference > 0) {
    m_bBaseDirty = TRUE;
    m_bDataDirty = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return 1;
}

LRESULT CKorvixExchangeRateChartCtrl::OnVeskColorChanged(WPARAM, LPARAM) {
  SetUpCurveColor(FxARGB(4));
  SetDownCurveColor(FxARGB(8));
  SetEqualCurveColor(FxARGB(6));
  m_bDataDirty = TRUE;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

LRESULT CKorvixExchangeRateChartCtrl::OnLayoutColorChanged(WPARAM, LPARAM) {
  SetChartColors();
  m_bBaseDirty = TRUE;
  m_bDataDirty = TRUE;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

void CKorvixExchangeRateChartCtrl::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  CKorvixControlWnd::OnSize(type, cx, cy);
  SetUpCurveStyle(static_cast<Gdiplus::DashStyle>(0), 3);
  SetDownCurveStyle(static_cast<Gdiplus::DashStyle>(0), 3);
  ReSetBmpDeflate();
  m_baseBitmap.DeleteObject();
  m_dataBitmap.DeleteObject();
  m_bBaseDirty = TRUE;
  m_bDataDirty = TRUE;
}

BOOL CKorvixExchangeRateChartCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixExchangeRateChartCtrl::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  BindChart(&dc, client);
}

void CKorvixExchangeRateChartCtrl::PreUpdateChart(CDC* dc, const CRect& client) {
  const CRect plot = PlotRect(client);
  dc->FillSolidRect(&plot, FxLayout(4));
  if (plot.IsRectEmpty()) return;
  DrawXGridByTime(dc, plot, m_endTime, m_startTime, m_timeGrid, 1, 1, kFxGridTick);
  DrawLeftBottomAxis(dc, plot);
  CFont* old = m_pAxisFont ? dc->SelectObject(m_pAxisFont) : nullptr;
  DrawXGridTextByTime(dc, plot, m_endTime, m_startTime, 0, kFxGridTick);
  if (old) dc->SelectObject(old);
}

void CKorvixExchangeRateChartCtrl::DrawBaseChart(CDC* dc, const CRect& client) {
  ClearLayer(m_baseDC, m_baseBitmap, dc, client);
  PreUpdateChart(&m_baseDC, client);
}

void CKorvixExchangeRateChartCtrl::DrawPriceChart(CDC* dc, const CRect& client) {
  CFont* old = m_pPriceFont ? dc->SelectObject(m_pPriceFont) : nullptr;
  if (IsValidPriceRange(m_lineData)) {
    GetReasonablePricesData();
    const CRect plot = PlotRect(client);
    DrawHorizontalLineWithTextByRange(dc, plot, m_lineData, 0xFFFFFFFFu);
    DrawTickPrice(dc, plot, m_drawRange, m_points, kFxCurveTick, 0);
  }
  if (old) dc->SelectObject(old);
}

void CKorvixExchangeRateChartCtrl::DrawDataChart(CDC* dc, const CRect& client) {
  ClearLayer(m_dataDC, m_dataBitmap, dc, client);
  DrawPriceChart(&m_dataDC, client);
}

void CKorvixExchangeRateChartCtrl::BindChart(CDC* dc, const CRect& client) {
  if (!m_baseDC.GetSafeHdc()) m_baseDC.CreateCompatibleDC(dc);
  if (!m_dataDC.GetSafeHdc()) m_dataDC.CreateCompatibleDC(dc);
  if (m_bBaseDirty) {
    DrawBaseChart(dc, client);
    m_bBaseDirty = FALSE;
  }
  if (m_bDataDirty) {
    if (m_bRecompute) {
      RebuildScaleAndPoints();
      m_bRecompute = FALSE;
    }
    DrawDataChart(dc, client);
    m_bDataDirty = FALSE;
  }
  dc->BitBlt(0, 0, client.Width(), client.Height(), &m_baseDC, 0, 0, SRCCOPY);
  dc->TransparentBlt(0, 0, client.Width(), client.Height(), &m_dataDC, 0, 0, client.Width(), client.Height(),
                     FxLayout(4));
}
