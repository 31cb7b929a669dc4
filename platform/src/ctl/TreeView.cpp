// The tree view: items under items, expanded and collapsed by their buttons, a double click or
// the arrow keys (TVN_ITEMEXPANDING may refuse, TVN_ITEMEXPANDED follows); selection by mouse or
// keys with TVN_SELCHANGING (may refuse) and TVN_SELCHANGED; labels edited in place in an edit
// control (TVN_BEGINLABELEDIT may refuse; TVN_ENDLABELEDIT carries the new text, or none when
// cancelled, and a TRUE answer keeps it). Items are handles to nodes owned here; a stale handle
// is refused rather than followed.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ctl/ControlCore.h"
#include "platform/Utf.h"

namespace Platform::Ctl {

namespace {

constexpr int kTreeIndent = 19;
constexpr int kTreeEditId = 1;
constexpr UINT_PTR kTreeEditTimer = 0xFFFF5C05u;

// The label editor keeps its own procedure but hands Enter and Escape to the tree.
const char kTreeEditOldProc[] = "Korvix.TreeEditProc";

LRESULT TreeLabelEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kTreeEditOldProc));
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | (old ? CallWindowProc(old, hwnd, message, wParam, lParam) : 0);
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    SendMessage(GetParent(hwnd), TVM_ENDEDITLABELNOW, wParam == VK_ESCAPE, 0);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveProp(hwnd, kTreeEditOldProc);
  return old ? CallWindowProc(old, hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

// The inside of one tree view window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class TreeViewControl : public Control {
 public:
  TreeViewControl() : Control(DLGC_WANTARROWS | DLGC_WANTCHARS) {}
  ~TreeViewControl() override = default;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool AsksNotifyFormat() const override { return true; }

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  // A notice about items: a parent that takes wide notices gets the W code, the items' texts in
  // UTF-16 for the call and, asked for an item's text, what it gives back in UTF-8.
  LRESULT NotifyItems(UINT code, NMHDR* hdr, std::initializer_list<TVITEMA*> items) const {
    // The notices that come in two forms: narrow, wide.
    static constexpr std::pair<UINT, UINT> kForms[] = {
        {TVN_SELCHANGINGA, TVN_SELCHANGINGW},       {TVN_SELCHANGEDA, TVN_SELCHANGEDW},
        {TVN_GETDISPINFOA, TVN_GETDISPINFOW},       {TVN_SETDISPINFOA, TVN_SETDISPINFOW},
        {TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDINGW},   {TVN_ITEMEXPANDEDA, TVN_ITEMEXPANDEDW},
        {TVN_BEGINDRAGA, TVN_BEGINDRAGW},           {TVN_BEGINRDRAGA, TVN_BEGINRDRAGW},
        {TVN_DELETEITEMA, TVN_DELETEITEMW},         {TVN_BEGINLABELEDITA, TVN_BEGINLABELEDITW},
        {TVN_ENDLABELEDITA, TVN_ENDLABELEDITW},
    };
    UINT wideCode = 0;
    for (const auto& [narrow, wide] : kForms)
      if (narrow == code) wideCode = wide;
    if (!WideNotices() || !wideCode) return Notify(code, hdr);
    static_assert(sizeof(TVITEMW) == sizeof(TVITEMA) && offsetof(TVITEMW, pszText) == offsetof(TVITEMA, pszText));
    struct Held {
      TVITEMA* item;
      LPSTR narrow;
      int narrowMax;
      std::u16string wide;
    };
    std::vector<Held> held;
    for (TVITEMA* item : items) {
      Held h{item, item->pszText, item->cchTextMax, {}};
      if (item->pszText && item->pszText != LPSTR_TEXTCALLBACK) {
        h.wide = Utf8ToUtf16(item->pszText);
        h.wide.resize(std::max(h.wide.size() + 1, static_cast<size_t>(std::max(item->cchTextMax, 0))), u'\0');
      }
      held.push_back(std::move(h));
    }
    for (Held& h : held)
      if (!h.wide.empty()) {
        reinterpret_cast<TVITEMW*>(h.item)->pszText = h.wide.data();
        h.item->cchTextMax = static_cast<int>(h.wide.size());
      }
    const LRESULT answer = Notify(wideCode, hdr);
    for (Held& h : held) {
      const LPWSTR given = reinterpret_cast<TVITEMW*>(h.item)->pszText;
      if (code == TVN_GETDISPINFOA && h.narrow && h.narrowMax > 0 && given && given != LPSTR_TEXTCALLBACKW) {
        const std::string text = Utf16ToUtf8(given);
        const size_t n = std::min(text.size(), static_cast<size_t>(h.narrowMax - 1));
        std::memcpy(h.narrow, text.data(), n);
        h.narrow[n] = 0;
      }
      h.item->pszText = h.narrow;
      h.item->cchTextMax = h.narrowMax;
    }
    return answer;
  }

  struct Node {
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::string text;
    bool callbackText = false;
    int image = 0, selectedImage = 0;
    UINT state = 0;
    LPARAM lParam = 0;
    int cChildren = 0;  // I_CHILDRENCALLBACK-free: 1 shows a button before children exist
  };
  Node root_;
  std::set<const Node*> live_;
  Node* caret_ = nullptr;
  Node* top_ = nullptr;
  Node* dropHilite_ = nullptr;
  int indent_ = kTreeIndent;
  int itemHeight_ = 0;
  COLORREF bk_ = CLR_DEFAULT, text_ = CLR_DEFAULT;
  HIMAGELIST images_ = nullptr, stateImages_ = nullptr;
  HWND edit_ = nullptr;
  Node* editing_ = nullptr;
  Node* pressItem_ = nullptr;
  bool pressWasSelected_ = false;
  POINT pressPoint_{};
  bool pressed_ = false;

  static HTREEITEM H(const Node* n) { return reinterpret_cast<HTREEITEM>(const_cast<Node*>(n)); }
  Node* N(HTREEITEM h) const {
    auto* n = reinterpret_cast<Node*>(h);
    return live_.count(n) ? n : nullptr;
  }
  int ItemHeight() { return itemHeight_ > 0 ? itemHeight_ : LineHeight() + 4; }
  bool Expanded(const Node* n) const { return (n->state & TVIS_EXPANDED) != 0; }
  bool HasButton(const Node* n) const { return !n->children.empty() || n->cChildren > 0; }
  int Depth(const Node* n) const {
    int d = 0;
    for (const Node* p = n->parent; p && p != &root_; p = p->parent) ++d;
    return d;
  }
  std::vector<Node*> Visible() {
    std::vector<Node*> out;
    std::vector<Node*> stack;
    for (auto it = root_.children.rbegin(); it != root_.children.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      out.push_back(n);
      if (Expanded(n))
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->get());
    }
    return out;
  }
  int IndexOf(const std::vector<Node*>& visible, const Node* n) const {
    auto it = std::find(visible.begin(), visible.end(), n);
    return it == visible.end() ? -1 : static_cast<int>(it - visible.begin());
  }
  int PerPage() { return std::max(1, Client().bottom / ItemHeight()); }
  int TopIndex(const std::vector<Node*>& visible) const { return std::max(0, IndexOf(visible, top_)); }
  int LevelX(const Node* n) const {
    return Depth(n) * indent_ + ((Style() & TVS_LINESATROOT) ? indent_ : 0);
  }
  RECT RowRect(const std::vector<Node*>& visible, const Node* n) {
    const int row = IndexOf(visible, n) - TopIndex(visible);
    const int h = ItemHeight();
    return RECT{0, row * h, Client().right, row * h + h};
  }
  RECT LabelRect(const std::vector<Node*>& visible, Node* n) {
    RECT r = RowRect(visible, n);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, Font());
    const int w = TextWidth(dc, TextOf(n)) + 6;
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    r.left = LevelX(n) + (images_ ? 18 : 0) + ((Style() & TVS_HASBUTTONS) && (Style() & TVS_LINESATROOT) ? 0 : 2);
    r.right = r.left + w;
    return r;
  }
  std::string TextOf(Node* n) {
    if (!n->callbackText) return n->text;
    char buffer[260] = {};
    NMTVDISPINFOA di{};
    di.item.mask = TVIF_TEXT;
    di.item.hItem = H(n);
    di.item.pszText = buffer;
    di.item.cchTextMax = sizeof(buffer);
    di.item.lParam = n->lParam;
    NotifyItems(TVN_GETDISPINFO, &di.hdr, {&di.item});
    return di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACK ? di.item.pszText : "";
  }
  void Fill(const Node* n, TVITEMA& item) const {
    item.hItem = H(n);
    item.state = n->state;
    item.lParam = n->lParam;
    item.iImage = n->image;
    item.iSelectedImage = n->selectedImage;
    item.cChildren = HasButton(n) ? 1 : 0;
    item.pszText = nullptr;
  }
  LRESULT TreeNotice(UINT code, UINT action, const Node* oldNode, const Node* newNode, POINT p = POINT{}) {
    NMTREEVIEWA nm{};
    nm.action = action;
    nm.ptDrag = p;
    if (oldNode) Fill(oldNode, nm.itemOld), nm.itemOld.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    if (newNode) Fill(newNode, nm.itemNew), nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    return NotifyItems(code, &nm.hdr, {&nm.itemOld, &nm.itemNew});
  }

  Node* Insert(const TVINSERTSTRUCTA* in);
  void Delete(Node* n);
  bool Expand(Node* n, UINT code, bool byUser);
  bool Select(Node* n, UINT action);
  void EnsureVisible(Node* n);
  void ScrollTo(int index);
  void UpdateScrollBar();
  Node* HitTest(POINT p, UINT* flags);
  HWND BeginEdit(Node* n);
  void EndEdit(bool cancel);
  void Key(UINT vk);
};

TreeViewControl::Node* TreeViewControl::Insert(const TVINSERTSTRUCTA* in) {
  if (!in) return nullptr;
  Node* parent = (in->hParent == TVI_ROOT || !in->hParent) ? &root_ : N(in->hParent);
  if (!parent) return nullptr;
  auto node = std::make_unique<Node>();
  node->parent = parent;
  const TVITEMA& item = in->item;
  if (item.mask & TVIF_TEXT) {
    node->callbackText = item.pszText == LPSTR_TEXTCALLBACK;
    if (!node->callbackText && item.pszText) node->text = item.pszText;
  }
  if (item.mask & TVIF_IMAGE) node->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
  if (item.mask & TVIF_PARAM) node->lParam = item.lParam;
  if (item.mask & TVIF_CHILDREN) node->cChildren = item.cChildren;
  auto& list = parent->children;
  size_t at = list.size();
  if (in->hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (in->hInsertAfter == TVI_SORT) {
    at = 0;
    while (at < list.size() && list[at]->text <= node->text) ++at;
  } else if (in->hInsertAfter != TVI_LAST) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == reinterpret_cast<Node*>(in->hInsertAfter)) at = i + 1;
  }
  Node* raw = node.get();
  list.insert(list.begin() + static_cast<long>(at), std::move(node));
  live_.insert(raw);
  if (!top_) top_ = raw;
  UpdateScrollBar();
  Redraw();
  return raw;
}

void TreeViewControl::Delete(Node* n) {
  if (!n) return;
  if (editing_) {
    for (Node* p = editing_; p; p = p->parent)
      if (p == n) EndEdit(true);
  }
  // Children first, each told to the parent while its handle still works.
  while (!n->children.empty()) Delete(n->children.back().get());
  if (n == &root_) return;
  TreeNotice(TVN_DELETEITEM, 0, n, nullptr);
  Node* parent = n->parent;
  auto& list = parent->children;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == n; });
  Node* neighbour = nullptr;
  if (it + 1 != list.end()) neighbour = (it + 1)->get();
  else if (it != list.begin()) neighbour = (it - 1)->get();
  else if (parent != &root_) neighbour = parent;
  if (caret_ == n) caret_ = nullptr;
  if (dropHilite_ == n) dropHilite_ = nullptr;
  if (pressItem_ == n) pressItem_ = nullptr;
  if (top_ == n) top_ = neighbour;
  live_.erase(n);
  list.erase(it);
  if (!top_ && !root_.children.empty()) top_ = root_.children.front().get();
  UpdateScrollBar();
  Redraw();
}

bool TreeViewControl::Expand(Node* n, UINT code, bool byUser) {
  if (!n) return false;
  const bool open = Expanded(n);
  const bool want = code == TVE_TOGGLE ? !open : code == TVE_EXPAND;
  if (want == open) return false;
  if (byUser && TreeNotice(TVN_ITEMEXPANDING, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n)) return false;
  if (!IsWindow(hwnd) || !live_.count(n)) return false;
  if (want) n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  else n->state &= ~static_cast<UINT>(TVIS_EXPANDED);
  // A collapsed branch cannot keep the selection or the top row.
  if (!want) {
    for (Node* p = caret_; p; p = p->parent)
      if (p->parent == n) {
        Select(n, TVC_UNKNOWN);
        break;
      }
    for (Node* p = top_; p; p = p->parent)
      if (p->parent == n) {
        top_ = n;
        break;
      }
  }
  UpdateScrollBar();
  Redraw();
  if (byUser) TreeNotice(TVN_ITEMEXPANDED, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n);
  return true;
}

bool TreeViewControl::Select(Node* n, UINT action) {
  if (n == caret_) return true;
  if (TreeNotice(TVN_SELCHANGING, action, caret_, n)) return false;
  if (!IsWindow(hwnd) || (n && !live_.count(n))) return false;
  Node* old = caret_;
  if (old) old->state &= ~static_cast<UINT>(TVIS_SELECTED);
  caret_ = n;
  if (n) n->state |= TVIS_SELECTED;
  if (n) EnsureVisible(n);
  Redraw();
  TreeNotice(TVN_SELCHANGED, action, old && live_.count(old) ? old : nullptr, n);
  if (n && (Style() & TVS_SINGLEEXPAND) && action == TVC_BYMOUSE) {
    for (auto& sibling : n->parent->children)
      if (sibling.get() != n && Expanded(sibling.get())) Expand(sibling.get(), TVE_COLLAPSE, true);
    Expand(n, TVE_EXPAND, true);
  }
  return true;
}

void TreeViewControl::EnsureVisible(Node* n) {
  for (Node* p = n->parent; p && p != &root_; p = p->parent)
    if (!Expanded(p)) Expand(p, TVE_EXPAND, false);
  const auto visible = Visible();
  const int i = IndexOf(visible, n), top = TopIndex(visible), page = PerPage();
  if (i < top) ScrollTo(i);
  else if (i >= top + page) ScrollTo(i - page + 1);
}

void TreeViewControl::ScrollTo(int index) {
  const auto visible = Visible();
  if (visible.empty()) return;
  index = std::clamp(index, 0, std::max(0, static_cast<int>(visible.size()) - PerPage()));
  if (visible[static_cast<size_t>(index)] == top_) return;
  top_ = visible[static_cast<size_t>(index)];
  ::SetScrollPos(hwnd, SB_VERT, index, TRUE);
  Redraw();
}

void TreeViewControl::UpdateScrollBar() {
  if (Style() & TVS_NOSCROLL) return;
  const auto visible = Visible();
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, static_cast<int>(visible.size()) - 1),
                static_cast<UINT>(PerPage()), TopIndex(visible), 0};
  ::SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

TreeViewControl::Node* TreeViewControl::HitTest(POINT p, UINT* flags) {
  *flags = TVHT_NOWHERE;
  const RECT c = Client();
  if (p.y < 0) { *flags = TVHT_ABOVE; return nullptr; }
  if (p.y >= c.bottom) { *flags = TVHT_BELOW; return nullptr; }
  const auto visible = Visible();
  const int i = TopIndex(visible) + p.y / ItemHeight();
  if (i < 0 || i >= static_cast<int>(visible.size())) return nullptr;
  Node* n = visible[static_cast<size_t>(i)];
  const RECT label = LabelRect(visible, n);
  const int buttonLeft = LevelX(n) - indent_;
  if ((Style() & TVS_HASBUTTONS) && HasButton(n) && p.x >= buttonLeft && p.x < LevelX(n) && buttonLeft >= 0)
    *flags = TVHT_ONITEMBUTTON;
  else if (p.x < label.left)
    *flags = TVHT_ONITEMINDENT;
  else if (p.x < label.right)
    *flags = TVHT_ONITEMLABEL;
  else
    *flags = TVHT_ONITEMRIGHT;
  return n;
}

HWND TreeViewControl::BeginEdit(Node* n) {
  if (!n || edit_) return nullptr;
  NMTVDISPINFOA di{};
  Fill(n, di.item);
  di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
  const std::string text = TextOf(n);
  di.item.pszText = const_cast<LPSTR>(text.c_str());
  if (NotifyItems(TVN_BEGINLABELEDIT, &di.hdr, {&di.item})) return nullptr;  // the parent refused
  if (!IsWindow(hwnd) || !live_.count(n)) return nullptr;
  EnsureVisible(n);
  const auto visible = Visible();
  RECT r = LabelRect(visible, n);
  r.right = std::max<LONG>(r.right + 40, r.left + 80);
  editing_ = n;
  edit_ = CreateWindowEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, hwnd,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeEditId)), nullptr, nullptr);
  SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  SetProp(edit_, kTreeEditOldProc,
          reinterpret_cast<HANDLE>(SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TreeLabelEditProc))));
  SendMessage(edit_, EM_SETSEL, 0, -1);
  SetFocus(edit_);
  return edit_;
}

void TreeViewControl::EndEdit(bool cancel) {
  if (!edit_) return;
  HWND edit = edit_;
  Node* n = editing_;
  edit_ = nullptr;
  editing_ = nullptr;
  const int length = GetWindowTextLength(edit);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(edit, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  if (n && live_.count(n)) {
    NMTVDISPINFOA di{};
    Fill(n, di.item);
    di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    di.item.pszText = cancel ? nullptr : text.data();
    di.item.cchTextMax = static_cast<int>(text.size() + 1);
    const LRESULT keep = NotifyItems(TVN_ENDLABELEDIT, &di.hdr, {&di.item});
    if (!cancel && keep && live_.count(n)) {
      n->text = text;
      n->callbackText = false;
    }
  }
  if (GetFocus() == edit && IsWindow(hwnd)) SetFocus(hwnd);
  DestroyWindow(edit);
  Redraw();
}

void TreeViewControl::Key(UINT vk) {
  struct {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
  } key{};
  key.wVKey = static_cast<WORD>(vk);
  Notify(TVN_KEYDOWN, &key.hdr);
  if (!IsWindow(hwnd)) return;
  const auto visible = Visible();
  if (visible.empty()) return;
  const int i = caret_ ? IndexOf(visible, caret_) : -1;
  auto go = [&](int index) {
    index = std::clamp(index, 0, static_cast<int>(visible.size()) - 1);
    Select(visible[static_cast<size_t>(index)], TVC_BYKEYBOARD);
  };
  switch (vk) {
    case VK_UP: go(i - 1); break;
    case VK_DOWN: go(i + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(static_cast<int>(visible.size()) - 1); break;
    case VK_PRIOR: go(i - PerPage()); break;
    case VK_NEXT: go(i + PerPage()); break;
    case VK_LEFT:
      if (caret_ && Expanded(caret_)) Expand(caret_, TVE_COLLAPSE, true);
      else if (caret_ && caret_->parent != &root_) Select(caret_->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (caret_ && HasButton(caret_) && !Expanded(caret_)) Expand(caret_, TVE_EXPAND, true);
      else if (caret_ && !caret_->children.empty()) Select(caret_->children.front().get(), TVC_BYKEYBOARD);
      break;
    case VK_F2:
      if (Style() & TVS_EDITLABELS) BeginEdit(caret_);
      break;
    case VK_RETURN: {
      NMHDR hdr{};
      Notify(NM_RETURN, &hdr);
      break;
    }
    default:
      break;
  }
}

void TreeViewControl::Paint(HDC dc, const RECT& client) {
  FillColor(dc, client, bk_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : bk_);
  const auto visible = Visible();
  const int top = TopIndex(visible), h = ItemHeight();
  const COLORREF fg = text_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : text_;
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  const LRESULT answer = Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  if (answer & CDRF_SKIPDEFAULT) return;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (int i = top; i < static_cast<int>(visible.size()); ++i) {
    Node* n = visible[static_cast<size_t>(i)];
    const int y = (i - top) * h;
    if (y >= client.bottom) break;
    const int x = LevelX(n);
    const int mid = y + h / 2;
    if (Style() & TVS_HASLINES && (Depth(n) > 0 || (Style() & TVS_LINESATROOT))) {
      MoveToEx(dc, x - indent_ / 2, mid, nullptr);
      LineTo(dc, x, mid);
    }
    if ((Style() & TVS_HASBUTTONS) && HasButton(n) && x - indent_ >= 0) {
      const RECT box{x - indent_ / 2 - 4, mid - 4, x - indent_ / 2 + 5, mid + 5};
      FillColor(dc, box, GetSysColor(COLOR_WINDOW));
      FrameColor(dc, box, GetSysColor(COLOR_BTNSHADOW));
      MoveToEx(dc, box.left + 2, mid, nullptr);
      LineTo(dc, box.right - 2, mid);
      if (!Expanded(n)) {
        MoveToEx(dc, (box.left + box.right) / 2, box.top + 2, nullptr);
        LineTo(dc, (box.left + box.right) / 2, box.bottom - 2);
      }
    }
    if (n == editing_) continue;
    const RECT label = LabelRect(visible, n);
    const bool selected = (n == caret_ && (HasFocus() || (Style() & TVS_SHOWSELALWAYS))) || n == dropHilite_;
    COLORREF color = fg;
    COLORREF back = CLR_NONE;
    if (answer & CDRF_NOTIFYITEMDRAW) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.nmcd.rc = RECT{0, y, client.right, y + h};
      cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(H(n));
      cd.nmcd.uItemState = (n == caret_ ? CDIS_SELECTED : 0u) | (n == caret_ && HasFocus() ? CDIS_FOCUS : 0u);
      cd.nmcd.lItemlParam = n->lParam;
      cd.clrText = fg;
      cd.clrTextBk = CLR_NONE;
      cd.iLevel = Depth(n);
      if (Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr) & CDRF_SKIPDEFAULT) continue;
      color = cd.clrText;
      back = cd.clrTextBk;
    }
    if (selected) {
      FillColor(dc, label, GetSysColor(HasFocus() || n == dropHilite_ ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      if (HasFocus() || n == dropHilite_) color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (back != CLR_NONE && back != CLR_DEFAULT) {
      FillColor(dc, label, back);
    }
    DrawLabel(dc, TextOf(n), RECT{label.left + 3, label.top, label.right, label.bottom},
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, color);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

LRESULT TreeViewControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_DESTROY:
      EndEdit(true);
      Delete(&root_);
      return 0;
    case WM_SIZE:
      UpdateScrollBar();
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == edit_ && edit_ && HIWORD(wParam) == EN_KILLFOCUS) EndEdit(false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      if (edit_) EndEdit(false);
      if (!HasFocus()) SetFocus(hwnd);
      UINT flags = 0;
      Node* n = HitTest(p, &flags);
      if (message == WM_LBUTTONDOWN && n && flags == TVHT_ONITEMBUTTON) {
        Expand(n, TVE_TOGGLE, true);
        return 0;
      }
      pressWasSelected_ = n && n == caret_;
      pressItem_ = n;
      pressPoint_ = p;
      pressed_ = message == WM_LBUTTONDOWN;
      if (n && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) && message == WM_LBUTTONDOWN) Select(n, TVC_BYMOUSE);
      if (message == WM_RBUTTONDOWN) {
        dropHilite_ = n;
        Redraw();
      }
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (pressed_ && pressItem_ && !(Style() & TVS_DISABLEDRAGDROP) &&
          (std::abs(p.x - pressPoint_.x) > 4 || std::abs(p.y - pressPoint_.y) > 4)) {
        pressed_ = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        TreeNotice(TVN_BEGINDRAG, 0, nullptr, pressItem_, pressPoint_);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const bool wasPressed = pressed_ || message == WM_RBUTTONUP;
      pressed_ = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      if (message == WM_RBUTTONUP) {
        dropHilite_ = nullptr;
        Redraw();
      }
      if (!wasPressed) return 0;
      NMHDR hdr{};
      const LRESULT handled = Notify(message == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK, &hdr);
      if (message == WM_RBUTTONUP && !handled && IsWindow(hwnd)) {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        DefWindowProc(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
      }
      UINT flags = 0;
      if (message == WM_LBUTTONUP && IsWindow(hwnd) && pressWasSelected_ && (Style() & TVS_EDITLABELS) &&
          HitTest(p, &flags) == pressItem_ && flags == TVHT_ONITEMLABEL)
        SetTimer(hwnd, kTreeEditTimer, 500, nullptr);  // a slow second click edits the label
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      KillTimer(hwnd, kTreeEditTimer);
      UINT flags = 0;
      Node* n = HitTest(p, &flags);
      NMHDR hdr{};
      if (!Notify(NM_DBLCLK, &hdr) && n && IsWindow(hwnd) && (flags & TVHT_ONITEM)) Expand(n, TVE_TOGGLE, true);
      return 0;
    }
    case WM_TIMER:
      if (wParam != kTreeEditTimer) return Control::Handle(message, wParam, lParam);
      KillTimer(hwnd, kTreeEditTimer);
      if (pressItem_ && pressItem_ == caret_) BeginEdit(caret_);
      return 0;
    case WM_KEYDOWN:
      Key(static_cast<UINT>(wParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw();
      Notify(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case WM_VSCROLL: {
      if (lParam) return 0;
      const auto visible = Visible();
      const int top = TopIndex(visible);
      int line = 0;
      if (VerticalScrollLine(hwnd, wParam, top, [this] { return PerPage(); },
                             [&visible] { return static_cast<int>(visible.size()); }, line))
        ScrollTo(line);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      const auto visible = Visible();
      ScrollTo(TopIndex(visible) - GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA);
      return 0;
    }
    case TVM_INSERTITEMA:
      return reinterpret_cast<LRESULT>(H(Insert(reinterpret_cast<const TVINSERTSTRUCTA*>(lParam))));
    case TVM_DELETEITEM: {
      auto h = reinterpret_cast<HTREEITEM>(lParam);
      if (h == TVI_ROOT || !h) {
        Delete(&root_);
        top_ = caret_ = nullptr;
        return TRUE;
      }
      Node* n = N(h);
      if (!n) return FALSE;
      Delete(n);
      return TRUE;
    }
    case TVM_EXPAND:
      return Expand(N(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam) & 3, false);
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      HTREEITEM h{};
      std::memcpy(&h, r, sizeof(h));
      Node* n = N(h);
      if (!n) return FALSE;
      const auto visible = Visible();
      if (IndexOf(visible, n) < 0) return FALSE;
      *r = wParam ? LabelRect(visible, n) : RowRect(visible, n);
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(live_.size());
    case TVM_GETINDENT: return indent_;
    case TVM_SETINDENT: indent_ = std::max(1, static_cast<int>(wParam)); Redraw(); return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? stateImages_ : images_);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == TVSIL_STATE ? stateImages_ : images_;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      Redraw();
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
      Node* n = N(reinterpret_cast<HTREEITEM>(lParam));
      auto siblings = [&](Node* x, int step) -> Node* {
        if (!x) return nullptr;
        auto& list = x->parent->children;
        for (size_t i = 0; i < list.size(); ++i)
          if (list[i].get() == x) {
            const long j = static_cast<long>(i) + step;
            return j >= 0 && j < static_cast<long>(list.size()) ? list[static_cast<size_t>(j)].get() : nullptr;
          }
        return nullptr;
      };
      Node* out = nullptr;
      switch (wParam) {
        case TVGN_ROOT: out = root_.children.empty() ? nullptr : root_.children.front().get(); break;
        case TVGN_NEXT: out = siblings(n, 1); break;
        case TVGN_PREVIOUS: out = siblings(n, -1); break;
        case TVGN_PARENT: out = n && n->parent != &root_ ? n->parent : nullptr; break;
        case TVGN_CHILD:
          if (!n && reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT) n = &root_;
          out = n && !n->children.empty() ? n->children.front().get() : nullptr;
          break;
        case TVGN_FIRSTVISIBLE: out = top_; break;
        case TVGN_CARET: out = caret_; break;
        case TVGN_DROPHILITE: out = dropHilite_; break;
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
          const auto visible = Visible();
          const int i = IndexOf(visible, n);
          const int j = i + (wParam == TVGN_NEXTVISIBLE ? 1 : -1);
          out = i >= 0 && j >= 0 && j < static_cast<int>(visible.size()) ? visible[static_cast<size_t>(j)] : nullptr;
          break;
        }
        case TVGN_LASTVISIBLE: {
          const auto visible = Visible();
          out = visible.empty() ? nullptr : visible.back();
          break;
        }
        default: break;
      }
      return reinterpret_cast<LRESULT>(H(out));
    }
    case TVM_SELECTITEM: {
      auto h = reinterpret_cast<HTREEITEM>(lParam);
      Node* n = h ? N(h) : nullptr;
      if (h && !n) return FALSE;
      if (wParam == TVGN_DROPHILITE) {
        dropHilite_ = n;
        Redraw();
        return TRUE;
      }
      if (wParam == TVGN_FIRSTVISIBLE) {
        if (n) {
          EnsureVisible(n);
          ScrollTo(IndexOf(Visible(), n));
        }
        return TRUE;
      }
      return Select(n, TVC_UNKNOWN);
    }
    case TVM_GETITEMA:
    case TVM_SETITEMA: {
      auto* item = reinterpret_cast<TVITEMA*>(lParam);
      if (!item) return FALSE;
      Node* n = N(item->hItem);
      if (!n) return FALSE;
      if (message == TVM_GETITEMA) {
        if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
          const std::string text = TextOf(n);
          const size_t len = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
          std::memcpy(item->pszText, text.data(), len);
          item->pszText[len] = 0;
        }
        if (item->mask & TVIF_STATE) item->state = n->state & (item->stateMask ? item->stateMask : ~0u);
        if (item->mask & TVIF_PARAM) item->lParam = n->lParam;
        if (item->mask & TVIF_IMAGE) item->iImage = n->image;
        if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
        if (item->mask & TVIF_CHILDREN) item->cChildren = HasButton(n) ? 1 : 0;
        return TRUE;
      }
      if (item->mask & TVIF_TEXT) {
        n->callbackText = item->pszText == LPSTR_TEXTCALLBACK;
        n->text = (!n->callbackText && item->pszText) ? item->pszText : "";
      }
      if (item->mask & TVIF_STATE) {
        const UINT mask = item->stateMask & ~static_cast<UINT>(TVIS_SELECTED);
        n->state = (n->state & ~mask) | (item->state & mask);
      }
      if (item->mask & TVIF_PARAM) n->lParam = item->lParam;
      if (item->mask & TVIF_IMAGE) n->image = item->iImage;
      if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
      if (item->mask & TVIF_CHILDREN) n->cChildren = item->cChildren;
      UpdateScrollBar();
      Redraw();
      return TRUE;
    }
    case TVM_EDITLABELA:
      if (!(Style() & TVS_EDITLABELS)) return 0;
      return reinterpret_cast<LRESULT>(BeginEdit(N(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(edit_);
    case TVM_ENDEDITLABELNOW:
      if (!edit_) return FALSE;
      EndEdit(wParam != 0);
      return TRUE;
    case TVM_GETVISIBLECOUNT:
      return PerPage();
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      info->hItem = H(HitTest(info->pt, &info->flags));
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
      Node* n = reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT || !lParam ? &root_ : N(reinterpret_cast<HTREEITEM>(lParam));
      if (!n) return FALSE;
      std::stable_sort(n->children.begin(), n->children.end(),
                       [](const auto& a, const auto& b) { return a->text < b->text; });
      Redraw();
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = N(reinterpret_cast<HTREEITEM>(lParam));
      if (!n) return FALSE;
      EnsureVisible(n);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      const int old = ItemHeight();
      itemHeight_ = static_cast<int>(static_cast<short>(LOWORD(wParam)));
      UpdateScrollBar();
      Redraw();
      return old;
    }
    case TVM_GETITEMHEIGHT: return ItemHeight();
    case TVM_SETBKCOLOR: { const COLORREF old = bk_; bk_ = static_cast<COLORREF>(lParam); Redraw(); return static_cast<LRESULT>(old); }
    case TVM_SETTEXTCOLOR: { const COLORREF old = text_; text_ = static_cast<COLORREF>(lParam); Redraw(); return static_cast<LRESULT>(old); }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(bk_);
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(text_);
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewTreeView() { return new TreeViewControl; }

}  // namespace Platform::Ctl
