#include "PSCAsyncSocket.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "VeskDataLibLog.h"

namespace PSC {

namespace {

constexpr const char* kSocketSource = ".\\PSC\\PSCAsyncSocket.cpp";

int ReadFromPushSocket(void* context, BYTE* buffer, int length) {
  return static_cast<CPSCAsyncSocket*>(context)->Receive(buffer, length, 0);
}

}  // namespace

CPSCAsyncSocket::CPSCAsyncSocket(IPSCFrameQueue* queue, IPSCSocketOwner* owner, DWORD maxFrameBytes)
    : m_pOwner(owner), m_pQueue(queue), m_cutter(queue, maxFrameBytes) {}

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
    LogWhatCloseDrops("CPSCAsyncSocket::Close", __LINE__);
    ShutDown(both);
    CAsyncSocket::Close();
  }
  m_bClosing = false;
}

void CPSCAsyncSocket::ReadNotice() {
  // Not reading leaves the read notice unarmed: the next one comes from ResumeReading.
  if (m_hRoomWindow && m_pQueue && m_pQueue->IsFull()) {
    m_bReadPaused = true;
    m_pQueue->AskForRoom(m_hRoomWindow, m_nRoomMessage);
    return;
  }
  const uint64_t before = m_nBytesReceived, framesBefore = m_cutter.GetFramesCut();
  m_cutter.ReadAndCut(&ReadFromPushSocket, this, kReadBudget);
  m_nMostReadInOneNotice = std::max<size_t>(m_nMostReadInOneNotice, static_cast<size_t>(m_nBytesReceived - before));
  if (m_pFrameCounter && m_cutter.GetFramesCut() != framesBefore)
    m_pFrameCounter->fetch_add(m_cutter.GetFramesCut() - framesBefore, std::memory_order_relaxed);
}

void CPSCAsyncSocket::ResumeReading() {
  if (!m_bReadPaused) return;
  m_bReadPaused = false;
  if (m_hSocket != INVALID_SOCKET) OnReceive(0);
}

void CPSCAsyncSocket::LogWhatCloseDrops(const char* function, int line) {
  DWORD unread = 0;
  if (m_hSocket != INVALID_SOCKET) IOCtl(FIONREAD, &unread);
  ::VeskDataLib::WriteMDLibLogEx(function, kSocketSource, line,
                                 " Connection closed: %u bytes of an unfinished frame and %u unread bytes dropped"
                                 " (%llu frames cut, %llu bytes received%s).",
                                 m_cutter.GetHeld(), unread, static_cast<unsigned long long>(m_cutter.GetFramesCut()),
                                 static_cast<unsigned long long>(m_nBytesReceived),
                                 m_bReadPaused ? ", reading paused" : "");
}

void CPSCAsyncSocket::OnReceive(int nErrorCode) {
  if (nErrorCode == 0) {
    ReadNotice();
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
    LogWhatCloseDrops("CPSCAsyncSocket::ConnectionLost", __LINE__);
    m_bClosing = true;
    ShutDown(both);
    CAsyncSocket::Close();
    m_bClosing = false;
  }
  if (m_pOwner) m_pOwner->AsyncNotifyLostConnection();
}

}  // namespace PSC
