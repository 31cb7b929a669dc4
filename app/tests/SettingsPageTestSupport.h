// What the settings-page tests share: a frame's settings command run with the sheet it opens
// worked in its modal loop, and a folder that refuses new files for as long as the object lives,
// so a page's write fails the way a read-only folder makes it fail. Test thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/WinTypes.h"

class CWnd;
class CPropertyPage;

namespace KorvixTest {

// Sends `command` to the frame; the sheet it opens is given to `work` (its window) once its loop
// waits, then closed with `close`. A failure when no sheet came.
void RunSettingsCommand(CWnd& frame, UINT command, const std::function<void(HWND)>& work, INT_PTR close);
// The installation's public configuration under `appFolder`, the program's panel tables, and the
// private configuration of `loginId` on a fixed machine address; fatal failures where a step fails.
void PrepareSettingsConfiguration(const std::string& appFolder, const char* loginId);
// The active page of the sheet of that window; null when the window is no sheet.
CPropertyPage* ActiveSettingsPage(HWND sheet);
// RunSettingsCommand with `work` given the sheet's active page as a `Page`; a failure saying
// `expected` where the command opens a page of another kind.
template <class Page>
void RunWithSettingsPage(CWnd& frame, UINT command, const std::function<void(Page&)>& work, INT_PTR close,
                         const char* expected) {
  RunSettingsCommand(frame, command, [&](HWND hwnd) {
    auto* page = dynamic_cast<Page*>(ActiveSettingsPage(hwnd));
    if (page) work(*page);
    else ADD_FAILURE() << expected;
  }, close);
}

class SettingsPageLockedFolder {
 public:
  // Read-only, and immutable where the file system allows it (root ignores a read-only folder).
  explicit SettingsPageLockedFolder(const std::string& folder);
  ~SettingsPageLockedFolder();
  SettingsPageLockedFolder(const SettingsPageLockedFolder&) = delete;
  SettingsPageLockedFolder& operator=(const SettingsPageLockedFolder&) = delete;
  // Whether a new file in the folder is really refused (otherwise the test cannot show a failure).
  bool Locked() const { return m_locked; }
  // Whether the folder holds a temporary a failed save left behind.
  static bool HoldsTemporaries(const std::string& folder);

 private:
  bool SetImmutable(bool on) const;

  std::string m_folder;
  bool m_immutable = false;
  bool m_locked = false;
};

}  // namespace KorvixTest
