// The quote channel decoders against the payloads the quote-server peer builds from the wire
// layouts: each message's fields and mask, the same payload one byte short, counts beyond the
// payload, repeats that change nothing, and the board-quote and tick rules case by case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>

#include "DataCatalogue.h"
#include "ElementArrayData.h"
#include "LocalPythonServer.h"
#include "MDLibTestSupport.h"
#include "PSCLoggedFixture.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCQuoteChannels.h"
#include "PSCFrameTestSupport.h"
#include "PSCPeerCaseSupport.h"
#include "PSCTestSession.h"
#include "PriceHelpers.h"
#include "VeskStreamRegistry.h"
#include "SnapshotData.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"
#include "VeskSelfOperationData.h"

namespace {

using PSCTest::Bytes;
using PSCTest::SPeerCase;
namespace VG = VeskDataGroup;

void PutI32At(Bytes& payload, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) payload[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// The peer's single-message cases, asked for once per run.
PSCTest::PeerCaseMap& PeerCases() {
  static PSCTest::PeerCaseMap cases;
  return cases;
}

class PSCChannels : public PSCLoggedFixture {
 protected:
  static void SetUpTestSuite() {
    if (!PeerCases().empty()) return;
    ASSERT_NO_FATAL_FAILURE(PSCTest::FetchPeerCases(
        "channels-peer",
        {"c17m1",  "c17m2", "c17m2-count", "c17m2-high", "c19m1",   "c37m1",    "c42m1",    "c42m2",
         "c42m8",  "c42m10", "c46m2",      "c46m1",   "c46m1-41", "c46m1-count", "c46m2-sh",
         "c46m1-sh", "c21m1", "c23m1",     "c23m2",   "c23m2-count", "c24m1", "c24m2",
         "c24m3",  "c24m4", "c45m4",       "c53m2",   "c42m3",    "c42m4",    "c42m5",
         "c42m5-idle", "c42m6", "c42m7", "c42m12",  "c42m13",  "c50m1",    "c50m1-early",
         "c50m1-over", "c50m2", "c50m2-some", "c33m1", "c33m1-55", "c33m2", "c33m2-rises",
         "c32m2",  "c32m2-deals", "c32m4", "c32m4-count", "c32m5", "c230m0", "c230m1", "c42m11", "c46m1-bomb"},
        PeerCases()));
  }

  void SetUp() override {
    PSCLoggedFixture::SetUp();
    ASSERT_FALSE(PeerCases().empty());
    stock = Add(eMarketTSE, "T101");
    stock->SetProperty(eCPRefPrice, static_cast<LONG>(1000));
    stock->SetProperty(eCPCeilingPrice, static_cast<LONG>(1100));
    stock->SetProperty(eCPFloorPrice, static_cast<LONG>(900));
    stock->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
    future = Add(eMarketFUT, "FXA1");
    shanghai = Add(eMarketSHS, "600001");
    shanghai->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16 | 30 << 8));
    ASSERT_TRUE(Repo().AddCommodity(eMarketTSEI, 1, "TSEI", "TSEI", "TSEI", "", 2, &index));
    index->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
    session.serverKeys[32u << 16 | 101] = stock->GetCommodityID();
    session.serverKeys[40u << 16 | 301] = future->GetCommodityID();
    session.serverKeys[60u << 16 | 501] = shanghai->GetCommodityID();
    session.serverKeys[31u << 16 | 0] = index->GetCommodityID();
  }
  int LogCount(const std::string& part) { return PSCTest::CountInFile(logPath, part); }
  void Dispatch(int channel, int type, const Bytes& payload) {
    PSC::UpdateData_(session, static_cast<BYTE>(channel), static_cast<BYTE>(type), static_cast<DWORD>(payload.size()),
                     payload.empty() ? nullptr : payload.data());
  }
  void Play(const std::string& name) {
    const SPeerCase& c = PeerCases().at(name);
    Dispatch(c.channel, c.type, c.payload);
  }
  // Posted (group, 24-bit mask) pairs for one commodity, taken off the queue.
  std::vector<std::pair<int, uint32_t>> TakePosts(uint32_t commodityId) {
    std::vector<std::pair<int, uint32_t>> posts;
    MSG msg;
    HWND sink = CVeskDataMsgHandler::GetNotifyWindowHandle();
    while (::PeekMessage(&msg, sink, WM_VESK_DATA_ARRIVED, WM_VESK_DATA_ARRIVED, PM_REMOVE))
      if (msg.wParam == commodityId) posts.emplace_back(DataTriggerGroup(msg.lParam), DataTriggerMask(msg.lParam));
    return posts;
  }
  uint32_t MaskPostedFor(uint32_t commodityId, int group) {
    uint32_t mask = 0;
    int count = 0;
    for (const auto& [g, m] : TakePosts(commodityId))
      if (g == group) {
        mask = m;
        ++count;
      }
    EXPECT_LE(count, 1) << "group " << group;
    return mask;
  }
  template <class R>
  R* Record(CVeskCommodity* c, VG::EDataGroupType group) {
    return static_cast<R*>(c->GetData(group));
  }

  CTestPSCSession session;
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* future = nullptr;
  CVeskCommodity* shanghai = nullptr;
  CVeskCommodity* index = nullptr;
};

// One decoder's case: the records it needs, the group and mask of its first post, what a
// repeat posts (0: nothing) and the fields it must have written.
struct SDecoderCase {
  const char* name;
  char target;  // 's' stock, 'f' future, 'i' index
  std::vector<VG::EDataGroupType> groups;
  VG::EDataGroupType group;
  uint32_t mask;
  uint32_t repeatMask;
  std::function<void(VG::CBaseData*)> check;
};

TEST_F(PSCChannels, EachDecoderWritesItsFieldsAndMaskAndRefusesAShortPayload) {
  using G = VG::EDataGroupType;
  const std::vector<SDecoderCase> cases = {
      {"c17m1", 's', {VG::eBest5AskBidPriceVolumeData}, VG::eBest5AskBidPriceVolumeData, 0xFFFFF, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CBest5AskBidPriceVolumeData*>(b);
         EXPECT_EQ(r->BestAskVolume1, 11);
         EXPECT_EQ(r->BestAskPrice3, 1020);
         EXPECT_EQ(r->BestBidVolume5, 25);
         EXPECT_EQ(r->BestBidPrice1, 1005);
         EXPECT_EQ(r->BestBidPrice5, 985);
       }},
      {"c17m2", 's', {VG::eBest5AskBidPriceVolumeData}, VG::eBest5AskBidPriceVolumeData, 0x8000, 0x8000,
       [](VG::CBaseData* b) { EXPECT_EQ(static_cast<VG::CBest5AskBidPriceVolumeData*>(b)->BestAskVolume1, 77); }},
      {"c17m2-high", 's', {VG::eBest5AskBidPriceVolumeData}, VG::eBest5AskBidPriceVolumeData, 0x8004, 0x8004,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CBest5AskBidPriceVolumeData*>(b);
         EXPECT_EQ(r->BestAskVolume1, 77);
         EXPECT_EQ(r->BestBidPrice3, 996);
       }},
      {"c19m1", 's', {VG::eAskBidPriceVolumeDataEx}, VG::eAskBidPriceVolumeDataEx, 0xF, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CAskBidPriceVolumeDataEx*>(b);
         EXPECT_EQ(r->BestBidPrice1, 1004);
         EXPECT_EQ(r->BestAskPrice1, 1011);
         EXPECT_EQ(r->BestBidVolume1, 30);
         EXPECT_EQ(r->BestAskVolume1, 40);
       }},
      {"c37m1", 's', {VG::eBest5AskBidPriceVolumeData}, VG::eBest5AskBidPriceVolumeData, 0xFFFFF, 0xFFFFF,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CBest5AskBidPriceVolumeData*>(b);
         EXPECT_EQ(r->BestAskVolume5, 5);
         EXPECT_EQ(r->BestBidPrice2, 1000);
       }},
      {"c42m1", 's', {VG::eCommonPassivatePriceVolumeData}, VG::eCommonPassivatePriceVolumeData, 0x19B, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommonPassivatePriceVolumeData*>(b);
         EXPECT_EQ(r->RefPrice, 1000);
         EXPECT_EQ(r->CeilingPrice, 1100);
         EXPECT_EQ(r->FloorPrice, 900);
         EXPECT_EQ(r->PrevVolume, 5000);
         EXPECT_EQ(r->OpenTime, 0x090000);
         EXPECT_EQ(r->CloseTime, 0x0D1E00);
         EXPECT_EQ(r->StockFlag, -1);
       }},
      {"c42m3", 's', {VG::eCommodityWarningData}, VG::eCommodityWarningData, 0x4, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommodityWarningData*>(b);
         EXPECT_EQ(r->IsStopMatching, 1);
         EXPECT_EQ(r->InstantPriceTrend, 0);  // code 3 is no trend
       }},
      {"c42m5", 's', {VG::eOddLotSpecialLotData}, VG::eOddLotSpecialLotData, 0xFD, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::COddLotSpecialLotData*>(b);
         EXPECT_EQ(r->OLSTime, 0x0D2800);
         EXPECT_EQ(r->OLSLastPrice, VG::kNoPrice);
         EXPECT_EQ(r->OLSBidPrice, 995);
         EXPECT_EQ(r->OLSPostAskVolume, 30);
       }},
      {"c42m7", 's', {VG::eCommodityWarningData}, VG::eCommodityWarningData, 0x40, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommodityWarningData*>(b);
         EXPECT_EQ(r->TradingState, -1);
         EXPECT_EQ(r->TradingStateTime, 93000);
       }},
      {"c42m12", 's', {VG::eCommodityWarningData}, VG::eCommodityWarningData, 0x80, 0,
       [](VG::CBaseData* b) { EXPECT_EQ(static_cast<VG::CCommodityWarningData*>(b)->ContractStatus, 3); }},
      {"c42m13", 's', {VG::eCommodityWarningData}, VG::eCommodityWarningData, 0xF200, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommodityWarningData*>(b);
         EXPECT_EQ(r->PriceControlStatus, 0);  // code 9 is out of range
         EXPECT_EQ(r->DpbExpandType, 2);
         EXPECT_EQ(r->DpbUpRange, 1050);
         EXPECT_EQ(r->DpbDownRange, 950);
         EXPECT_EQ(r->DpbStatusTime, 91500);
         EXPECT_EQ(r->DpbExpandTime, 92000);
       }},
      {"c42m8", 's', {VG::eCommonPriceVolumeData}, VG::eCommonPriceVolumeData, 0x3028, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommonPriceVolumeData*>(b);
         EXPECT_EQ(r->TickVolume, 6);
         EXPECT_EQ(r->TradeVolume, 50);
         EXPECT_EQ(r->InnerVolume, 20);
         EXPECT_EQ(r->OuterVolume, 30);
       }},
      {"c42m10", 's', {VG::eCommonPriceVolumeData}, VG::eCommonPriceVolumeData, 0xC00000, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommonPriceVolumeData*>(b);
         EXPECT_EQ(r->BidVolume, 55);
         EXPECT_EQ(r->AskVolume, 66);
       }},
      {"c46m2", 's', {VG::eCommonAskBidPriceVolumeData}, VG::eCommonAskBidPriceVolumeData, 0x4E, 0x42,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommonAskBidPriceVolumeData*>(b);
         ASSERT_GE(r->Size, 2);
         EXPECT_EQ(r->Element[0].ElementMask, r->Size == 2 ? 0x809u : 0u);
         EXPECT_EQ(r->Element[0].Time, 0x090000);
         EXPECT_EQ(r->Element[0].TradePrice, 1000);
         EXPECT_EQ(r->Element[0].PriceStatus, 3);
         const auto& e = r->Element[r->Size - 1];
         EXPECT_EQ(e.ElementMask, 0xBFFu);
         EXPECT_EQ(e.TradePrice, 1010);
         EXPECT_EQ(e.DiffPrice, 10);
         EXPECT_EQ(e.PriceStatus, 2);
         EXPECT_EQ(e.VolumeStatus, 2);
         EXPECT_EQ(e.OuterVolume, 3 * (r->Size - 1));
         EXPECT_EQ(r->HighPrice, 1010);
         // Only the newest element carries a mask.
         for (int32_t i = 0; i + 1 < r->Size && r->Size > 2; ++i) EXPECT_EQ(r->Element[i].ElementMask, 0u) << i;
       }},
      {"c46m1", 's', {VG::eCommonAskBidPriceVolumeData}, VG::eCommonAskBidPriceVolumeData, 0x7F, 0x7F,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CCommonAskBidPriceVolumeData*>(b);
         ASSERT_EQ(r->Size, 4);
         const int32_t statuses[] = {3, 3, 2, 4};
         const int64_t totals[] = {0, 5, 12, 14};
         for (int i = 0; i < 4; ++i) {
           EXPECT_EQ(r->Element[i].PriceStatus, statuses[i]) << i;
           EXPECT_EQ(r->Element[i].TradeVolume, totals[i]) << i;
         }
         EXPECT_EQ(r->Element[3].InnerVolume, 5);
         EXPECT_EQ(r->Element[3].OuterVolume, 7);
         EXPECT_EQ(r->Element[3].NonConfirmVolume, 2);
         EXPECT_EQ(r->HighPrice, 1005);
         EXPECT_EQ(r->LowPrice, 990);
         EXPECT_EQ(r->CeilingPrice, 1100);
         EXPECT_EQ(r->DummyDataFlag & 1, 1);
       }},
      {"c21m1", 'f', {VG::eFuturesPassivateData, VG::eFuturesPriceVolumeData}, VG::eFuturesPriceVolumeData, 0xFF, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CFuturesPriceVolumeData*>(b);
         EXPECT_EQ(r->TermHighPrice, 18200);
         EXPECT_EQ(r->AccAskDealOrders, 720);
       }},
      {"c23m1", 'i', {VG::eSectorForeIndicatorData}, VG::eSectorForeIndicatorData, 0x2F, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CSectorForeIndicatorData*>(b);
         EXPECT_EQ(r->DiffForeIndicator, 5);
         EXPECT_EQ(r->DiffForeIndicatorStatus, 4);
         EXPECT_EQ(r->ForeIndicator, -6);
         EXPECT_EQ(r->ForeIndicatorStatus, 4);
         EXPECT_EQ(r->ForeIndicatorIndex, 1723000);
         EXPECT_EQ(r->ForeIndicatorValue, 0);
       }},
      {"c23m2", 'i', {VG::eSectorForeIndicatorHistoryData}, VG::eSectorForeIndicatorHistoryData, 0x1F, 0x1F,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CSectorForeIndicatorHistoryData*>(b);
         ASSERT_EQ(r->Size, 3);
         EXPECT_GE(r->GetCapacity(), 61);
         EXPECT_EQ(r->HighDiffForeIndicator, 8);
         EXPECT_EQ(r->LowDiffForeIndicator, -3);
         EXPECT_EQ(r->HighForeIndicatorValue, 120);
         EXPECT_EQ(r->Element[2].Time, 2);
         EXPECT_EQ(r->Element[1].ElementMask, 7u);
       }},
      {"c50m2", 'i', {VG::eMarketEntrustFullData}, VG::eMarketEntrustFullData, 0x6, 0x4,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketEntrustFullData*>(b);
         ASSERT_EQ(r->Size, 2);
         EXPECT_EQ(r->Element[0].Time, 0x090000);
         EXPECT_EQ(r->Element[0].BidVolume, 0);
         EXPECT_EQ(r->Element[1].Time, 0x09000F);
         EXPECT_EQ(r->Element[1].BidVolume, 10);
         EXPECT_EQ(r->Element[1].TradeVolume, 90);
         EXPECT_EQ(r->Element[1].MessageFlag, 2);
         EXPECT_EQ(r->DummyDataFlag & 1, 1);
       }},
      {"c33m1", 'i', {VG::eMarketPriceStatusCountHistoryData}, VG::eMarketPriceStatusCountHistoryData, 0x7, 0x7,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketPriceStatusCountHistoryData*>(b);
         ASSERT_EQ(r->Size, 3);
         EXPECT_EQ(r->Element[2].Time, 0x09002D);
         EXPECT_EQ(r->Element[2].FloorCount, 8);
         EXPECT_EQ(r->Element[0].NonDealCount, 1);
       }},
      {"c33m2", 'i', {VG::eMarketPriceStatusCountHistoryData}, VG::eMarketPriceStatusCountHistoryData, 0x6, 0x4,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketPriceStatusCountHistoryData*>(b);
         ASSERT_EQ(r->Size, 2);
         EXPECT_EQ(r->Element[0].Time, 0x090000);
         EXPECT_EQ(r->Element[1].RisesCount, 300);
       }},
      {"c32m2", 'i', {VG::eMarketPriceVolumeHistoryData}, VG::eMarketPriceVolumeHistoryData, 0x2E, 0x20,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketPriceVolumeHistoryData*>(b);
         ASSERT_EQ(r->Size, 2);
         EXPECT_EQ(r->Element[0].PriceStatus, 3);
         EXPECT_EQ(r->Element[1].Time, 0x090100);
         EXPECT_EQ(r->Element[1].Index, 17250);
         EXPECT_EQ(r->Element[1].Deals, 100);
         EXPECT_EQ(r->Element[1].TradeValue, 5000000);
         EXPECT_EQ(r->Element[1].OuterCount, 60);
         EXPECT_EQ(r->HighPrice, 17250);
         EXPECT_EQ(r->LowPrice, 17250);
       }},
      {"c32m4", 'i', {VG::eMarketPriceVolumeHistoryData}, VG::eMarketPriceVolumeHistoryData, 0x2D, 0x21,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketPriceVolumeHistoryData*>(b);
         ASSERT_EQ(r->Size, 3);
         EXPECT_EQ(r->Element[0].ElementMask, 0u);
         EXPECT_EQ(r->Element[1].Time, 0x090100);
         EXPECT_EQ(r->Element[1].Deals, 90);
         EXPECT_EQ(r->Element[2].Time, 0x090200);
         EXPECT_EQ(r->HighPrice, 17300);
         EXPECT_EQ(r->LowPrice, 17200);
       }},
      {"c32m5", 'i', {VG::eMarketPriceVolumeHistoryData}, VG::eMarketPriceVolumeHistoryData, 0x10, 0,
       [](VG::CBaseData* b) { EXPECT_EQ(static_cast<VG::CMarketPriceVolumeHistoryData*>(b)->PredictValue, 17400); }},
      {"c24m1", 'i', {VG::eMarketEntrustData}, VG::eMarketEntrustData, 0x3C, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketEntrustData*>(b);
         EXPECT_EQ(r->BidVolume, 900000);
         EXPECT_EQ(r->AskOrders, 11000);
       }},
      {"c24m2", 'i', {VG::eMarketPriceStatusCount}, VG::eMarketPriceStatusCount, 0x3F, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketPriceStatusCount*>(b);
         EXPECT_EQ(r->NonDealCount, 30);
         EXPECT_EQ(r->FloorCount, 8);
       }},
      {"c24m3", 'i', {VG::eMarketEntrustData}, VG::eMarketEntrustData, 0x3, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketEntrustData*>(b);
         EXPECT_EQ(r->DealVolumes, 520000);
         EXPECT_EQ(r->DealOrders, 98000);
       }},
      // The post-trade value compares in the units it is stored in: a repeat posts nothing.
      {"c24m4", 'i', {VG::eMarketPostTradeData}, VG::eMarketPostTradeData, 0x7, 0,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketPostTradeData*>(b);
         EXPECT_EQ(r->PostTradeValue, 4100000000LL);
         EXPECT_EQ(r->PostTradeOrders, 45);
       }},
      {"c45m4", 'i', {VG::eMarketBidAskCommonData}, VG::eMarketBidAskCommonData, 0x40, 0,
       [](VG::CBaseData* b) { EXPECT_EQ(static_cast<VG::CMarketBidAskCommonData*>(b)->PredictValue, 3200000); }},
      {"c53m2", 'i', {VG::eMarketEntrustCommonData}, VG::eMarketEntrustCommonData, 0x7FE, 0x400,
       [](VG::CBaseData* b) {
         auto* r = static_cast<VG::CMarketEntrustCommonData*>(b);
         EXPECT_EQ(r->BidVolume, 900000);
         EXPECT_EQ(r->Index, 1723456);
         EXPECT_EQ(r->TradeVolume, 520000);
         EXPECT_EQ(r->MessageFlag, 1);
         EXPECT_EQ(r->Time, 0);
       }},
  };
  for (const SDecoderCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVeskCommodity* target = c.target == 's' ? stock : c.target == 'f' ? future : index;
    for (G g : c.groups) target->DestroyData(g);
    for (G g : c.groups) ASSERT_NE(target->CreateData(g), nullptr);
    TakePosts(target->GetCommodityID());
    const SPeerCase& peerCase = PeerCases().at(c.name);
    VG::CBaseData* record = target->GetData(c.group);
    const uint64_t changes = record->GetChangeCount();
    // One byte short: nothing changes, nothing is posted.
    Bytes shortPayload(peerCase.payload.begin(), peerCase.payload.end() - 1);
    Dispatch(peerCase.channel, peerCase.type, shortPayload);
    EXPECT_TRUE(TakePosts(target->GetCommodityID()).empty());
    EXPECT_EQ(record->GetChangeCount(), changes);
    Dispatch(peerCase.channel, peerCase.type, peerCase.payload);
    EXPECT_EQ(MaskPostedFor(target->GetCommodityID(), c.group), c.mask & 0xFFFFFF);
    c.check(record);
    Dispatch(peerCase.channel, peerCase.type, peerCase.payload);
    EXPECT_EQ(MaskPostedFor(target->GetCommodityID(), c.group), c.repeatMask);
    c.check(record);
    for (G g : c.groups) target->DestroyData(g);
  }
}

// The summary's time is only checked, in its packed form: 24:00:00 is a time, and bytes that are
// none (25:00:00) pack as 0, which is one too; both messages are applied.
TEST_F(PSCChannels, SummaryWithTimeBytesBeyondTheDayIsStillApplied) {
  const SPeerCase& peerCase = PeerCases().at("c53m2");
  for (BYTE hour : {BYTE{24}, BYTE{25}}) {
    SCOPED_TRACE(hour);
    index->DestroyData(VG::eMarketEntrustCommonData);
    auto* record = static_cast<VG::CMarketEntrustCommonData*>(index->CreateData(VG::eMarketEntrustCommonData));
    ASSERT_NE(record, nullptr);
    TakePosts(index->GetCommodityID());
    Bytes payload = peerCase.payload;
    payload[3] = hour;
    payload[4] = 0;
    payload[5] = 0;
    Dispatch(peerCase.channel, peerCase.type, payload);
    EXPECT_EQ(MaskPostedFor(index->GetCommodityID(), VG::eMarketEntrustCommonData), 0x7FEu);
    EXPECT_EQ(record->BidVolume, 900000);
  }
  EXPECT_EQ(LogCount("收到非法時間"), 0);
  index->DestroyData(VG::eMarketEntrustCommonData);
}

TEST_F(PSCChannels, CountsBeyondThePayloadAreRefused) {
  stock->CreateData(VG::eBest5AskBidPriceVolumeData);
  stock->CreateData(VG::eCommonAskBidPriceVolumeData);
  index->CreateData(VG::eSectorForeIndicatorHistoryData);
  TakePosts(stock->GetCommodityID());
  TakePosts(index->GetCommodityID());
  Play("c17m2-count");
  EXPECT_EQ(LogCount("MasksCount_(pUpdateMask->nMasks)"), 1);
  Play("c46m1-count");
  EXPECT_EQ(LogCount("UpdateData_C46M1  SIZE = "), 1);
  Play("c23m2-count");
  EXPECT_EQ(LogCount("UpdateData_C23M2 Recode SIZE"), 1);
  // A history whose inflated length is no whole number of records.
  Play("c46m1-41");
  EXPECT_EQ(LogCount("[T101]歷史Tick切割筆數失敗."), 1);
  // A block that inflates past the frame bound is refused, not inflated without end.
  Play("c46m1-bomb");
  EXPECT_EQ(LogCount("[T101]歷史Tick解壓縮失敗."), 1);
  EXPECT_TRUE(TakePosts(stock->GetCommodityID()).empty());
  EXPECT_TRUE(TakePosts(index->GetCommodityID()).empty());
  EXPECT_EQ(Record<VG::CCommonAskBidPriceVolumeData>(stock, VG::eCommonAskBidPriceVolumeData)->Size, 0);
  EXPECT_EQ(Record<VG::CSectorForeIndicatorHistoryData>(index, VG::eSectorForeIndicatorHistoryData)->Size, 0);
}

TEST_F(PSCChannels, BestFiveChangesOnlyTheCellsThatDiffer) {
  auto* r = static_cast<VG::CBest5AskBidPriceVolumeData*>(stock->CreateData(VG::eBest5AskBidPriceVolumeData));
  TakePosts(stock->GetCommodityID());
  Bytes picture = PeerCases().at("c17m1").payload;
  Dispatch(17, 1, picture);
  TakePosts(stock->GetCommodityID());
  PutI32At(picture, 64 + 8, 996);  // bid price of level 3
  Dispatch(17, 1, picture);
  EXPECT_EQ(MaskPostedFor(stock->GetCommodityID(), 1), 0x4u);
  EXPECT_EQ(r->BestBidPrice3, 996);
  // The server's market-price sentinel is stored as the library's special price.
  PutI32At(picture, 24, 1999999999);
  PutI32At(picture, 28, 0);
  Dispatch(17, 1, picture);
  EXPECT_EQ(r->BestAskPrice1, VG::kSpecialPrice);
  EXPECT_EQ(r->BestAskPrice2, VG::kNoPrice);
  // A commodity without a group-2 record: channel 19 changes nothing and says nothing.
  const int lines = LogCount("UpdateData_C19");
  Play("c19m1");
  EXPECT_EQ(LogCount("UpdateData_C19"), lines);
}

TEST_F(PSCChannels, BoardQuoteDerivedValuesAndWireDecoders) {
  stock->SetProperty(eCPRefPrice, static_cast<LONG>(100));
  stock->SetProperty(eCPCeilingPrice, static_cast<LONG>(0x80000001u));
  stock->SetProperty(eCPFloorPrice, static_cast<LONG>(0x80000001u));
  auto* r = static_cast<VG::CCommonPriceVolumeData*>(stock->CreateData(VG::eCommonPriceVolumeData));
  auto* passive =
      static_cast<VG::CCommonPassivatePriceVolumeData*>(stock->CreateData(VG::eCommonPassivatePriceVolumeData));
  TakePosts(stock->GetCommodityID());
  Play("c42m2");
  const auto posts = TakePosts(stock->GetCommodityID());
  ASSERT_EQ(posts.size(), 2u);
  // Every field but NonConfirmVolume (0), Bid/AskVolume and TurnOver (no capital), low 24 bits.
  EXPECT_EQ(posts[0], std::make_pair(0, 0x1E3FBFFFu & 0xFFFFFF));
  EXPECT_EQ(posts[1], std::make_pair(3, 0x20u));
  EXPECT_EQ(r->DiffPrice, 7);
  EXPECT_EQ(r->DiffPercent, 700);
  EXPECT_EQ(r->PriceStatus, 2);
  EXPECT_EQ(r->TradeVolume, 5000);
  EXPECT_EQ(r->ChangeSign, 0x124242);
  EXPECT_EQ(r->TradePrice, 107);
  EXPECT_EQ(r->Pre_TradePrice, 106);
  EXPECT_EQ(r->TickVolume, 5);
  EXPECT_EQ(r->Pre_TickVolume, 1);
  EXPECT_EQ(r->OscillatePercent, 900);
  EXPECT_EQ(r->InnerOuterPercent, 1500);
  EXPECT_EQ(r->TradeTime, 0x090102);
  EXPECT_EQ(passive->OpenPrice, 101);
  // A repeat changes nothing.
  Play("c42m2");
  EXPECT_TRUE(TakePosts(stock->GetCommodityID()).empty());

  // Price status against reference and limits.
  struct SStatus {
    LONG reference, ceiling, floor;
    int32_t price, status;
  } statuses[] = {{1000, 1100, 900, 1100, 1},
                  {1000, 1100, 900, 900, 5},
                  {1000, 1100, 900, 1050, 2},
                  {static_cast<LONG>(0x80000001u), 1100, 900, 1050, 6},
                  {1000, 1100, 900, static_cast<int32_t>(0x80000001u), 0}};
  for (const SStatus& s : statuses) {
    stock->SetProperty(eCPRefPrice, s.reference);
    stock->SetProperty(eCPCeilingPrice, s.ceiling);
    stock->SetProperty(eCPFloorPrice, s.floor);
    Bytes payload = PeerCases().at("c42m2").payload;
    PutI32At(payload, 12, s.price);
    Dispatch(42, 2, payload);
    EXPECT_EQ(r->PriceStatus, s.status) << s.price << " ref " << s.reference;
  }
  EXPECT_EQ(PSC::ConvertScaledVolume(0xC0000005u), 5000u);
  EXPECT_EQ(PSC::ConvertScaledVolume(0x40000005u), 50u);
  EXPECT_EQ(PSC::ConvertScaledVolume64(0xFFFFFFFFu), 0x3FFFFFFFull * 1000);
  EXPECT_EQ(PSC::ConvertDecimalTime(90000), 0x090000);
  EXPECT_EQ(PSC::ConvertDecimalTime(250000), 0);
  EXPECT_EQ(PSC::ConvertDecimalTime(96000), 0);
  // Unknown and ignored types.
  Dispatch(42, 14, Bytes(4, 0));
  EXPECT_EQ(LogCount("Channel(42) MsgType="), 0);
  Dispatch(42, 15, Bytes(4, 0));
  EXPECT_EQ(LogCount(" Unknow : Channel(42) MsgType= 15."), 1);
}

// The board quote by kind of commodity: an odd-lot one swaps the two trades, an emerging-board one
// keeps its volumes; a payload one byte short is refused, a longer one read as far as the layout.
TEST_F(PSCChannels, BoardQuoteForOddLotAndEmergingBoardCommoditiesAndPayloadLengths) {
  CVeskCommodity* odd = Add(eMarketTSE_ODD, "U101");
  CVeskCommodity* reg = Add(eMarketREG, "R101");
  session.serverKeys[16u << 16 | 101] = odd->GetCommodityID();
  session.serverKeys[44u << 16 | 101] = reg->GetCommodityID();
  for (CVeskCommodity* c : {odd, reg}) c->SetProperty(eCPRefPrice, static_cast<LONG>(100));
  auto* oddRecord = static_cast<VG::CCommonPriceVolumeData*>(odd->CreateData(VG::eCommonPriceVolumeData));
  auto* regRecord = static_cast<VG::CCommonPriceVolumeData*>(reg->CreateData(VG::eCommonPriceVolumeData));
  regRecord->TradeVolume = 77;
  regRecord->TickVolume = 78;
  regRecord->Pre_TickVolume = 79;
  regRecord->InnerVolume = 80;
  regRecord->OuterVolume = 81;
  regRecord->TurnOver = 82;
  const Bytes quote = PeerCases().at("c42m2").payload;
  auto forMarket = [&](uint8_t marketId) {
    Bytes payload = quote;
    payload[0] = marketId;
    payload[1] = 0;
    return payload;
  };
  Dispatch(42, 2, forMarket(16));
  EXPECT_EQ(oddRecord->TradePrice, 106);
  EXPECT_EQ(oddRecord->Pre_TradePrice, 107);
  EXPECT_EQ(oddRecord->TickVolume, 1);
  EXPECT_EQ(oddRecord->Pre_TickVolume, 5);
  EXPECT_EQ(oddRecord->DiffPrice, 6);  // the odd-lot market's change is that of trade B
  Dispatch(42, 2, forMarket(44));
  EXPECT_EQ(regRecord->TradePrice, 107);
  EXPECT_EQ(regRecord->Pre_TradePrice, 106);
  EXPECT_EQ(regRecord->TradeVolume, 77);
  EXPECT_EQ(regRecord->TickVolume, 78);
  EXPECT_EQ(regRecord->Pre_TickVolume, 79);
  EXPECT_EQ(regRecord->InnerVolume, 80);
  EXPECT_EQ(regRecord->OuterVolume, 81);
  EXPECT_EQ(regRecord->TurnOver, 82);

  auto* r = static_cast<VG::CCommonPriceVolumeData*>(stock->CreateData(VG::eCommonPriceVolumeData));
  TakePosts(stock->GetCommodityID());
  Dispatch(42, 2, Bytes(quote.begin(), quote.end() - 1));
  EXPECT_EQ(LogCount("UpdateData_C42M2  SIZE = 83"), 1);
  EXPECT_TRUE(TakePosts(stock->GetCommodityID()).empty());
  Bytes longer = quote;
  longer.resize(90, 0xEE);
  Dispatch(42, 2, longer);
  EXPECT_EQ(r->TradePrice, 107);
  EXPECT_EQ(r->Pre_TickVolume, 1);
  EXPECT_EQ(MaskPostedFor(stock->GetCommodityID(), 0) & (1u << 2), 1u << 2);
}

TEST_F(PSCChannels, MatchingStopsAndResumesAndIdleOddLotsAndNameRecordsChangeNothing) {
  auto* warning = static_cast<VG::CCommodityWarningData*>(stock->CreateData(VG::eCommodityWarningData));
  auto* odd = static_cast<VG::COddLotSpecialLotData*>(stock->CreateData(VG::eOddLotSpecialLotData));
  const std::string id = std::to_string(stock->GetCommodityID());
  Bytes stop = PeerCases().at("c42m3").payload;
  stop[4] = 4;
  Dispatch(42, 3, stop);
  EXPECT_EQ(warning->IsStopMatching, 1);
  EXPECT_EQ(warning->InstantPriceTrend, 4);
  EXPECT_EQ(session.Count("property " + id + " 10=4"), 1);
  Play("c42m4");
  EXPECT_EQ(warning->IsStopMatching, 0);
  EXPECT_EQ(warning->InstantPriceTrend, 0);
  EXPECT_EQ(session.Count("property " + id + " 10=0"), 1);
  TakePosts(stock->GetCommodityID());
  Play("c42m5-idle");
  Play("c42m6");
  EXPECT_TRUE(TakePosts(stock->GetCommodityID()).empty());
  EXPECT_EQ(odd->OLSTradeVolume, 0);
  const Bytes& names = PeerCases().at("c42m6").payload;
  Dispatch(42, 6, Bytes(names.begin(), names.end() - 1));
  EXPECT_EQ(LogCount("UpdateData_C42M6  SIZE = 70"), 1);
  // An emerging-board contract status is always 0.
  CVeskCommodity* reg = Add(eMarketREG, "R7");
  session.serverKeys[44u << 16 | 7] = reg->GetCommodityID();
  auto* regWarning = static_cast<VG::CCommodityWarningData*>(reg->CreateData(VG::eCommodityWarningData));
  regWarning->ContractStatus = 2;
  Bytes status = PeerCases().at("c42m12").payload;
  status[0] = 44;
  status[2] = 7;
  status[3] = 0;
  Dispatch(42, 12, status);
  EXPECT_EQ(regWarning->ContractStatus, 0);
}

TEST_F(PSCChannels, SeriesCopyNoMoreThanThePayloadAndMergeByTime) {
  auto* flow = static_cast<VG::CMarketEntrustFullData*>(index->CreateData(VG::eMarketEntrustFullData));
  // The block length claims four elements, the payload holds two.
  Play("c50m1-over");
  EXPECT_EQ(flow->Size, 2);
  // One byte short of the second element: one element.
  const Bytes& whole = PeerCases().at("c50m1").payload;
  Dispatch(50, 1, Bytes(whole.begin(), whole.end() - 1));
  EXPECT_EQ(flow->Size, 1);
  // Stopped at an invalid time: Size counts what was written.
  Play("c50m1-early");
  EXPECT_EQ(flow->Size, 1);
  EXPECT_EQ(flow->Element[0].BidVolume, 1);
  // A changed element that gives one value leaves the others.
  Play("c50m1");
  Play("c50m2-some");
  EXPECT_EQ(flow->Size, 2);
  EXPECT_EQ(flow->Element[1].BidOrders, 21);
  EXPECT_EQ(flow->Element[1].BidVolume, 11);
  EXPECT_EQ(flow->Element[1].ElementMask, 1u << 2 | 1u << 10);
  EXPECT_EQ(flow->Element[1].MessageFlag, 3);
  TakePosts(index->GetCommodityID());

  auto* counts =
      static_cast<VG::CMarketPriceStatusCountHistoryData*>(index->CreateData(VG::eMarketPriceStatusCountHistoryData));
  Play("c33m2");
  ASSERT_EQ(counts->Size, 2);
  EXPECT_EQ(counts->Element[0].ElementMask, 0x7Fu);
  EXPECT_EQ(counts->Element[1].ElementMask, 0x7Fu);
  Play("c33m2-rises");
  ASSERT_EQ(counts->Size, 2);
  EXPECT_EQ(counts->Element[0].ElementMask, 0u);
  EXPECT_EQ(counts->Element[1].ElementMask, 1u << 3);
  EXPECT_EQ(counts->Element[1].RisesCount, 305);
  EXPECT_EQ(counts->Element[1].FallsCount, 200);
  // 55 bytes: the two whole records, the byte after them ignored.
  counts->Element[1].RisesCount = 0;
  TakePosts(index->GetCommodityID());
  Play("c33m1-55");
  ASSERT_EQ(counts->Size, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(counts->Element[i].Time, 9 << 16 | 15);
    EXPECT_EQ(counts->Element[i].RisesCount, 1);
    EXPECT_EQ(counts->Element[i].FloorCount, 1);
  }
  EXPECT_EQ(TakePosts(index->GetCommodityID()),
            (std::vector<std::pair<int, uint32_t>>{{VG::eMarketPriceStatusCountHistoryData, 0x7u}}));

  auto* minutes =
      static_cast<VG::CMarketPriceVolumeHistoryData*>(index->CreateData(VG::eMarketPriceVolumeHistoryData));
  Play("c32m2");
  Play("c32m2-deals");
  ASSERT_EQ(minutes->Size, 2);
  EXPECT_EQ(minutes->Element[1].Deals, 150);
  EXPECT_EQ(minutes->Element[1].TradeVolume, 2000);
  Play("c32m4-count");
  EXPECT_EQ(LogCount("UpdateData_C32M4 RecordCount"), 1);
  // The batch merges the minute already there and adds the new one after it.
  Play("c32m4");
  ASSERT_EQ(minutes->Size, 3);
  EXPECT_EQ(minutes->Element[1].Deals, 90);
  EXPECT_EQ(minutes->Element[1].TradeVolume, 2000);
  EXPECT_EQ(minutes->Element[2].Deals, 120);
}

TEST_F(PSCChannels, TickStatusesAgainstReferenceAndLimits) {
  stock->SetProperty(eCPRefPrice, static_cast<LONG>(100));
  stock->SetProperty(eCPCeilingPrice, static_cast<LONG>(110));
  stock->SetProperty(eCPFloorPrice, static_cast<LONG>(90));
  auto* r = static_cast<VG::CCommonAskBidPriceVolumeData*>(stock->CreateData(VG::eCommonAskBidPriceVolumeData));
  const std::pair<int32_t, int32_t> ticks[] = {{110, 1}, {105, 2}, {100, 3}, {95, 4}, {90, 5}};
  for (const auto& [price, status] : ticks) {
    Bytes payload = PeerCases().at("c46m2").payload;
    PutI32At(payload, 4 + 11, price);
    Dispatch(46, 2, payload);
    ASSERT_GE(r->Size, 2);
    EXPECT_EQ(r->Element[r->Size - 1].PriceStatus, status) << price;
  }
  EXPECT_EQ(r->Size, 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r->Element[i].ElementMask, 0u) << i;
  EXPECT_EQ(r->Element[5].ElementMask, 0xBFFu);
  // Outside the limits: refused before the list is touched.
  Bytes payload = PeerCases().at("c46m2").payload;
  PutI32At(payload, 4 + 11, 111);
  Dispatch(46, 2, payload);
  EXPECT_EQ(r->Size, 6);
  EXPECT_EQ(LogCount("TradePrice Error"), 1);
  // The market-price sentinel is converted like any price: never stored as a number.
  stock->SetProperty(eCPCeilingPrice, static_cast<LONG>(0x80000001u));
  PutI32At(payload, 4 + 11, 1999999999);
  Dispatch(46, 2, payload);
  ASSERT_EQ(r->Size, 7);
  EXPECT_EQ(r->Element[6].TradePrice, VG::kSpecialPrice);
  EXPECT_EQ(r->Element[6].PriceStatus, 0);
  EXPECT_EQ(r->Element[6].DiffPrice, 0);
}

// Channel 21 writes each of its two records on its own; channel 23's history restarts at slot 0
// and ignores a slot beyond its capacity, while the current values follow every message.
TEST_F(PSCChannels, FuturesExtendedDataAndLeadingIndicatorHistories) {
  Bytes extended{40, 0, 301 & 0xFF, 301 >> 8};
  for (int32_t v : {18200, 17900, 1, 2, 3, 4, 5, 6, -35, 77000, 18150}) PSCTest::PutLe32(extended, static_cast<uint32_t>(v));
  auto* volumes = static_cast<VG::CFuturesPriceVolumeData*>(future->CreateData(VG::eFuturesPriceVolumeData));
  TakePosts(future->GetCommodityID());
  Dispatch(21, 1, extended);  // no group-5 record: group 6 alone
  EXPECT_EQ(volumes->TermLowPrice, 17900);
  EXPECT_EQ(MaskPostedFor(future->GetCommodityID(), VG::eFuturesPriceVolumeData), 0xFFu);
  auto* passive = static_cast<VG::CFuturesPassivateData*>(future->CreateData(VG::eFuturesPassivateData));
  passive->SettlementPriceDot = 3;
  TakePosts(future->GetCommodityID());
  Dispatch(21, 1, extended);
  const auto posts = TakePosts(future->GetCommodityID());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0], std::make_pair(static_cast<int>(VG::eFuturesPassivateData), 0xBu));
  EXPECT_EQ(passive->Basis, -35);
  EXPECT_EQ(passive->OpenInterest, 77000);
  EXPECT_EQ(passive->SettlementPrice, 18150);
  EXPECT_EQ(passive->SettlementPriceDot, 3);

  auto* history =
      static_cast<VG::CSectorForeIndicatorHistoryData*>(index->CreateData(VG::eSectorForeIndicatorHistoryData));
  auto* current = static_cast<VG::CSectorForeIndicatorData*>(index->CreateData(VG::eSectorForeIndicatorData));
  Bytes whole{31, 0, 0, 0, 0, 0, 0, 0, 60};
  for (int i = 0; i < 60; ++i) {
    PSCTest::PutLe32(whole, static_cast<uint32_t>(-1 - i));
    PSCTest::PutLe32(whole, static_cast<uint32_t>(-100 - i));
  }
  Dispatch(23, 2, whole);
  ASSERT_EQ(history->Size, 60);
  EXPECT_EQ(history->HighForeIndicatorValue, 0);  // every value negative
  EXPECT_EQ(history->LowDiffForeIndicator, -60);
  auto second = [](int slot, int32_t indicator, int32_t change, int32_t value) {
    Bytes p{31, 0, 0, 0, static_cast<uint8_t>(slot)};
    for (int32_t v : {indicator, 1723000, change, value}) PSCTest::PutLe32(p, static_cast<uint32_t>(v));
    return p;
  };
  Dispatch(23, 1, second(0, 0, -5, 40));
  EXPECT_EQ(history->Size, 1);
  EXPECT_EQ(history->Element[0].ForeIndicatorValue, 40);
  for (int i = 1; i < 60; ++i) {
    EXPECT_EQ(history->Element[i].DiffForeIndicator, 0) << i;
    EXPECT_EQ(history->Element[i].ForeIndicatorValue, 0) << i;
  }
  EXPECT_EQ(current->DiffForeIndicator, 5);
  EXPECT_EQ(current->DiffForeIndicatorStatus, 4);
  EXPECT_EQ(current->ForeIndicatorStatus, 3);
  TakePosts(index->GetCommodityID());
  Dispatch(23, 1, second(70, 0, 5, 41));  // beyond the 61 seconds: only the current values
  EXPECT_EQ(history->Size, 1);
  EXPECT_EQ(current->DiffForeIndicatorStatus, 2);
  const auto moved = TakePosts(index->GetCommodityID());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], std::make_pair(static_cast<int>(VG::eSectorForeIndicatorData), 0xCu));
  Dispatch(23, 1, second(70, 0, 5, 41));
  EXPECT_TRUE(TakePosts(index->GetCommodityID()).empty());
}

// The market figures go to the market's index commodity; the price-status history keeps what
// came before an invalid time, and a step earlier than every element only announces the list.
TEST_F(PSCChannels, MarketCountsAndPriceStatusHistoryEdges) {
  auto* counts = static_cast<VG::CMarketPriceStatusCount*>(index->CreateData(VG::eMarketPriceStatusCount));
  Bytes c24{32, 0};  // the listed stocks' market: its index is market 31
  for (uint16_t v : {30, 5, 400, 100, 0xFFFF, 8}) {
    c24.push_back(static_cast<uint8_t>(v));
    c24.push_back(static_cast<uint8_t>(v >> 8));
  }
  Dispatch(24, 2, c24);
  EXPECT_EQ(counts->FallsCount, -1);
  EXPECT_EQ(counts->RisesCount, 400);

  auto* history =
      static_cast<VG::CMarketPriceStatusCountHistoryData*>(index->CreateData(VG::eMarketPriceStatusCountHistoryData));
  Bytes records;
  for (BYTE hour : {BYTE{9}, BYTE{9}, BYTE{25}, BYTE{10}}) {
    Bytes r{hour, 0, static_cast<uint8_t>(records.size() / 27 * 15)};
    for (int v = 0; v < 6; ++v) PSCTest::PutLe32(r, 7);
    records.insert(records.end(), r.begin(), r.end());
  }
  const Bytes block = PSCTest::Deflate(records, 31);
  Bytes c33{31, 0, 0, 0, 0, 0};
  PSCTest::PutLe32(c33, static_cast<uint32_t>(block.size()));
  c33.insert(c33.end(), block.begin(), block.end());
  Dispatch(33, 1, c33);
  ASSERT_EQ(history->Size, 2);
  EXPECT_EQ(history->Element[1].Time, 9 << 16 | 15);
  TakePosts(index->GetCommodityID());
  Bytes early{31, 0, 0, 0, 0, 0, 8, 59, 0};
  for (int v = 0; v < 6; ++v) PSCTest::PutLe32(early, 1);
  Dispatch(33, 2, early);
  EXPECT_EQ(history->Size, 2);
  EXPECT_EQ(history->Element[1].RisesCount, 7);
  EXPECT_EQ(MaskPostedFor(index->GetCommodityID(), VG::eMarketPriceStatusCountHistoryData), 1u << 2);
}

// A minute without an index value keeps the day's high and low; a batch's new minute starts
// empty; the predicted value of the over-the-counter stocks' market goes to its index.
TEST_F(PSCChannels, MinuteHistoryWithoutIndexValuesAndThePredictionOfTheOtcIndex) {
  auto minute = [](BYTE hour, BYTE minuteOfHour, int32_t index, int32_t deals) {
    Bytes r{hour, minuteOfHour, 0, 0};
    for (int32_t v : {index, deals, 1000}) PSCTest::PutLe32(r, static_cast<uint32_t>(v));
    PSCTest::PutLe32(r, 5000);
    r.push_back(2);
    for (int v = 0; v < 5; ++v) PSCTest::PutLe32(r, 0x80000000u);
    return r;
  };
  auto* history =
      static_cast<VG::CMarketPriceVolumeHistoryData*>(index->CreateData(VG::eMarketPriceVolumeHistoryData));
  index->SetProperty(eCPRefPrice, static_cast<LONG>(17000));
  Dispatch(32, 2, PSCTest::Concat({Bytes{31, 0, 0, 0}, minute(9, 1, 17100, 40)}));
  ASSERT_EQ(history->Size, 2);
  EXPECT_EQ(history->HighPrice, 17100);
  Dispatch(32, 2, PSCTest::Concat({Bytes{31, 0, 0, 0}, minute(9, 2, 0, 41)}));
  ASSERT_EQ(history->Size, 3);
  EXPECT_EQ(history->Element[2].Index, VG::kNoPrice);
  EXPECT_EQ(history->Element[2].PriceStatus, 0);
  EXPECT_EQ(history->Element[2].ElementMask & (1u << 1 | 1u << 5), 0u);
  EXPECT_EQ(history->HighPrice, 17100);
  EXPECT_EQ(history->LowPrice, 17100);

  Bytes batch{31, 0, 0, 0};
  PSCTest::PutLe32(batch, 1);
  const Bytes late = minute(9, 3, 16900, static_cast<int32_t>(0x80000000u));
  batch.insert(batch.end(), late.begin(), late.end());
  Dispatch(32, 4, batch);
  ASSERT_EQ(history->Size, 4);
  EXPECT_EQ(history->Element[3].Time, 9 << 16 | 3 << 8);
  EXPECT_EQ(history->Element[3].Deals, 0);
  EXPECT_EQ(history->Element[2].Deals, 41);
  EXPECT_EQ(history->LowPrice, 16900);

  CVeskCommodity* otcIndex = nullptr;
  ASSERT_TRUE(Repo().AddCommodity(eMarketOTCI, 2, "OTCI", "OTCI", "OTCI", "", 2, &otcIndex));
  session.serverKeys[30u << 16 | 0] = otcIndex->GetCommodityID();
  auto* otcHistory =
      static_cast<VG::CMarketPriceVolumeHistoryData*>(otcIndex->CreateData(VG::eMarketPriceVolumeHistoryData));
  Bytes prediction{33, 0, 0, 0};
  PSCTest::PutLe32(prediction, 21500);
  Dispatch(32, 5, prediction);
  EXPECT_EQ(otcHistory->PredictValue, 21500);
}

// Channel 45 reaches a market's index only where the record is wanted already and ignores its
// first three types; channel 53 serves the two summary markets only.
TEST_F(PSCChannels, MarketSummaryChannelsTypesMarketsAndRecordsTheyLeave) {
  for (int type : {1, 2, 3}) Dispatch(45, type, Bytes{16, 0, 1, 0, 0, 0});
  EXPECT_EQ(LogCount("Channel(45)"), 0);
  Dispatch(45, 5, Bytes{16, 0, 1, 0, 0, 0});
  EXPECT_EQ(LogCount(" Unknow : Channel(45) MsgType= 5."), 1);
  Bytes estimate{16, 0};  // the listed odd lots: their index is market 31's
  PSCTest::PutLe32(estimate, 3300000);
  Dispatch(45, 4, estimate);
  EXPECT_FALSE(index->ExistData(VG::eMarketBidAskCommonData));
  EXPECT_EQ(LogCount("DataGroupInValid"), 0);  // not wanted, so not missed either
  EXPECT_TRUE(TakePosts(index->GetCommodityID()).empty());
  auto* bidAsk = static_cast<VG::CMarketBidAskCommonData*>(index->CreateData(VG::eMarketBidAskCommonData));
  Dispatch(45, 4, estimate);
  EXPECT_EQ(bidAsk->PredictValue, 3300000);

  Bytes summary = PeerCases().at("c53m2").payload;
  summary[0] = 32;
  summary[1] = 0;
  auto* entrust = static_cast<VG::CMarketEntrustCommonData*>(index->CreateData(VG::eMarketEntrustCommonData));
  TakePosts(index->GetCommodityID());
  Dispatch(53, 2, summary);
  EXPECT_EQ(LogCount("UpdateData_C53M2 不需處理的市場別"), 1);
  EXPECT_EQ(entrust->BidVolume, 0);
  EXPECT_TRUE(TakePosts(index->GetCommodityID()).empty());
}

// A tick history built by hand: records of `size` bytes (time, bid, ask, trade, volume, flag, side).
struct SHandTick {
  BYTE hour, minute, second;
  int32_t trade, volume;
  BYTE flag, side;
};

Bytes TickHistory(uint16_t marketId, uint16_t systemNo, BYTE size, const std::vector<SHandTick>& ticks) {
  Bytes records;
  for (const SHandTick& t : ticks) {
    Bytes r{t.hour, t.minute, t.second};
    PSCTest::PutLe32(r, static_cast<uint32_t>(t.trade - 1));
    PSCTest::PutLe32(r, static_cast<uint32_t>(t.trade + 1));
    PSCTest::PutLe32(r, static_cast<uint32_t>(t.trade));
    PSCTest::PutLe32(r, static_cast<uint32_t>(t.volume));
    r.push_back(t.flag);
    if (size > 20) r.push_back(t.side);
    r.resize(size, 0);
    records.insert(records.end(), r.begin(), r.end());
  }
  const Bytes block = PSCTest::Deflate(records, 31);
  Bytes payload{static_cast<uint8_t>(marketId), static_cast<uint8_t>(marketId >> 8), static_cast<uint8_t>(systemNo),
                static_cast<uint8_t>(systemNo >> 8), size};
  PSCTest::PutLe32(payload, static_cast<uint32_t>(block.size()));
  payload.insert(payload.end(), block.begin(), block.end());
  return payload;
}

// Which records of a history become elements: a midnight tick only on the after-hours futures
// markets, never a trade at the market's no-value price; an emerging-board side byte marks the tick.
TEST_F(PSCChannels, TickHistoriesDropMidnightAndNoValueTradesAndMarkEmergingBoardSides) {
  CVeskCommodity* night = Add(eMarketFUT2, "FXN1");
  CVeskCommodity* spread = Add(eMarketTFS, "FXS1");
  CVeskCommodity* reg = Add(eMarketREG, "R102");
  session.serverKeys[55u << 16 | 11] = night->GetCommodityID();
  session.serverKeys[51u << 16 | 12] = spread->GetCommodityID();
  session.serverKeys[44u << 16 | 13] = reg->GetCommodityID();
  for (CVeskCommodity* c : {night, spread, reg}) {
    c->SetProperty(eCPRefPrice, static_cast<LONG>(1000));
    c->SetProperty(eCPOpenTime, static_cast<LONG>(8 << 16 | 45 << 8));
  }
  const std::vector<SHandTick> day = {{0, 0, 0, 1000, 3, 1, 0}, {9, 1, 0, 1005, 4, 2, 0}, {9, 2, 0, 1010, 5, 1, 0}};
  auto* stockTicks =
      static_cast<VG::CCommonAskBidPriceVolumeData*>(stock->CreateData(VG::eCommonAskBidPriceVolumeData));
  auto* nightTicks =
      static_cast<VG::CCommonAskBidPriceVolumeData*>(night->CreateData(VG::eCommonAskBidPriceVolumeData));
  Dispatch(46, 1, TickHistory(32, 101, 20, day));
  ASSERT_EQ(stockTicks->Size, 3);  // the opening element and the two ticks after midnight
  EXPECT_EQ(stockTicks->Element[0].ElementMask, 0x809u);
  EXPECT_EQ(stockTicks->Element[1].Time, 9 << 16 | 1 << 8);
  EXPECT_EQ(stockTicks->Element[2].TradeVolume, 9);
  Dispatch(46, 1, TickHistory(55, 11, 20, day));
  ASSERT_EQ(nightTicks->Size, 4);
  EXPECT_EQ(nightTicks->Element[1].Time, 0);
  EXPECT_EQ(nightTicks->Element[3].TradeVolume, 12);
  EXPECT_EQ(nightTicks->Element[3].InnerVolume, 8);

  auto* spreadTicks =
      static_cast<VG::CCommonAskBidPriceVolumeData*>(spread->CreateData(VG::eCommonAskBidPriceVolumeData));
  Dispatch(46, 1, TickHistory(51, 12, 20, {{9, 0, 5, -999999999, 2, 1, 0}, {9, 0, 6, 1001, 2, 1, 0}}));
  ASSERT_EQ(spreadTicks->Size, 2);
  EXPECT_EQ(spreadTicks->Element[1].TradePrice, 1001);
  Bytes live{51, 0, 12, 0, 9, 0, 7};
  for (int32_t v : {1000, 1002, -999999999, 1}) PSCTest::PutLe32(live, static_cast<uint32_t>(v));
  live.push_back(1);
  Dispatch(46, 2, live);
  EXPECT_EQ(LogCount("UpdateData_C46M2  PSCInvalidPrice"), 1);
  EXPECT_EQ(spreadTicks->Size, 2);

  auto* regTicks = static_cast<VG::CCommonAskBidPriceVolumeData*>(reg->CreateData(VG::eCommonAskBidPriceVolumeData));
  Dispatch(46, 1, TickHistory(44, 13, 21, {{10, 0, 0, 1003, 6, 1, 'B'}, {10, 0, 1, 1004, 7, 1, 'S'}}));
  ASSERT_EQ(regTicks->Size, 3);
  EXPECT_EQ(regTicks->Element[1].TradeFlag, 'B');
  EXPECT_EQ(regTicks->Element[1].VolumeStatus, 1);
  EXPECT_EQ(regTicks->Element[2].TradeFlag, 'S');
  EXPECT_EQ(regTicks->Element[2].InnerVolume, 13);
}

TEST_F(PSCChannels, InternationalTicksOpenAtTheirExchangeProfile) {
  CVeskCommodity* intl = Add(eMarketINT, "DJI");
  intl->SetProperty(eCPRefPrice, static_cast<LONG>(1000));
  intl->SetProperty(eCPCeilingPrice, static_cast<LONG>(1100));
  intl->SetProperty(eCPFloorPrice, static_cast<LONG>(900));
  intl->SetProperty(eCPOpenTime, static_cast<LONG>(8 << 16));
  session.serverKeys[48u << 16 | 901] = intl->GetCommodityID();
  auto* r = static_cast<VG::CCommonAskBidPriceVolumeData*>(intl->CreateData(VG::eCommonAskBidPriceVolumeData));
  Bytes payload = PeerCases().at("c46m2").payload;
  payload[0] = 48, payload[1] = 0, payload[2] = 901 & 0xFF, payload[3] = 901 >> 8;
  // Without an exchange profile the product's own opening time opens the list ...
  Dispatch(46, 2, payload);
  ASSERT_GE(r->Size, 1);
  EXPECT_EQ(r->Element[0].Time, 8 << 16);
  // ... with one, the exchange's opening time replaces it.
  r->Size = 0;
  session.exchangeOpenTimes[intl->GetCommodityID()] = 21 << 16 | 30 << 8;
  Dispatch(46, 2, payload);
  ASSERT_GE(r->Size, 1);
  EXPECT_EQ(r->Element[0].Time, 21 << 16 | 30 << 8);
}

TEST_F(PSCChannels, ShanghaiTickVolumesCarryTheirHighPart) {
  auto* r = static_cast<VG::CCommonAskBidPriceVolumeData*>(shanghai->CreateData(VG::eCommonAskBidPriceVolumeData));
  Play("c46m2-sh");
  ASSERT_EQ(r->Size, 2);
  EXPECT_EQ(r->Element[1].TickVolume, 2147483653LL);
  // In a history the first record of a second gives the high part for all of that second.
  Play("c46m1-sh");
  ASSERT_EQ(r->Size, 3);
  EXPECT_EQ(r->Element[1].TickVolume, 2147483653LL);
  EXPECT_EQ(r->Element[2].TickVolume, 2147483653LL);
  EXPECT_EQ(r->Element[2].TradeVolume, 2 * 2147483653LL);
}

}  // namespace

namespace {

// The session with one readable alert registration; the message items it is handed, recorded.
class CAlertSession : public CTestPSCSession {
 public:
  int EnqueueMessageItem(int kind, int type, LONG time, LONG serialNo, const char* text, int length) override {
    queued.push_back(std::to_string(kind) + "/" + std::to_string(type) + " " + std::to_string(time) + " #" +
                     std::to_string(serialNo) + " " + std::string(text, static_cast<size_t>(length)));
    return 1;
  }
  int GetRegisterAlarmInfo(int alarmIndex, SAlarmCommodityInfo& alarm) override {
    if (alarmIndex != 12) return 0;
    alarm = registered;
    return 1;
  }
  SAlarmCommodityInfo registered;
  std::vector<std::string> queued;
};

TEST_F(PSCChannels, FiredAlertsAndTimedQuotesBecomeMessageItems) {
  CAlertSession alerts;
  alerts.alarmByRid[7001] = 12;
  alerts.registered.CommodityID = stock->GetCommodityID();
  alerts.registered.AlarmValue = 101000;
  alerts.registered.Dot = 2;
  alerts.registered.Remark = "watch";
  const auto dispatch = [&](const std::string& name, const Bytes* replaced = nullptr) {
    const PSCTest::SPeerCase& c = PeerCases().at(name);
    const Bytes& payload = replaced ? *replaced : c.payload;
    PSC::UpdateData_(alerts, static_cast<BYTE>(c.channel), static_cast<BYTE>(c.type),
                     static_cast<DWORD>(payload.size()), payload.data());
  };
  // Kind 1 by its sub-kind, and the kinds of the table.
  const struct {
    int kind;
    char subKind;
    int bit;
  } kinds[] = {{1, '0', 1024}, {1, '1', 2048}, {3, '0', 512}, {5, '0', 1}, {13, '0', 256}};
  for (const auto& k : kinds) {
    Bytes payload = PeerCases().at("c230m0").payload;
    payload[11] = static_cast<uint8_t>(k.kind);
    payload[12] = static_cast<uint8_t>(k.subKind);
    alerts.queued.clear();
    dispatch("c230m0", &payload);
    ASSERT_EQ(alerts.queued.size(), 1u) << k.kind;
    CString description;
    GetAlarmString(k.bit, 101000, 2, description);
    const std::string& item = alerts.queued[0];
    const std::string head = "1/4 " + std::to_string(10 << 16 | 15 << 8 | 30) + " #";
    EXPECT_EQ(item.substr(0, head.size()), head);
    EXPECT_EQ(item.substr(item.find(' ', head.size()) + 1),
              "12," + std::to_string(stock->GetCommodityID()) + "," + std::to_string(k.bit) + "," +
                  static_cast<const char*>(description) + ",watch,Made-up alert")
        << k.kind;
  }
  // An unregistered alert and an unknown kind add nothing.
  alerts.queued.clear();
  Bytes unknownRid = PeerCases().at("c230m0").payload;
  unknownRid[3] = 1;
  dispatch("c230m0", &unknownRid);
  Bytes unknownKind = PeerCases().at("c230m0").payload;
  unknownKind[11] = 0;
  dispatch("c230m0", &unknownKind);
  EXPECT_TRUE(alerts.queued.empty());
  EXPECT_EQ(LogCount("UpdateData_C230 nAlarmIndex"), 1);
  EXPECT_EQ(LogCount("UpdateData_C230 EAlarmType"), 1);
  // A registration that cannot be read: the description is "--".
  alerts.alarmByRid[7001] = 13;
  dispatch("c230m0");
  ASSERT_EQ(alerts.queued.size(), 1u);
  EXPECT_NE(alerts.queued[0].find(" 13,-1,1024,--,,Made-up alert"), std::string::npos) << alerts.queued[0];
  // Accepted registrations: type 5, time 0, serial numbers of their own.
  alerts.queued.clear();
  dispatch("c230m1");
  dispatch("c230m1");
  ASSERT_EQ(alerts.queued.size(), 2u);
  const std::string first = alerts.queued[0], second = alerts.queued[1];
  EXPECT_EQ(first.substr(0, 7), "1/5 0 #");
  EXPECT_EQ(first.substr(first.find(' ', 7)), " 42,T101 1010");
  EXPECT_EQ(std::stol(second.substr(7)), std::stol(first.substr(7)) + 1);
  Dispatch(230, 3, Bytes(8, 0));
  EXPECT_EQ(LogCount("UpdateData_C230 UnKnown ChannelId"), 1);
}

}  // namespace

namespace {

// The session's synchronous delivery, recorded with the three values it carries.
class CDeliverySession : public CTestPSCSession {
 public:
  int DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) override {
    const LONG* values = reinterpret_cast<const LONG*>(lParam);
    delivered.push_back(std::to_string(stream) + " " + key + " " + std::to_string(wParam) + " " +
                        std::to_string(values[0]) + "," + std::to_string(values[1]) + "," + std::to_string(values[2]));
    return 1;
  }
  std::vector<std::string> delivered;
};

TEST_F(PSCChannels, PricesBeforeTheClearingAreDeliveredToTheCommoditysWindow) {
  CDeliverySession delivery;
  delivery.serverKeys = session.serverKeys;
  const Bytes& payload = PeerCases().at("c42m11").payload;
  PSC::UpdateData_(delivery, 42, 11, static_cast<DWORD>(payload.size()), payload.data());
  const std::string id = std::to_string(stock->GetCommodityID());
  ASSERT_EQ(delivery.delivered.size(), 1u);
  EXPECT_EQ(delivery.delivered[0], std::to_string(eStreamPriceDataAfterClear) + " " +
                                       CVeskStreamRegistry::Key(stock->GetCommodityID()) + " " + id + " 1005,1010,300");
  PSC::UpdateData_(delivery, 42, 11, static_cast<DWORD>(payload.size() - 1), payload.data());
  EXPECT_EQ(delivery.delivered.size(), 1u);
  EXPECT_EQ(LogCount("UpdateData_C42M11  SIZE = 15"), 1);
}

}  // namespace

namespace {

// The field name of a catalogue key ("Class.Field").
std::string FieldOfKey(const char* key) {
  const std::string text = key ? key : "";
  return text.substr(text.rfind('.') + 1);
}

// The bits the decoders set are the catalogue's columns: each (group, bit) names its key.
TEST(PSCChannelMasks, DecoderBitsAreCatalogueColumns) {
  const struct {
    int group;
    unsigned bit;
    const char* key;
  } records[] = {
      {0, 0, "PriceStatus"},        {0, 3, "TradeVolume"},     {0, 8, "ChangeSign"},      {0, 17, "DiffPercent"},
      {0, 22, "BidVolume"},         {0, 24, "TurnOver"},       {0, 27, "Pre_TradePrice"}, {0, 28, "Pre_TickVolume"},
      {1, 0, "BestBidPrice1"},      {1, 2, "BestBidPrice3"},   {1, 15, "BestAskVolume1"}, {1, 19, "BestAskVolume5"},
      {2, 0, "BestBidPrice1"},      {2, 3, "BestAskVolume1"},  {3, 0, "RefPrice"},        {3, 5, "OpenPrice"},
      {3, 8, "CloseTime"},          {4, 2, "IsStopMatching"},  {4, 7, "ContractStatus"},  {4, 15, "DpbExpandTime"},
      {5, 0, "Basis"},              {5, 3, "OpenInterest"},    {6, 0, "TermHighPrice"},   {6, 7, "AccAskDealOrders"},
      {7, 0, "DealOrders"},         {7, 5, "AskVolume"},       {9, 0, "PostTradeValue"},  {9, 2, "PostTradeOrders"},
      {13, 0, "NonDealCount"},      {13, 5, "FloorCount"},     {16, 0, "ForeIndicatorStatus"},
      {16, 5, "ForeIndicatorIndex"}, {17, 0, "OLSTime"},       {17, 7, "OLSPostAskVolume"}, {20, 1, "BidVolume"},
      {20, 9, "TradeVolume"},       {21, 6, "PredictValue"},   {10, 1, "Size"},           {10, 6, "Element"},
      {11, 4, "PredictValue"},      {11, 5, "Element"},        {12, 4, "Element"},        {18, 2, "Element"},
      {19, 2, "Element"},
  };
  for (const auto& r : records) {
    const VG::SCatalogue* list = VG::RecordCatalogue(r.group);
    ASSERT_NE(list, nullptr) << r.group;
    ASSERT_LT(r.bit, list->keyCount) << r.group;
    EXPECT_EQ(FieldOfKey(VG::CatalogueKeyName(*list, r.bit)), r.key) << "group " << r.group << " bit " << r.bit;
  }
  const struct {
    int group;
    unsigned bit;
    const char* key;
  } elements[] = {{10, 0, "Time"},       {10, 3, "TradePrice"},   {10, 10, "VolumeStatus"}, {10, 11, "PriceStatus"},
                  {11, 1, "Index"},      {11, 5, "PriceStatus"},  {11, 10, "OuterCount"},   {12, 2, "ForeIndicatorValue"},
                  {18, 3, "RisesCount"}, {19, 1, "BidVolume"},    {19, 9, "TradeVolume"}};
  for (const auto& e : elements) {
    const VG::SCatalogue* list = VG::ElementCatalogue(e.group);
    ASSERT_NE(list, nullptr) << e.group;
    EXPECT_EQ(FieldOfKey(VG::CatalogueKeyName(*list, e.bit)), e.key) << "elements of group " << e.group << " bit " << e.bit;
  }
}

}  // namespace

namespace {

class PSCChannelValuation : public PSCChannels {};

// A changed price of an option or a futures contract asks the valuation for a new computation,
// once per change, and only for a contract whose valuation record exists.
TEST_F(PSCChannelValuation, ChangedPricesRequestAValuationOfTheirKind) {
  HWND valuation = CVeskDataHolder::Instance()->GetSelfOperationData()->GetNotifyWnd();
  ASSERT_NE(valuation, nullptr);
  const auto requests = [&]() {
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    MSG msg;
    while (::PeekMessage(&msg, valuation, WM_VESK_VALUATION_REQUEST, WM_VESK_VALUATION_REQUEST, PM_REMOVE))
      seen.emplace_back(msg.wParam, msg.lParam);
    return seen;
  };
  CVeskCommodity* option = Add(eMarketTFO, "OXA1");
  session.serverKeys[46u << 16 | 401] = option->GetCommodityID();
  session.serverKeys[40u << 16 | 301] = future->GetCommodityID();
  const struct {
    CVeskCommodity* commodity;
    uint8_t marketId;
    uint16_t systemNo;
    VG::EDataGroupType valuationGroup;
  } cases[] = {{option, 46, 401, VG::eOptionAnalyticValuationData},
               {future, 40, 301, VG::eFuturesAnalyticValuationData}};
  for (const auto& c : cases) {
    c.commodity->CreateData(VG::eCommonPriceVolumeData);
    Bytes payload = PeerCases().at("c42m2").payload;
    payload[0] = c.marketId;
    payload[2] = static_cast<uint8_t>(c.systemNo);
    payload[3] = static_cast<uint8_t>(c.systemNo >> 8);
    requests();
    // Without the valuation record: no request.
    Dispatch(42, 2, payload);
    EXPECT_TRUE(requests().empty());
    ASSERT_NE(c.commodity->CreateData(c.valuationGroup), nullptr);
    PutI32At(payload, 12, 108);
    Dispatch(42, 2, payload);
    const auto seen = requests();
    ASSERT_EQ(seen.size(), 1u) << c.marketId;
    EXPECT_EQ(seen[0].first, c.commodity->GetCommodityID());
    EXPECT_EQ(seen[0].second, c.valuationGroup);
    // The same prices again: no request.
    Dispatch(42, 2, payload);
    EXPECT_TRUE(requests().empty());
  }
}

}  // namespace

namespace {

// A server key without commodity: one line, no record touched, nothing posted.
TEST_F(PSCChannels, UnknownServerKeysAreLoggedOnceAndDropped) {
  for (VG::EDataGroupType g : {VG::eCommonPriceVolumeData, VG::eBest5AskBidPriceVolumeData,
                               VG::eCommonPassivatePriceVolumeData, VG::eCommonAskBidPriceVolumeData,
                               VG::eCommodityWarningData, VG::eOddLotSpecialLotData})
    stock->CreateData(g);
  for (VG::EDataGroupType g : {VG::eMarketEntrustData, VG::eMarketPriceStatusCount, VG::eMarketPostTradeData,
                               VG::eMarketBidAskCommonData, VG::eSectorForeIndicatorData,
                               VG::eSectorForeIndicatorHistoryData, VG::eMarketPriceStatusCountHistoryData,
                               VG::eMarketPriceVolumeHistoryData})
    index->CreateData(g);
  future->CreateData(VG::eFuturesPriceVolumeData);
  session.serverKeys.clear();
  session.serverKeys[32u << 16 | 101] = kNoCommodityID;  // known to the server, no commodity here
  const char* names[] = {"c17m1", "c17m2", "c19m1", "c37m1",  "c42m1",  "c42m2", "c42m3", "c42m5",
                         "c42m7", "c42m8", "c42m10", "c46m1", "c46m2", "c21m1", "c23m1", "c23m2",
                         "c24m1", "c24m2", "c24m3", "c24m4", "c45m4", "c33m2", "c32m2", "c32m5"};
  for (const char* name : names) {
    const int before = LogCount(" 收到非法商品 : MarketId=");
    Play(name);
    EXPECT_EQ(LogCount(" 收到非法商品 : MarketId="), before + 1) << name;
  }
  EXPECT_TRUE(TakePosts(stock->GetCommodityID()).empty());
  EXPECT_TRUE(TakePosts(index->GetCommodityID()).empty());
  EXPECT_TRUE(TakePosts(future->GetCommodityID()).empty());
}

// Reference data by kind of commodity: the emerging board's previous volume, an international
// commodity's trading-break flag, and a close time less the market's window.
TEST_F(PSCChannels, ReferenceDataByKindOfCommodity) {
  const struct {
    EMarketType type;
    uint16_t marketId;
    LONG window;
    int32_t prevVolume, stockFlag, closeTime;
  } cases[] = {{eMarketREG, 44, 0, 7000, -1, 0x0D1E00},
               {eMarketINT, 48, 0, 5000, 1, 0x0D1E00},
               {eMarketTSE, 32, 30, 5000, -1, 0x0D0000}};
  uint16_t systemNo = 600;
  for (const auto& c : cases) {
    CVeskCommodity* commodity = Add(c.type, ("K" + std::to_string(systemNo)).c_str());
    session.serverKeys[static_cast<uint32_t>(c.marketId) << 16 | systemNo] = commodity->GetCommodityID();
    session.profiles.clear();
    if (c.window) session.profiles[c.type * 10 + 3] = c.window;
    auto* r = static_cast<VG::CCommonPassivatePriceVolumeData*>(
        commodity->CreateData(VG::eCommonPassivatePriceVolumeData));
    Bytes payload = PeerCases().at("c42m1").payload;
    payload[0] = static_cast<uint8_t>(c.marketId);
    payload[2] = static_cast<uint8_t>(systemNo);
    payload[3] = static_cast<uint8_t>(systemNo >> 8);
    PutI32At(payload, 20, 7000);
    PutI32At(payload, 24, 1);
    Dispatch(42, 1, payload);
    EXPECT_EQ(r->PrevVolume, c.prevVolume) << c.type;
    EXPECT_EQ(r->StockFlag, c.stockFlag) << c.type;
    EXPECT_EQ(r->CloseTime, c.closeTime) << c.type;
    ++systemNo;
  }
  // A commodity that holds no reference record: not even a property is written.
  const size_t calls = session.calls.size();
  index->DestroyData(VG::eCommonPassivatePriceVolumeData);
  session.serverKeys[32u << 16 | 101] = index->GetCommodityID();
  Play("c42m1");
  EXPECT_EQ(session.calls.size(), calls);
}

}  // namespace
