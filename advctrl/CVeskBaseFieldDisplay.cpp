#include "CVeskBaseFieldDisplay.h"

#include <algorithm>
#include <vector>

#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CellGridGeometry.h"

namespace {

COLORREF BaseFieldReportBk() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(4) : RGB(0, 0, 0);
}

}  // namespace

CVeskBaseFieldDisplay::CVeskBaseFieldDisplay() : CellGridStyle(BaseFieldReportBk()) {}

CVeskBaseFieldDisplay::~CVeskBaseFieldDisplay() = default;

BOOL CVeskBaseFieldDisplay::SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage) {
  m_ulRows = rows;
  m_ulCols = columns;
  m_rects.assign(static_cast<size_t>(rows) * columns, CRect(0, 0, 0, 0));
  m_bPercentage = percentage;
  m_bAutoRecalc = TRUE;
  RecalcLayout();
  return TRUE;
}

void CVeskBaseFieldDisplay::SetPercentage(const unsigned long* weights, unsigned long count) {
  if (!weights) return;
  m_ulWeightTotal = 0;
  m_weights.assign(weights, weights + count);
  for (unsigned long w : m_weights) m_ulWeightTotal += w;
  m_bPercentage = TRUE;
  m_bAutoRecalc = TRUE;
  RecalcLayout();
}

bool CVeskBaseFieldDisplay::WidthsForNeeds(const unsigned long* weights, const int* needs, const bool* taking,
                                           unsigned long count, int width, unsigned long* widths) {
  if (!weights || !needs || !widths) return false;
  unsigned long total = 0;
  for (unsigned long c = 0; c < count; ++c) total += weights[c];
  if (total == 0) return false;
  std::vector<bool> widened(count, false);
  long long fixed = 0;
  unsigned long freeWeight = total;
  const auto widen = [&](unsigned long c) {
    widened[c] = true;
    fixed += needs[c];
    freeWeight -= weights[c];
  };
  for (unsigned long c = 0; taking && c < count; ++c)
    if (taking[c]) widen(c);
  // Each widening narrows the others' shares, so look again until none is short. Once the widened
  // columns overrun the width every share is short: all columns take their needs, which
  // SetPercentage then scales down together rather than dropping some.
  for (bool again = true; again;) {
    again = false;
    for (unsigned long c = 0; c < count; ++c) {
      if (widened[c] || freeWeight == 0) continue;
      if (needs[c] > (width - fixed) * static_cast<long long>(weights[c]) / static_cast<long long>(freeWeight)) {
        widen(c);
        again = true;
      }
    }
  }
  const long long rest = std::max(0LL, width - fixed);
  for (unsigned long c = 0; c < count; ++c)
    widths[c] = widened[c] ? static_cast<unsigned long>(needs[c])
                           : (freeWeight ? static_cast<unsigned long>(rest * static_cast<long long>(weights[c]) /
                                                                      static_cast<long long>(freeWeight))
                                         : 0);
  return true;
}

void CVeskBaseFieldDisplay::SetPercentageForNeeds(const unsigned long* weights, const int* needs, unsigned long count,
                                                  int width, const bool* taking, unsigned long* widths) {
  std::vector<unsigned long> fitted(count);
  if (!WidthsForNeeds(weights, needs, taking, count, width, fitted.data())) return;
  if (widths) std::copy(fitted.begin(), fitted.end(), widths);
  SetPercentage(fitted.data(), count);
}

void CVeskBaseFieldDisplay::SetColWidth(const unsigned long* widths, unsigned long /*count*/, CRect& area) {
  if (!widths) return;
  m_bPercentage = FALSE;
  m_bAutoRecalc = FALSE;
  m_weights.clear();
  m_ulWeightTotal = 0;
  m_area = area;
  const RECT inner = VeskCellGrid::LayoutArea(m_area, m_bShowEdge, m_nEdgeWidth);
  LONG left = inner.left;
  for (unsigned long c = 0; c < m_ulCols; ++c) {
    if (c > 0) left += static_cast<LONG>(widths[c - 1]);
    const LONG right = (c + 1 == m_ulCols) ? inner.right : left + static_cast<LONG>(widths[c]);
    for (unsigned long r = 0; r < m_ulRows; ++r) {
      LONG top, bottom;
      VeskCellGrid::RowSpan(inner, m_ulRows, r, top, bottom);
      m_rects[GetFieldIndex(r, c)] = CRect(left, top, right, bottom);
    }
  }
}

void CVeskBaseFieldDisplay::RecalcLayout() {
  if (!m_ulCols || m_rects.empty()) return;
  const RECT inner = VeskCellGrid::LayoutArea(m_area, m_bShowEdge, m_nEdgeWidth);
  const LONG width = inner.right - inner.left;
  const LONG split = static_cast<LONG>(m_ulSplitWidth);
  const unsigned long last = m_ulCols - 1;
  auto place = [&](unsigned long c, LONG left, LONG right) {
    for (unsigned long r = 0; r < m_ulRows; ++r) {
      LONG top, bottom;
      VeskCellGrid::RowSpan(inner, m_ulRows, r, top, bottom);
      m_rects[GetFieldIndex(r, c)] = CRect(left, top, right, bottom);
    }
  };
  if (m_bPercentage) {
    // Each column drops its fraction: the next one starts from the truncated edge plus the gap.
    const double available = double(width) - double(last) * double(split);
    const double ratio = m_ulWeightTotal ? available / double(m_ulWeightTotal) : 0.0;
    double x = inner.left;
    LONG left = inner.left;
    for (unsigned long c = 0; c < m_ulCols; ++c) {
      const unsigned long weight = c < m_weights.size() ? m_weights[c] : 0;
      x += ratio * double(weight);
      const LONG right = c == last ? inner.right : static_cast<LONG>(x);
      place(c, left, right);
      left = static_cast<LONG>(x + double(split));
      x = left;
    }
  } else {
    const LONG step = width / static_cast<LONG>(m_ulCols);
    LONG left = VeskCellGrid::EqualColumnStart(inner, m_ulCols);
    for (unsigned long c = 0; c < m_ulCols; ++c) {
      place(c, left, c == last ? inner.right : left + step);
      left += step + split;
    }
  }
}

void CVeskBaseFieldDisplay::GetFieldRect(unsigned long row, unsigned long column, CRect& out) const {
  out = m_rects[GetFieldIndex(row, column)];
}

void CVeskBaseFieldDisplay::SetArea(const RECT& area) {
  m_area = area;
  if (m_bAutoRecalc) RecalcLayout();
}

void CVeskBaseFieldDisplay::DrawDC(CDC* dc, const RECT* area) {
  if (!dc || !area || CRect(*area).IsRectEmpty()) return;
  const bool same = CRect(*area).EqualRect(&m_area);
  m_area = *area;
  if (m_rects.empty()) {
    dc->FillSolidRect(area, m_crBackground);
    return;
  }
  if (!same && m_bAutoRecalc) RecalcLayout();
  CVeskMemDC mem(*dc, area);
  mem.FillSolidRect(area, m_crBackground);
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  m_bPaintingArea = TRUE;
  for (unsigned long c = 0; c < m_ulCols; ++c) {
    for (unsigned long r = 0; r < m_ulRows; ++r) {
      DrawCell(&mem, r, c);
      if (m_bShowGridLine) DrawGridLine(&mem, r, c);
    }
  }
  m_bPaintingArea = FALSE;
  if (m_bShowEdge)
    VeskCellGrid::DrawEdgeLines(&mem, *area, m_uEdgeLineMask, m_nEdgeStyle, m_nEdgeWidth, m_crEdge);
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskBaseFieldDisplay::DrawDC(CDC* dc, unsigned long row, unsigned long column) {
  if (!dc || !IsValid(row, column) || m_rects.empty()) return;
  CRect cell = m_rects[GetFieldIndex(row, column)];
  cell.right += static_cast<LONG>(m_ulSplitWidth);
  CVeskMemDC mem(*dc, &cell);
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  DrawCell(&mem, row, column);
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskBaseFieldDisplay::UpdateField(int row, int column, CDC* dc) {
  if (!dc || row < 0 || column < 0 || !IsValid(row, column) || m_rects.empty()) return;
  CRect cell = m_rects[GetFieldIndex(row, column)];
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_crBackground);
  DrawDC(&mem, static_cast<unsigned long>(row), static_cast<unsigned long>(column));
}

void CVeskBaseFieldDisplay::DrawGridLine(CDC* dc, unsigned long row, unsigned long column) const {
  if (!m_bShowGridLine) return;
  const CRect& r = m_rects[GetFieldIndex(row, column)];
  const int s = static_cast<int>(m_ulSplitWidth);
  VeskCellGrid::FillGridLine(dc, r.left, r.top, r.Width() + s, 1, m_crGridLine);
  VeskCellGrid::FillGridLine(dc, r.left, r.top, 1, r.Height(), m_crGridLine);
  VeskCellGrid::FillGridLine(dc, r.left, r.bottom, r.Width() + s, 1, m_crGridLine);
  VeskCellGrid::FillGridLine(dc, r.right - 1, r.top, 1, r.Height(), m_crGridLine);
}
