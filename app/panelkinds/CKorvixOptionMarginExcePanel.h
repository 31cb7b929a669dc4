// CKorvixOptionMarginExcePanel: the option T report with the underlying's price strip and an
// info bar where the user types a number of lots or an amount of money; the report then shows
// per option the margin and premium of that many lots, or the lots the amount allows. UI
// thread; made through a numbered panel, saves its choices and the typed number at its end.
#pragma once

#include "CKorvixOptionAnalysisBase.h"
#include "CVeskPriceDisplay.h"

class CVeskEdit;

class CKorvixOptionMarginExcePanel : public CKorvixOptionAnalysisBase {
  DECLARE_DYNAMIC(CKorvixOptionMarginExcePanel)

 public:
  enum : int { kUnitBoxId = 3, kQuantityEditId = 5, kComputeButtonId = 7, kUnitCaptionId = 8 };

  void InitInfoBar(const CString& title);
  void InitReportColumns() override;
  int SelectUnit(int unit);
  void ApplyQuantity();

  CVeskPriceDisplay& GetPriceDisplay() { return m_priceDisplay; }
  CVeskEdit* GetQuantityEdit() const;
  const CString& GetQuantityText() const { return m_quantityText; }
  int GetSelectedUnit() const { return m_selectedUnit; }
  // The number the report last computed with (0 before any).
  int64_t GetAppliedQuantity() const { return m_appliedQuantity; }

 protected:
  CKorvixOptionMarginExcePanel();

  bool CreateStrip(const CRect& rect) override;
  CWnd& Strip() override { return m_priceDisplay; }
  void OnProductChosen(const CVeskCommodity* first) override;
  void OnMonthChosen(uint32_t underlying, const CString& month) override;
  void SaveSelection() override;
  int LoadSelection();

  afx_msg LRESULT OnComputeButton(WPARAM, LPARAM);
  afx_msg LRESULT OnMarginInfoBarCombo(WPARAM id, LPARAM position);
  afx_msg LRESULT OnEditKey(WPARAM id, LPARAM key);
  afx_msg LRESULT OnEditClick(WPARAM id, LPARAM);
  afx_msg void OnSetFocus(CWnd* old);
  DECLARE_MESSAGE_MAP()

  CVeskPriceDisplay m_priceDisplay;
  std::deque<CString> m_unitNames{"數量", "金額"};
  int m_selectedUnit = 0;
  CString m_quantityText = "1";
  int64_t m_appliedQuantity = 0;
};
