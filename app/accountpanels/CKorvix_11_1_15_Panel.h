// CKorvix_11_1_15_Panel "子帳號委託成交回報": the stock orders and trades of one sub-account the
// user types with its password; no account hand-over. The template's bars over the sub-account
// report, four display kinds, six sorts, a full-screen merged view, the stock totals in two rows;
// choices saved only on the menu's command. UI thread; made by the panel registry.
#pragma once

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CCalTotalData.h"
#include "CKorvixOTRReportEx.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskDisplay.h"
#include "platform/Menu.h"

class CKorvix_11_1_15_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_15_Panel)

 public:
  static constexpr PanelId kPanelId = 983307;
  // The currencies the report's setter, the menu and the saved value take: 0-3.
  static constexpr int kCurrencies = 4;

  CKorvix_11_1_15_Panel();
  ~CKorvix_11_1_15_Panel() override;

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

  // kinds: 0 display mode, 1 sort, 2-5 display kind 0-3, 6 full screen, 7 currency.
  void ApplyChoice(int kind, int value);
  void ChangeGroup(int group);
  int SelectGroup(int group, int press);
  void ChangeDataType(int data);
  void ChangeSort(int sort);
  void ChangeCurrency(int currency);
  void UpdateTitleText();
  void ShowWarningAccounts();
  void SaveUserSettings();

  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& ImageButtons() const { return m_imageButtons; }
  CKorvixOTRReportEx& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Totals1() { return m_Display; }
  CVeskDisplay& Totals2() { return m_FeeDisplay; }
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
  afx_msg LRESULT OnExtraText(WPARAM, LPARAM text);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnTotals(WPARAM blank, LPARAM);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnIgnored(WPARAM, LPARAM) { return 1; }
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);
  void Redraw();

  CMenu m_Menu;
  CKorvixOTRReportEx m_Report;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  CVeskDisplay m_FeeDisplay;
  int m_nGroupIdx = 2;
  int m_nDataIdx = 0;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《子帳號委託成交回報》";
  CString m_accountLine;
  std::deque<int> m_imageButtons;
  CFont* m_pListFont = nullptr;
  AccountPanelKit m_kit;
};
