// CKorvixFinanceRpt: the futures account finance report. For a typed futures account (or the
// client's current one) it checks the check code, asks the futures order host for the customer's
// name and currencies, then for the financial statement of one currency, and shows 32 of its
// figures as a 16 x 4 grid of label and value cells; its panel shows the account, the name and the
// status texts it sends. UI thread; a child of its panel; the grid and fonts end with it.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskDisplay.h"
#include "TradingType.h"

class CKorvixFinanceRpt : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixFinanceRpt)
 public:
  static constexpr int kRows = 16;
  static constexpr int kColumns = 4;

  CKorvixFinanceRpt();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CKorvixControlWnd::Create;

  void UserEnter(const CString& account);
  void EnterPreAccount();
  void ClearData(int notify);
  void SearchFinance(int currencyIndex);
  void ReFresh();
  CString GetAccount() const { return m_strDisplayAccount; }
  CString GetCustomerName() const { return m_strCustomerName; }
  TradingType::SQueryCurrencyResult GetCurrencyRet() const { return m_currencyResult; }
  CString MakeAccountWithCheckCode(const CString& account) const;
  static CString GetPushTime();
  // The account part without its check code ("%d", leading zeros dropped).
  static CString GetAccWithoutCheckCode(const CString& account);

  // What a value cell shows, for the panel's tests and the export of what is drawn.
  CString GetCellText(int row, int column) const;
  const CString& GetQueryAccount() const { return m_strQueryAccount; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg LRESULT OnTradingTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void AssignFields(int clear, int zeros);
  void StartQuery();
  void SaveAccToLinkOtherPage();
  void SendInfo();
  void SendStatus(const CString& text, LPARAM accountError);
  void SendNotice(const char* text);
  void Reregister();

  CLineFont m_lineFont;
  CFont* m_pDisplayFont = nullptr;
  CVeskDisplay m_grid;
  CString m_strCustomerName;
  CString m_strQueryAccount;
  CString m_strPassword;
  CString m_strDisplayAccount;
  CString m_strMergeKey;
  CString m_strCurrencyType, m_strCurrency;
  std::vector<CString> m_financial;  // the statement's 33 texts in the host's order
  TradingType::SQueryCurrencyResult m_currencyResult;
  int m_bWaitMerge = 0;
  int m_bCheckCodeFailed = 0;
};
