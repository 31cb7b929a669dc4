// Cursor handles, SetCursor and the per-window cursor record.
#include "platform/Cursor.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/Messages.h"
#include "platform/WinApp.h"
#include "wnd/WindowSystem.h"

namespace {

struct CursorObject {
  Platform::CursorShape shape;
};

struct CursorStore {
  std::mutex mutex;
  std::map<Platform::CursorShape, std::unique_ptr<CursorObject>> byShape;
  std::map<UINT, Platform::CursorShape> resources;
  std::map<HWND, HCURSOR> perWindow;
  HCURSOR current = nullptr;
  HWND pointerWindow = nullptr;  // the window a WM_SETCURSOR is being delivered to
  int showCount = 0;
  int destroyedCallback = 0;
};

CursorStore& Cursors() {
  static CursorStore* store = new CursorStore;
  return *store;
}

HCURSOR CursorForShapeLocked(CursorStore& s, Platform::CursorShape shape) {
  auto& slot = s.byShape[shape];
  if (!slot) slot = std::make_unique<CursorObject>(CursorObject{shape});
  return reinterpret_cast<HCURSOR>(slot.get());
}

HCURSOR CursorForShape(Platform::CursorShape shape) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  return CursorForShapeLocked(s, shape);
}

bool StandardShape(uintptr_t id, Platform::CursorShape& shape) {
  using Platform::CursorShape;
  switch (id) {
    case 32512: shape = CursorShape::kArrow; return true;
    case 32513: shape = CursorShape::kIBeam; return true;
    case 32514: shape = CursorShape::kWait; return true;
    case 32515: shape = CursorShape::kCross; return true;
    case 32516: shape = CursorShape::kUpArrow; return true;
    case 32640:
    case 32646: shape = CursorShape::kSizeAll; return true;
    case 32641: shape = CursorShape::kArrow; return true;
    case 32642: shape = CursorShape::kSizeNWSE; return true;
    case 32643: shape = CursorShape::kSizeNESW; return true;
    case 32644: shape = CursorShape::kSizeWE; return true;
    case 32645: shape = CursorShape::kSizeNS; return true;
    case 32648: shape = CursorShape::kNo; return true;
    case 32649: shape = CursorShape::kHand; return true;
    case 32650: shape = CursorShape::kAppStarting; return true;
    case 32651: shape = CursorShape::kHelp; return true;
    default: return false;
  }
}

bool ResourceShape(uintptr_t id, Platform::CursorShape& shape) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  if (auto it = s.resources.find(static_cast<UINT>(id)); it != s.resources.end()) {
    shape = it->second;
    return true;
  }
  // The framework's own splitter cursors.
  if (id == AFX_IDC_HSPLITBAR) return shape = Platform::CursorShape::kSplitWE, true;
  if (id == AFX_IDC_VSPLITBAR) return shape = Platform::CursorShape::kSplitNS, true;
  return false;
}

void CursorWindowGone(HWND hwnd, void*) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  s.perWindow.erase(hwnd);
  if (s.pointerWindow == hwnd) s.pointerWindow = nullptr;
}

// The cursor the system shows at a border without an answer from the window.
Platform::CursorShape BorderShape(UINT hit) {
  using Platform::CursorShape;
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return CursorShape::kSizeWE;
    case HTTOP:
    case HTBOTTOM: return CursorShape::kSizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return CursorShape::kSizeNWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return CursorShape::kSizeNESW;
    default: return CursorShape::kArrow;
  }
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  const auto id = reinterpret_cast<uintptr_t>(name);
  if (id >= 0x10000) return nullptr;  // cursors by file name are not resources here
  Platform::CursorShape shape;
  if (StandardShape(id, shape) || ResourceShape(id, shape)) return CursorForShape(shape);
  return nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
  const auto typeId = reinterpret_cast<uintptr_t>(type);
  if (typeId == 1 || typeId == 12) {
    Platform::CursorShape shape;
    const auto id = reinterpret_cast<uintptr_t>(name);
    return id < 0x10000 && ResourceShape(id, shape) ? AfxGetResourceHandle() : nullptr;
  }
  return AfxGetResourceHandle();
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  HCURSOR old = s.current;
  s.current = cursor;
  if (s.pointerWindow) {
    if (!s.destroyedCallback) s.destroyedCallback = Platform::AddWindowDestroyedCallback(CursorWindowGone, nullptr);
    s.perWindow[s.pointerWindow] = cursor;
  }
  return old;
}

HCURSOR GetCursor() {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  return s.current;
}

BOOL DestroyCursor(HCURSOR) { return TRUE; }

int ShowCursor(BOOL show) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  return show ? ++s.showCount : --s.showCount;
}

namespace Platform {

void RegisterCursorResource(UINT id, CursorShape shape) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  s.resources[id] = shape;
}

CursorShape CursorShapeOf(HCURSOR cursor) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  for (const auto& [shape, object] : s.byShape)
    if (reinterpret_cast<HCURSOR>(object.get()) == cursor) return shape;
  return CursorShape::kNone;
}

HCURSOR WindowCursor(HWND hwnd) {
  auto& s = Cursors();
  std::lock_guard lock(s.mutex);
  auto it = s.perWindow.find(hwnd);
  return it == s.perWindow.end() ? nullptr : it->second;
}

void DeliverSetCursor(HWND hwnd, UINT hitTest, UINT mouseMessage) {
  auto& s = Cursors();
  HWND outer;
  {
    std::lock_guard lock(s.mutex);
    outer = s.pointerWindow;
    s.pointerWindow = hwnd;
  }
  const LRESULT handled = ::SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(hitTest, mouseMessage));
  if (!handled) {
    // Nobody chose: the class cursor in the client area, the system's shape elsewhere.
    HCURSOR cursor = nullptr;
    if (hitTest == HTCLIENT) {
      std::lock_guard lock(System().mutex);
      if (WindowRecord* w = FindQuiet(hwnd); w && w->cls) cursor = w->cls->cursor;
    }
    if (!cursor) cursor = CursorForShape(hitTest == HTCLIENT ? CursorShape::kArrow : BorderShape(hitTest));
    ::SetCursor(cursor);
  }
  std::lock_guard lock(s.mutex);
  s.pointerWindow = outer;
}

}  // namespace Platform

// ---- the application's cursor helpers ------------------------------------------------------------------------

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const { return ::LoadCursor(AfxGetResourceHandle(), lpszResourceName); }
HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDCursor)); }
