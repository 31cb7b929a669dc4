// The list view in report mode: rows under a header, kept here or (owner data) asked of the
// parent with LVN_GETDISPINFO; selection, focus, scrolling by the window's scroll bars, wheel
// and keys; custom draw and owner draw; the notifications of clicks, activation, drags and
// state changes. Other view modes are drawn as the report.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ctl/HeaderControl.h"
#include "platform/Image.h"

namespace Platform::Ctl {

namespace {

constexpr int kListDragThreshold = 4;
constexpr int kListCellPadding = 6;
constexpr COLORREF kListDefaultColor = CLR_DEFAULT;

// The inside of one list view window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ListViewControl : public Control {
 public:
  ListViewControl() : Control(DLGC_WANTARROWS | DLGC_WANTCHARS) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ChildHeaderChanged() override {
    wholeItem_ = -1;  // a column's width changed: its labels may be cut now
    UpdateScrollBars();
    Redraw();
  }

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  struct Row {
    std::vector<std::string> texts;  // by sub-item
    std::vector<bool> callback;      // by sub-item: ask the parent
    UINT state = 0;
    LPARAM lParam = 0;
    int image = 0;
    int indent = 0;
  };

  HWND header_ = nullptr;
  std::vector<Row> rows_;
  int ownerCount_ = 0;
  std::set<int> odSelected_;
  int odFocused_ = -1;
  std::vector<int> columnSubItem_;
  int top_ = 0;
  int scrollX_ = 0;
  COLORREF bk_ = kListDefaultColor, text_ = kListDefaultColor, textBk_ = kListDefaultColor;
  DWORD ex_ = 0;
  int mark_ = -1;
  int hot_ = -1;
  int itemHeight_ = 0;
  HIMAGELIST imagesNormal_ = nullptr, imagesSmall_ = nullptr, imagesState_ = nullptr;
  bool pressed_ = false;
  bool rightPressed_ = false;
  POINT pressPoint_{};
  int pressItem_ = -1;
  bool updatingBars_ = false;
  HWND labelTip_ = nullptr;  // LVS_EX_LABELTIP: the whole text of a label cut at its column's edge
  int tipItem_ = -1;
  int wholeItem_ = -1;  // the label under the pointer, measured and found whole: not measured again per move

  void FollowLabelTip(POINT p);
  void HideLabelTip();

  bool OwnerData() const { return (Style() & LVS_OWNERDATA) != 0; }
  HeaderControl* Hdr() const { return static_cast<HeaderControl*>(ControlOf(header_)); }
  int Count() const { return OwnerData() ? ownerCount_ : static_cast<int>(rows_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int ItemHeight();
  int RowsTop() const;
  bool HeaderHidden() const { return header_ && (GetWindowLong(header_, GWL_STYLE) & HDS_HIDDEN); }
  // Only the report view (LVS_REPORT) has column headers, unless LVS_NOCOLUMNHEADER drops them.
  bool HeaderWanted() const { return (Style() & LVS_TYPEMASK) == LVS_REPORT && !(Style() & LVS_NOCOLUMNHEADER); }
  int PerPage();
  RECT RowRect(int i);
  RECT CellRect(int i, int column);
  int ColumnOfSubItem(int subItem) const;
  int TotalWidth() const { return Hdr() ? Hdr()->TotalWidth() : 0; }

  void Create();
  void Layout();
  void UpdateScrollBars();
  void FitHeader();
  void ScrollTo(int top, int x);
  void EnsureVisible(int i, bool partialOk);
  void InvalidateRow(int i);

  UINT GetState(int i) const;
  bool SetState(int i, UINT state, UINT mask);
  void SelectOnly(int i);
  void SetFocusItem(int i);
  int Focused() const;
  int SelectedCount() const;
  int NextItem(int start, UINT flags) const;

  std::string ItemText(int i, int subItem);
  int HitTest(LVHITTESTINFO* info);

  int InsertItem(const LVITEMA* item);
  bool SetItem(const LVITEMA* item);
  bool GetItem(LVITEMA* item);
  bool DeleteItem(int i);
  void DeleteAll();
  void SetCount(int count);
  int InsertColumn(int index, const LVCOLUMNA* column);
  bool GetColumn(int index, LVCOLUMNA* column) const;
  bool SetColumn(int index, const LVCOLUMNA* column);
  bool SetColumnWidth(int index, int width);

  void SendItemNotice(UINT code, int i, int subItem, POINT p, UINT keyFlags = 0);
  LRESULT ChangedNotice(UINT code, int i, UINT newState, UINT oldState, UINT changed);
  // Sends a notice about row nm.iItem, carrying the row's own value when the control keeps its rows.
  template <class Notice>
  LRESULT NotifyWithRowParam(UINT code, Notice& nm) {
    if (Valid(nm.iItem) && !OwnerData()) nm.lParam = rows_[static_cast<size_t>(nm.iItem)].lParam;
    return Notify(code, &nm.hdr);
  }
  LRESULT FromHeader(NMHDR* hdr, WPARAM wParam, LPARAM lParam);
  void MouseDown(POINT p, UINT flags, bool right);
  void Key(UINT vk);
  void OnScroll(bool vertical, UINT code);
  void PaintRow(HDC dc, int i, bool notifyItems, bool notifySubItems);
};

int ListViewControl::ItemHeight() {
  if (itemHeight_ > 0) return itemHeight_;
  itemHeight_ = LineHeight() + 4;
  int iconWidth = 0, iconHeight = 0;
  if (imagesSmall_ && ImageList_GetIconSize(imagesSmall_, &iconWidth, &iconHeight))
    itemHeight_ = std::max(itemHeight_, iconHeight);  // rows are at least as high as the small icons
  if (Style() & LVS_OWNERDRAWFIXED) {
    MEASUREITEMSTRUCT mis{ODT_LISTVIEW, Id(), 0, 0, static_cast<UINT>(itemHeight_), 0};
    if (HWND parent = Parent()) SendMessage(parent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) itemHeight_ = static_cast<int>(mis.itemHeight);
  }
  return itemHeight_;
}

int ListViewControl::RowsTop() const {
  RECT r{};
  // The header's own visibility: a list laid out while its parent is still hidden has its rows
  // under the header all the same.
  if (!header_ || !(GetWindowLong(header_, GWL_STYLE) & WS_VISIBLE)) return 0;
  GetWindowRect(header_, &r);
  return r.bottom - r.top;
}

int ListViewControl::PerPage() {
  const int h = ItemHeight();
  return std::max(0, (Client().bottom - RowsTop()) / h);
}

RECT ListViewControl::RowRect(int i) {
  const int h = ItemHeight();
  const int y = RowsTop() + (i - top_) * h;
  return RECT{-scrollX_, y, -scrollX_ + TotalWidth(), y + h};
}

int ListViewControl::ColumnOfSubItem(int subItem) const {
  for (size_t c = 0; c < columnSubItem_.size(); ++c)
    if (columnSubItem_[c] == subItem) return static_cast<int>(c);
  return -1;
}

RECT ListViewControl::CellRect(int i, int column) {
  RECT row = RowRect(i);
  HeaderControl* h = Hdr();
  if (!h || column < 0 || column >= h->Count()) return RECT{};
  const RECT c = h->ItemRect(column);
  return RECT{c.left, row.top, c.right, row.bottom};
}

void ListViewControl::Create() {
  DWORD style = WS_CHILD | HDS_HORZ;
  if (!(Style() & LVS_NOSORTHEADER)) style |= HDS_BUTTONS;
  if (HeaderWanted()) style |= WS_VISIBLE;
  else style |= HDS_HIDDEN;
  header_ = CreateWindowEx(0, WC_HEADER, nullptr, style, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
  Layout();
}

void ListViewControl::Layout() {
  if (!header_) return;
  RECT client = Client();
  WINDOWPOS wp{};
  HDLAYOUT layout{&client, &wp};
  SendMessage(header_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  HeaderControl* h = Hdr();
  // Never lower than its captions, as the bars' update keeps it: a bar that comes or goes lays
  // the list out again in the middle of that update, which counts the page under this header.
  SetWindowPos(header_, nullptr, wp.x, wp.y, wp.cx, HeaderHidden() ? 0 : std::max(wp.cy, h ? h->Height() : 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (h) h->originX = scrollX_;
  UpdateScrollBars();
}

void ListViewControl::UpdateScrollBars() {
  if (updatingBars_ || (Style() & LVS_NOSCROLL)) return;
  updatingBars_ = true;
  FitHeader();  // its height first: the rows of a page are counted from under it
  for (int pass = 0; pass < 2; ++pass) {  // a bar that appears narrows the other direction
    const int perPage = PerPage();
    top_ = std::clamp(top_, 0, std::max(0, Count() - perPage));
    SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1), static_cast<UINT>(perPage),
                 top_, 0};
    ::SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
    const int width = Client().right;
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, TotalWidth() - width));
    SCROLLINFO hs{sizeof(hs), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, TotalWidth() - 1),
                  static_cast<UINT>(std::max(0, width)), scrollX_, 0};
    ::SetScrollInfo(hwnd, SB_HORZ, &hs, TRUE);
  }
  if (HeaderControl* h = Hdr()) {
    if (h->originX != scrollX_) InvalidateRect(header_, nullptr, TRUE);
    h->originX = scrollX_;
  }
  FitHeader();  // as wide as the client the bars left
  updatingBars_ = false;
}

void ListViewControl::FitHeader() {
  HeaderControl* h = Hdr();
  if (!h) return;
  // A header that laid itself out taller (several caption lines) keeps that height.
  RECT placed{};
  GetWindowRect(header_, &placed);
  // A hidden header (no column header) takes no height: the rows, and an owner's drawing that
  // starts at the header's bottom, begin at the top.
  const int height = HeaderHidden() ? 0 : std::max<int>(h->Height(), placed.bottom - placed.top);
  SetWindowPos(header_, nullptr, 0, 0, Client().right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListViewControl::ScrollTo(int top, int x) {
  const int maxTop = std::max(0, Count() - PerPage());
  top = std::clamp(top, 0, maxTop);
  x = std::clamp(x, 0, std::max(0, TotalWidth() - Client().right));
  if (top == top_ && x == scrollX_) return;
  top_ = top;
  scrollX_ = x;
  if (HeaderControl* h = Hdr()) h->originX = scrollX_;
  if (header_) InvalidateRect(header_, nullptr, TRUE);
  ::SetScrollPos(hwnd, SB_VERT, top_, TRUE);
  ::SetScrollPos(hwnd, SB_HORZ, scrollX_, TRUE);
  Redraw();
}

void ListViewControl::EnsureVisible(int i, bool partialOk) {
  if (!Valid(i)) return;
  const int perPage = std::max(1, PerPage());
  (void)partialOk;
  if (i < top_)
    ScrollTo(i, scrollX_);
  else if (i >= top_ + perPage)
    ScrollTo(i - perPage + 1, scrollX_);
}

void ListViewControl::InvalidateRow(int i) {
  RECT r = RowRect(i);
  r.left = 0;
  r.right = Client().right;
  InvalidateRect(hwnd, &r, TRUE);
}

UINT ListViewControl::GetState(int i) const {
  if (!Valid(i)) return 0;
  if (OwnerData()) return (odSelected_.count(i) ? LVIS_SELECTED : 0u) | (odFocused_ == i ? LVIS_FOCUSED : 0u);
  return rows_[static_cast<size_t>(i)].state;
}

LRESULT ListViewControl::ChangedNotice(UINT code, int i, UINT newState, UINT oldState, UINT changed) {
  NMLISTVIEW nm{};
  nm.iItem = i;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  return NotifyWithRowParam(code, nm);
}

bool ListViewControl::SetState(int i, UINT state, UINT mask) {
  if (!Valid(i)) return false;
  const UINT old = GetState(i);
  const UINT next = (old & ~mask) | (state & mask);
  if (next == old) return true;
  if (!OwnerData() && ChangedNotice(LVN_ITEMCHANGING, i, next, old, LVIF_STATE)) return false;
  if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
    const int was = Focused();
    if (was >= 0 && was != i) SetState(was, 0, LVIS_FOCUSED);
  }
  if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (Style() & LVS_SINGLESEL)) {
    for (int other = NextItem(-1, LVNI_SELECTED); other >= 0; other = NextItem(other, LVNI_SELECTED))
      if (other != i) SetState(other, 0, LVIS_SELECTED);
  }
  if (OwnerData()) {
    if (next & LVIS_SELECTED) odSelected_.insert(i); else odSelected_.erase(i);
    if (next & LVIS_FOCUSED) odFocused_ = i; else if (odFocused_ == i) odFocused_ = -1;
  } else {
    rows_[static_cast<size_t>(i)].state = next;
  }
  InvalidateRow(i);
  ChangedNotice(LVN_ITEMCHANGED, i, next, old, LVIF_STATE);
  return true;
}

int ListViewControl::Focused() const {
  if (OwnerData()) return odFocused_;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].state & LVIS_FOCUSED) return static_cast<int>(i);
  return -1;
}

int ListViewControl::SelectedCount() const {
  if (OwnerData()) return static_cast<int>(odSelected_.size());
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.state & LVIS_SELECTED; }));
}

int ListViewControl::NextItem(int start, UINT flags) const {
  const int count = Count();
  if (flags & (LVNI_ABOVE | LVNI_TOLEFT)) return start > 0 ? start - 1 : -1;
  if (flags & (LVNI_BELOW | LVNI_TORIGHT)) return start + 1 < count ? start + 1 : -1;
  const UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED | LVNI_CUT | LVNI_DROPHILITED);
  if (OwnerData() && want == LVNI_SELECTED) {
    auto it = odSelected_.upper_bound(start);
    return it == odSelected_.end() ? -1 : *it;
  }
  for (int i = std::max(0, start + 1); i < count; ++i)
    if ((GetState(i) & want) == want) return i;
  return -1;
}

void ListViewControl::SelectOnly(int i) {
  if (OwnerData() && !odSelected_.empty() && !(odSelected_.size() == 1 && *odSelected_.begin() == i)) {
    // Many items of a virtual list change at once: one notice for all, as for SetItemState(-1).
    odSelected_.clear();
    Redraw();
    ChangedNotice(LVN_ITEMCHANGED, -1, 0, LVIS_SELECTED, LVIF_STATE);
  }
  for (int other = NextItem(-1, LVNI_SELECTED); other >= 0; other = NextItem(other, LVNI_SELECTED))
    if (other != i) SetState(other, 0, LVIS_SELECTED);
  if (Valid(i)) SetState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ListViewControl::SetFocusItem(int i) { SetState(i, LVIS_FOCUSED, LVIS_FOCUSED); }

std::string ListViewControl::ItemText(int i, int subItem) {
  if (!Valid(i) || subItem < 0) return std::string();
  bool ask = OwnerData();
  if (!ask) {
    const Row& row = rows_[static_cast<size_t>(i)];
    if (static_cast<size_t>(subItem) < row.callback.size() && row.callback[static_cast<size_t>(subItem)]) ask = true;
    else return static_cast<size_t>(subItem) < row.texts.size() ? row.texts[static_cast<size_t>(subItem)] : std::string();
  }
  char buffer[260] = {};
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = i;
  di.item.iSubItem = subItem;
  di.item.pszText = buffer;
  di.item.cchTextMax = static_cast<int>(sizeof(buffer));
  if (!OwnerData()) di.item.lParam = rows_[static_cast<size_t>(i)].lParam;
  Notify(LVN_GETDISPINFO, &di.hdr);
  std::string text = di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACK ? std::string(di.item.pszText) : std::string();
  if (!OwnerData() && (di.item.mask & LVIF_DI_SETITEM) && Valid(i)) {
    Row& row = rows_[static_cast<size_t>(i)];
    if (row.texts.size() <= static_cast<size_t>(subItem)) row.texts.resize(static_cast<size_t>(subItem) + 1);
    if (row.callback.size() <= static_cast<size_t>(subItem)) row.callback.resize(static_cast<size_t>(subItem) + 1);
    row.texts[static_cast<size_t>(subItem)] = text;
    row.callback[static_cast<size_t>(subItem)] = false;
  }
  return text;
}

// The pointer on a label its column cuts short shows the whole label over it, in the list's font.
void ListViewControl::FollowLabelTip(POINT p) {
  LVHITTESTINFO hit{p, 0, -1, 0, 0};
  const int i = HitTest(&hit);
  HeaderControl* h = Hdr();
  if (!Valid(i) || hit.iSubItem != 0 || !h || h->Count() == 0) {
    wholeItem_ = -1;
    return HideLabelTip();
  }
  if (i == tipItem_ || i == wholeItem_) return;
  wholeItem_ = -1;
  const RECT cell = CellRect(i, 0);
  const std::string text = ItemText(i, 0);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, Font());
  const int width = TextWidth(dc, text);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  if (text.empty() || width <= (cell.right - cell.left) - 2 * kListCellPadding) {
    wholeItem_ = i;
    return HideLabelTip();
  }
  if (!labelTip_) {
    labelTip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               hwnd, nullptr, nullptr, nullptr);
    if (!labelTip_) return;
    SendMessage(labelTip_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = hwnd;
    tool.lpszText = const_cast<LPSTR>("");
    SendMessage(labelTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = hwnd;
  tool.lpszText = const_cast<LPSTR>(text.c_str());
  SendMessage(labelTip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  POINT at{cell.left + kListCellPadding - 4, cell.top};
  ClientToScreen(hwnd, &at);
  SendMessage(labelTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessage(labelTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  tipItem_ = i;
  TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&leave);
}

void ListViewControl::HideLabelTip() {
  if (tipItem_ < 0 || !labelTip_) return;
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = hwnd;
  SendMessage(labelTip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  tipItem_ = -1;
}

int ListViewControl::HitTest(LVHITTESTINFO* info) {
  info->flags = LVHT_NOWHERE;
  info->iItem = -1;
  info->iSubItem = 0;
  const POINT p = info->pt;
  RECT client = Client();
  if (p.y < RowsTop()) { info->flags = p.y < 0 ? LVHT_ABOVE : LVHT_NOWHERE; return -1; }
  if (p.y >= client.bottom) { info->flags = LVHT_BELOW; return -1; }
  if (p.x < 0) { info->flags = LVHT_TOLEFT; return -1; }
  if (p.x >= client.right) { info->flags = LVHT_TORIGHT; return -1; }
  const int i = top_ + (p.y - RowsTop()) / ItemHeight();
  if (!Valid(i)) return -1;
  HeaderControl* h = Hdr();
  int column = -1;
  if (h)
    for (int c = 0; c < h->Count(); ++c) {
      const RECT r = h->ItemRect(c);
      if (p.x >= r.left && p.x < r.right) column = c;
    }
  if (column < 0) return -1;
  info->iSubItem = columnSubItem_[static_cast<size_t>(column)];
  // Outside full-row select and owner draw, only the first column's cell is the item.
  const bool wholeRow = (ex_ & LVS_EX_FULLROWSELECT) || (Style() & LVS_OWNERDRAWFIXED);
  if (!wholeRow && column != 0) {
    info->iItem = i;
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  info->iItem = i;
  info->flags = LVHT_ONITEMLABEL;
  return i;
}

int ListViewControl::InsertItem(const LVITEMA* item) {
  if (!item || OwnerData()) return -1;
  const int i = std::clamp(item->iItem, 0, Count());
  Row row;
  if (item->mask & LVIF_TEXT) {
    row.texts.resize(1);
    row.callback.resize(1);
    if (item->pszText == LPSTR_TEXTCALLBACK) row.callback[0] = true;
    else if (item->pszText) row.texts[0] = item->pszText;
  }
  if (item->mask & LVIF_PARAM) row.lParam = item->lParam;
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
  const UINT state = (item->mask & LVIF_STATE) ? (item->state & item->stateMask) : 0;
  rows_.insert(rows_.begin() + i, row);
  if (mark_ >= i) ++mark_;
  ChangedNotice(LVN_INSERTITEM, i, 0, 0, 0);
  if (state) SetState(i, state, state);
  UpdateScrollBars();
  Redraw();
  return i;
}

bool ListViewControl::SetItem(const LVITEMA* item) {
  if (!item || !Valid(item->iItem)) return false;
  if (item->mask & LVIF_STATE) SetState(item->iItem, item->state, item->stateMask);
  if (OwnerData()) return true;
  Row& row = rows_[static_cast<size_t>(item->iItem)];
  const size_t sub = static_cast<size_t>(std::max(0, item->iSubItem));
  if (item->mask & LVIF_TEXT) {
    if (row.texts.size() <= sub) row.texts.resize(sub + 1);
    if (row.callback.size() <= sub) row.callback.resize(sub + 1);
    row.callback[sub] = item->pszText == LPSTR_TEXTCALLBACK;
    row.texts[sub] = (!row.callback[sub] && item->pszText) ? item->pszText : "";
  }
  if (item->iSubItem == 0) {
    if (item->mask & LVIF_PARAM) row.lParam = item->lParam;
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
  }
  InvalidateRow(item->iItem);
  return true;
}

bool ListViewControl::GetItem(LVITEMA* item) {
  if (!item || !Valid(item->iItem)) return false;
  if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    const std::string text = ItemText(item->iItem, item->iSubItem);
    const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, text.data(), n);
    item->pszText[n] = 0;
  }
  if (item->mask & LVIF_STATE) item->state = GetState(item->iItem) & item->stateMask;
  if (!OwnerData()) {
    const Row& row = rows_[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_PARAM) item->lParam = row.lParam;
    if (item->mask & LVIF_IMAGE) item->iImage = row.image;
    if (item->mask & LVIF_INDENT) item->iIndent = row.indent;
  }
  return true;
}

bool ListViewControl::DeleteItem(int i) {
  if (!Valid(i) || OwnerData()) return false;
  ChangedNotice(LVN_DELETEITEM, i, 0, 0, 0);
  if (!Valid(i)) return false;
  rows_.erase(rows_.begin() + i);
  if (mark_ == i) mark_ = -1; else if (mark_ > i) --mark_;
  UpdateScrollBars();
  Redraw();
  return true;
}

void ListViewControl::DeleteAll() {
  if (OwnerData()) {
    SetCount(0);
    return;
  }
  if (rows_.empty()) return;
  if (!ChangedNotice(LVN_DELETEALLITEMS, -1, 0, 0, 0))
    for (int i = 0; i < Count(); ++i) ChangedNotice(LVN_DELETEITEM, i, 0, 0, 0);
  rows_.clear();
  mark_ = -1;
  top_ = 0;
  UpdateScrollBars();
  Redraw();
}

void ListViewControl::SetCount(int count) {
  count = std::max(0, count);
  if (!OwnerData()) {
    rows_.reserve(static_cast<size_t>(count));
    return;
  }
  ownerCount_ = count;
  odSelected_.erase(odSelected_.lower_bound(count), odSelected_.end());
  if (odFocused_ >= count) odFocused_ = -1;
  if (mark_ >= count) mark_ = -1;
  if (hot_ >= count) hot_ = -1;
  UpdateScrollBars();
  Redraw();
}

int ListViewControl::InsertColumn(int index, const LVCOLUMNA* column) {
  if (!column || !header_) return -1;
  HDITEMA hi{};
  if (column->mask & LVCF_WIDTH) hi.mask |= HDI_WIDTH, hi.cxy = column->cx;
  if (column->mask & LVCF_TEXT) hi.mask |= HDI_TEXT, hi.pszText = column->pszText;
  hi.mask |= HDI_FORMAT;
  hi.fmt = HDF_STRING | ((column->mask & LVCF_FMT) ? (column->fmt & LVCFMT_JUSTIFYMASK) : HDF_LEFT);
  if (column->mask & LVCF_IMAGE) hi.mask |= HDI_IMAGE, hi.iImage = column->iImage;
  if (column->mask & LVCF_ORDER) hi.mask |= HDI_ORDER, hi.iOrder = column->iOrder;
  const int at = static_cast<int>(SendMessage(header_, HDM_INSERTITEMA, static_cast<WPARAM>(std::max(0, index)),
                                              reinterpret_cast<LPARAM>(&hi)));
  if (at < 0) return -1;
  const int subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : at;
  columnSubItem_.insert(columnSubItem_.begin() + at, subItem);
  UpdateScrollBars();
  Redraw();
  return at;
}

bool ListViewControl::GetColumn(int index, LVCOLUMNA* column) const {
  if (!column || index < 0 || static_cast<size_t>(index) >= columnSubItem_.size()) return false;
  HDITEMA hi{};
  hi.mask = HDI_WIDTH | HDI_FORMAT | HDI_ORDER | HDI_IMAGE;
  if (column->mask & LVCF_TEXT) hi.mask |= HDI_TEXT, hi.pszText = column->pszText, hi.cchTextMax = column->cchTextMax;
  SendMessage(header_, HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi));
  if (column->mask & LVCF_WIDTH) column->cx = hi.cxy;
  if (column->mask & LVCF_FMT) column->fmt = hi.fmt & HDF_JUSTIFYMASK;
  if (column->mask & LVCF_SUBITEM) column->iSubItem = columnSubItem_[static_cast<size_t>(index)];
  if (column->mask & LVCF_ORDER) column->iOrder = hi.iOrder;
  if (column->mask & LVCF_IMAGE) column->iImage = hi.iImage;
  return true;
}

bool ListViewControl::SetColumn(int index, const LVCOLUMNA* column) {
  if (!column || index < 0 || static_cast<size_t>(index) >= columnSubItem_.size()) return false;
  HDITEMA hi{};
  if (column->mask & LVCF_WIDTH) hi.mask |= HDI_WIDTH, hi.cxy = column->cx;
  if (column->mask & LVCF_TEXT) hi.mask |= HDI_TEXT, hi.pszText = column->pszText;
  if (column->mask & LVCF_FMT) hi.mask |= HDI_FORMAT, hi.fmt = HDF_STRING | (column->fmt & LVCFMT_JUSTIFYMASK);
  if (column->mask & LVCF_IMAGE) hi.mask |= HDI_IMAGE, hi.iImage = column->iImage;
  if (column->mask & LVCF_ORDER) hi.mask |= HDI_ORDER, hi.iOrder = column->iOrder;
  if (column->mask & LVCF_SUBITEM) columnSubItem_[static_cast<size_t>(index)] = column->iSubItem;
  SendMessage(header_, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi));
  UpdateScrollBars();
  Redraw();
  return true;
}

bool ListViewControl::SetColumnWidth(int index, int width) {
  HeaderControl* h = Hdr();
  if (!h || index < 0 || index >= h->Count()) return false;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, Font());
    int widest = 0;
    const int sub = columnSubItem_[static_cast<size_t>(index)];
    const int last = std::min(Count(), top_ + PerPage() + 1);
    for (int i = OwnerData() ? top_ : 0; i < (OwnerData() ? last : Count()); ++i)
      widest = std::max(widest, TextWidth(dc, ItemText(i, sub)));
    if (width == LVSCW_AUTOSIZE_USEHEADER) {
      widest = std::max(widest, TextWidth(dc, h->items[static_cast<size_t>(index)].text));
      if (!h->order.empty() && h->order.back() == index) {  // the last column fills what is left
        const int others = h->TotalWidth() - h->items[static_cast<size_t>(index)].width;
        widest = std::max(widest, Client().right - others - 2 * kListCellPadding);
      }
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    width = widest + 2 * kListCellPadding;
  }
  HDITEMA hi{};
  hi.mask = HDI_WIDTH;
  hi.cxy = std::max(0, width);
  SendMessage(header_, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi));
  UpdateScrollBars();
  Redraw();
  return true;
}

void ListViewControl::SendItemNotice(UINT code, int i, int subItem, POINT p, UINT keyFlags) {
  NMITEMACTIVATE nm{};
  nm.iItem = i;
  nm.iSubItem = subItem;
  nm.ptAction = p;
  nm.uKeyFlags = keyFlags;
  NotifyWithRowParam(code, nm);
}

LRESULT ListViewControl::FromHeader(NMHDR* hdr, WPARAM wParam, LPARAM lParam) {
  HWND parent = Parent();
  const LRESULT answer = parent ? SendMessage(parent, WM_NOTIFY, wParam, lParam) : 0;
  auto* nm = reinterpret_cast<NMHEADERA*>(hdr);
  switch (hdr->code) {
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
      if (nm->iItem >= 0 && static_cast<size_t>(nm->iItem) < columnSubItem_.size()) {
        NMLISTVIEW lv{};
        lv.iItem = -1;
        lv.iSubItem = columnSubItem_[static_cast<size_t>(nm->iItem)];
        Notify(LVN_COLUMNCLICK, &lv.hdr);
      }
      break;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
      if (!answer) SetColumnWidth(nm->iItem, LVSCW_AUTOSIZE);
      break;
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
    case HDN_ENDDRAG:
      UpdateScrollBars();
      Redraw();
      break;
    default:
      break;
  }
  return answer;
}

void ListViewControl::MouseDown(POINT p, UINT flags, bool right) {
  if (!HasFocus()) SetFocus(hwnd);
  LVHITTESTINFO hit{p, 0, -1, 0, 0};
  const int i = HitTest(&hit);
  const bool multi = !(Style() & LVS_SINGLESEL);
  if (i < 0) {
    if (!right && !(flags & (MK_CONTROL | MK_SHIFT))) SelectOnly(-1);
  } else if (multi && (flags & MK_CONTROL) && !right) {
    SetState(i, (GetState(i) & LVIS_SELECTED) ? LVIS_FOCUSED : (LVIS_SELECTED | LVIS_FOCUSED),
             LVIS_SELECTED | LVIS_FOCUSED);
    mark_ = i;
  } else if (multi && (flags & MK_SHIFT) && Valid(mark_) && !right) {
    const int from = std::min(mark_, i), to = std::max(mark_, i);
    for (int other = NextItem(-1, LVNI_SELECTED); other >= 0; other = NextItem(other, LVNI_SELECTED))
      if (other < from || other > to) SetState(other, 0, LVIS_SELECTED);
    for (int k = from; k <= to; ++k) SetState(k, LVIS_SELECTED, LVIS_SELECTED);
    SetFocusItem(i);
  } else if (!(right && (GetState(i) & LVIS_SELECTED))) {
    SelectOnly(i);
    mark_ = i;
  }
  pressPoint_ = p;
  pressItem_ = i;
  if (right) {
    rightPressed_ = true;
  } else {
    pressed_ = true;
  }
  SetCapture(hwnd);
}

void ListViewControl::Key(UINT vk) {
  NMLVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  Notify(LVN_KEYDOWN, &kd.hdr);
  if (!IsWindow(hwnd)) return;
  const int count = Count();
  if (count == 0) return;
  int focus = Focused();
  int next = focus;
  const int page = std::max(1, PerPage());
  switch (vk) {
    case VK_UP: next = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: next = focus < 0 ? 0 : focus + 1; break;
    case VK_PRIOR: next = focus < 0 ? 0 : (focus == top_ ? focus - page : top_); break;
    case VK_NEXT: next = focus < 0 ? 0 : (focus == top_ + page - 1 ? focus + page : top_ + page - 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_RETURN: {
      NMHDR hdr{};
      if (!Notify(NM_RETURN, &hdr) && Valid(focus)) SendItemNotice(LVN_ITEMACTIVATE, focus, 0, POINT{});
      return;
    }
    case VK_SPACE:
      if (Valid(focus)) SetState(focus, LVIS_SELECTED, LVIS_SELECTED);
      return;
    default:
      return;
  }
  next = std::clamp(next, 0, count - 1);
  if (next == focus && (GetState(next) & LVIS_SELECTED)) return;
  const bool extend = !(Style() & LVS_SINGLESEL) && GetKeyState(VK_SHIFT) < 0 && Valid(mark_);
  if (extend) {
    const int from = std::min(mark_, next), to = std::max(mark_, next);
    for (int other = NextItem(-1, LVNI_SELECTED); other >= 0; other = NextItem(other, LVNI_SELECTED))
      if (other < from || other > to) SetState(other, 0, LVIS_SELECTED);
    for (int k = from; k <= to; ++k) SetState(k, LVIS_SELECTED, LVIS_SELECTED);
    SetFocusItem(next);
  } else {
    SelectOnly(next);
    mark_ = next;
  }
  EnsureVisible(next, false);
}

void ListViewControl::OnScroll(bool vertical, UINT code) {
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &si);
  const int line = vertical ? 1 : 16;
  const int page = vertical ? std::max(1, PerPage()) : std::max(1, Client().right);
  int pos = vertical ? top_ : scrollX_;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = vertical ? Count() : TotalWidth(); break;
    default: return;
  }
  if (vertical) ScrollTo(pos, scrollX_); else ScrollTo(top_, pos);
}

void ListViewControl::PaintRow(HDC dc, int i, bool notifyItems, bool notifySubItems) {
  const UINT state = GetState(i);
  const bool selected = (state & LVIS_SELECTED) && (HasFocus() || (Style() & LVS_SHOWSELALWAYS));
  const RECT row = RowRect(i);
  LPARAM lParam = (!OwnerData() && Valid(i)) ? rows_[static_cast<size_t>(i)].lParam : 0;
  if (Style() & LVS_OWNERDRAWFIXED) {
    UINT odState = 0;
    if (state & LVIS_SELECTED) odState |= ODS_SELECTED;
    if ((state & LVIS_FOCUSED) && HasFocus()) odState |= ODS_FOCUS;
    if (!Enabled()) odState |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{ODT_LISTVIEW, Id(), static_cast<UINT>(i), ODA_DRAWENTIRE, odState, hwnd, dc, row,
                       static_cast<ULONG_PTR>(lParam)};
    if (HWND parent = Parent()) SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
    return;
  }
  const COLORREF defaultText = text_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : text_;
  const COLORREF defaultBk = textBk_ == CLR_DEFAULT || textBk_ == CLR_NONE ? CLR_NONE : textBk_;
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = row;
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
  cd.nmcd.uItemState = (state & LVIS_SELECTED ? CDIS_SELECTED : 0u) | ((state & LVIS_FOCUSED) && HasFocus() ? CDIS_FOCUS : 0u);
  cd.nmcd.lItemlParam = lParam;
  cd.clrText = defaultText;
  cd.clrTextBk = defaultBk;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  if (notifyItems) {
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    itemAnswer = Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
    if (itemAnswer & CDRF_SKIPDEFAULT) return;
  }
  const COLORREF itemText = cd.clrText, itemBk = cd.clrTextBk;
  HeaderControl* h = Hdr();
  if (!h) return;
  const bool fullRow = (ex_ & LVS_EX_FULLROWSELECT) != 0;
  if (selected && fullRow) FillColor(dc, RECT{row.left, row.top, row.right, row.bottom}, GetSysColor(COLOR_HIGHLIGHT));
  for (int column : h->order) {
    RECT cell = CellRect(i, column);
    if (cell.right <= 0 || cell.left >= Client().right) continue;
    const int sub = columnSubItem_[static_cast<size_t>(column)];
    COLORREF fg = itemText, bg = itemBk;
    if (notifySubItems && (itemAnswer & CDRF_NOTIFYSUBITEMDRAW)) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      cd.iSubItem = sub;
      cd.clrText = itemText;
      cd.clrTextBk = itemBk;
      cd.nmcd.rc = cell;
      if (Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr) & CDRF_SKIPDEFAULT) continue;
      fg = cd.clrText, bg = cd.clrTextBk;
    }
    const bool highlight = selected && (fullRow || column == 0);
    if (highlight) {
      if (!fullRow) FillColor(dc, cell, GetSysColor(COLOR_HIGHLIGHT));
      fg = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (bg != CLR_NONE && bg != CLR_DEFAULT) {
      FillColor(dc, cell, bg);
    }
    RECT textRect{cell.left + kListCellPadding, cell.top, cell.right - kListCellPadding, cell.bottom};
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    const int fmt = h->items[static_cast<size_t>(column)].fmt & HDF_JUSTIFYMASK;
    if (fmt == HDF_RIGHT) format |= DT_RIGHT;
    if (fmt == HDF_CENTER) format |= DT_CENTER;
    DrawLabel(dc, ItemText(i, sub), textRect, format, fg);
  }
  if (ex_ & LVS_EX_GRIDLINES) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, row.left, row.bottom - 1, nullptr);
    LineTo(dc, row.right, row.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if ((state & LVIS_FOCUSED) && HasFocus()) {
    RECT focus = fullRow ? row : CellRect(i, 0);
    DrawFocusRect(dc, &focus);
  }
  if (notifyItems && (itemAnswer & CDRF_NOTIFYPOSTPAINT)) {
    cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
    cd.nmcd.rc = row;
    Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  }
}

void ListViewControl::Paint(HDC dc, const RECT& client) {
  const COLORREF bk = bk_ == CLR_DEFAULT || bk_ == CLR_NONE ? GetSysColor(COLOR_WINDOW) : bk_;
  FillColor(dc, client, bk);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  const LRESULT answer = (Style() & LVS_OWNERDRAWFIXED) ? CDRF_DODEFAULT : Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  if (answer & CDRF_SKIPDEFAULT) return;
  const int first = top_;
  const int last = std::min(Count() - 1, top_ + PerPage());  // the partly shown row too
  if (OwnerData() && first <= last) {
    NMLVCACHEHINT hint{};
    hint.iFrom = first;
    hint.iTo = last;
    Notify(LVN_ODCACHEHINT, &hint.hdr);
  }
  for (int i = first; i <= last; ++i) {
    const RECT row = RowRect(i);
    if (row.bottom <= paintArea.top || row.top >= paintArea.bottom) continue;
    PaintRow(dc, i, (answer & CDRF_NOTIFYITEMDRAW) != 0, true);
  }
  if (ex_ & LVS_EX_GRIDLINES) {
    if (HeaderControl* h = Hdr()) {
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
      HGDIOBJ old = SelectObject(dc, pen);
      for (int c : h->order) {
        const RECT r = h->ItemRect(c);
        MoveToEx(dc, r.right - 1, RowsTop(), nullptr);
        LineTo(dc, r.right - 1, client.bottom);
      }
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
    Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  }
}

LRESULT ListViewControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      Create();
      return 0;
    case WM_SIZE:
      Layout();
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Owner-drawn rows are measured again whenever the window's position record changes.
      if (Style() & LVS_OWNERDRAWFIXED) {
        itemHeight_ = 0;
        Layout();
      }
      return Control::Handle(message, wParam, lParam);
    case WM_SETFONT:
      Control::Handle(message, wParam, lParam);
      itemHeight_ = 0;
      if (header_) SendMessage(header_, WM_SETFONT, wParam, lParam);
      Layout();
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr && hdr->hwndFrom == header_) return FromHeader(hdr, wParam, lParam);
      return 0;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      // The header's owner-drawn items go on to whoever draws for the list.
      if (HWND parent = Parent()) return SendMessage(parent, message, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Notify(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      Redraw();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      MouseDown(p, static_cast<UINT>(wParam), message == WM_RBUTTONDOWN);
      return 0;
    case WM_MOUSEMOVE: {
      if (pressed_ && Valid(pressItem_) &&
          (std::abs(p.x - pressPoint_.x) > kListDragThreshold || std::abs(p.y - pressPoint_.y) > kListDragThreshold)) {
        pressed_ = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        NMLISTVIEW nm{};
        nm.iItem = pressItem_;
        nm.ptAction = pressPoint_;
        Notify(LVN_BEGINDRAG, &nm.hdr);
      }
      LVHITTESTINFO hit{p, 0, -1, 0, 0};
      const int hot = HitTest(&hit);
      if (ex_ & (LVS_EX_TRACKSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE)) {
        NMLISTVIEW nm{};
        nm.iItem = hot;
        nm.iSubItem = hit.iSubItem;
        nm.ptAction = p;
        if (Notify(LVN_HOTTRACK, &nm.hdr)) return 0;  // the parent keeps the hot item as it is
        if (!IsWindow(hwnd)) return 0;
      }
      if (hot != hot_) {
        hot_ = hot;
        if (ex_ & LVS_EX_TRACKSELECT) Redraw();
      }
      if (ex_ & LVS_EX_LABELTIP) FollowLabelTip(p);
      return 0;
    }
    case WM_MOUSELEAVE:
      wholeItem_ = -1;
      HideLabelTip();
      return 0;
    case WM_DESTROY:
      if (labelTip_) DestroyWindow(labelTip_);
      labelTip_ = nullptr;
      return Control::Handle(message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const bool right = message == WM_RBUTTONUP;
      if (right ? !rightPressed_ : !pressed_) return 0;
      (right ? rightPressed_ : pressed_) = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      LVHITTESTINFO hit{p, 0, -1, 0, 0};
      HitTest(&hit);
      NMITEMACTIVATE nm{};
      nm.iItem = hit.iItem;
      nm.iSubItem = hit.iSubItem;
      nm.ptAction = p;
      if (Valid(hit.iItem) && !OwnerData()) nm.lParam = rows_[static_cast<size_t>(hit.iItem)].lParam;
      const LRESULT handled = Notify(right ? NM_RCLICK : NM_CLICK, &nm.hdr);
      if (right && !handled && IsWindow(hwnd)) {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        DefWindowProc(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      if (!HasFocus()) SetFocus(hwnd);
      LVHITTESTINFO hit{p, 0, -1, 0, 0};
      const int i = HitTest(&hit);
      SendItemNotice(message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK, hit.iItem, hit.iSubItem, p);
      if (message == WM_LBUTTONDBLCLK && Valid(i) && IsWindow(hwnd)) SendItemNotice(LVN_ITEMACTIVATE, i, hit.iSubItem, p);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) pressed_ = rightPressed_ = false;
      return 0;
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      ScrollTo(top_ - delta * 3 / WHEEL_DELTA, scrollX_);
      return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (!lParam) OnScroll(message == WM_VSCROLL, LOWORD(wParam));
      return 0;
    case WM_KEYDOWN:
      Key(static_cast<UINT>(wParam));
      return 0;
    case WM_STYLECHANGED:
      if (header_ && wParam == static_cast<WPARAM>(GWL_STYLE)) {
        const DWORD hs = static_cast<DWORD>(GetWindowLong(header_, GWL_STYLE));
        const bool wanted = HeaderWanted();
        if (wanted == ((hs & HDS_HIDDEN) != 0)) {
          SetWindowLong(header_, GWL_STYLE, static_cast<LONG>(wanted ? hs & ~static_cast<DWORD>(HDS_HIDDEN) : hs | HDS_HIDDEN));
          ShowWindow(header_, wanted ? SW_SHOWNA : SW_HIDE);
        }
      }
      Layout();
      Redraw();
      return 0;

    case LVM_GETBKCOLOR: return static_cast<LRESULT>(bk_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : bk_);
    case LVM_SETBKCOLOR: bk_ = static_cast<COLORREF>(lParam); Redraw(); return TRUE;
    case LVM_GETTEXTCOLOR: return static_cast<LRESULT>(text_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : text_);
    // The colour only: a control that sets it while it paints its rows would paint forever.
    case LVM_SETTEXTCOLOR: text_ = static_cast<COLORREF>(lParam); return TRUE;
    case LVM_GETTEXTBKCOLOR: return static_cast<LRESULT>(textBk_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : textBk_);
    case LVM_SETTEXTBKCOLOR: textBk_ = static_cast<COLORREF>(lParam); Redraw(); return TRUE;
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? imagesNormal_ : wParam == LVSIL_SMALL ? imagesSmall_ : imagesState_);
    case LVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == LVSIL_NORMAL ? imagesNormal_ : wParam == LVSIL_SMALL ? imagesSmall_ : imagesState_;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      itemHeight_ = 0;
      UpdateScrollBars();
      Redraw();
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT: return Count();
    case LVM_SETITEMCOUNT: SetCount(static_cast<int>(wParam)); return TRUE;
    case LVM_INSERTITEMA: return InsertItem(reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_DELETEITEM: return DeleteItem(static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: DeleteAll(); return TRUE;
    case LVM_GETITEMA: return GetItem(reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMA: return SetItem(reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMTEXTA: {
      auto* item = reinterpret_cast<LVITEMA*>(lParam);
      if (!item || !item->pszText || item->cchTextMax <= 0) return 0;
      item->iItem = static_cast<int>(wParam);
      item->mask = LVIF_TEXT;
      if (!GetItem(item)) { item->pszText[0] = 0; return 0; }
      return static_cast<LRESULT>(std::strlen(item->pszText));
    }
    case LVM_SETITEMTEXTA: {
      auto* item = reinterpret_cast<LVITEMA*>(lParam);
      if (!item) return FALSE;
      LVITEMA copy = *item;
      copy.iItem = static_cast<int>(wParam);
      copy.mask = LVIF_TEXT;
      return SetItem(&copy);
    }
    case LVM_GETITEMSTATE: return GetState(static_cast<int>(wParam)) & static_cast<UINT>(lParam);
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      if (!item) return FALSE;
      const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i != -1) return SetState(i, item->state, item->stateMask);
      if (OwnerData() && (item->stateMask & LVIS_SELECTED)) {
        if (item->state & LVIS_SELECTED) {
          for (int k = 0; k < Count(); ++k) odSelected_.insert(k);
        } else {
          odSelected_.clear();
        }
        Redraw();
        ChangedNotice(LVN_ITEMCHANGED, -1, item->state & LVIS_SELECTED, ~item->state & LVIS_SELECTED, LVIF_STATE);
        return TRUE;
      }
      for (int k = 0; k < Count(); ++k) SetState(k, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETNEXTITEM: return NextItem(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT: return SelectedCount();
    case LVM_GETSELECTIONMARK: return mark_;
    case LVM_SETSELECTIONMARK: { const int old = mark_; mark_ = static_cast<int>(lParam); return old; }
    case LVM_GETHOTITEM: return hot_;
    case LVM_SETHOTITEM: { const int old = hot_; hot_ = static_cast<int>(wParam); return old; }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const int i = static_cast<int>(wParam);
      if (!out || !Valid(i)) return FALSE;
      const int code = out->left;
      const int sub = message == LVM_GETSUBITEMRECT ? out->top : 0;
      if (message == LVM_GETSUBITEMRECT && sub > 0) {
        const int column = ColumnOfSubItem(sub);
        if (column < 0) return FALSE;
        *out = CellRect(i, column);
        return TRUE;
      }
      *out = (code == LVIR_BOUNDS || code == LVIR_SELECTBOUNDS) ? RowRect(i) : CellRect(i, 0);
      if (code == LVIR_ICON) out->right = out->left + (imagesSmall_ ? 16 : 0);
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int i = HitTest(info);
      if (message == LVM_HITTEST) info->iSubItem = 0;
      return i;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(static_cast<int>(wParam), lParam != 0); return TRUE;
    case LVM_SCROLL: {
      const int dy = static_cast<int>(lParam), h = ItemHeight();
      int lines = dy / h;
      if (lines == 0 && dy != 0) lines = dy > 0 ? 1 : -1;
      ScrollTo(top_ + lines, scrollX_ + static_cast<int>(static_cast<INT_PTR>(wParam)));
      UpdateScrollBars();  // even a scroll by nothing lays the rows out again
      Redraw();
      return TRUE;
    }
    case LVM_REDRAWITEMS: {
      const int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
      for (int i = std::max(first, top_); i <= std::min(last, top_ + PerPage()); ++i) InvalidateRow(i);
      return TRUE;
    }
    case LVM_UPDATE: InvalidateRow(static_cast<int>(wParam)); return TRUE;
    case LVM_GETTOPINDEX: return top_;
    case LVM_GETCOUNTPERPAGE: return PerPage();
    case LVM_GETORIGIN: return FALSE;
    case LVM_GETVIEWRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return FALSE;
      *out = RECT{0, 0, TotalWidth(), Count() * ItemHeight()};
      return TRUE;
    }
    case LVM_INSERTCOLUMNA: return InsertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || static_cast<size_t>(index) >= columnSubItem_.size()) return FALSE;
      SendMessage(header_, HDM_DELETEITEM, wParam, 0);
      columnSubItem_.erase(columnSubItem_.begin() + index);
      UpdateScrollBars();
      Redraw();
      return TRUE;
    }
    case LVM_GETCOLUMNA: return GetColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_SETCOLUMNA: return SetColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_GETCOLUMNWIDTH: {
      HeaderControl* h = Hdr();
      const int index = static_cast<int>(wParam);
      return h && index >= 0 && index < h->Count() ? h->items[static_cast<size_t>(index)].width : 0;
    }
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(header_);
    case LVM_GETCOLUMNORDERARRAY: return SendMessage(header_, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_SETCOLUMNORDERARRAY: {
      const LRESULT ok = SendMessage(header_, HDM_SETORDERARRAY, wParam, lParam);
      Redraw();
      return ok;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return ex_;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = ex_;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      ex_ = (ex_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
      if (header_) {
        const DWORD hs = static_cast<DWORD>(GetWindowLong(header_, GWL_STYLE));
        SetWindowLong(header_, GWL_STYLE, static_cast<LONG>((ex_ & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~HDS_DRAGDROP)));
      }
      Redraw();
      return old;
    }
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare || OwnerData()) return FALSE;
      std::stable_sort(rows_.begin(), rows_.end(),
                       [&](const Row& a, const Row& b) { return compare(a.lParam, b.lParam, static_cast<LPARAM>(wParam)) < 0; });
      Redraw();
      return TRUE;
    }
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewListView() { return new ListViewControl; }

}  // namespace Platform::Ctl
