// A trading day from the quote-server peer over loopback, through the push socket, the frame
// cutter, the decoding thread and the channel dispatch into the commodities' records: board
// quotes, best five, ticks, the index's counts and summaries, futures extras.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "ElementArrayData.h"
#include "LocalPythonServer.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCAsyncSocket.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSCPeerCaseSupport.h"
#include "PSCTestSession.h"
#include "SnapshotData.h"
#include "platform/Socket.h"
#include "platform/TestUi.h"

namespace {

namespace VG = VeskDataGroup;

class CLostIgnored : public PSC::IPSCSocketOwner {
 public:
  void AsyncNotifyLostConnection() override {}
};

class PSCChannelPeer : public MDLibFixture {
 protected:
  void SetUp() override {
    VeskTest::UseTaipeiTime();
    MDLibFixture::SetUp();
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port"),
                                    {"--scenario", "day"}));
    PSC::SetRunningSession(&session);
    ASSERT_EQ(dispatcher.Start(), 1);
  }
  void TearDown() override {
    socket.reset();
    dispatcher.Stop();
    PSC::SetRunningSession(nullptr);
    MDLibFixture::TearDown();
  }
  CVeskCommodity* Listed(EMarketType type, const char* symbol, uint16_t marketId, uint16_t systemNo, LONG reference,
                         LONG ceiling, LONG floor, std::initializer_list<VG::EDataGroupType> groups) {
    CVeskCommodity* c = Add(type, symbol);
    c->SetProperty(eCPRefPrice, reference);
    c->SetProperty(eCPCeilingPrice, ceiling);
    c->SetProperty(eCPFloorPrice, floor);
    c->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
    session.serverKeys[static_cast<uint32_t>(marketId) << 16 | systemNo] = c->GetCommodityID();
    for (VG::EDataGroupType g : groups) EXPECT_NE(c->CreateData(g), nullptr);
    return c;
  }
  bool ConnectAndLogin() {
    const SOCKET handle = PSCTest::ConnectAndSendLogin(peer.Port());
    if (handle == INVALID_SOCKET) return false;
    socket = std::make_unique<PSC::CPSCAsyncSocket>(&dispatcher, &lostIgnored);
    return socket->Attach(handle, FD_READ | FD_CLOSE) != FALSE;
  }
  template <class R>
  R* Data(CVeskCommodity* c, VG::EDataGroupType group) {
    return static_cast<R*>(c->GetData(group));
  }

  LocalPythonServer peer;
  CTestPSCSession session;
  PSC::CPSCDataDispatcher dispatcher;
  CLostIgnored lostIgnored;
  std::unique_ptr<PSC::CPSCAsyncSocket> socket;
};

TEST_F(PSCChannelPeer, ATradingDayReachesTheRecords) {
  CVeskCommodity* a = Listed(eMarketTSE, "T101", 32, 101, 1000, 1100, 900,
                             {VG::eCommonPriceVolumeData, VG::eBest5AskBidPriceVolumeData, VG::eAskBidPriceVolumeDataEx,
                              VG::eCommonPassivatePriceVolumeData, VG::eCommonAskBidPriceVolumeData});
  CVeskCommodity* b = Listed(eMarketTSE, "T102", 32, 102, 500, 550, 450, {VG::eBest5AskBidPriceVolumeData});
  Listed(eMarketOTC, "O201", 33, 201, 250, 275, 225, {VG::eCommonPriceVolumeData});
  CVeskCommodity* future = Listed(eMarketFUT, "FXA1", 40, 301, 17000, 18700, 15300,
                                  {VG::eCommonPriceVolumeData, VG::eFuturesPassivateData, VG::eFuturesPriceVolumeData});
  CVeskCommodity* option = Listed(eMarketTFO, "OXA1", 46, 401, 120, 1820, 1, {VG::eCommonPriceVolumeData});
  CVeskCommodity* index = nullptr;
  ASSERT_TRUE(Repo().AddCommodity(eMarketTSEI, 1, "TSEI", "TSEI", "TSEI", "", 2, &index));
  session.serverKeys[31u << 16] = index->GetCommodityID();
  for (VG::EDataGroupType g :
       {VG::eMarketEntrustData, VG::eMarketPriceStatusCount, VG::eMarketPostTradeData, VG::eMarketBidAskCommonData,
        VG::eMarketEntrustCommonData, VG::eSectorForeIndicatorHistoryData, VG::eSectorForeIndicatorData})
    ASSERT_NE(index->CreateData(g), nullptr);

  const size_t frames = peer.Control("manifest day").size();
  ASSERT_GT(frames, 20u);
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return dispatcher.GetDecodedCount() >= 1 + frames; }, 60000));
  EXPECT_EQ(dispatcher.GetDroppedCount(), 0u);

  // Board quote, reference data and the open price.
  auto* quote = Data<VG::CCommonPriceVolumeData>(a, VG::eCommonPriceVolumeData);
  EXPECT_EQ(quote->TradePrice, 1010);
  EXPECT_EQ(quote->DiffPrice, 10);
  EXPECT_EQ(quote->DiffPercent, 100);
  EXPECT_EQ(quote->PriceStatus, 2);
  EXPECT_EQ(quote->TradeVolume, 1200);
  EXPECT_EQ(quote->Deals, 310);
  EXPECT_EQ(quote->ChangeSign, 0x212244);
  auto* passive = Data<VG::CCommonPassivatePriceVolumeData>(a, VG::eCommonPassivatePriceVolumeData);
  EXPECT_EQ(passive->RefPrice, 1000);
  EXPECT_EQ(passive->PrevVolume, 5000);
  EXPECT_EQ(passive->OpenTime, 0x090000);
  EXPECT_EQ(passive->OpenPrice, 1000);
  EXPECT_EQ(session.Count("property " + std::to_string(a->GetCommodityID()) + " 64=20261217"), 1);
  // Best five: the picture, then two changed cells; the virtual level; the fixed block.
  auto* five = Data<VG::CBest5AskBidPriceVolumeData>(a, VG::eBest5AskBidPriceVolumeData);
  EXPECT_EQ(five->BestAskVolume1, 9);
  EXPECT_EQ(five->BestAskPrice1, 1010);
  EXPECT_EQ(five->BestBidPrice3, 996);
  EXPECT_EQ(Data<VG::CAskBidPriceVolumeDataEx>(a, VG::eAskBidPriceVolumeDataEx)->BestBidPrice1, 1004);
  auto* fixed = Data<VG::CBest5AskBidPriceVolumeData>(b, VG::eBest5AskBidPriceVolumeData);
  EXPECT_EQ(fixed->BestAskVolume1, 1);
  EXPECT_EQ(fixed->BestBidPrice5, 491);
  // Ticks: opening element, three of history, two new.
  auto* ticks = Data<VG::CCommonAskBidPriceVolumeData>(a, VG::eCommonAskBidPriceVolumeData);
  ASSERT_EQ(ticks->Size, 6);
  EXPECT_EQ(ticks->Element[5].TradePrice, 1005);
  EXPECT_EQ(ticks->Element[5].TradeVolume, 21);
  EXPECT_EQ(ticks->Element[5].InnerVolume, 11);
  EXPECT_EQ(ticks->Element[5].OuterVolume, 10);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ticks->Element[i].ElementMask, 0u) << i;
  // The index.
  EXPECT_EQ(Data<VG::CMarketEntrustData>(index, VG::eMarketEntrustData)->BidVolume, 900000);
  EXPECT_EQ(Data<VG::CMarketEntrustData>(index, VG::eMarketEntrustData)->DealVolumes, 520000);
  EXPECT_EQ(Data<VG::CMarketPriceStatusCount>(index, VG::eMarketPriceStatusCount)->RisesCount, 400);
  EXPECT_EQ(Data<VG::CMarketPostTradeData>(index, VG::eMarketPostTradeData)->PostTradeValue, 4100000000LL);
  EXPECT_EQ(Data<VG::CMarketBidAskCommonData>(index, VG::eMarketBidAskCommonData)->PredictValue, 3200000);
  EXPECT_EQ(Data<VG::CMarketEntrustCommonData>(index, VG::eMarketEntrustCommonData)->Index, 1723456);
  auto* history = Data<VG::CSectorForeIndicatorHistoryData>(index, VG::eSectorForeIndicatorHistoryData);
  EXPECT_EQ(history->Size, 4);
  EXPECT_EQ(history->LowDiffForeIndicator, -4);
  EXPECT_EQ(history->Element[3].ForeIndicatorValue, 90);
  auto* indicator = Data<VG::CSectorForeIndicatorData>(index, VG::eSectorForeIndicatorData);
  EXPECT_EQ(indicator->ForeIndicator, 7);
  EXPECT_EQ(indicator->DiffForeIndicatorStatus, 4);
  // The futures contract and the option.
  EXPECT_EQ(Data<VG::CFuturesPriceVolumeData>(future, VG::eFuturesPriceVolumeData)->TermHighPrice, 18200);
  EXPECT_EQ(Data<VG::CFuturesPassivateData>(future, VG::eFuturesPassivateData)->OpenInterest, 81000);
  EXPECT_EQ(Data<VG::CCommonPriceVolumeData>(future, VG::eCommonPriceVolumeData)->TradePrice, 17051);
  EXPECT_EQ(Data<VG::CCommonPriceVolumeData>(option, VG::eCommonPriceVolumeData)->TradePrice, 119);
}

}  // namespace
