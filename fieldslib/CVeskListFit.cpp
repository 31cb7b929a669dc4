// Column fitting and the CSV export of CVeskListCtrl.
#include <algorithm>
#include <cstdio>

#include "CGlobalSetting.h"
#include "CVeskListCtrl.h"
#include "DateTimeTextFormat.h"
#include "VeskCsvText.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace {
// A text's length in units: its byte length in the ANSI code page (a Big5 character counts two).
int VeskFitAnsiLength(const CString& text) { return static_cast<int>(Platform::Big5Width(text.GetString())); }
}  // namespace

void CVeskListCtrl::SetFitColumnLength(const std::deque<int>& lengths) { m_fitColumnLength = lengths; }

CString CVeskListCtrl::HeaderCaption(int column) const {
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (!header || !header->GetSafeHwnd()) return CString();
  char buffer[261] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 260;
  header->GetItem(column, &item);
  return CString(buffer);
}

int CVeskListCtrl::CalcColumnFitLength(int column) {
  if (!m_bAutoColumnSize) return 0;
  int length = VeskFitAnsiLength(HeaderCaption(column));
  if (m_bFromQuote) {
    _FIELDINDIRECT cell;
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
      cell.strText.Empty();
      OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(column), cell);
      length = std::max(length, VeskFitAnsiLength(cell.strText));
    }
    return length;
  }
  if (column < 0) return length;
  if (static_cast<size_t>(column) < m_fitColumnLength.size()) return std::max(length, m_fitColumnLength[column]);
  return length;
}

void CVeskListCtrl::GetQuoteMaxStrLen(CDC* dc, int column, int& maxWidth) {
  _FIELDINDIRECT cell;
  for (int row = 0, n = GetItemCount(); row < n; ++row) {
    cell.strText.Empty();
    OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(column), cell);
    CSize size;
    ::GetTextExtentPoint32(dc->GetSafeHdc(), cell.strText.GetString(), cell.strText.GetLength(), &size);
    maxWidth = std::max(maxWidth, static_cast<int>(size.cx));
  }
}

int CVeskListCtrl::CalcColumnPixelLength(int column) {
  if (!m_bAutoColumnSize || !GetSafeHwnd()) return 0;
  CDC* dc = GetDC();
  if (!dc) return 0;
  CFont* old = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  const CString caption = HeaderCaption(column);
  CSize size;
  ::GetTextExtentPoint32(dc->GetSafeHdc(), caption.GetString(), caption.GetLength(), &size);
  int pixels = static_cast<int>(size.cx);
  if (m_bFromQuote) GetQuoteMaxStrLen(dc, column, pixels);
  if (old) dc->SelectObject(old);
  ReleaseDC(dc);
  pixels += 5;
  if (m_nFontWidth > 0 && pixels % m_nFontWidth != 0) pixels = (pixels / m_nFontWidth + 1) * m_nFontWidth;
  return pixels;
}

void CVeskListCtrl::OnHdnDividerdblclick(NMHDR* notify, LRESULT* result) {
  *result = 1;
  if (ColumnWidthsFixed() || !m_bAutoColumnSize) return;
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!header) return;
  const int fit = CalcColumnFitLength(header->iItem);
  if (fit <= 0) return;
  const int width = static_cast<int16_t>((fit + (header->iItem == 0 ? 1 : 0)) * m_nFontWidth);
  SetColumnWidth(header->iItem, width);
}

BOOL CVeskListCtrl::AdjustColumnWidth() {
  if (ColumnWidthsFixed() || !m_bAutoColumnSize || !GetSafeHwnd() || !IsWindowVisible()) return FALSE;
  const int count = GetColumnCount();
  if (!GetHeaderCtrl() || !GetHeaderCtrl()->GetSafeHwnd()) return FALSE;
  if (count == 0) return TRUE;
  SetRedraw(FALSE);
  for (int c = 0; c < count; ++c) {
    const int fit = CalcColumnFitLength(c);
    if (fit > 0) SetColumnWidth(c, m_nFontWidth * (fit + m_nFitIncreaseLength));
  }
  SetRedraw(TRUE);
  return TRUE;
}

BOOL CVeskListCtrl::SetFitColumnWidth(const std::deque<int>* lengths) {
  if (ColumnWidthsFixed() || !m_bAutoColumnSize || !GetSafeHwnd() || !GetHeaderCtrl() ||
      !GetHeaderCtrl()->GetSafeHwnd() || !lengths)
    return FALSE;
  const int count = GetColumnCount();
  if (count == 0) return TRUE;
  SetRedraw(FALSE);
  for (int c = 0; c < count && static_cast<size_t>(c) < lengths->size(); ++c) {
    const int w = std::max((*lengths)[c], VeskFitAnsiLength(HeaderCaption(c)) + 1);
    if (w > 0) SetColumnWidth(c, static_cast<int16_t>(w * m_nFontWidth));
  }
  SetRedraw(TRUE);
  return TRUE;
}

BOOL CVeskListCtrl::CalColumnWidth(std::deque<int>& widths) {
  widths.clear();
  if (ColumnWidthsFixed() || !m_bAutoColumnSize || !GetSafeHwnd() || !IsWindowVisible() || !GetHeaderCtrl() ||
      !GetHeaderCtrl()->GetSafeHwnd() || m_nFontWidth == 0)
    return FALSE;
  const int count = GetColumnCount();
  if (count == 0) return TRUE;
  SetRedraw(FALSE);
  for (int c = 0; c < count; ++c) {
    const int pixels = CalcColumnPixelLength(c);
    if (pixels > 0) {
      SetColumnWidth(c, pixels);
      widths.push_back(pixels / m_nFontWidth);
    }
  }
  SetRedraw(TRUE);
  return TRUE;
}

CString CVeskListCtrl::BuildExportText(const CString& title) {
  CString text;
  if (!title.IsEmpty()) {
    text += title;
    text += '\n';
  }
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  const int count = header && header->GetSafeHwnd() ? header->GetItemCount() : 0;
  std::vector<int> order(static_cast<size_t>(count));
  for (int p = 0; p < count; ++p) order[p] = header->OrderToIndex(p);
  for (int column : order) AppendVeskCsvField(text, GetExportHeaderText(column));
  text += '\n';
  for (int row = 0, n = GetItemCount(); row < n; ++row) {
    for (int column : order) {
      CString cell = GetExportItemText(row, column);
      cell.Remove(',');
      AppendVeskCsvField(text, cell);
    }
    text += '\n';
  }
  return text;
}

CString CVeskListCtrl::GetExportItemText(int row, int column) { return GetItemText(row, column); }

CString CVeskListCtrl::GetExportHeaderText(int column) { return HeaderCaption(column); }

BOOL CVeskListCtrl::ExportToExcel(const CString& name, const CString& title) {
  return ExportToCsvFile("%s\\%s_%s.csv", name, title);
}

BOOL CVeskListCtrl::ExportToCsvFile(const char* pathFormat, const CString& name, const CString& title) {
  return ExportTextToCsvFile(pathFormat, name, BuildExportText(title));
}

BOOL CVeskListCtrl::ExportTextToCsvFile(const char* pathFormat, const CString& name, const CString& text) {
  char desktop[MAX_PATH] = {};
  if (!::SHGetSpecialFolderPath(nullptr, desktop, CSIDL_DESKTOP, TRUE)) return FALSE;
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(VeskConfig::CGlobalSetting::Instance().GetOTRDate(), year, month, day);
  CString date;
  date.Format("%04u%02u%02u", unsigned(year), unsigned(month), unsigned(day));
  CString proposed;
  proposed.Format(pathFormat, desktop, date.GetString(), name.GetString());
  CFileDialog dialog(FALSE, "csv", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (逗號分隔) (*.csv)|*.csv||",
                     this);
  if (dialog.DoModal() != IDOK) return FALSE;
  const CString path = dialog.GetPathName();
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone)) return FALSE;
  const std::string big5 = Platform::Utf8ToBig5(text.GetString());
  file.Write(big5.data(), static_cast<UINT>(big5.size()));
  file.Close();
  const HINSTANCE shown = ::ShellExecute(GetSafeHwnd(), nullptr, path, nullptr, nullptr, SW_SHOW);
  // Results up to 32 are the shell's error codes.
  return reinterpret_cast<intptr_t>(shown) > 32 ? TRUE : FALSE;
}
