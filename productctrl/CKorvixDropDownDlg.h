// The product's pop-up choice list: a borderless modeless dialog showing texts in one or more
// columns under the control that opened it, with an optional title row and close mark. The
// owner fills it, places it and deletes it after a choice or a close. UI thread.
#pragma once

#include <deque>
#include <map>

#include "CVeskListCtrl.h"
#include "KorvixChoicePopup.h"
#include "KorvixDialogTemplates.h"
#include "KorvixCtrlMessages.h"
#include "VeskSmallControls.h"

// The list inside the drop-down: items run down the first column, then down the next; a grey
// ramp per row, the hovered cell red, optional running numbers and sub-menu marks.
class CKorvixDropDownListctrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixDropDownListctrl)

 public:
  CKorvixDropDownListctrl();

  void SetShowStringList(std::deque<CString> items, int subMenuMark, int numbered);
  void SetShowEnableList(std::deque<int> flags) { m_enables = std::move(flags); }
  int GetTotalChoiceCount() const { return static_cast<int>(m_strings.size()); }
  void SetSmallFont(int small) { m_bSmallFont = small; }
  void SetIsFixedFont(int fixed);
  int GetListIndex(UINT row, UINT col) const { return static_cast<int>(static_cast<UINT>(GetItemCount()) * col + row); }
  void SetSelRowCol(int row, int col) {
    m_nHoverRow = row;
    m_nHoverCol = col;
  }
  void GetSelRowCol(int& row, int& col) const {
    row = m_nHoverRow;
    col = m_nHoverCol;
  }
  void SetRowColor(COLORREF first, COLORREF second) {
    m_crRowColor1 = first;
    m_crRowColor2 = second;
  }
  void SetSelIndexChange(int index, int notify);
  void PreMoveOtherRow(int oldRow, int newRow);
  // The item a cell stands for, -1 for a cell past the last item.
  int ItemAt(int row, int col) const;
  BOOL IsItemEnabled(int index) const;
  const std::deque<CString>& GetStrings() const { return m_strings; }

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override { CVeskListCtrl::DrawItem(drawItem); }
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMDblclk(NMHDR* notify, LRESULT* result);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

 private:
  void ReportCell(const NMHDR* notify);

  int m_nHoverRow = 0;
  int m_nHoverCol = 0;
  COLORREF m_crRowColor1 = 0;
  COLORREF m_crRowColor2 = 0;
  int m_bSmallFont = 0;
  std::deque<CString> m_strings;
  std::deque<int> m_enables;
  CFont m_font;
  CFont* m_pFixedFont = nullptr;
};

class CKorvixDropDownDlg : public CKorvixChoicePopup {
  DECLARE_DYNAMIC(CKorvixDropDownDlg)

 public:
  enum { IDD = KorvixDialogTemplates::kDropDown };
  CKorvixDropDownDlg(CWnd* owner, CString text, UINT groupId);
  ~CKorvixDropDownDlg() override;

  virtual void SetShowStringList(int& cols, int& rows, int curSel, std::deque<CString>& items, int colWidth, int subMenuMark,
                                 int numbered);
  virtual void SetShowEnableList(std::deque<int> flags);
  void SetShowStringList(int curSel, std::deque<CString>& items, int colWidth);
  void SetObjectSize(CRect rc);
  int GetObjectWidth() const { return m_nObjectWidth; }
  int GetListCtrlOneRowHeight() const { return 26; }
  void SetTitleName(CString title);
  void SetStringText(CString text) { m_strText = text; }
  void SetDlgColor(COLORREF bk, COLORREF text) {
    m_crBkColor = bk;
    m_crTextColor = text;
  }
  void GetDlgColor(COLORREF& bk, COLORREF& text) const {
    bk = m_crBkColor;
    text = m_crTextColor;
  }
  void SetItemMax(int most) { m_nItemMax = most; }
  int GetItemMax() const { return m_nItemMax; }
  void SetListSmallFont(int small) { m_listCtrl.SetSmallFont(small); }
  void SetIsShowTitle(int show) { m_bShowTitle = show; }
  void SetIsTwoColListCtrl(int many) { m_bTwoColList = many; }
  void GetAdjustDlgPos(int& x, int& y, int width, int& height, int besideOwner);
  int IsMousePosInCloseBtn();
  LRESULT OnRecvSpecialKeyPress(WPARAM wParam, LPARAM lParam);

  CKorvixDropDownListctrl& GetList() { return m_listCtrl; }
  CVeskLabel& GetCloseLabel() { return m_closeLabel; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL ClosesOnDeactivate() const override { return m_bSubMenuOpen == 0; }
  void ReportChoice(int index);

  afx_msg LRESULT OnGroupChoiceClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKeyPress(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

  COLORREF m_crBkColor = RGB(60, 60, 60);
  COLORREF m_crTextColor = 0;
  CString m_strText;
  CKorvixDropDownListctrl m_listCtrl;
  CVeskLabel m_titleLabel;
  int m_nObjectWidth = 140;
  CVeskLabel m_closeLabel;
  int m_nItemMax = 17;
  BOOL m_bShowTitle = TRUE;
  BOOL m_bTwoColList = TRUE;
  std::deque<CString> m_items;
  int m_bSubMenuOpen = 0;
  CBrush m_brush;
};

// A drop-down whose items open a second-level list beside them, like a cascading menu; the owner
// learns the chosen pair. The second level is a plain drop-down owned by this one. UI thread.
class CDoubleMenuDropDownDlg : public CKorvixDropDownDlg {
  DECLARE_DYNAMIC(CDoubleMenuDropDownDlg)

 public:
  CDoubleMenuDropDownDlg(CWnd* owner, UINT groupId);
  ~CDoubleMenuDropDownDlg() override;

  using CKorvixDropDownDlg::SetShowStringList;
  virtual void SetShowStringList(int& cols, int& rows, int curSel, std::deque<CString>& items, int colWidth);
  void SetSubMenuNameDQ(int main, std::deque<CString> names);
  void SetSubMenuNameDQ(int main, std::deque<CString> names, std::deque<int> enables);
  void SetDefaultMenuSel(int main, int sub) {
    m_nDefMain = main;
    m_nDefSub = sub;
  }
  void ShowSubMenu(int main, int sub);

  CKorvixDropDownDlg* GetSubMenu() const { return m_pSubDlg; }
  int GetCurMain() const { return m_nCurMain; }
  int GetCurSub() const { return m_nCurSub; }

 protected:
  afx_msg LRESULT OnRecvSpecialKeyPress(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSubMenuGroupChoiceClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSubMenuCloseDlg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSubMenuMouseMove(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitialSubMenuDlg(int x, int y);
  void DeleteSubMenuDlg();

  std::map<int, std::deque<CString>> m_subNames;
  std::map<int, std::deque<int>> m_subEnables;
  CKorvixDropDownDlg* m_pSubDlg = nullptr;
  int m_nCurMain = -1;
  int m_nCurSub = -1;
  int m_nDefMain = -1;
  int m_nDefSub = -1;
  int m_bSubNumbered = 1;
};
