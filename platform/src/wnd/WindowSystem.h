// The window layer's shared state: the window table, the class table, the per-thread message
// queues and the timers. One process-wide lock (WindowSystem::mutex) guards windows, classes
// and timers; each queue has its own lock for its messages. Lock order: the system lock, then a
// queue lock. No lock is held while a window procedure runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/WindowApi.h"

class CWnd;

namespace Platform {

class WindowSurface;

struct WindowClassInfo {
  std::string name;
  std::string folded;  // lower-case key
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct SendRecord;
struct ThreadQueue;

struct WindowRecord {
  HWND hwnd = nullptr;
  uint64_t serial = 0;  // creation order
  DWORD threadId = 0;
  std::shared_ptr<ThreadQueue> queue;
  std::shared_ptr<WindowClassInfo> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;
  bool messageOnly = false;
  std::vector<HWND> children;  // z-order, top first
  std::string text;
  RECT window{};  // children: parent client coordinates; top-level: screen
  RECT insets{};  // non-client widths: left, top, right, bottom
  RECT normal{};  // position to restore after minimise/maximise
  std::vector<LONG_PTR> extra;
  LONG_PTR userData = 0;
  std::map<std::string, HANDLE> props;
  bool hasUpdate = false;
  bool updateErase = false;
  bool ncUpdate = false;  // the non-client area is drawn again at the next paint
  RECT update{};  // client coordinates
  // Invalidated while it or an ancestor was hidden: painted whole once it shows, however shown.
  bool owedWhileHidden = false;
  bool redrawOff = false;
  std::set<UINT> received;  // the application messages (WM_USER and above) it was given
  uint64_t paintCount = 0;  // BeginPaint and ValidateRect calls, to spot a WM_PAINT nobody handled
  bool destroying = false;
  bool createDone = false;
  CWnd* cwnd = nullptr;  // the permanent object
  std::shared_ptr<WindowSurface> surface;  // top-level windows
  HICON iconBig = nullptr;
  HICON iconSmall = nullptr;
  std::shared_ptr<void> region;  // SetWindowRgn's region (window coordinates), deleted with the record
  BYTE layeredAlpha = 255;  // constant alpha of a layered window
  bool inputMethodOpen = true;
  UINT processedKey = 0;  // the real key behind the last VK_PROCESSKEY the window got (ImmGetVirtualKey)
};

// A send waiting for another thread (or a SendNotifyMessage that nobody waits for).
struct SendRecord {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;  // null: nobody waits
};

struct ThreadQueue {
  DWORD threadId = 0;
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SendRecord>> sends;
  bool alive = true;
  bool quit = false;
  int quitCode = 0;
  bool wake = false;  // timers fell due or a window needs paint
  int waiters = 0;     // threads blocked on cv (posts skip the wake-up when nobody waits)
  int forFocus = 0;    // posted messages whose window is the focus when they are taken
  // Committed input-method texts, one per WM_IME_COMPOSITION posted for the focus, in order; the
  // one taken last is `composition`, what ImmGetCompositionString reads while it is handled.
  std::deque<std::string> compositions;
  std::string composition;
  // guarded by the system lock:
  std::map<uint64_t, HWND> needPaint;  // by creation order, so parents paint before children
  HWND focus = nullptr;
  HWND active = nullptr;
  // the calling thread only:
  int inSendDepth = 0;
  BYTE keys[256]{};  // key state as of the last key message retrieved (GetKeyState)
  bool altAlone = false;  // Alt went down and no other key or button since (Alt's release opens the menu bar)
  MSG last{};
};

struct TimerRecord {
  HWND hwnd;
  UINT_PTR id;
  DWORD threadId;
  std::shared_ptr<ThreadQueue> queue;
  UINT interval;
  uint64_t due;
  TIMERPROC proc;
  bool pending = false;
  bool fired = false;  // handed out at least once since it was set
  uint64_t pendingOrder = 0;  // the due tick it fired at, then its sequence
  uint64_t pendingSeq = 0;
};

struct WindowSystem {
  std::recursive_mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> windows;
  std::vector<HWND> topLevels;    // z-order, top first
  std::vector<HWND> messageOnly;  // creation order
  std::unordered_map<std::string, std::shared_ptr<WindowClassInfo>> classes;
  std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>> queues;
  std::vector<TimerRecord> timers;
  uint64_t nextHandle = 0x10010;  // handles count up and are never handed out twice
  uint64_t nextSerial = 1;
  uint64_t timerSeq = 1;
  UINT_PTR nextThreadTimerId = 0x7FF0;
  bool clockHooked = false;
  HWND desktop = nullptr;
  HWND capture = nullptr;
  HWND foreground = nullptr;
  HWND lockedUpdate = nullptr;
  POINT cursor{};  // written through SetCursorLocked
  // ClipCursor's rectangle (screen, right and bottom exclusive) while `clipped`.
  RECT cursorClip{};
  bool clipped = false;
  BYTE keys[256]{};  // bit 0x80 down, bit 0x01 toggled
  // Read without the lock by posts: the cursor packed as x in the low and y in the high half,
  // and a count of the windows that ended (a post's memo of its target is good while it holds).
  std::atomic<uint64_t> cursorPacked{0};
  std::atomic<uint64_t> windowsEnded{0};
  // TrackMouseEvent requests (TME_HOVER, TME_LEAVE) the display answers once each.
  std::map<HWND, DWORD> mouseTracking;
  std::map<HWND, DWORD> hoverTimes;
};

WindowSystem& System();
// Moves the cursor, kept inside the ClipCursor rectangle while one is set; the caller holds the lock.
void SetCursorLocked(POINT screenPoint);
// The cursor as of its last move, without the lock.
POINT CursorNow();
// The record of a live window, or null (ERROR_INVALID_WINDOW_HANDLE set). Caller holds the lock.
WindowRecord* Find(HWND hwnd);
WindowRecord* FindQuiet(HWND hwnd);
// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId);
// The WM_CTLCOLORxxx family, numbered without gaps from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC.
inline bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

void WakeQueue(ThreadQueue& queue);

// Geometry helpers (lock held).
RECT ClientRectLocal(const WindowRecord& w);  // 0,0,width,height
POINT ClientScreenOrigin(const WindowRecord& w);
POINT WindowScreenOrigin(const WindowRecord& w);
HWND RootOf(HWND hwnd);  // the top-level window (message-only windows are their own root)
bool VisibleLocked(const WindowRecord& w);
RECT ComputeInsets(DWORD style, DWORD exStyle);

// Painting state (lock held).
void AddUpdateLocked(WindowRecord& w, const RECT* clientRect, bool erase, bool children);
void ClearUpdateLocked(WindowRecord& w);
// The window just shown (itself or an ancestor) and the shown windows below it: what each owes
// from while hidden (an update kept, an invalidation that came while hidden) queued, whole.
void RequeueOwedLocked(WindowRecord& w);
void ForgetWindowLocked(WindowRecord& w);  // removes paint and timer state of a dying window
void KillTimersOfLocked(HWND hwnd);
void ReleaseSurfaceLocked(WindowRecord& w);

// Calls the window's procedure (no lock held). 0 for an invalid window.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the sends other threads made to the calling thread.
void ProcessInboundSends(ThreadQueue& queue);
// Input posted to the calling thread for whichever window has the focus (else the active one) when
// it is taken from the queue, as on Windows: a key typed ahead of the Enter that moves the focus
// reaches the field the focus moved to. Dropped when it is taken with no such window.
BOOL PostToFocus(UINT message, WPARAM wParam, LPARAM lParam, DWORD time);
// Fills msg with the next message of the calling thread (sends are handled first); false when none.
bool PeekNext(ThreadQueue& queue, MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
// A key or button message that reached its taker without the queue (a native widget's input):
// GetKeyState follows it as if the calling thread had taken it from its queue.
void NoteMessageTaken(const MSG& msg);
// After a message is taken from the queue, before it is dispatched: a button press over a child
// sends WM_PARENTNOTIFY to its ancestors. No lock held.
void NotifyAncestorsOfButton(const MSG& msg);
// Makes `hwnd`'s top-level window the calling thread's active one, telling it how it came to be
// (WA_ACTIVE, WA_CLICKACTIVE); returns the one active before. SetActiveWindow is WA_ACTIVE.
HWND ActivateTopLevel(HWND hwnd, WORD how);
// Input posted to a window that ends still moves the thread's key state, as if taken: a key
// released while its window closes must not stay down for every later window. Caller holds queue.mutex.
void NoteInputDroppedLocked(ThreadQueue& queue, const MSG& msg);
// Timers of `threadId` that are due at `now` become pending. Lock held.
void CollectDueTimersLocked(DWORD threadId, uint64_t now);
uint64_t NextTimerDueLocked(DWORD threadId);
void EnsureClockHooked();
// The calling thread has a message queue (so clock advances on it handle what fell due).
bool CurrentThreadHasQueue();

// Temporary CWnd wrappers of the calling thread (FromHandle), freed at idle.
void DeleteTemporaryWindows();
// The CWnd layer's hook into window creation: the object to attach to the next window this
// thread creates (CWnd::CreateEx sets it).
void SetCreatingWindow(CWnd* wnd);
void AttachCreatingWindow(WindowRecord& w);
// Runs the attached object's PreSubclassWindow (no lock held).
void FinishAttachingCreatingWindow();

}  // namespace Platform
