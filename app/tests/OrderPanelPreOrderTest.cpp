// The futures reservation-order page 11_9_5 in the program's frame over the futures order-host
// peer: the quick code, the bar before and after an account and password, the rows the host lists,
// the delete guards, one cancellation per confirmed delete (Y pressed twice) with the fields the
// host gets, a cancelled dialog sending nothing, a delete that cannot leave told on the message line,
// and a query turned away while the link answers another asked again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvix_11_9_5_Panel.h"
#include "CTradingDlg.h"
#include "CTradingFutureHandler.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixOrderPanelFixture.h"
#include "LocalPythonServer.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "TradingMessages.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace {

constexpr PanelId kPreOrderPanelId = 329995, kPreOrderQuotePanel = 0x10101;

class OrderPanelPreOrder : public KorvixTest::OrderPanelFixture {
 protected:
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    if (::IsWindow(hwnd)) Open(kPreOrderQuotePanel);
    CTradingFutureHandler::DestroyInstance();
    futuresHost.reset();
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    OrderPanelFixture::TearDown();
  }
  void StartFuturesHost() {
    futuresHost = std::make_unique<LocalPythonServer>();
    record = PathIn("futures.rec");
    ASSERT_TRUE(futuresHost->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                                  PathIn("futures.port"), {"--record", record, "--script", "reservations"}));
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("127.0.0.1", futuresHost->Port());
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  }
  // The peer's record lines of one task ("O0003", "R0005", ...).
  std::vector<std::string> Sent(const std::string& task) const {
    std::vector<std::string> out;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"task\": \"" + task + "\"") != std::string::npos) out.push_back(line);
    return out;
  }
  // Opens 11195, enters account and password and waits for the host's rows.
  CKorvix_11_9_5_Panel* OpenWithRows() {
    if (!TypeCode("11195")) return nullptr;
    auto* panel = dynamic_cast<CKorvix_11_9_5_Panel*>(Shown());
    if (!panel) return nullptr;
    CString account("1234567"), password("PREPW77");
    panel->OnInputCommand(&account);
    panel->OnInputCommand(&password);
    if (!Platform::PumpUntil([&] { return panel->PreOrderResult().vecRecords.size() == 4; }, 15000)) return nullptr;
    return panel;
  }
  // Deletes row `row`; `user` acts in the dialog (never called when no dialog opens).
  bool DeleteRow(CKorvix_11_9_5_Panel& panel, int row, const std::function<void(CTradingDlg&)>& user) {
    bool shown = false;
    Platform::SetDialogHandler([&](HWND hwnd) {
      if (shown) return;
      shown = true;
      auto* dialog = dynamic_cast<CTradingDlg*>(CWnd::FromHandlePermanent(hwnd));
      if (dialog) user(*dialog);
    });
    panel.Report().SetDMCurrentSelectItemNo(row);
    panel.OnPanelKey(8);
    Platform::SetDialogHandler(nullptr);
    return shown;
  }
  static void PreOrderKey(CTradingDlg& dialog, WPARAM ch) {
    MSG msg{::GetFocus(), WM_CHAR, ch, 0, 0, {0, 0}};
    dialog.PreTranslateMessage(&msg);
  }

  std::unique_ptr<LocalPythonServer> futuresHost;
  std::string record;
};

TEST_F(OrderPanelPreOrder, TheQuickCodeOpensAnEmptyPageAndTheAccountAndPasswordBringTheHostsRows) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost());
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(kPreOrderPanelId));
  ASSERT_TRUE(TypeCode("11195"));
  ASSERT_EQ(ShownPanelId(), kPreOrderPanelId);
  auto* panel = dynamic_cast<CKorvix_11_9_5_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kCountCell), "筆數 : 0 ");
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kAccountCell), "姓名:　　　　　帳號:　　　　　");
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kTitleCell), "《期權預約單查詢/刪單》");

  CString account("1234567"), password("PREPW77");
  panel->OnInputCommand(&account);
  EXPECT_TRUE(panel->Report().IsWaitingForPassword()) << "the password entry goes on to the account's query";
  panel->OnInputCommand(&password);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->PreOrderResult().vecRecords.size() == 4; }, 60000));
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kCountCell), "筆數 : 4");
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kAccountCell), "姓名: 王小明　帳號: 1234567");
  EXPECT_TRUE(FilesHolding("PREPW77").empty());

  // The frame's order-log notice asks again; Esc forgets the account.
  const size_t asked = Sent("R0005").size();
  panel->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 0, 0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Sent("R0005").size() == asked + 1; }, 60000));
  MSG esc{panel->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&esc));
  EXPECT_TRUE(panel->Report().GetAcc().IsEmpty());
}

TEST_F(OrderPanelPreOrder, ADeleteNeedsADeletableRowWithLotsAndOneConfirmationSendsOneCancellation) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost());
  CKorvix_11_9_5_Panel* panel = OpenWithRows();
  ASSERT_NE(panel, nullptr);
  // Rows the host lists: P0001 deletable future, P0002 not deletable, P0003 deletable option, P0004 0 lots.
  struct Guard {
    int row;
    const char* text;
  };
  for (const Guard& g : {Guard{1, "此委託單不可刪單."}, Guard{3, "委託量為 0，無法刪單"}, Guard{-1, "請選擇委託單..."}}) {
    EXPECT_FALSE(DeleteRow(*panel, g.row, [](CTradingDlg& d) { d.OnCancelChoice(); })) << g.row;
    EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kMessageCell), g.text) << g.row;
  }
  // A cancelled dialog sends nothing.
  EXPECT_TRUE(DeleteRow(*panel, 0, [](CTradingDlg& d) { d.OnCancelChoice(); }));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Sent("O0003").empty());

  // Y pressed twice confirms once: one cancellation reaches the host.
  const size_t asked = Sent("R0005").size();
  CString title;
  EXPECT_TRUE(DeleteRow(*panel, 0, [&](CTradingDlg& d) {
    char text[128] = {};
    ::GetDlgItemText(d.GetSafeHwnd(), CTradingDlg::IDC_ORDER_NO, text, sizeof text);
    title = text;
    PreOrderKey(d, 'Y');
    PreOrderKey(d, 'Y');
  }));
  EXPECT_EQ(title, "預約單號 : P0001");
  EXPECT_NE(panel->CellText(CKorvix_11_9_5_Panel::kMessageCell), "傳送刪單指令失敗...")
      << "a command kept for the login is on its way";
  ASSERT_TRUE(Platform::PumpUntil([&] { return Sent("O0003").size() == 1; }, 60000));
  // The accepted cancellation makes the report ask for the list again; no second cancellation follows.
  ASSERT_TRUE(Platform::PumpUntil([&] { return Sent("R0005").size() == asked + 1; }, 60000));
  Platform::PumpUntilIdle();
  ASSERT_EQ(Sent("O0003").size(), 1u);
  const std::string sent = Sent("O0003")[0];
  for (const char* field : {"[\"FUNC\", \"03\"]", "[\"OMKT\", \"F\"]", "[\"MKTT\", \"1\"]", "[\"CMBF\", \"1\"]",
                            "[\"ACNO\", \"1234567\"]", "[\"ODNO\", \"P0001\"]", "[\"BUYS\", \"B\"]",
                            "[\"SYMB\", \"TXFL6\"]", "[\"OPRC\", \"1234.5\"]", "[\"OQTY\", \"2\"]", "[\"OKND\", \" \"]",
                            "[\"OTYP\", \"M\"]", "[\"COND\", \"R\"]", "[\"USID\", \"A123456789\"]"})
    EXPECT_NE(sent.find(field), std::string::npos) << field << "\n" << sent;

  // An option: OMKT 'O', the sell side, a blank condition for an empty one.
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->PreOrderResult().vecRecords.size() == 4; }, 60000));
  EXPECT_TRUE(DeleteRow(*panel, 2, [](CTradingDlg& d) { PreOrderKey(d, 'y'); }));
  ASSERT_TRUE(Platform::PumpUntil([&] { return Sent("O0003").size() == 2; }, 60000));
  const std::string option = Sent("O0003")[1];
  for (const char* field : {"[\"OMKT\", \"O\"]", "[\"BUYS\", \"S\"]", "[\"ODNO\", \"P0003\"]", "[\"COND\", \" \"]"})
    EXPECT_NE(option.find(field), std::string::npos) << field << "\n" << option;
}

// The menu deletes, queries again or goes back; '\\' queries the same account again too.
// Another window's query keeps the link: the page's own, turned away meanwhile, goes after it.
TEST_F(OrderPanelPreOrder, AQueryTurnedAwayWhileAnotherIsAnsweredGoesOnceTheLinkIsFree) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost());
  ASSERT_TRUE(TypeCode("11195"));
  auto* panel = dynamic_cast<CKorvix_11_9_5_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  TradingType::SQueryName other;
  other.strACNO = "7654321";
  CString text;
  ASSERT_EQ(handler->MakeQueryNameCmd(other, text), TradingType::eFieldOK);
  handler->SendCmd(hwnd, other.nCmdType, other.strKey, other.strQueryCode, text, 0);  // kept for the login
  CString account("1234567"), password("PREPW77");
  panel->OnInputCommand(&account);
  panel->OnInputCommand(&password);
  // the other answered and the link closed; a moment later
  ASSERT_TRUE(Platform::PumpUntil([&] { return Sent("DS001").size() == 1 && !handler->IsConnected(); }, 60000));
  clock.Advance(1000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->PreOrderResult().vecRecords.size() == 4; }, 60000));
  const std::vector<std::string> names = Sent("DS001");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(names[0].find("7654321"), std::string::npos) << names[0];
  EXPECT_NE(names[1].find("1234567"), std::string::npos) << names[1];
}

TEST_F(OrderPanelPreOrder, TheMenuAndTheBackslashQueryTheSameAccountAgain) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost());
  CKorvix_11_9_5_Panel* panel = OpenWithRows();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> texts;
  for (const KorvixTest::PanelMenuItem& item : RightClick()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"刪單", "重新查詢", "", "回上一畫面\t\tEsc"}));
  const std::function<void()> refreshes[] = {[&] { RightClick(20202); }, [&] { EXPECT_EQ(panel->OnPanelKey(24), 1); }};
  for (const auto& refresh : refreshes) {
    const size_t asked = Sent("R0005").size();
    refresh();
    ASSERT_TRUE(Platform::PumpUntil([&] { return Sent("R0005").size() == asked + 1; }, 60000));
    EXPECT_NE(Sent("R0005").back().find("1234567"), std::string::npos) << Sent("R0005").back();
  }
  // The menu's delete asks for the focused row as Delete does.
  panel->Report().SetDMCurrentSelectItemNo(1);
  RightClick(20201);
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kMessageCell), "此委託單不可刪單.");
}

TEST_F(OrderPanelPreOrder, ADeleteThatCannotLeaveShowsTheFailureOnTheMessageLine) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesHost());
  CKorvix_11_9_5_Panel* panel = OpenWithRows();
  ASSERT_NE(panel, nullptr);
  // The order line loses its host: the command is neither written nor kept for a login.
  CTradingFutureHandler::DestroyInstance();
  VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  EXPECT_TRUE(DeleteRow(*panel, 0, [](CTradingDlg& d) { PreOrderKey(d, 'Y'); }));
  EXPECT_EQ(panel->CellText(CKorvix_11_9_5_Panel::kMessageCell), "傳送刪單指令失敗...");
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Sent("O0003").empty());
}

}  // namespace
