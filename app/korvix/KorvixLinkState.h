// The quote-server link as the frame shows it: a state, the text the status area shows for it,
// and whether a new state is a change the PSC log records (the server time moving on is not).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

enum class EKorvixLinkState { None, Connected, LoggingIn, Receiving, Stalled, Reconnecting, Refused };

// The status text of a state; the server time (packed hour << 16 | minute << 8 | second) goes
// with Receiving, the wait in milliseconds with Reconnecting.
CString KorvixLinkStateText(EKorvixLinkState state, LONG serverTime, unsigned delayMs);

class CKorvixLinkState {
 public:
  // Takes the state and its values; true when the state differs from the last one.
  bool Set(EKorvixLinkState state, LONG serverTime = 0, unsigned delayMs = 0);
  EKorvixLinkState Get() const { return m_state; }
  LONG GetServerTime() const { return m_serverTime; }
  const CString& GetText() const { return m_text; }

 private:
  EKorvixLinkState m_state = EKorvixLinkState::None;
  LONG m_serverTime = 0;
  CString m_text;
};
