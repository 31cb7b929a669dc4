#include "PSCWatchdog.h"

#include <chrono>

#include "CGlobalSetting.h"
#include "DateTimeTextFormat.h"
#include "PSCDataDispatcher.h"
#include "PSCNotifyWnd.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Thread.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

constexpr const char* kWatchdogName = "PSC::CPSCDataHandler::TimeCheckThread";
constexpr const char* kFastReconnectName = "PSC::CPSCDataHandler::DoFastReConnect";

// The watchdog's own millisecond clock: its waits are real waits on the outside world.
DWORD WatchdogTick() {
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// The push-time lines also go to the application's panel log.
void WatchdogPanelLog(const CString& text) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskDataMsgHandler* handler = holder ? holder->GetMsgHandler() : nullptr;
  HWND notify = handler ? handler->GetNotifyWnd() : nullptr;
  if (notify)
    ::SendMessage(notify, WM_VESK_FORWARD_TO_MAIN, WM_KORVIX_PANEL_LOG,
                  reinterpret_cast<LPARAM>(static_cast<const char*>(text)));
}

}  // namespace

CPSCWatchdog::CPSCWatchdog(const STimeCheckParam& param) : m_param(param) {}

CPSCWatchdog::~CPSCWatchdog() { Stop(); }

BOOL CPSCWatchdog::Create() {
  if (m_thread.joinable()) return FALSE;
  m_bExit = false;
  m_bEnded = false;
  m_bPaused = true;
  try {
    m_thread = std::thread([this] { Run(); });
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

void CPSCWatchdog::Pause() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_bPaused = true;
}

void CPSCWatchdog::Resume() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bPaused = false;
  }
  m_wake.notify_all();
}

void CPSCWatchdog::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bExit = true;
  }
  m_wake.notify_all();
  if (!m_thread.joinable()) return;
  // The watchdog may be inside its send of a panel-log line to a window of this thread: such sends
  // are handled while it ends, or neither thread would ever go on.
  std::unique_lock<std::mutex> guard(m_lock);
  while (!m_ended.wait_for(guard, std::chrono::milliseconds(10), [this] { return m_bEnded; })) {
    guard.unlock();
    MSG message;
    ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    guard.lock();
  }
  guard.unlock();
  m_thread.join();
}

void CPSCWatchdog::ResetStall() { m_bResetStall.store(true); }

bool CPSCWatchdog::WaitFor(DWORD ms) {
  std::unique_lock<std::mutex> guard(m_lock);
  // A paused watchdog waits without counting; it checks again once resumed.
  m_wake.wait(guard, [this] { return m_bExit || !m_bPaused; });
  if (m_bExit) return false;
  m_wake.wait_for(guard, std::chrono::milliseconds(ms), [this] { return m_bExit; });
  if (m_bExit) return false;
  m_wake.wait(guard, [this] { return m_bExit || !m_bPaused; });
  return !m_bExit;
}

void CPSCWatchdog::PostEvent(int event) {
  if (m_param.hSink) ::PostMessage(m_param.hSink, m_param.nEventMessage, static_cast<WPARAM>(event), 0);
}

void CPSCWatchdog::Trace(const char* text, bool debugToo) {
  VeskDataLib::WriteMDLibLogEx(kWatchdogName, __FILE__, __LINE__, "%s", text);
  if (debugToo) VeskDataLib::OutputDSFunction("%s\n", text);
}

void CPSCWatchdog::DoFastReConnect(CString text) {
  LONG now = 0, start = 0, end = 0;
  VeskUtility::TimeToMinTick(VeskDataLib::GetTime(), now);
  CString first, second;
  VeskConfig::CGlobalSetting::Instance().GetSkipConnectTick(first, second);
  VeskUtility::TimeStringToMinTick(first, start);
  VeskUtility::TimeStringToMinTick(second, end);
  if (start <= now && now <= end) {
    text += " 事逢清盤區間，不進行主機快速重連 !";
    VeskDataLib::WriteMDLibLogEx(kFastReconnectName, __FILE__, __LINE__, "%s", static_cast<const char*>(text));
    return;
  }
  VeskDataLib::WriteMDLibLogEx(kFastReconnectName, __FILE__, __LINE__, "%s", static_cast<const char*>(text));
  if (m_param.hSink) ::PostMessage(m_param.hSink, m_param.nLostConnectionMessage, 1, 0);
}

void CPSCWatchdog::Run() {
  Platform::SetCurrentThreadName("PSC watchdog");
  RunChecks();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bEnded = true;
  }
  m_ended.notify_all();
}

void CPSCWatchdog::RunChecks() {
  auto pushTime = [this] { return m_param.pPushTime ? m_param.pPushTime->load() : 0; };
  auto signOfLife = [this] { return m_param.pSignOfLife ? m_param.pSignOfLife->load() : 0; };
  // Start-up: wait for the first time stamp, at most the start-up limit.
  bool interrupted = true;
  LONG last = pushTime();
  if (last != 0) {
    interrupted = false;
  } else {
    for (DWORD elapsed = 0; elapsed < m_param.nStartupLimit;) {
      if (!WaitFor(500 < m_param.nStartupLimit ? 500 : m_param.nStartupLimit)) return;
      const LONG now = pushTime();
      if (now != 0) {
        interrupted = false;
        last = now;
        break;
      }
      elapsed += 500 < m_param.nStartupLimit ? 500 : m_param.nStartupLimit;
    }
  }
  Trace(interrupted ? " *** SysEventType_SignalInterrupt *** " : " *** SysEventType_SignalResume *** ");
  PostEvent(interrupted ? 6 : 7);

  bool stallNoticed = false;
  DWORD stallTick = 0, thirdTryTick = 0;
  int secondTries = 0;
  bool thirdTried = false;
  uint64_t lastLife = signOfLife();
  for (;;) {
    if (!WaitFor(interrupted ? m_param.nInterruptedWait : m_param.nNormalWait)) return;
    const LONG now = pushTime();
    const bool reset = m_bResetStall.exchange(false);
    if ((m_param.pStallReset && m_param.pStallReset->exchange(false)) || reset) {
      // A new connection starts with a clean slate: its first check cannot be the old stall's end.
      stallNoticed = false;
      stallTick = WatchdogTick();
      secondTries = 0;
      thirdTried = false;
      last = now;
      lastLife = signOfLife();
      continue;
    }
    const uint64_t life = signOfLife();
    if (now == last && life != lastLife) {
      // Frames keep coming: the server time waits in the queue behind them.
      lastLife = life;
      stallTick = WatchdogTick();
      continue;
    }
    lastLife = life;
    if (now != last) {
      stallTick = WatchdogTick();
      if (stallNoticed) {
        CString when, text;
        VeskDataLib::GetTimeString(when);
        text.Format("[ PushTime: %s ] 時間已更新!", static_cast<const char*>(when));
        WatchdogPanelLog(text);
        Trace(text, true);
      }
      stallNoticed = false;
      // A server time is as good a sign as a fresh login: the next stall starts from its first try.
      secondTries = 0;
      thirdTried = false;
      last = now;
      if (interrupted) {
        PostEvent(7);
        interrupted = false;
        Trace(" WAIT_TIMEOUT - push server time resumed.", true);
      }
      continue;
    }
    if (!stallNoticed) {
      stallTick = WatchdogTick();
      CString when, text;
      VeskDataLib::GetTimeString(when);
      text.Format("[ PushTime: %s ] *****時間無更新*****", static_cast<const char*>(when));
      WatchdogPanelLog(text);
      Trace(text, true);
      DoFastReConnect("[ FastReConnect ]: Try First ");
    }
    stallNoticed = true;
    const bool connected = m_param.pConnected && *m_param.pConnected;
    if (connected && secondTries < 2) {
      ++secondTries;
      DoFastReConnect("[ FastReConnect ]:PSCConnected and ReTry Second !");
      continue;
    }
    secondTries = 0;
    if (!interrupted) {
      PostEvent(6);
      Trace(" WAIT_TIMEOUT - push server signal interrupted.");
      interrupted = true;
      VeskDataLib::OutputDSFunction("%s\n", " WAIT_TIMEOUT - push server signal interrupted.");
    }
    // The first pass always makes a third try; later ones at most one per normal wait.
    if (!thirdTried || WatchdogTick() - thirdTryTick > m_param.nNormalWait) {
      thirdTried = true;
      ResetLastDataChannel();
      thirdTryTick = WatchdogTick();
      DoFastReConnect("[ FastReConnect ]:PSCConnected and ReTry Third !");
    }
    const int channel = GetLastDataChannel();
    if (channel > 0) {
      CString text;
      text.Format(" Last Data From chanel[%d].", channel);
      Trace(text);
      continue;
    }
    if (stallTick != 0 && WatchdogTick() - stallTick >= m_param.nSilenceLimit && !CPSCNotifyWnd::IsReconnectPending()) {
      stallTick = WatchdogTick();
      if (VeskConfig::CGlobalSetting::Instance().IsEnabledAPResetSocket()) {
        PostEvent(8);
        Trace(" *** (與PUSH有連線)接收不到資訊, AP主動斷線 *** ");
        if (m_param.hSink) ::PostMessage(m_param.hSink, m_param.nLostConnectionMessage, 0, 0);
        VeskDataLib::OutputDSFunction("%s\n", " *** (與PUSH有連線)接收不到資訊, AP主動斷線 *** ");
      } else {
        Trace(" *** (與PUSH有連線)無接收到資訊 *** ", true);
      }
      if (m_param.hSink && m_param.nSnapshotMessage) ::PostMessage(m_param.hSink, m_param.nSnapshotMessage, 0, 0);
    }
  }
}

}  // namespace PSC
