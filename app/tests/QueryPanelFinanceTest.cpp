// The futures finance page 11_9_4 over the futures order-host peer and the customer file page
// 11_2_2 over the report-host peer, in the program's frame: the quick codes, the currency lines
// and '/' walking them, the message line, the futures account emptied on closing without
// keep-account, and the customer file's keys with the page switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvix_11_2_2_Panel.h"
#include "CKorvix_11_9_4_Panel.h"
#include "CTradingFutureHandler.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "LocalPythonServer.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

constexpr PanelId kFinancePanel = 264459, kCustomerPanel = 131595, kFinanceQuotePanel = 0x10101;

class QueryPanelFinance : public KorvixTest::AccountPanelFixture {
 protected:
  void TearDown() override {
    if (::IsWindow(hwnd)) Open(kFinanceQuotePanel);
    CTradingFutureHandler::DestroyInstance();
    futuresHost.reset();
    VeskConfig::CGlobalSettingLoader::SetOTRFutuPREORDER(false);
    VeskConfig::CGlobalSettingLoader::SetOTRIsHideCustomerDetail(false);
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
    AccountPanelFixture::TearDown();
  }
  void StartFuturesHost(const std::vector<std::string>& options) {
    futuresHost = std::make_unique<LocalPythonServer>();
    ASSERT_TRUE(futuresHost->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                                  PathIn("futures.port"), options));
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("127.0.0.1", futuresHost->Port());
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  }
  static std::string Text(CKorvixInfoBarEx& bar, int id) {
    CString text;
    bar.GetStringText(id, text);
    return text.GetString();
  }

  std::unique_ptr<LocalPythonServer> futuresHost;
};

TEST_F(QueryPanelFinance, TheCurrencyLinesNameTheBasicCurrencyAndSlashWrapsAndQueriesLineZero) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost({"--script", "two-currencies"}));
  VeskConfig::CGlobalSettingLoader::SetOTRFutuPREORDER(true);
  KorvixTest::RetakeQuickCodes(*frame);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(kFinancePanel));
  ASSERT_TRUE(TypeCode("11194"));
  ASSERT_EQ(ShownPanelId(), kFinancePanel);
  auto* panel = dynamic_cast<CKorvix_11_9_4_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] {
    Settle(1);
    return panel->CurrencyNames().size() == 2;
  }, 60000));
  EXPECT_EQ(std::string(panel->CurrencyNames()[0]), "基本幣 - 台幣");
  EXPECT_EQ(std::string(panel->CurrencyNames()[1]), "USD - 美元");
  EXPECT_EQ(panel->CurrencyLineIndex(), 0);
  ASSERT_TRUE(Platform::PumpUntil([&] {
    Settle(1);
    return Text(panel->MessageBar(), CKorvix_11_9_4_Panel::kMessageCell) == "財務查詢成功";
  }, 60000));
  EXPECT_EQ(std::string(panel->Report().GetCustomerName()), "王小明");
  EXPECT_EQ(Text(panel->InfoBar(), CKorvix_11_9_4_Panel::kNameCell), "王小明");

  panel->OnPanelKey(16);
  EXPECT_EQ(panel->CurrencyLineIndex(), 1);
  EXPECT_EQ(panel->InfoBar().GetComboboxCurSelected(CKorvix_11_9_4_Panel::kCurrencyCombo), 1);
  panel->OnPanelKey(16);  // the last line wraps to line 0
  EXPECT_EQ(panel->CurrencyLineIndex(), 0);
  EXPECT_EQ(panel->InfoBar().GetComboboxCurSelected(CKorvix_11_9_4_Panel::kCurrencyCombo), 0);
  // A line outside the list is the report's currency error, shown in the error colour.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvix_11_9_4_Panel::kCurrencyCombo, 5);
  EXPECT_EQ(Text(panel->MessageBar(), CKorvix_11_9_4_Panel::kMessageCell), "幣別錯誤");

  // Closing without keep-account empties the current futures account.
  Open(kFinanceQuotePanel);
  EXPECT_TRUE(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()).empty());
}

// The financial query takes every futures account the switch names, Esc forgets the shown one,
// and its menu refreshes or goes back.
TEST_F(QueryPanelFinance, TheFinancialQueryTakesTheFuturesSwitchAndEscForgetsTheAccount) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost({"--script", "two-currencies"}));
  VeskConfig::CGlobalSettingLoader::SetOTRFutuPREORDER(true);
  KorvixTest::RetakeQuickCodes(*frame);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  ASSERT_TRUE(TypeCode("11194"));
  auto* panel = dynamic_cast<CKorvix_11_9_4_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> texts;
  for (const KorvixTest::PanelMenuItem& item : RightClick()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"重新查詢", "", "回上一畫面\t\tEsc"}));
  ASSERT_TRUE(Platform::PumpUntil([&] { Settle(1); return !panel->Report().GetAccount().IsEmpty(); }, 60000));
  EXPECT_NE(panel->Report().GetAccount().Find("123456"), -1) << panel->Report().GetAccount().GetString();

  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));  // a stock account
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456");
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "654321");
  EXPECT_NE(panel->Report().GetAccount().Find("654321"), -1) << panel->Report().GetAccount().GetString();

  MSG esc{panel->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&esc));
  EXPECT_TRUE(panel->Report().GetAccount().IsEmpty());
}

TEST_F(QueryPanelFinance, AnEmptyCurrencyListLeavesSlashWithoutEffectAndKeepAccountKeepsTheAccount) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost({"--script", "no-currency"}));
  VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(TRUE);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  auto* panel = dynamic_cast<CKorvix_11_9_4_Panel*>(OpenAndSettle(kFinancePanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] {
    Settle(1);
    return Text(panel->MessageBar(), CKorvix_11_9_4_Panel::kMessageCell) == "查無幣別資料";
  }, 60000));
  EXPECT_TRUE(panel->CurrencyNames().empty());
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  EXPECT_EQ(panel->CurrencyLineIndex(), 0);
  Open(kFinanceQuotePanel);
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456");
}

TEST_F(QueryPanelFinance, TheCustomerFilesKeysFollowThePageSwitchesAndAlwaysCountAsHandled) {
  KorvixTest::RetakeQuickCodes(*frame);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(kCustomerPanel));
  ASSERT_TRUE(TypeCode("11113"));
  ASSERT_EQ(ShownPanelId(), kCustomerPanel);
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  struct Case {
    bool otr, hk, hide;
    int key;
    PanelId to;  // 0: stays
  };
  const Case cases[] = {{false, false, false, 2, 0},      {true, false, false, 2, 65803}, {false, true, false, 2, 459019},
                        {true, false, true, 14, 0},       {true, false, true, 15, 0},     {true, false, false, 14, 131339},
                        {false, true, false, 15, 263179}, {false, false, false, 14, 0}};
  for (const Case& c : cases) {
    settings.EnableOTRPage(c.otr ? TRUE : FALSE);
    settings.EnableHKOTRPage(c.hk ? TRUE : FALSE);
    VeskConfig::CGlobalSettingLoader::SetOTRIsHideCustomerDetail(c.hide);
    auto* panel = dynamic_cast<CKorvix_11_2_2_Panel*>(OpenAndSettle(kCustomerPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->OnPanelKey(c.key), 1);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.to == 0 ? kCustomerPanel : c.to) << c.otr << c.hk << c.hide << " " << c.key;
    Open(kFinanceQuotePanel);
  }
  EXPECT_EQ(OpenAndSettle(kCustomerPanel)->OnPanelKey(16), 0);
}

TEST_F(QueryPanelFinance, TheCustomerFileTakesOnlyAnotherStockAccountFromTheSwitch) {
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  auto* panel = dynamic_cast<CKorvix_11_2_2_Panel*>(OpenAndSettle(kCustomerPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return !RequestAccounts("SP").empty(); })) << ::testing::PrintToString(RequestCodes());
  const size_t before = RequestAccounts("SP").size();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("123456"));
  Settle();
  EXPECT_EQ(RequestAccounts("SP").size(), before);
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  Settle();
  ASSERT_GT(RequestAccounts("SP").size(), before);
  EXPECT_EQ(RequestAccounts("SP").back(), "654321");
}

}  // namespace

namespace {

// The report host's demo account has its customer card: the form shows its name, identity
// number, sales persons and quotas, as a new user finds it on 11113.
TEST_F(QueryPanelFinance, TheDemoAccountsCustomerCardShowsOnTheCustomerFile) {
  ASSERT_EQ(reportPeer.Control("demo 123456"), std::vector<std::string>{"ok"});
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  auto* panel = dynamic_cast<CKorvix_11_2_2_Panel*>(OpenAndSettle(kCustomerPanel));
  ASSERT_NE(panel, nullptr);
  CKorvixOTRCustInfo& form = panel->Report();
  ASSERT_TRUE(SettleUntil([&] { return CString(form.GetRecord().Item6).Trim() == "王小明"; }))
      << ::testing::PrintToString(RequestCodes());
  EXPECT_EQ(CString(form.GetRecord().Item7).Trim(), "A123456789");
  EXPECT_EQ(CString(form.GetRecord().Item16).Trim(), "S001");
  EXPECT_DOUBLE_EQ(form.GetRecord().Item41, 5000000);
  form.Invalidate(FALSE);
  Settle();
  std::vector<std::string> drawn;
  const auto collect = [&](HWND window, auto&& self) -> void {
    for (const Platform::RecordedText& t : Platform::GetRecording(window).texts) drawn.push_back(t.text);
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) self(child, self);
  };
  collect(form.GetSafeHwnd(), collect);
  for (const char* shown : {"王小明", "A123456789", "1,200,000"})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), shown), drawn.end()) << shown;
}

}  // namespace
