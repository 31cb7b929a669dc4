// CKorvixSkinScrollBar: the product's scroll bar window, drawn from the library's bitmap strips
// and keeping its own scroll state. Towards its creator it behaves like a scroll bar control
// (WM_HSCROLL / WM_VSCROLL with its own handle, the SBM_ messages); it can also mirror another
// control's scroll state before each paint. UI thread; a member of its owner, its window ends
// with the owner's. The strips are loaded by the first bar and freed by the last.
#pragma once

#include "KorvixCtrlMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

enum tagXSB_EAREA {
  XSB_AREA_NONE = 0,
  XSB_AREA_LINEUP = 1,
  XSB_AREA_LINEDOWN = 2,
  XSB_AREA_PAGEUP = 3,
  XSB_AREA_PAGEDOWN = 4,
  XSB_AREA_THUMB = 5,
};

enum tagXSB_EDRAWELEM {
  XSB_DRAW_NONE = 0,
  XSB_DRAW_DISABLED = 1,
  XSB_DRAW_NORMAL = 2,
  XSB_DRAW_PRESSED = 3,
  XSB_DRAW_HOT = 4,
};

class CKorvixSkinScrollBar : public CScrollBar {
  DECLARE_DYNCREATE(CKorvixSkinScrollBar)

 public:
  static constexpr UINT_PTR kLineUpTimer = 10001;
  static constexpr UINT_PTR kLineDownTimer = 10002;
  static constexpr int kStripCount = 8;

  CKorvixSkinScrollBar();
  ~CKorvixSkinScrollBar() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL CreateFromExisting(CWnd* pParentWnd, UINT nID, BOOL bUseDefaultWH);
  static BOOL RegisterWindowClass();
  void SetParentCtrl(CWnd* pCtrl) { m_pParentCtrl = pCtrl; }
  virtual void DrawScrollBar(CDC* pDC);

  // Read-outs of the layout (client coordinates), for owners and tests.
  CRect GetThumbRect() const { return m_rcThumb; }
  CRect GetAreaRect(tagXSB_EAREA area) const;
  tagXSB_EAREA GetHotArea() const { return m_eHotArea; }
  tagXSB_EAREA GetPressedArea() const { return m_ePressedArea; }

  static int s_nRefCounter;
  static CDC** s_pdcMemPtrArr;
  static CSize* s_psizeArrBitmap;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  tagXSB_EAREA GetAreaFromPoint(CPoint point) const;
  const CRect* GetUIelementDrawState(tagXSB_EAREA area, tagXSB_EDRAWELEM& state) const;
  BOOL CalcThumb(int nInterior, int& nThumbPos, int& nThumbSize);
  void RecalcRects();
  BOOL RecalcRectsThumbTrack(CPoint point);
  UINT GetCXYarrow() const;
  void SendScrollMsg(WORD nSBCode, WORD nPos = 0);

  CWnd* m_pNotifyWnd = nullptr;
  BOOL m_bEnabled = TRUE;
  BOOL m_bFocused = FALSE;
  BOOL m_bShowGrip = TRUE;
  BOOL m_bHorizontal = TRUE;
  int m_nPos = 0;
  int m_nTrackPos = 0;
  UINT m_nPage = 1;
  int m_nMin = 0;
  int m_nMax = 0;
  BOOL m_bAutoDisabled = FALSE;
  int m_nMaxPos = 0;
  BOOL m_bThumbTracking = FALSE;
  BOOL m_bMouseTracked = FALSE;
  BOOL m_bEndScrollPending = FALSE;
  tagXSB_EAREA m_eHotArea = XSB_AREA_NONE;
  tagXSB_EAREA m_ePressedArea = XSB_AREA_NONE;
  CPoint m_ptMenu{0, 0};
  CRect m_rcClient;
  CRect m_rcThumb;
  CRect m_rcLineUp;
  CRect m_rcLineDown;
  CRect m_rcPageUp;
  CRect m_rcPageDown;
  double m_dPixelsPerUnit = 0.0;
  int m_nArrowSize = 0;
  int m_nMinThumb = 8;
  int m_nDragOffset = 0;
  CWnd* m_pParentCtrl = nullptr;

 private:
  void UpdateScrollBarPos();
  void NormaliseState();
  void ReenableAfterAutoDisable();
  LRESULT OnSetScrollInfo(WPARAM redraw, SCROLLINFO* info);
  LRESULT OnGetScrollBarInfo(SCROLLBARINFO* info);
  void OnButtonDown(CPoint point);
  void OnButtonUp();
  void OnMove(CPoint point);
  LRESULT OnWheel(short delta);
  void OnKey(UINT key);
  LRESULT OnGetDlgCode(LRESULT base, const MSG* msg) const;
  void OnScrollCommand(UINT id);
  void DrawArea(CDC& dc, tagXSB_EAREA area);
  void StopLineTimers();
};
