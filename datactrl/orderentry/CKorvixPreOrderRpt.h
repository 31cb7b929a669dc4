// CKorvixPreOrderRpt: the reservation-order list: the futures account's orders reserved for a
// later session, asked of the futures order host and shown a page at a time. The user enters the
// account, then the password; the host's customer record names the account and gives the
// identity the reservation query carries. A row can be deleted at the host. Notices to the
// parent: 2135 the account line changed, 2136 a message (wParam the text), 2137 a query finished.
// UI thread; a member of its panel.
#pragma once

#include <vector>

#include "CKorvixOTRPageListCtrl.h"
#include "TradingType.h"

class CTradingFutureHandler;

class CKorvixPreOrderRpt : public CKorvixOTRPageListCtrl {
 public:
  static constexpr UINT kAccountLineNotice = 2135;
  static constexpr UINT kMessageNotice = 2136;
  static constexpr UINT kQueryDoneNotice = 2137;

  ~CKorvixPreOrderRpt() override;

  // The account first, then the password; after the password the host is asked.
  void UserEnter(const CString& text);
  // Asks the host again for the entered account.
  void ReFresh();
  // Empties the rows; a nonzero flag forgets the account and its password too.
  void ClearData(int flag);
  // The account line: the account and the customer's name.
  CString GetAccount() const;
  CString GetAcc() const { return m_strAcc; }
  CString GetCustomerName() const { return m_strCustomerName; }
  CString GetUSID() const { return m_strUSID; }
  bool IsWaitingForPassword() const { return m_nEntryStep == 1; }
  // 1 with the focused row, 0 when there is none.
  int GetCurrentOrder(TradingType::SQPreOrderRet& row) const;
  const std::vector<TradingType::SQPreOrderRet>& GetPreOrderRet() const { return m_rows; }
  // Sends the cancellation of the reserved order; the field the command builder refused, or OK.
  TradingType::ETradeFieldErr DeleteOrder(const TradingType::SQPreOrderRet& order);
  // Builds and sends the cancellation the caller filled in; `sendFailed` tells that the command
  // neither left nor waits for the login (no host, a busy link, a refused write).
  TradingType::ETradeFieldErr DeleteOrder(TradingType::SFutureOrder& order, bool& sendFailed);

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnTradingResult(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void AskCustomer();
  void AskReservations();
  // Sends the query the handler built, or tells the parent which field it could not build.
  void SendQuery(CTradingFutureHandler& handler, TradingType::ETradeFieldErr built, const TradingType::SQueryHead& query,
                 const CString& text);
  void Notify(UINT notice, WPARAM wParam = 0);
  // A query the handler turned away while another was answered is asked again shortly.
  static constexpr UINT_PTR kAskAgainTimer = 2139;
  static constexpr UINT kAskAgainMs = 500;

  int m_nEntryStep = 0;  // 0 the account, 1 the password, 2 entered
  CString m_strAcc;
  CString m_strPassword;
  CString m_strCustomerName;
  CString m_strUSID;
  CString m_strMessage;
  std::vector<TradingType::SQPreOrderRet> m_rows;
};
