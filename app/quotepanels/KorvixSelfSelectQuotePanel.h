// The favourites quote panel 3_1_Ex ("自選股報價"): one favourites group of the data library at a
// time in a quote report under a tab strip of all groups, with an optional upper area showing a
// small price-volume chart and the five-level display of the selected row. Adding, inserting,
// deleting and switching go straight to the favourites store; the report reloads on its notices.
// UI thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include <cstdint>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixDivideSelfSelectReport.h"
#include "CKorvixSmallComposites.h"
#include "CKorvixTabCtrlWnd.h"
#include "PanelId.h"
#include "platform/Menu.h"

class CKorvixFadeMessageDlg;

class CKorvix_3_1_Ex_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_1_Ex_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 1, 0))
  enum : UINT { kReportId = 0xD000, kTabId = 0xD001, kChartId = 0xD002, kFiveLevelId = 0xD003 };
  static constexpr UINT kFirstGroupCommand = 20081, kLastGroupCommand = 20100;

  CKorvix_3_1_Ex_Panel();
  ~CKorvix_3_1_Ex_Panel() override;

  virtual int FocusCommodity(uint32_t commodityId);
  void SwitchGroup(int index);
  void SelectGroup(int index);
  void RefillGroupTabs();
  void MoveGroup(bool prior);
  void SelectNextTab();
  void SelectPriorTab();
  void ToggleTrendArea();
  void ShowTrendCommodity(uint32_t commodityId);
  void StepDisplayType(bool up);
  void InsertTypedCommodity(const CString& text);
  void DeleteCurrentCommodity();
  // The favourites dialog edits the groups, opened on the group shown.
  void EditGroups();
  void AppendReportMenuItems(CMenu& menu, int displayType);
  int HandleReportCommand(UINT command);

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixDivideSelfSelectReport& GetReport() { return m_report; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  CKorvixCompositeSmallPVChart& GetSmallChart() { return m_smallChart; }
  CKorvixCompositeSmall5W& GetFiveLevel() { return m_fiveLevel; }
  uint32_t GetSelectedCommodity() const { return m_selected; }
  int GetCurrentGroup() const { return m_currentGroup; }
  int GetDisplayType() const { return m_displayType; }
  int IsTrendAreaShown() const { return m_trendShown; }
  int IsSortLocked() const { return m_lockSort; }
  const CString& GetSubTitle() const { return m_subTitle; }
  CString PageIndicatorText() const;
  CKorvixFadeMessageDlg* GetFadeMessage() const { return m_fade; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  void OnReportNotify(UINT code);
  void OnReportActivate();
  void OnReportSelChange();
  void OnReportGroupChange();
  afx_msg LRESULT OnTabSelected(WPARAM index, LPARAM);
  afx_msg LRESULT OnTabButton(WPARAM id, LPARAM state);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void AddTypedCommodity();
  void ShowEmptyUpperArea();
  void ShowFadeText(const CString& text, bool layoutColours);
  void OpenRelatedOptions(bool byKey);
  CString CurrentGroupName() const;

  CKorvixDivideSelfSelectReport m_report;
  CKorvixTabCtrlWnd m_tabCtrl;
  CKorvixCompositeSmallPVChart m_smallChart;
  CKorvixCompositeSmall5W m_fiveLevel;
  uint32_t m_selected = 0xFFFFFFFFu;
  int m_selectedMarket = 0;
  int m_displayType = 4;
  int m_currentGroup = -1;
  CMenu m_menu;
  CKorvixFadeMessageDlg* m_fade = nullptr;
  int m_trendShown = 0;
  int m_tabHeight = 24;
  int m_lockSort = 1;
  CString m_subTitle;
};
