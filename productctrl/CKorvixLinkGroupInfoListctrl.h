// CKorvixLinkGroupInfoListctrl: a small owner-drawn list of plain strings (the commodities of a
// link group) that highlights the cell under the mouse and tells its notify window which row was
// clicked. UI thread; a member of the panel that creates it; ends with that panel.
#pragma once

#include <deque>

#include "CVeskListCtrl.h"
#include "KorvixCtrlMessages.h"

class CKorvixLinkGroupInfoListctrl : public CVeskListCtrl {
  DECLARE_DYNCREATE(CKorvixLinkGroupInfoListctrl)

 public:
  CKorvixLinkGroupInfoListctrl();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  BOOL PreTranslateMessage(MSG* msg) override { return CVeskListCtrl::PreTranslateMessage(msg); }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override { CVeskListCtrl::DrawItem(drawItem); }
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

  void SetShowStringList(std::deque<CString>& items) { m_items = items; }
  int GetChoiceString(int index, CString& out) const;
  int GetListIndex(UINT row, UINT column) const;
  void SetSelRowCol(int row, int column) {
    m_nHoverRow = row;
    m_nHoverCol = column;
  }
  void GetSelRowCol(int& row, int& column) const {
    row = m_nHoverRow;
    column = m_nHoverCol;
  }
  void SetSelIndexChange(int index, int) { SetSelectedItem(index); }
  void PreMoveOtherRow(int previousRow, int newRow);
  void SetRowColor(COLORREF first, COLORREF second) {
    m_crRowColor1 = first;
    m_crRowColor2 = second;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nHoverRow = -1;
  int m_nHoverCol = -1;
  COLORREF m_crRowColor1 = 0;
  COLORREF m_crRowColor2 = 0;
  std::deque<CString> m_items;
  CWnd* m_pNotifyWnd = nullptr;
};
