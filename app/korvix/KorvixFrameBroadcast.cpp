#include "KorvixFrameBroadcast.h"

#include <algorithm>
#include <vector>

#include "CKorvixMainFrame.h"
#include "PanelViewMessages.h"
#include "platform/Thread.h"
#include "platform/WindowApi.h"

namespace {

BOOL CollectKorvixMainFrame(HWND window, LPARAM list) {
  if (dynamic_cast<CKorvixMainFrame*>(CWnd::FromHandlePermanent(window)))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Taken before anything is sent: a frame may close while it handles a message.
std::vector<HWND> KorvixMainFramesOfThread() {
  std::vector<HWND> frames;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectKorvixMainFrame, reinterpret_cast<LPARAM>(&frames));
  return frames;
}

BOOL CollectKorvixFrameView(HWND window, LPARAM list) {
  if (dynamic_cast<CView*>(CWnd::FromHandlePermanent(window)))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

void AddKorvixFrameViews(HWND frame, std::vector<HWND>& views) {
  ::EnumChildWindows(frame, &CollectKorvixFrameView, reinterpret_cast<LPARAM>(&views));
}

// Like the frames, the views are listed first: a view may end while it handles a message.
void SendToKorvixViews(const std::vector<HWND>& views, UINT message, WPARAM wParam, LPARAM lParam) {
  for (HWND view : views) {
    if (::IsWindow(view)) ::SendMessage(view, message, wParam, lParam);
  }
}

}  // namespace

void BroadcastToFrames(UINT message, WPARAM wParam, LPARAM lParam) {
  for (HWND frame : KorvixMainFramesOfThread()) {
    if (::IsWindow(frame)) ::SendMessage(frame, message, wParam, lParam);
  }
}

void SendToFrameViews(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<HWND> views;
  AddKorvixFrameViews(frame, views);
  SendToKorvixViews(views, message, wParam, lParam);
}

void BroadcastToFrameViews(UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<HWND> views;
  for (HWND frame : KorvixMainFramesOfThread()) AddKorvixFrameViews(frame, views);
  SendToKorvixViews(views, message, wParam, lParam);
}

namespace {

bool g_korvixFramesClearRunning = false;

void MarkKorvixFrames(bool mark) {
  for (HWND frame : KorvixMainFramesOfThread()) {
    if (auto* main = dynamic_cast<CKorvixMainFrame*>(CWnd::FromHandlePermanent(frame))) {
      main->SetRestartAfterReconnect(mark);
    }
  }
}

}  // namespace

bool RunFramesClear(bool afterLostConnection, const std::function<bool()>& restart) {
  // A restart asked for from inside a running one (a pumped message) waits for the next turn.
  if (g_korvixFramesClearRunning) return false;
  // Set before the frames hear of it: they pump messages while they enter the clear.
  g_korvixFramesClearRunning = true;
  if (afterLostConnection) MarkKorvixFrames(true);
  BroadcastToFrames(WM_KORVIX_CLEAR_BEGIN, 0, 0);
  const bool started = restart ? restart() : false;
  g_korvixFramesClearRunning = false;
  BroadcastToFrames(WM_KORVIX_CLEAR_DONE, started ? 1 : 0, 0);
  if (afterLostConnection) MarkKorvixFrames(false);
  return started;
}

void RelayClearProgress(const char* text) {
  if (!g_korvixFramesClearRunning || !text) return;
  BroadcastToFrames(WM_KORVIX_CLEAR_PROGRESS, 0, reinterpret_cast<LPARAM>(text));
}

bool IsFramesClearRunning() { return g_korvixFramesClearRunning; }

std::vector<HWND> KorvixMainFrameWindows() { return KorvixMainFramesOfThread(); }

int FreeKorvixFrameNumber() {
  std::vector<int> held;
  for (HWND window : KorvixMainFramesOfThread()) {
    if (auto* frame = dynamic_cast<CKorvixMainFrame*>(CWnd::FromHandlePermanent(window)))
      held.push_back(frame->GetFrameNumber());
  }
  int number = 1;
  while (std::find(held.begin(), held.end(), number) != held.end()) ++number;
  return number;
}
