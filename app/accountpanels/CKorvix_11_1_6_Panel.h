// CKorvix_11_1_6_Panel "期貨價差成交回報": the futures spread orders and trades of the current
// futures account. The template's title bar (sort and currency drop-downs), report, button bar and
// account entry, without display modes; the strip under the report shows the two legs of the
// selected spread. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixOTRFutureDReport.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskDisplay.h"
#include "platform/Menu.h"

class CKorvix_11_1_6_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_6_Panel)

 public:
  static constexpr PanelId kPanelId = 393483;

  CKorvix_11_1_6_Panel();
  ~CKorvix_11_1_6_Panel() override;

  PanelId GetPanelId() const override { return kPanelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  void ApplyChoice(int kind, int value, int button);
  void ChangeGroup(int group);
  int SelectGroup(int group);
  void ChangeCurrency(int currency);
  void UpdateTitleText();
  void ShowWarningAccounts();
  void SaveUserSettings();
  // part 1: prices only, 2: quantities only, else every leg cell.
  void ShowLegs(int part);

  int GroupIdx() const { return m_nGroupIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  CKorvixOTRFutureDReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Legs() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnLegNotice(WPARAM part, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);

  CMenu m_Menu;
  CKorvixOTRFutureDReport m_Report;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nGroupIdx = 2;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《期貨價差 合併回報》";
  CFont* m_pListFont = nullptr;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
