// Window messages of the order protocols and the event codes carried by the trading result.
#pragma once

#define WM_KORVIX_TRADING_RESULT 0x622C
#define WM_KORVIX_ORDER_LOG_RELOAD 0x8011

namespace TradingType {
// wParam of WM_KORVIX_TRADING_RESULT; the stock and futures handlers share this space.
enum ETradingEvent : unsigned {
  eEvtReceiveFailed = 0,
  eEvtNoHost = 1,
  eEvtConnectFailed = 2,
  eEvtConnected = 3,
  eEvtSendFailed = 4,
  eEvtTimeOut = 5,
  eEvtReply = 6,
  eEvtHostReplyFailed = 7,
  eEvtLengthError = 8,
  eEvtSending = 9,
  eEvtRefused = 10,
  eEvtNotLoggedIn = 11,
  eEvtPending = 12,
  eEvtBufferFailed = 13,
  eEvtConnecting = 14,
  eEvtLoginOK = 15,
  eEvtLoginRefused = 16,
  eEvtOrderReply = 17,
  eEvtNameQuery = 18,
  eEvtCurrencyQuery = 19,
  eEvtFinancialQuery = 20,
  eEvtPreOrderQuery = 21,
};
}  // namespace TradingType
