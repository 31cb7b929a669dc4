#include "PSCQuerySocket.h"

namespace PSC {

BOOL CPSCQuerySocket::SetTimeOut(UINT milliseconds) {
  if (milliseconds < 1000 || milliseconds > 30000) return FALSE;
  SetBlockingTimeOut(milliseconds);
  return TRUE;
}

int CPSCQuerySocket::Readable(DWORD milliseconds) {
  const int ready = WaitReadable(milliseconds);
  return ready == SOCKET_ERROR ? -1 : ready;
}

BOOL CPSCQuerySocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
  m_nConnectResult = CSocket::ConnectHelper(lpSockAddr, nSockAddrLen);
  return m_nConnectResult;
}

void CPSCQuerySocket::OnClose(int nErrorCode) {
  CSocket::OnClose(nErrorCode);
  m_nConnectResult = 0;
}

}  // namespace PSC
