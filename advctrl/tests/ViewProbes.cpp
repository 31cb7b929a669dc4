#include "ViewProbes.h"

#include "CVeskSerializableMap.h"
#include "VeskViewMessages.h"

IMPLEMENT_DYNAMIC(ViewProbe, CView)
IMPLEMENT_DYNCREATE(ProbeViewA, ViewProbe)
IMPLEMENT_DYNCREATE(ProbeViewB, ViewProbe)
IMPLEMENT_DYNCREATE(ProbeViewC, ViewProbe)

BEGIN_MESSAGE_MAP(ViewProbe, CView)
  ON_MESSAGE(WM_VESK_RECV_MODULE_EVENT, OnProbeMessage)
  ON_MESSAGE(WM_VESK_IS_CHILD_MODULE, OnProbeMessage)
  ON_MESSAGE(7224, OnProbeMessage)  // a web view's go-navigate notice
  ON_MESSAGE(WM_VESK_SAVE_SETTING, OnProbeSave)
  ON_MESSAGE(WM_VESK_LOAD_SETTING, OnProbeLoad)
  ON_MESSAGE(WM_VESK_PROCESS_COMMAND_DIALOG, OnProbeCommand)
  ON_MESSAGE(WM_VESK_REPAINT_STATUS_BAR, OnProbePanes)
END_MESSAGE_MAP()

std::vector<ViewProbe::Received>& ViewProbe::Log() {
  static std::vector<Received> log;
  return log;
}

int ViewProbe::CountOf(HWND view, UINT message) {
  int n = 0;
  for (const auto& r : Log()) n += r.view == view && r.message == message;
  return n;
}

LRESULT ViewProbe::OnProbeMessage(WPARAM wParam, LPARAM lParam) {
  const MSG* msg = GetCurrentMessage();
  Log().push_back({m_hWnd, msg ? msg->message : 0u, wParam, lParam});
  return 1;
}

LRESULT ViewProbe::OnProbeSave(WPARAM wParam, LPARAM lParam) {
  Log().push_back({m_hWnd, WM_VESK_SAVE_SETTING, wParam, lParam});
  auto* map = reinterpret_cast<CVeskSerializableMap*>(lParam);
  if (map) map->AddInteger("value", m_setting);
  return 1;
}

LRESULT ViewProbe::OnProbeLoad(WPARAM wParam, LPARAM lParam) {
  Log().push_back({m_hWnd, WM_VESK_LOAD_SETTING, wParam, lParam});
  auto* map = reinterpret_cast<CVeskSerializableMap*>(lParam);
  ++m_loads;
  m_loaded = map ? map->QueryInteger("value", -1) : -2;
  return 1;
}

LRESULT ViewProbe::OnProbeCommand(WPARAM wParam, LPARAM lParam) {
  Log().push_back({m_hWnd, WM_VESK_PROCESS_COMMAND_DIALOG, wParam, lParam});
  return m_commandAnswer;
}

LRESULT ViewProbe::OnProbePanes(WPARAM wParam, LPARAM lParam) {
  const auto* lefts = reinterpret_cast<const int32_t*>(lParam);
  m_paneLefts.assign(lefts, lefts + wParam);
  return 1;
}
