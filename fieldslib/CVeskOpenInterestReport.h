// The recent daily history of one futures commodity as a table: date, prices, change, volume,
// open interest, its daily change and the difference of two changes. Rows are built once when
// the history feed delivers the daily bars; header clicks sort, Esc returns to newest first.
// UI thread; owned by the open-interest panel, ends with its window (unregistering then).
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CVeskListCtrl.h"

class CVeskOpenInterestReport : public CVeskListCtrl {
  DECLARE_DYNAMIC(CVeskOpenInterestReport)

 public:
  enum ETAFieldType {
    eDate = 0, eOpen = 1, eClose = 2, eHigh = 3, eLow = 4, eVolume = 5, eChange = 6, eOpenInterest = 7,
    eInterestDiff = 8, eOIDDiff = 9
  };
  enum EFieldSortType { eSortNone = 0, eSortAscending = 1, eSortDescending = 2 };
  struct SFieldColumn {
    ETAFieldType field;
    int width;  // characters
  };

  void InitFieldNamePair();
  const char* GetFieldNameString(ETAFieldType field) const;
  void CreateFieldColumn(const std::deque<SFieldColumn>& columns);
  void SetCommodity(unsigned commodityId);
  EFieldSortType GetSortedType() const { return m_eSortType; }
  void SetSortedType(EFieldSortType type) { m_eSortType = type; }
  void SortDataByColumn(ETAFieldType field, EFieldSortType type, std::deque<int>& range) const;
  BOOL AdjustColumnWidth() override { return FALSE; }
  void ResetMeasureItem() { DoMeasureItem(); }

  int GetDate(int item, unsigned char& year, unsigned char& month, unsigned char& day) const;
  int32_t GetOpenPrice(int item) const;
  int32_t GetClosePrice(int item) const;
  int32_t GetHighPrice(int item) const;
  int32_t GetLowPrice(int item) const;
  int32_t GetChangePrice(int item) const;
  int32_t GetVolumn(int item) const;
  int32_t GetOpenInterest(int item) const;
  int32_t GetInterestDiff(int item) const;
  int32_t GetOIDDiff(int item) const;

  unsigned GetCommodity() const { return m_commodityId; }
  int GetRowCount() const { return m_nRowCount; }
  CString GetCellText(int item, int column) const;

 protected:
  struct SRow {
    uint8_t year = 0, month = 0, day = 0;
    int32_t open = 0, high = 0, low = 0, close = 0;
    int32_t volume = 0, change = 0, openInterest = 0, interestDiff = 0, oidDiff = 0;
  };

  int IsDataValid(int item) const;
  void ClearColumnSortedSign();
  void SetColumnSortedSign(unsigned column);
  void SortListdata();
  void SortByDateWhenDataIn();
  void UpdateScrollBarPos();
  void RegisterHistoryDataTrigger(unsigned commodityId);
  void UnregisterHistoryDataTrigger();
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  // A page shows whole days only: the row the bottom edge would cut is left blank, and the
  // scroll bar brings it in whole.
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnHistoryDataIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLvnGetdispinfo(NMHDR* notify, LRESULT* result);
  afx_msg BOOL OnHdnItemclick(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

 private:
  const SRow* RowAt(int item) const;
  static int64_t KeyOf(const SRow& row, ETAFieldType field);
  void SetHeaderText(int column, CString text, int maxBytes);

  unsigned m_commodityId = 0xFFFFFFFFu;
  LONG m_dot = 0;
  BOOL m_bReceived = TRUE;
  int m_nRowCount = 0;
  std::deque<SRow> m_rows;
  std::deque<int> m_baseOrder;
  std::deque<int> m_shownOrder;
  std::map<ETAFieldType, CString> m_captions;
  std::deque<SFieldColumn> m_columns;
  int m_nSortedColumn = 0;
  EFieldSortType m_eSortType = eSortNone;
  int m_nLastTopIndex = 0;
};
