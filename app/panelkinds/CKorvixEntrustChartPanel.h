// CKorvixEntrustChartPanel: the day's order-book statistics ("委買委賣") of one category of the
// listed or OTC market as three bid/ask charts beside the market's index board, under a title bar
// that switches market, tick mode (cumulative or per period), interval and category; a category
// switch opens the sibling numbered panel. Market, category, interval and tick mode are kept in
// the last-entrust settings when the pane replaces the panel. UI thread; made by the panel
// registry through a numbered panel, it deletes itself with its window.
#pragma once

#include <map>

#include "CKorvix821Report.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixTidewaveChart.h"
#include "CKorvixTitleBarEx.h"
#include "PanelId.h"
#include "TidewaveSeries.h"
#include "platform/Menu.h"

struct EntrustChartCategory {
  int category;
  CString title;
  PanelId panelId;
};

class CKorvixEntrustChartPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixEntrustChartPanel)

 public:
  enum : UINT { kTitleBarId = 0xD000, kTopLeftId = 0xD001, kTopRightId = 0xD002, kBottomLeftId = 0xD003,
                kIndexReportId = 0xD004 };
  static constexpr UINT kNoSubscription = 0xFFFFFFFFu;

  ~CKorvixEntrustChartPanel() override;

  void SetChartType(const CString& title, int category);

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixTidewaveChart& GetChart(int i) { return m_charts[i]; }
  CKorvix821Report& GetIndexReport() { return m_indexReport; }
  const CString& GetShownTitle() const { return m_shownTitle; }
  int GetMarket() const { return m_market; }
  int GetCategory() const { return m_category; }
  int GetTickMode() const { return m_tickMode; }
  int GetInterval() const { return m_interval; }
  uint32_t GetSubscribedCommodity() const { return m_subscribedCommodity; }
  int GetSubscribedCategory() const { return m_subscribedCategory; }
  const std::map<int, EntrustChartCategory>& GetCategories() const { return m_categories; }

 protected:
  CKorvixEntrustChartPanel();

  // The numbered panel's own settings, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}
  // The numbered panel's category, set now or, with onRestore, on each restore of the pane state.
  void SetOwnCategory(int category, bool onRestore);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnCategoryChosen(WPARAM, LPARAM position);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnChartQueryLine(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChartMovePage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadLastSettings();
  void SaveLastSettings();
  void ApplyChartType(int category);
  void ApplyMarket(int market);
  void ApplyMarketToControls();
  void DropSubscription();
  void SetMarket(int button);
  void ApplyInterval(int interval, BOOL redraw);
  void ApplyTickMode(int mode, BOOL redraw);
  void SelectCategory(int position);
  void RelayToCharts(UINT message, WPARAM wParam, LPARAM lParam);
  void DestroyContextMenu();

  CMenu m_menu;
  CKorvixTitleBarEx m_titleBar;
  CKorvixTidewaveChart m_charts[3];
  CKorvix821Report m_indexReport;
  TidewaveSeries::CCache m_seriesCache;
  int m_market = 5;
  int m_category = 0;
  int m_tickMode = 6;
  int m_interval = 4;
  std::map<int, EntrustChartCategory> m_categories;
  uint32_t m_subscribedCommodity = kNoSubscription;
  int m_subscribedCategory = 0;
  CString m_shownTitle;
  int m_ownCategory = 0;
  bool m_ownOnRestore = false;
};
