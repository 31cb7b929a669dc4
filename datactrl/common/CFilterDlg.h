// CFilterDlg: the modal option filter: the user picks a settlement month among the contract
// series of the options handed in, and calls or puts. The choice is kept when the window goes,
// whichever button closed it, for the owner to read after the modal loop. UI thread; a caller's
// local object for one modal run.
#pragma once

#include <vector>

#include "platform/Controls/BasicControls.h"
#include "platform/Dialog.h"

class CFilterDlg : public CDialog {
  DECLARE_DYNAMIC(CFilterDlg)
 public:
  enum { IDD = 2000, IDC_SETTLEMENT_MONTH = 2001, IDC_CALL = 2002, IDC_PUT = 2003 };

  CFilterDlg(CWnd* parent, const std::vector<UINT>* optionIds);

  // The settlement month and 'C' or 'P', as they stood when the window was destroyed.
  int GetSettlementMonth() const { return m_nSettlementMonth; }
  char GetCallPut() const { return m_cCallPut; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void KeepChoice();

  const std::vector<UINT>* m_pOptionIds;
  CComboBox m_monthCombo;
  int m_nSettlementMonth = 0;
  char m_cCallPut = 'C';
};
