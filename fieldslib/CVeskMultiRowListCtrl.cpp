#include "CVeskMultiRowListCtrl.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"

IMPLEMENT_DYNAMIC(CVeskMultiRowListCtrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CVeskMultiRowListCtrl, CVeskListCtrl)
  ON_WM_CREATE()
  ON_WM_MEASUREITEM_REFLECT()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_NOTIFY(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanged)
END_MESSAGE_MAP()

namespace {
// The smallest cell font a column too narrow for its widest value may take.
constexpr unsigned kSmallestCellLevel = 12;
}  // namespace

CVeskMultiRowListCtrl::CVeskMultiRowListCtrl() : m_lineFont(this) {}

int CVeskMultiRowListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  m_pHeaderFont = m_lineFont.GetLevelFont(26);
  if (m_pHeaderFont) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pHeaderFont->GetSafeHandle()), TRUE);
  SetFromQuote(FALSE);
  InitDisplay();
  RemoveHeaderDragDropStyle();
  return 0;
}

void CVeskMultiRowListCtrl::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure) return;
  if (m_lLines > 0) {
    measure->itemHeight = static_cast<UINT>(m_lLines * (std::max(GetCurFontHeight(), m_nCellFontHeight) + 2) + 2);
    return;
  }
  CVeskListCtrl::MeasureItem(measure);
}

void CVeskMultiRowListCtrl::SetFieldDisplay(long lines, std::vector<CString>& captions, std::vector<int>& proportions) {
  m_lLines = lines;
  DoMeasureItem();
  m_captions = captions;
  m_proportions.assign(proportions.begin(), proportions.end());
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int unit = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 0;
  for (size_t i = 0; i < m_captions.size(); ++i) {
    const int weight = i < m_proportions.size() ? m_proportions[i] : 0;
    InsertColumn(static_cast<int>(i), m_captions[i], LVCFMT_CENTER, weight * unit);
  }
  m_display.SetFiledSize(static_cast<unsigned long>(lines), static_cast<unsigned long>(m_captions.size()));
  SerializeCol();
}

void CVeskMultiRowListCtrl::ReSetColumnWidth() {
  ReSizeFieldWidthAndFont();
  SerializeCol();
}

void CVeskMultiRowListCtrl::ReSizeFieldWidthAndFont() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  if (w == 0) return;
  const int n = static_cast<int>(m_proportions.size());
  int sum = 0;
  for (int p : m_proportions) sum += p;
  if (sum == 0 || n == 0) return;
  const int each = w / sum;
  const int spare = (w % sum) / n;
  int used = 0;
  for (int i = 0; i < n; ++i) {
    int width = m_proportions[i] * each;
    if (i < n - 1) {
      width += spare;
      used += width;
    } else {
      width = w - used + 1;
    }
    if (i < GetColumnCount() && GetColumnWidth(i) != width) SetColumnWidth(i, width);
  }

  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->GetSafeHwnd()) return;
  LOGFONTA before{};
  if (m_pHeaderFont) m_pHeaderFont->GetLogFont(&before);
  unsigned level = 26;
  CFont* candidate = m_pHeaderFont;
  CDC* dc = GetDC();
  for (int i = 0, count = header->GetItemCount(); i < count && dc; ++i) {
    CRect rect;
    header->GetItemRect(i, &rect);
    CString caption = HeaderCaption(i);
    // A header that draws its captions on one line shows a caption's lines side by side: they
    // must fit together.
    if (GetVeskHeader().GetTextStyle() & DT_SINGLELINE) caption.Remove('\n');
    std::vector<CString> pieces;
    const int newline = caption.Find('\n');
    pieces.push_back(newline < 0 ? caption : caption.Left(newline));
    if (newline >= 0) {
      CString rest = caption.Mid(newline + 1);
      int start = 0;
      while (true) {
        const int comma = rest.Find(',', start);
        pieces.push_back(comma < 0 ? rest.Mid(start) : rest.Mid(start, comma - start));
        if (comma < 0) break;
        start = comma + 1;
      }
    }
    // Below level 18 only for a caption too long for its column at 18.
    for (const CString& piece : pieces) {
      if (level < kSmallestCellLevel) break;
      bool fitted = false;
      for (unsigned tried = level; tried >= kSmallestCellLevel; --tried) {
        candidate = m_lineFont.GetLevelFont(tried);
        CFont* old = candidate ? dc->SelectObject(candidate) : nullptr;
        const int width = dc->GetTextExtent(piece.GetString(), piece.GetLength()).cx;
        if (old) dc->SelectObject(old);
        if (width + 4 <= rect.Width()) {
          level = tried;
          fitted = true;
          break;
        }
      }
      if (!fitted) candidate = m_lineFont.GetLevelFont(kSmallestCellLevel);
    }
  }
  if (dc) ReleaseDC(dc);
  LOGFONTA after{};
  if (candidate) candidate->GetLogFont(&after);
  if (candidate && after.lfHeight != before.lfHeight) {
    m_pHeaderFont = candidate;
    header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(candidate->GetSafeHandle()), TRUE);
    DoMeasureItem();
  }
}

void CVeskMultiRowListCtrl::SerializeCol() {
  std::vector<unsigned> widths;
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (header && header->GetSafeHwnd()) {
    for (int i = 0, count = header->GetItemCount(); i < count; ++i) {
      CRect rect;
      header->GetItemRect(i, &rect);
      widths.push_back(static_cast<unsigned>(rect.right - rect.left));
    }
  }
  m_display.SetColWidth(widths);
  m_bColumnsSerialized = TRUE;
}

void CVeskMultiRowListCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  SetFixedColumnWidth(0);
  ReSizeFieldWidthAndFont();
  SerializeCol();
  SetFixedColumnWidth(1);
  CRect first;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->GetSafeHwnd() || !header->GetItemRect(0, &first) || first.IsRectEmpty()) return;
  CDC* dc = GetDC();
  if (!dc) return;
  // The largest level from 26 down at which every column's widest text fits; a column too narrow
  // for its widest value at level 18 takes the levels below it rather than cutting the value.
  const std::vector<std::pair<int, CString>> widest = WidestCellTexts();
  CFont* chosen = nullptr;
  for (unsigned level = 26; level >= kSmallestCellLevel && !chosen; --level) {
    CFont* font = m_lineFont.GetLevelFont(level);
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    bool fits = font != nullptr;
    for (const auto& [column, text] : widest) {
      CRect item;
      if (!fits || !header->GetItemRect(column, &item)) continue;
      fits = dc->GetTextExtent(text, text.GetLength()).cx + 4 <= item.Width();
    }
    if (old) dc->SelectObject(old);
    if (fits || (level <= 18 && widest.size() == 1)) chosen = font;
  }
  if (!chosen) chosen = m_lineFont.GetLevelFont(kSmallestCellLevel);
  TEXTMETRIC metrics{};
  CFont* old = chosen ? dc->SelectObject(chosen) : nullptr;
  const int cellHeight = chosen && dc->GetTextMetrics(&metrics) ? static_cast<int>(metrics.tmHeight) : 0;
  if (old) dc->SelectObject(old);
  ReleaseDC(dc);
  m_display.SetFont(chosen);
  if (cellHeight != m_nCellFontHeight) {
    m_nCellFontHeight = cellHeight;
    DoMeasureItem();
  }
}

LRESULT CVeskMultiRowListCtrl::OnVeskSetFont(WPARAM wParam, LPARAM) {
  SendMessage(WM_SETFONT, wParam, TRUE);
  m_display.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  SetFixedColumnWidth(0);
  ReSizeFieldWidthAndFont();
  SerializeCol();
  SetFixedColumnWidth(1);
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(GetItemCount(), GetCountPerPage() + 1));
  return 1;
}

LRESULT CVeskMultiRowListCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  if (wParam) m_display.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  return CVeskListCtrl::OnSetFont(wParam, lParam);
}

LRESULT CVeskMultiRowListCtrl::OnLayoutColorChanged(WPARAM, LPARAM) {
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  SetHeaderTextColor(p->GetLayoutColor(1));
  SetHeaderBkColor(p->GetLayoutColor(2));
  SetBkColor(p->GetLayoutColor(4));
  SetGridLineColor(p->GetLayoutColor(6));
  SetCursorColor(p->GetLayoutColor(7));
  m_display.SetBackGroundColor(p->GetLayoutColor(4));
  m_display.SetGridLineColor(p->GetLayoutColor(6));
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

void CVeskMultiRowListCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CVeskMultiRowListCtrl::OnHdnItemchanged(NMHDR*, LRESULT* result) { *result = 0; }

void CVeskMultiRowListCtrl::AdjustRowRect(SDrawnRow& row) {
  const UINT item = row.item;
  const CRect& clientRect = row.clientRect;
  CRect& rowRect = row.rowRect;
  if (static_cast<int>(item) == GetTopIndex() && m_header.GetSafeHwnd()) {
    CRect headerRect;
    m_header.GetClientRect(&headerRect);
    rowRect.top = headerRect.bottom;
  }
  if (static_cast<int>(item) == GetItemCount() - 1) rowRect.bottom = clientRect.bottom;
}

void CVeskMultiRowListCtrl::PaintRow(SDrawnRow& row) {
  CDC* client = row.client;
  const UINT item = row.item;
  const CRect& itemRect = row.itemRect;
  const CRect& rowRect = row.rowRect;
  CVeskMemDC mem(*client, &rowRect);
  mem.FillSolidRect(&rowRect, GetBkColor());
  mem.SetBkMode(TRANSPARENT);
  HFONT windowFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  CFont* oldFont = windowFont ? mem.SelectObject(CFont::FromHandle(windowFont)) : nullptr;
  PrepareDataForDisplay(static_cast<int>(item));
  m_display.DrawDC(&mem, &itemRect);
  CPen* oldPen = nullptr;
  if (m_bShowGridLine && m_pGridPen) {
    oldPen = mem.SelectObject(m_pGridPen);
    mem.MoveTo(rowRect.left, itemRect.top);
    mem.LineTo(rowRect.right, itemRect.top);
    mem.MoveTo(rowRect.left, itemRect.bottom - 1);
    mem.LineTo(rowRect.right, itemRect.bottom - 1);
  }
  if ((row.draw.itemState & ODS_SELECTED) && m_bShowCursor) {
    SetItemState(static_cast<int>(item), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_nSelectedItem = static_cast<int>(item);
    if (m_pCursorPen) {
      CPen* prior = mem.SelectObject(m_pCursorPen);
      if (!oldPen) oldPen = prior;
      mem.MoveTo(rowRect.left, itemRect.bottom - 1);
      mem.LineTo(rowRect.right, itemRect.bottom - 1);
    }
  }
  if (oldPen) mem.SelectObject(oldPen);
  if (oldFont) mem.SelectObject(oldFont);
}
