// One stock command's link to the stock order host: connects, writes the whole command as the
// socket takes it, guards the connect and the reply with its own 15 s timer, cuts the reply frame
// out of the received bytes and hands it to the reply parser of its function code, and reports
// every step through the owner's callback. Lives on the UI thread; created, owned and deleted by
// the stock order handler (never while one of its own notifications runs).
#pragma once

#include "StockFrameAssembler.h"
#include "StockPacket.h"
#include "TradingReplyTimer.h"
#include "TradingType.h"
#include "platform/Socket.h"
#include "platform/Wnd.h"

typedef int (*TradingCallback)(unsigned nEvent, unsigned nIndex, void* pUser, void* pReserved);

// The link's timer window under its own name.
using TradeStockTimerWnd = TradingReplyTimer;

class TradeStockSocket : public CAsyncSocket {
 public:
  TradeStockSocket(const CString& host, int port, const CString& funcCode, const CString& cmd, int index,
                   HWND notifyWnd);
  ~TradeStockSocket() override;

  virtual BOOL OpenSocket(UINT nSocketPort);
  virtual BOOL ConnectHost();
  virtual void CloseSocket(int quiet);

  void OnConnect(int nErrorCode) override;
  void OnReceive(int nErrorCode) override;
  void OnSend(int nErrorCode) override;
  void OnClose(int nErrorCode) override;

  // Starts writing the command (the rest follows as the socket becomes writable); 0 when the
  // write failed at once.
  int SendCmd(const CString& funcCode, const CString& cmd);

  void SetCallback(TradingCallback callback, void* user) {
    m_pfnCallback = callback;
    m_pCallbackUser = user;
  }
  void SetLogTag(const CString& tag) { m_strLogTag = tag; }
  CString GetLogTag() const { return m_strLogTag; }
  CString GetResultCode() const { return m_strReply[StockPacket::eSlotResultCode]; }
  CString GetResultString() const { return m_strReply[StockPacket::eSlotResultText]; }
  CString GetRegisterCode() const { return m_strReply[StockPacket::eSlotRegisterCode]; }
  CString GetOrderNo() const { return m_strReply[StockPacket::eSlotOrderNo]; }
  CString GetOrderVolumn() const { return m_strReply[StockPacket::eSlotVolume]; }
  CString GetReplySlot(int slot) const { return slot >= 0 && slot < StockPacket::kReplySlots ? m_strReply[slot] : CString(); }

  TradingType::ETradeStatus GetState() const { return static_cast<TradingType::ETradeStatus>(m_nState); }
  int GetIndex() const { return m_nIndex; }
  HWND GetNotifyWnd() const { return m_hNotifyWnd; }
  const CString& GetHost() const { return m_strHost; }
  int GetPort() const { return m_nPort; }
  // Bytes of the command the host has been given; a failed command may go to another host only
  // while this is 0.
  int GetBytesSent() const { return m_nBytesSent; }
  // True while one of this socket's own notifications is being handled.
  bool IsInNotification() const { return m_nNotifyDepth > 0; }
  // After its reply timer ran out, a command written whole may still be answered: the link stays
  // open for that answer, which comes as a reply while IsAwaitingLateReply holds, until the
  // answer or the host's close.
  bool IsCommandWritten() const { return m_nBytesSent > 0 && !m_bWriting && m_nBytesSent >= m_strCmd.GetLength(); }
  void AwaitLateReply() { m_bLateReply = true; }
  bool IsAwaitingLateReply() const { return m_bLateReply; }
  void EndLateReply() { m_bLateReply = false; }
  // Milliseconds since the reply timer was last started (0 without one).
  int GetSendDelta() const;

  static CString NormalizeNumber(const CString& text) { return StockPacket::NormalizeNumber(text); }
  // The text for a log line: UTF-8, with the register password shown as asterisks.
  static CString TextForLog(const CString& funcCode, const CString& text);

  // The reply parsers (length received, the frame in a zero-filled 256-byte record).
  void FUNC1001OUT(int length, const unsigned char* record);
  void FUNC1011OUT(int length, const unsigned char* record);
  void FUNC1011OUT_DolmarCT(int length, const unsigned char* record);
  void FUNC1011OUT_PellickCT(int length, const unsigned char* record);
  void FUNC1012OUT(int length, const unsigned char* record);
  void FUNC1013OUT(int length, const unsigned char* record);
  void FUNC1014OUT(int length, const unsigned char* record);
  void FUNC1021OUT(int length, const unsigned char* record);
  void FUNC1022OUT(int length, const unsigned char* record);
  void FUNC1023OUT(int length, const unsigned char* record);
  void FUNC1111OUT(int length, const unsigned char* record);
  void FUNC1120OUT(int length, const unsigned char* record);
  void FUNC1130OUT(int length, const unsigned char* record);
  void FUNC1140OUT(int length, const unsigned char* record);

 private:
  void RaiseEvent(unsigned event);
  void ContinueSend();
  int StartSendOrderTimer();
  void StopReplyTimer();
  void OnReplyTimeOut();
  void OnDeferredConnectFailure(int error);
  void DispatchReply(const std::string& frame);
  void ParseWith(StockPacket::EReplyLayout layout, int length, const unsigned char* record);

  TradingReplyTimer* m_pTimerWnd = nullptr;
  StockFrameAssembler m_frame;
  int m_nState = TradingType::eTradeIdle;
  CString m_strFuncCode;
  CString m_strReply[StockPacket::kReplySlots];
  CString m_strCmd;
  int m_nIndex;
  CString m_strLogTag;
  HWND m_hNotifyWnd;
  CString m_strHost;
  int m_nPort;
  TradingCallback m_pfnCallback = nullptr;
  void* m_pCallbackUser = nullptr;
  int m_nBytesSent = 0;
  bool m_bWriting = false;
  bool m_bLateReply = false;
  int m_nNotifyDepth = 0;
};
