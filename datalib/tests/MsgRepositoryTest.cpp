#include "CMessageData.h"
#include "CVeskCommodity.h"
#include "CVeskMsgRepository.h"
#include "MDLibTestSupport.h"

using namespace VeskDataLib;

namespace {

LONG PackedMsgTime(int h, int m, int s) { return (h << 16) | (m << 8) | s; }

CMessageData Message(LONG time, LONG serial, const char* title) {
  CMessageData m;
  m.SetTime(time);
  m.SetSerialNo(serial);
  m.SetTitle(title, -1);
  return m;
}

class MsgLists : public MDLibFixture {
 protected:
  CVeskMsgRepository& Repo() { return *CVeskDataHolder::Instance()->GetMsgRepository(); }
};

}  // namespace

TEST(MessageData, SettersRefuseBadInputAndCloneDropsGroups) {
  CMessageData m;
  EXPECT_EQ(m.SetTime(PackedMsgTime(9, 30, 0)), 1);
  EXPECT_EQ(m.SetTime(PackedMsgTime(9, 60, 0)), 0);
  EXPECT_EQ(m.SetTime(PackedMsgTime(25, 0, 0)), 0);
  EXPECT_EQ(m.SetTime(PackedMsgTime(9, 0, 60)), 0);
  EXPECT_EQ(m.GetTime(), PackedMsgTime(9, 30, 0));
  EXPECT_EQ(m.SetTime(-1), 1);
  EXPECT_EQ(m.SetTitle(nullptr, 5), 0);
  EXPECT_EQ(m.SetTitle("abcdef", 3), 1);
  EXPECT_STREQ(m.GetTitle(), "abc");
  EXPECT_EQ(m.SetTitle(nullptr, 0), 1);
  EXPECT_EQ(m.GetTitleLength(), 0);
  EXPECT_EQ(m.GetIsThisGroup(0), 1);
  EXPECT_EQ(m.GetIsThisGroup(3), 0);
  m.SetNewsGroup({3, 4});
  EXPECT_EQ(m.GetIsThisGroup(4), 1);
  std::unique_ptr<CMessageData> copy(m.Clone());
  std::vector<BYTE> groups{9};
  copy->GetNewsGroup(groups);
  EXPECT_TRUE(groups.empty());
}

TEST(MsgRepository, OrdersPutTheNewestOfEqualTimesFirst) {
  CVeskMsgRepository repository;
  ASSERT_EQ(repository.Initialize(), 1);
  ASSERT_EQ(repository.Start(), 1);
  CMessageData a = Message(PackedMsgTime(9, 30, 0), 30, "a"), b = Message(PackedMsgTime(9, 15, 0), 10, "b"),
               c = Message(PackedMsgTime(9, 30, 0), 20, "c");
  EXPECT_EQ(repository.AddMessage(1, 2, &a), 0);
  EXPECT_EQ(repository.AddMessage(1, 2, &b), 1);
  EXPECT_EQ(repository.AddMessage(1, 2, &c), 2);
  EXPECT_EQ(*repository.GetOrder(1, 2, false), (std::vector<uint32_t>{1, 2, 0}));
  EXPECT_EQ(*repository.GetOrder(1, 2, true), (std::vector<uint32_t>{1, 2, 0}));
  EXPECT_EQ(repository.AddMessage(7, 2, &a), -1);
  EXPECT_EQ(repository.AddMessage(1, 0, &a), -1);
  EXPECT_EQ(repository.HasSerialNo(1, 2, 20), 1);
  EXPECT_EQ(repository.HasSerialNo(1, 2, 25), 0);
  EXPECT_EQ(repository.HasSerialNo(1, 2, 99), 0);
  repository.Stop();
  EXPECT_EQ(repository.GetCount(1, 2), 0u);
}

TEST_F(MsgLists, ExportedQueriesWalkTheOrders) {
  for (int i = 0; i < 10; ++i) {
    CMessageData m = Message(PackedMsgTime(9, i, 0), 100 + i, "t");
    ASSERT_EQ(Repo().AddMessage(2, 1, &m), i);
  }
  EXPECT_EQ(GetMessageCount(2, 1), 10u);
  EXPECT_EQ(GetMessageData(2, 1, 10), nullptr);
  EXPECT_NE(GetMessageData(2, 1, 9), nullptr);
  uint32_t out[3] = {};
  EXPECT_EQ(GetMessageLastIndexRangeByTime(2, 1, out, 3, 1), 3u);
  EXPECT_EQ(std::vector<uint32_t>(out, out + 3), (std::vector<uint32_t>{9, 8, 7}));
  EXPECT_EQ(GetMessageLastIndexRangeByTime(2, 1, nullptr, 3, 1), 0u);
  EXPECT_EQ(GetMessageIndexRangeBySerialNo(2, 1, 8, out, 3, 0), 2u);
  EXPECT_EQ(GetMessageIndexRangeBySerialNo(2, 1, 10, out, 3, 0), 0u);
  EXPECT_EQ(GetMessageIndexByIndexForTimeSort(2, 1, 9, 1), 0xFFFFFFFFu);
  EXPECT_EQ(GetMessageIndexByIndexForTimeSort(2, 1, 8, 1), 9u);
  EXPECT_EQ(GetMessageLastIndexBySerialNo(3, 3), 0xFFFFFFFFu);
  uint32_t position = 99;
  ASSERT_NE(GetMessageDataBySerialNo(2, 1, 104, &position), nullptr);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(GetMessageDataBySerialNo(2, 1, 555, &position), nullptr);
  EXPECT_EQ(position, 0u);

  // Groups: 0 holds every serial number; 999 the list's own groups together.
  Repo().AddToGroups(2, 1, 101, 1, {5});
  Repo().AddToGroups(2, 1, 103, 3, {6});
  Repo().AddToGroups(2, 1, 107, 7, {5});
  EXPECT_EQ(GetGroupMessageCount(2, 1, 0), 3u);
  EXPECT_EQ(GetGroupMessageCount(2, 1, 5), 2u);
  EXPECT_EQ(InsertToSelfGroup(2, 1, 5), 1);
  EXPECT_EQ(InsertToSelfGroup(2, 1, 6), 1);
  EXPECT_EQ(GetGroupMessageCount(2, 1, 999), 3u);
  EXPECT_EQ(GetGroupMessageLastIndexBySerialNo(2, 1, 5), 7u);
  EXPECT_EQ(GetGroupMessageIndexByNewsPos(2, 1, 5, 0, 0), 7u);
  EXPECT_EQ(GetGroupMessageIndexByNewsPos(2, 1, 5, 0, 1), 1u);
  int at = -1;
  ASSERT_NE(GetGroupMessageDataBySerialNo(2, 1, 999, 103, &at, 0), nullptr);
  EXPECT_EQ(at, 1);
  EXPECT_EQ(GetIsHaveGroupMessageDataBySerialNo(2, 1, 6, 107), 0);
  EXPECT_EQ(ClearAllMessageData(2, 1), 1);
  EXPECT_EQ(GetMessageCount(2, 1), 0u);
  EXPECT_EQ(ClearAllMessageData(9, 1), 0);
}

TEST_F(MsgLists, AlertAndTickVolumeTitlesAreTakenApart) {
  CVeskCommodity* stock = Add(eMarketTSE, "2330");
  stock->SetProperty(eCPRefPrice, static_cast<LONG>(59000));
  stock->SetProperty(eCPCeilingPrice, static_cast<LONG>(64900));
  stock->SetProperty(eCPFloorPrice, static_cast<LONG>(53100));
  CMessageData alert =
      Message(PackedMsgTime(10, 1, 2), 1, "7,8,9,four,five,2330        成交600.5\n瞬量1.5張\n量1000\n盤勢4");
  ASSERT_EQ(Repo().AddMessage(1, 4, &alert), 0);
  SAlarmMessageData out;
  ASSERT_EQ(GetAlarmData(1, 4, 0, out), 1);
  EXPECT_EQ(out.nFirst, 7);
  EXPECT_EQ(out.nSecond, 8);
  EXPECT_EQ(out.nThird, 9);
  EXPECT_EQ(out.nReserved, 0);
  EXPECT_STREQ(out.strFourth, "four");
  EXPECT_STREQ(out.strFifth, "five");
  EXPECT_STREQ(out.strSymbol, "2330");
  EXPECT_EQ(out.nCommodityID, static_cast<int32_t>(stock->GetCommodityID()));
  EXPECT_EQ(out.nPrice, 60050);
  EXPECT_EQ(out.nPriceStatus, 2);
  EXPECT_EQ(out.nTickVolume, 15);
  EXPECT_EQ(out.nDecimalTickVolume, 1);
  EXPECT_EQ(out.nVolume, 1000);
  EXPECT_EQ(out.nMarketTrend, 3);

  CMessageData unknown = Message(PackedMsgTime(10, 1, 2), 2, "1,2,3,a,b,9999        量5");
  ASSERT_EQ(Repo().AddMessage(1, 4, &unknown), 1);
  SAlarmMessageData none;
  EXPECT_EQ(GetAlarmData(1, 4, 1, none), 0);
  EXPECT_EQ(none.nVolume, 0);

  CMessageData tick = Message(PackedMsgTime(10, 1, 2), 3, "5,6,7,8,9,10,11");
  CMessageData empty = Message(PackedMsgTime(10, 1, 2), 4, "-1,6,7,8,9,10,11");
  ASSERT_EQ(Repo().AddMessage(3, 6, &tick), 0);
  ASSERT_EQ(Repo().AddMessage(3, 6, &empty), 1);
  STickVolumeData volume;
  ASSERT_EQ(GetTickVolumeByPSC(3, 0, volume), 1);
  EXPECT_EQ(volume.nValues[0], 5);
  EXPECT_EQ(volume.nValues[2], 7);
  EXPECT_EQ(volume.nValues[3], 6);
  EXPECT_EQ(volume.nValues[7], 11);
  EXPECT_EQ(GetTickVolumeByPSC(3, 1, volume), 0);
}

// A fresh alert record, the direction words and market trends of the detail lines, and the short
// form of type 5.
TEST_F(MsgLists, AlertRecordDefaultsDirectionWordsAndTypeFive) {
  const SAlarmMessageData fresh;
  EXPECT_EQ(fresh.nFirst, 0);
  EXPECT_EQ(fresh.nSecond, -1);
  EXPECT_EQ(fresh.nReserved, static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(fresh.nCommodityID, -1);
  EXPECT_EQ(fresh.nPrice, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(fresh.nPriceStatus, 6);
  EXPECT_EQ(fresh.nTickVolume, 0);
  EXPECT_EQ(fresh.nDecimalTickVolume, 0);

  Add(eMarketTSE, "2330");
  struct Case {
    const char* detail;
    int32_t status, trend, tick, price;
  } cases[] = {
      {"漲\n盤勢5", 2, 5, 0, static_cast<int32_t>(0x80000001u)},
      {"跌\n盤勢6", 4, 6, 0, static_cast<int32_t>(0x80000001u)},
      {"平\n盤勢0", 3, 0, 0, static_cast<int32_t>(0x80000001u)},
      {"瞬量12張\n盤勢7", 6, 3, 12, static_cast<int32_t>(0x80000001u)},
      {"成交0\n其他9", 0, 0, 0, static_cast<int32_t>(0x80000001u)},  // no price: status 0
  };
  uint32_t index = 0;
  for (const Case& c : cases) {
    CString title;
    title.Format("1,2,3,four,five,2330        %s", c.detail);
    CMessageData m = Message(PackedMsgTime(10, 0, 0), 100 + static_cast<LONG>(index), title);
    ASSERT_EQ(Repo().AddMessage(2, 4, &m), static_cast<int>(index));
    SAlarmMessageData out;
    ASSERT_EQ(GetAlarmData(2, 4, index, out), 1) << c.detail;
    EXPECT_EQ(out.nPriceStatus, c.status) << c.detail;
    EXPECT_EQ(out.nMarketTrend, c.trend) << c.detail;
    EXPECT_EQ(out.nTickVolume, c.tick) << c.detail;
    EXPECT_EQ(out.nDecimalTickVolume, 0) << c.detail;
    EXPECT_EQ(out.nPrice, c.price) << c.detail;
    ++index;
  }
  CMessageData shortForm = Message(PackedMsgTime(10, 0, 0), 1, "11,12,whatever");
  ASSERT_EQ(Repo().AddMessage(2, 5, &shortForm), 0);
  SAlarmMessageData out;
  ASSERT_EQ(GetAlarmData(2, 5, 0, out), 1);
  EXPECT_EQ(out.nFirst, 11);
  EXPECT_EQ(out.nSecond, 12);
  EXPECT_EQ(out.nCommodityID, -1);
  EXPECT_EQ(GetAlarmData(2, 5, 1, out), 0);
}
