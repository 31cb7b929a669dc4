#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CBaseHistoryDataSource.h"
#include "CDividendDataMemory.h"
#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"
#include "HistorySourceSupport.h"

namespace {

// The base's registrations with a subclass that only notes what it is asked.
class CNotingHistorySource : public CBaseHistoryDataSource {
 public:
  void NotifyClearINTData(unsigned long) override {}
  void NotifyClearData() override {}
  void RequestHistory(uint32_t commodity, EStdHistory type) override { asked.push_back(Name("request", commodity, type)); }
  void CancelRequest(uint32_t commodity, EStdHistory type) override { asked.push_back(Name("cancel", commodity, type)); }
  static std::string Name(const char* what, uint32_t commodity, EStdHistory type) {
    return std::string(what) + " " + std::to_string(commodity) + " " + std::to_string(type);
  }
  std::vector<std::string> asked;
};

class HistorySourceBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
    ASSERT_TRUE(a.CreateTop());
    ASSERT_TRUE(b.CreateTop());
  }
  void TearDown() override {
    a.DestroyWindow();
    b.DestroyWindow();
    session.Stop();
  }
  CDataLibSession session;
  uint32_t stock = 0;
  CHistoryRecordingWnd a, b;
};

TEST_F(HistorySourceBaseTest, FirstWindowAsksLaterWindowsGetThePreparedStore) {
  CNotingHistorySource source;
  EXPECT_EQ(source.Register(0xFFFFFFFFu, StdDay, a.GetSafeHwnd()), 0);
  EXPECT_EQ(source.Register(stock, StdDay, a.GetSafeHwnd()), 1);
  CBaseDataMemory* store = source.GetDataMemory({StdDay, stock});
  ASSERT_NE(dynamic_cast<CTAHistoryDataMemory*>(store), nullptr);
  EXPECT_EQ(store->GetRegisterType(), StdDay);
  EXPECT_EQ(source.asked, std::vector<std::string>{CNotingHistorySource::Name("request", stock, StdDay)});
  EXPECT_TRUE(a.calls.empty());

  // Not yet prepared: a second window waits like the first.
  EXPECT_EQ(source.Register(stock, StdDay, b.GetSafeHwnd()), 1);
  EXPECT_TRUE(b.calls.empty());
  source.Unregister(stock, StdDay, b.GetSafeHwnd());
  store->SetHistoryDataReady(1);
  EXPECT_EQ(source.Register(stock, StdDay, b.GetSafeHwnd()), 1);
  ASSERT_EQ(b.calls.size(), 1u);
  EXPECT_EQ(b.calls[0].message, static_cast<UINT>(WM_HISTORY_DATA_IN));
  EXPECT_EQ(b.calls[0].wParam, static_cast<WPARAM>(7));
  EXPECT_EQ(b.calls[0].lParam, reinterpret_cast<LPARAM>(store));
  EXPECT_TRUE(a.calls.empty());
  EXPECT_EQ(source.asked.size(), 1u);

  source.NotifyWindows(stock, StdDay);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN, StdDay), 1);
  EXPECT_EQ(b.Count(WM_HISTORY_DATA_IN, StdDay), 2);
  source.NotifyWindows(stock, StdWeek);  // nobody registered
  EXPECT_EQ(a.calls.size() + b.calls.size(), 3u);
}

TEST_F(HistorySourceBaseTest, LastWindowCancelsPriceKindsOnlyAndTakesTheStore) {
  struct SCase {
    EStdHistory type;
    bool cancelled;
  } cases[] = {{StdMarDay, false}, {StdLegalWeek, false}, {StdDividend, false},
               {Std5Min, true},    {StdRecoverWeek, true}, {StdMonth, true}};
  for (const auto& c : cases) {
    CNotingHistorySource source;
    ASSERT_EQ(source.Register(stock, c.type, a.GetSafeHwnd()), 1) << c.type;
    ASSERT_EQ(source.Register(stock, c.type, a.GetSafeHwnd()), 1) << c.type;  // the set holds it once
    ASSERT_NE(source.GetDataMemory({c.type, stock}), nullptr) << c.type;
    source.Unregister(stock, c.type, b.GetSafeHwnd());  // never registered: nothing
    ASSERT_NE(source.GetDataMemory({c.type, stock}), nullptr) << c.type;
    source.Unregister(stock, c.type, a.GetSafeHwnd());
    EXPECT_EQ(source.GetDataMemory({c.type, stock}), nullptr) << c.type;
    std::vector<std::string> expected{CNotingHistorySource::Name("request", stock, c.type)};
    if (c.cancelled) expected.push_back(CNotingHistorySource::Name("cancel", stock, c.type));
    EXPECT_EQ(source.asked, expected) << c.type;
    // Registering again starts afresh.
    ASSERT_EQ(source.Register(stock, c.type, a.GetSafeHwnd()), 1) << c.type;
    EXPECT_EQ(source.asked.size(), expected.size() + 1) << c.type;
  }
}

TEST_F(HistorySourceBaseTest, StoreKindByTypeAndFinalizeKeepsTheRegistrations) {
  CNotingHistorySource source;
  ASSERT_EQ(source.Register(stock, StdDividend, a.GetSafeHwnd()), 1);
  ASSERT_EQ(source.Register(stock, StdLegalDay, a.GetSafeHwnd()), 1);
  ASSERT_EQ(source.Register(stock, StdRecoverDay, a.GetSafeHwnd()), 1);
  ASSERT_EQ(source.Register(stock, static_cast<EStdHistory>(30), a.GetSafeHwnd()), 1);
  EXPECT_NE(dynamic_cast<CDividendDataMemory*>(source.GetDataMemory({StdDividend, stock})), nullptr);
  EXPECT_NE(dynamic_cast<CMarStockHistoryDataMemory*>(source.GetDataMemory({StdLegalDay, stock})), nullptr);
  EXPECT_NE(dynamic_cast<CTAHistoryDataMemory*>(source.GetDataMemory({StdRecoverDay, stock})), nullptr);
  EXPECT_EQ(source.GetDataMemory({static_cast<EStdHistory>(30), stock}), nullptr);
  source.NotifyWindows(stock, static_cast<EStdHistory>(30));  // no store: nothing to hand over
  EXPECT_TRUE(a.calls.empty());

  const long before = CBaseDataMemory::GetLiveCount();
  source.Finalize();
  EXPECT_EQ(CBaseDataMemory::GetLiveCount(), before - 3);
  EXPECT_EQ(source.GetDataMemory({StdDividend, stock}), nullptr);
  // The window stays registered: a second registration of the key asks nothing.
  ASSERT_EQ(source.Register(stock, StdDividend, b.GetSafeHwnd()), 1);
  EXPECT_EQ(source.asked.size(), 4u);
}

}  // namespace
