// Horizontal price lines, volume and Y scale labels of the base chart.
#include <algorithm>
#include <cmath>

#include "CVeskBaseChart.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"

namespace {
constexpr COLORREF kLabelFrameGrey = 0xA8A8A8;
constexpr COLORREF kLabelDashGrey = 0x9B9B9B;
constexpr COLORREF kLabelUnitBox = 0x3C3C3C;

const char* LabelDivisorFormat(LONG divisor) {
  switch (divisor) {
    case 1: return "%.0f%s";
    case 10: return "%.1f%s";
    case 100: return "%.2f%s";
    case 1000: return "%.3f%s";
    case 10000: return "%.4f%s";
    default: return "%.2f%s";
  }
}

const char* LabelDecimalFormat(int nDecimal, bool withUnit) {
  switch (nDecimal) {
    case 0: return withUnit ? "%.0f%s" : "%.0f";
    case 1: return withUnit ? "%.1f%s" : "%.1f";
    case 3: return withUnit ? "%.3f%s" : "%.3f";
    default: return withUnit ? "%.2f%s" : "%.2f";
  }
}

DWORD LabelRoundDecimals(int nDecimal) { return nDecimal == 1 || nDecimal == 3 ? static_cast<DWORD>(nDecimal) : 2u; }

CVeskPalette* LabelPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// A horizontal line across `rc` at `y`.
void LabelRowLine(CDC* pDC, const CRect& rc, int y) {
  pDC->MoveTo(rc.left, y);
  pDC->LineTo(rc.right, y);
}

int LabelLineCount(const CString& text) {
  int lines = 1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == '\n') ++lines;
  return lines;
}
}  // namespace

// ---- horizontal lines ----

void CVeskBaseChart::DrawHorizontalLine(CDC* pDC, const CRect& rc, LONG nCount) {
  if (nCount < 1) return;
  const double step = static_cast<double>(rc.Height()) / nCount;
  SelectPen(pDC, &m_penYLine);
  for (LONG i = 1; i <= nCount; ++i) {
    LabelRowLine(pDC, rc, static_cast<int>(rc.bottom - i * step));
  }
  pDC->SelectObject(&m_penMidYLine);
  const int midY = static_cast<int>(rc.top + (nCount / 2) * step);
  LabelRowLine(pDC, rc, midY);
  RestorePen(pDC);
}

void CVeskBaseChart::DrawHorizontalLineWithTextByRange(CDC* pDC, const CRect& rc, const _SDataInfor& d,
                                                       UINT nCommodityID) {
  if (d.vecLevels.empty() || !(d.lMax > d.lRef && d.lRef > d.lMin)) return;
  const double half = rc.Height() * 0.5;
  const double up = half / (d.lMax - d.lRef);
  const double down = half / (d.lRef - d.lMin);
  const int n = static_cast<int>(d.vecLevels.size());
  int mid = 0;
  for (int i = 1; i < n; ++i)
    if (d.vecLevels[i] == d.lRef) {
      mid = i;
      break;
    }
  const double midY = rc.bottom - half;

  std::vector<STextPos> labels(n);
  const int right = static_cast<int>(rc.left - m_dHalfFontWidth);
  int left = right - m_nLeftDeflate * m_nFontWidth;
  if (left <= 0) left = 0;
  labels[0].rc = CRect(left, static_cast<int>(rc.bottom - m_dHalfFontHeight), right,
                       static_cast<int>(rc.bottom - m_dHalfFontHeight) + m_nFontHeight);
  labels[0].bShow = FALSE;

  const int midTop = static_cast<int>(midY - m_dHalfFontHeight);
  int stride = n - mid;
  bool first = true, keepEdge = true;
  for (int i = mid + 1; i < n; ++i) {
    const int y = static_cast<int>(midY - (d.vecLevels[i] - d.lRef) * up);
    if (first && (y + m_dHalfFontHeight) < midTop && y - m_nFontHeight > rc.top) {
      stride = i - mid;
      first = false;
    }
    if (i == n - 2 && y - m_nFontHeight < rc.top) keepEdge = false;
  }
  if (stride < 1) stride = 1;

  pDC->SetBkMode(TRANSPARENT);
  SelectPen(pDC, &m_penYLine);
  LabelRowLine(pDC, rc, rc.bottom);
  for (int i = 1; i < n; ++i) {
    const int y = i < mid ? static_cast<int>(rc.bottom - (d.vecLevels[i] - d.lMin) * down)
                          : static_cast<int>(midY - (d.vecLevels[i] - d.lRef) * up);
    const int top = static_cast<int>(y - m_dHalfFontHeight);
    labels[i].rc = CRect(left, top, right, top + m_nFontHeight);
    labels[i].bShow = i < mid ? (mid - i) % stride == 0 : (i - mid) % stride == 0;
    if (!keepEdge && (i == 1 || i == n - 2)) labels[i].bShow = FALSE;
    LabelRowLine(pDC, rc, y);
    if (i == n - 1) {
      if (m_bIsDrawRTLine) {
        VeskUtility::DrawColorEdge(pDC, rc, kLabelFrameGrey, 1, VeskUtility::EDGE_TOP);
      } else {
        const SPenSpec keep = m_specYLine;
        SetYLinePen(PS_DASH, keep.width, kLabelDashGrey);
        pDC->SelectObject(&m_penYLine);
        LabelRowLine(pDC, rc, y);
        pDC->SelectObject(m_pOldPen);
        SetYLinePen(keep.style, keep.width, keep.color);
        pDC->SelectObject(&m_penYLine);
      }
    }
  }
  RestorePen(pDC);
  pDC->SetTextColor(m_clrDefaultText);

  auto labelText = [&](LONG level, int& underline) {
    CString text;
    text.Format(LabelDivisorFormat(d.nDivisor), static_cast<double>(level) / d.nDivisor,
                m_strYValueUnit.GetString());
    underline = 0;
    VeskDataLib::ConvertToShortPriceFormat(nCommodityID, text, &underline);
    return text;
  };
  for (int i = 1; i <= n - 2; ++i) {
    if (!labels[i].bShow) continue;
    int underline = 0;
    const CString text = labelText(d.vecLevels[i], underline);
    pDC->SetTextColor(i == mid ? m_clrYMidText : m_clrDefaultText);
    DrawUnderlineString(pDC, labels[i].rc, underline, text, CString(), 1);
  }
  SelectPen(pDC, &m_penMidYLine);
  const int refY = static_cast<int>(rc.bottom - half);
  LabelRowLine(pDC, rc, refY);
  RestorePen(pDC);

  int underline = 0;
  CString text = labelText(d.lMax, underline);
  pDC->SetTextColor(m_clrYMaxText);
  DrawUnderlineString(pDC, labels[n - 1].rc, underline, text, CString(), 1);
  text = labelText(d.lMin, underline);
  pDC->SetTextColor(m_clrYMinText);
  DrawUnderlineString(pDC, labels[0].rc, underline, text, CString(), 1);
}

void CVeskBaseChart::DrawHorizontalText(CDC* pDC, const CRect& rc, int64_t nMax, int64_t nMin, LONG nCount,
                                        int bLeftText, int bRightText, int bHalfOffset, DWORD nRightFormat,
                                        int bDrawLine, UINT nCommodityID) {
  if (nCount < 1) return;  // no intervals: nothing to label
  m_nHorizontalLineOffSet = bHalfOffset ? rc.Height() / (2 * nCount) : 0;
  if (rc != m_rcYText || nCount != m_nYGridCount) {
    m_rcYText = rc;
    m_nYGridCount = nCount;
  }
  ReCalculateYInforPos();
  const double valueStep = static_cast<double>(nMax - nMin) / nCount;

  if (bLeftText) {
    double pixelStep = static_cast<double>(rc.Height()) / nCount;
    if (bDrawLine) {
      m_nHorizontalLineOffSet = static_cast<int>(pixelStep * 0.5);
      pixelStep = static_cast<double>(rc.Height() - m_nHorizontalLineOffSet) / nCount;
      SelectPen(pDC, &m_penYLine);
    }
    pDC->SetTextColor(m_clrLeftYText);
    for (size_t i = 1; i < m_vecYTextPos.size(); ++i) {
      if (!m_vecYTextPos[i].bShow) continue;
      const int64_t v = static_cast<int64_t>(nMin + i * valueStep);
      CString number, unit;
      int underline = 0;
      VeskDataLib::ConvertToShortVolumeFormat(nCommodityID, v, number, unit, &underline, 0);
      DrawUnderlineString(pDC, m_vecYTextPos[i].rc, underline, number, unit, 1);
      if (bDrawLine) LabelRowLine(pDC, rc, static_cast<int>(rc.bottom - i * pixelStep));
    }
    if (bDrawLine) RestorePen(pDC);
    const int right = static_cast<int>(rc.left - m_dHalfFontWidth);
    const int left = rc.left < 0 ? 0 : right - m_nLeftDeflate * m_nFontWidth;
    const int top = static_cast<int>(rc.bottom - m_dHalfFontHeight);
    // A unit written on two lines ("張\n(%)") needs their height, as the right unit has.
    const int unitLines = m_bLeftUnitBoxed ? 1 : LabelLineCount(m_strLeftUnit);
    CRect unitRc(left, top, right, static_cast<int>(top + unitLines * m_nFontHeight + 1.0));
    if (m_bLeftUnitBoxed) {
      unitRc.left = 2;
      unitRc.right = right + 3;
      if (CVeskPalette* palette = LabelPalette()) pDC->SetTextColor(palette->GetColor(306));
      const COLORREF keepBk = pDC->GetBkColor();
      pDC->FillSolidRect(&unitRc, kLabelUnitBox);
      pDC->SetBkColor(keepBk);
      pDC->DrawText(m_strLeftUnit, &unitRc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
      pDC->DrawText(m_strLeftUnit, &unitRc, DT_RIGHT);
    }
  }
  if (bRightText) {
    pDC->SetTextColor(m_clrRightYText);
    const int left = static_cast<int>(rc.right + m_dHalfFontWidth);
    const int right = left + m_nLeftDeflate * m_nFontWidth;
    for (size_t i = 1; i < m_vecYTextPos.size(); ++i) {
      if (!m_vecYTextPos[i].bShow) continue;
      CString text;
      VeskUtility::VolumeFormatA(text, static_cast<int64_t>(i * valueStep), 1);
      CRect r(left, m_vecYTextPos[i].rc.top, right, m_vecYTextPos[i].rc.bottom);
      pDC->DrawText(text, &r, nRightFormat);
    }
    const int top = static_cast<int>(rc.bottom - m_dHalfFontHeight);
    CRect unitRc(left, top, right, static_cast<int>(top + 2 * m_nFontHeight + 1.0));
    pDC->DrawText(m_strRightUnit, &unitRc, DT_LEFT);
  }
  pDC->SetTextColor(m_clrDefaultText);
}

void CVeskBaseChart::DrawUnderlineString(CDC* pDC, const CRect& rc, int nUnderline, CString strText,
                                         CString strSuffix, int bKeepSize) const {
  CString s = strText;
  CSize size = pDC->GetTextExtent(s);
  for (int drop = 0; drop < 2 && size.cx > rc.Width() && nUnderline > 1 && s.GetLength() > 0; ++drop) {
    s = s.Left(s.GetLength() - 1);
    --nUnderline;
    size = pDC->GetTextExtent(s);
  }
  const UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  CRect work = rc;
  if (nUnderline <= 0 && strSuffix.IsEmpty()) {
    pDC->DrawText(s, &work, format);
    return;
  }
  CFont* f = pDC->GetCurrentFont();
  LOGFONTA lf{};
  if (f) f->GetLogFont(&lf);
  lf.lfUnderline = TRUE;
  if (!bKeepSize) {
    const int shrink = MulDiv(3, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfHeight = lf.lfHeight > 0 ? lf.lfHeight - shrink : lf.lfHeight + shrink;
  }
  CFont u;
  u.CreateFontIndirect(&lf);
  if (s.GetLength() <= nUnderline) {
    pDC->SelectObject(&u);
    pDC->DrawText(s, &work, format);
  } else {
    if (!strSuffix.IsEmpty()) {
      const CString mark = s.Right(1);
      pDC->DrawText(mark, &work, format);
      work.right -= pDC->GetTextExtent(mark).cx;
      s = s.Left(s.GetLength() - 1);
    }
    const int tail = std::min(nUnderline, s.GetLength());
    const CString under = s.Right(tail);
    const CString rest = s.Left(s.GetLength() - tail);
    pDC->SelectObject(&u);
    pDC->DrawText(under, &work, format);
    work.right -= pDC->GetTextExtent(under).cx;
    if (f) pDC->SelectObject(f);
    pDC->DrawText(rest, &work, format);
  }
  if (f) pDC->SelectObject(f);
  u.DeleteObject();
}

void CVeskBaseChart::DrawSpecialPosLine(CDC* pDC, int x1, int y1, int x2, int y2, int nIndex) {
  CPen* pen = nIndex == 2 ? &m_penSpecialPos2 : nIndex == 3 ? &m_penSpecialPos3 : &m_penSpecialPos1;
  CPen* old = pDC->SelectObject(pen);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  if (old) pDC->SelectObject(old);
}

// ---- Y label layouts ----

void CVeskBaseChart::ReCalculateYInforPos() {
  m_vecYTextPos.clear();
  const int n = m_nYGridCount;
  if (n < 1) return;
  const CRect& r = m_rcYText;
  const double step = static_cast<double>(r.bottom - r.top - m_nHorizontalLineOffSet) / n;
  const int right = static_cast<int>(r.left - m_dHalfFontWidth);
  const int left = right - m_nLeftDeflate * m_nFontWidth;
  STextPos bottom;
  bottom.rc = CRect(left, static_cast<int>(r.bottom - m_dHalfFontHeight), right,
                    static_cast<int>(r.bottom - m_dHalfFontHeight) + m_nFontHeight);
  m_vecYTextPos.push_back(bottom);
  int s = 0;
  if (step > 0) {
    const double q = m_nFontHeight / step;
    s = static_cast<int>(q * 1000) % 1000 == 0 ? static_cast<int>(q) : static_cast<int>(q) + 1;
  }
  const int rem = s ? n % s : 0;
  for (int i = 1; i <= n; ++i) {
    STextPos p;
    const int top = static_cast<int>(r.bottom - i * step - m_dHalfFontHeight);
    p.rc = CRect(left, top, right, top + m_nFontHeight);
    const int j = i > rem ? i - rem : i;
    p.bShow = s > 0 && j % s == 0;
    m_vecYTextPos.push_back(p);
  }
}

void CVeskBaseChart::ReCalculateYInforPosWithMid() {
  m_vecYTextPos.clear();
  const int n = m_nYGridCount, m = m_nYMidIndex;
  if (n < 2) return;
  const CRect& r = m_rcYText;
  const double step = static_cast<double>(r.bottom - r.top) / (n - 1);
  const int right = static_cast<int>(r.left - m_dHalfFontWidth);
  int left = right - m_nLeftDeflate * m_nFontWidth;
  if (left <= 0) left = 0;
  STextPos bottom;
  bottom.rc = CRect(left, static_cast<int>(r.bottom - m_dHalfFontHeight), right,
                    static_cast<int>(r.bottom - m_dHalfFontHeight) + m_nFontHeight);
  m_vecYTextPos.push_back(bottom);
  const int midTop = static_cast<int>(r.bottom - (r.bottom - r.top) / 2 - m_dHalfFontHeight);
  int stride = n - m;
  bool first = true, keepEdge = true;
  for (int i = m + 1; i <= n - 1; ++i) {
    const int y = static_cast<int>(r.bottom - i * step);
    if (first && static_cast<int>(y + m_dHalfFontHeight) < midTop && y - m_nFontHeight > r.top) {
      stride = i - m;
      first = false;
    }
    if (i == n - 2 && y - m_nFontHeight < r.top) keepEdge = false;
  }
  if (stride < 1) stride = 1;
  for (int i = 1; i <= n - 1; ++i) {
    STextPos p;
    const int top = static_cast<int>(r.bottom - i * step - m_dHalfFontHeight);
    p.rc = CRect(left, top, right, top + m_nFontHeight);
    p.bShow = i < m ? (m - i) % stride == 0 : (i - m) % stride == 0;
    if (!keepEdge && (i == 1 || i == n - 2)) p.bShow = FALSE;
    m_vecYTextPos.push_back(p);
  }
}

// ---- Y labels ----

void CVeskBaseChart::DrawYGridText(CDC* pDC, const CRect& rc, double dMax, double dMin) {
  if (rc != m_rcYText || m_nYCells != m_nYGridCount) {
    m_rcYText = rc;
    m_nYGridCount = m_nYCells;
  }
  ReCalculateYInforPos();
  if (m_nYCells < 1) return;
  const double valueStep = (dMax - dMin) / m_nYCells;
  pDC->SetTextColor(m_clrLeftYText);
  for (size_t i = 1; i < m_vecYTextPos.size(); ++i) {
    if (!m_vecYTextPos[i].bShow) continue;
    CString text;
    text.Format("%.2f", dMin + i * valueStep);
    CRect r = m_vecYTextPos[i].rc;
    pDC->DrawText(text, &r, DT_RIGHT);
  }
  const int right = static_cast<int>(rc.left - m_dHalfFontWidth);
  const int top = static_cast<int>(rc.bottom - m_dHalfFontHeight);
  CRect unitRc(right - m_nLeftDeflate * m_nFontWidth, top, right, static_cast<int>(top + 2 * m_nFontHeight + 1.0));
  pDC->DrawText(m_strLeftUnit, &unitRc, DT_RIGHT);
  pDC->SetTextColor(m_clrDefaultText);
}

void CVeskBaseChart::UpdateYInforPosWithMid(const CRect& rc, LONG nLines, int half) {
  if (rc == m_rcYText && nLines == m_nYGridCount && half == m_nYMidIndex && !m_vecYTextPos.empty()) return;
  m_rcYText = rc;
  m_nYGridCount = nLines;
  m_nYMidIndex = half;
  ReCalculateYInforPosWithMid();
}

BOOL CVeskBaseChart::DrawYGridTextEx(CDC* pDC, const CRect& rc, double dMax, double dMid, double dMin, LONG nLines,
                                     int nDecimal) {
  if (!(dMin <= dMid && dMid <= dMax)) return FALSE;
  if (nLines < 2) return FALSE;  // no interval between the lines: nothing to label
  const int half = nLines / 2;
  UpdateYInforPosWithMid(rc, nLines, half);
  const char* format = LabelDecimalFormat(nDecimal, true);
  if (nDecimal != 0) dMid = VeskUtility::Round(dMid, LabelRoundDecimals(nDecimal));
  const double stepDown = (dMid - dMin) / half;
  const double stepUp = (dMax - dMid) / half;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrDefaultText);
  auto draw = [&](int i, double v) {
    if (i < 0 || i >= static_cast<int>(m_vecYTextPos.size())) return;
    CString text;
    text.Format(format, v, m_strYValueUnit.GetString());
    CRect r = m_vecYTextPos[i].rc;
    pDC->DrawText(text, &r, DT_RIGHT);
  };
  for (int i = 1; i <= nLines - 2; ++i) {
    if (i >= static_cast<int>(m_vecYTextPos.size()) || !m_vecYTextPos[i].bShow) continue;
    draw(i, i < half ? dMin + i * stepDown : dMid + (i - half) * stepUp);
  }
  pDC->SetTextColor(m_clrYMaxText);
  draw(nLines - 1, dMax);
  pDC->SetTextColor(m_clrYMidText);
  draw(half, dMid);
  pDC->SetTextColor(m_clrYMinText);
  draw(0, dMin);
  pDC->SetTextColor(m_clrDefaultText);
  return TRUE;
}

void CVeskBaseChart::DrawSymYGridText(CDC* pDC, const CRect& rc, double dMax, double dMin, LONG nLines) {
  if (nLines < 2) return;
  const int half = nLines / 2;
  UpdateYInforPosWithMid(rc, nLines, half);
  const double mid = (dMax + dMin) * 0.5;
  const double step = (dMax - dMin) / (nLines - 1);
  const char* unit = m_strYValueUnit.GetString();
  auto draw = [&](int i, const char* format, double v) {
    if (i < 0 || i >= static_cast<int>(m_vecYTextPos.size())) return;
    CString text;
    text.Format(format, v, unit);
    CRect r = m_vecYTextPos[i].rc;
    pDC->DrawText(text, &r, DT_RIGHT);
  };
  pDC->SetTextColor(m_clrDefaultText);
  for (int i = 1; i <= nLines - 2; ++i) {
    if (i == half || i >= static_cast<int>(m_vecYTextPos.size()) || !m_vecYTextPos[i].bShow) continue;
    draw(i, "%+.2f%s", dMin + i * step - mid);
  }
  pDC->SetTextColor(m_clrYMaxText);
  draw(nLines - 1, "%+.2f%s", dMax - mid);
  pDC->SetTextColor(m_clrYMidText);
  draw(half, "%.2f%s", mid);
  pDC->SetTextColor(m_clrYMinText);
  draw(0, "%+.2f%s", dMin - mid);
  pDC->SetTextColor(m_clrDefaultText);
}

BOOL CVeskBaseChart::DrawFitYGridText(CDC* pDC, const CRect& rc, int64_t nMaxVolume, LONG nCount, int bDrawLine) {
  std::vector<LONG> scale;
  VeskUtility::FindFitScale(static_cast<double>(nMaxVolume), scale);
  if (rc != m_rcYText || nCount != m_nYGridCount) {
    m_rcYText = rc;
    m_nYGridCount = nCount;
  }
  if (nCount < 1 || scale.empty()) return TRUE;  // no intervals or no scale row: no labels to draw
  double step = static_cast<double>(rc.Height()) / nCount;
  if (bDrawLine) {
    m_nHorizontalLineOffSet = static_cast<int>(step * 0.5);
    step = static_cast<double>(rc.Height() - m_nHorizontalLineOffSet) / nCount;
    SelectPen(pDC, &m_penYLine);
  }
  ReCalculateYInforPos();
  pDC->SetTextColor(m_clrLeftYText);
  const size_t last = std::min(static_cast<size_t>(m_nFitScaleCount + 1), m_vecYTextPos.size());
  for (size_t i = 1; i < last; ++i) {
    if (!m_vecYTextPos[i].bShow || i - 1 >= scale.size()) continue;
    CString text;
    VeskUtility::VolumeFormatA(text, static_cast<int64_t>(scale[i - 1]), 1);
    CRect r = m_vecYTextPos[i].rc;
    pDC->DrawText(text, &r, DT_RIGHT);
    if (bDrawLine) LabelRowLine(pDC, rc, static_cast<int>(rc.bottom - i * step));
  }
  if (bDrawLine) RestorePen(pDC);
  const int right = static_cast<int>(rc.left - m_dHalfFontWidth);
  const int top = static_cast<int>(rc.bottom - m_dHalfFontHeight);
  CRect unitRc(right - m_nLeftDeflate * m_nFontWidth, top, right, top + m_nFontHeight);
  pDC->DrawText(m_strLeftUnit, &unitRc, DT_RIGHT);
  pDC->SetTextColor(m_clrDefaultText);
  return TRUE;
}

void CVeskBaseChart::DrawJumpYGridText(CDC* pDC, const CRect& rc, double dMax, double dMin, double dRef, LONG nCount,
                                       int bNoRef) {
  if (nCount < 1) return;
  const double pixelStep = static_cast<double>(rc.Height()) / nCount;
  const double valueStep = (dMax - dMin) / nCount;
  const LONG mid = nCount / 2;
  const int right = static_cast<int>(rc.left - m_dHalfFontWidth);
  const int left = right - m_nLeftDeflate * m_nFontWidth;
  pDC->SetTextColor(m_clrDefaultText);
  int lastBottom = 0;
  for (LONG i = 0; i < nCount; ++i) {
    CString text;
    text.Format("%+.2f%s", dMax - i * valueStep - dRef, m_strYValueUnit.GetString());
    const int top = static_cast<int>(rc.top + i * pixelStep - m_dHalfFontHeight);
    CRect r(left, top, right, top + m_nFontHeight);
    if (i == mid) lastBottom = static_cast<int>(rc.top + rc.Height() * 0.5 + m_dHalfFontHeight);
    if (i % 2 == 1 && top > lastBottom) {
      pDC->DrawText(text, &r, DT_RIGHT);
      lastBottom = r.bottom;
    }
  }
  if (!bNoRef) {
    CString text;
    text.Format("%.2f%s", dRef, m_strYValueUnit.GetString());
    const int top = static_cast<int>(rc.top + rc.Height() * 0.5 - m_dHalfFontHeight);
    CRect r(left, top, right, top + m_nFontHeight);
    pDC->SetTextColor(m_clrYMidText);
    pDC->DrawText(text, &r, DT_RIGHT);
  }
}

void CVeskBaseChart::DrawYGridTextBylossBenefit(CDC* pDC, const CRect& rc, double dRef, double dTop,
                                                double dBottom, double dStep, int nDecimal) {
  const double step = std::fabs(dStep);
  if (step == 0) return;  // no step: no label positions
  const int k0 = static_cast<int>(dBottom / step);
  const int count = std::abs(static_cast<int>(dTop / step) - k0);
  m_nYCells = count;
  if (rc != m_rcYText || count != m_nYGridCount) {
    m_rcYText = rc;
    m_nYGridCount = count;
  }
  ReCalculateYInforPos();
  const char* format = LabelDecimalFormat(nDecimal, false);
  if (nDecimal != 0) dRef = VeskUtility::Round(dRef, LabelRoundDecimals(nDecimal));
  CVeskPalette* palette = LabelPalette();
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrDefaultText);
  for (int i = 0; i < count && i < static_cast<int>(m_vecYTextPos.size()); ++i) {
    if (!m_vecYTextPos[i].bShow) continue;
    const double v = (k0 + i) * step;
    CRect r = m_vecYTextPos[i].rc;
    if (v == dRef) {
      if (palette) pDC->SetTextColor(palette->GetLayoutColor(1));
      CPen* old = pDC->SelectObject(&m_penMidYLine);
      const int y = (r.top + r.bottom) / 2;
      LabelRowLine(pDC, rc, y);
      if (old) pDC->SelectObject(old);
    } else if (palette) {
      pDC->SetTextColor(palette->GetColor(v > dRef ? 320 : 310));
    }
    CString text;
    if (v >= 1000 || v <= -1000)
      VeskUtility::VolumeFormatA(text, static_cast<LONG>(v), 1);
    else
      text.Format(format, v);
    pDC->DrawText(text, &r, DT_RIGHT);
  }
}
