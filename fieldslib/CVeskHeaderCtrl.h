// The owner-painted column headers of the system's lists. CVeskHeaderCtrl paints background,
// captions (one or several lines), check boxes, a mouse-over highlight and grid lines, sizes its
// height from its font and offers the sort popup; CVeskColorfulHeaderCtrl adds per-column colours
// and captions and can hide the resize cursor. UI thread; owned by the list (or window) that
// subclasses or creates it; ends with its window.
#pragma once

#include <map>

#include "platform/Controls/ListCtrl.h"
#include "platform/Gdi.h"

class CVeskHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CVeskHeaderCtrl)
 public:
  static constexpr UINT kSortAscendingCommand = 10801;
  static constexpr UINT kSortDescendingCommand = 10802;
  static constexpr UINT kSortRestoreCommand = 10803;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Nonzero with `text` set when the item's caption is to be replaced.
  virtual BOOL ChangeHeaderText(int item, CString& text);
  virtual void FillItemBkColor(int item, CDC* dc, CRect rect);
  virtual void DrawItemTextColor(int item, CDC* dc);

  void SetBkColor(COLORREF colour);
  void SetTextColor(COLORREF colour);
  void SetGridLineColor(COLORREF colour);
  COLORREF GetBkColor() const { return m_crBk; }
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetGridLineColor() const { return m_crGridLine; }
  void SetTextStyle(UINT style) { m_uTextStyle = style; }
  UINT GetTextStyle() const { return m_uTextStyle; }
  void SetMultiLineNum(int lines) { m_nMultiLineNum = lines; }
  void SetExtraHeight(int pixels) { m_nExtraHeight = pixels; }
  void SetIsShowMouseMove(BOOL on) { m_bShowMouseMove = on; }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetHoveredItem() const { return m_nHoverItem; }
  // The item whose span holds the cursor's x position, or -1.
  int GetCursorItem() const;

  afx_msg LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam) { return OnInsertColumn(wParam, lParam); }

 protected:
  void PaintCheckItem(CDC* dc, const CRect& textRect, int image, int offset);
  COLORREF m_crBk = 0;
  COLORREF m_crText = RGB(255, 255, 255);

  afx_msg void OnCheckPopupMenu(UINT id);
  afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  HFONT m_hFont = nullptr;
  int m_nLineHeight = 0;
  int m_nCheckHalf = 6;
  UINT m_uTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  int m_nMultiLineNum = 1;
  int m_nExtraHeight = 0;
  COLORREF m_crGridLine = RGB(255, 255, 255);
  COLORREF m_crMouseOver = RGB(69, 69, 211);
  BOOL m_bTracking = FALSE;
  int m_nHoverItem = -1;
  BOOL m_bShowMouseMove = FALSE;
  int m_nPopupItem = -1;
};

class CVeskColorfulHeaderCtrl : public CVeskHeaderCtrl {
  DECLARE_DYNAMIC(CVeskColorfulHeaderCtrl)
 public:
  CVeskColorfulHeaderCtrl() = default;

  BOOL ChangeHeaderText(int item, CString& text) override;
  void FillItemBkColor(int item, CDC* dc, CRect rect) override;
  void DrawItemTextColor(int item, CDC* dc) override;

  void SetColumnBkColor(int column, COLORREF colour) { m_columnBk[column] = colour; }
  void SetColumnTextColor(int column, COLORREF colour) { m_columnText[column] = colour; }
  void RemoveColumnBKColor(int column) { m_columnBk.erase(column); }
  void RemoveColumnTextColor(int column) { m_columnText.erase(column); }
  void RemoveAllColumnBkColor() { m_columnBk.clear(); }
  void RemoveAllColumnTextColor() { m_columnText.clear(); }
  void ChangeColumnText(int column, const CString& text) { m_columnCaption[column] = text; }
  void SetLockedColWidth(int width) { m_nLockedColWidth = width; }
  int GetLockedColWidth() const { return m_nLockedColWidth; }

 protected:
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nLockedColWidth = 0;
  std::map<int, COLORREF> m_columnBk;
  std::map<int, COLORREF> m_columnText;
  std::map<int, CString> m_columnCaption;
};
