// The borderless splash window of the start-up: a picture, a line naming the current start-up
// step, above it the line of the file being downloaded (its bytes so far, its failure) and, when
// the settings ask for it, a progress bar that advances one step per step text. The
// start-up owns it as a local object on the UI thread; it is the application's main window from
// the login until the first main frame shows, and its window is destroyed then or when the
// start-up fails.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/CString.h"
#include "platform/Controls/CommonControls.h"
#include "platform/Dialog.h"
#include "platform/Image.h"

class CWelcomeDialog : public CDialog {
  DECLARE_DYNAMIC(CWelcomeDialog)
 public:
  enum { IDD = 105, IDC_WELCOME_PROGRESS = 1074 };
  // The step texts of the start-up, by their string numbers.
  static const char* StepText(UINT id);

  CWelcomeDialog();
  ~CWelcomeDialog() override;

  // Makes the window, hidden; FALSE when it cannot be made.
  BOOL CreateModeless();
  // The splash picture from a picture file; 0 (any earlier picture kept) when it cannot be read.
  int LoadBackground(const CString& picturePath);
  // Where the step text is drawn: the line just above the bar's reserve inside `rect`; 0 when a
  // corner of `rect` lies outside the client area.
  int SetTextRect(const RECT& rect);
  // The step text (null empties it); the bar advances one step when shown.
  int SetProgressText(const char* text, BOOL pump);
  int SetProgressTextById(UINT id);
  // The download line (null empties it); the bar does not move.
  int SetDownloadText(const char* text, BOOL pump);
  // After a failed start of the data library: the bar is run past its end and starts over.
  void ResetProgress();
  // Where the data library's relayed log lines go while this is the main window.
  void SetLogWriters(std::function<void(const CString&)> panelLog, std::function<int(const CString&)> pscLog) {
    m_panelLog = std::move(panelLog);
    m_pscLog = std::move(pscLog);
  }

  const CString& GetStepText() const { return m_stepText; }
  const CString& GetDownloadText() const { return m_downloadText; }
  const CRect& GetTextRect() const { return m_textRect; }
  bool IsBarShown() const { return m_barShown; }
  bool HasBackground() const { return m_background != nullptr; }
  CProgressCtrl& GetProgress() { return m_progress; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnPanelLogRelay(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPSCLogRelay(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  HICON m_icon = nullptr;
  std::unique_ptr<CImage> m_background;
  CString m_stepText;
  CString m_downloadText;
  CRect m_textRect{0, 0, 0, 0};
  CRect m_barRect{0, 0, 0, 0};
  int m_barReserve = 0;
  bool m_barShown = false;
  CProgressCtrl m_progress;
  std::function<void(const CString&)> m_panelLog;
  std::function<int(const CString&)> m_pscLog;
};
