// The tab strip of a tabbed view: owns a set of views, one tab per visible view, places the
// selected view beside the tabs and hides the others; its right-click menu hides and shows views.
#pragma once

#include <map>

#include "AdvCtrlComm.h"
#include "CVeskTabCtrl.h"
#include "platform/FrameWnd.h"
#include "platform/Sync.h"

// View tab strip. UI thread (only the navigation record is locked, for a web view's helpers);
// created as a child of its tabbed view and owned by it; destroys its views with its window.
class CVeskTabViewCtrlBar : public CVeskTabCtrl {
  DECLARE_DYNAMIC(CVeskTabViewCtrlBar)

 public:
  struct SViewItem {
    CString name;
    CView* view = nullptr;
  };

  CVeskTabViewCtrlBar() = default;
  ~CVeskTabViewCtrlBar() override;

  void AddItem(CView* view, const char* name);
  void ShowItem(unsigned key);
  void DeleteItem(int position);
  CView* GetView(int position) const { return static_cast<CView*>(CVeskTabCtrl::GetItem(position)); }
  CView* GetViewFormViewControl(const int& key) const;
  const char* GetItemName(unsigned key) const;
  int GetViewCountFormViewControl() const { return static_cast<int>(m_views.size()); }
  unsigned GetAppendItemKey() const;
  unsigned GetBeignItemKey() const { return 42769; }
  unsigned GetLastItemKey() const { return GetAppendItemKey() - 1; }
  unsigned long GetTabCtrlHeight() const { return 25; }
  unsigned long GetTabPos() const { return m_nTabPos; }
  BOOL SetTabPos(unsigned long position);
  void EnableShowStatus(BOOL show) { m_bShowStatus = show; }
  void SendMessageToAllView(UINT message, WPARAM wParam, LPARAM lParam);
  void SendMessageToViewsExcept(const CView* excluded, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL SetNavigateInfo(AdvCtrlComm::NavigateInfo* info);
  BOOL GetNavigateInfo(AdvCtrlComm::NavigateInfo* info);
  void MoveViewToClienRect(int position);
  void SwapItem(int a, int b) override;

  HMENU GetPopupMenu() const { return m_hPopupMenu; }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnCheckPopupMenu(UINT nID);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  void DestroyPopupMenu();

  std::map<unsigned, SViewItem> m_views;
  unsigned long m_nTabPos = 0;
  BOOL m_bShowStatus = TRUE;
  HMENU m_hPopupMenu = nullptr;
  AdvCtrlComm::NavigateInfo m_navigateInfo;
  CCriticalSection m_navigateLock;
};
