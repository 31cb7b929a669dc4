#include "CVeskColumnVariableDisplay.h"

#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CellGridGeometry.h"

namespace {

// The smallest height a figure too wide for its cell is drawn in.
constexpr LONG kSmallestFittedHeight = 10;

COLORREF ColumnVariableReportBk() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(4) : RGB(0, 0, 0);
}

long ColumnVariableUnitWidth() {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  return holder ? holder->GetUnitWidth() : 0;
}

}  // namespace

CVeskColumnVariableDisplay::CVeskColumnVariableDisplay() : CellGridStyle(ColumnVariableReportBk()) {}

CVeskColumnVariableDisplay::~CVeskColumnVariableDisplay() = default;

BOOL CVeskColumnVariableDisplay::SetFiledSize(unsigned long rows, unsigned long columns) {
  m_ulRows = rows;
  m_ulCols = columns;
  m_cells.assign(static_cast<size_t>(rows) * columns, StockOutput());
  m_widths.assign(columns, 0u);
  RecalcLayout();
  return TRUE;
}

#define VESK_COLVAR_CHECK_CELL() \
  if (!IsValid(row, column) || m_cells.empty()) return FALSE

BOOL CVeskColumnVariableDisplay::SetString(unsigned long row, unsigned long column, const CString& text) {
  VESK_COLVAR_CHECK_CELL();
  GetOutputRef(row, column).strText = text;
  return TRUE;
}

BOOL CVeskColumnVariableDisplay::SetString(unsigned long row, unsigned long column, const char* text, int length) {
  VESK_COLVAR_CHECK_CELL();
  if (!text) text = "";
  GetOutputRef(row, column).strText = length < 0 ? CString(text) : CString(text, length);
  return TRUE;
}

BOOL CVeskColumnVariableDisplay::SetFieldDrawTextStyle(unsigned long row, unsigned long column, DWORD format,
                                                       int shift) {
  VESK_COLVAR_CHECK_CELL();
  StockOutput& c = GetOutputRef(row, column);
  c.dwDrawTextStyle = format;
  c.nShift = shift;
  return TRUE;
}

BOOL CVeskColumnVariableDisplay::SetShiftCharNum(unsigned long row, unsigned long column, int shift) {
  VESK_COLVAR_CHECK_CELL();
  GetOutputRef(row, column).nShift = shift;
  return TRUE;
}

BOOL CVeskColumnVariableDisplay::SetFieldTextColor(unsigned long row, unsigned long column, COLORREF color) {
  VESK_COLVAR_CHECK_CELL();
  GetOutputRef(row, column).crText = color;
  return TRUE;
}

BOOL CVeskColumnVariableDisplay::SetFieldBkColor(unsigned long row, unsigned long column, COLORREF color) {
  VESK_COLVAR_CHECK_CELL();
  GetOutputRef(row, column).crBk = color;
  return TRUE;
}

BOOL CVeskColumnVariableDisplay::SetColorfulString(unsigned long row, unsigned long column, CString text,
                                                   COLORREF color, BOOL clear) {
  VESK_COLVAR_CHECK_CELL();
  StockOutput& c = GetOutputRef(row, column);
  if (clear) c.segments.clear();
  c.segments.emplace_back(text, color);
  return TRUE;
}

#undef VESK_COLVAR_CHECK_CELL

DWORD CVeskColumnVariableDisplay::GetFieldDrawTextStyle(unsigned long row, unsigned long column) const {
  return IsValid(row, column) && !m_cells.empty() ? GetOutputRef(row, column).dwDrawTextStyle : 0;
}

COLORREF CVeskColumnVariableDisplay::GetFieldTextColor(unsigned long row, unsigned long column) const {
  return GetOutputRef(row, column).crText;
}

COLORREF CVeskColumnVariableDisplay::GetFieldBkColor(unsigned long row, unsigned long column) const {
  return GetOutputRef(row, column).crBk;
}

void CVeskColumnVariableDisplay::GetFieldRect(unsigned long row, unsigned long column, CRect& out) const {
  out = GetOutputRef(row, column).rect;
}

void CVeskColumnVariableDisplay::ClearAllString() {
  for (StockOutput& c : m_cells) c.strText.Empty();
}

void CVeskColumnVariableDisplay::ClearColString(int column) {
  for (unsigned long r = 0; r < m_ulRows; ++r) GetOutputRef(r, column).strText.Empty();
}

void CVeskColumnVariableDisplay::ClearAllBkColor() {
  for (StockOutput& c : m_cells) c.crBk = m_crBackground;
}

void CVeskColumnVariableDisplay::ClearColBkColor(int column) {
  for (unsigned long r = 0; r < m_ulRows; ++r) GetOutputRef(r, column).crBk = m_crBackground;
}

void CVeskColumnVariableDisplay::RecalcLayout() {
  if (CRect(m_area).IsRectEmpty() || !m_ulRows || !m_ulCols || m_cells.empty()) return;
  const RECT inner = VeskCellGrid::LayoutArea(m_area, m_bShowEdge, m_nEdgeWidth);
  const LONG x0 = VeskCellGrid::EqualColumnStart(inner, m_ulCols);
  for (unsigned long r = 0; r < m_ulRows; ++r) {
    LONG top, bottom;
    VeskCellGrid::RowSpan(inner, m_ulRows, r, top, bottom);
    LONG left = x0;
    for (unsigned long c = 0; c < m_ulCols; ++c) {
      const LONG right = left + static_cast<LONG>(ColumnWidth(c));
      GetOutputRef(r, c).rect = RECT{left, top, right, bottom};
      left = right;
    }
  }
}

void CVeskColumnVariableDisplay::GetDisplayCol(unsigned long& first, unsigned long& last, CRect area) const {
  if (m_widths.empty()) {
    first = last = 0;
    return;
  }
  first = m_ulBeginCol;
  if (first >= m_ulCols) return;
  const unsigned long width = static_cast<unsigned long>(area.right - area.left);
  unsigned long total = 0;
  for (unsigned long c = first; c < m_ulCols; ++c) {
    total += ColumnWidth(c);
    if (total >= width) {
      last = c;
      return;
    }
  }
}

void CVeskColumnVariableDisplay::DrawDC(CDC* dc, const RECT* area) {
  if (!dc || !area || CRect(*area).IsRectEmpty()) return;
  const bool due = m_bReCalc || !CRect(*area).EqualRect(&m_area);
  m_area = *area;
  if (m_cells.empty()) {
    dc->FillSolidRect(area, m_crBackground);
    return;
  }
  if (due) {
    RecalcLayout();
    m_bReCalc = FALSE;
  }
  CVeskMemDC mem(*dc, area);
  mem.FillSolidRect(area, m_crBackground);
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  const unsigned long width = static_cast<unsigned long>(area->right - area->left);
  unsigned long total = 0;
  for (unsigned long c = m_ulBeginCol; c < m_ulCols; ++c) {
    for (unsigned long r = 0; r < m_ulRows; ++r) DrawCell(&mem, r, c);
    total += ColumnWidth(c);
    if (total > width) break;
  }
  if (m_bShowEdge)
    VeskCellGrid::DrawEdgeLines(&mem, *area, m_uEdgeLineMask, m_nEdgeStyle, m_nEdgeWidth, m_crEdge);
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskColumnVariableDisplay::DrawDC(CDC* dc, unsigned long row, unsigned long column) {
  if (!dc) return;
  CRect cell = GetOutputRef(row, column).rect;
  cell.right += static_cast<LONG>(m_ulSplitWidth);
  CVeskMemDC mem(*dc, &cell);
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  DrawCell(&mem, row, column);
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskColumnVariableDisplay::DrawCell(CDC* dc, unsigned long row, unsigned long column) const {
  if (m_cells.empty()) return;
  const StockOutput& c = GetOutputRef(row, column);
  const CRect r = c.rect;
  const int split = static_cast<int>(m_ulSplitWidth);
  if (column + 1 < m_ulCols && split) dc->FillSolidRect(r.right, r.top, split, r.Height(), m_crBackground);
  dc->FillSolidRect(&r, c.crBk);
  CRect text = r;
  text.DeflateRect(1, 1);
  dc->SetBkMode(TRANSPARENT);
  if (c.segments.empty()) {
    if (c.nShift && (c.dwDrawTextStyle & DT_RIGHT)) text.OffsetRect(-c.nShift * ColumnVariableUnitWidth(), 0);
    dc->SetTextColor(c.crText);
    // A figure wider than its cell is drawn in a smaller size of the face rather than over the
    // cell before it: no digit of it is hidden.
    CFont smaller;
    CFont* before = nullptr;
    if (LOGFONT lf{}; dc->GetTextExtent(c.strText).cx > text.Width() && dc->GetCurrentFont() &&
                      dc->GetCurrentFont()->GetLogFont(&lf)) {
      const bool negative = lf.lfHeight < 0;
      LONG height = negative ? -lf.lfHeight : lf.lfHeight;
      lf.lfWidth = 0;
      while (height > kSmallestFittedHeight) {
        --height;
        lf.lfHeight = negative ? -height : height;
        CFont trial;
        if (!trial.CreateFontIndirect(&lf)) break;
        CFont* previous = dc->SelectObject(&trial);
        const bool fits = dc->GetTextExtent(c.strText).cx <= text.Width();
        dc->SelectObject(previous);
        if (fits) break;
      }
      if (smaller.CreateFontIndirect(&lf)) before = dc->SelectObject(&smaller);
    }
    dc->DrawText(c.strText, &text, c.dwDrawTextStyle);
    if (before) dc->SelectObject(before);
  } else {
    CString joined;
    for (const auto& seg : c.segments) joined += seg.first;
    const int total = dc->GetTextExtent(joined).cx;
    if (total < text.Width()) text.left += (text.Width() - total) / 2;
    for (const auto& seg : c.segments) {
      const int w = dc->GetTextExtent(seg.first).cx;
      CRect piece(text.left, text.top, text.left + w, text.bottom);
      dc->SetTextColor(seg.second);
      dc->DrawText(seg.first, &piece, c.dwDrawTextStyle);
      text.left = piece.right;
    }
  }
  if (m_bShowGridLine) {
    const COLORREF g = m_crGridLine;
    if (row == 0) VeskCellGrid::FillGridLine(dc, r.left, r.top, r.Width() + split, 1, g);
    if (column == 0) VeskCellGrid::FillGridLine(dc, r.left, r.top, 1, r.Height(), g);
    VeskCellGrid::FillGridLine(dc, r.left, r.bottom - 1, r.Width() + split, 1, g);
    VeskCellGrid::FillGridLine(dc, r.right - 1, r.top, 1, r.Height(), g);
  }
}
