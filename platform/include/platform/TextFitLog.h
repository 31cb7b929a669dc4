// The text-fit log, a test and support aid: with KORVIX_TEXT_FIT_LOG naming a file, every text
// that is not drawn whole is written to that file as one tab-separated line: the window's class,
// the text, the size (WxH) of what cuts it and the text's extent (WxH), the page, what cuts it
// ("box": the call's rectangle, too small or left by the aligned text; "clip": the DC's clip
// region; "window": the window's client area as its parents show it), and the two rectangles
// (left,top,right,bottom in the DC's device units). A text drawn nowhere writes nothing, nor do
// texts drawn with an ellipsis (shortened to fit) or scrolling texts. The file is made when the
// variable is read, at start-up.
// A text whose ink comes within a pixel across (or down, lies over) the ink of a text drawn
// before it in the same window (and not painted over since), or whose ink a line, an image or
// a filled shape drawn after it or a child window covers in part (over all of its ink they paint
// it out), writes a line too: the window's class, the text below, what is drawn over it
// (the later text, "(line)", "(icon)", "(image)", "(fill)", "(window <its class>)"), the page,
// "meets", and the two rectangles (the text's ink, what meets it).
#pragma once

#include <string_view>

#include "platform/WinTypes.h"

namespace Platform {

// Reads the variable again and opens the file it names (tests set it after start-up); an unset
// or empty variable turns the log off. Any thread.
void ReopenTextFitLog();

// The page name the log gives the texts of the window and of the windows below it. UI thread.
void NameTextFitPage(HWND window, std::string_view page);

// While one lives on a thread, the texts that thread draws are not logged: a scrolling text (a
// marquee, a ticker) is cut by its box on purpose.
class ScrollingTextScope {
 public:
  ScrollingTextScope();
  ~ScrollingTextScope();
  ScrollingTextScope(const ScrollingTextScope&) = delete;
  ScrollingTextScope& operator=(const ScrollingTextScope&) = delete;
};

// What a window draws over its own texts on purpose, each for its reason. While a scope of one
// lives on a thread, what that thread draws may meet the texts below it.
enum class DrawnOver {
  CursorValue,  // a cursor's value box is drawn over the scale and the chart below it for a moment
  MarkOverBar,  // a mark (a price, an order's count) stands on its bar and the texts beside it
};

class DrawnOverScope {
 public:
  explicit DrawnOverScope(DrawnOver reason);
  ~DrawnOverScope();
  DrawnOverScope(const DrawnOverScope&) = delete;
  DrawnOverScope& operator=(const DrawnOverScope&) = delete;
};

}  // namespace Platform
