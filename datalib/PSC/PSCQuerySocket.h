// The blocking socket of a one-shot query exchange: it keeps the result of its connect and
// takes only the query time-outs the server side allows. Lives on the worker thread that runs
// the exchange and ends with it.
#pragma once

#include <cstdint>

#include "platform/Socket.h"

namespace PSC {

class CPSCQuerySocket : public CSocket {
 public:
  // 1000 to 30000 ms becomes the blocking time-out (1); any other value changes nothing (0).
  BOOL SetTimeOut(UINT milliseconds);
  // 1 readable, 0 not within the time, -1 error.
  int Readable(DWORD milliseconds);
  int IsReadable() { return Readable(0); }
  int32_t GetConnectResult() const { return m_nConnectResult; }

 protected:
  BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) override;
  void OnClose(int nErrorCode) override;

 private:
  int32_t m_nConnectResult = 0;
};

}  // namespace PSC
