// A command's reply timer on a hidden window of its own: 15 s after Start, OnTimeOut is called
// once (a tick that comes early is logged and waited out). Each order link owns one, so links
// never take each other's timer over. Also carries a deferred notice back to its owner through
// the message loop. UI thread; owned by its link, destroyed with it.
#pragma once

#include <functional>

#include "platform/Wnd.h"

class TradingReplyTimer : public CWnd {
 public:
  static constexpr UINT_PTR kReplyTimerId = 10001;
  static constexpr UINT kReplyTimeOutMs = 15000;

  TradingReplyTimer(std::function<void()> onTimeOut, std::function<void(WPARAM)> onDeferred);
  ~TradingReplyTimer() override;
  BOOL CreateTimerWnd();
  // Starts (or restarts) the timer for the command of `socketIndex`; the identifier, 0 on failure.
  UINT_PTR Start(int socketIndex);
  void Stop();
  bool IsRunning() const { return m_bRunning; }
  // Milliseconds since the last Start (0 before one).
  int GetDelta() const;
  // `value` comes back through onDeferred from the message loop.
  BOOL PostDeferred(WPARAM value);

  DWORD m_dwSendTick = 0;
  int m_nSocketIndex = 0;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  LRESULT OnDeferred(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void()> m_onTimeOut;
  std::function<void(WPARAM)> m_onDeferred;
  bool m_bRunning = false;
};
