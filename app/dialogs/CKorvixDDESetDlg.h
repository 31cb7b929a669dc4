// CKorvixDDESetDlg ("DDE設定畫面"): the choice of commodities and quote fields of a DDE link
// sheet: one row of spreadsheet link formulas per commodity, one column per field. The choice is
// kept in "DDE.ini" of the private configuration folder, written only when the sheet is copied or
// exported, which also sets the add-on library's column order. UI thread; the main frame makes it
// on its stack and runs it modally.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "CVeskListBox.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CKorvixDDESetDlg : public CDialog {
 public:
  enum { IDD = 192 };
  enum : UINT {
    IDC_MARKET = 1075, IDC_SECTOR = 1076, IDC_COMMODITIES = 1297, IDC_SELECTED = 1296, IDC_ITEMS = 1292,
    IDC_SELECTED_ITEMS = 1293, IDC_SEARCH = 1298, IDC_COUNT = 1307, IDC_ADD = 1301, IDC_ADD_ALL = 1302,
    IDC_REMOVE = 1303, IDC_REMOVE_ALL = 1304, IDC_UP = 1299, IDC_DOWN = 1300, IDC_ADD_ITEMS = 1290,
    IDC_REMOVE_ITEMS = 1291, IDC_ITEM_UP = 1305, IDC_ITEM_DOWN = 1306, IDC_COPY = 1294, IDC_EXPORT = 1295
  };
  static constexpr int kFavouritesKind = 25;

  explicit CKorvixDDESetDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  static CString SettingPath();
  bool LoadSettingFile(const CString& path);
  bool SaveSettingFile(const CString& path);
  void ImportFavouriteGroups();
  void UpdateAddButtons();

  void OnSelChangeMarket(int kind);
  void OnSelChangeSector(int kind, int row);
  afx_msg void OnChangeSearch();
  afx_msg void OnAddCommodities();
  afx_msg void OnAddAllCommodities();
  afx_msg void OnRemoveCommodities();
  afx_msg void OnRemoveAllCommodities();
  afx_msg void OnMoveCommoditiesUp();
  afx_msg void OnMoveCommoditiesDown();
  afx_msg void OnAddItems();
  afx_msg void OnRemoveItems();
  afx_msg void OnMoveItemsUp();
  afx_msg void OnMoveItemsDown();
  afx_msg void OnCopyCommand();
  afx_msg void OnExportFile();

  // The two sheets as the buttons produce them.
  CString BuildClipboardSheet() const;
  CString BuildExportSheet() const;
  void CopyLinkSheet();
  bool WriteExportFile(const CString& path) const;
  bool ExportLinkSheet();

  const std::vector<uint32_t>& GetSelectedIds() const { return m_selectedIds; }
  const std::vector<CString>& GetSelectedItems() const { return m_selectedItems; }
  const std::vector<uint32_t>& GetListedIds() const { return m_listedIds; }
  void SetSelectedIds(const std::vector<uint32_t>& ids);
  CString GetCountText() const;
  int GetMaxCommodities() const { return m_nMaxCommodities; }

 protected:
  afx_msg void OnMarketCombo();
  afx_msg void OnSectorCombo();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int CurrentKind() const;
  void RefillSelectedList();
  void RefillSelectedItemList();
  void HighlightCommodities();
  void HighlightItems();
  void RefreshCount();
  static CString RowText(uint32_t id);

  CComboBox m_marketCombo;
  CComboBox m_sectorCombo;
  CVeskListBox m_commodityList;
  CListBox m_selectedList;
  CVeskListBox m_itemList;
  CListBox m_selectedItemList;
  CEdit m_searchEdit;
  CStatic m_countLabel;
  CFont m_searchFont;
  std::map<CString, std::vector<uint32_t>> m_favouriteGroups;
  std::vector<uint32_t> m_listedIds;
  std::vector<uint32_t> m_selectedIds;
  std::vector<CString> m_allItems;
  std::vector<CString> m_selectedItems;
  std::vector<CString> m_favouriteGroupOrder;
  int m_nMaxCommodities = 220;
  bool m_registered = false;
};
