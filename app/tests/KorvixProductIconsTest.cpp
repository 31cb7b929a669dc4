// The start's pictures: the installation's image folder is registered with the product icon
// manager and its icons loaded, so the windows find them by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "CKorvixApp.h"
#include "CKorvixIconMgr.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "TestSupport.h"
#include "platform/Gdi.h"

namespace {

class KorvixProductIconsTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    std::filesystem::create_directories(PathIn("App/Images"));
    std::filesystem::copy_file(VeskTest::SourceDir() + "/resources/Images/Close.png", PathIn("App/Images/Close.png"));
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
  }
  void TearDown() override {
    // The pool lives for the whole process: leave its icon manager as it was.
    Icons().FreeIcon();
    Icons().ClearIconDirectory();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskTest::TempDirTest::TearDown();
  }
  static CKorvixIconMgr& Icons() { return *CVeskUIObjectSingletonPool::Instance().GetKorvixIconMgr(); }
  bool pooled = false;
};

TEST_F(KorvixProductIconsTest, TheStartLoadsTheImageFoldersIconsIntoTheProductIconManager) {
  EXPECT_FALSE(Icons().ExistIcon("close"));
  ASSERT_TRUE(CKorvixApp::LoadProductIcons());
  EXPECT_EQ(Icons().GetIconDirectoryCount(), 1u);
  EXPECT_TRUE(Icons().ExistIcon("CLOSE"));
  HICON close = Icons().FindIcon("Close");
  ASSERT_NE(close, nullptr);
  DestroyIcon(close);
  // A second start in the same process keeps the one folder and its icons.
  ASSERT_TRUE(CKorvixApp::LoadProductIcons());
  EXPECT_EQ(Icons().GetIconDirectoryCount(), 1u);
  EXPECT_TRUE(Icons().ExistIcon("close"));
}

}  // namespace
