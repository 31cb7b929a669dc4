#include "KorvixLinkState.h"

CString KorvixLinkStateText(EKorvixLinkState state, LONG serverTime, unsigned delayMs) {
  CString text;
  switch (state) {
    case EKorvixLinkState::None: break;
    case EKorvixLinkState::Connected: text = "行情連線：已連線"; break;
    case EKorvixLinkState::LoggingIn: text = "行情連線：登入中"; break;
    case EKorvixLinkState::Receiving:
      if (serverTime > 0) {
        text.Format("行情連線：接收中 %02ld:%02ld:%02ld", static_cast<long>(serverTime >> 16 & 0xFF),
                    static_cast<long>(serverTime >> 8 & 0xFF), static_cast<long>(serverTime & 0xFF));
      } else {
        text = "行情連線：接收中";
      }
      break;
    case EKorvixLinkState::Stalled: text = "行情連線：資料停滯"; break;
    case EKorvixLinkState::Reconnecting:
      // Whole seconds, rounded up: a wait of 200 ms still shows as a wait.
      text.Format("行情連線：%u 秒後重新連線", (delayMs + 999) / 1000);
      break;
    case EKorvixLinkState::Refused: text = "行情連線：登入被拒"; break;
  }
  return text;
}

bool CKorvixLinkState::Set(EKorvixLinkState state, LONG serverTime, unsigned delayMs) {
  const bool changed = state != m_state;
  m_state = state;
  // A stall or a resume without a time keeps the last time known.
  if (serverTime > 0) m_serverTime = serverTime;
  m_text = KorvixLinkStateText(state, m_serverTime, delayMs);
  return changed;
}
