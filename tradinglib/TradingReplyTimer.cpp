#include "TradingReplyTimer.h"

#include "VeskDataLibLog.h"
#include "platform/Clock.h"

namespace {
constexpr UINT kTradingDeferredNotice = WM_USER + 1;
}

BEGIN_MESSAGE_MAP(TradingReplyTimer, CWnd)
ON_WM_TIMER()
ON_MESSAGE(kTradingDeferredNotice, OnDeferred)
END_MESSAGE_MAP()

TradingReplyTimer::TradingReplyTimer(std::function<void()> onTimeOut, std::function<void(WPARAM)> onDeferred)
    : m_onTimeOut(std::move(onTimeOut)), m_onDeferred(std::move(onDeferred)) {}

TradingReplyTimer::~TradingReplyTimer() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL TradingReplyTimer::CreateTimerWnd() {
  return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr);
}

UINT_PTR TradingReplyTimer::Start(int socketIndex) {
  m_nSocketIndex = socketIndex;
  const UINT_PTR id = GetSafeHwnd() ? SetTimer(kReplyTimerId, kReplyTimeOutMs) : 0;
  m_dwSendTick = GetTickCount();
  m_bRunning = id != 0;
  return id;
}

void TradingReplyTimer::Stop() {
  if (m_bRunning && GetSafeHwnd()) KillTimer(kReplyTimerId);
  m_bRunning = false;
}

int TradingReplyTimer::GetDelta() const {
  return m_dwSendTick ? static_cast<int>(GetTickCount() - m_dwSendTick) : 0;
}

BOOL TradingReplyTimer::PostDeferred(WPARAM value) {
  return GetSafeHwnd() ? PostMessage(kTradingDeferredNotice, value, 0) : FALSE;
}

void TradingReplyTimer::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kReplyTimerId || !m_bRunning) return;
  const DWORD elapsed = GetTickCount() - m_dwSendTick;
  if (elapsed < kReplyTimeOutMs) {
    VeskDataLib::WriteMDLibLogForOrderLOog("[ %d ] [下單]自訂TimeOut時間異常[%d]，再度等待", m_nSocketIndex,
                                          static_cast<int>(elapsed));
    return;
  }
  Stop();
  if (m_onTimeOut) m_onTimeOut();
}

LRESULT TradingReplyTimer::OnDeferred(WPARAM wParam, LPARAM) {
  if (m_onDeferred) m_onDeferred(wParam);
  return 0;
}
