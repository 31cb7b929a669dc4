// The announcement page ("公告頁"), the main frame's home page: the picture "ESC.bmp" of the public
// image folder, centred on the panels' background, when the file is there; the background alone
// otherwise. A panel view created from its catalogue row; UI thread; it deletes itself with its
// window.
#pragma once

#include "CKorvixBaseView.h"
#include "platform/Gdi.h"

class CKorvixMainPanel : public CKorvixBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvixMainPanel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(9, 9, 0))

  CKorvixMainPanel() = default;
  ~CKorvixMainPanel() override;

  bool HasPicture() const { return m_picture.GetSafeHandle() != nullptr; }

 protected:
  void OnDraw(CDC* dc) override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  CBitmap m_picture;
};
