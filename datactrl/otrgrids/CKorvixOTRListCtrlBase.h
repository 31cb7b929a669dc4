// CKorvixOTRListCtrlBase: what the two account report grid lines (CKorvixOTRListCtrl and
// CKorvixOTRListCtrlEx) have in common: the column model over their own catalogue, the line font,
// freeze-mode scrolling under the panel's bar, the export of what the grid shows, the column-set
// saving strings and the list moves. Each line fits its font to its headers its own way. UI
// thread; a member of its report window; the bound scroll bar belongs to the panel and is only
// forgotten.
#pragma once

#include <cstdint>
#include <deque>

#include "CLineFont.h"
#include "CVeskListCtrl.h"
#include "OTRColumnModel.h"

class CScrollBar;

class CKorvixOTRListCtrlBase : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixOTRListCtrlBase)
 public:
  using SColumn = SOTRColumn;
  // The field a column shows, by the grid's catalogue numbering; 0 for none.
  enum EOTRFieldType : int { eOTRFieldNone = 0 };
  enum EOTRDisplayType : int { eOTRDisplayNormal = 0, eOTRDisplaySmall = 1 };

  explicit CKorvixOTRListCtrlBase(const SOTRCatalogue& catalogue);
  ~CKorvixOTRListCtrlBase() override;

  // ---- overrides of the list base ----
  void SetFitColumnLength(const std::deque<int>& lengths) override;
  BOOL ExportToExcel(const CString& name, const CString& title) override;
  BOOL AdjustColumnWidth() override;
  CString GetExportItemText(int row, int column) override;

  // ---- paging and item moves, replaced by the paged grids ----
  virtual int GetExportItemCout();
  virtual BOOL Kor_MoveToPriorPage();
  virtual BOOL Kor_MoveToNextPage();
  virtual BOOL Kor_MoveToFirstPage();
  virtual BOOL Kor_MoveToLastPage();
  virtual BOOL Kor_MoveToPriorItem();
  virtual BOOL Kor_MoveToNextItem();
  virtual BOOL Kor_MoveToFirstItem();
  virtual BOOL Kor_MoveToLastItem();

  // ---- plain accessors ----
  void SetOTRDisplayType(EOTRDisplayType type) { m_columns.m_nDisplayType = type; }
  void EnableFreezeColumn(BOOL on) { m_columns.m_bFreeze = on; }
  void BindHScroll(CScrollBar* bar) { m_columns.m_pHScroll = bar; }
  void SetOTRRowHeightPending(int pixels) { m_nOTRRowHeightPending = pixels; }
  void SetRepublicYear(BOOL on) { m_columns.m_bRepublicYear = on; }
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

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnHdnBegintrack(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEndtrack(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanging(NMHDR* notify, LRESULT* result);

 protected:
  // ---- catalogue ----
  void InitColumnPair() { m_columns.InitColumnPair(); }
  void InitColumnTypePair() { m_columns.InitColumnTypePair(); }
  CString GetFieldName(const CString& key) const { return m_columns.GetFieldName(key); }
  CString GetFieldEName(const CString& caption) const { return m_columns.GetFieldEName(caption); }
  EOTRFieldType GetOTRFieldType(const CString& key) const {
    return static_cast<EOTRFieldType>(m_columns.GetOTRFieldType(key));
  }
  void TransferOrder() { m_columns.TransferOrder(); }
  int CalcFitScrollSize(int width) const { return m_columns.CalcFitScrollSize(width); }
  CString GetFreezeColumnName(int position) const { return m_columns.GetFreezeColumnName(position); }
  CString GetFreezeColumnEName(int position) const { return m_columns.GetFreezeColumnEName(position); }
  CString GetExportContent();
  CString GetExportContent_FreezeColumn();
  BOOL IsDateField(int position) const { return m_columns.IsDateField(position); }
  BOOL IsStringField(int position) const { return m_columns.IsStringField(position); }

  // The list's own creation, then the palette's header and cursor colours and the row font of the level.
  int CreateWithRowFont(LPCREATESTRUCT create, unsigned fontLevel);
  // Fits the font to the headers after a size or column change, each grid line its own way.
  virtual void ReSizeFieldWidthAndFont() {}
  static int FontHeightOf(CFont* font);
  static COLORREF OTRPaletteColor(uint32_t index);
  static COLORREF OTRLayoutColor(uint32_t index);

  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColumnChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont m_lineFont;
  CFont* m_pUseFont = nullptr;
  COTRColumnModel m_columns;
  int m_nOTRRowHeightPending = -2;

 private:
  COTRColumnModel::CellText ExportCell();
};
