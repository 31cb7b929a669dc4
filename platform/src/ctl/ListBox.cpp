// The list box: strings (or owner data) with one, several or extended selection, owner-drawn
// items of fixed or variable height, scrolling by the window's scroll bar, wheel and keys; the
// LBN_ notices go to the parent when it asked for them (LBS_NOTIFY). The same control is the
// drop-down list of a combo box ("ComboLBox"), where it reports to the combo box instead.
#include <algorithm>
#include <strings.h>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ctl/ControlCore.h"

namespace Platform::Ctl {

namespace {

int ListBoxCompareText(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool ListBoxStartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && ListBoxCompareText(text.substr(0, prefix.size()), prefix) == 0;
}

// The inside of one list box window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ListBoxControl : public Control {
 public:
  ListBoxControl() : Control(DLGC_WANTARROWS | DLGC_WANTCHARS) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;
  };
  std::vector<Item> items_;
  int cur_ = -1;  // single selection: the selected item; otherwise the caret item
  int anchor_ = -1;
  int top_ = 0;
  int itemHeight_ = 0;
  bool tracking_ = false;
  HWND combo_ = nullptr;  // the combo box this list drops down for
  bool wantsBar_ = false;  // made with WS_VSCROLL: the bar comes and goes with the items

  bool Multi() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  bool OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  void Notice(UINT code) const {
    if (combo_) return;
    if (Style() & LBS_NOTIFY) Command(code);
  }
  void ToCombo(int what) const;
  int ItemHeight();
  int HeightOf(int i) { return (Style() & LBS_OWNERDRAWVARIABLE) && items_[static_cast<size_t>(i)].height > 0 ? items_[static_cast<size_t>(i)].height : ItemHeight(); }
  int PerPage();
  RECT ItemRect(int i);
  int ItemFromPoint(POINT p, bool* outside);
  void Measure(int i);
  int Insert(int at, LPARAM lParam);
  void UpdateScrollBar();
  void SetTop(int top);
  void EnsureVisible(int i);
  void Select(int i, bool notify);
  void SetSel(int i, bool on);
  void MouseSelect(int i, UINT flags);
  void Key(UINT vk);
  std::string TextOf(int i) const { return Valid(i) ? items_[static_cast<size_t>(i)].text : std::string(); }
  int Find(int after, const std::string& text, bool exact) const;
};

void ListBoxControl::ToCombo(int what) const {
  static const UINT notice = RegisterWindowMessage("Korvix.ComboListNotice");
  SendMessage(combo_, notice, static_cast<WPARAM>(what), 0);
}

int ListBoxControl::ItemHeight() {
  if (itemHeight_ > 0) return itemHeight_;
  itemHeight_ = LineHeight() + 2;
  if ((Style() & LBS_OWNERDRAWFIXED) && !combo_) {
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, Id(), 0, 0, static_cast<UINT>(itemHeight_), 0};
    if (HWND parent = Parent()) SendMessage(parent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) itemHeight_ = static_cast<int>(mis.itemHeight);
  }
  return itemHeight_;
}

void ListBoxControl::Measure(int i) {
  if (!(Style() & LBS_OWNERDRAWVARIABLE)) return;
  Item& item = items_[static_cast<size_t>(i)];
  MEASUREITEMSTRUCT mis{combo_ ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                        combo_ ? static_cast<UINT>(GetDlgCtrlID(combo_)) : Id(), static_cast<UINT>(i), 0,
                        static_cast<UINT>(ItemHeight()), item.data};
  HWND target = combo_ ? GetParent(combo_) : Parent();
  if (target) SendMessage(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  item.height = static_cast<int>(mis.itemHeight);
}

int ListBoxControl::PerPage() {
  const int h = ItemHeight();
  return std::max(1, Client().bottom / h);
}

RECT ListBoxControl::ItemRect(int i) {
  const RECT client = Client();
  int y = 0;
  if (i >= top_)
    for (int k = top_; k < i; ++k) y += HeightOf(k);
  else
    for (int k = i; k < top_; ++k) y -= HeightOf(k);
  return RECT{0, y, client.right, y + (Valid(i) ? HeightOf(i) : ItemHeight())};
}

int ListBoxControl::ItemFromPoint(POINT p, bool* outside) {
  const RECT client = Client();
  *outside = !PtInRect(&client, p);
  int y = 0;
  for (int i = top_; i < Count(); ++i) {
    const int h = HeightOf(i);
    if (p.y < y + h) return p.y < 0 ? top_ : i;
    y += h;
  }
  *outside = true;
  return Count() - 1;
}

int ListBoxControl::Insert(int at, LPARAM lParam) {
  Item item;
  if (HasStrings()) item.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  else item.data = static_cast<ULONG_PTR>(lParam);
  if (at < 0 || at > Count()) at = Count();
  items_.insert(items_.begin() + at, item);
  if (cur_ >= at) ++cur_;
  if (anchor_ >= at) ++anchor_;
  Measure(at);
  UpdateScrollBar();
  Redraw();
  return at;
}

void ListBoxControl::UpdateScrollBar() {
  if (!wantsBar_) return;
  const int perPage = PerPage();
  top_ = std::clamp(top_, 0, std::max(0, Count() - perPage));
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | ((Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u),
                0, std::max(0, Count() - 1), static_cast<UINT>(perPage), top_, 0};
  ::SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void ListBoxControl::SetTop(int top) {
  top = std::clamp(top, 0, std::max(0, Count() - PerPage()));
  if (top == top_) return;
  top_ = top;
  ::SetScrollPos(hwnd, SB_VERT, top_, TRUE);
  Redraw();
}

void ListBoxControl::EnsureVisible(int i) {
  if (!Valid(i)) return;
  if (i < top_) SetTop(i);
  else if (i >= top_ + PerPage()) SetTop(i - PerPage() + 1);
}

void ListBoxControl::Select(int i, bool notify) {
  if (!Valid(i)) i = -1;
  if (i == cur_ && (Multi() || i < 0 || items_[static_cast<size_t>(i)].selected)) return;
  if (!Multi()) {
    for (auto& item : items_) item.selected = false;
    if (i >= 0) items_[static_cast<size_t>(i)].selected = true;
  }
  cur_ = i;
  EnsureVisible(i);
  Redraw();
  if (notify) Notice(LBN_SELCHANGE);
}

void ListBoxControl::SetSel(int i, bool on) {
  if (i == -1) {
    for (auto& item : items_) item.selected = on;
  } else if (Valid(i)) {
    items_[static_cast<size_t>(i)].selected = on;
    cur_ = i;
  }
  Redraw();
}

void ListBoxControl::MouseSelect(int i, UINT flags) {
  if (!Valid(i) || (Style() & LBS_NOSEL)) return;
  if (!Multi()) {
    Select(i, true);
    return;
  }
  const bool extended = (Style() & LBS_EXTENDEDSEL) != 0;
  if (!extended || (flags & MK_CONTROL)) {
    items_[static_cast<size_t>(i)].selected = !items_[static_cast<size_t>(i)].selected;
    anchor_ = i;
  } else if ((flags & MK_SHIFT) && Valid(anchor_)) {
    for (int k = 0; k < Count(); ++k) items_[static_cast<size_t>(k)].selected = k >= std::min(anchor_, i) && k <= std::max(anchor_, i);
  } else {
    for (auto& item : items_) item.selected = false;
    items_[static_cast<size_t>(i)].selected = true;
    anchor_ = i;
  }
  cur_ = i;
  Redraw();
  Notice(LBN_SELCHANGE);
}

void ListBoxControl::Key(UINT vk) {
  if (combo_ && vk == VK_RETURN) return ToCombo(1);
  if (combo_ && vk == VK_ESCAPE) return ToCombo(2);
  if (Count() == 0) return;
  int next = cur_;
  switch (vk) {
    case VK_UP: next = cur_ < 0 ? 0 : cur_ - 1; break;
    case VK_DOWN: next = cur_ < 0 ? 0 : cur_ + 1; break;
    case VK_PRIOR: next = cur_ - PerPage(); break;
    case VK_NEXT: next = cur_ + PerPage(); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = Count() - 1; break;
    case VK_SPACE:
      if (Multi() && Valid(cur_)) MouseSelect(cur_, MK_CONTROL);
      return;
    default: return;
  }
  next = std::clamp(next, 0, Count() - 1);
  if (Multi()) {
    MouseSelect(next, (Style() & LBS_EXTENDEDSEL) ? 0u : 0u);
    EnsureVisible(next);
  } else {
    Select(next, true);
  }
}

int ListBoxControl::Find(int after, const std::string& text, bool exact) const {
  const int n = Count();
  if (n == 0) return LB_ERR;
  const int start = (after < 0 || after >= n) ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    const Item& item = items_[static_cast<size_t>(i)];
    if (!HasStrings()) {
      if (item.data == reinterpret_cast<ULONG_PTR>(text.c_str())) return i;
      continue;
    }
    if (exact ? ListBoxCompareText(item.text, text) == 0 : ListBoxStartsWith(item.text, text)) return i;
  }
  return LB_ERR;
}

void ListBoxControl::Paint(HDC dc, const RECT& client) {
  HBRUSH brush = CtlColor(dc, WM_CTLCOLORLISTBOX);
  FillRect(dc, &client, brush);
  const COLORREF textColor = Enabled() ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  int y = 0;
  for (int i = top_; i < Count() && y < client.bottom; ++i) {
    const int h = HeightOf(i);
    const RECT r{0, y, client.right, y + h};
    y += h;
    const Item& item = items_[static_cast<size_t>(i)];
    const bool focus = i == cur_ && (HasFocus() || combo_);
    if (OwnerDraw()) {
      UINT state = 0;
      if (item.selected) state |= ODS_SELECTED;
      if (focus) state |= ODS_FOCUS;
      if (!Enabled()) state |= ODS_DISABLED;
      const UINT type = combo_ ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX);
      const UINT id = combo_ ? static_cast<UINT>(GetDlgCtrlID(combo_)) : Id();
      DRAWITEMSTRUCT dis{type, id, static_cast<UINT>(i), ODA_DRAWENTIRE, state, combo_ ? combo_ : hwnd, dc, r,
                         HasStrings() ? item.data : item.data};
      HWND target = combo_ ? GetParent(combo_) : Parent();
      if (target) SendMessage(target, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    COLORREF fg = textColor;
    if (item.selected) {
      FillColor(dc, r, GetSysColor(COLOR_HIGHLIGHT));
      fg = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    DrawLabel(dc, item.text, RECT{r.left + 2, r.top, r.right - 2, r.bottom},
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((Style() & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0u), fg);
    if (focus && HasFocus()) DrawFocusRect(dc, &r);
  }
}

LRESULT ListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE: {
      char cls[16] = {};
      GetClassName(hwnd, cls, sizeof(cls));
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      if (strcasecmp(cls, WC_COMBOLBOX) == 0 && cs) combo_ = static_cast<HWND>(cs->lpCreateParams);
      wantsBar_ = cs && (static_cast<DWORD>(cs->style) & WS_VSCROLL);
      UpdateScrollBar();
      return 0;
    }
    case WM_SIZE:
      UpdateScrollBar();
      return 0;
    case WM_SETFONT:
      Control::Handle(message, wParam, lParam);
      itemHeight_ = 0;
      UpdateScrollBar();
      return 0;
    case WM_LBUTTONDOWN: {
      bool outside = false;
      const int i = ItemFromPoint(p, &outside);
      if (combo_) {
        if (outside) ToCombo(2);
        return 0;
      }
      if (!HasFocus()) SetFocus(hwnd);
      if (!outside) MouseSelect(i, static_cast<UINT>(wParam));
      tracking_ = !Multi();
      if (tracking_) SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE: {
      bool outside = false;
      const int i = ItemFromPoint(p, &outside);
      if (combo_) {
        if (!outside && i != cur_) Select(i, false);
      } else if (tracking_ && !outside && i != cur_) {
        Select(i, true);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (combo_) {
        bool outside = false;
        const int i = ItemFromPoint(p, &outside);
        if (!outside) {
          Select(i, false);
          ToCombo(1);
        }
        return 0;
      }
      if (tracking_) {
        tracking_ = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      bool outside = false;
      const int i = ItemFromPoint(p, &outside);
      if (!outside && !combo_) {
        if (i != cur_) MouseSelect(i, static_cast<UINT>(wParam));
        Notice(LBN_DBLCLK);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) tracking_ = false;
      return 0;
    case WM_KEYDOWN:
      Key(static_cast<UINT>(wParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw();
      Notice(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_VSCROLL: {
      if (lParam) return 0;
      int line = 0;
      if (VerticalScrollLine(hwnd, wParam, top_, [this] { return PerPage(); }, [this] { return Count(); }, line))
        SetTop(line);
      return 0;
    }
    case WM_MOUSEWHEEL:
      SetTop(top_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA);
      return 0;
    case LB_ADDSTRING: {
      int at = Count();
      if ((Style() & LBS_SORT) && HasStrings()) {
        const std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        at = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), text,
                                               [](const std::string& t, const Item& item) {
                                                 return ListBoxCompareText(t, item.text) < 0;
                                               }) - items_.begin());
      }
      return Insert(at, lParam);
    }
    case LB_INSERTSTRING:
      return Insert(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case LB_DELETESTRING: {
      const int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      items_.erase(items_.begin() + i);
      if (cur_ == i) cur_ = -1; else if (cur_ > i) --cur_;
      if (anchor_ == i) anchor_ = -1; else if (anchor_ > i) --anchor_;
      UpdateScrollBar();
      Redraw();
      return Count();
    }
    case LB_RESETCONTENT:
      items_.clear();
      cur_ = anchor_ = -1;
      top_ = 0;
      UpdateScrollBar();
      Redraw();
      return 0;
    case LB_GETCOUNT:
      return Count();
    case LB_SETCURSEL: {
      const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (Multi()) return LB_ERR;
      Select(i, false);
      return Valid(i) ? i : LB_ERR;
    }
    case LB_GETCURSEL:
      if (Multi()) return cur_;
      return Valid(cur_) && items_[static_cast<size_t>(cur_)].selected ? cur_ : LB_ERR;
    case LB_SETSEL:
      if (!Multi()) return LB_ERR;
      SetSel(static_cast<int>(static_cast<INT_PTR>(lParam)), wParam != 0);
      return 0;
    case LB_GETSEL: {
      const int i = static_cast<int>(wParam);
      return Valid(i) ? (items_[static_cast<size_t>(i)].selected ? 1 : 0) : LB_ERR;
    }
    case LB_GETSELCOUNT:
      if (!Multi()) return LB_ERR;
      return std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.selected; });
    case LB_GETSELITEMS: {
      if (!Multi()) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      if (!out) return LB_ERR;
      int n = 0;
      for (int i = 0; i < Count() && n < static_cast<int>(wParam); ++i)
        if (items_[static_cast<size_t>(i)].selected) out[n++] = i;
      return n;
    }
    case LB_GETTEXT: {
      const int i = static_cast<int>(wParam);
      if (!Valid(i) || !lParam) return LB_ERR;
      if (!HasStrings()) {
        std::memcpy(reinterpret_cast<void*>(lParam), &items_[static_cast<size_t>(i)].data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
      }
      const std::string& text = items_[static_cast<size_t>(i)].text;
      std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN: {
      const int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      return HasStrings() ? static_cast<LRESULT>(items_[static_cast<size_t>(i)].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      const std::string text = HasStrings() && lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      const int found = HasStrings() ? Find(static_cast<int>(static_cast<INT_PTR>(wParam)), text, message == LB_FINDSTRINGEXACT)
                                     : LB_ERR;
      if (message == LB_SELECTSTRING && found >= 0 && !Multi()) Select(found, false);
      return found;
    }
    case LB_GETTOPINDEX:
      return top_;
    case LB_SETTOPINDEX:
      SetTop(static_cast<int>(wParam));
      return 0;
    case LB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const int i = static_cast<int>(wParam);
      if (!out || !Valid(i)) return LB_ERR;
      *out = ItemRect(i);
      return 0;
    }
    case LB_GETITEMDATA: {
      const int i = static_cast<int>(wParam);
      return Valid(i) ? static_cast<LRESULT>(items_[static_cast<size_t>(i)].data) : LB_ERR;
    }
    case LB_SETITEMDATA: {
      const int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      items_[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lParam);
      return 0;
    }
    case LB_SETCARETINDEX:
      if (Valid(static_cast<int>(wParam))) cur_ = static_cast<int>(wParam), EnsureVisible(cur_), Redraw();
      return 0;
    case LB_GETCARETINDEX:
      return cur_;
    case LB_SETITEMHEIGHT:
      if ((Style() & LBS_OWNERDRAWVARIABLE) && Valid(static_cast<int>(wParam)))
        items_[static_cast<size_t>(wParam)].height = LOWORD(lParam);
      else
        itemHeight_ = std::max(1, static_cast<int>(LOWORD(lParam)));
      UpdateScrollBar();
      Redraw();
      return 0;
    case LB_GETITEMHEIGHT:
      return Valid(static_cast<int>(wParam)) ? HeightOf(static_cast<int>(wParam)) : ItemHeight();
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      const int i = ItemFromPoint(p, &outside);
      return MAKELONG(static_cast<WORD>(std::max(0, i)), outside ? 1 : 0);
    }
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewListBox() { return new ListBoxControl; }

}  // namespace Platform::Ctl
