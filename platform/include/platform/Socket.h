// Sockets under the Windows Sockets and class-library names. A SOCKET is the system's file
// descriptor, so the calls Linux already has under the same name (socket, connect, send, recv,
// select with fd_set, shutdown, inet_addr, htons) are the system's own; only the Windows-only
// names are added here. Note that select's first argument counts here: pass the highest
// descriptor plus one.
//
// Error numbers are the Windows Sockets numbers (WSAEWOULDBLOCK 10035, WSAECONNRESET 10054 ...):
// WSAGetLastError maps the thread's errno after a plain call, and the layer's own calls set the
// number Windows would give (a non-blocking connect that has started is WSAEWOULDBLOCK, a send
// after a local shutdown WSAESHUTDOWN, an unknown host WSAHOST_NOT_FOUND). No send raises SIGPIPE:
// the layer's sends pass MSG_NOSIGNAL and the process ignores SIGPIPE once sockets are in use.
#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <memory>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "platform/Wnd.h"

typedef int SOCKET;
#define INVALID_SOCKET (-1)
#define SOCKET_ERROR (-1)

typedef struct sockaddr SOCKADDR;
typedef struct sockaddr* LPSOCKADDR;
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct sockaddr_in* LPSOCKADDR_IN;

#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2

// Network events of an asynchronous socket (the event mask, and the event of a notification).
#define FD_READ 0x01
#define FD_WRITE 0x02
#define FD_OOB 0x04
#define FD_ACCEPT 0x08
#define FD_CONNECT 0x10
#define FD_CLOSE 0x20

#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036  // a blocking call of another thread; never given here
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEPFNOSUPPORT 10046
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETOOMANYREFS 10059
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAELOOP 10062
#define WSAENAMETOOLONG 10063
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSANOTINITIALISED 10093
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
typedef WSADATA* LPWSADATA;

// Nothing needs starting here; both succeed (0) and report version 2.2 at most. WSAStartup
// also makes sure SIGPIPE is ignored.
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
// The calling thread's socket error number (see above); WSASetLastError replaces it.
int WSAGetLastError();
void WSASetLastError(int iError);

// FIONBIO (*argp nonzero: non-blocking) and FIONREAD (bytes ready to read into *argp).
int ioctlsocket(SOCKET s, long cmd, u_long* argp);
int closesocket(SOCKET s);

// The class library's start-up call for sockets: WSAStartup, filling the data when given.
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);

namespace Platform {

// The Windows Sockets number for a system errno value (0 for 0).
int WsaErrorFromErrno(int error);

// A dotted IPv4 address or a host name to its first IPv4 address (network byte order). On
// failure FALSE with the socket error WSAHOST_NOT_FOUND, WSATRY_AGAIN or WSANO_RECOVERY.
BOOL ResolveHostIPv4(LPCSTR host, in_addr* address);

struct SocketLink;

}  // namespace Platform

// A non-blocking socket whose network events arrive as OnReceive, OnSend, OnConnect, OnClose and
// OnOutOfBandData calls on the thread that created or attached it, from that thread's message loop
// (a hidden window per thread receives them from the process's one watcher thread). It lives on
// that owner thread: use, close and delete it there only. The owner (any object that holds it)
// ends it with Close or by deleting it; either drops the notices still queued for it.
class CAsyncSocket : public CObject {
  DECLARE_DYNAMIC(CAsyncSocket)

 public:
  enum { receives = 0, sends = 1, both = 2 };

  CAsyncSocket();
  ~CAsyncSocket() override;

  // A socket of that type (IPv4), bound when a port or address is given, with notifications for
  // the events of lEvent.
  BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM,
              long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
              LPCTSTR lpszSocketAddress = nullptr);
  // Takes over a socket made elsewhere (made non-blocking) and watches lEvent for it.
  BOOL Attach(SOCKET hSocket, long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
  // Gives the handle back without closing it; no notices follow.
  SOCKET Detach();
  // Replaces the watched events (0: none) and enables them again.
  BOOL AsyncSelect(long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);

  // Host: dotted address or host name (looked up, blocking). A connect that has started returns
  // FALSE with WSAEWOULDBLOCK and ends in OnConnect (0 or the error, a refusal included).
  BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
  BOOL Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen);

  virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
  // nFlags may hold MSG_PEEK (the data stays). 0: the peer closed; SOCKET_ERROR: see GetLastError.
  virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
  BOOL ShutDown(int nHow = sends);
  virtual void Close();

  BOOL IOCtl(long lCommand, DWORD* lpArgument);
  BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);
  BOOL GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel = SOL_SOCKET);
  BOOL GetPeerName(CString& rPeerAddress, UINT& rPeerPort);

  static int GetLastError() { return WSAGetLastError(); }

  SOCKET m_hSocket;

  // The notices follow Windows Sockets' rules: FD_READ again after each Receive while data
  // remains, FD_WRITE after the connect and after a send that would have blocked, FD_CLOSE once,
  // after the data has been read (0: orderly close, WSAECONNRESET: reset), FD_CONNECT with the
  // connect's result. At most one notice of a kind is queued per socket. The base ones do nothing.
  virtual void OnReceive(int nErrorCode);
  virtual void OnSend(int nErrorCode);
  virtual void OnOutOfBandData(int nErrorCode);
  virtual void OnConnect(int nErrorCode);
  virtual void OnClose(int nErrorCode);

 protected:
  // The connect itself, given the address; a blocking socket class replaces it.
  virtual BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen);
  // The handle alone: bound when a port or address is given, non-blocking, nothing watched.
  BOOL CreateHandle(UINT nSocketPort, int nSocketType, LPCTSTR lpszSocketAddress);

  bool m_bSendsShutDown = false;  // a failed send then reads WSAESHUTDOWN

 private:
  std::shared_ptr<Platform::SocketLink> m_link;  // the watcher's record; null while not watched
};

// A blocking socket for worker threads: Connect, Send and Receive wait, each at most the blocking
// time-out (INFINITE by default; WSAETIMEDOUT after it), and Send writes the whole buffer. It
// delivers no notifications and needs no message loop. Use it from one thread at a time; its
// holder ends it with Close or by deleting it.
class CSocket : public CAsyncSocket {
  DECLARE_DYNAMIC(CSocket)

 public:
  CSocket();
  ~CSocket() override;

  BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, LPCTSTR lpszSocketAddress = nullptr);

  int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
  int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;

  void SetBlockingTimeOut(DWORD dwMilliseconds) { m_dwBlockingTimeOut = dwMilliseconds; }
  DWORD GetBlockingTimeOut() const { return m_dwBlockingTimeOut; }
  // Waits up to dwMilliseconds for data (or the peer's close) to read: 1 readable, 0 not within
  // the time, SOCKET_ERROR on failure. 0 ms only looks.
  int WaitReadable(DWORD dwMilliseconds);

 protected:
  BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) override;

 private:
  // 1 ready, 0 time-out (WSAETIMEDOUT set when asked), -1 error; events: POLLIN / POLLOUT.
  int WaitFor(short events, DWORD milliseconds, bool timeOutIsError = true);
  DWORD m_dwBlockingTimeOut;
};
