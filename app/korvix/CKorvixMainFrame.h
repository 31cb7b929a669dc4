// A main frame of the program: a splitter whose upper pane shows a panel created from the panel
// registry (with the pane's history for going back) and whose lower row is the extra-information
// strip, the document of the frame's shared commodity and the parameter map handed to the panel
// that opens next. UI thread; made by the application, it deletes itself when its window is
// destroyed (the last frame ends the program).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CKorvixBaseView.h"
#include "CKorvixDoc.h"
#include "CKorvixMenuBar.h"
#include "CKorvixSplitterWnd.h"
#include "CKorvixToolBar.h"
#include "CVeskSerializableMap.h"
#include "KorvixLinkState.h"
#include "PanelViewMessages.h"
#include "platform/FrameWnd.h"

class CAlarmDlg;
class CClearDataDialog;
class CCommandDialog;

class CKorvixMainFrame : public CFrameWnd, public IKorvixPanelFrame {
  DECLARE_DYNAMIC(CKorvixMainFrame)

 public:
  // Receives the panel log's lines and the counted panel uses (the application's logs).
  struct Sink {
    std::function<void(const CString&)> panelLog;
    // The quote-server log (relayed lines and the link's changes of state); 1 when written.
    std::function<int(const CString&)> pscLog;
    std::function<void(PanelId)> countUse;
    // Restarts the market data library after a lost connection; false when it did not start.
    std::function<bool()> restartData;
    // Another start of the program was refused and asked this one to come forward.
    std::function<void()> secondStart;
    // Ctrl+N: another main frame.
    std::function<void()> newFrame;
  };
  // Posted by the single-instance guard's listener when a second start asks for this copy.
  static constexpr UINT kSecondStartMessage = WM_APP + 0x4B;
  static constexpr UINT_PTR kReconnectTimer = 0x4B52;
  // The application command that ends the program.
  static constexpr UINT kExitCommand = 57345;

  // The wait before a reconnection: the base plus a random part below the seed (none for a seed of 0).
  static unsigned ReconnectDelay(unsigned baseMs, unsigned seedMs);
  static const char* const kLoginReplacedText;
  static const char* const kProfileFailedText;

  explicit CKorvixMainFrame(Sink sink);
  ~CKorvixMainFrame() override;

  BOOL CreateFrame(const CString& title, const RECT& rect, bool visible);

  // Opens the panel of a quick code in the main pane; 0 for an unknown code.
  int OpenPanelByQuickCode(int quickCode);
  // A new frame's first page. One that cannot open (its switch is off, or it needs the report
  // login) gives way to its function-key group's default page, else to the fallback's, whose
  // status bar then says why; 0 when nothing opened.
  int OpenStartPage(int quickCode, int fallbackQuickCode);
  static const char* const kStartPageClosedText;
  static const char* const kStartPageRefusedText;
  // Takes every quick code of the command table as a typed command; one already taken stays.
  void RegisterTypedCommands();
  // The menu command of a function key with at most one of Shift, Ctrl and Alt; 0 for any other key.
  static int FunctionKeyCommand(UINT virtualKey, bool shift, bool ctrl, bool alt);
  // The view of the panel pane (0, 0), and its panel (0 before the pane shows a panel).
  CView* GetPaneView() const;
  PanelId GetPanePanel() const { return m_splitter.GetPanePanel(0, 0); }

  // ---- the splitter and its lower area ----
  static constexpr UINT kLowerAreaMessage = WM_KORVIX_LOWER_AREA;
  static constexpr UINT kOpenPVChartMessage = WM_KORVIX_OPEN_PV_CHART;
  static constexpr UINT kActivatePaneMessage = WM_KORVIX_ACTIVATE_PANE;
  static constexpr UINT kShowCommodityMessage = WM_KORVIX_SHOW_COMMODITY_PANEL;
  static constexpr UINT kNewsDetailReselectMessage = WM_KORVIX_NEWS_DETAIL_RESELECT;
  static constexpr UINT kPVChartReselectMessage = WM_KORVIX_PV_CHART_RESELECT;
  static constexpr int kInformationAreaHeight = 120;
  static constexpr int kOrderAreaHeight = 200;
  CKorvixSplitterWnd& GetSplitter() { return m_splitter; }
  // Opens a panel from the clear panel once the daily clear is done: the panel finds
  // "FromClearPanel" among its parameters.
  int OpenPanelFromClearPanel(PanelId panel);
  // The order/trade-report login came or went: after a logout a pane that shows a panel needing
  // the login goes back to the panel before it; the function keys' order pages follow the state.
  void OrderReportLoginChanged(bool loggedIn);
  class CKorvixExtraInfo* GetExtraInfo() const;
  // The mode the lower area shows (0 information, 1 order entry) and whether it is shown.
  int GetLowerAreaMode() const { return m_lowerMode; }
  bool IsLowerAreaShown() const { return m_splitter.IsLowerRowShown(); }
  // The texts of the boxes shown for an order-record panel that cannot open.
  static const char* const kOrderLoginNeededText;
  static const char* const kOrderRightMissingText;

  BOOL PreTranslateMessage(MSG* msg) override;

  int OpenPanel(UINT paneId, PanelId panel, CVeskSerializableMap* params) override;
  // The settings sheet on the start page of `kind` (0-11; -1 its first page); nothing while one is open.
  void OpenSettingsSheet(int kind);
  int CreatePanelView(UINT paneId, PanelId panel) override;
  void GoBackPanel() override;
  int GoBackInPane(UINT paneId) override;
  IKorvixPanelDocument* GetPanelDocument() override { return &m_document; }
  CVeskSerializableMap* GetParamMap() override { return &m_params; }
  // A panel's line for the panel log; prefixed with the frame's number while another frame is open.
  void WritePanelLog(const CString& text) override;
  // The frame's number, from 1: the lowest that no other open frame held when it was made.
  int GetFrameNumber() const { return m_frameNumber; }
  void CountPanelUse(PanelId panel) override;
  int RunTypedCommand(const CString& text) override;

  // The quote-server link: shown in the frame's status area; each change of state goes to the PSC log.
  void SetLinkState(EKorvixLinkState state, LONG serverTime = 0, unsigned delayMs = 0);
  const CKorvixLinkState& GetLinkState() const { return m_linkState; }

 protected:
  afx_msg LRESULT OnReconnect(WPARAM wParam, LPARAM lParam);
  // The data library's connection events: the server time, a stalled, resumed or dropped link.
  afx_msg LRESULT OnLinkEvent(WPARAM event, LPARAM value);
  // The quote server refused this login (it is used elsewhere), or the commodity profile could not
  // be had: the user is told, then the program ends.
  afx_msg LRESULT OnLoginReplaced(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProfileFailed(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSecondStart(WPARAM wParam, LPARAM lParam);
  // The broker switches may have changed: the command table is rebuilt and its quick codes taken again.
  afx_msg LRESULT OnPanelTableChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  // A function-key command that no panel took: the pane shows a view that is not a panel yet.
  afx_msg BOOL OnFunctionKeyCommand(UINT id);
  afx_msg LRESULT OnLowerArea(WPARAM mode, LPARAM);
  afx_msg LRESULT OnActivatePane(WPARAM row, LPARAM col);
  afx_msg LRESULT OnShowCommodity(WPARAM commodityId, LPARAM panel);
  afx_msg LRESULT OnOpenPVChart(WPARAM, LPARAM);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  // ---- order-report login and logout (CKorvixMainFrameOrderReport.cpp) ----
  afx_msg void OnOrderReportLogin();
  afx_msg void OnSystemInfo();
  afx_msg void OnDDELink();
  afx_msg BOOL OnSettingsCommand(UINT id);
  // The order-mode notice is for the frame's order-entry strip alone.
  afx_msg LRESULT OnOrderModeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnOrderReportAutoLogin();
  afx_msg void OnOrderReportLogout();
  // ---- end of order-report login and logout ----
  DECLARE_MESSAGE_MAP()

  // ---- command box ----
 public:
  static constexpr UINT kPhoneticSearchCommand = 33056;
  static constexpr UINT kAssistedSearchCommand = 33057;
  // A text the frame opens itself (a quick code).
  bool IsTypedCommand(const CString& text) const;
  // The text the command box took names nothing: the pane's panel says so on its status bar.
  void ShowTypedTextUnanswered(const CString& text);
  // Shown at the lower right of the panes; hidden by the frame only to change the input type.
  void ShowCommandBox();
  void HideCommandBox();
  // The daily clear: the box searches nothing from its start to its end.
  void SuspendCommandBoxSearch();
  void ResumeCommandBoxSearch();
  CCommandDialog* GetCommandBox() const { return m_commandBox.get(); }

 protected:
  bool CreateCommandBox();
  // The height of the frame's lower section while it is shown, else 0.
  int CommandBoxLowerSectionHeight() const;
  BOOL PreTranslateCommandBoxKeys(MSG* msg);
  afx_msg void OnCommandBoxSearchMode(UINT id);
  afx_msg LRESULT OnCommandBoxText(WPARAM text, LPARAM);
  afx_msg LRESULT OnSwitchInputType(WPARAM type, LPARAM);
  afx_msg LRESULT OnInputModeRelay(WPARAM mode, LPARAM);
  afx_msg LRESULT OnAddSelfSelectRelay(WPARAM symbol, LPARAM lParam);

 private:
  std::unique_ptr<CCommandDialog> m_commandBox;
  // ---- end of command box ----

 private:
  // Puts a new view of the panel in the pane, replacing the current one; false when it cannot be made.
  bool ShowPanel(int row, int col, PanelId panel, const CVeskSerializableMap* params);
  // The splitter pane of a pane identifier; false for none.
  bool PaneOfId(UINT paneId, int& row, int& col) const;
  // Whether an order-record panel may open now; false after the box that says why not.
  bool CheckOrderRecordPanel(PanelId panel);
  // Why an order-record panel may not open now (a text of the boxes), or null.
  static const char* OrderRecordPanelRefusal(PanelId panel);

  Sink m_sink;
  int m_frameNumber = 0;
  CKorvixLinkState m_linkState;
  HWND m_linkEventsWindow = nullptr;
  CKorvixDoc m_document;
  CVeskSerializableMap m_params;
  CKorvixSplitterWnd m_splitter;
  int m_lowerMode = 0;
  // Typed texts the frame opens itself: the quick codes.
  std::map<CString, PanelId> m_typedCommands;

  // ---- the screen print and the small frame commands (CKorvixMainFramePrint.cpp) ----
 public:
  // The picture of the screen print, in the user's private template folder; printing reads it back.
  static const char* const kPrintScreenFileName;

 protected:
  // Prints the frame as the screen shows it, on one page, in the user's print method.
  afx_msg void OnPrintScreen();
  // A fired alert (wParam 0) or a click on a panel's alarm icon (wParam 1): the hidden price-alert
  // pop-up shows at the lower right without taking the focus (1), or, with pop-ups switched off,
  // the panel of the first pane flashes its alarm icon (0).
  afx_msg LRESULT OnAlarmHint(WPARAM wParam, LPARAM lParam);
  // Makes the frame's price-alert pop-up, hidden, in the size the user left it.
  void CreateAlarmPopup();
  afx_msg LRESULT OnOrderLogReload(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderFromReport(WPARAM accountKind, LPARAM lParam);
  // Ctrl+P prints; with the phone-call client on, Ctrl+1 to Ctrl+8 open the order-report pages;
  // with the order-report link on, Ctrl+L opens its login dialog.
  BOOL PreTranslateFrameShortcuts(MSG* msg);
  // ---- end of the screen print block ----
  // Alt+C, D, E, F and Q: the panel commands 33002 to 33006 to the panel above.
  BOOL PreTranslatePanelAccelerators(MSG* msg);

 public:
  CAlarmDlg* GetAlarmDlg() const { return m_alarmDlg.get(); }

 private:
  std::unique_ptr<CAlarmDlg> m_alarmDlg;

  // ---- the daily clear, the relays and the settings broadcasts (CKorvixMainFrameClear.cpp) ----
 public:
  // Set on every frame while the restart that follows a lost connection runs.
  void SetRestartAfterReconnect(bool mark) { m_restartAfterReconnect = mark; }
  bool IsRestartAfterReconnect() const { return m_restartAfterReconnect; }
  CClearDataDialog* GetClearDataDialog() const { return m_clearDialog; }
  static const char* const kClearText;
  static const char* const kReconnectClearText;

 protected:
  afx_msg LRESULT OnClearBegin(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnClearProgress(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnClearDone(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegetMarketData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnClearIntData(WPARAM wParam, LPARAM lParam);
  // The data library's relayed log lines (lParam the text) and its new trading date (wParam).
  afx_msg LRESULT OnPanelLogRelay(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPSCLogRelay(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRNewDay(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRelayToViews(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRelayToDescendants(WPARAM wParam, LPARAM lParam);
  // A close asked for while the clear runs (its window lets messages through) waits for its end.
  afx_msg void OnClose();

 private:
  // Sends the message currently handled on to the windows below the frame.
  void RelayCurrentMessage(bool viewsOnly, WPARAM wParam, LPARAM lParam);
  // Deletes itself when its window is destroyed.
  CClearDataDialog* m_clearDialog = nullptr;
  // What the active panel keeps over the clear.
  CVeskSerializableMap m_clearState;
  bool m_clearRunning = false;
  // The pane showed a panel when the clear began, which comes back when it is done.
  bool m_panelBeforeClear = false;
  bool m_restartAfterReconnect = false;
  bool m_closeAfterClear = false;
  // ---- end of the daily clear block ----

  // ---- tool bar and menus (CKorvixMainFrameMenus.cpp) ----
 public:
  // Makes the tool bar from the registry's tool-bar list and the menu bar from its page tables.
  void CreateMenusAndToolBar();
  void RebuildMenus();
  // Removes every tool-bar button and makes one per item of the registry's list.
  void RebuildToolBar();
  CKorvixToolBar& GetToolBar() { return m_toolBar; }
  CKorvixMenuBar& GetMenuBar() { return m_menuBar; }

 protected:
  afx_msg LRESULT OnToolBarChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPageCommand(UINT id);
  afx_msg void OnHomePanel();
  afx_msg void OnGoBackCommand();
  afx_msg void OnNewFrameCommand();
  afx_msg void OnUpdateExitCommand(CCmdUI* ui);

 private:
  CKorvixToolBar m_toolBar;
  CKorvixMenuBar m_menuBar;
  // ---- end of tool bar and menus ----
};

