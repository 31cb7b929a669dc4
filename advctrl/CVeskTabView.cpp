#include "CVeskTabView.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "CVeskModuleDefaultSetting.h"
#include "CVeskModuleInfo.h"
#include "CVeskModuleMgr.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskSerializableMap.h"
#include "VeskNestedViewSetting.h"
#include "VeskViewMessages.h"

namespace {

// Space-separated decimals: "%d" for the first, " %d" for each further one.
CString TabViewKeyList(const std::vector<unsigned>& keys) {
  CString text;
  for (size_t i = 0; i < keys.size(); ++i) {
    CString one;
    one.Format(i ? " %d" : "%d", static_cast<int>(keys[i]));
    text += one;
  }
  return text;
}

std::vector<long> TabViewReadKeys(const char* text) {
  std::vector<long> keys;
  std::istringstream in(text ? text : "");
  long key;
  while (in >> key) keys.push_back(key);
  return keys;
}

CVeskModuleMgr* TabViewModuleMgr() { return CVeskObjectSingletonPool::Instance().GetVeskModuleMgr(); }

}  // namespace

IMPLEMENT_DYNAMIC(CVeskTabView, CView)

BEGIN_MESSAGE_MAP(CVeskTabView, CView)
  ON_WM_SIZE()
  ON_WM_CREATE()
  ON_MESSAGE(WM_VESK_SEND_MODULE_EVENT, OnSendModuleEventDup)
  ON_MESSAGE(WM_VESK_RECV_MODULE_EVENT, OnRecvModuleEvent)
  ON_MESSAGE(WM_VESK_SAVE_SETTING, OnSaveSetting)
  ON_MESSAGE(WM_VESK_LOAD_SETTING, OnLoadSetting)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
  ON_MESSAGE(WM_VESK_PROCESS_COMMAND_DIALOG, OnVeskProcessCommandDialog)
  ON_MESSAGE(WM_VESK_QUERY_DATA_UPDATE_HINT_STATE, OnVeskQueryDataUpdateHintState)
  ON_MESSAGE(WM_VESK_NOTIFY_DATA_UPDATE_HINT_CHANGED, OnVeskNotifyDataUpdateHintChanged)
  ON_MESSAGE(WM_VESK_IS_CHILD_MODULE, OnIsChildModule)
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CVeskTabView::CVeskTabView() = default;

void CVeskTabView::SettingLoaded(unsigned) {}

BOOL CVeskTabView::AppendView(CRuntimeClass* viewClass, const char* name) {
  if (!viewClass || !name || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CView))) return FALSE;
  CObject* object = viewClass->CreateObject();
  if (!object) return FALSE;
  if (!object->IsKindOf(RUNTIME_CLASS(CView))) {
    delete object;
    return FALSE;
  }
  auto* view = static_cast<CView*>(object);
  // A view whose window cannot be made has already deleted itself as that window ended.
  if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), &m_wndTab, static_cast<UINT>(-1), nullptr)) return FALSE;
  view->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  m_wndTab.AddItem(view, name);
  return TRUE;
}

unsigned long CVeskTabView::InitViews(unsigned short groupId) {
  CVeskModuleMgr* mgr = TabViewModuleMgr();
  if (!mgr) return 0;
  const int n = mgr->GetModuleGroupIDCount(groupId);
  if (n <= 0) return 0;
  std::vector<uint16_t> ids(static_cast<size_t>(n), 0);
  const int given = mgr->GetModuleGroupID(groupId, ids.data(), n);
  unsigned long appended = 0;
  for (int i = 0; i < given && i < n; ++i) {
    const CVeskModuleInfo* info = mgr->FindModuleInfo(ids[static_cast<size_t>(i)]);
    if (!info || info->GetID() % 100 == 0 || info->IsDummy() || !info->GetRuntimeClass()) continue;
    if (AppendView(info->GetRuntimeClass(), info->GetName())) ++appended;
  }
  return appended;
}

BOOL CVeskTabView::QueryAppendModuldID(unsigned short moduleId) {
  if (moduleId % 100 != 0) return FALSE;
  CVeskModuleDefaultSetting* settings = CVeskObjectSingletonPool::Instance().GetVeskModuleDefaultSetting();
  if (!settings || !settings->IsExist(moduleId, "AppendModuleID")) return FALSE;
  m_appendModules.clear();
  const char* text = settings->QueryString(moduleId, "AppendModuleID", "");
  if (!text || !*text) return FALSE;
  CString list(text);
  int position = 0;
  for (CString token = list.Tokenize(",", position); position != -1; token = list.Tokenize(",", position)) {
    const int id = std::atoi(token);
    if (id == 0 || id / 100 == moduleId / 100) continue;
    m_appendModules.insert(static_cast<unsigned>(id));
  }
  return TRUE;
}

void CVeskTabView::AppendModules() {
  CVeskModuleMgr* mgr = TabViewModuleMgr();
  if (!mgr) return;
  for (unsigned id : m_appendModules) {
    if (id > 0xFFFF) continue;
    const CVeskModuleInfo* info = mgr->FindModuleInfo(static_cast<uint16_t>(id));
    if (info && !info->IsDummy() && info->GetRuntimeClass()) AppendView(info->GetRuntimeClass(), info->GetName());
  }
}

void CVeskTabView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (!m_wndTab.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_wndTab.MoveWindow(&client, TRUE);
}

int CVeskTabView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndTab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0)) return -1;
  m_wndTab.SetTabPos(1);
  return 0;
}

LRESULT CVeskTabView::OnSendModuleEventDup(WPARAM wParam, LPARAM lParam) {
  if (m_bChildModule)
    m_wndTab.SendMessageToAllView(WM_VESK_RECV_MODULE_EVENT, wParam, lParam);
  else
    m_wndTab.SendMessageToViewsExcept(SelectedView(), WM_VESK_RECV_MODULE_EVENT, wParam, lParam);
  return 1;
}

LRESULT CVeskTabView::OnRecvModuleEvent(WPARAM wParam, LPARAM lParam) {
  m_wndTab.SendMessageToAllView(WM_VESK_RECV_MODULE_EVENT, wParam, lParam);
  return 1;
}

LRESULT CVeskTabView::OnSaveSetting(WPARAM, LPARAM lParam) {
  auto* target = reinterpret_cast<CVeskSerializableMap*>(lParam);
  if (!target) return 0;
  const int count = m_wndTab.GetViewCountFormViewControl();
  for (int i = 0; i < count; ++i) {
    const int key = 42769 + i;
    VeskNestedViewSetting::SaveChild(m_wndTab.GetViewFormViewControl(key), *target);
  }
  std::vector<unsigned> hidden;
  for (unsigned key = 42769; key <= m_wndTab.GetLastItemKey(); ++key)
    if (m_wndTab.GetItemIndex(static_cast<long>(key)) == -1) hidden.push_back(key);
  std::vector<unsigned> sequence;
  for (int i = 0; i < m_wndTab.GetItemCount(); ++i) sequence.push_back(static_cast<unsigned>(m_wndTab.GetItemKey(i)));
  target->AddString("Hide", TabViewKeyList(hidden));
  target->AddString("Sequence", TabViewKeyList(sequence));
  target->AddInteger("SelectedItem", m_wndTab.GetCurSel());
  return 1;
}

LRESULT CVeskTabView::OnLoadSetting(WPARAM, LPARAM lParam) {
  auto* source = reinterpret_cast<CVeskSerializableMap*>(lParam);
  if (!source) return 0;
  m_wndTab.EnableShowStatus(FALSE);
  const int count = m_wndTab.GetViewCountFormViewControl();
  for (int i = 0; i < count; ++i) {
    const int key = 42769 + i;
    VeskNestedViewSetting::LoadChild(m_wndTab.GetViewFormViewControl(key), *source);
  }
  m_wndTab.EnableShowStatus(TRUE);

  if (source->IsExist("Hide") && source->IsExist("Sequence")) {
    const std::vector<long> hidden = TabViewReadKeys(source->QueryString("Hide"));
    for (int position = m_wndTab.GetItemCount() - 1; position >= 0; --position) {
      const long key = m_wndTab.GetItemKey(position);
      bool hide = false;
      for (long h : hidden) hide = hide || h == key;
      if (!hide) continue;
      m_wndTab.RemoveItem(position);
      m_wndTab.SetCurSel(0);
      m_wndTab.MoveViewToClienRect(0);
    }
    std::vector<long> kept;
    for (long key : TabViewReadKeys(source->QueryString("Sequence")))
      if (m_wndTab.GetItemIndex(key) != -1) kept.push_back(key);
    m_wndTab.EnableShowStatus(FALSE);
    for (size_t j = 0; j < kept.size(); ++j) {
      const int d = m_wndTab.GetItemIndex(kept[j]);
      if (d != static_cast<int>(j)) m_wndTab.SwapItem(static_cast<int>(j), d);
    }
    m_wndTab.EnableShowStatus(TRUE);
  }
  int selected = source->QueryInteger("SelectedItem", 0);
  if (selected >= m_wndTab.GetItemCount() || selected < 0) selected = 0;
  m_wndTab.SetCurSel(selected);
  m_wndTab.MoveViewToClienRect(selected);
  SettingLoaded(static_cast<unsigned>(selected));
  return 1;
}

LRESULT CVeskTabView::OnVeskSetSysFont(WPARAM wParam, LPARAM lParam) {
  return m_wndTab.SendMessage(WM_SETFONT, wParam, lParam);
}

LRESULT CVeskTabView::OnVeskProcessCommandDialog(WPARAM wParam, LPARAM lParam) {
  CView* view = SelectedView();
  return view && view->GetSafeHwnd() ? view->SendMessage(WM_VESK_PROCESS_COMMAND_DIALOG, wParam, lParam) : 0;
}

LRESULT CVeskTabView::OnVeskQueryDataUpdateHintState(WPARAM wParam, LPARAM lParam) {
  CFrameWnd* frame = GetParentFrame();
  return frame ? frame->SendMessage(WM_VESK_QUERY_DATA_UPDATE_HINT_STATE, wParam, lParam) : 0;
}

LRESULT CVeskTabView::OnVeskNotifyDataUpdateHintChanged(WPARAM, LPARAM) { return 0; }

LRESULT CVeskTabView::OnIsChildModule(WPARAM wParam, LPARAM lParam) {
  m_bChildModule = TRUE;
  m_wndTab.SendMessageToAllView(WM_VESK_IS_CHILD_MODULE, wParam, lParam);
  return 1;
}

void CVeskTabView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  if (CView* view = SelectedView()) view->SetFocus();
}

BOOL CVeskTabView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN && m_wndTab.GetSafeHwnd()) {
    CRect strip;
    m_wndTab.GetWindowRect(&strip);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (strip.PtInRect(cursor)) return CView::PreTranslateMessage(pMsg);
  }
  if (CView* view = SelectedView(); view && view->PreTranslateMessage(pMsg)) return TRUE;
  return CView::PreTranslateMessage(pMsg);
}

void CVeskTabView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  if (bActivate) {
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    return;
  }
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this, TRUE);
}
