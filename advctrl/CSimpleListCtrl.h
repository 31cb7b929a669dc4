// Owner-drawn report list whose cells are self-drawing sub-items (texts or two-value bars), with
// a translucent selection tint, its own grid lines, sorting through the sub-items, width-to-fit
// on a divider double click and batched redraws while the items are locked.
#pragma once

#include <set>
#include <vector>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

// One cell's content, drawing itself into the cell rectangle. UI thread; owned by the list it is
// given to (while the list deletes its items) or by the caller; made and ended by the factory.
class CSimpleListCtrlSubItem : public CObject {
  DECLARE_DYNAMIC(CSimpleListCtrlSubItem)

 public:
  CSimpleListCtrlSubItem(COLORREF crFg, COLORREF crBk) : m_crFg(crFg), m_crBk(crBk) {}
  ~CSimpleListCtrlSubItem() override = default;

  virtual void OnDraw(CDC* pDC, CRect& rect) const = 0;
  virtual int GetCharCount() const { return -1; }
  virtual int Compare(const CSimpleListCtrlSubItem* other) const = 0;

  void SetFgColor(COLORREF color) { m_crFg = color; }
  COLORREF GetFgColor() const { return m_crFg; }
  void SetBkColor(COLORREF color) { m_crBk = color; }
  COLORREF GetBkColor() const { return m_crBk; }
  void SetColor(COLORREF crFg, COLORREF crBk) {
    m_crFg = crFg;
    m_crBk = crBk;
  }

 protected:
  BOOL IsSetFgColor() const { return m_crFg <= 0xFFFFFF; }
  BOOL IsSetBkColor() const { return m_crBk <= 0xFFFFFF; }
  // Fills the cell with the background colour when set; returns the DC's colours to restore.
  void PrepareCell(CDC* pDC, const CRect& rect, COLORREF& oldText, COLORREF& oldBk) const;

  COLORREF m_crFg;
  COLORREF m_crBk;
};

// What the text and bar cells share: an optional text, drawn in its DrawText format.
class CSimpleListCtrlTextSubItem : public CSimpleListCtrlSubItem {
 public:
  void SetText(LPCSTR text) { m_strText = text ? text : ""; }
  const CString& GetText() const { return m_strText; }
  void SetTextFormat(UINT format) { m_nFormat = format; }
  UINT GetTextFormat() const { return m_nFormat; }

  int GetCharCount() const override { return IsSetText() ? m_strText.GetLength() : -1; }

 protected:
  CSimpleListCtrlTextSubItem(LPCSTR text, COLORREF crFg, COLORREF crBk, UINT format)
      : CSimpleListCtrlSubItem(crFg, crBk), m_strText(text ? text : ""), m_nFormat(format) {}
  BOOL IsSetText() const { return !m_strText.IsEmpty(); }

  CString m_strText;
  UINT m_nFormat;
};

// A text cell. Made and ended by CSimpleListCtrlSubItemFactory.
class CSimpleListCtrlStringSubItem : public CSimpleListCtrlTextSubItem {
 public:
  CSimpleListCtrlStringSubItem(LPCSTR text, COLORREF crFg, COLORREF crBk, UINT format)
      : CSimpleListCtrlTextSubItem(text, crFg, crBk, format) {}

  void OnDraw(CDC* pDC, CRect& rect) const override;
  int Compare(const CSimpleListCtrlSubItem* other) const override;
};

// A cell with two bars splitting its width by two values, and an optional text over them.
// Made and ended by CSimpleListCtrlSubItemFactory.
class CSimpleListCtrlBarSubItem : public CSimpleListCtrlTextSubItem {
  friend class CSimpleListCtrlSubItemFactory;

 public:
  void SetBarValue(double first, double second) {
    m_dFirst = first;
    m_dSecond = second;
  }
  double Get1stBarValue() const { return m_dFirst; }
  double Get2ndBarValue() const { return m_dSecond; }

  void OnDraw(CDC* pDC, CRect& rect) const override;
  int Compare(const CSimpleListCtrlSubItem* other) const override;

 protected:
  CSimpleListCtrlBarSubItem(double first, COLORREF crFirst, double second, COLORREF crSecond, LPCSTR text,
                            COLORREF crFg, COLORREF crBk, UINT format);
  BOOL IsSet1stBar() const { return m_crFirst <= 0xFFFFFF && m_dFirst != 0; }
  BOOL IsSet2ndBar() const { return m_crSecond <= 0xFFFFFF && m_dSecond != 0; }

  double m_dFirst;
  COLORREF m_crFirst;
  double m_dSecond;
  COLORREF m_crSecond;
};

// Makes and ends sub-items; never instantiated.
class CSimpleListCtrlSubItemFactory {
 public:
  static CSimpleListCtrlSubItem* CreateStringSubItem(LPCSTR text, COLORREF crFg = 0xFFFFFFFF,
                                                     COLORREF crBk = 0xFFFFFFFF,
                                                     UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  static CSimpleListCtrlSubItem* CreateBarSubItem(double first, COLORREF crFirst, double second, COLORREF crSecond,
                                                  LPCSTR text = nullptr, COLORREF crFg = 0xFFFFFFFF,
                                                  COLORREF crBk = 0xFFFFFFFF,
                                                  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  static void DestroySubItem(CSimpleListCtrlSubItem*& item);

 private:
  CSimpleListCtrlSubItemFactory() = default;
  CSimpleListCtrlSubItemFactory& operator=(const CSimpleListCtrlSubItemFactory&) = default;
};

// The list's header: the plain header control, held so the list can subclass it.
class CSimpleHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CSimpleHeaderCtrl)
};

// Owner-drawn report list of sub-item cells. UI thread; created and owned by its parent window;
// owns its sub-items while auto-delete is on and frees them with its window.
class CSimpleListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CSimpleListCtrl)

 public:
  CSimpleListCtrl();
  ~CSimpleListCtrl() override;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  virtual void OnDrawSubItem(CDC* pDC, CRect& rect, const CSimpleListCtrlSubItem* item);
  virtual void InitList();
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::CreateEx;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PreSubclassWindow() override;

  void SetSize(DWORD columns, DWORD rows);
  void Clear();
  void SetReserveRowCount(DWORD rows);
  BOOL SetSubItem(DWORD row, DWORD column, CSimpleListCtrlSubItem* item);
  BOOL RemoveSubItem(DWORD row, DWORD column) { return SetSubItem(row, column, nullptr); }
  CSimpleListCtrlSubItem* GetSubItem(DWORD row, DWORD column) const;
  void Update(DWORD row);
  void LockItems() { m_bLocked = TRUE; }
  void UnlockItems();
  BOOL SetHeaderItem(DWORD column, LPCSTR text, int width = -1, int format = -1);
  BOOL SetRowHeight(int height);
  int GetRowHeight() const { return m_nRowHeight; }
  void SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_crBk; }
  void SetSelectedAlphaColor(COLORREF color);
  void SetSelectedAlphaValue(BYTE alpha);
  COLORREF GetSelectedAlphaColor() const { return m_crSelectedAlpha; }
  BYTE GetSelectedAlphaValue() const { return m_bySelectedAlpha; }
  void SetShowSelected(BOOL show) { m_bShowSelected = show; }
  BOOL IsShowSelected() const { return m_bShowSelected; }
  void SetShowGridLine(BOOL show);
  void SetGridLineColor(COLORREF color);
  BOOL IsShowGridLine() const { return m_bShowGridLine; }
  COLORREF GetGridLineColor() const { return m_crGridLine; }
  void SetSubItemClip(BOOL clip) { m_bSubItemClip = clip; }
  BOOL IsSubItemClip() const { return m_bSubItemClip; }
  void SetAllowColumnSwap(BOOL allow);
  BOOL IsAllowColumnSwap() const { return m_bAllowColumnSwap; }
  void SetAllowSizeToFit(BOOL allow) { m_bAllowSizeToFit = allow; }
  BOOL IsAllowSizeToFit() const { return m_bAllowSizeToFit; }
  void SetAllowColumnWidthChange(BOOL allow) { m_bAllowColumnWidthChange = allow; }
  BOOL IsAllowColumnWidthChange() const { return m_bAllowColumnWidthChange; }
  void SetAutoDeleteItem(BOOL autoDelete) { m_bAutoDelete = autoDelete; }
  BOOL IsAutoDeleteItem() const { return m_bAutoDelete; }
  void SetClickedSort(BOOL sort) { m_bClickedSort = sort; }
  BOOL IsClickedSort() const { return m_bClickedSort; }
  DWORD GetColCount() const { return m_dwColCount; }
  DWORD GetRowCount() const { return m_dwRowCount; }
  void SetSortColumn(int column, BOOL descending);
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortByDesc() const { return m_bSortDesc; }
  void RedrawItems();

 protected:
  static int SortCallback(LPARAM row1, LPARAM row2, LPARAM list);
  void DeleteRowItems(std::vector<CSimpleListCtrlSubItem*>& cells, size_t from);
  int ItemOfRow(DWORD row) const;
  void RedrawSelectedItems();

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLvnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  void OnHdnDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult);

  BOOL m_bAutoDelete = TRUE;
  DWORD m_dwColCount = 0;
  DWORD m_dwRowCount = 0;
  std::vector<std::vector<CSimpleListCtrlSubItem*>> m_cells;
  BOOL m_bLocked = FALSE;
  std::set<DWORD> m_changedRows;
  BOOL m_bShowSelected = TRUE;
  BOOL m_bShowGridLine = FALSE;
  BOOL m_bSubItemClip = FALSE;
  BOOL m_bAllowColumnSwap = FALSE;
  BOOL m_bAllowSizeToFit = FALSE;
  COLORREF m_crSelectedAlpha = 0x000000;
  BYTE m_bySelectedAlpha = 128;
  COLORREF m_crGridLine = 0;
  CPen m_penGrid;
  int m_nRowHeight = 0;
  DWORD m_dwReserveRowCount = 0;
  BOOL m_bClickedSort = FALSE;
  BOOL m_bSortDesc = TRUE;
  int m_nSortColumn = -1;
  COLORREF m_crBk = 0;
  BOOL m_bAllowColumnWidthChange = TRUE;
  CFont m_font;
  CSimpleHeaderCtrl* m_pHeader = nullptr;
  CImageList m_rowHeightImages;
  BOOL m_bCreating = FALSE;
  BOOL m_bListInited = FALSE;
};
