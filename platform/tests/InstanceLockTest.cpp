#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

#include "TestSupport.h"

class InstanceLockTest : public VeskTest::TempDirTest {};

TEST_F(InstanceLockTest, OneHolderIsFoundAndNotified) {
  const std::string name = "korvix-lock-test-" + std::to_string(getpid());
  EXPECT_FALSE(Platform::InstanceLock::IsHeld(name));
  EXPECT_FALSE(Platform::InstanceLock::Notify(name, nullptr, 1000));

  std::atomic<int> notified{0};
  Platform::InstanceLock first;
  ASSERT_TRUE(first.Acquire(name, 0x1234ABCDu, [&] { ++notified; }));
  EXPECT_TRUE(Platform::InstanceLock::IsHeld(name));
  EXPECT_FALSE(Platform::InstanceLock::IsHeld(name + "-other"));  // names do not see each other

  Platform::InstanceLock second;
  EXPECT_FALSE(second.Acquire(name, 1, nullptr));

  uint32_t payload = 0;
  ASSERT_TRUE(Platform::InstanceLock::Notify(name, &payload, 5000));
  EXPECT_EQ(payload, 0x1234ABCDu);
  EXPECT_EQ(notified.load(), 1);  // the handler has run when Notify returns

  first.Release();
  EXPECT_FALSE(Platform::InstanceLock::IsHeld(name));
  EXPECT_FALSE(Platform::InstanceLock::Notify(name, &payload, 1000));
  EXPECT_TRUE(second.Acquire(name, 2, nullptr));  // free again once the holder let go
}
