// The product's drop-down choice list for combo boxes and tool bars: a borderless modeless pop-up
// with one column of rows (or one row of columns) and, for long lists, a skinned scroll bar; it
// reports the pick or the dismissal to the control that opened it, which deletes it. In
// main-select mode it is a live selector instead. UI thread.
#pragma once

#include <deque>
#include <unordered_map>

#include "CKorvixSkinScrollBar.h"
#include "CVeskListCtrl.h"
#include "KorvixChoicePopup.h"
#include "KorvixDialogTemplates.h"
#include "KorvixCtrlMessages.h"
#include "VeskEditControls.h"

// A combo box that can hand its key presses to the active view.
class CKorvixComboBox : public CVeskComboBox {
  DECLARE_DYNCREATE(CKorvixComboBox)

 public:
  void SetKDownMsgByPassFlag(bool bypass) { m_bKeyDownBypass = bypass; }
  bool GetKDownMsgByPassFlag() const { return m_bKeyDownBypass; }
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  bool m_bKeyDownBypass = true;
};

class CKorvixComboxListctrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixComboxListctrl)

 public:
  enum EListStyle { eListVertical = 0, eListHorizontal = 1 };

  CKorvixComboxListctrl();

  void SetShowStringList(const std::deque<CString>& choices) { m_strChoices = choices; }
  void SetSelRowCol(int n);
  void GetSelRowCol(int& n) const;
  void SetSelIndexChange(int index, BOOL notify);
  int GetTotalChoiceCount() const { return static_cast<int>(m_strChoices.size()); }
  int GetListIndex(UINT n) const { return static_cast<int>(n); }
  void SetIsDownList(int down) { m_bIsDownList = down; }
  void SetSmallFont(int small) { m_bSmallFont = small; }
  void SetAlignFormat(int format) { m_nAlignFormat = static_cast<UINT>(format); }
  void SeListStyleMode(EListStyle style) { m_eListStyle = style; }
  EListStyle GetListStyleMode() const { return m_eListStyle; }
  void SetAssignFont(CFont* font, CFont* smallFont) {
    m_pFont = font;
    m_pSmallFont = smallFont;
  }
  void SetRowColor(COLORREF even, COLORREF odd) {
    m_clrRowEven = even;
    m_clrRowOdd = odd;
  }
  void SetShadeDepth(int depth) { m_nShadeDepth = depth; }
  int GetSelRow() const { return m_nSelRow; }
  int GetSelCol() const { return m_nSelCol; }

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override { CVeskListCtrl::DrawItem(drawItem); }
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  void DrawCellVerticalStyle(CDC* dc, RECT* rect, UINT action, UINT row, UINT col);
  void DrawCellHorizontalStyle(CDC* dc, RECT* rect, UINT action, UINT row, UINT col);

 protected:
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMDblclk(NMHDR* notify, LRESULT* result);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  void ReportClick(const NMHDR* notify);
  void NotifyBar();

  int m_nSelRow = 0;
  int m_nSelCol = 0;
  COLORREF m_clrRowEven = 0;
  COLORREF m_clrRowOdd = 0;
  std::deque<CString> m_strChoices;
  BOOL m_bIsDownList = TRUE;
  BOOL m_bSmallFont = FALSE;
  int m_nShadeDepth = 32;
  UINT m_nAlignFormat = 0;
  EListStyle m_eListStyle = eListVertical;
  CFont* m_pFont = nullptr;
  CFont* m_pSmallFont = nullptr;
};

class CKorvixComboxDownDlg : public CKorvixChoicePopup {
  DECLARE_DYNAMIC(CKorvixComboxDownDlg)

 public:
  enum { IDD = KorvixDialogTemplates::kComboDrop };
  CKorvixComboxDownDlg(CWnd* owner, int ctrlId);
  ~CKorvixComboxDownDlg() override;

  void SetShowStringList(int sel, const std::deque<CString>& strings, int width, CKorvixComboxListctrl::EListStyle style);
  void SetObjectSize(CRect rc, int rowHeightAdd = 0);
  int GetObjectWidth() const { return m_nObjectWidth; }
  void SetMaxListCount(int count) { m_nMaxListCount = count; }
  int GetMaxListCount() const { return m_nMaxListCount; }
  void SetIsDownList(int down) { m_list.SetIsDownList(down); }
  void SetSmallFont(int small) { m_list.SetSmallFont(small); }
  void SetListAlignFormat(int format) { m_list.SetAlignFormat(format); }
  void SeListStyleMode(CKorvixComboxListctrl::EListStyle style) { m_list.SeListStyleMode(style); }
  void SetAssignFont(CFont* font, CFont* smallFont) { m_list.SetAssignFont(font, smallFont); }
  void SetListTextColor(COLORREF color);
  void SetDlgColor(COLORREF bk, COLORREF text) {
    m_clrListBk = bk;
    m_clrListText = text;
  }
  void GetDlgColor(COLORREF& bk, COLORREF& text) const {
    bk = m_clrListBk;
    text = m_clrListText;
  }
  void SetMainSelectIsParentHandle(int on);
  int GetMainSelectIsParentHandle() const { return m_bMainSelectIsParent; }
  void AddCharKey2CurSelItem(UINT key, int index) { m_keyMap.emplace(key, index); }
  BOOL HandleKeyMap2SelIndex(UINT key);
  BOOL DoHandleKeyDown(UINT key);

  CKorvixComboxListctrl& GetList() { return m_list; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_skinBar; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL ClosesOnDeactivate() const override { return !m_bMainSelectIsParent; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange*) override {}
  afx_msg LRESULT OnSelectItemClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotifySkinScrollBarReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  void RepaintBar();

  COLORREF m_clrListBk = 0;
  COLORREF m_clrListText = 0;
  CKorvixComboxListctrl m_list;
  CKorvixSkinScrollBar m_skinBar;
  int m_nObjectWidth = 130;
  int m_nMaxListCount = 15;
  BOOL m_bMainSelectIsParent = FALSE;
  std::unordered_map<UINT, int> m_keyMap;
  CBrush m_brush;
};
