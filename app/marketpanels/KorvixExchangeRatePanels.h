// The foreign-exchange panels of menu group 10: 10_0_1 "國際匯率指數" (two exchange-rate reports,
// the international index panel and the international product panel), 10_3_1 "交叉匯率表" (the
// cross-rate table with its bid/ask and standard/trade switches) and 10_3_2 "台北即期外匯市場"
// (four tick lists of the Taipei spot dollar and its rate chart). UI thread; made by the panel
// registry, they delete themselves with their window.
#pragma once

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixExchangeCross.h"
#include "CKorvixExchangeRateChartCtrl.h"
#include "CKorvixExchangeRateListctrl.h"
#include "CKorvixExchangeRateRpt.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixIntPanels.h"
#include "CKorvixTitleBarEx.h"
#include "PanelId.h"
#include "platform/Menu.h"

// What the three panels share: a right click on any child opens the panel's own menu, which goes
// with the window.
class CKorvixRatePanelView : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixRatePanelView)

 public:
  ~CKorvixRatePanelView() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CMenu m_menu;
};

class CKorvix_10_0_1_Panel : public CKorvixRatePanelView {
  DECLARE_DYNCREATE(CKorvix_10_0_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(10, 0, 1))
  enum : UINT { kInfoBarId = 0xD000, kFirstRatesId = 0xD001, kSecondRatesId = 0xD002, kIndexPanelId = 0xD003,
                kProductPanelId = 0xD004 };
  static constexpr UINT_PTR kFillTimer = 2266;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixExchangeRateRpt& GetFirstRates() { return m_firstRates; }
  CKorvixExchangeRateRpt& GetSecondRates() { return m_secondRates; }
  CKorvixIntIdxPanel& GetIndexPanel() { return m_indexPanel; }
  CKorvixIntProductPanel& GetProductPanel() { return m_productPanel; }
  int GetDisplayType() const { return m_displayType; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnIndexFont(WPARAM, LPARAM);
  afx_msg LRESULT OnIndexActivated(WPARAM, LPARAM);
  afx_msg LRESULT OnIndexChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyDisplayType(int type);
  void ShareIndexFont();

  CKorvixInfoBarEx m_infoBar;
  CKorvixExchangeRateRpt m_firstRates;
  CKorvixExchangeRateRpt m_secondRates;
  CKorvixIntIdxPanel m_indexPanel;
  CKorvixIntProductPanel m_productPanel;
  int m_displayType = 0;
};

class CKorvix_10_3_1_Panel : public CKorvixRatePanelView {
  DECLARE_DYNCREATE(CKorvix_10_3_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(10, 3, 1))
  enum : UINT { kTitleBarId = 0xD000, kCrossId = 0xD001 };

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixExchangeCross& GetCross() { return m_cross; }
  int GetBSType() const { return m_bsType; }
  int GetWordDisplayType() const { return m_wordType; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void SetBSType(int type);
  void SetWordType(int type);
  void Repaint();

  CKorvixTitleBarEx m_titleBar;
  CKorvixExchangeCross m_cross;
  int m_bsType = 0;
  int m_wordType = 0;
};

class CKorvix_10_3_2_Panel : public CKorvixRatePanelView {
  DECLARE_DYNCREATE(CKorvix_10_3_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(10, 3, 2))
  enum : UINT { kTitleBarId = 0xD000, kMorningId = 0xD001, kAfternoonId = 0xD002, kSummaryId = 0xD003,
                kReferenceId = 0xD004, kChartId = 0xD005 };

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixExchangeRateListctrl& GetList(int page);
  CKorvixExchangeRateChartCtrl& GetChart() { return m_chart; }
  int IsShowingChart() const { return m_showChart; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnDayOpen(WPARAM, LPARAM);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowChart(int show);
  void ToggleChart();

  CKorvixTitleBarEx m_titleBar;
  CKorvixExchangeRateListctrl m_lists[4];
  CKorvixExchangeRateChartCtrl m_chart;
  int m_showChart = 0;
};
