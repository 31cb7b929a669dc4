// The painted combo box of the info bars, futures key fields and the technical-analysis period
// and line selectors: a plain child window that paints its text and an arrow (or only an arrow)
// and opens its items in a combo drop list under, over or beside itself. It owns the open list
// and never leaves a closed one behind. UI thread; owned by its bar.
#pragma once

#include <deque>
#include <unordered_map>

#include "CKorvixComboxDownDlg.h"
#include "platform/Wnd.h"

class CKorvixDrawCombobox : public CWnd {
 public:
  enum EnPaintTextStyle { ePaintCombox = 0, ePaintArrowBtn = 1 };

  CKorvixDrawCombobox();
  ~CKorvixDrawCombobox() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override { return CWnd::PreTranslateMessage(msg); }

  void SetSelectList(const std::deque<CString>& list, int numbered);
  void GetSelectList(std::deque<CString>& list) const { list = m_items; }
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CString GetItemName(int index) const;
  int DoSetCurSelectNoSendMessage(int index);
  int SetCurSelect(int index, int quiet);
  void SetSelectIndex(int index);
  int GetCurSelect(int& index) const;
  int GetCurSelectString(CString& text) const;
  void ShowDropDownChoice(int width);
  void HideDropDownDlg();
  void DeleteDropDownDlg();
  int GetIsDlgActive() const { return m_pDropDown ? 1 : 0; }
  void AddCharKey2CurSelItem(UINT key, int index) { m_keyMap.emplace(key, index); }
  void DoHandleKeyDown(UINT key);
  // Keys a person types (characters, Space, Backspace, Delete), as against commands and moves.
  static bool IsTypedKey(UINT key);
  static bool IsNavigationKey(UINT key);
  // Whether the box, closed and holding the keys, does something with the key: a mapped choice or a move.
  bool TakesKey(UINT key) const;
  int TransMsgToCtrl(MSG* msg);

  void SetListTextColor(COLORREF color) { m_crListText = color; }
  void SetComboxTextColor(COLORREF color) { m_crText = color; }
  void SetEdgeColor(COLORREF color) { m_crEdge = color; }
  void SetBkUpDownColor(COLORREF bottom, COLORREF top) {
    m_crBkBottom = bottom;
    m_crBkTop = top;
  }
  void SetIsDownList(BOOL down) { m_bDownList = down; }
  void SetSmallFont(BOOL small) { m_bSmallFont = small; }
  void SetMaxListCount(int count) { m_nMaxListCount = count; }
  void SetTextFormatFlag(DWORD flag) { m_dwTextFormat = flag; }
  void SetListAlignFormat(int format) { m_nListAlign = format; }
  void SetItemWidth(int width) { m_nItemWidth = width; }
  void SeListStyleMode(CKorvixComboxListctrl::EListStyle style) { m_eListStyle = style; }
  void SetMainSelectIsParentHandle(BOOL on) { m_bParentHandles = on; }
  void SetPaintTextStyle(EnPaintTextStyle style) { m_ePaintStyle = style; }
  void SetHorizontalShowDirection(BOOL right) { m_bGrowRight = right; }
  void SetAssignFont(CFont* font, CFont* smallFont, int rowHeight);
  int GetFontUnitHeight() const { return m_nRowHeight; }

  CKorvixComboxDownDlg* GetDropDown() const { return m_pDropDown; }
  BOOL IsHovered() const { return m_bHovered; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListSelChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListClose(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListFunctionKey(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void PaintDrawCombox(CDC* dc, const CRect& rect);
  void PaintArrowBtn(CDC* dc, const CRect& rect);
  void BuildDropDown(int x, int y, int width);
  void Repaint();
  void SendToParent(UINT message, LPARAM lParam);

  COLORREF m_crListText;
  COLORREF m_crText;
  COLORREF m_crEdge;
  COLORREF m_crActive;
  COLORREF m_crBkBottom;
  COLORREF m_crBkTop;
  CString m_strShown;
  BOOL m_bDownList = TRUE;
  BOOL m_bSmallFont = FALSE;
  BOOL m_bHovered = FALSE;
  BOOL m_bTracking = FALSE;
  int m_nMaxListCount = 15;
  DWORD m_dwTextFormat = 5;
  int m_nListAlign = 0;
  int m_nItemWidth = -1;
  CKorvixComboxListctrl::EListStyle m_eListStyle = CKorvixComboxListctrl::eListVertical;
  BOOL m_bParentHandles = FALSE;
  EnPaintTextStyle m_ePaintStyle = ePaintCombox;
  BOOL m_bGrowRight = TRUE;
  CFont* m_pFont = nullptr;
  CFont* m_pSmallFont = nullptr;
  std::unordered_map<UINT, int> m_keyMap;
  int m_nRowHeight = 0;
  UINT m_nId = 0;
  std::deque<CString> m_items;
  CKorvixComboxDownDlg* m_pDropDown = nullptr;
  int m_nCurIndex = 0;
};
