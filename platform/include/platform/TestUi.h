// Helpers for tests of windows on the calling thread's queue: pump until nothing is left,
// advance the virtual clock with pumping, find windows by class and text, and feed mouse and
// keyboard input as the display would. Tests only; the thread's own queue.
#pragma once

#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "platform/WindowApi.h"

namespace Platform {

// Handles sent, posted, paint and due timer messages of the calling thread until none is left
// (WM_QUIT stays queued). Messages go through the thread's CWinThread::PreTranslateMessage when
// it has one. Returns how many were dispatched.
int PumpUntilIdle();
// Advances the virtual clock by `ms`, pumping at each timer's due time, so timers fire in order
// with everything they post handled in between. (A plain clock.Advance does the same for a
// thread that has a message queue; this also pumps before and after.)
void AdvanceClockAndPump(VirtualClock& clock, int64_t ms);
// Pumps (waiting for messages in real time) until `done` returns true or `timeoutMs` passed;
// for work that other threads hand back by posting. Returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000);
// Whether a timer of the window, or of a window below it, of at most `maxElapseMs` was set and
// has not fired since: work a window put off until just after it opened.
bool TimerWaitingBelow(HWND window, UINT maxElapseMs);

// Every live window (message-only ones included) of that class and text, in creation order.
// Null class or text matches any; class names compare without case, texts exactly.
std::vector<HWND> FindWindows(LPCSTR className, LPCSTR text);
HWND FindWindowByClassAndText(LPCSTR className, LPCSTR text);
// Writes what the window shows (its area of its top-level surface) to a PNG file, for looking at.
bool SaveWindowPng(HWND hwnd, const char* path);

// Input as the display would deliver it, to the window under the screen point (or the capture
// window): posts the mouse message in that window's client coordinates and updates the cursor
// and button state. message: WM_MOUSEMOVE, WM_LBUTTONDOWN ... WM_MBUTTONDBLCLK, WM_MOUSEWHEEL
// (wheelDelta). Returns the window it went to.
HWND SendMouseInput(UINT message, POINT screenPoint, int wheelDelta = 0);
// A left click at a client point of the window: button down, pumped, button up, pumped.
void ClickClientPoint(HWND hwnd, POINT client);
// Key down (and WM_CHAR through TranslateMessage when pumped) and key up to the focus window.
void SendKeyInput(UINT virtualKey, bool down);
// Text typed into the focus window as WM_CHAR messages (one per byte of the UTF-8 text).
void SendTextInput(LPCSTR text);

}  // namespace Platform
