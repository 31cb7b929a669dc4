#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "CGlobalSetting.h"
#include "CVeskCommodityGroup.h"
#include "EMarketType.h"
#include "MDLibTestSupport.h"
#include "PSCLoggedFixture.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDecodeSupport.h"
#include "PSC/PSCRecordPreparation.h"
#include "PSCFrameTestSupport.h"
#include "PSCPeerCaseSupport.h"
#include "PSCTestSession.h"
#include "SnapshotData.h"
#include "ElementArrayData.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"

namespace {

using PSCTest::Bytes;

class PSCDispatch : public PSCLoggedFixture {
 protected:
  std::string Log() { return VeskTest::ReadFile(logPath); }
  int LogCount(const std::string& part) { return PSCTest::CountInFile(logPath, part); }
  void Dispatch(int channel, int type, const Bytes& payload) {
    PSC::UpdateData_(session, static_cast<BYTE>(channel), static_cast<BYTE>(type), static_cast<DWORD>(payload.size()),
                     payload.empty() ? nullptr : payload.data());
  }
  // The WM_VESK_DATA_ARRIVED posts waiting for the fan-out's window, taken off its queue.
  std::vector<MSG> TakeDataArrived() {
    std::vector<MSG> posts;
    MSG msg;
    HWND sink = CVeskDataMsgHandler::GetNotifyWindowHandle();
    while (::PeekMessage(&msg, sink, WM_VESK_DATA_ARRIVED, WM_VESK_DATA_ARRIVED, PM_REMOVE)) posts.push_back(msg);
    return posts;
  }

  CTestPSCSession session;
};

TEST_F(PSCDispatch, UnknownChannelsTypesAndShortPayloadsAreLoggedAndDropped) {
  for (int channel : {0, 18, 99, 229}) Dispatch(channel, 4, Bytes{1, 2, 3});
  EXPECT_EQ(LogCount("UnKnown ChannelId"), 4);
  EXPECT_EQ(LogCount("TYPE1(99) TYPE2= 4."), 1);
  EXPECT_EQ(LogCount("TYPE1(0) TYPE2= 4."), 1);
  Dispatch(230, 0, Bytes{1});
  EXPECT_EQ(LogCount("UnKnown ChannelId"), 4);
  Dispatch(255, 3, Bytes{1, 2, 3, 4});
  EXPECT_EQ(LogCount(" Unknow : Channel(255) MsgType= 3."), 1);
  Dispatch(1, 9, Bytes{1});
  EXPECT_EQ(LogCount(" Unknow : Channel(1) MsgType= 9."), 1);
  Dispatch(16, 5, Bytes{1});
  EXPECT_EQ(LogCount("TYPE1(16) TYPE2= 5."), 1);
  // Short payload: the SIZE line without the TYPE1/TYPE2 part.
  const int typeLines = LogCount("TYPE1(");
  Dispatch(255, 1, Bytes{9, 30});
  EXPECT_EQ(LogCount("UpdateData_C255M1  SIZE = 2"), 1);
  EXPECT_EQ(LogCount("TYPE1("), typeLines);
  EXPECT_TRUE(session.events.empty());
}

// Every message row is reached through its channel's dispatch: a payload one byte short of the
// row's least length gets a line naming the row's decoder. A row in a channel the table does not
// know, or one its converter passes by, fails here.
TEST_F(PSCDispatch, EveryMessageRowIsReachedThroughItsChannel) {
  size_t count = 0;
  const PSC::SWireMessageLayout* const* layouts = PSC::GetWireMessageLayouts(&count);
  ASSERT_GT(count, 0u);
  for (size_t i = 0; i < count; ++i) {
    const PSC::SWireMessageLayout& m = *layouts[i];
    ASSERT_EQ(PSC::FindWireMessageLayout(m.channel, m.messageType), &m) << m.name;
    if (m.minLength == 0) continue;  // no payload is short of it
    const std::string named = std::string(m.name) + " ";
    const int before = LogCount(named);
    Dispatch(m.channel, m.messageType, Bytes(m.minLength - 1u, 0));
    EXPECT_GT(LogCount(named), before) << "C" << int(m.channel) << "-M" << int(m.messageType) << " " << m.name;
  }
}

// The dispatch's trace line carries the channel's own name; the relayed channels show it.
TEST_F(PSCDispatch, TraceLinesNameTheirChannel) {
  std::vector<std::string> lines;
  {
    CRecordingMainWnd frame("PscTraceNameTest");
    frame.main.onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
      if (message == WM_KORVIX_PSC_LOG) lines.push_back(reinterpret_cast<const char*>(lParam));
    };
    VeskConfig::CGlobalSetting::Instance().SetRecordPSCToLog(1);
    for (int channel : {16, 24, 43, 51, 230}) Dispatch(channel, 99, Bytes{1});
    VeskConfig::CGlobalSetting::Instance().SetRecordPSCToLog(0);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"C16-M99 [身分認證頻道]", "C24-M99 [大盤委買賣/漲跌停家數/成交資訊]",
                                             "C43-M99 [新聞訂閱、個股新聞、盤前分析、公告資訊、金融資訊]",
                                             "C51-M99 [F9市場資訊]", "C230-M99 [訂閱到價到量與定時報價]"}));
}

TEST_F(PSCDispatch, ServerTimePostsEventOneAndOnTheFullMinuteEventTwo) {
  Dispatch(255, 1, Bytes{9, 30, 0});
  ASSERT_EQ(session.events.size(), 2u);
  EXPECT_EQ(session.events[0].event, 1);
  EXPECT_EQ(session.events[0].value, 9 << 16 | 30 << 8);
  EXPECT_EQ(session.events[1].event, 2);
  session.events.clear();
  Dispatch(255, 1, Bytes{9, 30, 1});
  ASSERT_EQ(session.events.size(), 1u);
  EXPECT_EQ(session.events[0].value, 9 << 16 | 30 << 8 | 1);
}

TEST_F(PSCDispatch, MarketZoneFollowsTheDaylightKindAndItsStartDate) {
  struct SCase {
    uint16_t kind;
    int32_t start;
    int32_t date;
    LONG expected;
  } cases[] = {
      {2, 20250310, 20250309, 480 - (-300)},
      {2, 20250310, 20250310, 420 - (-300)},
      {1, 0, 20250101, 420 - (-300)},
      {0, 20250101, 20250310, 480 - (-300)},
  };
  for (const SCase& c : cases) {
    Bytes payload(73, 0);
    payload[3] = 48;  // market id 48
    const int16_t offset = -300;
    payload[55] = static_cast<uint8_t>(offset & 0xFF);
    payload[56] = static_cast<uint8_t>((offset >> 8) & 0xFF);
    payload[57] = static_cast<uint8_t>(c.kind);
    for (int i = 0; i < 4; ++i) {
      payload[59 + i] = static_cast<uint8_t>(c.start >> (8 * i));
      payload[65 + i] = static_cast<uint8_t>(c.date >> (8 * i));
    }
    Dispatch(1, 18, payload);
    EXPECT_EQ(session.zones[48], c.expected) << c.kind << " " << c.date;
    EXPECT_EQ(session.dates[48], c.date);
  }
  Dispatch(1, 18, Bytes(72, 0));
  EXPECT_EQ(LogCount("UpdateData_C1M18  SIZE = 72"), 1);
}

// The peer's encodings of the connection's channels and the re-fetch signals, each read where
// its layout puts it: a byte out of place changes the zone, the market or the event.
TEST_F(PSCDispatch, TheConnectionChannelsDecodeThePeersEncodings) {
  PSCTest::PeerCaseMap cases;
  ASSERT_NO_FATAL_FAILURE(PSCTest::FetchPeerCases(
      "system-peer", {"c1m17", "c1m18", "c16m1", "c34m0", "c34m1", "c230m2", "c254"}, cases));
  for (const auto& [name, c] : cases) Dispatch(c.channel, c.type, c.payload);
  EXPECT_EQ(session.Count("pushname PEER-1"), 1);
  EXPECT_EQ(session.zones[48], 420 - (-300));
  EXPECT_EQ(session.dates[48], 20250310);
  EXPECT_EQ(LogCount(" [4] = Server端問題 "), 1);
  std::vector<LONG> refetches;
  for (const auto& e : session.events)
    if (e.event == 12) refetches.push_back(e.value);
  EXPECT_EQ(refetches, (std::vector<LONG>{0x7003F, static_cast<LONG>(0xFFFF0000u | 55)}));
  EXPECT_EQ(LogCount("SIZE"), 0);
}

TEST_F(PSCDispatch, PushNameNeedsALengthByte) {
  Dispatch(1, 17, Bytes{0});
  EXPECT_EQ(LogCount("nLength < 1"), 1);
  EXPECT_EQ(session.Count("pushname "), 0);
  Bytes named{4, 'P', 'S', 'C', '1'};
  Dispatch(1, 17, named);
  EXPECT_EQ(session.Count("pushname PSC1"), 1);
  EXPECT_EQ(LogCount(" PushName : PSC1 ."), 1);
}

TEST_F(PSCDispatch, LoginResultsByCode) {
  auto result = [](int code, const std::string& text) {
    Bytes payload(81, 0);
    payload[0] = static_cast<uint8_t>(code);
    std::copy(text.begin(), text.end(), payload.begin() + 1);
    return payload;
  };
  Dispatch(16, 1, result(1, ""));
  EXPECT_EQ(session.calls, std::vector<std::string>{"accepted"});
  session.calls.clear();
  // 80 bytes of text without a terminating zero: read within its 80 bytes.
  Bytes full = result(2, std::string(80, 'x'));
  full.push_back('!');
  Dispatch(16, 1, full);
  ASSERT_EQ(session.calls.size(), 1u);
  EXPECT_EQ(session.calls[0].rfind("refused " + std::string(80, 'x') + " ( 帳號: ", 0), 0u);
  EXPECT_EQ(session.calls[0].find('!'), std::string::npos);
  Dispatch(16, 1, result(3, ""));
  EXPECT_EQ(session.Count("box 帳號或密碼出錯，請重新檢查帳密! 謝謝!"), 1);
  EXPECT_EQ(LogCount(" [3] = 帳號或密碼出錯 "), 1);
  Dispatch(16, 1, result(4, ""));
  Dispatch(16, 1, result(5, ""));
  Dispatch(16, 1, result(6, ""));
  Dispatch(16, 1, result(9, ""));
  EXPECT_EQ(LogCount(" [4] = Server端問題 "), 1);
  EXPECT_EQ(LogCount(" [5] = 帳號停用或到期 "), 1);
  EXPECT_EQ(LogCount(" [6] = Server已超過允許最大連線數 "), 1);
  EXPECT_EQ(LogCount(" 無需處理回應型態: 9"), 1);
  Dispatch(16, 1, Bytes(80, 0));
  EXPECT_EQ(LogCount("UpdateData_C16M1  SIZE = 80"), 1);
  // Only the accepting answer counts as a fresh login.
  EXPECT_EQ(session.Count("accepted"), 0);
}

TEST_F(PSCDispatch, ClearNoticesOpenDatesAndNoticeFour) {
  session.pushName = "PSC1";
  Dispatch(255, 0, Bytes{0});
  ASSERT_EQ(session.events.size(), 1u);
  EXPECT_EQ(session.events[0].event, 10);
  EXPECT_EQ(session.events[0].value, 0);
  EXPECT_EQ(LogCount("receive All market[0] clear notify. -- From PSC1 ."), 1);
  Dispatch(255, 0, Bytes{32});
  EXPECT_EQ(session.events.back().value, eMarketTSE);
  EXPECT_EQ(LogCount("receive TW market[32] clear notify."), 1);
  // GFT: logged, not posted.
  Dispatch(255, 0, Bytes{63});
  EXPECT_EQ(session.events.size(), 2u);
  EXPECT_EQ(LogCount("receive GFT market[63] clear notify."), 1);
  // A denied market: nothing.
  VeskDataLib::SetMarketTypeDeny(eMarketOTC, 1);
  Dispatch(255, 0, Bytes{33});
  Dispatch(255, 2, Bytes{33, 0, 0x1A, 0x4D, 0x35, 0x01});
  EXPECT_EQ(session.events.size(), 2u);
  EXPECT_EQ(LogCount("market[33]"), 0);
  VeskDataLib::SetMarketTypeDeny(eMarketOTC, 0);
  Dispatch(255, 0, Bytes{32, 1});
  EXPECT_EQ(LogCount("UpdateData_C255M0  SIZE = 2"), 1);
  // Open date 20250330 of market 32.
  Dispatch(255, 2, Bytes{32, 0, 0x6A, 0x07, 0x35, 0x01});
  EXPECT_EQ(session.Count("opendate 32 " + std::to_string(0x0135076A)), 1);
  EXPECT_EQ(LogCount(" receive TW marketDate: " + std::to_string(0x0135076A) + " ."), 1);
  Dispatch(255, 4, Bytes{0xFE, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(session.events.back().event, 14);
  EXPECT_EQ(session.events.back().value, -2);
  Dispatch(254, 0, Bytes{});
  EXPECT_EQ(LogCount("UpdateData_C254 SIZE"), 1);
  Dispatch(254, 0, Bytes{'o', 'k'});
  EXPECT_EQ(LogCount("UpdateData_C254 SIZE"), 1);
}

TEST_F(PSCDispatch, AnnouncedGroupOneCarriesTheGroupAndTheMaskInLParam) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  ASSERT_TRUE(c->CreateData(VeskDataGroup::eBest5AskBidPriceVolumeData));
  TakeDataArrived();
  {
    PSC::CTypedDataLock lock(c->GetCommodityID(), VeskDataGroup::eBest5AskBidPriceVolumeData);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(PSC::AnnounceRecordChange(lock.Get(), c->GetCommodityID(), 1, 0xFFFFF));
    EXPECT_FALSE(PSC::AnnounceRecordChange(lock.Get(), c->GetCommodityID(), 1, 0));
  }
  const std::vector<MSG> posts = TakeDataArrived();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].wParam, c->GetCommodityID());
  EXPECT_EQ(posts[0].lParam & 0xFF, 1);
  EXPECT_EQ((static_cast<uint32_t>(posts[0].lParam) >> 8) & 0xFFFFF, 0xFFFFFu);
  EXPECT_EQ(static_cast<uint32_t>(posts[0].lParam) >> 28, 0u);
  // The wrong group holds nothing.
  PSC::CTypedDataLock other(c->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_FALSE(other);
}

TEST_F(PSCDispatch, PreparedGroupThreeWithoutReferencePriceAndGroupTenWithoutOpenTime) {
  CVeskCommodity* c = Add(eMarketTSE, "1101");
  ASSERT_TRUE(c->CreateData(VeskDataGroup::eCommonPassivatePriceVolumeData));
  ASSERT_TRUE(c->CreateData(VeskDataGroup::eCommonAskBidPriceVolumeData));
  TakeDataArrived();
  EXPECT_EQ(PSC::PrepareGroupRecord(3, c->GetCommodityID()), 1);
  {
    PSC::CTypedDataLock lock(c->GetCommodityID(), VeskDataGroup::eCommonPassivatePriceVolumeData);
    auto* record = lock.As<VeskDataGroup::CCommonPassivatePriceVolumeData>();
    EXPECT_EQ(static_cast<uint32_t>(record->RefPrice), 0x80000001u);
    EXPECT_EQ(record->OpenPrice, VeskDataGroup::kNoPrice);
  }
  std::vector<MSG> posts = TakeDataArrived();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(DataTriggerGroup(posts[0].lParam), 3);
  EXPECT_EQ(DataTriggerMask(posts[0].lParam), 0x1FFu);
  // No market profile, so no open time: group 10 is left alone.
  EXPECT_EQ(PSC::PrepareGroupRecord(10, c->GetCommodityID()), 0);
  {
    PSC::CTypedDataLock lock(c->GetCommodityID(), VeskDataGroup::eCommonAskBidPriceVolumeData);
    EXPECT_EQ(lock.As<VeskDataGroup::CCommonAskBidPriceVolumeData>()->Size, 0);
  }
  EXPECT_TRUE(TakeDataArrived().empty());
  // Unknown commodity, missing record.
  EXPECT_EQ(PSC::PrepareGroupRecord(3, 0x12345), 0);
  EXPECT_EQ(PSC::PrepareGroupRecord(5, c->GetCommodityID()), 0);
}

TEST_F(PSCDispatch, AnnouncingGroupsWithoutRecordsOrPreparation) {
  CVeskCommodity* c = Add(eMarketTSE, "2317");
  TakeDataArrived();
  EXPECT_EQ(PSC::AnnounceCommodityGroupData(7, c->GetCommodityID()), 1);
  EXPECT_EQ(PSC::AnnounceCommodityGroupData(22, c->GetCommodityID()), 1);
  EXPECT_EQ(PSC::AnnounceCommodityGroupData(0, c->GetCommodityID()), 0);
  EXPECT_TRUE(TakeDataArrived().empty());
  ASSERT_TRUE(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
  EXPECT_EQ(PSC::AnnounceCommodityGroupData(0, c->GetCommodityID()), 1);
  const std::vector<MSG> posts = TakeDataArrived();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(DataTriggerMask(posts[0].lParam), 0xFFFFFFu & 0x3FFFFFFFu);
  EXPECT_EQ(PSC::GetCommodityGroupData(0xABCDEF, VeskDataGroup::eCommonPriceVolumeData), nullptr);
  EXPECT_NE(PSC::GetCommodityGroupData(c->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData), nullptr);
  EXPECT_EQ(PSC::FindCommodity(c->GetCommodityID()), c);
}

TEST_F(PSCDispatch, OpenTimeAdjustmentClearsTheMarksOnlyInsideTheOpeningWindow) {
  CVeskCommodity* c = Add(eMarketTSE, "2603");
  c->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
  c->SetProperty(eCPExtendTrade, static_cast<LONG>(8));
  session.profiles[eMarketTSE * 10 + 3] = 60;
  const std::string cleared50 = "property " + std::to_string(c->GetCommodityID()) + " 50=0";
  const std::string cleared10 = "property " + std::to_string(c->GetCommodityID()) + " 10=0";
  struct SCase {
    LONG now;
    int expected;
  } cases[] = {{8 << 16 | 59 << 8, 0}, {10 << 16, 0}, {9 << 16 | 59 << 8 | 59, 1}, {9 << 16, 1}};
  int total = 0;
  for (const SCase& c2 : cases) {
    PSC::AdjustStateByOpenTime(session, c->GetCommodityID(), c2.now);
    total += c2.expected;
    EXPECT_EQ(session.Count(cleared50), total) << std::hex << c2.now;
    EXPECT_EQ(session.Count(cleared10), total) << std::hex << c2.now;
  }
  // Neither extended open nor test trade: nothing.
  CVeskCommodity* plain = Add(eMarketTSE, "2609");
  plain->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
  const size_t calls = session.calls.size();
  PSC::AdjustStateByOpenTime(session, plain->GetCommodityID(), 9 << 16);
  EXPECT_EQ(session.calls.size(), calls);
}

TEST(PSCLookups, CountSetBitsMatchesAPopulationCountTable) {
  // Figures from Python's bin(x).count('1').
  const std::pair<uint32_t, int> table[] = {
      {0x0, 0},         {0x1, 1},         {0xFFFFFFFF, 32}, {0x80000000, 1},  {0x55555555, 16},
      {0xAAAAAAAA, 16}, {0x12345678, 13}, {0xDEADBEEF, 24}, {0x0F0F0F0F, 16}, {0x7FFFFFFF, 31},
      {0x00010001, 2},  {0xFFFF0000, 16}, {0x3, 2},         {0xFF, 8},        {0x80000001, 2}};
  for (const auto& [mask, bits] : table) EXPECT_EQ(PSC::CountSetBits(mask), bits) << std::hex << mask;
}

TEST(PSCLookups, MarketIdentifiers) {
  EXPECT_EQ(MarketIdToMarketType(31), eMarketTSEI);
  EXPECT_EQ(MarketIdToMarketType(256), eMarketHKI);
  EXPECT_EQ(MarketIdToMarketType(63), eMarketGFT);
  for (uint16_t id : {0, 15, 18, 255, 257}) EXPECT_EQ(MarketIdToMarketType(id), eMarketNone) << id;
  // One to one over every identifier.
  int mapped = 0;
  for (uint32_t id = 0; id <= 0xFFFF; ++id) {
    const EMarketType type = MarketIdToMarketType(static_cast<uint16_t>(id));
    if (type == eMarketNone) continue;
    ++mapped;
    EXPECT_EQ(PSC::MarketTypeToMarketId(type), id);
  }
  EXPECT_EQ(mapped, 24);
  const std::pair<uint16_t, uint16_t> index[] = {{16, 31}, {33, 30}, {61, 22}, {60, 23}, {50, 256},
                                                 {63, 63}, {40, 40}, {1, 0},   {24, 0}};
  for (const auto& [id, indexId] : index) EXPECT_EQ(PSC::MarketIdToIndexMarketId(id), indexId) << id;
  EXPECT_STREQ(PSC::MarketCategoryName(1), "All");
  EXPECT_STREQ(PSC::MarketCategoryName(9), "USA");
  EXPECT_STREQ(PSC::MarketCategoryName(10), "Invalid");
  EXPECT_STREQ(PSC::MarketCategoryName(PSC::MarketTypeCategory(eMarketFUT2)), "Future2");
}

TEST(PSCLookups, GroupSteppingResults) {
  CVeskCommodityGroup group("g", "g");
  uint32_t out = 0;
  EXPECT_EQ(group.GetNextCommodityID(5, &out), 2);
  EXPECT_EQ(out, 0xFFFFFFFFu);
  group.Add(5);
  EXPECT_EQ(group.GetNextCommodityID(5, &out), 5);
  EXPECT_EQ(out, 5u);
  EXPECT_EQ(group.GetPrevCommodityID(5, &out), 5);
  EXPECT_EQ(out, 5u);
  for (uint32_t id : {3u, 7u, 3u, 9u}) group.Add(id);  // 5 3 7 3 9
  EXPECT_EQ(group.GetNextCommodityID(3, &out), 1);
  EXPECT_EQ(out, 7u);  // after the first 3
  EXPECT_EQ(group.GetPrevCommodityID(3, &out), 1);
  EXPECT_EQ(out, 7u);  // before the last 3
  EXPECT_EQ(group.GetNextCommodityID(9, &out), 5);
  EXPECT_EQ(out, 5u);
  EXPECT_EQ(group.GetPrevCommodityID(5, &out), 5);
  EXPECT_EQ(out, 9u);
  EXPECT_EQ(group.GetPrevCommodityID(4, &out), 2);
  EXPECT_EQ(out, 0xFFFFFFFFu);
}

TEST(PSCLookups, GroupLastMemberByFirstOccurrence) {
  CVeskCommodityGroup group(nullptr, nullptr);
  uint32_t out = 0;
  EXPECT_TRUE(group.IsLastCommodityID(5));  // an empty group
  EXPECT_EQ(group.GetLastCommodityID(&out), 2);
  EXPECT_EQ(out, 0xFFFFFFFFu);
  for (uint32_t id : {5u, 3u, 5u}) group.Add(id);
  EXPECT_FALSE(group.IsLastCommodityID(5));  // its first occurrence is not the last
  EXPECT_FALSE(group.IsLastCommodityID(4));
  EXPECT_EQ(group.GetLastCommodityID(&out), 1);
  EXPECT_EQ(out, 5u);
  group.Add(8);
  EXPECT_TRUE(group.IsLastCommodityID(8));
  EXPECT_STREQ(group.GetName(), "");
}

}  // namespace
