// CKorvix_11_1_7_Panel "複委託成交回報": the sub-brokerage (foreign securities) orders and trades of
// the current stock account, one foreign market of the report at a time. The template's title bar
// (display-mode, sort and market drop-downs), report, totals strip and button bar; the market is
// remembered per mode and sort slot. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixOTRBOReport.h"
#include "CVeskDisplay.h"
#include "OrderReportPage.h"

class CKorvix_11_1_7_Panel : public CKorvixOrderReportPage, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_7_Panel)

 public:
  KORVIX_PANEL_IDENTITY(459019)
  static constexpr int kMarketSlots = 9;

  CKorvix_11_1_7_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;

  // Kinds 0-2 display kind, 3 display mode, 4 sort, 5 market; `button` is the image button pressed.
  void ApplyChoice(int kind, int value, int button);
  void ChangeGroup(int group);
  int SelectGroup(int select, int group) override;
  void ChangeDataType(int mode);
  void SaveUserSettings() override;
  void ShowTotals(bool cleared);

  int MarketIdx() const { return m_nMarketIdx; }
  const std::deque<int>& MarketBySlot() const { return m_MarketBySlot; }
  CKorvixOTRBOReport& Report() { return m_Report; }
  CVeskDisplay& Totals() { return m_Display; }

 protected:
  // 'M': the next market.
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void Choose(int kind, int value, int button) override { ApplyChoice(kind, value, button); }
  // The market item, then the tail with the name column's own wording.
  void AppendOwnItems(CMenu& menu) override;
  bool RunOwnCommand(UINT command) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnTotals(WPARAM cleared, LPARAM);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The report to a remembered market; the market it settled on.
  int GoToMarket(int market);
  void NextMarket();

  CKorvixOTRBOReport m_Report;
  AccountReportOf<CKorvixOTRBOReport> m_ReportAccess{m_Report};
  CVeskDisplay m_Display;
  int m_nMarketIdx = 0;
  COLORREF m_crTotalText = 0;
  COLORREF m_crStockText = 0;
  std::deque<int> m_MarketBySlot;
};
