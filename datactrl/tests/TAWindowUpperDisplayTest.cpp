// The upper display of the technical-analysis window: layouts, fonts, the query-line values, live
// values with limit colours, emerging-board volumes, the after-hours futures partner, the period
// choice and the switch it shares with the window's left information areas.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CKorvixTADisplayManager.h"
#include "CKorvixTAMainWnd.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "KorvixCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "ConfigPaths.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using VeskDataGroup::CCommonPassivatePriceVolumeData;
using VeskDataGroup::CCommonPriceVolumeData;

class TAWindowUpperDisplay : public QuoteDisplayTest::TAConfigFixture {
 protected:
  TAWindowUpperDisplay() : TAConfigFixture("tawindowupperdisplay") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TAConfigFixture::SetUp());
    auto& profiles = session.Handler().marketProfiles;
    profiles[{eMarketTSE, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
    profiles[{eMarketREG, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
    profiles[{eMarketFUT, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
    profiles[{eMarketFUT2, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
  }
  void TearDown() override {
    if (manager && manager->GetSafeHwnd()) manager->DestroyWindow();
    manager.reset();
    TAConfigFixture::TearDown();
  }
  CKorvixTAMultiLineDisplay& Make(int width = 1000) {
    host.MoveWindow(0, 0, 1400, 700);  // wide enough to show a 1200-pixel header
    manager = std::make_unique<CKorvixTADisplayManager>();
    EXPECT_TRUE(manager->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 48), &host, 0xD001));
    manager->SendMessage(WM_SIZE, 0, MAKELPARAM(width, 48));
    return manager->GetDisplay();
  }
  Platform::Recording Paint() {
    CKorvixTAMultiLineDisplay& d = manager->GetDisplay();
    Platform::ResetRecording(d.GetSafeHwnd());
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::Recording r = Platform::GetRecording(d.GetSafeHwnd());
    return r;
  }
  void Prices(CVeskCommodity* c, LONG last, LONG high, LONG low, int64_t volume) {
    auto& pv = Data<CCommonPriceVolumeData>(c);
    pv.TradePrice = last;
    pv.HighPrice = high;
    pv.LowPrice = low;
    pv.TradeVolume = volume;
    pv.BidPrice = last;
    pv.AskPrice = last;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData);
  }
  static COLORREF Layout(uint32_t item) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(item);
  }
  static COLORREF StatusFg(uint32_t status) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetPriceStatusFgColor(status);
  }
  std::unique_ptr<CKorvixTADisplayManager> manager;
};

TEST_F(TAWindowUpperDisplay, LayoutsFontsAndGeometry) {
  const struct {
    int market;
    CKorvixTAMultiLineDisplay::EShowType type;
  } cases[] = {{eMarketTSE, CKorvixTAMultiLineDisplay::eShowNormalStock},
               {eMarketFUT2, CKorvixTAMultiLineDisplay::eShowNormalStock},
               {eMarketTFO2, CKorvixTAMultiLineDisplay::eShowNormalStock},
               {eMarketTSEI, CKorvixTAMultiLineDisplay::eShowIndex},
               {eMarketOTCNTWI, CKorvixTAMultiLineDisplay::eShowIndex},
               {eMarketTSE_ODD, CKorvixTAMultiLineDisplay::eShowInternational},
               {eMarketOTC_ODD, CKorvixTAMultiLineDisplay::eShowInternational},
               {eMarketTFS2, CKorvixTAMultiLineDisplay::eShowInternational},
               {eMarketINT, CKorvixTAMultiLineDisplay::eShowInternational}};
  for (const auto& c : cases) EXPECT_EQ(CKorvixTAMultiLineDisplay::UpdateShowPSCType(c.market), c.type) << c.market;

  // An odd-lot stock shows the international labels, the open last.
  CVeskCommodity* odd = session.Add(eMarketTSE_ODD, "2330");
  CKorvixTAMultiLineDisplay& d = Make(1199);
  manager->SetCommodityIdToDisp(odd->GetCommodityID());
  Platform::Recording small = Paint();
  ASSERT_NE(small.FindText("開盤"), nullptr);
  EXPECT_EQ(small.FindText("買價"), nullptr);
  const CRect openLabel = CKorvixTAMultiLineDisplay::GetCtrlPos(23, CRect(0, 0, 1199, 46), TRUE);
  EXPECT_GE(small.FindText("開盤")->position.x, openLabel.left);
  EXPECT_EQ(CKorvixTAMultiLineDisplay::GetValueFontLevel(1199), 21);
  EXPECT_EQ(CKorvixTAMultiLineDisplay::GetValueFontLevel(1200), 25);
  manager->MoveWindow(0, 0, 1200, 48);
  Platform::Recording large = Paint();
  ASSERT_NE(large.FindText("開盤"), nullptr);
  EXPECT_LT(std::abs(small.FindText("開盤")->height), std::abs(large.FindText("開盤")->height));

  // Column width (R - 160 - L) / 8, column 5 ending at R - 160, and the fixed right-hand places.
  const CRect client(0, 0, 960, 40);
  EXPECT_EQ(CKorvixTAMultiLineDisplay::GetCtrlPos(0, client, TRUE), CRect(200, 0, 300, 20));
  EXPECT_EQ(CKorvixTAMultiLineDisplay::GetCtrlPos(11, client, FALSE), CRect(700, 20, 800, 40));
  EXPECT_EQ(CKorvixTAMultiLineDisplay::GetCtrlPos(26, client, FALSE), CRect(895, 20, 960, 39));
  EXPECT_EQ(CKorvixTAMultiLineDisplay::GetCtrlPos(27, client, FALSE), CRect(0, 20, 200, 40));
  EXPECT_TRUE(CKorvixTAMultiLineDisplay::GetCtrlPos(29, client, FALSE).IsRectEmpty());
  (void)d;
}

TEST_F(TAWindowUpperDisplay, QueryLineDateAndValues) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMultiLineDisplay& d = Make();
  manager->SetUpDIsplayShowOHDC(1);
  manager->SetCommodityIdToDisp(stock->GetCommodityID());
  EXPECT_EQ(d.GetDisplayMode(), OrderType::ETA_DISPLAY_QUERYLINE);

  // A date without ':' is drawn whole in colour 324; with a time the time part is colour 306.
  manager->SetDateString("2026/12/17");
  Platform::Recording r = Paint();
  ASSERT_NE(r.FindText("2026/12/17"), nullptr);
  EXPECT_EQ(r.FindText("2026/12/17")->color, Palette(324));
  manager->SetDateString("2026/12/17 13:30");
  r = Paint();
  ASSERT_NE(r.FindText("13:30"), nullptr);
  EXPECT_EQ(r.FindText("13:30")->color, Palette(306));
  EXPECT_EQ(r.FindText("2026/12/17 ")->color, Palette(324));

  // A 64-bit volume of 0 shows the 32-bit word; the close at the limit-up price keeps the rise colour.
  sRealTimeInfo info{};
  info.open = 1000;
  info.high = 1050;
  info.low = 990;
  info.close = 1050;
  info.openState = info.highState = info.lowState = 2;
  info.closeState = 0;
  info.reference = 1000;
  info.volume = 4321;
  manager->SetOHDCData(info);
  auto& ref = Data<CCommonPassivatePriceVolumeData>(stock);
  ref.RefPrice = 1000;
  ref.CeilingPrice = 1050;
  ref.FloorPrice = 900;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  r = Paint();
  CString volume;
  VeskUtility::VolumeFormatA(volume, static_cast<LONG>(4321), 1);
  EXPECT_NE(r.FindText(volume.GetString()), nullptr);
  CString close;
  VeskUtility::NumberFormatA(close, static_cast<LONG>(1050), 2, 100, 1);
  const auto closes = r.TextsContaining(close.GetString());
  ASSERT_FALSE(closes.empty());
  for (const auto* text : closes) EXPECT_EQ(text->color, Layout(34));
  CString change;
  VeskUtility::NumberFormatA(change, static_cast<LONG>(50), 2, 100, 1);
  EXPECT_NE(r.FindText((CString("▲ ") + change).GetString()), nullptr);

  info.tradeValueLow = 5;
  info.tradeValueHigh = 1;  // 4294967301
  manager->SetOHDCData(info);
  r = Paint();
  VeskUtility::VolumeFormatA(volume, static_cast<LONG>(5), 1);
  EXPECT_NE(r.FindText(volume.GetString()), nullptr);
}

TEST_F(TAWindowUpperDisplay, LiveValuesLimitColoursAndEmergingVolumes) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Make();
  manager->SetCommodityIdToDisp(stock->GetCommodityID());
  auto& ref = Data<CCommonPassivatePriceVolumeData>(stock);
  ref.RefPrice = 1000;
  ref.CeilingPrice = 1100;
  ref.FloorPrice = 900;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  Prices(stock, 1100, 1100, 1000, 10);
  Platform::Recording r = Paint();
  CString limit;
  VeskUtility::NumberFormatA(limit, static_cast<LONG>(1100), 2, 100, 1);
  const auto cells = r.TextsContaining(limit.GetString());
  ASSERT_FALSE(cells.empty());
  for (const auto* text : cells) EXPECT_EQ(text->color, StatusFg(1)) << text->text;

  CVeskCommodity* reg = session.Add(eMarketREG, "6999");
  manager->SetCommodityIdToDisp(reg->GetCommodityID());
  const struct {
    int64_t volume;
    const char* shown;
  } volumes[] = {{999, "999股"}, {1000, "1"}, {2500, "2"}};
  for (const auto& v : volumes) {
    Prices(reg, 1000, 1000, 1000, v.volume);
    r = Paint();
    EXPECT_NE(r.FindText(v.shown), nullptr) << v.volume;
  }
  Prices(reg, 1000, 1000, 1000, 0);
  EXPECT_TRUE(Paint().TextsContaining("股").empty());
}

TEST_F(TAWindowUpperDisplay, AfterHoursContractWithItsPartner) {
  CVeskCommodity* day = session.Add(eMarketFUT, "TXF1");
  CVeskCommodity* night = session.Add(eMarketFUT2, "TXF1.T2");
  CKorvixTAMultiLineDisplay& d = Make();
  manager->SetCommodityIdToDisp(night->GetCommodityID());
  ASSERT_EQ(d.GetPartnerMap().count(night->GetCommodityID()), 1u);
  EXPECT_EQ(Registrations(day, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_TRUE(d.IsPSCDataUseT1CoverT2());

  Prices(night, 2000, 2010, 1990, 30);
  Prices(day, 2005, 2050, 1995, 100);
  EXPECT_EQ(d.GetShownLast(), 2005);
  EXPECT_EQ(d.GetShownHigh(), 2050);
  EXPECT_EQ(d.GetShownLow(), 1990);
  EXPECT_EQ(d.GetShownVolume(), 130);

  // Leaving the contract drops both subscriptions.
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  manager->SetCommodityIdToDisp(stock->GetCommodityID());
  EXPECT_EQ(Registrations(day, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(night, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_TRUE(d.GetPartnerMap().empty());

  // Another trading date: the contract's own values, partner updates ignored.
  session.Handler().marketProfiles[{eMarketFUT, 0}] = CDataLibSession::PackedDate(2026, 12, 16);
  manager->SetCommodityIdToDisp(night->GetCommodityID());
  EXPECT_FALSE(d.IsPSCDataUseT1CoverT2());
  Prices(night, 2001, 2011, 1991, 31);
  Prices(day, 2100, 2150, 1900, 200);
  EXPECT_EQ(d.GetShownLast(), 2001);
  EXPECT_EQ(d.GetShownHigh(), 2011);
  EXPECT_EQ(d.GetShownLow(), 1991);
  EXPECT_EQ(d.GetShownVolume(), 31);
}

TEST_F(TAWindowUpperDisplay, UnknownCommodityAndPeriodChoice) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMultiLineDisplay& d = Make();
  manager->SetCommodityIdToDisp(stock->GetCommodityID());
  EXPECT_FALSE(d.SetCommodityID(0x7FFFFFF0u));
  EXPECT_EQ(d.GetDisplayedCommodity(), stock->GetCommodityID());
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);

  // Without a notify window nothing is sent; with one the chosen entry goes on as 1314.
  d.SendMessage(WM_KORVIX_COMBO_ITEM_CLICK, static_cast<WPARAM>(-1), 4);
  EXPECT_TRUE(host.Take(WM_KORVIX_TA_PERIOD_PICK).empty());
  manager->SetNotifyWnd(&host);
  d.SendMessage(WM_KORVIX_COMBO_ITEM_CLICK, static_cast<WPARAM>(-1), 4);
  const auto picks = host.Take(WM_KORVIX_TA_PERIOD_PICK);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].lParam, 4);
}

TEST_F(TAWindowUpperDisplay, SharesTheSwitchWithTheLeftInformation) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Make();
  CKorvixTAMainWnd window;
  ASSERT_TRUE(window.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 800, 600), &host, 0xD000));
  // Without an upper display the switch reads as shown.
  EXPECT_EQ(window.GetIsUpDisplayShowOHDC(), 1);
  window.SetTAPbjectPointer(manager.get(), nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(window.GetIsUpDisplayShowOHDC(), 0);
  EXPECT_EQ(manager->GetDisplay().GetPeriodList().GetItemCount(), 10);
  EXPECT_EQ(window.GetIsAppearLeftKBarInfo(), 1);
  window.RegisterHistoryData(stock->GetCommodityID(), StdWeek, FALSE);
  EXPECT_EQ(manager->GetCommodityToDisp(), stock->GetCommodityID());
  EXPECT_EQ(manager->GetDisplay().GetDisplayedCommodity(), stock->GetCommodityID());
  int selected = -1;
  manager->GetDisplay().GetPeriodList().GetCurSelect(selected);
  EXPECT_EQ(selected, StdWeek);

  // "\" hides the left areas and the header shows the bar values; Alt+N flips back.
  window.DoSetAppearIndiInfo(1);
  EXPECT_EQ(window.GetIsAppearLeftKBarInfo(), 0);
  EXPECT_EQ(manager->GetUpDIsplayShowOHDC(), 1);
  EXPECT_EQ(manager->GetDisplay().GetDisplayMode(), OrderType::ETA_DISPLAY_QUERYLINE);
  window.DoSetSwitchUpDisplayMode();
  EXPECT_EQ(manager->GetUpDIsplayShowOHDC(), 0);
  EXPECT_EQ(window.GetIsAppearLeftKBarInfo(), 1);
  EXPECT_EQ(window.GetIsUpDisplayShowOHDC(), 0);
  window.SetIsUpDisplayShowOHDC(1);
  EXPECT_EQ(window.GetIsUpDisplayShowOHDC(), 1);
  EXPECT_EQ(window.GetIsAppearLeftKBarInfo(), 0);
  for (const auto& pane : window.GetIndicators()) EXPECT_FALSE(pane.indicator->GetEnableAppearLeftKBarInfo());

  // Painting hands the top pane's query-line bar over.
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(manager->GetDisplay().GetOHDCData().openState, 2);
  window.DestroyWindow();
}

// The indicator-information button beside the left areas reads "<<" while they are narrow (type
// 1) and ">>" otherwise, from the first paint on. Read from the picture: the point of each
// chevron is the end whose ink column is shortest: the left one for "<<".
TEST_F(TAWindowUpperDisplay, InformationModeButtonReadsTheLeftAreasType) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Make();
  CKorvixTAMainWnd window;
  ASSERT_TRUE(window.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 800, 600), &host, 0xD000));
  window.SetTAPbjectPointer(manager.get(), nullptr, nullptr, nullptr, nullptr);
  window.RegisterHistoryData(stock->GetCommodityID(), StdDay, FALSE);
  ASSERT_FALSE(window.GetIndicators().empty());
  auto shown = [&]() -> std::string {
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect button = window.GetButtonRect(-999);
    if (button.IsRectEmpty()) return "no button";
    CClientDC dc(&window);
    const COLORREF ground = dc.GetPixel(button.left + 3, button.top + 1);
    auto light = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    std::vector<int> spread;  // per ink column, from its highest ink pixel to its lowest
    for (int x = button.left; x < button.right; ++x) {
      int top = -1, bottom = -1;
      for (int y = button.top; y < button.bottom; ++y)
        if (light(dc.GetPixel(x, y)) > light(ground) + 150) {
          if (top < 0) top = y;
          bottom = y;
        }
      if (top >= 0) spread.push_back(bottom - top);
    }
    if (spread.size() < 4) return "no text";
    return spread.front() < spread.back() ? "<<" : spread.front() > spread.back() ? ">>" : "?";
  };
  EXPECT_EQ(shown(), window.GetLeftInfoShowType() == 1 ? "<<" : ">>");
  for (const auto& c : {std::pair{1, "<<"}, std::pair{0, ">>"}, std::pair{1, "<<"}}) {
    window.SetLeftInfoShowType(static_cast<ELeftKBarDOHLShowType>(c.first));
    EXPECT_EQ(shown(), c.second) << c.first;
  }
  window.DestroyWindow();
}

// The close line and the average's vertical line flip from the top pane's state, for every pane.
TEST_F(TAWindowUpperDisplay, CloseAndAverageLineSwitchesFlipFromTheTopPane) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Make();
  CKorvixTAMainWnd window;
  ASSERT_TRUE(window.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 800, 600), &host, 0xD000));
  window.SetTAPbjectPointer(manager.get(), nullptr, nullptr, nullptr, nullptr);
  window.RegisterHistoryData(stock->GetCommodityID(), StdDay, FALSE);
  ASSERT_FALSE(window.GetIndicators().empty());
  const struct {
    void (CKorvixTAMainWnd::*flip)();
    int (CTAIndicatorBaseClass::*read)() const;
    const char* name;
  } kCases[] = {{&CKorvixTAMainWnd::ToSetKCloseShow, &CTAIndicatorBaseClass::GetKCloseShow, "close line"},
                {&CKorvixTAMainWnd::ToSetKAvgVerLineShow, &CTAIndicatorBaseClass::GetKAvgVerLineShow,
                 "average's vertical line"}};
  for (const auto& c : kCases) {
    const int before = (window.GetIndicators()[0].indicator->*c.read)();
    (window.*c.flip)();
    for (const auto& pane : window.GetIndicators()) EXPECT_EQ((pane.indicator->*c.read)(), before ? 0 : 1) << c.name;
    (window.*c.flip)();
    for (const auto& pane : window.GetIndicators()) EXPECT_EQ((pane.indicator->*c.read)(), before) << c.name;
  }
  window.DestroyWindow();
}

// The strip the panel lays out is 50 pixels high; less its edge that leaves two rows of 24.
TEST_F(TAWindowUpperDisplay, LabelsValuesAndNameFitTheStripsRows) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Make();
  manager->SetCommodityIdToDisp(stock->GetCommodityID());
  Data<CCommonPassivatePriceVolumeData>(stock).RefPrice = 100000;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  Prices(stock, 101500, 102000, 99000, 123456);
  struct Case {
    int width, height;
    LONG labelHeight;  // the level kept where its cell fits a row
  };
  for (const Case& c : {Case{1280, 50, 24}, Case{1024, 50, 21}, Case{1280, 60, 25}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    manager->MoveWindow(0, 0, c.width, c.height);
    Platform::Recording r;
    const std::string lines = TestSupport::TextFitLinesWhile([&] { r = Paint(); });
    ASSERT_NE(r.FindText("成交"), nullptr);
    EXPECT_EQ(r.FindText("成交")->height, c.labelHeight);
    ASSERT_FALSE(r.TextsContaining("　").empty()) << "the name is drawn";
    const std::vector<std::string> cut = TestSupport::TextFitLinesOf(lines, "CKorvixTAMultiLineDisplay");
    EXPECT_TRUE(cut.empty()) << cut.size() << " texts cut, the first: " << (cut.empty() ? "" : cut[0]);
  }
}

// The index's day amount late in a full market's day, thousands of 億, whole in its column of the
// small screen's strip (the program's 1024-pixel frame leaves the header 1016 pixels).
TEST_F(TAWindowUpperDisplay, AnIndexsAmountOfThousandsFitsItsColumn) {
  CVeskCommodity* index = session.Add(eMarketTSEI, "^TSEWEI");
  Make();
  manager->SetCommodityIdToDisp(index->GetCommodityID());
  Data<CCommonPassivatePriceVolumeData>(index).RefPrice = 1716040;
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData);
  auto& pv = Data<CCommonPriceVolumeData>(index);
  pv.TradeValue = 337687;
  Prices(index, 1722480, 1729859, 1719520, 0);
  for (int width : {1016, 1272}) {
    SCOPED_TRACE(width);
    manager->MoveWindow(0, 0, width, 50);
    Platform::Recording r;
    const std::string lines = TestSupport::TextFitLinesWhile([&] { r = Paint(); });
    ASSERT_NE(r.FindText("3,376.87億"), nullptr);
    const CRect column = CKorvixTAMultiLineDisplay::GetCtrlPos(17, CRect(0, 0, width, 48), FALSE);
    EXPECT_GE(r.FindText("3,376.87億")->bounds.left, column.left);
    EXPECT_LE(r.FindText("3,376.87億")->bounds.right, column.right);
    const std::vector<std::string> cut = TestSupport::TextFitLinesOf(lines, "CKorvixTAMultiLineDisplay");
    EXPECT_TRUE(cut.empty()) << cut.size() << " texts cut, the first: " << (cut.empty() ? "" : cut[0]);
  }
}

}  // namespace
