// CKorvixNewsStock: the stock news list: the news items of one commodity as the data library
// delivers them (the whole list each time), with a keyword filter and a show-content switch, in
// the look of the news list. Picks are reported to the panel, which hands the item to the stock
// news content view. UI thread; a child of its panel; its subscription ends with its window.
#pragma once

#include <deque>

#include "NewsListHolder.h"
#include "CKorvixListCtrlFoStockNews.h"
#include "platform/CString.h"

class CKorvixNewsStock : public NewsListHolder {
  DECLARE_DYNCREATE(CKorvixNewsStock)
 public:
  static constexpr size_t kTitlePrefixBytes = 12;

  CKorvixNewsStock();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetStockSymbol(UINT commodityId, int row);
  void SetTitleName(const CString& prefix, const CString& name);
  const CString& GetTitleName() const { return m_strTitle; }
  void ChangeNewsIndex(int row);
  void SetIsShowDetail(int on);
  const CString& GetNewsStockDate() const { return m_strDate; }
  const CString& GetNewsStockSEQ() const { return m_strSerial; }
  const CString& GetNewsStockTitle() const { return m_strPickedTitle; }
  const CString& GetNewsStockTime() const { return m_strTime; }
  unsigned short GetNewsMarketType() const { return m_nSource; }
  int GetNewsSelIndex() const { return m_nPickedRow; }
  int GetNewsTotal() const { return m_nTotal; }
  int GetClickedSerialNo() const { return -1; }
  int GetFocusRow() const { return m_nFocusRow; }
  CKorvixListCtrlFoStockNews& GetList() { return m_list; }
  // The first bytes of a text as Big5 counts them, never ending inside a character.
  static CString CutToBig5Bytes(const CString& text, size_t bytes);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  LRESULT OnStockNews(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void OnSearchChange();
  void ShowItems(const std::deque<OrderType::SStockNews>& items);

  CKorvixListCtrlFoStockNews m_list;
  UINT m_nCommodity = 0xFFFFFFFFu;
  std::deque<OrderType::SStockNews> m_received;
  int m_bKeyword = 0;
  CString m_strKeyword;
  int m_nFocusRow = -1;
  CString m_strDate, m_strSerial, m_strPickedTitle, m_strTime;
  unsigned short m_nSource = 0;
  int m_nPickedRow = 0;
  int m_nTotal = 0;
  CString m_strTitle;
  int m_nShowDetail = 1;
};
