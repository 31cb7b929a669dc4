// The sub-account panel 11_1_15 and the order/fill-detail panel 11_1_16 in the program's frame
// with the report-host peer, and every account panel of this folder opened through the registry
// by number and by its quick code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvix_11_1_15_Panel.h"
#include "CKorvix_11_1_16_Panel.h"
#include "CUserSetting.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "platform/Clock.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;

std::string ReportPanelDetailCell(CVeskDisplay& line, int column) {
  CString text;
  line.GetString(0, static_cast<unsigned long>(column), text);
  return text.GetString();
}

class ReportPanelSubAccount : public KorvixTest::AccountPanelFixture {
 protected:
  static void Set(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "F11_SubAcc"); }
  CKorvix_11_1_15_Panel* OpenSub() {
    return dynamic_cast<CKorvix_11_1_15_Panel*>(OpenAndSettle(CKorvix_11_1_15_Panel::kPanelId));
  }
};

TEST_F(ReportPanelSubAccount, TradeOnlyLeavesTradesAndOddSharesAndTheirButtons) {
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(true);
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GroupIdx(), 1);
  EXPECT_EQ(panel->ImageButtons(), (std::deque<int>{3, 5}));
  std::vector<int> kinds;
  for (int i = 0; i < 3; ++i) {
    panel->OnPanelKey(12);
    kinds.push_back(panel->GroupIdx());
  }
  EXPECT_EQ(kinds, (std::vector<int>{3, 1, 3}));
}

TEST_F(ReportPanelSubAccount, DisplayModeTwoTakesOnlyItsTwoSorts) {
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  for (int sort : {0, 1, 3, 4}) {
    panel->ApplyChoice(0, 0);
    panel->ApplyChoice(1, sort);
    panel->ApplyChoice(0, 2);
    EXPECT_EQ(panel->SortIdx(), 2) << sort;
  }
  panel->ApplyChoice(1, 5);
  panel->ApplyChoice(0, 1);
  EXPECT_EQ(panel->SortIdx(), 0);
}

TEST_F(ReportPanelSubAccount, TheCurrencyDropDownMenuAndSetterAgreeOnFourCurrencies) {
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TitleBar().GetDropDownSelectedID(7, 3), 3);
  EXPECT_LT(panel->TitleBar().GetDropDownSelectedID(7, 4), 0);
  EXPECT_EQ(Submenu(RightClick(), "切換幣別").size(), 4u);
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 7, 2);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 7, 4);  // not offered: read as the first
  EXPECT_EQ(panel->CurrencyIdx(), 0);
}

TEST_F(ReportPanelSubAccount, OrdersKindShowsItsFourAmountsAndTheLowerRowOnlyItsFlags) {
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  panel->SelectGroup(0, 0);
  panel->SendMessage(WM_KORVIX_OTR_SUBACC_TOTAL_INFO, 0, 0);
  EXPECT_EQ(ReportPanelDetailCell(panel->Totals1(), 0), "現股:");
  EXPECT_EQ(ReportPanelDetailCell(panel->Totals1(), 2), "融資:");
  EXPECT_EQ(ReportPanelDetailCell(panel->Totals1(), 4), "融券:");
  EXPECT_EQ(ReportPanelDetailCell(panel->Totals1(), 6), "合計:");
  for (int column = 2; column < 8; ++column) EXPECT_EQ(ReportPanelDetailCell(panel->Totals2(), column), "") << column;
}

TEST_F(ReportPanelSubAccount, OpeningLeavesTheReportEmptyAndTheSwitchChangesNothing) {
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 500)});
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  Settle();
  EXPECT_EQ(panel->Report().GetRowCount(), 0);
  EXPECT_FALSE(panel->Report().IsAccActive());
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), "123456");
  for (const std::string& code : RequestCodes()) EXPECT_NE(code, "SO");
}

// The choices reach the settings only through "儲存排序顯示方式"; closing the page keeps nothing.
TEST_F(ReportPanelSubAccount, TheChoicesAreSavedOnlyByTheSaveCommandNeverOnClosing) {
  const auto stored = [](const char* key) { return VeskConfig::CUserSetting::Instance().GetInt(key, -99, "F11_SubAcc"); };
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  panel->ApplyChoice(0, 1);
  panel->ApplyChoice(1, 3);
  panel->ApplyChoice(7, 2);
  Open(0x10101);
  for (const char* key : {"GROUP_IDX_1", "DATA_IDX_1", "SORT_IDX_1", "CURRENCY_IDX_1", "ScrType"})
    EXPECT_EQ(stored(key), -99) << key;

  panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortIdx(), 0);
  panel->ApplyChoice(0, 1);
  panel->ApplyChoice(1, 3);
  panel->ApplyChoice(7, 2);
  RightClick(20222);
  EXPECT_EQ(stored("GROUP_IDX_1"), 2);
  EXPECT_EQ(stored("DATA_IDX_1"), 1);
  EXPECT_EQ(stored("SORT_IDX_1"), 3);
  EXPECT_EQ(stored("CURRENCY_IDX_1"), 2);
  EXPECT_EQ(stored("ScrType"), 0);
  // A later choice is lost when the page closes.
  panel->ApplyChoice(1, 4);
  Open(0x10101);
  EXPECT_EQ(stored("SORT_IDX_1"), 3);
}

// 'S' toggles the commodity-name column only while a Shift key is down; without it the key is not
// the panel's.
TEST_F(ReportPanelSubAccount, STogglesTheNameColumnOnlyWithShiftHeld) {
  CKorvix_11_1_15_Panel* panel = OpenSub();
  ASSERT_NE(panel, nullptr);
  const bool shown = panel->Report().GetCommodityNameFlag();
  MSG s{panel->GetSafeHwnd(), WM_CHAR, 's', 0, 0, {0, 0}};
  panel->PreTranslateMessage(&s);
  EXPECT_EQ(panel->Report().GetCommodityNameFlag(), shown);
  Platform::SendKeyInput(VK_SHIFT, true);
  Platform::PumpUntilIdle();
  MSG shifted{panel->GetSafeHwnd(), WM_CHAR, 'S', 0, 0, {0, 0}};
  const bool taken = panel->PreTranslateMessage(&shifted) != FALSE;
  Platform::SendKeyInput(VK_SHIFT, false);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(taken);
  EXPECT_EQ(panel->Report().GetCommodityNameFlag(), !shown);
}

TEST_F(ReportPanelSubAccount, ATotalBeyondThirtyTwoBitsIsShownExactly) {
  using AccountPanelTables::StockTotals;
  CVeskDisplay upper, lower;
  upper.SetFiledSize(1, 8, 1);
  lower.SetFiledSize(1, 8, 1);
  const StockTotals totals{0, 0, 0, 3000000000.0, 0, 0, 0, 4500000000.0};
  AccountPanelTables::FillStockTotals(upper, lower, AccountPanelTables::kSubAccountTotals, totals, 1, false, true);
  EXPECT_EQ(ReportPanelDetailCell(upper, 1), "3,000,000,000");
  EXPECT_EQ(ReportPanelDetailCell(upper, 5), "3,000,000,000");
  EXPECT_EQ(ReportPanelDetailCell(lower, 1), "成");
  EXPECT_EQ(ReportPanelDetailCell(lower, 6), "淨收:");
  EXPECT_EQ(ReportPanelDetailCell(lower, 7), "4,500,000,000");
}

class ReportPanelTradeDetail : public KorvixTest::AccountPanelFixture {
 protected:
  CKorvix_11_1_16_Panel* OpenDetail() {
    return dynamic_cast<CKorvix_11_1_16_Panel*>(OpenAndSettle(CKorvix_11_1_16_Panel::kPanelId));
  }
  // The page in the first currency over account 123456's order A0001 and its fill, once listed.
  void OpenWithAnOrderAndItsFill(CKorvix_11_1_16_Panel*& panel) {
    VeskConfig::CUserSetting::Instance().SetInt(0, "CURRENCY_IDX_1", "F11EX");
    Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 500), StockLine("A0001", 'T', "2330", 'B', 1000, 500)});
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    panel = OpenDetail();
    ASSERT_NE(panel, nullptr);
    panel->ChangeCurrency(0);
    ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() > 0; }));
  }
};

TEST_F(ReportPanelTradeDetail, TheDetailListSplitsTheAreaAtTwoThirdsAndShowsTheChosenOrdersFills) {
  CKorvix_11_1_16_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithAnOrderAndItsFill(panel));
  CRect client;
  panel->GetClientRect(&client);
  EXPECT_FALSE(panel->DetailShown());
  EXPECT_EQ(panel->OrdersRect().bottom, client.Height() - kTotalsStripHeight);
  EXPECT_TRUE(panel->TradesRect().IsRectEmpty());
  EXPECT_FALSE(panel->TradeReport().IsWindowVisible());
  EXPECT_TRUE(Char('D'));
  EXPECT_TRUE(panel->DetailShown());
  const int split = ((client.Height() - kTotalsStripHeight) / 3) * 2;
  EXPECT_EQ(panel->OrdersRect().bottom, split);
  EXPECT_EQ(panel->TradesRect().top, split);
  EXPECT_TRUE(panel->TradeReport().IsWindowVisible());
  EXPECT_EQ(std::string(panel->TradeReport().GetSelWS_ID()), "A0001");
  EXPECT_GT(panel->TradeReport().GetRowCount(), 0);
}

TEST_F(ReportPanelTradeDetail, ARowWithoutAnOrderNumberLeavesTheLowerList) {
  CKorvix_11_1_16_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithAnOrderAndItsFill(panel));
  panel->ToggleTradeDetail();
  const int fills = panel->TradeReport().GetRowCount();
  ASSERT_GT(fills, 0);
  panel->ShowTradeDetail(panel->Report().GetRowCount() + 5, true);  // no such row: no order number
  EXPECT_EQ(panel->TradeReport().GetRowCount(), fills);
  EXPECT_EQ(std::string(panel->TradeReport().GetSelWS_ID()), "A0001");
}

TEST_F(ReportPanelTradeDetail, TheWheelIsSwallowedWhenNeitherListHasTheFocus) {
  CKorvix_11_1_16_Panel* panel = OpenDetail();
  ASSERT_NE(panel, nullptr);
  ::SetFocus(nullptr);
  MSG wheel{panel->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&wheel));
}

TEST_F(ReportPanelTradeDetail, ATypedAccountIsLoggedAndAPasswordNeverIs) {
  CKorvix_11_1_16_Panel* panel = OpenDetail();
  ASSERT_NE(panel, nullptr);
  CString account("123456");
  panel->OnInputCommand(&account);
  panel->SendMessage(WM_KORVIX_OTR_INPUT_MODE, 1, 0);
  CString password("SECRET7");
  panel->OnInputCommand(&password);
  Settle();
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(FilesHolding("SECRET7").empty());
}

// '/' opens the futures report, or the sub-brokerage report when only that is enabled, and points
// the F11 group at the futures report either way; with neither enabled it does nothing.
TEST_F(ReportPanelTradeDetail, SlashOpensTheNextReportAndAlwaysPointsF11AtTheFuturesReport) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.EnableFOOTRPage(FALSE);
  settings.EnableHKOTRPage(TRUE);
  CKorvix_11_1_16_Panel* panel = OpenDetail();
  ASSERT_NE(panel, nullptr);
  panel->SetFocus();
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  Settle();
  EXPECT_EQ(ShownPanelId(), 459019u);
  const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
  ASSERT_NE(f11, nullptr);
  EXPECT_EQ(f11->current, 262411u);

  settings.EnableHKOTRPage(FALSE);
  panel = OpenDetail();
  ASSERT_NE(panel, nullptr);
  panel->SetFocus();
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_1_16_Panel::kPanelId);
}

class ReportPanelRegistry : public KorvixTest::AccountPanelFixture {
 protected:
  void TearDown() override {
    VeskConfig::CGlobalSettingLoader::SetOTRSubAccount(false);
    AccountPanelFixture::TearDown();
  }
};

TEST_F(ReportPanelRegistry, EveryAccountPanelOpensByNumberAndByItsQuickCode) {
  VeskConfig::CGlobalSettingLoader::SetOTRSubAccount(true);
  KorvixTest::RetakeQuickCodes(*frame);
  const PanelId panels[] = {262411, 65803, 983307, 1048843, 393483, 66315};
  std::vector<std::string> codes;
  for (PanelId id : panels) {
    EXPECT_TRUE(GetPanelRegistry()->HasOwnViewClass(id)) << id;
    Open(0x10101);
    CKorvixBaseView* view = OpenAndSettle(id);
    ASSERT_NE(view, nullptr) << id;
    EXPECT_EQ(ShownPanelId(), id);
    CString code;
    ASSERT_TRUE(PanelCommandTable::Instance().FindQuickCode(id, code)) << id;
    Open(0x10101);
    EXPECT_TRUE(TypeCode(code.GetString())) << code.GetString();
    EXPECT_EQ(ShownPanelId(), id) << code.GetString();
    codes.push_back(code.GetString());
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"11102", "11101", "11121", "11122", "11103", "11112"}));
}

}  // namespace
