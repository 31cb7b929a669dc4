#include "AutoLayout.h"

#include "platform/FrameWnd.h"
#include "platform/Wnd.h"

namespace {

// value * size / design, rounded toward zero; a design size that is not positive gives 0
// instead of a division by zero.
int32_t ScaleLayoutCoordinate(int32_t value, int size, int32_t design) {
  if (design <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(value) * size / design);
}

}  // namespace

bool AutoLayout::AddItem(int controlId, CPoint topLeft, CPoint bottomRight) {
  auto it = items.begin();
  while (it != items.end() && it->controlId < controlId) ++it;
  if (it != items.end() && it->controlId == controlId) return false;
  items.insert(it, Item{controlId, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  return true;
}

void AutoLayout::SetDesign(int width, int height, std::initializer_list<Box> boxes) {
  designWidth = width;
  designHeight = height;
  for (const Box& box : boxes) AddItem(box.id, box.topLeft, box.bottomRight);
}

CRect AutoLayout::ScaleItem(const Item& item, int width, int height) const {
  return CRect(ScaleLayoutCoordinate(item.left, width, designWidth), ScaleLayoutCoordinate(item.top, height, designHeight),
               ScaleLayoutCoordinate(item.right, width, designWidth),
               ScaleLayoutCoordinate(item.bottom, height, designHeight));
}

bool AutoLayout::GetItemRect(int controlId, CRect& rect) const {
  for (const Item& item : items) {
    if (item.controlId != controlId) continue;
    CRect client(0, 0, 0, 0);
    if (owner && owner->GetSafeHwnd()) owner->GetClientRect(&client);
    rect = ScaleItem(item, client.Width(), client.Height());
    return true;
  }
  return false;
}

bool AutoLayout::SetItemRect(int controlId, const CPoint* topLeft, const CPoint* bottomRight) {
  for (Item& item : items) {
    if (item.controlId != controlId) continue;
    if (topLeft) {
      item.left = topLeft->x;
      item.top = topLeft->y;
    }
    if (bottomRight) {
      item.right = bottomRight->x;
      item.bottom = bottomRight->y;
    }
    return true;
  }
  return false;
}

int AutoLayout::Apply() {
  if (!owner || !owner->GetSafeHwnd() || items.empty()) return 1;
  CRect client;
  owner->GetClientRect(&client);
  HDWP batch = BeginDeferWindowPos(static_cast<int>(items.size()));
  for (const Item& item : items) {
    CWnd* child = owner->GetDlgItem(item.controlId);
    if (!child) continue;
    CRect current;
    child->GetWindowRect(&current);
    owner->ScreenToClient(&current);
    const CRect target = ScaleItem(item, client.Width(), client.Height());
    if (target == current) continue;
    UINT flags = SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
    if (target.left == current.left && target.top == current.top) flags |= SWP_NOMOVE;
    if (target.Width() == current.Width() && target.Height() == current.Height()) flags |= SWP_NOSIZE;
    if (batch) batch = DeferWindowPos(batch, child->GetSafeHwnd(), nullptr, target.left, target.top, target.Width(),
                                      target.Height(), flags);
  }
  if (batch) EndDeferWindowPos(batch);
  owner->InvalidateRect(nullptr, TRUE);
  owner->UpdateWindow();
  return 1;
}
