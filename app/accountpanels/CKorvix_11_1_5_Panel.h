// CKorvix_11_1_5_Panel "選擇權複式成交回報": the option combination orders and trades of the current
// futures account. The template's title bar (sort and currency drop-downs), report, button bar and
// account entry, without display modes; a currency is remembered per sort; the strip under the
// report shows the two legs of the selected combination. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTROptionDReport.h"
#include "CVeskDisplay.h"

class CKorvix_11_1_5_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_5_Panel)

 public:
  static constexpr PanelId kPanelId = 327947;

  CKorvix_11_1_5_Panel();
  ~CKorvix_11_1_5_Panel() override;

  KORVIX_PANEL_IDENTITY_OF(kPanelId)

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // Kinds 0-2 display kind, 3 sort, 4 currency.
  void ApplyChoice(int kind, int value = 0);
  void ChangeGroup(int group);
  void UpdateTitleText();
  void SaveUserSettings() override;
  // Both legs of the report's selected row into the strip.
  void ShowLegs();

  int GroupIdx() const { return m_nGroupIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  const std::deque<int>& CurrencyBySort() const { return m_CurrencyBySort; }
  CKorvixOTROptionDReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Legs() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  bool SettingsLoaded() const override { return !m_CurrencyBySort.empty(); }
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnLegNotice(WPARAM, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  DECLARE_MESSAGE_MAP()

 private:

  CMenu m_Menu;
  CKorvixOTROptionDReport m_Report;
  AccountReportOf<CKorvixOTROptionDReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nGroupIdx = 2;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《選擇權複式 合併回報》";
  CFont* m_pListFont = nullptr;
  std::deque<int> m_CurrencyBySort;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
