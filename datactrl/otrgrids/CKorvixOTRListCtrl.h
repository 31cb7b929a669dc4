// CKorvixOTRListCtrl: the owner-drawn list under the account reports (orders, trades, positions,
// change orders, trading logs). Columns are named by catalogue key and either stretched to the
// width by their units or split into fixed and float columns under a bound scroll bar; the font
// is fitted to one header caption; the grid exports what it shows and writes column-set strings.
// Reports derive from it and paint the cells. UI thread; a member of its report window; the bound
// scroll bar belongs to the panel and is only forgotten.
#pragma once

#include "CKorvixOTRListCtrlBase.h"

class CKorvixOTRListCtrl : public CKorvixOTRListCtrlBase {
  DECLARE_DYNAMIC(CKorvixOTRListCtrl)
 public:
  CKorvixOTRListCtrl();

  // ---- plain accessors ----
  void SetUseFont(CFont* font) { m_pUseFont = font; }
  unsigned short GetBlockCount() const { return m_columns.m_nBlockCount; }
  int GetDefaultColumnCount() const { return m_columns.m_nDefaultColumnCount; }

  // ---- columns ----
  void InitDefaultColumn(const std::deque<SColumn>& columns, int blockCount);

  // ---- fonts and drawing ----
  int GetUseFontHeight(int n) const;
  CFont* GetUseFont(int n);
  void SetFontBaseHeaderIndex(int index);
  void AdjustStockNameByFontSize(CDC* dc, const CString& text, const CRect& rect);
  void DrawTimeWithUnderLine(CDC* dc, const CString& text, int tailLength, CRect rect, UINT format, int level,
                             BOOL underline);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEnddrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanged(NMHDR* notify, LRESULT* result);

 protected:
  void SetSortedType(int type) { m_nSortedType = type; }
  int GetSortedType() const { return m_nSortedType; }
  void ClearColumnSortedSign() { m_columns.ClearColumnSortedSign(nullptr); }
  // Marks the sorted column of a report for its sort direction (1 ascending, 2 descending) in the
  // report's style; returns the sorted column afterwards.
  int WriteSortMark(int column, int sortedType, int sortedColumn,
                    const SOTRSortMarkStyle& style = kOTRSortMarkSortedColumnOnly) {
    return m_columns.WriteSortMark(column, sortedType, sortedColumn, style);
  }

  DECLARE_MESSAGE_MAP()

  int m_nSortedType = 0;
  int m_nFontBaseHeaderIndex = 0;

 private:
  void ReSizeFieldWidthAndFont() override;
};
