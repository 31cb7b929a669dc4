#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "net/SocketInternal.h"
#include "net/SocketWatcher.h"
#include "platform/Socket.h"

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

namespace {

// Connect failures that Windows reports through the connect notification, not the call.
bool IsLateConnectError(int error) {
  return error == ECONNREFUSED || error == ETIMEDOUT || error == ENETUNREACH || error == EHOSTUNREACH;
}

}  // namespace

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket() {
  if (m_hSocket != INVALID_SOCKET || m_link) CAsyncSocket::Close();
}

BOOL CAsyncSocket::CreateHandle(UINT nSocketPort, int nSocketType, LPCTSTR lpszSocketAddress) {
  if (m_hSocket != INVALID_SOCKET) {
    Platform::SetSocketError(WSAEINVAL, EINVAL);
    return FALSE;
  }
  Platform::IgnoreBrokenPipeSignal();
  const SOCKET s = socket(AF_INET, nSocketType | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  if (nSocketPort != 0 || (lpszSocketAddress && *lpszSocketAddress)) {
    sockaddr_in local{};
    bool bound = Platform::MakeIPv4Address(lpszSocketAddress, nSocketPort, local);  // sets the error
    if (bound && bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
      Platform::SetSocketErrorFromErrno();
      bound = false;
    }
    if (!bound) {
      const int code = WSAGetLastError();
      close(s);
      WSASetLastError(code);
      return FALSE;
    }
  }
  m_hSocket = s;
  return TRUE;
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress) {
  if (!CreateHandle(nSocketPort, nSocketType, lpszSocketAddress)) return FALSE;
  if (AsyncSelect(lEvent)) return TRUE;
  const int code = WSAGetLastError();
  CAsyncSocket::Close();
  WSASetLastError(code);
  return FALSE;
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent) {
  if (hSocket == INVALID_SOCKET || m_hSocket != INVALID_SOCKET) {
    Platform::SetSocketError(WSAEINVAL, EINVAL);
    return FALSE;
  }
  m_hSocket = hSocket;
  return AsyncSelect(lEvent);
}

SOCKET CAsyncSocket::Detach() {
  if (m_link) {
    m_link->Unwatch();
    m_link.reset();
  }
  const SOCKET s = m_hSocket;
  m_hSocket = INVALID_SOCKET;
  return s;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent) {
  if (m_hSocket == INVALID_SOCKET) {
    Platform::SetSocketError(WSAENOTSOCK, ENOTSOCK);
    return FALSE;
  }
  const int flags = fcntl(m_hSocket, F_GETFL);
  if (flags < 0 || fcntl(m_hSocket, F_SETFL, flags | O_NONBLOCK) < 0) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  if (m_link) {
    m_link->ChangeMask(lEvent);
    return TRUE;
  }
  if (lEvent == 0) return TRUE;
  m_link = Platform::WatchSocket(this, m_hSocket, lEvent);
  return m_link != nullptr;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort) {
  if (!lpszHostAddress || !*lpszHostAddress) {
    Platform::SetSocketError(WSAEADDRNOTAVAIL, EADDRNOTAVAIL);
    return FALSE;
  }
  sockaddr_in address{};
  if (!Platform::MakeIPv4Address(lpszHostAddress, nHostPort, address)) return FALSE;
  return Connect(reinterpret_cast<const SOCKADDR*>(&address), sizeof address);
}

BOOL CAsyncSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
  if (!lpSockAddr || nSockAddrLen < static_cast<int>(sizeof(sockaddr_in))) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return FALSE;
  }
  // Windows refuses the "any" address as a destination; Linux would reach this host.
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(lpSockAddr);
  if (ipv4->sin_family == AF_INET && ipv4->sin_addr.s_addr == htonl(INADDR_ANY)) {
    Platform::SetSocketError(WSAEADDRNOTAVAIL, EADDRNOTAVAIL);
    return FALSE;
  }
  return ConnectHelper(lpSockAddr, nSockAddrLen);
}

BOOL CAsyncSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
  if (m_hSocket == INVALID_SOCKET) {
    Platform::SetSocketError(WSAENOTSOCK, ENOTSOCK);
    return FALSE;
  }
  if (connect(m_hSocket, lpSockAddr, static_cast<socklen_t>(nSockAddrLen)) == 0) {
    if (m_link) m_link->ConnectStarted(0);  // the notification still follows, as on Windows
    return TRUE;
  }
  const int error = errno;
  if (error == EINPROGRESS || (m_link && IsLateConnectError(error))) {
    if (m_link) m_link->ConnectStarted(error == EINPROGRESS ? 0 : Platform::WsaErrorFromErrno(error));
    Platform::SetSocketError(WSAEWOULDBLOCK, EINPROGRESS);
    return FALSE;
  }
  Platform::SetSocketErrorFromErrno();
  return FALSE;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
  if (nBufLen < 0 || (!lpBuf && nBufLen > 0)) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  const ssize_t sent = send(m_hSocket, lpBuf, static_cast<size_t>(nBufLen), nFlags | MSG_NOSIGNAL);
  if (sent >= 0) return static_cast<int>(sent);
  const int error = errno;
  // A send after the local shutdown: Linux says EPIPE, Windows WSAESHUTDOWN.
  const int reported = error == EPIPE && m_bSendsShutDown ? ESHUTDOWN : error;
  if (m_link) {
    if (error == EAGAIN || error == EWOULDBLOCK)
      m_link->SendWouldBlock();
    else
      m_link->SendFailed(error);
  }
  Platform::SetSocketError(Platform::WsaErrorFromErrno(reported), reported);
  return SOCKET_ERROR;
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
  if (nBufLen < 0 || (!lpBuf && nBufLen > 0)) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  const ssize_t received = recv(m_hSocket, lpBuf, static_cast<size_t>(nBufLen), nFlags);
  const int error = received < 0 ? errno : 0;
  // Reading enables the next read notice (and, with the data gone, the close notice).
  if (m_link) m_link->Received(error);
  if (received < 0) {
    Platform::SetSocketError(Platform::WsaErrorFromErrno(error), error);
    return SOCKET_ERROR;
  }
  return static_cast<int>(received);
}

BOOL CAsyncSocket::ShutDown(int nHow) {
  if (shutdown(m_hSocket, nHow) != 0) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  if (nHow == sends || nHow == both) m_bSendsShutDown = true;
  if (m_link) m_link->ShutDown(nHow);
  return TRUE;
}

void CAsyncSocket::Close() {
  if (m_link) {
    m_link->Unwatch();
    m_link.reset();
  }
  if (m_hSocket != INVALID_SOCKET) {
    closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
  }
  m_bSendsShutDown = false;
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument) {
  if (!lpArgument) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return FALSE;
  }
  // As on Windows, a socket with notices cannot be made blocking (it would stall its thread).
  if (lCommand == static_cast<long>(FIONBIO) && *lpArgument == 0 && m_link && m_link->WatchedEvents() != 0) {
    Platform::SetSocketError(WSAEINVAL, EINVAL);
    return FALSE;
  }
  u_long value = *lpArgument;
  if (ioctlsocket(m_hSocket, lCommand, &value) != 0) return FALSE;
  *lpArgument = static_cast<DWORD>(value);
  return TRUE;
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel) {
  if (setsockopt(m_hSocket, nLevel, nOptionName, lpOptionValue, static_cast<socklen_t>(nOptionLen)) != 0) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL CAsyncSocket::GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel) {
  if (!lpOptionLen) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return FALSE;
  }
  socklen_t length = static_cast<socklen_t>(*lpOptionLen);
  if (getsockopt(m_hSocket, nLevel, nOptionName, lpOptionValue, &length) != 0) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  *lpOptionLen = static_cast<int>(length);
  return TRUE;
}

BOOL CAsyncSocket::GetPeerName(CString& rPeerAddress, UINT& rPeerPort) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (getpeername(m_hSocket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
    Platform::SetSocketErrorFromErrno();
    return FALSE;
  }
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
  rPeerAddress = text;
  rPeerPort = ntohs(peer.sin_port);
  return TRUE;
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
