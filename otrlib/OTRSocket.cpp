#include "OTRSocket.h"

#include <cstdio>

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRDM.h"
#include "ConfigPaths.h"
#include "KorvixOTRMessages.h"
#include "platform/CodePage.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace {

using KorvixOTRProtocol::MaskedOTRLogText;
using KorvixOTRProtocol::OTRTextDirection;

void OTRCreateLinkLog(VeskConfig::CLogCtrl& log, const char* prefix) {
  log.CreateLog(VeskConfig::GetPrivateLogDir(), prefix, "log", 7, TRUE);
  log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
}

bool OTRPagesEnabled() { return VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR() != 0; }

// Sent synchronously to the main window of this thread's application, when there is one.
void OTRSendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) ::SendMessage(main->GetSafeHwnd(), message, wParam, lParam);
}

std::string OTRRequestBytes(const CString& text) {
  for (char c : text.view())
    if (static_cast<unsigned char>(c) >= 0x80) return Platform::Utf8ToBig5(text.view());
  return std::string(text.view());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// OTRSocket

OTRSocket::OTRSocket(const CString& host, UINT port)
    : m_host(host), m_port(port), m_receive(kReceiveBufferSize), m_assembler(this) {
  OTRCreateLinkLog(m_log, "OTRSocket");
  OTRCreateLinkLog(m_dumpLog, "OTRDump");
}

OTRSocket::~OTRSocket() {
  DropUnsent(" 連線結束");
  if (m_hSocket != INVALID_SOCKET) CAsyncSocket::Close();
}

BOOL OTRSocket::CreateSocket() {
  return CAsyncSocket::Create(0, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
}

BOOL OTRSocket::ConnectHost() {
  if (m_host.IsEmpty() || !OTRPagesEnabled()) return FALSE;
  const BOOL started = Connect(m_host, m_port);
  m_log.WriteLogInLevel(1, " 與主機 %s 準備建立連線!! ", m_host.GetString());
  if (!started) {
    const int error = GetLastError();
    // A connect that could not even start reports like a refused one, so attempts go on.
    if (error != WSAEWOULDBLOCK) OnConnect(error ? error : WSAECONNREFUSED);
  }
  return started;
}

void OTRSocket::Close() {
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(both);
    CAsyncSocket::Close();
  }
  m_nConnected = 0;
}

CString OTRSocket::TakeRequest() {
  if (m_sendQueue.empty()) return CString();
  CString text = m_sendQueue.front();
  m_sendQueue.pop_front();
  return text;
}

void OTRSocket::DropUnsent(const char* reason) {
  if (IsSending()) {
    const std::string_view rest(m_out.data(), m_out.size());
    m_log.WriteLogInLevel(1, "%s 未送完 (%s)", reason, MaskedOTRLogText(rest, OTRTextDirection::Sent).GetString());
  }
  m_out.clear();
  m_outOffset = 0;
  for (const CString& text : m_sendQueue)
    m_log.WriteLogInLevel(1, "%s 未送出 (%s)", reason, MaskedOTRLogText(text.view(), OTRTextDirection::Sent).GetString());
  m_sendQueue.clear();
}

void OTRSocket::SendFrame(std::string frame) {
  m_out = std::move(frame);
  m_outOffset = 0;
  FlushFrame();
}

void OTRSocket::FlushFrame() {
  while (m_outOffset < m_out.size()) {
    const int remaining = static_cast<int>(m_out.size() - m_outOffset);
    const int sent = Send(m_out.data() + m_outOffset, remaining);
    if (sent == SOCKET_ERROR) {
      const int error = GetLastError();
      if (error == WSAEWOULDBLOCK) return;  // the rest goes when OnSend says the socket is writable
      if (m_pOwner) m_pOwner->Log().WriteLogInLevel(1, " Send Err = %d", error);
      DropUnsent(" 傳送失敗");
      return;
    }
    if (sent < remaining && m_pOwner)
      m_pOwner->Log().WriteLogInLevel(1, " 傳送長度不同 (%s)",
                                      MaskedOTRLogText(m_out, OTRTextDirection::Sent).GetString());
    m_outOffset += static_cast<size_t>(sent > 0 ? sent : 0);
    if (sent <= 0) return;
  }
  m_out.clear();
  m_outOffset = 0;
}

void OTRSocket::OnSend(int nErrorCode) {
  if (nErrorCode == 0) FlushFrame();
  CAsyncSocket::OnSend(nErrorCode);
}

void OTRSocket::OnReceive(int nErrorCode) {
  for (;;) {
    const int got = Receive(m_receive.data(), kReceiveBufferSize);
    if (got <= 0) {
      if (got == SOCKET_ERROR && GetLastError() != WSAEWOULDBLOCK)
        m_log.WriteLogInLevel(1, " 接收錯誤 errno %d", GetLastError());
      break;
    }
    m_assembler.Feed(m_receive.data(), static_cast<size_t>(got));
  }
  CAsyncSocket::OnReceive(nErrorCode);
}

void OTRSocket::OnOTRFrame(const char* frame, int length, bool checkPassed) {
  const int level = VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel();
  // The raw dump is written per whole frame so a password split across reads is masked too.
  if (level == 4 || level == 5)
    m_dumpLog.WriteDataLog(MaskedOTRLogText(std::string_view(frame, length), OTRTextDirection::Received));
  if (!checkPassed) {
    m_log.WriteLogInLevel(1, " CRC 錯誤 LENGTH=%d DATA=%s", length,
                          MaskedOTRLogText(std::string_view(frame, length), OTRTextDirection::Received).GetString());
    return;
  }
  DispatchOTRPayload(frame + 1, length - 3);
}

void OTRSocket::OnOTRFrameDropped(const char* partial, int length, bool tooLong) {
  if (tooLong) {
    m_log.WriteLogInLevel(1, " 資料過長, 捨棄 LENGTH=%d", length);
    return;
  }
  m_log.WriteLogInLevel(1, " 未處理資料 %s",
                        MaskedOTRLogText(std::string_view(partial, length), OTRTextDirection::Received).GetString());
}

void OTRSocket::DispatchOTRPayload(const char* payload, int length) {
  if (length >= 10 && payload[8] == 'O' && payload[9] == 'K') return;  // an acknowledgement
  if (m_pOwner) m_pOwner->Deliver(CString(payload, length));
}

void OTRSocket::OnConnect(int nErrorCode) {
  CString text;
  if (nErrorCode != 0) {
    Close();
    DropUnsent(" 連線失敗");
    OTRSendToMainWindow(WM_KORVIX_OTR_STATE, 0, 0);
    text.Format(" 主機 %s 已離線", m_host.GetString());
  } else {
    text.Format(" 主機 %s 已連線", m_host.GetString());
    OTRSendToMainWindow(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    m_nConnected = 1;
    OTRSendToMainWindow(WM_KORVIX_OTR_STATE, 1, 0);
    CKorvixOTRDM* dm = CKorvixOTRDM::Instance();
    CKorvixOTRAutoNotifyAM* am = CKorvixOTRAutoNotifyAM::Instance();
    if (dm && am) {
      const KorvixOTRProtocol::TMAcntInfo main = dm->getMAcntInfo();
      if (main.StockEnabled || main.FutureEnabled) am->StartCheckAutoNotifyAccountProcedure();
    }
  }
  CAsyncSocket::OnConnect(nErrorCode);
  if (m_pOwner) {
    if (nErrorCode != 0)
      m_pOwner->ArmReconnect();
    else
      m_pOwner->KillReconnect();
  }
  m_log.WriteLogInLevel(1, "%s(%d)", text.GetString(), nErrorCode);
}

void OTRSocket::OnClose(int nErrorCode) {
  m_nConnected = 0;
  DropUnsent(" 主機離線");
  CString text;
  text.Format("主機 %s 已離線", m_host.GetString());
  OTRSendToMainWindow(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
  OTRSendToMainWindow(WM_KORVIX_OTR_STATE, 0, 0);
  CAsyncSocket::OnClose(nErrorCode);
  if (m_pOwner) m_pOwner->ArmReconnect();
  m_log.WriteLogInLevel(1, " %s(%d)", text.GetString(), nErrorCode);
}

void OTRSocket::ReGetLogLevel() {
  const int level = VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel();
  m_log.SetLogLevel(level);
  m_dumpLog.SetLogLevel(level);
}

// ---------------------------------------------------------------------------------------------
// OTRSocketTalkWnd

BEGIN_MESSAGE_MAP(OTRSocketTalkWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

OTRSocketTalkWnd::~OTRSocketTalkWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL OTRSocketTalkWnd::CreateTimerWindow() {
  return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr);
}

void OTRSocketTalkWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSendTimer)
    m_pTalk->OnSendTimer();
  else if (nIDEvent == kReconnectTimer)
    m_pTalk->OnReconnectTimer();
}

// ---------------------------------------------------------------------------------------------
// OTRSocketTalk

OTRSocketTalk::OTRSocketTalk(const CString& host, UINT port, CKorvixOTRDM* owner, OTRSocketTalkCallback callback)
    : m_wnd(this), m_host(host), m_port(port), m_pOwner(owner), m_callback(callback) {
  m_wnd.CreateTimerWindow();
  OTRCreateLinkLog(m_log, "OtrSocketTalk");
  if (OTRPagesEnabled()) m_wnd.SetTimer(OTRSocketTalkWnd::kSendTimer, OTRSocketTalkWnd::kSendPaceMs);
  NewSocket();
}

OTRSocketTalk::~OTRSocketTalk() {
  if (m_wnd.GetSafeHwnd()) {
    m_wnd.KillTimer(OTRSocketTalkWnd::kSendTimer);
    m_wnd.KillTimer(OTRSocketTalkWnd::kReconnectTimer);
  }
  m_pSocket.reset();
}

void OTRSocketTalk::NewSocket() {
  m_pSocket = std::make_unique<OTRSocket>(m_host, m_port);
  m_pSocket->SetOwner(this);
  m_pSocket->CreateSocket();
  m_pSocket->ConnectHost();
}

void OTRSocketTalk::Send(const CString& text) {
  if (m_pSocket && m_pSocket->IsConnected()) {
    m_pSocket->QueueRequest(text);
    return;
  }
  m_log.WriteLogInLevel(1, " 未連線, 未送出 (%s)", MaskedOTRLogText(text.view(), OTRTextDirection::Sent).GetString());
}

void OTRSocketTalk::ReGetLogLevel() {
  m_log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
  if (m_pSocket) m_pSocket->ReGetLogLevel();
}

void OTRSocketTalk::Deliver(const CString& payload) {
  if (m_callback && m_pOwner) m_callback(&payload, m_pOwner);
}

void OTRSocketTalk::ArmReconnect() {
  if (m_wnd.GetSafeHwnd()) m_wnd.SetTimer(OTRSocketTalkWnd::kReconnectTimer, OTRSocketTalkWnd::kReconnectMs);
}

void OTRSocketTalk::KillReconnect() {
  if (m_wnd.GetSafeHwnd()) m_wnd.KillTimer(OTRSocketTalkWnd::kReconnectTimer);
}

void OTRSocketTalk::OnSendTimer() {
  OTRSocket* socket = m_pSocket.get();
  // One request per tick, and only once the previous frame has left whole.
  if (!socket || !socket->IsConnected() || socket->IsSending() || !socket->HasQueuedRequest()) return;
  const CString text = socket->TakeRequest();
  ++m_nSequence;
  char sequence[16];
  std::snprintf(sequence, sizeof sequence, "%08x", static_cast<unsigned>(m_nSequence));
  socket->SendFrame(KorvixOTRProtocol::MakeOTRFrame(std::string(sequence) + OTRRequestBytes(text)));
}

void OTRSocketTalk::OnReconnectTimer() {
  KillReconnect();
  if (m_pSocket && m_pSocket->IsConnected()) return;
  m_pSocket.reset();
  NewSocket();
}
