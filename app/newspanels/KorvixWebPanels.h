// The numbered panels on the simple web kind: 12_4_1 ("即時資訊-金融資訊"), the financial
// information page of the configured web server, and 3_7_2 ("雲端智慧選"), the broker's cloud
// stock-picking page opened at its certified address. UI thread, as their kind.
#pragma once

#include "CKorvixHtmlPanel.h"
#include "PanelId.h"

class CKorvix_12_4_1_Panel : public CKorvixHtmlPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_12_4_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(12, 4, 1))
  int OnPanelKey(int code) override;
  // "http://host:port/path/page" of the web settings' keys.
  static CString PageAddress();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

class CKorvix_3_7_2_Panel : public CKorvixHtmlPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_7_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 7, 2))
  int OnPanelKey(int code) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSetFocus(CWnd*);
  DECLARE_MESSAGE_MAP()
};
