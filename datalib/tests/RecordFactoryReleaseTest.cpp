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

// Polls until the release thread did what `done` looks for, or a long limit passes.
template <typename Done>
bool SweptUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return done();
}

// The release thread's own sweep (no test-driven pass): a record pinned twice stays until both
// pins are gone. A second record whose only pin goes shows when a sweep has passed over both.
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

  CBaseData* marker = helper.CreateData(VeskDataGroup::eCommonPriceVolumeData);
  ASSERT_NE(marker, nullptr);
  const CBaseData* markerPin = marker;
  markerPin->IncRefCount();
  helper.ReleaseData(marker);
  EXPECT_EQ(helper.PendingCount(), before + 2);
  markerPin->DecRefCount();
  ASSERT_TRUE(SweptUntil([&] { return helper.PendingCount() < before + 2; })) << "no sweep took the unpinned record";
  EXPECT_EQ(helper.PendingCount(), before + 1) << "the sweep kept the record pinned once";

  pinned->DecRefCount();
  EXPECT_TRUE(SweptUntil([&] { return helper.PendingCount() == before; }));
}

}  // namespace
