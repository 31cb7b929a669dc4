// CKorvixControlScrollBar: a scroll bar painted from a caller's skin bitmap (9 x 3 cells: parts
// by column, states by row), used in pairs by CKorvixControlScrollWnd over a skinned window's own
// scroll bars. It keeps the scroll state it is given and sends its parent WM_VSCROLL/WM_HSCROLL
// with its own handle. UI thread; a member of its frame; the caller keeps the bitmap alive.
#pragma once

#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

class CKorvixControlScrollBar : public CScrollBar {
  DECLARE_DYNCREATE(CKorvixControlScrollBar)

 public:
  enum EPart { ePartNone = -1, ePartFirstArrow = 0, ePartSecondArrow = 1, ePartTrackBefore = 2, ePartTrackAfter = 3,
               ePartThumb = 5 };
  static constexpr UINT_PTR kFirstRepeatTimer = 200;
  static constexpr UINT_PTR kRepeatTimer = 100;

  void SetBitmap(HBITMAP bitmap);
  BOOL IsVertical() const;
  UINT HitTest(CPoint point) const;
  RECT GetRect(UINT part) const;
  RECT GetImageRect(UINT part, int state) const;
  BOOL IsDragging() const { return m_bDragging; }
  const SCROLLINFO& GetState() const { return m_si; }
  int GetCellSize() const { return m_nCellSize; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawArrow(UINT part, int state);
  void DrawThumb(CDC* dc, RECT* dest, CDC* src, RECT* srcRect);
  void TileBlt(CDC* dc, RECT* dest, CDC* src, RECT* srcRect);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  struct SThumbLayout {
    int arrow;
    int interior;
    int thumb;
    int offset;  // of the thumb from the end of the first arrow
  };
  SThumbLayout Layout() const;
  CRect AlongRect(int start, int end) const;
  void SendScroll(UINT code, int position);
  void Repeat();
  void StopRepeat();
  // The row the part is drawn in now: pressed, hot or normal.
  int RowOf(UINT part) const;

  SCROLLINFO m_si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, -1};
  HBITMAP m_hBmp = nullptr;
  BOOL m_bDragging = FALSE;
  BOOL m_bRepeating = FALSE;
  BOOL m_bPressedOutside = FALSE;
  BOOL m_bMouseTracked = FALSE;
  CPoint m_ptDrag;
  int m_nPressedPart = ePartNone;
  int m_nHotPart = ePartNone;
  int m_nCellSize = 0;
  int m_nLength = 0;
  int m_nDragStartPos = 0;
};
