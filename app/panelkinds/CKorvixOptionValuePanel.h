// CKorvixOptionValuePanel: the option T report with the analysis strip of the product's
// underlying (historical and implied volatility, theoretical values) between the info bar and
// the report. Choosing a product asks the history feed for the underlying's volatility; every
// show re-selects product and month. UI thread; made through a numbered panel.
#pragma once

#include "CKorvixOptionAnalysisBase.h"
#include "CVeskOptionAnalysisDisplay.h"

class CKorvixOptionValuePanel : public CKorvixOptionAnalysisBase {
  DECLARE_DYNAMIC(CKorvixOptionValuePanel)

 public:
  static constexpr UINT_PTR kVolatilityTimer = 2277;

  void InitInfoBar(const CString& title);
  void InitReportColumns() override;

  CVeskOptionAnalysisDisplay& GetAnalysisDisplay() { return m_display; }

 protected:
  CKorvixOptionValuePanel();

  bool CreateStrip(const CRect& rect) override;
  CWnd& Strip() override { return m_display; }
  void OnProductChosen(const CVeskCommodity* first) override;
  void OnMonthChosen(uint32_t underlying, const CString& month) override;
  int LoadSelection();

  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()

  CVeskOptionAnalysisDisplay m_display;
};
