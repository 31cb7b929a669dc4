// The order hosts of one handler in the order configured, the host the next command goes to, and
// the count of failed attempts of the current command that drives fail-over: each failure moves
// to the next host (wrapping) until every host has been tried once. A plain value owned by an
// order handler on the UI thread.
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
  // Counts a failed attempt: 1 after moving to the next host, 0 once every host has failed.
  int GetNextAvailableHost();
  void ReSetRetryCnt() { m_nRetryCnt = 0; }
  int GetRetryCnt() const { return m_nRetryCnt; }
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
  int m_nRetryCnt = 0;
};
