#include <gtest/gtest.h>

#include "CKorvixWebF9Setting.h"
#include "CTypeLibHolder.h"
#include "CVeskAccountMgr.h"
#include "CVeskModuleDefaultSetting.h"
#include "CVeskModuleMgr.h"
#include "CVeskObjectSingletonPool.h"

namespace {

TEST(ObjectPoolTest, InitialisesAndFinalisesEveryMemberInTurn) {
  CVeskObjectSingletonPool& pool = CVeskObjectSingletonPool::Instance();
  EXPECT_EQ(&pool, &CVeskObjectSingletonPool::Instance());
  ASSERT_NE(pool.GetTypeLibHolder(), nullptr);
  ASSERT_NE(pool.GetVeskModuleMgr(), nullptr);
  ASSERT_NE(pool.GetVeskAccountMgr(), nullptr);
  ASSERT_NE(pool.GetVeskModuleDefaultSetting(), nullptr);
  ASSERT_NE(pool.GetKorvixWebF9Setting(), nullptr);

  // Every member's own flag, in the pool's order.
  const auto expectMembers = [&pool](int started) {
    EXPECT_EQ(pool.GetTypeLibHolder()->IsInitialized(), started);
    EXPECT_EQ(pool.GetVeskModuleMgr()->IsInitialized(), started);
    EXPECT_EQ(pool.GetVeskAccountMgr()->IsInitialized(), started);
    EXPECT_EQ(pool.GetVeskModuleDefaultSetting()->IsInitialized(), started);
    EXPECT_EQ(pool.GetKorvixWebF9Setting()->IsInitialized(), started);
  };

  ASSERT_EQ(pool.Initialize(), 1);
  EXPECT_EQ(pool.Initialize(), 0);
  expectMembers(1);

  // Modules registered while initialised are gone after the finalisation.
  ASSERT_TRUE(pool.GetVeskModuleMgr()->InsertDummyModuleInfo(2101, "m", nullptr));
  ASSERT_EQ(pool.Finalize(), 1);
  EXPECT_EQ(pool.Finalize(), 0);
  EXPECT_EQ(pool.GetVeskModuleMgr()->GetModuleInfoCount(), 0);
  expectMembers(0);

  // A member already initialised by someone else makes the pool's initialisation fail and undo.
  ASSERT_EQ(pool.GetVeskModuleDefaultSetting()->Initialize(), 1);
  EXPECT_EQ(pool.Initialize(), 0);
  EXPECT_EQ(pool.IsInitialized(), 0);
  expectMembers(0);

  // The module manager failing: the type-library holder is undone, the later members never start.
  ASSERT_EQ(pool.GetVeskModuleMgr()->Initialize(), 1);
  EXPECT_EQ(pool.Initialize(), 0);
  expectMembers(0);

  ASSERT_EQ(pool.Initialize(), 1);
  ASSERT_EQ(pool.Finalize(), 1);
}

}  // namespace
