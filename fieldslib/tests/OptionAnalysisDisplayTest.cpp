#include <cstdlib>
#include <string>

#include "CCommodityProperty.h"
#include "CHistoryDataMgr.h"
#include "CVeskPalette.h"
#include "CVeskFontHolder.h"
#include "CVeskOptionAnalysisDisplay.h"
#include "FormatSetting.h"
#include "TickReportSupport.h"
#include "VeskDataMessages.h"
#include "TextFitCapture.h"

namespace {

class OptionAnalysisTest : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    unit = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetUnitWidth();
    future = session.Add(eMarketFUT, "TXF1", 0);
    underlying = session.Add(eMarketTSEI, "TSE", 2);
    future->SetProperty(eCPDayRemain, static_cast<LONG>(-1));
    underlying->SetProperty(eCPHistoryVolatility, static_cast<LONG>(-1));
    ASSERT_TRUE(display.Create(nullptr, "analysis", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 40), &host, 23));
    display.InitFieldDisplay(1);
  }
  void TearDown() override {
    display.DestroyWindow();
    Fixture::TearDown();
  }
  void Trade(CVeskCommodity* c, LONG price) {
    auto* pv = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->GetData(VeskDataGroup::eCommonPriceVolumeData));
    if (!pv) pv = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
    pv->TradePrice = price;
    display.SendMessage(WM_VESK_DATA_TRIGGER, c->GetCommodityID(), MakeDataTriggerParam(0, 1u << 2));
  }
  // The futures (with the stock-futures scale flag) and the underlying.
  void ShowBoth(int scale) {
    display.SetFutureCommodityId(future->GetCommodityID(), scale);
    display.SetUnderlyingCommodityId(underlying->GetCommodityID());
  }
  void Width(long units) { display.MoveWindow(0, 0, static_cast<int>(units * unit), 40); }
  long unit = 0;
  CVeskCommodity* future = nullptr;
  CVeskCommodity* underlying = nullptr;
  CVeskOptionAnalysisDisplay display;
};

TEST_F(OptionAnalysisTest, ANarrowStripShowsOnlyTheColumnsThatFit) {
  ASSERT_GT(unit, 0);
  ShowBoth(0);
  Width(30);
  EXPECT_GE(display.GetItemCell(5), 0);
  EXPECT_EQ(display.GetItemCell(6), -1);
  EXPECT_EQ(display.GetItemCell(10), -1);
  EXPECT_EQ(display.GetDisplay().GetColCount(), 4u) << "three columns and the filler";
  Trade(future, 17000);
  EXPECT_EQ(display.GetItemText(10), "") << "no spread cell, nothing shown";
  display.SetShowDummyFieldEnable(0);
  display.UpdateFieldData();
  EXPECT_EQ(display.GetDisplay().GetColCount(), 3u) << "no filler without the dummy switch";
  CRect first, third;
  display.GetDisplay().GetFieldRect(0, 0, first);
  display.GetDisplay().GetFieldRect(0, 2, third);
  EXPECT_LE(std::abs(first.Width() - third.Width()), 1) << "equal shares";
}

TEST_F(OptionAnalysisTest, TheSpreadFollowsBothPricesAndTheScale) {
  ShowBoth(1);
  Width(80);
  ASSERT_GE(display.GetItemCell(10), 0);
  Trade(future, 17050);
  EXPECT_EQ(display.GetItemText(10), VeskUtility::DiffPriceFormat_GetFlatSign()) << "flat until both prices are known";
  Trade(underlying, 1700);  // 17.00 with two decimals; scaled by ten
  EXPECT_EQ(display.GetItemText(10), "+ 0.05") << "17050 - 17000 at three decimals, zeros trimmed";
  EXPECT_EQ(display.GetItemTextColor(10), VeskTickList::PaletteColor(4));
  EXPECT_EQ(display.GetItemText(14), "-") << "days to expiry below 0";
  EXPECT_EQ(display.GetItemText(11), "-") << "a volatility the feed has not filled";
  EXPECT_EQ(display.GetItemText(8), "市場價差");
  EXPECT_EQ(display.GetItemText(12), "到期天數");
}

// Every text of a strip that shows all its columns is drawn whole in its cell, from the first
// layout on: the rate's caption is five characters, ten units.
TEST_F(OptionAnalysisTest, TheCaptionsFitTheirCells) {
  ShowBoth(1);
  // the strip takes its width: its cells are laid out and the commodities' figures drawn into them
  Platform::ResetRecording(display.GetSafeHwnd());
  host.MoveWindow(0, 0, static_cast<int>(80 * unit), 40);  // the page shows the whole strip
  const std::string cut = TestSupport::TextFitLinesWhile([&] { Width(80); });
  ASSERT_EQ(display.GetItemText(13), "無風險利率");
  EXPECT_NE(Platform::GetRecording(display.GetSafeHwnd()).FindText("無風險利率"), nullptr) << "the caption is drawn";
  EXPECT_EQ(cut, "") << "texts cut";
}

TEST_F(OptionAnalysisTest, AnUnscaledSpreadTakesTheDecimalsOfTheUpdateThatWroteIt) {
  ShowBoth(0);
  Width(80);
  ASSERT_GE(display.GetItemCell(10), 0);
  Trade(future, 17000);
  Trade(underlying, 17050);  // two decimals: 17000 - 17050 = -50
  EXPECT_EQ(display.GetItemText(10), "- 0.5");
  EXPECT_EQ(display.GetItemTextColor(10), VeskTickList::PaletteColor(8));
  Trade(future, 17000);  // the futures' update writes it with no decimals
  EXPECT_EQ(display.GetItemText(10), "- 50");
}

TEST_F(OptionAnalysisTest, LabelsRateAndNamesInTheDefaultLayout) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_TRUE(palette->IsDefaultLayout());
  ShowBoth(0);
  Width(80);
  CString hv;
  hv.Format("HV(%d)", static_cast<int>(CHistoryDataMgr::Instance().GetHistoryVolatilityRange()));
  EXPECT_EQ(display.GetItemText(9), hv);
  EXPECT_EQ(display.GetItemText(13), "無風險利率");
  EXPECT_EQ(display.GetItemText(15), "1.50%") << "the data setting's rate of 0.015";
  for (int label : {8, 9, 12, 13}) EXPECT_EQ(display.GetItemTextColor(label), palette->GetColor(298)) << label;
  EXPECT_EQ(display.GetItemText(0), future->GetName());
  EXPECT_EQ(display.GetItemTextColor(0), palette->GetColor(CVeskPalette::GetMarketTypeFgIndex(eMarketFUT)));
  EXPECT_EQ(display.GetItemTextColor(1), palette->GetColor(CVeskPalette::GetMarketTypeFgIndex(eMarketTSEI)));
  EXPECT_EQ(display.GetItemTextColor(15), palette->GetLayoutColor(5));
}

TEST_F(OptionAnalysisTest, AModuleFontIgnoresTheSystemFontBroadcast) {
  Width(80);
  CFont own;
  own.CreatePointFont(140, "Serif");
  display.SetFont(&own, 0);
  // The face the label is drawn in, as the strip paints itself.
  auto labelFace = [&] {
    Platform::ResetRecording(display.GetSafeHwnd());
    display.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    const Platform::RecordedText* label = Platform::GetRecording(display.GetSafeHwnd()).FindText("市場價差");
    return label ? label->face : std::string("(not drawn)");
  };
  display.SetFontModuleDefined(1);
  EXPECT_EQ(display.SendMessage(WM_VESK_SET_SYS_FONT, 0, 0), 0);
  EXPECT_EQ(labelFace(), "Serif");
  display.SetFontModuleDefined(0);
  EXPECT_EQ(display.SendMessage(WM_VESK_SET_SYS_FONT, 0, 0), 1);
  LOGFONT system{};
  CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetSysFont()->GetLogFont(&system);
  ASSERT_STRNE(system.lfFaceName, "Serif");
  EXPECT_EQ(labelFace(), system.lfFaceName);
}

}  // namespace
