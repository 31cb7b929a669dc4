// CKorvix_11_1_2_Panel "資券集保餘額查詢": the depository, margin-purchase and short-sale balances
// of the current stock account, yesterday's or real time, whole or per entry, by currency, with
// the customer's credit summary above the list and a total market value worked out only when the
// user asks for it. Rows lead to the chart and to an order prefilled from a balance cell. UI
// thread; made by the panel registry.
#pragma once

#include <array>

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTRDebitBalanceQry.h"
#include "CVeskDisplay.h"
#include "platform/Controls/CommonControls.h"

class CKorvix_11_1_2_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(131339)

  CKorvix_11_1_2_Panel();

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // kind 0 display kind (yesterday / real time), 1 method (whole / per entry), 2 currency.
  void ApplyChoice(int kind, int value);
  void SetKind(int kind);
  void SetMethod(int method);
  void SetCurrency(int currency);
  void UpdateKindLook(int currency);
  void FillSummary();
  void ClearSummary();
  void ShowTotalValue(bool stale);
  void RefreshTotalValue();
  void OpenChart();
  void Export();
  void SaveUserSettings() override;

  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  bool RealTimeLook() const { return m_realTimeLook; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  CVeskDisplay& Summary() { return m_Display; }
  CKorvixOTRDebitBalanceQry& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  // The header lines the export writes above the list.
  CString ExportHeader() const;
  AccountPanelKit& Kit() { return m_kit; }
  CToolTipCtrl& TotalValueTip() { return m_ToolTip; }
  bool OverTotalLabel() const { return m_bOverTotalLabel != 0; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetPanelFont(WPARAM font, LPARAM redraw);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnBalanceCell(WPARAM, LPARAM column);
  afx_msg LRESULT OnCustomer(WPARAM what, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  bool SettingsLoaded() const override { return m_loaded; }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  DECLARE_MESSAGE_MAP()

 private:
  enum SummaryText { kAccount, kName, kCredit, kGrade, kMarginAvail, kShortAvail, kRatio, kSettle, kMarginUsed, kShortUsed };
  CRect TotalLabelRect() const;
  // The right part of the total-value label, as wide as its measured text: where the hand and the tip show.
  CRect TotalLabelHotRect() const;
  void FitSummaryColumns(CDC& dc, int width);
  void OpenBalancePage(PanelId target, bool retarget);

  int m_nDataIdx = 1;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  CString m_strTitle;
  CMenu m_Menu;
  CFont m_givenFont;  // the summary's font once one is given (WM_SETFONT)
  CVeskDisplay m_Display;
  CKorvixOTRDebitBalanceQry m_Report;
  AccountReportOf<CKorvixOTRDebitBalanceQry> m_ReportAccess{m_Report};
  CKorvixTitleBarEx m_TitleBar;
  CKorvixSkinScrollBar m_ScrollBar;
  int m_bAmountType = 0;
  int m_nTotalLabelWidth = 0;
  int m_bOverTotalLabel = 0;
  CToolTipCtrl m_ToolTip;
  std::array<unsigned long, 6> m_summaryWidths{3, 5, 4, 8, 5, 8};
  bool m_realTimeLook = false;
  bool m_loaded = false;
  CString m_Summary[10];
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  AccountPanelKit m_kit;
};
