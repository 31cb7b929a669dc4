// The technical-analysis window on the recording surface: its panes and layouts, the types it
// will create, the road from SetCommodityID through the history feed (the TA query peer on
// loopback) to painted bars, the data range and paging, and the redraw pacing on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CBaseDataMemory.h"
#include "CKorvixTADisplayManager.h"
#include "CKorvixTANewsManager.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAHistoryDataMemory.h"
#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "CHistoryDataMgr.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CommodityTradingHelper.h"
#include "CTAIndicatorBaseClass.h"
#include "CVeskCommodity.h"
#include "DataCtrlTestSupport.h"
#include "HistoryMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "LocalPythonServer.h"
#include "TAPeriodTable.h"
#include "VeskDataInterface.h"
#include "TestSupport.h"
#include "platform/Recording.h"
#include "platform/Url.h"
#include "platform/WindowSurface.h"

#include "TAWindowTestSupport.h"

namespace {

using TAWindowTest::TAWindowFixture;
using TAWindowTest::TAWindowTypes;

// A second window of the history feed's: it keeps the day store the feed hands it.
class DayStoreClient : public CWnd {
 public:
  CBaseDataMemory* block = nullptr;
  // Call under ASSERT_NO_FATAL_FAILURE.
  void Hold(const char* name, UINT commodity) {
    m_commodity = commodity;
    ASSERT_TRUE(CreateEx(0, AfxRegisterWndClass(0), name, 0, 0, 0, 0, 0, nullptr, nullptr));
    ASSERT_EQ(CHistoryDataMgr::Instance().RegisterStockHistoryData(GetSafeHwnd(), commodity, StdDay), 1);
    ASSERT_TRUE(Platform::PumpUntil([&] { return block != nullptr; }, 60000));
  }
  void Release() {
    CHistoryDataMgr::Instance().UnregisterStockHistoryData(GetSafeHwnd(), m_commodity, StdDay);
    DestroyWindow();
  }

 protected:
  LRESULT WindowProc(UINT m, WPARAM wp, LPARAM lp) override {
    if (m == WM_HISTORY_DATA_IN && wp == StdDay) block = reinterpret_cast<CBaseDataMemory*>(lp);
    return m == WM_HISTORY_DATA_IN ? 0 : CWnd::WindowProc(m, wp, lp);
  }

 private:
  UINT m_commodity = 0;
};

// ---- panes and layouts ----

TEST_F(TAWindowFixture, TAWindowPanesOfEachModeAndTheSmallChartHeightRule) {
  CKorvixTAMainWnd* main = Make(OrderType::ETA_MODE_MAIN);
  EXPECT_EQ(TAWindowTypes(*main), (std::vector<int>{101, 102, 103, 104}));
  EXPECT_EQ(main->GetLayoutType(), 3u);
  EXPECT_EQ(main->GetDateAxes().size(), 1u);

  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  EXPECT_EQ(TAWindowTypes(*small), (std::vector<int>{101, 102}));
  EXPECT_EQ(small->GetLayoutType(), 1u);
  small->MoveWindow(0, 0, 400, 199);
  EXPECT_EQ(small->GetLayoutType(), 0u);
  EXPECT_EQ(small->GetIndicators()[0].rect.bottom, 199 - 18);
  small->MoveWindow(0, 0, 400, 200);
  EXPECT_EQ(small->GetLayoutType(), 1u);
  EXPECT_GT(small->GetIndicators()[1].rect.Height(), 0);
}

TEST_F(TAWindowFixture, TAWindowLayoutThreeOnAHundredPixelChart) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN, 300, 100 + 18);
  std::vector<int> bottoms;
  for (const auto& info : w->GetIndicators()) bottoms.push_back(info.rect.bottom);
  EXPECT_EQ(bottoms, (std::vector<int>{50, 66, 83, 100}));
  ASSERT_EQ(w->GetDateAxes().size(), 1u);
  EXPECT_EQ(w->GetDateAxes()[0].rect.top, 100);
}

TEST(TAWindowLayoutLists, DefaultTypesAndUnknownTypesReplaced) {
  struct SCase {
    std::deque<EIndicatorType> in;
    int count;
    std::deque<EIndicatorType> out;
  } const cases[] = {
      {{IT_KLINE, IT_RSI}, 4, {IT_KLINE, IT_RSI, IT_VOLUME, IT_KD}},
      {{IT_KLINE, IT_RSI}, 1, {IT_KLINE}},
      {{}, 3, {IT_KLINE, IT_VOLUME, IT_KD}},
  };
  for (const SCase& c : cases) {
    std::deque<EIndicatorType> list = c.in;
    CKorvixTAMainWnd::SetIndiDQByCount(list, c.count);
    EXPECT_EQ(list, c.out) << c.count;
  }
  std::deque<EIndicatorType> smallK = {static_cast<EIndicatorType>(136), IT_VOLUME};
  CKorvixTAMainWnd::ReplaceUnknownTypes(smallK);
  EXPECT_EQ(smallK, (std::deque<EIndicatorType>{IT_KLINE, IT_VOLUME}));
  std::deque<EIndicatorType> entry = {IT_KLINE, static_cast<EIndicatorType>(403), IT_RSI};
  CKorvixTAMainWnd::ReplaceUnknownTypes(entry);
  EXPECT_EQ(entry, (std::deque<EIndicatorType>{IT_KLINE, IT_VOLUME, IT_RSI}));
  EXPECT_EQ(CKorvixTAMainWnd::GetLayoutPaneCount(13), 9);
  EXPECT_EQ(CKorvixTAMainWnd::GetLayoutPaneCount(20), 4);
  std::deque<CString> names;
  CKorvixTAMainWnd::GetPeroidNameList(names);
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[0], "1分");
  EXPECT_EQ(names[9], "月");
  EXPECT_STREQ(TAPeriodTable::Find(7)->configFile, "TaConfig\\VeskTaConfig_day.ini");
  EXPECT_EQ(TAPeriodTable::Find(10), nullptr);
}

TEST_F(TAWindowFixture, TAWindowButtonRectanglesAndActivePane) {
  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 150, false);
  ASSERT_EQ(small->GetIndicatorCount(), 2);
  small->ResetIndicatorCountBySize(CRect(0, 0, 400, 150));
  const CRect frame = small->GetIndicatorRect(0);
  EXPECT_EQ(small->GetCtrlPos(1003, CRect()), CRect(frame.left + 5, frame.top + 21, frame.left + 21, frame.top + 37));
  EXPECT_EQ(small->GetCtrlPos(-999, CRect(0, 0, 100, 100)), CRect());

  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetIndicatorActive(2);
  EXPECT_EQ(w->GetIndicatorActive(), 2);
  const CRect axis = w->GetDateAxes()[0].rect;
  CPoint over(axis.left + 10, axis.top + 5);
  w->ClientToScreen(&over);
  ::SetCursorPos(over.x, over.y);
  w->SetIndicatorActive(-1);
  EXPECT_EQ(w->GetIndicatorActive(), 2);
  for (const auto& info : w->GetIndicators()) EXPECT_EQ(info.indicator->GetIndicatorFocus(), 0);
  w->DoChangeNextActiveIndct();
  w->DoChangeNextActiveIndct();
  EXPECT_EQ(w->GetIndicatorActive(), 0);
}

// ---- the road to a painted chart ----

TEST_F(TAWindowFixture, TAWindowHistoryBarsArePaintedAndTheParentIsTold) {
  StartFeed(400);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  host.notices.clear();
  w->SetCommodityID(stock->GetCommodityID());
  const auto titles = host.Take(WM_KORVIX_TA_TITLE);
  ASSERT_EQ(titles.size(), 1u);
  ASSERT_TRUE(Loaded(w, 400));
  EXPECT_EQ(w->GetRegisterCommodity(), stock->GetCommodityID());
  EXPECT_FALSE(w->GetNeedReset());
  Platform::PumpUntil([&] { return w->GetIndicators()[3].indicator->GetDataCount() == 400; }, 3000);
  EXPECT_EQ(host.Take(WM_KORVIX_TA_HISTORY_LOADED).size(), 1u);
  // The newest page is shown: 100 bars ending at the last one.
  int first = 0, last = 0;
  ASSERT_EQ(w->GetQueryLineDataRange(first, last), 1);
  EXPECT_EQ(last, 399);
  EXPECT_EQ(last - first + 1, 100);

  Platform::ResetRecording(w->GetSafeHwnd());
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording painted = Platform::GetRecording(w->GetSafeHwnd());
  // Every K bar and every volume bar lies in its pane.
  const CRect kPane = w->GetIndicators()[0].rect, volPane = w->GetIndicators()[1].rect;
  int inK = 0, inVol = 0;
  for (const auto& r : painted.rects) {
    const CRect rect(r.rect);
    if (rect.Width() > 300) continue;  // backgrounds and frames
    if (kPane.PtInRect(rect.CenterPoint())) ++inK;
    if (volPane.PtInRect(rect.CenterPoint())) ++inVol;
  }
  for (const auto& l : painted.lines) {
    if (std::abs(l.to.x - l.from.x) > 300) continue;  // grid lines
    if (kPane.PtInRect(l.from)) ++inK;
    if (volPane.PtInRect(l.from)) ++inVol;
  }
  EXPECT_GE(inK, 100);
  EXPECT_GE(inVol, 100);
  EXPECT_NE(painted.FindText("K線"), nullptr);
  EXPECT_FALSE(painted.TextsContaining("2026").empty() && painted.TextsContaining("/").empty());
}

TEST_F(TAWindowFixture, TAWindowRegistrationTypesByMarketAndAdjustment) {
  StartFeed(40);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* dini = session.Add(eMarketTSE, "DINI");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetRecoveryDividend(FALSE, TRUE);
  host.notices.clear();
  ASSERT_TRUE(ShowLoaded(w, stock, 40));
  const auto titles = host.Take(WM_KORVIX_TA_TITLE);
  ASSERT_FALSE(titles.empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return Queries().size() >= 3; }, 60000));
  std::vector<std::string> q = Queries();
  // Adjusted day bars, their statistics and the dividends.
  EXPECT_TRUE(std::any_of(q.begin(), q.end(), [](const std::string& s) { return s.find("57*34*") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(q.begin(), q.end(), [](const std::string& s) { return s.find("57*50*") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(q.begin(), q.end(), [](const std::string& s) { return s.find("57*15*") != std::string::npos; }));

  EXPECT_EQ(KindsFor("2330"), (std::set<int>{34, 31, 50}));

  // Without the adjustment: the plain day bars and their statistics.
  CVeskCommodity* plain = session.Add(eMarketTSE, "1101");
  CKorvixTAMainWnd* second = Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  second->SetCommodityID(plain->GetCommodityID());
  clock.Advance(20);
  ASSERT_TRUE(Platform::PumpUntil([&] { return KindsFor("1101").size() >= 2; }, 60000));
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(KindsFor("1101"), (std::set<int>{15, 31}));

  // A futures contract has no dividends, whatever the switch says.
  CVeskCommodity* futures = session.Add(eMarketFUT, "TXFL6");
  CKorvixTAMainWnd* third = Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  third->SetRecoveryDividend(FALSE, TRUE);
  third->SetCommodityID(futures->GetCommodityID());
  clock.Advance(20);
  ASSERT_TRUE(Platform::PumpUntil([&] { return KindsFor("TXFL6").size() >= 2; }, 60000));
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(KindsFor("TXFL6"), (std::set<int>{15, 31}));

  const size_t before = Queries().size();
  w->SetCommodityID(dini->GetCommodityID());
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(Queries().size(), before);
  EXPECT_EQ(w->GetRegisterCommodity(), dini->GetCommodityID());
}

TEST_F(TAWindowFixture, TAWindowBlocksOfAnotherCommodityAreRefused) {
  StartFeed(40);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(w, stock, 40));
  // A store of another commodity, as the feed holds it for a second window.
  DayStoreClient client;
  ASSERT_NO_FATAL_FAILURE(client.Hold("other", other->GetCommodityID()));
  EXPECT_EQ(w->SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(client.block)), 0);
  EXPECT_EQ(w->SendMessage(WM_HISTORY_DATA_IN, StdDay, 0), 0);
  EXPECT_EQ(w->GetTickDataCount(), 40);
  client.Release();
}

TEST_F(TAWindowFixture, TAWindowPeriodsByKeyAndCode) {
  StartFeed(40);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->ChangePeriod(1);
  EXPECT_EQ(w->GetCurPeriod(), StdDay) << "no commodity: nothing changes";
  w->SetCommodityID(stock->GetCommodityID());
  w->ChangePeriod(10);
  EXPECT_EQ(w->GetCurPeriod(), StdMonth);
  w->ChangePeriodByKey(TRUE);
  EXPECT_EQ(w->GetCurPeriod(), Std1Min);
  w->ChangePeriodByKey(FALSE);
  EXPECT_EQ(w->GetCurPeriod(), StdMonth);
  EXPECT_EQ(w->TransMsgToChangePeriod(62), -1);
  EXPECT_EQ(w->TransMsgToChangePeriod(60), 9);
  EXPECT_EQ(w->GetCurPeriod(), StdWeek);
  for (const auto& info : w->GetIndicators())
    EXPECT_EQ(info.indicator->GetConfigFieldPath(), "TaConfig\\VeskTaConfig_week.ini");

  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  small->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(small->TransMsgToChangePeriod(0), 1);
  EXPECT_EQ(small->GetCurPeriod(), Std1Min);
}

// Keeps the texts of the title notices, which live only during the call.
class TitleHostWnd : public DataCtrlTest::PopupHostWnd {
 public:
  TitleHostWnd() : PopupHostWnd("titles", 600, 200) {}
  std::vector<std::string> titles;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_TA_TITLE && lParam) {
      titles.push_back(reinterpret_cast<const char*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The title names the adjustment first, then the symbol in brackets.
TEST_F(TAWindowFixture, TAWindowTitleNamesTheDividendAdjustmentFirst) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  TitleHostWnd titles;
  ASSERT_TRUE(titles.Make());
  CKorvixTAMainWnd w;
  ASSERT_TRUE(w.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &titles, 0xD000));
  w.Initialize(OrderType::ETA_MODE_MAIN);
  w.SetCommodityID(stock->GetCommodityID());
  w.SetRecoveryDividend(FALSE, TRUE);
  w.SetCommodityID(other->GetCommodityID());
  ASSERT_EQ(titles.titles.size(), 3u);
  // The market date as a Taiwan-era number (its helper is tested with the data library).
  const std::string date = std::to_string(CommodityHelper::CountDateValueByMarketDate(stock));
  ASSERT_EQ(date.size(), 7u);
  const std::string name = stock->GetName(), otherName = other->GetName();
  EXPECT_EQ(titles.titles[0], " TA:(2330)" + name + " " + date);
  EXPECT_EQ(titles.titles[1], " 權息TA:(2330)" + name + " " + date);
  EXPECT_EQ(titles.titles[2], " 權息TA:(2317)" + otherName + " " + date);
  w.DestroyWindow();
  titles.DestroyWindow();
}

// The strip under the chart names both switches; turning 權息 on or off leaves 對數 as it is.
TEST_F(TAWindowFixture, TAWindowDividendSwitchKeepsTheHalfLogMarkOnTheStrip) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN, 600, 160);  // the strip below it inside the host
  CKorvixTAHScrollBarWnd* strip = scrolls.back().get();
  w->SetCommodityID(stock->GetCommodityID());
  Platform::ResetRecording(strip->GetSafeHwnd());
  w->ToggleHalfLog(1, 0);
  auto marks = [&] {
    const Platform::Recording drawn = Platform::GetRecording(strip->GetSafeHwnd());
    Platform::ResetRecording(strip->GetSafeHwnd());
    return std::make_pair(!drawn.TextsContaining("對數").empty(), !drawn.TextsContaining("權息").empty());
  };
  EXPECT_EQ(marks(), std::make_pair(true, false));
  w->SetRecoveryDividend(TRUE, FALSE);
  EXPECT_TRUE(w->GetRecoveryDividend());
  EXPECT_EQ(marks(), std::make_pair(true, true));
  w->SetRecoveryDividend(TRUE, FALSE);
  EXPECT_EQ(marks(), std::make_pair(true, false));
}

TEST_F(TAWindowFixture, TAWindowTimeRegionFollowsTheMarket) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* index = session.Add(static_cast<EMarketType>(23), "DJI");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(w->GetTimeRegion(), 0);
  w->SetCommodityID(index->GetCommodityID());
  EXPECT_EQ(w->GetTimeRegion(), 1);
  w->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(w->GetTimeRegion(), 0);
}

// The panes and the date axis follow the window's time region both ways: an index in local time
// and then a stock leaves the stock's bars in their own time, the axis without a region tag.
TEST_F(TAWindowFixture, TAWindowPanesLeaveTheIndexTimeRegionWithTheIndex) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* index = session.Add(static_cast<EMarketType>(23), "DJI");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetCommodityID(index->GetCommodityID());
  w->SetTimeRegion(OrderType::ETR_LOCAL, FALSE);
  ASSERT_EQ(w->GetDateAxes().size(), 1u);
  EXPECT_EQ(w->GetIndicators()[0].indicator->GetTimeRegion(), OrderType::ETR_LOCAL);
  EXPECT_EQ(w->GetDateAxes()[0].indicator->GetIndicatorName(), "[當地]");
  w->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(w->GetTimeRegion(), 0);
  for (const auto& info : w->GetIndicators()) EXPECT_NE(info.indicator->GetTimeRegion(), OrderType::ETR_LOCAL);
  EXPECT_EQ(w->GetDateAxes()[0].indicator->GetIndicatorName(), "");
}

TEST_F(TAWindowFixture, TAWindowKeepsTheFavouritesFocusOfTheLastCommodityChange) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  const std::vector<uint32_t> ids = {stock->GetCommodityID(), other->GetCommodityID()};
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("自選一", &ids, 0), 1);
  ASSERT_EQ(VeskDataLib::SetSimpleSelGroupFocus("自選一", 1), 1);
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(w->GetSimpleSelGroupFocus(), 1) << "a focus on a filled group";
  // The focus is read at a commodity change only: clearing it later leaves the window's value.
  ASSERT_EQ(VeskDataLib::SetSimpleSelGroupFocus(nullptr, -1), 1);
  EXPECT_EQ(w->GetSimpleSelGroupFocus(), 1);
  w->SetCommodityID(other->GetCommodityID());
  EXPECT_EQ(w->GetSimpleSelGroupFocus(), 0) << "no focus at the second change";
  ASSERT_EQ(VeskDataLib::SetSimpleSelGroupFocus("自選一", 0), 1);
  w->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(w->GetSimpleSelGroupFocus(), 1);
}

// ---- data range and paging ----

TEST_F(TAWindowFixture, TAWindowRangesPagesAndZoom) {
  StartFeed(500);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetUserPageNum(3);
  EXPECT_EQ(w->GetUserPageNum(), 5);
  w->SetUserPageNum(5000);
  EXPECT_EQ(w->GetUserPageNum(), 1000);
  w->SetUserPageNum(100);
  ASSERT_TRUE(ShowLoaded(w, stock, 500));

  int first = 0, last = 0;
  w->SetShowQueryLine(1);
  w->SendMessage(WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, 10000);
  w->GetQueryLineDataRange(first, last);
  EXPECT_EQ(first, 400);
  EXPECT_EQ(last, 499);
  EXPECT_EQ(w->GetIndicators()[0].indicator->GetShowQueryLine(), 0);

  // Already at the newest bars: page down changes nothing and paints nothing.
  Platform::ResetRecording(w->GetSafeHwnd());
  w->DataRangeNextPage();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(w->GetSafeHwnd()).Empty());
  w->DataRangePriPage();
  w->GetQueryLineDataRange(first, last);
  EXPECT_EQ(last, 400);

  struct SCase {
    int first, last, shownFirst, shownLast;
  } const cases[] = {{-10, 20, 0, 30}, {480, 520, 459, 499}, {30, 20, 459, 499}};
  for (const SCase& c : cases) {
    w->ExpandBarRange(c.first, c.last);
    w->GetQueryLineDataRange(first, last);
    EXPECT_EQ(first, c.shownFirst) << c.first;
    EXPECT_EQ(last, c.shownLast) << c.first;
  }
}

// The news dates are "YYYYMMDD": a minute bar's query-line date keeps its year in the short form.
TEST_F(TAWindowFixture, TAWindowQueryLineDateOfAMinuteBarInFullAndShort) {
  StartFeed(40);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  CString text;
  EXPECT_EQ(w->GetQueryLineDateString(text, 1), 1) << "panes without bars answer an empty text";
  ASSERT_TRUE(ShowLoaded(w, stock, 40));
  w->ChangePeriod(2);
  ASSERT_EQ(w->GetCurPeriod(), Std5Min);
  ASSERT_TRUE(Loaded(w, 40));
  w->SetShowQueryLine(1);
  ASSERT_EQ(w->GetQueryLineDateString(text, 0), 1);
  ASSERT_GE(text.Find('('), 10) << text.GetString();
  EXPECT_NE(text.Find(':'), -1) << text.GetString();
  const CString full = text;
  ASSERT_EQ(w->GetQueryLineDateString(text, 1), 1);
  CString expected = full.Left(10);
  expected.Replace("-", "");
  EXPECT_EQ(text, expected) << full.GetString();
  EXPECT_EQ(text.GetLength(), 8);
}

TEST_F(TAWindowFixture, TAWindowScrolledBackKeepsItsRangeWhenABlockArrives) {
  StartFeed(300);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(w, stock, 300));
  // The user drags the scroll bar back.
  w->SendMessage(WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, 250);
  int first = 0, last = 0;
  w->GetQueryLineDataRange(first, last);
  ASSERT_EQ(last, 250);
  w->UpdateScrollBarPosByStartEndPos();
  const int keptLast = last;
  // The feed's store delivered once more, as after a live bar.
  DayStoreClient second;
  ASSERT_NO_FATAL_FAILURE(second.Hold("second", stock->GetCommodityID()));
  EXPECT_EQ(w->SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(second.block)), 1);
  w->GetQueryLineDataRange(first, last);
  EXPECT_EQ(last, keptLast);
  second.Release();
}

// ---- pacing and stepping ----

TEST_F(TAWindowFixture, TAWindowTwoNoticesGiveOneRedrawNowAndOneByTimer) {
  VeskConfig::CGlobalSetting::Instance().SetTATimeReDrawTime(500);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetCommodityID(stock->GetCommodityID());
  Platform::PumpUntilIdle();
  clock.Advance(1000);
  Platform::PumpUntilIdle();
  EXPECT_EQ(w->GetTATimeRedrawTime(), 50u);
  const DWORD t0 = ::GetTickCount();
  w->RedrawUIByRule();
  EXPECT_EQ(w->GetLastPaintTime(), t0) << "redrawn at once";
  clock.Advance(10);
  w->RedrawUIByRule();
  EXPECT_EQ(w->GetLastPaintTime(), t0) << "the second waits for the timer";
  clock.Advance(50);
  Platform::PumpUntilIdle();
  EXPECT_GT(w->GetLastPaintTime(), t0);
  EXPECT_LE(w->GetLastPaintTime() - t0, 60u);
  clock.Advance(2000);
  EXPECT_EQ(w->GetTATimeRedrawTime(), 500u);
}

TEST_F(TAWindowFixture, TAWindowSteppingWrapsAroundTheList) {
  CVeskCommodity* a = session.Add(eMarketTSE, "1101");
  CVeskCommodity* b = session.Add(eMarketTSE, "1102");
  CVeskCommodity* c = session.Add(eMarketTSE, "1103");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  EXPECT_EQ(w->ChangeCommodityID(0x28), CKorvixControlWnd::kNoCommodity);
  w->SetPageUDCommodityList({a->GetCommodityID(), CKorvixControlWnd::kNoCommodity, b->GetCommodityID(), c->GetCommodityID()});
  w->SetCommodityID(c->GetCommodityID());
  EXPECT_EQ(w->ChangeCommodityID(0x28), a->GetCommodityID());
  EXPECT_EQ(w->ChangeCommodityID(0x26), b->GetCommodityID());
}

}  // namespace

// ---- display options ----

namespace {

// The K-mode button's caption as the window draws it: the button font, "Microsoft JhengHei" of
// height 16.
TEST_F(TAWindowFixture, TheKModeButtonIsDrawnInTheButtonFont) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetKModeComboxSelect(3);
  Platform::ResetRecording(w->GetSafeHwnd());
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const CRect button = w->GetButtonRect(999);
  ASSERT_FALSE(button.IsRectEmpty());
  const Platform::Recording drawn = Platform::GetRecording(w->GetSafeHwnd());
  const Platform::RecordedText* caption = nullptr;
  for (const auto& text : drawn.texts)
    if (text.text == "MA" && button.PtInRect(CRect(text.bounds).CenterPoint())) caption = &text;
  ASSERT_NE(caption, nullptr) << "the caption is drawn in the button";
  EXPECT_EQ(caption->face, "Microsoft JhengHei");
  EXPECT_EQ(caption->height, 16);
  EXPECT_EQ(caption->weight, 400);
}

// Before its panes exist the window draws nothing, not even a background: what lies under it
// stays as it was.
TEST_F(TAWindowFixture, TAWindowWithoutPanesDrawsNothing) {
  windows.push_back(std::make_unique<CKorvixTAMainWnd>());
  CKorvixTAMainWnd* empty = windows.back().get();
  ASSERT_TRUE(empty->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xD000));
  Platform::ResetRecording(empty->GetSafeHwnd());
  empty->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(empty->GetSafeHwnd()).Empty());
  EXPECT_TRUE(empty->GetButtonRect(-999).IsRectEmpty());
}

TEST_F(TAWindowFixture, TAWindowSwitchesKModeHalfLogAndPressureSupport) {
  windows.push_back(std::make_unique<CKorvixTAMainWnd>());
  CKorvixTAMainWnd* empty = windows.back().get();
  ASSERT_TRUE(empty->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xD000));
  EXPECT_EQ(empty->GetKBarBursh(), 1);
  EXPECT_EQ(empty->GetAvgLinePixel(), 1);
  EXPECT_EQ(empty->GetFindPriceLineEnable(), 0);
  EXPECT_EQ(empty->GetLeftInfoShowType(), 0);
  empty->SetIsPressureSupportPriceMode(0, 1);
  EXPECT_EQ(empty->GetIsPressureSupportPriceMode(), 0);
  EXPECT_TRUE(empty->GetKModeComboxRect().IsRectEmpty());

  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetKBarBursh(0);
  for (const auto& info : w->GetIndicators()) EXPECT_EQ(info.indicator->GetKBarBursh(), 0);
  EXPECT_EQ(w->GetKBarBursh(), 0);
  EXPECT_EQ(w->GetDateAxes()[0].indicator->GetKBarBursh(), 0) << "date axes are made unfilled";

  w->SetKModeComboxSelect(3);
  EXPECT_EQ(w->GetKMode(), 3);
  for (const auto& info : w->GetIndicators()) EXPECT_EQ(info.indicator->GetKMode(), CTAIndicatorBaseClass::KM_AVERAGE);
  EXPECT_EQ(w->GetKModeButtonText(), "MA");
  w->SetKModeComboxSelect(1);
  for (const auto& info : w->GetIndicators()) EXPECT_EQ(info.indicator->GetKMode(), CTAIndicatorBaseClass::KM_BBAND);
  EXPECT_EQ(w->GetKModeButtonText(), "BBand");
  EXPECT_EQ(w->GetKModeComboxRect().Width(), 50);

  w->ToggleHalfLog(1, 0);
  EXPECT_EQ(w->GetIndicators()[0].indicator->GetHalfLog(), 1);
  EXPECT_EQ(w->GetIndicators()[1].indicator->GetHalfLog(), 0) << "the volume pane never keeps it";
  w->ToggleHalfLog(1, 0);
  EXPECT_EQ(w->GetHalfLog(), 0);
  EXPECT_EQ(w->GetIndicators()[0].indicator->GetHalfLog(), 0);

  w->SetIsPressureSupportPriceMode(1, 0);
  EXPECT_EQ(w->GetIsPressureSupportPriceMode(), 1);
  w->SetIsPressureSupportPriceMode(0, 1);
  EXPECT_EQ(w->GetIsPressureSupportPriceMode(), 0);
  EXPECT_EQ(w->GetIndicators()[1].indicator->GetIsPressureSupportPriceMode(), 0);

  w->DoSetLeftInfoShowTypeForIndiIndex(LKS_NARROW, -1);
  EXPECT_EQ(w->GetIndicatorTextFontLevel(), 18);
  w->DoSetLeftInfoShowTypeForIndiIndex(LKS_WIDE, 9);
  EXPECT_EQ(w->GetIndicatorTextFontLevel(), 17);
  for (const auto& info : w->GetIndicators()) EXPECT_EQ(info.indicator->GetIndicatorDOHLShowType(), LKS_NARROW);
  w->DoSetLeftInfoShowTypeForIndiIndex(LKS_WIDE, 2);
  EXPECT_EQ(w->GetIndicators()[2].indicator->GetIndicatorDOHLShowType(), LKS_WIDE);
  EXPECT_EQ(w->GetIndicators()[1].indicator->GetIndicatorDOHLShowType(), LKS_NARROW);
  w->SetIndicatorActive(2);
  EXPECT_EQ(w->GetLeftInfoShowType(), 1);
}

// The full window's page box keeps a font of its own: the text font is made again when the left
// information type changes, and the box must not be left holding the deleted one.
TEST_F(TAWindowFixture, TAWindowPageBoxFontOutlivesALeftInformationTypeChange) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->SetTAPbjectPointer(nullptr, scrolls.back().get(), nullptr, nullptr, nullptr);
  CVeskEdit* edit = scrolls.back()->GetPageEdit();
  ASSERT_NE(edit, nullptr);
  auto editFontHeight = [&] {
    LOGFONTA font{};
    const auto handle = reinterpret_cast<HGDIOBJ>(edit->SendMessage(WM_GETFONT));
    return handle && ::GetObject(handle, sizeof(font), &font) ? font.lfHeight : 0;
  };
  EXPECT_EQ(editFontHeight(), -17);
  w->DoSetLeftInfoShowTypeForIndiIndex(LKS_NARROW, -1);
  EXPECT_EQ(w->GetIndicatorTextFontLevel(), 18);
  EXPECT_EQ(editFontHeight(), -17) << "the box holds a font that still exists";
}

// The check of the "分價" box follows the mode, whether set by the panel or toggled by a click.
TEST_F(TAWindowFixture, ThePressureSupportBoxShowsItsModeChecked) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  auto checkLines = [&] {
    Platform::ResetRecording(w->GetSafeHwnd());
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    const CRect box = w->GetButtonRect(1005);
    EXPECT_FALSE(box.IsRectEmpty());
    int inside = 0;
    for (const auto& line : Platform::GetRecording(w->GetSafeHwnd()).lines)
      if (line.width == 2 && box.PtInRect(line.from) && box.PtInRect(line.to)) ++inside;
    return inside;
  };
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the K-line pane takes the box
  Platform::PumpUntilIdle();
  EXPECT_EQ(checkLines(), 0);
  w->SetIsPressureSupportPriceMode(1, 0);
  EXPECT_EQ(checkLines(), 2) << "the two strokes of the check";
  w->SetIsPressureSupportPriceMode(0, 1);
  EXPECT_EQ(w->GetIsPressureSupportPriceMode(), 0);
  EXPECT_EQ(checkLines(), 0);
  w->SetIsPressureSupportPriceMode(0, 1);
  EXPECT_EQ(checkLines(), 2);
}

}  // namespace

// ---- settings files ----

namespace {

std::string TAReadAll(const std::string& path) { return VeskTest::ReadFile(path); }

TEST_F(TAWindowFixture, TAWindowPeriodFilesAreCopiedThenMergedFromANewerDefault) {
  TAWrite(defaultFile, "[KLine]\nAvg1=5\nAvg2=10\n");
  Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  for (int period = 0; period < 10; ++period)
    EXPECT_EQ(TAReadAll(TAPrivate(TAPeriodTable::Find(period)->configFile)), TAReadAll(Platform::ResolvePath(defaultFile)))
        << period;

  const std::string day = TAPrivate("TaConfig\\VeskTaConfig_day.ini");
  TAWrite(day, "[KLine]\nAvg1=7\n[Gone]\nX=1\n");
  TAWrite(defaultFile, "[KLine]\nAvg1=5\nAvg2=10\nAvg3=20\n");
  const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
  std::filesystem::last_write_time(Platform::ResolvePath(defaultFile), later);
  Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  CVeskSetting merged;
  ASSERT_TRUE(merged.LoadFile(day.c_str()));
  EXPECT_EQ(merged.QueryInteger("KLine", "Avg1", 0), 7) << "the user's value stays";
  EXPECT_EQ(merged.QueryInteger("KLine", "Avg3", 0), 20) << "a new key comes with its default";
  EXPECT_FALSE(merged.IsExist("Gone"));

  // The first period file newer than the default: nothing is merged, even into an older file.
  TAWrite(day, "[KLine]\nAvg1=8\n");
  std::filesystem::last_write_time(day, later - std::chrono::hours(2));
  std::filesystem::last_write_time(TAPrivate("TaConfig\\VeskTaConfig_min01.ini"), later + std::chrono::hours(1));
  Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  CVeskSetting kept;
  ASSERT_TRUE(kept.LoadFile(day.c_str()));
  EXPECT_FALSE(kept.IsExist("KLine", "Avg3"));
}

TEST_F(TAWindowFixture, TAWindowSmallChartListFromTheUserSettings) {
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(3, "SelfSelectionCount", "SmallK");
  settings.SetInt(104, "IndicatorNo_1", "SmallK");
  settings.SetInt(-1, "IndicatorNo_2", "SmallK");
  settings.SetInt(105, "IndicatorNo_3", "SmallK");
  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  EXPECT_EQ(TAWindowTypes(*small), (std::vector<int>{104, 105}));

  // A stored type the window has no pane for is replaced, never made as a null pane.
  settings.SetInt(2, "SelfSelectionCount", "SmallK");
  settings.SetInt(136, "IndicatorNo_1", "SmallK");
  settings.SetInt(102, "IndicatorNo_2", "SmallK");
  small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  EXPECT_EQ(TAWindowTypes(*small), (std::vector<int>{101, 102}));
  small->DestroyWindow();
  EXPECT_EQ(settings.GetInt("SelfSelectionCount", 0, "SmallK"), 2);
  EXPECT_EQ(settings.GetInt("IndicatorNo_1", 0, "SmallK"), 101);
}

}  // namespace

namespace {

TEST_F(TAWindowFixture, TAWindowLastParametersOfFourPanes) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  w->SetCommodityID(stock->GetCommodityID());
  w->SaveLastParamToFile();
  CVeskSetting last;
  ASSERT_TRUE(last.LoadFile(TAPrivate("Template\\M5001\\LastParam.ini").c_str()));
  EXPECT_EQ(last.QueryInteger("Parameter", "LayoutIndicator_New", 0), 4);
  EXPECT_EQ(last.QueryInteger("Parameter", "Layout", 0), 3);
  EXPECT_EQ(last.QueryInteger("Parameter", "HistoryData", 0), StdDay);
  EXPECT_STREQ(last.QueryString("Parameter", "CommoditySymbol", ""), "2330");
  BYTE bytes[64] = {};
  uint32_t size = sizeof bytes;
  ASSERT_NE(last.QueryBinary("Parameter", "IndicatorCount_New", bytes, size), nullptr);
  EXPECT_EQ(bytes[0], 101);
  EXPECT_EQ(bytes[4], 102);
  EXPECT_EQ(bytes[12], 104);
  EXPECT_EQ(strlen(last.QueryString("Parameter", "IndicatorCount_New", "")), 32u);
}

}  // namespace

namespace {

TEST_F(TAWindowFixture, TAWindowRealTimeNoticeOfTheSameBarRepaintsOnlyTheLeftAreas) {
  StartFeed(40);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(w, stock, 40));
  DayStoreClient second;
  ASSERT_NO_FATAL_FAILURE(second.Hold("second", stock->GetCommodityID()));
  sRealTimeInfo info = second.block->GetRealTimeInfo();
  info.open = 1000, info.high = 1100, info.low = 900, info.close = 1050;
  second.block->SetRealTimeInfo(info);
  EXPECT_EQ(w->SendMessage(WM_HISTORY_REALTIME_INFO, stock->GetCommodityID(), reinterpret_cast<LPARAM>(second.block)), 1);
  clock.Advance(600);  // the paced redraw
  Platform::PumpUntilIdle();
  ASSERT_FALSE(w->GetRedrawPending());
  EXPECT_EQ(w->GetIndicators()[2].indicator->GetRealTimeInfo().close, 1050);
  // The same bar once more: only the left information areas are painted again.
  info.volume += 5;
  second.block->SetRealTimeInfo(info);
  const DWORD paintedAt = w->GetLastPaintTime();
  clock.Advance(5);
  EXPECT_EQ(w->SendMessage(WM_HISTORY_REALTIME_INFO, stock->GetCommodityID(), reinterpret_cast<LPARAM>(second.block)), 1);
  EXPECT_FALSE(w->GetRedrawPending()) << "no paced redraw for the same bar";
  EXPECT_EQ(w->GetLastPaintTime(), paintedAt);
  EXPECT_EQ(w->GetIndicators()[0].indicator->GetRealTimeInfo().volume, info.volume);
  EXPECT_EQ(w->SendMessage(WM_HISTORY_REALTIME_INFO, stock->GetCommodityID(), 0), 0);
  second.Release();
}

// ---- live ticks ----

// Day bars as the feed's store holds them; the test changes them as live ticks do.
class TAWindowTickStore : public CTAHistoryDataMemory {
 public:
  TAWindowTickStore(uint32_t commodity, int count) {
    SetCommodityKey(commodity);
    uint32_t seed = 5;
    int32_t close = 5000;
    for (int k = 0; k < count; ++k) {
      seed = seed * 1103515245u + 12345u;
      close += static_cast<int32_t>((seed >> 16) % 61) - 30;
      _StTa bar{};
      bar.year = static_cast<uint8_t>(110 + k / 240);
      bar.month = static_cast<uint8_t>(1 + (k / 20) % 12);
      bar.day = static_cast<uint8_t>(1 + k % 20);
      bar.open = close - static_cast<int32_t>((seed >> 8) % 9);
      bar.high = close + static_cast<int32_t>((seed >> 12) % 25);
      bar.low = close - static_cast<int32_t>((seed >> 20) % 25);
      bar.close = close;
      bar.volume = 500 + static_cast<int64_t>((seed >> 4) % 900);
      m_dqHistoryData.push_back(bar);
    }
  }
  TAWindowTickStore(uint32_t commodity, const std::deque<_StTa>& bars) {
    SetCommodityKey(commodity);
    m_dqHistoryData = bars;
  }
  std::deque<_StTa>& Bars() { return m_dqHistoryData; }
};

// What a window draws, in a form that compares item by item.
std::vector<std::string> TAWindowDrawnItems(CKorvixTAMainWnd* w) {
  Platform::ResetRecording(w->GetSafeHwnd());
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording painted = Platform::GetRecording(w->GetSafeHwnd());
  std::vector<std::string> items;
  std::ostringstream out;
  for (const auto& t : painted.texts) {
    out.str("");
    out << "text " << t.text << " at " << t.position.x << "," << t.position.y << " colour " << t.color;
    items.push_back(out.str());
  }
  for (const auto& r : painted.rects) {
    out.str("");
    out << "rect " << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom << " colour "
        << r.color;
    items.push_back(out.str());
  }
  for (const auto& l : painted.lines) {
    out.str("");
    out << "line " << l.from.x << "," << l.from.y << "-" << l.to.x << "," << l.to.y << " colour " << l.color;
    items.push_back(out.str());
  }
  return items;
}

// The companions of a full window, as the panel makes them.
struct TAWindowCompanions {
  CKorvixTADisplayManager display;
  CKorvixTaMenuCtrlBar menu;
  CKorvixTAToolBar tools;
  CKorvixTANewsManager news;
  void Make(CWnd& host, CKorvixTAMainWnd* w) {
    display.Create(WS_CHILD, CRect(0, 0, 800, 40), &host, 0xD001);
    menu.Create(WS_CHILD, CRect(), &host, 0xD003);
    tools.Create(WS_CHILD, CRect(0, 0, 800, 30), &host, 0xD004);
    news.Create(WS_CHILD, CRect(0, 0, 200, 300), &host, 0xD005);
    display.SetNotifyWnd(w);
  }
  ~TAWindowCompanions() {
    for (CWnd* wnd : std::initializer_list<CWnd*>{&display, &menu, &tools, &news})
      if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  }
};

// A new layout needs every companion of the full window; the stock news is one of them.
TEST_F(TAWindowFixture, TAWindowLayoutChangeWaitsForAllFiveCompanions) {
  TAWindowCompanions c;
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  c.Make(host, w);
  w->SetTAPbjectPointer(&c.display, scrolls.back().get(), &c.menu, &c.tools, nullptr);
  w->SetLayoutType(13);
  w->ChangePlacement();
  EXPECT_EQ(w->GetIndicatorCount(), 4) << "without the news manager";
  w->SetTAPbjectPointer(&c.display, scrolls.back().get(), &c.menu, &c.tools, &c.news);
  w->SetLayoutType(13);
  w->ChangePlacement();
  EXPECT_EQ(w->GetIndicatorCount(), 9);
  w->DestroyWindow();
}

// Live ticks of the newest bar reach the nine panes of layout 13 as deliveries of the whole
// store; after each one the window draws what a window given the same records once draws -
// through a new high and a new low of the page, their return, a bar that opens and its tick.
TEST_F(TAWindowFixture, TAWindowLiveTicksDrawAsAWholeCalculation) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  const uint32_t id = stock->GetCommodityID();
  // The companions layout 13 needs, as the panel makes them.
  std::vector<std::unique_ptr<TAWindowCompanions>> companions;
  auto open = [&](TAWindowTickStore& store) {
    CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
    companions.push_back(std::make_unique<TAWindowCompanions>());
    TAWindowCompanions& c = *companions.back();
    c.Make(host, w);
    w->SetTAPbjectPointer(&c.display, scrolls.back().get(), &c.menu, &c.tools, &c.news);
    w->SetLayoutType(13);
    w->ChangePlacement();
    w->RegisterHistoryData(id, StdDay, FALSE);
    clock.Advance(20);  // the registration timer
    Platform::PumpUntilIdle();
    w->SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(&store));
    return w;
  };
  TAWindowTickStore store(id, 400);
  CKorvixTAMainWnd* live = open(store);
  ASSERT_EQ(live->GetIndicatorCount(), 9);
  ASSERT_EQ(live->GetTickDataCount(), 400);
  auto expectWhole = [&](const char* step) {
    const std::vector<std::string> drawn = TAWindowDrawnItems(live);
    live->ShowWindow(SW_HIDE);
    TAWindowTickStore copy(id, store.Bars());
    CKorvixTAMainWnd* whole = open(copy);
    const std::vector<std::string> expected = TAWindowDrawnItems(whole);
    whole->DestroyWindow();
    live->ShowWindow(SW_SHOW);
    EXPECT_GT(expected.size(), 300u) << step;
    EXPECT_EQ(drawn, expected) << step;
  };
  expectWhole("first delivery");
  auto tick = [&]() { EXPECT_EQ(live->SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(&store)), 1); };
  int32_t high = INT32_MIN, low = INT32_MAX;
  for (size_t k = store.Bars().size() - 100; k < store.Bars().size(); ++k) {
    high = std::max(high, store.Bars()[k].high);
    low = std::min(low, store.Bars()[k].low);
  }
  const _StTa settled = store.Bars().back();
  store.Bars().back().close += 7;
  store.Bars().back().volume += 40;
  tick();
  expectWhole("a tick");
  store.Bars().back().high = high + 300;
  store.Bars().back().close = high + 250;
  store.Bars().back().volume += 5000;
  tick();
  expectWhole("a new high of the page");
  store.Bars().back() = settled;
  store.Bars().back().low = low - 300;
  store.Bars().back().close = low - 250;
  store.Bars().back().open = low - 240;
  store.Bars().back().high = low - 230;
  tick();
  expectWhole("a new low of the page");
  store.Bars().back() = settled;
  tick();
  expectWhole("the high and the low taken back");
  _StTa next = settled;
  next.day = static_cast<uint8_t>(next.day == 20 ? 1 : next.day + 1);
  if (next.day == 1) next.month = static_cast<uint8_t>(next.month % 12 + 1);
  next.close += 40;
  next.high = next.close + 500;
  next.volume = 3000;
  store.Bars().push_back(next);
  tick();
  expectWhole("a bar that opens");
  ASSERT_EQ(live->GetTickDataCount(), 401);
  store.Bars().back().close -= 20;
  store.Bars().back().high -= 480;
  tick();
  expectWhole("a tick of the new bar");
}

// A block that merges a live tick into its newest bar (the count unchanged, the strip left as it
// stands) is painted again, on the paced timer: its real-time record may have come first and
// painted the older close.
TEST_F(TAWindowFixture, TAWindowTickMergedIntoTheNewestBarIsPainted) {
  const uint32_t id = session.Add(eMarketTSE, "2330")->GetCommodityID();
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->RegisterHistoryData(id, StdDay, FALSE);
  clock.Advance(20);  // the registration timer
  Platform::PumpUntilIdle();
  TAWindowTickStore store(id, 400);
  ASSERT_EQ(w->SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(&store)), 1);
  clock.Advance(600);
  Platform::PumpUntilIdle();
  ASSERT_FALSE(w->GetRedrawPending());
  const DWORD paintedAt = w->GetLastPaintTime();
  clock.Advance(5);
  store.Bars().back().close += 7;
  ASSERT_EQ(w->SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(&store)), 1);
  ASSERT_EQ(w->GetTickDataCount(), 400);
  clock.Advance(600);  // the paced redraw
  Platform::PumpUntilIdle();
  EXPECT_GT(w->GetLastPaintTime(), paintedAt);
  EXPECT_FALSE(w->GetRedrawPending());
}

}  // namespace

namespace {

// The simple K-line window's change buttons and the main window's drawing-object setting button
// show their installed pictures where the window paints them.
TEST_F(TAWindowFixture, TAWindowPictureButtonsShowTheirInstalledPictures) {
  std::filesystem::copy(VeskTest::SourceDir() + "/resources/Images", temp.PathIn("App/Images"),
                        std::filesystem::copy_options::recursive);
  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  CRect client;
  small->GetClientRect(&client);
  const CRect change = small->GetCtrlPos(1003, client);
  ASSERT_FALSE(change.IsRectEmpty());
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        CClientDC dc(small);
        // The upper of the two arrows of "KLineChangeInt" (16 x 16, filling the button).
        return dc.GetPixel(change.left + 6, change.top + 5) == RGB(220, 220, 220);
      },
      10000))
      << "the change button shows its picture";

  CKorvixTAMainWnd* main = Make(OrderType::ETA_MODE_MAIN, 400, 300, false);
  main->SetDrawObjectSetBtnPos(CPoint(100, 100));  // beside a selected drawing, as the mouse leaves it
  main->Invalidate();
  const CRect setting(105, 95, 123, 113);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        CClientDC dc(main);
        // The cog of "TAObjectSetting" (16 x 16 in the 18 x 18 button): a tooth left of its hub.
        for (int x = setting.left; x < setting.right; ++x)
          if (dc.GetPixel(x, setting.top + 9) == RGB(220, 220, 220)) return true;
        return false;
      },
      10000))
      << "the setting button shows its picture";
}

}  // namespace
