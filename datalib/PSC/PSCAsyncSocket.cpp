#include "PSCAsyncSocket.h"

#include "VeskDataLibLog.h"

namespace PSC {

namespace {

constexpr const char* kSocketSource = ".\\PSC\\PSCAsyncSocket.cpp";

int ReadFromPushSocket(void* context, BYTE* buffer, int length) {
  return static_cast<CPSCAsyncSocket*>(context)->Receive(buffer, length, 0);
}

}  // namespace

CPSCAsyncSocket::CPSCAsyncSocket(IPSCFrameQueue* queue, IPSCSocketOwner* owner, DWORD maxFrameBytes)
    : m_pOwner(owner), m_cutter(queue, maxFrameBytes) {}

CPSCAsyncSocket::~CPSCAsyncSocket() {
  m_bClosing = true;
  if (m_hSocket != INVALID_SOCKET) CAsyncSocket::Close();
}

BOOL CPSCAsyncSocket::Create(UINT nSocketPort) {
  return CAsyncSocket::Create(nSocketPort, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                              nullptr);
}

int CPSCAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
  const int got = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
  if (got != SOCKET_ERROR && !(nFlags & MSG_PEEK)) m_nBytesReceived += static_cast<uint64_t>(got);
  return got;
}

int CPSCAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
  const int sent = CAsyncSocket::Send(lpBuf, nBufLen, nFlags);
  if (sent != SOCKET_ERROR) m_nBytesSent += static_cast<uint64_t>(sent);
  return sent;
}

void CPSCAsyncSocket::Close() {
  m_bClosing = true;
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(both);
    CAsyncSocket::Close();
  }
  m_bClosing = false;
}

void CPSCAsyncSocket::OnReceive(int nErrorCode) {
  if (nErrorCode == 0) {
    m_cutter.ReadAndCut(&ReadFromPushSocket, this);
    if (m_cutter.HasProtocolError()) {
      ::VeskDataLib::WriteMDLibLogEx("CPSCAsyncSocket::OnReceive", kSocketSource, __LINE__,
                                     " Protocol error, connection dropped: %s", m_cutter.GetProtocolErrorText());
      ConnectionLost();
      return;
    }
  }
  CAsyncSocket::OnReceive(nErrorCode);
}

void CPSCAsyncSocket::OnConnect(int nErrorCode) { CAsyncSocket::OnConnect(nErrorCode); }

void CPSCAsyncSocket::OnClose(int nErrorCode) {
  CAsyncSocket::OnClose(nErrorCode);
  if (m_bClosing) return;
  ::VeskDataLib::WriteMDLibLogEx("CPSCAsyncSocket::OnClose", kSocketSource, __LINE__, " nErrorCode = %d", nErrorCode);
  ConnectionLost();
}

void CPSCAsyncSocket::ConnectionLost() {
  if (m_hSocket != INVALID_SOCKET) {
    m_bClosing = true;
    ShutDown(both);
    CAsyncSocket::Close();
    m_bClosing = false;
  }
  if (m_pOwner) m_pOwner->AsyncNotifyLostConnection();
}

}  // namespace PSC
