// CKorvix_11_2_2_Panel "客戶檔查詢": the customer card of the current stock account, the card control
// filling the view, with keys that open the account report pages for the same account. UI
// thread; made by the panel registry.
#pragma once

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixOTRCustInfo.h"
#include "platform/Menu.h"

class CKorvix_11_2_2_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_2_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(131595)

  CKorvix_11_2_2_Panel();

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC*) override {}
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  CKorvixOTRCustInfo& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  DECLARE_MESSAGE_MAP()

 private:
  CMenu m_Menu;
  CKorvixOTRCustInfo m_Report;
  AccountPanelKit m_kit;
};
