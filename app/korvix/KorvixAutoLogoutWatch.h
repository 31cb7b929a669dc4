// KorvixAutoLogoutWatch: logs the order/trade-report link out after the user has left mouse and
// keyboard alone for the configured number of minutes. A 30-second thread timer compares the
// key-down count and the cursor with the last activity; enough idle ticks send the main frame
// its logout command. Owned by the application, on the UI thread; started by a successful login,
// ended by a logout, by the automatic-logout switch being off at a tick, or with the application.
#pragma once

#include "platform/WinTypes.h"

class KorvixAutoLogoutWatch {
 public:
  static constexpr UINT kTickMs = 30000;

  KorvixAutoLogoutWatch() = default;
  ~KorvixAutoLogoutWatch();
  KorvixAutoLogoutWatch(const KorvixAutoLogoutWatch&) = delete;
  KorvixAutoLogoutWatch& operator=(const KorvixAutoLogoutWatch&) = delete;

  // The application's watch; null when the running application is not the terminal program.
  static KorvixAutoLogoutWatch* OfApplication();

  // Forgets earlier activity, takes the cursor as it is and (re)starts the timer.
  void Start();
  // Kills the timer; its identifier becomes 0.
  void Stop();
  bool IsRunning() const { return m_timerId != 0; }
  UINT_PTR TimerId() const { return m_timerId; }
  // Every key-down message the application filters.
  void CountKeyDown() { ++m_keyDownCount; }
  // One timer tick.
  void Tick();
  int IdleTicks() const { return m_idleTicks; }

 private:
  UINT_PTR m_timerId = 0;
  unsigned m_keyDownCount = 0;
  unsigned m_lastKeyDownCount = 0;
  POINT m_lastCursor{};
  POINT m_cursor{};
  int m_idleTicks = 0;
};
