// What the socket sources share: setting the thread's socket error the way Windows reports it,
// and making sure SIGPIPE can never end the process.
#pragma once

#include "platform/Socket.h"

namespace Platform {

// Sets the socket error number (and the thread's last error) to `code`; errno becomes
// `errnoValue` so that WSAGetLastError keeps giving `code` until another call changes errno.
void SetSocketError(int code, int errnoValue);
// Sets the socket error from errno as it stands (after a failed system call).
void SetSocketErrorFromErrno();
// Ignores SIGPIPE for the process (once; a handler someone installed is left alone).
void IgnoreBrokenPipeSignal();
// An IPv4 address for a host text and port; FALSE with the socket error set.
BOOL MakeIPv4Address(LPCSTR host, UINT port, sockaddr_in& address);
// The socket's pending error (SO_ERROR, which reading clears), as a Windows Sockets number.
int TakePendingSocketError(SOCKET s);

}  // namespace Platform
