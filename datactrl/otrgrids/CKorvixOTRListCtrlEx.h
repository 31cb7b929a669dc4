// CKorvixOTRListCtrlEx: the second account report grid line, under the live stock order and trade
// reports. It carries the same column machinery as CKorvixOTRListCtrl (its own catalogue and type
// numbering) and adds header-click sorting support with a sort mark, header dragging of the float
// columns behind a number of protected ones, width memory in freeze mode, row selection by click and
// by Up and Down, and a header font fitted to every caption. UI thread; a member of its report.
#pragma once

#include "CKorvixOTRListCtrlBase.h"

class CKorvixOTRListCtrlEx : public CKorvixOTRListCtrlBase {
  DECLARE_DYNAMIC(CKorvixOTRListCtrlEx)
 public:
  enum EFieldSortType : int { eSortNone = 0, eSortAscending = 1, eSortDescending = 2 };
  // One report row's sort key; one fill operation writes the row and one key.
  struct SNeedSortData {
    int nRow = 0;
    CString strKey;
    long lKey = 0;
    int64_t llKey = 0;
    char cKey = 0;
    double dKey = 0;
  };

  CKorvixOTRListCtrlEx();

  // ---- sort data ----
  void AddSortDataByString(int row, const CString& text, SNeedSortData& record);
  void AddSortDataByLong(int row, long value, SNeedSortData& record);
  void AddSortDataByLLong(int row, int64_t value, SNeedSortData& record);
  void AddSortDataByChar(int row, char value, SNeedSortData& record);
  int GetSortKeyKind() const { return m_nSortKeyKind; }
  std::deque<SNeedSortData>& GetSortData() { return m_sortData; }
  int GetSortedColumn() const { return m_nSortedColumn; }
  int GetSelIndex() const { return m_nSelIndex; }
  unsigned GetFixedColumnSize() const { return m_nFixedColumnSize; }

  // ---- plain accessors ----
  void SetFixedColumnSize(unsigned count);
  CFont* GetUseFont() const { return m_pUseFont; }

  // ---- columns ----
  void InitDefaultColumn(const std::deque<SColumn>& columns) { m_columns.InitDefaultColumn(columns, 1); }
  void ReSizeFieldWidthAndFont() override;

  // ---- saving strings ----
  static void DisposeUserColumnsString(const CString& text, std::deque<CString>& keys) {
    COTRColumnModel::DisposeUserColumnsString(text, keys);
  }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEnddrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanged(NMHDR* notify, LRESULT* result);
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMDblclk(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnItemchanged(NMHDR* notify, LRESULT* result);

 protected:
  void SetSortedType(EFieldSortType type) { m_nSortedType = type; }
  EFieldSortType GetSortedType() const { return m_nSortedType; }
  void SetColumnSortedSign(unsigned column);
  void ClearColumnSortedSign();
  void SetSelIndexChange(int index);

  DECLARE_MESSAGE_MAP()

  EFieldSortType m_nSortedType = eSortNone;
  unsigned m_nFixedColumnSize = 0;
  int m_nSelIndex = -1;
  int m_nSortedColumn = -1;
  int m_nSortKeyKind = 0;
  std::deque<SNeedSortData> m_sortData;
};
