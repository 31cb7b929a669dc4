// The combo box: an edit field (CBS_DROPDOWN) or a selection field (CBS_DROPDOWNLIST) with a
// button that drops down a list (a "ComboLBox" pop-up holding the items). Choosing an item with
// the mouse or Enter sends CBN_SELENDOK, CBN_CLOSEUP and, when it changed, CBN_SELCHANGE (the
// selection and the field's text are already updated when each arrives); clicking elsewhere or
// Escape sends CBN_SELENDCANCEL and CBN_CLOSEUP. Owner-drawn items go to the parent as
// WM_DRAWITEM of the combo box.
#include <algorithm>
#include <string>

#include "ctl/ControlCore.h"

namespace Platform::Ctl {

namespace {

constexpr int kComboEditId = 1001;

// The inside of one combo box window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ComboBoxControl : public Control {
 public:
  ComboBoxControl() : Control(DLGC_WANTARROWS | DLGC_WANTCHARS) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  bool dropped_ = false;
  int savedCur_ = -1;
  int droppedHeight_ = 100;
  int droppedWidth_ = 0;
  int fieldHeight_ = 0;
  int itemHeight_ = 0;

  bool DropList() const { return (Style() & 3) == CBS_DROPDOWNLIST; }
  bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return SendMessage(list_, message, wParam, lParam); }
  int Cur() const { return static_cast<int>(List(LB_GETCURSEL)); }
  std::string ItemText(int i) const {
    const int n = static_cast<int>(List(LB_GETTEXTLEN, static_cast<WPARAM>(i)));
    if (n < 0) return std::string();
    std::string text(static_cast<size_t>(n) + sizeof(ULONG_PTR) + 1, '\0');
    List(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
  }
  RECT ButtonRect() const {
    const RECT c = Client();
    return RECT{c.right - GetSystemMetrics(SM_CXVSCROLL), c.top, c.right, c.bottom};
  }
  int FieldHeight();
  void Create(CREATESTRUCT* cs);
  void ShowSelection() {
    if (edit_) SetWindowText(edit_, Cur() >= 0 ? ItemText(Cur()).c_str() : "");
    Redraw();
  }
  void Drop(bool show);
  void Close(bool ok);
  void Step(int delta);
};

int ComboBoxControl::FieldHeight() {
  if (fieldHeight_ > 0) return fieldHeight_;
  fieldHeight_ = LineHeight() + 8;
  if (OwnerDraw()) {
    MEASUREITEMSTRUCT field{ODT_COMBOBOX, Id(), static_cast<UINT>(-1), 0, static_cast<UINT>(fieldHeight_ - 6), 0};
    MEASUREITEMSTRUCT item{ODT_COMBOBOX, Id(), 0, 0, static_cast<UINT>(LineHeight() + 2), 0};
    if (HWND parent = Parent()) {
      SendMessage(parent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&field));
      if (Style() & CBS_OWNERDRAWFIXED) SendMessage(parent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&item));
    }
    fieldHeight_ = static_cast<int>(field.itemHeight) + 6;
    itemHeight_ = static_cast<int>(item.itemHeight);
  }
  return fieldHeight_;
}

void ComboBoxControl::Create(CREATESTRUCT* cs) {
  droppedHeight_ = cs ? cs->cy : 100;
  DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  if (Style() & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (Style() & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (Style() & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (Style() & CBS_SORT) listStyle |= LBS_SORT;
  // The scroll bar styles a box is made with are its list's; the box shows none of its own.
  if (Style() & WS_HSCROLL) listStyle |= WS_HSCROLL;
  if (Style() & (WS_VSCROLL | WS_HSCROLL))
    SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(Style() & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
  list_ = CreateWindowEx(WS_EX_TOOLWINDOW, WC_COMBOLBOX, nullptr, listStyle, 0, 0, 10, 10, hwnd, nullptr, nullptr, hwnd);
  if (!DropList()) {
    const RECT c = Client();
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (Style() & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
    if (Style() & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
    edit_ = CreateWindowEx(0, WC_EDIT, cs && cs->lpszName ? cs->lpszName : "", editStyle, 2, 2, 10, 10, hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), nullptr, nullptr);
    (void)c;
  }
  // The window is as tall as its field; the height it was made with is the dropped list's.
  const int field = FieldHeight();
  if (itemHeight_ > 0) List(LB_SETITEMHEIGHT, 0, itemHeight_);
  RECT w{};
  GetWindowRect(hwnd, &w);
  SetWindowPos(hwnd, nullptr, 0, 0, w.right - w.left, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void ComboBoxControl::Drop(bool show) {
  if (show == dropped_) return;
  if (!show) {
    Close(false);
    return;
  }
  Command(CBN_DROPDOWN);
  if (!IsWindow(hwnd)) return;
  savedCur_ = Cur();
  RECT w{};
  GetWindowRect(hwnd, &w);
  const int count = std::max(1, static_cast<int>(List(LB_GETCOUNT)));
  const int item = static_cast<int>(List(LB_GETITEMHEIGHT, 0));
  const int room = std::max(item + 2, droppedHeight_ - (w.bottom - w.top));
  const int height = std::min(room, count * item + 2);
  const int width = std::max<int>(w.right - w.left, droppedWidth_);
  SetWindowPos(list_, HWND_TOP, w.left, w.bottom, width, height, SWP_NOACTIVATE);
  ShowWindow(list_, SW_SHOWNA);
  List(LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, savedCur_)));
  dropped_ = true;
  SetCapture(list_);
  Redraw();
}

void ComboBoxControl::Close(bool ok) {
  if (!dropped_) return;
  dropped_ = false;
  if (GetCapture() == list_) ReleaseCapture();
  ShowWindow(list_, SW_HIDE);
  const int chosen = Cur();
  if (ok) {
    ShowSelection();
    Command(CBN_SELENDOK);
  } else {
    List(LB_SETCURSEL, static_cast<WPARAM>(savedCur_));
    Command(CBN_SELENDCANCEL);
  }
  Command(CBN_CLOSEUP);
  if (ok && chosen != savedCur_ && IsWindow(hwnd)) Command(CBN_SELCHANGE);
  Redraw();
}

void ComboBoxControl::Step(int delta) {
  const int count = static_cast<int>(List(LB_GETCOUNT));
  if (count == 0) return;
  const int cur = Cur();
  const int next = std::clamp(cur < 0 ? 0 : cur + delta, 0, count - 1);
  if (next == cur) return;
  List(LB_SETCURSEL, static_cast<WPARAM>(next));
  if (dropped_) return;
  ShowSelection();
  Command(CBN_SELENDOK);
  Command(CBN_SELCHANGE);
}

void ComboBoxControl::Paint(HDC dc, const RECT& client) {
  HBRUSH brush = CtlColor(dc, DropList() ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT);
  FillRect(dc, &client, brush);
  const COLORREF textColor = Enabled() ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  DrawEdge(dc, const_cast<RECT*>(&client), EDGE_SUNKEN, BF_RECT);
  const RECT button = ButtonRect();
  DrawButtonFrame(dc, button, dropped_);
  DrawArrow(dc, button, 1, Enabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
  if (!DropList()) return;
  RECT field{client.left + 3, client.top + 3, button.left - 1, client.bottom - 3};
  const int cur = Cur();
  const bool focused = HasFocus() && !dropped_;
  if (OwnerDraw()) {
    UINT state = ODS_COMBOBOXEDIT;
    if (focused) state |= ODS_SELECTED | ODS_FOCUS;
    if (!Enabled()) state |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, Id(), static_cast<UINT>(cur), ODA_DRAWENTIRE, state, hwnd, dc, field,
                       cur >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(cur))) : 0};
    if (HWND parent = Parent()) SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
    return;
  }
  COLORREF fg = textColor;
  if (focused) {
    FillColor(dc, field, GetSysColor(COLOR_HIGHLIGHT));
    fg = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  if (cur >= 0) DrawLabel(dc, ItemText(cur), RECT{field.left + 2, field.top, field.right, field.bottom},
                          DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, fg);
  if (focused) DrawFocusRect(dc, &field);
}

LRESULT ComboBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  static const UINT listNotice = RegisterWindowMessage("Korvix.ComboListNotice");
  if (message == listNotice) {
    Close(wParam == 1);
    return 0;
  }
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      Create(reinterpret_cast<CREATESTRUCT*>(lParam));
      return 0;
    case WM_DESTROY:
      if (list_) DestroyWindow(list_);
      list_ = nullptr;
      return 0;
    case WM_SIZE:
      if (edit_) {
        const RECT b = ButtonRect();
        MoveWindow(edit_, 3, 3, std::max(0, b.left - 4), std::max(0, GET_Y_LPARAM(lParam) - 6), TRUE);
      }
      return 0;
    case WM_SETFONT:
      Control::Handle(message, wParam, lParam);
      if (edit_) SendMessage(edit_, WM_SETFONT, wParam, lParam);
      SendMessage(list_, WM_SETFONT, wParam, lParam);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == edit_ && edit_) {
        switch (HIWORD(wParam)) {
          case EN_CHANGE: Command(CBN_EDITCHANGE); break;
          case EN_UPDATE: Command(CBN_EDITUPDATE); break;
          case EN_SETFOCUS: Command(CBN_SETFOCUS); break;
          case EN_KILLFOCUS:
            Close(false);
            Command(CBN_KILLFOCUS);
            break;
          default: break;
        }
      }
      return 0;
    case WM_SETFOCUS:
      if (edit_) {
        SetFocus(edit_);
      } else {
        Redraw();
        Command(CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!edit_) {
        Close(false);
        Redraw();
        Command(CBN_KILLFOCUS);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!Enabled()) return 0;
      const RECT b = ButtonRect();
      if (edit_ && !PtInRect(&b, p)) return 0;
      if (edit_) {
        if (GetFocus() != edit_) SetFocus(edit_);
      } else if (!HasFocus()) {
        SetFocus(hwnd);
      }
      Drop(!dropped_);
      return 0;
    }
    case WM_KEYDOWN:
      if (dropped_ && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_RETURN || wParam == VK_ESCAPE ||
                       wParam == VK_PRIOR || wParam == VK_NEXT)) {
        SendMessage(list_, WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      switch (wParam) {
        case VK_F4: Drop(!dropped_); break;
        case VK_UP: Step(-1); break;
        case VK_DOWN:
          if (GetKeyState(VK_MENU) < 0) Drop(true); else Step(1);
          break;
        case VK_HOME: Step(-0x7FFF); break;
        case VK_END: Step(0x7FFF); break;
        default: break;
      }
      return 0;
    case WM_SETTEXT:
      if (edit_) return SendMessage(edit_, WM_SETTEXT, wParam, lParam);
      {
        const int found = static_cast<int>(List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam));
        if (found < 0) return CB_ERR;
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        Redraw();
        return TRUE;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (edit_) return SendMessage(edit_, message, wParam, lParam);
      const std::string text = Cur() >= 0 ? ItemText(Cur()) : std::string();
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      return CopyTextOut(text, wParam, lParam);
    }
    case WM_MOUSEWHEEL:
      if (!dropped_) Step(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1);
      return 0;
    case CB_ADDSTRING: return List(LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return List(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      const LRESULT r = List(LB_DELETESTRING, wParam, lParam);
      Redraw();
      return r;
    }
    case CB_RESETCONTENT:
      List(LB_RESETCONTENT);
      if (edit_) SetWindowText(edit_, "");
      Redraw();
      return CB_OKAY;
    case CB_GETCOUNT: return List(LB_GETCOUNT);
    case CB_GETCURSEL: return Cur();
    case CB_SETCURSEL: {
      const LRESULT r = List(LB_SETCURSEL, wParam);
      ShowSelection();
      return r;
    }
    case CB_GETLBTEXT: return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return List(LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING: return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      const LRESULT r = List(LB_SELECTSTRING, wParam, lParam);
      if (r >= 0) ShowSelection();
      return r;
    }
    case CB_GETITEMDATA: return List(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return List(LB_SETITEMDATA, wParam, lParam);
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(static_cast<INT_PTR>(wParam)) == -1) {
        fieldHeight_ = static_cast<int>(lParam) + 6;
        RECT w{};
        GetWindowRect(hwnd, &w);
        SetWindowPos(hwnd, nullptr, 0, 0, w.right - w.left, fieldHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      return List(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
      return static_cast<int>(static_cast<INT_PTR>(wParam)) == -1 ? FieldHeight() - 6 : List(LB_GETITEMHEIGHT, wParam);
    case CB_SHOWDROPDOWN:
      Drop(wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return dropped_;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return CB_ERR;
      GetWindowRect(hwnd, out);
      out->bottom = out->top + std::max(droppedHeight_, FieldHeight());
      return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
      droppedWidth_ = static_cast<int>(wParam);
      return droppedWidth_;
    case CB_GETDROPPEDWIDTH: {
      RECT w{};
      GetWindowRect(hwnd, &w);
      return std::max<int>(droppedWidth_, w.right - w.left);
    }
    case CB_GETTOPINDEX: return List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return List(LB_SETTOPINDEX, wParam);
    case CB_LIMITTEXT:
      if (edit_) SendMessage(edit_, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return edit_ ? SendMessage(edit_, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!edit_) return CB_ERR;
      SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<short>(LOWORD(lParam)))),
                  static_cast<short>(HIWORD(lParam)));
      return TRUE;
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewComboBox() { return new ComboBoxControl; }

}  // namespace Platform::Ctl
