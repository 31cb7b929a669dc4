// CKorvixMarginLeftTotalRpt: the market's margin totals of the day the margin balance report
// shows: a financing block and a short-sale block, each beside its vertical caption. It holds
// no data of its own: its panel hands it every new set of totals. UI thread; a child of its
// panel, destroyed with it.
#pragma once

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskDisplay.h"
#include "ChipRecords.h"

class CKorvixMarginLeftTotalRpt : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixMarginLeftTotalRpt)
 public:
  CKorvixMarginLeftTotalRpt();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  void SetTotalInfo(OrderType::STA_HBOURU_TOTAL totals);

  // The four parts of a client width: financing caption, figures, short-sale caption, figures.
  static void SplitWidth(int left, int right, int (&edges)[5]);
  const CVeskDisplay& GetFinancing() const { return m_financing; }
  const CVeskDisplay& GetShortSale() const { return m_shortSale; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnVeskSetFont(WPARAM font, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CFont* FigureFont();

  CLineFont m_lineFonts;
  CVeskDisplay m_financingCaption;
  CVeskDisplay m_financing;
  CVeskDisplay m_shortSaleCaption;
  CVeskDisplay m_shortSale;
  COLORREF m_financingCaptionColor, m_shortSaleCaptionColor, m_labelColor, m_valueColor, m_upColor, m_downColor;
};
