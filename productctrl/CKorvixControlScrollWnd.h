// CKorvixControlScrollWnd: skins the scroll bars of an existing window without changing its
// code. SkinWndScroll puts this frame in the window's place, re-parents the window into a
// clipping child that hides its own scroll bars, subclasses it, and lays two skin bars over the
// strips; the frame mirrors the window's scroll state into the bars and forwards the bars'
// scrolling to it. UI thread; allocated by SkinWndScroll, deleted when the window is unskinned
// (on its destruction or by UnskinWndScroll), or with its own window when its parent goes first.
#pragma once

#include "CKorvixControlScrollBar.h"
#include "KorvixCtrlMessages.h"
#include "platform/Wnd.h"

class CKorvixControlScrollWnd;

CKorvixControlScrollWnd* SkinWndScroll(CWnd* pWnd, HBITMAP hBmpScroll);
BOOL UnskinWndScroll(CWnd* pWnd);

class CKorvixControlScrollWnd : public CWnd {
  DECLARE_DYNCREATE(CKorvixControlScrollWnd)

 public:
  static constexpr UINT_PTR kSyncTimer = 100;
  static constexpr UINT_PTR kShowTargetTimer = 101;
  static constexpr UINT_PTR kLayoutTimer = 102;
  static constexpr UINT kLimitId = 390;
  static constexpr UINT kHorzBarId = 391;
  static constexpr UINT kVertBarId = 392;

  BOOL SkinWindow(CWnd* pWnd, HBITMAP hBmp);

  CWnd& GetLimitWnd() { return m_wndLimit; }
  CKorvixControlScrollBar& GetHorzBar() { return m_sbHorz; }
  CKorvixControlScrollBar& GetVertBar() { return m_sbVert; }
  int GetScrollWidth() const { return m_nScrollWidth; }
  int GetCornerMode() const { return m_nCornerMode; }
  // Whether a layout after a resize is still to come (the window shown again, "LIMIT" placed).
  bool IsLayoutPending() const { return m_bLayoutDue || m_bShowDue; }

 protected:
  void PostNcDestroy() override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnDestMove(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  friend BOOL UnskinWndScroll(CWnd* pWnd);
  static LRESULT SkinnedTargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void SyncBar(CKorvixControlScrollBar& bar, int direction, bool redrawAlways);
  void ForwardScroll(UINT message, UINT code, UINT pos, CScrollBar* bar);
  void AfterTargetNcCalcSize(NCCALCSIZE_PARAMS* params, const RECT& windowRect);
  CRect LimitRect();
  void LayOutLimit();

  CWnd m_wndLimit;
  CKorvixControlScrollBar m_sbHorz;
  CKorvixControlScrollBar m_sbVert;
  HBITMAP m_hBmpScroll = nullptr;
  int m_nScrollWidth = 16;
  int m_nCornerMode = 0;
  BOOL m_bBusy = FALSE;
  WNDPROC m_pfnOldProc = nullptr;
  HWND m_hTarget = nullptr;
  BOOL m_bTargetHasVScroll = FALSE;
  BOOL m_bLayoutDue = FALSE;  // timer 102 runs, to give "LIMIT" m_rcLimitDue
  BOOL m_bShowDue = FALSE;    // timer 101 runs, to show the window again
  CRect m_rcLimitDue;
  BOOL m_bUnskinning = FALSE;  // UnskinWndScroll deletes the object
  BOOL m_bWindowGoing = FALSE;  // the frame's own window is being destroyed
};
