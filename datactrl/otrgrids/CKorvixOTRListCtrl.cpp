#include "CKorvixOTRListCtrl.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "platform/CodePage.h"
#include "platform/PaintDC.h"

namespace {

// The font-fitting reference: the caption of the order-number column.
const char kFontSampleText[] = "委託書號";
const char kWideFontSampleText[] = "委託書號書號";

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRListCtrl, CKorvixOTRListCtrlBase)

BEGIN_MESSAGE_MAP(CKorvixOTRListCtrl, CKorvixOTRListCtrlBase)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnEnddrag)
  ON_WM_KEYDOWN()
  ON_WM_CREATE()
  ON_NOTIFY(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
END_MESSAGE_MAP()

CKorvixOTRListCtrl::CKorvixOTRListCtrl() : CKorvixOTRListCtrlBase(OTRBaseCatalogue()) {}

int CKorvixOTRListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CreateWithRowFont(create, 15) == -1) return -1;
  ReSizeFieldWidthAndFont();
  return 0;
}

void CKorvixOTRListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!m_columns.OnKeyDown(key, repeat)) CVeskListCtrl::OnKeyDown(key, repeat, flags);
}

void CKorvixOTRListCtrl::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }
void CKorvixOTRListCtrl::OnHdnEnddrag(NMHDR*, LRESULT* result) { *result = 1; }
void CKorvixOTRListCtrl::OnHdnItemchanged(NMHDR*, LRESULT* result) { *result = 0; }

void CKorvixOTRListCtrl::InitDefaultColumn(const std::deque<SColumn>& columns, int blockCount) {
  m_columns.InitDefaultColumn(columns, blockCount);
}

// ---- fonts --------------------------------------------------------------------------------

int CKorvixOTRListCtrl::GetUseFontHeight(int n) const {
  const int height = FontHeightOf(m_pUseFont);
  if (n == 0) return height;
  return std::max(16, height - n);
}

CFont* CKorvixOTRListCtrl::GetUseFont(int n) {
  if (n == 0) return m_pUseFont;
  CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(GetUseFontHeight(n)));
  return font ? font : m_pUseFont;
}

void CKorvixOTRListCtrl::SetFontBaseHeaderIndex(int index) {
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (header && header->GetSafeHwnd() && index >= header->GetItemCount()) return;
  m_nFontBaseHeaderIndex = index;
  ReSizeFieldWidthAndFont();
}

void CKorvixOTRListCtrl::ReSizeFieldWidthAndFont() {
  if (!m_columns.FitToWidth()) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->GetSafeHwnd()) return;
  char buffer[257] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  header->GetItem(m_nFontBaseHeaderIndex, &item);
  CRect itemRect;
  header->GetItemRect(m_nFontBaseHeaderIndex, &itemRect);
  if (itemRect.Height() <= 0 || itemRect.Width() <= 0) return;
  CString sample = kFontSampleText;
  if (Platform::Big5Width(buffer) > Platform::Big5Width(kFontSampleText)) sample = buffer;
  const int before = FontHeightOf(m_pUseFont);
  // The list measures a row as the font's line and one pixel more: two pixels less left the row a
  // pixel shorter than the line, and every text of a row lost its foot.
  SetRowHeightPending(std::max(m_nOTRRowHeightPending, -1), FALSE);
  {
    CClientDC dc(this);
    CFont* old = nullptr;
    for (int level = 48; level >= 16; --level) {
      CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
      if (!font) continue;
      CFont* previous = dc.SelectObject(font);
      if (!old) old = previous;
      const CString& text = level >= 30 ? CString(kWideFontSampleText) : sample;
      const int width = dc.GetTextExtent(text).cx;
      m_pUseFont = font;
      if (level >= 30 ? width <= itemRect.Width() : width < itemRect.Width()) break;
    }
    if (old) dc.SelectObject(old);
  }
  if (m_pUseFont && FontHeightOf(m_pUseFont) != before) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
    header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
    DoMeasureItem();
  }
}

void CKorvixOTRListCtrl::AdjustStockNameByFontSize(CDC* dc, const CString& text, const CRect& rect) {
  if (!dc) return;
  for (int level = GetUseFontHeight(0) - 1; level >= 16; --level) {
    CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    dc->SelectObject(font);
    if (dc->GetTextExtent(text).cx + 2 < rect.Width()) break;
  }
}

void CKorvixOTRListCtrl::DrawTimeWithUnderLine(CDC* dc, const CString& text, int tailLength, CRect rect, UINT format,
                                               int level, BOOL underline) {
  if (!dc) return;
  const int length = text.GetLength();
  const int tail = std::clamp(tailLength, 0, length);
  const CString head = text.Left(length - tail), tailText = text.Right(tail);
  const int bigLevel = level == 0 ? GetUseFontHeight(0) : level;
  CFont* big = m_lineFont.GetLevelFont(static_cast<unsigned>(bigLevel));
  if (!big) return;
  LOGFONTA lf{};
  big->GetLogFont(&lf);
  CFont* smallLevel = m_lineFont.GetLevelFont(static_cast<unsigned>((bigLevel / 4) * 3));
  if (smallLevel) smallLevel->GetLogFont(&lf);
  lf.lfUnderline = underline ? TRUE : FALSE;
  CFont small;
  small.CreateFontIndirect(&lf);
  dc->SelectObject(big);
  const int headWidth = dc->GetTextExtent(head).cx;
  const int oneHeight = dc->GetTextExtent(CString("1")).cy;
  dc->SelectObject(&small);
  const int tailWidth = dc->GetTextExtent(tailText).cx;
  if (headWidth + tailWidth > rect.Width()) {
    dc->SelectObject(big);
    const int dot = text.Find('.');
    // A text without a point that does not fit is not drawn at all.
    if (dot >= 0) {
      CString shown = text.Left(dot);
      dc->DrawText(shown, &rect, format);
    }
  } else if (tail < length) {
    CRect tailRect(rect.right - tailWidth, rect.top, rect.right, rect.bottom);
    tailRect.OffsetRect(0, ((oneHeight / 4) * 3) / 4);
    CRect headRect(tailRect.left - headWidth, rect.top, tailRect.left, rect.bottom);
    dc->SelectObject(big);
    CString h = head, t = tailText;
    dc->DrawText(h, &headRect, format);
    dc->SelectObject(&small);
    dc->DrawText(t, &tailRect, format);
  } else {
    CString whole = text;
    dc->DrawText(whole, &rect, format);
  }
  dc->SelectObject(big);
}
