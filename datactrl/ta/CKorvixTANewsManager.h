// The stock news beside the full technical-analysis chart: the charted commodity's news list, a
// skinned scroll bar and the text of the chosen item. The list follows the chart's query line: the
// items of the bar's date (or of the days of a week or month bar) are selected, scrolled into view
// and framed. The list and the text view are the quote displays' stock-news controls with the
// framing and the title band added here. UI thread only; the panel owns the manager, the window
// holds a pointer.
#pragma once

#include <deque>

#include "CKorvixControlWnd.h"
#include "CKorvixF7NewsContent.h"
#include "CKorvixF7NewsListctrl.h"
#include "CKorvixSkinScrollBar.h"
#include "platform/Geometry.h"

class CLineFont;

class CKorvixTANewsListctrl : public CKorvixF7NewsListctrl {
  DECLARE_DYNAMIC(CKorvixTANewsListctrl)
 public:
  void SetEdgeRange(int first, int last) {
    m_nEdgeFirst = first;
    m_nEdgeLast = last;
  }
  int GetEdgeFirst() const { return m_nEdgeFirst; }
  int GetEdgeLast() const { return m_nEdgeLast; }
  void SetQueryLineHide();
  // The first and last item whose date is `date`; 1 when any matched.
  int GetQueryDateRange(const CString& date, int& first, int& last) const;
  void MoveToQueryDate(const CString& date);
  void MoveToQueryDateByDQ(const std::deque<CString>& dates);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 private:
  void MoveToBlock(int first, int last);
  void RedrawNow();

  int m_nEdgeFirst = -1;
  int m_nEdgeLast = -1;
};

class CKorvixTANewsContent : public CKorvixF7NewsContent {
  DECLARE_DYNAMIC(CKorvixTANewsContent)
 public:
  void PaintTitle(CDC* dc, CRect title) override;
};

class CKorvixTANewsManager : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTANewsManager)
 public:
  static constexpr UINT_PTR kFrameTimer = 2266;

  CKorvixTANewsManager();
  ~CKorvixTANewsManager() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void RegisterStockNews(UINT commodityId, int count) { m_list.RegisterStockNews(commodityId, count); }
  void UnRegisterStockNews() { m_list.UnRegisterStockNews(); }
  void MoveToQueryDate(const CString& date);
  void MoveToQueryDateByDQ(const std::deque<CString>& dates);
  void SetQueryLineHide();
  void UnRegisterAllInfo();
  void RegisterNewsContent();
  CRect GetCtrlPos(int position, CRect client) const;

  CKorvixTANewsListctrl& GetList() { return m_list; }
  CKorvixTANewsContent& GetContent() { return m_content; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_bar; }
  const CString& GetShownKey() const { return m_strShownKey; }
  const CString& GetQueryDate() const { return m_strQueryDate; }
  const std::deque<CString>& GetQueryDates() const { return m_dqQueryDates; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnUpdateTotalIndex(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseNewsWnd(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeNewsConent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTransKeyPress(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixStockNewsConent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotifySkinScrollBarReDraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitListCtrl();
  void SetLayoutColor();
  void ClearContent();
  void RedrawBar();

  CLineFont* m_pLineFont = nullptr;
  CKorvixTANewsListctrl m_list;
  CKorvixTANewsContent m_content;
  CString m_strShownKey;
  CKorvixSkinScrollBar m_bar;
  CString m_strQueryDate;
  std::deque<CString> m_dqQueryDates;
};
