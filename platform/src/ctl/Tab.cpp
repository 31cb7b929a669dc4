// The tab control: one row of tabs on top (or at the bottom with TCS_BOTTOM); a click on another
// tab asks the parent with TCN_SELCHANGING (which may refuse) and then tells it TCN_SELCHANGE.
// With TCS_HOTTRACK the tab under the mouse is drawn hot; owner-drawn tabs go to the parent.
// Tabs that do not fit scroll by whole tabs: two arrows at the right end (the area that
// TCM_GETTABSBEYONDEDGE reports) or TCM_SCROLLTABS move the first tab shown.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ctl/ControlCore.h"

namespace Platform::Ctl {

namespace {

constexpr int kTabPadding = 12;
constexpr int kTabArrowsWidth = 40;  // both scroll arrows together

// The inside of one tab window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class TabControl : public Control {
 public:
  TabControl() : Control(DLGC_WANTARROWS) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  struct Item {
    std::string text;
    int image = -1;
    LPARAM lParam = 0;
    DWORD state = 0;
  };
  std::vector<Item> items_;
  int cur_ = -1;
  int focus_ = -1;
  int hot_ = -1;
  bool tracking_ = false;
  SIZE fixed_{0, 0};
  int minWidth_ = 0;
  int first_ = 0;  // the first tab shown at the left edge
  bool showChosen_ = false;  // chosen before there was room to show it: shown at the next size
  int padX_ = kTabPadding / 2;
  HIMAGELIST images_ = nullptr;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int TabHeight() { return fixed_.cy > 0 ? fixed_.cy : LineHeight() + 8; }
  bool Bottom() const { return (Style() & TCS_BOTTOM) != 0; }
  RECT ItemRect(int i);
  int HitTest(POINT p);
  int TabWidth(HDC dc, int i);
  // Whether the tabs need the arrows; arrows gets their area (empty when they are not needed).
  bool BeyondEdge(RECT* arrows);
  bool Scroll(bool toRight);
  // Moves the first tab shown so that tab i shows whole beside the arrows (as far as it can).
  void ScrollIntoView(int i);
  void Choose(int i, bool byUser);
};

int TabControl::TabWidth(HDC dc, int i) {
  const int w = (Style() & TCS_FIXEDWIDTH) && fixed_.cx > 0 ? fixed_.cx : TextWidth(dc, items_[static_cast<size_t>(i)].text) + 2 * padX_;
  return std::max(w, minWidth_);
}

RECT TabControl::ItemRect(int i) {
  const RECT c = Client();
  const int h = TabHeight();
  const int top = Bottom() ? c.bottom - h : 0;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, Font());
  int x = 0;
  for (int k = 0; k < first_ && k < Count(); ++k) x -= TabWidth(dc, k);
  RECT r{};
  for (int k = 0; k <= i && k < Count(); ++k) {
    const int w = TabWidth(dc, k);
    r = RECT{x, top, x + w, top + h};
    x += w;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return r;
}

bool TabControl::BeyondEdge(RECT* arrows) {
  const RECT c = Client();
  bool beyond = first_ > 0;
  if (!beyond && Count() > 0) beyond = ItemRect(Count() - 1).right > c.right;
  if (arrows) {
    const int h = TabHeight();
    const int top = Bottom() ? c.bottom - h : 0;
    *arrows = beyond ? RECT{c.right - kTabArrowsWidth, top, c.right, top + h} : RECT{0, 0, 0, 0};
  }
  return beyond;
}

bool TabControl::Scroll(bool toRight) {
  if (!toRight) {
    if (first_ == 0) return false;
    --first_;
  } else {
    RECT arrows{};
    // Right stops once the last tab ends inside the part the arrows leave free.
    if (Count() == 0 || !BeyondEdge(&arrows) || ItemRect(Count() - 1).right <= arrows.left) return false;
    ++first_;
  }
  Redraw();
  return true;
}

void TabControl::ScrollIntoView(int i) {
  showChosen_ = false;
  if (!Valid(i)) return;
  const int before = first_;
  if (i < first_) first_ = i;
  // Without room beside the arrows no tab can show; scrolling then would only lose the left ones.
  showChosen_ = Client().right <= kTabArrowsWidth;
  RECT arrows{};
  while (!showChosen_ && first_ < i && BeyondEdge(&arrows) && ItemRect(i).right > arrows.left) ++first_;
  if (first_ != before) Redraw();
}

int TabControl::HitTest(POINT p) {
  RECT arrows{};
  if (BeyondEdge(&arrows) && PtInRect(&arrows, p)) return -1;
  for (int i = 0; i < Count(); ++i) {
    const RECT r = ItemRect(i);
    if (PtInRect(&r, p)) return i;
  }
  return -1;
}

void TabControl::Choose(int i, bool byUser) {
  if (!Valid(i)) return;
  // A chosen tab always comes into view, also when it was chosen already and scrolled away since.
  if (i == cur_) return ScrollIntoView(i);
  if (byUser && Notify(TCN_SELCHANGING)) return;  // the parent keeps the current tab
  cur_ = focus_ = i;
  ScrollIntoView(i);
  Redraw();
  if (byUser) Notify(TCN_SELCHANGE);
}

void TabControl::Paint(HDC dc, const RECT& client) {
  HBRUSH brush = CtlColor(dc, WM_CTLCOLORDLG);
  FillRect(dc, &client, brush);
  const int h = TabHeight();
  RECT body = client;
  if (Bottom()) body.bottom -= h; else body.top += h;
  DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
  for (int i = 0; i < Count(); ++i) {
    RECT r = ItemRect(i);
    const Item& item = items_[static_cast<size_t>(i)];
    const bool selected = i == cur_;
    if (!selected) InflateRect(&r, 0, -1);
    if (Style() & TCS_OWNERDRAWFIXED) {
      DRAWITEMSTRUCT dis{ODT_TAB, Id(), static_cast<UINT>(i), ODA_DRAWENTIRE,
                         selected ? static_cast<UINT>(ODS_SELECTED) : 0u, hwnd, dc, r, static_cast<ULONG_PTR>(item.lParam)};
      if (HWND parent = Parent()) SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    const bool hot = (Style() & TCS_HOTTRACK) && i == hot_;
    FillColor(dc, r, GetSysColor(selected ? COLOR_WINDOW : COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, Bottom() ? (BF_LEFT | BF_RIGHT | BF_BOTTOM) : (BF_LEFT | BF_TOP | BF_RIGHT));
    DrawLabel(dc, item.text, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX,
              hot ? GetSysColor(COLOR_HOTLIGHT) : GetSysColor(COLOR_BTNTEXT));
    if (selected && HasFocus()) {
      RECT f = r;
      InflateRect(&f, -3, -3);
      DrawFocusRect(dc, &f);
    }
  }
  RECT arrows{};
  if (BeyondEdge(&arrows)) {
    RECT left = arrows, right = arrows;
    left.right = right.left = arrows.left + (arrows.right - arrows.left) / 2;
    for (const RECT* half : {&left, &right}) {
      FillColor(dc, *half, GetSysColor(COLOR_BTNFACE));
      DrawEdge(dc, const_cast<RECT*>(half), EDGE_RAISED, BF_RECT);
    }
    DrawLabel(dc, "<", left, DT_SINGLELINE | DT_CENTER | DT_VCENTER, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, ">", right, DT_SINGLELINE | DT_CENTER | DT_VCENTER, GetSysColor(COLOR_BTNTEXT));
  }
}

LRESULT TabControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN: {
      RECT arrows{};
      if (BeyondEdge(&arrows) && PtInRect(&arrows, p)) {
        Scroll(p.x >= arrows.left + (arrows.right - arrows.left) / 2);
        return 0;
      }
      const int i = HitTest(p);
      if ((Style() & TCS_FOCUSONBUTTONDOWN) && !HasFocus()) SetFocus(hwnd);
      if (i >= 0) Choose(i, true);
      return 0;
    }
    case WM_LBUTTONUP: {
      NMHDR hdr{};
      Notify(NM_CLICK, &hdr);
      return 0;
    }
    case WM_RBUTTONUP: {
      NMHDR hdr{};
      Notify(NM_RCLICK, &hdr);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!(Style() & TCS_HOTTRACK)) return 0;
      const int hot = HitTest(p);
      if (hot != hot_) {
        hot_ = hot;
        Redraw();
      }
      if (!tracking_) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&tme);
        tracking_ = true;
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (hot_ != -1) {
        hot_ = -1;
        Redraw();
      }
      return 0;
    case WM_KEYDOWN: {
      struct {
        NMHDR hdr;
        WORD wVKey;
        UINT flags;
      } key{};
      key.wVKey = static_cast<WORD>(wParam);
      Notify(TCN_KEYDOWN, &key.hdr);
      if (wParam == VK_LEFT) Choose(cur_ - 1, true);
      if (wParam == VK_RIGHT) Choose(cur_ + 1, true);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw();
      return 0;
    case WM_SIZE:
      if (showChosen_) ScrollIntoView(cur_);
      return Control::Handle(message, wParam, lParam);
    case TCM_GETITEMCOUNT: return Count();
    case TCM_INSERTITEMA: {
      auto* in = reinterpret_cast<const TCITEMA*>(lParam);
      if (!in) return -1;
      const int at = std::clamp(static_cast<int>(wParam), 0, Count());
      Item item;
      if ((in->mask & TCIF_TEXT) && in->pszText) item.text = in->pszText;
      if (in->mask & TCIF_IMAGE) item.image = in->iImage;
      if (in->mask & TCIF_PARAM) item.lParam = in->lParam;
      if (in->mask & TCIF_STATE) item.state = in->dwState & in->dwStateMask;
      items_.insert(items_.begin() + at, item);
      if (cur_ >= at) ++cur_;
      if (cur_ < 0) cur_ = 0;  // the first tab is selected
      Redraw();
      return at;
    }
    case TCM_SETITEMA:
    case TCM_GETITEMA: {
      auto* io = reinterpret_cast<TCITEMA*>(lParam);
      const int i = static_cast<int>(wParam);
      if (!io || !Valid(i)) return FALSE;
      Item& item = items_[static_cast<size_t>(i)];
      if (message == TCM_SETITEMA) {
        if (io->mask & TCIF_TEXT) item.text = io->pszText ? io->pszText : "";
        if (io->mask & TCIF_IMAGE) item.image = io->iImage;
        if (io->mask & TCIF_PARAM) item.lParam = io->lParam;
        if (io->mask & TCIF_STATE) item.state = (item.state & ~io->dwStateMask) | (io->dwState & io->dwStateMask);
        Redraw();
        return TRUE;
      }
      if ((io->mask & TCIF_TEXT) && io->pszText && io->cchTextMax > 0) {
        const size_t n = std::min(item.text.size(), static_cast<size_t>(io->cchTextMax - 1));
        std::memcpy(io->pszText, item.text.data(), n);
        io->pszText[n] = 0;
      }
      if (io->mask & TCIF_IMAGE) io->iImage = item.image;
      if (io->mask & TCIF_PARAM) io->lParam = item.lParam;
      if (io->mask & TCIF_STATE) io->dwState = item.state & io->dwStateMask;
      return TRUE;
    }
    case TCM_DELETEITEM: {
      const int i = static_cast<int>(wParam);
      if (!Valid(i)) return FALSE;
      items_.erase(items_.begin() + i);
      if (first_ >= Count()) first_ = std::max(0, Count() - 1);
      if (cur_ == i) cur_ = -1; else if (cur_ > i) --cur_;
      if (hot_ >= Count()) hot_ = -1;
      Redraw();
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      items_.clear();
      cur_ = focus_ = hot_ = -1;
      first_ = 0;
      showChosen_ = false;
      Redraw();
      return TRUE;
    case TCM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || !Valid(static_cast<int>(wParam))) return FALSE;
      *out = ItemRect(static_cast<int>(wParam));
      return TRUE;
    }
    case TCM_GETCURSEL: return cur_;
    case TCM_SETCURSEL: {
      const int old = cur_;
      if (!Valid(static_cast<int>(wParam))) return -1;
      Choose(static_cast<int>(wParam), false);
      return old;
    }
    case TCM_GETCURFOCUS: return focus_;
    case TCM_SETCURFOCUS: Choose(static_cast<int>(wParam), true); return 0;
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int i = HitTest(info->pt);
      info->flags = i >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
      return i;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      const int h = TabHeight();
      if (wParam) {  // display area -> window area
        if (Bottom()) r->bottom += h; else r->top -= h;
        InflateRect(r, 2, 2);
      } else {
        if (Bottom()) r->bottom -= h; else r->top += h;
        InflateRect(r, -2, -2);
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      const LRESULT old = MAKELONG(static_cast<WORD>(fixed_.cx), static_cast<WORD>(fixed_.cy));
      fixed_ = SIZE{LOWORD(lParam), HIWORD(lParam)};
      Redraw();
      return old;
    }
    case TCM_SETMINTABWIDTH: { const int old = minWidth_; minWidth_ = static_cast<int>(lParam); return old; }
    case TCM_SETPADDING: padX_ = LOWORD(lParam); Redraw(); return 0;
    case TCM_GETROWCOUNT: return Count() ? 1 : 0;
    case TCM_SETIMAGELIST: { HIMAGELIST old = images_; images_ = reinterpret_cast<HIMAGELIST>(lParam); return reinterpret_cast<LRESULT>(old); }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
    case TCM_SCROLLTABS: return Scroll(wParam != 0) ? TRUE : FALSE;
    case TCM_GETTABSBEYONDEDGE: return BeyondEdge(reinterpret_cast<RECT*>(lParam)) ? TRUE : FALSE;
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewTab() { return new TabControl; }

}  // namespace Platform::Ctl
