// The order hosts of one handler in the order configured and the host the next command goes to.
// Fail-over is counted per command: each failure moves that command to the host after the one it
// failed on (wrapping) until every host has been tried once. A plain value owned by an order
// handler on the UI thread.
#pragma once

#include <vector>

#include "platform/CString.h"

struct SStockTradeHost {
  CString strHost;
  int nOrderPort = 0;
  int nChangePort = 0;
};

class TradingHostList {
 public:
  // An empty host text is ignored.
  void AddHostAddr(const CString& host, int orderPort, int changePort);
  void ClearHost();
  int MoveToNextHost();
  // Counts a failed attempt of one command (`tries`, made on host `hostIdx`): 1 after moving the
  // command and the current host to the host after it, 0 once every host has failed.
  int GetNextAvailableHost(int& tries, int& hostIdx);
  int GetCurHostIdx() const { return m_nCurHostIdx; }
  // Puts an index that fell outside the list back to the first host.
  void ClampCurHost();
  // The current host; "", 0, 0 when the index is outside the list.
  void GetHostInfo(CString& host, int& orderPort, int& changePort) const;
  bool IsEmpty() const { return m_vecHosts.empty(); }
  int GetCount() const { return static_cast<int>(m_vecHosts.size()); }

 private:
  std::vector<SStockTradeHost> m_vecHosts;
  int m_nCurHostIdx = 0;
};
