// What the spread and combination report panels hold alike: their report, the bars round it, the
// leg strip under it, the menu, the account entry and the title with the choices it shows, bound
// to the account-report template at construction. UI thread; made through the panels built on it.
#pragma once

#include "AccountPanelKit.h"
#include "AccountReportPanel.h"
#include "CVeskDisplay.h"
#include "LegReportParts.h"

template <class ReportGrid>
class LegReportPanel : public CKorvixAccountReportPanel {
 public:
  int GroupIdx() const { return m_nGroupIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  ReportGrid& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Legs() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  LegReportPanel(const AccountPanelRow& row, const char* title)
      : CKorvixAccountReportPanel(LegReportParts::kShape), m_strTitle(title), m_kit(*this, m_inputBox, row) {
    BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
    AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  }

  CMenu m_Menu;
  ReportGrid m_Report;
  AccountReportOf<ReportGrid> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nGroupIdx = 2;
  int m_nCurrencyIdx = 1;
  CString m_strTitle;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
