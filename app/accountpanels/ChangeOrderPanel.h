// CKorvixChangeOrderPanel: what the stock and the futures and options delete/change-order panels
// share around their change-order report: an info bar above, the report with its skin scroll bar,
// a message bar below (each 30 pixels), the entry timer, the scroll bar that only moves its thumb,
// the page and row keys, the right button and the wheel, the password echo, the page indicator
// and the message line. Each panel builds its bars and menu, sends its own commands and reads the
// order host's answers. UI thread; made by the panel registry.
#pragma once

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRChangeOrderBase.h"
#include "CKorvixSkinScrollBar.h"
#include "PageWindowMessages.h"
#include "platform/Menu.h"

// The constants of one delete/change-order panel.
struct ChangeOrderPanelRow {
  AccountPanelRow account;
  const char* title;
  int messageCell;          // the message line's id in the message bar
  const char* showModeKey;  // "F11" key of the report's show mode
  int showModeDefault;
  const char* focusKey;     // "F11" key of the focused order
  const char* sortSection;  // section of "SortedField"/"SortedType"
};

class CKorvixChangeOrderPanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixChangeOrderPanel)

 public:
  static constexpr int kInfoBarId = 0xD000, kReportId = 0xD001, kMessageBarId = 0xD002;
  static constexpr UINT_PTR kEnterTimer = AccountPanelKit::kEnterTimer;

  KORVIX_PANEL_IDENTITY_OF(m_row.account.panelId)

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC*) override {}
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  virtual void ToggleShowMode() = 0;
  virtual void DeleteFocusedOrder() = 0;
  virtual void ChangeOrderQuantity() = 0;
  virtual void ChangeOrderPrice() = 0;

  // Read-outs for the tests.
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CKorvixInfoBarEx& MessageBar() { return m_MessageBar; }
  CString MessageText() const;
  int MessagePalette() const { return m_nMessagePalette; }
  CString InfoText(int id) const;
  bool PasswordEcho() const { return m_kit.PasswordEcho(); }
  const ChangeOrderPanelRow& Row() const { return m_row; }

 protected:
  CKorvixChangeOrderPanel(const ChangeOrderPanelRow& row, CKorvixOTRChangeOrderBase& report);

  // WM_CREATE's own steps: the report window, then the two bars' items.
  virtual BOOL CreateReport(UINT id) = 0;
  virtual void BuildBars() = 0;
  // The current account into the report; `cycle` is set for the opening timer, clear for a switch.
  virtual void EnterAccount(int cycle) = 0;
  virtual void BuildMenu(CMenu& menu) = 0;
  virtual bool RunMenuCommand(UINT command) = 0;
  virtual LRESULT OnTradingResult(WPARAM event, LPARAM socket) = 0;
  virtual LRESULT OnAccountStatus(WPARAM blank, LPARAM) = 0;
  // Timers other than the entry timer; true when handled.
  virtual bool OnOwnTimer(UINT_PTR) { return false; }

  // The message line in a palette colour.
  void ShowMessage(const CString& text, int palette);
  // The account and status cells, each as wide as its text + 2 in the product font.
  void ShowAccountCells(int accountId, const CString& account, int statusId, const CString& status, int statusPalette);
  void ReadSort(int& field, int& type) const;
  void WriteSortAndShowMode();
  // The sort and show mode saved; the focus key when the report names one.
  void SaveFocusKey(const CString& key);
  // The main window's screen rectangle (empty when there is none).
  static CRect MainWindowRect();

  KORVIX_PAGE_WINDOW_HANDLERS()
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnScrollRedraw(WPARAM, LPARAM);
  afx_msg LRESULT OnStripToggled(WPARAM, LPARAM);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnTradingResultMessage(WPARAM event, LPARAM socket);
  afx_msg LRESULT OnAccountStatusMessage(WPARAM blank, LPARAM);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  DECLARE_MESSAGE_MAP()

  const ChangeOrderPanelRow& m_row;
  CKorvixOTRChangeOrderBase& m_report;
  CMenu m_Menu;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  CKorvixInfoBarEx m_MessageBar;
  CString m_strTitle;
  CString m_strFocusKey;
  CFont* m_pListFont = nullptr;
  AccountPanelKit m_kit;
  int m_bClosing = 0;
  int m_nMessagePalette = 306;
};
