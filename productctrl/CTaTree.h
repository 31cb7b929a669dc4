// CTaTree: the indicator tree of the technical-analysis menu bar, shown as the main tree (every
// indicator under its group) and as the self-selected tree. It colours nodes by their mark, offers
// a right-click menu to add or remove a frequently used indicator, and reports double clicks,
// menu commands and scrolling to its parent (the bar). It never shows its own scroll bars. UI
// thread; a member of the bar, ending with the bar's window.
#pragma once

#include <map>

#include "KorvixCtrlMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Controls.h"

class CTaTree : public CTreeCtrl {
  DECLARE_DYNAMIC(CTaTree)

 public:
  enum ETreeRole { TREE_ROLE_MAIN = 0, TREE_ROLE_SELF_SELECT = 1 };
  enum ENodeMark { NODE_MARK_NONE = 0, NODE_MARK_GROUP = 1, NODE_MARK_IN_USE = 2 };
  enum { ID_TATREE_SET_FREQUENT = 1, ID_TATREE_CANCEL_FREQUENT = 2 };
  static constexpr COLORREF kInUseText = 0xB4B4B4;
  static constexpr COLORREF kInUseBackground = 0x532200;

  CTaTree();
  ~CTaTree() override;

  void SetRole(ETreeRole role) { m_eRole = role; }
  ETreeRole GetRole() const { return m_eRole; }
  void SetNodeMark(HTREEITEM node, ENodeMark mark);
  BOOL IsNodeInUse(HTREEITEM node) const;
  ENodeMark GetNodeMark(HTREEITEM node) const;
  COLORREF GetTreeTextColor() const { return m_crTreeText; }
  HMENU GetContextMenu() const { return m_hContextMenu; }

 protected:
  afx_msg LRESULT OnLayoutColorChanged(WPARAM, LPARAM);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnFrequentCommand(UINT id);
  afx_msg void OnCustomDraw(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void NotifyParent(UINT message, LPARAM lParam = 0);

  ETreeRole m_eRole = TREE_ROLE_MAIN;
  HMENU m_hContextMenu = nullptr;
  std::map<uintptr_t, ENodeMark> m_marks;
  COLORREF m_crGroupText;
  COLORREF m_crTreeText;
};
