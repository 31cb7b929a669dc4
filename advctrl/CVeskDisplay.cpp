#include "CVeskDisplay.h"

#include <string>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"

namespace {

CVeskPalette* DisplayCellPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

int DisplayTextWidth(CDC* dc, const CString& text, UINT format) {
  if (text.IsEmpty()) return 0;
  CRect calc(0, 0, 0, 0);
  dc->DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE | (format & DT_NOPREFIX));
  return calc.Width();
}

// Byte offset of the start of the n-th character from the end of a UTF-8 text (0 when the text
// has n characters or fewer).
int DisplayTailOffset(const CString& text, long n) {
  int at = text.GetLength();
  const char* s = text.GetString();
  for (long i = 0; i < n && at > 0; ++i) {
    --at;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
  }
  return at;
}

long DisplayCharCount(const CString& text) {
  long count = 0;
  for (const char* s = text.GetString(); *s; ++s)
    if ((static_cast<unsigned char>(*s) & 0xC0) != 0x80) ++count;
  return count;
}

// One member of a cell, set or read; outside the grid a set fails and a read gives the member's zero.
template <class T, class V>
BOOL SetCellValue(CVeskDisplay::SFieldData* cell, T CVeskDisplay::SFieldData::*member, V value) {
  if (!cell) return FALSE;
  cell->*member = value;
  return TRUE;
}
template <class T>
T CellValue(const CVeskDisplay::SFieldData* cell, T CVeskDisplay::SFieldData::*member) {
  return cell ? cell->*member : T{};
}

}  // namespace

CVeskDisplay::SFieldData::SFieldData() : crText(RGB(60, 205, 60)) {
  CVeskPalette* palette = DisplayCellPalette();
  crBk = palette ? palette->GetLayoutColor(4) : RGB(0, 0, 0);
  crFirstBk = palette ? palette->GetColor(177) : RGB(0, 0, 0);
  crSecondBk = crFirstBk;
}

BOOL CVeskDisplay::SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage) {
  CVeskBaseFieldDisplay::SetFiledSize(rows, columns, percentage);
  m_data.assign(static_cast<size_t>(rows) * columns, SFieldData());
  return TRUE;
}

#define VESK_DISPLAY_CHECK_CELL() \
  if (!IsValid(row, column) || m_data.empty()) return FALSE

BOOL CVeskDisplay::SetString(unsigned long row, unsigned long column, const char* text, int length) {
  VESK_DISPLAY_CHECK_CELL();
  if (!text) text = "";
  GetFieldDataRef(row, column).strText = length < 0 ? CString(text) : CString(text, length);
  return TRUE;
}

BOOL CVeskDisplay::SetString(unsigned long row, unsigned long column, const CString& text) {
  VESK_DISPLAY_CHECK_CELL();
  GetFieldDataRef(row, column).strText = text;
  return TRUE;
}

void CVeskDisplay::GetString(unsigned long row, unsigned long column, CString& out) const {
  if (IsValid(row, column) && !m_data.empty()) out = GetFieldDataRef(row, column).strText;
}

BOOL CVeskDisplay::SetFieldTextColor(unsigned long row, unsigned long column, COLORREF color) {
  return SetCellValue(FindCell(row, column), &SFieldData::crText, color);
}

COLORREF CVeskDisplay::GetFieldTextColor(unsigned long row, unsigned long column) const {
  return CellValue(FindCell(row, column), &SFieldData::crText);
}

BOOL CVeskDisplay::SetFieldBkColor(unsigned long row, unsigned long column, COLORREF color) {
  return SetCellValue(FindCell(row, column), &SFieldData::crBk, color);
}

COLORREF CVeskDisplay::GetFieldBkColor(unsigned long row, unsigned long column) const {
  return CellValue(FindCell(row, column), &SFieldData::crBk);
}

BOOL CVeskDisplay::SetFieldDrawTextStyle(unsigned long row, unsigned long column, DWORD format) {
  return SetCellValue(FindCell(row, column), &SFieldData::dwDrawTextStyle, format);
}

DWORD CVeskDisplay::GetFieldDrawTextStyle(unsigned long row, unsigned long column) const {
  return CellValue(FindCell(row, column), &SFieldData::dwDrawTextStyle);
}

BOOL CVeskDisplay::SetFieldDrawTextBackupFont(unsigned long row, unsigned long column, CFont* font) {
  return SetCellValue(FindCell(row, column), &SFieldData::pBackupFont, font);
}

BOOL CVeskDisplay::SetFieldDrawStyle(unsigned long row, unsigned long column, EDrawBKStyle style, EDrawColor mode) {
  VESK_DISPLAY_CHECK_CELL();
  SFieldData& d = GetFieldDataRef(row, column);
  d.eBkStyle = style;
  d.eColorMode = mode;
  return TRUE;
}

BOOL CVeskDisplay::SetFieldTwoBkColor(unsigned long row, unsigned long column, COLORREF first, COLORREF second) {
  VESK_DISPLAY_CHECK_CELL();
  SFieldData& d = GetFieldDataRef(row, column);
  d.crFirstBk = first;
  d.crSecondBk = second;
  return TRUE;
}

BOOL CVeskDisplay::SetFieldClassDrawTextStyle(unsigned long row, unsigned long column, DWORD format) {
  VESK_DISPLAY_CHECK_CELL();
  SFieldData& d = GetFieldDataRef(row, column);
  d.dwFieldClassDrawTextStyle = format;
  d.bFieldClassStyleSet = TRUE;
  return TRUE;
}

BOOL CVeskDisplay::GetFieldClassDrawTextStyle(unsigned long row, unsigned long column, DWORD& out) const {
  VESK_DISPLAY_CHECK_CELL();
  const SFieldData& d = GetFieldDataRef(row, column);
  out = d.dwFieldClassDrawTextStyle;
  return d.bFieldClassStyleSet;
}

#undef VESK_DISPLAY_CHECK_CELL

void CVeskDisplay::SetShowType(unsigned long row, unsigned long column, EDisPlayShowType type, float percent) {
  if (!IsValid(row, column) || m_data.empty()) return;
  SFieldData& d = GetFieldDataRef(row, column);
  d.eShowType = type;
  d.fFillPercent = percent;
}

void CVeskDisplay::SetFillPercent(unsigned long row, unsigned long column, float percent) {
  if (!IsValid(row, column) || m_data.empty()) return;
  GetFieldDataRef(row, column).fFillPercent = percent;
}

void CVeskDisplay::SetFieldType(unsigned long row, unsigned long column, EDisPlayShowType type, long underlineCount,
                                int keepSize, CString unit) {
  if (!IsValid(row, column) || m_data.empty()) return;
  SFieldData& d = GetFieldDataRef(row, column);
  d.eShowType = type;
  d.lUnderlineCount = underlineCount;
  d.nKeepUnderlineSize = keepSize;
  d.strUnit = unit;
}

void CVeskDisplay::SetDrawPositionType(unsigned long row, unsigned long column, EDrawPosType type,
                                       CString positionText) {
  if (!IsValid(row, column) || m_data.empty()) return;
  SFieldData& d = GetFieldDataRef(row, column);
  d.ePosType = type;
  d.strPosText = positionText;
}

void CVeskDisplay::ClearAllString() {
  for (SFieldData& d : m_data) d.strText.Empty();
}

void CVeskDisplay::ClearColString(int column) {
  if (column < 0 || static_cast<unsigned long>(column) >= m_ulCols || m_data.empty()) return;
  for (unsigned long r = 0; r < m_ulRows; ++r) GetFieldDataRef(r, column).strText.Empty();
}

void CVeskDisplay::ClearAllBkColor() {
  for (SFieldData& d : m_data) d.crBk = m_crBackground;
}

void CVeskDisplay::ClearColBkColor(int column) {
  if (column < 0 || static_cast<unsigned long>(column) >= m_ulCols || m_data.empty()) return;
  for (unsigned long r = 0; r < m_ulRows; ++r) GetFieldDataRef(r, column).crBk = m_crBackground;
}

void CVeskDisplay::DeleteAllCell() { m_data.clear(); }

void CVeskDisplay::DrawCell(CDC* dc, unsigned long row, unsigned long column) const {
  if (m_data.empty() || m_rects.empty()) return;
  const SFieldData& d = GetFieldDataRef(row, column);
  const CRect r = m_rects[GetFieldIndex(row, column)];
  if (column + 1 < m_ulCols && d.eBkStyle == eBKCell && m_ulSplitWidth)
    dc->FillSolidRect(r.right, r.top, static_cast<int>(m_ulSplitWidth), r.Height(), m_crBackground);
  switch (d.eShowType) {
    case eShowString:
      DrawDefaultString(dc, r, d);
      break;
    case eShowUnderlineString:
      DrawUnderlineString(dc, r, d);
      break;
    case eShowFillRight:
    case eShowFillLeft: {
      if (d.fFillPercent == 0.0f) break;
      const float m = static_cast<float>(r.Width()) * d.fFillPercent;
      const int length = (m > 0.0f && m < 1.0f) ? 1 : static_cast<int>(m);
      const int q = r.Height() / 4;
      CRect bar(r.left, r.top + q, r.left + length, r.bottom - q);
      if (d.eShowType == eShowFillRight) bar = CRect(r.right - length, r.top + q, r.right, r.bottom - q);
      dc->FillSolidRect(&bar, d.crBk);
      break;
    }
    default:
      break;
  }
  // Under a whole-area paint the grid lines follow each cell anyway.
  if (!IsPaintingArea()) DrawGridLine(dc, row, column);
}

CRect CVeskDisplay::GetDrawRectByPosType(CDC* dc, CRect rect, const CString& text, EDrawPosType type,
                                         const CString& positionText) {
  if (type != ePosCenter && type != ePosLeft && type != ePosRight) return rect;
  const int measured = DisplayTextWidth(dc, positionText.IsEmpty() ? text : positionText, 0);
  const int d = rect.Width() - measured;
  if (type == ePosCenter) {
    const int e = d / 2;
    if (e > 0) {
      rect.left += e;
      rect.right -= e;
    }
  } else if (type == ePosLeft) {
    if (d > 0) rect.right -= d;
  } else if (d >= 0) {
    rect.left += d;
  }
  return rect;
}

void CVeskDisplay::DrawDefaultString(CDC* dc, const CRect& r, const SFieldData& d) const {
  CRect box = r;
  if (d.eBkStyle == eBKText) {
    const int tw = DisplayTextWidth(dc, d.strText, d.dwDrawTextStyle);
    if (d.dwDrawTextStyle & DT_CENTER) {
      const int cx = r.left + r.Width() / 2;
      box = CRect(cx - tw / 2 - 10, r.top, cx + tw / 2 + 10, r.bottom);
    } else if (d.dwDrawTextStyle & DT_RIGHT) {
      box = CRect(r.right - tw, r.top, r.right, r.bottom);
    }
  }
  if (d.eColorMode == eColorSolid) {
    // A cell in the display's own background needs no fill when the whole area was just filled.
    if (!(IsPaintingArea() && d.crBk == m_crBackground)) dc->FillSolidRect(&box, d.crBk);
  }
  else if (d.eColorMode == eColorGradient)
    VeskUtility::GradientColor(dc, box, d.crFirstBk, d.crSecondBk, CRect(0, 1, 0, 0), 1);

  CRect text = r;
  text.DeflateRect(1, 1);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(d.crText);
  text = GetDrawRectByPosType(dc, text, d.strText, d.ePosType, d.strPosText);
  CFont* oldFont = (m_pFont && dc->GetCurrentFont() != m_pFont) ? dc->SelectObject(m_pFont) : nullptr;
  if (d.pBackupFont) {
    const int needed = DisplayTextWidth(dc, d.strText, d.dwDrawTextStyle);
    if (text.Width() < needed) {
      CFont* prior = dc->SelectObject(d.pBackupFont);
      if (!oldFont) oldFont = prior;
    }
  }
  dc->DrawText(d.strText, &text, d.dwDrawTextStyle);
  if (oldFont) dc->SelectObject(oldFont);
}

void CVeskDisplay::DrawUnderlineString(CDC* dc, const CRect& r, const SFieldData& d) {
  dc->FillSolidRect(&r, d.crBk);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(d.crText);
  CRect text(r.left + 1, r.top, r.right - 1, r.bottom);
  text = GetDrawRectByPosType(dc, text, d.strText, d.ePosType, d.strPosText);

  CFont* displayFont = dc->GetCurrentFont();
  LOGFONTA lf{};
  if (displayFont) displayFont->GetLogFont(&lf);
  lf.lfUnderline = TRUE;
  if (!d.nKeepUnderlineSize) {
    const int shrink = MulDiv(3, dc->GetDeviceCaps(LOGPIXELSY), 72);
    if (lf.lfHeight > 0)
      lf.lfHeight -= shrink;
    else
      lf.lfHeight += shrink;
  }
  CFont underline;
  underline.CreateFontIndirect(&lf);
  CFont* oldFont = dc->SelectObject(&underline);

  CString s = d.strText;
  if (DisplayCharCount(s) <= d.lUnderlineCount) {
    dc->DrawText(s, &text, d.dwDrawTextStyle);
  } else {
    const UINT tailFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    if (!d.strUnit.IsEmpty()) {
      const int at = DisplayTailOffset(s, 1);
      CString unit = s.Mid(at);
      dc->SelectObject(oldFont);
      dc->DrawText(unit, &text, tailFormat);
      text.right -= dc->GetTextExtent(unit).cx;
      s = s.Left(at);
      dc->SelectObject(&underline);
    }
    const int at = DisplayTailOffset(s, d.lUnderlineCount);
    CString tail = s.Mid(at);
    dc->DrawText(tail, &text, tailFormat);
    text.right -= dc->GetTextExtent(tail).cx;
    dc->SelectObject(oldFont);
    CString head = s.Left(at);
    dc->DrawText(head, &text, tailFormat);
  }
  dc->SelectObject(oldFont);
  underline.DeleteObject();
}
