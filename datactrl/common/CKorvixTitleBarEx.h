// CKorvixTitleBarEx: the title bar of a panel: a caption with texts at both ends, an optional group
// chooser, image buttons pressed one at a time within their radio group, and drop-down buttons
// whose items the user picks from a drop-down list. It paints everything itself and tells its
// parent of clicks and picks. UI thread; a member of its panel; the open drop-down list, which it
// owns, ends at a pick, at a close and with the bar's window.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "KorvixDataCtrlMessages.h"
#include "platform/CString.h"
#include "platform/Controls/CommonControls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

class CKorvixDropDownDlg;

class CKorvixTitleBarEx : public CWnd {
 public:
  // One item of a drop-down button.
  struct sMenu {
    CString strName;
    int nID = -1;
  };
  static constexpr int kGroupChooserId = 999;

  CKorvixTitleBarEx();
  ~CKorvixTitleBarEx() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- texts and look (no redraw of their own) ----
  void SetShowText(const CString& text, int groupIndex);
  void SetShowLeftEndText(const CString& text) { m_strLeftText = text; }
  // A colour of -1 keeps the one before.
  void SetShowRightEndText(const CString& text, COLORREF color);
  void SetShowHelpText(const std::deque<CString>& texts) { m_helpTexts = texts; }
  void SetTextColor(COLORREF color) { m_crText = color; }
  void SetBodyColor(COLORREF top, COLORREF bottom);
  void SetEdgeColor(COLORREF color) { m_crEdge = color; }
  void SetEdgeWidth(int width) { m_nEdgeWidth = width; }

  // ---- image buttons ----
  // Images from the public image folder; 0 (and no button) when the normal image is missing.
  int AddBtnImage(const CString& normalImage, const CString& pressedImage, int id, int group, const CString& tip);
  // Presses the button (found by id when index is -1), releases the rest of its group, redraws.
  void SetBtnClick(int id, int index);
  BOOL IsBtnPressed(int id) const;

  // ---- drop-down buttons ----
  void AddBtnDropDown(int initialIndex, int id, const std::deque<sMenu>& items, int numbered);
  void ChangeBtnDropDownContent(int id, const std::deque<sMenu>& items, int numbered);
  int GetDropDownSelectedID(int id, int index) const;
  int GetDropDownItemIndexByID(int id, int itemId) const;
  void SetBtnDropDownIndex(int id, int index);
  int GetBtnDropDownIndex(int id) const;
  void SetDropDownDisable(int id, int disabled);

  // ---- group chooser ----
  void SetGroupNameList(const std::deque<CString>& names) { m_groupNames = names; }
  void SetGroupTitleName(const CString& title) { m_strGroupTitle = title; }
  void SetIsChoiceBtnEnable(int enabled) { m_bChooserEnabled = enabled; }
  void SetListObjectWidth(int width) { m_nChooserWidth = width; }
  void SetDropDownItemMax(int most) { m_nDropDownItemMax = most; }
  int GetGroupIndex() const { return m_nGroupIndex; }
  // Opens the chooser's list below the bar when the chooser is enabled: 1, else 0.
  LRESULT OnChangeGroup(WPARAM wParam, LPARAM lParam);
  void ShowDropDownList();

  // The open drop-down list (null when none) and where a button was last laid out.
  CKorvixDropDownDlg* GetOpenDropDown() const { return m_pDropDown.get(); }
  CRect GetButtonRect(int id) const;
  CToolTipCtrl& GetToolTip() { return m_toolTip; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnDropDownChoice(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropDownClose(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropDownRelease(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct SButton;
  SButton* FindButton(int id) const;
  void RecalcLayout(CDC& dc);
  void OpenDropDown(int groupId, const std::deque<CString>& items, int current, const CRect& below, int width);
  void CloseDropDown();

  std::vector<std::unique_ptr<SButton>> m_buttons;
  CString m_strText;
  CString m_strLeftText;
  CString m_strRightText;
  std::deque<CString> m_helpTexts;
  COLORREF m_crText = RGB(255, 255, 255);
  COLORREF m_crRightText = RGB(255, 255, 255);
  COLORREF m_crBodyTop = RGB(60, 60, 60);
  COLORREF m_crBodyBottom = RGB(20, 20, 20);
  COLORREF m_crEdge = RGB(90, 90, 90);
  int m_nEdgeWidth = 1;
  std::deque<CString> m_groupNames;
  CString m_strGroupTitle;
  int m_bChooserEnabled = 1;
  int m_nChooserWidth = 100;
  int m_nDropDownItemMax = 17;
  int m_nGroupIndex = -1;
  CRect m_rcChooser;
  std::unique_ptr<CKorvixDropDownDlg> m_pDropDown;
  int m_nDropDownGroup = -1;
  CToolTipCtrl m_toolTip;
};
