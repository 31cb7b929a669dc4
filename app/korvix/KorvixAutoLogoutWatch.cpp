#include "KorvixAutoLogoutWatch.h"

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "KorvixOrderReportCommands.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace {

void AutoLogoutWatchTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  KorvixAutoLogoutWatch* watch = KorvixAutoLogoutWatch::OfApplication();
  if (watch && watch->TimerId() == id) watch->Tick();
}

}  // namespace

KorvixAutoLogoutWatch::~KorvixAutoLogoutWatch() { Stop(); }

KorvixAutoLogoutWatch* KorvixAutoLogoutWatch::OfApplication() {
  auto* app = dynamic_cast<CKorvixApp*>(AfxGetApp());
  return app ? &app->GetAutoLogoutWatch() : nullptr;
}

void KorvixAutoLogoutWatch::Start() {
  Stop();
  m_lastKeyDownCount = 0;
  m_keyDownCount = 0;
  m_idleTicks = 0;
  ::GetCursorPos(&m_cursor);
  m_lastCursor = m_cursor;
  m_timerId = ::SetTimer(nullptr, 0, kTickMs, &AutoLogoutWatchTimerProc);
}

void KorvixAutoLogoutWatch::Stop() {
  if (m_timerId != 0) ::KillTimer(nullptr, m_timerId);
  m_timerId = 0;
}

void KorvixAutoLogoutWatch::Tick() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (!settings.GetOTRAutoLogout()) {
    Stop();
    return;
  }
  ::GetCursorPos(&m_cursor);
  ++m_idleTicks;
  if (m_keyDownCount != m_lastKeyDownCount || m_cursor.x != m_lastCursor.x || m_cursor.y != m_lastCursor.y) {
    m_idleTicks = 0;
    m_lastKeyDownCount = m_keyDownCount;
    m_lastCursor = m_cursor;
    return;
  }
  // Two ticks a minute.
  if (m_idleTicks >= settings.GetOTRDefaultAutoLogoutCount() * 2) {
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_KORVIX_OTR_LOGOUT, 0);
  }
}
