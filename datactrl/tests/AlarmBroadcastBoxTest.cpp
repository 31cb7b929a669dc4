#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CKorvixTradeBroadcastBox.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "FormatSetting.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace AlarmBroadcastBoxTests {

class AlarmBroadcastBoxTest : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    other = session.Add(eMarketTSE, "2317");
    emerging = session.Add(eMarketREG, "6999");
    savedBig = VeskUtility::VolumeOverAlarm_GetThreshold();
    savedTick = VeskUtility::VolumeOverAlarm_GetTickVolume();
    VeskUtility::VolumeOverAlarm_SetThreshold(500);
    VeskUtility::VolumeOverAlarm_SetTickVolume(100);
    VeskDataLib::ClearAllSimpleSelGroup();
  }
  void TearDown() override {
    if (big.GetSafeHwnd()) big.DestroyWindow();
    if (self.GetSafeHwnd()) self.DestroyWindow();
    VeskDataLib::ClearAllSimpleSelGroup();
    VeskUtility::VolumeOverAlarm_SetThreshold(savedBig);
    VeskUtility::VolumeOverAlarm_SetTickVolume(savedTick);
    QuoteDisplayTest::Fixture::TearDown();
  }
  template <class Box>
  void MakeBox(Box& box) {
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 240), &host, 20001));
  }
  // A big-volume message as the data library stores it: id, volume, status, price, reference, ceiling, floor.
  void BigTrade(CVeskCommodity* c, int volume, int price = 600, int reference = 590, int ceiling = 649,
                int floor = 531) {
    const std::string text = std::to_string(c->GetCommodityID()) + "," + std::to_string(volume) + ",0," +
                             std::to_string(price) + "," + std::to_string(reference) + "," + std::to_string(ceiling) +
                             "," + std::to_string(floor);
    CMessageData message;
    message.SetSerialNo(++serial);
    message.SetTitle(text.c_str(), -1);
    const int key = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 6, &message);
    ASSERT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 6, key);
  }
  void Tick(CVeskCommodity* c, int32_t price, int64_t tick) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    record.TradePrice = price;
    record.PriceStatus = 2;
    record.TickVolume = tick;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData,
           VeskDataGroup::OrderToMask(2) | VeskDataGroup::OrderToMask(5));
  }
  void PassStartUp() {
    clock.Advance(CKorvixTradeBroadcastBox::kStartUpMs);
    Platform::PumpUntilIdle();
  }
  static int FilledSlots(CKorvixAutoTurnListctrl& list) {
    int filled = 0;
    for (int group = 0; group < 2; ++group)
      for (int row = 0; row < list.GetRowsPerGroup(); ++row)
        filled += list.GetSlot(row, group).uCommodityID != 0xFFFFFFFFu ? 1 : 0;
    return filled;
  }
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* other = nullptr;
  CVeskCommodity* emerging = nullptr;
  LONG savedBig = 0, savedTick = 0;
  LONG serial = 0;
  CKorvixBigTickVolDisplay big;
  CKorvixSelfStockAutoDisplay self;
};

TEST_F(AlarmBroadcastBoxTest, BigTradesOfTheFirstSecondShowAtOnceLaterOnesArePaced) {
  MakeBox(big);
  CString title;
  big.GetWindowText(title);
  EXPECT_STREQ(title, "巨量播報");
  BigTrade(stock, 800);
  BigTrade(other, 499);  // below the big-volume threshold
  EXPECT_EQ(FilledSlots(big.GetList()), 1);
  EXPECT_EQ(big.GetList().GetWaitPushInDQSize(), 0);
  EXPECT_EQ(big.GetRegistered().count(stock->GetCommodityID()), 1u) << "shown rows keep their warning data";
  PassStartUp();
  EXPECT_FALSE(big.IsStartUp());
  BigTrade(other, 900);
  EXPECT_EQ(FilledSlots(big.GetList()), 1) << "queued";
  EXPECT_EQ(big.GetList().GetWaitPushInDQSize(), 1);
  EXPECT_TRUE(big.IsPushTimerRunning());
  clock.Advance(CKorvixTradeBroadcastBox::kNormalPeriod);
  Platform::PumpUntilIdle();
  EXPECT_EQ(FilledSlots(big.GetList()), 2);
  EXPECT_FALSE(big.IsPushTimerRunning()) << "nothing waits";
}

TEST_F(AlarmBroadcastBoxTest, PacingGoesFastAboveTwentyWaitingRowsAndBackBelowTwenty) {
  MakeBox(big);
  PassStartUp();
  for (int i = 0; i < 23; ++i) BigTrade(i % 2 ? stock : other, 600 + i);
  ASSERT_EQ(big.GetList().GetWaitPushInDQSize(), 23);
  EXPECT_EQ(big.GetPushPeriod(), CKorvixTradeBroadcastBox::kNormalPeriod);
  const std::vector<std::pair<int, UINT>> steps = {
      {22, 1}, {21, 1}, {20, 1} /* exactly twenty: unchanged */, {19, 50}, {18, 50}};
  for (const auto& [waiting, period] : steps) {
    // The clock moves a millisecond at a time until the pacing timer pushed a row.
    const int before = big.GetList().GetWaitPushInDQSize();
    const UINT runningPeriod = big.GetPushPeriod();
    int ms = 0;
    for (; ms < 200 && big.GetList().GetWaitPushInDQSize() == before; ++ms) {
      clock.Advance(1);
      Platform::PumpUntilIdle();
    }
    if (runningPeriod == CKorvixTradeBroadcastBox::kBurstPeriod) { EXPECT_LT(ms, 50) << "the fast pace"; }
    if (runningPeriod == CKorvixTradeBroadcastBox::kNormalPeriod) { EXPECT_GE(ms, 50) << "the normal pace"; }
    EXPECT_EQ(big.GetList().GetWaitPushInDQSize(), waiting);
    EXPECT_EQ(big.GetPushPeriod(), period) << waiting << " waiting";
  }
}

TEST_F(AlarmBroadcastBoxTest, ThePriceStatusComesFromTheLimits) {
  struct Row {
    int price;
    int status;
  };
  const Row rows[] = {{590, 3}, {649, 1}, {531, 5}, {600, 2}, {560, 4}, {700, 6}, {500, 6}};
  for (const Row& row : rows)
    EXPECT_EQ(CKorvixBigTickVolDisplay::GetPriceStatus(row.price, 590, 649, 531), row.status) << row.price;
}

TEST_F(AlarmBroadcastBoxTest, FavouritesDropTheFirstSecondRepeatsAndSmallEmergingLots) {
  const std::vector<uint32_t> ids = {stock->GetCommodityID(), emerging->GetCommodityID()};
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("A", &ids, 0), 1);
  emerging->SetProperty(eCPTradeUnit, static_cast<LONG>(1000));
  MakeBox(self);
  CString title;
  self.GetWindowText(title);
  EXPECT_STREQ(title, "自選股播放");
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);
  Tick(stock, 60000, 150);
  EXPECT_EQ(FilledSlots(self.GetList()), 0) << "the first second is dropped";
  PassStartUp();
  Tick(stock, 60100, 150);
  Tick(stock, 60100, 150);  // the same name, price and volume again
  Tick(stock, 60100, 90);   // below the tick threshold
  EXPECT_EQ(self.GetList().GetWaitPushInDQSize(), 1);
  Tick(emerging, 2000, 99000);  // 99 lots: below the threshold in lots
  EXPECT_EQ(self.GetList().GetWaitPushInDQSize(), 1);
  Tick(emerging, 2000, 150000);
  EXPECT_EQ(self.GetList().GetWaitPushInDQSize(), 2);
  Tick(other, 5000, 900);  // not a favourite: not registered
  EXPECT_EQ(self.GetList().GetWaitPushInDQSize(), 2);
}

TEST_F(AlarmBroadcastBoxTest, AFavouritesGroupChangeAddsAndRemovesSubscriptions) {
  const std::vector<uint32_t> ids = {stock->GetCommodityID()};
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("A", &ids, 0), 1);
  MakeBox(self);
  ASSERT_EQ(self.GetGroups().count("A"), 1u);
  ASSERT_EQ(VeskDataLib::DeleteCommodityToSimpleSelGroup("A", stock->GetCommodityID()), 1);
  ASSERT_EQ(VeskDataLib::AppendCommodityToSimpleSelGroup("A", other->GetCommodityID()), 1);
  EXPECT_EQ(self.SendMessage(WM_VESK_SELF_SELECT_CHANGED, 0, reinterpret_cast<LPARAM>("A")), 1);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(other, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_TRUE(self.GetIsCommodityInRegisterMap(other->GetCommodityID()));
  EXPECT_FALSE(self.GetIsCommodityInRegisterMap(stock->GetCommodityID()));
  EXPECT_EQ(self.SendMessage(WM_VESK_SELF_SELECT_CHANGED, 0, reinterpret_cast<LPARAM>("B")), 0) << "not loaded";
  EXPECT_EQ(self.SendMessage(WM_VESK_SELF_SELECT_CHANGED, 2, reinterpret_cast<LPARAM>("A")), 0);
  self.DestroyWindow();
  EXPECT_EQ(Registrations(other, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

// The daily clear: the rows and every registration go at its start and come back at its end;
// the big-volume box's per-row registrations come back as rows are placed again.
TEST_F(AlarmBroadcastBoxTest, TheDailyClearDropsRowsAndRegistrationsUntilItEnds) {
  const std::vector<uint32_t> ids = {stock->GetCommodityID()};
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("A", &ids, 0), 1);
  MakeBox(big);
  MakeBox(self);
  BigTrade(stock, 800);
  ASSERT_EQ(FilledSlots(big.GetList()), 1);
  ASSERT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(big.SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR, 0, 0), 1);
  EXPECT_EQ(self.SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR, 0, 0), 1);
  EXPECT_EQ(FilledSlots(big.GetList()), 0);
  EXPECT_TRUE(big.GetRegistered().empty());
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
  BigTrade(other, 900);
  EXPECT_EQ(FilledSlots(big.GetList()), 0) << "no big trades during the clear";
  EXPECT_EQ(big.SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR, 0, 0), 1);
  EXPECT_EQ(self.SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR, 0, 0), 1);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);
  BigTrade(other, 900);
  EXPECT_EQ(FilledSlots(big.GetList()), 1);
  EXPECT_EQ(big.GetRegistered().count(other->GetCommodityID()), 1u);
}

}  // namespace AlarmBroadcastBoxTests
