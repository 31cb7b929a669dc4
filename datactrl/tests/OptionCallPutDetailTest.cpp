// The option call/put detail: titles of the pair, the two layouts and which updates it draws.
#include <gtest/gtest.h>

#include "CKorvixOptionCP5PV.h"
#include "CommodityReferenceHelper.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class OptionCallPutDetail : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    CVeskCommodity* stock = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, 0x70005, "2330", "台積電", "2330", "", 2, &stock));
    call = AddOption("CDF250L6", 'C', "202612");
    put = AddOption("CDF250X6", 'P', "202612");
    ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 190), &host, 90));
    display.SetStartPaint();
  }
  void TearDown() override {
    display.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  CVeskCommodity* AddOption(const char* symbol, char side, const char* date) {
    CVeskCommodity* c = session.Add(eMarketTFO, symbol, 2);
    c->SetProperty(eCPContractDate, date);
    c->SetProperty(eCPStrikePrice, LONG(2500));
    c->SetProperty(eCPStrikePriceDot, LONG(1));
    c->SetProperty(eCPCallPut, static_cast<LONG>(side));
    c->SetProperty(eCPUnderlyingSymbol, "2330");
    return c;
  }
  CKorvixOptionCP5PV display;
  CVeskCommodity* call = nullptr;
  CVeskCommodity* put = nullptr;
};

TEST_F(OptionCallPutDetail, TitlesNameMonthUnderlyingAndStrike) {
  display.SetOptionSelCallPutID(call->GetCommodityID(), put->GetCommodityID());
  EXPECT_EQ(display.GetCallTitle(), CString("12月台積電選擇權 250.0 [CALL ]"));
  EXPECT_EQ(display.GetPutTitle(), CString("12月台積電選擇權 250.0 [PUT ]"));

  // A weekly contract names its week; the underlying's second month marks the title " ( 次 )".
  CVeskCommodity* weekly = AddOption("CDF250L6W2", 'C', "20261202");
  CVeskCommodity* second = session.Add(eMarketFUT, "23302");
  second->SetProperty(eCPContractDate, "20261202");
  display.SetOptionSelCallPutID(weekly->GetCommodityID(), put->GetCommodityID());
  EXPECT_EQ(display.GetCallTitle(), CString("12月台積電2選擇權 250.0 [CALL ] ( 次 )"));

  // A contract date under five characters, or no pair at all, gives the default titles.
  CVeskCommodity* shortDate = AddOption("CDF250A7", 'C', "2026");
  display.SetOptionSelCallPutID(shortDate->GetCommodityID(), 0xFFFFFFFFu);
  EXPECT_EQ(display.GetCallTitle(), CString("選擇權[CALL ]"));
  EXPECT_EQ(display.GetPutTitle(), CString("選擇權[PUT ]"));
}

TEST_F(OptionCallPutDetail, ThePairIsSubscribedAndReleased) {
  display.SetOptionSelCallPutID(call->GetCommodityID(), put->GetCommodityID());
  // The five-level displays and charts subscribe for themselves; the futures record is the detail's own.
  EXPECT_EQ(Registrations(call, VeskDataGroup::eFuturesPassivateData), 1u);
  EXPECT_EQ(Registrations(put, VeskDataGroup::eFuturesPassivateData), 1u);
  EXPECT_GT(Registrations(put, VeskDataGroup::eCommonPassivatePriceVolumeData), 0u);
  CString days;
  display.GetTable(TRUE).GetString(1, 4, days);
  EXPECT_EQ(days, CString("剩餘天數"));
  display.ClearData();
  EXPECT_EQ(Registrations(call, VeskDataGroup::eFuturesPassivateData), 0u);
  EXPECT_EQ(Registrations(put, VeskDataGroup::eCommonPassivatePriceVolumeData), 0u);
  UINT c = 0, p = 0;
  display.GetOptionSelCallPutID(c, p);
  EXPECT_EQ(c, 0xFFFFFFFFu);
  EXPECT_EQ(p, 0xFFFFFFFFu);
}

TEST_F(OptionCallPutDetail, ChangingTheShowTypeTwiceReturnsToTheFirstLayout) {
  auto placed = [](CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
  };
  CRect client;
  display.GetClientRect(&client);
  const CRect fiveLevel = placed(display.Get5PV(TRUE));
  EXPECT_EQ(fiveLevel.Size(), display.GetCtrlPos(CKorvixOptionCP5PV::kCall5PVId, client).Size());
  EXPECT_FALSE(fiveLevel.IsRectEmpty());
  EXPECT_TRUE(placed(display.GetChart(TRUE)).IsRectEmpty());

  display.ChangeShowType();
  EXPECT_EQ(display.GetShowType(), CKorvixOptionCP5PV::eShowChart);
  EXPECT_TRUE(placed(display.Get5PV(TRUE)).IsRectEmpty());
  EXPECT_FALSE(placed(display.GetChart(FALSE)).IsRectEmpty());
  EXPECT_TRUE(display.GetCtrlPos(CKorvixOptionCP5PV::kCallTableId, client).IsRectEmpty());

  display.ChangeShowType();
  EXPECT_EQ(display.GetShowType(), CKorvixOptionCP5PV::eShow5PV);
  EXPECT_EQ(placed(display.Get5PV(TRUE)), fiveLevel);
  EXPECT_TRUE(placed(display.GetChart(TRUE)).IsRectEmpty());
}

TEST_F(OptionCallPutDetail, OnlyThePairsUpdatesAreDrawn) {
  display.SetOptionSelCallPutID(call->GetCommodityID(), put->GetCommodityID());
  Data<VeskDataGroup::CCommonPriceVolumeData>(call).HighPrice = 2600;
  CVeskCommodity* other = AddOption("CDF260L6", 'C', "202612");
  Data<VeskDataGroup::CCommonPriceVolumeData>(other).HighPrice = 2600;
  const HWND hwnd = display.GetSafeHwnd();
  Platform::PumpUntilIdle();
  Platform::ResetRecording(hwnd);
  display.SendMessage(WM_VESK_DATA_TRIGGER, other->GetCommodityID(),
                      MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 1u << 6));
  EXPECT_TRUE(Platform::GetRecording(hwnd).Empty());
  Data<VeskDataGroup::CCommonPriceVolumeData>(call).HighPrice = 2700;
  ASSERT_TRUE(display.GetTable(TRUE).IsRegisteredFieldClassType(0x60000));
  ASSERT_EQ(display.GetTable(TRUE).GetCommodityID(), call->GetCommodityID());
  display.SendMessage(WM_VESK_DATA_TRIGGER, call->GetCommodityID(),
                      MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 1u << 6));
  EXPECT_FALSE(Platform::GetRecording(hwnd).Empty());
}


// The tables' own cells: the days to expiry, and the two states ("-" when the commodity has none)
// in palette 300; the frame paints nothing until the start timer (10 ms) has fired, then the call
// edge in 320, the put edge in 326 and both titles in 298.
TEST_F(OptionCallPutDetail, TheTablesCountTheDaysAndThePaintWaitsForTheStartTimer) {
  display.SetOptionSelCallPutID(call->GetCommodityID(), put->GetCommodityID());
  for (BOOL isCall : {TRUE, FALSE}) {
    CString days, state, band;
    display.GetTable(isCall).GetString(1, 5, days);
    display.GetTable(isCall).GetString(0, 7, state);
    display.GetTable(isCall).GetString(1, 7, band);
    CString expected;
    expected.Format("%d天", static_cast<int>(CommodityHelper::GetDayRemain(isCall ? call : put)));
    EXPECT_EQ(days, expected);
    EXPECT_EQ(state, CString("-"));
    EXPECT_EQ(band, CString("-"));
    EXPECT_EQ(display.GetTable(isCall).GetFieldTextColor(0, 7), Palette(300));
    EXPECT_EQ(display.GetTable(isCall).GetFieldTextColor(1, 5), Palette(326));
  }

  CKorvixOptionCP5PV fresh;
  ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 190, 600, 380), &host, 91));
  fresh.SetOptionSelCallPutID(call->GetCommodityID(), put->GetCommodityID());
  const HWND hwnd = fresh.GetSafeHwnd();
  fresh.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(Platform::GetRecording(hwnd).texts.empty()) << "not started";
  Platform::AdvanceClockAndPump(clock, 10);
  const Platform::Recording drawn = Platform::GetRecording(hwnd);
  for (const CString& title : {fresh.GetCallTitle(), fresh.GetPutTitle()}) {
    const Platform::RecordedText* text = drawn.FindText(title.GetString());
    ASSERT_NE(text, nullptr) << title.GetString();
    EXPECT_EQ(text->color, Palette(298));
  }
  const Platform::RecordedText* callTitle = drawn.FindText(fresh.GetCallTitle().GetString());
  EXPECT_LT(callTitle->bounds.right, 300) << "the call's title in the left half";
  // The edges: the call's down its left side (x 2), the put's down its right (x 598).
  int callEdge = 0, putEdge = 0;
  for (const auto& line : drawn.lines) {
    callEdge += line.color == Palette(320) && line.from.x == 2 && line.to.x == 2;
    putEdge += line.color == Palette(326) && line.from.x == 598 && line.to.x == 598;
  }
  EXPECT_EQ(callEdge, 1);
  EXPECT_EQ(putEdge, 1);
  fresh.DestroyWindow();
}

}  // namespace
