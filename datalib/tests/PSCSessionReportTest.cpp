// The international exchanges and the usage report against the peer: the exchange query built
// from the international market group (each exchange once), the replies that give an exchange's
// trading day, and a usage report whose texts cannot add fields or request lines.
#include <gtest/gtest.h>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "ElementArrayData.h"
#include "PSCSessionTestSupport.h"
#include "CommodityTradingHelper.h"
#include "PSC/PSCDataConverter.h"
#include "VeskDataHolder.h"

namespace {

class PSCSessionReport : public PSCSessionFixture {
 protected:
  // An international commodity of an exchange, in the international market group.
  uint32_t AddInternational(const char* symbol, LONG exchange) {
    CVeskCommodity* commodity = Add(eMarketINT, symbol);
    EXPECT_NE(commodity, nullptr);
    if (!commodity) return 0xFFFFFFFFu;
    commodity->SetProperty(eCPStrikePriceDot, exchange);
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    CVeskCommodityGroup* market = groups->GetMarketGroup(eMarketINT);
    if (!market) market = groups->AddMarketGroup(eMarketINT, "INT", "國際指數");
    market->Add(commodity->GetCommodityID());
    return commodity->GetCommodityID();
  }
};

TEST_F(PSCSessionReport, WithoutInternationalCommoditiesNoExchangeQueryIsSent) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33"));
  EXPECT_EQ(Session().SendINTMarketQuery(), 0);
  Platform::PumpUntilIdle();
  for (const std::string& line : Requests()) EXPECT_EQ(line.rfind("sendQUERY:1*18", 0), std::string::npos) << line;
}

TEST_F(PSCSessionReport, EachExchangeIsAskedOnceAndItsReplyGivesTheTradingDay) {
  VeskTest::WriteFile(PathIn("psccfg/ProfileINT.cfg"), "DJI,93000,,,160000,20240301\n");
  ASSERT_TRUE(StartLibrary());
  m_serial = 900;
  const uint32_t a = AddInternational("DJI", 3), b = AddInternational("NDX", 3), c = AddInternational("N225", 7);
  PSC::CPSCDataHandler& session = Session();
  ASSERT_EQ(session.SendINTMarketQuery(), 1);
  ASSERT_TRUE(WaitForRequest("sendQUERY:1*18*48*3*7"));
  std::vector<int32_t> ids;
  ASSERT_TRUE(session.GetINTCommodityIdsByExchID(3, ids));
  EXPECT_EQ(ids, (std::vector<int32_t>{static_cast<int32_t>(a), static_cast<int32_t>(b)}));
  EXPECT_EQ(session.GetINTCommodityIdByExchID(7, 0), c);
  EXPECT_EQ(session.GetINTCommodityIdByExchID(9, 0), 0xFFFFFFFFu);

  LONG listedDate = 0, listedZone = 0;
  ASSERT_TRUE(session.QueryMarketProfile(eMarketTSE, 0, &listedDate));
  ASSERT_TRUE(session.QueryMarketProfile(eMarketTSE, 3, &listedZone));
  session.SetMarketDateAndZone(3, 20240304, 60, FALSE);
  // A market that is no exchange of the table changes nothing: the listed market keeps its
  // trading date, a packed date, and its time value.
  session.SetMarketDateAndZone(PSC::MarketTypeToMarketId(eMarketTSE), 20240305, 60, TRUE);
  LONG value0 = 0, value3 = 0;
  ASSERT_TRUE(session.QueryMarketProfile(eMarketTSE, 0, &value0));
  ASSERT_TRUE(session.QueryMarketProfile(eMarketTSE, 3, &value3));
  EXPECT_EQ(value0, listedDate);
  EXPECT_EQ(value3, listedZone);
  WORD year = 0;
  BYTE month = 0, day = 0;
  ASSERT_TRUE(session.QueryINTTradeDay(static_cast<int>(b), &year, &month, &day));
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(month, 3);
  EXPECT_EQ(day, 4);
  // The reply also reaches the international rows of the exchange's commodities.
  int value = 0;
  ASSERT_TRUE(session.QueryINTProfile(a, 3, &value));
  EXPECT_EQ(value, 480 - 60);
  ASSERT_TRUE(session.QueryINTProfile(a, 0, &value));
  EXPECT_EQ(value, 2024 << 16 | 3 << 8 | 4);
  EXPECT_FALSE(session.QueryINTProfile(c, 3, &value));  // no row for it in the configuration
  // In summer time the offset is taken from 420 minutes.
  session.SetMarketDateAndZone(3, 20240304, 60, TRUE);
  ASSERT_TRUE(session.QueryINTProfile(a, 3, &value));
  EXPECT_EQ(value, 420 - 60);
  // A listed stock has no exchange: the outputs stay as they were.
  year = 1;
  EXPECT_FALSE(session.QueryINTTradeDay(static_cast<int>(VeskDataLib::QueryCommodityIDBySymbol("1101")), &year,
                                        &month, &day));
  EXPECT_EQ(year, 1);
}

// An international commodity's tick list starts at its exchange's open (its profile row), else at
// its own trading open (its property, or its market's).
TEST_F(PSCSessionReport, AnInternationalCommoditysTicksStartAtItsExchangesOpen) {
  VeskTest::WriteFile(PathIn("psccfg/ProfileINT.cfg"), "DJI,93000,,,160000,20240301\n");
  ASSERT_TRUE(StartLibrary());
  const uint32_t listed = AddInternational("DJI", 3), own = AddInternational("NDX", 3),
                 none = AddInternational("N225", 7);
  VeskDataLib::QueryCommodity(own)->SetProperty(eCPOpenTime, 8 << 16 | 45 << 8);
  for (uint32_t id : {listed, own, none})
    ASSERT_TRUE(VeskDataLib::QueryCommodity(id)->CreateData(VeskDataGroup::eCommonAskBidPriceVolumeData));
  LONG marketOpen = -1;
  ASSERT_TRUE(CommodityHelper::GetProductOpenTime(VeskDataLib::QueryCommodity(none), marketOpen));
  PSC::CPSCDataHandler& session = Session();
  const auto ticks = [](uint32_t id) {
    return static_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonAskBidPriceVolumeData));
  };
  const std::pair<uint32_t, LONG> cases[] = {{listed, 9 << 16 | 30 << 8}, {own, 8 << 16 | 45 << 8}, {none, marketOpen}};
  for (const auto& [id, expected] : cases) {
    SCOPED_TRACE(VeskDataLib::QueryCommodity(id)->GetSymbol());
    LONG start = -1;
    ASSERT_TRUE(session.TickStartTimeOf(id, VeskDataGroup::eCommonAskBidPriceVolumeData, start));
    EXPECT_EQ(start, expected);
    EXPECT_EQ(PSC::AnnounceCommodityGroupData(VeskDataGroup::eCommonAskBidPriceVolumeData, id, &start), 1);
    ASSERT_NE(ticks(id), nullptr);
    ASSERT_EQ(ticks(id)->Size, 1);
    EXPECT_EQ(ticks(id)->Element[0].Time, expected) << "the opening element at the start";
  }
  // Without a start the list is not prepared.
  EXPECT_EQ(PSC::AnnounceCommodityGroupData(VeskDataGroup::eCommonAskBidPriceVolumeData, listed, nullptr), 0);
  // Another group, or a commodity of another market, keeps no start of the handler's.
  LONG start = -1;
  EXPECT_FALSE(session.TickStartTimeOf(listed, VeskDataGroup::eCommonPriceVolumeData, start));
  EXPECT_FALSE(session.TickStartTimeOf(VeskDataLib::QueryCommodityIDBySymbol("1101"),
                                       VeskDataGroup::eCommonAskBidPriceVolumeData, start));
}

TEST_F(PSCSessionReport, UsageReportTextsCannotAddFieldsOrLines) {
  ASSERT_TRUE(StartLibrary());
  Session().SendWriteAPInfo("u1", 1200, 3400, "LocalIP=10.0.0.2 ", "11_1_4*3\r\nsendQUERY:99*1", " ");
  ASSERT_TRUE(WaitForRequest("sendQUERY:52*2*u1*1200*3400*LocalIP=10.0.0.2 *11_1_4 3  sendQUERY:99 1* "));
  EXPECT_EQ(CountRequest("sendQUERY:99*1"), 0);
  Session().SendWriteAPInfo(nullptr, 0, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(WaitForRequest("sendQUERY:52*2**0*0***"));
}

}  // namespace
