// CKorvix_11_1_4_Panel "期貨成交回報": the futures order and trade report of the current futures
// account, the anchor of the account report panels: title bar with the display-mode, sort and
// currency drop-downs and the account line, the report, the tax and fee strip, the button bar of
// the display kinds. It keeps its choices per display mode and currency slot in the user
// settings and follows the current futures account. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTRFutureReport.h"
#include "CVeskDisplay.h"

class CKorvix_11_1_4_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_4_Panel)

 public:
  static constexpr PanelId kPanelId = 262411;
  static constexpr int kCurrencySlots = 9;

  CKorvix_11_1_4_Panel();
  ~CKorvix_11_1_4_Panel() override;

  PanelId GetPanelId() const override { return kPanelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  void ApplyChoice(int kind, int value);
  void ChangeGroup(int group);
  int SelectGroup(int select, int group);
  void ChangeDataType(int mode);
  void ChangeCurrency(int currency);
  void UpdateTitleText();
  void UpdateSortDropDown(int mode);
  // slot = mode × 4 + sort, mode 2 always slot 8; outside 0-8 slot 0.
  static int CurrencySlot(int sort, int mode);
  void SaveUserSettings() override;

  // Read-outs for the tests.
  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  const std::deque<int>& ImageButtons() const { return m_imageButtons; }
  CKorvixOTRFutureReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Totals() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTotals(WPARAM, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  bool SettingsLoaded() const override;
  DECLARE_MESSAGE_MAP()

 private:

  CMenu m_Menu;
  CKorvixOTRFutureReport m_Report;
  AccountReportOf<CKorvixOTRFutureReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nGroupIdx = 2;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《期貨合併回報》";
  CFont* m_pListFont = nullptr;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  std::deque<int> m_imageButtons;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
