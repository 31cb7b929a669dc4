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

class CKorvix_NewsDetail_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_NewsDetail_Panel)

 public:
  KORVIX_PANEL_IDENTITY(0x1010C)
  static constexpr UINT kDetailId = 0xD000;
  static constexpr int kNewsType = 2;

  CKorvix_NewsDetail_Panel();
  ~CKorvix_NewsDetail_Panel() override;

  // The last news market's remembered group and item.
  void ShowLastSource();
  void BackToList();
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  CKorvixNewsDetail& GetDetail() { return m_detail; }
  int IsAllGroups() const { return m_allGroups; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnBackToTitles(WPARAM, LPARAM);
  afx_msg LRESULT OnOpenStock(WPARAM, LPARAM symbol);
  afx_msg LRESULT OnReselect(WPARAM, LPARAM);
  afx_msg LRESULT OnNewsIn(WPARAM typeAndKind, LPARAM value);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixNewsDetail m_detail;
  CMenu m_contextMenu;
  int m_allGroups = 0;
};

class CKorvix_NewsStockDetail_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_NewsStockDetail_Panel)

 public:
  KORVIX_PANEL_IDENTITY(0x2050C)
  static constexpr PanelId kStockNewsListPanel = 0x1050C;
  static constexpr UINT kDetailId = 0xD000;

  CKorvix_NewsStockDetail_Panel();
  ~CKorvix_NewsStockDetail_Panel() override;

  void BackToList();
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  CKorvixNewsStockDetail& GetDetail() { return m_detail; }
  uint32_t GetStockCommodity() const { return m_commodityId; }
  int GetIndex() const { return m_index; }
  int GetTotal() const { return m_total; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnBackToTitles(WPARAM, LPARAM);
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
  CMenu m_contextMenu;
  bool m_registered = false;
};
