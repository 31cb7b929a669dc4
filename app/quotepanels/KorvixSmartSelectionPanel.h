// The smart stock selection panel 3_7_1 ("嵐碩智慧選"): four pages of strategies (three built in,
// the fourth the investment adviser's, fetched once per process and cached in the global
// settings), one strategy registered with the data library at a time under the user's invest
// account; its answer fills the quote report, the condition display and, for the focus stock, the
// small price-volume chart and the five levels. UI thread; made by the panel registry, it deletes
// itself with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixConditionStockDisplay.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixSmallComposites.h"
#include "CKorvixTabCtrlWnd.h"
#include "PanelId.h"
#include "ReportPanelSkeleton.h"

namespace OrderType {
struct SBrokerInvest;
}
namespace PSC {
struct SInvestReport;
}

struct SmartSelectionStrategy {
  CString Name;
  int Category = 0;
  int Group = 0;
  int Item = 0;
};

class CKorvix_3_7_1_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_7_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 7, 1))
  enum : UINT { kInfoBarId = 0xD000, kTabId = 0xD001, kChartId = 0xD002, kFiveLevelId = 0xD003,
                kConditionId = 0xD004, kReportId = 0xD005 };
  static constexpr UINT_PTR kStrategyTimer = 1234;
  static constexpr int kPageCount = 4;
  static constexpr DWORD kKeyThrottleMs = 200;

  CKorvix_3_7_1_Panel();

  // ---- strategies ----
  void LoadBuiltInStrategies();
  void LoadAdviserStrategies(const std::deque<OrderType::SBrokerInvest>& list);
  void LoadDefaultAdviserStrategies();
  int GetCurrentStrategy(SmartSelectionStrategy& out) const;
  int GetCurrentStrategyNumbers(int& category, int& group, int& item) const;
  void FillStrategyTabs();
  void UpdateStrategyTitle();
  virtual void RegisterCurrentStrategy();
  void UnregisterStrategy();
  void ShowStrategyResult(const PSC::SInvestReport& result, const CString& key);
  virtual int FocusCommodity(uint32_t commodityId);
  virtual void BuildInfoBar();

  // ---- base view ----
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // The rectangle of a control for a client size; false for another ID. The upper band is six
  // lines high, or `leastBand` where that is more (what the five levels need in the line font).
  static bool LayoutRect(UINT id, int width, int height, int lineSize, bool reportOnly, CRect& out,
                         int leastBand = 0);

  // ---- what tests read ----
  int GetCurrentPage() const { return m_page; }
  int GetCurrentTab() const { return m_tab; }
  const std::map<int, SmartSelectionStrategy>& GetPage(int page) const { return m_pages[page < 1 || page > 4 ? 0 : page - 1]; }
  void GetRegisteredNumbers(int& category, int& group, int& item) const {
    category = m_registered[0], group = m_registered[1], item = m_registered[2];
  }
  int GetResultCount() const { return m_resultCount; }
  uint32_t GetFocusCommodity() const { return m_focus; }
  uint32_t GetRememberedCommodity() const { return m_remembered; }
  int IsReportOnly() const { return m_reportOnly; }
  int GetDisplayType() const { return m_skeleton.GetDisplayType(); }
  CKorvixQuotaReport& GetReport() { return m_report; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixConditionStockDisplay& GetConditionDisplay() { return m_condition; }
  CKorvixCompositeSmallPVChart& GetSmallChart() { return m_smallChart; }
  CKorvixCompositeSmall5W& GetFiveLevel() { return m_fiveLevel; }
  CMenu& GetContextMenu() { return m_skeleton.ContextMenu(); }
  const CString& GetInvestAccount() const { return m_investAccount; }

  afx_msg LRESULT OnInvestReportIn(WPARAM key, LPARAM record);
  afx_msg LRESULT OnInfoBarButton(WPARAM page, LPARAM);
  afx_msg LRESULT OnTabSelect(WPARAM index, LPARAM);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnCommandRange(UINT command);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

 private:
  void ToggleReportOnly();
  void StepTab(bool forward);
  void ShowFocusCommodity();
  int LineSize() const;
  int LeastBand(int lineSize);

  CKorvixInfoBarEx m_infoBar;
  CKorvixTabCtrlWnd m_tabCtrl;
  CKorvixQuotaReport m_report;
  CKorvixCompositeSmallPVChart m_smallChart;
  CKorvixCompositeSmall5W m_fiveLevel;
  CKorvixConditionStockDisplay m_condition;
  ReportPanelSkeleton m_skeleton;

  std::map<int, SmartSelectionStrategy> m_pages[kPageCount];
  int m_page = 1;
  int m_tab = 0;
  std::map<int, int> m_pageTabs;
  int m_registered[3] = {0, 0, 0};
  int m_resultCount = 0;
  uint32_t m_focus = 0xFFFFFFFFu;
  uint32_t m_remembered = 0xFFFFFFFFu;
  CString m_investAccount;
  int m_reportOnly = 0;
  DWORD m_lastKeyTime = 0;
};
