// CKorvix_11_1_4_Panel "期貨成交回報": the futures order and trade report of the current futures
// account, the anchor of the account report panels: title bar with the display-mode, sort and
// currency drop-downs and the account line, the report, the tax and fee strip, the button bar of
// the display kinds. It keeps its choices per display mode and currency slot in the user
// settings and follows the current futures account. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixOTRFutureReport.h"
#include "CVeskDisplay.h"
#include "OrderReportPage.h"

class CKorvix_11_1_4_Panel : public CKorvixCurrencyReportPage, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_4_Panel)

 public:
  KORVIX_PANEL_IDENTITY(262411)

  CKorvix_11_1_4_Panel();

  void ChangeGroup(int group) override;
  int SelectGroup(int select, int group) override;

  // Read-outs for the tests.
  const std::deque<int>& ImageButtons() const { return m_imageButtons; }
  CKorvixOTRFutureReport& Report() { return m_Report; }
  CVeskDisplay& Totals() { return m_Display; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnTotals(WPARAM, LPARAM);
  void ReportDataType(int mode) override;
  void ReportSort(int sort) override;
  void ReportCurrency(int currency) override;
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixOTRFutureReport m_Report;
  AccountReportOf<CKorvixOTRFutureReport> m_ReportAccess{m_Report};
  CVeskDisplay m_Display;
  std::deque<int> m_imageButtons;
};
