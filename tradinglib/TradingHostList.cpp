#include "TradingHostList.h"

void TradingHostList::AddHostAddr(const CString& host, int orderPort, int changePort) {
  if (host.IsEmpty()) return;
  m_vecHosts.push_back({host, orderPort, changePort});
}

void TradingHostList::ClearHost() {
  m_vecHosts.clear();
  m_nCurHostIdx = 0;
}

int TradingHostList::MoveToNextHost() {
  ++m_nCurHostIdx;
  if (m_nCurHostIdx >= GetCount()) m_nCurHostIdx = 0;
  return m_nCurHostIdx;
}

int TradingHostList::GetNextAvailableHost(int& tries, int& hostIdx) {
  ++tries;
  if (tries >= GetCount()) return 0;
  hostIdx = hostIdx < 0 || hostIdx + 1 >= GetCount() ? 0 : hostIdx + 1;
  m_nCurHostIdx = hostIdx;
  return 1;
}

void TradingHostList::ClampCurHost() {
  if (m_nCurHostIdx < 0 || m_nCurHostIdx >= GetCount()) m_nCurHostIdx = 0;
}

void TradingHostList::GetHostInfo(CString& host, int& orderPort, int& changePort) const {
  if (m_nCurHostIdx < 0 || m_nCurHostIdx >= GetCount()) {
    host = "";
    orderPort = changePort = 0;
    return;
  }
  const SStockTradeHost& h = m_vecHosts[m_nCurHostIdx];
  host = h.strHost;
  orderPort = h.nOrderPort;
  changePort = h.nChangePort;
}
