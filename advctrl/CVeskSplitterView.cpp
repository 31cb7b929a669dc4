#include "CVeskSplitterView.h"

#include <cstring>
#include <vector>

#include "CVeskSerializableMap.h"
#include "VeskNestedViewSetting.h"
#include "VeskViewMessages.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace {

long SplitterKeyOf(const CWnd* wnd) { return reinterpret_cast<long>(wnd->GetSafeHwnd()); }

// The bar cursors are shared by every bar of the process and loaded with the first bar.
HCURSOR g_splitterCursorWE = nullptr;
HCURSOR g_splitterCursorNS = nullptr;

void LoadSplitterCursors() {
  if (g_splitterCursorWE) return;
  HINSTANCE we = AfxFindResourceHandle(MAKEINTRESOURCE(AFX_IDC_HSPLITBAR), RT_GROUP_CURSOR);
  g_splitterCursorWE = LoadCursor(we, MAKEINTRESOURCE(AFX_IDC_HSPLITBAR));
  HINSTANCE ns = AfxFindResourceHandle(MAKEINTRESOURCE(AFX_IDC_VSPLITBAR), RT_GROUP_CURSOR);
  g_splitterCursorNS = LoadCursor(ns, MAKEINTRESOURCE(AFX_IDC_VSPLITBAR));
}

// A stored bar rectangle: four 32-bit integers left, right, top, bottom.
constexpr uint32_t kBarRectBytes = 16;

void PackBarRect(const CRect& r, BYTE out[kBarRectBytes]) {
  const int32_t values[4] = {r.left, r.right, r.top, r.bottom};
  std::memcpy(out, values, sizeof values);
}

CRect UnpackBarRect(const BYTE in[kBarRectBytes]) {
  int32_t values[4];
  std::memcpy(values, in, sizeof values);
  return CRect(values[0], values[2], values[1], values[3]);
}

}  // namespace

// ---- splitter view -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskSplitterView, CView)

BEGIN_MESSAGE_MAP(CVeskSplitterView, CView)
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_VESK_SAVE_SETTING, OnSaveSetting)
  ON_MESSAGE(WM_VESK_LOAD_SETTING, OnLoadSetting)
  ON_MESSAGE(WM_VESK_SEND_MODULE_EVENT, OnSendModuleEventDup)
  ON_MESSAGE(WM_SPLITTER_MOVE, OnSplitterMove)
  ON_MESSAGE(WM_VESK_PROCESS_COMMAND_DIALOG, OnVeskProcessCommandDialog)
END_MESSAGE_MAP()

CVeskSplitterView::CVeskSplitterView() : m_layout(*this) {}

CVeskSplitterView::~CVeskSplitterView() {
  for (auto& [key, bar] : m_bars) {
    if (bar->GetSafeHwnd()) bar->DestroyWindow();
    delete bar;
  }
  m_bars.clear();
  m_views.clear();
}

CView* CVeskSplitterView::CreatePaneView(CRuntimeClass* viewClass) {
  if (!viewClass) return nullptr;
  CObject* object = viewClass->CreateObject();
  if (!object) return nullptr;
  if (!object->IsKindOf(RUNTIME_CLASS(CView))) {
    delete object;
    return nullptr;
  }
  CView* view = static_cast<CView*>(object);
  // A view that fails to be created has already ended itself (its window's last message deletes
  // it), so it is not deleted again here.
  if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), this, static_cast<UINT>(m_nNextViewId), nullptr))
    return nullptr;
  return view;
}

void CVeskSplitterView::Initilizeal(CRuntimeClass* viewClass) {
  m_layout.SetMoveFuncPtr(&CVeskSplitterView::NotifyPositionChanged);
  m_layout.SetDelFuncPtr(&CVeskSplitterView::DeleteCtrlWnd);
  CRect client;
  GetClientRect(&client);
  CView* view = CreatePaneView(viewClass);
  if (!view) return;
  const long key = SplitterKeyOf(view);
  if (!m_layout.FirstSplitterArea(key, client)) {
    view->DestroyWindow();
    return;
  }
  m_views[key] = view;
  ++m_nNextViewId;
  ShowPaneView(key, view);
  m_bInitialized = TRUE;
}

void CVeskSplitterView::ShowPaneView(long key, CView* view) {
  CRect area;
  m_layout.GetAreaRect(key, area);
  view->SendMessage(WM_VESK_IS_CHILD_MODULE, static_cast<WPARAM>(area.left), 0);
  view->MoveWindow(&area, TRUE);
  view->ShowWindow(SW_SHOW);
}

int CVeskSplitterView::SplitterWindow(int paneId, ESplitterType type, CRuntimeClass* viewClass) {
  if (!m_bInitialized) return 0;
  if (m_views.size() >= 4) return 1;
  const long split = FindViewByWndId(paneId);
  if (!split) return 0;
  CView* view = CreatePaneView(viewClass);
  if (!view) return 0;
  auto* bar = new CSplitterControl;
  if (!bar->Create("StaticBar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(m_nNextBarId),
                   type)) {
    delete bar;
    view->DestroyWindow();
    return 0;
  }
  const long key = SplitterKeyOf(view);
  if (!m_layout.SplitterArea(split, key, SplitterKeyOf(bar), type)) {
    bar->DestroyWindow();
    delete bar;
    view->DestroyWindow();
    return 0;
  }
  m_views[key] = view;
  m_bars[SplitterKeyOf(bar)] = bar;
  ++m_nNextViewId;
  ++m_nNextBarId;
  ShowPaneView(key, view);
  return 1;
}

long CVeskSplitterView::FindViewByWndId(int id) const {
  for (const auto& [key, view] : m_views)
    if (view->GetSafeHwnd() && view->GetDlgCtrlID() == id) return key;
  return 0;
}

long CVeskSplitterView::FindBarByWndId(int id) const {
  for (const auto& [key, bar] : m_bars)
    if (bar->GetSafeHwnd() && bar->GetDlgCtrlID() == id) return key;
  return 0;
}

long CVeskSplitterView::FindActiveView(CPoint clientPoint) const {
  for (const auto& [key, area] : m_layout.Areas())
    if (area.PtInRect(clientPoint)) return key;
  return 0;
}

CView* CVeskSplitterView::GetViewFormContainer(long key) const {
  auto it = m_views.find(key);
  return it != m_views.end() ? it->second : nullptr;
}

CSplitterControl* CVeskSplitterView::GetBarFormContainer(long key) const {
  auto it = m_bars.find(key);
  return it != m_bars.end() ? it->second : nullptr;
}

void CVeskSplitterView::SendMessageToViews(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& [key, view] : m_views)
    if (view->GetSafeHwnd()) view->SendMessage(message, wParam, lParam);
}

void CVeskSplitterView::SendMessageToViewsExcept(const CView* excluded, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& [key, view] : m_views)
    if (view != excluded && view->GetSafeHwnd()) view->SendMessage(message, wParam, lParam);
}

int CVeskSplitterView::NotifyPositionChanged(long key, Layout::ECtrlWnd kind) {
  CRect r;
  if (kind == Layout::eArea) {
    if (CView* view = GetViewFormContainer(key)) {
      m_layout.GetAreaRect(key, r);
      view->MoveWindow(&r, TRUE);
    }
  } else if (kind == Layout::eBar) {
    if (CSplitterControl* bar = GetBarFormContainer(key)) {
      m_layout.GetBarRect(key, r);
      bar->MoveWindow(&r, TRUE);
    }
  }
  return 1;
}

int CVeskSplitterView::DeleteCtrlWnd(long key, Layout::ECtrlWnd kind) {
  if (kind == Layout::eBar) {
    auto it = m_bars.find(key);
    if (it != m_bars.end()) {
      if (it->second->GetSafeHwnd()) it->second->DestroyWindow();
      delete it->second;
      m_bars.erase(it);
    }
  } else if (kind == Layout::eArea) {
    auto it = m_views.find(key);
    if (it != m_views.end()) {
      // A view deletes itself as its window ends.
      if (it->second->GetSafeHwnd()) it->second->DestroyWindow();
      m_views.erase(it);
    }
  }
  return 0;
}

std::map<int, long> CVeskSplitterView::PanesById() const {
  std::map<int, long> panes;
  for (const auto& [key, view] : m_views)
    if (view->GetSafeHwnd()) panes[view->GetDlgCtrlID()] = key;
  return panes;
}

int CVeskSplitterView::NotifyRePaintStatusBar() {
  const std::map<int, long> panes = PanesById();
  std::vector<int32_t> lefts;
  lefts.reserve(panes.size());
  for (const auto& [id, key] : panes) {
    CRect area;
    m_layout.GetAreaRect(key, area);
    lefts.push_back(area.left);
  }
  SendMessageToViews(WM_VESK_REPAINT_STATUS_BAR, static_cast<WPARAM>(lefts.size()),
                     reinterpret_cast<LPARAM>(lefts.data()));
  return 1;
}

void CVeskSplitterView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (client.Width() > 5 && client.Height() > 5) {
    m_layout.SpReSize(client);
    NotifyRePaintStatusBar();
  }
}

void CVeskSplitterView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  if (CView* view = GetViewFormContainer(m_lActivePane)) view->SetFocus();
}

LRESULT CVeskSplitterView::OnSaveSetting(WPARAM, LPARAM lParam) {
  auto* target = reinterpret_cast<CVeskSerializableMap*>(lParam);
  if (!target) return 0;
  for (const auto& [id, key] : PanesById()) VeskNestedViewSetting::SaveChild(m_views[key], *target);
  std::map<int, long> bars;
  for (const auto& [key, bar] : m_bars)
    if (bar->GetSafeHwnd()) bars[bar->GetDlgCtrlID()] = key;
  for (const auto& [id, key] : bars) {
    CRect r;
    m_layout.GetBarRect(key, r);
    BYTE bytes[kBarRectBytes];
    PackBarRect(r, bytes);
    CString name;
    name.Format("BarRect%d", id);
    target->AddBinary(name, bytes, kBarRectBytes);
  }
  target->AddInteger("SplitterBarCount", static_cast<int32_t>(m_bars.size()));
  return 1;
}

LRESULT CVeskSplitterView::OnLoadSetting(WPARAM, LPARAM lParam) {
  auto* source = reinterpret_cast<CVeskSerializableMap*>(lParam);
  if (!source) return 0;
  for (const auto& [id, key] : PanesById()) VeskNestedViewSetting::LoadChild(m_views[key], *source);

  const int32_t count = source->QueryInteger("SplitterBarCount", 0);
  std::map<long, CRect> saved;
  for (int32_t i = 0; i < count && i < 4096; ++i) {
    CString name;
    name.Format("BarRect%d", i);
    // Only an entry of exactly four integers is a bar rectangle; anything else is ignored.
    uint32_t length = 0;
    source->QueryBinary(name, nullptr, length);
    if (length != kBarRectBytes) continue;
    BYTE bytes[kBarRectBytes] = {};
    uint32_t got = kBarRectBytes;
    if (!source->QueryBinary(name, bytes, got) || got != kBarRectBytes) continue;
    const long bar = FindBarByWndId(i);
    if (bar) saved[bar] = UnpackBarRect(bytes);
  }
  if (saved.size() != m_bars.size()) return 1;
  std::map<int, long> bars;
  for (const auto& [key, bar] : m_bars) bars[bar->GetDlgCtrlID()] = key;
  for (const auto& [id, key] : bars) {
    SplitterMoveData move;
    move.key = key;
    m_layout.GetBarRect(key, move.rcOld);
    move.rcNew = saved[key];
    move.type = m_bars[key]->GetSplitterType();
    SendMessage(WM_SPLITTER_MOVE, reinterpret_cast<WPARAM>(&move), 0);
  }
  return 1;
}

LRESULT CVeskSplitterView::OnSendModuleEventDup(WPARAM wParam, LPARAM lParam) {
  SendMessageToViews(WM_VESK_RECV_MODULE_EVENT, wParam, lParam);
  return 1;
}

LRESULT CVeskSplitterView::OnRecvModuleEvent(WPARAM wParam, LPARAM lParam) {
  return OnSendModuleEventDup(wParam, lParam);
}

LRESULT CVeskSplitterView::OnSplitterMove(WPARAM wParam, LPARAM) {
  m_layout.OnMoveSplitterBar(reinterpret_cast<SplitterMoveData*>(wParam));
  NotifyRePaintStatusBar();
  return 1;
}

LRESULT CVeskSplitterView::OnVeskProcessCommandDialog(WPARAM wParam, LPARAM lParam) {
  CView* view = GetViewFormContainer(m_lActivePane);
  if (!view || !view->GetSafeHwnd()) return 0;
  return view->SendMessage(WM_VESK_PROCESS_COMMAND_DIALOG, wParam, lParam);
}

BOOL CVeskSplitterView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const long pane = FindActiveView(point);
    if (pane && pane != m_lActivePane) {
      m_lActivePane = pane;
      if (CView* view = GetViewFormContainer(pane)) view->SetFocus();
    }
  }
  return CView::PreTranslateMessage(pMsg);
}

void CVeskSplitterView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  if (bActivate) {
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    return;
  }
  // The splitter stays the frame's active view so that the frame's settings messages reach it.
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this, TRUE);
}

// ---- bar window ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSplitterControl, CButton)

BEGIN_MESSAGE_MAP(CSplitterControl, CButton)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CSplitterControl::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                              ESplitterType type) {
  m_eType = type;
  LoadSplitterCursors();
  return CButton::Create(caption, style, rect, parent, id);
}

void CSplitterControl::DrawTracker() {
  CRect r;
  GetWindowRect(&r);
  CWindowDC dc(nullptr);
  const int oldRop = dc.SetROP2(R2_NOTXORPEN);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  if (m_eType == eSplitterVertical) {
    for (int x : {m_nTrackX - 1, m_nTrackX + 1}) {
      dc.MoveTo(x, r.top);
      dc.LineTo(x, r.bottom);
    }
  } else {
    for (int y : {m_nTrackY - 1, m_nTrackY + 1}) {
      dc.MoveTo(r.left, y);
      dc.LineTo(r.right, y);
    }
  }
  dc.SelectObject(oldPen);
  dc.SetROP2(oldRop);
}

void CSplitterControl::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bDragging = TRUE;
  SetCapture();
  CRect r;
  GetWindowRect(&r);
  if (GetParent()) {
    if (m_eType == eSplitterVertical)
      m_nTrackX = r.left + r.Width() / 2;
    else
      m_nTrackY = r.top + r.Height() / 2;
    DrawTracker();
  }
  CButton::OnLButtonDown(nFlags, point);
}

void CSplitterControl::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    DrawTracker();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_nTrackX = cursor.x;
    m_nTrackY = cursor.y;
    DrawTracker();
  }
  CButton::OnMouseMove(nFlags, point);
}

void CSplitterControl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    DrawTracker();
    m_bDragging = FALSE;
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    CPoint tracked(m_nTrackX, m_nTrackY);
    if (target) target->ScreenToClient(&tracked);
    CRect old;
    GetWindowRect(&old);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&old);
    CRect moved = old;
    if (m_eType == eSplitterVertical)
      moved.OffsetRect(tracked.x - (old.left + old.right) / 2, 0);
    else
      moved.OffsetRect(0, tracked.y - (old.top + old.bottom) / 2);
    SplitterMoveData data;
    data.key = SplitterKeyOf(this);
    data.rcOld = old;
    data.rcNew = moved;
    data.type = m_eType == eSplitterHorizontal ? eSplitterHorizontal : eSplitterVertical;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_SPLITTER_MOVE, reinterpret_cast<WPARAM>(&data), 0);
  }
  ::ReleaseCapture();
  CButton::OnLButtonUp(nFlags, point);
}

BOOL CSplitterControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT) {
    ::SetCursor(m_eType == eSplitterVertical ? g_splitterCursorWE : g_splitterCursorNS);
    // Answered: the layer would otherwise put the class cursor over the one just set.
    return TRUE;
  }
  return CButton::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CSplitterControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CSplitterControl::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  r.DeflateRect(1, 1);
  CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
  CBrush brush(RGB(200, 200, 200));
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(&r);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}
