// The open-interest kind through its numbered panels 6_1_4 (futures) and 6_2_6 (options) over a
// small futures and options market: the group, month and contract lists (a group with an unknown
// first commodity left out, the others still showing their own contracts), choosing through the
// boxes and the menu, saved and requested positions, the export header and the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixDrawCombobox.h"
#include "CKorvixInterestPanel.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixInterestPanels.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

constexpr uint32_t kInterestUnknownId = 0x7FFF000Au;

class InterestPanelKind : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // Futures: a group whose first commodity is unknown, then two groups.
    AddGroup(eMarketFUT, "ZZF", "未知期", {});
    AddGroup(eMarketFUT, "TXF", "台指期", {"TXF07", "TXF08"});
    AddGroup(eMarketFUT, "MXF", "小台指", {"MXF07"});
    // A group of a stock only: no contract texts.
    AddGroup(eMarketFUT, "XXF", "空白期", {}, "2330");
    // Options: the index options of two months and the stock options of one.
    AddOptionGroup("TXO", "台指選", "TSE", {{"TXO17500G6", 202607, 'C', 175005}, {"TXO17500S6", 202607, 'P', 175005},
                                            {"TXO18000H6", 202608, 'C', 180000}});
    AddOptionGroup("CDO", "台積,選", "2330", {{"CDO600G6", 202607, 'C', 6000}});
    SetSaved(eMarketFUT, 0, 0, 0);
    SetSaved(eMarketTFO, 0, 0, 0);
  }

  struct OptionRow {
    const char* symbol;
    LONG series;
    char callPut;
    LONG strike;  // one decimal
  };
  CVeskCommodity* AddNamed(EMarketType market, const char* symbol, const char* name) {
    const uint32_t id = static_cast<uint32_t>(market) | (++m_interestSerial << 16);
    CVeskCommodity* c = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(market, id, symbol, name, symbol, "", 2, &c)) << symbol;
    return c;
  }
  uint32_t m_interestSerial = 0x3000;
  // A sector group of the market; `extra` goes in first (a commodity of another market).
  void AddGroup(EMarketType market, const char* code, const char* name, std::initializer_list<const char*> symbols,
                const char* extra = nullptr) {
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t position = 0;
    CVeskCommodityGroup* group = groups->AddSectorGroup(code, market, &position, name);
    ASSERT_NE(group, nullptr);
    if (extra) group->Add(Id(extra));
    if (symbols.size() == 0 && !extra) group->Add(kInterestUnknownId);
    for (const char* symbol : symbols) {
      std::string full = std::string(name) + symbol;
      CVeskCommodity* c = AddNamed(market, symbol, full.c_str());
      ASSERT_NE(c, nullptr);
      c->SetProperty(eCPSector, static_cast<LONG>(position));
      group->Add(c->GetCommodityID());
    }
  }
  void AddOptionGroup(const char* code, const char* name, const char* underlying, std::initializer_list<OptionRow> rows) {
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t position = 0;
    CVeskCommodityGroup* group = groups->AddSectorGroup(code, eMarketTFO, &position, name);
    ASSERT_NE(group, nullptr);
    for (const OptionRow& row : rows) {
      CVeskCommodity* c = AddNamed(eMarketTFO, row.symbol, row.symbol);
      ASSERT_NE(c, nullptr);
      c->SetProperty(eCPSector, static_cast<LONG>(position));
      c->SetProperty(eCPContractSerise, row.series);
      c->SetProperty(eCPContractDate, std::to_string(row.series).c_str());
      c->SetProperty(eCPCallPut, static_cast<LONG>(row.callPut));
      c->SetProperty(eCPStrikePrice, row.strike);
      c->SetProperty(eCPStrikePriceDot, static_cast<LONG>(1));
      c->SetProperty(eCPUnderlyingSymbol, underlying);
      group->Add(c->GetCommodityID());
    }
  }
  static void SetSaved(EMarketType market, int group, int month, int item) {
    VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
    const char* section = market == eMarketTFO ? "F6_OptionInterestIndex" : "F6_FutuInterestIndex";
    settings.SetInt(group, "Interest_SectorSel", section);
    settings.SetInt(month, "MonthCurSel", section);
    settings.SetInt(item, "Interest_Stock", section);
  }
  CKorvixInterestPanel* OpenFutures() { return OpenAs<CKorvixInterestPanel>(CKorvix_6_1_4_Panel::kPanelId); }
  CKorvixInterestPanel* OpenOptions() { return OpenAs<CKorvixInterestPanel>(CKorvix_6_2_6_Panel::kPanelId); }
  std::vector<uint32_t> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<uint32_t> ids;
    for (const char* s : symbols) ids.push_back(Id(s));
    return ids;
  }
  static std::vector<uint32_t> Items(CKorvixInterestPanel* panel) {
    return std::vector<uint32_t>(panel->GetItemIds().begin(), panel->GetItemIds().end());
  }
  // The "切換商品" entries' states as the context menu shows them; `choose` is answered.
  struct InterestMenuItem {
    UINT id;
    UINT state;
  };
  std::vector<InterestMenuItem> SwitchItems(CWnd* clicked, UINT choose = 0, bool* grayed = nullptr) {
    std::vector<InterestMenuItem> items;
    Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
      CMenu* menu = CMenu::FromHandle(tracking.Menu());
      for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        if (text != "切換商品") continue;
        if (grayed) *grayed = (menu->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0;
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i)))
          for (UINT j = 0; j < sub->GetMenuItemCount(); ++j)
            items.push_back({sub->GetMenuItemID(static_cast<int>(j)), sub->GetMenuState(j, MF_BYPOSITION)});
      }
      return choose;
    });
    MSG msg{clicked->GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20), 0, {0, 0}};
    Shown()->PreTranslateMessage(&msg);
    Platform::PumpUntilIdle();
    Platform::SetMenuChooser(nullptr);
    return items;
  }
};

TEST_F(InterestPanelKind, FuturesListTheGroupsWithKnownContractsAndEachPositionShowsItsOwnGroup) {
  for (PanelId id : {CKorvix_6_1_4_Panel::kPanelId, CKorvix_6_2_6_Panel::kPanelId})
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(id)) << id;
  auto* panel = OpenFutures();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarketType(), 10);
  // The group with the unknown first commodity is left out; the stock-only group stays.
  ASSERT_EQ(panel->GetGroupNames(), (std::deque<CString>{"台指期", "小台指", "空白期"}));
  // Position 0 stands for sector group 1: its contracts, not the left-out group's.
  EXPECT_EQ(Items(panel), Ids({"TXF07", "TXF08"}));
  EXPECT_EQ(panel->GetItemNames().front(), CString("TXF07   台指期TXF07"));
  EXPECT_EQ(panel->GetItemLongNames().front(), panel->GetItemNames().front());
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXF07"));
  EXPECT_EQ(panel->GetReport().GetCommodity(), Id("TXF07"));
  EXPECT_EQ(panel->GetInputText(), CString("TXF07"));
  // No month box for futures.
  EXPECT_EQ(panel->GetInfoBar().GetComboxPointer(CKorvixInterestPanel::kMonthBoxId), nullptr);
  EXPECT_NE(panel->GetInfoBar().GetComboxPointer(CKorvixInterestPanel::kItemBoxId), nullptr);

  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, 1);
  EXPECT_EQ(Items(panel), Ids({"MXF07"}));
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("MXF07"));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, 0);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kItemBoxId, 1);
  EXPECT_EQ(panel->GetItemPosition(), 1);
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXF08"));
  EXPECT_EQ(panel->BuildExportHeader(), CString("商品：台指期TXF08  (TXF08 )"));
  CVeskSerializableMap map;
  panel->SavePanelState(&map);
  EXPECT_STREQ(map.QueryString("CommoditySymbol"), "TXF08");
  EXPECT_EQ(static_cast<uint32_t>(map.QueryInteger("CommodityID", -1)), Id("TXF08"));

  // An empty contract list: nothing shown and nothing read past the list.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, 2);
  EXPECT_TRUE(panel->GetItemIds().empty());
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXF08"));
  EXPECT_EQ(panel->GetReport().GetItemCount(), 0);
  CVeskSerializableMap empty;
  panel->SavePanelState(&empty);
  EXPECT_FALSE(empty.IsExist("CommoditySymbol"));
  EXPECT_EQ(empty.QueryInteger("CommodityID", 0), -1);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kItemBoxId, 0);
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXF08"));
}

TEST_F(InterestPanelKind, OptionsRebuildMonthsAndContractsOnEachChoice) {
  auto* panel = OpenOptions();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarketType(), 11);
  ASSERT_EQ(panel->GetGroupNames(), (std::deque<CString>{"台指選 (TXO)", "台積,選 (CDO)"}));
  EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202607", "202608"}));
  EXPECT_EQ(Items(panel), Ids({"TXO17500G6", "TXO17500S6"}));
  EXPECT_EQ(panel->GetItemNames(), (std::deque<CString>{"買權17500.5", "賣權17500.5"}));
  EXPECT_EQ(panel->GetItemLongNames().front(), CString("台指選 202607 買權17500.5"));

  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kItemBoxId, 1);
  ASSERT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXO17500S6"));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kMonthBoxId, 1);
  EXPECT_EQ(panel->GetMonthPosition(), 1);
  EXPECT_EQ(Items(panel), Ids({"TXO18000H6"}));
  EXPECT_EQ(panel->GetItemPosition(), 0);
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXO18000H6"));

  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, 1);
  EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202607"}));
  EXPECT_EQ(panel->GetMonthPosition(), 0);
  EXPECT_EQ(panel->GetItemPosition(), 0);
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("CDO600G6"));
  // The export header: the strike unscaled and every comma gone.
  EXPECT_EQ(panel->BuildExportHeader(), CString("商品： 台積選 202607 買權6000 (CDO600G6)"));
  // A month beyond the list is refused.
  EXPECT_EQ(panel->SelectMonth(1), 0);
  EXPECT_EQ(panel->SelectMonth(-1), 0);
}

TEST_F(InterestPanelKind, SavedPositionsRequestedUnderlyingAndTheirFallbacks) {
  // Saved positions that fit are applied and written back when the panel closes.
  SetSaved(eMarketTFO, 0, 1, 0);
  auto* panel = OpenOptions();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXO18000H6"));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, 1);
  Open(CKorvix_6_1_4_Panel::kPanelId);
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  EXPECT_EQ(settings.GetInt("Interest_SectorSel", -5, "F6_OptionInterestIndex"), 1);
  EXPECT_EQ(settings.GetInt("MonthCurSel", -5, "F6_OptionInterestIndex"), 0);

  // Out of range: the panel's own positions, where a requested underlying decides the group; an
  // underlying that names no commodity is ignored.
  struct SRequested {
    const char* underlying;
    int group;
    const char* shown;
  };
  for (const SRequested& row : {SRequested{"2330", 1, "CDO600G6"}, SRequested{"9999", 0, "TXO17500G6"}}) {
    Open(CKorvix_6_1_4_Panel::kPanelId);
    SetSaved(eMarketTFO, 7, 0, 0);
    frame->GetParamMap()->AddString("StockUnderlyingSymbol", row.underlying);
    panel = OpenOptions();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGroupPosition(), row.group) << row.underlying;
    EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id(row.shown)) << row.underlying;
  }
}

TEST_F(InterestPanelKind, TheMenuSwitchesContractsInColumnsOfFifteen) {
  std::vector<const char*> symbols;
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < 31; ++i) names.push_back("BIG" + std::to_string(100 + i));
  // A fifth futures group of 31 contracts, chosen by its saved position.
  CVeskCommodityGroup* group =
      CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("BGF", eMarketFUT, nullptr, "大組期");
  ASSERT_NE(group, nullptr);
  for (const std::string& name : names) group->Add(session.Add(eMarketFUT, name.c_str())->GetCommodityID());
  SetSaved(eMarketFUT, 3, 0, 2);
  auto* panel = OpenFutures();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetItemIds().size(), 31u);
  EXPECT_EQ(panel->GetMenuItem(), 2);

  std::vector<InterestMenuItem> items = SwitchItems(&panel->GetReport());
  ASSERT_EQ(items.size(), 31u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].id, 20100u + i);
    EXPECT_EQ((items[i].state & MF_MENUBARBREAK) != 0, i == 15 || i == 30);
    EXPECT_EQ((items[i].state & MF_CHECKED) != 0, i == 2);
    EXPECT_EQ((items[i].state & MF_DISABLED) != 0, i == 2);
  }
  SwitchItems(panel, 20107);
  EXPECT_EQ(panel->GetItemPosition(), 7);
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("BIG107"));
  items = SwitchItems(panel);
  ASSERT_EQ(items.size(), 31u);
  EXPECT_EQ(items[7].state & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(items[2].state & MF_CHECKED, 0u);

  // An empty contract list: the entry is grayed without a submenu.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, 2);
  bool grayed = false;
  EXPECT_TRUE(SwitchItems(panel, 0, &grayed).empty());
  EXPECT_TRUE(grayed);
  // The chart commands open their panels.
  SwitchItems(panel, 20022);
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 4, 1));
}

// The history report's seven columns in their order, and the controls stacked under the bar: the
// figures 50 pixels high, the report beside its 16-pixel scroll bar.
TEST_F(InterestPanelKind, TheReportsColumnsAndTheControlsPlaces) {
  auto* panel = OpenFutures();
  ASSERT_NE(panel, nullptr);
  CVeskOpenInterestReport& report = panel->GetReport();
  EXPECT_EQ(KorvixTest::ListColumnHeadings(report),
            (std::vector<std::string>{"日期", "收盤價", "漲跌", "成交量", "未平倉量", "未平倉變動", "變動差值"}));
  panel->MoveWindow(0, 0, 640, 400);
  Platform::PumpUntilIdle();
  CRect client;
  panel->GetClientRect(&client);
  auto place = [&](CWnd& control) {
    CRect rect;
    control.GetWindowRect(&rect);
    panel->ScreenToClient(&rect);
    return rect;
  };
  const int w = client.Width(), h = client.Height();
  EXPECT_EQ(place(panel->GetInfoBar()), CRect(0, 0, w, 30));
  EXPECT_EQ(place(panel->GetDisplay()), CRect(0, 30, w, 80));
  EXPECT_EQ(place(report), CRect(0, 80, w - 16, h));
  EXPECT_EQ(place(panel->GetScrollBar()), CRect(w - 16, 80, w, h));
}

TEST_F(InterestPanelKind, KeysTheKindTakesAndTheWheel) {
  auto* panel = OpenOptions();
  ASSERT_NE(panel, nullptr);
  for (int code : {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 23, 25}) EXPECT_EQ(panel->OnPanelKey(code), 1) << code;
  for (int code : {1, 2, 8, 20, 22, 24}) EXPECT_EQ(panel->OnPanelKey(code), 0) << code;
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("TXO17500G6"));
  // '/' opens the boxes one after the other.
  CKorvixInfoBarEx& bar = panel->GetInfoBar();
  for (int box : {1, 2, 3, 1}) {
    SCOPED_TRACE(box);
    EXPECT_EQ(panel->OnPanelKey(16), 1);
    Platform::PumpUntilIdle();
    for (int other : {1, 2, 3})
      EXPECT_EQ(bar.GetComboxPointer(other)->GetIsDlgActive(), other == box ? 1 : 0) << other;
  }
  // The wheel over the report is the scroll bar's.
  MSG wheel{panel->GetReport().GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&wheel));
}

}  // namespace
