#include "TradingNotifyWnd.h"

#include "DateTimeTextFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"

BEGIN_MESSAGE_MAP(TradingNotifyWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_VESK_SYS_EVENT, OnVeskSysEvent)
END_MESSAGE_MAP()

TradingNotifyWnd::~TradingNotifyWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL TradingNotifyWnd::CreateNotify() {
  return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr);
}

int TradingNotifyWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  VeskDataLib::RegisterSysEvent(GetSafeHwnd(), 1);
  return 0;
}

void TradingNotifyWnd::OnDestroy() {
  VeskDataLib::UnregisterSysEvent(GetSafeHwnd(), 1);
  CWnd::OnDestroy();
}

LRESULT TradingNotifyWnd::OnVeskSysEvent(WPARAM wParam, LPARAM lParam) {
  if (wParam == 1) m_nPushTime = static_cast<int>(lParam);
  return 1;
}

int TradingNotifyWnd::GetPushTimeHHMM() const {
  if (m_nPushTime <= 0) return 0;
  BYTE hour = 0, minute = 0, second = 0;
  VeskUtility::TimeToByte(m_nPushTime, hour, minute, second);
  return hour * 100 + minute;
}
