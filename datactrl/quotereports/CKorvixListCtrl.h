// CKorvixListCtrl: the paged product list under the quote, warrant and international reports. It
// does not scroll: it shows one page of logical items at a time, laid in side-by-side blocks of the
// same columns, items running down the first block and then the next. It owns the frame, the block
// dividers, the cursor underline of the current item and a font that follows the window's width,
// and tells its parent of a new page, a new current item and a double-clicked item. Cells come from
// the deriving report. UI thread; a member of its report window.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "CVeskAdvListCtrl.h"

class CKorvixListCtrl : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CKorvixListCtrl)
 public:
  // Parent notification codes (WM_COMMAND, code << 16 | control id).
  enum : UINT { eNotifyDblClick = 0, eNotifyItemChanged = 1, eNotifyPageChanged = 2 };

  CKorvixListCtrl();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override = 0;
  void InitPen() override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  int CalcColumnPixelLength(int column) override;
  void GetQuoteMaxStrLen(CDC* dc, int column, int& maxWidth) override;

  virtual void NotifyItemNoChange(int& itemNo, int newItemNo);
  virtual int MoveItem(int target);
  virtual int MovePage(int target, int redraw);
  virtual void Initialize();
  virtual void NotifyParent(UINT code);
  virtual void ReSizeFieldWidthAndFont();

  // Layout.
  void SetDMLayout(uint16_t blocks, uint16_t columnsPerBlock);
  void SetDMPerPageBlockCount(int blocks) { m_blocks = static_cast<uint16_t>(blocks); }
  void SetDMInitFieldWidth(uint16_t index, uint16_t width) { m_initWidths[index] = width; }
  void SetDMColumnDivideLineType(uint16_t index, uint16_t type) { m_divideTypes[index] = type; }
  void SetDMItemCount(int count);

  // Paging state.
  int GetTotalItemCount() const { return m_nItemCount; }
  int GetDMTotalPageCount() const { return m_nPageCount; }
  int GetDMCurrentPageNo() const { return m_nCurPage; }
  int GetDMCurrentSelectItemNo() const { return m_nCurItem; }
  int GetCurrentItemNo() const { return m_nCurItem; }
  int GetDMPerPageBlockCount() const { return m_blocks; }
  int GetDMPerBlockColumnCount() const { return m_columns; }
  int GetCurrentPageFirstItemNo() const { return GetDMCurrentPageFirstItemNo(); }
  int GetCurrentPageLastItemNo() const { return GetDMCurrentPageLastItemNo(); }
  int GetRowsPerPage() const { return m_nRowsPerPage; }
  int GetItemsPerPage() const { return m_nItemsPerPage; }

  // Moving.
  int MoveToFirstPage() { return MovePage(0, 1); }
  int MoveToPriorPage() { return MovePage(-1, 1); }
  int MoveToNextPage() { return MovePage(-2, 1); }
  int MoveToLastPage() { return MovePage(9999, 1); }
  int MoveToPageNo(int page, int redraw) { return MovePage(page, redraw); }
  int MoveToPriorItem() { return MoveItem(-1); }
  int MoveToNextItem() { return MoveItem(-2); }
  int MoveToLeftItem() { return MoveItem(-3); }
  int MoveToRightItem() { return MoveItem(-4); }
  int SetDMCurrentSelectItemNo(int item);

  void RedrawDMItems(int item);
  void RedrawDMCurrentPage();

  // Appearance.
  void SetShowBlockLine(BOOL on) { m_bShowBlockLine = on; }
  void SetBlockLineColor(COLORREF colour);
  void SetBorderColor(COLORREF colour) { m_crBorder = colour; }
  void SetEdgeLineMask(UINT mask) { m_uEdgeMask = mask; }
  void SetListBorderSize(int pixels) { m_nBorderSize = pixels; }
  void SetCursorFieldPos(UINT column) { m_uCursorField = column; }
  void SetAutoFontSize(BOOL on) { m_bAutoFontSize = on; }
  BOOL GetAutoFontSize() const { return m_bAutoFontSize; }
  void SetKorvixFont(CFont& font);
  void SetLockedColWidth(BOOL on);
  BOOL IsColWidthLocked() const { return m_bLockedColWidth; }
  void SetIsSupportSort(BOOL on) { m_bSupportSort = on; }
  void DoHeaderColorBySort();
  void SetIsHdDragDropEnable(BOOL on) { m_bHdDragDrop = on; }
  CFont* GetListFont() { return m_listFont.GetSafeHandle() ? &m_listFont : nullptr; }
  const std::map<int, int>& GetFontSizeMap() const { return m_fontSizeMap; }

 protected:
  int GetDMCurrentPageFirstItemNo() const;
  int GetDMCurrentPageLastItemNo() const;
  int ItemNoToListCtrlItemPos(int item) const;
  void ReCalcItemPosition();
  void NotifyPageNoChange(int& page, int newPage);
  void RedrawVisibleRows();
  // The page and row keys; false for any other key.
  bool MoveByKey(UINT key);
  // The item under a client point, or -1.
  int ItemAtPoint(CPoint point);
  void MakeListFont(const LOGFONTA& log);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnHdnDividerdblclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanging(NMHDR* notify, LRESULT* result);
  afx_msg void OnDestroy();
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnNcPaint();
  DECLARE_MESSAGE_MAP()

  BOOL m_bShowBlockLine = TRUE;
  BOOL m_bDrawBorder = TRUE;
  CPen m_blockPen;
  COLORREF m_crBlockLine = 0;
  uint16_t m_blocks = 1;
  uint16_t m_columns = 1;
  int m_nItemCount = 1;
  int m_nCurPage = 0;
  int m_nCurItem = -1;
  int m_nPageCount = 0;
  int m_nRowsPerPage = 0;
  int m_nItemsPerPage = 1;
  std::vector<uint16_t> m_initWidths{0};
  std::vector<uint16_t> m_divideTypes{0};
  std::map<int, int> m_fontSizeMap;
  CRect m_frame{0, 0, 0, 0};
  UINT m_uEdgeMask = 15;
  UINT m_uCursorField = 0;
  BOOL m_bHdDragDrop = TRUE;
  int m_nBorderSize = 1;
  COLORREF m_crBorder = 0;
  BOOL m_bAutoFontSize = TRUE;
  BOOL m_bLockedColWidth = FALSE;
  BOOL m_bSupportSort = TRUE;
  CFont m_listFont;
};
