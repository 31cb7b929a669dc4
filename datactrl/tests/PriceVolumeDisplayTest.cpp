// The price-volume display: its subscription, the list's scrolling through the skinned bar, the
// column widths per user and the export title.
#include <gtest/gtest.h>

#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixPVDisplay.h"
#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/CommonDialogs.h"
#include "platform/WindowSurface.h"

namespace {

class PriceVolumeDisplay : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    display = std::make_unique<CKorvixPVDisplay>();
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &host, 100));
  }
  void TearDown() override {
    display.reset();
    StartSettingsFixture::TearDown();
  }
  static CString Key(int column) {
    CString key;
    key.Format("PV_FieldWidth%d", column);
    return key;
  }
  void Prices(int count, CVeskCommodity* commodity = nullptr) {
    if (!commodity) commodity = stock;
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity);
    passive.RefPrice = 10000;
    passive.CeilingPrice = 11000;
    passive.FloorPrice = 9000;
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
    auto& ticks = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(commodity);
    ASSERT_TRUE(ticks.ReserveElements(count + 1));
    for (int i = 0; i < count; ++i) {
      ticks.Element[i] = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      ticks.Element[i].Time = (9 << 16) | (i << 8);
      ticks.Element[i].TradePrice = 9500 + 10 * i;
      ticks.Element[i].TickVolume = 1 + i;
    }
    ticks.Size = count;
    Arrive(commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
    Platform::AdvanceClockAndPump(clock, 1500);
  }
  CVeskCommodity* stock = nullptr;
  std::unique_ptr<CKorvixPVDisplay> display;
};

TEST_F(PriceVolumeDisplay, ListAndBarShareTheWidthAndTheSameCommodityAgainDoesNothing) {
  CRect list, bar;
  display->GetReport().GetWindowRect(&list);
  display->GetScrollBar().GetWindowRect(&bar);
  EXPECT_EQ(bar.Width(), 16);
  EXPECT_EQ(bar.Height(), 120);
  EXPECT_EQ(list.Width(), 300 - 16);
  EXPECT_EQ(bar.left, list.right);

  EXPECT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  Prices(3);
  ASSERT_EQ(display->GetReport().GetItemCount(), 3);
  EXPECT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(display->GetReport().GetItemCount(), 3) << "not cleared";
  VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(TRUE);
  display->SetCommodityID(stock->GetCommodityID());
  VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(FALSE);
  EXPECT_EQ(display->GetReport().GetItemCount(), 0) << "cleared and subscribed anew";
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  display->DestroyWindow();
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
}

TEST_F(PriceVolumeDisplay, AThumbDragMovesTheListAtMostOncePer200MsAndNeverPastTheLastItem) {
  display->SetCommodityID(stock->GetCommodityID());
  Prices(40);
  CListCtrl& list = display->GetReport();
  ASSERT_EQ(list.GetItemCount(), 40);
  ASSERT_EQ(list.GetTopIndex(), 0);
  Platform::AdvanceClockAndPump(clock, 300);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0);
  const int afterFirst = list.GetTopIndex();
  EXPECT_GT(afterFirst, 0) << "the first drag step moves the list";
  Platform::AdvanceClockAndPump(clock, 100);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
  EXPECT_EQ(list.GetTopIndex(), afterFirst) << "100 ms after the last step nothing moves";
  Platform::AdvanceClockAndPump(clock, 150);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
  EXPECT_GT(list.GetTopIndex(), afterFirst);
  EXPECT_GE(list.GetTopIndex() + list.GetCountPerPage(), 40) << "the last item is in view";
}

TEST_F(PriceVolumeDisplay, WidthsWithoutASavedValueAreSixUnitsAndASmallWidthIsSavedAsOne) {
  auto& settings = VeskConfig::CUserSetting::Instance();
  CListCtrl& list = display->GetReport();
  const int unit = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth());
  ASSERT_GT(list.GetHeaderCtrl()->GetItemCount(), 0);
  EXPECT_EQ(list.GetColumnWidth(0), 6 * unit);
  list.SetColumnWidth(0, 0);
  display->DestroyWindow();
  EXPECT_EQ(settings.GetInt(Key(0), -5, "F7"), 1);
}

TEST_F(PriceVolumeDisplay, TheExportIsTitledWithTheCommodity) {
  std::vector<Platform::FileDialogRequest> requests;
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    requests.push_back(request);
    return std::vector<CString>{};
  });
  display->SetCommodityID(stock->GetCommodityID());
  Prices(2);
  display->ExportToExcel();
  Platform::SetFileChooser(previous);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(std::string(requests[0].fileName.GetString()).find("F7價量_2330(2330)"), std::string::npos)
      << requests[0].fileName.GetString();
}

// The futures and options markets drop a price's trailing zeros; a stock keeps them.
TEST_F(PriceVolumeDisplay, DerivativeMarketsHideTrailingZeros) {
  const struct {
    EMarketType market;
    const char* symbol;
    bool hides;
  } kCases[] = {{eMarketFUT, "TXF", true}, {eMarketTFO, "TXO", true}, {eMarketTSE, "2317", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.symbol);
    CVeskCommodity* commodity = session.Add(c.market, c.symbol);
    display->SetCommodityID(commodity->GetCommodityID());
    Prices(2, commodity);
    CVeskPriceVolumeReport& report = display->GetReport();
    ASSERT_EQ(report.GetItemCount(), 2);
    Platform::ResetRecording(report.GetSafeHwnd());
    report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
    // 95.10 is a traded price of both rows' lists; a mark may follow it.
    const bool full = !drawn.TextsContaining("95.10").empty();
    const bool trimmed = !drawn.TextsContaining("95.1").empty() && !full;
    EXPECT_EQ(trimmed, c.hides);
    EXPECT_EQ(full, !c.hides);
  }
}

// A commodity that trades at as many prices as the one before shows its own rows: the cleared
// list takes the new count, not the old one.
TEST_F(PriceVolumeDisplay, ANewCommodityAtAsManyPricesShowsItsRows) {
  display->SetCommodityID(stock->GetCommodityID());
  Prices(3);
  ASSERT_EQ(display->GetReport().GetItemCount(), 3);
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  display->SetCommodityID(other->GetCommodityID());
  EXPECT_EQ(display->GetReport().GetItemCount(), 0) << "cleared";
  Prices(3, other);
  EXPECT_EQ(display->GetReport().GetItemCount(), 3);
}

}  // namespace
