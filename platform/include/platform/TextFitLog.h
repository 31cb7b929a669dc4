// The text-fit log, a test and support aid: with KORVIX_TEXT_FIT_LOG naming a file, every text
// that is not drawn whole is written to that file as one tab-separated line: the window's class,
// the text, the size (WxH) of what cuts it and the text's extent (WxH), the page, what cuts it
// ("box": the call's rectangle, too small or left by the aligned text; "clip": the DC's clip
// region; "window": the window's client area as its parents show it), and the two rectangles
// (left,top,right,bottom in the DC's device units). A text drawn nowhere writes nothing, nor do
// texts drawn with an ellipsis (shortened to fit) or scrolling texts. The file is made when the
// variable is read, at start-up.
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

}  // namespace Platform
