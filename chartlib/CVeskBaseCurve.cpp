#include "CVeskBaseCurve.h"

#include "DateTimeTextFormat.h"

namespace {

// Sets one field of one curve's style; FALSE when there is no such curve.
template <class Style, class Field, class Value>
BOOL SetStyleField(std::vector<Style>& styles, UINT index, Field Style::*field, const Value& value) {
  if (index >= styles.size()) return FALSE;
  styles[index].*field = value;
  return TRUE;
}

constexpr LONG kCurveNoValue = static_cast<LONG>(0x80000001u);
constexpr LONG kCurveSecondSpecial = static_cast<LONG>(0x80000002u);

constexpr Gdiplus::ARGB kDefaultCurveColors[10] = {0xFFFFFF00u, 0xFF20FF20u, 0xFF6060FFu, 0xFF00FFFFu, 0xFFFFFFFFu,
                                                   0xFFFF00FFu, 0xFFFF6666u, 0xFF666666u, 0xFFC0C0FFu, 0xFF00C000u};

CVeskBaseCurve::SROIStyle CurveDefaultROIStyle() {
  CVeskBaseCurve::SROIStyle s;
  s.clrCurve = Gdiplus::Color(0xFFFF0000u);
  s.eStyle = Gdiplus::DashStyleSolid;
  s.fWidth = 1.0f;
  s.clrBrush = Gdiplus::Color(0x80C80000u);
  return s;
}

LONG CurveSeconds(LONG packed) {
  LONG s = 0;
  VeskUtility::TimeToSecTick(packed, s);
  return s;
}

bool CurveIsSpecial(LONG price) { return price == kCurveNoValue || price == kCurveSecondSpecial; }

}  // namespace

CVeskBaseCurve::CVeskBaseCurve()
    : m_penUp(Gdiplus::Color(0xFFFF0000u), 1.5f),
      m_penDown(Gdiplus::Color(0xFF00FF00u), 1.5f),
      m_penEqual(Gdiplus::Color(0xFFFFFFFFu), 1.5f),
      m_penDefault(Gdiplus::Color(0xFF00FFFFu), 1.0f),
      m_penROI(Gdiplus::Color(0xFFFF0000u), 1.5f),
      m_brushROI(Gdiplus::Color(0x80960000u)),
      m_brushPoint(Gdiplus::Color(0xFFFFFFFFu)) {
  m_clrBk = LayerBackground();
  m_vCurveNumStyles.reserve(10);
  PrepareDefaultCurveColors();
  m_vROIStyles.reserve(3);
  m_vROIStyles.assign(3, CurveDefaultROIStyle());
  for (Gdiplus::Pen* pen : {&m_penUp, &m_penDown, &m_penEqual, &m_penDefault, &m_penROI})
    pen->SetDashStyle(Gdiplus::DashStyleSolid);
  UpdatePixelMargins();
  m_nLeftDeflate = 8, m_nRightDeflate = 3, m_nTopDeflate = 1, m_nBottomDeflate = 2;
}

CVeskBaseCurve::~CVeskBaseCurve() {
  m_bmpBase.DeleteObject();
  m_bmpCurve.DeleteObject();
}

void CVeskBaseCurve::PrepareDefaultCurveColors() {
  m_vCurveNumStyles.clear();
  for (Gdiplus::ARGB argb : kDefaultCurveColors) {
    SCurveNumStyle s;
    s.clrCurve = Gdiplus::Color(argb);
    m_vCurveNumStyles.push_back(s);
  }
}

BOOL CVeskBaseCurve::SetCurveNumColor(UINT index, const Gdiplus::Color& c) {
  return SetStyleField(m_vCurveNumStyles, index, &SCurveNumStyle::clrCurve, c);
}
BOOL CVeskBaseCurve::SetCurveNumWidth(UINT index, float width) {
  return SetStyleField(m_vCurveNumStyles, index, &SCurveNumStyle::fWidth, width);
}
BOOL CVeskBaseCurve::SetCurveNumStyle(UINT index, Gdiplus::DashStyle style) {
  return SetStyleField(m_vCurveNumStyles, index, &SCurveNumStyle::eStyle, style);
}
BOOL CVeskBaseCurve::SetROICurveNumColor(UINT index, const Gdiplus::Color& c) {
  return SetStyleField(m_vROIStyles, index, &SROIStyle::clrCurve, c);
}
BOOL CVeskBaseCurve::SetROICurveNumWidth(UINT index, float width) {
  return SetStyleField(m_vROIStyles, index, &SROIStyle::fWidth, width);
}
BOOL CVeskBaseCurve::SetROICurveNumStyle(UINT index, Gdiplus::DashStyle style) {
  return SetStyleField(m_vROIStyles, index, &SROIStyle::eStyle, style);
}
BOOL CVeskBaseCurve::SetROIBrushNumColor(UINT index, const Gdiplus::Color& c) {
  return SetStyleField(m_vROIStyles, index, &SROIStyle::clrBrush, c);
}
Gdiplus::Color CVeskBaseCurve::GetCurveColors(UINT index) const {
  return index < m_vCurveNumStyles.size() ? m_vCurveNumStyles[index].clrCurve : m_vCurveNumStyles[0].clrCurve;
}

void CVeskBaseCurve::ReDoBmp() {
  m_bmpBase.DeleteObject();
  m_bmpCurve.DeleteObject();
  m_bRedrawBase = TRUE;
}

void CVeskBaseCurve::OnChangeSize() {
  UpdatePixelMargins();
  ReDoBmp();
}

void CVeskBaseCurve::BindBmp(CDC* pDC, const CRect& rect) { ShowLayers(pDC, rect, m_bmpBase, {&m_bmpCurve}); }

// ---- base layers ----

void CVeskBaseCurve::DrawBase(CDC* pDC, const CRect& rc, int bYGrid, int bFrameOnly) {
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  DrawXSubXGrid(pDC, rc, m_nGridXCells, 1);
  pDC->SetBkMode(TRANSPARENT);
  if (!bFrameOnly) {
    DrawXGridText(pDC, rc, 1);
    DrawYGrid(pDC, rc, m_nGridYCells, bYGrid);
    DrawAxis(pDC, rc);
  } else {
    DrawHorizontalLine(pDC, rc, m_nGridYCells);
    DrawLeftBottomAxis(pDC, rc);
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

void CVeskBaseCurve::DrawBaseNew(CDC* pDC, const CRect& rc, int bYGrid, int nXGrid, LONG lXGridCount,
                                 int bFrameOnly) {
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  DrawXSubXGrid(pDC, rc, m_nGridXCells, nXGrid, lXGridCount, 1);
  pDC->SetBkMode(TRANSPARENT);
  if (!bFrameOnly) {
    DrawXGridTextNew(pDC, rc, nXGrid, lXGridCount, 1);
    DrawYGrid(pDC, rc, m_nGridYCells, bYGrid);
    DrawAxis(pDC, rc);
  } else {
    DrawHorizontalLine(pDC, rc, m_nGridYCells);
    DrawLeftBottomAxis(pDC, rc);
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- tick price curves ----

void CVeskBaseCurve::RecordHighLowPointPos(double dY, int x, int y, LONG time, LONG price) {
  const bool highUnset = m_stHighPoint.nX == -1 && m_stHighPoint.nY == -1;
  const bool lowUnset = m_stLowPoint.nX == -1 && m_stLowPoint.nY == -1;
  const SPointPos p{x, y, time, price};
  if (highUnset || lowUnset) {
    m_stHighPoint = m_stLowPoint = p;
    m_dHighY = m_dLowY = dY;
    return;
  }
  if (dY < m_dHighY) {
    m_stHighPoint = p;
    m_dHighY = dY;
  }
  if (dY > m_dLowY) {
    m_stLowPoint = p;
    m_dLowY = dY;
  }
}

void CVeskBaseCurve::GetHighLowPointXY(int bHigh, int& x, int& y, LONG& time, LONG& price) const {
  const SPointPos& p = bHigh ? m_stHighPoint : m_stLowPoint;
  x = p.nX, y = p.nY, time = p.lTime, price = p.lPrice;
}

int CVeskBaseCurve::ConverPriceStruct(const VeskDataGroup::CVeskDataMerge::SPriceData& in, SPrice& out) {
  for (int32_t v : {in.Open, in.High, in.Low, in.Close})
    if (CurveIsSpecial(v)) return 0;
  out.lOpen = in.Open;
  out.lHigh = in.High;
  out.lLow = in.Low;
  out.lClose = in.Close;
  out.nOpenFlag = in.PreOpenFlag;
  out.lHighTime = in.HighTime;
  out.lLowTime = in.LowTime;
  return 1;
}

void CVeskBaseCurve::DrawTickPrice(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickPrice> ticks,
                                   ETickType tick, int bRecord) {
  if (bRecord == 1) {
    m_stHighPoint.nX = m_stHighPoint.nY = m_stLowPoint.nX = m_stLowPoint.nY = -1;
    m_dHighY = m_dLowY = -1.0;
  }
  if (range.lMaxPrice <= range.lMinPrice || range.lEndTime <= range.lStartTime || ticks.empty() ||
      range.lRefPrice > range.lMaxPrice || range.lRefPrice < range.lMinPrice)
    return;
  const double half = rc.Height() * 0.5;
  // A reference at the top or the bottom leaves that half without span: its prices sit on the
  // middle line.
  const double upScale = range.lMaxPrice > range.lRefPrice ? half / (range.lMaxPrice - range.lRefPrice) : 0.0;
  const double downScale = range.lRefPrice > range.lMinPrice ? half / (range.lRefPrice - range.lMinPrice) : 0.0;
  const int midY = static_cast<int>(rc.top + half);
  auto Y = [&](LONG p) {
    return p >= range.lRefPrice ? midY - (static_cast<double>(p) - range.lRefPrice) * upScale
                                : midY + (static_cast<double>(range.lRefPrice) - p) * downScale;
  };
  auto X = [&](LONG t) { return GetXPosByTime(rc, range.lEndTime, range.lStartTime, t, TICK_MINUTE, 0); };
  const int step = static_cast<int>(tick);

  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  int prevX = X(ticks[0].lTime);
  int prevY = midY;
  LONG prevClose = range.lRefPrice;
  bool rising = true;
  for (size_t i = 0; i < ticks.size(); ++i) {
    const STickPrice& t = ticks[i];
    if (i > 0) {
      const LONG gap = CurveSeconds(t.lTime) - CurveSeconds(ticks[i - 1].lTime);
      const bool fill = (gap > step || (gap < step && m_lOffsetMinTick != 0)) && t.lTime <= range.lEndTime;
      if (fill) {
        LONG before = CurveSeconds(t.lTime) - step;
        LONG packed = 0;
        if (before >= 0) VeskUtility::SecTickToTime(packed, before);
        const int xg = X(packed);
        g.DrawLine(rising ? &m_penUp : &m_penDown, prevX, prevY, xg, prevY);
        prevX = xg;
      }
    }
    const int x = t.lTime <= range.lEndTime || m_lOffsetMinTick != 0 ? X(t.lTime) : X(range.lClampTime);
    if (m_bSkipBackTicks && prevX > x) continue;

    // a tick without an open or close keeps the level it continues from
    const bool openValid = !CurveIsSpecial(t.lOpen);
    const bool closeValid = !CurveIsSpecial(t.lClose);
    const int yOpen = openValid ? static_cast<int>(Y(t.lOpen)) : prevY;
    const Gdiplus::Pen* openPen = rising ? &m_penUp : &m_penDown;
    if (openValid && t.lOpen > prevClose) {
      openPen = &m_penUp;
      rising = true;
    } else if (openValid && t.lOpen < prevClose) {
      openPen = &m_penDown;
      rising = false;
    }
    g.DrawLine(openPen, prevX, prevY, x, yOpen);
    if (bRecord && t.nOpenFlag == 0 && t.lOpen != kCurveNoValue) RecordHighLowPointPos(Y(t.lOpen), x, yOpen, t.lTime, t.lOpen);

    const int yClose = closeValid ? static_cast<int>(Y(t.lClose)) : yOpen;
    prevX = x;
    const bool closeUp = !closeValid || t.lClose >= range.lRefPrice;
    g.DrawLine(closeUp ? &m_penUp : &m_penDown, x, yClose, x, yOpen);
    if (i == 0) rising = closeUp;
    prevY = yClose;

    if (closeValid && t.lHigh != kCurveNoValue && t.lHigh >= t.lClose) {
      const int yHigh = static_cast<int>(Y(t.lHigh));
      if (t.lHigh > t.lClose) {
        g.DrawLine(&m_penDown, x, yClose, x, yHigh);
        rising = false;
      }
      if (bRecord == 1) RecordHighLowPointPos(Y(t.lHigh), x, yHigh, t.lHighTime, t.lHigh);
    }
    if (i == 0 && t.lClose != kCurveNoValue && closeValid)
      g.DrawLine(closeUp ? &m_penUp : &m_penDown, x, midY, x, static_cast<int>(Y(t.lClose)));
    if (closeValid && t.lLow != kCurveNoValue && t.lLow <= t.lClose) {
      const int yLow = static_cast<int>(Y(t.lLow));
      if (t.lLow < t.lClose) {
        g.DrawLine(&m_penUp, x, yClose, x, yLow);
        rising = true;
      }
      if (bRecord == 1) RecordHighLowPointPos(Y(t.lLow), x, yLow, t.lLowTime, t.lLow);
    }
    if (closeValid) prevClose = t.lClose;
  }
}

void CVeskBaseCurve::DrawTickPrice(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickPrice> ticks,
                                   const Gdiplus::Color& color, ETickType tick, int bRecord) {
  const Gdiplus::Color up = ChartPens::ColorOf(m_penUp), down = ChartPens::ColorOf(m_penDown);
  m_penUp.SetColor(color);
  m_penDown.SetColor(color);
  DrawTickPrice(pDC, rc, range, std::move(ticks), tick, bRecord);
  m_penUp.SetColor(up);
  m_penDown.SetColor(down);
}

void CVeskBaseCurve::DrawTickPriceCombine(CDC* pDC, std::deque<CurveCombine> jobs) {
  for (CurveCombine& job : jobs)
    DrawTickPrice(pDC, job.rcArea, job.stRange, std::move(job.vTicks), job.clrCurve, job.eTickType, job.bRecord);
}
