// What the broker edition's stock and futures order/trade query panels share: one report of the
// current account under an info bar with the account line, the balance and price keys, Alt+Z to
// the other market's sibling, the page indicator, and the right-click menu's tail. The panels
// give their constants in a Setup; the report and what differs stay theirs. UI thread.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixInfoBarEx.h"
#include "QueryPanelParts.h"

class CKorvixQueryPanel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixQueryPanel)

 public:
  struct Setup {
    AccountPanelRow account;
    const char* title;
    int group, dataKind, initialSort;
    int market;                // the account numbers' market, 0 stock, 1 futures
    int accountKind;
    PanelId spaceTarget;       // SPACE: the balance or position page
    int spaceMode;
    PanelId altZTarget;        // Alt+Z (0: not handled)
    int altZMode;
    bool trimAccountLine, lineRedrawsStatus, paddedPages;
    QueryPanelParts::TailCommands tail;
    UINT save;
  };

  KORVIX_PANEL_IDENTITY_OF(m_setup.account.panelId)

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  // Read-outs for the tests.
  int SortIdx() const { return m_nSortIdx; }
  const CString& AccountLineText() const { return m_accountLine; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  CKorvixQueryPanel(const AccountPanelShape& shape, const Setup& setup);

  virtual void TogglePriceColumn() = 0;
  // The menu up to its tail.
  virtual void MenuHead(std::deque<AccountMenuItem>& items) = 0;
  // The menu's tail commands: a page move, the save, export and the rest; false for another.
  bool RunQueryTail(UINT command);

  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  bool SettingsLoaded() const override { return true; }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

  const Setup m_setup;
  CMenu m_Menu;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  int m_nSortIdx;
  int m_nDataIdx;
  int m_nGroupIdx;
  CString m_strTitle;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
