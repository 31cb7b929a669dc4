// The international index chart panels of menu group 10: 10_4_1 "國際指數9圖走勢圖" and 10_4_3
// "國際指數4圖走勢圖" (pages of small charts over the user's international list, with a 10-second
// rotation shared by every open multi-chart panel; one class, a row per panel) and 10_4_2
// "國際指數3圖比較圖" (three chosen indices on one time axis with a query line). UI thread; made by
// the panel registry, they delete themselves with their window.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixIntChart.h"
#include "CKorvixPVIntChart.h"
#include "CKorvixTitleBarEx.h"
#include "PanelId.h"
#include "platform/Menu.h"

// What the international chart pages share: a bar over the chart filling the rest, the page
// filled in the panel colour under them, the context menu that goes with the window.
class CKorvixIntlChartView : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixIntlChartView)

 public:
  enum : UINT { kBarId = 0xD000, kChartId = 0xD001 };

  ~CKorvixIntlChartView() override;

  void OnDraw(CDC* dc) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CMenu m_menu;
};

class CKorvixIntlMultiChartPanel : public CKorvixIntlChartView {
  DECLARE_DYNAMIC(CKorvixIntlMultiChartPanel)

 public:
  enum : UINT { kInfoBarId = kBarId };
  static constexpr UINT_PTR kLoadTimer = 2266, kRotationTimer = 2277;
  static constexpr UINT kRotationInterval = 10000;
  static constexpr int kAutoPageButton = -1, kCaptionId = 200;

  struct Row {
    PanelId panelId;
    const char* caption;
    int rows, columns;  // 0: the chart's own 3 x 3
    int (*lastPage)();
    void (*setLastPage)(int page);
  };

  PanelId GetPanelId() const override { return m_row.panelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  void ReloadIntCharts();
  void SetAutoPaging(int on, bool notify);

  // What tests read.
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixPVIntChart& GetChart() { return m_chart; }
  int IsAutoPaging() const { return m_autoPaging; }
  UINT_PTR GetRotationTimer() const { return m_rotationTimer; }
  int IsShowingNames() const { return m_showNames; }
  uint32_t GetChartCommodity() const { return m_chartCommodity; }
  CString PageIndicatorText() const;

 protected:
  explicit CKorvixIntlMultiChartPanel(const Row& row);

  afx_msg void OnDestroy();
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnChartPageShown(WPARAM, LPARAM);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnUserSettingChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnChartTitleClick(WPARAM commodity, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ToggleNames();

  Row m_row;
  CKorvixInfoBarEx m_infoBar;
  CKorvixPVIntChart m_chart;
  int m_autoPaging = 0;
  UINT_PTR m_rotationTimer = 0;
  int m_showNames = 0;
  uint32_t m_chartCommodity = 0xFFFFFFFFu;
};

#define KORVIX_INTL_MULTI_CHART_PANEL(Name)              \
  class Name : public CKorvixIntlMultiChartPanel {       \
    DECLARE_DYNCREATE(Name)                              \
                                                         \
   public:                                               \
    static const Row kRow;                               \
    Name() : CKorvixIntlMultiChartPanel(kRow) {}         \
  };

KORVIX_INTL_MULTI_CHART_PANEL(CKorvix_10_4_1_Panel)
KORVIX_INTL_MULTI_CHART_PANEL(CKorvix_10_4_3_Panel)

#undef KORVIX_INTL_MULTI_CHART_PANEL

class CKorvix_10_4_2_Panel : public CKorvixIntlChartView {
  DECLARE_DYNCREATE(CKorvix_10_4_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(10, 4, 2))
  enum : UINT { kTitleBarId = kBarId };
  static constexpr UINT_PTR kLoadTimer = 2266;
  // Each block pop-up lists at most this many entries, so its commands stay in its own hundred.
  static constexpr size_t kBlockMenuMost = 100;

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  void BuildIntBlockList();

  // What tests read.
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixIntChart& GetChart() { return m_chart; }
  const std::vector<std::pair<uint32_t, CString>>& GetBlockList() const { return m_blockList; }
  uint32_t GetBlockCommodity(int block) const { return m_blocks[block % 3]; }

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void SaveAreaSymbols();

  CKorvixTitleBarEx m_titleBar;
  CKorvixIntChart m_chart;
  std::vector<std::pair<uint32_t, CString>> m_blockList;
  uint32_t m_blocks[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};
