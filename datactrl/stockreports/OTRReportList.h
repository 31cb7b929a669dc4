// COTRReportList: what every stock account report adds to the owner-drawn list it is: the font it
// draws its cells with, the column left of which a grid line runs down, no scroll bars of the
// control's own (the report pages itself), a full repaint when the palette changes, and the
// fading message box over the list. COTRAccountReportList adds the account entry (the order
// reports' frame or the balance entry) the report forwards to. One skeleton for the order, trade,
// balance and sub-brokerage reports, which differ in their rows and cells. UI thread.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "OTRAccountEntryCalls.h"
#include "OTRMessageBox.h"
#include "OTRReportCell.h"
#include "OTRReportLookups.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

// The map entries of what an account report answers: the product font, a palette change, quote
// triggers, the report host's data and the non-client size (no scroll bars of its own).
#define ON_OTR_REPORT_MESSAGES()                        \
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)           \
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)   \
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)   \
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)      \
  ON_WM_NCCALCSIZE()

// The light blue of the reports' total rows, of the lines under them and of the broker report's
// text.
constexpr COLORREF kOTRLightBlue = 0xFFAAAA;

// One column of a report's view table: its catalogue key and width in units.
struct SOTRViewColumn {
  const char* key;
  int width;
};

template <class List>
class COTRReportList : public List {
 public:
  void SetListFont(CFont* font) {
    if (font) m_pListFont = font;
  }
  void SetVerticalLineIdx(int column) { m_nVerticalLine = column; }
  int GetVerticalLineIdx() const { return m_nVerticalLine; }

  void ShowMyMessage(const CString& text, UINT ms) { m_box.Show(this, text, ms); }
  const CString& GetShownMessage() const { return m_box.Text(); }
  UINT GetShownMessageTime() const { return m_box.Time(); }
  int GetShownMessageCount() const { return m_box.Count(); }

 protected:
  void Repaint() {
    if (this->GetSafeHwnd()) this->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  // After rows were pushed onto a list of `before` rows: the view follows the end only while the
  // last page is shown, and the rows in view repaint at once.
  void FollowPushedRows(int before) {
    if (!this->GetSafeHwnd()) return;
    const int perPage = this->GetCountPerPage();
    if (this->GetTopIndex() >= before - perPage) this->EnsureVisible(this->GetItemCount() - 1, FALSE);
    const int top = this->GetTopIndex();
    if (this->GetItemCount() > 0)
      this->RedrawItems(top, top + std::min(this->GetItemCount(), perPage + 1) - 1);
    this->UpdateWindow();
  }
  // Where a paged list stands before records are pushed onto it: the page shown, the page count.
  std::pair<int, int> PageStanding() const { return {this->GetDMCurrentPageNo(), this->GetDMTotalPageCount()}; }
  // After the push (the item count set): a list that showed its last page shows the new last page
  // when the records opened one; the selection moves with the page, as paging does.
  void FollowToNewLastPage(const std::pair<int, int>& before) {
    const auto [page, pages] = before;
    if (pages > 0 && page == pages - 1 && this->GetDMTotalPageCount() > pages)
      this->SetDMCurrentSelectItemNo(this->GetDMTotalItemCount() - 1);
  }
  // The catalogue's columns afresh, in one block; false while there is no window yet. With a
  // window, the header's columns cannot be dragged and the mouse cursor is shown.
  bool ResetColumns(const std::deque<typename List::SColumn>& columns) {
    if (this->GetSafeHwnd()) this->DeleteAllItems();
    this->m_columns.InitDefaultColumn(columns, 1);
    this->SetDefaultColumn();
    if (!this->GetSafeHwnd()) return false;
    this->RemoveHeaderDragDropStyle();
    OTRShowCursor();
    return true;
  }
  // Repaints the rows on screen (the page from the top row, below `rowCount`) whose
  // `symbolOf(row)` is `symbol` trimmed; how many it repainted.
  template <class SymbolOf>
  int RepaintRowsOf(const CString& symbol, int rowCount, SymbolOf symbolOf) {
    if (!this->GetSafeHwnd()) return 0;
    const CString wanted = OTRTrimmed(symbol);
    const int top = this->GetTopIndex();
    const int end = std::min(top + this->GetCountPerPage(), rowCount);
    int repainted = 0;
    for (int row = top; row < end; ++row)
      if (symbolOf(row) == wanted) {
        this->Update(row);
        ++repainted;
      }
    return repainted;
  }
  // The same for a paged list, whose items are the rows of the page on screen, one block of
  // records or more side by side: an item is repainted when a record it shows is the symbol's.
  template <class SymbolOf>
  int RepaintPageRowsOf(const CString& symbol, int rowCount, SymbolOf symbolOf) {
    if (!this->GetSafeHwnd()) return 0;
    const CString wanted = OTRTrimmed(symbol);
    const int first = this->GetDMCurrentPageFirstItemNo();
    const int rows = this->GetPerPageRowCount();
    const int blocks = std::max<int>(1, this->GetDMPerPageBlockCount());
    const int top = this->GetTopIndex();
    const int end = std::min(top + this->GetCountPerPage(), this->GetItemCount());
    int repainted = 0;
    for (int item = top; item < end; ++item)
      for (int block = 0; block < blocks; ++block) {
        const int row = first + block * rows + item;
        if (row < rowCount && symbolOf(row) == wanted) {
          this->Update(item);
          ++repainted;
          break;
        }
      }
    return repainted;
  }
  // A row's symbol trimmed (empty for a row not below `rowCount`) and the commodity of the
  // selected row (0xFFFFFFFF for none), the symbols read with `symbolOf(row)`.
  template <class SymbolOf>
  static CString RowSymbol(int row, int rowCount, SymbolOf symbolOf) {
    if (row < 0 || row >= rowCount) return CString();
    return OTRTrimmed(symbolOf(row));
  }
  template <class SymbolOf>
  UINT SelectedRowCommodity(int rowCount, SymbolOf symbolOf) const {
    const int row = this->GetDMCurrentSelectItemNo();
    if (row < 0 || row >= rowCount) return 0xFFFFFFFF;
    return OTRCommodityId(symbolOf(row));
  }
  // The catalogue field type of a column.
  int ColumnKind(int column) const { return static_cast<int>(this->GetSubItemOTRType(column)); }
  // The header's first column, once it is laid out (some width and height).
  bool FirstColumnLaidOut(CRect& first) const {
    CHeaderCtrl* header = this->GetHeaderCtrl();
    return header && header->GetSafeHwnd() && header->GetItemRect(0, &first) && first.Width() > 0 &&
           first.Height() > 0;
  }
  bool FirstColumnLaidOut() const {
    CRect first;
    return FirstColumnLaidOut(first);
  }
  // Once the header is laid out, the cells take the font of its first column (and `height` its
  // height); false before.
  bool TakeFirstColumnFont(int* height = nullptr) {
    if (!FirstColumnLaidOut()) return false;
    m_pListFont = this->GetUseFont(0);
    if (height) *height = this->GetUseFontHeight(0);
    return true;
  }
  // The largest line font of levels 28 down to 20 whose "WWWW" fits the first column with 4
  // pixels to spare and whose line the rows hold (the smallest when none does): a taller font
  // would lose its lowest pixels in every cell.
  void FitLineFontToFirstColumn() {
    CRect first;
    if (!FirstColumnLaidOut(first)) return;
    CClientDC dc(this);
    const int rowHeight = this->GetCurFontHeight();
    for (unsigned level = 28; level >= 20; --level) {
      CFont* font = this->m_lineFont.GetLevelFont(level);
      if (!font) continue;
      m_pListFont = font;
      CFont* old = dc.SelectObject(font);
      const CSize size = dc.GetTextExtent(CString("WWWW"));
      dc.SelectObject(old);
      if (size.cx + 4 <= first.Width() && (rowHeight <= 0 || size.cy <= rowHeight)) break;
    }
  }
  // For a cell text wider than `width` in the DC's font (the cells' line font, larger than the unit
  // its column is counted in): the largest smaller line font down to level 16 that holds it is
  // selected, and false returned when none does (the caller keeps the leading digits in view).
  bool SelectLevelHolding(CDC* dc, const CString& text, int width) {
    constexpr int kSmallestLevel = 16;
    CFont* current = dc->GetCurrentFont();
    LOGFONT lf{};
    if (text.IsEmpty() || dc->GetTextExtent(text).cx <= width || !current || !current->GetLogFont(&lf)) return true;
    bool fits = false;
    if (CFont* smaller = this->m_lineFont.LevelFontFittingWidth(*dc, text, width, std::abs(lf.lfHeight) - 1,
                                                                 kSmallestLevel, &fits))
      dc->SelectObject(smaller);
    return fits;
  }
  void DrawVerticalLine(CDC* dc) {
    CHeaderCtrl* header = this->GetHeaderCtrl();
    if (!dc || m_nVerticalLine < 0 || !header || !header->GetSafeHwnd() || m_nVerticalLine >= header->GetItemCount())
      return;
    CRect item, client;
    header->GetItemRect(m_nVerticalLine, &item);
    this->GetClientRect(&client);
    CPen grid(PS_SOLID, 1, OTRLayoutColor(6));
    CPen* old = dc->SelectObject(&grid);
    dc->MoveTo(item.left - 1, item.bottom);
    dc->LineTo(item.left - 1, client.bottom);
    dc->SelectObject(old);
  }
  // The list's own paint covers its whole client, rows or not, so a repaint of rows-free space
  // (where a message box stood) would cut the grid line: it goes over that paint again.
  void PaintWithVerticalLine(bool withLine = true) {
    this->Default();
    if (!withLine) return;
    CDC* dc = this->GetDC();
    if (!dc) return;
    DrawVerticalLine(dc);
    this->ReleaseDC(dc);
  }
  // The list's background, then the grid line down its column (`withLine` false: without).
  BOOL EraseWithVerticalLine(CDC* dc, bool withLine = true) {
    List::OnEraseBkgnd(dc);
    if (withLine) DrawVerticalLine(dc);
    return TRUE;
  }
  // A line in `pen` along the bottom of `item` (client coordinates): the separator under a total row.
  void DrawLineUnder(const RECT& item, CPen& pen) {
    CDC* dc = this->GetDC();
    if (!dc) return;
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(item.left, item.bottom - 1);
    dc->LineTo(item.right, item.bottom - 1);
    dc->SelectObject(old);
    this->ReleaseDC(dc);
  }

  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
    this->ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
    List::OnNcCalcSize(calcValidRects, params);
  }
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM) {
    Repaint();
    return 1;
  }

  CFont* m_pListFont = nullptr;
  int m_nVerticalLine = -1;
  COTRMessageBox m_box;
};

template <class List, class Entry>
class COTRAccountReportList : public COTRReportList<List>,
                              protected Entry::HostType,
                              public COTRAccountEntryCalls<Entry> {
 protected:
  explicit COTRAccountReportList(const typename Entry::RowType& row)
      : COTRAccountEntryCalls<Entry>(row, static_cast<typename Entry::HostType&>(*this)) {}

  // The entry drops what it holds with the host as the window ends; the box closes with it.
  afx_msg void OnDestroy() {
    this->m_entry.OnDestroy();
    this->m_box.Close();
    List::OnDestroy();
  }
};
