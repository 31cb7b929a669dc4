// CKorvixREGBasicInfoDisplay: the ex-rights and ex-dividend information of one emerging-board
// stock (employee bonus, paid new and free subscription shares) as a heading strip and a grid of
// labels, values and units. Its host hands it each emerging-board record; it subscribes nothing.
// UI thread; a child of the panel that hosts it.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskDisplay.h"
#include "PSC/PSCServiceRecords.h"

class CKorvixREGBasicInfoDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixREGBasicInfoDisplay)
 public:
  CKorvixREGBasicInfoDisplay();
  ~CKorvixREGBasicInfoDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // 0 without change for anything but an emerging-board stock.
  BOOL SetCommodityID(UINT commodityId) override;
  void SetREGBasicData(UINT commodityId, OrderType::SERGBroker record);

  UINT GetShown() const { return m_uShown; }
  CString GetCellText(int row, int column) const;

 protected:
  void ClearData();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskDisplay m_heading;
  CVeskDisplay m_detail;
  CRect m_headingRect;
  CRect m_detailRect;
  UINT m_uShown = kNoCommodity;
};
