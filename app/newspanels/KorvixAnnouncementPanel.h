// The announcements panel 12_2_1 ("公告資訊"): the latest public announcement of one of nine kinds
// (exchange announcements, market commentary, flash news) with a picture button per kind above
// it and a key-help bar below. The shown kind is the one registered with the data library, which
// sends its latest announcement and every new one; a stock named as a link in the text opens it.
// UI thread; made by the panel registry, it ends with its window.
#pragma once

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixPublicNewsDisplay.h"
#include "PanelId.h"
#include "platform/Menu.h"

class CKorvix_12_2_1_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_12_2_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(12, 2, 1))
  enum : UINT { kTopBarId = 0xD000, kDisplayId = 0xD001, kKeyBarId = 0xD002 };
  static constexpr int kKindCount = 9;
  static constexpr UINT_PTR kLinkTimer = 1234, kFirstKindTimer = 1235;
  static constexpr UINT kFirstKindCommand = 20011, kGoBackCommand = 20999;

  ~CKorvix_12_2_1_Panel() override;

  // Registers kind 0..8 in place of the current one; 1.
  int SelectKind(int kind);
  int GetKind() const { return m_kind; }
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  CKorvixPublicNewsDisplay& GetDisplay() { return m_display; }
  CKorvixInfoBarEx& GetTopBar() { return m_topBar; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnAnnouncement(WPARAM kind, LPARAM text);
  afx_msg LRESULT OnKindButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnLinkClicked(WPARAM, LPARAM text);
  DECLARE_MESSAGE_MAP()

 private:
  void FillBars();

  CKorvixInfoBarEx m_topBar;
  CKorvixPublicNewsDisplay m_display;
  CKorvixInfoBarEx m_keyBar;
  int m_kind = -1;
  CMenu m_contextMenu;
  CString m_linkSymbol;
};
