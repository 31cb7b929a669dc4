// The save dialog and the desktop an export talks to, as a test stands them in: the dialog keeps
// each request and answers `chosen` (a cancel while that is empty), the desktop keeps each file it
// is asked to open. A fixture takes it as a second base, installs the stubs in its SetUp and
// removes them in its TearDown. UI thread.
#pragma once

#include <string>
#include <vector>

#include "platform/CommonDialogs.h"
#include "platform/Process.h"

namespace VeskTest {

class ExportDialogStubs {
 protected:
  void InstallExportStubs() {
    m_previousChooser = Platform::SetFileChooser([this](const Platform::FileDialogRequest& request) {
      requests.push_back(request);
      return chosen.empty() ? std::vector<CString>{} : std::vector<CString>{CString(chosen.c_str())};
    });
    Platform::SetDesktopOpener([this](const std::string& target) {
      opened.push_back(target);
      return true;
    });
  }
  void RemoveExportStubs() {
    Platform::SetFileChooser(m_previousChooser);
    Platform::SetDesktopOpener(nullptr);
  }

  std::vector<Platform::FileDialogRequest> requests;
  std::vector<std::string> opened;
  std::string chosen;

 private:
  Platform::FileChooser m_previousChooser;
};

}  // namespace VeskTest
