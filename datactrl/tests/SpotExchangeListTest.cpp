// The spot exchange lists: tick pages, the day and reference pages from the summary record, the
// new-day notice and the default rows.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "CKorvixExchangeRateListctrl.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "SpotExchangeTestSupport.h"
#include "ServiceRecords.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "TextFitCapture.h"

namespace {


using SpotExchangeTest::SpotTick;

COLORREF SpotPaletteColour(uint32_t entry) {
  return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
}

class SpotExchangeList : public DataCtrlTest::Fixture {
 protected:
  void Make(CKorvixExchangeRateListctrl& list, int page, int id) {
    ASSERT_TRUE(list.Create(CRect(0, 0, 400, 180), &host, static_cast<UINT>(id)));
    list.SetTickPage(static_cast<CKorvixExchangeRateListctrl::EType>(page));
  }
};

TEST_F(SpotExchangeList, TheFirstSixteenTicksAreTheMorningAndTheRestTheAfternoon) {
  CKorvixExchangeRateListctrl morning, afternoon;
  Make(morning, 0, 1);
  Make(afternoon, 1, 2);
  std::deque<PSC::SExchangeTick> series;
  for (int i = 0; i < 20; ++i) series.push_back(SpotTick(9 + i / 4, (i % 4) * 15, 30000 + i, 29990, 30010, 1234));
  series[3] = SpotTick(9, 45, 30003, 0, 0, 0);
  series[4] = SpotTick(10, 0, 0, 0, 30100, 1234);
  for (CKorvixExchangeRateListctrl* list : {&morning, &afternoon})
    list->SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&series));

  EXPECT_EQ(morning.GetItemCount(), 16);
  EXPECT_EQ(afternoon.GetItemCount(), 4);
  EXPECT_EQ(morning.GetCellText(0, 0), CString("09:00"));
  EXPECT_EQ(morning.GetCellText(0, 1), CString("30.000"));
  EXPECT_EQ(morning.GetCellText(0, 2), CString("29.990 - 30.010"));
  EXPECT_EQ(morning.GetCellText(0, 3), CString("123.4"));
  EXPECT_EQ(afternoon.GetCellText(0, 1), CString("30.016"));
  EXPECT_TRUE(morning.GetCellText(3, 2).IsEmpty()) << "low and high both 0";
  EXPECT_TRUE(morning.GetCellText(3, 3).IsEmpty());
  EXPECT_EQ(morning.GetCellText(4, 2), CString("- - 30.100"));
  EXPECT_TRUE(morning.GetCellText(4, 1).IsEmpty());
}

TEST_F(SpotExchangeList, TheOpeningSummaryTellsTheParentAndThePriceListsReset) {
  CKorvixExchangeRateListctrl day, reference, morning;
  Make(day, 2, 3);
  Make(reference, 3, 4);
  Make(morning, 0, 5);
  PSC::SExchangeQuote summary =
      SpotExchangeTest::Summary(10, 0, 0, {30000, 30100, 30200, 29900, 0, 30050, 30150, 29950, 30010, 30020, 30015});
  day.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&summary));
  reference.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&summary));
  EXPECT_TRUE(host.Take(WM_KORVIX_FX_DAY_OPEN).empty());
  EXPECT_EQ(day.GetItemCount(), 4);
  EXPECT_EQ(day.GetCellText(2, 0), CString("最高"));
  EXPECT_EQ(day.GetCellText(2, 1), CString("30.200"));
  EXPECT_EQ(day.GetCellText(0, 2), CString("-")) << "the day page keeps its dash";
  EXPECT_EQ(reference.GetCellText(0, 1), CString("30.010   /   30.020"));
  EXPECT_EQ(reference.GetCellText(1, 0), CString("成   交   價"));
  EXPECT_EQ(reference.GetCellText(1, 1), CString("30.015"));

  summary = SpotExchangeTest::Summary(9, 0, 0, {30000});
  day.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&summary));
  reference.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&summary));
  EXPECT_EQ(host.Take(WM_KORVIX_FX_DAY_OPEN).size(), 1u) << "only the day page tells";

  // The panel answers with the default rows of the price pages.
  morning.ResetDefaultTickData();
  EXPECT_EQ(morning.GetItemCount(), 16);
  EXPECT_EQ(morning.GetCellText(15, 0), CString("14:15"));
  EXPECT_TRUE(morning.GetCellText(15, 1).IsEmpty());
  day.ResetDefaultTickData();
  EXPECT_EQ(day.GetItemCount(), 4) << "other pages are left alone";
}

TEST_F(SpotExchangeList, APageBeyondTheFourHasNoColumnsAndFourRows) {
  CKorvixExchangeRateListctrl list;
  Make(list, 4, 6);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 0);
  EXPECT_EQ(list.GetDataCount(), 4);
  EXPECT_EQ(list.GetColumnUnit(7), 2);
  CKorvixExchangeRateListctrl ticks;
  Make(ticks, 0, 7);
  ASSERT_EQ(ticks.GetHeaderCtrl()->GetItemCount(), 4);
  ticks.MoveWindow(0, 0, 413, 180);  // the columns are fitted at every size change
  CRect client;
  ticks.GetClientRect(&client);
  int sum = 0;
  for (int i = 0; i < 4; ++i) sum += ticks.GetColumnWidth(i);
  EXPECT_EQ(sum, client.Width());
}

// The font is the largest whose seven digits fit the rate column; at a narrow width the captions
// ("即期外匯" is eight digits wide) fit their columns too, on every page.
TEST_F(SpotExchangeList, TheHeaderCaptionsFitTheirColumnsAtEveryWidth) {
  for (int page = 0; page < 4; ++page)
    for (int width : {506, 640, 1000}) {
      CKorvixExchangeRateListctrl list;
      host.MoveWindow(0, 0, width, 200);  // the page shows the whole list
      const std::string lines = TestSupport::TextFitLinesWhile([&] {
        Make(list, page, 10 + page);
        list.MoveWindow(0, 0, width, 180);
        Platform::PumpUntilIdle();
      });
      std::string captions;
      for (size_t at = 0; (at = lines.find("CVeskColorfulHeaderCtrl\t", at)) != std::string::npos; ++at)
        captions += lines.substr(at, lines.find('\n', at) - at) + "; ";
      EXPECT_EQ(captions, "") << "page " << page << " at " << width << " pixels";
      list.DestroyWindow();
    }
}


// Every row of a page stands whole in the list at the sizes the spot market page gives them (it
// has no bar to scroll by): the day page's 最低 and the reference page's trade price included.
TEST_F(SpotExchangeList, EveryRowOfAPageStandsWholeInItsList) {
  struct Case { int page, width, height; const char* lastRow; };
  const Case cases[] = {{0, 636, 610, "14:15"}, {1, 636, 290, "16:00"}, {2, 636, 213, "最低"},
                        {3, 636, 107, "成   交   價"}, {2, 500, 160, "最低"}, {3, 500, 90, "成   交   價"}};
  host.MoveWindow(0, 0, 700, 700);
  const PSC::SExchangeQuote summary =
      SpotExchangeTest::Summary(10, 0, 0, {30000, 30100, 30200, 29900, 0, 30050, 30150, 29950, 30010, 30020, 30015});
  for (const Case& c : cases) {
    CKorvixExchangeRateListctrl list;
    Make(list, c.page, 20 + c.page);
    list.ShowWindow(SW_SHOW);
    list.MoveWindow(0, 0, c.width, c.height);
    list.ResetDefaultTickData();
    list.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&summary));
    Platform::PumpUntilIdle();
    const int rows = list.GetDataCount();
    ASSERT_EQ(list.GetItemCount(), rows) << c.page;
    CRect client, last;
    list.GetClientRect(&client);
    list.GetItemRect(rows - 1, &last, LVIR_BOUNDS);
    EXPECT_LE(last.bottom, client.bottom) << "page " << c.page << " at " << c.height;
    Platform::ResetRecording(list.GetSafeHwnd());
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NE(Platform::GetRecording(list.GetSafeHwnd()).FindText(c.lastRow), nullptr)
        << "page " << c.page << " at " << c.height;
    list.DestroyWindow();
  }
}


// What a tick row looks like: the rows' backgrounds alternate 304 and RGB(30, 30, 30) with a 304
// line along each row's foot; time in 298, rate in 320, range in 306 and amount in 298.
TEST_F(SpotExchangeList, TickRowsAlternateTheirBackgroundsAndEachColumnHasItsColour) {
  host.MoveWindow(0, 0, 700, 700);
  CKorvixExchangeRateListctrl list;
  Make(list, 0, 30);
  list.ShowWindow(SW_SHOW);
  list.MoveWindow(0, 0, 500, 180);  // as its page lays it out
  std::deque<PSC::SExchangeTick> series = {SpotTick(9, 0, 30000, 29990, 30010, 1234),
                                           SpotTick(9, 15, 30005, 29995, 30015, 567)};
  list.SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&series));
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(list.GetSafeHwnd());
  const struct { const char* text; uint32_t colour; } cells[] = {
      {"09:00", 298}, {"30.000", 320}, {"29.990 - 30.010", 306}, {"123.4", 298}, {"09:15", 298}};
  for (const auto& cell : cells) {
    const Platform::RecordedText* text = drawn.FindText(cell.text);
    ASSERT_NE(text, nullptr) << cell.text;
    EXPECT_EQ(text->color, SpotPaletteColour(cell.colour)) << cell.text;
  }
  for (int row = 0; row < 2; ++row) {
    CRect bounds;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    const COLORREF background = row % 2 ? SpotPaletteColour(304) : RGB(30, 30, 30);
    int fills = 0, feet = 0;
    for (const auto& r : drawn.rects) {
      fills += r.color == background && r.rect.top == bounds.top && r.rect.bottom == bounds.bottom;
      feet += r.color == SpotPaletteColour(304) && r.rect.top == bounds.bottom - 2 && r.rect.bottom == bounds.bottom - 1;
    }
    EXPECT_EQ(fills, 4) << "row " << row;
    EXPECT_EQ(feet, 4) << "row " << row;
  }
}

}  // namespace
