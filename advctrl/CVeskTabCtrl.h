// Owner-drawn tab controls: palette-coloured tabs with hot tracking and drag reordering, and a
// keyed tab model on top (each tab carries a key, a 16-bit item id and a data pointer).
#pragma once

#include <deque>
#include <map>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "VeskViewMessages.h"


// Owner-drawn tab control with its own colours and font, hot tracking and reordering by dragging
// one tab over another. UI thread; created, owned and destroyed by its parent window; the own
// font ends with the object.
class CVeskBaseTabCtrl : public CTabCtrl {
  DECLARE_DYNAMIC(CVeskBaseTabCtrl)

 public:
  CVeskBaseTabCtrl();

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  void SetFontColor(COLORREF color);
  void SetBkColor(COLORREF color);
  void SetFontType(CFont* font);
  void SetFontType(LOGFONT* logFont);
  void SetIsTabDrag(BOOL enable) { m_bDragEnabled = enable; }
  BOOL IsMouseOnItem(int item) const { return m_nHoverItem != -1 && m_nHoverItem == item; }
  int GetHoverItem() const { return m_nHoverItem; }

  virtual void OnTcnSelchange(NMHDR* pNMHDR, LRESULT* pResult);
  virtual void SwapItem(int a, int b);
  virtual void PrepareDrawItem(DRAWITEMSTRUCT* dis, BOOL pressed, BOOL hover);

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void RedrawTab(int item);
  int TabAt(CPoint point, UINT* flags = nullptr) const;

  BOOL m_bMouseDown = FALSE;
  CFont m_font;
  int m_nDragSource = -1;
  int m_nHitItem = -1;
  COLORREF m_crText;
  COLORREF m_crBk;
  BOOL m_bTracking = FALSE;
  BOOL m_bDragEnabled = TRUE;
  int m_nHoverItem = -1;
};

// Tab control whose tabs are addressed by key as well as by position. UI thread; owned by its
// parent window; the data pointers belong to the caller.
class CVeskTabCtrl : public CVeskBaseTabCtrl {
  DECLARE_DYNAMIC(CVeskTabCtrl)

 public:
  struct SItem {
    long key;
    unsigned short itemId;
  };

  CVeskTabCtrl() = default;

  BOOL AppendItem(long key, const char* text, void* data, unsigned short itemId);
  BOOL RemoveItem(int position);
  BOOL RemoveItem(long key);
  long GetItemKey(int position) const;
  unsigned long GetItemID(int position) const;
  int GetItemIndex(long key) const;
  int GetItemIndexByItemID(unsigned short itemId) const;
  using CTabCtrl::GetItem;
  void* GetItem(int position) const;
  void* GetItem(long key) const;
  void* GetCurSelItem() const;
  void SetItemFocus(long key);
  void GetAllItemkey(std::deque<HWND>& keys) const;
  void SetSwap2Item(int a, int b) { SwapItem(a, b); }
  void SwapItem(int a, int b) override;

 protected:
  DECLARE_MESSAGE_MAP()

  std::deque<SItem> m_items;
  std::map<long, void*> m_itemData;
  std::map<long, int> m_itemIndex;
};
