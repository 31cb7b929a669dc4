// CKorvix_11_1_6_Panel "期貨價差成交回報": the futures spread orders and trades of the current
// futures account. The template's title bar (sort and currency drop-downs), report, button bar and
// account entry, without display modes; the strip under the report shows the two legs of the
// selected spread. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTRFutureDReport.h"
#include "CVeskDisplay.h"

class CKorvix_11_1_6_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_6_Panel)

 public:
  static constexpr PanelId kPanelId = 393483;

  CKorvix_11_1_6_Panel();
  ~CKorvix_11_1_6_Panel() override;

  KORVIX_PANEL_IDENTITY_OF(kPanelId)

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  void ApplyChoice(int kind, int value, int button);
  void ChangeGroup(int group);
  int SelectGroup(int group);
  void ChangeCurrency(int currency);
  void UpdateTitleText();
  void SaveUserSettings() override;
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
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnLegNotice(WPARAM part, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  bool SettingsLoaded() const override;
  DECLARE_MESSAGE_MAP()

 private:

  CMenu m_Menu;
  CKorvixOTRFutureDReport m_Report;
  AccountReportOf<CKorvixOTRFutureDReport> m_ReportAccess{m_Report};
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
