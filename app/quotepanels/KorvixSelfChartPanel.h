// The favourites chart panel 3_1_7 ("自選股九宮圖"): one favourites group at a time as pages of
// nine small price-volume charts under an info bar and a tab strip of all groups, turning the
// pages by itself every ten seconds while auto paging is on (a user setting shared by every open
// chart panel). UI thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include <cstdint>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixSelfChartCtrl.h"
#include "CKorvixTabCtrlWnd.h"
#include "PanelId.h"
#include "platform/Menu.h"

class CKorvix_3_1_7_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_1_7_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 1, 7))
  enum : UINT { kInfoBarId = 0xD000, kChartId = 0xD001, kTabId = 0xD002 };
  static constexpr UINT_PTR kStartTimer = 2266, kAutoPageTimer = 2277;
  static constexpr UINT kAutoPageInterval = 10000;

  ~CKorvix_3_1_7_Panel() override;

  void ReloadCharts();
  void RefillGroupTabs();
  // The favourites dialog on the shown group; on OK the tabs and charts follow the groups.
  void EditGroups();
  void SwitchTab();
  void SelectNextTab();
  void SetAutoPage(int on, int notify);
  int HandleReportCommand(UINT command);

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixSelfChartCtrl& GetChartCtrl() { return m_chart; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  uint32_t GetChartCommodity() const { return m_chartCommodity; }
  int GetCurrentGroup() const { return m_currentGroup; }
  int IsAutoPaging() const { return m_autoPage; }
  int IsShowingNames() const { return m_showNames; }
  CString PageIndicatorText() const;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy();
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnChartPageShown(WPARAM, LPARAM);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnTabSelected(WPARAM index, LPARAM);
  afx_msg LRESULT OnUserSettingChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnChartTitleClick(WPARAM commodity, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ToggleNames();

  CKorvixInfoBarEx m_infoBar;
  CKorvixSelfChartCtrl m_chart;
  CKorvixTabCtrlWnd m_tabCtrl;
  uint32_t m_chartCommodity = 0xFFFFFFFFu;
  int m_currentGroup = 0;
  int m_autoPage = 0;
  int m_showNames = 1;
  CMenu m_menu;
};
