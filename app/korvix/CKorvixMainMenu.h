// The main menu page ("主目錄"): the product name on a centred line and, below it, the named
// function-key page groups as numbered lines ("1. 報價") in a one-column menu list. Typing a
// group's number, or clicking its line, opens the group's first page. A panel view created from
// its catalogue row; UI thread; it deletes itself with its window.
#pragma once

#include "CKorvixBaseView.h"
#include "CVeskMenuListCtrl.h"

class CKorvixMainMenu : public CKorvixBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvixMainMenu)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(9, 8, 0))
  static constexpr UINT kGroupListId = 0x5001;
  static constexpr unsigned kGroupListRows = 13;
  // Posted to itself with a group number: the page is replaced only after the input that chose
  // the group has been handled.
  static constexpr UINT kOpenGroupMessage = WM_APP + 0x4D;

  CKorvixMainMenu() = default;

  // A typed group number opens that group's first page; any other text goes the usual way.
  int OnInputCommand(CString* text) override;
  // Opens the first page of the group numbered from 1; false when there is no such group or its
  // page opens no panel.
  bool OpenGroup(int number);
  CVeskMenuListCtrl& GetGroupList() { return m_groups; }
  // The line of a group: its number, a full stop, a blank and its name.
  static CString GroupLine(int number, const CString& name);

 protected:
  void OnDraw(CDC* dc) override;
  void OnInitialUpdate() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnOpenGroupMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The band at the top that holds the product name.
  CRect TitleRect() const;
  void FillGroupList();

  CVeskMenuListCtrl m_groups;
};
