// CKorvixConditionStockDisplay: the caption of a stock-screening panel: the description of the
// condition whose results the panel lists beside it, as a framed block of lines or, when the panel
// shows only its report, as one line. Holds no market data. UI thread; a child of its panel.
#pragma once

#include "CKorvixControlWnd.h"
#include "platform/CString.h"

class CFont;

class CKorvixConditionStockDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixConditionStockDisplay)
 public:
  CKorvixConditionStockDisplay();
  ~CKorvixConditionStockDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The first text is kept beside the others; only the condition and its name are shown.
  void SetShowString(const CString& first, const CString& condition, const CString& name);
  void SetTextFont(CFont* font) { m_pTextFont = font; }
  void SetIsOnlyShowReport(int only) { m_nOnlyShowReport = only; }
  int GetIsOnlyShowReport() const { return m_nOnlyShowReport; }

  // The condition text with the line breaks of the framed block.
  static CString BreakConditionLines(const CString& condition);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawMultiLine(CDC& dc, const CRect& rect);
  void DrawSingleLine(CDC& dc, const CRect& rect);

  CFont* m_pTextFont = nullptr;
  CString m_strFirst;
  CString m_strCondition;
  CString m_strName;
  int m_nOnlyShowReport = 0;
};
