// CKorvix_11_9_3_Panel "期權刪/改單": the futures and options orders of the current futures account;
// the focused order is deleted, reduced or repriced after the user confirmed it, through the XML
// order protocol to the futures order host, whose progress and answer show on the message line.
// UI thread; made by the panel registry.
#pragma once

#include "CKorvixFTradeModifyRpt.h"
#include "ChangeOrderPanel.h"
#include "TradingType.h"

class CKorvix_11_9_3_Panel : public CKorvixChangeOrderPanel {
  DECLARE_DYNCREATE(CKorvix_11_9_3_Panel)

 public:
  static constexpr PanelId kPanelId = 198923;
  enum : int { kTitleCell = 200, kShowModeCell = 201, kAccountCell = 202, kStatusCell = 203, kMessageCell = 204,
               kHintCell = 205 };
  enum : UINT { kCmdDelete = 20201, kCmdQuantity = 20202, kCmdPrice = 20203, kCmdShowMode = 20204, kCmdBack = 20205 };
  // The three changes of a futures order.
  enum EChange : int { eDelete = 0, eQuantity = 1, ePrice = 2 };

  CKorvix_11_9_3_Panel();

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;

  void DeleteFutureOrder() { SendChange(eDelete); }
  void DeleteFocusedOrder() override { SendChange(eDelete); }
  void ChangeOrderQuantity() override { SendChange(eQuantity); }
  void ChangeOrderPrice() override { SendChange(ePrice); }
  void ToggleShowMode() override;
  CString ShowModeText() const;

  // The command record of a change of `order`; `entered` is the dialog's quantity or price
  // (empty: the order's own price) and `priceKind` its price kind.
  static TradingType::SFutureOrder MakeChange(EChange change, const CKorvixFTradeModifyRpt::SOrderList& order,
                                              const CString& entered, char priceKind, const CString& brokerId);

  CKorvixFTradeModifyRpt& Report() { return m_Report; }

 protected:
  BOOL CreateReport(UINT id) override;
  void BuildBars() override;
  void EnterAccount(int) override { m_Report.EnterPreAccount(); }
  void BuildMenu(CMenu& menu) override;
  bool RunMenuCommand(UINT command) override;
  LRESULT OnTradingResult(WPARAM event, LPARAM socket) override;
  LRESULT OnAccountStatus(WPARAM blank, LPARAM) override;

 private:
  void SendChange(EChange change);

  CKorvixFTradeModifyRpt m_Report;
};
