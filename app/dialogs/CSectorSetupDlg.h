// CSectorSetupDlg ("類股長條圖 設定"): the user's sector groups of the listed and the OTC
// market, each an ordered list of sector indices, with each market's default group that the
// sector charts show. The groups live in "SectorSetting.ini" of the private template folder, which
// this dialog alone writes, whole or not at all. UI thread; a sector chart panel makes it on its
// stack, sets the market, runs it modally and reloads its charts on IDOK.
#pragma once

#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"

class CSectorSetupDlg : public CDialog {
 public:
  enum { IDD = 154 };
  enum : UINT {
    IDC_AVAILABLE = 1063, IDC_SELECTED = 1064, IDC_ADD = 1065, IDC_REMOVE = 1066, IDC_UP = 1067, IDC_DOWN = 1068,
    IDC_LISTED = 1069, IDC_OTC = 1070, IDC_TABS = 1071, IDC_DEFAULT_LABEL = 1072, IDC_DEFAULT = 1073,
    IDC_LOAD_DEFAULT = 1256, IDC_NAME_EDIT = 1074
  };
  // The group menu's command range; only the delete acts.
  static constexpr UINT kGroupMenuFirst = 20101;
  static constexpr UINT kDeleteGroupCommand = 20103;
  static constexpr UINT kGroupMenuLast = 20110;
  static constexpr int kMaxGroups = 8;

  struct SSectorGroup {
    CString strName;
    std::vector<CString> symbols;
  };

  explicit CSectorSetupDlg(CWnd* parent = nullptr);

  void SetMarketType(int marketType);

  // The file's groups and default names; 0 when the file cannot be read.
  int LoadSectorSettings();
  void SetDefaultSectorSettings();
  // Writes the file whole; FALSE (with a message) when it cannot be written.
  BOOL SaveSectorSettings();
  static CString SettingsPath();
  static const std::vector<const char*>& BuiltInSymbols(int market);

  const std::vector<SSectorGroup>& GetGroups(int market) const { return market == 2 ? m_otcGroups : m_listedGroups; }
  const CString& GetDefaultName(int market) const { return market == 2 ? m_otcDefault : m_listedDefault; }
  int GetMarket() const { return m_nMarket; }
  int GetCurrentTab() const { return m_nCurrentTab; }
  bool IsAddingGroup() const { return m_bAddingGroup; }
  bool IsEditing() const { return m_bEditing; }
  std::vector<CString> GetTabTexts() const;
  std::vector<CString> GetListNames(UINT listId) const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  // What the user does, also for the tests: show a market, select a tab, name a group in place,
  // delete a group through its menu, and the list buttons.
  void ShowMarket(int market);
  void SelectTab(int tab);
  void BeginNameEdit(int tab);
  void EndNameEdit();
  void DeleteGroupAt(int tab);
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  afx_msg void OnLoadDefault();
  void SetActiveList(UINT listId);

 protected:
  afx_msg void OnListed();
  afx_msg void OnOtc();
  afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTabRightClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGroupMenu(UINT id);
  afx_msg void OnDefaultChange();
  afx_msg void OnListFocus();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<SSectorGroup>& Groups() { return m_nMarket == 2 ? m_otcGroups : m_listedGroups; }
  CString& DefaultName() { return m_nMarket == 2 ? m_otcDefault : m_listedDefault; }
  void StoreLists();
  void ShowSelectedTab();
  void RebuildTabs();
  void RefillDefaultCombo();
  void MoveEntries(CListBox& from, CListBox& to, bool all);
  int TabAtCursor() const;

  CListBox m_available;
  CListBox m_selected;
  CListBox* m_pActiveList = nullptr;
  CButton m_listedRadio;
  CButton m_otcRadio;
  CTabCtrl m_tabs;
  CComboBox m_defaultCombo;
  std::vector<SSectorGroup> m_listedGroups;
  std::vector<SSectorGroup> m_otcGroups;
  std::vector<CString> m_currentSymbols;
  int m_nMarket = 1;
  int m_nCurrentTab = -1;
  int m_nMenuTab = -1;
  bool m_bFirstShow = true;
  bool m_bAddTabShown = true;
  bool m_bAddingGroup = false;
  CString m_listedDefault;
  CString m_otcDefault;
  std::unique_ptr<CEdit> m_pNameEdit;
  int m_nEditTab = -1;
  bool m_bEditing = false;
  CMenu m_tabMenu;
};
