// The position, holdings and combined query pages of the account panels (11_4_1 to 11_4_4 and
// 11_1_17) in the program's frame with the report-host peer: each opens by number and by its
// quick code, shows the peer's rows for the current account, keeps its choices per display kind
// (values outside their tables read as the key's default), walks to its siblings with the account
// handed on, and the pages' own rules: the fifth currency of 11_4_3, the two-leg strip, the margin
// strip and the broker edition's password mode of 11_1_17.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CVeskSerializableMap.h"
#include "CKORVIX_11_1_17_Panel.h"
#include "TextFitCapture.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixPositionPanels.h"
#include "CKorvix_11_1_2_Panel.h"
#include "CKorvix_11_1_18_Panel.h"
#include "CKorvix_11_4_3_Panel.h"
#include "CKorvix_11_4_4_Panel.h"
#include "CKorvix_11_4_6_Panel.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixAppTestSupport.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRTestLines.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PositionPanelStrip.h"
#include "VeskDataInterface.h"
#include "platform/Dialog.h"
#include "platform/CommonDialogs.h"
#include "platform/Process.h"
#include "platform/Recording.h"
#include "platform/Clock.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;

constexpr PanelId kPositionPanelQuotePage = 0x10101;  // 1_1_1, to leave an account page

std::string PositionPanelCell(CVeskDisplay& display, int row, int column) {
  CString text;
  display.GetString(static_cast<unsigned long>(row), static_cast<unsigned long>(column), text);
  return text.GetString();
}

// ---- host lines, written from the host's record layouts ----------------------------------------

// A futures open position ("FB" reply lines, 'B' lines of "FR").
std::string PositionPanelFutureHolding(const std::string& product, char side, int qty) {
  return "FB" + OTRTest::FutureBalanceLine("F001000", "123456", product, "202401", side, qty, "20240105");
}

// An option position ("OB" reply lines); a second leg makes it a combination.
std::string PositionPanelOptionHolding(double strike, char side, int qty, const std::string& key = "",
                                       const std::string& product2 = "", char callPut2 = ' ', double strike2 = 0,
                                       char side2 = ' ') {
  return "OB" + OTRTest::OptionBalanceLine("F001000", "123456", "TXO", "202401", 'C', strike, side, qty, "20231228", key,
                                           product2, callPut2, strike2, side2);
}

// A sub-brokerage holding ("KB" lines) and the customer line that leads the answer.
std::string PositionPanelSubHolding(const std::string& symbol, double qty) {
  return OTRTest::SubBrokerageHoldingLine("HKSE", symbol, qty);
}

std::string PositionPanelSubCustomer() { return OTRTest::BalanceHeadLine("測試客戶    ", "00", 0, 0, 0, 0); }

// The margin balance record ("VA"): the fields the strip shows, the rest zero.
struct PositionPanelMargin {
  int equity = 0, futuresPnl = 0, deposits = 0;
  double fee = 0, premium = 0, initialMargin = 0, optionValue = 0, tax = 0, risk = 0, available = 0, closedPnl = 0,
         total = 0;
};

std::string PositionPanelMarginLine(const PositionPanelMargin& m) {
  using OTRTest::Int;
  using OTRTest::Num;
  using OTRTest::Put;
  std::string l;
  Put(l, 0, "F001000");
  Put(l, 7, "123456");
  Put(l, 13, "5");
  Put(l, 14, Int(m.equity, 11));
  Put(l, 25, Int(m.futuresPnl, 11));
  Put(l, 36, Num(0, 7, 2));
  Put(l, 43, Num(0, 7, 2));
  Put(l, 50, Int(0, 11));
  Put(l, 61, Int(0, 11));
  Put(l, 72, Int(0, 10));
  Put(l, 82, "TWD  ");
  Put(l, 87, Int(m.deposits, 10));
  Put(l, 97, "TXT97XYZ");
  Put(l, 105, Num(m.fee, 10, 2));
  Put(l, 115, Num(m.premium, 11, 2));
  Put(l, 126, Num(m.initialMargin, 10, 2));
  Put(l, 136, Num(m.optionValue, 11, 2));
  Put(l, 147, Num(m.tax, 10, 2));
  Put(l, 157, Num(0, 7, 2));
  Put(l, 164, Num(m.risk, 7, 3));
  Put(l, 171, Num(m.available, 11, 2));
  Put(l, 182, Num(m.closedPnl, 11, 2));
  Put(l, 193, Num(m.total, 11, 2));
  return l;
}

class PositionPanelFixture : public KorvixTest::AccountPanelFixture {
 protected:
  void TearDown() override {
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    g.EnableOPBALPage(FALSE);
    g.EnableDOBALPage(FALSE);
    g.EnableHKBALPage(FALSE);
    g.EnableFOCombinPage(FALSE);
    VeskConfig::CGlobalSettingLoader::SetEnable_FORTMC(false);
    KorvixTest::AccountPanelFixture::TearDown();
  }
  static void Set(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "F11"); }
  static int Get(const char* key) { return VeskConfig::CUserSetting::Instance().GetInt(key, -99, "F11"); }
  void Close() { Open(kPositionPanelQuotePage); }
  // Space with the futures account `current` set opens `page`, the futures account `handed` then.
  template <class Panel>
  void ExpectSpaceOpens(Panel& panel, const char* current, PanelId page, const std::string& handed) {
    KorvixOTR::GetOTRComm()->SetCurFutureAcc(current);
    panel.OnPanelKey(2);
    Settle();
    EXPECT_EQ(ShownPanelId(), page);
    EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), handed) << current;
  }
  // The panel-log lines of the page of that title written since `from`.
  std::vector<std::string> PageLogSince(size_t from, const char* title) const {
    std::vector<std::string> out;
    for (size_t i = from; i < panelLog.size(); ++i)
      if (panelLog[i].find(title) != std::string::npos) out.push_back(panelLog[i]);
    return out;
  }
  // The page switches of the position ring: futures, single options, combinations, sub-brokerage,
  // stock balances.
  static void Ring(bool fo, bool future, bool option, bool combo, bool hk, bool stock) {
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    g.EnableFOOTRPage(fo);
    g.EnableFUBALPage(future);
    g.EnableOPBALPage(option);
    g.EnableDOBALPage(combo);
    g.EnableHKOTRPage(hk);
    g.EnableHKBALPage(hk);
    g.EnableOTRPage(stock);
    g.EnableTWBALPage(stock);
  }
  // Writes the settings file and reads it again (values no setter takes).
  void WriteSettings(const std::string& body) {
    CString path;
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(path, "UserSetting.ini"));
    {
      std::ofstream ini(path.GetString());
      ini << "[F11]\n" << body;
    }
    ASSERT_TRUE(VeskConfig::CUserSetting::Instance().ResetAndLoadContent());
  }
  // The peer answers `code` with status 0 and these lines, each with its own prefix.
  void ReplyPrefixed(const std::string& code, const std::vector<std::string>& prefixed) {
    std::string reply = code + "0";
    for (const std::string& line : prefixed) reply += "\r\n" + line;
    reply += "\r\n";
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char ch : reply) {
      hex += digits[ch >> 4];
      hex += digits[ch & 15];
    }
    ASSERT_EQ(reportPeer.Control("reply " + code + " " + hex), std::vector<std::string>{"ok"});
  }
  template <class Panel>
  Panel* OpenPanel(PanelId id) {
    return dynamic_cast<Panel*>(OpenAndSettle(id));
  }
  // Waits until the report of the shown page is active with rows.
  template <class Report>
  bool WaitRows(Report& report, int rows) {
    return Platform::PumpUntil([&] {
      Settle(1);
      // The paged reports count in the paging engine, the combination report in the list itself.
      return std::max(report.GetDMTotalItemCount(), report.GetItemCount()) >= rows;
    });
  }
};

// ---- every page by number and by quick code ---------------------------------------------------

using PositionPanelRegistry = PositionPanelFixture;

TEST_F(PositionPanelRegistry, EveryPositionPageOpensByNumberAndByItsQuickCode) {
  Ring(true, true, true, true, true, true);
  VeskConfig::CGlobalSettingLoader::SetEnable_FORTMC(true);
  VeskConfig::CGlobalSetting::Instance().EnableFOCombinPage(TRUE);
  KorvixTest::RetakeQuickCodes(*frame);
  struct Case {
    PanelId id;
    const char* code;
  };
  for (const Case& c : {Case{66571, "11108"}, Case{132107, "11109"}, Case{197643, "11110"}, Case{263179, "11111"},
                        Case{131339, "11107"}, Case{1114379, "11123"}, Case{1179915, "11125"}, Case{394251, "11126"}}) {
    EXPECT_TRUE(GetPanelRegistry()->HasOwnViewClass(c.id)) << c.id;
    Close();
    ASSERT_NE(OpenAndSettle(c.id), nullptr) << c.id;
    EXPECT_EQ(ShownPanelId(), c.id);
    CString code;
    ASSERT_TRUE(PanelCommandTable::Instance().FindQuickCode(c.id, code)) << c.id;
    EXPECT_EQ(std::string(code), c.code);
    Close();
    EXPECT_TRUE(TypeCode(c.code)) << c.code;
    EXPECT_EQ(ShownPanelId(), c.id) << c.code;
  }
}

// ---- 11_4_1 and 11_4_2 -------------------------------------------------------------------------

using PositionPanelFutures = PositionPanelFixture;

TEST_F(PositionPanelFutures, WithoutSavedSettingsEachOpensInRealTimeByKindInTaiwanDollars) {
  for (PanelId id : {CKorvix_11_4_1_Panel::kPanelId, CKorvix_11_4_2_Panel::kPanelId}) {
    auto* panel = OpenPanel<CKorvixPositionPanel>(id);
    ASSERT_NE(panel, nullptr) << id;
    EXPECT_EQ(panel->DataIdx(), 1) << id;
    EXPECT_TRUE(panel->RealTimeLook()) << id;
    EXPECT_EQ(panel->SortIdx(), 0) << id;
    EXPECT_EQ(panel->CurrencyIdx(), 1) << id;
    EXPECT_EQ(panel->GetTitleBar().GetBtnDropDownIndex(0), 1) << id;
    EXPECT_EQ(panel->GetTitleBar().GetBtnDropDownIndex(2), 1) << id;
    Close();
  }
}

TEST_F(PositionPanelFutures, EachKindBringsBackItsOwnSortAndCurrencyAndItsColours) {
  struct Case {
    PanelId id;
    int sorts;
  };
  for (const Case& c : {Case{CKorvix_11_4_1_Panel::kPanelId, 2}, Case{CKorvix_11_4_2_Panel::kPanelId, 3}}) {
    auto* panel = OpenPanel<CKorvixPositionPanel>(c.id);
    ASSERT_NE(panel, nullptr);
    panel->ApplyChoice(1, c.sorts - 1);  // real time: the last sort
    panel->ApplyChoice(2, 3);
    panel->OnPanelKey(8);  // yesterday
    EXPECT_FALSE(panel->RealTimeLook());
    EXPECT_EQ(panel->SortIdx(), 0);
    EXPECT_EQ(panel->CurrencyIdx(), 1);
    panel->ApplyChoice(2, 2);
    // The sort walks through the page's own methods.
    for (int step = 1; step <= c.sorts; ++step) {
      panel->OnPanelKey(14);
      EXPECT_EQ(panel->SortIdx(), step % c.sorts) << c.id;
    }
    panel->OnPanelKey(15);
    EXPECT_EQ(panel->SortIdx(), c.sorts - 1) << c.id;
    panel->OnPanelKey(14);
    panel->OnPanelKey(18);  // real time again
    EXPECT_TRUE(panel->RealTimeLook());
    EXPECT_EQ(panel->SortIdx(), c.sorts - 1);
    EXPECT_EQ(panel->CurrencyIdx(), 3);
    panel->OnPanelKey(18);
    EXPECT_EQ(panel->CurrencyIdx(), 2);
    // A chosen currency outside 0-4 is all currencies.
    panel->ApplyChoice(2, 9);
    EXPECT_EQ(panel->CurrencyIdx(), 0);
    Close();
  }
}

TEST_F(PositionPanelFutures, OlderKeysAndValuesOutsideTheirTables) {
  // 11_4_2 reads the older keys only without the new ones.
  Set("DATA_IDX_110402", 0);
  Set("SORT_IDX_110402", 2);
  Set("CURRENCY_IDX_110402", 3);
  auto* panel = OpenPanel<CKorvixPositionPanel>(CKorvix_11_4_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortIdx(), 2);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  Close();
  EXPECT_EQ(Get("DATASORT_4_2_IDX_1"), 2);
  EXPECT_EQ(Get("SORTCURRENCY_4_2_IDX_3"), 3);
  EXPECT_EQ(Get("SORT_IDX_110402"), 2);

  // A kind, sorts and currencies outside their tables open as the keys' defaults.
  WriteSettings(
      "DATA_IDX_110401=9\nDATASORT_4_1_IDX_1=-3\nDATASORT_4_1_IDX_2=40\nSORTCURRENCY_4_1_IDX_1=9\n"
      "SORTCURRENCY_4_1_IDX_2=-3\nSORTCURRENCY_4_1_IDX_3=40\nSORTCURRENCY_4_1_IDX_4=5\n");
  panel = OpenPanel<CKorvixPositionPanel>(CKorvix_11_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_EQ(panel->SortByData(), (std::deque<int>{0, 0}));
  EXPECT_EQ(panel->CurrencyBySlot(), std::deque<int>(4, 1));
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  Close();
  EXPECT_EQ(Get("DATA_IDX_110401"), 1);
  EXPECT_EQ(Get("SORTCURRENCY_4_1_IDX_4"), 1);
}

TEST_F(PositionPanelFutures, SlashWalksTheEnabledPositionPages) {
  struct Case {
    PanelId from;
    bool fo;
    bool hk, stock;
    PanelId expected;
  };
  const Case cases[] = {
      {CKorvix_11_4_1_Panel::kPanelId, true, true, true, CKorvix_11_4_2_Panel::kPanelId},
      {CKorvix_11_4_1_Panel::kPanelId, false, true, true, CKorvix_11_4_4_Panel::kPanelId},
      {CKorvix_11_4_1_Panel::kPanelId, false, false, true, 131339},
      {CKorvix_11_4_1_Panel::kPanelId, false, false, false, CKorvix_11_4_1_Panel::kPanelId},
      {CKorvix_11_4_2_Panel::kPanelId, true, false, false, CKorvix_11_4_3_Panel::kPanelId},
  };
  for (const Case& c : cases) {
    Ring(true, true, true, true, c.hk, c.stock);
    ASSERT_NE(OpenAndSettle(c.from), nullptr);
    Ring(c.fo, true, true, true, c.hk, c.stock);
    Shown()->OnPanelKey(16);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.expected) << c.from << " fo " << c.fo << " hk " << c.hk << " stock " << c.stock;
    if (c.expected != c.from) {
      const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
      ASSERT_NE(f11, nullptr);
      EXPECT_EQ(f11->current, c.expected);
    }
    Close();
  }
}

TEST_F(PositionPanelFutures, ThePeersPositionsShowAndSpaceHandsTheAccountToTheReport) {
  const std::vector<std::string> lines{PositionPanelFutureHolding("TXF", 'B', 2), PositionPanelFutureHolding("MXF", 'S', 3)};
  ReplyPrefixed("FB", lines);
  ReplyPrefixed("FR", lines);
  // All currencies in real time: the peer's contracts are not in the data library, so they have none.
  Set("SORTCURRENCY_4_1_IDX_1", 1);
  Set("SORTCURRENCY_4_1_IDX_3", 0);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  auto* panel = OpenPanel<CKorvix_11_4_1_Panel>(CKorvix_11_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitRows(panel->Report(), 2)) << ::testing::PrintToString(RequestCodes());
  EXPECT_TRUE(panel->Report().IsAccActive());
  EXPECT_NE(std::string(panel->AccountLineText()).find("123456"), std::string::npos);
  ASSERT_FALSE(RequestAccounts("FR").empty());
  EXPECT_EQ(RequestAccounts("FR").back(), "123456");

  // Space: the futures report, with the account handed on unless the account is kept.
  for (bool keep : {false, true}) {
    VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(keep);
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
    panel = OpenPanel<CKorvix_11_4_1_Panel>(CKorvix_11_4_1_Panel::kPanelId);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
    ExpectSpaceOpens(*panel, "999999", 262411u, keep ? "999999" : "123456");
  }
}

TEST_F(PositionPanelFutures, AnEmptyReportLetsUpAndEnterPass) {
  auto* panel = OpenPanel<CKorvixPositionPanel>(CKorvix_11_4_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->PositionReport().GetDMTotalItemCount(), 0);
  const int selected = panel->PositionReport().GetDMCurrentSelectItemNo();
  EXPECT_EQ(panel->OnPanelKey(11), 1);
  EXPECT_EQ(panel->PositionReport().GetDMCurrentSelectItemNo(), selected);
  // No rows: Enter is not the chart's, the page stays.
  Key(VK_RETURN);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_4_2_Panel::kPanelId);
  // 'S' toggles the name column only on the single-option page.
  const std::vector<PanelMenuItem> menu = RightClick();
  bool named = false;
  for (const PanelMenuItem& item : menu) named = named || item.text == "顯示股名\t\tShift+S";
  EXPECT_TRUE(named);
  Close();
  ASSERT_NE(OpenAndSettle(CKorvix_11_4_1_Panel::kPanelId), nullptr);
  for (const PanelMenuItem& item : RightClick()) EXPECT_NE(item.text, "顯示股名\t\tShift+S");
  EXPECT_EQ(Submenu(RightClick(), "顯示方式　　").size(), 2u);
}

TEST_F(PositionPanelFutures, OnlyTheFuturesPageHandsItsCommodityOnAndTheOptionPageListsNone) {
  struct Case {
    PanelId id;
    bool hands;
  };
  for (const Case& c : {Case{CKorvix_11_4_1_Panel::kPanelId, true}, Case{CKorvix_11_4_2_Panel::kPanelId, false}}) {
    auto* panel = OpenPanel<CKorvixPositionPanel>(c.id);
    ASSERT_NE(panel, nullptr);
    CVeskSerializableMap map;
    panel->SavePanelState(&map);
    EXPECT_EQ(map.IsExist("CommodityID") != FALSE, c.hands) << c.id;
    if (!c.hands) {
      std::vector<uint32_t> ids{7u};
      panel->GetCommodityIdList(ids);
      EXPECT_TRUE(ids.empty()) << c.id;
    }
    Close();
  }
}

// ---- 11_4_3 ------------------------------------------------------------------------------------

using PositionPanelCombo = PositionPanelFixture;

TEST_F(PositionPanelCombo, TheFifthCurrencySelectsAllCurrenciesFromTheDropDownAndTheMenu) {
  auto* panel = OpenPanel<CKorvix_11_4_3_Panel>(CKorvix_11_4_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->CurrencyIdx(), 1);
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 4);
  EXPECT_EQ(panel->CurrencyIdx(), 0);
  EXPECT_EQ(panel->TitleBar().GetBtnDropDownIndex(2), 0);
  EXPECT_EQ(panel->CurrencyBySlot()[3], 0);  // real time, sort 0
  panel->ApplyChoice(2, 2);
  const std::vector<PanelMenuItem> currencies = Submenu(RightClick(20213), "切換幣別");
  ASSERT_EQ(currencies.size(), 5u);
  EXPECT_EQ(currencies[4].text, "日　圓");
  EXPECT_EQ(panel->CurrencyIdx(), 0);
  Close();
  EXPECT_EQ(Get("SORTCURRENCY_4_3_IDX_4"), 0);
}

TEST_F(PositionPanelCombo, EachModeKeepsItsSortAndCurrencyAndOlderKeysAreReadWithoutNewOnes) {
  Set("SORT_IDX_110402", 1);
  Set("CURRENCY_IDX_110402", 2);
  auto* panel = OpenPanel<CKorvix_11_4_3_Panel>(CKorvix_11_4_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_TRUE(panel->RealTimeLook());
  EXPECT_EQ(panel->SortIdx(), 1);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  panel->OnPanelKey(8);  // yesterday
  EXPECT_FALSE(panel->RealTimeLook());
  EXPECT_EQ(panel->SortIdx(), 0);
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  panel->OnPanelKey(15);  // 0 wraps to 2
  EXPECT_EQ(panel->SortIdx(), 2);
  panel->ApplyChoice(2, 3);
  panel->OnPanelKey(18);
  EXPECT_EQ(panel->SortIdx(), 1);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  panel->OnPanelKey(8);
  EXPECT_EQ(panel->SortIdx(), 2);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  Close();
  EXPECT_EQ(Get("DATA_IDX_110403"), 0);
  EXPECT_EQ(Get("DATASORT_4_3_IDX_1"), 2);
  EXPECT_EQ(Get("DATASORT_4_3_IDX_2"), 1);
  EXPECT_EQ(Get("SORTCURRENCY_4_3_IDX_3"), 3);
  EXPECT_EQ(Get("SORTCURRENCY_4_3_IDX_5"), 2);

  WriteSettings("DATA_IDX_110403=7\nDATASORT_4_3_IDX_1=3\nDATASORT_4_3_IDX_2=-1\nSORTCURRENCY_4_3_IDX_4=8\n");
  panel = OpenPanel<CKorvix_11_4_3_Panel>(CKorvix_11_4_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_EQ(panel->SortByData(), (std::deque<int>{0, 0}));
  EXPECT_EQ(panel->CurrencyIdx(), 1);
}

TEST_F(PositionPanelCombo, TheStripShowsBothLegsOfTheChosenCombinationAndAPriceNoticeOnlyThePrices) {
  const std::string combo = PositionPanelOptionHolding(17500, 'B', 1234, "TXO17500A4/17000M4", "TXO", 'P', 17000, 'S');
  const std::string single = PositionPanelOptionHolding(17500, 'B', 4);
  ReplyPrefixed("OB", {single, combo});
  ReplyPrefixed("OD", {single, combo});
  Set("SORTCURRENCY_4_3_IDX_1", 1);
  Set("SORTCURRENCY_4_3_IDX_4", 0);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  auto* panel = OpenPanel<CKorvix_11_4_3_Panel>(CKorvix_11_4_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitRows(panel->Report(), 1)) << ::testing::PrintToString(RequestCodes());
  EXPECT_EQ(panel->Report().GetItemCount(), 1) << "only the combination";
  // A sort selects the first row, whose legs fill the strip.
  panel->OnPanelKey(14);
  ASSERT_EQ(panel->Report().GetSelectedItem(), 0);
  CVeskDisplay& strip = panel->Strip();
  EXPECT_EQ(PositionPanelCell(strip, 0, 0), "商品一");
  EXPECT_EQ(PositionPanelCell(strip, 1, 0), "商品二");
  EXPECT_EQ(PositionPanelCell(strip, 0, 3), "1,234");
  EXPECT_EQ(PositionPanelCell(strip, 0, 4), "17500");
  EXPECT_EQ(PositionPanelCell(strip, 1, 4), "17000");
  EXPECT_EQ(strip.GetFieldTextColor(0, 3), AccountPanelTables::Palette(30));
  EXPECT_EQ(strip.GetFieldTextColor(1, 3), AccountPanelTables::Palette(32));
  EXPECT_EQ(strip.GetFieldTextColor(0, 0), AccountPanelTables::Palette(180));
  // A last-price notice touches column 5 only.
  strip.SetString(0, 1, "keep");
  strip.SetString(0, 5, "old");
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 1, 0);
  EXPECT_EQ(PositionPanelCell(strip, 0, 1), "keep");
  EXPECT_EQ(PositionPanelCell(strip, 0, 5), std::string(panel->Report().GetProductInfo(1).strLastPrice));
}

TEST_F(PositionPanelCombo, AStrikeShowsOnlyAboveZero) {
  CVeskDisplay strip;
  PositionPanelStrip::Setup(strip, nullptr, 298);
  PositionPanelStrip::Leg legs[2];
  legs[0].strike = 17500;
  legs[1].strike = 0;
  legs[1].quantity = 0;
  PositionPanelStrip::Fill(strip, 0, legs);
  EXPECT_EQ(PositionPanelCell(strip, 0, 4), "17500");
  EXPECT_EQ(PositionPanelCell(strip, 1, 4), "");
  EXPECT_EQ(strip.GetFieldTextColor(0, 0), AccountPanelTables::Palette(298));
}

TEST_F(PositionPanelCombo, SpaceOpensTheCombinationReportAndSlashTheNextEnabledPage) {
  struct Case {
    bool hk, stock, future, option;
    PanelId expected;
  };
  for (const Case& c : {Case{true, true, true, true, CKorvix_11_4_4_Panel::kPanelId}, Case{false, true, true, true, 131339},
                        Case{false, false, false, true, CKorvix_11_4_2_Panel::kPanelId},
                        Case{false, false, false, false, CKorvix_11_4_3_Panel::kPanelId}}) {
    Ring(true, c.future, c.option, true, c.hk, c.stock);
    ASSERT_NE(OpenAndSettle(CKorvix_11_4_3_Panel::kPanelId), nullptr);
    Shown()->OnPanelKey(16);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.expected);
    Close();
  }
  Ring(true, false, false, true, false, false);
  const std::string combo = PositionPanelOptionHolding(17500, 'B', 1, "TXO17500A4/17000M4", "TXO", 'P', 17000, 'S');
  ReplyPrefixed("OB", {combo});
  ReplyPrefixed("OD", {combo});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("");
  auto* panel = OpenPanel<CKorvix_11_4_3_Panel>(CKorvix_11_4_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  CString account("123456");
  panel->OnInputCommand(&account);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("");
  panel->OnPanelKey(2);
  Settle();
  EXPECT_EQ(ShownPanelId(), 327947u);
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456");
}

// ---- 11_4_4 ------------------------------------------------------------------------------------

using PositionPanelHoldings = PositionPanelFixture;

TEST_F(PositionPanelHoldings, ThePeersHoldingsShowForTheCurrentStockAccount) {
  ReplyPrefixed("KR", {"KE" + PositionPanelSubCustomer(), "KB" + PositionPanelSubHolding("00005", 400),
                      "KB" + PositionPanelSubHolding("00700", 1000)});
  // The holdings follow the client's sub-brokerage account.
  KorvixOTR::GetOTRComm()->SetCurBOAcc("123456");
  auto* panel = OpenPanel<CKorvix_11_4_4_Panel>(CKorvix_11_4_4_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_TRUE(panel->RealTimeLook());
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() >= 2; }))
      << ::testing::PrintToString(RequestCodes()) << " " << panel->Report().GetEnterStatusMsg().GetString();
  EXPECT_TRUE(panel->Report().IsAccActive());
  EXPECT_NE(std::string(panel->AccountLineText()).find("123456"), std::string::npos);
}

TEST_F(PositionPanelHoldings, AStoredModeOutsideItsTableLeavesTheReportAsMade) {
  Set("DATA_IDX_110404", 7);
  auto* panel = OpenPanel<CKorvix_11_4_4_Panel>(CKorvix_11_4_4_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 0);
  EXPECT_EQ(panel->Report().GetDataType(), 0);
  EXPECT_FALSE(panel->RealTimeLook());
  panel->OnPanelKey(18);
  EXPECT_EQ(panel->Report().GetDataType(), 1);
  EXPECT_TRUE(panel->RealTimeLook());
  // The menu's modes are those of the drop-down.
  const std::vector<PanelMenuItem> modes = Submenu(RightClick(20201), "顯示方式");
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[1].text, "即時");
  EXPECT_NE(modes[1].state & MF_CHECKED, 0u);
  EXPECT_EQ(panel->DataIdx(), 0);
  Close();
  EXPECT_EQ(Get("DATA_IDX_110404"), 0);
}

TEST_F(PositionPanelHoldings, ASwitchedAccountIsAskedAsTheSubBrokerageOneAndSpaceHandsItToTheReport) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  comm->SetCurAcc("1234567");
  comm->SetCurBOAcc("123456");
  comm->SetCurFutureAcc("123456");
  auto* panel = OpenPanel<CKorvix_11_4_4_Panel>(CKorvix_11_4_4_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  EXPECT_EQ(std::string(comm->GetCurBOAcc()), "123456");
  EXPECT_EQ(std::string(comm->GetCurFutureAcc()), "123456");
  const size_t asked = RequestAccounts("KR").size();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  ASSERT_TRUE(SettleUntil([&] { return RequestAccounts("KR").size() > asked; }))
      << ::testing::PrintToString(RequestCodes());
  EXPECT_EQ(RequestAccounts("KR").back(), "654321");
  EXPECT_EQ(std::string(comm->GetCurBOAcc()), "654321");
  EXPECT_EQ(std::string(comm->GetCurAcc()), "1234567");
  // '/' with no page of the ring enabled stays.
  Ring(false, false, false, false, false, false);
  panel->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_4_4_Panel::kPanelId);
  Close();

  // Space: the sub-brokerage report, with the report's account as the sub-brokerage account.
  ReplyPrefixed("KR", {"KE" + PositionPanelSubCustomer(), "KB" + PositionPanelSubHolding("00005", 400)});
  comm->SetCurBOAcc("123456");
  panel = OpenPanel<CKorvix_11_4_4_Panel>(CKorvix_11_4_4_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
  const std::string account = panel->Report().GetCurAcc().GetString();
  ASSERT_FALSE(account.empty());
  comm->SetCurBOAcc("");
  Ring(true, true, false, false, false, false);
  panel->OnPanelKey(2);
  Settle();
  EXPECT_EQ(ShownPanelId(), 459019u);
  EXPECT_EQ(std::string(comm->GetCurBOAcc()), account);
  Close();
  // '/' goes on to the first enabled page after it: futures positions.
  ASSERT_NE(OpenAndSettle(CKorvix_11_4_4_Panel::kPanelId), nullptr);
  Shown()->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_4_1_Panel::kPanelId);
}

// ---- 11_1_17 -----------------------------------------------------------------------------------

class PositionPanelQuery : public PositionPanelFixture {
 protected:
  void ReplyMargin(const PositionPanelMargin& margin) {
    Reply("VA", 0, {PositionPanelMarginLine(margin)});
  }
  CKORVIX_11_1_17_Panel* OpenQuery() {
    return OpenPanel<CKORVIX_11_1_17_Panel>(CKORVIX_11_1_17_Panel::kPanelId);
  }
  // The query opened on the account with a futures position and the host's margin answer, once
  // its margin strip shows the risk; wrap in ASSERT_NO_FATAL_FAILURE.
  void OpenWithMargin(const PositionPanelMargin& margin, CKORVIX_11_1_17_Panel*& panel) {
    ReplyMargin(margin);
    Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
    Reply("OO", 0, {});
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
    panel = OpenQuery();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return PositionPanelCell(panel->MarginRow(2), 0, 3) != ""; }))
        << ::testing::PrintToString(RequestCodes());
  }
};

// The broker edition's query asks the warning dialog for futures accounts in its own mode 4, the
// combined report in mode 2; both take Enter on an empty box while logged in.
TEST_F(PositionPanelQuery, EnterOpensTheFuturesWarningDialogInEachPagesMode) {
  struct Case {
    PanelId panel;
    int mode;
  };
  for (const Case& c : {Case{CKORVIX_11_1_17_Panel::kPanelId, 4}, Case{CKorvix_11_1_18_Panel::kPanelId, 2}}) {
    Close();
    ASSERT_NE(OpenAndSettle(c.panel), nullptr) << c.panel;
    const EnterWarning warning = EnterOpensWarning();
    EXPECT_TRUE(warning.taken) << c.panel;
    EXPECT_EQ(warning.letter, 'F') << c.panel;
    EXPECT_EQ(warning.mode, c.mode) << c.panel;
  }
}

TEST_F(PositionPanelQuery, TheMarginStripShowsTheRiskWithTwoDecimalsAndAmountsWithoutFractions) {
  PositionPanelMargin margin;
  margin.risk = 123.456;
  margin.total = 1234567.89;
  margin.fee = 45.6;
  margin.equity = 98765;
  margin.available = -2500.75;
  CKORVIX_11_1_17_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithMargin(margin, panel));
  EXPECT_EQ(PositionPanelCell(panel->MarginRow(2), 0, 3), "123.46 %");
  EXPECT_EQ(PositionPanelCell(panel->MarginRow(0), 0, 3), "1,234,567");
  EXPECT_EQ(PositionPanelCell(panel->MarginRow(2), 0, 7), "45");
  EXPECT_EQ(PositionPanelCell(panel->MarginRow(1), 0, 1), "98,765");
  EXPECT_EQ(PositionPanelCell(panel->MarginRow(2), 0, 5), AmountText(-2500));
  EXPECT_EQ(PositionPanelCell(panel->MarginRow(0), 0, 0), "(選)市值:");
  EXPECT_GE(panel->Report().GetDMTotalItemCount(), 1);
  EXPECT_EQ(std::string(panel->InfoText(-4)).find("123456") != std::string::npos, true) << panel->InfoText(-4).GetString();
  // A notice with wParam nonzero empties the strip.
  panel->SendMessage(WM_KORVIX_OTR_MARGIN_INFO, 1, 0);
  for (int row = 0; row < 3; ++row)
    for (int column : {1, 3, 5, 7}) EXPECT_EQ(PositionPanelCell(panel->MarginRow(row), 0, column), "") << row << column;
}

// The margin strip's labels and figures whole in their rows: each of the three rows as tall as
// the report's font needs (its labels were drawn 26 px tall in 22-px boxes), and a label column as
// wide as its label where an eighth of the width is short of it.
TEST_F(PositionPanelQuery, TheMarginStripsTextsAreWholeInTheirRows) {
  PositionPanelMargin margin;
  margin.risk = 123.456;
  margin.total = 1234567.89;
  margin.available = -2500.75;
  CKORVIX_11_1_17_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithMargin(margin, panel));
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] {
        Platform::ResetRecording(panel->GetSafeHwnd());
        panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      },
      "margin-strip", TestSupport::FitLines::CutAndMeeting);
  EXPECT_NE(Platform::GetRecording(panel->GetSafeHwnd()).FindText("權利金收支:"), nullptr);
  EXPECT_NE(Platform::GetRecording(panel->GetSafeHwnd()).FindText("1,234,567"), nullptr);
  EXPECT_EQ(TestSupport::TextFitLinesOf(lines, "CKORVIX_11_1_17_Panel"), std::vector<std::string>{});
}

TEST_F(PositionPanelQuery, TheReportStartsByReportTimeAndTheOrderNumberItemTogglesBack) {
  CKORVIX_11_1_17_Panel* panel = OpenQuery();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Report().GetSortMethod(), 0);
  std::vector<PanelMenuItem> menu = RightClick(20205);
  EXPECT_EQ(panel->Report().GetSortMethod(), 4);
  menu = RightClick(20205);  // chosen again: back to report time
  EXPECT_EQ(panel->Report().GetSortMethod(), 0);
  bool byTimeChecked = false;
  for (const PanelMenuItem& item : menu)
    if (item.id == 20204) byTimeChecked = (item.state & MF_CHECKED) != 0;
  EXPECT_FALSE(byTimeChecked) << "the menu was read before the second choice";
  panel->OnPanelKey(14);
  EXPECT_EQ(panel->Report().GetSortMethod(), 4);
  panel->OnPanelKey(8);
  EXPECT_EQ(panel->Report().GetShowDiffPriceType(), 1);
  // '/' is taken and does nothing.
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  EXPECT_EQ(ShownPanelId(), CKORVIX_11_1_17_Panel::kPanelId);
}

TEST_F(PositionPanelQuery, SpaceOpensTheLastReportPageAndHandsTheAccountOnlyWithoutKeepAccount) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
  Reply("OO", 0, {});
  for (bool keep : {false, true}) {
    VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(keep);
    VeskConfig::CGlobalSetting::Instance().SetLastOTRPanelID(262411);
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
    CKORVIX_11_1_17_Panel* panel = OpenQuery();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
    ExpectSpaceOpens(*panel, "999999", 262411u, keep ? "999999" : "123456");
    Close();
  }
}

TEST_F(PositionPanelQuery, APasswordAskedByTheHostIsTypedAsStarsAndReachesTheReportOnly) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
  Reply("OO", 0, {});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("");
  CKORVIX_11_1_17_Panel* panel = OpenQuery();
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(EnterWithPassword(panel, panel->Report(), panel->Kit(), {"FS", "OO"}, "SECRET7"));
  Close();
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
  VeskConfig::CUserSetting::Instance().SaveOnExit();
  EXPECT_TRUE(FilesHolding("SECRET7").empty());
}

}  // namespace

// ---- 11_4_6 ------------------------------------------------------------------------------------

namespace {

class PositionPanelCombinedProbe : public CKorvix_11_4_6_Panel {
 public:
  using CKorvix_11_4_6_Panel::OnCombo;
};

class PositionPanelCombined : public PositionPanelFixture {
 protected:
  CKorvix_11_4_6_Panel* OpenCombined() { return OpenPanel<CKorvix_11_4_6_Panel>(CKorvix_11_4_6_Panel::kPanelId); }
  std::vector<std::string> LinesSince(size_t from) const { return PageLogSince(from, "[期權綜合未平倉資料]"); }
};

TEST_F(PositionPanelCombined, LoadingLogsOneLineWithoutBracketsAndEachModeAndSortKeepsItsCurrencyAndMarket) {
  const size_t before = panelLog.size();
  CKorvix_11_4_6_Panel* panel = OpenCombined();
  ASSERT_NE(panel, nullptr);
  const std::vector<std::string> lines = LinesSince(before);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), " [期權綜合未平倉資料] 即時 商品種類 台　幣 全市場");
  // Each of the four mode/sort pairs keeps its own currency and market.
  struct Pair {
    int mode, sort, currency, market;
  };
  const Pair pairs[4] = {{0, 0, 0, 1}, {0, 1, 2, 2}, {1, 0, 3, 3}, {1, 1, 4, 4}};
  for (const Pair& p : pairs) {
    panel->ApplyCombo(0, p.mode);
    panel->ApplyCombo(1, p.sort);
    panel->ApplyCombo(2, p.currency);
    panel->ApplyCombo(3, p.market);
  }
  for (const Pair& p : pairs) {
    panel->ApplyCombo(0, p.mode);
    panel->ApplyCombo(1, p.sort);
    EXPECT_EQ(panel->CurrencyIdx(), p.currency) << p.mode << p.sort;
    EXPECT_EQ(panel->MarketIdx(), p.market) << p.mode << p.sort;
  }
  Close();
  EXPECT_EQ(Get("SORTCURRENCY_4_6_IDX_4"), 4);
  EXPECT_EQ(Get("SORTMARKET_4_6_IDX_2"), 2);
}

TEST_F(PositionPanelCombined, AModeChangeWritesSixLinesAndASortChangeThreeEachBracketingItsKind) {
  CKorvix_11_4_6_Panel* panel = OpenCombined();
  ASSERT_NE(panel, nullptr);
  size_t before = panelLog.size();
  panel->OnPanelKey(8);  // the other display mode, through its combo box
  EXPECT_EQ(panel->DataIdx(), 0);
  EXPECT_EQ(LinesSince(before), (std::vector<std::string>{
                                    " [期權綜合未平倉資料] 昨日 商品種類 [台　幣] 全市場",
                                    " [期權綜合未平倉資料] 昨日 商品種類 台　幣 [全市場]",
                                    " [期權綜合未平倉資料] 昨日 [商品種類] 台　幣 全市場",
                                    " [期權綜合未平倉資料] 昨日 商品種類 [台　幣] 全市場",
                                    " [期權綜合未平倉資料] 昨日 商品種類 台　幣 [全市場]",
                                    " [期權綜合未平倉資料] [昨日] 商品種類 台　幣 全市場",
                                }));
  before = panelLog.size();
  panel->OnPanelKey(14);
  EXPECT_EQ(panel->SortIdx(), 1);
  EXPECT_EQ(LinesSince(before), (std::vector<std::string>{
                                    " [期權綜合未平倉資料] 昨日 結算日期 [台　幣] 全市場",
                                    " [期權綜合未平倉資料] 昨日 結算日期 台　幣 [全市場]",
                                    " [期權綜合未平倉資料] 昨日 [結算日期] 台　幣 全市場",
                                }));
}

TEST_F(PositionPanelCombined, SlashWalksTheMarketsAndANoticeBeforeTheComboBoxesIsRefused) {
  CKorvix_11_4_6_Panel* panel = OpenCombined();
  ASSERT_NE(panel, nullptr);
  std::vector<int> markets;
  for (int i = 0; i < 5; ++i) {
    panel->OnPanelKey(16);
    markets.push_back(panel->MarketIdx());
  }
  EXPECT_EQ(markets, (std::vector<int>{1, 2, 3, 4, 0}));
  const std::vector<PanelMenuItem> items = Submenu(RightClick(), "切換市場\t\t/");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[1].text, "期  貨");

  PositionPanelCombinedProbe unmade;
  EXPECT_EQ(unmade.OnCombo(2, 3), 0);
  EXPECT_EQ(unmade.CurrencyIdx(), 1);
}

TEST_F(PositionPanelCombined, TheInfoBarShowsTheEnteredAccountAndABlankNoticeEmptiesIt) {
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("");
  CKorvix_11_4_6_Panel* panel = OpenCombined();
  ASSERT_NE(panel, nullptr);
  for (const char* code : {"FB", "FR"}) ReplyPrefixed(code, {PositionPanelFutureHolding("TXF", 'B', 2)});
  CString account("123456");
  panel->OnInputCommand(&account);
  const auto text = [&](int id) {
    CString shown;
    panel->GetInfoBar().GetStringText(id, shown);
    return std::string(shown);
  };
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive() && !text(-4).empty(); }))
      << ::testing::PrintToString(RequestCodes());
  EXPECT_EQ(text(-4), std::string(panel->Report().GetAccountWithCheckCode()));
  EXPECT_NE(text(-4).find("123456"), std::string::npos);
  EXPECT_EQ(text(-2), std::string(panel->Report().GetCustomerName()));
  EXPECT_EQ(text(-3), "帳號：");
  panel->SendMessage(WM_KORVIX_OTR_ACCOUNT_INFO, 1, 0);
  EXPECT_EQ(text(-4), "");
  EXPECT_EQ(text(-2), "");
  EXPECT_EQ(text(-5), std::string(panel->Report().GetEnterStatusMsg()));
}

TEST_F(PositionPanelCombined, ValuesOutsideTheirTablesOpenAsDefaultsAndSpaceOpensTheCombinedReport) {
  WriteSettings("DATA_IDX_4_6=5\nDATASORT_4_6_IDX_2=7\nSORTCURRENCY_4_6_IDX_3=-2\nSORTMARKET_4_6_IDX_3=9\n");
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("");
  CKorvix_11_4_6_Panel* panel = OpenCombined();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_EQ(panel->SortIdx(), 0);
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  EXPECT_EQ(panel->MarketIdx(), 0);
  const std::vector<std::string> holdings{PositionPanelFutureHolding("TXF", 'B', 2)};
  for (const char* code : {"FB", "FR"}) ReplyPrefixed(code, holdings);
  CString account("123456");
  panel->OnInputCommand(&account);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); })) << ::testing::PrintToString(RequestCodes());
  ExpectSpaceOpens(*panel, "", 1179915u, "123456");
}

}  // namespace

// ---- 11_1_18 -----------------------------------------------------------------------------------

namespace {

class PositionPanelFOReport : public PositionPanelFixture {
 protected:
  CKorvix_11_1_18_Panel* OpenReport() { return OpenPanel<CKorvix_11_1_18_Panel>(CKorvix_11_1_18_Panel::kPanelId); }
  std::vector<std::string> LinesSince(size_t from) const { return PageLogSince(from, "[期權合併回報B]"); }
};

TEST_F(PositionPanelFOReport, ModeAndSortPairsWithTheSameSumShareASlot) {
  const size_t before = panelLog.size();
  CKorvix_11_1_18_Panel* panel = OpenReport();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(LinesSince(before), std::vector<std::string>{" [期權合併回報B] 合併 分價 委託書號 台　幣 全市場"});
  EXPECT_EQ(std::string(panel->Title()), "《期權綜合 合併回報》");
  panel->ApplyLayoutChoice(3, 1);
  panel->ApplyLayoutChoice(4, 0);
  panel->ApplyLayoutChoice(5, 3);
  panel->ApplyLayoutChoice(6, 2);
  panel->ApplyLayoutChoice(3, 0);
  panel->ApplyLayoutChoice(4, 1);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  EXPECT_EQ(panel->MarketIdx(), 2);
  // Mode 2: the single sort name, the mode's remembered sort.
  panel->OnPanelKey(13);
  EXPECT_EQ(panel->DataIdx(), 1);
  panel->OnPanelKey(13);
  EXPECT_EQ(panel->DataIdx(), 2);
  EXPECT_EQ(panel->SortIdx(), 0);
  CString name;
  panel->InfoBar().GetComboboxItemName(4, 0, name);
  EXPECT_NE(std::string(name).find("商品+類別+價格"), std::string::npos) << name.GetString();
  panel->InfoBar().GetComboboxItemName(4, 1, name);
  EXPECT_TRUE(name.IsEmpty());
  for (const PanelMenuItem& item : Submenu(RightClick(), "排序方式"))
    EXPECT_EQ((item.state & MF_GRAYED) != 0, item.text != "商品+類別+價格") << item.text;
}

TEST_F(PositionPanelFOReport, EveryChoiceChangeLogsTheChangedChoiceInBrackets) {
  CKorvix_11_1_18_Panel* panel = OpenReport();
  ASSERT_NE(panel, nullptr);
  size_t before = panelLog.size();
  panel->ApplyLayoutChoice(5, 3);
  EXPECT_EQ(LinesSince(before), std::vector<std::string>{" [期權合併回報B] 合併 分價 委託書號 [美　元] 全市場"});
  before = panelLog.size();
  panel->OnPanelKey(16);
  EXPECT_EQ(LinesSince(before), std::vector<std::string>{" [期權合併回報B] 合併 分價 委託書號 美　元 [期  貨]"});
  before = panelLog.size();
  panel->OnPanelKey(10);
  EXPECT_EQ(LinesSince(before), std::vector<std::string>{" [期權合併回報B] [成交] 分價 委託書號 美　元 期  貨"});
  // A mode change: one line per nested notice, the mode's last.
  before = panelLog.size();
  panel->OnPanelKey(13);
  const std::vector<std::string> lines = LinesSince(before);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines.back(), " [期權合併回報B] 成交 [分筆] 委託書號 台　幣 全市場");
}

TEST_F(PositionPanelFOReport, TradeOnlyKeepsTheTradesAndOutOfRangeSettingsOpenAsDefaults) {
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(true);
  WriteSettings(
      "GROUP_IDX_1_18=0\nDATA_IDX_1_18=8\nDATASORT_1_18_IDX_1=6\nSORTCURRENCY_1_18_IDX_1=-4\nSORTMARKET_1_18_IDX_1=5\n");
  CKorvix_11_1_18_Panel* panel = OpenReport();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GroupIdx(), 1);
  EXPECT_EQ(panel->ImageButtons(), std::deque<int>{1});
  panel->OnPanelKey(10);
  EXPECT_EQ(panel->GroupIdx(), 1);
  panel->OnPanelKey(12);
  EXPECT_EQ(panel->GroupIdx(), 1);
  EXPECT_EQ(panel->DataIdx(), 0);
  EXPECT_EQ(panel->SortIdx(), 0);
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  EXPECT_EQ(panel->MarketIdx(), 0);
  // A choice outside its table from a notice is replaced too.
  panel->ApplyLayoutChoice(5, 9);
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  panel->ApplyLayoutChoice(6, -1);
  EXPECT_EQ(panel->MarketIdx(), 0);
}

// A chosen combination fills both leg rows; the report's later notices rewrite only the prices (1)
// or only the quantities (2), leaving the other cells as they are.
TEST_F(PositionPanelFOReport, APriceNoticeRewritesOnlyThePricesAndAQuantityNoticeOnlyTheQuantities) {
  Reply("FS", 0, {});
  Reply("OO", 0, {OTRTest::OptionComboLine("P0001", 'O', 2)});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_18_Panel* panel = OpenReport();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() >= 1; })) << ::testing::PrintToString(RequestCodes());
  CVeskDisplay& legs = panel->Legs();
  int chosen = -1;
  for (int row = 0; row < panel->Report().RowCount() && chosen < 0; ++row) {
    panel->Report().ShowSelectedInfo(row);
    if (!PositionPanelCell(legs, 0, 2).empty()) chosen = row;
  }
  ASSERT_GE(chosen, 0) << "no combination row";
  EXPECT_EQ(PositionPanelCell(legs, 0, 4), "2");
  EXPECT_EQ(PositionPanelCell(legs, 1, 4), "2");
  // An order's legs share one quantity colour.
  EXPECT_EQ(legs.GetFieldTextColor(0, 4), AccountPanelTables::Palette(298));
  EXPECT_EQ(legs.GetFieldTextColor(1, 4), AccountPanelTables::Palette(298));
  const std::string name = PositionPanelCell(legs, 0, 2), price = PositionPanelCell(legs, 0, 5);
  ASSERT_FALSE(price.empty());
  for (unsigned long row = 0; row < 2; ++row)
    for (unsigned long column : {2ul, 4ul, 5ul}) legs.SetString(row, column, "x");
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 1, 0);
  EXPECT_EQ(PositionPanelCell(legs, 0, 5), price);
  EXPECT_EQ(PositionPanelCell(legs, 0, 4), "x");
  EXPECT_EQ(PositionPanelCell(legs, 0, 2), "x");
  for (unsigned long column : {2ul, 4ul, 5ul}) legs.SetString(0, column, "x");
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 2, 0);
  EXPECT_EQ(PositionPanelCell(legs, 0, 4), "2");
  EXPECT_EQ(PositionPanelCell(legs, 0, 5), "x");
  EXPECT_EQ(PositionPanelCell(legs, 0, 2), "x");
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 0, 0);
  EXPECT_EQ(PositionPanelCell(legs, 0, 2), name);
  EXPECT_EQ(PositionPanelCell(legs, 0, 5), price);
}

TEST_F(PositionPanelFOReport, SpaceOpensTheCombinedPositionsWithTheAccount) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_18_Panel* panel = OpenReport();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); })) << ::testing::PrintToString(RequestCodes());
  EXPECT_GE(panel->Report().GetDMTotalItemCount(), 1);
  ExpectSpaceOpens(*panel, "", 394251u, "123456");
}

}  // namespace

// ---- 11_1_2 ------------------------------------------------------------------------------------

namespace {

// The customer record of the balance answers ("SG" line 1, 'E' of "SI"): first text, account,
// name, credit and grade letters, the available amounts, the ratio and the settlement.
std::string PositionPanelStockCustomer(const std::string& first, char credit, double marginAvailable, double settlement) {
  using OTRTest::Put;
  std::string l;
  Put(l, 0, first + std::string(7 - std::min<size_t>(7, first.size()), ' '));
  Put(l, 7, "123456");
  Put(l, 13, "CUSTOMER01  ");
  Put(l, 25, std::string(1, credit));
  Put(l, 26, "A");
  Put(l, 27, OTRTest::Num(marginAvailable, 10, 0));
  Put(l, 37, OTRTest::Num(0, 10, 0));
  Put(l, 47, OTRTest::Num(180, 6, 2));
  Put(l, 53, OTRTest::Num(settlement, 12, 0));
  return l;
}

class PositionPanelStockBalance : public PositionPanelFixture {
 protected:
  void TearDown() override {
    Platform::SetFileChooser(previousChooser);
    Platform::SetDesktopOpener(nullptr);
    unsetenv("XDG_DESKTOP_DIR");
    PositionPanelFixture::TearDown();
  }
  CKorvix_11_1_2_Panel* OpenBalance() { return OpenPanel<CKorvix_11_1_2_Panel>(CKorvix_11_1_2_Panel::kPanelId); }
  // The panel entered on the stock account with the host's customer record.
  CKorvix_11_1_2_Panel* OpenWithCustomer(const std::string& customer) {
    ReplyPrefixed("SI", {"SE" + customer});
    ReplyPrefixed("SG", {"SG" + customer});
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    CKorvix_11_1_2_Panel* panel = OpenBalance();
    if (!panel) return nullptr;
    SettleUntil([&] { return !PositionPanelCell(panel->Summary(), 1, 1).empty(); });
    return panel;
  }
  Platform::FileChooser previousChooser;
};

TEST_F(PositionPanelStockBalance, RealTimeForcesTheWholeMethodAndYesterdaysMethodStaysStored) {
  Set("DATASORT_1_2_IDX_1", 1);
  Set("SORTCURRENCY_1_2_IDX_1", 1);
  CKorvix_11_1_2_Panel* panel = OpenBalance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_TRUE(panel->RealTimeLook());
  EXPECT_EQ(panel->SortIdx(), 0);
  for (const PanelMenuItem& item : Submenu(RightClick(), "顯示方式\t\t; or ."))
    if (item.text == "分筆") { EXPECT_NE(item.state & MF_GRAYED, 0u); }
  // 'T' is the report's only in yesterday's per-entry view; elsewhere it is typed into the input box.
  MSG t{panel->GetSafeHwnd(), WM_CHAR, 'T', 0, 0, {0, 0}};
  const std::string before = panel->Kit().ShownInput().GetString();
  panel->PreTranslateMessage(&t);
  EXPECT_EQ(std::string(panel->Kit().ShownInput()), before + "T");
  panel->OnPanelKey(8);
  EXPECT_FALSE(panel->RealTimeLook());
  EXPECT_EQ(panel->SortIdx(), 1);
  const std::string typed = panel->Kit().ShownInput().GetString();
  EXPECT_TRUE(panel->PreTranslateMessage(&t));
  EXPECT_EQ(std::string(panel->Kit().ShownInput()), typed);
  panel->OnPanelKey(19);
  EXPECT_EQ(panel->SortIdx(), 0);
  Close();
  EXPECT_EQ(Get("DATA_IDX_110102"), 0);
  EXPECT_EQ(Get("DATASORT_1_2_IDX_1"), 0);
}

TEST_F(PositionPanelStockBalance, TheTotalValueIsStaleAfterAChangeUntilAskedFor) {
  CKorvix_11_1_2_Panel* panel = OpenBalance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 0, 3), "(未更新)");
  panel->RefreshTotalValue();
  EXPECT_NE(PositionPanelCell(panel->Summary(), 0, 3), "(未更新)");
  const std::string time = PositionPanelCell(panel->Summary(), 1, 3);
  if (VeskDataLib::GetTime() > 0) {
    EXPECT_EQ(time.size(), 10u) << time;
    EXPECT_EQ(time.find("-PC"), std::string::npos) << time;
  } else {
    EXPECT_NE(time.find(" -PC)"), std::string::npos) << time;
  }
  for (int step = 0; step < 2; ++step) {
    if (step == 0) panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 3);
    else panel->OnPanelKey(8);
    EXPECT_EQ(PositionPanelCell(panel->Summary(), 0, 3), "(未更新)") << step;
    EXPECT_EQ(PositionPanelCell(panel->Summary(), 1, 3), "") << step;
    panel->RefreshTotalValue();
  }
  EXPECT_EQ(panel->CurrencyIdx(), 1) << "yesterday's slot";
}

TEST_F(PositionPanelStockBalance, TheTotalValueLabelTipsItsRefreshWhileTheMouseIsOverIt) {
  CKorvix_11_1_2_Panel* panel = OpenBalance();
  ASSERT_NE(panel, nullptr);
  CRect cell;
  ASSERT_TRUE(SettleUntil([&] {
    panel->Summary().GetFieldRect(0, 2, cell);
    return !cell.IsRectEmpty();
  }));
  CToolTipCtrl& tip = panel->TotalValueTip();
  ASSERT_NE(tip.GetSafeHwnd(), nullptr);
  const auto moveTo = [&](int x) {
    panel->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, cell.CenterPoint().y));
    Platform::PumpUntilIdle();
  };
  // The pointer comes onto the page beside the label, rests there (no tip: nothing to say), then
  // moves onto the label, drawn at the cell's right, and back; twice.
  for (int visit = 0; visit < 2; ++visit) {
    moveTo(cell.left + 1);
    EXPECT_FALSE(panel->OverTotalLabel()) << visit;
    Settle(3);
    EXPECT_FALSE(tip.IsWindowVisible()) << visit;
    moveTo(cell.right - 4);
    moveTo(cell.right - 3);
    EXPECT_TRUE(panel->OverTotalLabel()) << visit;
    ASSERT_TRUE(SettleUntil([&] { return tip.IsWindowVisible() != FALSE; })) << "the tip pops up over the label " << visit;
    CString text;
    tip.GetText(text, panel);
    EXPECT_EQ(std::string(text), "更新");
    moveTo(cell.left + 1);
    EXPECT_FALSE(panel->OverTotalLabel());
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.GetText(text, panel);
    EXPECT_EQ(std::string(text), "");
  }
}

TEST_F(PositionPanelStockBalance, TheSummaryAndTheExportHeaderFromTheHostsCustomerRecord) {
  CKorvix_11_1_2_Panel* panel = OpenWithCustomer(PositionPanelStockCustomer("9A95", 'Q', 500000, 0));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(PositionPanelCell(panel->Summary(), 1, 1), "CUSTOMER01") << ::testing::PrintToString(RequestCodes());
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 2, 1), "Q") << "a letter outside the table alone";
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 0, 5), "500,000");
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 2, 3), "0");
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 3, 3), "180.00");
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 0, 1).rfind("123456-", 0), 0u);
  const std::string header = panel->ExportHeader().GetString();
  EXPECT_EQ(header.rfind("即時, 《資券集保餘額查詢》\n", 0), 0u) << header;
  EXPECT_NE(header.find("融資可用額度:500000 \n"), std::string::npos) << header;
  EXPECT_NE(header.find("交割金額:0,"), std::string::npos) << header;
  Close();
  panel = OpenWithCustomer(PositionPanelStockCustomer("9A95", '2', 0, 1234567));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 2, 1), "信用戶-違約");
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 0, 5), "");
  EXPECT_EQ(PositionPanelCell(panel->Summary(), 2, 3), "1,234,567");
}

TEST_F(PositionPanelStockBalance, TheExportNameFromHostTextsStaysInTheDesktopFolder) {
  const std::string dir = PathIn("desktop");
  std::filesystem::create_directories(dir);
  setenv("XDG_DESKTOP_DIR", dir.c_str(), 1);
  std::vector<std::string> proposals;
  previousChooser = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    proposals.push_back(request.fileName.GetString());
    return std::vector<CString>{CString((dir + "/chosen.csv").c_str())};
  });
  Platform::SetDesktopOpener([](const std::string&) { return true; });
  CKorvix_11_1_2_Panel* panel = OpenWithCustomer(PositionPanelStockCustomer("../a/b", '0', 1000, 0));
  ASSERT_NE(panel, nullptr);
  RightClick(20213);
  ASSERT_EQ(proposals.size(), 1u);
  const std::string& name = proposals[0];
  ASSERT_EQ(name.rfind(dir + "\\", 0), 0u) << name;
  const std::string file = name.substr(dir.size() + 1);
  EXPECT_EQ(file.find('/'), std::string::npos) << file;
  EXPECT_EQ(file.find('\\'), std::string::npos) << file;
  EXPECT_EQ(file.find(".."), std::string::npos) << file;
  EXPECT_NE(file.find("123456-"), std::string::npos) << file;
}

TEST_F(PositionPanelStockBalance, OutOfRangeSettingsOpenAsDefaultsAndSlashWalksTheRing) {
  WriteSettings("DATA_IDX_110102=4\nDATASORT_1_2_IDX_2=9\nSORTCURRENCY_1_2_IDX_1=1\nSORTCURRENCY_1_2_IDX_3=-5\n");
  CKorvix_11_1_2_Panel* panel = OpenBalance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 1);
  EXPECT_EQ(panel->SortByData(), (std::deque<int>{0, 0}));
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  Ring(false, false, false, false, false, true);
  panel->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_1_2_Panel::kPanelId);
  Ring(true, false, true, true, false, true);
  Shown()->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_4_2_Panel::kPanelId);
}

TEST_F(PositionPanelStockBalance, AFontGivenToThePageDrawsTheSummary) {
  CKorvix_11_1_2_Panel* panel = OpenBalance();
  ASSERT_NE(panel, nullptr);
  const auto labelHeight = [&] {
    panel->Invalidate();
    panel->UpdateWindow();
    const Platform::Recording drawn = Platform::GetRecording(panel->GetSafeHwnd());
    const Platform::RecordedText* label = drawn.FindText("客戶帳號 : ");
    return label ? label->height : 0;
  };
  const LONG before = labelHeight();
  ASSERT_NE(before, 0);
  LOGFONT lf{};
  lf.lfHeight = before == -31 ? -29 : -31;
  {
    // The sender's font goes before the page does.
    CFont given;
    ASSERT_TRUE(given.CreateFontIndirect(&lf));
    panel->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(given.GetSafeHandle()), 0);
  }
  EXPECT_EQ(labelHeight(), lf.lfHeight);
  panel->SendMessage(WM_SETFONT, 0, 0);
  EXPECT_EQ(labelHeight(), lf.lfHeight) << "no font changes nothing";
}

TEST_F(PositionPanelStockBalance, SpaceAndPlusGoToTheCustomerFileOrWithHiddenDetailsSpaceToTheReport) {
  struct Case {
    bool hide;
    int key;
    PanelId to;  // 0: stays
    bool retargets;
  };
  const Case cases[] = {{false, 2, 131595, true}, {true, 2, 65803, true}, {false, 14, 131595, false},
                        {false, 15, 131595, false}, {true, 14, 0, false}};
  for (const Case& c : cases) {
    VeskConfig::CGlobalSettingLoader::SetOTRIsHideCustomerDetail(c.hide);
    CKorvix_11_1_2_Panel* panel = OpenBalance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(11), CKorvix_11_1_2_Panel::kPanelId));
    const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
    ASSERT_NE(f11, nullptr);
    const PanelId before = f11->current;
    EXPECT_EQ(panel->OnPanelKey(c.key), 1);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.to == 0 ? CKorvix_11_1_2_Panel::kPanelId : c.to) << c.hide << " " << c.key;
    EXPECT_EQ(f11->current, c.retargets ? c.to : before) << c.hide << " " << c.key;
    Close();
  }
  VeskConfig::CGlobalSettingLoader::SetOTRIsHideCustomerDetail(false);
}

}  // namespace
