// CKorvixMarketEntrustPanel: the market order-book statistics ("委買委賣") of one category of the
// listed or OTC market as a list growing by 15-second, 1-minute or 5-minute periods, under a title
// bar that switches market, interval and category; a category switch opens the sibling numbered
// panel. Market and category are one value each for every panel of the kind. UI thread; made by
// the panel registry through a numbered panel, it deletes itself with its window.
#pragma once

#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixMarketEntrustReport.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "PanelId.h"
#include "platform/Menu.h"

struct MarketEntrustCategory {
  CString title;
  int category;
  PanelId panelId;
};

class CKorvixMarketEntrustPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixMarketEntrustPanel)

 public:
  enum : UINT { kTitleBarId = 0xD000, kReportId = 0xD001, kScrollBarId = 0xFFFE };
  static constexpr UINT kCategoryCommandBase = 20011;

  ~CKorvixMarketEntrustPanel() override;

  void SetReportType(const CString& title, int category);
  virtual void ApplyReportLook();

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}
  int OnPanelKey(int code) override;

  // The kind-wide values (0 before the first panel).
  static int GetKindMarket();
  static int GetKindCategory();

  // What tests read.
  CKorvixMarketEntrustReport& GetReport() { return m_report; }
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_scrollBar; }
  int GetInterval() const { return m_interval; }
  const CString& GetTitle() const { return m_title; }
  const CString& GetTitleText() const { return m_titleText; }
  const std::map<int, MarketEntrustCategory>& GetCategories() const { return m_categories; }

 protected:
  CKorvixMarketEntrustPanel();

  // The numbered panel's own settings, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnCategoryChosen(WPARAM, LPARAM position);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg LRESULT OnScrollPosChanged(WPARAM, LPARAM);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void SetMarket(int market);
  void ApplyMarketAndTitle(int market, CString title);
  void SetInterval(int interval, bool force);
  void ApplyInterval();
  void SelectCategory(int index);
  void UpdateTitleText(const CString& text);
  void FollowMarketIndex(int market);
  void RepaintScrollBar();
  void DestroyContextMenu();
  CString MarketPrefix(int market) const;

  CKorvixMarketEntrustReport m_report;
  CKorvixTitleBarEx m_titleBar;
  CMenu m_menu;
  CKorvixSkinScrollBar m_scrollBar;
  std::map<int, MarketEntrustCategory> m_categories;
  CString m_title;
  CString m_titleCopy;
  CString m_titleText;
  int m_interval = 5;
  ULONGLONG m_lastThumbTrack = 0;
};
