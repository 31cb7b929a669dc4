// CKorvixFadeMessageDlg: a short-lived strip with one line of text centred over a rectangle of
// its owner; after the display time it hands its image to a CFaderWnd and closes. Keys typed
// while it shows still reach the active view through the main window. UI thread; the creator
// allocates it, keeps the pointer and deletes it (the dialog never deletes itself).
#pragma once

#include "KorvixCtrlMessages.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CKorvixFadeMessageDlg : public CDialog {
 public:
  static constexpr UINT_PTR kDisplayTimer = 100;

  CKorvixFadeMessageDlg(CWnd* parent, CRect rectangle, CString text, UINT displayTime);
  ~CKorvixFadeMessageDlg() override;

  void ChangeShowText(CString text, UINT displayTime);
  void SetDlgColor(COLORREF background, COLORREF text);
  void SetBKColor(COLORREF background);
  void SetTextColor(COLORREF text);
  void GetDlgColor(COLORREF& background, COLORREF& text) const;
  void SetStringText(CString text) { m_strText = text; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;

  afx_msg void OnTimer(UINT_PTR id);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  BYTE m_nFadeStartAlpha = 255;
  UINT m_nFadeTime = 1000;
  UINT m_nDisplayTime;
  BOOL m_bClosing = FALSE;
  CRect m_rcTarget;
  CStatic m_text;
  COLORREF m_crBackground = RGB(0, 54, 108);
  COLORREF m_crText;
  CString m_strText;
  UINT_PTR m_nTimer = 0;
  CBrush m_brush;
  COLORREF m_crBrush = CLR_INVALID;
};

// CFaderWnd: a layered, mouse-transparent copy of a window's image that fades out in steps of
// 5 alpha and then destroys itself. UI thread; allocated with new and deleted by itself when its
// window is destroyed; nobody keeps a pointer to it.
class CFaderWnd : public CWnd {
 public:
  static constexpr UINT_PTR kFadeTimer = 1;

  CFaderWnd(CWnd* windowToFade, UINT fadeTime, BYTE startAlpha);

 protected:
  void PostNcDestroy() override;
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  BLENDFUNCTION m_blend{AC_SRC_OVER, 0, 255, 0};
  [[maybe_unused]] CWnd* m_pWndToFade;
};
