// Buttons: push, check (two and three states), radio, group box and owner-drawn. A click is a
// press and a release inside; auto check boxes and radio buttons change their own check (a radio
// button unchecks the auto radio buttons of its group) before BN_CLICKED goes to the parent.
#include <algorithm>
#include <strings.h>

#include "ctl/ControlCore.h"
#include "platform/Image.h"

namespace Platform::Ctl {

namespace {

constexpr int kButtonBox = 13;

// The inside of one button window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ButtonControl : public Control {
 public:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;
  UINT DlgCode() const override;

 private:
  int check_ = BST_UNCHECKED;
  bool pushed_ = false;
  bool tracking_ = false;
  HANDLE image_ = nullptr;
  UINT imageType_ = IMAGE_BITMAP;

  UINT Type() const { return Style() & BS_TYPEMASK; }
  bool IsCheck() const {
    const UINT t = Type();
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
  }
  bool IsRadio() const { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }
  bool IsPush() const { return Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON || Type() == BS_PUSHBOX; }
  void SetPushed(bool pushed) {
    if (pushed_ == pushed) return;
    pushed_ = pushed;
    Redraw();
  }
  void Clicked();
  void UncheckGroupSiblings();
  void PaintContent(HDC dc, RECT r, COLORREF color);
};

void ButtonControl::UncheckGroupSiblings() {
  HWND parent = Parent();
  if (!parent) return;
  // The group: from the nearest WS_GROUP sibling at or before this one up to the next WS_GROUP.
  HWND first = hwnd;
  for (HWND h = hwnd; h; h = GetWindow(h, GW_HWNDPREV)) {
    first = h;
    if (GetWindowLong(h, GWL_STYLE) & WS_GROUP) break;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
    if (h == hwnd) continue;
    char cls[16] = {};
    GetClassName(h, cls, sizeof(cls));
    if (strcasecmp(cls, WC_BUTTON) != 0) continue;
    if ((GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void ButtonControl::Clicked() {
  switch (Type()) {
    case BS_AUTOCHECKBOX:
      check_ = check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      Redraw();
      break;
    case BS_AUTO3STATE:
      check_ = (check_ + 1) % 3;
      Redraw();
      break;
    case BS_AUTORADIOBUTTON:
      UncheckGroupSiblings();
      check_ = BST_CHECKED;
      Redraw();
      break;
    default:
      break;
  }
  Command(BN_CLICKED);
}

UINT ButtonControl::DlgCode() const {
  switch (Type()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT ButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDBLCLK:
      if (IsRadio() || Type() == BS_OWNERDRAW || (Style() & BS_NOTIFY)) {
        Command(BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (Type() == BS_GROUPBOX) return 0;
      if (!HasFocus()) SetFocus(hwnd);
      tracking_ = true;
      SetCapture(hwnd);
      SetPushed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (tracking_) {
        const RECT client = Client();
        SetPushed(PtInRect(&client, p) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!tracking_) return 0;
      tracking_ = false;
      const bool inside = pushed_;
      SetPushed(false);
      if (GetCapture() == hwnd) ReleaseCapture();
      if (inside) Clicked();
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (tracking_ && reinterpret_cast<HWND>(lParam) != hwnd) {
        tracking_ = false;
        SetPushed(false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPushed(true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && pushed_) {
        SetPushed(false);
        Clicked();
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (Style() & BS_NOTIFY) Command(message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      if (message == WM_KILLFOCUS) SetPushed(false);
      Redraw();
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      Redraw();
      return r;
    }
    case BM_GETCHECK:
      return check_;
    case BM_SETCHECK:
      if (IsCheck() || IsRadio() || (Style() & BS_PUSHLIKE)) {
        check_ = static_cast<int>(wParam) == BST_INDETERMINATE && (Type() == BS_3STATE || Type() == BS_AUTO3STATE)
                     ? BST_INDETERMINATE
                     : (wParam ? BST_CHECKED : BST_UNCHECKED);
        Redraw();
      }
      return 0;
    case BM_GETSTATE:
      return check_ | (pushed_ ? BST_PUSHED : 0) | (HasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const DWORD style = (Style() & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
      if (lParam) Redraw();
      return 0;
    }
    case BM_CLICK:
      if (!Enabled()) return 0;
      SetPushed(true);
      SetPushed(false);
      Clicked();
      return 0;
    case BM_SETIMAGE: {
      HANDLE old = image_;
      imageType_ = static_cast<UINT>(wParam);
      image_ = reinterpret_cast<HANDLE>(lParam);
      Redraw();
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return static_cast<UINT>(wParam) == imageType_ ? reinterpret_cast<LRESULT>(image_) : 0;
    case WM_NCHITTEST:
      // A group box frames the controls inside it and takes none of their clicks.
      if (Type() == BS_GROUPBOX) return HTTRANSPARENT;
      return Control::Handle(message, wParam, lParam);
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

void ButtonControl::PaintContent(HDC dc, RECT r, COLORREF color) {
  const DWORD style = Style();
  if (image_ && (style & (BS_BITMAP | BS_ICON))) {
    const SIZE size = ImageSize(image_, imageType_);
    DrawImage(dc, image_, imageType_, (r.left + r.right - size.cx) / 2, (r.top + r.bottom - size.cy) / 2);
    return;
  }
  UINT format = DT_VCENTER | ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
  const DWORD align = style & BS_CENTER;
  if (align == BS_CENTER || (align == 0 && IsPush())) format |= DT_CENTER;
  else if (align == BS_RIGHT) format |= DT_RIGHT;
  DrawLabel(dc, Text(), r, format, color);
}

void ButtonControl::Paint(HDC dc, const RECT& client) {
  const bool enabled = Enabled();
  const UINT type = Type();
  if (type == BS_OWNERDRAW) {
    UINT state = 0;
    if (pushed_) state |= ODS_SELECTED;
    if (HasFocus()) state |= ODS_FOCUS;
    if (!enabled) state |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{ODT_BUTTON, Id(), 0, ODA_DRAWENTIRE, state, hwnd, dc, client, 0};
    if (HWND parent = Parent()) SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
    return;
  }
  const bool pushLike = IsPush() || (Style() & BS_PUSHLIKE);
  HBRUSH brush = CtlColor(dc, pushLike ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
  const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  if (type == BS_GROUPBOX) {
    // Only the frame and the caption: what the parent drew inside the box (pictures, other
    // controls' backgrounds) stays in sight.
    const int h = LineHeight();
    RECT frame{client.left, client.top + h / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string text = Text();
    if (!text.empty()) {
      RECT label{client.left + 8, client.top, client.left + 8 + TextWidth(dc, text) + 4, client.top + h};
      FillRect(dc, &label, brush);
      DrawLabel(dc, text, RECT{label.left + 2, label.top, label.right, label.bottom}, DT_SINGLELINE | DT_LEFT | DT_TOP,
                textColor);
    }
    return;
  }
  if (pushLike) {
    const bool down = pushed_ || (check_ == BST_CHECKED && !IsPush());
    FillRect(dc, &client, brush);
    RECT face = client;
    if (type == BS_DEFPUSHBUTTON) {
      FrameColor(dc, face, GetSysColor(COLOR_WINDOWFRAME));
      InflateRect(&face, -1, -1);
    }
    DrawButtonFrame(dc, face, down);
    RECT content = face;
    InflateRect(&content, -4, -2);
    if (down) OffsetRect(&content, 1, 1);
    PaintContent(dc, content, textColor);
    if (HasFocus()) {
      RECT focus = face;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
    return;
  }
  // Check boxes and radio buttons: the mark, then the label beside it.
  FillRect(dc, &client, brush);
  const bool leftText = (Style() & BS_LEFTTEXT) != 0;
  const int top = (client.top + client.bottom - kButtonBox) / 2;
  RECT box = leftText ? RECT{client.right - kButtonBox, top, client.right, top + kButtonBox}
                      : RECT{client.left, top, client.left + kButtonBox, top + kButtonBox};
  const COLORREF boxFill = pushed_ || !enabled ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
  const COLORREF mark = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
  if (IsRadio()) {
    HBRUSH fill = CreateSolidBrush(boxFill);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ ob = SelectObject(dc, fill), op = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(fill);
    DeleteObject(pen);
    if (check_ == BST_CHECKED) {
      HBRUSH dot = CreateSolidBrush(mark);
      HPEN none = CreatePen(PS_SOLID, 1, mark);
      ob = SelectObject(dc, dot), op = SelectObject(dc, none);
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
      SelectObject(dc, ob);
      SelectObject(dc, op);
      DeleteObject(dot);
      DeleteObject(none);
    }
  } else {
    FillColor(dc, box, boxFill);
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    if (check_ == BST_CHECKED) {
      HPEN pen = CreatePen(PS_SOLID, 2, mark);
      HGDIOBJ op = SelectObject(dc, pen);
      MoveToEx(dc, box.left + 3, box.top + 6, nullptr);
      LineTo(dc, box.left + 5, box.top + 9);
      LineTo(dc, box.left + 10, box.top + 3);
      SelectObject(dc, op);
      DeleteObject(pen);
    } else if (check_ == BST_INDETERMINATE) {
      FillColor(dc, RECT{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, GetSysColor(COLOR_BTNSHADOW));
    }
  }
  RECT label = leftText ? RECT{client.left, client.top, box.left - 4, client.bottom}
                        : RECT{box.right + 4, client.top, client.right, client.bottom};
  PaintContent(dc, label, textColor);
  if (HasFocus() && !Text().empty()) {
    RECT focus = label;
    InflateRect(&focus, 1, -1);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace

Control* NewButton() { return new ButtonControl; }

}  // namespace Platform::Ctl
