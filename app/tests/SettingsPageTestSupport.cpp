#include "SettingsPageTestSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"
#include "platform/WindowApi.h"

namespace KorvixTest {

void RunSettingsCommand(CWnd& frame, UINT command, const std::function<void(HWND)>& work, INT_PTR close) {
  bool done = false;
  Platform::SetDialogHandler([&](HWND hwnd) {
    if (done) return;
    done = true;
    work(hwnd);
    ::PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(close), 0);
  });
  frame.SendMessage(WM_COMMAND, command, 0);
  Platform::SetDialogHandler(nullptr);
  EXPECT_TRUE(done);
}

void PrepareSettingsConfiguration(const std::string& appFolder, const char* loginId) {
  ASSERT_TRUE(InstallPublicConfiguration(appFolder));
  ASSERT_TRUE(LoadProgramPanelTables());
  ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf(loginId));
}

CPropertyPage* ActiveSettingsPage(HWND sheet) {
  auto* shown = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
  return shown ? shown->GetActivePage() : nullptr;
}

SettingsPageLockedFolder::SettingsPageLockedFolder(const std::string& folder) : m_folder(folder) {
  ::chmod(folder.c_str(), 0555);
  m_immutable = SetImmutable(true);
  const std::string probe = folder + "/probe";
  const int made = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
  m_locked = made < 0;
  if (made >= 0) {
    ::close(made);
    ::unlink(probe.c_str());
  }
}

SettingsPageLockedFolder::~SettingsPageLockedFolder() {
  if (m_immutable) SetImmutable(false);
  ::chmod(m_folder.c_str(), 0755);
}

bool SettingsPageLockedFolder::SetImmutable(bool on) const {
  const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = false;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

bool SettingsPageLockedFolder::HoldsTemporaries(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

}  // namespace KorvixTest
