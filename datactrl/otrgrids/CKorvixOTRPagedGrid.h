// CKorvixOTRPagedGrid: the paging layer both account report grid lines share when shown a page at a
// time: the report keeps its records, the grid shows one page of them, keeps the selected item with
// its cursor line, follows the panel's skin scroll bar and turns symbol and quantity cells into
// links. Over CKorvixOTRListCtrl and CKorvixOTRListCtrlEx only (built for those two in its source);
// the paged grids add what differs. UI thread; a member of its report.
#pragma once

#include "OTRPagingEngine.h"
#include "VeskFieldsClass.h"

struct _FIELDINDIRECT;

class CKorvixSkinScrollBar;

template <class TList>
class CKorvixOTRPagedGrid : public TList, private IOTRPageHooks {
 public:
  explicit CKorvixOTRPagedGrid(const SOTRPagingStyle& style);

  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  CString GetExportItemText(int item, int column) override;
  // The text a cell shows, as OnGetDisplayInfo gives it.
  CString DisplayText(UINT item, UINT column);
  int GetExportItemCout() override { return m_paging.GetDMTotalItemCount(); }
  BOOL Kor_MoveToPriorPage() override { return m_paging.MoveToPriorPage(); }
  BOOL Kor_MoveToNextPage() override { return m_paging.MoveToNextPage(); }
  BOOL Kor_MoveToFirstPage() override { return m_paging.MoveToFirstPage(); }
  BOOL Kor_MoveToLastPage() override { return m_paging.MoveToLastPage(); }
  BOOL Kor_MoveToPriorItem() override { return m_paging.MoveToPriorItem(); }
  BOOL Kor_MoveToNextItem() override { return m_paging.MoveToNextItem(); }

  virtual BOOL GetIsColAcceptMouseClick(int column) { return column == m_paging.m_nLinkColumn; }
  virtual BOOL GetIsMouseClickOrderType(int column) { return column == m_paging.m_nOrderTypeColumn; }
  virtual BOOL GetIsMouseClickMarginPurchase(int column) { return column == m_paging.m_nMarginPurchaseColumn; }
  virtual BOOL GetIsMouseClickShortSale(int column) { return column == m_paging.m_nShortSaleColumn; }
  virtual BOOL GetIsMouseClickQTY(int column) { return column == m_paging.m_nQuantityColumn; }
  virtual void SaveLastCommodity();
  virtual UINT GetCurrentCommodityID() const { return COTRPagingEngine::kNoCommodity; }
  virtual int GetTotalPage() { return m_paging.GetTotalPage(); }
  virtual int GetCurPage() { return m_paging.GetCurPage(); }
  virtual CString GetStockSymbol(int) { return CString(); }
  virtual CString GetOrderTypeName(int, int) { return CString(); }
  virtual void SetSelectedItemByFirstIn() {}
  virtual void OnLvnItemchanged(NMHDR* notify, LRESULT* result);

  // ---- paging and selection ----
  void SetDMItemCount(int count) { m_paging.SetDMItemCount(count); }
  void SetUnpagedItemCount(int count, DWORD flags) { m_paging.SetUnpagedItemCount(count, flags); }
  unsigned short GetDMPerPageBlockCount() const { return m_paging.GetDMPerPageBlockCount(); }
  unsigned short GetDMPerBlockColumnCount() const { return m_paging.GetDMPerBlockColumnCount(); }
  int GetDMTotalItemCount() const { return m_paging.GetDMTotalItemCount(); }
  int GetDMTotalPageCount() const { return m_paging.GetDMTotalPageCount(); }
  int GetDMPageItemCount() const { return m_paging.GetDMPageItemCount(); }
  int GetPerPageRowCount() const { return m_paging.GetPerPageRowCount(); }
  int GetDMCurrentPageNo() const { return m_paging.GetDMCurrentPageNo(); }
  int GetDMCurrentSelectItemNo() const { return m_paging.GetDMCurrentSelectItemNo(); }
  int SetDMCurrentSelectItemNo(int item) { return m_paging.SetDMCurrentSelectItemNo(item); }
  void SetFocusLineInFirstItem() { m_paging.SetFocusLineInFirstItem(); }
  int GetCurrentPageFirstItemNo(BOOL useScrollBar) const { return m_paging.GetCurrentPageFirstItemNo(useScrollBar); }
  int GetDMCurrentPageFirstItemNo() const { return m_paging.GetDMCurrentPageFirstItemNo(); }
  void SetCurPage(int value) { m_paging.SetCurPage(value); }
  int MovePage(int request) { return m_paging.MovePage(request); }
  void SetScrollBarVPointer(CKorvixSkinScrollBar* bar);
  void SetScrollBarPos(int total, int first, int perPage) { m_paging.SetScrollBarPos(total, first, perPage); }

  // ---- links and tool tip ----
  void SetCanMouseClickLinkCol(int column) { m_paging.m_nLinkColumn = column; }
  void SetCanMouseClickLinkOrderType(int column) { m_paging.m_nOrderTypeColumn = column; }
  void SetCanMouseClickLinkMarginPurchase(int column) { m_paging.m_nMarginPurchaseColumn = column; }
  void SetCanMouseClickLinkShortSale(int column) { m_paging.m_nShortSaleColumn = column; }
  void SetCanMouseClickLinkQTY(int column) { m_paging.m_nQuantityColumn = column; }
  void SetCursorFieldPos(int column) { m_paging.m_nCursorFieldPos = column; }
  void SetMouseItemRowCol(int item, int column) {
    m_paging.m_nMouseItem = item;
    m_paging.m_nMouseColumn = column;
  }
  void GetMouseItemRowCol(int& item, int& column) const {
    item = m_paging.m_nMouseItem;
    column = m_paging.m_nMouseColumn;
  }
  void SetToolTipString(const CString& text) { m_paging.m_strToolTip = text; }
  const CString& GetToolTipString() const { return m_paging.m_strToolTip; }
  void SetSymbolFromLocalSetting(const CString& symbol) { m_strLocalSymbol = symbol; }
  CString GetSymbolFromLocalSetting() const { return m_strLocalSymbol; }
  void DrawMouseMoveLine(int listRow) { m_paging.DrawMouseMoveLine(listRow); }
  CRect GetColAcceptMouseClickRect(int listRow, int column) { return m_paging.GetColAcceptMouseClickRect(listRow, column); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnNMclk(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMDblclk(NMHDR* notify, LRESULT* result);
  afx_msg void OnItemChangedReflect(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  COTRPagingEngine m_paging;
  CString m_strLocalSymbol;

 private:
  // The hooks where the two grid lines differ are answered by the paged grids themselves.
  void PageSaveLastCommodity() override { SaveLastCommodity(); }
  UINT PageCurrentCommodityID() override { return GetCurrentCommodityID(); }
  CString PageStockSymbol(int item) override { return GetStockSymbol(item); }
  CString PageOrderTypeName(int item, int column) override { return GetOrderTypeName(item, column); }
  BOOL PageIsSymbolLink(int column) override { return GetIsColAcceptMouseClick(column); }
  BOOL PageIsOrderTypeLink(int column) override { return GetIsMouseClickOrderType(column); }
  BOOL PageIsQuantityLink(int column) override {
    return GetIsMouseClickQTY(column) || GetIsMouseClickMarginPurchase(column) || GetIsMouseClickShortSale(column);
  }
  bool PageShowsGridLine() override { return this->m_bShowGridLine != FALSE; }
};
