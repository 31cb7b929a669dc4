// CTAObjectPosDlg: the modal dialog in which the user types the anchor prices of the selected
// drawing object (its first point and its last point) within the pane's price range.
#pragma once

#include <deque>

#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/Dialog.h"

class CTAObjectPosDlg : public CDialog {
  DECLARE_DYNAMIC(CTAObjectPosDlg)
 public:
  enum { IDD = 8010, IDC_POINT1 = 8163, IDC_POINT2 = 8164, IDC_RANGE = 8165 };

  CTAObjectPosDlg(long decimals, CWnd* parent);

  void SetPriceRange(const std::deque<long>& prices, long upper, long lower);
  // The prices after OK: the first point's, -1 for every point between (left where it is) and
  // the last point's.
  void GetEditPrice(std::deque<long>& prices) const { prices = m_dqPrices; }

  CString GetPriceLongToString(long price) const;
  long GetPriceStringToLong(const CString& text) const;
  // 1 when the edit of price `index` holds a price outside the bounds (the bounds allowed).
  int CheckEditIsOutOfRange(unsigned index);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnBnClickedOk();
  afx_msg void OnBnClickedCancel() { CDialog::OnCancel(); }
  DECLARE_MESSAGE_MAP()

 private:
  CVeskEdit& EditOf(unsigned index) { return index == 0 ? m_editPoint1 : m_editPoint2; }

  long m_nUpper = -1;
  long m_nLower = -1;
  std::deque<long> m_dqPrices;
  CVeskEdit m_editPoint1;
  CVeskEdit m_editPoint2;
  CVeskLabel m_labelRange;
  long m_nDecimals;
};
