#include <errno.h>
#include <poll.h>

#include <chrono>

#include "net/SocketInternal.h"
#include "platform/Socket.h"

IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

// The handle stays non-blocking underneath: every wait is a poll with the time-out, so a call
// never blocks longer than the caller allowed.

CSocket::CSocket() : m_dwBlockingTimeOut(INFINITE) {}

CSocket::~CSocket() = default;

BOOL CSocket::Create(UINT nSocketPort, int nSocketType, LPCTSTR lpszSocketAddress) {
  return CreateHandle(nSocketPort, nSocketType, lpszSocketAddress);
}

int CSocket::WaitFor(short events, DWORD milliseconds, bool timeOutIsError) {
  using Clock = std::chrono::steady_clock;
  const bool forever = milliseconds == INFINITE;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
  for (;;) {
    int wait = -1;
    if (!forever) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd probe{m_hSocket, events, 0};
    const int result = poll(&probe, 1, wait);
    if (result > 0) {
      if (probe.revents & POLLNVAL) {
        Platform::SetSocketError(WSAENOTSOCK, ENOTSOCK);
        return -1;
      }
      return 1;  // ready, or broken: the call that follows reports how
    }
    if (result == 0) {
      if (timeOutIsError) Platform::SetSocketError(WSAETIMEDOUT, ETIMEDOUT);
      return 0;
    }
    if (errno != EINTR) {
      Platform::SetSocketErrorFromErrno();
      return -1;
    }
  }
}

int CSocket::WaitReadable(DWORD dwMilliseconds) {
  // Like select, "not yet" is no error.
  const int ready = WaitFor(POLLIN, dwMilliseconds, false);
  return ready < 0 ? SOCKET_ERROR : ready;
}

BOOL CSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
  if (m_hSocket == INVALID_SOCKET) {
    Platform::SetSocketError(WSAENOTSOCK, ENOTSOCK);
    return FALSE;
  }
  if (connect(m_hSocket, lpSockAddr, static_cast<socklen_t>(nSockAddrLen)) == 0) return TRUE;
  if (errno != EINPROGRESS) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  if (WaitFor(POLLOUT, m_dwBlockingTimeOut) <= 0) return FALSE;
  const int error = Platform::TakePendingSocketError(m_hSocket);
  if (error != 0) {
    WSASetLastError(error);
    return FALSE;
  }
  return TRUE;
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
  if (nBufLen < 0 || (!lpBuf && nBufLen > 0)) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  const char* bytes = static_cast<const char*>(lpBuf);
  int total = 0;
  do {
    const ssize_t sent =
        send(m_hSocket, bytes + total, static_cast<size_t>(nBufLen - total), nFlags | MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) {
      total += static_cast<int>(sent);
      continue;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      if (WaitFor(POLLOUT, m_dwBlockingTimeOut) <= 0) return SOCKET_ERROR;
      continue;
    }
    const int reported = error == EPIPE && m_bSendsShutDown ? ESHUTDOWN : error;
    Platform::SetSocketError(Platform::WsaErrorFromErrno(reported), reported);
    return SOCKET_ERROR;
  } while (total < nBufLen);
  return total;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
  if (nBufLen < 0 || (!lpBuf && nBufLen > 0)) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  for (;;) {
    const ssize_t received = recv(m_hSocket, lpBuf, static_cast<size_t>(nBufLen), nFlags | MSG_DONTWAIT);
    if (received >= 0) return static_cast<int>(received);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      Platform::SetSocketErrorFromErrno();
      return SOCKET_ERROR;
    }
    if (WaitFor(POLLIN, m_dwBlockingTimeOut) <= 0) return SOCKET_ERROR;
  }
}
