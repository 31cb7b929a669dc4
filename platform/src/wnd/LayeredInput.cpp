// Layered windows' constant alpha and the input method's open status, both kept on the window.

#include "platform/Imm.h"

#include <algorithm>
#include <cstring>
#include "platform/Layered.h"
#include "platform/Messages.h"
#include "platform/Utf.h"
#include "platform/WindowApi.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

using Platform::System;

namespace {

// True for a layered window; *topLevel says whether it has no parent.
bool LayeredTopLevel(HWND hwnd, bool* topLevel) {
  std::lock_guard lock(System().mutex);
  Platform::WindowRecord* w = Platform::FindQuiet(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
  *topLevel = w->parent == nullptr;
  return true;
}

void StoreLayeredAlpha(HWND hwnd, BYTE alpha, bool topLevel) {
  {
    std::lock_guard lock(System().mutex);
    if (Platform::WindowRecord* w = Platform::FindQuiet(hwnd)) w->layeredAlpha = alpha;
  }
  if (topLevel) Platform::CurrentDisplayBackend().SetTopLevelOpacity(hwnd, alpha);
}

}  // namespace

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* destinationPoint, SIZE* size, HDC source, POINT* sourcePoint,
                         COLORREF, BLENDFUNCTION* blend, DWORD flags) {
  bool topLevel = false;
  if (!LayeredTopLevel(hwnd, &topLevel)) return FALSE;
  RECT window{};
  GetWindowRect(hwnd, &window);
  SIZE extent = size ? *size : SIZE{window.right - window.left, window.bottom - window.top};
  if (destinationPoint || size)
    SetWindowPos(hwnd, nullptr, destinationPoint ? destinationPoint->x : window.left,
                 destinationPoint ? destinationPoint->y : window.top, extent.cx, extent.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (destinationPoint ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE));
  if (source) {
    HDC own = GetWindowDC(hwnd);
    if (own) {
      BitBlt(own, 0, 0, extent.cx, extent.cy, source, sourcePoint ? sourcePoint->x : 0, sourcePoint ? sourcePoint->y : 0,
             SRCCOPY);
      ReleaseDC(hwnd, own);
    }
    // The picture given is the window's image: its own painting does not replace it.
    ValidateRect(hwnd, nullptr);
  }
  if ((flags & ULW_ALPHA) && blend) StoreLayeredAlpha(hwnd, blend->SourceConstantAlpha, topLevel);
  return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF, BYTE alpha, DWORD flags) {
  bool topLevel = false;
  if (!LayeredTopLevel(hwnd, &topLevel)) return FALSE;
  if (flags & LWA_ALPHA) StoreLayeredAlpha(hwnd, alpha, topLevel);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* colorKey, BYTE* alpha, DWORD* flags) {
  std::lock_guard lock(System().mutex);
  Platform::WindowRecord* w = Platform::FindQuiet(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  if (colorKey) *colorKey = 0;
  if (alpha) *alpha = w->layeredAlpha;
  if (flags) *flags = LWA_ALPHA;
  return TRUE;
}

// A window's input context is the window itself.
HIMC ImmGetContext(HWND hwnd) { return IsWindow(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr; }

BOOL ImmReleaseContext(HWND hwnd, HIMC context) { return context != nullptr && IsWindow(hwnd); }

BOOL ImmGetOpenStatus(HIMC context) {
  std::lock_guard lock(System().mutex);
  Platform::WindowRecord* w = Platform::FindQuiet(reinterpret_cast<HWND>(context));
  return w && w->inputMethodOpen;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
  std::lock_guard lock(System().mutex);
  Platform::WindowRecord* w = Platform::FindQuiet(reinterpret_cast<HWND>(context));
  if (!w) return FALSE;
  w->inputMethodOpen = open != FALSE;
  return TRUE;
}

UINT ImmGetVirtualKey(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  Platform::WindowRecord* w = Platform::FindQuiet(hwnd);
  return w && w->processedKey ? w->processedKey : VK_PROCESSKEY;
}

void Platform::NoteProcessedKey(HWND hwnd, UINT virtualKey) {
  std::lock_guard lock(System().mutex);
  if (Platform::WindowRecord* w = Platform::FindQuiet(hwnd)) w->processedKey = virtualKey;
}

LONG ImmGetCompositionString(HIMC context, DWORD index, LPVOID buffer, DWORD bufferLength) {
  if (!context) return IMM_ERROR_NODATA;
  if (index == GCS_COMPSTR) return 0;
  if (index != GCS_RESULTSTR) return IMM_ERROR_NODATA;
  auto q = Platform::CurrentQueue();
  std::lock_guard lock(q->mutex);
  const std::string& text = q->composition;
  if (!buffer || bufferLength == 0) return static_cast<LONG>(text.size());
  const size_t copied = std::min<size_t>(text.size(), bufferLength);
  std::memcpy(buffer, text.data(), copied);
  return static_cast<LONG>(copied);
}

void Platform::CommitInputMethodText(const std::string& utf8) {
  if (utf8.empty()) return;
  // The last character, as the composition message's wParam carries it.
  const std::u32string characters = Platform::Utf8ToCodePoints(utf8);
  const WPARAM last = characters.back();
  auto q = Platform::CurrentQueue();
  {
    std::lock_guard lock(q->mutex);
    q->compositions.push_back(utf8);
  }
  const DWORD time = GetTickCount();
  Platform::PostToFocus(WM_IME_STARTCOMPOSITION, 0, 0, time);
  if (!Platform::PostToFocus(WM_IME_COMPOSITION, last, GCS_RESULTSTR, time)) {
    std::lock_guard lock(q->mutex);
    if (!q->compositions.empty()) q->compositions.pop_back();
  }
  Platform::PostToFocus(WM_IME_ENDCOMPOSITION, 0, 0, time);
}

bool Platform::InputMethodOpenFor(HWND hwnd) { return ImmGetOpenStatus(ImmGetContext(hwnd)) != FALSE; }
