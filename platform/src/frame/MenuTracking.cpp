// Pop-up menus on screen: TrackPopupMenu, the menu bar's drop-downs, the pop-up window that
// measures and paints the items (owner-drawn ones through the owner), the modal loop in which the
// user's mouse and keys move through them, and the chooser that answers for a test.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AnswerHook.h"
#include "frame/MenuInternal.h"
#include "gdi/GdiInternal.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "wnd/DisplayBackend.h"

namespace {

constexpr char kMenuWindowClass[] = "#32768";
constexpr int kMenuTextGap = 6;
constexpr int kMenuSeparatorHeight = 8;

Platform::AnswerHook<Platform::MenuChooser, Platform::MenuTrackRecord>& ChooserState() {
  static auto* state = new Platform::AnswerHook<Platform::MenuChooser, Platform::MenuTrackRecord>;
  return *state;
}

class PopupTrackingImpl;
thread_local PopupTrackingImpl* t_activeTracking = nullptr;
thread_local HMENU t_measuringMenu = nullptr;

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterMenuWindowClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS | CS_DROPSHADOW;
    wc.lpfnWndProc = MenuWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_MENU + 1));
    wc.lpszClassName = kMenuWindowClass;
    ::RegisterClass(&wc);
  });
}

class PopupTrackingImpl : public Platform::MenuTracking {
 public:
  struct OpenMenu {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int selected = -1;
    std::vector<Platform::MenuItemView> items;
    std::vector<RECT> rects;  // client coordinates of the window
  };

  PopupTrackingImpl(HWND owner, UINT flags, HMENU menu, HMENU bar, UINT barPosition)
      : owner_(owner), flags_(flags), menu_(menu), bar_(bar), barPosition_(barPosition) {}
  ~PopupTrackingImpl() override { CloseAll(); }

  HMENU Menu() const override { return menu_; }
  HWND Owner() const override { return owner_; }
  HWND Window(HMENU menu) const override {
    const OpenMenu* open = Find(menu ? menu : menu_);
    return open ? open->window : nullptr;
  }

  void Select(HMENU menu, UINT position) override {
    OpenMenu* open = Find(menu);
    if (!open || position >= open->items.size()) return;
    // Leaving a sub-menu's item for another closes what was opened below it.
    CloseBelow(menu);
    open->selected = static_cast<int>(position);
    const Platform::MenuItemView& it = open->items[position];
    const UINT flags = (it.flags & 0xFFFF) | MF_HILITE;
    Notify(WM_MENUSELECT, MAKEWPARAM(it.sub ? position : it.id, flags), reinterpret_cast<LPARAM>(menu));
    Repaint(*open);
  }

  HMENU OpenSubMenu(HMENU menu, UINT position) override {
    OpenMenu* open = Find(menu);
    if (!open || position >= open->items.size() || !open->items[position].sub) return nullptr;
    if ((open->items[position].state & MFS_GRAYED) != 0) return nullptr;
    Select(menu, position);
    open = Find(menu);
    HMENU sub = open->items[position].sub;
    const RECT itemRect = open->rects[position];
    POINT at{itemRect.right, itemRect.top};
    ::ClientToScreen(open->window, &at);
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(position, FALSE));
    Show(sub, at, TPM_LEFTALIGN | TPM_TOPALIGN);
    return sub;
  }

  UINT PressKey(HMENU menu, char key) override {
    OpenMenu* open = Find(menu);
    if (!open) return 0;
    const int wanted = std::tolower(static_cast<unsigned char>(key));
    for (UINT i = 0; i < open->items.size(); ++i) {
      if (Platform::Gdi::MnemonicOf(open->items[i].text) != wanted) continue;
      if (open->items[i].sub) {
        OpenSubMenu(menu, i);
        return 0;
      }
      Select(menu, i);
      return open->items[i].id;
    }
    return 0;
  }

  std::vector<CString> ItemTexts(HMENU menu) const override {
    std::vector<CString> out;
    const OpenMenu* open = Find(menu ? menu : menu_);
    if (!open) return out;
    const Platform::Recording rec = Platform::GetRecording(open->window);
    for (const RECT& r : open->rects) {
      std::string text;
      for (const auto& t : rec.texts) {
        if (t.position.x >= r.left && t.position.x < r.right && t.bounds.top >= r.top - 2 && t.bounds.top < r.bottom) {
          if (!text.empty()) text += ' ';
          text += t.text;
        }
      }
      out.emplace_back(text.c_str());
    }
    return out;
  }

  // Shows `menu` with its top-left (or the corner the alignment flags name) at `at` (screen).
  void Show(HMENU menu, POINT at, UINT align) {
    RegisterMenuWindowClass();
    OpenMenu open;
    open.menu = menu;
    open.items = Platform::MenuItemsOf(menu);
    SIZE size = Measure(open);
    int x = at.x, y = at.y;
    if (align & TPM_CENTERALIGN)
      x -= size.cx / 2;
    else if (align & TPM_RIGHTALIGN)
      x -= size.cx;
    if (align & TPM_VCENTERALIGN)
      y -= size.cy / 2;
    else if (align & TPM_BOTTOMALIGN)
      y -= size.cy;
    // Kept on the screen, as a menu that would run off its edge is moved back.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    x = std::max(0, std::min(x, screenW - size.cx));
    y = std::max(0, std::min(y, screenH - size.cy));
    open.window = ::CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuWindowClass, "", WS_POPUP | WS_BORDER, x, y,
                                   size.cx + 2, size.cy + 2, nullptr, nullptr, nullptr, nullptr);
    opens_.push_back(std::move(open));
    ::ShowWindow(opens_.back().window, SW_SHOWNA);
    ::UpdateWindow(opens_.back().window);
  }

  // Lays the items out in columns (a break starts a new one); returns the client size.
  SIZE Measure(OpenMenu& open) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    std::vector<SIZE> sizes;
    for (const auto& it : open.items) {
      SIZE s{0, 0};
      if (it.type & MFT_OWNERDRAW) {
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, 0, it.data};
        // An owner that leaves the message to the default lets the menu object measure.
        Platform::MeasureMenuItemFor(owner_, open.menu, &mis);
        // The check-mark column is added to what the owner asked for.
        s.cx = static_cast<LONG>(mis.itemWidth) + check;
        s.cy = static_cast<LONG>(mis.itemHeight);
      } else if (it.type & MFT_SEPARATOR) {
        s.cy = kMenuSeparatorHeight;
      } else {
        const std::string shown = Platform::Gdi::StripPrefixes(it.text);
        const size_t tab = shown.find('\t');
        SIZE label{}, accel{};
        const std::string left = shown.substr(0, tab);
        ::GetTextExtentPoint32(dc, left.c_str(), static_cast<int>(left.size()), &label);
        if (tab != std::string::npos) {
          const std::string right = shown.substr(tab + 1);
          ::GetTextExtentPoint32(dc, right.c_str(), static_cast<int>(right.size()), &accel);
          accel.cx += 3 * kMenuTextGap;
        }
        s.cx = check + kMenuTextGap + label.cx + accel.cx + check + kMenuTextGap;
        s.cy = std::max<LONG>(label.cy + 4, GetSystemMetrics(SM_CYMENU));
      }
      sizes.push_back(s);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(nullptr, dc);

    open.rects.assign(open.items.size(), RECT{});
    int columnLeft = 0, total = 0, height = 0;
    size_t columnStart = 0;
    auto closeColumn = [&](size_t end) {
      int width = 0, y = 0;
      for (size_t i = columnStart; i < end; ++i) width = std::max<int>(width, sizes[i].cx);
      for (size_t i = columnStart; i < end; ++i) {
        open.rects[i] = RECT{columnLeft, y, columnLeft + width, y + sizes[i].cy};
        y += sizes[i].cy;
      }
      height = std::max(height, y);
      columnLeft += width;
      total = columnLeft;
    };
    for (size_t i = 0; i < open.items.size(); ++i) {
      if (i > columnStart && (open.items[i].type & (MF_MENUBREAK | MF_MENUBARBREAK))) {
        closeColumn(i);
        columnStart = i;
      }
    }
    closeColumn(open.items.size());
    return SIZE{std::max(total, 20), std::max(height, 4)};
  }

  void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    OpenMenu* open = FindWindow(hwnd);
    if (open) {
      RECT client;
      ::GetClientRect(hwnd, &client);
      ::FillRect(dc, &client, Platform::MenuBackgroundBrush(open->menu));
      HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
      ::SetBkMode(dc, TRANSPARENT);
      for (size_t i = 0; i < open->items.size(); ++i) PaintItem(dc, *open, i);
      ::SelectObject(dc, oldFont);
    }
    ::EndPaint(hwnd, &ps);
  }

  void PaintItem(HDC dc, OpenMenu& open, size_t i) {
    const Platform::MenuItemView& it = open.items[i];
    RECT r = open.rects[i];
    const bool selected = static_cast<int>(i) == open.selected;
    const bool grayed = (it.state & MFS_GRAYED) != 0;
    if (it.type & MFT_OWNERDRAW) {
      UINT state = 0;
      if (selected) state |= ODS_SELECTED;
      if (grayed) state |= ODS_GRAYED | ODS_DISABLED;
      if (it.state & MF_CHECKED) state |= ODS_CHECKED;
      if (it.state & MF_DEFAULT) state |= ODS_DEFAULT;
      DRAWITEMSTRUCT dis{ODT_MENU, 0, it.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(open.menu), dc, r, it.data};
      Platform::DrawMenuItemFor(owner_, &dis);
      return;
    }
    if (it.type & MFT_SEPARATOR) {
      const int mid = (r.top + r.bottom) / 2;
      RECT line{r.left + 1, mid - 1, r.right - 1, mid};
      ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));
      line.top += 1, line.bottom += 1;
      ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      return;
    }
    if (selected) ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::SetTextColor(dc, ::GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    if (it.state & MF_CHECKED) {
      RECT box{r.left + 3, r.top + (r.bottom - r.top - check) / 2, r.left + 3 + check, 0};
      box.bottom = box.top + check;
      RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
      ::FillRect(dc, &mark, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
    std::string text = it.text;
    const size_t tab = text.find('\t');
    RECT label{r.left + check + kMenuTextGap, r.top, r.right - check, r.bottom};
    const std::string left = text.substr(0, tab);
    ::DrawText(dc, left.c_str(), static_cast<int>(left.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos) {
      const std::string right = text.substr(tab + 1);
      ::DrawText(dc, right.c_str(), static_cast<int>(right.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    if (it.sub) {
      const int mid = (r.top + r.bottom) / 2;
      for (int k = 0; k < 4; ++k) {
        RECT arrow{r.right - check + k, mid - 3 + k, r.right - check + k + 1, mid + 4 - k};
        ::FillRect(dc, &arrow, ::GetSysColorBrush(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
      }
    }
  }

  LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam) {
    if (flags_ & TPM_NONOTIFY) return 0;
    return ::IsWindow(owner_) ? ::SendMessage(owner_, message, wParam, lParam) : 0;
  }

  // Opens the sub-menus down to the item with `id` and highlights it; false when there is none.
  bool Reach(UINT id) {
    std::vector<std::pair<HMENU, UINT>> path;
    if (!Platform::FindMenuPath(menu_, id, path)) return false;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      const auto [menu, position] = path[i];
      if (Find(path[i + 1].first) == nullptr && !OpenSubMenu(menu, position)) return false;
    }
    const auto [menu, position] = path.back();
    Select(menu, position);
    const OpenMenu* open = Find(menu);
    if (!open || position >= open->items.size()) return false;
    return (open->items[position].state & MFS_GRAYED) == 0;
  }

  void CloseBelow(HMENU menu) {
    while (!opens_.empty() && opens_.back().menu != menu) {
      OpenMenu last = std::move(opens_.back());
      opens_.pop_back();
      Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(last.menu), 0);
      if (::IsWindow(last.window)) ::DestroyWindow(last.window);
    }
  }

  void CloseAll() {
    CloseBelow(nullptr);
  }


  // ---- the user's part: the modal loop ------------------------------------------------------------

  // Runs the menu's own message loop: mouse and keys move through the open menus, everything
  // else is dispatched as usual. `untilIdle`: stop (dismissed) once the queue is empty, for a
  // thread with nobody at a display. Returns the chosen command, 0 when dismissed.
  UINT Run(bool untilIdle, POINT start) {
    start_ = start;
    while (!done_ && !cancelled_ && !opens_.empty()) {
      MSG msg{};
      if (untilIdle) {
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
      } else {
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
          ::PostQuitMessage(static_cast<int>(msg.wParam));
          break;
        }
      }
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!::IsWindow(owner_)) break;
      if (TakeMouse(msg) || TakeKey(msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    return done_ && !cancelled_ ? chosen_ : 0;
  }

  // Opens the drop-down of the bar item at `position` in place of the one open now.
  void SwitchBar(UINT position, bool selectFirst) {
    if (!bar_ || position == barPosition_) return;
    HMENU sub = ::GetSubMenu(bar_, static_cast<int>(position));
    if (!sub || (::GetMenuState(bar_, position, MF_BYPOSITION) & MF_GRAYED)) return;
    CloseAll();
    HiliteBar(false);
    barPosition_ = position;
    menu_ = sub;
    HiliteBar(true);
    Notify(WM_MENUSELECT, MAKEWPARAM(position, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(bar_));
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(position, FALSE));
    if (!::IsMenu(sub)) return;
    Show(sub, BarDropPoint(owner_, position), TPM_LEFTALIGN | TPM_TOPALIGN);
    if (selectFirst) SelectNext(opens_.back(), +1);
  }

  void HiliteBar(bool on) {
    if (!bar_ || !::IsWindow(owner_)) return;
    ::HiliteMenuItem(owner_, bar_, barPosition_, MF_BYPOSITION | (on ? MF_HILITE : MF_UNHILITE));
    ::DrawMenuBar(owner_);
  }

  // Where the drop-down of a bar item starts (screen): under the item's left edge.
  static POINT BarDropPoint(HWND hwnd, UINT position) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const std::vector<RECT> rects = BarItemRects(hwnd);
    if (position < rects.size()) return POINT{window.left + rects[position].left, window.top + rects[position].bottom};
    return POINT{window.left, window.top};
  }

  // The bar's items in window coordinates.
  static std::vector<RECT> BarItemRects(HWND hwnd) {
    std::vector<RECT> out;
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwnd)))
      for (const CRect& r : frame->MenuBarItemRects()) out.push_back(r);
    return out;
  }

  void SelectFirst() {
    if (!opens_.empty()) SelectNext(opens_.back(), +1);
  }

 private:
  struct Hit {
    OpenMenu* open = nullptr;  // the menu under the point (null: none)
    int item = -1;             // its item there (-1: none, e.g. the border)
    int barItem = -1;          // else the bar item under the point
  };

  Hit HitAt(POINT screen) {
    Hit hit;
    for (auto it = opens_.rbegin(); it != opens_.rend(); ++it) {
      RECT window{};
      ::GetWindowRect(it->window, &window);
      if (!::PtInRect(&window, screen)) continue;
      hit.open = &*it;
      POINT client = screen;
      ::ScreenToClient(it->window, &client);
      for (size_t i = 0; i < it->rects.size(); ++i)
        if (::PtInRect(&it->rects[i], client)) hit.item = static_cast<int>(i);
      return hit;
    }
    if (bar_) {
      RECT window{};
      ::GetWindowRect(owner_, &window);
      const std::vector<RECT> rects = BarItemRects(owner_);
      for (size_t i = 0; i < rects.size(); ++i) {
        RECT r = rects[i];
        ::OffsetRect(&r, window.left, window.top);
        if (::PtInRect(&r, screen)) hit.barItem = static_cast<int>(i);
      }
    }
    return hit;
  }

  static bool Usable(const Platform::MenuItemView& it) {
    return !(it.type & MFT_SEPARATOR) && (it.state & MFS_GRAYED) == 0;
  }

  // The pointer or a key on an item: highlighted, and a sub-menu opens.
  void Point(OpenMenu& open, int item) {
    if (item < 0 || item == open.selected) return;
    const Platform::MenuItemView it = open.items[static_cast<size_t>(item)];
    if (it.type & MFT_SEPARATOR) return;
    if (it.sub && Usable(it))
      OpenSubMenu(open.menu, static_cast<UINT>(item));
    else
      Select(open.menu, static_cast<UINT>(item));
  }

  void Choose(const OpenMenu& open, int item) {
    if (item < 0 || static_cast<size_t>(item) >= open.items.size()) return;
    const Platform::MenuItemView& it = open.items[static_cast<size_t>(item)];
    if (!Usable(it) || it.sub) return;
    chosen_ = it.id;
    done_ = true;
  }

  bool TakeMouse(const MSG& msg) {
    const bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    const bool nonClient = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK;
    if (!client && !nonClient) return false;
    if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL) return true;
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (client) ::ClientToScreen(msg.hwnd, &screen);
    const UINT m = client ? msg.message : msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    const bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                      m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK;
    const bool up = m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP;
    // The release of the press that opened the menu chooses nothing unless the pointer moved.
    if (m == WM_MOUSEMOVE && (screen.x != start_.x || screen.y != start_.y)) armed_ = true;
    if (down) armed_ = true;
    Hit hit = HitAt(screen);
    if (hit.open) {
      if (m == WM_MOUSEMOVE || down) Point(*hit.open, hit.item);
      if (up && armed_) Choose(*hit.open, hit.item);
      return true;
    }
    if (hit.barItem >= 0) {
      const UINT position = static_cast<UINT>(hit.barItem);
      if (down && position == barPosition_)
        cancelled_ = true;  // a second click on the open item closes it
      else if (m == WM_MOUSEMOVE || down)
        SwitchBar(position, false);
      return true;
    }
    if (down) cancelled_ = true;  // a press anywhere else dismisses the menu and goes nowhere
    return true;
  }

  void SelectNext(OpenMenu& open, int step) {
    const int n = static_cast<int>(open.items.size());
    if (n == 0) return;
    int at = open.selected;
    for (int k = 0; k < n; ++k) {
      at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
      if (!(open.items[static_cast<size_t>(at)].type & MFT_SEPARATOR)) {
        CloseBelow(open.menu);
        Select(open.menu, static_cast<UINT>(at));
        return;
      }
    }
  }

  // Opens the selected item's sub-menu with its first item highlighted; false when it has none.
  bool EnterSelected(OpenMenu& open) {
    if (open.selected < 0) return false;
    const Platform::MenuItemView it = open.items[static_cast<size_t>(open.selected)];
    if (!it.sub || !Usable(it)) return false;
    HMENU menu = open.menu;
    HMENU sub = Find(it.sub) ? it.sub : OpenSubMenu(menu, static_cast<UINT>(open.selected));
    if (OpenMenu* child = sub ? Find(sub) : nullptr) SelectNext(*child, +1);
    return sub != nullptr;
  }

  // A letter or digit: the item whose mnemonic it is; the owner is asked when no caption has it.
  void Mnemonic(OpenMenu& open, char key) {
    const int wanted = std::tolower(static_cast<unsigned char>(key));
    for (size_t i = 0; i < open.items.size(); ++i) {
      const Platform::MenuItemView it = open.items[i];
      if (Platform::Gdi::MnemonicOf(it.text) != wanted || (it.type & MFT_SEPARATOR)) continue;
      const HMENU menu = open.menu;
      Point(open, static_cast<int>(i));
      if (OpenMenu* again = Find(menu)) {
        if (it.sub) {
          if (OpenMenu* child = Find(it.sub)) SelectNext(*child, +1);
        } else {
          Choose(*again, static_cast<int>(i));
        }
      }
      return;
    }
    const HMENU menu = open.menu;
    const LRESULT answer = Notify(WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(key), MF_POPUP),
                                  reinterpret_cast<LPARAM>(menu));
    OpenMenu* again = Find(menu);
    if (!again) return;
    const int index = LOWORD(answer);
    if (index >= static_cast<int>(again->items.size())) return;
    if (HIWORD(answer) == 2 /*MNC_EXECUTE*/) {
      Point(*again, index);
      if ((again = Find(menu))) Choose(*again, index);
    } else if (HIWORD(answer) == 3 /*MNC_SELECT*/) {
      Point(*again, index);
    }
  }

  bool TakeKey(const MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
      // Key releases and the characters of keys the menu took stay in the menu.
      return true;
    }
    ::TranslateMessage(&msg);  // lets the display forget the key's text
    OpenMenu& deepest = opens_.back();
    const bool nested = opens_.size() > 1;
    switch (msg.wParam) {
      case VK_ESCAPE:
        if (nested)
          CloseBelow(opens_[opens_.size() - 2].menu);
        else
          cancelled_ = true;
        break;
      case VK_MENU:
      case VK_F10:
        cancelled_ = true;
        break;
      case VK_UP:
        SelectNext(deepest, -1);
        break;
      case VK_DOWN:
        SelectNext(deepest, +1);
        break;
      case VK_RIGHT:
        if (!EnterSelected(deepest) && bar_) {
          const int count = ::GetMenuItemCount(bar_);
          if (count > 0) SwitchBar((barPosition_ + 1) % static_cast<UINT>(count), true);
        }
        break;
      case VK_LEFT:
        if (nested) {
          CloseBelow(opens_[opens_.size() - 2].menu);
        } else if (bar_) {
          const int count = ::GetMenuItemCount(bar_);
          if (count > 0) SwitchBar((barPosition_ + static_cast<UINT>(count) - 1) % static_cast<UINT>(count), true);
        }
        break;
      case VK_RETURN:
        if (!EnterSelected(deepest)) Choose(deepest, deepest.selected);
        break;
      default:
        if ((msg.wParam >= 'A' && msg.wParam <= 'Z') || (msg.wParam >= '0' && msg.wParam <= '9'))
          Mnemonic(deepest, static_cast<char>(msg.wParam));
        break;
    }
    return true;
  }

 public:
  bool cancelled_ = false;

 private:
  OpenMenu* Find(HMENU menu) {
    for (auto& o : opens_)
      if (o.menu == menu) return &o;
    return nullptr;
  }
  const OpenMenu* Find(HMENU menu) const {
    for (const auto& o : opens_)
      if (o.menu == menu) return &o;
    return nullptr;
  }
  OpenMenu* FindWindow(HWND hwnd) {
    for (auto& o : opens_)
      if (o.window == hwnd) return &o;
    return nullptr;
  }
  void Repaint(OpenMenu& open) {
    ::InvalidateRect(open.window, nullptr, TRUE);
    ::UpdateWindow(open.window);
  }

  HWND owner_;
  UINT flags_;
  HMENU menu_;
  HMENU bar_;
  UINT barPosition_;
  std::vector<OpenMenu> opens_;
  POINT start_{};
  bool armed_ = false;
  bool done_ = false;
  UINT chosen_ = 0;
};

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && t_activeTracking) {
    t_activeTracking->Paint(hwnd);
    return 0;
  }
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// Runs one tracking: the menu is shown, the user (or a test's chooser) answers, everything is
// closed again. `bar` is the menu bar when the pop-up drops from it (WM_INITMENU names the bar
// then); `selectFirst` highlights the first item, as when the keyboard opened the menu.
UINT RunMenuTracking(HMENU menu, UINT flags, POINT at, HWND owner, HMENU bar, UINT barPosition, bool selectFirst) {
  if (t_activeTracking && !(flags & TPM_RECURSE)) return 0;
  PopupTrackingImpl tracking(owner, flags, menu, bar, barPosition);
  PopupTrackingImpl* outer = t_activeTracking;
  t_activeTracking = &tracking;
  const bool notify = !(flags & TPM_NONOTIFY);
  if (notify) {
    ::SendMessage(owner, WM_ENTERMENULOOP, bar ? FALSE : TRUE, 0);
    ::SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(bar ? bar : menu), 0);
    ::SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(bar ? barPosition : 0, FALSE));
  }
  UINT answer = 0;
  if (::IsMenu(menu)) {
    tracking.HiliteBar(true);
    tracking.Show(menu, at, flags);
    const Platform::MenuChooser chooser = ChooserState().Get();
    if (chooser) answer = chooser(tracking);
    if (answer) {
      // Only an item that is there and enabled can be chosen.
      if (tracking.cancelled_ || !tracking.Reach(answer)) answer = 0;
    } else if (!tracking.cancelled_) {
      if (selectFirst) tracking.SelectFirst();
      POINT cursor{};
      ::GetCursorPos(&cursor);
      // With a display the user is there; without one, what is queued is all the input there is.
      answer = tracking.Run(!Platform::CurrentDisplayBackend().HasEventLoop(), cursor);
    }
    tracking.HiliteBar(false);
  }
  tracking.CloseAll();
  if (notify) {
    ::SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    ::SendMessage(owner, WM_EXITMENULOOP, bar ? FALSE : TRUE, 0);
  }
  t_activeTracking = outer;
  ChooserState().Log(Platform::MenuTrackRecord{owner, tracking.Menu(), at, flags, answer});
  return answer;
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!::IsMenu(menu) || !::IsWindow(owner)) return FALSE;
  if (t_activeTracking && !(flags & TPM_RECURSE)) return FALSE;
  const UINT answer = RunMenuTracking(menu, flags, POINT{x, y}, owner, nullptr, 0, false);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(answer);
  if (answer && !(flags & TPM_NONOTIFY)) ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(answer, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

BOOL EndMenu() {
  if (!t_activeTracking) return FALSE;
  t_activeTracking->cancelled_ = true;
  // The loop may be waiting for a message: one wakes it to see the menu is over.
  ::PostMessage(t_activeTracking->Owner(), WM_NULL, 0, 0);
  return TRUE;
}

namespace Platform {

UINT TrackMenuBarItem(HWND hwnd, UINT position, bool byKeyboard) {
  HMENU bar = ::GetMenu(hwnd);
  HMENU sub = ::GetSubMenu(bar, static_cast<int>(position));
  if (!sub || t_activeTracking) return 0;
  if ((::GetMenuState(bar, position, MF_BYPOSITION) & MF_GRAYED)) return 0;
  const UINT answer = RunMenuTracking(sub, TPM_LEFTALIGN | TPM_TOPALIGN, PopupTrackingImpl::BarDropPoint(hwnd, position),
                                      hwnd, bar, position, byKeyboard);
  if (answer) ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(answer, 0), 0);
  return answer;
}

MenuChooser SetMenuChooser(MenuChooser chooser) { return ChooserState().Set(std::move(chooser)); }

std::vector<MenuTrackRecord> MenuTrackLog() { return ChooserState().Logged(); }

void ClearMenuTrackLog() { ChooserState().ClearLog(); }

void MeasureMenuItemFor(HWND owner, HMENU menu, MEASUREITEMSTRUCT* measure) {
  t_measuringMenu = menu;
  if (!(::IsWindow(owner) && ::SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(measure))))
    MenuMeasureItemDefault(measure);
  t_measuringMenu = nullptr;
}

void DrawMenuItemFor(HWND owner, DRAWITEMSTRUCT* draw) {
  if (!(::IsWindow(owner) && ::SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(draw))))
    MenuDrawItemDefault(draw);
}

bool MenuMeasureItemDefault(MEASUREITEMSTRUCT* measure) {
  if (!measure || measure->CtlType != ODT_MENU) return false;
  HMENU menu = t_measuringMenu;
  if (!menu) return false;
  // The permanent object of the menu that holds the item (or of the tracked one).
  for (HMENU candidate : {menu, t_activeTracking ? t_activeTracking->Menu() : nullptr}) {
    if (CMenu* object = CMenu::FromHandlePermanent(candidate)) {
      object->MeasureItem(measure);
      return true;
    }
  }
  return false;
}

bool MenuDrawItemDefault(DRAWITEMSTRUCT* draw) {
  if (!draw || draw->CtlType != ODT_MENU) return false;
  CMenu* object = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem));
  if (!object && t_activeTracking) object = CMenu::FromHandlePermanent(t_activeTracking->Menu());
  if (!object) return false;
  object->DrawItem(draw);
  return true;
}

}  // namespace Platform
