#include "CKorvixOTRListCtrl.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixOTRGridMessages.h"
#include "OTRListMoves.h"
#include "VeskReportMessages.h"
#include "platform/CodePage.h"
#include "platform/PaintDC.h"

namespace {

// The font-fitting reference: the caption of the order-number column.
const char kFontSampleText[] = "委託書號";
const char kWideFontSampleText[] = "委託書號書號";

int FontHeightOf(CFont* font) {
  LOGFONTA lf{};
  if (!font || !font->GetLogFont(&lf)) return 0;
  return static_cast<int>(lf.lfHeight);
}

COLORREF OTRPaletteColor(uint32_t index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRListCtrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRListCtrl, CVeskListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_OTR_COLUMNS_CHANGED, OnColumnChanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnEnddrag)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_CREATE()
  ON_NOTIFY(HDN_BEGINTRACKA, 0, OnHdnBegintrack)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, OnHdnBegintrack)
  ON_NOTIFY(HDN_ENDTRACKA, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
END_MESSAGE_MAP()

CKorvixOTRListCtrl::CKorvixOTRListCtrl() : m_lineFont(this, true, true), m_columns(*this, OTRBaseCatalogue()) {
  InitColumnPair();
  InitColumnTypePair();
  SetFromQuote(FALSE);
}

CKorvixOTRListCtrl::~CKorvixOTRListCtrl() { m_columns.m_pHScroll = nullptr; }

int CKorvixOTRListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  SetHeaderBkColor(OTRPaletteColor(177));
  m_pUseFont = m_lineFont.GetLevelFont(15);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    SetCursorColor(palette->GetLayoutColor(7));
  if (m_pUseFont) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
  ReSizeFieldWidthAndFont();
  return 0;
}

void CKorvixOTRListCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  ReSizeFieldWidthAndFont();
}

void CKorvixOTRListCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  // The list never shows its own horizontal bar: the freeze mode scrolls under the panel's.
  ModifyStyle(WS_HSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CKorvixOTRListCtrl::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (!m_columns.OnHScroll(code, position, bar)) CVeskListCtrl::OnHScroll(code, position, bar);
}

void CKorvixOTRListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!m_columns.OnKeyDown(key, repeat)) CVeskListCtrl::OnKeyDown(key, repeat, flags);
}

void CKorvixOTRListCtrl::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }
void CKorvixOTRListCtrl::OnHdnEnddrag(NMHDR*, LRESULT* result) { *result = 1; }
void CKorvixOTRListCtrl::OnHdnBegintrack(NMHDR*, LRESULT* result) { *result = m_columns.m_pHScroll ? FALSE : TRUE; }
void CKorvixOTRListCtrl::OnHdnEndtrack(NMHDR*, LRESULT* result) { *result = m_columns.OnHdnEndtrack(); }
void CKorvixOTRListCtrl::OnHdnItemchanged(NMHDR*, LRESULT* result) { *result = 0; }
void CKorvixOTRListCtrl::OnHdnItemchanging(NMHDR*, LRESULT* result) { *result = 0; }

LRESULT CKorvixOTRListCtrl::OnColumnChanged(WPARAM, LPARAM) {
  ReSizeFieldWidthAndFont();
  return 1;
}

LRESULT CKorvixOTRListCtrl::OnVeskSetFont(WPARAM wParam, LPARAM) {
  CFont* font = wParam ? CFont::FromHandle(reinterpret_cast<HFONT>(wParam)) : nullptr;
  if (m_columns.m_nDisplayType == eOTRDisplaySmall)
    if (CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) font = holder->GetSmallFont();
  LockWindowUpdate();
  if (font) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  SetFixedColumnWidth(0);
  ResetColumnWidth();
  UpdateWindow();
  UnlockWindowUpdate();
  DoMeasureItem();
  return 1;
}

// ---- columns ------------------------------------------------------------------------------

void CKorvixOTRListCtrl::InitDefaultColumn(const std::deque<SColumn>& columns, int blockCount) {
  m_columns.InitDefaultColumn(columns, blockCount);
}

void CKorvixOTRListCtrl::SetFitColumnLength(const std::deque<int>& lengths) {
  m_columns.m_fitColumnLengths = lengths;
  CVeskListCtrl::SetFitColumnLength(lengths);
}

BOOL CKorvixOTRListCtrl::AdjustColumnWidth() {
  if (m_columns.m_fitColumnLengths.empty()) return FALSE;
  SetFitColumnWidth(&m_columns.m_fitColumnLengths);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
  DoMeasureItem();
  return TRUE;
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
  SetRowHeightPending(m_nOTRRowHeightPending, FALSE);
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

// ---- export -------------------------------------------------------------------------------

CString CKorvixOTRListCtrl::GetExportItemText(int row, int column) { return GetItemText(row, column); }

int CKorvixOTRListCtrl::GetExportItemCout() { return GetItemCount(); }

COTRColumnModel::CellText CKorvixOTRListCtrl::ExportCell() {
  return [this](int row, int column) { return GetExportItemText(row, column); };
}

BOOL CKorvixOTRListCtrl::ExportToExcel(const CString& name, const CString& title) {
  return m_columns.ExportToExcel(name, title, ExportCell(), GetExportItemCout());
}

CString CKorvixOTRListCtrl::GetExportContent() { return m_columns.GetExportContent(ExportCell(), GetExportItemCout()); }

CString CKorvixOTRListCtrl::GetExportContent_FreezeColumn() {
  return m_columns.GetExportContent_FreezeColumn(ExportCell(), GetExportItemCout());
}

// ---- navigation ---------------------------------------------------------------------------

BOOL CKorvixOTRListCtrl::Kor_MoveToFirstPage() { return OTRListMoves::FirstPage(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToLastPage() { return OTRListMoves::LastPage(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToPriorPage() { return OTRListMoves::PriorPage(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToNextPage() { return OTRListMoves::NextPage(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToFirstItem() { return OTRListMoves::FirstItem(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToLastItem() { return OTRListMoves::LastItem(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToPriorItem() { return OTRListMoves::PriorItem(*this); }
BOOL CKorvixOTRListCtrl::Kor_MoveToNextItem() { return OTRListMoves::NextItem(*this); }
