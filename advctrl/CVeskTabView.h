// A view whose client area is one view tab strip holding module views, filled from the module
// manager (a module group or a module's appended modules). It hands the frame's settings
// messages down to its views, keeping their order and visibility beside their own settings, and
// relays module events, fonts, command dialogs and focus to them.
#pragma once

#include <cstdint>
#include <set>

#include "CVeskTabViewCtrlBar.h"
#include "platform/FrameWnd.h"

// Tabbed module view (abstract: a derived view draws). UI thread; created by its frame as a view
// and deleted with its window; its tab strip, and with it the module views, end with the window.
class CVeskTabView : public CView {
  DECLARE_DYNAMIC(CVeskTabView)

 public:

  BOOL AppendView(CRuntimeClass* viewClass, const char* name);
  void RemoveView(int position) { m_wndTab.RemoveItem(position); }
  CView* GetView(int position) const { return m_wndTab.GetView(position); }
  BOOL SetTabStyle(unsigned long position) { return m_wndTab.SetTabPos(position); }
  unsigned long InitViews(unsigned short groupId);
  BOOL QueryAppendModuldID(unsigned short moduleId);
  void AppendModules();

  CVeskTabViewCtrlBar& GetTabBar() { return m_wndTab; }
  const std::set<unsigned>& GetAppendModules() const { return m_appendModules; }
  BOOL IsChildModule() const { return m_bChildModule; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnDraw(CDC* pDC) override = 0;
  // Called at the end of every settings load with the selected tab position.
  virtual void SettingLoaded(unsigned selected);

 protected:
  CVeskTabView();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnSendModuleEventDup(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRecvModuleEvent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveSetting(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLoadSetting(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskProcessCommandDialog(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskQueryDataUpdateHintState(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskNotifyDataUpdateHintChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIsChildModule(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  CView* SelectedView() const { return m_wndTab.GetSafeHwnd() ? m_wndTab.GetView(m_wndTab.GetCurSel()) : nullptr; }

  CVeskTabViewCtrlBar m_wndTab;
  std::set<unsigned> m_appendModules;
  BOOL m_bChildModule = FALSE;
};
