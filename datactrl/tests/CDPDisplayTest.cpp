// The CDP column: its levels from the previous day's basis, the after-clear prices inside the
// morning price window, and what it tells its parent.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CGlobalSetting.h"
#include "SettingsTestLoader.h"
#include "CKorvixCDPDisplay.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "services/CCommodityCDP.h"

namespace {

using VeskConfig::CGlobalSettingTestLoader;

class CDPBasis : public CCommodityCDPData {
 public:
  CDPBasis(uint32_t commodityId, int32_t high, int32_t low, int32_t close, HRESULT result = S_OK) {
    SetRegisterCommodityID(commodityId);
    SetCDPResponse(_StCDPData{close, high, low, close});
    SetResult(result);
  }
};

class CDPParent : public DataCtrlTest::PopupHostWnd {
 public:
  CDPParent() : PopupHostWnd("panel", 200, 300) {}
  std::vector<WPARAM> shown;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_CDP_SHOWN) shown.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CDPDisplay : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    CGlobalSettingTestLoader::SetClearTime("");
    stock = session.Add(eMarketTSE, "2330");
    ASSERT_TRUE(parent.Make());
  }
  void TearDown() override {
    display.reset();
    parent.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void Make() {
    display = std::make_unique<CKorvixCDPDisplay>();
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 160), &parent, 80));
  }
  void MarketTime(int h, int m, int s) { session.Handler().pushTime = CDataLibSession::PackedTime(h, m, s); }
  LRESULT Basis(const CCommodityCDPData& basis) {
    return display->SendMessage(WM_KORVIX_QUERY_CDP_IN, 0, reinterpret_cast<LPARAM>(&basis));
  }
  CVeskCommodity* stock = nullptr;
  CDPParent parent;
  std::unique_ptr<CKorvixCDPDisplay> display;
};

TEST(CDPLevels, FromThePreviousDaysHighLowAndClose) {
  struct SCase {
    int32_t high, low, close;
    LONG cdp, ah, nh, nl, al;
  };
  const SCase cases[] = {{100, 80, 90, 90, 110, 100, 80, 70}, {101, 100, 100, 100, 101, 100, 99, 99}};
  for (const SCase& c : cases) {
    LONG v[5];
    CKorvixCDPDisplay::CalculateCDP(_StCDPData{c.close, c.high, c.low, c.close}, v);
    EXPECT_EQ((std::vector<LONG>{v[0], v[1], v[2], v[3], v[4]}), (std::vector<LONG>{c.cdp, c.ah, c.nh, c.nl, c.al}))
        << c.high << "/" << c.low << "/" << c.close;
  }
}

TEST_F(CDPDisplay, ShowsTheLevelsAndTellsItsParent) {
  MarketTime(10, 0, 0);
  Make();
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(Basis(CDPBasis(stock->GetCommodityID(), 10000, 8000, 9000)), 1);
  EXPECT_EQ(parent.shown, std::vector<WPARAM>{stock->GetCommodityID()});
  LONG cdp, ah, nh, nl, al;
  display->GetCDPValues(cdp, ah, nh, nl, al);
  EXPECT_EQ((std::vector<LONG>{cdp, ah, nh, nl, al}), (std::vector<LONG>{9000, 11000, 10000, 8000, 7000}));
  std::vector<std::string> rows;
  for (int r = 0; r < 6; ++r) rows.push_back(display->GetRowText(r).GetString());
  EXPECT_EQ(rows, (std::vector<std::string>{" CDP ", "110.00", "100.00", "90.00", "80.00", "70.00"}));
  const auto drawn = Platform::GetRecording(display->GetSafeHwnd());
  ASSERT_NE(drawn.FindText("110.00"), nullptr);
  EXPECT_EQ(drawn.FindText("110.00")->color, Palette(318));
  EXPECT_EQ(drawn.FindText("70.00")->color, Palette(326));
}

TEST_F(CDPDisplay, AFailedOrSpecialBasisChangesNothingAndSendsNothing) {
  MarketTime(10, 0, 0);
  Make();
  display->SetCommodityID(stock->GetCommodityID());
  ASSERT_EQ(Basis(CDPBasis(stock->GetCommodityID(), 100, 80, 90)), 1);
  parent.shown.clear();
  const uint32_t id = stock->GetCommodityID();
  EXPECT_EQ(Basis(CDPBasis(id, 200, 100, 150, E_FAIL)), 0);
  EXPECT_EQ(Basis(CDPBasis(id, 200, 100, static_cast<int32_t>(0x80000001))), 0);
  EXPECT_EQ(Basis(CDPBasis(id, static_cast<int32_t>(0x80000002), 100, 150)), 0);
  EXPECT_EQ(Basis(CDPBasis(session.Add(eMarketTSE, "2317")->GetCommodityID(), 200, 100, 150)), 0);
  EXPECT_EQ(display->SendMessage(WM_KORVIX_QUERY_CDP_IN, 0, 0), 0);
  EXPECT_TRUE(parent.shown.empty());
  LONG cdp, ah, nh, nl, al;
  display->GetCDPValues(cdp, ah, nh, nl, al);
  EXPECT_EQ(cdp, 90);
}

TEST_F(CDPDisplay, ThePriceWindowRunsFromEightToTheClearTimeBothExcluded) {
  CGlobalSettingTestLoader::SetClearTime("0845");
  MarketTime(7, 0, 0);
  Make();
  EXPECT_EQ(display->GetPriceWindowEnd(), 8 * 3600 + 45 * 60);
  struct SCase {
    int h, m, s;
    bool inside;
  };
  const SCase cases[] = {{8, 0, 0, false}, {8, 0, 1, true}, {8, 44, 59, true}, {8, 45, 0, false}, {9, 0, 0, false}};
  for (const SCase& c : cases) {
    MarketTime(c.h, c.m, c.s);
    EXPECT_EQ(display->CheckShowPriceTime() != 0, c.inside) << c.h << ":" << c.m << ":" << c.s;
  }
  // Inside the window the coming day's prices are shown.
  MarketTime(8, 30, 0);
  display->SetCommodityID(stock->GetCommodityID());
  const int32_t prices[3] = {10000, 11000, 9000};
  EXPECT_EQ(display->SendMessage(WM_VESK_PRICE_DATA_IN, 0, reinterpret_cast<LPARAM>(prices)), 1);
  std::vector<std::string> rows;
  for (int r = 0; r < 4; ++r) rows.push_back(display->GetRowText(r).GetString());
  EXPECT_EQ(rows, (std::vector<std::string>{"(漲跌價)", "110.00", "100.00", "90.00"}));
  EXPECT_EQ(parent.shown.size(), 1u);
  CGlobalSettingTestLoader::SetClearTime("");
}

// The trial columns lie above the 24 bits a trigger carries, so the decoders' notice of a trial
// change alone arrives with an empty mask.
TEST_F(CDPDisplay, AnOddLotShowsItsTrialMatchFromThePriceVolumeRecord) {
  CVeskCommodity* odd = session.Add(eMarketTSE_ODD, "2303");
  auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(odd);
  record.Pre_TradePrice = 10050;
  record.Pre_TickVolume = 0;
  MarketTime(10, 0, 0);
  Make();
  ASSERT_TRUE(display->SetCommodityID(odd->GetCommodityID()));
  EXPECT_EQ(Registrations(odd, VeskDataGroup::eCommonPriceVolumeData), 1u) << "an odd lot follows its own record";
  Arrive(odd, VeskDataGroup::eCommonPriceVolumeData);
  std::vector<std::string> rows;
  for (int r = 0; r < 4; ++r) rows.push_back(display->GetRowText(r).GetString());
  EXPECT_EQ(rows, (std::vector<std::string>{"試撮價", "100.50", "試撮量", "0"})) << "no trial volume shows 0, not -";
  EXPECT_EQ(parent.shown, std::vector<WPARAM>{odd->GetCommodityID()});

  record.Pre_TradePrice = 10100;
  Arrive(odd, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(27));
  EXPECT_EQ(display->GetRowText(1), "101.00");
  record.Pre_TickVolume = 2500;
  Arrive(odd, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(28));
  EXPECT_NE(display->GetRowText(3), "0");
  EXPECT_FALSE(display->GetRowText(3).IsEmpty());

  // A trade that leaves the trial match as it was neither redraws it nor tells the parent.
  parent.shown.clear();
  Arrive(odd, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  EXPECT_TRUE(parent.shown.empty());

  // Inside the morning price window the trial match is not followed.
  MarketTime(8, 10, 0);
  record.Pre_TradePrice = 10200;
  Arrive(odd, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(27));
  EXPECT_EQ(display->GetRowText(1), "101.00");
}

TEST_F(CDPDisplay, TheMorningAndClearTimersSubscribeAnewOnceEach) {
  CGlobalSettingTestLoader::SetClearTime("0845");
  MarketTime(7, 0, 0);
  Make();
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  const uint32_t id = stock->GetCommodityID();
  auto cdp = [&] {
    LONG v[5];
    display->GetCDPValues(v[0], v[1], v[2], v[3], v[4]);
    return v[0];
  };
  ASSERT_EQ(Basis(CDPBasis(id, 100, 80, 90)), 1);
  Platform::AdvanceClockAndPump(clock, 3604 * 1000);
  EXPECT_EQ(cdp(), 90);
  Platform::AdvanceClockAndPump(clock, 2 * 1000);
  EXPECT_EQ(cdp(), 0) << "08:00:05: subscribed anew for the coming day's values";
  EXPECT_EQ(display->GetCommodityID(), id);
  ASSERT_EQ(Basis(CDPBasis(id, 100, 80, 90)), 1);
  Platform::AdvanceClockAndPump(clock, (45 * 60 - 7) * 1000);
  EXPECT_EQ(cdp(), 90);
  Platform::AdvanceClockAndPump(clock, 2 * 1000);
  EXPECT_EQ(cdp(), 0) << "the clear time";
  ASSERT_EQ(Basis(CDPBasis(id, 100, 80, 90)), 1);
  Platform::AdvanceClockAndPump(clock, 24 * 3600 * 1000LL);
  EXPECT_EQ(cdp(), 90) << "each fires once";

  // A change of commodity cancels the pending morning timer.
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  Make();
  display->SetCommodityID(stock->GetCommodityID());
  display->SetCommodityID(other->GetCommodityID());
  ASSERT_EQ(Basis(CDPBasis(other->GetCommodityID(), 100, 80, 90)), 1);
  Platform::AdvanceClockAndPump(clock, 3606 * 1000);
  EXPECT_EQ(cdp(), 90);
  CGlobalSettingTestLoader::SetClearTime("");
}

}  // namespace
