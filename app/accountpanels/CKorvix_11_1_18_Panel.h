// CKorvix_11_1_18_Panel "期權綜合查詢": the futures and options orders and trades of the current
// futures account in one report with its display kind, mode, sort, currency and market filter,
// chosen in combo boxes of the info bar and the kind buttons of the bottom bar (currency and
// market remembered per mode-and-sort slot), and the two legs of the chosen row below the report.
// Every change of a choice is written to the panel log. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRFutOptReport.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"

class CKorvix_11_1_18_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_18_Panel)

 public:
  KORVIX_PANEL_IDENTITY(1179915)
  static constexpr int kSlots = 9;

  CKorvix_11_1_18_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // id 0-2 a kind button, 3 mode, 4 sort, 5 currency, 6 market (the combo boxes' notices).
  void ApplyLayoutChoice(int id, int value);
  int SelectGroup(int group);
  void ChangeGroup(int group);
  void UpdateTitleText();
  void UpdateSortCombo(int data);
  void UpdateProductInfo(WPARAM what);
  void LogChoice(int id, int value, bool marked);
  void SaveUserSettings() override;

  // Read-outs for the tests.
  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  int MarketIdx() const { return m_nMarketIdx; }
  const CString& Title() const { return m_strTitle; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  const std::deque<int>& MarketBySlot() const { return m_MarketBySlot; }
  const std::deque<int>& ImageButtons() const { return m_imageButtons; }
  CKorvixOTRFutOptReport& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CVeskDisplay& Legs() { return m_ProductDisplay; }
  COLORREF NameColour() const { return m_nNameColor; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg LRESULT OnBarScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnProductInfo(WPARAM what, LPARAM);
  afx_msg LRESULT OnChoice(WPARAM id, LPARAM value);
  bool SettingsLoaded() const override { return !m_bLoading; }
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

 private:
  int Slot() const { return m_nDataIdx + m_nSortIdx; }

  CMenu m_Menu;
  CKorvixOTRFutOptReport m_Report;
  AccountReportOf<CKorvixOTRFutOptReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_ProductDisplay;
  int m_nGroupIdx = 2;
  int m_nDataIdx = 0;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  int m_nMarketIdx = 0;
  CString m_strTitle = "《期權綜合查詢B》";
  COLORREF m_nNameColor = 0;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  std::deque<int> m_MarketBySlot;
  std::deque<int> m_imageButtons;
  int m_bLoading = 1;
  int m_bApplying = 0;
  AccountPanelKit m_kit;
};
