// The control classes' registration, their shared procedure and drawing helpers.
#include "ctl/ControlCore.h"

#include "platform/Cursor.h"
#include "platform/Image.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace Platform::Ctl {

Control* NewHeader();
Control* NewListView();
Control* NewScrollBar();
Control* NewButton();
Control* NewStatic();
Control* NewEdit();
Control* NewListBox();
Control* NewComboBox();
Control* NewProgress();
Control* NewTrackbar();
Control* NewUpDown();
Control* NewTab();
Control* NewToolTip();
Control* NewTreeView();
Control* NewDateTime();
Control* NewRichEdit();

namespace {

struct ControlClassEntry {
  const char* name;
  ControlFactory factory;
  UINT style;
};

const ControlClassEntry kControlClasses[] = {
    {WC_HEADER, NewHeader, CS_DBLCLKS},
    {WC_LISTVIEW, NewListView, CS_DBLCLKS},
    {WC_SCROLLBAR, NewScrollBar, CS_DBLCLKS},
    {WC_BUTTON, NewButton, CS_DBLCLKS},
    {WC_STATIC, NewStatic, CS_DBLCLKS},  // SS_NOTIFY statics tell double clicks
    {WC_EDIT, NewEdit, CS_DBLCLKS},
    {WC_LISTBOX, NewListBox, CS_DBLCLKS},
    {WC_COMBOLBOX, NewListBox, CS_DBLCLKS | CS_SAVEBITS},
    {WC_COMBOBOX, NewComboBox, CS_DBLCLKS},
    {PROGRESS_CLASS, NewProgress, 0},
    {TRACKBAR_CLASS, NewTrackbar, CS_DBLCLKS},
    {UPDOWN_CLASS, NewUpDown, CS_DBLCLKS},
    {WC_TABCONTROL, NewTab, CS_DBLCLKS},
    {WC_TREEVIEW, NewTreeView, CS_DBLCLKS},
    {DATETIMEPICK_CLASS, NewDateTime, CS_DBLCLKS},
    {RICHEDIT_CLASS, NewRichEdit, CS_DBLCLKS},
    {"RichEdit20W", NewRichEdit, CS_DBLCLKS},
    {"RICHEDIT", NewRichEdit, CS_DBLCLKS},
    {MSFTEDIT_CLASS, NewRichEdit, CS_DBLCLKS},
    {TOOLTIPS_CLASS, NewToolTip, CS_DBLCLKS | CS_SAVEBITS},
};

ControlFactory FactoryForWindow(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof(name));
  for (const auto& entry : kControlClasses)
    if (strcasecmp(entry.name, name) == 0) return entry.factory;
  return nullptr;
}

LRESULT ControlClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<Control*>(GetWindowLongPtr(hwnd, 0));
  if (!control) {
    if (message != WM_NCCREATE) return DefWindowProc(hwnd, message, wParam, lParam);
    ControlFactory factory = FactoryForWindow(hwnd);
    if (!factory) return FALSE;
    control = factory();
    control->hwnd = hwnd;
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(control));
  }
  ++control->calls;
  if (message == WM_CREATE && control->AsksNotifyFormat()) control->AskNotifyFormat();
  const LRESULT result = control->Handle(message, wParam, lParam);
  --control->calls;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(hwnd, 0, 0);
    control->dead = true;
  }
  if (control->dead && control->calls == 0) delete control;
  return result;
}

struct ControlClassRegistration {
  ControlClassRegistration() {
    for (const auto& entry : kControlClasses) {
      // Text boxes show the text cursor, as the user expects over text that can be edited.
      const bool textBox = entry.factory == NewEdit || entry.factory == NewRichEdit;
      WNDCLASS wc{entry.style | CS_GLOBALCLASS, ControlClassProc, 0, static_cast<int>(sizeof(LONG_PTR)), nullptr,
                  nullptr, textBox ? LoadCursor(nullptr, IDC_IBEAM) : nullptr, nullptr, nullptr, entry.name};
      RegisterClass(&wc);
    }
  }
};
const ControlClassRegistration registerControlClasses;

}  // namespace

LRESULT CopyTextOut(const std::string& text, WPARAM wParam, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char*>(lParam);
  const int max = static_cast<int>(wParam);
  if (!buffer || max <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(text.size()), max - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

Control* ControlOf(HWND hwnd) {
  if (!hwnd || !FactoryForWindow(hwnd)) return nullptr;
  return reinterpret_cast<Control*>(GetWindowLongPtr(hwnd, 0));
}

// ---- Control ---------------------------------------------------------------------------------------

RECT Control::Client() const {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

std::string Control::Text() const {
  const int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

HFONT Control::Font() const { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int Control::LineHeight() {
  HFONT f = Font();
  if (lineHeight_ && measured_ == f) return lineHeight_;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, f);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  lineHeight_ = std::max<int>(1, tm.tmHeight);
  measured_ = f;
  return lineHeight_;
}

LRESULT Control::Notify(UINT code, NMHDR* hdr) const {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = Id();
  hdr->code = code;
  HWND parent = Parent();
  return parent ? SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

void Control::AskNotifyFormat() {
  HWND parent = Parent();
  wideNotices_ = parent && SendMessage(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd), NF_QUERY) == NFR_UNICODE;
}

LRESULT Control::Notify(UINT code) const {
  NMHDR hdr{};
  return Notify(code, &hdr);
}

void Control::Command(UINT code) const {
  HWND parent = Parent();
  if (parent) SendMessage(parent, WM_COMMAND, MAKEWPARAM(Id(), code), reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH Control::CtlColor(HDC dc, UINT message) const {
  HWND parent = Parent();
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
  if (!brush) brush = reinterpret_cast<HBRUSH>(DefWindowProc(hwnd, message, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(hwnd)));
  return brush;
}

void Control::Paint(HDC, const RECT&) {}

LRESULT Control::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      font = reinterpret_cast<HFONT>(wParam);
      if (lParam) Redraw();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font);
    case WM_ERASEBKGND:
      return 1;  // Paint fills everything
    case WM_PAINT: {
      if (wParam) {  // paint into the caller's DC (an off-screen copy, as owners of controls do)
        HDC target = reinterpret_cast<HDC>(wParam);
        HGDIOBJ old = SelectObject(target, Font());
        paintArea = Client();
        Paint(target, Client());
        SelectObject(target, old);
        ValidateRect(hwnd, nullptr);
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        HGDIOBJ old = SelectObject(dc, Font());
        paintArea = ps.rcPaint;
        Paint(dc, Client());
        SelectObject(dc, old);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      if (wParam) {
        paintArea = Client();
        Paint(reinterpret_cast<HDC>(wParam), Client());
      }
      return 0;
    case WM_GETDLGCODE:
      return DlgCode();
    case WM_NOTIFYFORMAT:
      if (lParam == NF_REQUERY && AsksNotifyFormat()) {
        AskNotifyFormat();
        return wideNotices_ ? NFR_UNICODE : NFR_ANSI;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ENABLE:
      Redraw();
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---- drawing helpers -------------------------------------------------------------------------------

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void FrameColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

void DrawLabel(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color) {
  if (text.empty()) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, color);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void DrawArrow(HDC dc, const RECT& r, int direction, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int s = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
  POINT p[3];
  switch (direction) {
    case 0: p[0] = {cx - s, cy + s / 2}; p[1] = {cx + s, cy + s / 2}; p[2] = {cx, cy - s / 2 - 1}; break;
    case 1: p[0] = {cx - s, cy - s / 2}; p[1] = {cx + s, cy - s / 2}; p[2] = {cx, cy + s / 2 + 1}; break;
    case 2: p[0] = {cx + s / 2, cy - s}; p[1] = {cx + s / 2, cy + s}; p[2] = {cx - s / 2 - 1, cy}; break;
    default: p[0] = {cx - s / 2, cy - s}; p[1] = {cx - s / 2, cy + s}; p[2] = {cx + s / 2 + 1, cy}; break;
  }
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Polygon(dc, p, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawButtonFrame(HDC dc, RECT r, bool pushed) {
  FillColor(dc, r, GetSysColor(COLOR_BTNFACE));
  DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

SIZE ImageSize(HANDLE image, UINT type) {
  SIZE size{};
  if (!image) return size;
  if (type == IMAGE_ICON) {
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image), &info)) return size;
    BITMAP bm{};
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    size = SIZE{bm.bmWidth, bm.bmHeight};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size;
  }
  BITMAP bm{};
  if (GetObject(image, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
  return size;
}

void DrawImage(HDC dc, HANDLE image, UINT type, int x, int y) {
  if (!image) return;
  if (type == IMAGE_ICON) {
    DrawIcon(dc, x, y, static_cast<HICON>(image));
    return;
  }
  const SIZE size = ImageSize(image, type);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, image);
  BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

// ---- scroll bar geometry ---------------------------------------------------------------------------

void ClampScrollInfo(SCROLLINFO& info) {
  if (info.nMax < info.nMin) info.nMax = info.nMin;
  const long long range = static_cast<long long>(info.nMax) - info.nMin + 1;
  if (info.nPage > range) info.nPage = static_cast<UINT>(range);
  const long long top = info.nMax - std::max<long long>(static_cast<long long>(info.nPage) - 1, 0);
  info.nPos = static_cast<int>(std::clamp<long long>(info.nPos, info.nMin, std::max<long long>(top, info.nMin)));
}

ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const SCROLLINFO& info, bool enabled) {
  ScrollLayout l;
  l.bar = bar;
  l.vertical = vertical;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  const int arrow = std::min(thickness, length / 2);
  l.trackStart = arrow;
  l.trackLength = std::max(0, length - 2 * arrow);
  const long long range = static_cast<long long>(info.nMax) - info.nMin + 1;
  int thumbStart = 0;
  if (enabled && range > 0 && (info.nPage == 0 || static_cast<long long>(info.nPage) < range) && l.trackLength > 8) {
    l.thumbLength = info.nPage ? static_cast<int>(l.trackLength * static_cast<long long>(info.nPage) / range) : thickness;
    l.thumbLength = std::clamp(l.thumbLength, std::min(8, l.trackLength), l.trackLength);
    const long long span = range - std::max<long long>(info.nPage, 1);
    const int room = l.trackLength - l.thumbLength;
    thumbStart = span > 0 ? static_cast<int>(room * (static_cast<long long>(info.nPos) - info.nMin) / span) : 0;
    thumbStart = std::clamp(thumbStart, 0, room);
  }
  auto span = [&](int from, int to) {
    return vertical ? RECT{bar.left, bar.top + from, bar.right, bar.top + to}
                    : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
  };
  l.up = span(0, arrow);
  l.down = span(length - arrow, length);
  if (l.thumbLength > 0) {
    const int t0 = l.trackStart + thumbStart, t1 = t0 + l.thumbLength;
    l.thumb = span(t0, t1);
    l.pageUp = span(l.trackStart, t0);
    l.pageDown = span(t1, l.trackStart + l.trackLength);
  }
  return l;
}

ScrollPart HitScrollBar(const ScrollLayout& l, POINT p) {
  if (!PtInRect(&l.bar, p)) return kPartNone;
  if (PtInRect(&l.up, p)) return kPartLineUp;
  if (PtInRect(&l.down, p)) return kPartLineDown;
  if (PtInRect(&l.thumb, p)) return kPartThumb;
  if (PtInRect(&l.pageUp, p)) return kPartPageUp;
  if (PtInRect(&l.pageDown, p)) return kPartPageDown;
  return kPartNone;
}

int ScrollPosFromThumb(const ScrollLayout& l, const SCROLLINFO& info, int thumbStart) {
  const int room = l.trackLength - l.thumbLength;
  const long long range = static_cast<long long>(info.nMax) - info.nMin + 1;
  const long long span = range - std::max<long long>(info.nPage, 1);
  if (room <= 0 || span <= 0) return info.nMin;
  const int offset = std::clamp(thumbStart, 0, room);
  return static_cast<int>(info.nMin + (span * offset + room / 2) / room);
}

void PaintScrollBar(HDC dc, const ScrollLayout& l, bool enabled, ScrollPart pressed) {
  FillColor(dc, l.bar, GetSysColor(COLOR_SCROLLBAR));
  const COLORREF arrowColor = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  DrawButtonFrame(dc, l.up, pressed == kPartLineUp);
  DrawArrow(dc, l.up, l.vertical ? 0 : 2, arrowColor);
  DrawButtonFrame(dc, l.down, pressed == kPartLineDown);
  DrawArrow(dc, l.down, l.vertical ? 1 : 3, arrowColor);
  if (pressed == kPartPageUp) FillColor(dc, l.pageUp, GetSysColor(COLOR_3DDKSHADOW));
  if (pressed == kPartPageDown) FillColor(dc, l.pageDown, GetSysColor(COLOR_3DDKSHADOW));
  if (l.thumbLength > 0) DrawButtonFrame(dc, l.thumb, false);
}

}  // namespace Platform::Ctl
