// The tick lists: the Taiwan list's refresh rule, the international list on every notification,
// the per-user column widths, the composite's choice by market and the export title.
#include <gtest/gtest.h>

#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskTimePriceDisplay.h"
#include "ElementArrayData.h"
#include "VeskReportMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/PaintDC.h"

namespace {

class TimePriceDisplay : public QuoteDisplayTest::TickDisplayFixture {
 protected:
  void SetUp() override {
    TickDisplayFixture::SetUp();
    international = session.Add(eMarketINT, "DJI");
    composite = std::make_unique<CKorvixCompositeTimePrice>();
    ASSERT_TRUE(composite->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 200), &host, 110));
  }
  void TearDown() override {
    composite.reset();
    TickDisplayFixture::TearDown();
  }
  void Reference(CVeskCommodity* commodity) {
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity);
    passive.RefPrice = 10000;
    passive.CeilingPrice = 11000;
    passive.FloorPrice = 9000;
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  // The day's ticks so far: `count` of them, and the decoders' notice.
  void Ticks(CVeskCommodity* commodity, int count) {
    auto& ticks = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(commodity);
    ASSERT_TRUE(ticks.ReserveElements(count + 1));
    for (int i = 0; i < count; ++i) {
      ticks.Element[i] = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      ticks.Element[i].Time = (9 << 16) | (i << 8);
      ticks.Element[i].TradePrice = 10000 + i;
      ticks.Element[i].TickVolume = 1;
      ticks.Element[i].TradeVolume = i + 1;
    }
    ticks.Size = count;
    Arrive(commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  std::unique_ptr<CKorvixCompositeTimePrice> composite;
  CVeskCommodity* international = nullptr;
};

TEST_F(TimePriceDisplay, TheFirstTwoNotificationsShowAtOnceThenOneRefreshPerInterval) {
  CVeskTimePriceDisplay& taiwan = composite->GetTaiwanDisplay();
  ASSERT_TRUE(composite->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(composite->GetCurrentChild(), &taiwan);
  Reference(stock);
  Ticks(stock, 1);
  EXPECT_EQ(taiwan.GetReport().GetRowCount(), 1);
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(stock, 2);
  EXPECT_EQ(taiwan.GetReport().GetRowCount(), 2) << "the second notification shows at once";
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(stock, 3);
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(stock, 4);
  EXPECT_EQ(taiwan.GetReport().GetRowCount(), 2) << "the third within the interval waits";
  Platform::AdvanceClockAndPump(clock, 250);
  EXPECT_EQ(taiwan.GetReport().GetRowCount(), 4) << "one refresh when the timer fires, with the latest ticks";

  // The international list takes every notification.
  composite->SetCommodityID(international->GetCommodityID());
  CVeskTimePriceINTDisplay& abroad = composite->GetInternationalDisplay();
  EXPECT_EQ(composite->GetCurrentChild(), &abroad);
  Reference(international);
  for (int n = 1; n <= 4; ++n) {
    Ticks(international, n);
    EXPECT_EQ(abroad.GetReport().GetItems().size(), static_cast<size_t>(n));
  }
}

TEST_F(TimePriceDisplay, AClearOfItsOwnExchangeAsksTheTaiwanTimeOffsetAgain) {
  constexpr LONG kOwnExchange = 5, kOtherExchange = 7;
  international->SetProperty(eCPStrikePriceDot, kOwnExchange);
  auto& profiles = session.Handler().intProfiles;
  profiles[{international->GetCommodityID(), 3}] = 60;
  ASSERT_TRUE(composite->SetCommodityID(international->GetCommodityID()));
  CVeskTimePriceINTDisplay& abroad = composite->GetInternationalDisplay();
  const long nine = CDataLibSession::PackedTime(9, 0, 0);
  ASSERT_EQ(abroad.GetReport().GetINTOffsetTime(nine), CDataLibSession::PackedTime(10, 0, 0));
  profiles[{international->GetCommodityID(), 3}] = 120;
  struct Case {
    LONG exchange;
    long shown;
  } cases[] = {{kOtherExchange, CDataLibSession::PackedTime(10, 0, 0)}, {kOwnExchange, CDataLibSession::PackedTime(11, 0, 0)}};
  for (const Case& c : cases) {
    EXPECT_EQ(abroad.SendMessage(WM_KORVIX_CLEAR_INT_DATA, static_cast<WPARAM>(c.exchange), 0), 0);
    EXPECT_EQ(abroad.GetReport().GetINTOffsetTime(nine), c.shown) << c.exchange;
  }
  // No answer counts as no offset.
  profiles.erase({international->GetCommodityID(), 3});
  abroad.SendMessage(WM_KORVIX_CLEAR_INT_DATA, static_cast<WPARAM>(kOwnExchange), 0);
  EXPECT_EQ(abroad.GetReport().GetINTOffsetTime(nine), nine);
}

TEST_F(TimePriceDisplay, TheCompositeShowsTheInternationalListOnlyForTheInternationalMarket) {
  struct SCase {
    EMarketType market;
    bool international;
  };
  const SCase cases[] = {{eMarketINT, true}, {eMarketTSE, false}, {eMarketNone, false}, {eMarketHKS, false},
                         {eMarketINT, true}, {eMarketFUT, false}};
  for (const SCase& c : cases) {
    composite->SetCtrlWndByMarket(c.market);
    CTimePriceDisplayBase* shown = composite->GetCurrentChild();
    EXPECT_EQ(shown == &composite->GetInternationalDisplay(), c.international) << c.market;
    EXPECT_TRUE(shown->IsWindowVisible());
    CRect area;
    shown->GetClientRect(&area);
    EXPECT_EQ(area.Width(), 360);
  }
  EXPECT_FALSE(composite->SetCommodityID(CKorvixControlWnd::kNoCommodity));
  // Settings meant for the other kind do nothing.
  composite->SetCtrlWndByMarket(eMarketINT);
  composite->SetTimePriceShowMS(1);
  EXPECT_EQ(composite->GetTaiwanDisplay().GetTimePriceShowMS(), 0);
  composite->SetCtrlWndByMarket(eMarketTSE);
  composite->SetTWTimeDisplay(0);
  EXPECT_EQ(composite->GetInternationalDisplay().GetIsTWTime(), 1);
}

TEST_F(TimePriceDisplay, MillisecondsReachTheListAndADeselectionScrollsToTheNewestEnd) {
  CVeskTimePriceDisplay& taiwan = composite->GetTaiwanDisplay();
  CVeskTimePriceReport& list = taiwan.GetReport();
  ASSERT_TRUE(composite->SetCommodityID(stock->GetCommodityID()));
  Reference(stock);
  Ticks(stock, 1);
  Ticks(stock, 40);
  ASSERT_EQ(list.GetRowCount(), 40);
  Platform::AdvanceClockAndPump(clock, 1000);
  ASSERT_EQ(list.GetItemCount(), 40);
  composite->SetTimePriceShowMS(1);
  EXPECT_EQ(list.IsTimePriceShowMS(), 1) << "the list shows the milliseconds of a stock's ticks";
  composite->SetTimePriceShowMS(0);
  EXPECT_EQ(list.IsTimePriceShowMS(), 0);

  struct SCase {
    int ordersType;
    bool atTheBottom;
  };
  for (const SCase& c : {SCase{0, true}, SCase{1, false}}) {
    composite->SetTimePriceDisplayOrdersType(c.ordersType);
    list.SendMessage(WM_VSCROLL, c.atTheBottom ? SB_TOP : SB_BOTTOM, 0);
    Platform::PumpUntilIdle();
    list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    composite->DeleteFocus();
    Platform::PumpUntilIdle();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1) << c.ordersType;
    EXPECT_EQ(list.GetTopIndex() > 0, c.atTheBottom) << c.ordersType;
  }
  // With a cross-line time set the selection still goes.
  taiwan.SetCrossLineInfo(CDataLibSession::PackedTime(9, 0, 0), 0);
  list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
  composite->DeleteFocusEx();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(TimePriceDisplay, ColumnWidthsPerUser) {
  const int unit = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth());
  CListCtrl& taiwan = composite->GetTaiwanDisplay().GetReport();
  const int columns = taiwan.GetHeaderCtrl()->GetItemCount();
  ASSERT_GT(columns, 2);
  EXPECT_EQ(taiwan.GetColumnWidth(0), 9 * unit) << "the time's eight characters and the cell's margins";
  EXPECT_EQ(taiwan.GetColumnWidth(1), 7 * unit);
  EXPECT_EQ(taiwan.GetColumnWidth(columns - 1), (7 * unit) / 6);
  {
    CClientDC dc(&taiwan);
    CFont* old = dc.SelectObject(taiwan.GetFont());
    EXPECT_LT(dc.GetTextExtent("09:14:32").cx, taiwan.GetColumnWidth(0)) << "a time is shown whole";
    dc.SelectObject(old);
  }

  // A saved international width equal to the default is not applied: the list keeps its own.
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(8 * unit, "TP_INT_FieldWidth0", "F7");
  settings.SetInt(123, "TP_INT_FieldWidth1", "F7");
  CVeskTimePriceINTDisplay fresh;
  ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &host, 111));
  CVeskINTTimePriceReport plain;
  ASSERT_TRUE(plain.Create(CRect(0, 0, 300, 100), &host, 112));
  plain.SendMessage(WM_SETFONT,
                    reinterpret_cast<WPARAM>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont()->GetSafeHandle()),
                    TRUE);
  plain.Initialize();
  EXPECT_EQ(fresh.GetReport().GetColumnWidth(0), plain.GetColumnWidth(0));
  EXPECT_EQ(fresh.GetReport().GetColumnWidth(1), 123);
  // Widths below 1 are kept as 1.
  fresh.GetReport().SetColumnWidth(2, 0);
  fresh.DestroyWindow();
  plain.DestroyWindow();
  EXPECT_EQ(settings.GetInt("TP_INT_FieldWidth2", -5, "F7"), 1);
}

TEST_F(TimePriceDisplay, TheExportIsTitledWithTheCommodity) {
  std::vector<Platform::FileDialogRequest> requests;
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    requests.push_back(request);
    return std::vector<CString>{};
  });
  composite->SetCommodityID(stock->GetCommodityID());
  Reference(stock);
  Ticks(stock, 2);
  composite->ExportData();
  Platform::SetFileChooser(previous);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(std::string(requests[0].fileName.GetString()).find("F7[分時]_2330(2330)"), std::string::npos)
      << requests[0].fileName.GetString();
}

}  // namespace
