// CKorvix_11_1_7_Panel "複委託成交回報": the sub-brokerage (foreign securities) orders and trades of
// the current stock account, one foreign market of the report at a time. The template's title bar
// (display-mode, sort and market drop-downs), report, totals strip and button bar; the market is
// remembered per mode and sort slot. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTRBOReport.h"
#include "CVeskDisplay.h"

class CKorvix_11_1_7_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_7_Panel)

 public:
  static constexpr PanelId kPanelId = 459019;
  static constexpr int kMarketSlots = 9;

  CKorvix_11_1_7_Panel();
  ~CKorvix_11_1_7_Panel() override;

  PanelId GetPanelId() const override { return kPanelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // Kinds 0-2 display kind, 3 display mode, 4 sort, 5 market; `button` is the image button pressed.
  void ApplyChoice(int kind, int value, int button);
  void ChangeGroup(int group);
  int SelectGroup(int select, int group);
  void ChangeDataType(int mode);
  void UpdateSortDropDown(int mode);
  void UpdateTitleText();
  // slot = mode × 4 + sort, mode 2 always slot 8; outside 0-8 slot 0.
  static int CurrencySlot(int sort, int mode);
  void SaveUserSettings() override;
  void ShowTotals(bool cleared);

  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int MarketIdx() const { return m_nMarketIdx; }
  const CString& Title() const { return m_strTitle; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& MarketBySlot() const { return m_MarketBySlot; }
  CKorvixOTRBOReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Totals() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  bool SettingsLoaded() const override { return !m_SortByData.empty(); }
  // 'M': the next market.
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTotals(WPARAM cleared, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The report to a remembered market; the market it settled on.
  int GoToMarket(int market);
  void NextMarket();

  CMenu m_Menu;
  CKorvixOTRBOReport m_Report;
  AccountReportOf<CKorvixOTRBOReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nGroupIdx = 2;
  int m_nMarketIdx = 0;
  CString m_strTitle = "《複委託 合併回報》";
  CFont* m_pListFont = nullptr;
  COLORREF m_crTotalText = 0;
  COLORREF m_crStockText = 0;
  std::deque<int> m_SortByData;
  std::deque<int> m_MarketBySlot;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
