#include "CVeskBaseChart.h"

#include <cstdlib>
#include <cstring>

#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "GdiplusStartupCount.h"
#include "ValueParsing.h"
#include "VeskDrawing.h"

namespace {
constexpr COLORREF kChartFrameGrey = 0xA8A8A8;

LONG BaseChartSeconds(LONG packed) {
  LONG s = 0;
  VeskUtility::TimeToSecTick(packed, s);
  return s;
}
}  // namespace

CVeskBaseChart::CVeskBaseChart() {
  auto& pool = CVeskUIObjectSingletonPool::Instance();
  CVeskFontHolder* fonts = pool.GetVeskFontHolder();
  m_pFont = fonts ? fonts->GetFont() : nullptr;
  if (CVeskPalette* palette = pool.GetVeskPalette()) {
    m_clrDefaultText = palette->GetColor(306);
    m_clrXText = palette->GetColor(320);
    m_clrLeftYText = palette->GetColor(310);
    m_clrRightYText = palette->GetColor(320);
    m_clrYMaxText = palette->GetColor(320);
    m_clrYMidText = palette->GetColor(298);
    m_clrYMinText = palette->GetColor(310);
    m_specXLine = {PS_SOLID, 1, palette->GetColor(302)};
    m_specXSubLine = {PS_DOT, 2, palette->GetColor(302)};
    m_specYLine = {PS_DOT, 2, palette->GetColor(302)};
    m_specMidYLine = {PS_SOLID, 1, palette->GetColor(320)};
    m_specAxis = {PS_SOLID, 2, palette->GetColor(302)};
    m_specSpecial1 = {PS_SOLID, 1, palette->GetColor(320)};
    m_specSpecial2 = {PS_SOLID, 1, palette->GetColor(320)};
    m_specSpecial3 = {PS_SOLID, 1, palette->GetColor(320)};
  }
  if (fonts) {
    m_nFontHeight = fonts->GetUnitHeight();
    m_nFontWidth = fonts->GetUnitWidth();
  }
  GdiplusInitialize();
  InitPens();
  m_nFitScaleCount = VeskUtility::GetFitScaleCount();
  m_dHalfFontHeight = m_nFontHeight / 2.0;
  m_dHalfFontWidth = m_nFontWidth / 2.0;
}

CVeskBaseChart::~CVeskBaseChart() {
  GdiplusFinalize();
  DeletePens();
}

void CVeskBaseChart::MakePen(CPen& pen, const SPenSpec& spec, bool cosmetic) {
  pen.DeleteObject();
  if (cosmetic) {
    pen.CreatePen(spec.style, spec.width, spec.color);
    return;
  }
  LOGBRUSH lb{BS_SOLID, spec.color, 0};
  pen.Attach(::ExtCreatePen(static_cast<DWORD>(spec.style) | PS_GEOMETRIC, static_cast<DWORD>(spec.width), &lb, 0,
                            nullptr));
}

void CVeskBaseChart::InitPens() {
  MakePen(m_penXLine, m_specXLine, false);
  MakePen(m_penXSubLine, m_specXSubLine, false);
  MakePen(m_penYLine, m_specYLine, false);
  MakePen(m_penMidYLine, m_specMidYLine, false);
  MakePen(m_penAxis, m_specAxis, true);
  MakePen(m_penSpecialPos1, m_specSpecial1, false);
  MakePen(m_penSpecialPos2, m_specSpecial2, false);
  MakePen(m_penSpecialPos3, m_specSpecial3, false);
}

void CVeskBaseChart::DeletePens() {
  for (CPen* p : {&m_penXLine, &m_penXSubLine, &m_penYLine, &m_penMidYLine, &m_penAxis, &m_penSpecialPos1,
                  &m_penSpecialPos2, &m_penSpecialPos3})
    p->DeleteObject();
}

void CVeskBaseChart::SetFontSize(LONG height, LONG width) {
  m_nFontHeight = height;
  m_nFontWidth = width;
  m_dHalfFontHeight = height / 2.0;
  m_dHalfFontWidth = width / 2.0;
  m_nOverDrawOffset = m_bOverDrawLine ? static_cast<int>(m_dHalfFontHeight) : 0;
  UpdatePixelMargins();
}

void CVeskBaseChart::SetOverDrawLine(BOOL on) {
  m_bOverDrawLine = on;
  m_nOverDrawOffset = on ? static_cast<int>(m_dHalfFontHeight) : 0;
}

void CVeskBaseChart::SetBmpDeflate(int left, int top, int right, int bottom) {
  m_nLeftDeflate = left;
  m_nTopDeflate = top;
  m_nRightDeflate = right;
  m_nBottomDeflate = bottom;
  UpdatePixelMargins();
}

void CVeskBaseChart::GetBmpDeflatePixel(int& left, int& top, int& right, int& bottom) {
  left = m_nLeftDeflate * m_nFontWidth;
  top = m_nTopDeflate * m_nFontHeight;
  right = m_nRightDeflate * m_nFontWidth;
  bottom = m_nBottomDeflate * m_nFontHeight;
}

// The labels below the grid sit 2 pixels under it, less where the bottom margin (a line of the
// font) would then cut their foot.
int CVeskBaseChart::XLabelTop() const {
  return m_rcXText.bottom + std::max(0, std::min(2, m_nBmpBottom - static_cast<int>(m_nFontHeight)));
}

void CVeskBaseChart::UpdatePixelMargins() {
  m_nBmpLeft = m_nLeftDeflate * m_nFontWidth;
  m_nBmpTop = m_nTopDeflate * m_nFontHeight;
  m_nBmpRight = m_nRightDeflate * m_nFontWidth;
  m_nBmpBottom = m_nBottomDeflate * m_nFontHeight;
}

CRect CVeskBaseChart::PlotArea(const CRect& rc) const {
  return CRect(rc.left + m_nBmpLeft, rc.top + m_nBmpTop, rc.right - m_nBmpRight, rc.bottom - m_nBmpBottom);
}

COLORREF CVeskBaseChart::LayerBackground() { return DisplayLayoutColor(4); }

void CVeskBaseChart::ShowLayers(CDC* pDC, const CRect& rc, CBitmap& base, std::initializer_list<CBitmap*> overlays) {
  auto show = [&](CBitmap& bmp, bool overlay) {
    if (!bmp.m_hObject) return;
    CDC layer;
    layer.CreateCompatibleDC(pDC);
    CBitmap* old = layer.SelectObject(&bmp);
    if (overlay)
      pDC->TransparentBlt(rc.left, rc.top, rc.Width(), rc.Height(), &layer, rc.left, rc.top, rc.Width(), rc.Height(),
                          LayerBackground());
    else
      pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &layer, 0, 0, SRCCOPY);
    layer.SelectObject(old);
    layer.DeleteDC();
  };
  show(base, false);
  for (CBitmap* bmp : overlays)
    if (bmp) show(*bmp, true);
}

void CVeskBaseChart::RenewPen(CPen& pen, SPenSpec& spec, const SPenSpec& value, bool cosmetic) {
  spec = value;
  MakePen(pen, spec, cosmetic);
}
void CVeskBaseChart::SetXLinePen(int style, int width, COLORREF color) {
  RenewPen(m_penXLine, m_specXLine, {style, width, color}, false);
}
void CVeskBaseChart::SetXSubLinePen(int style, int width, COLORREF color) {
  RenewPen(m_penXSubLine, m_specXSubLine, {style, width, color}, false);
}
void CVeskBaseChart::SetAxisPen(int style, int width, COLORREF color) {
  RenewPen(m_penAxis, m_specAxis, {style, width, color}, true);
}
void CVeskBaseChart::SetYLinePen(int style, int width, COLORREF color) {
  RenewPen(m_penYLine, m_specYLine, {style, width, color}, false);
}
void CVeskBaseChart::SetMidYLinePen(int style, int width, COLORREF color) {
  RenewPen(m_penMidYLine, m_specMidYLine, {style, width, color}, false);
}
void CVeskBaseChart::SetXLineColor(COLORREF color) { SetXLinePen(m_specXLine.style, m_specXLine.width, color); }
void CVeskBaseChart::SetXSubLineColor(COLORREF color) {
  SetXSubLinePen(m_specXSubLine.style, m_specXSubLine.width, color);
}
void CVeskBaseChart::SetAxisColor(COLORREF color) { SetAxisPen(m_specAxis.style, m_specAxis.width, color); }
void CVeskBaseChart::SetYLineColor(COLORREF color) { SetYLinePen(m_specYLine.style, m_specYLine.width, color); }
void CVeskBaseChart::SetMidYLineColor(COLORREF color) {
  SetMidYLinePen(m_specMidYLine.style, m_specMidYLine.width, color);
}

void CVeskBaseChart::SetSpecialPosLinePen(int index, int style, int width, COLORREF color) {
  SPenSpec* spec = index == 1 ? &m_specSpecial1 : index == 2 ? &m_specSpecial2 : index == 3 ? &m_specSpecial3 : nullptr;
  CPen* pen = index == 1 ? &m_penSpecialPos1 : index == 2 ? &m_penSpecialPos2 : &m_penSpecialPos3;
  if (!spec) return;
  RenewPen(*pen, *spec, {style, width, color}, false);
}

void CVeskBaseChart::GetFitYGridCount() { m_nFitScaleCount = VeskUtility::GetFitScaleCount(); }

void CVeskBaseChart::SetXInforNew(const std::vector<CString>& strings) {
  m_vecXInfor = strings;
  if (strings.empty()) return;
  m_vecXInforSecond.clear();
  for (const CString& s : strings) {
    const char* p = s.GetString();
    const int hour = std::atoi(p);
    const char* colon = std::strchr(p, ':');
    const int minute = colon ? std::atoi(colon + 1) : 0;
    m_vecXInforSecond.push_back(hour * 3600 + minute * 60);
  }
}

void CVeskBaseChart::SetXInfor(std::vector<STimeString> labels) {
  m_vecTimeString = std::move(labels);
  m_bTimeStringChanged = TRUE;
}

int CVeskBaseChart::CountGridOffset(LONG a, LONG b, int c) const {
  return static_cast<int>(static_cast<double>(a) / b * c);
}

double CVeskBaseChart::CountLineOffsetStep(LONG width, LONG count) const {
  return static_cast<double>(width - 2 * m_nLineOffSet) / count;
}

void CVeskBaseChart::SelectPen(CDC* pDC, CPen* pen) {
  CPen* old = pDC->SelectObject(pen);
  if (!m_pOldPen) m_pOldPen = old;
}

void CVeskBaseChart::RestorePen(CDC* pDC) {
  if (m_pOldPen) pDC->SelectObject(m_pOldPen);
  m_pOldPen = nullptr;
}

void CVeskBaseChart::DrawCellText(CDC* pDC, const CString& text, CRect rc, UINT format) {
  auto* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF bk = palette ? palette->GetLayoutColor(4) : 0;
  const COLORREF keepBk = pDC->GetBkColor();
  pDC->FillSolidRect(&rc, bk);
  pDC->SetBkColor(keepBk);
  pDC->DrawText(text, &rc, format);
}

// ---- axes and grids ----

void CVeskBaseChart::DrawAxis(CDC* pDC, const CRect& rc) {
  SelectPen(pDC, &m_penAxis);
  pDC->MoveTo(rc.left, rc.top - m_nOverDrawOffset);
  pDC->LineTo(rc.left, rc.bottom);
  pDC->MoveTo(rc.right, rc.top - m_nOverDrawOffset);
  pDC->LineTo(rc.right, rc.bottom);
  pDC->MoveTo(rc.left, rc.bottom);
  pDC->LineTo(rc.right, rc.bottom);
  RestorePen(pDC);
}

void CVeskBaseChart::DrawLeftBottomAxis(CDC* pDC, const CRect& rc) {
  SelectPen(pDC, &m_penAxis);
  pDC->MoveTo(rc.left, rc.top - m_nOverDrawOffset);
  pDC->LineTo(rc.left, rc.bottom);
  pDC->MoveTo(rc.left, rc.bottom);
  pDC->LineTo(rc.right, rc.bottom);
  RestorePen(pDC);
}

void CVeskBaseChart::DrawXCellLines(CDC* pDC, const CRect& rc, LONG nCount, int bHalfCell, bool alternate) {
  if (nCount < 1) return;
  const double cell = static_cast<double>(rc.Width()) / nCount;
  m_nLineOffSet = bHalfCell ? static_cast<int>(cell * 0.5) : 0;
  SelectPen(pDC, &m_penXLine);
  for (LONG i = 0; i < nCount; ++i) {
    if (alternate) pDC->SelectObject(i % 2 ? &m_penXSubLine : &m_penXLine);
    const int x = static_cast<int>(rc.left + m_nLineOffSet + i * cell);
    pDC->MoveTo(x, rc.top - m_nOverDrawOffset);
    pDC->LineTo(x, rc.bottom);
  }
  RestorePen(pDC);
}

void CVeskBaseChart::DrawXGrid(CDC* pDC, const CRect& rc, LONG nCount, int bHalfCell) {
  DrawXCellLines(pDC, rc, nCount, bHalfCell, false);
}

void CVeskBaseChart::DrawXGridNew(CDC* pDC, const CRect& rc, LONG nCount, int, LONG, int bHalfCell) {
  DrawXGrid(pDC, rc, nCount, bHalfCell);
}

void CVeskBaseChart::DrawXSubXGrid(CDC* pDC, const CRect& rc, LONG nCount, int bHalfCell) {
  DrawXCellLines(pDC, rc, nCount, bHalfCell, true);
}

void CVeskBaseChart::DrawXSubXGrid(CDC* pDC, const CRect& rc, LONG nCount, int nSecondsPerUnit, LONG nUnits,
                                   int bHalfCell) {
  if (nCount < 1) return;
  m_nLineOffSet = bHalfCell ? static_cast<int>(static_cast<double>(rc.Width()) / nCount * 0.5) : 0;
  m_vecXInforPos.clear();
  if (nUnits == 0 || nSecondsPerUnit == 0) return;  // no unit width: nothing to place
  const double unit = static_cast<double>(rc.Width() - 2 * m_nLineOffSet) / nUnits;
  SelectPen(pDC, &m_penXLine);
  for (LONG t : m_vecXInforSecond) {
    const LONG k = (t - m_vecXInforSecond.front()) / nSecondsPerUnit;
    const int x = static_cast<int>(rc.left + m_nLineOffSet + k * unit);
    pDC->MoveTo(x, rc.top - m_nOverDrawOffset);
    pDC->LineTo(x, rc.bottom);
    m_vecXInforPos.push_back(x);
  }
  RestorePen(pDC);
}

void CVeskBaseChart::DrawYGrid(CDC* pDC, const CRect& rc, LONG nCount, int bHalfTop) {
  if (nCount < 1) return;
  double step = static_cast<double>(rc.Height()) / nCount;
  m_nHorizontalLineOffSet = 0;
  if (bHalfTop) {
    m_nHorizontalLineOffSet = static_cast<int>(step * 0.5);
    step = static_cast<double>(rc.Height() - m_nHorizontalLineOffSet) / nCount;
  }
  SelectPen(pDC, &m_penYLine);
  for (LONG i = 1; i <= nCount; ++i) {
    const int y = static_cast<int>(rc.bottom - i * step);
    pDC->MoveTo(rc.left, y);
    pDC->LineTo(rc.right, y);
  }
  RestorePen(pDC);
}

void CVeskBaseChart::DrawXGridByTime(CDC* pDC, const CRect& rc, LONG endTime, LONG startTime,
                                     std::vector<STimeLine> lines, int bNoOffset, int bSubFull, ETickType tick) {
  if (endTime <= startTime || lines.empty()) return;
  CPen* old = pDC->GetCurrentPen();
  for (const STimeLine& line : lines) {
    const int x = GetXPosByTime(rc, endTime, startTime, line.lTime, tick, bNoOffset);
    if (line.nType == 0) {
      pDC->SelectObject(&m_penXLine);
      pDC->MoveTo(x, rc.bottom);
      pDC->LineTo(x, rc.top);
    } else if (line.nType == 1) {
      if (bSubFull) {
        pDC->SelectObject(&m_penXSubLine);
        pDC->MoveTo(x, rc.bottom);
        pDC->LineTo(x, rc.top);
      } else if (!m_strLeftUnit.IsEmpty()) {
        pDC->SelectObject(&m_penXLine);
        pDC->MoveTo(x, rc.bottom);
        pDC->LineTo(x, rc.bottom + 5);
      }
    } else {
      pDC->MoveTo(x, rc.bottom);
      pDC->LineTo(x, rc.top);
    }
  }
  if (old) pDC->SelectObject(old);
  if (m_bIsDrawRTLine) {
    VeskUtility::DrawColorEdge(pDC, rc, kChartFrameGrey, 1, VeskUtility::EDGE_RIGHT);
    VeskUtility::DrawColorEdge(pDC, rc, kChartFrameGrey, 1, VeskUtility::EDGE_TOP);
  }
}

// ---- X labels ----

namespace {
// The box of an x label of `chars` characters centred on `x`, one character wider than its text.
CVeskBaseChart::STextPos CenteredXLabel(double x, int chars, LONG fontWidth, int top, int bottom) {
  const double w = static_cast<double>(chars + 1) * fontWidth;
  CVeskBaseChart::STextPos p;
  p.rc.left = static_cast<int>(x - w / 2);
  p.rc.right = p.rc.left + static_cast<int>(w);
  p.rc.top = top;
  p.rc.bottom = bottom;
  return p;
}

// The shared visibility walk of the cell layouts: the first label after label 0 that clears
// the last accepted one fixes the stride.
void BaseChartApplyStride(std::vector<CVeskBaseChart::STextPos>& pos) {
  int lastRight = 0;
  bool first = true;
  size_t stride = 1;
  for (size_t i = 0; i < pos.size(); ++i) {
    if (pos[i].rc.left < lastRight) {
      pos[i].bShow = FALSE;
      continue;
    }
    lastRight = pos[i].rc.right;
    if (i > 0 && first) {
      first = false;
      stride = i;
    }
    pos[i].bShow = (i % stride) == 0;
  }
}
}  // namespace

void CVeskBaseChart::ReCalculateXInforPos(int bDoubleStep) {
  m_vecXTextPos.clear();
  if (m_nXCells == 0) return;
  const double cell = static_cast<double>(m_rcXText.right - m_rcXText.left) / m_nXCells;
  const int factor = bDoubleStep ? 2 : 1;
  const int top = XLabelTop();
  const int bottom = top + m_nFontHeight + 1;
  for (size_t i = 0; i < m_vecXInfor.size(); ++i) {
    const double x = m_rcXText.left + m_nLineOffSet + i * cell * factor;
    m_vecXTextPos.push_back(CenteredXLabel(x, m_vecXInfor[i].GetLength(), m_nFontWidth, top, bottom));
  }
  BaseChartApplyStride(m_vecXTextPos);
}

void CVeskBaseChart::ReCalculateXInforPosNew() {
  m_vecXTextPos.clear();
  const int top = XLabelTop();
  const int bottom = top + m_nFontHeight + 1;
  const size_t n = std::min(m_vecXInfor.size(), m_vecXInforPos.size());
  for (size_t i = 0; i < n; ++i)
    m_vecXTextPos.push_back(CenteredXLabel(m_vecXInforPos[i], m_vecXInfor[i].GetLength(), m_nFontWidth, top, bottom));
  BaseChartApplyStride(m_vecXTextPos);
}

void CVeskBaseChart::DrawXGridText(CDC* pDC, const CRect& rc, int bDoubleStep) {
  if (rc != m_rcXText || static_cast<int>(m_vecXInfor.size()) != m_nXInforCount) {
    m_rcXText = rc;
    m_nXInforCount = static_cast<int>(m_vecXInfor.size());
    ReCalculateXInforPos(bDoubleStep);
  }
  pDC->SetTextColor(m_clrXText);
  for (size_t i = 0; i < m_vecXTextPos.size() && i < m_vecXInfor.size(); ++i)
    if (m_vecXTextPos[i].bShow) DrawCellText(pDC, m_vecXInfor[i], m_vecXTextPos[i].rc, DT_CENTER);
  pDC->SetTextColor(m_clrDefaultText);
}

void CVeskBaseChart::DrawXGridTextNew(CDC* pDC, const CRect& rc, int, LONG, int) {
  if (!rc.IsRectEmpty()) {
    m_rcXText = rc;
    m_nXInforCount = static_cast<int>(m_vecXInfor.size());
    ReCalculateXInforPosNew();
  }
  pDC->SetTextColor(m_clrXText);
  for (size_t i = 0; i < m_vecXTextPos.size() && i < m_vecXInfor.size(); ++i)
    if (m_vecXTextPos[i].bShow) DrawCellText(pDC, m_vecXInfor[i], m_vecXTextPos[i].rc, DT_CENTER);
  pDC->SetTextColor(m_clrDefaultText);
}

void CVeskBaseChart::DrawXGridTextString(CDC* pDC, const CRect& rc, LONG nCells) {
  m_vecXStringRect.clear();
  if (m_vecXInfor.empty()) return;
  const LONG n = static_cast<LONG>(m_vecXInfor.size());
  const LONG cells = nCells != 0 ? nCells : n;
  const double cell = static_cast<double>(rc.Width()) / cells;
  const CRect band(rc.left, rc.bottom + 2, rc.right, rc.bottom + 3 + m_nFontHeight);
  m_vecXStringRect.push_back(band);
  pDC->SetTextColor(m_clrXText);
  for (LONG i = 0; i < n; ++i) {
    const int left = static_cast<int>(rc.left + m_nLineOffSet + i * cell);
    const int right = static_cast<int>(cell + left);
    const CRect r(left, band.top, right, band.bottom);
    m_vecXStringRect.push_back(r);
    DrawCellText(pDC, m_vecXInfor[i], r, m_nXTextFormat);
  }
  pDC->SetTextColor(m_clrDefaultText);
}

void CVeskBaseChart::DrawXGridTextWithRange(CDC* pDC, const CRect& rc, double dMax, double dMin, LONG nCount,
                                            int nStepOffset, int nDecimal) {
  if (nCount < 2) return;
  const double cell = static_cast<double>(rc.Width()) / nCount;
  const double valueStep = (dMax - dMin) / (nCount - 1);
  const char* format = nDecimal == 1 ? "%.1f" : nDecimal == 2 ? "%.2f" : nDecimal == 3 ? "%.3f" : "%.0f";
  std::vector<STextPos> pos;
  std::vector<CString> texts;
  for (LONG i = 0; i < nCount; ++i) {
    CString text;
    text.Format(format, dMin + i * valueStep);
    const double x = rc.left + m_nLineOffSet + nStepOffset * cell + i * cell;
    pos.push_back(CenteredXLabel(x, text.GetLength(), m_nFontWidth, rc.bottom + 2, rc.bottom + 3 + m_nFontHeight));
    texts.push_back(text);
  }
  BaseChartApplyStride(pos);
  pDC->SetTextColor(m_clrXText);
  for (size_t i = 0; i < pos.size(); ++i)
    if (pos[i].bShow) DrawCellText(pDC, texts[i], pos[i].rc, DT_CENTER);
  pDC->SetTextColor(m_clrDefaultText);
}

void CVeskBaseChart::ReCalculateXTimeInfoPos(int bAll, ETickType tick) {
  m_vecXTextPos.clear();
  int lastRight = 0;
  const int top = XLabelTop();
  const int bottom = top + m_nFontHeight + 1;
  for (const STimeString& label : m_vecTimeString) {
    const double w = static_cast<double>(label.strText.GetLength() + 1) * m_nFontWidth;
    const int x = GetXPosByTime(m_rcXText, m_lTextEndTime, m_lTextStartTime, label.lTime, tick, 0);
    STextPos p;
    p.rc.left = static_cast<int>(x - w / 2);
    p.rc.right = static_cast<int>(x + w / 2);
    p.rc.top = top;
    p.rc.bottom = bottom;
    if (label.bOptional && !bAll) {
      p.bShow = FALSE;
    } else if (p.rc.left < lastRight) {
      p.bShow = FALSE;
    } else {
      p.bShow = TRUE;
      lastRight = p.rc.right;
    }
    m_vecXTextPos.push_back(p);
  }
}

void CVeskBaseChart::DrawXGridTextByTime(CDC* pDC, const CRect& rc, LONG endTime, LONG startTime, int bAll,
                                         ETickType tick) {
  if (m_vecTimeString.empty()) return;
  if (rc != m_rcXText || endTime != m_lTextEndTime || startTime != m_lTextStartTime || m_bTimeStringChanged) {
    m_rcXText = rc;
    m_lTextEndTime = endTime;
    m_lTextStartTime = startTime;
    ReCalculateXTimeInfoPos(bAll, tick);
    m_bTimeStringChanged = FALSE;
  }
  pDC->SetTextColor(m_clrXText);
  for (size_t i = 0; i < m_vecXTextPos.size() && i < m_vecTimeString.size(); ++i)
    if (m_vecXTextPos[i].bShow) DrawCellText(pDC, m_vecTimeString[i].strText, m_vecXTextPos[i].rc, DT_CENTER);
  pDC->SetTextColor(m_clrDefaultText);
}

// ---- time positions ----

void CVeskBaseChart::ReCalculateXTimePos(ETickType tick) {
  m_vecTickXPos.clear();
  const LONG a = BaseChartSeconds(m_lPosEndTime);
  const LONG b = BaseChartSeconds(m_lPosStartTime);
  m_fTickXPosStep = static_cast<float>(static_cast<double>(m_rcTickPos.right - 2 * m_nLineOffSet - m_rcTickPos.left) *
                                       static_cast<int>(tick) / (a - b));
  const LONG from = b >= 60 ? b - 60 : 0;
  const LONG to = a <= 86400 ? a + 60 : 86400;
  float x = static_cast<float>(m_rcTickPos.left + m_nLineOffSet);
  if (static_cast<int>(tick) <= 0) return;
  for (LONG t = from; t <= to; t += static_cast<int>(tick)) {
    x += m_fTickXPosStep;
    m_vecTickXPos.push_back(x);
  }
}

int CVeskBaseChart::GetXPosByTime(const CRect& rc, LONG endTime, LONG startTime, LONG time, ETickType tick,
                                  int bNoOffset) {
  if (endTime <= startTime) return -1;
  if (rc.Width() != m_rcTickPos.Width() || endTime != m_lPosEndTime || startTime != m_lPosStartTime ||
      tick != m_eTickType || m_vecTickXPos.empty()) {
    m_rcTickPos = rc;
    m_lPosEndTime = endTime;
    m_lPosStartTime = startTime;
    m_eTickType = tick;
    ReCalculateXTimePos(tick);
  }
  const LONG count = static_cast<LONG>(m_vecTickXPos.size());
  if (count == 0) return -1;
  const int step = static_cast<int>(tick);
  const LONG s = BaseChartSeconds(time);
  const LONG s0 = BaseChartSeconds(startTime);
  int x;
  if (time < startTime) {
    x = static_cast<int>(m_vecTickXPos.front());
  } else if (time >= endTime) {
    x = static_cast<int>(m_vecTickXPos.back());
  } else {
    LONG k = (s - s0) / step;
    if (k < 0 || k >= count) k = count - 1;
    x = static_cast<int>(m_vecTickXPos[k]);
  }
  if (m_lOffsetMinTick != 0 && !bNoOffset) {
    const LONG off = m_lOffsetMinTick * 60;
    const LONG v = s >= off ? s - off - s0 : (1440 - m_lOffsetMinTick) * 60 - s0 + s;
    const LONG k = v / step;
    if (k >= count)
      x = rc.right;
    else if (k < 0)
      x = static_cast<int>(m_vecTickXPos.front());  // before the shifted start: the first slot
    else
      x = static_cast<int>(m_vecTickXPos[k]);
  }
  return x;
}

BOOL CVeskBaseChart::GetTimeByXPos(int x, LONG& time) {
  if (m_vecTickXPos.empty() || m_lPosStartTime == INT32_MAX) return FALSE;
  for (size_t i = 0; i < m_vecTickXPos.size(); ++i) {
    if (static_cast<int>(m_vecTickXPos[i]) == x) {
      VeskUtility::SecTickToTime(time, BaseChartSeconds(m_lPosStartTime) + static_cast<int>(m_eTickType) *
                                                                              static_cast<LONG>(i));
      return TRUE;
    }
  }
  return FALSE;
}

CVeskBaseChart::CBitmapCanvas::CBitmapCanvas(CDC* pDC, CBitmap& bmp, const CRect& rc, COLORREF background) {
  if (!bmp.m_hObject) bmp.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height());
  m_dc.CreateCompatibleDC(pDC);
  m_pOld = m_dc.SelectObject(&bmp);
  m_dc.FillSolidRect(&rc, background);
}

CVeskBaseChart::CBitmapCanvas::~CBitmapCanvas() {
  if (m_pOld) m_dc.SelectObject(m_pOld);
  m_dc.DeleteDC();
}
