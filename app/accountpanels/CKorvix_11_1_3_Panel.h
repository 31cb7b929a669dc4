// CKorvix_11_1_3_Panel "選擇權單式成交回報": the single-leg option orders and trades of the current
// futures account. The futures anchor's title bar (display-mode, sort and currency drop-downs),
// report and button bar, with no totals strip; the option report takes its choices whole. The
// word of the display kind chosen while loading waits for the view's activation to reach the
// frame caption. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTROptionReport.h"

class CKorvix_11_1_3_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_3_Panel)

 public:
  static constexpr PanelId kPanelId = 196875;
  static constexpr int kCurrencySlots = 9;

  CKorvix_11_1_3_Panel();
  ~CKorvix_11_1_3_Panel() override;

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
  const CString& SubTitle() const { return m_subTitle; }
  bool FirstGroupChange() const { return m_bFirstGroupChange; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  CKorvixOTROptionReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  bool SettingsLoaded() const override { return !m_SortByData.empty(); }
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  DECLARE_MESSAGE_MAP()

 private:
  // The kind's word as the sub-title; the caption follows from the second change on.
  void TakeKindWord(int group);

  CMenu m_Menu;
  CKorvixOTROptionReport m_Report;
  AccountReportOf<CKorvixOTROptionReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nGroupIdx = 2;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《選擇權單式 合併回報》";
  CFont* m_pListFont = nullptr;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  bool m_bFirstGroupChange = true;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
