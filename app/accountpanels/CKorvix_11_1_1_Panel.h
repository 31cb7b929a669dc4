// CKorvix_11_1_1_Panel "委託成交回報": the stock orders and trades of the current stock account.
// An information bar with the display-mode, sort and currency lists, the account line and title;
// the report with per-kind screen types; two totals lines; the button bar of the four display
// kinds (odd shares added). It keeps its choices per display mode and currency slot, writes them
// to the panel log, follows the current stock account and picks up the account of a phone call.
// UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CGlobalSetting.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRReport.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"

class CKorvix_11_1_1_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(65803)
  static constexpr int kCurrencySlots = 12;

  CKorvix_11_1_1_Panel();

  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  // kinds: 0 display mode, 1 sort, 2-5 display kind 0-3, 6 screen type, 7 currency.
  void ApplyChoice(int value, int kind);
  void ChangeGroup(int kind);
  int SelectGroup(int kind, int select);
  void ChangeDataType(int mode);
  void ChangeSort(int sort);
  void ChangeCurrency(int currency);
  void ToggleScreenType(int kind);
  void UpdateTitleText();
  // mode × 5 + sort; mode 2: 10, or 11 for sort 5; outside 0-11 slot 0.
  static int CurrencySlot(int sort, int mode);
  void PickUpCtiLine(int line);
  void SaveUserSettings() override;
  // The choices as the panel log writes them; `changed` is put in brackets (-1: none).
  CString ChoiceLogLine(int changed) const;

  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  const std::deque<int>& ImageButtons() const { return m_imageButtons; }
  CKorvixOTRReport& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CKorvixSkinScrollBar& ScrollBar() { return m_ScrollBar; }
  CVeskDisplay& Totals1() { return m_Display; }
  CVeskDisplay& Totals2() { return m_Display2; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnExtraText(WPARAM, LPARAM text);
  afx_msg LRESULT OnTotals(WPARAM blank, LPARAM);
  afx_msg LRESULT OnBarChoice(WPARAM id, LPARAM item);
  afx_msg LRESULT OnCtiLine(WPARAM, LPARAM line);
  afx_msg LRESULT OnStripToggled(WPARAM, LPARAM);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  bool SettingsLoaded() const override { return !m_SortByData.empty(); }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void ShowAccountStatus(bool blank) override;
  void AccountEntered() override;
  void AccountSwitched(const char* account) override;
  DECLARE_MESSAGE_MAP()

 private:
  void ShowLists();
  void LogChoice(int changed);
  int CurrentScreenType(int kind) const;

  CMenu m_Menu;
  CKorvixOTRReport m_Report;
  AccountReportOf<CKorvixOTRReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CVeskDisplay m_Display;
  CVeskDisplay m_Display2;
  CKorvixInfoBarEx m_InfoBar;
  CKorvixTitleBarEx m_ButtonBar;
  VeskConfig::CTILINE m_CtiLine;
  int m_nDataIdx = 0;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  int m_nGroupIdx = 2;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  std::deque<int> m_imageButtons;
  bool m_bFirstGroupChange = true;
  CString m_strTitle = "《現貨合併回報》";
  int m_nPendingCtiLine = -1;
  AccountPanelKit m_kit;
};
