// The tool-bar page of the settings sheet ("工具列選單設定"): which panels the frames' tool bar
// shows, dragged from a tree of every panel into a list, and the start-up panels (one, or one
// per screen) with the Ctrl+N switch. The start values go to "UserSetting.ini" [AP] with the next
// save of the user settings, the list to "ToolBarMenu.ini", which the panel registry reads again.
// UI thread; made and ended with the sheet; its baseline is what was stored when it was made.
#pragma once

#include <map>
#include <vector>

#include "COLEDragAndDropListBox.h"
#include "PanelRegistry.h"
#include "VeskSmallControls.h"
#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/PropertySheet.h"

class CToolBarMenuSetup : public CPropertyPage {
 public:
  enum { IDD = 199 };
  enum : UINT {
    IDC_TREE = 1352,
    IDC_LIST = 1353,
    IDC_DISABLE_CTRL_N = 1440,
    IDC_SINGLE = 1422,
    IDC_MULTI = 1423,
    IDC_SINGLE_EDIT = 1417,
    IDC_SINGLE_LABEL = 1410,
    IDC_SCREEN_EDIT_FIRST = 1418,   // to 1421
    IDC_SCREEN_LABEL_FIRST = 1428,  // to 1431
    IDC_DEFAULTS = 1275,
    ID_REMOVE_ENTRY = 20201,
  };
  static constexpr int kDefaultPanel = 10301;

  CToolBarMenuSetup();

  int IsPageChanged() const { return m_modified ? 1 : 0; }
  CTreeCtrl& GetTree() { return m_functionTree; }
  COLEDragAndDropListBox& GetList() { return m_selectedFunctions; }
  // Edit 0 is the single-screen edit, 1 to 4 the screens'.
  static UINT EditId(int edit) { return edit == 0 ? IDC_SINGLE_EDIT : IDC_SCREEN_EDIT_FIRST + static_cast<UINT>(edit - 1); }
  static UINT LabelId(int edit) { return edit == 0 ? IDC_SINGLE_LABEL : IDC_SCREEN_LABEL_FIRST + static_cast<UINT>(edit - 1); }
  CString GetLabelText(int edit) const;
  // Starts dragging the tree's item into the list; false when it is not a leaf or the list has it.
  bool BeginDragOfItem(HTREEITEM item);
  // What the last OK's write of "ToolBarMenu.ini" gave.
  bool LastWriteSucceeded() const { return m_written; }

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Whether the quick code opens a web address instead of a panel.
  virtual bool OpensWebAddress(int code) const;

 private:
  void BuildFunctionTree();
  void FillList();
  void ApplyScreenMode();
  void SetLabelColours();
  void CheckEdit(int edit);
  void SetPanel(int value, int edit);
  void SetEditText(int edit, const CString& text);
  CString EditText(int edit) const;
  void RestoreDefaults();
  bool WriteToolBarFile() const;
  static void SplitPanelValue(int value, int& code, int& group);
  static CString PanelText(int value);

  CTreeCtrl m_functionTree;
  COLEDragAndDropListBox m_selectedFunctions;
  CMenu m_itemMenu;
  int m_multiScreen = 0;
  int m_disableCtrlN = 0;
  int m_defaultFn = 0;
  std::vector<ToolBarItem> m_toolbarItems;
  std::map<int, CString> m_catalogueTexts;
  int m_menuIndex = -1;
  int m_singlePanelId = kDefaultPanel;
  CString m_singlePanelText;
  CVeskLabel m_labels[5];  // 1410, then 1428 to 1431
  int m_screenPanelIds[4] = {kDefaultPanel, kDefaultPanel, kDefaultPanel, kDefaultPanel};
  CString m_screenPanelTexts[4];
  std::vector<CString> m_favouriteGroups;
  bool m_deletingKey = false;
  bool m_autoExpanded = false;
  bool m_modified = false;
  bool m_written = false;
  // Set while the page writes an edit itself, so the edit's change notice does not check it again.
  bool m_writingEdit = false;
};
