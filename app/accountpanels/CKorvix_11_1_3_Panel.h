// CKorvix_11_1_3_Panel "選擇權單式成交回報": the single-leg option orders and trades of the current
// futures account. The futures anchor's title bar (display-mode, sort and currency drop-downs),
// report and button bar, with no totals strip; the option report takes its choices whole. The
// word of the display kind chosen while loading waits for the view's activation to reach the
// frame caption. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixOTROptionReport.h"
#include "OrderReportPage.h"

class CKorvix_11_1_3_Panel : public CKorvixCurrencyReportPage, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_3_Panel)

 public:
  KORVIX_PANEL_IDENTITY(196875)

  CKorvix_11_1_3_Panel();

  void ChangeGroup(int group) override;
  int SelectGroup(int select, int group) override;

  // Read-outs for the tests.
  const CString& SubTitle() const { return m_subTitle; }
  bool FirstGroupChange() const { return m_bFirstGroupChange; }
  CKorvixOTROptionReport& Report() { return m_Report; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void ReportDataType(int mode) override;
  void ReportSort(int sort) override;
  void ReportCurrency(int currency) override;
  DECLARE_MESSAGE_MAP()

 private:
  // The kind's word as the sub-title; the caption follows from the second change on.
  void TakeKindWord(int group);

  CKorvixOTROptionReport m_Report;
  AccountReportOf<CKorvixOTROptionReport> m_ReportAccess{m_Report};
  bool m_bFirstGroupChange = true;
};
