// A main frame of the program: one pane that shows a panel created from the panel registry, the
// pane's history for going back, the document of the frame's shared commodity and the parameter
// map handed to the panel that opens next. UI thread; made by the application, it deletes itself
// when its window is destroyed (the last frame ends the program).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CKorvixBaseView.h"
#include "CKorvixDoc.h"
#include "CVeskSerializableMap.h"
#include "platform/FrameWnd.h"

class CCommandDialog;

class CKorvixMainFrame : public CFrameWnd, public IKorvixPanelFrame {
  DECLARE_DYNAMIC(CKorvixMainFrame)

 public:
  // Receives the panel log's lines and the counted panel uses (the application's logs).
  struct Sink {
    std::function<void(const CString&)> panelLog;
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
  // Takes every quick code of the command table as a typed command; one already taken stays.
  void RegisterTypedCommands();
  // The menu command of a function key with at most one of Shift, Ctrl and Alt; 0 for any other key.
  static int FunctionKeyCommand(UINT virtualKey, bool shift, bool ctrl, bool alt);
  CView* GetPaneView() const { return m_view; }
  PanelId GetPanePanel() const { return m_panel; }

  BOOL PreTranslateMessage(MSG* msg) override;

  int OpenPanel(UINT paneId, PanelId panel, CVeskSerializableMap* params) override;
  int CreatePanelView(UINT paneId, PanelId panel) override;
  void GoBackPanel() override;
  int GoBackInPane(UINT paneId) override;
  IKorvixPanelDocument* GetPanelDocument() override { return &m_document; }
  CVeskSerializableMap* GetParamMap() override { return &m_params; }
  void WritePanelLog(const CString& text) override;
  void CountPanelUse(PanelId panel) override;
  int RunTypedCommand(const CString& text) override;

 protected:
  afx_msg LRESULT OnReconnect(WPARAM wParam, LPARAM lParam);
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
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  // ---- command box ----
 public:
  static constexpr UINT kPhoneticSearchCommand = 33056;
  static constexpr UINT kAssistedSearchCommand = 33057;
  // A text the frame opens itself (a quick code).
  bool IsTypedCommand(const CString& text) const;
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
  bool ShowPanel(PanelId panel);

  Sink m_sink;
  CKorvixDoc m_document;
  CVeskSerializableMap m_params;
  CView* m_view = nullptr;
  PanelId m_panel = 0;
  // Earlier panels of the pane, the latest last.
  std::vector<PanelId> m_history;
  // Typed texts the frame opens itself: the quick codes.
  std::map<CString, PanelId> m_typedCommands;
};
