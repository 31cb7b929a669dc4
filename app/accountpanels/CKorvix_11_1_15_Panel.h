// CKorvix_11_1_15_Panel "子帳號委託成交回報": the stock orders and trades of one sub-account the
// user types with its password; no account hand-over. The template's bars over the sub-account
// report, four display kinds, six sorts, a full-screen merged view, the stock totals in two rows;
// choices saved only on the menu's command. UI thread; made by the panel registry.
#pragma once

#include "AccountReportPanel.h"
#include "CCalTotalData.h"
#include "CKorvixOTRReportEx.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"

class CKorvix_11_1_15_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_15_Panel)

 public:
  KORVIX_PANEL_IDENTITY(983307)
  // The currencies the report's setter, the menu and the saved value take: 0-3.
  static constexpr int kCurrencies = 4;

  CKorvix_11_1_15_Panel();

  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // kinds: 0 display mode, 1 sort, 2-5 display kind 0-3, 6 full screen, 7 currency.
  void ApplyChoice(int kind, int value);
  void ChangeGroup(int group);
  int SelectGroup(int group, int press);
  void ChangeDataType(int data);
  void ChangeSort(int sort);
  void ChangeCurrency(int currency);
  void UpdateTitleText();
  void SaveUserSettings() override;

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
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnExtraText(WPARAM, LPARAM text);
  afx_msg LRESULT OnBarScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnTotals(WPARAM blank, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnIgnored(WPARAM, LPARAM) { return 1; }
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  bool SettingsLoaded() const override { return false; }  // saved on the menu's command only
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

 private:
  void Redraw();

  CMenu m_Menu;
  CKorvixOTRReportEx m_Report;
  AccountReportOf<CKorvixOTRReportEx> m_ReportAccess{m_Report};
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
  AccountPanelKit m_kit;
};
