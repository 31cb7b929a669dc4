// INTSettingDlg ("國際指數順序設定"): the order in which the international index panel lists
// the international indices and the two local market indices. The user drags entries within the
// list; the order is kept as a list of symbols in the per-user settings. UI thread; the panel makes
// it on its stack, runs it modally and reloads its list on IDOK.
#pragma once

#include <vector>

#include "COLEDragAndDropListBox.h"
#include "platform/Dialog.h"

class INTSettingDlg : public CDialog {
 public:
  enum { IDD = 183 };
  enum : UINT { IDC_LIST = 1270, IDC_LOAD_DEFAULT = 1256 };

  struct SIndexEntry {
    CString strSymbol;
    CString strName;
    uint32_t uCommodityId = 0;
  };

  explicit INTSettingDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  afx_msg void OnLoadDefault();

  // The symbols the list shows, top to bottom.
  std::vector<CString> GetListedSymbols() const;
  COLEDragAndDropListBox& GetList() { return m_list; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void BuildDefaultOrder();
  void LoadOrder();
  void FillList();

  COLEDragAndDropListBox m_list;
  std::vector<SIndexEntry> m_defaultOrder;
  std::vector<SIndexEntry> m_displayOrder;
};
