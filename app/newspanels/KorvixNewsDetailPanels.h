// The full-page news panels: "NewsDetail" (新聞標題內容) shows one item of the market news source
// the last news list opened, "NewsStockDetail" (個股新聞標題內容) one item of a stock's news as the
// stock news list handed it over in the panel state. Both page through their list, lead back to
// it and share their keys and menu; only the market one sizes its font and opens linked stocks.
// UI thread; made by the panel registry, they end with their windows.
#pragma once

#include <cstdint>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixNewsDetail.h"
#include "CKorvixNewsStockDetail.h"
#include "PanelId.h"
#include "platform/Menu.h"

// What both pages share: the detail control fills the page, Enter on an empty input line and the
// menu's row lead back to the list, the paging keys and rows go to the control.
class CKorvixNewsPageView : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixNewsPageView)

 public:
  static constexpr UINT kDetailId = 0xD000;

  ~CKorvixNewsPageView() override;

  virtual void BackToList() = 0;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

 protected:
  explicit CKorvixNewsPageView(NewsWindowBase& page) : m_page(page) {}
  // The base view, then the detail control filling the page; false when either fails.
  bool CreatePage(LPCREATESTRUCT cs);
  // One item back or on in the list the page came from.
  virtual void StepItem(bool next) = 0;
  virtual void FillMenu(CMenu& menu);
  // A menu row of the page's own.
  virtual void OnOwnCommand(UINT) {}

  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnBackToTitles(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  NewsWindowBase& m_page;
  CMenu m_contextMenu;
};

class CKorvix_NewsDetail_Panel : public CKorvixNewsPageView {
  DECLARE_DYNCREATE(CKorvix_NewsDetail_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(12, 1, 1))
  static constexpr int kNewsType = 2;

  CKorvix_NewsDetail_Panel();

  // The last news market's remembered group and item.
  void ShowLastSource();
  void BackToList() override;
  int OnPanelKey(int code) override;

  CKorvixNewsDetail& GetDetail() { return m_detail; }
  int IsAllGroups() const { return m_allGroups; }

 protected:
  void StepItem(bool next) override;
  // The font rows: larger, smaller and the largest or smallest.
  void FillMenu(CMenu& menu) override;
  void OnOwnCommand(UINT command) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT OnOpenStock(WPARAM, LPARAM symbol);
  afx_msg LRESULT OnReselect(WPARAM, LPARAM);
  afx_msg LRESULT OnNewsIn(WPARAM typeAndKind, LPARAM value);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixNewsDetail m_detail;
  int m_allGroups = 0;
};

class CKorvix_NewsStockDetail_Panel : public CKorvixNewsPageView {
  DECLARE_DYNCREATE(CKorvix_NewsStockDetail_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(12, 5, 2))
  static constexpr PanelId kStockNewsListPanel = MakePanelId(12, 5, 1);

  CKorvix_NewsStockDetail_Panel();

  void BackToList() override;
  void SavePanelState(CVeskSerializableMap* map) override;

  CKorvixNewsStockDetail& GetDetail() { return m_detail; }
  uint32_t GetStockCommodity() const { return m_commodityId; }
  int GetIndex() const { return m_index; }
  int GetTotal() const { return m_total; }

 protected:
  void StepItem(bool next) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnStockNews(WPARAM commodity, LPARAM list);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixNewsStockDetail m_detail;
  CString m_date, m_time, m_sequence, m_title;
  CString m_panelTitle;
  CString m_commodityName;
  uint32_t m_commodityId = 0xFFFFFFFFu;
  uint16_t m_itemType = 0;
  int m_total = 0;
  int m_index = 0;
  bool m_registered = false;
};
