#include "VeskDataMsgHandler.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"
#include "DateTimeTextFormat.h"
#include "IVeskDataHandler.h"
#include "StartedFlag.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

using VeskDataGroup::CBaseData;
using VeskDataGroup::EDataGroupType;

std::atomic<HWND> CVeskDataMsgHandler::sm_hNotify{nullptr};

namespace {
constexpr uint32_t kNoMsgCommodityID = 0xFFFFFFFFu;

bool IsExGroup(EDataGroupType group) {
  return group == VeskDataGroup::eMarketEntrustFullData || group == VeskDataGroup::eMarketEntrustCommonData;
}
bool IsValidGroup(int group) { return group >= 0 && group < VeskDataGroup::eDataGroupCount; }
unsigned HandleValue(HWND window) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)); }
}  // namespace

// ---- notification window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVeskDataMsgHandlerNotifyWnd, CWnd)
ON_MESSAGE(WM_VESK_DATA_ARRIVED, OnVeskDataArrived)
ON_MESSAGE(WM_VESK_FORWARD_TO_MAIN, OnForwardToMain)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CVeskDataMsgHandlerNotifyWnd::CreateSink() {
  return CreateEx(0, AfxRegisterWndClass(0), "CVeskDataMsgHandler::CVeskDataMsgHandlerNotifyWnd Notify Sink", 0, 0, 0,
                  0, 0, nullptr, nullptr);
}

LRESULT CVeskDataMsgHandlerNotifyWnd::OnVeskDataArrived(WPARAM wParam, LPARAM lParam) {
  if (m_pOwner) m_pOwner->DataIn_(static_cast<uint32_t>(wParam), lParam);
  return 0;
}

LRESULT CVeskDataMsgHandlerNotifyWnd::OnForwardToMain(WPARAM wParam, LPARAM lParam) {
  return m_pOwner ? m_pOwner->ForwardToMain(static_cast<UINT>(wParam), lParam) : 1;
}

void CVeskDataMsgHandlerNotifyWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == m_nTimerID && m_nTimerID != 0) {
    if (m_pOwner) m_pOwner->OnDelayTimer();
    return;
  }
  Default();
}

void CVeskDataMsgHandlerNotifyWnd::OnDestroy() {
  if (m_nTimerID) {
    KillTimer(m_nTimerID);
    m_nTimerID = 0;
  }
  CWnd::OnDestroy();
}

// ---- life cycle ----------------------------------------------------------------------------------------

CVeskDataMsgHandler::CVeskDataMsgHandler() = default;

CVeskDataMsgHandler::~CVeskDataMsgHandler() {
  if (m_bStarted) {
    Clear();
    m_bStarted = FALSE;
  }
  if (m_bInitialized) Finalize();
  if (m_pNotifyWnd) {  // a window left over from a failed Initialize
    HWND expected = m_pNotifyWnd->GetSafeHwnd();
    sm_hNotify.compare_exchange_strong(expected, nullptr);
    m_pNotifyWnd->DestroyWindow();
    delete m_pNotifyWnd;
    m_pNotifyWnd = nullptr;
  }
}

int CVeskDataMsgHandler::Initialize(int cacheTimeMs) {
  if (m_bInitialized) return 0;
  if (!m_pNotifyWnd) {
    m_pNotifyWnd = new CVeskDataMsgHandlerNotifyWnd(this);
    if (!m_pNotifyWnd->CreateSink()) {
      delete m_pNotifyWnd;
      m_pNotifyWnd = nullptr;
      return 0;
    }
  }
  sm_hNotify.store(m_pNotifyWnd->GetSafeHwnd(), std::memory_order_release);
  m_nCacheTime = cacheTimeMs <= 0 ? 0 : std::max(cacheTimeMs, 1000);
  m_nDestroyHook = Platform::AddWindowDestroyedCallback(&CVeskDataMsgHandler::OnWindowDestroyed, this);
  m_bInitialized = TRUE;
  return 1;
}

int CVeskDataMsgHandler::Finalize() {
  if (!m_bInitialized || m_bStarted) return 0;
  Platform::RemoveWindowDestroyedCallback(m_nDestroyHook);
  m_nDestroyHook = 0;
  if (m_pNotifyWnd) {
    HWND expected = m_pNotifyWnd->GetSafeHwnd();
    sm_hNotify.compare_exchange_strong(expected, nullptr);
    m_pNotifyWnd->DestroyWindow();
    delete m_pNotifyWnd;
    m_pNotifyWnd = nullptr;
  }
  m_bInitialized = FALSE;
  return 1;
}

int CVeskDataMsgHandler::Start() { return m_bInitialized ? RaiseStartedFlag(m_bStarted) : 0; }

int CVeskDataMsgHandler::Stop() {
  if (!m_bStarted) return 0;
  if (m_bInitialized) Clear();
  m_bStarted = FALSE;
  return 1;
}

void CVeskDataMsgHandler::Clear() {
  if (m_bDelayedRelease) FlushDelayedRelease();
  if (!m_mapTrigger.empty()) {
    for (const auto& [window, name] : m_mapWindowName)
      MDLIB_TRACE("CVeskDataMsgHandler::Clear", " Window(0x%08x) ClassName(%s) forgot to perform UnregisterTrigger\n",
                  HandleValue(window), static_cast<const char*>(name.name));
  }
  m_mapWindowName.clear();
  m_mapTrigger.clear();
  for (auto& row : m_msgTypes)
    for (auto& list : row) list.clear();
  for (auto& set : m_sysEvents) set.clear();
  m_streams.Clear();
  m_bDispatching = FALSE;
}

// ---- triggers -----------------------------------------------------------------------------------------

void CVeskDataMsgHandler::RememberWindowName(HWND window) {
  SWindowName& entry = m_mapWindowName[window];
  if (entry.count++ == 0) {
    char name[256] = {};
    ::GetClassName(window, name, sizeof(name));
    entry.name = name;
  }
}

void CVeskDataMsgHandler::ForgetWindowName(HWND window) {
  auto it = m_mapWindowName.find(window);
  if (it != m_mapWindowName.end() && --it->second.count <= 0) m_mapWindowName.erase(it);
}

void CVeskDataMsgHandler::ClearCurrentIf(uint32_t commodityId, EDataGroupType group) {
  if (m_nCurrentID == commodityId && m_nCurrentGroup == group) {
    m_nCurrentID = kNoMsgCommodityID;
    m_nCurrentGroup = VeskDataGroup::eDataGroupCount;
    m_pCurrentData = nullptr;
  }
}

void CVeskDataMsgHandler::ReleaseRecord(uint32_t commodityId, EDataGroupType group) {
  CVeskCommodity* commodity = m_pRepository ? m_pRepository->FindCommodity(commodityId) : nullptr;
  if (!commodity) return;
  if (group == VeskDataGroup::eCommodityWarningData) {
    if (IVeskDataHandler* handler = DataHandler()) {
      handler->SetCommodityProperty(commodityId, -1, eCPPauseTrade);
      for (ECommodityProperty p : {eCPExtendTrade, eCPFutureContractState, eCPPriceControlState, eCPDpbExpandType,
                                   eCPDpbUpRange, eCPDpbDNRange})
        handler->SetCommodityProperty(commodityId, 0, p);
    }
  }
  ClearCurrentIf(commodityId, group);
  commodity->DestroyData(group);
}

void CVeskDataMsgHandler::RemoveGroupEntry(uint32_t commodityId, EDataGroupType group) {
  auto it = m_mapTrigger.find(commodityId);
  if (it == m_mapTrigger.end()) return;
  it->second.groups.erase(group);
  if (it->second.groups.empty()) m_mapTrigger.erase(it);
}

void CVeskDataMsgHandler::CancelAndRelease(uint32_t commodityId, EDataGroupType group, bool cancel) {
  RemoveGroupEntry(commodityId, group);
  if (cancel)
    if (IVeskDataHandler* handler = DataHandler()) handler->CancelSubscribe(commodityId, group);
  ReleaseRecord(commodityId, group);
}

int CVeskDataMsgHandler::Register(HWND window, uint32_t commodityId, EDataGroupType group, int kind, int extra) {
  if (commodityId == kNoMsgCommodityID || m_bDispatching || !window || !IsValidGroup(group)) return 0;
  if (group == VeskDataGroup::eMarketEntrustFullData) {
    auto it = m_mapTrigger.find(commodityId);
    if (it != m_mapTrigger.end() && it->second.groups.count(group)) {
      for (const SRegistration& reg : it->second.groups[group].regs) ForgetWindowName(reg.hwnd);
      ClearCurrentIf(commodityId, group);
      CancelAndRelease(commodityId, group, true);
    }
  }
  CVeskCommodity* commodity = m_pRepository ? m_pRepository->FindCommodity(commodityId) : nullptr;
  if (!commodity || (!commodity->ExistData(group) && !commodity->CreateData(group))) return 0;
  auto commodityIt = m_mapTrigger.try_emplace(commodityId).first;
  bool subscribe = false;
  auto groupIt = commodityIt->second.groups.find(group);
  if (groupIt == commodityIt->second.groups.end()) {
    groupIt = commodityIt->second.groups.emplace(group, SGroupEntry{}).first;
    subscribe = true;
  } else {
    if (group == VeskDataGroup::eMarketEntrustCommonData) subscribe = true;
    if (groupIt->second.arrived) {
      const LPARAM param = MakeDataTriggerParam(group, 0xFFFFFF);
      // Served like a dispatch, so the window reads the record and cannot change the tables meanwhile.
      m_bDispatching = TRUE;
      ::SendMessage(window, kind == eQuery ? WM_VESK_QUERY_ANSWER : WM_VESK_DATA_TRIGGER, commodityId, param);
      m_bDispatching = FALSE;
      if (kind == eQuery) return 1;
    }
  }
  std::vector<SRegistration>& regs = groupIt->second.regs;
  auto pos = std::lower_bound(regs.begin(), regs.end(), window,
                              [](const SRegistration& r, HWND w) { return r.hwnd < w; });
  if (pos != regs.end() && pos->hwnd == window) return 1;
  regs.insert(pos, SRegistration{window, kind});
  RememberWindowName(window);
  if (subscribe) {
    if (IVeskDataHandler* handler = DataHandler()) {
      if (IsExGroup(group))
        handler->AddSubscribeEx(commodityId, group, extra);
      else
        handler->AddSubscribe(commodityId, group);
    }
  }
  return 1;
}

int CVeskDataMsgHandler::Unregister(HWND window, uint32_t commodityId, EDataGroupType group, int extra) {
  if (m_bDispatching || commodityId == kNoMsgCommodityID) return 0;
  CVeskCommodity* commodity = m_pRepository ? m_pRepository->FindCommodity(commodityId) : nullptr;
  if (!commodity) return 0;
  const bool delayed = m_bDelayedRelease && commodity->GetType() != eMarketGFT;
  auto commodityIt = m_mapTrigger.find(commodityId);
  if (commodityIt == m_mapTrigger.end()) return 0;
  auto groupIt = commodityIt->second.groups.find(group);
  if (groupIt == commodityIt->second.groups.end()) return 0;
  IVeskDataHandler* handler = DataHandler();
  std::vector<SRegistration>& regs = groupIt->second.regs;
  auto pos = std::lower_bound(regs.begin(), regs.end(), window,
                              [](const SRegistration& r, HWND w) { return r.hwnd < w; });
  const bool found = pos != regs.end() && pos->hwnd == window;
  if (IsExGroup(group) && handler) handler->CancelSubscribeEx(commodityId, group, extra);
  if (!found) return 0;
  regs.erase(pos);
  ForgetWindowName(window);
  if (delayed) {
    if (m_delayQueue.empty() && m_nCacheTime && m_pNotifyWnd && m_pNotifyWnd->m_nTimerID == 0)
      m_pNotifyWnd->m_nTimerID = m_pNotifyWnd->SetTimer(kDelayTimerID, static_cast<UINT>(m_nCacheTime));
    m_delayQueue.push_back(SDelayEntry{GetTickCount(), commodityId, group});
    return 1;
  }
  if (!regs.empty()) return 1;
  CancelAndRelease(commodityId, group, group != VeskDataGroup::eMarketEntrustFullData);
  return 1;
}

// A window's registrations go with it. Only the handler's own thread may touch its tables; a
// window of another thread, or one destroyed inside a dispatch, is dropped at the next send.
void CVeskDataMsgHandler::OnWindowDestroyed(HWND window, void* context) {
  auto* self = static_cast<CVeskDataMsgHandler*>(context);
  HWND notify = self->m_pNotifyWnd ? self->m_pNotifyWnd->GetSafeHwnd() : nullptr;
  if (!notify || window == notify) return;
  if (::GetWindowThreadProcessId(notify, nullptr) != ::GetCurrentThreadId()) return;
  self->RemoveWindow(window, true);
}

void CVeskDataMsgHandler::RemoveWindow(HWND window, bool logForgotten) {
  if (m_bDispatching || !window) return;
  std::vector<std::pair<uint32_t, EDataGroupType>> emptied;
  for (auto& [id, entry] : m_mapTrigger) {
    for (auto& [group, groupEntry] : entry.groups) {
      auto& regs = groupEntry.regs;
      auto pos = std::lower_bound(regs.begin(), regs.end(), window,
                                  [](const SRegistration& r, HWND w) { return r.hwnd < w; });
      if (pos == regs.end() || pos->hwnd != window) continue;
      if (logForgotten) {
        auto name = m_mapWindowName.find(window);
        CVeskCommodity* commodity = m_pRepository ? m_pRepository->FindCommodity(id) : nullptr;
        MDLIB_TRACE("CVeskDataMsgHandler::RemoveWindow",
                    " strSymbol(%s) Group(%d)Window(0x%08x) ClassName(%s) forgot to perform UnregisterTrigger\n",
                    commodity ? commodity->GetSymbol() : "", static_cast<int>(group), HandleValue(window),
                    name != m_mapWindowName.end() ? static_cast<const char*>(name->second.name) : "");
      }
      regs.erase(pos);
      ForgetWindowName(window);
      if (regs.empty()) emptied.emplace_back(id, static_cast<EDataGroupType>(group));
    }
  }
  for (auto [id, group] : emptied) {
    if (m_bDelayedRelease) {
      // Released when due, as an unregistration would be.
      if (m_delayQueue.empty() && m_nCacheTime && m_pNotifyWnd && m_pNotifyWnd->m_nTimerID == 0)
        m_pNotifyWnd->m_nTimerID = m_pNotifyWnd->SetTimer(kDelayTimerID, static_cast<UINT>(m_nCacheTime));
      m_delayQueue.push_back(SDelayEntry{GetTickCount(), id, group});
    } else {
      CancelAndRelease(id, group, group != VeskDataGroup::eMarketEntrustFullData);
    }
  }
  for (auto& row : m_msgTypes)
    for (auto& list : row) list.erase(std::remove(list.begin(), list.end(), window), list.end());
  for (auto& set : m_sysEvents) set.erase(window);
  // A destroyed window was the last one of a side-session key: the session cancels it as it
  // would at the window's own unregistration.
  std::vector<std::pair<EVeskStream, std::string>> emptiedStreams;
  m_streams.RemoveWindow(window, &emptiedStreams);
  IVeskDataHandler* handler = emptiedStreams.empty() ? nullptr : VeskDataLib::GetMDLibDataHandler();
  for (const auto& [stream, key] : emptiedStreams) {
    if (!handler) break;
    const uint32_t number = static_cast<uint32_t>(std::strtoul(key.c_str(), nullptr, 10));
    if (stream == eStreamStockNews) handler->StockNewsWindowChanged(number, false);
    else if (stream == eStreamStockNewsContent) handler->StockNewsContentWindowChanged(key.c_str(), false);
  }
}

CBaseData* CVeskDataMsgHandler::GetCommodityGroupData(uint32_t commodityId, EDataGroupType group) const {
  if (commodityId == m_nCurrentID && group == m_nCurrentGroup) return m_pCurrentData;
  if (!IsValidGroup(group) || !m_pRepository) return nullptr;
  CVeskCommodity* commodity = m_pRepository->FindCommodity(commodityId);
  return commodity ? commodity->GetData(group) : nullptr;
}

size_t CVeskDataMsgHandler::GetRegistrationCount(uint32_t commodityId, EDataGroupType group) const {
  auto it = m_mapTrigger.find(commodityId);
  if (it == m_mapTrigger.end()) return 0;
  auto g = it->second.groups.find(group);
  return g == it->second.groups.end() ? 0 : g->second.regs.size();
}

void CVeskDataMsgHandler::DataIn_(uint32_t commodityId, LPARAM lParam) {
  if (m_bDispatching) {
    // A window's handler pumped messages during a dispatch: serve this update after it.
    if (m_pNotifyWnd) m_pNotifyWnd->PostMessage(WM_VESK_DATA_ARRIVED, commodityId, lParam);
    return;
  }
  const EDataGroupType group = static_cast<EDataGroupType>(DataTriggerGroup(lParam));
  CBaseData* record = GetCommodityGroupData(commodityId, group);
  if (!record) return;
  auto commodityIt = m_mapTrigger.find(commodityId);
  if (commodityIt == m_mapTrigger.end()) return;
  auto groupIt = commodityIt->second.groups.find(group);
  if (groupIt == commodityIt->second.groups.end()) return;
  SGroupEntry& entry = groupIt->second;
  entry.arrived = 1;
  m_bDispatching = TRUE;
  m_nCurrentID = commodityId;
  m_nCurrentGroup = group;
  m_pCurrentData = record;
  bool drop = false;
  // The tables are read-only while the windows are served, so the entry stays put.
  for (SRegistration& reg : entry.regs) {
    if (::IsWindow(reg.hwnd)) {
      ::SendMessage(reg.hwnd, reg.kind == eQuery ? WM_VESK_QUERY_ANSWER : WM_VESK_DATA_TRIGGER, commodityId, lParam);
      if (reg.kind == eQuery) {
        ForgetWindowName(reg.hwnd);
        reg.hwnd = nullptr;
        drop = true;
      }
    } else {
      auto name = m_mapWindowName.find(reg.hwnd);
      if (name != m_mapWindowName.end()) {
        CVeskCommodity* commodity = m_pRepository ? m_pRepository->FindCommodity(commodityId) : nullptr;
        MDLIB_TRACE("CVeskDataMsgHandler::DataIn_",
                    " strSymbol(%s) Group(%d)Window(0x%08x) ClassName(%s) forgot to perform UnregisterTrigger\n",
                    commodity ? commodity->GetSymbol() : "", static_cast<int>(group), HandleValue(reg.hwnd),
                    static_cast<const char*>(name->second.name));
      }
      ForgetWindowName(reg.hwnd);
      // A destroyed window never comes back (handles are not reused): drop it.
      reg.hwnd = nullptr;
      drop = true;
    }
  }
  m_nCurrentID = kNoMsgCommodityID;
  m_nCurrentGroup = VeskDataGroup::eDataGroupCount;
  m_pCurrentData = nullptr;
  m_bDispatching = FALSE;
  if (drop)
    entry.regs.erase(std::remove_if(entry.regs.begin(), entry.regs.end(),
                                    [](const SRegistration& r) { return r.hwnd == nullptr; }),
                     entry.regs.end());
  if (entry.regs.empty()) CancelAndRelease(commodityId, group, true);
}

// ---- delayed release ---------------------------------------------------------------------------------

void CVeskDataMsgHandler::ReleaseDueEntries(bool all) {
  if (m_bDispatching) return;
  const uint32_t now = GetTickCount();
  while (!m_delayQueue.empty()) {
    const SDelayEntry front = m_delayQueue.front();
    if (!all && now - front.tick < static_cast<uint32_t>(m_nCacheTime)) break;
    m_delayQueue.pop_front();
    auto commodityIt = m_mapTrigger.find(front.commodityId);
    if (commodityIt == m_mapTrigger.end()) continue;
    auto groupIt = commodityIt->second.groups.find(front.group);
    if (groupIt == commodityIt->second.groups.end()) continue;
    ClearCurrentIf(front.commodityId, front.group);
    if (groupIt->second.regs.empty()) CancelAndRelease(front.commodityId, front.group, true);
  }
}

void CVeskDataMsgHandler::FlushDelayedRelease() { ReleaseDueEntries(true); }

void CVeskDataMsgHandler::OnDelayTimer() {
  ReleaseDueEntries(false);
  if (m_delayQueue.empty() && m_pNotifyWnd && m_pNotifyWnd->m_nTimerID) {
    m_pNotifyWnd->KillTimer(m_pNotifyWnd->m_nTimerID);
    m_pNotifyWnd->m_nTimerID = 0;
  }
}

// ---- push time, system events and message types ---------------------------------------------------------

LONG CVeskDataMsgHandler::GetPushTime() {
  const LONG pushTime = m_nPushTime.load();
  if (pushTime < 0)
    if (IVeskDataHandler* handler = DataHandler()) return handler->GetPushTime();
  return pushTime;
}

LONG CVeskDataMsgHandler::GetPushMinute() {
  if (m_nPushMinute < 0) {
    const LONG push = GetPushTime();
    if (push < 0) return push;
    BYTE hour, minute, second;
    VeskUtility::TimeToByte(push, hour, minute, second);
    VeskUtility::ByteToTime(m_nPushMinute, hour, minute, 0);
  }
  return m_nPushMinute;
}

int CVeskDataMsgHandler::RegisterSysEvent(HWND window, int event) {
  if (event < 1 || event > 18 || !window) return 0;
  if (!m_sysEvents[event].insert(window).second) return 0;
  if (event == m_nConnectionState)
    ::SendMessage(window, WM_VESK_SYS_EVENT, event, 0);
  else if (event == 1)
    ::SendMessage(window, WM_VESK_SYS_EVENT, 1, GetPushTime());
  else if (event == 2)
    ::SendMessage(window, WM_VESK_SYS_EVENT, 2, GetPushMinute());
  return 1;
}

int CVeskDataMsgHandler::UnregisterSysEvent(HWND window, int event) {
  if (event < 1 || event > 18) return 0;
  return m_sysEvents[event].erase(window) ? 1 : 0;
}

int CVeskDataMsgHandler::RegisterMsgType(HWND window, int kind, int type) {
  if (kind < 1 || kind > 6 || type < 1 || type > 6 || !window) return 0;
  std::vector<HWND>& list = m_msgTypes[kind][type];
  if (list.empty()) {
    if (IVeskDataHandler* handler = DataHandler()) handler->AddMsgTypeSubscribe(kind, type);
  } else if (std::find(list.begin(), list.end(), window) != list.end()) {
    return 0;
  }
  list.push_back(window);
  return 1;
}

int CVeskDataMsgHandler::UnregisterMsgType(HWND window, int kind, int type) {
  if (kind < 1 || kind > 6 || type < 1 || type > 6) return 0;
  std::vector<HWND>& list = m_msgTypes[kind][type];
  auto it = std::find(list.begin(), list.end(), window);
  if (it == list.end()) return 0;
  list.erase(it);
  if (list.empty())
    if (IVeskDataHandler* handler = DataHandler()) handler->CancelMsgTypeSubscribe(kind, type);
  return 1;
}

void CVeskDataMsgHandler::PostToMain(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) ::PostMessage(main->GetSafeHwnd(), message, wParam, lParam);
}

int CVeskDataMsgHandler::PostSystemEvent(int event, int value) {
  switch (event) {
    case 1:
      m_nPushTime = value;
      CommodityHelper::SetCurrentMarketTime(value);
      return 0;
    case 2:
    case 3:
    case 4:
    case 5:
      return 0;
    case 6:
    case 7:
    case 8:
      m_nConnectionState = event;
      m_nConnectionValue = value;
      return 0;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: {
      m_nConnectionState = event;
      m_nConnectionValue = value;
      static const UINT kMessages[] = {WM_VESK_RESTART_REQUEST, WM_VESK_RECONNECT,     WM_VESK_RECONNECT,
                                       WM_VESK_REGET_MARKET_DATA, WM_VESK_CLEAR_INT_DATA, WM_VESK_OTR_NEW_DAY};
      const uint32_t v = static_cast<uint32_t>(value);
      if (event == 12)
        PostToMain(WM_VESK_REGET_MARKET_DATA, v & 0xFFFF, static_cast<LPARAM>(v >> 16));
      else
        PostToMain(kMessages[event - 9], static_cast<WPARAM>(static_cast<LONG_PTR>(value)), 0);
      return 1;
    }
    case 16:
      PostToMain(WM_VESK_LOGIN_REPLACED, 0, 0);
      return 1;
    case 17:
      PostToMain(WM_VESK_PROFILE_FAILED, 0, 0);
      return 1;
    case 18:
      PostToMain(WM_VESK_PANEL_TABLE_CHANGED, 0, 0);
      return 1;
    default:
      return 1;
  }
}

int CVeskDataMsgHandler::BroadcastSysEvent(int event, int value) {
  if (event < 1 || event > 18) return 1;
  std::set<HWND>& set = m_sysEvents[event];
  if (set.empty()) return 1;
  // A copy, so a receiver may unregister while it handles the event.
  const std::vector<HWND> windows(set.begin(), set.end());
  for (HWND w : windows) {
    if (::IsWindow(w))
      ::SendMessage(w, WM_VESK_SYS_EVENT, event, value);
    else
      set.erase(w);
  }
  return 1;
}

int CVeskDataMsgHandler::BroadcastMsgIn(int kind, int type, LPARAM value) {
  if (kind < 1 || kind > 6 || type < 1 || type > 6) return 0;
  const std::vector<HWND> windows = m_msgTypes[kind][type];
  for (HWND w : windows) ::SendMessage(w, WM_VESK_MSG_IN, static_cast<WPARAM>(type) << 16 | static_cast<WPARAM>(kind), value);
  return 1;
}

int CVeskDataMsgHandler::SendNewsDetail(const std::vector<HWND>& windows, int kind, int serialNo, const char* text) {
  const WPARAM wParam = static_cast<WPARAM>(static_cast<uint32_t>(serialNo) * 65536u + static_cast<uint32_t>(kind));
  for (HWND w : windows)
    if (::IsWindow(w)) ::SendMessage(w, WM_VESK_NEWS_DETAIL_IN, wParam, reinterpret_cast<LPARAM>(text));
  return 1;
}

int CVeskDataMsgHandler::ForwardToMain(UINT message, LPARAM value) {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) ::SendMessage(main->GetSafeHwnd(), message, 0, value);
  return 1;
}

void CVeskDataMsgHandler::RequestsOf(HWND window, WindowRequests& out) const {
  for (const auto& [id, commodity] : m_mapTrigger)
    for (const auto& [group, entry] : commodity.groups)
      for (const SRegistration& reg : entry.regs)
        if (reg.hwnd == window)
          out.push_back({(reg.kind == eQuery ? "query " : "trigger ") + std::to_string(id) + " group " + std::to_string(group),
                         static_cast<UINT>(reg.kind == eQuery ? WM_VESK_QUERY_ANSWER : WM_VESK_DATA_TRIGGER)});
  for (const auto& [stream, key] : m_streams.KeysOf(window))
    out.push_back({"stream " + std::to_string(stream) + " " + key, CVeskStreamRegistry::StreamMessage(stream)});
}
