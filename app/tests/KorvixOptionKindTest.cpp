// The option quote kind through its numbered panels 6_2_1, 6_2_2, 6_4_1 and 6_2_3 over a small
// options market: products and months per panel, the buttons between index and stock options,
// the stock-option quick entry, the call/put marks and their charts, requested and saved
// selections, the marked option's trading state, the favourites menu and the switch to futures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOptionMarginExcePanel.h"
#include "CKorvixOptionPanel.h"
#include "CKorvixOptionValuePanel.h"
#include "VeskEditControls.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOptionPanels.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "SnapshotData.h"
#include "TextFitCapture.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskReportMessages.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

class OptionPanelKinds : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // The index options' underlying has related futures; the stock's has none.
    CVeskCommodity* index = VeskDataLib::QueryCommodity(Id("TSE"));
    ASSERT_NE(index, nullptr);
    CVeskCommodity* futures = session.Add(eMarketFUT, "TXF07");
    ASSERT_NE(futures, nullptr);
    index->SetProperty(eCPRelativeFuture, static_cast<LONG>(futures->GetCommodityID()));
    // A product whose first commodity is unknown comes first: every list skips it.
    uint32_t skipped = 0;
    CVeskCommodityGroup* unknown =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("ZZO", eMarketTFO, &skipped, "未知選擇權");
    ASSERT_NE(unknown, nullptr);
    unknown->Add(0x7FFF000Bu);
    AddOptions(eMarketTFO, "TXO", "臺指選擇權", "TSE", "TXO", {"202607", "202608"});
    AddOptions(eMarketTFO, "CDO", "台積電選擇權", "2330", "CDO", {"202607"});
    AddOptions(eMarketTFO, "CEO", "聯電選擇權", "2303", "CEO", {"202607", "202609"});
    AddOptions(eMarketTFO2, "TXO", "臺指選擇權", "TSE", "TXP", {"202607"});
    ClearSelections();
  }
  // A product of two strikes a month, call and put each; symbols begin with `code`.
  void AddOptions(EMarketType market, const char* groupSymbol, const char* name, const char* underlying,
                  const char* code, std::initializer_list<const char*> months) {
    uint32_t position = 0;
    CVeskCommodityGroup* group =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup(groupSymbol, market, &position, name);
    ASSERT_NE(group, nullptr);
    for (const char* month : months) {
      for (long strike : {1000L, 1100L}) {
        for (char side : {'C', 'P'}) {
          const std::string symbol = std::string(code) + std::to_string(strike) + side + std::string(month).substr(4);
          CVeskCommodity* c = session.Add(market, symbol.c_str(), 1);
          ASSERT_NE(c, nullptr);
          c->SetProperty(eCPSector, static_cast<LONG>(position));
          c->SetProperty(eCPContractDate, month);
          c->SetProperty(eCPContractSerise, static_cast<LONG>(std::stol(month)));
          c->SetProperty(eCPStrikePrice, static_cast<LONG>(strike * 10));
          c->SetProperty(eCPStrikePriceDot, static_cast<LONG>(1));
          c->SetProperty(eCPCallPut, static_cast<LONG>(side));
          c->SetProperty(eCPUnderlyingSymbol, underlying);
          group->Add(c->GetCommodityID());
        }
      }
    }
  }
  static void ClearSelections() {
    VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
    for (const char* section : {"F6_OptionIndex", "F6_OptionStock", "F6_OptionValueIndex", "F6_OptionMarginIndex"}) {
      settings.SetInt(-1, "SectorSel", section);
      settings.SetInt(-1, "MonthCurSel", section);
    }
  }
  CKorvixOptionPanel* OpenOption(PanelId id) { return OpenAs<CKorvixOptionPanel>(id); }
  // Returns the menu's items as (text, command, state); `choose` is answered.
  struct OptionMenuItem {
    CString text;
    UINT id;
    UINT state;
    std::vector<UINT> sub;
  };
  std::vector<OptionMenuItem> ContextMenu(UINT choose = 0) {
    std::vector<OptionMenuItem> items;
    Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
      CMenu* menu = CMenu::FromHandle(tracking.Menu());
      for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        OptionMenuItem item;
        menu->GetMenuString(i, item.text, MF_BYPOSITION);
        item.id = menu->GetMenuItemID(static_cast<int>(i));
        item.state = menu->GetMenuState(i, MF_BYPOSITION);
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i)))
          for (UINT j = 0; j < sub->GetMenuItemCount(); ++j) item.sub.push_back(sub->GetMenuItemID(static_cast<int>(j)));
        items.push_back(item);
      }
      return choose;
    });
    Shown()->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(40, 40));
    Platform::PumpUntilIdle();
    Platform::SetMenuChooser(nullptr);
    return items;
  }
  static const OptionMenuItem* Find(const std::vector<OptionMenuItem>& items, const char* text) {
    for (const OptionMenuItem& item : items)
      if (item.text == text) return &item;
    return nullptr;
  }
  // The report's marked pair for a row as the report announces it.
  std::pair<uint32_t, uint32_t> Pair(const char* call, const char* put) const { return {Id(call), Id(put)}; }
};

TEST_F(OptionPanelKinds, EachPanelListsItsProductsAndFillsTheReportOfTheFirstMonth) {
  for (PanelId id : {CKorvix_6_2_1_Panel::kPanelId, CKorvix_6_2_2_Panel::kPanelId, CKorvix_6_2_3_Panel::kPanelId,
                     CKorvix_6_4_1_Panel::kPanelId})
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(id)) << id;
  auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarketType(), 11);
  ASSERT_EQ(panel->GetProductNames().size(), 1u);
  EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202607", "202608"}));
  EXPECT_EQ(panel->GetReport().GetReport().GetRows().size(), 2u);
  EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id("TSE"));
  EXPECT_NE(panel->GetInfoBar().GetButtonPointer(CKorvixOptionPanel::kIndexButtonId), nullptr);
  CString status;
  EXPECT_EQ(panel->GetInfoBar().GetStringText(CKorvixOptionPanel::kStatusCellId, status), 1);

  panel = OpenOption(CKorvix_6_2_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetIndexOptions(), 0);
  ASSERT_EQ(panel->GetProductNames().size(), 2u);
  EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id("2330"));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionPanel::kProductBoxId, 1);
  EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202607", "202609"}));
  EXPECT_EQ(panel->GetSelectedMonth(), 0);
  EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id("2303"));
  // A month beyond the list is refused.
  EXPECT_EQ(panel->SelectMonth(2), 0);
  EXPECT_EQ(panel->SelectProduct(2), 0);

  // After hours: no option buttons and no status cell; a 500-pixel after-hours price display.
  panel = OpenOption(CKorvix_6_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarketType(), 14);
  EXPECT_EQ(panel->GetInfoBar().GetButtonPointer(CKorvixOptionPanel::kIndexButtonId), nullptr);
  EXPECT_EQ(panel->GetInfoBar().GetButtonPointer(CKorvixOptionPanel::kStockButtonId), nullptr);
  EXPECT_EQ(panel->GetInfoBar().GetStringText(CKorvixOptionPanel::kStatusCellId, status), 0);
  EXPECT_EQ(panel->GetInfoBar().GetObjectRect(CKorvixOptionPanel::kPriceDisplayId).Width(), 500);
  EXPECT_EQ(panel->GetReport().GetReport().GetRows().size(), 2u);
  // Space: the after-hours index futures.
  EXPECT_EQ(panel->OnPanelKey(2), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 3, 1));
}

TEST_F(OptionPanelKinds, TheButtonsSwitchBetweenIndexAndStockOptionsButNotToThemselves) {
  auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixOptionPanel::kIndexButtonId, 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_6_2_1_Panel::kPanelId);
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixOptionPanel::kStockButtonId, 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_6_2_2_Panel::kPanelId);
  // F6 from elsewhere reopens the panel the button chose.
  PanelId f6 = 0;
  ASSERT_EQ(FunctionKeyGroupCommand(6), 32880);
  PanelCommandTable::Instance().ResolveMenuCommand(FunctionKeyGroupCommand(5), f6);
  ASSERT_TRUE(PanelCommandTable::Instance().ResolveMenuCommand(FunctionKeyGroupCommand(6), f6));
  EXPECT_EQ(f6, CKorvix_6_2_2_Panel::kPanelId);
  Shown()->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixOptionPanel::kIndexButtonId, 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_6_2_1_Panel::kPanelId);
}

TEST_F(OptionPanelKinds, TypedOAndAnUnderlyingChoosesTheStockProduct) {
  auto* panel = OpenOption(CKorvix_6_2_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetSelectedProduct(), 0);
  for (char c : std::string("O2303")) Char(c);
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(panel->GetSelectedProduct(), 1);
  EXPECT_EQ(panel->GetSelectedMonth(), 0);
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  // Four characters, or an option's own symbol: the base view's.
  for (const char* typed : {"O233", "CDO1000C07"}) {
    SCOPED_TRACE(typed);
    panel->ClearInputText();
    for (char c : std::string(typed)) Char(c);
    EXPECT_FALSE(Key(VK_RETURN));
    EXPECT_EQ(panel->GetSelectedProduct(), 1);
    EXPECT_EQ(panel->GetInputText(), CString(typed));
  }
  // In the index-option panel the same text goes to the base view unchanged.
  panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->ClearInputText();
  for (char c : std::string("O2303")) Char(c);
  EXPECT_FALSE(Key(VK_RETURN));
  EXPECT_EQ(panel->GetInputText(), CString("O2303"));
}

TEST_F(OptionPanelKinds, PlusMarksThePutAndMinusTheCallBeforeTheChartOpens) {
  struct Case {
    int key;
    CVeskOptionReport::ECallPutMark mark;
  };
  for (const Case& c : {Case{14, CVeskOptionReport::eMarkPut}, Case{15, CVeskOptionReport::eMarkCall}}) {
    SCOPED_TRACE(c.key);
    auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
    ASSERT_NE(panel, nullptr);
    CKorvixOptionReportCtrl& report = panel->GetReport();
    report.GetReport().SetSelectedItem(1);
    UINT call = 0, put = 0;
    report.GetOptionSelCallPutID(call, put);
    EXPECT_EQ(panel->OnPanelKey(c.key), 1);
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
    const uint32_t expected = c.mark == CVeskOptionReport::eMarkPut ? put : call;
    ASSERT_NE(VeskDataLib::QueryCommodity(expected), nullptr);
    EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), expected);
    // The mark was saved with the selection when the panel closed.
    EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("CPMark", 0, "F6_OptionIndex"), static_cast<int>(c.mark));
  }
  // '[' and ']' switch the marked side; without a mark they do nothing.
  auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  CKorvixOptionReportCtrl& report = panel->GetReport();
  report.SetCallPutMarkMode(CVeskOptionReport::eMarkCall);
  EXPECT_EQ(panel->OnPanelKey(23), 1);
  EXPECT_EQ(report.GetCallPutMarkMode(), CVeskOptionReport::eMarkPut);
  EXPECT_EQ(panel->OnPanelKey(25), 1);
  EXPECT_EQ(report.GetCallPutMarkMode(), CVeskOptionReport::eMarkCall);
  report.SetCallPutMarkMode(CVeskOptionReport::eMarkNone);
  panel->OnPanelKey(23);
  EXPECT_EQ(report.GetCallPutMarkMode(), CVeskOptionReport::eMarkNone);
}

// The marked pair's five levels as the panel lays them out: every level's row holds its texts
// whole, for the levels' font the panel hands the display.
TEST_F(OptionPanelKinds, TheMarkedPairsFiveLevelsFitTheirRows) {
  auto* panel = OpenOption(CKorvix_6_2_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  // the pair of the first strike, as the report marks it
  CVeskCommodity* option = VeskDataLib::QueryCommodity(Id("CDO1000C07"));
  ASSERT_NE(option, nullptr);
  panel->GetFiveLevels().SetOptionSelCallPutID(option->GetCommodityID(), Id("CDO1000P07"));
  panel->GetFiveLevels().SetStartPaint();
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(option);
    passive.RefPrice = 500;
    passive.CeilingPrice = 900;
    passive.FloorPrice = 100;
    Arrive(option, VeskDataGroup::eCommonPassivatePriceVolumeData);
    auto& best = Data<VeskDataGroup::CBest5AskBidPriceVolumeData>(option);
    LONG* bids[5] = {&best.BestBidPrice1, &best.BestBidPrice2, &best.BestBidPrice3, &best.BestBidPrice4,
                     &best.BestBidPrice5};
    LONG* bidVolumes[5] = {&best.BestBidVolume1, &best.BestBidVolume2, &best.BestBidVolume3, &best.BestBidVolume4,
                           &best.BestBidVolume5};
    LONG* asks[5] = {&best.BestAskPrice1, &best.BestAskPrice2, &best.BestAskPrice3, &best.BestAskPrice4,
                     &best.BestAskPrice5};
    LONG* askVolumes[5] = {&best.BestAskVolume1, &best.BestAskVolume2, &best.BestAskVolume3, &best.BestAskVolume4,
                           &best.BestAskVolume5};
    for (int i = 0; i < 5; ++i) {
      *bids[i] = 495 - 5 * i;
      *bidVolumes[i] = 11 + i;
      *asks[i] = 505 + 5 * i;
      *askVolumes[i] = 21 + i;
    }
    Arrive(option, VeskDataGroup::eBest5AskBidPriceVolumeData);
    // the day's low and high on the fifth levels: their markers are drawn
    Data<VeskDataGroup::CCommonPriceVolumeData>(option).LowPrice = 475;
    Data<VeskDataGroup::CCommonPriceVolumeData>(option).HighPrice = 525;
    Arrive(option, VeskDataGroup::eCommonPriceVolumeData);
    const HWND levels = panel->GetFiveLevels().Get5PV(TRUE).GetSafeHwnd();
    ASSERT_TRUE(Platform::PumpUntil([&] {
      Platform::AdvanceClockAndPump(clock, 100);
      const Platform::Recording& drawn = Platform::GetRecording(levels);
      return drawn.FindText("15") != nullptr && drawn.FindText("L") != nullptr;
    })) << "the fifth bid and its day's-low marker are not drawn";
  });
  const std::vector<std::string> cut = TestSupport::TextFitLinesOf(lines, "CKorvix5PVData");
  EXPECT_TRUE(cut.empty()) << cut.size() << " level texts cut, the first: " << (cut.empty() ? "" : cut[0]);
}

TEST_F(OptionPanelKinds, ARequestedUnderlyingAndMonthWinOverTheSavedSelectionAndAreSavedAtOnce) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(0, "SectorSel", "F6_OptionStock");
  settings.SetInt(0, "MonthCurSel", "F6_OptionStock");
  frame->GetParamMap()->AddString("StockUnderlyingSymbol", "2303");
  frame->GetParamMap()->AddString("StockUnderlyingContractSerise", "202609");
  auto* panel = OpenOption(CKorvix_6_2_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetSelectedProduct(), 1);
  EXPECT_EQ(panel->GetSelectedMonth(), 1);
  EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id("2303"));
  EXPECT_EQ(settings.GetInt("SectorSel", -5, "F6_OptionStock"), 1);
  EXPECT_EQ(settings.GetInt("MonthCurSel", -5, "F6_OptionStock"), 1);

  // 6_2_3 keeps its choice where 6_2_1 does; its headings are its own fifteen texts.
  settings.SetInt(0, "SectorSel", "F6_OptionIndex");
  settings.SetInt(1, "MonthCurSel", "F6_OptionIndex");
  panel = OpenOption(CKorvix_6_2_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetSelectedMonth(), 1);
  // Every sector group with a known first commodity, by name and symbol.
  EXPECT_EQ(panel->GetProductNames().size(), 3u);
  EXPECT_EQ(panel->GetProductNames().front(), CString("臺指選擇權 (TXO)"));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionPanel::kMonthBoxId, 0);
  Open(CKorvix_6_2_1_Panel::kPanelId);
  EXPECT_EQ(settings.GetInt("MonthCurSel", -5, "F6_OptionIndex"), 0);
  panel = OpenOption(CKorvix_6_2_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const std::vector<std::string> headings{"套利價差", "合成買進", "瞬量", "成交量", "成交價", "賣價", "買價", "履約價",
                                          "買價",     "賣價",     "成交價", "成交量", "瞬量", "合成賣出", "套利價差"};
  std::vector<std::string> shown = KorvixTest::ListColumnHeadings(panel->GetReport().GetReport());
  ASSERT_GE(shown.size(), headings.size());
  shown.resize(headings.size());
  EXPECT_EQ(shown, headings);
}

// '\' and '/' change the upper display and the strike order; both are kept for every option
// panel of the user and come back with the next one.
TEST_F(OptionPanelKinds, TheUpperDisplayAndTheStrikeOrderAreKeptForTheNextPanel) {
  auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetFiveLevels().GetShowType(), CKorvixOptionCP5PV::eShow5PV);
  const DWORD order = panel->GetReport().GetSortedType();
  EXPECT_EQ(panel->OnPanelKey(24), 1);
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  EXPECT_EQ(panel->GetFiveLevels().GetShowType(), CKorvixOptionCP5PV::eShowChart);
  const DWORD changed = panel->GetReport().GetSortedType();
  ASSERT_NE(changed, order);
  Open(0x10101);
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  EXPECT_EQ(settings.GetInt("ShowType", -1, "F6_Option"), 1);
  EXPECT_EQ(settings.GetInt("SortedType", -1, "F6_Option"), static_cast<int>(changed));
  panel = OpenOption(CKorvix_6_2_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetFiveLevels().GetShowType(), CKorvixOptionCP5PV::eShowChart);
  EXPECT_EQ(panel->GetReport().GetSortedType(), changed);
}

TEST_F(OptionPanelKinds, TheStatusCellFollowsTheMarkedOptionsContractState) {
  auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const auto [call, put] = Pair("TXO1000C07", "TXO1000P07");
  panel->GetReport().SetCallPutMarkMode(CVeskOptionReport::eMarkCall);
  panel->SendMessage(WM_VESK_OPTION_CALLPUT_ID, call, put);
  ASSERT_EQ(panel->GetFocusOptionId(), call);
  // The same pair as the display's again: nothing to do.
  EXPECT_EQ(panel->SendMessage(WM_VESK_OPTION_CALLPUT_ID, call, put), 0);
  EXPECT_EQ(panel->SendMessage(WM_VESK_OPTION_CALLPUT_ID, 0xFFFFFFFFu, static_cast<LPARAM>(0xFFFFFFFFu)), 0);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  struct Case {
    LONG state;
    const char* text;
    uint32_t colour;
  };
  CVeskCommodity* option = VeskDataLib::QueryCommodity(call);
  for (const Case& c : {Case{3, "[ 暫停 ]", 320}, Case{2, "[ 禁刪 ]", 318}, Case{5, "[ 收盤 ]", 318},
                        Case{1, "[ 試撮 ]", 324}, Case{4, "[ 恢復 ]", 324}, Case{0, "", 324}}) {
    SCOPED_TRACE(c.state);
    option->SetProperty(eCPFutureContractState, c.state);
    EXPECT_EQ(panel->SendMessage(WM_VESK_DATA_TRIGGER, call, MakeDataTriggerParam(VeskDataGroup::eCommodityWarningData, 0xFFFFFF)), 1);
    CString text;
    panel->GetInfoBar().GetStringText(CKorvixOptionPanel::kStatusCellId, text);
    EXPECT_EQ(text, CString(c.text));
    if (*c.text) {
      Platform::ClearAllRecordings();
      panel->GetInfoBar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      const Platform::Recording drawn = Platform::GetRecording(panel->GetInfoBar().GetSafeHwnd());
      const Platform::RecordedText* shown = drawn.FindText(c.text);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->color, palette->GetColor(c.colour));
    }
  }
  // Another contract's update changes nothing.
  EXPECT_EQ(panel->SendMessage(WM_VESK_DATA_TRIGGER, put, MakeDataTriggerParam(VeskDataGroup::eCommodityWarningData, 0xFFFFFF)), 0);
}

TEST_F(OptionPanelKinds, TheFavouritesMenuIsGrayedWithoutGroupsAndStopsAtTwenty) {
  auto* panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  std::vector<OptionMenuItem> items = ContextMenu();
  const OptionMenuItem* favourites = Find(items, "加入自選股\t\t\tInsert");
  ASSERT_NE(favourites, nullptr);
  EXPECT_NE(favourites->state & MF_GRAYED, 0u);
  EXPECT_TRUE(favourites->sub.empty());
  const OptionMenuItem* futures = Find(items, "切換至期貨報價");
  ASSERT_NE(futures, nullptr);
  EXPECT_EQ(futures->state & MF_GRAYED, 0u);

  AddFavouritesGroups(22);
  panel->SendMessage(WM_VESK_OPTION_CALLPUT_ID, Id("TXO1000C07"), static_cast<LPARAM>(Id("TXO1000P07")));
  items = ContextMenu();
  favourites = Find(items, "加入自選股\t\t\tInsert");
  ASSERT_NE(favourites, nullptr);
  ASSERT_EQ(favourites->sub.size(), 22u);
  EXPECT_EQ(favourites->sub.front(), 20030u);
  ContextMenu(20050);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選21"), 0u);
  ContextMenu(20049);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);

  // The stock options' underlying has no futures: the entry is grayed and Space does nothing.
  panel = OpenOption(CKorvix_6_2_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  futures = Find(ContextMenu(), "切換至期貨報價");
  ASSERT_NE(futures, nullptr);
  EXPECT_NE(futures->state & MF_GRAYED, 0u);
  EXPECT_EQ(panel->SwitchToFutures(), 0);
  // Index options: Space opens the index futures with the month's contract remembered.
  panel = OpenOption(CKorvix_6_2_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->OnPanelKey(2), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 1, 1));
}

TEST_F(OptionPanelKinds, TheAnalysisKindsUseTheChosenProductsGroupPastASkippedOne) {
  for (PanelId id : {CKorvix_6_2_4_Panel::kPanelId, CKorvix_6_2_5_Panel::kPanelId, CKorvix_6_2_7_Panel::kPanelId}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(id));
    auto* panel = OpenAs<CKorvixOptionAnalysisBase>(id);
    ASSERT_NE(panel, nullptr);
    // Group 0 is left out: product 0 is the second group, and so on.
    ASSERT_EQ(panel->GetProductNames().size(), 3u);
    EXPECT_EQ(panel->GetProductNames()[0], CString("臺指選擇權 (TXO)"));
    EXPECT_EQ(panel->GetProductGroups(), (std::deque<int>{1, 2, 3}));
    panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionAnalysisBase::kProductBoxId, 2);
    EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202607", "202609"}));
    ASSERT_EQ(panel->GetReport().GetReport().GetRows().size(), 2u);
    EXPECT_EQ(panel->GetReport().GetUnderlyingID(), Id("2303"));
    panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionAnalysisBase::kMonthBoxId, 1);
    EXPECT_EQ(panel->GetSelectedMonth(), 1);
    EXPECT_EQ(panel->GetReport().GetReport().GetRows().size(), 2u);
  }
  // Reopened, the margin panel comes back to the saved product and month with its underlying's price.
  auto* margin = OpenAs<CKorvixOptionMarginExcePanel>(CKorvix_6_2_7_Panel::kPanelId);
  ASSERT_NE(margin, nullptr);
  EXPECT_EQ(margin->GetSelectedProduct(), 2);
  EXPECT_EQ(margin->GetSelectedMonth(), 1);
  EXPECT_EQ(margin->GetPriceDisplay().GetCommodityId(), Id("2303"));
}

TEST_F(OptionPanelKinds, TheArbitrageAndAnalysisPanelsGiveTheReportTheirOwnColumns) {
  // (data group, column index) per column, in column order.
  using Fields = std::vector<std::pair<unsigned, unsigned>>;
  struct Case {
    PanelId id;
    Fields fields;
  };
  const Case cases[] = {
      {CKorvix_6_2_3_Panel::kPanelId, {{0, 20}, {0, 21}, {0, 2}, {0, 3}, {0, 5}, {15, 14}, {15, 15}}},
      {CKorvix_6_2_4_Panel::kPanelId,
       {{0, 2}, {15, 1}, {15, 2}, {15, 3}, {15, 4}, {15, 6}, {15, 5}, {15, 7}, {15, 0}}},
      {CKorvix_6_2_5_Panel::kPanelId, {{15, 16}, {15, 0}, {0, 2}, {15, 1}, {15, 2}, {15, 12}, {15, 13}}},
      {CKorvix_6_2_7_Panel::kPanelId, {{0, 2}, {3, 0}, {15, 1}, {15, 10}, {15, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CVeskOptionReport* report = nullptr;
    if (c.id == CKorvix_6_2_3_Panel::kPanelId) {
      if (auto* panel = OpenOption(c.id)) report = &panel->GetReport().GetReport();
    } else if (auto* panel = OpenAs<CKorvixOptionAnalysisBase>(c.id)) {
      report = &panel->GetReport().GetReport();
    }
    ASSERT_NE(report, nullptr);
    Fields shown;
    for (auto field : report->GetTotalColumn())
      shown.emplace_back(static_cast<unsigned>(field) & 0xFFFF, static_cast<unsigned>(field) >> 16);
    EXPECT_EQ(shown, c.fields);
    EXPECT_EQ(report->GetDislMode(), 1);
  }
}

TEST_F(OptionPanelKinds, TheMarginQuantityIsWholeAndRecalculatesOnEveryWay) {
  auto* panel = OpenAs<CKorvixOptionMarginExcePanel>(CKorvix_6_2_7_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  CVeskEdit* edit = panel->GetQuantityEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(panel->GetAppliedQuantity(), 1);
  EXPECT_EQ(edit->GetLimitText(), 3u);
  // The unit switches the box's length, not its text.
  edit->SetWindowText("12");
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionMarginExcePanel::kUnitBoxId, 1);
  EXPECT_EQ(panel->GetSelectedUnit(), 1);
  EXPECT_EQ(edit->GetLimitText(), 10u);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, CString("12"));
  EXPECT_EQ(panel->GetAppliedQuantity(), 12);
  struct Way {
    const char* typed;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int64_t applied;
  };
  // Enter in the box, the Compute button, a drop-down choice; large amounts stay whole and positive.
  for (const Way& way : {Way{"4294967297", WM_KORVIX_INFOBAR_EDIT_KEY, 5, 13, 4294967297LL},
                         Way{"2147483648", WM_KORVIX_INFOBAR_BUTTON, 7, 0, 2147483648LL},
                         Way{"77", WM_KORVIX_INFOBAR_COMBO_SELECT, 2, 0, 77},
                         Way{"0", WM_KORVIX_INFOBAR_BUTTON, 7, 0, 77}, Way{"", WM_KORVIX_INFOBAR_BUTTON, 7, 0, 77}}) {
    SCOPED_TRACE(way.typed);
    edit->SetWindowText(way.typed);
    panel->SendMessage(way.message, way.wParam, way.lParam);
    EXPECT_EQ(panel->GetAppliedQuantity(), way.applied);
  }
  // Another key in the box computes nothing.
  edit->SetWindowText("5");
  panel->SendMessage(WM_KORVIX_INFOBAR_EDIT_KEY, 5, 'A');
  EXPECT_EQ(panel->GetAppliedQuantity(), 77);
  panel->SendMessage(WM_KORVIX_INFOBAR_EDIT_KEY, 5, 13);
  EXPECT_EQ(panel->GetAppliedQuantity(), 5);
  // The unit and the text are kept for the next panel.
  Open(CKorvix_6_2_1_Panel::kPanelId);
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  EXPECT_EQ(settings.GetInt("IndexCurSel", -1, "F6_OptionMarginIndex"), 1);
  EXPECT_EQ(settings.GetString("VolumeMony", "", "F6_OptionMarginIndex"), CString("5"));
}

TEST_F(OptionPanelKinds, TheValueKindsChartsAndItsReselectionOnEveryShow) {
  auto* panel = OpenAs<CKorvixOptionValuePanel>(CKorvix_6_2_5_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const std::vector<OptionMenuItem> items = ContextMenu();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0].text, CString("進入買權Call走勢圖\t\t+"));
  EXPECT_EQ(items[0].id, 20005u);
  EXPECT_EQ(items[1].text, CString("進入賣權Put走勢圖\t\t-"));
  // The report shows another product meanwhile; a show puts the chosen one back.
  panel->GetReport().SetOptionGroupBySectorMonthDate(3, "202609");
  ASSERT_EQ(panel->GetReport().GetUnderlyingID(), Id("2303"));
  panel->SendMessage(WM_SHOWWINDOW, TRUE, 0);
  EXPECT_EQ(panel->GetReport().GetUnderlyingID(), Id("TSE"));
  struct Case {
    UINT command;
    int key;
    CVeskOptionReport::ECallPutMark mark;
  };
  for (const Case& c : {Case{20005, 0, CVeskOptionReport::eMarkCall}, Case{20006, 0, CVeskOptionReport::eMarkPut},
                        Case{0, 14, CVeskOptionReport::eMarkPut}, Case{0, 15, CVeskOptionReport::eMarkCall}}) {
    SCOPED_TRACE(c.command + c.key);
    panel = OpenAs<CKorvixOptionValuePanel>(CKorvix_6_2_5_Panel::kPanelId);
    ASSERT_NE(panel, nullptr);
    panel->GetReport().GetReport().SetSelectedItem(0);
    UINT call = 0, put = 0;
    panel->GetReport().GetOptionSelCallPutID(call, put);
    if (c.command) ContextMenu(c.command);
    else panel->OnPanelKey(c.key);
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
    EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), c.mark == CVeskOptionReport::eMarkCall ? call : put);
  }
}

}  // namespace
