// The data source and object, the drop source and target, and the in-process drag of a
// headless run.
#include "platform/OleDragDrop.h"

#include <cstring>
#include <map>
#include <mutex>

#include "ole/ClipboardBackend.h"
#include "wnd/DisplayBackend.h"

namespace {

struct DropTargets {
  std::mutex mutex;
  std::map<HWND, COleDropTarget*> targets;
  int destroyedCallback = 0;
  Platform::DragRunner runner;
};

DropTargets& Targets() {
  static DropTargets* t = new DropTargets;
  return *t;
}

void DropTargetWindowGone(HWND hwnd, void*) {
  auto& t = Targets();
  std::lock_guard lock(t.mutex);
  auto it = t.targets.find(hwnd);
  if (it == t.targets.end()) return;
  it->second->m_hWnd = nullptr;
  t.targets.erase(it);
}

// The registered target at or above the window under the pointer.
COleDropTarget* TargetAt(POINT screen, HWND* window) {
  for (HWND h = ::WindowFromPoint(screen); h; h = ::GetParent(h)) {
    if (COleDropTarget* t = Platform::DropTargetOf(h)) {
      *window = h;
      return t;
    }
  }
  *window = nullptr;
  return nullptr;
}

// The drag on the source thread's queued input: moves enter and leave targets, a release drops,
// Escape or the right button cancels, input that runs out cancels.
DROPEFFECT HeadlessDrag(const Platform::DragRequest& request) {
  COleDropSource fallback;
  COleDropSource* source = request.dropSource ? request.dropSource : &fallback;
  COleDataObject data;
  data.Attach(request.data);
  if (request.source) ::SetCapture(request.source);
  COleDropTarget* current = nullptr;
  HWND currentWnd = nullptr;
  DROPEFFECT effect = DROPEFFECT_NONE;
  DROPEFFECT result = DROPEFFECT_NONE;
  POINT last{};
  ::GetCursorPos(&last);
  for (;;) {
    if (!Platform::CurrentDisplayBackend().HasEventLoop() && ::GetQueueStatus(QS_ALLINPUT) == 0) {
      if (current) current->OnDragLeave(CWnd::FromHandle(currentWnd));
      break;
    }
    MSG msg;
    if (::GetMessage(&msg, nullptr, 0, 0) <= 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      if (current) current->OnDragLeave(CWnd::FromHandle(currentWnd));
      break;
    }
    bool escape = false;
    DWORD keyState = 0;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL) {
      POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ::ClientToScreen(msg.hwnd, &pt);
      last = pt;
      keyState = static_cast<DWORD>(LOWORD(msg.wParam));
      if (::GetKeyState(VK_MENU) < 0) keyState |= MK_ALT;  // mouse messages do not carry Alt
      HWND under = nullptr;
      COleDropTarget* target = TargetAt(pt, &under);
      POINT client = pt;
      if (under) ::ScreenToClient(under, &client);
      if (target != current || under != currentWnd) {
        if (current) current->OnDragLeave(CWnd::FromHandle(currentWnd));
        current = target, currentWnd = under;
        effect = current ? current->OnDragEnter(CWnd::FromHandle(under), &data, keyState, CPoint(client)) : DROPEFFECT_NONE;
      } else if (current) {
        effect = current->OnDragOver(CWnd::FromHandle(under), &data, keyState, CPoint(client));
      }
      effect &= request.allowed;
      source->GiveFeedback(effect);
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
               msg.message == WM_SYSKEYUP) {
      escape = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
      keyState = MK_LBUTTON;  // the button is still held while keys go by
      if (::GetKeyState(VK_CONTROL) < 0) keyState |= MK_CONTROL;
      if (::GetKeyState(VK_SHIFT) < 0) keyState |= MK_SHIFT;
      if (::GetKeyState(VK_MENU) < 0) keyState |= MK_ALT;
    } else {
      ::DispatchMessage(&msg);
      continue;
    }
    const SCODE decision = source->QueryContinueDrag(escape, keyState);
    if (decision == DRAGDROP_S_CANCEL) {
      if (current) current->OnDragLeave(CWnd::FromHandle(currentWnd));
      break;
    }
    if (decision == DRAGDROP_S_DROP) {
      if (current && effect != DROPEFFECT_NONE) {
        POINT client = last;
        ::ScreenToClient(currentWnd, &client);
        CWnd* wnd = CWnd::FromHandle(currentWnd);
        DROPEFFECT dropped = current->OnDropEx(wnd, &data, effect, request.allowed, CPoint(client));
        if (dropped == static_cast<DROPEFFECT>(-1))
          dropped = current->OnDrop(wnd, &data, effect, CPoint(client)) ? effect : DROPEFFECT_NONE;
        result = dropped & request.allowed;
      } else if (current) {
        current->OnDragLeave(CWnd::FromHandle(currentWnd));
      }
      break;
    }
  }
  if (request.source && ::GetCapture() == request.source) ::ReleaseCapture();
  return result;
}

}  // namespace

namespace Platform {

void SetDragRunner(DragRunner runner) {
  auto& t = Targets();
  std::lock_guard lock(t.mutex);
  t.runner = std::move(runner);
}

DROPEFFECT RunDrag(const DragRequest& request) {
  DragRunner runner;
  {
    auto& t = Targets();
    std::lock_guard lock(t.mutex);
    runner = t.runner;
  }
  return runner ? runner(request) : HeadlessDrag(request);
}

COleDropTarget* DropTargetOf(HWND hwnd) {
  auto& t = Targets();
  std::lock_guard lock(t.mutex);
  auto it = t.targets.find(hwnd);
  return it == t.targets.end() ? nullptr : it->second;
}

}  // namespace Platform

// ---- COleDataSource -----------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDataSource::~COleDataSource() = default;

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC) {
  if (!hGlobal) return;
  const SIZE_T size = ::GlobalSize(hGlobal);
  const char* bytes = static_cast<const char*>(::GlobalLock(hGlobal));
  if (bytes) m_formats[cfFormat] = std::vector<char>(bytes, bytes + size);
  ::GlobalUnlock(hGlobal);
  ::GlobalFree(hGlobal);
}

void COleDataSource::Empty() { m_formats.clear(); }

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource* pDropSource) {
  COleDropSource fallback;
  COleDropSource* source = pDropSource ? pDropSource : &fallback;
  HWND from = ::GetCapture();
  if (!from) {
    POINT pt{};
    ::GetCursorPos(&pt);
    from = ::WindowFromPoint(pt);
  }
  if (!source->OnBeginDrag(CWnd::FromHandle(from))) return DROPEFFECT_NONE;
  return Platform::RunDrag(Platform::DragRequest{from, this, dwEffects, source});
}

void COleDataSource::SetClipboard() {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  for (const auto& [format, bytes] : m_formats) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ::SetClipboardData(format, block);
  }
  ::CloseClipboard();
}

// ---- COleDataObject -----------------------------------------------------------------------------------------

BOOL COleDataObject::AttachClipboard() {
  m_formats.clear();
  if (!::OpenClipboard(nullptr)) return FALSE;
  for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f)) {
    HANDLE h = ::GetClipboardData(f);
    if (!h) continue;
    const SIZE_T size = ::GlobalSize(h);
    const char* bytes = static_cast<const char*>(::GlobalLock(h));
    m_formats[static_cast<CLIPFORMAT>(f)] = std::vector<char>(bytes, bytes + size);
    ::GlobalUnlock(h);
  }
  ::CloseClipboard();
  return TRUE;
}

void COleDataObject::Attach(const COleDataSource* source) {
  m_formats.clear();
  if (source) m_formats = source->Formats();
}

void COleDataObject::Release() { m_formats.clear(); }

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC) { return m_formats.count(cfFormat) != 0; }

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC) {
  auto it = m_formats.find(cfFormat);
  if (it == m_formats.end()) return nullptr;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, it->second.size());
  std::memcpy(::GlobalLock(block), it->second.data(), it->second.size());
  ::GlobalUnlock(block);
  return block;
}

void COleDataObject::BeginEnumFormats() {
  m_enum.clear();
  for (const auto& [format, bytes] : m_formats) m_enum.push_back(format);
  m_enumAt = 0;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc) {
  if (m_enumAt >= m_enum.size() || !lpFormatEtc) return FALSE;
  *lpFormatEtc = FORMATETC{m_enum[m_enumAt++], nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  return TRUE;
}

// ---- COleDropSource -----------------------------------------------------------------------------------------

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  if (bEscapePressed || (dwKeyState & m_dwButtonCancel)) return DRAGDROP_S_CANCEL;
  if (!(dwKeyState & m_dwButtonDrop)) return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
  return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

BOOL COleDropSource::OnBeginDrag(CWnd*) {
  m_bDragStarted = TRUE;
  return TRUE;
}

// ---- COleDropTarget -----------------------------------------------------------------------------------------

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  if (!hwnd) return FALSE;
  auto& t = Targets();
  std::lock_guard lock(t.mutex);
  if (t.targets.count(hwnd)) return FALSE;  // one target per window
  if (!t.destroyedCallback) t.destroyedCallback = Platform::AddWindowDestroyedCallback(DropTargetWindowGone, nullptr);
  t.targets[hwnd] = this;
  m_hWnd = hwnd;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (!m_hWnd) return;
  auto& t = Targets();
  std::lock_guard lock(t.mutex);
  if (auto it = t.targets.find(m_hWnd); it != t.targets.end() && it->second == this) t.targets.erase(it);
  m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
  return static_cast<DROPEFFECT>(-1);
}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }
