// The one painter of quote cells: plain text with its colours and alignment, rise and fall arrows
// for blank cells, a two-line tag at the left, trailing digits drawn smaller and underlined, ratio
// and percentage bars and rows of sign blocks. Stateless; UI thread, once per visible cell.
#pragma once

#include "VeskFieldsClass.h"
#include "platform/Gdi.h"

// Paints `record` into `cell`. The caller has selected its font and background mode; every font
// selected here is put back. May clear DT_RIGHT from the record's format when the text does not fit.
void PaintFieldCell(CDC* dc, const RECT& cell, _FIELDINDIRECT& record);

// The narrowest cell, in pixels, that PaintFieldCell draws a text record's text into whole with its
// margins and tag strip, in the font selected into `dc`.
int FieldCellWidthFor(CDC* dc, const _FIELDINDIRECT& record);
