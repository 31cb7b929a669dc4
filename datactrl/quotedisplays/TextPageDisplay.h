// TextPageDisplay: a quote display that is one read-only page of coloured text in a frame with
// lines at its sides, its scroll bar skinned and stepped by the page keys. What the page says and
// which stream feeds it belong to each display; the page and its skin go with the window.
// UI thread.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskRichEdit.h"
#include "ScrollSkinBitmaps.h"

class TextPageDisplay : public CKorvixControlWnd {
  DECLARE_DYNAMIC(TextPageDisplay)
 public:
  // A child in the displays' window class, named as the display gives.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void PaserUserKey(UINT key) override;

  UINT GetRegistered() const { return m_uRegistered; }
  const CString& GetText() const { return m_strText; }
  CVeskRichEdit& GetPage() { return m_page; }

 protected:
  explicit TextPageDisplay(const char* windowName);
  // A page just written: shown from its top and painted at once.
  void ShowFromTop();
  // The frame's side lines around `area` and the page's text rectangle inside it.
  void PaintAllObject(CDC& dc, const CRect& area);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  UINT m_uRegistered = kNoCommodity;
  CString m_strText;
  CVeskRichEdit m_page;
  ScrollSkinBitmaps m_skin;

 private:
  const char* m_windowName;
  COLORREF m_crFrame = RGB(0, 105, 155);
};
