#include <gtest/gtest.h>

#include "SnapshotData.h"
#include "VeskDataMgr.h"
#include "services/VeskDataGroupHelper.h"

using namespace VeskDataGroup;

class DataStore : public ::testing::Test {
 protected:
  void TearDown() override {
    store->Release();
    CVeskDataGroupHelper::Instance().CollectReleased();
  }
  CVeskDataMgr* store = new CVeskDataMgr;
};

TEST_F(DataStore, GetOrCreateGivesOneRecordPerGroup) {
  EXPECT_EQ(store->GetData(eCommonPriceVolumeData), nullptr);
  CBaseData* first = store->CreateData(eCommonPriceVolumeData);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), eCommonPriceVolumeData);
  EXPECT_EQ(store->CreateData(eCommonPriceVolumeData), first);
  EXPECT_EQ(store->GetData(eCommonPriceVolumeData), first);
  EXPECT_TRUE(store->ExistData(eCommonPriceVolumeData));
  EXPECT_EQ(store->CreateData(static_cast<EDataGroupType>(22)), nullptr);
  EXPECT_EQ(store->GetData(static_cast<EDataGroupType>(22)), nullptr);
  store->DestroyData(static_cast<EDataGroupType>(30));
  EXPECT_EQ(store->GetData(eCommonPriceVolumeData), first);
}

TEST_F(DataStore, DestroyedPinnedRecordLivesUntilUnpinned) {
  auto* record = static_cast<CCommonPriceVolumeData*>(store->PinData(eCommonPriceVolumeData, TRUE));
  ASSERT_NE(record, nullptr);
  record->IncRefCount();  // a second pin
  const size_t pendingBefore = CVeskDataGroupHelper::Instance().PendingCount();
  store->DestroyData(eCommonPriceVolumeData);
  EXPECT_EQ(store->GetData(eCommonPriceVolumeData), nullptr);
  EXPECT_TRUE(store->IsEmpty());
  EXPECT_EQ(CVeskDataGroupHelper::Instance().PendingCount(), pendingBefore + 1);
  record->Lock();
  record->TradePrice = 123;  // still ours to use
  record->Unlock();
  record->DecRefCount();
  CVeskDataGroupHelper::Instance().CollectReleased();
  EXPECT_EQ(CVeskDataGroupHelper::Instance().PendingCount(), pendingBefore + 1);  // one pin left
  store->UnpinData(record);
  CVeskDataGroupHelper::Instance().CollectReleased();
  EXPECT_EQ(CVeskDataGroupHelper::Instance().PendingCount(), pendingBefore);
}

TEST(DataStorePins, PinnedRecordKeepsItsStore) {
  auto* store = new CVeskDataMgr;
  {
    CPinnedData pinned(store, eMarketPriceStatusCount, TRUE);
    ASSERT_TRUE(pinned);
    store->Release();  // the owner lets go while a reader still pins a record
    static_cast<CMarketPriceStatusCount*>(pinned.Get())->RisesCount = 3;
    EXPECT_EQ(store->GetData(eMarketPriceStatusCount), pinned.Get());  // the store is still there
    CPinnedData none(store, eOddLotSpecialLotData);
    EXPECT_FALSE(none);
  }  // the last pin ends the store and releases its record
  CVeskDataGroupHelper::Instance().CollectReleased();
}

TEST(DataGroupHelper, ReleaseOfAnUnpinnedRecordDeletesAtOnce) {
  CBaseData* record = CVeskDataGroupHelper::Instance().CreateData(eFuturesPassivateData);
  ASSERT_NE(record, nullptr);
  const size_t pending = CVeskDataGroupHelper::Instance().PendingCount();
  CVeskDataGroupHelper::Instance().ReleaseData(record);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(CVeskDataGroupHelper::Instance().PendingCount(), pending);
  CBaseData* none = nullptr;
  CVeskDataGroupHelper::Instance().ReleaseData(none);
}
