// The frame the market chart and sector panels share: a 30-pixel title bar over one chart
// control, a context menu rebuilt on each right click (right clicks of every child open it),
// and the technical-analysis and back commands. A panel gives its proportions, its chart and its
// menu items, and its panel id. UI thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixTitleBarEx.h"
#include "MarketPanelParts.h"
#include "platform/Menu.h"

class CKorvixChartPanelFrame : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixChartPanelFrame)

 public:
  enum : UINT { kTitleBarId = 0xD000, kChartId = 0xD001 };
  static constexpr UINT kBackCommand = 20999;

  ~CKorvixChartPanelFrame() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  // Each chart panel is its own identity; it gives its panel id.
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

 protected:
  // handlesNoTarget: a message without a target window is reported handled without action.
  explicit CKorvixChartPanelFrame(bool handlesNoTarget);

  // The base view's creation, then the title bar over the chart in the layout, created in that
  // order; false when any of them fails.
  template <class Chart>
  bool CreateTitleBarOverChart(LPCREATESTRUCT cs, Chart& chart, MarketPanelParts::TitleBarShare share) {
    if (CKorvixBaseView::OnCreate(cs) == -1) return false;
    MarketPanelParts::StackTitleBarOverChart(m_layout, kTitleBarId, kChartId, share);
    const CRect none(0, 0, 0, 0);
    return m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId) &&
           chart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId);
  }
  // The panel's items, appended after the default handling of WM_INITMENU; the back item follows.
  virtual void AppendMenuItems(CMenu& menu) = 0;
  // A panel of several markets takes the market switch key (left alone with Shift or Ctrl held)
  // and shows the next market.
  virtual bool SwitchesMarkets() const { return false; }
  virtual void ShowNextMarket() {}
  // The technical-analysis command: panel 7_4_1 after the panel's state is saved.
  void OpenTechnicalAnalysis();
  void GoBack();
  // The technical-analysis (its id in this panel's menu) and back commands: true when `command`
  // was one of them.
  bool TakeFrameCommand(UINT command, UINT techAnalysisCommand);
  // The back command alone: true when `command` was it.
  bool TakeBackCommand(UINT command);
  // The keys every price-volume chart panel takes: the cursor line, the market strip and, with
  // `scaleKey`, the price scale. True when `code` was one of them.
  template <class Chart>
  bool TakePriceChartKey(Chart& chart, int code, bool scaleKey) {
    if (MarketPanelParts::MoveChartCursorLine(chart, code)) return true;
    if (code == 21 && scaleKey) {
      MarketPanelParts::TogglePriceRangeScale(chart);
      return true;
    }
    return TakeMarketStripKey(code);
  }
  // The market strip's key: true when `code` was it.
  bool TakeMarketStripKey(int code);
  void DestroyContextMenu();
  bool IsContextMenu(const CMenu* menu) const { return menu && menu->GetSafeHmenu() == m_menu.GetSafeHmenu(); }

  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  DECLARE_MESSAGE_MAP()

  CKorvixTitleBarEx m_titleBar;
  CMenu m_menu;

 private:
  bool m_handlesNoTarget;
};
