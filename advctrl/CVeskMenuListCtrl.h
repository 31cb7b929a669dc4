// A paged grid of menu entries: fixed rows and columns per page, a hot cell following the mouse
// and the arrow keys, an optional ">>" mark before it, and WM_COMMAND notices to the parent.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Gdi.h"

// Owner-data menu list. UI thread; created and owned by its parent window; ends with its window.
class CVeskMenuListCtrl : public CListCtrl {
  DECLARE_DYNCREATE(CVeskMenuListCtrl)

 public:
  enum EDrawType { eDrawByColumn = 0, eDrawByRow = 1 };

  CVeskMenuListCtrl();

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual void NotifySelected();
  virtual void NotifyHotTrack();

  void SetSplitColumn(unsigned rows, unsigned columns, EDrawType type);
  void CalcPageData();
  void RecalcLayout();
  const char* GetData(int row, int column) const;
  BOOL ReplaceData(const std::vector<std::string>& data);
  void UpdateData(unsigned a, unsigned b, const char* text);
  int PosToIndex(int row, int column) const;
  BOOL IsVerifyItem(int row, int column) const { return PosToIndex(row, column) >= 0; }
  BOOL IndexToPos(int index, int& row, int& column) const;
  int GetHotTrackIndex() const { return PosToIndex(m_nHotRow, m_nHotColumn); }
  BOOL GetHotTrackItem(int& row, int& column) const;
  int GetTotalPage() const { return m_nTotalPages; }
  int GetCurPage() const { return m_nCurPage; }
  void MoveToPriorPage();
  void MoveToNextPage();
  void SetRowHeight(int height, BOOL redraw);
  void ShowSelectSymbol(BOOL show, BOOL redraw);
  void SetSelectionMarkColor(COLORREF color, BOOL redraw);
  void SetBkColor(COLORREF color, BOOL redraw);
  void SetTextColor(COLORREF color, BOOL redraw);
  void SetSymbolColor(COLORREF color, BOOL redraw);
  void SetDrawTextStyle(UINT flags) { m_nDrawTextFlags = flags; }

  std::vector<std::string> m_items;
  int m_nCurPage = 0;

 protected:
  BOOL IsCursorOnText(CPoint point, int& row, int& column);
  void RedrawVisibleRows();
  void UpdateRow(int row);
  void RecalcFontSize();

  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  unsigned m_nColumns = 1;
  int m_nTotalPages = 0;
  unsigned m_nPerPage = 0;
  unsigned m_nRows = 5;
  UINT m_nDrawTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  EDrawType m_eDrawType = eDrawByRow;
  int m_nRowHeight = 0;
  int m_nHotRow = 0;
  int m_nHotColumn = 0;
  long m_nCharHeight = 0;
  long m_nCharWidth = 0;
  COLORREF m_crBk;
  COLORREF m_crText;
  COLORREF m_crSelectionMark;
  COLORREF m_crSymbol;
  BOOL m_bShowSymbol = FALSE;
};
