#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "net/SocketInternal.h"
#include "platform/LastError.h"

namespace Platform {

namespace {

struct SocketErrnoPair {
  int error;
  int code;
};

// errno -> Windows Sockets number. A non-blocking connect that has started is "would block" on
// Windows; EPIPE (the connection is gone for sending) reads as a reset unless the layer knows the
// sending side was shut down locally.
constexpr SocketErrnoPair kSocketErrnoTable[] = {
    {EINTR, WSAEINTR},
    {EBADF, WSAENOTSOCK},
    {EACCES, WSAEACCES},
    {EPERM, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEWOULDBLOCK},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EPFNOSUPPORT, WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETOOMANYREFS, WSAETOOMANYREFS},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ELOOP, WSAELOOP},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

// The errno that stands for a Windows Sockets number set by hand (first match of the table);
// numbers without one (the host look-up's) get EIO, which no socket call of ours leaves behind.
int ErrnoForSocketCode(int code) {
  if (code == 0) return 0;
  for (const SocketErrnoPair& pair : kSocketErrnoTable)
    if (pair.code == code) return pair.error;
  return EIO;
}

// The number the layer set last and the errno it left with it: while errno still holds that
// value no plain call has failed since, so the number stands.
struct ThreadSocketError {
  int code = 0;
  int errnoMark = 0;
  bool set = false;
};
thread_local ThreadSocketError t_socketError;

}  // namespace

int WsaErrorFromErrno(int error) {
  if (error == 0) return 0;
  for (const SocketErrnoPair& pair : kSocketErrnoTable)
    if (pair.error == error) return pair.code;
  return WSAEINVAL;
}

void SetSocketError(int code, int errnoValue) {
  t_socketError = {code, errnoValue, true};
  errno = errnoValue;
  ::SetLastError(static_cast<DWORD>(code));
}

void SetSocketErrorFromErrno() {
  const int error = errno;
  SetSocketError(WsaErrorFromErrno(error), error);
}

void IgnoreBrokenPipeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
      signal(SIGPIPE, SIG_IGN);
  });
}

BOOL ResolveHostIPv4(LPCSTR host, in_addr* address) {
  if (!host || !address) {
    SetSocketError(WSAEFAULT, EFAULT);
    return FALSE;
  }
  in_addr dotted{};
  if (inet_pton(AF_INET, host, &dotted) == 1) {
    *address = dotted;
    return TRUE;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int result = getaddrinfo(host, nullptr, &hints, &found);
  if (result != 0 || !found) {
    if (found) freeaddrinfo(found);
    const int code = result == EAI_AGAIN ? WSATRY_AGAIN
                     : (result == EAI_FAIL || result == EAI_MEMORY || result == EAI_SYSTEM) ? WSANO_RECOVERY
                                                                                          : WSAHOST_NOT_FOUND;
    SetSocketError(code, EIO);
    return FALSE;
  }
  *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return TRUE;
}

BOOL MakeIPv4Address(LPCSTR host, UINT port, sockaddr_in& address) {
  address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (!host || !*host) {
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    return TRUE;
  }
  return ResolveHostIPv4(host, &address.sin_addr);
}

int TakePendingSocketError(SOCKET s) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  return WsaErrorFromErrno(error);
}

}  // namespace Platform

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData) {
  if (!lpWSAData) return WSAEFAULT;
  Platform::IgnoreBrokenPipeSignal();
  const WORD highest = MAKEWORD(2, 2);
  // Versions compare major (low byte) first.
  const int requested = (LOBYTE(wVersionRequested) << 8) | HIBYTE(wVersionRequested);
  *lpWSAData = {};
  lpWSAData->wVersion = requested < ((2 << 8) | 2) ? wVersionRequested : highest;
  lpWSAData->wHighVersion = highest;
  std::snprintf(lpWSAData->szDescription, sizeof lpWSAData->szDescription, "Sockets");
  std::snprintf(lpWSAData->szSystemStatus, sizeof lpWSAData->szSystemStatus, "Running");
  return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() {
  const int current = errno;
  const Platform::ThreadSocketError& last = Platform::t_socketError;
  if (last.set && current == last.errnoMark) return last.code;
  return Platform::WsaErrorFromErrno(current);
}

void WSASetLastError(int iError) { Platform::SetSocketError(iError, Platform::ErrnoForSocketCode(iError)); }

int ioctlsocket(SOCKET s, long cmd, u_long* argp) {
  if (!argp) {
    Platform::SetSocketError(WSAEFAULT, EFAULT);
    return SOCKET_ERROR;
  }
  if (cmd == static_cast<long>(FIONBIO)) {
    const int flags = fcntl(s, F_GETFL);
    if (flags < 0 || fcntl(s, F_SETFL, *argp ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) < 0) {
      Platform::SetSocketErrorFromErrno();
      return SOCKET_ERROR;
    }
    return 0;
  }
  if (cmd == static_cast<long>(FIONREAD)) {
    int available = 0;
    if (ioctl(s, FIONREAD, &available) < 0) {
      Platform::SetSocketErrorFromErrno();
      return SOCKET_ERROR;
    }
    *argp = static_cast<u_long>(available);
    return 0;
  }
  Platform::SetSocketError(WSAEINVAL, EINVAL);
  return SOCKET_ERROR;
}

int closesocket(SOCKET s) {
  if (close(s) != 0) {
    Platform::SetSocketErrorFromErrno();
    return SOCKET_ERROR;
  }
  return 0;
}

BOOL AfxSocketInit(WSADATA* lpwsaData) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return FALSE;
  if (lpwsaData) *lpwsaData = data;
  return TRUE;
}
