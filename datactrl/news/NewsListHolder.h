// NewsListHolder: a news window whose body is one headline list under its title bar (the news
// list and the stock news list): the owner's scroll bar and key presses go to the list, a
// character typed while the keyword box has the focus goes to the box, and WM_SETFONT is the
// list's. The list is a member of the window that derives from this; the title bar's label,
// keyword box and show-content switch are made by it and deleted here. UI thread.
#pragma once

#include "NewsWindowBase.h"

class CKorvixDrawButton;
class CVeskEdit;
class CVeskLabel;
class CVeskListCtrl;

class NewsListHolder : public NewsWindowBase {
  DECLARE_DYNAMIC(NewsListHolder)
 public:
  ~NewsListHolder() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The title bar's children and the list, by control identifier.
  static constexpr UINT kLabelId = static_cast<UINT>(-1);
  static constexpr UINT kSearchId = static_cast<UINT>(-2);
  static constexpr UINT kListId = static_cast<UINT>(-3);
  static constexpr UINT kSwitchId = static_cast<UINT>(-6);
  CVeskEdit* GetSearchEdit() { return m_pSearch; }

 protected:
  explicit NewsListHolder(CVeskListCtrl& list) : m_heldList(list) {}

  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // Skinned, the list sits in a scroll frame inside a holder: the frame is what is placed.
  CWnd* ListFrame();

  CVeskEdit* m_pSearch = nullptr;
  CVeskLabel* m_pLabel = nullptr;
  CKorvixDrawButton* m_pSwitch = nullptr;
  DWORD m_dwLastThumbTick = 0;
  bool m_bThumbHandled = false;

 private:
  CVeskListCtrl& m_heldList;
};
