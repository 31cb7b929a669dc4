// The data library end to end against the quote-server peer: it starts from the profiles on the
// peer's HTTP face and market 46 on channel 31, logs in, subscribes a window's commodity, delivers
// the board quote the peer sends, repairs a dropped connection by itself with every subscription
// sent again, and delivers the next quote.
#include <gtest/gtest.h>

#include "PSC/PSCNotifyWnd.h"
#include "PSCSessionTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"

namespace {

class PSCSessionMilestone : public PSCSessionFixture {};

LONG TradePriceOf(uint32_t id) {
  auto* record = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
  return record ? record->TradePrice : -1;
}

TEST_F(PSCSessionMilestone, LiveQuotesSurviveADroppedConnection) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_EQ(VeskDataLib::SetMDLibDataHandlerType(1), 1);
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  ASSERT_NE(id, 0xFFFFFFFFu);

  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  LONG seen = -1;
  window.onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_VESK_DATA_TRIGGER && wParam == id) seen = TradePriceOf(id);
  };
  ASSERT_EQ(VeskDataLib::RegisterTrigger(window.GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*2097153"));

  peer.Control("quote 32 1 2345 7");
  ASSERT_TRUE(Platform::PumpUntil([&] { return seen == 2345; })) << seen;

  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }));
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*2097153", 2));
  EXPECT_EQ(Connections(), 2);
  EXPECT_EQ(CountRequest("addSUBSCRIBE:255*1"), 2);

  peer.Control("quote 32 1 2350 3");
  EXPECT_TRUE(Platform::PumpUntil([&] { return seen == 2350; })) << seen;
  EXPECT_EQ(VeskDataLib::UnregisterTrigger(window.GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData), 1);
  EXPECT_TRUE(WaitForRequest("cancelSUBSCRIBE:42*2097153"));
}

}  // namespace
