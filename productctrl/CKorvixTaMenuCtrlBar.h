// CKorvixTaMenuCtrlBar: the indicator menu beside the technical-analysis window: a strip of
// three buttons (the whole catalogue, the frequently used indicators, close) over the chosen
// folder's tree and a skinned scroll bar. Double-clicking or dragging an indicator hands it to the
// technical-analysis window; the window tells the bar which indicators its panes show, and those
// are drawn in use. UI thread; a member of the technical-analysis panel, whose window it ends
// with; it keeps nothing on disk.
#pragma once

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "CKorvixDrawButton.h"
#include "CKorvixSkinScrollBar.h"
#include "CTaTree.h"
#include "KorvixIndicatorCatalogue.h"

class CFrameWnd;

class CKorvixTaMenuCtrlBar : public CWnd {
  DECLARE_DYNAMIC(CKorvixTaMenuCtrlBar)

 public:
  enum : int { kCloseId = -1, kMainFolderId = -2, kSelfFolderId = -3, kScrollBarId = -4 };
  static CString sm_strClass;

  CKorvixTaMenuCtrlBar();
  ~CKorvixTaMenuCtrlBar() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetMenuListNotifyWnd(HWND notify) { m_hNotifyWnd = notify; }
  CTaTree* GetTreeWnd();
  void SetCurBtnChoice(int folder);
  int GetSelectFolder() const { return m_nCurFolder; }
  void SetIsFocusWnd(BOOL focus);
  BOOL GetIsFocusWnd() const { return m_bFocus; }
  void SetSelfSelectionIndicator(std::deque<EIndicatorType>& types);
  void GetSelfSelectionIndicator(std::deque<EIndicatorType>& types) const;
  // Records that pane `pane` shows `type`; a type outside the catalogue is not recorded.
  void RecoudIndicatorSelected(UINT pane, EIndicatorType type);
  void ClearIndicatorRecordsSelected();

  // The catalogue's operations; "in use" is the mark of an indicator's main-tree node.
  BOOL IsIndicatorOption(EIndicatorOption option) const { return m_catalogue.IsIndicatorOption(option); }
  BOOL IsIndicatorType(EIndicatorType type) const { return m_catalogue.IsIndicatorType(type); }
  EIndicatorType TransformIntoIndicatorType(EIndicatorOption option) const {
    return m_catalogue.TransformIntoIndicatorType(option);
  }
  CString TransformIntoIndicatorName(EIndicatorType type) const { return m_catalogue.TransformIntoIndicatorName(type); }
  void GetMenuGroupNameDQ(std::deque<CString>& names) const { m_catalogue.GetMenuGroupNameDQ(names); }
  void GetSubMenuGroupNameDQ(int group, std::deque<CString>& names, std::deque<int>& flags,
                             std::deque<EIndicatorType> inUseTypes) const;
  EIndicatorType GetIndiTypeByGroupMainSubIndex(int group, int position) const {
    return m_catalogue.GetIndiTypeByGroupMainSubIndex(group, position);
  }
  BOOL GetMainSubIndexByIndicatorType(EIndicatorType type, int& group, int& position) const {
    return m_catalogue.GetMainSubIndexByIndicatorType(type, group, position);
  }
  void AppendIndicatorMenu(UINT commandId, CMenu* menu, int idBase) const;

  CTaTree& GetMainTree() { return m_mainTree; }
  CTaTree& GetSelfSelectTree() { return m_selfTree; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_scrollBar; }
  CKorvixDrawButton& GetButton(int id);
  // The node of an indicator (by catalogue type) in either tree; null when it has none.
  HTREEITEM GetMainNode(EIndicatorType type) const;
  HTREEITEM GetSelfSelectNode(EIndicatorType type) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnCloseButtonClick();
  afx_msg void OnTvnBeginDragFromMainTree(NMHDR* notify, LRESULT* result);
  afx_msg void OnTvnBeginDragFromSelfSelectTree(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnSelectTreeNode(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnInsertToSelfSelect(WPARAM, LPARAM);
  afx_msg LRESULT OnDeleteFromSelfSelect(WPARAM, LPARAM);
  afx_msg LRESULT OnBtnReDraw(WPARAM, LPARAM);
  afx_msg LRESULT OnNotifySkinScrollBarReDraw(WPARAM, LPARAM);
  afx_msg LRESULT OnClickChoice(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int IndicatorIndexByName(const CString& name) const;
  int IndicatorIndexByType(EIndicatorType type) const;
  bool IndicatorInUse(EIndicatorType type) const;
  void InitialMainTreeItem();
  void InitialSelfSelectTreeItem();
  void InsertSelfSelectNode(int indicator);
  void MarkIndicator(int indicator, CTaTree::ENodeMark mark);
  void TreeShowHideByChoice(const CRect& treeRect);
  void SetTreeScrollPos(CTaTree& tree);
  void BeginDragFrom(CTaTree& tree, NMHDR* notify, LRESULT* result);
  void SetUpFolderButton(CKorvixDrawButton& button, int id, const char* text);

  HWND m_hNotifyWnd = nullptr;
  std::vector<std::pair<CString, int>> m_folders;
  int m_nCurFolder = 0;
  BOOL m_bFocus = FALSE;
  COLORREF m_crBackground;
  COLORREF m_crFocusBorder;
  COLORREF m_crBorder = 0x885B00;
  CKorvixDrawButton m_btnMainFolder;
  CKorvixDrawButton m_btnSelfFolder;
  CKorvixDrawButton m_btnClose;
  CRect m_rcChoice;
  CTaTree m_mainTree;
  CTaTree m_selfTree;
  CKorvixSkinScrollBar m_scrollBar;
  SCROLLINFO m_savedScroll[2];
  std::map<UINT, int> m_records;  // pane -> indicator index
  const CKorvixIndicatorCatalogue& m_catalogue;
  std::vector<HTREEITEM> m_groupMainNodes, m_groupSelfNodes;
  std::vector<HTREEITEM> m_mainNodes, m_selfNodes;  // per indicator index
};
