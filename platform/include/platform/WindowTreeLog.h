// The window tree on request, a test and support aid: the program's windows are not windows of
// the display, so a test driving the program with the display's pointer asks the program where a
// control lies. With KORVIX_WINDOW_TREE naming a file when the display starts, the signal SIGUSR1
// makes the UI thread write the shown windows to that file (a temporary renamed over it, so a
// reader never sees half a tree). One line a window, tab-separated: the caption of its top-level
// window, its depth below it (0: the top-level itself), its class, its control id, its text
// (none for edit fields), whether it is enabled, its rectangle as left top right bottom in its
// top-level window's coordinates (the frame's top-left corner at 0 0), and whether it holds the
// keys. A tree view's shown rows follow it as lines of the class "TreeItem", the rectangle their
// label's; the texts a window (not an edit field) drew at its last paint follow it as lines of the
// class "DrawnText", the rectangle the text's extent.
#pragma once

namespace Platform {

// Writes the tree now; false when the file could not be written. UI thread.
bool WriteWindowTreeLog(const char* path);

// With the variable set, SIGUSR1 writes the tree to the file it names (the display's loop does
// the writing); without it the signal keeps its default action. Main thread, once.
void InstallWindowTreeLogRequest();

}  // namespace Platform
