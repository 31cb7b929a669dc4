// The quotation list: flash, trend arrows, visible-row triggers, sorting and clicks.
#include <gtest/gtest.h>

#include "CVeskCommodity.h"
#include "CVeskQuotationReport.h"
#include "DataHandlerDouble.h"
#include "HeaderCaption.h"
#include "ItemNotice.h"
#include "SnapshotData.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskModuleMgr.h"
#include "CVeskObjectSingletonPool.h"
#include "VeskCellClick.h"
#include "VeskModuleEvent.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Controls/BasicControls.h"
#include "platform/FrameWnd.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;
using VeskDataGroup::CCommodityWarningData;

constexpr uint32_t kQTrade = 0x20000, kQBid = 0x140000, kQName = 0xFFFF;

class QuoteFrame : public CFrameWnd {
 public:
  std::vector<VeskMessage::SCellClickData> clicks;
  std::vector<std::pair<WPARAM, LPARAM>> drags, events;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_REPORT_BEGIN_DRAG) drags.emplace_back(wParam, lParam);
    if (message == WM_VESK_REPORT_MODULE_EVENT) events.emplace_back(wParam, lParam);
    if (message == WM_VESK_CELL_CLICKED && wParam == 0xFFFD)
      clicks.push_back(*reinterpret_cast<const VeskMessage::SCellClickData*>(lParam));
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class QuotationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    for (int i = 0; i < 40; ++i) {
      CVeskCommodity* c = session.Add(eMarketTSE, std::to_string(1101 + i).c_str());
      auto* pv = static_cast<CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
      pv->TradePrice = 1000 + (i * 37) % 41;  // distinct prices in no particular order
      pv->BidPrice = 900;
      ids.push_back(c->GetCommodityID());
    }
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "quotes", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 400)));
    ASSERT_TRUE(report.Create(CRect(0, 0, 600, 200), &frame, 9));
    font.CreatePointFont(100, "Sans");
    report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
    report.SetTotalColumns({kQName, kQTrade, kQBid});
    report.SetColumns({kQName}, {kQTrade, kQBid});
    report.SetCommodityGroup(ids, TRUE);
    Platform::PumpUntilIdle();
    ASSERT_GT(report.GetCountPerPage(), 2);
    ASSERT_LT(report.GetCountPerPage(), 30);
  }
  void TearDown() override {
    report.DestroyWindow();
    frame.DestroyWindow();
    session.Stop();
  }
  CCommonPriceVolumeData* PV(unsigned id) {
    return static_cast<CCommonPriceVolumeData*>(VeskDataLib::QueryCommodity(id)->CreateData(VeskDataGroup::eCommonPriceVolumeData));
  }
  void Trigger(unsigned id, int group, uint32_t mask) {
    VeskDataLib::QueryCommodity(id)->CreateData(static_cast<VeskDataGroup::EDataGroupType>(group))->SetUpdateMask(mask);
    VeskDataLib::NotifyCommodityUpdated(id, static_cast<BYTE>(group), mask);
    Platform::PumpUntilIdle();
  }
  void Trend(unsigned id, int32_t trend) {
    auto* w = static_cast<CCommodityWarningData*>(VeskDataLib::QueryCommodity(id)->CreateData(VeskDataGroup::eCommodityWarningData));
    w->InstantPriceTrend = trend;
    Trigger(id, VeskDataGroup::eCommodityWarningData, 1u << 3);
  }
  std::string Caption(int column) { return HeaderCaption(report.GetVeskHeader(), column); }

  Platform::VirtualClock clock{1700000000000};
  CDataLibSession session;
  std::vector<unsigned> ids;
  QuoteFrame frame;
  CVeskQuotationReport report;
  CFont font;
};

TEST_F(QuotationFixture, FlashLastsOneSecondFromTheFirstUpdate) {
  const unsigned id = ids[1];
  Trigger(id, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_TRUE(report.IsFlashing(id));
  Platform::AdvanceClockAndPump(clock, 600);
  Trigger(id, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);  // inside the second: no longer flash
  Platform::AdvanceClockAndPump(clock, 399);
  EXPECT_TRUE(report.IsFlashing(id));
  Platform::AdvanceClockAndPump(clock, 520);  // 1519 ms after the first update, past the 1500 ms tick
  EXPECT_FALSE(report.IsFlashing(id));
  Platform::AdvanceClockAndPump(clock, 1500);
  EXPECT_FALSE(report.IsFlashing(id));

  report.EnableUpdateHint(FALSE);
  Trigger(ids[2], VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_FALSE(report.IsFlashing(ids[2]));
}

TEST_F(QuotationFixture, TriggersOutsideTheVisibleRowsChangeNothing) {
  const unsigned hidden = ids[35], shown = ids[0];
  auto* w = static_cast<CCommodityWarningData*>(VeskDataLib::QueryCommodity(hidden)->CreateData(VeskDataGroup::eCommodityWarningData));
  w->InstantPriceTrend = 2;
  Trigger(hidden, VeskDataGroup::eCommodityWarningData, 1u << 3);
  Trigger(hidden, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_EQ(report.GetTrendMark(hidden), 0);
  EXPECT_FALSE(report.IsFlashing(hidden));

  // A visible row gets its mark, and the bid cell shows the up arrow.
  Trend(shown, 2);
  EXPECT_EQ(report.GetTrendMark(shown), 2);
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(0, 2, cell);
  EXPECT_EQ(cell.nArrowKind, 1);
  Trend(shown, 1);  // an existing mark is left as it is
  EXPECT_EQ(report.GetTrendMark(shown), 2);
  // With the hint off a bid change keeps the arrow; with it on, a set bid removes it.
  report.EnableUpdateHint(FALSE);
  Trigger(shown, VeskDataGroup::eCommonPriceVolumeData, 1u << 20);
  EXPECT_EQ(report.GetTrendMark(shown), 2);
  report.EnableUpdateHint(TRUE);
  Trigger(shown, VeskDataGroup::eCommonPriceVolumeData, 1u << 20);
  EXPECT_EQ(report.GetTrendMark(shown), 0);
  Trend(shown, 1);
  EXPECT_EQ(report.GetTrendMark(shown), 1);
  Trend(shown, 0);
  EXPECT_EQ(report.GetTrendMark(shown), 0);
}

TEST_F(QuotationFixture, SortingSignsOrdersAndReturns) {
  const std::string tradeCaption = Caption(1);
  report.SortListdata(kQTrade, CVeskAdvListCtrl::eSortNext);  // not allowed: nothing but the sign removal
  EXPECT_EQ(report.GetCommodityGroup(), ids);
  EXPECT_EQ(report.GetSortedType(), 0);

  report.SetAllowSort(TRUE);
  report.SortListdata(kQTrade, CVeskAdvListCtrl::eSortNext);
  EXPECT_EQ(report.GetSortedType(), 1);
  EXPECT_EQ(Caption(1), "▲" + tradeCaption);
  const auto& sorted = report.GetCommodityGroup();
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(PV(sorted[i - 1])->TradePrice, PV(sorted[i])->TradePrice);
  report.SortListdata(kQTrade, CVeskAdvListCtrl::eSortNext);
  EXPECT_EQ(Caption(1), "▼" + tradeCaption);
  EXPECT_GE(PV(report.GetCommodityGroup()[0])->TradePrice, PV(report.GetCommodityGroup()[1])->TradePrice);

  // The re-sort timer follows the prices every five seconds.
  PV(report.GetCommodityGroup().back())->TradePrice = 99999;
  Platform::AdvanceClockAndPump(clock, 5000);
  EXPECT_EQ(PV(report.GetCommodityGroup()[0])->TradePrice, 99999);

  // Esc goes back to the load order and takes the sign away.
  report.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(report.GetCommodityGroup(), ids);
  EXPECT_EQ(report.GetSortedField(), static_cast<uint32_t>(-1));
  EXPECT_EQ(Caption(1), tradeCaption);

  // After the one-time sort, the load order is the once-sorted one.
  report.SetSortOnceListdataWhenFirstIn(kQTrade, 2);
  Platform::AdvanceClockAndPump(clock, 1000);
  std::vector<unsigned> once = report.GetCommodityGroup();
  EXPECT_NE(once, ids);
  EXPECT_EQ(PV(once[0])->TradePrice, 99999);
  report.SortListdata(kQTrade, CVeskAdvListCtrl::eSortAscending);
  report.SortListdata(kQTrade, CVeskAdvListCtrl::eSortNext);
  report.SortListdata(kQTrade, CVeskAdvListCtrl::eSortNext);  // state 0: back to the load order
  EXPECT_EQ(report.GetCommodityGroup(), once);
}

TEST_F(QuotationFixture, DragsAndModuleEventsGoToTheParent) {
  NMLISTVIEW drag{};
  drag.hdr.hwndFrom = report.GetSafeHwnd();
  drag.hdr.idFrom = 9;
  drag.hdr.code = LVN_BEGINDRAG;
  drag.iItem = 3;
  frame.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&drag));
  ASSERT_EQ(frame.drags.size(), 1u);
  EXPECT_EQ(frame.drags[0], (std::pair<WPARAM, LPARAM>(3, static_cast<LPARAM>(ids[3]))));
  drag.iItem = 40;  // below the last row: no drag
  frame.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&drag));
  EXPECT_EQ(frame.drags.size(), 1u);

  // A commodity event is passed on and its commodity is the one shown again when the report returns.
  VeskMessage::SModuleEventData event;
  event.nEventKind = VeskMessage::SModuleEventData::eKindCommodity;
  event.value = ids[25];
  EXPECT_EQ(report.SendMessage(WM_VESK_RECV_MODULE_EVENT, 0xFFFF, reinterpret_cast<LPARAM>(&event)), 1);
  ASSERT_EQ(frame.events.size(), 1u);
  EXPECT_EQ(frame.events[0].second, reinterpret_cast<LPARAM>(&event));
  report.BeginUseData();
  const int top = report.GetTopIndex();
  EXPECT_LE(top, 25);
  EXPECT_GT(top + report.GetCountPerPage(), 25);
}

TEST_F(QuotationFixture, ClicksReportTheCommodityAndPriceSide) {
  report.SetRelatedGroupID(7);
  NMITEMACTIVATE click = ItemNotice(report.GetSafeHwnd(), 9, NM_CLICK, 3, 2);
  frame.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&click));
  ASSERT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(frame.clicks[0].nKind, 1);
  EXPECT_EQ(static_cast<unsigned>(frame.clicks[0].nValue), ids[3]);
  EXPECT_EQ(frame.clicks[0].nPriceFlag, 20);
  EXPECT_EQ(frame.clicks[0].group.nPosition, 7);
  click.iItem = 99;  // no such row
  frame.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(frame.clicks.size(), 1u);
}

TEST_F(QuotationFixture, FloatingColumnsScrollSideways) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 210, 600, 226), &frame, 21));
  report.BindHScroll(&bar);
  const int unit = report.GetCurFontWidth();
  const int fixedWidth = report.GetFieldWidthUnit(kQName) * unit;
  const int tradeWidth = report.GetFieldWidthUnit(kQTrade) * unit;
  // Room for the fixed column and the last floating one only: one column scrolls out at most.
  EXPECT_EQ(report.CalcFitScrollSize(fixedWidth + report.GetFieldWidthUnit(kQBid) * unit + 1), 2);
  EXPECT_EQ(report.CalcFitScrollSize(fixedWidth), 2);
  EXPECT_EQ(report.CalcFitScrollSize(fixedWidth + tradeWidth * 4), 0);
  report.SetScrollSize(fixedWidth + report.GetFieldWidthUnit(kQBid) * unit + 1);
  report.RightScroll(5);
  EXPECT_EQ(report.GetFirstFloatShown(), 1);
  EXPECT_EQ(report.GetColumnCount(), 2);
  EXPECT_EQ(report.GetFieldType(1), kQBid);
  _FIELDINDIRECT cell, bid;
  report.OnGetDisplayInfo(0, 1, cell);
  ASSERT_NE(report.GetFieldsClass(kQBid), nullptr);
  report.GetFieldsClass(kQBid)->GetFieldIndirect(ids[0], &bid);
  EXPECT_EQ(cell.strText, bid.strText);
  const std::string bidCaption = Caption(1);
  report.LeftScroll(3);
  EXPECT_EQ(report.GetFirstFloatShown(), 0);
  EXPECT_EQ(report.GetColumnCount(), 3);
  EXPECT_EQ(report.GetFieldType(1), kQTrade);
  EXPECT_EQ(Caption(2), bidCaption);
  bar.DestroyWindow();
}

TEST_F(QuotationFixture, FuturesSectorsAndAbulaGroups) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  uint32_t plain = 0, major = 0, abula = 0;
  CVeskCommodityGroup* plainGroup = groups->AddSectorGroup("TXFS", eMarketFUT, &plain, "台指期");
  CVeskCommodityGroup* majorGroup = groups->AddSectorGroup("TAIMEXMajorIndex", eMarketFUT, &major, "主要指數");
  CVeskCommodityGroup* abulaGroup = groups->AddSectorGroup("AB", eMarketABULA, &abula, "AB");
  ASSERT_TRUE(plainGroup && majorGroup && abulaGroup);
  struct Contract { const char* symbol; const char* easy; long serial; const char* commId; };
  const Contract contracts[] = {{"TXF12", ".TX12", 202612, "TX"}, {"TXF13", ".TX13", 202701, "TX"},
                                {"TXFN", ".TXN", 0, "TX"},        {"TXFC", ".TXC", 0, "TXF"}};
  std::vector<unsigned> futures;
  uint32_t serial = 500;
  for (const Contract& c : contracts) {
    CVeskCommodity* f = nullptr;
    const uint32_t id = static_cast<uint32_t>(eMarketFUT) | (++serial << 16);
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, id, c.symbol, c.symbol, c.symbol, c.easy, 0, &f));
    f->SetProperty(eCPContractSerise, static_cast<LONG>(c.serial));
    f->SetProperty(eCPCommId, c.commId);
    plainGroup->Add(id);
    majorGroup->Add(id);
    futures.push_back(id);
  }
  report.SetSectorGroup(eMarketFUT, static_cast<int>(plain));
  EXPECT_EQ(report.GetCommodityGroup(), (std::vector<unsigned>{futures[0], futures[3]}));
  EXPECT_EQ(report.GetRelatedGroupID(), static_cast<int>(plain));
  report.SetSectorGroup(eMarketFUT, static_cast<int>(major));
  EXPECT_EQ(report.GetCommodityGroup(), (std::vector<unsigned>{futures[0], futures[1], futures[3]}));

  // Clicks on an ABULA group report nothing.
  abulaGroup->Add(ids[0]);
  abulaGroup->Add(ids[1]);
  report.SetAbulaGroup(static_cast<int>(abula));
  EXPECT_TRUE(report.IsAbulaGroup());
  EXPECT_EQ(report.GetCommodityGroup(), (std::vector<unsigned>{ids[0], ids[1]}));
  NMITEMACTIVATE click = ItemNotice(report.GetSafeHwnd(), 9, NM_CLICK, 0, 1);
  frame.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(frame.clicks.empty());
}

class QuoteApp : public CWinApp {
 public:
  QuoteApp() : CWinApp("QuotationModules") {}
};

// The main window's least answers: its current commodity, and the frame a module opens in.
class QuoteMainWnd : public CWnd {
 public:
  UINT current = 0;
  CFrameWnd* opened = nullptr;
  std::vector<UINT> asked;
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == VeskQueryCurrentCommodityMessage()) {
      asked.push_back(message);
      *reinterpret_cast<UINT*>(lParam) = current;
      return 1;
    }
    if (message == 24586) {
      asked.push_back(message);
      return reinterpret_cast<LRESULT>(opened);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class QuoteModuleFrame : public CFrameWnd {
 public:
  std::vector<uintptr_t> events;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_RECV_MODULE_EVENT && wParam == 0xFFFF)
      events.push_back(reinterpret_cast<const VeskMessage::SModuleEventData*>(lParam)->value);
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(QuotationFixture, ModuleOpensForTheSelectionOrTheMainWindowsCommodity) {
  QuoteApp app;
  QuoteMainWnd main;
  ASSERT_TRUE(main.Make());
  app.m_pMainWnd = &main;
  QuoteModuleFrame& module = *new QuoteModuleFrame;  // deletes itself with its window
  ASSERT_TRUE(module.Create(nullptr, "module", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
  main.opened = &module;
  CVeskModuleMgr* modules = CVeskObjectSingletonPool::Instance().GetVeskModuleMgr();
  ASSERT_TRUE(modules->InsertDummyModuleInfo(3902, "m", nullptr));
  // No selection and no current commodity: the request ends at the question.
  report.SendCreateModuleMessage(3902);
  EXPECT_EQ(main.asked, std::vector<UINT>{VeskQueryCurrentCommodityMessage()});
  EXPECT_TRUE(module.events.empty());
  main.current = ids[5];
  report.SendCreateModuleMessage(3902);
  EXPECT_EQ(module.events, std::vector<uintptr_t>{ids[5]});
  // A selected row goes without asking.
  main.asked.clear();
  report.SetSelectedItem(2);
  report.SendCreateModuleMessage(3902);
  EXPECT_EQ(main.asked, std::vector<UINT>{24586});
  EXPECT_EQ(module.events.back(), ids[2]);
  modules->FreeModuleInfo();
  app.m_pMainWnd = nullptr;
  module.DestroyWindow();
  main.DestroyWindow();
}

}  // namespace
