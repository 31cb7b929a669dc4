// CVeskColumnVariableDisplay: a window-less grid of text cells whose columns each have their own
// pixel width and whose rows share the height; cells carry text, colours, format, a right-align
// shift or a run of coloured segments. Painting can start at any column and stops once the area
// is filled. A text too wide for its cell is drawn in a smaller size of the font (down to a
// height of 10) so that a figure keeps every digit inside its own cell, where drawing it as it is
// would cut its leading digits or run it over its neighbour. A plain value held by its owner (the
// multi-row list) on the UI thread; the font belongs to the caller.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "CellGridStyle.h"
#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CVeskColumnVariableDisplay : public CellGridStyle {
 public:
  struct StockOutput {
    RECT rect{};
    CString strText;
    COLORREF crText = RGB(60, 205, 60);
    COLORREF crBk = RGB(0, 0, 0);
    DWORD dwDrawTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    int nShift = 0;
    std::deque<std::pair<CString, COLORREF>> segments;
  };

  CVeskColumnVariableDisplay();
  CVeskColumnVariableDisplay(const CVeskColumnVariableDisplay&) = default;
  CVeskColumnVariableDisplay& operator=(const CVeskColumnVariableDisplay&) = default;
  virtual ~CVeskColumnVariableDisplay();

  BOOL SetFiledSize(unsigned long rows, unsigned long columns);
  void SetColWidth(std::vector<unsigned>& widths) { m_widths = widths; }
  void SetBeginDrawCol(unsigned long column) { m_ulBeginCol = column; }
  void SetReCalcLayoutEnable(BOOL enable) { m_bReCalc = enable; }

  BOOL SetString(unsigned long row, unsigned long column, const CString& text);
  BOOL SetString(unsigned long row, unsigned long column, const char* text, int length);
  BOOL SetFieldDrawTextStyle(unsigned long row, unsigned long column, DWORD format, int shift);
  BOOL SetShiftCharNum(unsigned long row, unsigned long column, int shift);
  BOOL SetFieldTextColor(unsigned long row, unsigned long column, COLORREF color);
  BOOL SetFieldBkColor(unsigned long row, unsigned long column, COLORREF color);
  BOOL SetColorfulString(unsigned long row, unsigned long column, CString text, COLORREF color, BOOL clear);
  DWORD GetFieldDrawTextStyle(unsigned long row, unsigned long column) const;
  COLORREF GetFieldTextColor(unsigned long row, unsigned long column) const;
  COLORREF GetFieldBkColor(unsigned long row, unsigned long column) const;
  void GetFieldRect(unsigned long row, unsigned long column, CRect& out) const;

  void ClearAllString();
  void ClearColString(int column);
  void ClearAllBkColor();
  void ClearColBkColor(int column);
  void DeleteAllCell() { m_cells.clear(); }

  void GetDisplayCol(unsigned long& first, unsigned long& last, CRect area) const;
  void DrawDC(CDC* dc, const RECT* area);
  void DrawDC(CDC* dc, unsigned long row, unsigned long column);

 protected:
  void RecalcLayout();
  virtual void DrawCell(CDC* dc, unsigned long row, unsigned long column) const;
  StockOutput& GetOutputRef(unsigned long row, unsigned long column) { return m_cells[GetFieldIndex(row, column)]; }
  const StockOutput& GetOutputRef(unsigned long row, unsigned long column) const {
    return m_cells[GetFieldIndex(row, column)];
  }
  unsigned ColumnWidth(unsigned long column) const { return column < m_widths.size() ? m_widths[column] : 0u; }

  std::deque<StockOutput> m_cells;
  std::vector<unsigned> m_widths;
  unsigned long m_ulBeginCol = 0;
  BOOL m_bReCalc = FALSE;
};
