#include "services/VeskDataGroupHelper.h"

#include <cstdlib>
#include <mutex>

#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "platform/Exceptions.h"
#include "platform/Handle.h"
#include "platform/MessageBox.h"
#include "platform/Thread.h"

namespace VeskDataGroup {

namespace {

CVeskDataGroupHelper* g_pInstance = nullptr;
bool g_bDestroyed = false;
std::once_flag g_once;

constexpr DWORD kSweepMs = 1000;
constexpr DWORD kExitWaitMs = 30000;

template <class Record>
CBaseData* Make() {
  return new Record;  // the record heap gives null when exhausted
}

using Factory = CBaseData* (*)();
constexpr Factory kFactories[eDataGroupCount] = {
    Make<CCommonPriceVolumeData>, Make<CBest5AskBidPriceVolumeData>, Make<CAskBidPriceVolumeDataEx>,
    Make<CCommonPassivatePriceVolumeData>, Make<CCommodityWarningData>, Make<CFuturesPassivateData>,
    Make<CFuturesPriceVolumeData>, Make<CMarketEntrustData>, Make<CMarketFundEntrustData>,
    Make<CMarketPostTradeData>, Make<CCommonAskBidPriceVolumeData>, Make<CMarketPriceVolumeHistoryData>,
    Make<CSectorForeIndicatorHistoryData>, Make<CMarketPriceStatusCount>, Make<CFuturesAnalyticValuationData>,
    Make<COptionAnalyticValuationData>, Make<CSectorForeIndicatorData>, Make<COddLotSpecialLotData>,
    Make<CMarketPriceStatusCountHistoryData>, Make<CMarketEntrustFullData>, Make<CMarketEntrustCommonData>,
    Make<CMarketBidAskCommonData>,
};

}  // namespace

CVeskDataGroupHelper& CVeskDataGroupHelper::Instance() {
  if (g_bDestroyed) {
    AfxMessageBox("CVeskDataGroupHelper Dead Reference Detected", MB_ICONERROR);
    AfxThrowUserException();
  }
  std::call_once(g_once, [] {
    g_pInstance = new CVeskDataGroupHelper;
    std::atexit(&CVeskDataGroupHelper::Destroy);
  });
  return *g_pInstance;
}

void CVeskDataGroupHelper::Release(CBaseData*& record) {
  if (g_bDestroyed) {
    delete record;
    record = nullptr;
    return;
  }
  Instance().ReleaseData(record);
}

void CVeskDataGroupHelper::Destroy() {
  delete g_pInstance;
  g_pInstance = nullptr;
  g_bDestroyed = true;
}

CVeskDataGroupHelper::CVeskDataGroupHelper() {
  InitializeCriticalSection(&m_csLock);
  m_hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_hThread = CreateThread(nullptr, 0, &CVeskDataGroupHelper::ReleaseThread, this, 0, nullptr);
}

CVeskDataGroupHelper::~CVeskDataGroupHelper() {
  if (m_hThread) {
    SetEvent(m_hStop);
    if (WaitForSingleObject(m_hThread, kExitWaitMs) != WAIT_OBJECT_0 && !TerminateThread(m_hThread, 1)) {
      // The thread still runs and may still sweep: leave it the list and the lock.
      return;
    }
    CloseHandle(m_hThread);
  }
  if (m_hStop) CloseHandle(m_hStop);
  EnterCriticalSection(&m_csLock);
  for (CBaseData* record : m_lstPending) delete record;
  m_lstPending.clear();
  LeaveCriticalSection(&m_csLock);
  DeleteCriticalSection(&m_csLock);
}

DWORD CVeskDataGroupHelper::ReleaseThread(LPVOID self) {
  auto* helper = static_cast<CVeskDataGroupHelper*>(self);
  Platform::SetCurrentThreadName("record release");
  while (WaitForSingleObject(helper->m_hStop, kSweepMs) == WAIT_TIMEOUT) helper->CollectReleased();
  return 0;
}

CBaseData* CVeskDataGroupHelper::CreateData(int32_t group) {
  if (group < 0 || group >= eDataGroupCount) return nullptr;
  return kFactories[group]();
}

void CVeskDataGroupHelper::ReleaseData(CBaseData*& record) {
  if (!record) return;
  if (record->GetRefCount() <= 0) {
    delete record;
  } else {
    EnterCriticalSection(&m_csLock);
    m_lstPending.push_back(record);
    LeaveCriticalSection(&m_csLock);
  }
  record = nullptr;
}

void CVeskDataGroupHelper::CollectReleased() {
  EnterCriticalSection(&m_csLock);
  for (auto it = m_lstPending.begin(); it != m_lstPending.end();) {
    if ((*it)->GetRefCount() == 0) {
      delete *it;
      it = m_lstPending.erase(it);
    } else {
      ++it;
    }
  }
  LeaveCriticalSection(&m_csLock);
}

size_t CVeskDataGroupHelper::PendingCount() const {
  EnterCriticalSection(&m_csLock);
  const size_t count = m_lstPending.size();
  LeaveCriticalSection(&m_csLock);
  return count;
}

CBaseData* CreateDataGroupRecord(EDataGroupType group) { return CVeskDataGroupHelper::Instance().CreateData(group); }

}  // namespace VeskDataGroup
