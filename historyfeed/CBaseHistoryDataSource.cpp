#include "CBaseHistoryDataSource.h"

#include "CDividendDataMemory.h"
#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(CBaseHistoryDataSource, CObject)

CBaseHistoryDataSource::~CBaseHistoryDataSource() {
  for (auto& entry : m_mapDataMemory) delete entry.second;
  m_mapDataMemory.clear();
  m_mapRegisterWnd.clear();
  m_mapRealTimeRegistration.clear();
}

int CBaseHistoryDataSource::Initialize(const char*) { return 1; }

void CBaseHistoryDataSource::Finalize() {
  for (auto& entry : m_mapDataMemory) {
    delete entry.second;
    entry.second = nullptr;
  }
}

CBaseDataMemory* CBaseHistoryDataSource::CreateDataMemory(EStdHistory type) {
  CBaseDataMemory* store = nullptr;
  switch (HistoryPeriod::GetStoreKind(type)) {
    case HistoryPeriod::StoreKBars: store = new CTAHistoryDataMemory(); break;
    case HistoryPeriod::StoreStatistics: store = new CMarStockHistoryDataMemory(); break;
    case HistoryPeriod::StoreDividends: store = new CDividendDataMemory(); break;
    default: return nullptr;
  }
  store->SetRegisterType(type);
  return store;
}

int CBaseHistoryDataSource::Register(uint32_t commodity, EStdHistory type, HWND window) {
  if (commodity == 0xFFFFFFFFu || !VeskDataLib::QueryCommodity(commodity)) return 0;
  const SHistoryKey key{type, commodity};
  if (m_mapDataMemory.find(key) == m_mapDataMemory.end()) {
    m_mapDataMemory[key] = CreateDataMemory(type);
    m_mapRegisterWnd[key] = {window};
    RequestHistory(commodity, type);
    return 1;
  }
  m_mapRegisterWnd[key].insert(window);
  CBaseDataMemory* store = GetDataMemory(key);
  if (store && store->IsDataAlreadyPrepared())
    ::SendMessage(window, WM_HISTORY_DATA_IN, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(store));
  return 1;
}

void CBaseHistoryDataSource::Unregister(uint32_t commodity, EStdHistory type, HWND window) {
  if (commodity == 0xFFFFFFFFu || !VeskDataLib::QueryCommodity(commodity)) return;
  const SHistoryKey key{type, commodity};
  auto windows = m_mapRegisterWnd.find(key);
  if (windows == m_mapRegisterWnd.end()) return;
  windows->second.erase(window);
  if (!windows->second.empty()) return;
  if (HistoryPeriod::IsPriceType(type)) CancelRequest(commodity, type);
  m_mapRegisterWnd.erase(key);
  auto store = m_mapDataMemory.find(key);
  if (store != m_mapDataMemory.end()) {
    delete store->second;
    m_mapDataMemory.erase(store);
  }
}

CBaseDataMemory* CBaseHistoryDataSource::GetDataMemory(const SHistoryKey& key) const {
  auto found = m_mapDataMemory.find(key);
  return found == m_mapDataMemory.end() ? nullptr : found->second;
}

CBaseDataMemory* CBaseHistoryDataSource::StoreForWindow(const SHistoryKey& key, HWND window) const {
  auto windows = m_mapRegisterWnd.find(key);
  if (windows == m_mapRegisterWnd.end() || !windows->second.count(window)) return nullptr;
  return GetDataMemory(key);
}

void CBaseHistoryDataSource::SendDataIn(const SHistoryKey& key) {
  auto windows = m_mapRegisterWnd.find(key);
  if (windows == m_mapRegisterWnd.end() || m_mapDataMemory.find(key) == m_mapDataMemory.end()) return;
  const std::set<HWND> copy = windows->second;
  for (HWND window : copy) {
    // A handler may have unregistered (and with the last window deleted the store).
    CBaseDataMemory* store = StoreForWindow(key, window);
    if (!store) continue;
    ::SendMessage(window, WM_HISTORY_DATA_IN, static_cast<WPARAM>(key.type), reinterpret_cast<LPARAM>(store));
  }
}

void CBaseHistoryDataSource::NotifyWindows(uint32_t commodity, EStdHistory type) { SendDataIn({type, commodity}); }
