#include "services/CCommodityCDP.h"

#include <algorithm>

#include "PSC/PSCCommodityCDPHandle.h"
#include "services/ServiceAnswerSink.h"

// The service's sink for the handle's answers.
class CCommodityCDPNotifyWnd : public CServiceAnswerSink<CCommodityCDP, PSC::SCDPAnswer> {
 public:
  explicit CCommodityCDPNotifyWnd(CCommodityCDP* owner)
      : CServiceAnswerSink(owner, "CCommodityCDP::CNotifyWnd Notification Sink") {}
};

CCommodityCDP::CCommodityCDP() = default;

CCommodityCDP::~CCommodityCDP() {
  if (m_bStarted) Stop();
  if (m_bInitialized) Finalize();
}

int CCommodityCDP::Initialize() {
  if (m_bInitialized) return 0;
  if (!MakeAnswerSinkAndHandle(this, m_pWnd, m_pHandle)) return 0;
  m_bInitialized = TRUE;
  return 1;
}

int CCommodityCDP::Start() {
  if (!m_bInitialized || m_bStarted || !m_pHandle->Start()) return 0;
  m_bStarted = TRUE;
  return 1;
}

int CCommodityCDP::Stop() {
  if (!m_bInitialized || !m_bStarted) return 0;
  for (auto& entry : m_registrations) m_pHandle->CancelQuery(entry.first);
  m_registrations.clear();
  m_pHandle->Stop();
  m_bStarted = FALSE;
  return 1;
}

int CCommodityCDP::Finalize() {
  if (!m_bInitialized) return 0;
  CleanCDPCatchData();
  m_pHandle->Finalize();
  m_pHandle.reset();
  m_pWnd.reset();
  m_bInitialized = FALSE;
  return 1;
}

void CCommodityCDP::CleanCDPCatchData() { m_cache.clear(); }

int CCommodityCDP::Register(uint32_t commodityId, HWND window, UINT message) {
  if (!m_bStarted || commodityId == 0xFFFFFFFFu || !::IsWindow(window) || message == 0) return 0;
  auto found = m_registrations.find(commodityId);
  if (found != m_registrations.end()) {
    auto& windows = found->second.windows;
    for (const auto& pair : windows)
      if (pair.first == window && pair.second == message) return 0;
    windows.emplace_back(window, message);
    ::SendMessage(window, message, 0, reinterpret_cast<LPARAM>(found->second.data.get()));
    return 1;
  }
  for (const SCached& cached : m_cache) {
    if (cached.commodityId != commodityId) continue;
    ::SendMessage(window, message, 0, reinterpret_cast<LPARAM>(cached.data.get()));
    return 1;
  }
  SEntry entry;
  entry.data = NewData();
  entry.data->SetRegisterCommodityID(commodityId);
  entry.windows.emplace_back(window, message);
  m_registrations.emplace(commodityId, std::move(entry));
  if (m_pHandle->Query(commodityId)) return 1;
  m_registrations.erase(commodityId);
  return 0;
}

int CCommodityCDP::Unregister(uint32_t commodityId, HWND window, UINT message) {
  if (!m_bStarted) return 0;
  auto found = m_registrations.find(commodityId);
  if (found == m_registrations.end()) return 0;
  auto& windows = found->second.windows;
  auto pair = std::find(windows.begin(), windows.end(), std::make_pair(window, message));
  if (pair == windows.end()) return 0;
  windows.erase(pair);
  if (!windows.empty()) return 1;
  if (!m_pHandle->CancelQuery(commodityId)) return 0;
  m_registrations.erase(found);
  return 1;
}

void CCommodityCDP::OnAnswer(const PSC::SCDPAnswer& answer) {
  auto found = m_registrations.find(answer.commodityId);
  if (found == m_registrations.end() || !found->second.data) return;
  CCommodityCDPData& data = *found->second.data;
  const _StCDPData values{answer.values[0], answer.values[1], answer.values[2], answer.values[3]};
  data.SetCDPResponse(values);
  data.SetResult(answer.result);
  if (answer.commodityId != 0xFFFFFFFFu) data.SetRegisterCommodityID(answer.commodityId);
  const bool cached = std::any_of(m_cache.begin(), m_cache.end(),
                                  [&](const SCached& c) { return c.commodityId == answer.commodityId; });
  if (!cached) {
    if (m_cache.size() >= kCacheSize) {
      // The oldest entry nobody is registered for makes room; none: the cache grows.
      auto old = std::find_if(m_cache.begin(), m_cache.end(),
                              [&](const SCached& c) { return !m_registrations.count(c.commodityId); });
      if (old != m_cache.end()) m_cache.erase(old);
    }
    SCached copy{NewData(), answer.commodityId};
    copy.data->SetCDPResponse(values);
    copy.data->SetResult(answer.result);
    copy.data->SetRegisterCommodityID(answer.commodityId);
    m_cache.push_back(std::move(copy));
  }
  const auto windows = found->second.windows;  // a window may unregister inside its handler
  for (const auto& pair : windows)
    ::SendMessage(pair.first, pair.second, 0, reinterpret_cast<LPARAM>(found->second.data.get()));
}

void CCommodityCDP::RequestsOf(HWND window, WindowRequests& out) const {
  for (const auto& [id, entry] : m_registrations)
    for (const auto& [w, message] : entry.windows)
      if (w == window) out.push_back({"cdp " + std::to_string(id), message});
}
