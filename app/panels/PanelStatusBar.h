// The window-free rules of a panel's status bar and key front end: key codes and input
// characters, the cell layout of the bar, the typed-input box's editing, the tool-tip texts,
// the message lines and the repaint throttle of the message cell. Each panel view holds its own
// editor and throttle and drives them from its UI thread; nothing here is shared.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Panel key code of a WM_KEYDOWN virtual key, or 0 for a key panels do not see.
int MapPanelKeyDown(unsigned virtualKey);
// Panel key code of a WM_CHAR character, or 0.
int MapPanelKeyChar(unsigned character);
// The input form of a typed character (small letters as capitals), or 0 when the input box
// takes no such character.
char PanelInputForm(unsigned character);

// The bar's seven cells, in window coordinates.
struct StatusBarCells {
  RECT clock{};
  RECT connection{};
  RECT message{};
  RECT inputMode{};
  RECT alarm{};
  RECT inputBox{};
  RECT logo{};
};

// The bar's height for a bar font size.
inline int StatusBarHeight(int barFontSize) { return barFontSize + 2; }
// Cuts the bar (its whole rectangle) into cells for a character width w of the bar font.
void LayoutStatusBarCells(const RECT& bar, int charWidth, StatusBarCells& cells);

// The market-statistics strip above the bar: 26 cells in two rows.
constexpr int kMarketStripCells = 26;
// The strip's height for a small unit height.
inline int MarketStripHeight(int smallUnitHeight) { return 2 * smallUnitHeight + 2; }
// Places the strip's cells inside its rectangle for a small unit width a.
void LayoutMarketStripCells(const RECT& strip, int unitWidth, RECT (&cells)[kMarketStripCells]);
// The label of a label cell, or null for a value cell.
const char* MarketStripLabel(int cell);
// The text of cell 0 in a totals mode (1 stocks, 2 limit-up, 3 limit-down) for a market type.
CString MarketStripModeText(int mode, int marketType);
// The market-entrust kind the data library expects for a totals mode; 0 for mode 0.
int MarketStripEntrustKind(int mode);

// Tool-tip texts of the connection cell's halves, by host state (0 to 2); empty for others.
const char* QuoteHostTipText(int quoteHostState);
const char* OrderHostTipText(int orderHostState);
// The tip of a fixed cell under a point (connection, alarm or input-mode cell); null elsewhere,
// the message cell included (its tip is the message itself).
const char* StatusBarFixedTip(const StatusBarCells& cells, POINT point, int quoteHostState, int orderHostState);

// Whether a news notice (wParam of the message notice) is one the bar reads: type and subtype 1 to 6.
bool IsStatusBarNewsNotice(uintptr_t wParam);
// The message line of the newest news item: type 5 as "財%03d", other types as "(%04d)".
CString FormatNewsStatusLine(int messageType, int serialNo, const CString& timeText, const CString& title);
// The message line of a ringing phone call.
CString FormatIncomingCallLine(int line, const CString& callingNumber, const CString& customer,
                               const CString& account, const CString& groupMarker);

// The typed-input box: what each typed character does to the text, and what the box shows.
class TypedInputBox {
 public:
  enum class Action { None, Repaint, Submit, AddToGroup };
  // Maps a typed key to its phonetic symbol (two bytes) in phonetic mode.
  using PhoneticLookup = CString (*)(char key);

  static constexpr int kMaxChars = 10;

  // c in its input form. Submit and AddToGroup hand their text in `text`.
  Action OnChar(char c, CString& text);
  // A panel's echo of what it shows: ignored while the user types; length < 0 keeps all of it.
  void SetText(int length, const CString& text);
  void Clear();

  const CString& Text() const { return m_text; }
  bool Typing() const { return m_typing; }
  // The shown text: asterisks, or the password prompt when a password is asked for and none typed.
  CString ShownText() const;
  bool ShowsPasswordPrompt() const { return passwordInput && m_text.IsEmpty(); }
  bool ShowsCaret() const { return m_text.GetLength() < kMaxChars; }
  bool CaretAfterText() const { return m_typing && !m_text.IsEmpty(); }

  bool phoneticInput = false;
  bool accountInput = false;
  bool fixedLengthInput = false;
  bool passwordInput = false;
  int accountMaxChars = 1;
  PhoneticLookup phoneticLookup = nullptr;

 private:
  CString m_text;
  bool m_typing = false;
};

// Paints the message cell at most once per period, the last text always reaching the screen.
class StatusRepaintThrottle {
 public:
  enum class Decision { PaintNow, StartTimer, Wait };
  explicit StatusRepaintThrottle(uint32_t periodMs = 100) : m_periodMs(periodMs) {}
  Decision OnRequest(uint32_t nowTick);
  // The deferred repaint fired.
  void OnTimer(uint32_t nowTick);
  // The next request paints at once (a change of the order host's state).
  void ResetCount() { m_requestCount = 0; }
  uint32_t PeriodMs() const { return m_periodMs; }
  bool Pending() const { return m_pending; }

 private:
  uint32_t m_periodMs;
  uint32_t m_lastRequestTick = 0;
  uint32_t m_lastPaintTick = 0;
  bool m_pending = false;
  int m_requestCount = 0;
};
