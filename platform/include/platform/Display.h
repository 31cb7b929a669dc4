// Which display the program's windows go to, chosen once at start before the first window:
// the GTK display when one is present, headless (windows as objects and images in memory) with
// `--headless` among the arguments or without a display. Tests stay headless without calling
// it. Main thread, once.
#pragma once

namespace Platform {

enum class DisplayKind { kHeadless, kGtk };

// Picks and installs the display backend from the program's arguments and environment.
DisplayKind ChooseDisplay(int argc, const char* const* argv);
// The display in use (headless until ChooseDisplay picked GTK).
DisplayKind CurrentDisplayKind();

}  // namespace Platform
