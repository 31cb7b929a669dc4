// The price search panel 3_6_1 ("股價搜尋"): every stock whose trade price lies in a chosen range,
// searched by the quote server. The ranges are tabs (nine fixed, one the user's own), the market
// is one value for the whole process; one region-price registration per panel at a time, its
// answers turned into commodities (OTC convertible bonds of group "155" dropped, at most 400)
// and shown in the quote report. UI thread; made by the panel registry, it deletes itself with its
// window.
#pragma once

#include <cstdint>
#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixTabCtrlWnd.h"
#include "PanelId.h"
#include "ReportPanelSkeleton.h"

class CKorvixFadeMessageDlg;

struct PriceRange {
  CString name;
  int low = 0;
  int high = 0;
};

class CKorvix_3_6_1_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_6_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 6, 1))
  enum : UINT { kInfoBarId = 0xD000, kTabId = 0xD001, kReportId = 0xD002 };
  // Info-bar objects: market buttons 1-3, then these.
  enum : int { kTitleCell = 100, kPriceLabelCell = 101, kFromEdit = 102, kToLabelCell = 103, kToEdit = 104,
               kSearchButton = 105, kTimeCell = 106 };
  static constexpr UINT_PTR kFirstSearchTimer = 1234;
  static constexpr int kMostShown = 400;
  static constexpr DWORD kKeyThrottleMs = 200;
  static constexpr UINT kMarketCommandBase = 20050;

  // 1 listed, 2 OTC, 3 all; shared by every price search panel of the process.
  static int s_SearchMarket;

  CKorvix_3_6_1_Panel();
  ~CKorvix_3_6_1_Panel() override;

  // ---- own virtual operations, in slot order ----
  virtual void AppendMarketMenuItems(CMenu* menu);
  virtual void OnMarketMenuCommand(UINT id);
  virtual void InitInfoBar();
  virtual void StartSearch();
  virtual int FocusCommodity(UINT commodityId);

  // ---- the search ----
  void StopSearch();
  bool GetCurrentRange(PriceRange& out) const;
  void BuildRangeTable();
  void RefreshRangeTabs();
  void SelectMarket(int market);
  void ShowMarketIndex();
  int OnRangeTabSelect(int index);
  void SelectNextRange();
  void SelectPrevRange();
  void ApplyCustomRange();
  void UpdateSearchTitle();
  CString FormatSearchTime() const;
  void ShowFadeMessage(const CString& text, unsigned milliseconds);
  // The registration key of a range and market: "%d~%d*%d" of low and high (x 100) and market - 1.
  static CString PriceSearchKey(int lowX100, int highX100, int market);
  // The key of the current range and market; empty without a range.
  CString CurrentQueryKey() const;

  // ---- base view ----
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // ---- what tests read ----
  int GetTabIndex() const { return m_tab; }
  int GetPriceFrom() const { return m_priceFrom; }
  int GetPriceEnd() const { return m_priceEnd; }
  int GetResultCount() const { return m_resultCount; }
  UINT GetFocusCommodity() const { return m_focus; }
  int GetDisplayType() const { return m_skeleton.GetDisplayType(); }
  const std::map<int, PriceRange>& GetRangeTable() const { return m_ranges; }
  const CString& GetFadeText() const { return m_fadeText; }
  unsigned GetFadeMilliseconds() const { return m_fadeMilliseconds; }
  CKorvixFadeMessageDlg* GetFadeMessage() const { return m_fade; }
  CString GetCellText(int id) const;
  CKorvixQuotaReport& GetReport() { return m_report; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CMenu& GetContextMenu() { return m_skeleton.ContextMenu(); }
  CString PageIndicatorText() const { return m_skeleton.PageIndicatorText(); }

  afx_msg LRESULT OnSearchResult(WPARAM key, LPARAM list);
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnTabSelect(WPARAM index, LPARAM);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnCommandRange(UINT command);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

 private:
  void SetDefaultReportFields();
  void WriteEdit(int id, int value);
  int ReadEdit(int id) const;

  UINT m_focus = 0xFFFFFFFFu;
  CKorvixInfoBarEx m_infoBar;
  CKorvixQuotaReport m_report;
  ReportPanelSkeleton m_skeleton;
  CKorvixTabCtrlWnd m_tabCtrl;
  int m_tab = 0;
  std::map<int, PriceRange> m_ranges;
  int m_resultCount = -1;
  int m_priceFrom = 100;
  int m_priceEnd = 150;
  CKorvixFadeMessageDlg* m_fade = nullptr;
  CString m_fadeText;
  unsigned m_fadeMilliseconds = 0;
  DWORD m_lastKeyTick = 0;
};
