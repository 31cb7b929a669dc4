// The command box: the small pop-up in which the user types a commodity over a panel (a symbol,
// a "." easy code, a Chinese name or phonetic keys), sees the matching commodities as a live
// list, completes the text from the list and hands it to the frame with Enter, or asks for it to
// be added to the favourites with Insert. UI thread; a member of its main frame, created hidden
// with the frame window, shown only by the frame, hidden on deactivation, destroyed with the frame.
#pragma once

#include <vector>

#include "CVeskButton.h"
#include "CVeskListCtrl.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "PanelViewMessages.h"


class CKorvixMainFrame;

class CCommandDialog : public CDialog {
  DECLARE_DYNAMIC(CCommandDialog)

 public:
  enum {
    IDD = 152,
    IDC_COMMAND_EDIT = 1043,
    IDC_RESULT_LIST = 1044,
    IDC_SWITCH_BUTTON = 50000,
    IDC_MARKET_FIRST = 50001,
    IDC_MARKET_LAST = 50007,
    IDC_MARKET_SHANGHAI = 50015,
    IDC_LABEL_FIRST = 50008,
    IDC_LABEL_LAST = 50014,
    IDC_LABEL_SHANGHAI = 50016,
  };
  static constexpr int kMarketCount = 8;

  // One row of the result list.
  struct ResultRow {
    CString symbol;
    CString name;
    CString easyCode;
    CString market;
  };

  explicit CCommandDialog(CKorvixMainFrame* frame);
  ~CCommandDialog() override;

  // The width the frame gives the box.
  static int CommandBoxWidth();
  // The value a market radio button passes to the search, -1 for another control.
  static int MarketValueOfRadio(UINT id);

  // false for an empty text; otherwise the edit shows it with the caret after its end.
  bool SetCommandText(const CString& text);
  // The daily clear: no search registration and no results until it is resumed.
  virtual void SuspendSearch();
  virtual void ResumeSearch();

  BOOL PreTranslateMessage(MSG* msg) override;

  const std::vector<ResultRow>& GetResults() const { return m_results; }
  CVeskEdit& GetCommandEdit() { return m_commandEdit; }
  CVeskListCtrl& GetResultList() { return m_resultList; }
  COLORREF GetBackColor() const { return m_backColor; }
  bool IsSearchRegistered() const { return m_searchRegistered; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Enter and Esc are the box's own keys; the dialog manager's defaults would end the window.
  void OnOK() override {}
  void OnCancel() override { CloseBox(); }

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg void OnEditChange();
  afx_msg void OnListItemChanged(NMHDR* notify, LRESULT* result);
  afx_msg void OnListDoubleClick(NMHDR* notify, LRESULT* result);
  afx_msg void OnListDisplayInfo(NMHDR* notify, LRESULT* result);
  afx_msg void OnListSetFocus(NMHDR* notify, LRESULT* result);
  afx_msg void OnSwitchClicked();
  afx_msg void OnMarketRadio(UINT id);
  afx_msg void OnFirstLabelClicked();
  afx_msg LRESULT OnSetSysFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyInputTypeLook();
  void Layout(int cx, int cy);
  void ResetBox();
  void CloseBox();
  void RunSearch(const CString& text);
  void CompleteFromRow(int row);
  // The text Enter or Insert works with; false when the remembered row lies beyond the results.
  bool TakeAcceptText(CString& text) const;
  void AcceptText(const CString& text);
  void AddToFavourites();
  void SwitchInputType();
  void MoveThroughList(const MSG* msg);
  bool TypePhoneticKey(UINT ch);

  CKorvixMainFrame* ownerFrame;
  CVeskEdit m_commandEdit;
  CVeskListCtrl m_resultList;
  CButton m_switchButton;
  CVeskButton m_marketRadios[kMarketCount];
  CVeskLabel m_marketLabels[kMarketCount];
  CToolTipCtrl m_toolTip;
  std::vector<ResultRow> m_results;
  CString m_typedText;
  bool m_updating = false;
  bool m_completing = false;
  bool m_listReady = false;
  bool m_active = false;
  bool m_searchRegistered = false;
  COLORREF m_backColor;
  COLORREF m_textColor;
  CBrush m_backBrush;
};
