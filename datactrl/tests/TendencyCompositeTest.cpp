// The tendency-analysis composite: which tabs each market offers, the tab followed across
// markets, the one child made from the selected tab's class, the host's tab orders and the
// notices it passes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CGlobalSetting.h"
#include "CKorvixComboxDownDlg.h"
#include "CKorvixCompositeTendencyAnalysis.h"
#include "CKorvixTAKLine.h"
#include "CUserSetting.h"
#include "KorvixCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/TestUi.h"
#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskTickListCore.h"
#include "platform/WindowSurface.h"
#include "platform/Recording.h"

namespace {

using TendencyNames = std::vector<std::string>;

TendencyNames TendencyRowNames(const CKorvixCompositeTendencyAnalysis& composite) {
  std::deque<CString> names;
  composite.GetInfoTabItemName(names);
  TendencyNames out;
  for (const CString& n : names) out.push_back(n.str());
  return out;
}

// Direct children only: the tab row, the menu button and the display.
int TendencyChildCount(const CWnd& wnd) {
  int count = 0;
  for (HWND h = ::GetWindow(wnd.GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ++count;
  return count;
}

std::deque<CString> TendencyDeque(const TendencyNames& names) {
  std::deque<CString> out;
  for (const std::string& n : names) out.push_back(CString(n));
  return out;
}

class TendencyComposite : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    savedAnalysis = VeskConfig::CGlobalSetting::Instance().IsEnableStockAnalysis();
    VeskConfig::CGlobalSetting::Instance().EnableStockAnalysis(TRUE);
    stock = session.Add(eMarketTSE, "2330");
    otcStock = session.Add(eMarketOTC, "6488");
    warrant = session.Add(eMarketTSE, "03001P");
    warrant->SetProperty(eCPStockType, LONG(9));
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableStockAnalysis(savedAnalysis);
    QuoteDisplayTest::Fixture::TearDown();
  }
  // A composite as a host makes it: created, then the saved tab selected before any commodity.
  void Make(CKorvixCompositeTendencyAnalysis& composite, int savedTab = 0) {
    ASSERT_TRUE(composite.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &host, 70));
    composite.SetCurTabSelect(savedTab);
  }
  BOOL savedAnalysis = FALSE;
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* otcStock = nullptr;
  CVeskCommodity* warrant = nullptr;
};

TEST_F(TendencyComposite, EachMarketOffersItsTabs) {
  struct Row {
    EMarketType market;
    size_t count;
    const char* first;
    const char* last;
  };
  const Row rows[] = {
      {eMarketTSE, 14, "分時", "分時+"},   {eMarketOTC, 14, "分時", "分時+"},  {eMarketTSEI, 6, "分時", "分時+"},
      {eMarketOTCI, 6, "分時", "分時+"},   {eMarketINT, 2, "分時", "K線 "},    {eMarketTFS, 3, "分時", "分時*"},
      {eMarketTFS2, 3, "分時", "分時*"},   {eMarketREG, 8, "分時", "分時+"},   {eMarketNTWI, 4, "分時", "K線 "},
      {eMarketOTCNTWI, 4, "分時", "K線 "}, {eMarketFUT, 4, "分時", "K線 "},    {eMarketABULA, 14, "分時", "分時+"},
  };
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  int serial = 0;
  for (const Row& row : rows) {
    CVeskCommodity* c = session.Add(row.market, ("T" + std::to_string(++serial)).c_str());
    ASSERT_TRUE(composite.SetCommodityID(c->GetCommodityID()));
    const TendencyNames names = TendencyRowNames(composite);
    ASSERT_EQ(names.size(), row.count) << "market " << row.market;
    EXPECT_EQ(names.front(), row.first) << "market " << row.market;
    EXPECT_EQ(names.back(), row.last) << "market " << row.market;
  }
  CVeskCommodity* reg = session.Add(eMarketREG, "7777");
  composite.SetCommodityID(reg->GetCommodityID());
  EXPECT_EQ(TendencyRowNames(composite)[4], "券商");

  composite.SetCommodityID(warrant->GetCommodityID());
  EXPECT_EQ(TendencyRowNames(composite),
            (TendencyNames{"分時", "價量", "分時*", "權證*", "資券", "K線 ", "類股", "大盤", "領先", "分時+"}));
  CVeskCommodity* otcWarrant = session.Add(eMarketOTC, "70001P");
  otcWarrant->SetProperty(eCPStockType, LONG(9));
  composite.SetCommodityID(otcWarrant->GetCommodityID());
  EXPECT_EQ(TendencyRowNames(composite)[3], "權證*");

  EXPECT_FALSE(composite.SetCommodityID(0x7FFF0001u)) << "an unknown commodity changes nothing";
  EXPECT_EQ(TendencyRowNames(composite)[3], "權證*");
}

TEST_F(TendencyComposite, WithoutStockAnalysisAStockHasThirteenTabs) {
  VeskConfig::CGlobalSetting::Instance().EnableStockAnalysis(FALSE);
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  const TendencyNames names = TendencyRowNames(composite);
  EXPECT_EQ(names.size(), 13u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "分析"), 0);
}

TEST_F(TendencyComposite, TheLastTabNameIsFollowedAcrossMarkets) {
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  composite.SetCurTabSelect(5);
  ASSERT_EQ(composite.GetTabLastSelName().str(), "K線 ");

  CVeskCommodity* international = session.Add(eMarketINT, "DJI");
  CVeskCommodity* stockFuture = session.Add(eMarketTFS, "CDF");
  composite.SetCommodityID(international->GetCommodityID());
  EXPECT_EQ(composite.GetTabSelectIndex(), 1);
  EXPECT_EQ(composite.GetTabCurSel(), 1);
  composite.SetCommodityID(stockFuture->GetCommodityID());
  EXPECT_EQ(composite.GetTabSelectIndex(), 0) << "no such tab: the first one";
  EXPECT_EQ(composite.GetTabLastSelName().str(), "K線 ") << "the name stays";
  composite.SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(composite.GetTabSelectIndex(), 5);

  composite.SetCurTabSelect(99);
  EXPECT_EQ(composite.GetTabSelectIndex(), 0) << "an index outside the row selects tab 0";
  EXPECT_EQ(composite.GetTabLastSelName().str(), "K線 ");
}

TEST_F(TendencyComposite, OneChildFromTheSelectedTabsClass) {
  CKorvixCompositeTendencyAnalysis composite;
  ASSERT_TRUE(composite.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &host, 70));
  ASSERT_TRUE(composite.SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(composite.GetChild(), nullptr) << "held back until the host selects a tab";
  composite.SetCurTabSelect(0);
  ASSERT_NE(composite.GetChild(), nullptr);
  EXPECT_TRUE(composite.CheckScreenDataCtrl("CKorvixCompositeTimePrice"));
  EXPECT_FALSE(composite.CheckScreenDataCtrl("CKorvixPVDisplay"));
  EXPECT_EQ(composite.GetChild()->GetDlgCtrlID(), 0);
  EXPECT_EQ(composite.GetChild()->GetCommodityID(), stock->GetCommodityID());
  CRect child;
  composite.GetChild()->GetWindowRect(&child);
  CRect row;
  composite.GetTabRow().GetWindowRect(&row);
  EXPECT_EQ(child.bottom, row.top) << "the child sits above the tab row";
  EXPECT_EQ(child.Width(), 500);
  EXPECT_EQ(row.Width(), 500 - 28) << "the menu button takes the left end";

  const HWND first = composite.GetChild()->GetSafeHwnd();
  composite.SetCommodityID(otcStock->GetCommodityID());
  EXPECT_EQ(composite.GetChild()->GetSafeHwnd(), first) << "the same identifier keeps the child";
  EXPECT_EQ(composite.GetChild()->GetCommodityID(), otcStock->GetCommodityID());

  composite.SetCurTabSelect(11);  // "相關"
  ASSERT_NE(composite.GetChild(), nullptr);
  EXPECT_TRUE(composite.CheckScreenDataCtrl("CKorvixLinkGroupInfo"));
  EXPECT_EQ(composite.GetChild()->GetDlgCtrlID(), -13);
  EXPECT_FALSE(::IsWindow(first)) << "the previous child is destroyed";
  EXPECT_EQ(TendencyChildCount(composite), 3);

  composite.SetCurTabSelect(1);
  EXPECT_TRUE(composite.CheckScreenDataCtrl("CKorvixPVDisplay"));
  EXPECT_EQ(composite.GetTAPageNum(), 30);
  EXPECT_EQ(composite.GetTACurPeriod(), 7);
}

TEST_F(TendencyComposite, OperationsOfAnotherChildGiveTheirDefaults) {
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  composite.SetCurTabSelect(1);
  ASSERT_TRUE(composite.CheckScreenDataCtrl("CKorvixPVDisplay"));
  OrderType::SCommodityLinkGroupData data;
  EXPECT_EQ(composite.GetCommodityLinkGroupData(data), 0);
  composite.SetTAPageNum(12);
  composite.SetTACurPeriod(3);
  EXPECT_EQ(composite.GetTAPageNum(), 30);
  EXPECT_EQ(composite.GetTACurPeriod(), 7);
  EXPECT_EQ(composite.SetREGNeedRegisterd(), 0);
  EXPECT_FALSE(composite.PaserEscKey());
  composite.PaserUserKey(5);
  composite.DeleteFocus();
  composite.LoadDefaultFields();
  composite.ExportData("CKorvixTAKLine");
  EXPECT_TRUE(composite.CheckScreenDataCtrl("CKorvixPVDisplay")) << "nothing of that changed the child";
}

// The "K線 " tab: a technical-analysis window in K-line mode whose period box follows the window,
// with the page size, the period and the pressure/support mode kept in section "F7".
TEST_F(TendencyComposite, TheKLineTabKeepsItsPeriodAndPageSizeInTheUserSettings) {
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.ResetToStart();
  {
    CKorvixCompositeTendencyAnalysis composite;
    Make(composite);
    composite.SetCommodityID(stock->GetCommodityID());
    composite.SetCurTabSelect(5);
    ASSERT_TRUE(composite.CheckScreenDataCtrl("CKorvixTAKLine"));
    auto* kline = dynamic_cast<CKorvixTAKLine*>(composite.GetChild());
    ASSERT_NE(kline, nullptr);
    EXPECT_EQ(kline->GetTAWindow().GetCommodityID(), stock->GetCommodityID());
    // Without stored settings: 30 bars a page, period 7, the pressure/support mode off.
    EXPECT_EQ(composite.GetTAPageNum(), 30);
    EXPECT_EQ(composite.GetTACurPeriod(), 7);
    EXPECT_EQ(kline->GetTAWindow().GetIsPressureSupportPriceMode(), 0);
    int shown = -1;
    kline->GetPeriodBox().GetCurSelect(shown);
    EXPECT_EQ(shown, 7);
    composite.SetTACurPeriod(3);
    composite.SetTAPageNum(45);
    EXPECT_EQ(composite.GetTACurPeriod(), 3);
    kline->GetPeriodBox().GetCurSelect(shown);
    EXPECT_EQ(shown, 3);
    // A command the window does not know leaves the box as it was.
    composite.ChangeKLinePeriod(20);
    kline->GetPeriodBox().GetCurSelect(shown);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(composite.GetTACurPeriod(), 3);
    // The menu's fifth period: the window and the box move together.
    composite.ChangeKLinePeriod(4);
    kline->GetPeriodBox().GetCurSelect(shown);
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(composite.GetTACurPeriod(), 4);
    composite.SetTACurPeriod(3);
  }
  EXPECT_EQ(settings.GetInt("TAPeriod", -1, "F7"), 3);
  EXPECT_EQ(settings.GetInt("TAPageNum", -1, "F7"), 45);
  EXPECT_EQ(settings.GetInt("TAPressureSupportPriceMode", -1, "F7"), 0);
  CKorvixCompositeTendencyAnalysis again;
  Make(again);
  again.SetCommodityID(stock->GetCommodityID());
  again.SetCurTabSelect(5);
  EXPECT_EQ(again.GetTACurPeriod(), 3) << "read back at creation";
  EXPECT_EQ(again.GetTAPageNum(), 45);
  settings.ResetToStart();
}

// Over the K-line tab's period field the mouse lights the period box and never reaches the chart;
// elsewhere the chart takes the move, in the K-line display's own coordinates.
TEST_F(TendencyComposite, TheKLinesPeriodFieldTakesTheMouseFromTheChart) {
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  composite.SetCurTabSelect(5);
  auto* kline = dynamic_cast<CKorvixTAKLine*>(composite.GetChild());
  ASSERT_NE(kline, nullptr);
  Platform::AdvanceClockAndPump(clock, 100);
  CRect field = kline->GetTAWindow().GetPeroidComboxRect();
  ASSERT_FALSE(field.IsRectEmpty());
  kline->GetTAWindow().ClientToScreen(&field);
  const CPoint before = kline->GetTAWindow().GetLastMousePoint();
  MSG move{};
  move.hwnd = kline->GetTAWindow().GetSafeHwnd();
  move.message = WM_MOUSEMOVE;

  ::SetCursorPos(field.CenterPoint().x, field.CenterPoint().y);
  EXPECT_TRUE(kline->PreTranslateMessage(&move)) << "consumed over the field";
  EXPECT_TRUE(kline->GetPeriodBox().IsHovered());
  EXPECT_EQ(kline->GetTAWindow().GetLastMousePoint(), before) << "the chart's query line stays";

  Platform::AdvanceClockAndPump(clock, 100);
  const CPoint outside(field.CenterPoint().x, field.bottom + 40);
  ::SetCursorPos(outside.x, outside.y);
  EXPECT_FALSE(kline->PreTranslateMessage(&move)) << "outside the field the move takes its course";
  EXPECT_FALSE(kline->GetPeriodBox().IsHovered());
  CPoint local = outside;
  kline->ScreenToClient(&local);
  EXPECT_EQ(kline->GetTAWindow().GetLastMousePoint(), local);
}

// The menu button opens the list of the row's names upward, standing on the button; a child's
// request to show another commodity goes up to the host with lParam 0.
// The menu button at the left end of the tab row is drawn there: its frame in the tab row's button
// edge colour runs round the 28 pixels left of the row.
TEST_F(TendencyComposite, TheMenuButtonIsDrawnAtTheLeftOfTheTabRow) {
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  const int h = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallUnitHeight());
  const COLORREF edge = composite.GetTabRow().GetBtnEdgeColor();
  Platform::ResetRecording(composite.GetSafeHwnd());
  composite.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(composite.GetSafeHwnd());
  const auto has = [&](POINT from, POINT to) {
    return std::any_of(drawn.lines.begin(), drawn.lines.end(), [&](const Platform::RecordedLine& line) {
      return line.color == edge && line.from.x == from.x && line.from.y == from.y && line.to.x == to.x &&
             line.to.y == to.y;
    });
  };
  EXPECT_TRUE(has({0, 300 - h}, {28, 300 - h})) << "top edge";
  EXPECT_TRUE(has({0, 300 - h}, {0, 300})) << "left edge";
  EXPECT_TRUE(has({28, 300 - h}, {28, 300})) << "right edge";
  composite.DestroyWindow();
}

TEST_F(TendencyComposite, TheMenuButtonOpensTheListAboveItAndAChildsCommodityRequestGoesUp) {
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(-52), 0), 1);
  EXPECT_EQ(composite.GetDropDown(), nullptr) << "another button opens nothing";
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixCompositeTendencyAnalysis::kMenuButtonId), 0), 1);
  ASSERT_NE(composite.GetDropDown(), nullptr);
  EXPECT_EQ(composite.GetDropDownNames().size(), 14u);
  CRect button, list;
  composite.GetDlgItem(CKorvixCompositeTendencyAnalysis::kMenuButtonId)->GetWindowRect(&button);
  composite.GetDropDown()->GetWindowRect(&list);
  EXPECT_EQ(list.bottom, button.top) << "it opens upward";
  EXPECT_EQ(list.left, button.right - 50);
  EXPECT_EQ(list.Width(), 100);

  DataCtrlTest::NoticeHostWnd panel("panel", 500, 300, [](UINT message) { return message == WM_VESK_CHANGE_COMMODITY_ID; });
  ASSERT_TRUE(panel.Make());
  composite.SetParent(&panel);
  EXPECT_EQ(composite.SendMessage(WM_VESK_CHANGE_COMMODITY_ID, otcStock->GetCommodityID(), 7), 1);
  EXPECT_EQ(panel.Take(WM_VESK_CHANGE_COMMODITY_ID),
            (std::vector<DataCtrlTest::SNotice>{{WM_VESK_CHANGE_COMMODITY_ID, static_cast<int>(otcStock->GetCommodityID()), 0}}));
  composite.DestroyWindow();
  panel.DestroyWindow();
}

TEST_F(TendencyComposite, TheHostReordersButNeverChangesATypesTabs) {
  using T = CKorvixCompositeTendencyAnalysis;
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  const TendencyNames original{"分時", "價量", "分時*", "K線 "};
  const std::vector<TendencyNames> refused = {
      {"K線 ", "分時", "價量"},
      {"K線 ", "分時", "價量", "分時*", "新聞"},
      {"K線", "分時", "價量", "分時*"},
  };
  for (const TendencyNames& names : refused) {
    composite.SetUserTabName(T::ENTAB_OTHER, TendencyDeque(names));
    std::deque<CString> kept;
    ASSERT_TRUE(composite.GetUserTabDQ(T::ENTAB_OTHER, kept));
    EXPECT_EQ(kept, TendencyDeque(original));
  }
  composite.SetUserTabName(T::ENTAB_OTHER, TendencyDeque({"K線 ", "分時", "價量", "分時*"}));
  CVeskCommodity* future = session.Add(eMarketFUT, "TXF");
  composite.SetCommodityID(future->GetCommodityID());
  EXPECT_EQ(TendencyRowNames(composite), (TendencyNames{"K線 ", "分時", "價量", "分時*"}));
  composite.SetCurTabSelect(1);
  EXPECT_TRUE(composite.CheckScreenDataCtrl("CKorvixCompositeTimePrice")) << "a tab shows its own display by name";

  std::deque<CString> none{CString("x")};
  EXPECT_FALSE(composite.GetUserTabDQ(static_cast<T::ENTAB_Type>(7), none));
  EXPECT_TRUE(none.empty());
}

TEST_F(TendencyComposite, PassesUpOnlyTheNoticesItsTableNames) {
  CKorvixCompositeTendencyAnalysis composite;
  Make(composite);
  composite.SetCommodityID(stock->GetCommodityID());
  host.notices.clear();
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_TAB_CHANGE, 3, 0), 1);
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_TAB_SWAP, 1, 2), 1);
  EXPECT_EQ(composite.GetTabSelectIndex(), 2) << "a swap makes the second position current";
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_LINKGROUP_CLICK, 2, 4), 1);
  EXPECT_EQ(host.notices, (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_TAB_CHANGE, 3, 0},
                                                                {WM_KORVIX_TAB_SWAP, 1, 2},
                                                                {WM_KORVIX_LINKGROUP_CLICK, 2, 4}}));

  host.notices.clear();
  composite.DoShowDropDownList();
  ASSERT_NE(composite.GetDropDown(), nullptr);
  EXPECT_EQ(composite.GetDropDownNames().size(), 14u);
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_SELECT_CLICK, static_cast<WPARAM>(-1), 6), 1);
  EXPECT_EQ(composite.GetDropDown(), nullptr);
  Platform::PumpUntilIdle();
  EXPECT_EQ(host.Take(WM_KORVIX_TAB_CHANGE), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_TAB_CHANGE, 6, 1}}));

  composite.DoShowDropDownList();
  ASSERT_NE(composite.GetDropDown(), nullptr);
  host.SetFocus();
  MSG click{};
  click.hwnd = host.GetSafeHwnd();
  click.message = WM_LBUTTONDOWN;
  EXPECT_EQ(composite.TransMsgToCtrl(&click), 1);
  EXPECT_EQ(composite.GetDropDown(), nullptr) << "a click outside the list closes it";
  Platform::PumpUntilIdle();
  EXPECT_TRUE(host.notices.empty());
}

}  // namespace
