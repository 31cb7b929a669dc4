// CKorvix_11_9_4_Panel "期權財務查詢": the financial statement of the current futures account, one
// currency at a time, from the futures order host, under an info bar with the account line and
// the currency drop-down and over a message line. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixFinanceRpt.h"
#include "CKorvixInfoBarEx.h"
#include "PageWindowMessages.h"
#include "platform/Menu.h"

class CKorvix_11_9_4_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_9_4_Panel)

 public:
  KORVIX_PANEL_IDENTITY(264459)
  enum : int { kTitleCell = 200, kNameLabelCell = 201, kNameCell = 202, kAccountCell = 203, kMessageCell = 204,
               kHintCell = 205, kCurrencyCombo = 207 };

  CKorvix_11_9_4_Panel();

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  // "基本幣 - 名", "組 - 名" or "明細幣 - 名" for one currency entry.
  static CString CurrencyLine(const TradingType::SQCurrencyRet& entry);

  // Read-outs for the tests.
  const std::deque<CString>& CurrencyNames() const { return m_CurrencyNames; }
  int CurrencyLineIndex() const { return m_nCurrencyLine; }
  CKorvixFinanceRpt& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CKorvixInfoBarEx& MessageBar() { return m_MessageBar; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  KORVIX_PAGE_WINDOW_HANDLERS()
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnAccountInfo(WPARAM, LPARAM);
  afx_msg LRESULT OnMessageText(WPARAM text, LPARAM error);
  afx_msg LRESULT OnCurrencies(WPARAM, LPARAM);
  afx_msg LRESULT OnCurrencyChosen(WPARAM combo, LPARAM line);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  afx_msg LRESULT OnOrderLogsChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void SearchCurrency(int line);

  CMenu m_Menu;
  CKorvixFinanceRpt m_Report;
  CKorvixInfoBarEx m_InfoBar;
  CKorvixInfoBarEx m_MessageBar;
  CString m_strTitle = "《期權財務查詢》";
  TradingType::SQueryCurrencyResult m_CurrencyResult;
  std::deque<CString> m_CurrencyNames;
  int m_nCurrencyLine = 0;
  CFont* m_pListFont = nullptr;
};
