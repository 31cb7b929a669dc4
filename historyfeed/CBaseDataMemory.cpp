#include "CBaseDataMemory.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CBaseDataMemory, CObject)

namespace {
std::atomic<long> g_liveHistoryStores{0};
}

CBaseDataMemory::CBaseDataMemory() { ++g_liveHistoryStores; }

CBaseDataMemory::~CBaseDataMemory() {
  m_mapPeriod2Tick.clear();
  --g_liveHistoryStores;
}

long CBaseDataMemory::GetLiveCount() { return g_liveHistoryStores.load(); }

void CBaseDataMemory::InsertDataToStack(const unsigned char*, unsigned, EnMergeType, long) {}

void CBaseDataMemory::InsertDataToStack3Legal(const unsigned char*, unsigned, EnMergeType) {}

void CBaseDataMemory::ClearContainer() { m_bHistoryDataReady = 0; }

void CBaseDataMemory::SetHistoryKCount(std::vector<_StTa> bars) {
  m_nHistoryKCount = static_cast<int>(bars.size());
  if (!bars.empty()) m_stLastHistoryK = bars.back();
}

// A lone bar keeps its change: it has no earlier bar here to be compared with.
void CBaseDataMemory::SetPeriod2TickMAP(EStdHistory period, std::vector<_StTa> bars) {
  const size_t n = bars.size();
  if (n >= 2) bars[n - 1].change = bars[n - 1].close - bars[n - 2].close;
  m_mapPeriod2Tick[period] = std::move(bars);
}
