#include "DlgTestControls.h"

#include <mutex>

#include "platform/Messages.h"

namespace DlgTest {
namespace {

DWORD ButtonType(HWND hwnd) { return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

void NotifyParent(HWND hwnd, WORD code) {
  ::SendMessage(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      switch (ButtonType(hwnd)) {
        case kPush: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case kDefPush: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case kAutoRadio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case kGroupBox: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case kBmGetCheck:
      return ::GetWindowLongPtr(hwnd, GWLP_USERDATA);
    case kBmSetCheck:
      ::SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      return 0;
    case kBmSetStyle: {
      const DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
      ::SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0Fu) | (wParam & 0x0F)));
      return 0;
    }
    case WM_LBUTTONUP:
    case kBmClick:
      if (ButtonType(hwnd) == kAutoCheck) {
        ::SetWindowLongPtr(hwnd, GWLP_USERDATA, !::GetWindowLongPtr(hwnd, GWLP_USERDATA));
      } else if (ButtonType(hwnd) == kAutoRadio) {
        // Checks itself and clears the other radio buttons of its group.
        HWND parent = ::GetParent(hwnd);
        HWND start = hwnd;
        while (!(::GetWindowLong(start, GWL_STYLE) & WS_GROUP) && ::GetWindow(start, GW_HWNDPREV))
          start = ::GetWindow(start, GW_HWNDPREV);
        for (HWND h = start; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
          if (h != start && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
          if (::GetParent(h) == parent && (static_cast<DWORD>(::GetWindowLong(h, GWL_STYLE)) & 0x0F) == kAutoRadio)
            ::SetWindowLongPtr(h, GWLP_USERDATA, h == hwnd);
        }
      }
      NotifyParent(hwnd, BN_CLICKED);
      return 0;
    default:
      return ::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      ::SetProp(hwnd, "sel", reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)));
      ::SetProp(hwnd, "limit", reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case kEmSetSel:
      ::SetProp(hwnd, "sel", reinterpret_cast<HANDLE>(static_cast<intptr_t>(wParam)));
      return 0;
    case kEmLimitText:
      ::SetProp(hwnd, "limit", reinterpret_cast<HANDLE>(static_cast<intptr_t>(wParam)));
      return 0;
    case WM_CHAR: {
      if (wParam < ' ') return 0;
      char text[256];
      ::GetWindowText(hwnd, text, sizeof(text));
      std::string s = text;
      s += static_cast<char>(wParam);
      ::SetWindowText(hwnd, s.c_str());
      NotifyParent(hwnd, EN_CHANGE);
      return 0;
    }
    default:
      return ::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_STATIC;
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterControls() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ButtonProc;
    wc.lpszClassName = ButtonClass();
    ::RegisterClass(&wc);
    wc.lpfnWndProc = EditProc;
    wc.lpszClassName = EditClass();
    ::RegisterClass(&wc);
    wc.lpfnWndProc = LabelProc;
    wc.lpszClassName = LabelClass();
    ::RegisterClass(&wc);
  });
}

int EditSelectionStart(HWND edit) { return static_cast<int>(reinterpret_cast<intptr_t>(::GetProp(edit, "sel"))); }
int EditLimit(HWND edit) { return static_cast<int>(reinterpret_cast<intptr_t>(::GetProp(edit, "limit"))); }

}  // namespace DlgTest
