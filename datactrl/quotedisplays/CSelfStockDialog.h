// CSelfStockDialog: the modal editor of the favourites groups. The user lists a market's sector or
// searches by text, adds the found commodities to a group, deletes and moves lines, and renames
// the group; nothing reaches the favourites store before OK, which puts every group back into it
// and saves its file. UI thread; a caller's local object for one modal run.
#pragma once

#include <map>
#include <vector>

#include "CFavouritesEditDialog.h"
#include "CSearchListCtrl.h"

class CVeskCommodity;

class CSelfStockDialog : public CFavouritesEditDialog {
  DECLARE_DYNAMIC(CSelfStockDialog)
 public:
  enum {
    IDD = 2014,
    IDC_MARKET = 2000,
    IDC_GROUP = 2001,
    IDC_GROUP_LIST = IDC_EDITED_LIST,
    IDC_RENAME = 2011,
    IDC_SEARCH = 2012,
    IDC_CHECK_HK = 8161,
    IDC_CHECK_SH = 8162,
    IDC_SEARCH_COUNT = 8166,
    IDC_SEARCH_LIST = 8167,
  };
  static constexpr int kMaxGroups = 12;
  static constexpr int kMaxNameLength = 20;

  CSelfStockDialog();
  CSelfStockDialog(CWnd* parent, const char* initialGroup);

  // An option's line: its sector group, series, call or put and strike.
  static CString GetTFOName(const CVeskCommodity* commodity);
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCbnChangeMarketType();
  afx_msg void OnCbnChangeSectorType();
  afx_msg void OnCbnChangeOwnerGroup();
  afx_msg void OnEnChangeSearchEdit();
  afx_msg void OnBnClickedOk() override;
  afx_msg void OnCbnSetfocusOwnergroup();
  afx_msg void OnEnChangeRenameEdit();
  afx_msg LRESULT OnVeskSimpleSelChanged(WPARAM, LPARAM);
  afx_msg void OnLvnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLvnHotTrackList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLvnBegindrag(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDBNMClickList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnNMClickList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  void LoadSimpleSelGroup();
  void SetGeoupComboBox();
  void ChangePrivateGroup();
  void ResaveToGroupContainer();
  std::vector<unsigned> PickedIds() override;
  void PickAllSources() override;
  CString EditedLineText(unsigned id) const override;
  void SetSectorComboBox(int marketType, unsigned short board);
  void SetSymbolListBox(int marketType, int sector) override;
  void SetSymbolListBox(int marketType, unsigned short board, int position);
  void InitialHKDataSet();
  static unsigned short ConvertToHKGroupType(const CString& symbol);
  void SetListBKColor() override;
  void AddOnReturn() override;
  int FindData(unsigned id) const;
  void UpdateListCount();
  void ClearListBox();
  void SetSearchNumCount();
  int CallGroupRename(const char* name);
  void RestoreEditText(const char* text);
  // FALSE when the store took not every group; the groups it held before are then put back.
  BOOL SaveSimpleSelGroup();

 private:
  struct SSearchRow {
    CString text;
    unsigned id;
  };
  int MarketTypeOfSelection(unsigned short& board) const;
  void AddSearchRow(unsigned id, const char* format);
  void ApplyRenameText();

  CComboBox m_marketCombo;
  CComboBox m_groupCombo;
  CSearchListCtrl m_searchList;
  CEdit m_searchEdit;
  CEdit m_renameEdit;
  CVeskLabel m_searchCountLabel;
  std::map<CString, std::vector<unsigned>> m_groups;
  std::vector<unsigned> m_rowIds;
  std::vector<CString> m_groupNames;
  std::vector<SSearchRow> m_rows;
  CString m_initialGroup;
  int m_nCurrentGroup = -1;
  int m_bSaving = 0;
  int m_bHKEnabled = 0;
  std::map<unsigned short, std::vector<int>> m_hkSectorIndexes;
  std::map<unsigned short, std::vector<CString>> m_hkSectorNames;
  int m_bSHEnabled = 0;
  int m_bDragSelecting = 0;
};
