// CKorvixOTRListCtrlEx: the second account report grid line, under the live stock order and trade
// reports. It carries the same column machinery as CKorvixOTRListCtrl (its own catalogue and type
// numbering) and adds header-click sorting support with a sort mark, header dragging of the float
// columns behind a number of protected ones, width memory in freeze mode, row selection by click and
// by Up and Down, and a header font fitted to every caption. UI thread; a member of its report.
#pragma once

#include <cstdint>
#include <deque>

#include "CLineFont.h"
#include "CVeskListCtrl.h"
#include "OTRColumnModel.h"

class CScrollBar;

class CKorvixOTRListCtrlEx : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixOTRListCtrlEx)
 public:
  using SColumn = SOTRColumn;
  // The field a column shows, by this grid's own numbering; 0 for none.
  enum EOTRFieldType : int { eOTRFieldNone = 0 };
  enum EOTRDisplayType : int { eOTRDisplayNormal = 0, eOTRDisplaySmall = 1 };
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
  ~CKorvixOTRListCtrlEx() override;

  void SetFitColumnLength(const std::deque<int>& lengths) override;
  BOOL ExportToExcel(const CString& name, const CString& title) override;
  BOOL AdjustColumnWidth() override;
  CString GetExportItemText(int row, int column) override;

  virtual int GetExportItemCout();
  virtual BOOL Kor_MoveToPriorPage();
  virtual BOOL Kor_MoveToNextPage();
  virtual BOOL Kor_MoveToFirstPage();
  virtual BOOL Kor_MoveToLastPage();
  virtual BOOL Kor_MoveToPriorItem();
  virtual BOOL Kor_MoveToNextItem();
  virtual BOOL Kor_MoveToFirstItem();
  virtual BOOL Kor_MoveToLastItem();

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
  void SetOTRDisplayType(EOTRDisplayType type) { m_columns.m_nDisplayType = type; }
  void EnableFreezeColumn(BOOL on) { m_columns.m_bFreeze = on; }
  void BindHScroll(CScrollBar* bar) { m_columns.m_pHScroll = bar; }
  void SetRepublicYear(BOOL on) { m_columns.m_bRepublicYear = on; }
  void SetOTRRowHeightPending(int pixels) { m_nOTRRowHeightPending = pixels; }
  void SetFixedColumnSize(unsigned count);
  CFont* GetUseFont() const { return m_pUseFont; }
  CScrollBar* GetHorzScrollBar() const { return m_columns.m_pHScroll; }
  int GetCurMoveItem() const { return m_columns.m_nFirstFloat; }
  int GetHorzScrollPos() const { return m_columns.GetHorzScrollPos(); }
  void SetHorzScrollPos(int position) { m_columns.SetHorzScrollPos(position); }
  int GetFixedColumnCount() const { return static_cast<int>(m_columns.m_fixedColumns.size()); }
  int GetFloatColumnCount() const { return static_cast<int>(m_columns.m_floatColumns.size()); }
  void GetFixedColumns(std::deque<SColumn>* list) const { m_columns.GetFixedColumns(list); }
  void GetColumnsName(std::deque<CString>& captions) const { m_columns.GetColumnsName(captions); }
  void ResetMeasureItem() { DoMeasureItem(); }

  // ---- columns ----
  void InitDefaultColumn(const std::deque<SColumn>& columns) { m_columns.InitDefaultColumn(columns, 1); }
  void SetDefaultColumn() { m_columns.SetDefaultColumn(); }
  void SetDefaultColumnWidth() { m_columns.SetDefaultColumnWidth(); }
  void SetUserColumn(const std::deque<CString>& keys) { m_columns.SetUserColumn(keys); }
  void GetUserColumn(std::deque<CString>& keys) const { m_columns.GetUserColumn(keys); }
  void SetUserColumnWidth(const std::deque<int>& units) { m_columns.SetUserColumnWidth(units); }
  void GetUserColumnUnit(std::deque<int>& units) const { m_columns.GetUserColumnUnit(units); }
  void ResetColumnWidth() { m_columns.ResetColumnWidth(); }
  EOTRFieldType GetSubItemOTRType(int column) const {
    return static_cast<EOTRFieldType>(m_columns.GetSubItemOTRType(column));
  }
  void ReSizeFieldWidthAndFont();

  // ---- freeze mode ----
  void SetColumns(const std::deque<SColumn>& fixed, const std::deque<SColumn>& floats) {
    m_columns.SetColumns(fixed, floats);
  }
  void GetFloatColumns(std::deque<SColumn>* list) const { m_columns.GetFloatColumns(list); }
  void ResetHeaderData() { m_columns.ResetHeaderData(); }
  void LeftScroll(int count) { m_columns.LeftScroll(count); }
  void RightScroll(int count) { m_columns.RightScroll(count); }
  void SetScrollSize(int width) { m_columns.SetScrollSize(width); }
  int GetScrollPositionCount() const { return m_columns.m_nScrollPositionCount; }

  // ---- saving strings ----
  CString GetColumnNameSavingString() const { return m_columns.GetColumnNameSavingString(); }
  CString GetColumnuUnitSavingString() { return m_columns.GetColumnuUnitSavingString(); }
  static void ComposeNameSavingString(const std::deque<SColumn>& columns, CString& text) {
    COTRColumnModel::ComposeNameSavingString(columns, text);
  }
  static void ComposeUnitSavingString(const std::deque<SColumn>& columns, CString& text) {
    COTRColumnModel::ComposeUnitSavingString(columns, text);
  }
  static BOOL DisposeColumnSavingString(const CString& names, const CString& units, std::deque<SColumn>& columns) {
    return COTRColumnModel::DisposeColumnSavingString(names, units, columns);
  }
  static void DisposeUserColumnUnitString(const CString& text, std::deque<int>& units) {
    COTRColumnModel::DisposeUserColumnUnitString(text, units);
  }
  static void DisposeUserColumnsString(const CString& text, std::deque<CString>& keys) {
    COTRColumnModel::DisposeUserColumnsString(text, keys);
  }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEnddrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnBegintrack(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEndtrack(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanged(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanging(NMHDR* notify, LRESULT* result);
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMDblclk(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnItemchanged(NMHDR* notify, LRESULT* result);

 protected:
  void InitColumnPair() { m_columns.InitColumnPair(); }
  void InitColumnTypePair() { m_columns.InitColumnTypePair(); }
  CString GetFieldName(const CString& key) const { return m_columns.GetFieldName(key); }
  CString GetFieldEName(const CString& caption) const { return m_columns.GetFieldEName(caption); }
  EOTRFieldType GetOTRFieldType(const CString& key) const {
    return static_cast<EOTRFieldType>(m_columns.GetOTRFieldType(key));
  }
  void TransferOrder() { m_columns.TransferOrder(); }
  void SetSortedType(EFieldSortType type) { m_nSortedType = type; }
  EFieldSortType GetSortedType() const { return m_nSortedType; }
  int CalcFitScrollSize(int width) const { return m_columns.CalcFitScrollSize(width); }
  CString GetFreezeColumnName(int position) const { return m_columns.GetFreezeColumnName(position); }
  CString GetFreezeColumnEName(int position) const { return m_columns.GetFreezeColumnEName(position); }
  void SetColumnSortedSign(unsigned column);
  void ClearColumnSortedSign();
  void SetSelIndexChange(int index);
  CString GetExportContent();
  CString GetExportContent_FreezeColumn();
  BOOL IsDateField(int position) const { return m_columns.IsDateField(position); }
  BOOL IsStringField(int position) const { return m_columns.IsStringField(position); }

  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColumnChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont m_lineFont;
  CFont* m_pUseFont = nullptr;
  COTRColumnModel m_columns;
  EFieldSortType m_nSortedType = eSortNone;
  int m_nOTRRowHeightPending = -2;
  unsigned m_nFixedColumnSize = 0;
  int m_nSelIndex = -1;
  int m_nSortedColumn = -1;
  int m_nSortKeyKind = 0;
  std::deque<SNeedSortData> m_sortData;

 private:
  COTRColumnModel::CellText ExportCell();
};
