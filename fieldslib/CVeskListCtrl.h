// The owner-data, owner-drawn report list on which nearly every list of the system stands: it
// keeps no rows, asks its descendants for each cell and paints every row itself off-screen, with
// grid and cursor lines, the selected-row colours, an owner-painted header with check marks, the
// font's character units and the switches of column fitting. UI thread; created and owned by a
// window of a higher library; pens are released on WM_DESTROY, the header with the object.
#pragma once

#include <deque>
#include <map>

#include "CVeskHeaderCtrl.h"
#include "VeskFieldsClass.h"
#include "VeskModuleEvent.h"
#include "platform/Controls/ListCtrl.h"
#include "VeskViewMessages.h"
#include "VeskReportMessages.h"


class CVeskMemDC;

class CVeskListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CVeskListCtrl)
 public:
  // Sent to the main window by QuickCreateModule: find the frame holding a module / open it.
  static constexpr UINT kFindModuleFrameMessage = 24588;
  static constexpr UINT kOpenModuleFrameMessage = 24586;

  ~CVeskListCtrl() override;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  virtual void SetFitColumnLength(const std::deque<int>& lengths);
  // Writes the list as comma-separated Big5 text to a file the user picks on the desktop.
  virtual BOOL ExportToExcel(const CString& name, const CString& title);
  // The text a cell exports as; lists that build their texts themselves answer it.
  virtual CString GetExportItemText(int row, int column);
  virtual CString GetExportHeaderText(int column);
  virtual int CalcColumnPixelLength(int column);
  virtual void GetQuoteMaxStrLen(CDC* dc, int column, int& maxWidth);
  virtual BOOL AdjustColumnWidth();
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id);
  virtual void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell);
  virtual void InitPen();
  virtual void InitFont();
  virtual void OnVItemPrepair(UINT item, UINT action, LPARAM& data);
  virtual void OnVItemUnPrepair(UINT item, UINT action, LPARAM& data);
  virtual void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data);
  virtual void PreDrawItem(CDC* dc, UINT item, UINT action, RECT* rowRect);
  virtual void PostDrawItem(CDC* dc, UINT item, UINT action, RECT* rowRect);
  virtual void DrawCursorLine(CVeskMemDC& dc, int item, CRect cellRect, CRect itemRect, CRect rowRect);
  // The grid's line on a cell's right edge, in the grid pen when there is one.
  void DrawCellGridLine(CDC& dc, const CRect& cell);
  // The grid's lines above and below a row, across the whole client width.
  static void DrawRowGridLines(CDC& dc, const CRect& rowRect, const CRect& itemRect);

  // One owner-drawn row on its way through DrawItem: the client DC, the row widened to the
  // client's right edge, and what the prepare hooks carry.
  struct SDrawnRow {
    const DRAWITEMSTRUCT& draw;
    UINT item;
    UINT action;
    LPARAM data = 0;
    CDC* client = nullptr;
    CRect clientRect;
    CRect itemRect;
    CRect rowRect;
  };
  // Stretches the row before it is clipped to it.
  virtual void AdjustRowRect(SDrawnRow& row);
  // Paints the row inside its clip, between PreDrawItem and PostDrawItem.
  virtual void PaintRow(SDrawnRow& row);

  void ShowSelectedText(BOOL on) { m_bShowSelectedText = on; }
  void ShowSelectedBk(BOOL on) { m_bShowSelectedBk = on; }
  void ShowCursor(BOOL on) { m_bShowCursor = on; }
  void ShowGridLine(BOOL on) { m_bShowGridLine = on; }
  void SetSelectedBkColor(COLORREF colour) { m_crSelectedBk = colour; }
  void SetSelectedTextColor(COLORREF colour) { m_crSelectedText = colour; }
  void SetCursorColor(COLORREF colour);
  void SetGridLineColor(COLORREF colour);
  COLORREF GetCursorColor() const { return m_crCursor; }
  COLORREF GetGridLineColor() const { return m_crGridLine; }
  void SetHeaderBkColor(COLORREF colour);
  void SetHeaderTextColor(COLORREF colour);
  void SetHeaderGridLineColor(COLORREF colour);
  void SetHeaderExtraHeight(int pixels) { m_header.SetExtraHeight(pixels); }
  void SetLockedColWidth(int width);
  // The fixed column width: 0 lets the user resize the columns and the fitting run; any other
  // width holds every column as it is.
  void SetFixedColumnWidth(int width) { m_nFixedColumnWidth = width; }
  int GetFixedColumnWidth() const { return m_nFixedColumnWidth; }
  bool ColumnWidthsFixed() const { return m_nFixedColumnWidth != 0; }
  void EnableAutoColumneSize(BOOL on) { m_bAutoColumnSize = on; }
  void SetFromQuote(BOOL on) { m_bFromQuote = on; }
  void SetIsAutoAdjustRowTopRect(BOOL on) { m_bAutoAdjustRowTop = on; }
  void EnableHScrollAction(BOOL on) { m_bHScrollAction = on; }
  void SetCurrentMoveColumn(int column) { m_nCurrentMoveColumn = column; }
  BOOL EnableFixedFontWidthItemChanging(BOOL on);
  BOOL SetRowHeightPending(int pixels, BOOL now);
  void SetCursorColumn(int column);
  int GetColumnCount() const;
  void SetSelectedItem(int row);
  BOOL MovePageToItem(int row);
  void ReplaceFont(CFont* font);
  void DoMeasureItem();
  void RemoveHeaderDragDropStyle();
  void AddHeaderDragDropStyle();
  void AddHeaderCheckItem(int column, int state, int lastFixed);
  void SetHeaderCheckItemStatus(int column, int state);
  int SetHeaderCheckItemStatus(int column);
  int GetHeaderCheckItemStatus(int column) const;
  void QuickCreateModule(WORD moduleId, UINT commodityId);
  void SetFitCloumnIncreaseLength(int characters) { m_nFitIncreaseLength = characters; }
  int CalcColumnFitLength(int column);
  BOOL SetFitColumnWidth(const std::deque<int>* lengths);
  BOOL CalColumnWidth(std::deque<int>& widths);
  // The export text in UTF-8: optional title line, captions in display order, then every row.
  CString BuildExportText(const CString& title);
  // The export with its own proposed file name: a format of desktop folder, date and name.
  BOOL ExportToCsvFile(const char* pathFormat, const CString& name, const CString& title);
  // The export's file steps for a text built elsewhere (UTF-8, written as Big5).
  BOOL ExportTextToCsvFile(const char* pathFormat, const CString& name, const CString& text);

  CFont* GetFont() const { return m_pFont; }
  int GetSelectedItem() const { return m_nSelectedItem; }
  int GetCursorColumn() const { return m_nCursorColumn; }
  int GetRowHeightPending() const { return m_nRowHeightPending; }
  BOOL GetCursorState() const { return m_bShowCursor; }
  BOOL IsAutoColumnSizeEnabled() const { return m_bAutoColumnSize; }
  BOOL IsHScrollActionEnabled() const { return m_bHScrollAction; }
  BOOL IsEnabledFixedFontWidthItemChanging() const { return m_bFixedFontWidthItemChanging; }
  int GetCurFontWidth() const { return m_nFontWidth; }
  int GetCurFontHeight() const { return m_nFontHeight; }
  CVeskColorfulHeaderCtrl& GetVeskHeader() { return m_header; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure);
  void LoadColours(uint32_t group);
  // Empty when the list has no header yet.
  CString HeaderCaption(int column) const;

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnHdnDividerdblclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanging(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg void OnNcPaint();
  DECLARE_MESSAGE_MAP()

  BOOL m_bHScrollAction = TRUE;
  BOOL m_bShowCursor = TRUE;
  BOOL m_bShowGridLine = TRUE;
  BOOL m_bShowSelectedBk = FALSE;
  BOOL m_bShowSelectedText = FALSE;
  int m_nFixedColumnWidth = 0;
  CPen* m_pCursorPen = nullptr;
  CPen* m_pGridPen = nullptr;
  COLORREF m_crCursor = 0;
  COLORREF m_crGridLine = 0;
  COLORREF m_crSelectedBk = 0;
  COLORREF m_crSelectedText = 0;
  BOOL m_bAutoColumnSize = FALSE;
  CVeskColorfulHeaderCtrl m_header;
  std::deque<int> m_fitColumnLength;
  int m_nFitIncreaseLength = 0;
  BOOL m_bFromQuote = TRUE;
  BOOL m_bAutoAdjustRowTop = TRUE;
  BOOL m_bFixedFontWidthItemChanging = TRUE;
  int m_nLockedColWidth = 0;
  int m_nRowHeightPending = 0;
  int m_nCursorColumn = -1;
  int m_nCurrentMoveColumn = 0;
  int m_nLastFixedCheckColumn = -1;
  std::map<int, int> m_checkItems;
  CFont* m_pFont = nullptr;
  int m_nFontWidth = 0;
  int m_nFontHeight = 0;
  int m_nSelectedItem = -1;

 private:
  // A solid pen of `colour` in place of `pen` (unless it is one already), and a repaint.
  void ChangePenColor(CPen*& pen, COLORREF& current, COLORREF colour);
  int CheckKey(int column) const;
  void WriteCheckHeaderItem(int column, int state);
};
