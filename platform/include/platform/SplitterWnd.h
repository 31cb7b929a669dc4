// The static splitter: a child of a frame that divides its area into rows and columns of panes,
// each pane a view (or any window) made from a run-time class, with bars between them that the
// user drags with the mouse. A row or column whose ideal size is below its minimum is not shown;
// the last row and column take what is left.
#pragma once

#include <vector>

#include "platform/FrameWnd.h"

// Lays out the panes of a frame's client area in rows and columns and moves the bars between
// them under the mouse. UI thread; usually a member of its frame (made on the stack of the
// frame's object); its panes are its children and end with it.
class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  CSplitterWnd();
  ~CSplitterWnd() override;

  // What a point of the splitter's client area is over: nothing, a bar below a row (kRowBar +
  // row), a bar right of a column (kColumnBar + column), or where two such bars cross
  // (kIntersection + row * 16 + column).
  enum : int { kNoHit = 0, kRowBar = 101, kColumnBar = 201, kIntersection = 301 };
  static constexpr int kMaxRowsOrColumns = 16;

  // Makes the splitter window with nRows x nCols panes still to be made by CreateView (1 to 16 of
  // each; more than one pane in all).
  virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                            UINT nID = AFX_IDW_PANE_FIRST);
  // Makes the pane's window from the class (a CWnd that can be made by name) with the pane's id;
  // sizeInit is the ideal width of its column and height of its row. FALSE when the pane is
  // taken, out of range, or the window could not be made.
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
  // Destroys the pane's window (an active view stops being the frame's active view first).
  virtual void DeleteView(int row, int col);

  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
  // Whether the window is one of the panes; its row and column when it is.
  BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

  // The current size (as laid out) and the minimum of a row or column; SetXxxInfo gives the ideal
  // size and the minimum and takes effect at the next RecalcLayout.
  void GetRowInfo(int row, int& cyCur, int& cyMin) const;
  void SetRowInfo(int row, int cyIdeal, int cyMin);
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
  void SetColumnInfo(int col, int cxIdeal, int cxMin);

  // The pane that is the frame's active view (or holds the focus), with its row and column; null
  // when no pane is.
  virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
  // Makes the pane (or pWnd) the frame's active view; a pane that is no view takes the focus.
  virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

  // Places every pane after the rows' and columns' sizes and redraws the bars.
  virtual void RecalcLayout();

  // The hit of a client point (see the enum).
  int HitTest(CPoint pt) const;
  BOOL IsTracking() const { return m_bTracking; }

 protected:
  struct CRowColInfo {
    int nMinSize = 0;
    int nIdealSize = 0;
    int nCurSize = 0;
    int nPos = 0;  // where it starts, as laid out
  };

  // Draws one bar between panes.
  virtual void OnDrawSplitter(CDC* pDC, const CRect& rect);
  // The drag of a bar: started by a click on it, ended by the button's release (bAccept) or a
  // lost capture or Esc (the layout stays as it was).
  virtual void StartTracking(int ht);
  virtual void StopTracking(BOOL bAccept);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
  afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
  afx_msg void OnCancelMode();
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  int m_nRows = 0;
  int m_nCols = 0;
  // The width of a bar between two panes.
  int m_cxSplitterGap = 6;
  int m_cySplitterGap = 6;
  std::vector<CRowColInfo> m_pRowInfo;
  std::vector<CRowColInfo> m_pColInfo;

  BOOL m_bTracking = FALSE;
  int m_htTrack = kNoHit;
  CPoint m_ptTrackStart;
  CPoint m_ptTrackLast;

 private:
  // The rectangles of the bars below rows and right of columns, as laid out.
  std::vector<std::pair<int, CRect>> BarRects() const;
  void ApplyTrackedBar(int ht, CPoint pt);
};
