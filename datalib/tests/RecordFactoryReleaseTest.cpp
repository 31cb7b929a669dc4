#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "services/VeskDataGroupHelper.h"

namespace {

using VeskDataGroup::CBaseData;
using VeskDataGroup::CVeskDataGroupHelper;

TEST(RecordFactoryRelease, EveryGroupMakesItsOwnRecordClass) {
  for (int32_t group = 0; group <= 21; ++group) {
    CBaseData* record = CVeskDataGroupHelper::Instance().CreateData(group);
    ASSERT_NE(record, nullptr) << group;
    EXPECT_EQ(static_cast<int32_t>(record->GetType()), group);
    EXPECT_EQ(record->GetRefCount(), 0);
    CVeskDataGroupHelper::Instance().ReleaseData(record);
    EXPECT_EQ(record, nullptr);
  }
  EXPECT_EQ(CVeskDataGroupHelper::Instance().CreateData(22), nullptr);
  EXPECT_EQ(CVeskDataGroupHelper::Instance().CreateData(-1), nullptr);
}

// The release thread's own sweep (no test-driven pass): a record pinned twice stays until both
// pins are gone, then goes within about a second.
TEST(RecordFactoryRelease, ReleaseThreadDeletesOnceTheLastPinIsGone) {
  CVeskDataGroupHelper& helper = CVeskDataGroupHelper::Instance();
  helper.CollectReleased();
  const size_t before = helper.PendingCount();
  CBaseData* record = helper.CreateData(VeskDataGroup::eCommonPriceVolumeData);
  ASSERT_NE(record, nullptr);
  const CBaseData* pinned = record;
  pinned->IncRefCount();
  pinned->IncRefCount();
  helper.ReleaseData(record);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(helper.PendingCount(), before + 1);
  pinned->DecRefCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // at least one sweep
  EXPECT_EQ(helper.PendingCount(), before + 1);
  pinned->DecRefCount();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (helper.PendingCount() > before && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(helper.PendingCount(), before);
}

}  // namespace
