// HeadedGridDisplay: an emerging-board display drawn as a heading strip over a grid of cells,
// both in the product font or the one WM_SETFONT hands it. Each display fills the cells from the
// records its host hands it and places the two rectangles as its rows need. UI thread; a child of
// the panel that hosts it.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskDisplay.h"

class HeadedGridDisplay : public CKorvixControlWnd {
  DECLARE_DYNAMIC(HeadedGridDisplay)
 public:
  // A child in the displays' window class, named as the display gives.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  UINT GetShown() const { return m_uShown; }
  CString GetCellText(int row, int column) const;

 protected:
  explicit HeadedGridDisplay(const char* windowName);
  void UseProductFont();
  // Drawn over the heading and grid, last.
  virtual void PaintOver(CDC&) {}

  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

  CVeskDisplay m_heading;
  CVeskDisplay m_grid;
  CRect m_headingRect;
  CRect m_gridRect;
  UINT m_uShown = kNoCommodity;

 private:
  const char* m_windowName;
};
