// What the settings-page tests share: a folder that refuses new files for as long as the object
// lives, so a page's write fails the way a read-only folder makes it fail. Test thread only.
#pragma once

#include <string>

namespace KorvixTest {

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
