// The inside of the standard controls: each registered control class has one procedure that
// keeps a Control object per window (made at WM_NCCREATE, deleted after WM_NCDESTROY once no
// call of it is still running). The class library's control objects (CButton, CListCtrl, ...)
// sit on top through subclassing and only send messages. UI thread of the window.
#pragma once

#include <string>

#include "ctl/ScrollHooks.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace Platform::Ctl {

class Control {
 public:
  // `dlgCode`: the keys the control takes from a dialog (WM_GETDLGCODE), fixed for most classes.
  explicit Control(UINT dlgCode = 0) : dlgCode_(dlgCode) {}
  virtual ~Control() = default;
  // Handles one message; the default covers fonts, painting, dialog codes and DefWindowProc.
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // A header child changed its items (widths, order): the owner lays itself out again.
  virtual void ChildHeaderChanged() {}

  HWND hwnd = nullptr;
  HFONT font = nullptr;  // null: the default GUI font
  int calls = 0;         // nesting of Handle calls (deletion waits for 0)
  bool dead = false;
  RECT paintArea{};  // during Paint: the part of the client area being painted
  // Controls whose notices come in two forms ask their parent which it takes when they are made.
  virtual bool AsksNotifyFormat() const { return false; }
  void AskNotifyFormat();

 protected:
  virtual void Paint(HDC dc, const RECT& client);
  virtual UINT DlgCode() const { return dlgCode_; }

  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
  DWORD ExStyle() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)); }
  HWND Parent() const { return ::GetParent(hwnd); }
  UINT Id() const { return static_cast<UINT>(GetWindowLongPtr(hwnd, GWLP_ID)); }
  RECT Client() const;
  bool Enabled() const { return IsWindowEnabled(hwnd) != FALSE; }
  bool HasFocus() const { return ::GetFocus() == hwnd; }
  std::string Text() const;
  HFONT Font() const;
  int LineHeight();  // text height of the font
  void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }
  // WM_NOTIFY to the parent with hdr's header filled in; the parent's answer.
  LRESULT Notify(UINT code, NMHDR* hdr) const;
  LRESULT Notify(UINT code) const;
  // The parent answered NFR_UNICODE: it takes the W forms of the notices that have two.
  bool WideNotices() const { return wideNotices_; }
  // WM_COMMAND to the parent.
  void Command(UINT code) const;
  // Asks the parent for colours (WM_CTLCOLORxxx); the brush to fill with.
  HBRUSH CtlColor(HDC dc, UINT message) const;

 private:
  UINT dlgCode_;
  bool wideNotices_ = false;
  int lineHeight_ = 0;
  HFONT measured_ = nullptr;
};

typedef Control* (*ControlFactory)();

// The answer to WM_GETTEXT: as much of `text` as the caller's buffer of wParam bytes holds, with
// the closing null; the bytes copied.
LRESULT CopyTextOut(const std::string& text, WPARAM wParam, LPARAM lParam);

// The control object of a window of one of the control classes, or null.
Control* ControlOf(HWND hwnd);

// ---- drawing helpers shared by the controls ----
void FillColor(HDC dc, const RECT& r, COLORREF color);
void FrameColor(HDC dc, const RECT& r, COLORREF color);
// Text in `color` with a transparent background, DrawText-formatted within `r`.
void DrawLabel(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color);
int TextWidth(HDC dc, const std::string& text);
// An arrow (triangle) pointing in `direction` (0 up, 1 down, 2 left, 3 right) centred in r.
void DrawArrow(HDC dc, const RECT& r, int direction, COLORREF color);
void DrawButtonFrame(HDC dc, RECT r, bool pushed);
// Pictures of buttons and statics: a bitmap (IMAGE_BITMAP) or an icon (IMAGE_ICON).
SIZE ImageSize(HANDLE image, UINT type);
void DrawImage(HDC dc, HANDLE image, UINT type, int x, int y);

// Scroll bar geometry, shared by window scroll bars and scroll bar controls.
enum ScrollPart { kPartNone, kPartLineUp, kPartPageUp, kPartThumb, kPartPageDown, kPartLineDown };
struct ScrollLayout {
  RECT bar{};
  bool vertical = false;
  RECT up{}, down{}, thumb{}, pageUp{}, pageDown{};
  int trackStart = 0, trackLength = 0, thumbLength = 0;
};
ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const SCROLLINFO& info, bool enabled);
ScrollPart HitScrollBar(const ScrollLayout& layout, POINT p);
// The position a thumb whose leading edge is at `thumbStart` stands for.
int ScrollPosFromThumb(const ScrollLayout& layout, const SCROLLINFO& info, int thumbStart);
void PaintScrollBar(HDC dc, const ScrollLayout& layout, bool enabled, ScrollPart pressed);
// Keeps nPos within what the range and page allow.
void ClampScrollInfo(SCROLLINFO& info);

// The first line a WM_VSCROLL request (its wParam) asks a list for, from line `top`, with
// `page()` lines a page and `count()` lines in all; false for a request that moves nothing.
template <class Page, class Count>
bool VerticalScrollLine(HWND hwnd, WPARAM request, int top, Page page, Count count, int& line) {
  SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  ::GetScrollInfo(hwnd, SB_VERT, &si);
  switch (LOWORD(request)) {
    case SB_LINEUP: line = top - 1; return true;
    case SB_LINEDOWN: line = top + 1; return true;
    case SB_PAGEUP: line = top - page(); return true;
    case SB_PAGEDOWN: line = top + page(); return true;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: line = si.nTrackPos; return true;
    case SB_TOP: line = 0; return true;
    case SB_BOTTOM: line = count(); return true;
    default: return false;
  }
}

}  // namespace Platform::Ctl
