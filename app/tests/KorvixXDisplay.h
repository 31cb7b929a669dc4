// A display of the test's own for the program under test: an Xvfb server on the first free
// display number, and the eyes and hands of a user on it (find a top-level window by its title or,
// for a window without one, by its size; see where it lies; give it the keyboard, type, click, ask
// it to close) through the X test extension. Test thread only; the server ends with the object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "XvfbServer.h"

namespace KorvixTest {

class XDisplay {
 public:
  XDisplay() = default;
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // The Xvfb program on the PATH; empty when there is none.
  static std::string FindXvfb();
  // Starts the server and connects to it; the display name (":N"), or empty on failure.
  std::string Start(const std::string& xvfb);

  // The newest viewable window whose title contains `part`; 0 when none shows within `timeoutMs`.
  unsigned long WaitForWindow(const std::string& part, int timeoutMs);
  // The newest viewable dialog window (a message box, whatever its title); 0 when none shows
  // within `timeoutMs`.
  unsigned long WaitForDialog(int timeoutMs);
  // Gives the window the keyboard.
  void Focus(unsigned long window);
  // ASCII letters, digits and '-' typed key by key (capitals with Shift held).
  void Type(const std::string& text);
  // A key by its X name ("Tab", "Return", "space", "F3").
  void Press(const char* keyName);
  // A key pressed while a modifier ("Control_L", "Shift_L") is held.
  void PressWith(const char* modifierName, const char* keyName);
  // The newest viewable top-level window of exactly this size (a window without a title, such as
  // a pop-up, is told by its size); 0 when none shows within `timeoutMs` (0: none shows now).
  unsigned long WaitForWindowOfSize(int width, int height, int timeoutMs);
  // Whether the window is shown (mapped, and all its ancestors too).
  bool IsShown(unsigned long window);
  // Where the window lies on the screen (root coordinates) and its size; false when it is gone.
  bool RootGeometry(unsigned long window, int& x, int& y, int& width, int& height);
  // How many viewable windows have a title containing `part`.
  int CountWindows(const std::string& part);
  // What the window manager's close button asks of the window.
  void AskToClose(unsigned long window);
  // A click at (x, y) of the window (its own coordinates), through the X server's pointer: the
  // left button, or X's button 3 (the right one).
  void Click(unsigned long window, int x, int y, unsigned button = 1);
  // A drag with the left button from one point of the window to another (its own coordinates), as
  // a hand gives it: pressed, moved in steps, moved a little over the end and let go there.
  void Drag(unsigned long window, int fromX, int fromY, int toX, int toY);
  // The pointer moved to a point of the screen, no button pressed.
  void MovePointerTo(int rootX, int rootY);
  // Asks the X server to give the window this size, as a user dragging its border does.
  void Resize(unsigned long window, int width, int height);
  // What the window shows, 0xRRGGBB a pixel row by row; empty when it cannot be read.
  std::vector<uint32_t> Capture(unsigned long window, int& width, int& height);
  // A key pressed while two modifiers are held ("Control_L", "Alt_L", "h").
  void PressWith(const char* firstModifier, const char* secondModifier, const char* keyName);
  // Whether the display's keyboard goes to the window (or one inside it).
  bool HoldsFocus(unsigned long window);
  // The window manager "openbox" started on the display (it ends with the object); false when it
  // is not installed or did not take the screen.
  bool StartWindowManager();

 private:
  VeskTest::XvfbServer m_server;
  void* m_display = nullptr;
  int m_windowManager = 0;  // its process
};

// Waits until the program's keys go to a window of `className` ("": any) with control id `id`
// (0: any) in a top-level window whose caption holds `caption`, as the program's own window tree
// tells; whether they did. What a user's eyes wait for before typing.
using KeysWait = std::function<bool(const std::string& caption, const std::string& className, int id)>;
// Waits until the program shows a window (or a text drawn, class "DrawnText") of `className` whose
// text holds `text`, in a top-level window whose caption holds `caption`, as its window tree tells;
// whether it did.
using ShownWait = std::function<bool(const std::string& caption, const std::string& className, const std::string& text)>;
// The class of a pop-up menu's window.
constexpr char kMenuClass[] = "#32768";
// The control ids of the order strip's account fields, where Alt+F and a chart's "帶至下單" put the keys.
constexpr int kStockStripAccountId = 215;
constexpr int kFuturesStripAccountId = 301;

// As a user at the frame types them: Ctrl+L and the bundled report host's login (kind 1, broker
// 9A95, user 123456, any password), each field once it holds the keys; whether the login box went away.
bool LogInToReportHost(XDisplay& display, unsigned long frame, const KeysWait& keysIn);

// The README's stock walk key by key from the account field: 1234564, 現股, 1101, two lots, 限價,
// 55, 整股, ROD and source 1, each with its Enter; the last one sends.
void TypeReadmeStockWalk(XDisplay& display);

// The report login (above), then Alt+F once the keys are back in the frame; whether the strip's
// account field got the keys. `loggedIn` says whether the login got through.
bool LogInAndOpenTheStockStrip(XDisplay& display, unsigned long frame, const KeysWait& keysIn, bool& loggedIn);

// As a user at the frame types them: the report login (above), then Alt+F and a stock order of two lots of 1101 at 50 walked through the
// strip with Enter, Enter pressed again until `orderArrived` says the order host has it. Says
// which steps got through.
struct SStockOrderTyped {
  bool loggedIn = false;
  bool sent = false;
};
SStockOrderTyped LogInAndTypeStockOrder(XDisplay& display, unsigned long frame, const KeysWait& keysIn,
                                        const std::function<bool()>& orderArrived);

// As a user on an open price-volume chart types it: the contract's code, the chart's menu item
// "帶至下單" (its fifth), then on the strip's futures line account 1234561, side, open/close, two
// contracts, price type, `price` and condition, each step once the program shows it ready; the last
// Enter asks "期權下單確認". Whether every step got through.
bool TypeFuturesOrderFromChart(XDisplay& display, unsigned long frame, const KeysWait& keysIn,
                               const ShownWait& shownIn, const char* symbol, const char* price);

}  // namespace KorvixTest
