// CKorvixListCtrlFoStockNews: the virtual report list of the stock news list: a copy of the
// commodity's news items in display order and the fields of the item picked last. UI thread; a
// child of its CKorvixNewsStock.
#pragma once

#include <deque>

#include "CKorvixNewsReportList.h"
#include "ServiceRecords.h"
#include "platform/CString.h"

// The serial text right-aligned in `width` places with leading zeros.
CString ZeroPadded(const CString& text, int width);

class CKorvixListCtrlFoStockNews : public CKorvixNewsReportList {
  DECLARE_DYNAMIC(CKorvixListCtrlFoStockNews)
 public:
  enum EColumn : int { eColDate = 0, eColTime, eColSerial, eColSource, eColTitle, eColumnCount };

  CKorvixListCtrlFoStockNews();

  void SetKorvixNews(const std::deque<OrderType::SStockNews>& items) { m_items = items; }
  const std::deque<OrderType::SStockNews>& GetItems() const { return m_items; }
  void SetSelIndexChange(int row, int flag) override;
  const CString& GetNewsDate() const { return m_strDate; }
  const CString& GetNewsConnet() const { return m_strSerial; }
  const CString& GetNewsTitle() const { return m_strTitle; }
  const CString& GetNewsTime() const { return m_strTime; }
  unsigned short GetNewsMarketType() const { return m_nSource; }
  CString GetCellText(int row, int column) const;
  // "時報", "財訊", "其他" for 34, 54, 1298; "-" for any other source.
  static CString SourceName(unsigned short source);

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  bool HoldsRows() const override { return !m_items.empty(); }
  void OnRowSelected(int row) override;

 private:
  // Keeps a picked row's fields, which the owner reads at once, and tells the owner.
  void ReportPicked(int row, WPARAM flag);

  std::deque<OrderType::SStockNews> m_items;
  unsigned short m_nSource = 0;
  CString m_strDate, m_strSerial, m_strTitle, m_strTime;
};
