// The waiting page that a main frame puts in its pane while the market data library restarts
// for the daily clear: the clear picture of the public image folder stretched over the page,
// when the installation has one. UI thread; made by the frame from the catalogue's shell row,
// it deletes itself when its window ends.
#pragma once

#include "PanelId.h"
#include "platform/FrameWnd.h"

class CKorvixClearPanel : public CView {
  DECLARE_DYNCREATE(CKorvixClearPanel)

 public:
  // The catalogue's shell row of the page.
  static PanelId RegisteredPanelId();

  ~CKorvixClearPanel() override;

  bool HasPicture() const { return m_picture != nullptr; }
  void OnDraw(CDC* pDC) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  HBITMAP m_picture = nullptr;
};
