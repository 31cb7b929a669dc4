// CKorvix_11_3_1_Panel "回報機": the live order and trade notices of the accounts for one market
// (stock, futures, options, sub-brokerage) or all four in quadrants, each market with its own
// notice list and remembered data type (trades, orders, both). No account entry of its own.
// UI thread; made by the panel registry.
#pragma once

#include <array>
#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTRWarnStockReport.h"

class CKorvix_11_3_1_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_3_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(66315)
  static constexpr UINT_PTR kMarketTimer = 8888;

  CKorvix_11_3_1_Panel();

  void OnDraw(CDC*) override {}
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  int UpdateOtrStatus(WPARAM wParam, LPARAM lParam) override;

  void ApplyChoice(int kind, int value);
  int LayoutReports();
  void ShowReports();
  void RememberDataType(int market, int type);
  int GetMarketDataType(int market) const;
  void SaveUserSettings() override;

  int Market() const { return m_nMarket; }
  int ActiveReport() const { return m_nActiveReport; }
  const std::deque<int>& DataTypeByMarket() const { return m_DataTypeByMarket; }
  CKorvixOTRWarnStockReport& Report(int k) { return m_Reports[static_cast<size_t>(k)]; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  const CString& CountText() const { return m_countText; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM) { return 1; }
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnRowCount(WPARAM count, LPARAM childId);
  afx_msg LRESULT OnStripToggled(WPARAM, LPARAM);
  bool SettingsLoaded() const override { return !m_DataTypeByMarket.empty(); }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  DECLARE_MESSAGE_MAP()

 private:
  // The report whose window has the keyboard focus, or -1.
  int FocusedReport() const;
  int NextMarket() const;

  CMenu m_Menu;
  std::array<CKorvixOTRWarnStockReport, 4> m_Reports;
  std::array<CKorvixSkinScrollBar, 4> m_ScrollBars;
  CKorvixTitleBarEx m_TitleBar;
  int m_nMarket = 0;
  std::deque<int> m_DataTypeByMarket;
  int m_nActiveReport = -1;
  CString m_countText;
  AccountPanelKit m_kit;
};
