// CKorvixTAPanel: the technical-analysis panel kind. It makes the chart window of one commodity
// and its five companions (tool bar, period and value strip, scroll bar, indicator menu, stock-news
// strip), lays them out, wires them to one another, switches the commodity, routes keys, the
// context menu and the controls' messages, and keeps the user's chart options in the "AF7" user
// settings (shared by every panel of the kind; the last save wins). The panel draws nothing
// itself. UI thread; the numbered panels 4_9_1 and 7_4_1 derive from it.
#pragma once

#include <cstdint>

#include "CKorvixAutoLayoutBaseView.h"
#include "PanelViewMessages.h"
#include "CKorvixTADisplayManager.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTANewsManager.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "TAPanelSettings.h"
#include "platform/Menu.h"

class CKorvixTAPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixTAPanel)

 public:
  enum : UINT { kToolBarId = 0xD000, kDisplayId = 0xD001, kMainWndId = 0xD002, kScrollBarId = 0xD003,
                kMenuBarId = 0xD004, kNewsId = 0xD005 };
  enum : UINT { kMenuBase = 20050, kFirstMenuCommand = 20051, kLastMenuCommand = 21050,
                kFirstSelfSelectCommand = 20120, kLastSelfSelectCommand = 20139 };
  static constexpr PanelId kTAPanel = MakePanelId(7, 4, 1);
  // The chart's menu item that goes back to the previous panel.
  static constexpr int kGoBackItem = 999;

  ~CKorvixTAPanel() override;

  // Shows `commodityId` (-1 lets the chart go of its commodity and keeps the panel's); 0 while a
  // drawing object is being placed.
  virtual int ChangeCommodity(UINT commodityId);
  void SaveTASettings();

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  // What the numbered panels and tests read.
  UINT GetTACommodity() const { return m_commodity; }
  int GetPageSize() const { return m_pageSize; }
  int GetRecoverValue() const { return m_recover; }
  CKorvixTAMainWnd& GetMainWnd() { return m_mainWnd; }
  CKorvixTAToolBar& GetToolBar() { return m_toolBar; }
  CKorvixTADisplayManager& GetDisplayManager() { return m_display; }
  CKorvixTAHScrollBarWnd& GetScrollBar() { return m_scrollBar; }
  CKorvixTaMenuCtrlBar& GetMenuBar() { return m_menuBar; }
  CKorvixTANewsManager& GetNewsManager() { return m_news; }
  CMenu& GetPopupMenu() { return m_popupMenu; }

 protected:
  CKorvixTAPanel();

  // The steps the kind's and the numbered panels' destroy handlers share.
  void DestroyTAPanel();

  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnStepCommodity(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTACaption(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPrevPeriodKey(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOpenTAPanel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseNews(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegetMarket(WPARAM wParam, LPARAM lParam);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CKorvixTAToolBar m_toolBar;
  CKorvixTADisplayManager m_display;
  CKorvixTAMainWnd m_mainWnd;
  CKorvixTAHScrollBarWnd m_scrollBar;
  CKorvixTaMenuCtrlBar m_menuBar;
  CKorvixTANewsManager m_news;
  UINT m_commodity = 0xFFFFFFFFu;
  int m_created = 0;
  CMenu m_popupMenu;
  int m_pageSize = 100;
  int m_recover = 0;

 private:
  void LoadTASettings();
  // Whether the frame's extra-information strip is shown without "[Alt_E]" in its key help.
  bool ExtraStripTakesTab() const;
  int StepCommodity(UINT key);
};
