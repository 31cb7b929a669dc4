// The report ticker 11_3_1 and the futures spread panel 11_1_6 in the program's frame: the
// ticker's markets under the page switches, its remembered data types, layouts and settings; the
// spread panel's single sort item, trade-only and the leg strip of the peer's spread order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvix_11_1_6_Panel.h"
#include "CKorvix_11_3_1_Panel.h"
#include "CUserSetting.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRTestLines.h"
#include "PanelViewMessages.h"
#include "platform/Clock.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;

constexpr PanelId kReportPanelTickerQuotePanel = 0x10101;  // 1_1_1

class ReportPanelTicker : public KorvixTest::AccountPanelFixture {
 protected:
  static void Set(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "F11Warn"); }
  static int Get(const char* key) { return VeskConfig::CUserSetting::Instance().GetInt(key, -99, "F11Warn"); }
  static void Switches(bool stock, bool sub, bool futures) {
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    g.EnableOTRPage(stock);
    g.EnableHKOTRPage(sub);
    g.EnableFOOTRPage(futures);
  }
  CKorvix_11_3_1_Panel* OpenTicker() {
    return dynamic_cast<CKorvix_11_3_1_Panel*>(OpenAndSettle(CKorvix_11_3_1_Panel::kPanelId));
  }
  static std::vector<std::string> DropDown(CKorvix_11_3_1_Panel& panel) {
    std::vector<std::string> out;
    for (int index = 0; index < 6; ++index) {
      const int id = panel.TitleBar().GetDropDownSelectedID(3, index);
      if (id < 0) break;
      out.push_back(std::to_string(id));
    }
    return out;
  }
};

TEST_F(ReportPanelTicker, TheStockAndFuturesPagesOfferThreeMarketsAndTheDotCyclesThem) {
  Switches(true, false, true);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(DropDown(*panel), (std::vector<std::string>{"0", "1", "2"}));
  std::vector<std::string> menu;
  for (const PanelMenuItem& item : RightClick()) menu.push_back(item.text);
  EXPECT_NE(std::find(menu.begin(), menu.end(), "現  貨"), menu.end());
  EXPECT_EQ(std::find(menu.begin(), menu.end(), "綜  合"), menu.end());
  EXPECT_EQ(std::find(menu.begin(), menu.end(), "複委託"), menu.end());
  std::vector<int> markets;
  for (int i = 0; i < 3; ++i) {
    panel->OnPanelKey(19);
    markets.push_back(panel->Market());
  }
  EXPECT_EQ(markets, (std::vector<int>{1, 2, 0}));
}

TEST_F(ReportPanelTicker, EachMenuChoicePicksItsMarketOrTheDataTypeOfTheShownMarket) {
  Switches(true, true, true);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* text;
    int market, dataType;  // -1: as before the choice
  };
  const Case cases[] = {{"期  貨", 1, -1}, {"委託", -1, 1}, {"選擇權", 2, -1}, {"成交", -1, 0}, {"複委託", 3, -1},
                        {"合併", -1, 2},   {"綜  合", 4, -1}, {"現  貨", 0, -1}, {"委託", -1, 1}};
  for (const Case& c : cases) {
    const std::vector<PanelMenuItem> menu = RightClick();
    const PanelMenuItem* item = KorvixTest::FindPanelMenuItem(menu, c.text);
    ASSERT_NE(item, nullptr) << c.text;
    const int market = panel->Market();
    RightClick(item->id);
    EXPECT_EQ(panel->Market(), c.market < 0 ? market : c.market) << c.text;
    if (c.dataType >= 0) {
      EXPECT_EQ(panel->GetMarketDataType(panel->Market()), c.dataType) << c.text;
    }
  }
}

// The three data-type buttons sit side by side on the title bar as one set: the same size each.
TEST_F(ReportPanelTicker, TheDataTypeButtonsAreOneSetOfEqualButtons) {
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  const CRect trades = panel->TitleBar().GetButtonRect(0);
  ASSERT_FALSE(trades.IsRectEmpty());
  for (int id : {1, 2}) {
    const CRect button = panel->TitleBar().GetButtonRect(id);
    EXPECT_EQ(button.Width(), trades.Width()) << id;
    EXPECT_EQ(button.Height(), trades.Height()) << id;
  }
}

TEST_F(ReportPanelTicker, OnlyTheStockPageOffersOneMarketAndTheDotStays) {
  Switches(true, false, false);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(DropDown(*panel), std::vector<std::string>{"0"});
  EXPECT_EQ(panel->OnPanelKey(19), 1);
  EXPECT_EQ(panel->Market(), 0);
}

TEST_F(ReportPanelTicker, EachMarketKeepsItsDataType) {
  Switches(true, true, true);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  panel->ApplyChoice(3, 1);
  panel->ApplyChoice(1, 0);  // futures: orders
  panel->ApplyChoice(3, 2);
  panel->ApplyChoice(2, 0);  // options: both
  panel->ApplyChoice(3, 1);
  EXPECT_EQ(panel->Report(1).GetDataType(), 1);
  panel->ApplyChoice(3, 2);
  EXPECT_EQ(panel->Report(2).GetDataType(), 2);
  // '/' cycles orders, trades, both.
  panel->OnPanelKey(16);
  EXPECT_EQ(panel->GetMarketDataType(2), 1);
}

TEST_F(ReportPanelTicker, AllMarketsShareTheAreaInQuadrantsAndShowNoCount) {
  Switches(true, true, true);
  Set("NewCurDataMarket", 4);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  CRect client;
  panel->GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  ASSERT_GT(h, 100);
  const int m = (h - 30) / 2 + 30;
  struct Quadrant {
    int left, top;
  };
  const Quadrant quadrants[4] = {{0, 30}, {w / 2, 30}, {0, m}, {w / 2, m}};
  for (int k = 0; k < 4; ++k) {
    CRect rect;
    panel->Report(k).GetWindowRect(&rect);
    panel->ScreenToClient(&rect);
    EXPECT_EQ(rect.left, quadrants[k].left) << k;
    EXPECT_EQ(rect.top, quadrants[k].top) << k;
    EXPECT_TRUE(panel->Report(k).IsWindowVisible()) << k;
  }
  panel->SendMessage(WM_KORVIX_OTR_NOTICE_COUNT, 5, 0xD001);
  EXPECT_TRUE(panel->CountText().IsEmpty());
}

TEST_F(ReportPanelTicker, TheOlderMarketKeyAndADataTypeOutsideItsTable) {
  Switches(true, true, true);
  struct Case {
    int stored, market;
  };
  for (const Case& c : {Case{5, 2}, Case{9, 0}}) {
    VeskConfig::CUserSetting::Instance().ResetToStart();
    Set("CurDataMarket", c.stored);
    Set("CurDataType1", 7);
    CKorvix_11_3_1_Panel* panel = OpenTicker();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Market(), c.market) << c.stored;
    EXPECT_EQ(panel->DataTypeByMarket()[1], 0);
    Open(kReportPanelTickerQuotePanel);
    EXPECT_EQ(Get("CurDataType1"), 0);
    EXPECT_EQ(Get("NewCurDataMarket"), c.market);
    EXPECT_EQ(Get("CurDataMarket"), c.stored);
  }
}

// Page keys, the wheel, the strip notice and the connection notice address the shown market's
// report, or in 綜合 the report that has the keyboard focus; without a focused window they do nothing.
TEST_F(ReportPanelTicker, KeysAndNoticesAddressTheMarketsReportOrTheFocusedOne) {
  Switches(true, true, true);
  Set("NewCurDataMarket", 4);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Market(), 4);
  ::SetFocus(nullptr);
  EXPECT_EQ(panel->OnPanelKey(6), 0);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_EXTRA_STRIP_TOGGLED, 0, 0), 0);
  EXPECT_EQ(panel->UpdateOtrStatus(2, 0), 0);
  EXPECT_EQ(panel->ActiveReport(), -1);
  struct Case {
    int focused;
    std::function<void()> act;
  };
  const Case cases[] = {
      {2, [&] { EXPECT_EQ(panel->OnPanelKey(4), 1); }},
      {1, [&] { EXPECT_EQ(panel->SendMessage(WM_KORVIX_EXTRA_STRIP_TOGGLED, 0, 0), 1); }},
      {3, [&] {
         MSG wheel{panel->Report(3).GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0};
         EXPECT_TRUE(panel->PreTranslateMessage(&wheel));
       }},
  };
  for (const Case& c : cases) {
    panel->Report(c.focused).SetFocus();
    c.act();
    EXPECT_EQ(panel->ActiveReport(), c.focused);
  }
  panel->Report(0).SetFocus();
  EXPECT_EQ(panel->UpdateOtrStatus(2, 0), 1);
  // One market shown: its report, whichever child has the focus.
  panel->ApplyChoice(3, 1);
  panel->Report(3).SetFocus();
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_EXTRA_STRIP_TOGGLED, 0, 0), 1);
  EXPECT_EQ(panel->ActiveReport(), 1);
  panel->ApplyChoice(3, 2);
  EXPECT_EQ(panel->OnPanelKey(5), 1);
  EXPECT_EQ(panel->ActiveReport(), 2);
}

TEST_F(ReportPanelTicker, TheRowCountFollowsTheCurrentMarketOnly) {
  Switches(true, true, true);
  Set("NewCurDataMarket", 1);
  CKorvix_11_3_1_Panel* panel = OpenTicker();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_OTR_NOTICE_COUNT, 7, 0xD001);
  EXPECT_TRUE(panel->CountText().IsEmpty());
  panel->SendMessage(WM_KORVIX_OTR_NOTICE_COUNT, 4, 0xD002);
  EXPECT_EQ(std::string(panel->CountText()), "筆數 :  4   ");
}

class ReportPanelSpread : public KorvixTest::AccountPanelFixture {
 protected:
  CKorvix_11_1_6_Panel* OpenSpread() {
    return dynamic_cast<CKorvix_11_1_6_Panel*>(OpenAndSettle(CKorvix_11_1_6_Panel::kPanelId));
  }
  static std::string Cell(CKorvix_11_1_6_Panel& panel, int row, int column) {
    CString text;
    panel.Legs().GetString(static_cast<unsigned long>(row), static_cast<unsigned long>(column), text);
    return text.GetString();
  }
  // A spread order of TXF 202401 / 202402, quantity `qty`.
  static std::string SpreadLine(const std::string& orderNo, int qty) {
    std::string l = OTRTest::FutureLine("F001000", "123456", 'O', orderNo, "TXF", "202401", 'B', 50, qty);
    OTRTest::Put(l, 122, "TXF SPREAD          ");
    OTRTest::Put(l, 143, "TXF    ");
    OTRTest::Put(l, 150, "202402");
    OTRTest::Put(l, 165, OTRTest::Num(17550, 10, 2));
    return l;
  }
};

TEST_F(ReportPanelSpread, TheSortDropDownHasOneItemWhileTheKeysReachEverySort) {
  CKorvix_11_1_6_Panel* panel = OpenSpread();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TitleBar().GetDropDownSelectedID(3, 0), 0);
  EXPECT_LT(panel->TitleBar().GetDropDownSelectedID(3, 1), 0);
  std::vector<int> sorts;
  for (int i = 0; i < 4; ++i) {
    panel->OnPanelKey(14);
    sorts.push_back(panel->SortIdx());
  }
  EXPECT_EQ(sorts, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_LT(panel->TitleBar().GetDropDownSelectedID(3, 1), 0);
}

TEST_F(ReportPanelSpread, TradeOnlyOpensASavedOrdersKindAsTrades) {
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(true);
  VeskConfig::CUserSetting::Instance().SetInt(0, "GROUP_IDX_6", "F11");
  CKorvix_11_1_6_Panel* panel = OpenSpread();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GroupIdx(), 1);
  EXPECT_EQ(std::string(panel->Title()), "《期貨價差 成交回報》");
}

TEST_F(ReportPanelSpread, TheLegStripShowsTheSelectedSpreadsLegs) {
  VeskConfig::CUserSetting::Instance().SetInt(0, "Currency_IDX_6", "F11");  // the contract has no currency here
  Reply("FS", 0, {SpreadLine("F0001", 2), SpreadLine("F0002", 0)});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_6_Panel* panel = OpenSpread();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() >= 2; }));
  panel->Report().ShowSelectedInfo(0);
  panel->Report().ShowInfo();
  EXPECT_EQ(Cell(*panel, 0, 0), "商品一");
  EXPECT_EQ(Cell(*panel, 1, 0), "商品二");
  EXPECT_FALSE(Cell(*panel, 0, 2).empty());
  // An order's legs share palette 298 for their quantities.
  EXPECT_EQ(panel->Legs().GetFieldTextColor(0, 4), panel->Legs().GetFieldTextColor(1, 4));
  const int first = panel->Report().GetSelectedRow();
  panel->OnPanelKey(13);
  EXPECT_NE(panel->Report().GetSelectedRow(), first);
}

TEST_F(ReportPanelSpread, APriceNoticeSetsOnlyThePricesAndAQuantityNoticeOnlyTheQuantities) {
  VeskConfig::CUserSetting::Instance().SetInt(0, "Currency_IDX_6", "F11");
  Reply("FS", 0, {SpreadLine("F0001", 2)});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_6_Panel* panel = OpenSpread();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() >= 1; }));
  panel->Report().ShowSelectedInfo(0);
  const std::string price = panel->Report().GetProductInfo(1).strPrice.GetString();
  ASSERT_FALSE(price.empty());
  const std::string name = Cell(*panel, 0, 2);
  ASSERT_FALSE(name.empty());
  const auto stale = [&] {
    for (int row = 0; row < 2; ++row)
      for (int column = 1; column < 6; ++column)
        panel->Legs().SetString(static_cast<unsigned long>(row), static_cast<unsigned long>(column), "~");
  };
  stale();
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 1, 0);
  EXPECT_EQ(Cell(*panel, 0, 5), price);
  EXPECT_EQ(Cell(*panel, 0, 4), "~");
  EXPECT_EQ(Cell(*panel, 0, 2), "~");
  stale();
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 2, 0);
  EXPECT_EQ(Cell(*panel, 0, 5), "~");
  EXPECT_NE(Cell(*panel, 0, 4), "~");
  EXPECT_EQ(Cell(*panel, 1, 2), "~");
  stale();
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 0, 0);
  EXPECT_EQ(Cell(*panel, 0, 2), name);
  EXPECT_EQ(Cell(*panel, 0, 5), price);
  EXPECT_NE(Cell(*panel, 1, 1), "~");
  EXPECT_NE(Cell(*panel, 1, 3), "~");
}

TEST_F(ReportPanelSpread, OnlyAFuturesSwitchIsTakenAsItComesAndTheEntryNoticeIsThePasswordEcho) {
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_6_Panel* panel = OpenSpread();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456");
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>(" 654321"));
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), " 654321") << "the text untrimmed";
  panel->SendMessage(WM_KORVIX_OTR_ENTRY_INPUT_MODE, 1, 0);
  EXPECT_TRUE(panel->Kit().PasswordEcho());
  panel->SendMessage(WM_KORVIX_OTR_ENTRY_INPUT_MODE, 0, 0);
  EXPECT_FALSE(panel->Kit().PasswordEcho());
}

}  // namespace
