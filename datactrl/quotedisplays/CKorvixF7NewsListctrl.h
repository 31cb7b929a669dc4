// CKorvixF7NewsListctrl: one commodity's stock news, a row per item (date, headline). It
// subscribes to the stock-news stream, replaces its list on every delivery, keeps the item the
// user chose selected across deliveries, shows the full date, time and headline of the row under
// the mouse, and tells its owner about selection, counts and scrolling. UI thread; a child of the
// stock-news viewer (or another owner), which ends the subscription before the window goes.
#pragma once

#include <deque>

#include "CVeskListCtrl.h"
#include "ServiceRecords.h"
#include "platform/Controls.h"

class CKorvixF7NewsListctrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixF7NewsListctrl)
 public:
  enum ENewsMode { eNewsDate = 0, eNewsDateWeekday = 1 };

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  BOOL PreTranslateMessage(MSG* message) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

  void SetNewsMode(ENewsMode mode) { m_eNewsMode = mode; }
  virtual void RegisterStockNews(UINT commodityId, int count);
  virtual void UnRegisterStockNews();
  void GetNewsDQData(std::deque<OrderType::SStockNews>& out) const { out = m_news; }
  int GetNewsInfo(OrderType::SStockNews& out) const;
  int GetNewsInfo(unsigned short, CString& date, CString& contentKey) const;
  static CString GetNewsIndexKeyString(const OrderType::SStockNews& news);
  int GetSelItemIndex() const { return m_nSelected; }
  void GetFocusIndexAndCount(int& count, int& selected) const;
  int GetNewsIsNewest(int which) const;
  virtual int MoveItem(int direction);
  virtual void SetSelIndexChange(int row, int notice, int remember);
  int GetUserClickedNews() const;
  int GetToolTipString(CString& out) const;
  void ReDrawHeader(UINT commodityId);
  // Scrolls as the owner's scroll bar beside the list was moved (a WM_VSCROLL code and position):
  // a dragged thumb brings its row into view, other codes go to the list as they are.
  void FollowBarScroll(UINT code, UINT position);
  void UpdateScrollBarPos();

  UINT GetRegistered() const { return m_uCommodity; }
  const CString& GetClickedKey() const { return m_strClickedKey; }
  CString GetCellText(int row, int column) const;
  CString GetHeaderText() const { return m_strHeader; }
  void SetHoveredRow(int row) { m_nHoverRow = row; }

 protected:
  afx_msg LRESULT OnKorvixStockNews(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnGetdispinfo(NMHDR* notify, LRESULT* result);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnToolNeedText(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void Notify(UINT message, WPARAM wParam, LPARAM lParam) const;

  int m_nSelected = -1;
  CWnd* m_pOwner = nullptr;
  UINT m_uCommodity = 0xFFFFFFFFu;
  CToolTipCtrl m_toolTip;
  int m_nHoverColumn = -1;
  int m_nHoverRow = -1;
  ENewsMode m_eNewsMode = eNewsDate;
  CString m_strClickedKey;
  int m_nTopRow = 0;
  std::deque<OrderType::SStockNews> m_news;
  CString m_strHeader;
};
