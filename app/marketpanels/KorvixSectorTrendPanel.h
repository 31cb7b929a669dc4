// Panel 5_1_1 "類股走勢圖": a page of small intraday charts of the listed or OTC market's sector
// indices, big or small, on 1- or 5-minute lines, with the page position in the status bar. The
// market, line unit, chart size and page come back when the panel returns to its pane. UI
// thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include "CKorvixTWTChart.h"
#include "KorvixChartPanelFrame.h"
#include "PanelId.h"

class CKorvix_5_1_1_Panel : public CKorvixChartPanelFrame {
  DECLARE_DYNCREATE(CKorvix_5_1_1_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(5, 1, 1);

  CKorvix_5_1_1_Panel();

  PanelId GetPanelId() const override { return kPanelId; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  // What tests read.
  CKorvixTWTChart& GetChart() { return m_chart; }
  int GetMarket() const { return m_market; }
  const CString& GetGroupNameShown() const { return m_shownGroupName; }
  CString PageIndicatorText() const;

 protected:
  void AppendMenuItems(CMenu& menu) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnChartPageShown(WPARAM, LPARAM);
  afx_msg LRESULT OnSectorChosen(WPARAM, LPARAM text);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void DoAction(int action, int button);
  bool SwitchesMarkets() const override { return true; }
  void ShowNextMarket() override;
  void SwitchPercentScale();
  void SetMarket(int market);
  void SetChartSize(int big);
  void EditSectorGroups();
  void RedrawChart();

  CKorvixTWTChart m_chart;
  int m_market = 1;
  CString m_listedGroupName;
  CString m_otcGroupName;
  CString m_shownGroupName;
};
