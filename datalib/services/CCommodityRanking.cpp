#include "services/CCommodityRanking.h"

#include <algorithm>

#include "PSC/PSCCommodityRankingHandle.h"
#include "services/ServiceAnswerSink.h"

// The service's sink for the handle's answers.
class CCommodityRankingNotifyWnd : public CServiceAnswerSink<CCommodityRanking, PSC::SRankingAnswer> {
 public:
  explicit CCommodityRankingNotifyWnd(CCommodityRanking* owner)
      : CServiceAnswerSink(owner, "CCommodityRanking::CNotifyWnd Notification Sink") {}
};

bool CRankingWindowList::Remove(HWND window, UINT message) {
  auto found = std::find(m_windows.begin(), m_windows.end(), std::make_pair(window, message));
  if (found == m_windows.end()) return false;
  m_windows.erase(found);
  return true;
}

bool CRankingWindowList::Contains(HWND window, UINT message) const {
  return std::find(m_windows.begin(), m_windows.end(), std::make_pair(window, message)) != m_windows.end();
}

CCommodityRanking::CCommodityRanking() = default;

CCommodityRanking::~CCommodityRanking() {
  if (m_bStarted) Stop();
  if (m_bInitialized) Finalize();
}

int CCommodityRanking::Initialize() {
  if (m_bInitialized) return 0;
  if (!MakeAnswerSinkAndHandle(this, m_pWnd, m_pHandle)) return 0;
  m_bInitialized = TRUE;
  return 1;
}

void CCommodityRanking::SetMaxCount(int maxCount) { m_nMaxCount = maxCount; }

int CCommodityRanking::Start() {
  if (!m_bInitialized || m_bStarted) return 0;
  if (m_nMaxCount != 0) m_pHandle->SetLimit(m_nMaxCount);
  if (!m_pHandle->Start()) return 0;
  m_bStarted = TRUE;
  return 1;
}

int CCommodityRanking::Stop() {
  if (!m_bInitialized || !m_bStarted) return 0;
  for (auto& [key, entry] : m_registrations)
    m_pHandle->Unregister(PSC::RankingKeyMarket(key), PSC::RankingKeyData(key));
  m_registrations.clear();
  m_pHandle->Stop();
  m_bStarted = FALSE;
  return 1;
}

int CCommodityRanking::Finalize() {
  if (!m_bInitialized) return 0;
  m_pHandle->Finalize();
  m_pHandle.reset();
  m_pWnd.reset();
  m_bInitialized = FALSE;
  return 1;
}

int CCommodityRanking::Register(int rankingMarket, int rankingKind, HWND window, UINT message) {
  const uint32_t key = PSC::MakeRankingKey(rankingMarket, rankingKind);
  if (!m_bStarted || key == 0 || !::IsWindow(window) || message == 0) return 0;
  auto found = m_registrations.find(key);
  if (found != m_registrations.end()) {
    if (found->second.windows->Contains(window, message)) return 0;
    found->second.windows->Append(window, message);
    ::SendMessage(window, message, 0, reinterpret_cast<LPARAM>(found->second.data.get()));
    return 1;
  }
  SEntry entry;
  entry.data.reset(new CCommodityRankingData());
  entry.data->SetRankingMarket(rankingMarket);
  entry.data->SetRankingData(rankingKind);
  entry.windows = std::make_unique<CRankingWindowList>();
  entry.windows->Append(window, message);
  m_registrations.emplace(key, std::move(entry));
  if (m_pHandle->Register(rankingMarket, rankingKind)) return 1;
  m_registrations.erase(key);
  return 0;
}

int CCommodityRanking::Unregister(int rankingMarket, int rankingKind, HWND window, UINT message) {
  if (!m_bStarted) return 0;
  auto found = m_registrations.find(PSC::MakeRankingKey(rankingMarket, rankingKind));
  if (found == m_registrations.end() || !found->second.windows->Remove(window, message)) return 0;
  if (!found->second.windows->IsEmpty()) return 1;
  if (!m_pHandle->Unregister(rankingMarket, rankingKind)) return 0;
  m_registrations.erase(found);
  return 1;
}

void CCommodityRanking::OnAnswer(const PSC::SRankingAnswer& answer) {
  auto found = m_registrations.find(PSC::MakeRankingKey(answer.market, answer.data));
  if (found == m_registrations.end() || !found->second.data) return;
  CCommodityRankingData& data = *found->second.data;
  bool changed = false;
  if (answer.result != data.m_nResult) {
    data.SetResult(answer.result);
    changed = true;
  }
  if (answer.commodityIds != data.m_ids) {
    data.m_ids = answer.commodityIds;
    changed = true;
  }
  if (!changed) return;
  // A window's handler may unregister windows: each send finds the registration again and skips
  // a pair that left, so nobody receives a data object that is gone.
  const uint32_t key = found->first;
  const auto pairs = found->second.windows->Pairs();
  for (const auto& [window, message] : pairs) {
    auto entry = m_registrations.find(key);
    if (entry == m_registrations.end()) return;
    if (entry->second.windows->Contains(window, message))
      ::SendMessage(window, message, 0, reinterpret_cast<LPARAM>(entry->second.data.get()));
  }
}

void CCommodityRanking::RequestsOf(HWND window, WindowRequests& out) const {
  for (const auto& [key, entry] : m_registrations)
    for (const auto& [w, message] : entry.windows->Pairs())
      if (w == window)
        out.push_back({"ranking " + std::to_string(PSC::RankingKeyMarket(key)) + "/" + std::to_string(PSC::RankingKeyData(key)),
                       message});
}
