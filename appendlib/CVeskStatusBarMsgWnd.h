// A small borderless notice that slides out beside the taskbar edge of the work area, stays a
// while and slides back; a click on its text brings the owner's frame to the front and closes
// it. Made by CreateObject; once shown it deletes itself when its window ends, otherwise the
// caller deletes it. UI thread; one notice pops at a time.
#pragma once

#include <cstdint>

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"

class CVeskStatusBarMsgWnd : public CFrameWnd {
 public:
  enum EEdge : int32_t { eEdgeBottom = 200, eEdgeTop = 201, eEdgeRight = 202, eEdgeLeft = 203 };

  static CVeskStatusBarMsgWnd* CreateObject(const char* text, unsigned width, unsigned height, unsigned stayMs,
                                            unsigned stepMs, const CRect& textRect, CWnd* owner);
  // Chooses the edge and slides out; nothing while another notice is popping.
  void PopMsg();
  void SetMsgString(const char* text) { m_strText = text ? text : ""; }
  void SetBkColor(COLORREF colour) { m_clrBk = colour; }
  void SetTextColor(COLORREF colour) { m_clrText = colour; }
  static int IsPopuping() { return sm_bPopuping; }

  int GetEdge() const { return m_nEdge; }
  int GetExtent() const { return m_nExtent; }
  BOOL IsHovered() const { return m_bHover; }
  // Sets the right-edge case when the work area is narrower than the screen but as high.
  BOOL CheckIfStatusBarRight();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseHover(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CVeskStatusBarMsgWnd(const char* text, unsigned width, unsigned height, unsigned stayMs, unsigned stepMs,
                       const CRect& textRect, CWnd* owner);

  BOOL CheckIfStatusBarLeft();
  BOOL CheckIfStatusBarTop();
  BOOL CheckIfStatusBarBottom();
  void PopWndForLeftStatusBar();
  void PopWndForRightStatusBar();
  void PopWndForTopStatusBar();
  void PopWndForBottomStatusBar();
  // Sets m_nEdge to the edge when the work area leaves the taskbar there.
  BOOL TakeEdgeIfTaskBar(int edge);
  // Makes the window and starts sliding it out along the edge (the right edge slides as the bottom).
  void SlideOutBeside(int edge);
  void PlaceAtExtent();
  void Draw(CDC& dc);
  void CloseThisWnd();

  static int sm_bPopuping;

  CString m_strText;
  int m_nWidth, m_nHeight;
  unsigned m_nStayMs, m_nStepMs;
  CRect m_rcText;
  CWnd* m_pOwner;
  COLORREF m_clrBk, m_clrText;
  CFont m_fontNormal, m_fontHover;
  BOOL m_bHover = FALSE;
  int m_nEdge = eEdgeBottom;
  int m_nX = 0, m_nY = 0, m_nBottom = 0;
  int m_nExtent = 0;
};
