// The order handlers' hidden window: receives the quote server's clock (system event 1) so the
// trading-hours checks and log lines use the market's time. One per handler, created by the
// handler's constructor and destroyed by its destructor, on the UI thread.
#pragma once

#include "platform/Wnd.h"

class TradingNotifyWnd : public CWnd {
 public:
  TradingNotifyWnd() = default;
  ~TradingNotifyWnd() override;
  BOOL CreateNotify();
  // hour * 100 + minute of the last quote-server time, 0 before one arrived.
  int GetPushTimeHHMM() const;
  int m_nPushTime = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  LRESULT OnVeskSysEvent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
