// The dialog manager: dialog windows made from template tables, their default procedure, the
// keyboard interface (IsDialogMessage), tab and group order, and raw modal dialog boxes.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AnswerHook.h"
#include "dlg/DialogInternal.h"
#include "gdi/GdiInternal.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

namespace {

struct DlgStore {
  std::mutex mutex;
  std::map<HWND, std::shared_ptr<Platform::DialogState>> dialogs;
  std::map<std::string, LPCDLGTEMPLATE> templates;
};

DlgStore& DlgStoreOf() {
  static DlgStore* store = new DlgStore;
  return *store;
}

std::string DialogTemplateKey(LPCSTR nameOrId) {
  const auto value = reinterpret_cast<uintptr_t>(nameOrId);
  if (value < 0x10000) return "#" + std::to_string(value);
  return nameOrId;
}

std::string DlgClassNameOf(HWND hwnd) {
  char name[64] = {};
  ::GetClassName(hwnd, name, sizeof(name));
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

DWORD DlgStyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)); }

bool DlgIsUsable(HWND hwnd) { return ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd); }

bool DlgIsControlParent(HWND hwnd) {
  return (static_cast<DWORD>(::GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_CONTROLPARENT) != 0;
}

// The controls of a dialog in tab order: its children, with those of child dialogs
// (WS_EX_CONTROLPARENT) in their place.
void CollectDialogControls(HWND parent, std::vector<HWND>& out) {
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (DlgIsControlParent(c) && (DlgStyleOf(c) & WS_CHILD)) {
      if (DlgIsUsable(c)) CollectDialogControls(c, out);
    } else {
      out.push_back(c);
    }
  }
}

HWND DialogControlOf(HWND dialog, HWND hwnd) {
  // The dialog's control that is `hwnd` or holds it (an edit inside a combo box answers for it).
  std::vector<HWND> controls;
  CollectDialogControls(dialog, controls);
  for (HWND h = hwnd; h && h != dialog; h = ::GetParent(h))
    if (std::find(controls.begin(), controls.end(), h) != controls.end()) return h;
  return nullptr;
}

std::string DlgWindowTextOf(HWND hwnd) {
  const int n = ::GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  ::GetWindowText(hwnd, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

void SelectAllIfEdit(HWND control) {
  if (Platform::DialogCodeOf(control) & DLGC_HASSETSEL) ::SendMessage(control, EM_SETSEL, 0, -1);
}

void RegisterDialogClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = WC_DIALOG;
    ::RegisterClass(&wc);
  });
}

}  // namespace

namespace Platform {

std::shared_ptr<DialogState> FindDialogState(HWND dialog) {
  auto& s = DlgStoreOf();
  std::lock_guard lock(s.mutex);
  auto it = s.dialogs.find(dialog);
  return it == s.dialogs.end() ? nullptr : it->second;
}

UINT DialogCodeOf(HWND control) {
  const UINT code = static_cast<UINT>(::SendMessage(control, WM_GETDLGCODE, 0, 0));
  if (code) return code;
  // Controls that do not answer are known by their class and style.
  const std::string cls = DlgClassNameOf(control);
  const DWORD style = DlgStyleOf(control);
  if (cls == "button") {
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      case BS_GROUPBOX:
        return DLGC_STATIC;
      case BS_OWNERDRAW:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      default:
        return DLGC_BUTTON;
    }
  }
  if (cls == "static") return DLGC_STATIC;
  if (cls == "edit")
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | ((style & ES_MULTILINE) && (style & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
  return 0;
}

DialogFontInfo MakeDialogFont(LPCDLGTEMPLATE t) {
  LOGFONT lf{};
  if (t && (t->style & DS_SETFONT) && t->faceName) {
    lf.lfHeight = -MulDiv(t->pointSize ? t->pointSize : 8, 96, 72);
    lf.lfWeight = t->weight ? t->weight : FW_NORMAL;
    lf.lfItalic = t->italic;
    lf.lfCharSet = t->charSet;
    std::strncpy(lf.lfFaceName, t->faceName, sizeof(lf.lfFaceName) - 1);
  } else {
    lf.lfHeight = -MulDiv(8, 96, 72);
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, "MS Shell Dlg", sizeof(lf.lfFaceName) - 1);
  }
  DialogFontInfo info;
  info.font = ::CreateFontIndirect(&lf);
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, info.font);
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE size{};
  ::GetTextExtentPoint32(dc, kAlphabet, 52, &size);
  TEXTMETRIC tm{};
  ::GetTextMetrics(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  info.baseX = std::max<int>(1, (size.cx / 26 + 1) / 2);
  info.baseY = std::max<int>(1, tm.tmHeight);
  return info;
}

RECT DialogUnitsToPixels(const DialogState& state, int x, int y, int cx, int cy) {
  const int left = MulDiv(x, state.baseX, 4), top = MulDiv(y, state.baseY, 8);
  return RECT{left, top, left + MulDiv(cx, state.baseX, 4), top + MulDiv(cy, state.baseY, 8)};
}

HWND CreateDialogWindow(LPCDLGTEMPLATE t, HWND parent, DLGPROC proc, LPARAM param, CWnd* object) {
  if (!t) return nullptr;
  RegisterDialogClass();
  auto state = std::make_shared<DialogState>();
  const DialogFontInfo font = MakeDialogFont(t);
  state->font = font.font;
  state->baseX = font.baseX;
  state->baseY = font.baseY;
  state->dialogTemplate = t;

  DWORD style = t->style & ~static_cast<DWORD>(WS_VISIBLE);
  DWORD exStyle = t->exStyle;
  if (t->style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t->style & DS_CONTROL) {
    style = (style & ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  const RECT client = DialogUnitsToPixels(*state, t->x, t->y, t->cx, t->cy);
  const RECT insets = ComputeInsets(style, exStyle);
  int x = client.left, y = client.top;
  if (!(style & WS_CHILD) && parent && !(t->style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ::ClientToScreen(parent, &origin);
    x += origin.x, y += origin.y;
  }
  const int width = (client.right - client.left) + insets.left + insets.right;
  const int height = (client.bottom - client.top) + insets.top + insets.bottom;
  HWND hwnd = nullptr;
  if (object) {
    if (object->CreateEx(exStyle, WC_DIALOG, t->caption ? t->caption : "", style, x, y, width, height, parent, nullptr,
                         reinterpret_cast<LPVOID>(param)))
      hwnd = object->GetSafeHwnd();
  } else {
    hwnd = ::CreateWindowEx(exStyle, WC_DIALOG, t->caption ? t->caption : "", style, x, y, width, height, parent,
                            nullptr, nullptr, reinterpret_cast<LPVOID>(param));
  }
  if (!hwnd) {
    ::DeleteObject(state->font);
    return nullptr;
  }
  {
    auto& s = DlgStoreOf();
    std::lock_guard lock(s.mutex);
    s.dialogs[hwnd] = state;
  }
  ::SetWindowLongPtr(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  ::SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);

  for (int i = 0; i < t->itemCount; ++i) {
    const DLGITEMTEMPLATEEX_TABLE& item = t->items[i];
    const RECT r = DialogUnitsToPixels(*state, item.x, item.y, item.cx, item.cy);
    HWND control = ::CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text ? item.text : "",
                                    (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP), r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, hwnd,
                                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), nullptr, nullptr);
    if (!control) {
      // A control nobody can make fails the whole dialog, as the dialog manager does.
      ::DestroyWindow(hwnd);
      return nullptr;
    }
    ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    if (!state->defId && (Platform::DialogCodeOf(control) & DLGC_DEFPUSHBUTTON)) state->defId = item.id;
  }
  return hwnd;
}

bool InitDialogWindow(HWND hwnd, LPARAM param, bool show) {
  HWND first = ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
  RECT before{};
  ::GetWindowRect(hwnd, &before);
  const LRESULT focus = ::SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!::IsWindow(hwnd)) return false;
  auto state = FindDialogState(hwnd);
  RECT after{};
  ::GetWindowRect(hwnd, &after);
  const DWORD style = DlgStyleOf(hwnd);
  // A dialog that did not place itself while initialising is centred on its owner.
  const bool center = state && state->dialogTemplate && (state->dialogTemplate->style & DS_CENTER);
  if (!(style & WS_CHILD) && (center || (state && state->centerIfUnmoved)) && std::memcmp(&before, &after, sizeof(RECT)) == 0) {
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) ::GetWindowRect(owner, &area);
    const int w = after.right - after.left, h = after.bottom - after.top;
    ::SetWindowPos(hwnd, nullptr, area.left + ((area.right - area.left) - w) / 2,
                   area.top + ((area.bottom - area.top) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (show || (state && state->dialogTemplate && (state->dialogTemplate->style & WS_VISIBLE))) {
    ::ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
    if (!(style & WS_CHILD)) ::SetActiveWindow(hwnd);
  }
  HWND current = ::GetFocus();
  if (focus && first && ::IsWindow(first) && !(current && current != hwnd && ::IsChild(hwnd, current))) {
    ::SetFocus(first);
    SelectAllIfEdit(first);
  }
  return true;
}

}  // namespace Platform

// ---- templates ------------------------------------------------------------------------------------------

namespace Platform {

void RegisterDialogTemplate(UINT id, LPCDLGTEMPLATE dialogTemplate) {
  auto& s = DlgStoreOf();
  std::lock_guard lock(s.mutex);
  s.templates["#" + std::to_string(id)] = dialogTemplate;
}

void RegisterDialogTemplate(LPCSTR name, LPCDLGTEMPLATE dialogTemplate) {
  if (!name) return;
  auto& s = DlgStoreOf();
  std::lock_guard lock(s.mutex);
  s.templates[DialogTemplateKey(name)] = dialogTemplate;
}

LPCDLGTEMPLATE FindDialogTemplate(LPCSTR nameOrId) {
  if (!nameOrId) return nullptr;
  auto& s = DlgStoreOf();
  std::lock_guard lock(s.mutex);
  auto it = s.templates.find(DialogTemplateKey(nameOrId));
  return it == s.templates.end() ? nullptr : it->second;
}

}  // namespace Platform

// ---- the dialog functions ------------------------------------------------------------------------------

HWND CreateDialogIndirectParam(HINSTANCE, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc, LPARAM param) {
  HWND hwnd = Platform::CreateDialogWindow(dialogTemplate, parent, proc, param, nullptr);
  if (hwnd && !Platform::InitDialogWindow(hwnd, param, false)) return nullptr;
  return hwnd;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  return CreateDialogIndirectParam(instance, Platform::FindDialogTemplate(templateName), parent, proc, param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc, LPARAM param) {
  HWND owner = parent ? ::GetAncestor(parent, GA_ROOT) : nullptr;
  const bool reenable = owner && ::IsWindowEnabled(owner);
  HWND hwnd = Platform::CreateDialogWindow(dialogTemplate, owner, proc, param, nullptr);
  if (!hwnd) return -1;
  auto state = Platform::FindDialogState(hwnd);
  state->modal = true;
  if (reenable) ::EnableWindow(owner, FALSE);
  INT_PTR result = IDCANCEL;
  if (Platform::InitDialogWindow(hwnd, param, true)) {
    Platform::RunDialogModalLoop(hwnd, [state] { return !state->ended; }, [state](INT_PTR r) {
      state->ended = true;
      state->result = r;
    });
    result = state->result;
  }
  if (reenable) ::EnableWindow(owner, TRUE);
  if (::IsWindow(hwnd)) {
    Platform::LogDialog(hwnd, result);
    ::DestroyWindow(hwnd);
  }
  if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  return DialogBoxIndirectParam(instance, Platform::FindDialogTemplate(templateName), parent, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto state = Platform::FindDialogState(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  if (CWnd* object = CWnd::FromHandlePermanent(dialog); object && object->m_bContinueModal) {
    object->EndModalLoop(static_cast<int>(result));
    return TRUE;
  }
  if (!state->modal) ::ShowWindow(dialog, SW_HIDE);
  ::PostMessage(dialog, WM_NULL, 0, 0);  // wakes a raw modal loop
  return TRUE;
}

namespace {

void DialogSetFocusTo(HWND dialog, HWND control) {
  if (!control) return;
  ::SetFocus(control);
  SelectAllIfEdit(control);
  (void)dialog;
}

HWND DefaultButtonOf(HWND dialog, UINT id) {
  return ::GetDlgItem(dialog, static_cast<int>(id));
}

// The push button that answers Enter: the focused push button, else the default one.
UINT FindDefaultButtonId(HWND dialog) {
  std::vector<HWND> controls;
  CollectDialogControls(dialog, controls);
  for (HWND c : controls)
    if (Platform::DialogCodeOf(c) & DLGC_DEFPUSHBUTTON) return static_cast<UINT>(::GetDlgCtrlID(c));
  return 0;
}

void DialogSetDefault(HWND dialog, UINT newId) {
  auto state = Platform::FindDialogState(dialog);
  if (!state) return;
  const UINT oldId = state->defId ? state->defId : FindDefaultButtonId(dialog);
  state->defId = newId;
  if (HWND old = oldId ? DefaultButtonOf(dialog, oldId) : nullptr; old && oldId != newId &&
                                                                     (Platform::DialogCodeOf(old) & DLGC_DEFPUSHBUTTON))
    ::SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (HWND now = newId ? DefaultButtonOf(dialog, newId) : nullptr; now && (Platform::DialogCodeOf(now) & DLGC_UNDEFPUSHBUTTON))
    ::SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

}  // namespace

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtr(hwnd, DWLP_DLGPROC))) {
    ::SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hwnd, message, wParam, lParam);
    if (handled) {
      // These answer with the procedure's own result; the rest with DWLP_MSGRESULT.
      if (message == WM_INITDIALOG || Platform::IsCtlColorMessage(message) || message == WM_COMPAREITEM ||
          message == WM_VKEYTOITEM || message == WM_CHARTOITEM)
        return handled;
      return ::GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
    }
    if (!::IsWindow(hwnd)) return 0;
  }
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_GETFONT: {
      auto state = Platform::FindDialogState(hwnd);
      return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    }
    case WM_CLOSE: {
      // Closing a dialog is its Cancel button (or the id IDCANCEL when it has none).
      HWND cancel = ::GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !::IsWindowEnabled(cancel)) return 0;
      ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_SETFOCUS: {
      auto state = Platform::FindDialogState(hwnd);
      HWND target = state && state->lastFocus && ::IsWindow(state->lastFocus) && ::IsChild(hwnd, state->lastFocus)
                        ? state->lastFocus
                        : ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
      if (target) DialogSetFocusTo(hwnd, target);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (auto state = Platform::FindDialogState(hwnd); state && focus && ::IsChild(hwnd, focus)) state->lastFocus = focus;
        return 0;
      }
      ::SendMessage(hwnd, WM_SETFOCUS, 0, 0);
      return 0;
    case WM_NEXTDLGCTL: {
      HWND focus = ::GetFocus();
      HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                           : ::GetNextDlgTabItem(hwnd, DialogControlOf(hwnd, focus), wParam ? TRUE : FALSE);
      DialogSetFocusTo(hwnd, target);
      return 0;
    }
    case DM_GETDEFID: {
      auto state = Platform::FindDialogState(hwnd);
      const UINT id = state && state->defId ? state->defId : FindDefaultButtonId(hwnd);
      return id ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      DialogSetDefault(hwnd, static_cast<UINT>(wParam));
      return TRUE;
    case DM_REPOSITION:
      return 0;
    case WM_NCDESTROY: {
      std::shared_ptr<Platform::DialogState> state;
      {
        auto& s = DlgStoreOf();
        std::lock_guard lock(s.mutex);
        auto it = s.dialogs.find(hwnd);
        if (it != s.dialogs.end()) state = it->second, s.dialogs.erase(it);
      }
      if (state && state->font) ::DeleteObject(state->font), state->font = nullptr;
      return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_ERASEBKGND: {
      // The face in the brush the dialog gives for itself, as the dialog manager erases it; the
      // default answer is the face colour.
      HDC dc = reinterpret_cast<HDC>(wParam);
      HBRUSH brush =
          dc ? reinterpret_cast<HBRUSH>(::SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)))
             : nullptr;
      if (!brush) return ::DefWindowProc(hwnd, message, wParam, lParam);
      RECT client{};
      ::GetClientRect(hwnd, &client);
      ::FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ::DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return ::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---- tab and group order ---------------------------------------------------------------------------------

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  CollectDialogControls(dialog, controls);
  std::vector<HWND> stops;
  for (HWND c : controls)
    if ((DlgStyleOf(c) & WS_TABSTOP) && DlgIsUsable(c)) stops.push_back(c);
  if (stops.empty()) return control;
  if (!control) return previous ? stops.back() : stops.front();
  // Start from the control's place in the full order, so a control that is not a tab stop
  // still leads to its neighbours.
  auto at = std::find(controls.begin(), controls.end(), control);
  if (at == controls.end()) return previous ? stops.back() : stops.front();
  const size_t n = controls.size();
  size_t i = static_cast<size_t>(at - controls.begin());
  for (size_t step = 0; step < n; ++step) {
    i = previous ? (i + n - 1) % n : (i + 1) % n;
    HWND c = controls[i];
    if ((DlgStyleOf(c) & WS_TABSTOP) && DlgIsUsable(c)) return c;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  CollectDialogControls(dialog, controls);
  auto at = std::find(controls.begin(), controls.end(), control);
  if (at == controls.end()) return control ? control : (controls.empty() ? nullptr : controls.front());
  // The group: from the nearest WS_GROUP control at or before it to the next WS_GROUP control.
  size_t first = static_cast<size_t>(at - controls.begin());
  while (first > 0 && !(DlgStyleOf(controls[first]) & WS_GROUP)) --first;
  size_t end = static_cast<size_t>(at - controls.begin()) + 1;
  while (end < controls.size() && !(DlgStyleOf(controls[end]) & WS_GROUP)) ++end;
  const size_t n = end - first;
  size_t i = static_cast<size_t>(at - controls.begin()) - first;
  for (size_t step = 0; step < n; ++step) {
    i = previous ? (i + n - 1) % n : (i + 1) % n;
    HWND c = controls[first + i];
    if (DlgIsUsable(c)) return c;
  }
  return control;
}

// ---- the keyboard interface -------------------------------------------------------------------------------

namespace {

void DlgClickButton(HWND dialog, HWND button) {
  (void)dialog;
  ::SendMessage(button, BM_CLICK, 0, 0);
}

// The control whose caption (or the label before it) carries the mnemonic; acts on it.
bool DialogMnemonic(HWND dialog, HWND focusControl, int ch) {
  ch = std::tolower(ch);
  std::vector<HWND> controls;
  CollectDialogControls(dialog, controls);
  if (controls.empty()) return false;
  size_t start = 0;
  if (auto at = std::find(controls.begin(), controls.end(), focusControl); at != controls.end())
    start = static_cast<size_t>(at - controls.begin()) + 1;
  for (size_t k = 0; k < controls.size(); ++k) {
    HWND c = controls[(start + k) % controls.size()];
    if (!::IsWindowVisible(c)) continue;
    const UINT code = Platform::DialogCodeOf(c);
    const DWORD style = DlgStyleOf(c);
    if ((code & DLGC_STATIC) && DlgClassNameOf(c) == "static" &&
        ((style & SS_NOPREFIX) || (style & SS_TYPEMASK) == SS_ICON || (style & SS_TYPEMASK) == SS_BITMAP))
      continue;
    if (!(code & (DLGC_STATIC | DLGC_BUTTON))) continue;
    if (Platform::Gdi::MnemonicOf(DlgWindowTextOf(c)) != ch) continue;
    if (!::IsWindowEnabled(c)) continue;
    if (code & DLGC_STATIC) {
      // A label (or group box) gives the focus to the next control that takes it.
      HWND next = ::GetNextDlgTabItem(dialog, c, FALSE);
      if (next && next != c) DialogSetFocusTo(dialog, next);
      return true;
    }
    ::SetFocus(c);
    DlgClickButton(dialog, c);
    return true;
  }
  return false;
}

void DialogPressEnter(HWND dialog, HWND focusControl) {
  UINT id = IDOK;
  HWND button = nullptr;
  const UINT code = focusControl ? Platform::DialogCodeOf(focusControl) : 0;
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    button = focusControl;
    id = static_cast<UINT>(::GetDlgCtrlID(button));
  } else {
    const LRESULT def = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    button = ::GetDlgItem(dialog, static_cast<int>(id));
  }
  if (button && !::IsWindowEnabled(button)) return;
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = msg->hwnd;
  HWND control = DialogControlOf(dialog, focus);
  const UINT code = focus != dialog ? static_cast<UINT>(::SendMessage(focus, WM_GETDLGCODE, msg->wParam,
                                                                     reinterpret_cast<LPARAM>(msg)))
                                    : 0;
  const UINT controlCode = control ? Platform::DialogCodeOf(control) : 0;
  const UINT wants = code | controlCode;
  switch (msg->message) {
    case WM_KEYDOWN:
      switch (msg->wParam) {
        case VK_TAB: {
          if (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
          const bool back = ::GetKeyState(VK_SHIFT) < 0;
          HWND next = ::GetNextDlgTabItem(dialog, control, back ? TRUE : FALSE);
          if (next) DialogSetFocusTo(dialog, next);
          return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (wants & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
          const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = ::GetNextDlgGroupItem(dialog, control, back ? TRUE : FALSE);
          if (next && next != control) {
            DialogSetFocusTo(dialog, next);
            // Moving onto a radio button checks it, as the arrow keys do in a group.
            if (Platform::DialogCodeOf(next) & DLGC_RADIOBUTTON) DlgClickButton(dialog, next);
          }
          return TRUE;
        }
        case VK_RETURN:
          if (wants & DLGC_WANTALLKEYS) break;
          DialogPressEnter(dialog, control);
          return TRUE;
        case VK_ESCAPE: {
          if (wants & DLGC_WANTALLKEYS) break;
          HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
          if (cancel && !::IsWindowEnabled(cancel)) return TRUE;
          ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
          return TRUE;
        }
        default:
          break;
      }
      break;
    case WM_CHAR: {
      const int ch = static_cast<int>(msg->wParam);
      if (ch == '\t' || ch == '\r' || ch == 27) {
        if (wants & (DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTTAB)) break;
        return TRUE;  // the key itself was handled above
      }
      if (wants & DLGC_WANTCHARS) break;
      if (std::isalnum(ch) && DialogMnemonic(dialog, control, ch)) return TRUE;
      break;
    }
    case WM_SYSCHAR: {
      const int ch = static_cast<int>(msg->wParam);
      if (std::isalnum(ch) && DialogMnemonic(dialog, control, ch)) return TRUE;
      break;
    }
    default:
      break;
  }
  ::TranslateMessage(msg);
  ::DispatchMessage(msg);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  auto state = Platform::FindDialogState(dialog);
  if (!state || !rect) return FALSE;
  *rect = RECT{MulDiv(rect->left, state->baseX, 4), MulDiv(rect->top, state->baseY, 8),
               MulDiv(rect->right, state->baseX, 4), MulDiv(rect->bottom, state->baseY, 8)};
  return TRUE;
}

LONG GetDialogBaseUnits() {
  static const LONG units = [] {
    Platform::DialogFontInfo info = Platform::MakeDialogFont(nullptr);
    ::DeleteObject(info.font);
    return static_cast<LONG>(MAKELONG(info.baseX, info.baseY));
  }();
  return units;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = ::GetDlgItem(dialog, id);
  if (!button) return FALSE;
  ::SendMessage(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND button = ::GetDlgItem(dialog, id);
  return button ? static_cast<UINT>(::SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND b = ::GetDlgItem(dialog, id)) ::SendMessage(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

// ---- modal loops, the answering handler and the log -------------------------------------------------------

namespace {

Platform::AnswerHook<Platform::DialogHandler, Platform::DialogRecord>& DlgHandlerStore() {
  static auto* state = new Platform::AnswerHook<Platform::DialogHandler, Platform::DialogRecord>;
  return *state;
}

bool DlgQueueIsEmpty() { return ::GetQueueStatus(QS_ALLINPUT) == 0; }

}  // namespace

namespace Platform {

DialogHandler SetDialogHandler(DialogHandler handler) { return DlgHandlerStore().Set(std::move(handler)); }

std::vector<DialogRecord> DialogLog() { return DlgHandlerStore().Logged(); }

void ClearDialogLog() { DlgHandlerStore().ClearLog(); }

void LogDialog(HWND dialog, INT_PTR result) {
  DialogRecord record{dialog, CString(DlgWindowTextOf(dialog).c_str()), result};
  DlgHandlerStore().Log(record);
}

ModalIdleAction DialogModalIdle(HWND dialog, int& idleCalls) {
  // With a display the user is there; headless, the handler acts for them once nothing is left.
  if (CurrentDisplayBackend().HasEventLoop()) return ModalIdleAction::kWait;
  if (!DlgQueueIsEmpty()) return ModalIdleAction::kWait;
  const DialogHandler handler = DlgHandlerStore().Get();
  constexpr int kMostIdleCalls = 1000;  // a handler that never lets go cannot hang a test run
  if (handler && idleCalls < kMostIdleCalls) {
    ++idleCalls;
    handler(dialog);
    if (!::IsWindow(dialog)) return ModalIdleAction::kWait;
    if (!DlgQueueIsEmpty()) return ModalIdleAction::kWait;
  }
  auto state = FindDialogState(dialog);
  if (state && !state->closeSent && idleCalls < kMostIdleCalls) {
    state->closeSent = true;
    ::PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    return ModalIdleAction::kWait;
  }
  return ModalIdleAction::kEnd;
}

void RunDialogModalLoop(HWND dialog, const std::function<bool()>& running, const std::function<void(INT_PTR)>& end) {
  int idleCalls = 0;
  while (running() && ::IsWindow(dialog)) {
    if (DialogModalIdle(dialog, idleCalls) == ModalIdleAction::kEnd) {
      end(IDCANCEL);
      break;
    }
    if (!running()) break;
    MSG msg;
    const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      end(IDCANCEL);
      break;
    }
    if (!::IsDialogMessage(dialog, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

}  // namespace Platform
