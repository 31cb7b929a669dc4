#include "CSingleInstance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "platform/Process.h"
#include "platform/Sync.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace {

// The main window of a copy: counts the notifications it is sent.
class CNotifiedWnd : public CWnd {
 public:
  int notified = 0;
  WPARAM lastW = 99;
  LPARAM lastL = 99;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CSingleInstance::csm_nNotifyWindowMessage) {
      ++notified;
      lastW = wParam;
      lastL = lParam;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

std::string SelfPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace

// The second copy: run by SingleInstance.ASecondCopyFindsAndWakesTheFirst in its own process.
TEST(SingleInstanceSecondCopy, FindsNotifiesAndGivesUp) {
  const char* app = std::getenv("VESK_SINGLE_INSTANCE_APP");
  const char* window = std::getenv("VESK_SINGLE_INSTANCE_WINDOW");
  if (!app || !window) GTEST_SKIP() << "run by SingleInstance.ASecondCopyFindsAndWakesTheFirst";
  CWinApp copy(app);
  CSingleInstance guard;
  ASSERT_EQ(guard.PreviousInstanceRunning(), 1);
  EXPECT_EQ(guard.TrackFirstInstanceRunning(), 0);  // holding the earlier copy's section
  EXPECT_EQ(reinterpret_cast<uintptr_t>(guard.NotifyPreviousInstance()), std::stoul(window));
  EXPECT_EQ(guard.NotifyPreviousInstance(), nullptr);
}

class SingleInstance : public VeskTest::TempDirTest {};

TEST_F(SingleInstance, ASecondCopyFindsAndWakesTheFirst) {
  const std::string name = "KorvixSingleInstanceTest-" + std::to_string(getpid());
  CWinApp app(name.c_str());
  CNotifiedWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
  app.m_pMainWnd = &main;

  CSingleInstance first;
  ASSERT_EQ(first.PreviousInstanceRunning(), 0);
  ASSERT_EQ(first.TrackFirstInstanceRunning(), 1);
  EXPECT_EQ(first.NotifyPreviousInstance(), nullptr);  // no earlier copy was found

  Platform::SpawnOptions options;
  options.extraEnvironment = {"VESK_SINGLE_INSTANCE_APP=" + name,
                              "VESK_SINGLE_INSTANCE_WINDOW=" +
                                  std::to_string(reinterpret_cast<uintptr_t>(main.GetSafeHwnd()))};
  HANDLE child = Platform::SpawnProcess({SelfPath(), "--gtest_filter=SingleInstanceSecondCopy.*"}, options);
  ASSERT_NE(child, nullptr);
  // The notification is sent to our window and waited for: keep our queue moving meanwhile.
  EXPECT_TRUE(Platform::PumpUntil([&] { return WaitForSingleObject(child, 0) == WAIT_OBJECT_0; }, 60000));
  DWORD code = 1;
  GetExitCodeProcess(child, &code);
  CloseHandle(child);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(main.notified, 1);
  EXPECT_EQ(main.lastW, 0u);
  EXPECT_EQ(main.lastL, 0);

  CSingleInstance again;  // this copy itself is now the running one
  EXPECT_EQ(again.PreviousInstanceRunning(), 1);
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// One process plays both copies: the copy that tracks itself without a main window leaves no
// handle to wake, another application's name is not seen, and once this process tracks under
// another name the first name is free again.
TEST_F(SingleInstance, WithoutAMainWindowNoHandleAndOtherNamesAreNotSeen) {
  const std::string first = "KorvixSingleInstanceA-" + std::to_string(getpid());
  const std::string other = "KorvixSingleInstanceB-" + std::to_string(getpid());
  {
    CWinApp app(first.c_str());
    CSingleInstance guard;
    ASSERT_EQ(guard.PreviousInstanceRunning(), 0);
    ASSERT_EQ(guard.TrackFirstInstanceRunning(), 1);  // no main window: 0 is stored
    CSingleInstance later;
    ASSERT_EQ(later.PreviousInstanceRunning(), 1);
    EXPECT_EQ(later.NotifyPreviousInstance(), nullptr);
  }
  {
    CWinApp app(other.c_str());
    CSingleInstance guard;
    EXPECT_EQ(guard.PreviousInstanceRunning(), 0);  // the first application's copy is not this one's
    ASSERT_EQ(guard.TrackFirstInstanceRunning(), 1);
  }
  CWinApp app(first.c_str());
  CSingleInstance again;
  EXPECT_EQ(again.PreviousInstanceRunning(), 0);  // that copy has gone
}
