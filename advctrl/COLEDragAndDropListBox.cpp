#include "COLEDragAndDropListBox.h"

#include <cstdlib>
#include <cstring>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Clipboard.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace {

constexpr UINT_PTR kListScrollDownTimer = 100;
constexpr UINT_PTR kListScrollUpTimer = 101;
constexpr UINT kListLineRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

COLORREF ListLineColor() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(304) : RGB(0, 0, 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(COLEDragAndDropListBox, CListBox)

BEGIN_MESSAGE_MAP(COLEDragAndDropListBox, CListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
END_MESSAGE_MAP()

void COLEDragAndDropListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  m_dropTarget.Register(this);
  m_nFormat = ::RegisterClipboardFormat("VeskDragAndDropInListBox");
}

BOOL COLEDragAndDropListBox::GetData(int index, HGLOBAL& data) {
  CString text;
  GetText(index, text);
  const size_t size = static_cast<size_t>(text.GetLength()) + 1;
  data = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!data) return FALSE;
  void* bytes = ::GlobalLock(data);
  if (!bytes) {
    ::GlobalFree(data);
    data = nullptr;
    return FALSE;
  }
  std::memcpy(bytes, text.GetString(), size);
  ::GlobalUnlock(data);
  return TRUE;
}

BOOL COLEDragAndDropListBox::DroppedAt(int index, HGLOBAL data) {
  const char* bytes = data ? static_cast<const char*>(::GlobalLock(data)) : nullptr;
  if (!bytes) return FALSE;
  // The block came from outside this box: read no further than it reaches.
  const size_t size = ::GlobalSize(data);
  const CString text(bytes, static_cast<int>(strnlen(bytes, size)));
  ::GlobalUnlock(data);
  const int at = InsertString(index, text);
  SetCurSel(at);
  return TRUE;
}

DROPEFFECT COLEDragAndDropListBox::GetDropItemEffects(DWORD keyState) {
  if (!DragOriginateInSameWindow() || (keyState & MK_CONTROL)) return DROPEFFECT_COPY;
  return DROPEFFECT_MOVE;
}

DROPEFFECT COLEDragAndDropListBox::GetDragItemEffects(int) { return DROPEFFECT_COPY | DROPEFFECT_MOVE; }

void COLEDragAndDropListBox::RemoveItem(int index) { DeleteString(static_cast<UINT>(index)); }

int COLEDragAndDropListBox::GetItemAt(CPoint point) {
  BOOL outside = FALSE;
  const UINT item = ItemFromPoint(point, outside);
  return outside ? -1 : static_cast<int>(item);
}

void COLEDragAndDropListBox::ActivateWindow() {
  CWnd* parent = GetParent();
  if (!parent) return;
  parent->SetForegroundWindow();
  parent->BringWindowToTop();
  parent->SetActiveWindow();
}

void COLEDragAndDropListBox::NotifyParent() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void COLEDragAndDropListBox::OnLButtonDown(UINT nFlags, CPoint point) {
  CListBox::OnLButtonDown(nFlags, point);
  m_nScrollInterval = 0;
  m_nLineIndex = -1;
  m_nDragSource = -1;
  const int item = GetItemAt(point);
  if (item != -1) {
    m_nDragSource = item;
    SetCurSel(item);
  }
}

void COLEDragAndDropListBox::OnMouseMove(UINT nFlags, CPoint point) {
  HGLOBAL block = nullptr;
  if (m_nDragSource != -1 && (nFlags & MK_LBUTTON) && GetData(m_nDragSource, block)) {
    COleDataSource source;
    source.CacheGlobalData(static_cast<CLIPFORMAT>(m_nFormat), block);
    const DROPEFFECT effect = source.DoDragDrop(GetDragItemEffects(m_nDragSource));
    // A move that the drop did not already settle inside this box went to another box.
    if (effect == DROPEFFECT_MOVE && m_nDragSource != -1) RemoveItem(m_nDragSource);
    m_nDragSource = -1;
    NotifyParent();
  }
  CListBox::OnMouseMove(nFlags, point);
}

void COLEDragAndDropListBox::OnLButtonUp(UINT nFlags, CPoint point) {
  StopScrolling();
  m_nLineIndex = -1;
  Invalidate(TRUE);
  CListBox::OnLButtonUp(nFlags, point);
}

void COLEDragAndDropListBox::StopScrolling() {
  KillTimer(kListScrollDownTimer);
  KillTimer(kListScrollUpTimer);
  m_nScrollInterval = 0;
}

BOOL COLEDragAndDropListBox::AcceptsDrag(COleDataObject* data) const {
  if (DragOriginateInSameWindow() && !m_bCanInternalDrop) return FALSE;
  return data && data->IsDataAvailable(static_cast<CLIPFORMAT>(m_nFormat));
}

DROPEFFECT COLEDragAndDropListBox::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (!AcceptsDrag(pDataObject)) return DROPEFFECT_NONE;
  ActivateWindow();
  DrawTheLines(GetItemAt(point));
  DoTheScrolling(point);
  return GetDropItemEffects(dwKeyState);
}

DROPEFFECT COLEDragAndDropListBox::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (!AcceptsDrag(pDataObject)) return DROPEFFECT_NONE;
  DrawTheLines(GetItemAt(point));
  DoTheScrolling(point);
  return GetDropItemEffects(dwKeyState);
}

void COLEDragAndDropListBox::OnDragLeave(CWnd*) {
  KillTimer(kListScrollDownTimer);
  KillTimer(kListScrollUpTimer);
  ClearOldLine(m_nLineIndex);
  m_nScrollInterval = 0;
  m_nLineIndex = -1;
}

BOOL COLEDragAndDropListBox::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  if (!AcceptsDrag(pDataObject)) return FALSE;
  StopScrolling();
  const int target = GetItemAt(point);
  HGLOBAL block = pDataObject->GetGlobalData(static_cast<CLIPFORMAT>(m_nFormat));
  BOOL result = FALSE;
  const int source = m_nDragSource;
  if (!DragOriginateInSameWindow() || dropEffect != DROPEFFECT_MOVE) {
    result = DroppedAt(target, block);
    NotifyParent();
  } else if (source < target) {
    result = DroppedAt(target, block);
    RemoveItem(source);
    m_nDragSource = -1;
    SetCurSel(target - 1);
  } else if (target < source) {
    // -1, the place after the last item, counts here: the item goes to the end.
    RemoveItem(source);
    m_nDragSource = -1;
    result = DroppedAt(target, block);
  }
  if (block) ::GlobalFree(block);
  m_nLineIndex = -1;
  return result;
}

void COLEDragAndDropListBox::DrawTheLines(int index) {
  ClearOldLine(m_nLineIndex);
  m_nLineIndex = index;
  CClientDC dc(this);
  DrawNewLine(&dc, index);
}

void COLEDragAndDropListBox::DrawNewLine(CDC* dc, int index) {
  CRect client;
  GetClientRect(&client);
  CPen pen(PS_SOLID, 2, ListLineColor());
  CPen* oldPen = dc->SelectObject(&pen);
  CRect r;
  if (index == -1) {
    GetItemRect(GetCount() - 1, &r);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (client.PtInRect(cursor)) {
      dc->MoveTo(r.left, r.bottom);
      dc->LineTo(r.right - 1, r.bottom);
    } else {
      r.bottom += 1;
      RedrawWindow(&r, nullptr, kListLineRedraw);
    }
  } else {
    GetItemRect(index, &r);
    if (client.PtInRect(CPoint(r.left, r.top))) {
      dc->MoveTo(r.left, r.top + 1);
      dc->LineTo(r.right - 1, r.top + 1);
    }
  }
  dc->SelectObject(oldPen);
}

void COLEDragAndDropListBox::ClearOldLine(int index) {
  CRect client;
  GetClientRect(&client);
  CRect r;
  GetItemRect(index == -1 ? GetCount() - 1 : index, &r);
  const CPoint reference = index == -1 ? CPoint(0, r.bottom) : CPoint(r.left, r.top);
  if (client.PtInRect(reference)) RedrawWindow(&r, nullptr, kListLineRedraw);
}

void COLEDragAndDropListBox::DoTheScrolling(CPoint point) {
  CRect client;
  GetClientRect(&client);
  const int height = client.Height();
  const int itemHeight = GetItemHeight(0);
  if (point.y > height - 10) {
    int n = itemHeight > 0 ? (point.y - height) / itemHeight : 0;
    if (n < 0) n = 0;
    const UINT interval = static_cast<UINT>(250 / (n + 1));
    if (interval != m_nScrollInterval) {
      m_nScrollInterval = interval;
      SetTimer(kListScrollDownTimer, interval, nullptr);
      ScrollStep(kListScrollDownTimer);
    }
  } else if (point.y < 10) {
    if (itemHeight == LB_ERR || itemHeight <= 0) return;
    const int n = std::abs(point.y) / itemHeight;
    const UINT interval = static_cast<UINT>(250 / (n + 1));
    if (interval != m_nScrollInterval) {
      m_nScrollInterval = interval;
      SetTimer(kListScrollUpTimer, interval, nullptr);
      ScrollStep(kListScrollUpTimer);
    }
  } else {
    StopScrolling();
  }
}

void COLEDragAndDropListBox::OnTimer(UINT_PTR nIDEvent) {
  ScrollStep(nIDEvent);
  CListBox::OnTimer(nIDEvent);
}

// The timer's step without the default timer handling, which only belongs to a real WM_TIMER
// (run from inside a drag event it would pass on whatever message is being handled).
void COLEDragAndDropListBox::ScrollStep(UINT_PTR nIDEvent) {
  if (nIDEvent == kListScrollDownTimer) {
    if (m_nLineIndex == -1) {
      KillTimer(kListScrollDownTimer);
      m_nScrollInterval = 0;
    } else {
      // Past the last item the line stands at the end of the list.
      const int next = m_nLineIndex + 1 < GetCount() ? m_nLineIndex + 1 : -1;
      DrawTheLines(next);
      SetTopIndex(GetTopIndex() + 1);
    }
  } else if (nIDEvent == kListScrollUpTimer) {
    if (GetTopIndex() == 0) {
      KillTimer(kListScrollUpTimer);
      m_nScrollInterval = 0;
    } else {
      DrawTheLines(m_nLineIndex - 1);
      SetTopIndex(GetTopIndex() - 1);
    }
  }
}
