// Test helpers over the calling thread's queue and the window table.
#include "platform/TestUi.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/Cursor.h"
#include "platform/WinApp.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

namespace Platform {

namespace {

void Handle(MSG& m) {
  CWinThread* thread = AfxGetThread();
  if (thread && thread->PreTranslateMessage(&m)) return;
  ::TranslateMessage(&m);
  ::DispatchMessage(&m);
}

std::string Folded(LPCSTR s) {
  std::string out = s ? s : "";
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

int PumpUntilIdle() {
  auto q = CurrentQueue();
  // A pending WM_QUIT is for the real message loop; keep it aside so paint and timers still run.
  bool quit;
  int quitCode;
  {
    std::lock_guard lock(q->mutex);
    quit = q->quit, quitCode = q->quitCode;
    q->quit = false;
  }
  int count = 0;
  MSG m;
  while (PeekNext(*q, &m, nullptr, 0, 0, true)) {
    q->last = m;
    NotifyAncestorsOfButton(m);
    Handle(m);
    ++count;
  }
  if (quit) {
    std::lock_guard lock(q->mutex);
    if (!q->quit) q->quit = true, q->quitCode = quitCode;
  }
  return count;
}

void AdvanceClockAndPump(VirtualClock& clock, int64_t ms) {
  CurrentQueue();
  PumpUntilIdle();
  clock.Advance(ms);  // the clock hook pumps this thread at each due time
  PumpUntilIdle();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  auto q = CurrentQueue();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    PumpUntilIdle();
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return done();
    if (auto& backend = CurrentDisplayBackend(); backend.HasEventLoop()) {
      // The display's input arrives only while its loop runs.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      backend.WaitForEvents(std::min<int64_t>(left, 20));
      continue;
    }
    std::unique_lock lock(q->mutex);
    ++q->waiters;
    q->cv.wait_for(lock, std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(20)),
                   [&] { return !q->posted.empty() || !q->sends.empty() || q->wake; });
    --q->waiters;
  }
}

std::vector<HWND> FindWindows(LPCSTR className, LPCSTR text) {
  std::lock_guard lock(System().mutex);
  const std::string cls = Folded(className);
  std::map<uint64_t, HWND> found;
  for (auto& [h, w] : System().windows) {
    if (h == System().desktop || w->destroying) continue;
    if (className && (!w->cls || w->cls->folded != cls)) continue;
    if (text && w->text != text) continue;
    found[w->serial] = h;
  }
  std::vector<HWND> out;
  for (auto& [serial, h] : found) out.push_back(h);
  return out;
}

HWND FindWindowByClassAndText(LPCSTR className, LPCSTR text) {
  auto all = FindWindows(className, text);
  return all.empty() ? nullptr : all.front();
}

namespace {

WPARAM MouseFlags() {
  auto& keys = System().keys;
  WPARAM flags = 0;
  if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

}  // namespace

void ClickClientPoint(HWND hwnd, POINT client) {
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  SendMouseInput(WM_LBUTTONDOWN, screen);
  PumpUntilIdle();
  SendMouseInput(WM_LBUTTONUP, screen);
  PumpUntilIdle();
}

HWND SendMouseInput(UINT message, POINT screenPoint, int wheelDelta) {
  HWND capture;
  WPARAM flags;
  {
    std::lock_guard lock(System().mutex);
    auto& s = System();
    SetCursorLocked(screenPoint);
    switch (message) {
      case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: s.keys[VK_LBUTTON] |= 0x80; break;
      case WM_LBUTTONUP: s.keys[VK_LBUTTON] &= 0x7F; break;
      case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: s.keys[VK_RBUTTON] |= 0x80; break;
      case WM_RBUTTONUP: s.keys[VK_RBUTTON] &= 0x7F; break;
      case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: s.keys[VK_MBUTTON] |= 0x80; break;
      case WM_MBUTTONUP: s.keys[VK_MBUTTON] &= 0x7F; break;
      default: break;
    }
    capture = s.capture && FindQuiet(s.capture) ? s.capture : nullptr;
    flags = MouseFlags();
  }
  HWND target = capture ? capture : ::WindowFromPoint(screenPoint);
  if (!target) return nullptr;
  // A disabled top-level window (the owner of a modal dialog, a frame in a long step) takes no
  // mouse input, and neither do the windows inside it.
  if (!capture && !::IsWindowEnabled(::GetAncestor(target, GA_ROOT))) return nullptr;
  const LPARAM screen = MAKELPARAM(screenPoint.x, screenPoint.y);
  if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
    ::PostMessage(target, message, MAKEWPARAM(flags, wheelDelta), screen);
    return target;
  }
  if (!capture) {
    const LRESULT hit = ::SendMessage(target, WM_NCHITTEST, 0, screen);
    DeliverSetCursor(target, static_cast<UINT>(hit), message);
    // A press in a child window (or in an inactive top-level one) asks it first whether the press
    // activates and whether it is to be eaten; a frame's views become active this way.
    // A window that asks to activate is activated before it hears of the press, as a click.
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (press && ((::GetWindowLongPtr(target, GWL_STYLE) & WS_CHILD) || ::GetActiveWindow() != target)) {
      HWND root = ::GetAncestor(target, GA_ROOT);
      const LRESULT answer = ::SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root ? root : target),
                                           MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
      const bool activates = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
      if (activates && root && ::IsWindow(root) && root != ::GetActiveWindow() &&
          !(::GetWindowLongPtr(root, GWL_EXSTYLE) & WS_EX_NOACTIVATE))
        ActivateTopLevel(root, WA_CLICKACTIVE);
      if (!::IsWindow(target) || answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return target;
    }
    // A second press in a client area is a double click only for a class that asks for them.
    if (hit == HTCLIENT && (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)) {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(target);
      if (w && !(w->cls && (w->cls->style & CS_DBLCLKS))) message -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    }
    if (hit != HTCLIENT) {
      ::PostMessage(target, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), screen);
      return target;
    }
  }
  POINT client = screenPoint;
  ::ScreenToClient(target, &client);
  ::PostMessage(target, message, flags, MAKELPARAM(client.x, client.y));
  return target;
}

void SendKeyInput(UINT virtualKey, bool down) {
  bool alt, wasDown;
  {
    std::lock_guard lock(System().mutex);
    BYTE& k = System().keys[virtualKey & 0xFF];
    wasDown = (k & 0x80) != 0;
    if (down) {
      if (!(k & 0x80)) k ^= 0x01;
      k |= 0x80;
    } else {
      k &= 0x7F;
    }
    if (virtualKey == VK_LSHIFT || virtualKey == VK_RSHIFT) System().keys[VK_SHIFT] = k;
    if (virtualKey == VK_LCONTROL || virtualKey == VK_RCONTROL) System().keys[VK_CONTROL] = k;
    alt = (System().keys[VK_MENU] & 0x80) != 0;
  }
  HWND target = ::GetFocus();
  if (!target) target = ::GetActiveWindow();
  if (!target) return;
  const UINT message = alt && virtualKey != VK_MENU ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // A key pressed again while down is the keyboard's repeat: it says it was down before. With Alt
  // held the key says so too.
  DWORD bits = down ? (wasDown ? 0x40000001u : 1u) : 0xC0000001u;
  if (alt) bits |= 1u << 29;
  // The navigation block, right Ctrl and Alt and the keypad's divide are the keyboard's extended keys.
  if ((virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT || virtualKey == VK_DELETE ||
      virtualKey == VK_RCONTROL || virtualKey == VK_RMENU || virtualKey == VK_DIVIDE)
    bits |= 1u << 24;
  const LPARAM lParam = static_cast<LPARAM>(bits);
  ::PostMessage(target, message, virtualKey, lParam);
}

void SendTextInput(LPCSTR text) {
  HWND target = ::GetFocus();
  if (!target || !text) return;
  for (const char* p = text; *p; ++p) ::PostMessage(target, WM_CHAR, static_cast<BYTE>(*p), 1);
}

}  // namespace Platform
