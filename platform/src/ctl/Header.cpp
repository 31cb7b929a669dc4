// The header control: column captions that the user resizes by their dividers, reorders by
// dragging and clicks for sorting; owner-drawn items go to the parent as WM_DRAWITEM.
#include <algorithm>
#include <cstring>
#include <utility>

#include "ctl/HeaderControl.h"
#include "platform/Utf.h"
#include "platform/Image.h"

namespace Platform::Ctl {

namespace {
constexpr int kDividerSlack = 3;
constexpr int kDragThreshold = 4;
}  // namespace

Control* NewHeader() { return new HeaderControl; }

int HeaderControl::Height() { return LineHeight() + 8; }

int HeaderControl::TotalWidth() const {
  int total = 0;
  for (const auto& item : items) total += item.width;
  return total;
}

RECT HeaderControl::ItemRect(int index) const {
  if (index < 0 || index >= Count()) return RECT{};
  RECT client{};
  GetClientRect(hwnd, &client);
  int x = -originX;
  for (int i : order) {
    if (i == index) return RECT{x, 0, x + items[static_cast<size_t>(i)].width, client.bottom};
    x += items[static_cast<size_t>(i)].width;
  }
  return RECT{};
}

void HeaderControl::Changed() const {
  InvalidateRect(hwnd, nullptr, TRUE);
  HWND parent = Parent();
  if (!parent) return;
  if (Control* owner = ControlOf(parent)) owner->ChildHeaderChanged();
  else InvalidateRect(parent, nullptr, TRUE);
}

int HeaderControl::Insert(int index, const HDITEMA* hi) {
  if (!hi) return -1;
  index = std::clamp(index, 0, Count());
  Item item;
  if (hi->mask & HDI_WIDTH) item.width = std::max(0, hi->cxy);
  if (hi->mask & HDI_TEXT) {
    item.callbackText = hi->pszText == LPSTR_TEXTCALLBACK;
    if (!item.callbackText && hi->pszText) item.text = hi->pszText;
  }
  if (hi->mask & HDI_FORMAT) item.fmt = hi->fmt;
  if (hi->mask & HDI_LPARAM) item.lParam = hi->lParam;
  if (hi->mask & HDI_IMAGE) item.image = hi->iImage;
  if (hi->mask & HDI_BITMAP) item.bitmap = hi->hbm;
  for (int& o : order)
    if (o >= index) ++o;
  items.insert(items.begin() + index, item);
  const int position = (hi->mask & HDI_ORDER) ? std::clamp(hi->iOrder, 0, static_cast<int>(order.size()))
                                              : std::min(index, static_cast<int>(order.size()));
  order.insert(order.begin() + position, index);
  Changed();
  return index;
}

bool HeaderControl::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  items.erase(items.begin() + index);
  order.erase(std::remove(order.begin(), order.end(), index), order.end());
  for (int& o : order)
    if (o > index) --o;
  if (active_ == index) mode_ = Mode::kNone, active_ = -1;
  Changed();
  return true;
}

void HeaderControl::Fill(int index, HDITEMA* out) const {
  const Item& item = items[static_cast<size_t>(index)];
  if (out->mask & HDI_WIDTH) out->cxy = item.width;
  if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
    const size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::memcpy(out->pszText, item.text.data(), n);
    out->pszText[n] = 0;
  }
  if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
  if (out->mask & HDI_IMAGE) out->iImage = item.image;
  if (out->mask & HDI_BITMAP) out->hbm = item.bitmap;
  if (out->mask & HDI_ORDER)
    out->iOrder = static_cast<int>(std::find(order.begin(), order.end(), index) - order.begin());
}

bool HeaderControl::SetItem(int index, const HDITEMA& hi, bool notify) {
  if (index < 0 || index >= Count()) return false;
  HDITEMA copy = hi;
  if (notify && NotifyItem(HDN_ITEMCHANGING, index, &copy)) return false;
  Item& item = items[static_cast<size_t>(index)];
  if (hi.mask & HDI_WIDTH) item.width = std::max(0, hi.cxy);
  if (hi.mask & HDI_TEXT) {
    item.callbackText = hi.pszText == LPSTR_TEXTCALLBACK;
    item.text = (!item.callbackText && hi.pszText) ? hi.pszText : "";
  }
  if (hi.mask & HDI_FORMAT) item.fmt = hi.fmt;
  if (hi.mask & HDI_LPARAM) item.lParam = hi.lParam;
  if (hi.mask & HDI_IMAGE) item.image = hi.iImage;
  if (hi.mask & HDI_BITMAP) item.bitmap = hi.hbm;
  if (hi.mask & HDI_ORDER) {
    order.erase(std::remove(order.begin(), order.end(), index), order.end());
    order.insert(order.begin() + std::clamp(hi.iOrder, 0, static_cast<int>(order.size())), index);
  }
  Changed();
  copy = hi;
  if (notify) NotifyItem(HDN_ITEMCHANGED, index, &copy);
  return true;
}

namespace {

// The fields of an item other than its text, which the two forms share.
template <typename From, typename To>
void CopyItemFields(const From& from, To& to) {
  to.mask = from.mask, to.cxy = from.cxy, to.hbm = from.hbm, to.fmt = from.fmt, to.lParam = from.lParam;
  to.iImage = from.iImage, to.iOrder = from.iOrder;
}

// A wide item as the narrow one the header keeps; `text` holds its text for as long as `out` is used.
void NarrowItem(const HDITEMW& in, HDITEMA& out, std::string& text) {
  out = HDITEMA{};
  CopyItemFields(in, out);
  out.cchTextMax = in.cchTextMax;
  if (in.pszText == LPSTR_TEXTCALLBACKW) {
    out.pszText = LPSTR_TEXTCALLBACK;
  } else if (in.pszText) {
    text = Utf16ToUtf8(in.pszText);
    out.pszText = text.data();
  }
}

}  // namespace

// The notices that come in two forms: narrow, wide.
constexpr std::pair<UINT, UINT> kHeaderNoticeForms[] = {
    {HDN_ITEMCHANGINGA, HDN_ITEMCHANGINGW},   {HDN_ITEMCHANGEDA, HDN_ITEMCHANGEDW}, {HDN_ITEMCLICKA, HDN_ITEMCLICKW},
    {HDN_ITEMDBLCLICKA, HDN_ITEMDBLCLICKW},   {HDN_DIVIDERDBLCLICKA, HDN_DIVIDERDBLCLICKW},
    {HDN_BEGINTRACKA, HDN_BEGINTRACKW},       {HDN_ENDTRACKA, HDN_ENDTRACKW},       {HDN_TRACKA, HDN_TRACKW},
    {HDN_GETDISPINFOA, HDN_GETDISPINFOW},
};

LRESULT HeaderControl::NotifyItem(UINT code, int index, HDITEMA* item, int button) const {
  UINT wideCode = 0;
  for (const auto& [narrow, wide] : kHeaderNoticeForms)
    if (narrow == code) wideCode = wide;
  if (!WideNotices() || !wideCode) {
    NMHEADERA nm{};
    nm.iItem = index;
    nm.iButton = button;
    nm.pitem = item;
    return Notify(code, &nm.hdr);
  }
  HDITEMW wide{};
  std::u16string text;
  if (item) {
    CopyItemFields(*item, wide);
    if (item->pszText && item->pszText != LPSTR_TEXTCALLBACK) {
      text = Utf8ToUtf16(item->pszText);
      wide.pszText = text.data();
      wide.cchTextMax = static_cast<int>(text.size() + 1);
    }
  }
  NMHEADERW nm{};
  nm.iItem = index;
  nm.iButton = button;
  nm.pitem = item ? &wide : nullptr;
  const LRESULT answer = Notify(wideCode, &nm.hdr);
  if (item) CopyItemFields(wide, *item);  // what the parent changed counts, as in the narrow form
  return answer;
}

void HeaderControl::HitTest(HDHITTESTINFO* info) const {
  info->flags = HHT_NOWHERE;
  info->iItem = -1;
  RECT client{};
  GetClientRect(hwnd, &client);
  const POINT p = info->pt;
  if (p.y < 0) { info->flags = HHT_ABOVE; return; }
  if (p.y >= client.bottom) { info->flags = HHT_BELOW; return; }
  if (p.x < 0) { info->flags = HHT_TOLEFT; return; }
  if (p.x >= client.right) { info->flags = HHT_TORIGHT; return; }
  // Dividers first: the right edge of an item, from the last so a zero-width item stays reachable.
  int x = -originX;
  int divider = -1;
  for (int i : order) {
    x += items[static_cast<size_t>(i)].width;
    if (std::abs(p.x - x) <= kDividerSlack) divider = i;
  }
  if (divider >= 0) {
    info->flags = HHT_ONDIVIDER;
    info->iItem = divider;
    return;
  }
  x = -originX;
  for (int i : order) {
    const int w = items[static_cast<size_t>(i)].width;
    if (p.x >= x && p.x < x + w) {
      info->flags = HHT_ONHEADER;
      info->iItem = i;
      return;
    }
    x += w;
  }
}

int HeaderControl::DropPosition(int x) const {
  int position = 0, left = -originX;
  for (int i : order) {
    const int w = items[static_cast<size_t>(i)].width;
    if (i != active_ && x > left + w / 2) ++position;
    left += w;
  }
  return std::min(position, static_cast<int>(order.size()) - 1);
}

void HeaderControl::MouseDown(POINT p) {
  HDHITTESTINFO hit{p, 0, -1};
  HitTest(&hit);
  if (hit.iItem < 0) return;
  if (hit.flags == HHT_ONDIVIDER) {
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    hi.cxy = items[static_cast<size_t>(hit.iItem)].width;
    if (NotifyItem(HDN_BEGINTRACK, hit.iItem, &hi)) return;  // the parent keeps the width
    mode_ = Mode::kTrack;
    active_ = hit.iItem;
    trackLeft_ = ItemRect(hit.iItem).left;
    trackWidth_ = hi.cxy;
    SetCapture(hwnd);
    return;
  }
  if (!(Style() & HDS_BUTTONS) && !(Style() & HDS_DRAGDROP)) return;
  mode_ = Mode::kPress;
  active_ = hit.iItem;
  pressX_ = p.x;
  SetCapture(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void HeaderControl::MouseMove(POINT p, bool buttonDown) {
  if (mode_ == Mode::kNone) {
    HDHITTESTINFO hit{p, 0, -1};
    HitTest(&hit);
    const int hot = hit.flags == HHT_ONHEADER ? hit.iItem : -1;
    if (hot != hot_ && (Style() & HDS_HOTTRACK)) InvalidateRect(hwnd, nullptr, TRUE);
    hot_ = hot;
    return;
  }
  if (!buttonDown) return;
  if (mode_ == Mode::kTrack) {
    trackWidth_ = std::max(0, p.x - trackLeft_);
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    hi.cxy = trackWidth_;
    NotifyItem(HDN_TRACK, active_, &hi);
    if (Style() & HDS_FULLDRAG) SetItem(active_, hi, true);
    return;
  }
  if (mode_ == Mode::kPress && (Style() & HDS_DRAGDROP) && std::abs(p.x - pressX_) > kDragThreshold) {
    HDITEMA hi{};
    hi.mask = HDI_ORDER;
    Fill(active_, &hi);
    if (NotifyItem(HDN_BEGINDRAG, active_, &hi)) return;  // the parent refused the drag
    mode_ = Mode::kDrag;
  }
  if (mode_ == Mode::kDrag) {
    dragX_ = p.x;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

void HeaderControl::MouseUp(POINT p) {
  const Mode mode = mode_;
  const int index = active_;
  mode_ = Mode::kNone;
  active_ = -1;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (index < 0 || index >= Count()) return;
  switch (mode) {
    case Mode::kTrack: {
      HDITEMA hi{};
      hi.mask = HDI_WIDTH;
      hi.cxy = std::max(0, p.x - trackLeft_);
      if (!NotifyItem(HDN_ENDTRACK, index, &hi)) SetItem(index, hi, true);
      break;
    }
    case Mode::kDrag: {
      active_ = index;
      HDITEMA hi{};
      hi.mask = HDI_ORDER;
      hi.iOrder = DropPosition(p.x);
      active_ = -1;
      // FALSE from the parent lets the header take the new order.
      if (!NotifyItem(HDN_ENDDRAG, index, &hi)) {
        HDITEMA set{};
        set.mask = HDI_ORDER;
        set.iOrder = hi.iOrder;
        SetItem(index, set, false);
      }
      Changed();
      break;
    }
    case Mode::kPress: {
      HDHITTESTINFO hit{p, 0, -1};
      HitTest(&hit);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (hit.iItem == index && hit.flags == HHT_ONHEADER && (Style() & HDS_BUTTONS))
        NotifyItem(HDN_ITEMCLICK, index, nullptr);
      break;
    }
    default:
      break;
  }
}

void HeaderControl::DoubleClick(POINT p) {
  HDHITTESTINFO hit{p, 0, -1};
  HitTest(&hit);
  if (hit.iItem < 0) return;
  if (hit.flags == HHT_ONDIVIDER)
    NotifyItem(HDN_DIVIDERDBLCLICK, hit.iItem, nullptr);
  else if (hit.flags == HHT_ONHEADER)
    NotifyItem(HDN_ITEMDBLCLICK, hit.iItem, nullptr);
}

void HeaderControl::Paint(HDC dc, const RECT& client) {
  FillColor(dc, client, GetSysColor(COLOR_BTNFACE));
  for (int index : order) {
    const Item& item = items[static_cast<size_t>(index)];
    RECT r = ItemRect(index);
    if (r.right <= client.left || r.left >= client.right) continue;
    const bool pressed = (mode_ == Mode::kPress || mode_ == Mode::kDrag) && active_ == index;
    if (item.fmt & HDF_OWNERDRAW) {
      DRAWITEMSTRUCT dis{ODT_HEADER, Id(), static_cast<UINT>(index), ODA_DRAWENTIRE,
                         pressed ? static_cast<UINT>(ODS_SELECTED) : 0u, hwnd, dc, r,
                         static_cast<ULONG_PTR>(item.lParam)};
      if (HWND parent = Parent()) SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    DrawButtonFrame(dc, r, pressed);
    const std::string& text = item.text;
    RECT tr{r.left + 6, r.top, r.right - 6, r.bottom};
    int iconWidth = 0, iconHeight = 0;
    if ((item.fmt & HDF_IMAGE) && images && ImageList_GetIconSize(images, &iconWidth, &iconHeight)) {
      ImageList_Draw(images, item.image, dc, tr.left, (r.top + r.bottom - iconHeight) / 2, ILD_TRANSPARENT);
      tr.left += iconWidth + 3;
    }
    const bool sorted = (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
    if (sorted) tr.right -= 12;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) format |= DT_RIGHT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) format |= DT_CENTER;
    DrawLabel(dc, text, tr, format, GetSysColor(COLOR_BTNTEXT));
    if (sorted) {
      RECT ar{tr.right + 2, r.top, tr.right + 12, r.bottom};
      DrawArrow(dc, ar, (item.fmt & HDF_SORTUP) ? 0 : 1, GetSysColor(COLOR_BTNSHADOW));
    }
  }
  if (mode_ == Mode::kDrag && active_ >= 0) {
    // Where the dragged column would land.
    const int position = DropPosition(dragX_);
    int x = -originX;
    for (int p = 0; p < position && p < static_cast<int>(order.size()); ++p) x += items[static_cast<size_t>(order[static_cast<size_t>(p)])].width;
    FillColor(dc, RECT{x - 1, client.top, x + 1, client.bottom}, GetSysColor(COLOR_HIGHLIGHT));
  }
}

LRESULT HeaderControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case HDM_GETITEMCOUNT:
      return Count();
    case HDM_INSERTITEMA:
      return Insert(static_cast<int>(wParam), reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_DELETEITEM:
      return Delete(static_cast<int>(wParam));
    case HDM_GETITEMA: {
      auto* out = reinterpret_cast<HDITEMA*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!out || index < 0 || index >= Count()) return FALSE;
      Fill(index, out);
      return TRUE;
    }
    case HDM_SETITEMA:
      return lParam ? SetItem(static_cast<int>(wParam), *reinterpret_cast<const HDITEMA*>(lParam), true) : FALSE;
    case HDM_INSERTITEMW:
    case HDM_SETITEMW: {
      if (!lParam) return message == HDM_INSERTITEMW ? -1 : FALSE;
      HDITEMA narrow{};
      std::string text;
      NarrowItem(*reinterpret_cast<const HDITEMW*>(lParam), narrow, text);
      if (message == HDM_INSERTITEMW) return Insert(static_cast<int>(wParam), &narrow);
      return SetItem(static_cast<int>(wParam), narrow, true);
    }
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!out || index < 0 || index >= Count()) return FALSE;
      HDITEMA narrow{};
      narrow.mask = out->mask & ~static_cast<UINT>(HDI_TEXT);
      Fill(index, &narrow);
      const UINT mask = out->mask;
      CopyItemFields(narrow, *out);
      out->mask = mask;
      if ((mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
        const std::u16string text = Utf8ToUtf16(items[static_cast<size_t>(index)].text);
        const size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::copy_n(text.data(), n, out->pszText);
        out->pszText[n] = 0;
      }
      return TRUE;
    }
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      const int height = (Style() & HDS_HIDDEN) ? 0 : Height();
      *layout->pwpos = WINDOWPOS{hwnd, nullptr, layout->prc->left, layout->prc->top,
                                 layout->prc->right - layout->prc->left, height, 0};
      layout->prc->top += height;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      HitTest(info);
      return info->iItem;
    }
    case HDM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!out || index < 0 || index >= Count()) return FALSE;
      *out = ItemRect(index);
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      HIMAGELIST old = images;
      images = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(images);
    case HDM_ORDERTOINDEX: {
      const int position = static_cast<int>(wParam);
      return position >= 0 && position < static_cast<int>(order.size()) ? order[static_cast<size_t>(position)]
                                                                        : static_cast<int>(wParam);
    }
    case HDM_GETORDERARRAY: {
      auto* out = reinterpret_cast<int*>(lParam);
      if (!out || static_cast<size_t>(wParam) < order.size()) return FALSE;
      std::copy(order.begin(), order.end(), out);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      auto* in = reinterpret_cast<const int*>(lParam);
      if (!in || static_cast<size_t>(wParam) != items.size()) return FALSE;
      std::vector<int> next(in, in + wParam);
      std::vector<int> sorted = next;
      std::sort(sorted.begin(), sorted.end());
      for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i)) return FALSE;  // not a permutation of the items
      order = std::move(next);
      Changed();
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      MouseDown(p);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(p, (wParam & MK_LBUTTON) != 0);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(p);
      return 0;
    case WM_LBUTTONDBLCLK:
      DoubleClick(p);
      return 0;
    case WM_CAPTURECHANGED:
      if (mode_ != Mode::kNone && reinterpret_cast<HWND>(lParam) != hwnd) {
        mode_ = Mode::kNone;
        active_ = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_RBUTTONUP: {
      NMHDR hdr{};
      if (!Notify(NM_RCLICK, &hdr)) DefWindowProc(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), 0);
      return 0;
    }
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace Platform::Ctl
