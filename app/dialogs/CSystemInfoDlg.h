// CSystemInfoDlg ("系統資訊"): a read-only support view of the computer, the servers and
// accounts, the order settings and the markets' data dates. A tab picks the topic and a two-column
// list shows its rows, each read when its tab is shown; a source that cannot answer leaves its
// row's content empty. UI thread; made by the main frame on its stack and run modally.
#pragma once

#include <utility>
#include <vector>

#include "VeskSmallControls.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"

class CSystemInfoDlg : public CDialog {
 public:
  enum { IDD = 153 };
  enum : UINT { IDC_TABS = 1045, IDC_LIST = 1046 };
  enum ETab : int { eSystemTab = 0, eHostTab = 1, eOrderTab = 2, eMarketTab = 3 };

  explicit CSystemInfoDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Empties the list and fills it with the rows of the tab.
  void FillTab(int tab);
  // The rows the list shows now: item and content.
  std::vector<std::pair<CString, CString>> GetRows() const;
  // The rows of a tab as they would be shown.
  static std::vector<std::pair<CString, CString>> BuildRows(int tab);

 protected:
  afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskLightTabCtrl m_tabs;
  CListCtrl m_list;
};
