// CKorvixTAConfigDlg: the technical-analysis settings dialog of one chart period: a tree of the
// indicators in four groups, the parameter page of the chosen one, and the history-bar limit.
// OK saves the limit and lets the page save; "預設" refills the page; Cancel writes nothing.
// Modal on the UI thread; the technical-analysis window makes it on its stack.
#pragma once

#include <utility>
#include <vector>

#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CTaConfigSubDlg;

class CKorvixTAConfigDlg : public CDialog {
 public:
  enum { IDD = 1015, IDC_CONFIGTREE = 1016, IDC_DEFAULT = 1017, IDC_TICK_500 = 1023, IDC_TICK_1000 = 1024,
         IDC_TICK_3000 = 1025, IDC_TICK_ALL = 1026 };

  explicit CKorvixTAConfigDlg(CWnd* parent = nullptr);
  ~CKorvixTAConfigDlg() override;

  int SetConfigFieldPath(const char* path);
  void SetTaIndicatorName(CString name) { m_strIndicatorName = name; }
  HTREEITEM FindTreeItemByName(HTREEITEM first, CString name);
  static int GetMode(int radioId);
  void SetRatioBtn();

  CTreeCtrl& GetTree() { return m_tree; }
  CTaConfigSubDlg* GetPage() const { return m_pSubDlg; }
  int GetTickNumMode() const { return m_nTickNumMode; }
  // The tree's groups and the names of their items, as the dialog lists them.
  static std::vector<std::pair<CString, std::vector<CString>>> TreeContents();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTvnSelchangedConfigtree(NMHDR* notify, LRESULT* result);
  afx_msg void OnBnClickedDefault();
  DECLARE_MESSAGE_MAP()

 private:
  CTreeCtrl m_tree;
  CTaConfigSubDlg* m_pSubDlg = nullptr;
  CButton m_btnDefault;
  CString m_strConfigPath;
  CString m_strIndicatorName;
  int m_nTickNumMode = 1000;
};
