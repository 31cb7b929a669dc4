// How one cell of a stock account report is painted: its text, colours, alignment and marks. The
// reports' CellStyle gives it and their cell drawing paints it; the tests read it.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SOTRReportCell {
  CString text;
  COLORREF crText = 0;
  COLORREF crBack = 0;
  bool fillBack = false;   // the cell has a background of its own
  bool underline = false;
  int tail = 0;            // last characters drawn smaller and underlined (odd shares)
  UINT format = 0;         // DT_LEFT, DT_CENTER or DT_RIGHT
  CString mark;            // the order-kind mark of the order-number cell
  bool totalRow = false;
  bool fit = false;        // a text wider than the cell is drawn in a smaller font
};
