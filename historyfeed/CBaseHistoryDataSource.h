// The base of the history sources: per (commodity, history type) the one store and the windows
// registered for it. The first window's registration makes the store and asks the subclass for
// the history; the last window's leaving cancels and deletes it; stored history reaches windows
// as WM_HISTORY_DATA_IN. UI thread only; owned by the history-data manager, which finalises and
// deletes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "CBaseDataMemory.h"
#include "HistoryMessages.h"
#include "HistoryPeriods.h"
#include "platform/Wnd.h"

// Ordered by commodity, then type.
struct SHistoryKey {
  EStdHistory type;
  uint32_t commodity;
  bool operator<(const SHistoryKey& other) const {
    return commodity != other.commodity ? commodity < other.commodity : type < other.type;
  }
};

// The bar periods a commodity follows live, and its time shift in minutes.
struct SRealTimeRegistration {
  std::set<EStdHistory> periods;
  long timeShift = 0;
};

class CBaseHistoryDataSource : public CObject {
  DECLARE_DYNAMIC(CBaseHistoryDataSource)

 public:
  ~CBaseHistoryDataSource() override;

  virtual int Initialize(const char* url);
  // Deletes every store (the entries and window registrations stay).
  virtual void Finalize();
  virtual int Register(uint32_t commodity, EStdHistory type, HWND window);
  virtual void Unregister(uint32_t commodity, EStdHistory type, HWND window);
  // Each history the window is registered for.
  std::vector<SHistoryKey> KeysOf(HWND window) const {
    std::vector<SHistoryKey> keys;
    for (const auto& [key, windows] : m_mapRegisterWnd)
      if (windows.count(window)) keys.push_back(key);
    return keys;
  }
  virtual void NotifyClearINTData(unsigned long exchange) = 0;
  virtual void NotifyClearData() = 0;
  virtual void RequestHistory(uint32_t commodity, EStdHistory type) = 0;
  virtual void CancelRequest(uint32_t commodity, EStdHistory type) = 0;
  virtual void NotifyWindows(uint32_t commodity, EStdHistory type);

  CBaseDataMemory* GetDataMemory(const SHistoryKey& key) const;
  // The store to hand to a window of the key, or null when either is gone.
  CBaseDataMemory* StoreForWindow(const SHistoryKey& key, HWND window) const;

 protected:
  CBaseHistoryDataSource() = default;
  static CBaseDataMemory* CreateDataMemory(EStdHistory type);
  // Sends WM_HISTORY_DATA_IN to each window of a copy of the key's set, in ascending handle
  // order; a window that left meanwhile, or a store deleted by a handler, is skipped.
  void SendDataIn(const SHistoryKey& key);

  std::map<SHistoryKey, CBaseDataMemory*> m_mapDataMemory;
  std::map<SHistoryKey, std::set<HWND>> m_mapRegisterWnd;
  std::map<uint32_t, SRealTimeRegistration> m_mapRealTimeRegistration;
};
