// Panel 4_1_3 "集中店頭合併走勢圖": the listed and OTC weighted indices one above the other on one
// time axis, with a query line stepped by keys and menu. The charts are set when the pane hands
// the panel its state and loaded 10 ms later in one paint. UI thread; made by the panel
// registry, it deletes itself with its window.
#pragma once

#include <cstdint>

#include "CKorvixTwoMarketChart.h"
#include "KorvixChartPanelFrame.h"
#include "PanelId.h"

class CKorvix_4_1_3_Panel : public CKorvixChartPanelFrame {
  DECLARE_DYNCREATE(CKorvix_4_1_3_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(4, 1, 3);
  static constexpr UINT_PTR kLoadChartsTimer = 2300;

  CKorvix_4_1_3_Panel();

  PanelId GetPanelId() const override { return kPanelId; }

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixTwoMarketChart& GetChart() { return m_chart; }
  uint32_t GetListedIndex() const { return m_listedIndex; }
  uint32_t GetOtcIndex() const { return m_otcIndex; }

 protected:
  void AppendMenuItems(CMenu& menu) override;

  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy();
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadCharts();

  CKorvixTwoMarketChart m_chart;
  uint32_t m_listedIndex = 0xFFFFFFFFu;
  uint32_t m_otcIndex = 0xFFFFFFFFu;
};
