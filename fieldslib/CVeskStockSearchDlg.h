// The small modal dialog in which the user types a symbol, a name or a "." easy code, sees the
// matching commodities while typing, completes the input from the list and confirms; the owner
// then asks for the chosen commodity. Matches come from the data library's search, or from the
// dialog's own indexes once the owner gave it commodities. UI thread; a caller's local object.
#pragma once

#include "CVeskCommoditySearchIndexes.h"
#include "CVeskListCtrl.h"
#include "VeskReportMessages.h"
#include "platform/Dialog.h"

class CVeskStockSearchDlg : public CDialog {
  DECLARE_DYNAMIC(CVeskStockSearchDlg)
 public:
  enum { IDD = 28020, IDC_EDIT_COMMAND = 28021, IDC_LIST_TARGETCOMMODITY = 28022 };

  explicit CVeskStockSearchDlg(CWnd* parent = nullptr);

  BOOL InsertCommodityID(const UINT* ids, UINT count);
  void GetInputValue(CString& out) const { out = m_strInput; }
  // 0xFFFFFFFF when nothing matches.
  unsigned GetInputCommodityID() const;
  const CVeskQuickSearch<unsigned int>* GetQueryTarget(const char* text) const {
    return m_indexes.GetQueryTarget(text);
  }

  BOOL PreTranslateMessage(MSG* msg) override;
  virtual BOOL PreClearData();
  virtual BOOL PostClearData();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnEnChangeEditCommand();
  afx_msg void OnBnClickedOk();
  afx_msg void OnNMClickListTargetcommodity(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMDblclkListTargetcommodity(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ChangeItem();

  CString m_strInput;
  BOOL m_bKeyboard = FALSE;
  BOOL m_bOwnIndexes = FALSE;
  CVeskCommoditySearchIndexes m_indexes;
  CVeskListCtrl m_list;
};
