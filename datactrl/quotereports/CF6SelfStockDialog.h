// CF6SelfStockDialog: the modal editor of the futures favourites list of the F6 panel. The user
// lists a sector of the futures market, adds its contracts, deletes and moves lines, or takes the
// panel's default list again; OK writes "MSimpleSelfSel\F6Favorite.ini" and the panel takes the
// edited list with GetF6SelfCommodityIDs. UI thread; a caller's local object for one modal run.
#pragma once

#include <vector>

#include "CFavouritesEditDialog.h"

class CF6SelfStockDialog : public CFavouritesEditDialog {
  DECLARE_DYNAMIC(CF6SelfStockDialog)
 public:
  enum {
    IDD = 2015,
    IDC_LOAD_DEFAULT = 8014,
    IDC_SOURCE_LIST = 2003,
    IDC_F6_LIST = IDC_EDITED_LIST,
  };

  CF6SelfStockDialog(CWnd* parent, std::vector<unsigned> defaultList, std::vector<unsigned> currentList);

  // Exchanges the given vector and the edited list.
  void GetF6SelfCommodityIDs(std::vector<unsigned>& ids);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCbnChangeSectorType();
  afx_msg void OnBnClickedOk() override;
  afx_msg void OnLoadDefault();
  DECLARE_MESSAGE_MAP()

  void SetSectorComboBox();
  void SetSymbolListBox(int marketType, int sector) override;
  std::vector<unsigned> PickedIds() override;
  void PickAllSources() override;
  CString EditedLineText(unsigned id) const override;
  void SetListBKColor() override;
  void AddOnReturn() override;
  int SaveF6SelGroup();

 private:
  CVeskListBox m_sourceList;
  // The known commodities of the listed sector: line n of the source list is entry n.
  std::vector<unsigned> m_sourceIds;
  std::vector<unsigned> m_defaultList;
  int m_bSaving = 0;
};
