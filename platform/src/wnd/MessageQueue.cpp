// Sending, posting and retrieving messages. Sent messages to a window of the calling thread are
// direct calls; to another thread they wait in that thread's queue until it handles them, while
// the sender keeps handling sends made to it. Retrieval order: sent, posted, quit, paint, timers.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>

#include "ctl/ScrollHooks.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/LastError.h"
#include "platform/Thread.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

namespace Platform {

LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return 0;
    proc = w->proc;
    if (message >= WM_USER) w->received.insert(message);
  }
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

void ProcessInboundSends(ThreadQueue& queue) {
  for (;;) {
    std::shared_ptr<SendRecord> rec;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.sends.empty()) return;
      rec = queue.sends.front();
      queue.sends.pop_front();
    }
    ++queue.inSendDepth;
    const LRESULT result = CallProcedure(rec->hwnd, rec->message, rec->wParam, rec->lParam);
    --queue.inSendDepth;
    if (rec->sender) {
      {
        std::lock_guard lock(rec->sender->mutex);
        rec->result = result;
        rec->done = true;
      }
      rec->sender->cv.notify_all();
      CurrentDisplayBackend().Wake();
    }
  }
}

namespace {

bool InFilter(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

// The window a message posted for the focus names until it is taken: no window's handle.
char g_focusTarget;
HWND FocusTarget() { return reinterpret_cast<HWND>(&g_focusTarget); }

bool HwndMatches(HWND msgHwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return msgHwnd == nullptr;
  return msgHwnd == filter;
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{hwnd, message, wParam, lParam, GetTickCount(), {}};
  std::lock_guard lock(System().mutex);
  m.pt = System().cursor;
  return m;
}

// Sends to a window of another thread; waits up to `timeoutMs` (INFINITE: for good) while
// handling sends made to this thread. False on time-out or when the target thread is gone.
bool SendAcrossThreads(const std::shared_ptr<ThreadQueue>& target, HWND hwnd, UINT message, WPARAM wParam,
                       LPARAM lParam, DWORD timeoutMs, LRESULT* result) {
  auto me = CurrentQueue();
  auto rec = std::make_shared<SendRecord>(SendRecord{hwnd, message, wParam, lParam, 0, false, me});
  {
    std::lock_guard lock(target->mutex);
    if (!target->alive) return false;
    target->sends.push_back(rec);
  }
  target->cv.notify_all();
  CurrentDisplayBackend().Wake();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(me->mutex);
  while (!rec->done) {
    if (!me->sends.empty()) {
      lock.unlock();
      ProcessInboundSends(*me);
      lock.lock();
      continue;
    }
    ++me->waiters;
    const bool timedOut = timeoutMs == INFINITE ? (me->cv.wait(lock), false)
                                                : me->cv.wait_until(lock, deadline) == std::cv_status::timeout;
    --me->waiters;
    if (timedOut && !rec->done && me->sends.empty()) return false;
  }
  if (result) *result = rec->result;
  return true;
}

bool SendCommon(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, LRESULT* result) {
  std::shared_ptr<ThreadQueue> target;
  WNDPROC proc = nullptr;
  {
    // A window of this thread is called at once, with its procedure found in the same look-up.
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return false;
    if (w->queue && w->queue->threadId != GetCurrentThreadId()) {
      target = w->queue;
    } else {
      proc = w->proc;
      if (message >= WM_USER) w->received.insert(message);
    }
  }
  if (!target) {
    *result = proc ? proc(hwnd, message, wParam, lParam) : 0;
    return true;
  }
  return SendAcrossThreads(target, hwnd, message, wParam, lParam, timeoutMs, result);
}

std::vector<HWND> TopLevelsNow() {
  std::lock_guard lock(System().mutex);
  return System().topLevels;
}

}  // namespace

namespace {

// GetKeyState answers as of the last key message the thread took, as Windows keeps it.
void TrackKeyState(ThreadQueue& queue, const MSG& msg) {
  if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) {
    static const BYTE kButton[] = {VK_LBUTTON, VK_LBUTTON, VK_LBUTTON, VK_RBUTTON, VK_RBUTTON,
                                   VK_RBUTTON, VK_MBUTTON, VK_MBUTTON, VK_MBUTTON};
    const UINT i = msg.message - WM_LBUTTONDOWN;
    BYTE& k = queue.keys[kButton[i]];
    k = (i % 3 == 1) ? static_cast<BYTE>(k & 0x7F) : static_cast<BYTE>(k | 0x80);
    if (i % 3 != 1) queue.altAlone = false;
    return;
  }
  if (msg.message < WM_KEYDOWN || msg.message > WM_SYSKEYUP || msg.message == WM_CHAR || msg.message == WM_SYSCHAR ||
      msg.message == WM_DEADCHAR || msg.message == WM_SYSDEADCHAR)
    return;
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  auto apply = [&](UINT vk) {
    BYTE& k = queue.keys[vk & 0xFF];
    if (down) {
      if (!(k & 0x80)) k ^= 0x01;
      k |= 0x80;
    } else {
      k &= 0x7F;
    }
  };
  const UINT vk = static_cast<UINT>(msg.wParam);
  const bool alt = vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
  if (down) queue.altAlone = alt && (!(queue.keys[VK_MENU] & 0x80) || queue.altAlone);
  apply(vk);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) apply(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) apply(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) apply(VK_MENU);
}

}  // namespace

void NoteMessageTaken(const MSG& msg) {
  if (auto queue = CurrentQueue()) TrackKeyState(*queue, msg);
}

void NoteInputDroppedLocked(ThreadQueue& queue, const MSG& msg) { TrackKeyState(queue, msg); }

bool PeekNext(ThreadQueue& queue, MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  ProcessInboundSends(queue);
  // Looked up before the queue's lock (the focus is the system lock's); only this thread moves it.
  HWND focus = nullptr;
  bool forFocus;
  {
    std::lock_guard lock(queue.mutex);
    forFocus = queue.forFocus > 0;
  }
  if (forFocus) {
    focus = GetFocus();
    if (!focus) focus = GetActiveWindow();
  }
  {
    std::lock_guard lock(queue.mutex);
    queue.wake = false;
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
      HWND to = it->hwnd;
      // A committed text goes with its composition message, taken or dropped.
      const bool composition = to == FocusTarget() && it->message == WM_IME_COMPOSITION;
      if (to == FocusTarget()) {
        if (!focus) {
          if (composition && !queue.compositions.empty()) queue.compositions.pop_front();
          it = queue.posted.erase(it);
          --queue.forFocus;
          continue;
        }
        to = focus;
      }
      if (InFilter(it->message, filterMin, filterMax) && HwndMatches(to, hwnd)) {
        *msg = *it;
        msg->hwnd = to;
        if (remove) {
          if (composition && !queue.compositions.empty()) {
            queue.composition = std::move(queue.compositions.front());
            queue.compositions.pop_front();
          }
          if (it->hwnd == FocusTarget()) --queue.forFocus;
          queue.posted.erase(it);
          TrackKeyState(queue, *msg);
        }
        return true;
      }
      ++it;
    }
    if (queue.quit && (InFilter(WM_QUIT, filterMin, filterMax))) {
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {}};
      if (remove) queue.quit = false;
      return true;
    }
  }
  std::lock_guard lock(System().mutex);
  if (InFilter(WM_PAINT, filterMin, filterMax)) {
    for (auto it = queue.needPaint.begin(); it != queue.needPaint.end();) {
      WindowRecord* w = FindQuiet(it->second);
      // A hidden window keeps what it owes; showing it lists it again, painted whole.
      if (!w || !w->hasUpdate || !VisibleLocked(*w)) {
        it = queue.needPaint.erase(it);
        continue;
      }
      if (HwndMatches(w->hwnd, hwnd)) {
        *msg = MSG{w->hwnd, WM_PAINT, 0, 0, GetTickCount(), System().cursor};
        return true;  // stays until the window is validated
      }
      ++it;
    }
  }
  if (InFilter(WM_TIMER, filterMin, filterMax)) {
    CollectDueTimersLocked(queue.threadId, TickMs());
    TimerRecord* best = nullptr;
    for (auto& t : System().timers)
      if (t.threadId == queue.threadId && t.pending && HwndMatches(t.hwnd, hwnd) &&
          (!best || t.pendingOrder < best->pendingOrder ||
           (t.pendingOrder == best->pendingOrder && t.pendingSeq < best->pendingSeq)))
        best = &t;
    if (best) {
      *msg = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), GetTickCount(), System().cursor};
      if (remove) best->pending = false, best->fired = true;
      return true;
    }
  }
  return false;
}

std::vector<UINT> GetReceivedMessages(HWND window) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(window);
  return w ? std::vector<UINT>(w->received.begin(), w->received.end()) : std::vector<UINT>{};
}

}  // namespace Platform

using namespace Platform;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelsNow()) SendMessage(h, message, wParam, lParam);
    return 0;
  }
  LRESULT result = 0;
  SendCommon(hwnd, message, wParam, lParam, INFINITE, &result);
  return result;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                           DWORD_PTR* result) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelsNow()) SendMessageTimeout(h, message, wParam, lParam, 0, timeoutMs, nullptr);
    return 1;
  }
  LRESULT r = 0;
  if (!SendCommon(hwnd, message, wParam, lParam, timeoutMs, &r)) {
    if (IsWindow(hwnd)) SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    target = w->queue;
  }
  if (target->threadId == GetCurrentThreadId()) {
    CallProcedure(hwnd, message, wParam, lParam);
    return TRUE;
  }
  {
    std::lock_guard lock(target->mutex);
    if (!target->alive) return FALSE;
    target->sends.push_back(std::make_shared<SendRecord>(SendRecord{hwnd, message, wParam, lParam, 0, false, nullptr}));
  }
  target->cv.notify_all();
  CurrentDisplayBackend().Wake();
  return TRUE;
}

namespace {

// Set once this thread's memo is destroyed, as the thread (or, on the main thread, the program)
// ends: posts made after that by later destructors look their window up each time.
thread_local bool t_postTargetMemoGone __attribute__((tls_model("initial-exec"))) = false;

// The window this thread posted to last and that window's queue, good while no window has ended
// since: a worker's steady stream of posts to one window passes the window table's lock by.
struct SPostTargetMemo {
  HWND hwnd = nullptr;
  uint64_t windowsEnded = 0;
  std::shared_ptr<ThreadQueue> queue;
  ~SPostTargetMemo() { t_postTargetMemoGone = true; }
};

// Static TLS: the layer is loaded with the program, and a post looks this up every time.
thread_local SPostTargetMemo t_postTargetMemo __attribute__((tls_model("initial-exec")));

// Queues a posted message and wakes a thread waiting on the queue; FALSE with `endedError` when
// the queue's thread has ended.
BOOL PostTo(ThreadQueue& target, const MSG& m, DWORD endedError) {
  bool waiting;
  {
    std::lock_guard lock(target.mutex);
    if (!target.alive) {
      SetLastError(endedError);
      return FALSE;
    }
    target.posted.push_back(m);
    waiting = target.waiters > 0;
  }
  if (waiting) target.cv.notify_all();
  CurrentDisplayBackend().Wake();
  return TRUE;
}

}  // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelsNow()) PostMessage(h, message, wParam, lParam);
    return TRUE;
  }
  MSG m{hwnd, message, wParam, lParam, GetTickCount(), {}};
  std::shared_ptr<ThreadQueue> looked;  // the target when the memo is gone
  ThreadQueue* target = nullptr;
  if (t_postTargetMemoGone) {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    looked = w->queue;
    target = looked.get();
  } else {
    SPostTargetMemo& memo = t_postTargetMemo;
    const uint64_t ended = System().windowsEnded.load(std::memory_order_acquire);
    if (memo.hwnd != hwnd || memo.windowsEnded != ended || !memo.queue) {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = Find(hwnd);
      if (!w) return FALSE;
      memo.queue = w->queue;
      memo.hwnd = hwnd;
      memo.windowsEnded = ended;
    }
    target = memo.queue.get();
  }
  m.pt = CursorNow();
  return PostTo(*target, m, ERROR_INVALID_WINDOW_HANDLE);
}

BOOL Platform::PostToFocus(UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
  auto target = CurrentQueue();
  MSG m{FocusTarget(), message, wParam, lParam, time, CursorNow()};
  {
    std::lock_guard lock(target->mutex);
    ++target->forFocus;
  }
  if (PostTo(*target, m, ERROR_INVALID_THREAD_ID)) return TRUE;
  std::lock_guard lock(target->mutex);
  --target->forFocus;
  return FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto target = threadId == GetCurrentThreadId() ? CurrentQueue() : QueueOf(threadId);
  if (!target) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  MSG m = MakeMsg(nullptr, message, wParam, lParam);
  return PostTo(*target, m, ERROR_INVALID_THREAD_ID);
}

void PostQuitMessage(int exitCode) {
  auto q = CurrentQueue();
  {
    std::lock_guard lock(q->mutex);
    q->quit = true;
    q->quitCode = exitCode;
  }
  q->cv.notify_all();
}

namespace Platform {

// A button pressed over a child is told to its ancestors first, parent outwards, as Windows does,
// so a container sees clicks on the controls it holds; a window made with WS_EX_NOPARENTNOTIFY
// keeps its presses to itself.
void NotifyAncestorsOfButton(const MSG& m) {
  if (m.message != WM_LBUTTONDOWN && m.message != WM_RBUTTONDOWN && m.message != WM_MBUTTONDOWN) return;
  HWND child = m.hwnd;
  if (!child || !IsWindow(child)) return;
  POINT screen{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  ClientToScreen(child, &screen);
  while (child && IsWindow(child)) {
    if (!(GetWindowLong(child, GWL_STYLE) & WS_CHILD) || (GetWindowLong(child, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY))
      break;
    HWND parent = GetParent(child);
    if (!parent) break;
    POINT at = screen;
    ScreenToClient(parent, &at);
    SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(m.message, 0), MAKELPARAM(at.x, at.y));
    child = parent;
  }
}

}  // namespace Platform

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  auto q = CurrentQueue();
  MSG m{};
  if (!PeekNext(*q, &m, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) return FALSE;
  if (msg) *msg = m;
  if (removeFlags & PM_REMOVE) {
    q->last = m;
    NotifyAncestorsOfButton(m);
  }
  return TRUE;
}

namespace {

// Waits until something may have arrived for the calling thread (or a timer may be due).
void WaitForWork(ThreadQueue& q) {
  uint64_t due;
  {
    std::lock_guard lock(System().mutex);
    due = IsVirtualClock() ? 0 : NextTimerDueLocked(q.threadId);
  }
  auto& backend = CurrentDisplayBackend();
  if (backend.HasEventLoop()) {
    int64_t wait = -1;
    if (due) {
      const uint64_t now = TickMs();
      wait = due > now ? static_cast<int64_t>(due - now) : 0;
    }
    {
      std::lock_guard lock(q.mutex);
      if (!q.posted.empty() || !q.sends.empty() || q.quit || q.wake) return;
    }
    backend.WaitForEvents(wait);
    return;
  }
  std::unique_lock lock(q.mutex);
  auto ready = [&] { return !q.posted.empty() || !q.sends.empty() || q.quit || q.wake; };
  if (ready()) return;
  ++q.waiters;
  if (due) {
    const uint64_t now = TickMs();
    if (due > now) q.cv.wait_for(lock, std::chrono::milliseconds(due - now), ready);
  } else {
    q.cv.wait(lock, ready);
  }
  --q.waiters;
}

}  // namespace

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  auto q = CurrentQueue();
  for (;;) {
    if (PeekNext(*q, msg, hwnd, filterMin, filterMax, true)) {
      q->last = *msg;
      NotifyAncestorsOfButton(*msg);
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    WaitForWork(*q);
  }
}

BOOL WaitMessage() {
  auto q = CurrentQueue();
  MSG m;
  if (PeekNext(*q, &m, nullptr, 0, 0, false)) return TRUE;
  WaitForWork(*q);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  if (Platform::Ctl::FilterScrollTracking(*msg)) return 0;  // a window scroll bar held down
  if (msg->message != WM_PAINT) return CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  uint64_t before;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(msg->hwnd);
    if (!w) return 0;
    before = w->paintCount;
  }
  const LRESULT result = CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A procedure that neither painted nor validated would get WM_PAINT for ever; its update
  // area is dropped instead.
  std::lock_guard lock(System().mutex);
  if (WindowRecord* w = FindQuiet(msg->hwnd); w && w->paintCount == before) ClearUpdateLocked(*w);
  return result;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  if (std::string typed; CurrentDisplayBackend().TakeKeyText(*msg, &typed)) {
    // The display's layout typed it: one character message per byte, ahead of later keys.
    if (typed.empty()) return FALSE;
    std::shared_ptr<ThreadQueue> target;
    {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = Find(msg->hwnd);
      if (!w) return FALSE;
      target = w->queue;
    }
    {
      std::lock_guard lock(target->mutex);
      for (auto it = typed.rbegin(); it != typed.rend(); ++it)
        target->posted.push_front(MSG{msg->hwnd, charMessage, static_cast<BYTE>(*it), msg->lParam, msg->time, msg->pt});
    }
    target->cv.notify_all();
    return TRUE;
  }
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl)
      ch = static_cast<int>(vk - 'A' + 1);
    else
      ch = (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  } else if (vk >= '0' && vk <= '9') {
    // The digits' row of the US keyboard the layer assumes; with Ctrl they type nothing.
    if (!ctrl) ch = shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    ch = static_cast<int>('0' + (vk - VK_NUMPAD0));
  } else {
    switch (vk) {
      case VK_SPACE: ch = ' '; break;
      case VK_RETURN: ch = '\r'; break;
      case VK_BACK: ch = 8; break;
      case VK_TAB: ch = '\t'; break;
      case VK_ESCAPE: ch = 27; break;
      case VK_DECIMAL: ch = '.'; break;
      case VK_ADD: ch = '+'; break;
      case VK_SUBTRACT: ch = '-'; break;
      case VK_MULTIPLY: ch = '*'; break;
      case VK_DIVIDE: ch = '/'; break;
      case VK_OEM_PERIOD: ch = shift ? '>' : '.'; break;
      case VK_OEM_COMMA: ch = shift ? '<' : ','; break;
      case VK_OEM_MINUS: ch = shift ? '_' : '-'; break;
      case VK_OEM_PLUS: ch = shift ? '+' : '='; break;
      case VK_OEM_1: ch = shift ? ':' : ';'; break;
      case VK_OEM_2: ch = shift ? '?' : '/'; break;
      case VK_OEM_3: ch = shift ? '~' : '`'; break;
      case VK_OEM_4: ch = shift ? '{' : '['; break;
      case VK_OEM_5: ch = shift ? '|' : '\\'; break;
      case VK_OEM_6: ch = shift ? '}' : ']'; break;
      case VK_OEM_7: ch = shift ? '"' : '\''; break;
      default: break;
    }
  }
  if (ch < 0) return FALSE;
  // The character is the next message the thread takes, ahead of later keys, as on Windows.
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(msg->hwnd);
    if (!w) return FALSE;
    target = w->queue;
  }
  MSG m{msg->hwnd, static_cast<UINT>(msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR), static_cast<WPARAM>(ch),
        msg->lParam, msg->time, msg->pt};
  {
    std::lock_guard lock(target->mutex);
    target->posted.push_front(m);
  }
  target->cv.notify_all();
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  auto q = CurrentQueue();
  DWORD status = 0;
  {
    std::lock_guard lock(q->mutex);
    if (!q->posted.empty()) status |= QS_POSTMESSAGE;
    if (!q->sends.empty()) status |= QS_SENDMESSAGE;
  }
  {
    std::lock_guard lock(System().mutex);
    if (!q->needPaint.empty()) status |= QS_PAINT;
    CollectDueTimersLocked(q->threadId, TickMs());
    for (auto& t : System().timers)
      if (t.threadId == q->threadId && t.pending) status |= QS_TIMER;
  }
  status &= flags;
  return (status << 16) | status;
}

BOOL InSendMessage() { return CurrentQueue()->inSendDepth > 0; }

DWORD GetMessagePos() {
  const MSG& m = CurrentQueue()->last;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue()->last.time); }

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string key = name;
  for (auto& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  static std::mutex mutex;
  static std::unordered_map<std::string, UINT> byName;
  static std::unordered_map<UINT, std::string> byNumber;
  std::lock_guard lock(mutex);
  if (auto it = byName.find(key); it != byName.end()) return it->second;
  // FNV-1a of the folded name picks the number, so another process derives the same one.
  uint32_t h = 2166136261u;
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  UINT number = WM_REGISTERED_FIRST + (h % (WM_REGISTERED_LAST - WM_REGISTERED_FIRST + 1));
  while (byNumber.count(number)) number = number == WM_REGISTERED_LAST ? WM_REGISTERED_FIRST : number + 1;
  byName[key] = number;
  byNumber[number] = key;
  return number;
}
