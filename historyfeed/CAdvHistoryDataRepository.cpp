#include "CAdvHistoryDataRepository.h"

#include "CPSCAsyncTAQueryData.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "HistoryMessages.h"
#include "HistoryReplyDecoding.h"
#include "HistoryVolatility.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Url.h"

CAdvHistoryDataRepository::CNotifyWnd::~CNotifyWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CAdvHistoryDataRepository::CNotifyWnd::Create() {
  return CreateEx(0, AfxRegisterWndClass(0), "CAdvHistoryDataRepository::CNotifyWnd Notification Sink", 0, 0, 0, 0, 0,
                  nullptr, nullptr);
}

LRESULT CAdvHistoryDataRepository::CNotifyWnd::OnHistoryVolatilityDataIn(WPARAM wParam, LPARAM lParam) {
  m_pOwner->OnHistoryQueryReply(static_cast<int>(wParam), reinterpret_cast<CPSCAsyncTAQueryData*>(lParam));
  return 0;
}

LRESULT CAdvHistoryDataRepository::CNotifyWnd::OnWarrantGroupIn(WPARAM wParam, LPARAM lParam) {
  // Both values travel as 32-bit numbers; -1 names no commodity.
  const uint32_t commodity = static_cast<uint32_t>(wParam);
  if (commodity == 0xFFFFFFFFu) return 0;
  VeskDataLib::SetHistoryVolatilityToCommodityProperty(commodity, static_cast<int32_t>(static_cast<uint32_t>(lParam)));
  return 1;
}

LRESULT CAdvHistoryDataRepository::CNotifyWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HISTORY_VOLATILITY_DATA_IN) return OnHistoryVolatilityDataIn(wParam, lParam);
  if (message == WM_VESK_WARRANT_GROUP_IN) return OnWarrantGroupIn(wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

CAdvHistoryDataRepository::~CAdvHistoryDataRepository() {
  m_mapHistoryVolatility.clear();
  m_mapHistoryBars.clear();
}

void CAdvHistoryDataRepository::DestroyNotifyWnd() {
  delete m_pNotifyWnd;
  m_pNotifyWnd = nullptr;
}

int CAdvHistoryDataRepository::Initialize(const char* url) {
  Platform::SUrlParts parts;
  if (!Platform::SplitUrl(url, parts)) return 0;
  auto* window = new CNotifyWnd(this);
  if (!window->Create()) {
    delete window;
    return 0;
  }
  m_strHost = parts.host;
  m_strUser = parts.user;
  m_strPassword = parts.password;
  m_nPort = static_cast<int>(parts.port & 0xFFFF);
  m_pNotifyWnd = window;
  return 1;
}

void CAdvHistoryDataRepository::RequestHistoryVolatility(uint32_t commodity) {
  if (m_mapHistoryVolatility.count(commodity)) return;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return;
  const HWND window = m_pNotifyWnd ? m_pNotifyWnd->GetSafeHwnd() : nullptr;
  if (CommodityHelper::IsWarrantUnderlyStock(c)) {
    VeskDataLib::RegisterWarrantGroup(window, static_cast<int>(commodity));
    return;
  }
  QueryHistoryAsync(m_strHost, m_nPort, m_strUser, m_strPassword, StdDay, commodity, window,
                    WM_HISTORY_VOLATILITY_DATA_IN);
}

int CAdvHistoryDataRepository::OnHistoryQueryReply(int kind, CPSCAsyncTAQueryData* query) {
  if (!query || !query->m_bSucceeded || kind != StdDay || query->m_nRecordSize == 0) return 0;
  std::vector<_StTa> decoded;
  HistoryReplyDecoding::DecodeBars(query->m_pData, query->m_nDataLength, query->m_nRecordSize, -1, decoded);
  std::deque<_StTa> bars(decoded.begin(), decoded.end());
  const uint32_t commodity = query->m_nCommodityID;
  auto stored = m_mapHistoryBars.find(commodity);
  if (stored == m_mapHistoryBars.end()) {
    m_mapHistoryBars.emplace(commodity, std::move(bars));
  } else if (stored->second.size() < static_cast<size_t>(HistoryVolatility::kBarsNeeded)) {
    // Too short to compute from: a later, longer answer takes its place.
    stored->second = std::move(bars);
  }
  UpdateHistoryVolatility(commodity);
  return 0;
}

int32_t CAdvHistoryDataRepository::CalculateHistoryVolatility(uint32_t commodity) const {
  auto found = m_mapHistoryBars.find(commodity);
  return ::CalculateHistoryVolatility(commodity, found == m_mapHistoryBars.end() ? nullptr : &found->second);
}

void CAdvHistoryDataRepository::UpdateHistoryVolatility(uint32_t commodity) {
  const int32_t volatility = CalculateHistoryVolatility(commodity);
  if (volatility == 0) return;
  VeskDataLib::SetHistoryVolatilityToCommodityProperty(commodity, volatility);
  m_mapHistoryVolatility[commodity] = volatility;
}
