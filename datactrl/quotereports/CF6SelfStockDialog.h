// CF6SelfStockDialog: the modal editor of the futures favourites list of the F6 panel. The user
// lists a sector of the futures market, adds its contracts, deletes and moves lines, or takes the
// panel's default list again; OK writes "MSimpleSelfSel\F6Favorite.ini" and the panel takes the
// edited list with GetF6SelfCommodityIDs. UI thread; a caller's local object for one modal run.
#pragma once

#include <vector>

#include "CVeskListBox.h"
#include "KorvixFavouritesWorkingList.h"
#include "VeskSmallControls.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Dialog.h"

class CF6SelfStockDialog : public CDialog {
  DECLARE_DYNAMIC(CF6SelfStockDialog)
 public:
  enum {
    IDD = 2015,
    IDC_LOAD_DEFAULT = 8014,
    IDC_SECTOR = 2002,
    IDC_SOURCE_LIST = 2003,
    IDC_F6_LIST = 2004,
    IDC_UP = 2005,
    IDC_DOWN = 2006,
    IDC_ADD = 2007,
    IDC_ADD_ALL = 2008,
    IDC_DELETE = 2009,
    IDC_DELETE_ALL = 2010,
    IDC_COUNT = 2016,
  };

  CF6SelfStockDialog(CWnd* parent, std::vector<unsigned> defaultList, std::vector<unsigned> currentList);

  // Exchanges the given vector and the edited list.
  void GetF6SelfCommodityIDs(std::vector<unsigned>& ids);
  static int IsCommodityIDExistInGroup(const std::vector<unsigned>& ids, unsigned id);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCbnChangeSectorType();
  afx_msg void OnBnClickedOk();
  afx_msg void OnBnClickedButtonAdd();
  afx_msg void OnBnClickedButtonAddAll();
  afx_msg void OnBnClickedButtonDel();
  afx_msg void OnBnClickedButtonDelAll();
  afx_msg void OnBnClickedButtonup();
  afx_msg void OnBnClickedButtondown();
  afx_msg void OnLoadDefault();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  void SetSectorComboBox();
  void SetSymbolListBox(int marketType, int sector);
  void SetPrivateSelList();
  void SetListBKColor();
  void SetNumCount();
  int SaveF6SelGroup();

 private:
  std::vector<int> SelectedLines(CListBox& list) const;
  void SelectAll(CListBox& list);
  void ShowMoved(const std::vector<int>& lines);

  CComboBox m_sectorCombo;
  CVeskListBox m_sourceList;
  CVeskListBox m_f6List;
  CVeskLabel m_countLabel;
  // The known commodities of the listed sector: line n of the source list is entry n.
  std::vector<unsigned> m_sourceIds;
  CKorvixFavouritesWorkingList m_current;
  std::vector<unsigned> m_defaultList;
  int m_nLimit = CKorvixFavouritesWorkingList::kLimit;
  int m_bSaving = 0;
};
