// The text-fit log, a test and support aid: with KORVIX_TEXT_FIT_LOG naming a file, every text
// drawn into a box that cannot hold it (its extent or its font's cell larger than the box) is
// written to that file as one tab-separated line: the window's class, the text, the box (WxH)
// and the text's extent (WxH). The file is made when the variable is read, at start-up. Texts
// drawn with an ellipsis are not logged (they are shortened to fit), nor scrolling texts.
#pragma once

namespace Platform {

// Reads the variable again and opens the file it names (tests set it after start-up); an unset
// or empty variable turns the log off. Any thread.
void ReopenTextFitLog();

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
