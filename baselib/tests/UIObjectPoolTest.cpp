// The UI object pool's life cycle and the dead-reference report of both pools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "BaseLibTestFolders.h"
#include "CKorvixFontHolder.h"
#include "CKorvixIconMgr.h"
#include "CVeskBitmapMgr.h"
#include "CVeskFontHolder.h"
#include "CVeskIconMgr.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "CVeskProfileMgr.h"
#include "CVeskRiskControlMgr.h"
#include "CVeskToolBarMgr.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GdiplusStartupCount.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

namespace {

class UIObjectPool : public BaseLibFolderTest {
 protected:
  void TearDown() override {
    Pool().Finalize();
    BaseLibFolderTest::TearDown();
  }
  static CVeskUIObjectSingletonPool& Pool() { return CVeskUIObjectSingletonPool::Instance(); }
  static bool AnyMemberInitialised() {
    auto& p = Pool();
    return p.GetVeskIconMgr()->IsInitialized() || p.GetKorvixIconMgr()->IsInitialized() ||
           p.GetVeskPalette()->IsInitialized() || p.GetVeskFontHolder()->IsInitialized() ||
           p.GetKorvixFontHolder()->IsInitialized() || p.GetVeskBitmapMgr()->IsInitialized() ||
           p.GetVeskToolBarMgr()->IsInitialized() || p.GetVeskProfileMgr()->IsInitialized() ||
           p.GetVeskRiskControlMgr()->IsInitialized();
  }
};

TEST_F(UIObjectPool, CreatedMembersHoldNothingUntilInitialised) {
  auto& p = Pool();
  ASSERT_NE(p.GetVeskPalette(), nullptr);
  ASSERT_NE(p.GetVeskRiskControlMgr(), nullptr);
  EXPECT_FALSE(p.IsInitialized());
  EXPECT_FALSE(AnyMemberInitialised());
  EXPECT_EQ(p.GetKorvixFontHolder()->GetFont(), nullptr);
  EXPECT_EQ(&CVeskUIObjectSingletonPool::Instance(), &p);
}

TEST_F(UIObjectPool, InitialiseFinaliseAndAgain) {
  auto& p = Pool();
  CVeskPalette* palette = p.GetVeskPalette();
  const DWORD gdiplus = GdiplusInitedCount();
  EXPECT_EQ(p.Finalize(), 0);  // never initialised
  ASSERT_EQ(p.Initialize(), 1);
  EXPECT_EQ(p.Initialize(), 0);
  EXPECT_TRUE(p.GetVeskRiskControlMgr()->IsInitialized());
  EXPECT_EQ(GdiplusInitedCount(), gdiplus + 3);  // palette and the two font holders
  EXPECT_EQ(palette->GetColor(2), 0xFFFFFFu);
  EXPECT_NE(p.GetKorvixFontHolder()->GetFont(), nullptr);
  EXPECT_EQ(p.Finalize(), 1);
  EXPECT_FALSE(AnyMemberInitialised());
  EXPECT_EQ(GdiplusInitedCount(), gdiplus);
  EXPECT_EQ(p.GetKorvixFontHolder()->GetFont(), nullptr);
  EXPECT_EQ(p.Initialize(), 1);
  EXPECT_EQ(p.GetVeskPalette(), palette);  // the same members throughout
}

// The bitmap manager's public image folder goes at Finalize: initialised again over another
// installation, it reads that one's folder alone, not also one that may be gone by then.
TEST_F(UIObjectPool, FinaliseForgetsThePublicImageFolder) {
  auto& p = Pool();
  CVeskBitmapMgr* bitmaps = p.GetVeskBitmapMgr();
  const unsigned before = bitmaps->GetBitmapDirectoryCount();
  ASSERT_EQ(p.Initialize(), 1);
  EXPECT_EQ(bitmaps->GetBitmapDirectoryCount(), before + 1);
  ASSERT_EQ(p.Finalize(), 1);
  EXPECT_EQ(bitmaps->GetBitmapDirectoryCount(), before);

  VeskTest::WriteFile(PathIn("Other/etc/.keep"), "");
  CreateDirectory(PathIn("Other/Images").c_str(), nullptr);
  ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("Other").c_str()));
  ASSERT_EQ(p.Initialize(), 1);
  EXPECT_EQ(bitmaps->GetBitmapDirectoryCount(), before + 1);
}

TEST_F(UIObjectPool, FailingMemberUndoesTheOthers) {
  auto& p = Pool();
  const DWORD gdiplus = GdiplusInitedCount();
  ASSERT_EQ(p.GetVeskPalette()->Initialize(), 1);  // already initialised: the pool fails there
  EXPECT_EQ(p.Initialize(), 0);
  EXPECT_FALSE(p.IsInitialized());
  EXPECT_FALSE(AnyMemberInitialised());
  EXPECT_EQ(GdiplusInitedCount(), gdiplus);
  EXPECT_EQ(p.Initialize(), 1);  // and a later attempt succeeds
}

// After the library's exit handler has destroyed a pool, Instance reports the dead reference.
// The probe is registered before the pool exists, so it runs after the pool's exit handler.
constexpr char kUIPoolDead[] = "CVeskUIObjectSingletonPool Dead Reference Detected";
constexpr char kObjectPoolDead[] = "CVeskObjectSingletonPool Dead Reference Detected";

template <class Pool, const char* Text>
void ProbeAfterDestruction() {
  Platform::ClearMessageBoxLog();
  try {
    Pool::Instance();
  } catch (CUserException* e) {
    e->Delete();
    for (const auto& box : Platform::MessageBoxLog())
      if (box.text == Text && (box.type & MB_ICONERROR)) _exit(3);
    _exit(4);
  }
  _exit(5);
}

template <class Pool, const char* Text>
void UseAfterExit() {
  std::atexit(&ProbeAfterDestruction<Pool, Text>);
  Pool::Instance().Initialize();
  std::exit(0);
}

TEST(UIObjectPoolDeathTest, UseAfterDestructionReportsDeadReference) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((UseAfterExit<CVeskUIObjectSingletonPool, kUIPoolDead>()), ::testing::ExitedWithCode(3), "");
}

TEST(ObjectPoolDeathTest, UseAfterDestructionReportsDeadReference) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((UseAfterExit<CVeskObjectSingletonPool, kObjectPoolDead>()), ::testing::ExitedWithCode(3), "");
}

}  // namespace
