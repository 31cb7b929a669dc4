// CKorvix_11_9_2_Panel "證券刪/改單": the stock orders of the current account that can still be
// cancelled or changed. The user ticks orders, filters them by symbol, shows all orders or only the
// undealt ones, and deletes the focused or ticked orders through the batch dialog, reduces the
// quantity or changes the price of the focused order after confirming it; the commands go to the
// stock order host and its answers show on the message line. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixChangeOrderRpt.h"
#include "ChangeOrderPanel.h"

class CKorvixComboxDownDlg;

class CKorvix_11_9_2_Panel : public CKorvixChangeOrderPanel {
  DECLARE_DYNCREATE(CKorvix_11_9_2_Panel)

 public:
  static constexpr PanelId kPanelId = 133387;
  enum : int { kTitleCell = 200, kShowModeButton = 201, kAccountCell = 202, kStatusCell = 203,
               kDeleteSelectedButton = 204, kFilterLabel = 205, kFilterEdit = 206, kDropDownButton = 207,
               kClearFilterButton = 208, kMessageCell = 209, kTickCountCell = 210, kDeleteButton = 211,
               kQuantityButton = 212, kPriceButton = 213, kTickButton = 214, kDeleteAllButton = 215,
               kDeleteBuysButton = 216, kDeleteSellsButton = 217 };
  static constexpr UINT_PTR kFilterTimer = 6789;
  enum : UINT { kCmdDelete = 20201, kCmdDeleteAll = 20202, kCmdDeleteTicked = 20203, kCmdTick = 20204,
                kCmdQuantity = 20205, kCmdPrice = 20206, kCmdShowMode = 20207, kCmdBack = 20208 };

  CKorvix_11_9_2_Panel();
  ~CKorvix_11_9_2_Panel() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;

  // ---- the order changes ----
  // The focused order (nonzero) or every ticked order (0) through the batch dialog.
  void DeleteOrders(int focusedOnly);
  void DeleteAllOrders();
  void DeleteFocusedOrder() override { DeleteOrders(1); }
  void ChangeOrderQuantity() override;
  void ChangeOrderPrice() override;
  void ShowOrderError(const CString& text);

  void ToggleShowMode() override;
  void UpdateShowModeButton();
  void UpdateSelectionCount();
  void ShowSymbolDropDown(int x, int y);
  void ClearSymbolFilter();
  void KeepCurrentAccount();

  // Read-outs for the tests.
  CKorvixChangeOrderRpt& Report() { return m_Report; }
  const std::deque<CString>& FilterSymbols() const { return m_FilterSymbols; }
  CKorvixComboxDownDlg* SymbolDropDown() const { return m_pSymbolDropDown; }
  CString MessageBarText(int id) const;
  bool ButtonPressed(int id) const;

 protected:
  BOOL CreateReport(UINT id) override;
  void BuildBars() override;
  void EnterAccount(int cycle) override { m_Report.EnterPreAccount(cycle); }
  void BuildMenu(CMenu& menu) override;
  bool RunMenuCommand(UINT command) override;
  LRESULT OnTradingResult(WPARAM event, LPARAM socket) override;
  LRESULT OnAccountStatus(WPARAM blank, LPARAM) override;
  bool OnOwnTimer(UINT_PTR id) override;

  afx_msg void OnDestroy();
  afx_msg LRESULT OnExtraText(WPARAM, LPARAM text);
  afx_msg LRESULT OnDropDownClosed(WPARAM, LPARAM);
  afx_msg LRESULT OnDropDownChosen(WPARAM, LPARAM line);
  afx_msg LRESULT OnEditKey(WPARAM id, LPARAM key);
  afx_msg LRESULT OnBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnDeleteRequest(WPARAM, LPARAM focusedOnly);
  afx_msg LRESULT OnQuantityRequest(WPARAM, LPARAM);
  afx_msg LRESULT OnPriceRequest(WPARAM, LPARAM);
  afx_msg LRESULT OnSelectionChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnCellOrder(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnDeleteRetiredDropDown(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The order/trade-report login the three changes need; the message when it is missing.
  bool CheckLogin();
  // The chosen row's order as the change dialogs need it.
  struct SelectedOrder;
  // Logged in and a row chosen: its order into `order`; else the reason is shown.
  bool TakeSelectedOrder(SelectedOrder& order);
  bool FilterEditHasFocus() const;
  void DestroyDropDown();

  CKorvixChangeOrderRpt m_Report;
  CKorvixComboxDownDlg* m_pSymbolDropDown = nullptr;
  CKorvixComboxDownDlg* m_pRetiredDropDown = nullptr;
  std::deque<CString> m_FilterSymbols;
  uint32_t m_nCommodityID = 0xFFFFFFFFu;
};
