// The four-chart technical-analysis panels: 7_4_2 "多週期技術分析" (one commodity in four periods,
// a periods cell per window) and 7_4_3 "多股票技術分析" (four commodities in one period sharing one
// time axis, a stocks cell per window). What both do alike lives in the base: the info bar with
// the arrangement combo box and the switch tool bar, the arrangements, the focused window, the
// keys and commands that act on one or all windows, the context menu and typed input. UI thread;
// made by the panel registry, they delete themselves with their window and own their cells.
#pragma once

#include <memory>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixTAChartCells.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "PanelId.h"
#include "platform/Menu.h"

class CKorvixTAToolBar;

class CKorvixMultiChartTAPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixMultiChartTAPanel)

 public:
  enum : UINT { kInfoBarId = 0xD000, kFirstCellId = 0xD001, kSharedScrollBarId = 0xD006 };
  enum : int { kArrangementCombo = 1, kTitleText = 2, kPriceDisplay = 3, kPeriodToolBar = 3, kSwitchToolBar = 4 };
  enum : UINT { kMenuBase = 20050, kFirstMenuCommand = 20051, kLastMenuCommand = 21050 };
  static constexpr UINT_PTR kFirstShowTimer = 2266;

  ~CKorvixMultiChartTAPanel() override;

  // Shows `id`; 0 when it was refused.
  virtual int SetTACommodity(UINT id) = 0;
  virtual void ChangeCommodityByText(const CString& text) = 0;
  void SetFocusWindow(int index);
  void ApplyArrangement(int arrangement);
  void ToggleKBarFill();

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void SaveStateToHistory(CVeskSerializableMap*) override { SaveSettings(); }
  void LoadPanelState(CVeskSerializableMap*) override { LoadSettings(); }

  // What tests read.
  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  CKorvixTAChartCell* GetCell(int index) const {
    return index >= 0 && index < GetCellCount() ? m_cells[static_cast<size_t>(index)] : nullptr;
  }
  CKorvixTAMainWnd* GetChart(int index) const;
  int GetArrangement() const { return m_arrangement; }
  int GetFocusedWindow() const { return m_focused; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CMenu& GetPopupMenu() { return m_popupMenu; }

 protected:
  CKorvixMultiChartTAPanel();
  virtual void LoadSettings() = 0;
  virtual void SaveSettings() = 0;
  // Bottom of the band of the charts in a client `height` high.
  virtual int ChartsBottom(int height) const { return height; }
  // After the arrangement's indicator panes were given out.
  virtual void AfterIndicatorPanes() {}
  // Whether the windows that lose the focus hide their query lines.
  virtual bool UnfocusedHideQueryLine() const { return true; }
  virtual void ChoosePeriodFromMenu(int period) = 0;
  virtual void AfterZoomCommand() {}
  // Fills the info bar's objects 1 and 2 and what follows them.
  void AddArrangementAndTitle(int comboWidth, const char* title);
  bool CreateCells(const std::vector<CKorvixTAChartCell*>& cells);
  void ForEachChart(void (CKorvixTAMainWnd::*action)());
  void ForEachCellKey(int code);
  // Tool-bar buttons 1 to 5.
  void SwitchButton(int button, LPARAM lParam);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnArrangementPicked(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWindowClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CKorvixInfoBarEx m_infoBar;
  std::vector<CKorvixTAChartCell*> m_cells;  // owned by the derived panel's list
  CKorvixTAToolBar* m_switchToolBar = nullptr;
  int m_arrangement = 2;
  int m_focused = 0;
  int m_recoverySwitch = 0;
  int m_halfLogSwitch = 0;
  CMenu m_popupMenu;
};

class CKorvix_7_TA_2_Panel : public CKorvixMultiChartTAPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_7_TA_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(7, 4, 2))

  int SetTACommodity(UINT id) override;
  void ChangeCommodityByText(const CString& text) override;
  int OnPanelKey(int code) override;

  const std::vector<int>& GetPeriodCodes() const { return m_periodCodes; }
  const CString& GetSymbol() const { return m_symbol; }
  int GetTickNumLocked() const { return m_tickNumLocked; }
  CKorvixTAPeriods& GetPeriodsCell(int index) { return *m_periodCells[static_cast<size_t>(index)]; }

 protected:
  void LoadSettings() override;
  void SaveSettings() override;
  void ChoosePeriodFromMenu(int period) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnPeriodPicked(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLockTickNum(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPageCount(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegetMarket(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Switches window `index` to `period` and keeps its code, first extending the list up to the
  // window with the periods the windows between show.
  void ChooseWindowPeriod(int index, int period);
  void ApplyPeriods();

  std::vector<std::unique_ptr<CKorvixTAPeriods>> m_periodCells;
  std::vector<int> m_periodCodes;
  int m_tickNumLocked = 1;
  CString m_symbol;
};

class CKorvix_7_TA_3_Panel : public CKorvixMultiChartTAPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_7_TA_3_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(7, 4, 3))
  static constexpr UINT_PTR kDataCountTimer = 12345;
  static constexpr UINT kDataCountDelay = 1500;

  int SetTACommodity(UINT id) override;
  void ChangeCommodityByText(const CString& text) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void ApplyPeriod(int period);
  void ApplyCommodities();
  void UpdateMaxDataCount();
  // The shared scroll bar's range for the period shown.
  int GetScrollRange() const;
  void SyncQueryLines(int position);

  const std::vector<UINT>& GetCommodities() const { return m_commodities; }
  int GetPeriod() const { return m_period; }
  int GetBarsPerPage() const { return m_barsPerPage; }
  int GetLargestDataCount() const { return m_largestDataCount; }
  int GetQueryLineEnd() const { return m_queryLineEnd; }
  CKorvixTAHScrollBarWnd& GetSharedScrollBar() { return m_sharedScrollBar; }
  CKorvixTAToolBar* GetPeriodToolBar() const { return m_periodToolBar; }

 protected:
  void LoadSettings() override;
  void SaveSettings() override;
  int ChartsBottom(int height) const override { return height - kSharedScrollBarHeight; }
  void AfterIndicatorPanes() override;
  bool UnfocusedHideQueryLine() const override { return false; }
  void ChoosePeriodFromMenu(int period) override { ApplyPeriod(period); }
  void AfterZoomCommand() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnToolButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSharedScroll(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPageCount(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHistoryIn(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr int kSharedScrollBarHeight = 20;
  void HighlightPeriodButton(int button);
  void ShowNewestPages();
  // Sets the shared bar from window 1's query-line start, `extra` bars on.
  void FollowFirstWindow(int extra, bool withQueryLine);
  void RestartDataCountTimer();

  std::vector<std::unique_ptr<CKorvixTAStocks>> m_stockCells;
  std::vector<UINT> m_commodities;
  CKorvixTAHScrollBarWnd m_sharedScrollBar;
  CKorvixTAToolBar* m_periodToolBar = nullptr;
  int m_period = 7;
  int m_barsPerPage = 120;
  int m_queryLineEnd = 0;
  int m_mirroring = 0;
  int m_largestDataCount = -1;
};
