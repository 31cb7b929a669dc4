// The delete/change-order panels 11_9_2 (stock) and 11_9_3 (futures and options) in the frame:
// opened by their quick codes after the order-report login, their rows from the report-host peer,
// settings, filter, show mode and keys; the deletes and changes confirmed in the dialogs the
// test plays, sent through the landed order handlers to the stock and futures order-host peers,
// whose records and answers are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMultiReplyDlg.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvix_11_9_2_Panel.h"
#include "CKorvix_11_9_3_Panel.h"
#include "CTradingDlg.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixOrderPanelFixture.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "LocalPythonServer.h"
#include "OTRTestLines.h"
#include "OrderRecordLogs.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "TradingMessages.h"
#include "VeskEditControls.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

using KorvixTest::PanelMenuItem;

// A stock order line of the report host for account 123456 (check '5').
using OrderPanelChangeOrder = OTRTest::SStockLine;

OrderPanelChangeOrder OrderPanelChangeRow(const char* orderNo, const char* symbol = "2330", char side = 'B',
                                          int qty = 1000, double price = 100.5) {
  return {.orderNo = orderNo, .symbol = symbol, .side = side, .price = price, .qty = qty};
}

// A futures order line with its contract, price type and position effect.
std::string OrderPanelChangeFutureLine(const std::string& orderNo, char priceType, char openClose, double price = 9500,
                                       int qty = 2) {
  std::string l = OTRTest::FutureLine("F001000", "123456", 'O', orderNo, "TXF", "202401", 'B', price, qty, openClose,
                                      '1', "09:01:02");
  OTRTest::Put(l, 13, "5");
  OTRTest::Put(l, 43, std::string(1, priceType));
  OTRTest::Put(l, 122, std::string("TXFA4") + std::string(15, ' '));
  OTRTest::Put(l, 186, "K01");
  return l;
}

std::vector<std::string> OrderPanelChangeLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Plays the user on every modal dialog as it first waits for input: one step per dialog, in order.
class OrderPanelChangeUser {
 public:
  using Step = std::function<void(HWND)>;
  explicit OrderPanelChangeUser(std::vector<Step> steps) : m_steps(std::move(steps)) {
    Platform::SetDialogHandler([this](HWND dialog) {
      for (auto it = m_seen.begin(); it != m_seen.end();) it = ::IsWindow(*it) ? std::next(it) : m_seen.erase(it);
      if (m_seen.count(dialog)) return;
      m_seen.insert(dialog);
      ++opened;
      if (m_next < m_steps.size()) {
        const Step step = m_steps[m_next++];
        step(dialog);
      } else {
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
    });
  }
  ~OrderPanelChangeUser() { Platform::SetDialogHandler(nullptr); }
  int opened = 0;

 private:
  std::vector<Step> m_steps;
  size_t m_next = 0;
  std::set<HWND> m_seen;
};

std::string OrderPanelChangeItem(HWND dialog, UINT id) {
  char text[512] = {};
  ::GetDlgItemText(dialog, static_cast<int>(id), text, sizeof text);
  return text;
}

void OrderPanelChangeClick(HWND dialog, UINT id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The confirmation dialog: the fields typed, then the confirm button; a dialog that refuses them
// is cancelled (and `refused` set).
OrderPanelChangeUser::Step OrderPanelChangeConfirm(std::vector<std::pair<UINT, std::string>> fields = {},
                                                   std::vector<std::string>* seen = nullptr, bool* refused = nullptr) {
  return [fields, seen, refused](HWND dialog) {
    if (seen)
      for (UINT id : {CTradingDlg::IDC_ACCOUNT, CTradingDlg::IDC_ORDER_NO, CTradingDlg::IDC_SYMBOL,
                      CTradingDlg::IDC_COMMODITY, CTradingDlg::IDC_REMAINING, CTradingDlg::IDC_DELETE_LABEL,
                      CTradingDlg::IDC_OLD_PRICE, CTradingDlg::IDC_TITLE, CTradingDlg::IDC_ERROR_TEXT})
        seen->push_back(OrderPanelChangeItem(dialog, id));
    for (const auto& [id, text] : fields) ::SetDlgItemText(dialog, static_cast<int>(id), text.c_str());
    OrderPanelChangeClick(dialog, CTradingDlg::IDC_CONFIRM);
    auto* box = dynamic_cast<CDialog*>(CWnd::FromHandle(dialog));
    if (box && box->m_bContinueModal) {
      if (refused) *refused = true;
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  };
}

// The batch dialog: the orders it lists, all answers awaited, then OK.
OrderPanelChangeUser::Step OrderPanelChangeBatch(std::vector<std::string>* orders, bool awaitAnswers = true) {
  return [orders, awaitAnswers](HWND dialog) {
    auto* batch = dynamic_cast<CKorvixMultiReplyDlg*>(CWnd::FromHandle(dialog));
    if (!batch) return;
    for (const CKorvixMultiReplyDlg::SOrderInfo& order : batch->GetOrders()) orders->push_back(order.strOrderNo.str());
    if (!awaitAnswers) {
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    }
    EXPECT_TRUE(Platform::PumpUntil([&] { return batch->IsAllOrderReplied() != 0; }, 60000));
    Platform::PumpUntilIdle();
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
}

class OrderPanelChange : public KorvixTest::OrderPanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OrderPanelFixture::SetUp());
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
    // The stock broker and trader as the installation gives them.
    VeskConfig::CGlobalSettingLoader::SetStockBroker("9A95", 1);
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    if (app) app->m_pMainWnd = mainBefore;
    CTradingStockHandler::DestroyInstance();
    CTradingFutureHandler::DestroyInstance();
    futuresPeer.reset();
    VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
    s.EnableFutureTrade(FALSE);
    s.SetTradeStockAlertDlg(0);
    s.SetTradeStockLimitPriceRange(0);
    s.EnableContinuousTradingOrder(FALSE);
    VeskConfig::CGlobalSettingLoader::SetChangeType(0);
    VeskConfig::CGlobalSettingLoader::SetOTRFutuMerge(false);
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
    VeskConfig::CGlobalSettingLoader::SetStockBroker("", 0);
    s.SetIBID("");
    for (const char* prefix : {"Trade", "TradeFuture"})
      std::filesystem::remove(
          OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), prefix, OrderRecordLogs::TodayText()).GetString());
    OrderPanelFixture::TearDown();
  }

  // ---- the stock panel ----
  CKorvix_11_9_2_Panel* OpenStock(const std::vector<OrderPanelChangeOrder>& orders) {
    std::vector<std::string> lines;
    for (const OrderPanelChangeOrder& o : orders) lines.push_back(OTRTest::StockLine(o));
    Reply("SO", 0, lines);
    if (!TypeCode("11192")) return nullptr;
    auto* panel = dynamic_cast<CKorvix_11_9_2_Panel*>(Shown());
    if (!panel) return nullptr;
    Platform::PumpUntil([&] { Settle(1); return panel->Report().GetShownRows().size() == orders.size(); }, 10000);
    return panel;
  }
  static void Focus(CKorvix_11_9_2_Panel* panel, const std::string& orderNo) {
    const auto& rows = panel->Report().GetShownRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].strWSID.str() == orderNo) panel->Report().SetDMCurrentSelectItemNo(static_cast<int>(i));
  }
  static void Tick(CKorvix_11_9_2_Panel* panel, const std::string& orderNo) {
    Focus(panel, orderNo);
    panel->Report().SetReportDataSelect();
  }
  // The stock order host on loopback as the handler's only host; its record file.
  std::string StartStockPeer(std::vector<std::string> options) {
    const std::string record = PathIn("stock.rec");
    options.insert(options.end(), {"--record", record});
    EXPECT_TRUE(stockPeer.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                              options));
    UseStockHost(stockPeer.Port());
    MakeFrameTheMainWindow();
    return record;
  }
  // The fields of the stock day log's change lines, blanks trimmed.
  static std::vector<std::vector<std::string>> StockChangeLines() {
    std::vector<std::vector<std::string>> out;
    const std::string path =
        OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), "Trade", OrderRecordLogs::TodayText()).GetString();
    for (const std::string& line : OrderPanelChangeLines(path)) {
      if (line.rfind("Change", 0) != 0) continue;
      std::vector<std::string> fields;
      size_t start = 0;
      for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
      fields.push_back(line.substr(start));
      for (std::string& f : fields) {
        while (!f.empty() && (f.front() == ' ')) f.erase(f.begin());
        while (!f.empty() && (f.back() == ' ' || f.back() == '\r')) f.pop_back();
      }
      out.push_back(fields);
    }
    return out;
  }

  // ---- the futures panel ----
  void StartFuturesPeer(std::vector<std::string> options) {
    futuresRecord = PathIn("futures.rec");
    options.insert(options.end(), {"--record", futuresRecord});
    futuresPeer = std::make_unique<LocalPythonServer>();
    ASSERT_TRUE(futuresPeer->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                                  PathIn("futures.port"), options));
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("127.0.0.1", futuresPeer->Port());
    // Without the merged account the command builder names the broker's branch itself.
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  }
  CKorvix_11_9_3_Panel* OpenFutures(const std::vector<std::string>& lines) {
    Reply("FS", 0, lines);
    Reply("OO", 0, {});
    if (!TypeCode("11193")) return nullptr;
    auto* panel = dynamic_cast<CKorvix_11_9_3_Panel*>(Shown());
    if (!panel) return nullptr;
    Platform::PumpUntil([&] { Settle(1); return panel->Report().GetShownRows().size() == lines.size(); }, 10000);
    if (!lines.empty()) panel->Report().SetDMCurrentSelectItemNo(0);
    return panel;
  }
  // The order commands the futures host parsed (its logins left out).
  std::vector<std::string> FutureOrders() const {
    std::vector<std::string> out;
    for (const std::string& line : OrderPanelChangeLines(futuresRecord))
      if (line.find("\"task\": \"O0003\"") != std::string::npos) out.push_back(line);
    return out;
  }
  static bool HasElement(const std::string& record, const char* tag, const char* value) {
    return record.find(std::string("[\"") + tag + "\", \"" + value + "\"]") != std::string::npos;
  }

  LocalPythonServer stockPeer;
  std::unique_ptr<LocalPythonServer> futuresPeer;
  std::string futuresRecord;
};

// ---- 11_9_2 ----

TEST_F(OrderPanelChange, TheStockPanelOpensByItsQuickCodeWithTheAccountsOrdersBarsAndMenu) {
  for (PanelId id : {CKorvix_11_9_2_Panel::kPanelId, CKorvix_11_9_3_Panel::kPanelId})
    EXPECT_TRUE(GetPanelRegistry()->HasOwnViewClass(id)) << id;
  auto* panel = OpenStock({OrderPanelChangeRow("A0001"), OrderPanelChangeRow("A0002", "1101", 'S')});
  ASSERT_NE(panel, nullptr) << "11192 opens 證券刪/改單 after the report login";
  EXPECT_EQ(ShownPanelId(), CKorvix_11_9_2_Panel::kPanelId);
  ASSERT_EQ(panel->Report().GetShownRows().size(), 2u);
  EXPECT_EQ(panel->InfoText(CKorvix_11_9_2_Panel::kTitleCell), "《證券 刪/改單》");
  EXPECT_NE(panel->InfoText(CKorvix_11_9_2_Panel::kAccountCell).Find("帳號:123456"), -1)
      << panel->InfoText(CKorvix_11_9_2_Panel::kAccountCell).GetString();
  EXPECT_EQ(panel->MessageBarText(CKorvix_11_9_2_Panel::kTickCountCell), "0/2(筆)");
  EXPECT_TRUE(panel->ButtonPressed(CKorvix_11_9_2_Panel::kDeleteSelectedButton)) << "pressed while nothing is ticked";
  Tick(panel, "A0002");
  EXPECT_EQ(panel->MessageBarText(CKorvix_11_9_2_Panel::kTickCountCell), "1/2(筆)");
  EXPECT_FALSE(panel->ButtonPressed(CKorvix_11_9_2_Panel::kDeleteSelectedButton));

  const std::vector<PanelMenuItem> menu = RightClick();
  std::vector<std::string> texts;
  for (const PanelMenuItem& item : menu) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"刪單\t\tDelete", "全部刪單\t\tAlt+A", "刪除選取\t\tAlt+S", "",
                                             "改量\t\t/", "改價\t\t;", "", "勾選\t\tShift", "顯示未成交\t\tInsert", "",
                                             "回上一畫面\t\tEsc"}));
}

TEST_F(OrderPanelChange, AnAccountWithoutOrdersCountsNoTicksAndHasNothingToDelete) {
  auto* panel = OpenStock({});
  ASSERT_NE(panel, nullptr);
  Settle();
  EXPECT_EQ(panel->MessageBarText(CKorvix_11_9_2_Panel::kTickCountCell), "0/0(筆)");
  EXPECT_TRUE(panel->ButtonPressed(CKorvix_11_9_2_Panel::kDeleteSelectedButton));
  OrderPanelChangeUser user({});
  for (int key : {8, 16, 26}) {
    panel->OnPanelKey(key);
    EXPECT_EQ(panel->MessageText(), key == 8 ? "尚無可刪單資料，無法刪單 !" : "請選擇委託單...") << key;
  }
  EXPECT_EQ(user.opened, 0);
}

// The report's panel-log lines reach the frame through the application's main window.
class OrderPanelChangeLogged : public OrderPanelChange {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OrderPanelChange::SetUp());
    MakeFrameTheMainWindow();
  }
  CWinApp winApp{"OrderPanelChangeLogged"};  // outlives TearDown, which puts the main window back
};

TEST_F(OrderPanelChangeLogged, OnlyAnotherStockAccountIsTakenFromTheSwitchAndLeavingKeepsTheAccountAndTheFocusedOrder) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001"), OrderPanelChangeRow("A0002", "1101", 'S')});
  ASSERT_NE(panel, nullptr);
  const size_t before = RequestAccounts("SO").size();
  ExpectStockSwitchesIgnored(*panel, "SO");
  Reply("SO", 0, {OTRTest::StockLine(OrderPanelChangeRow("A0001")),
                  OTRTest::StockLine(OrderPanelChangeRow("A0002", "1101", 'S'))});
  // The opening takes the F11 cycle's account; a switch is a linked account, and the log says which.
  const auto logged = [&](const char* label) {
    return std::count_if(panelLog.begin(), panelLog.end(),
                         [&](const std::string& line) { return line.find(label) != std::string::npos; });
  };
  EXPECT_EQ(logged("[刪改]F11循環帳號"), 1);
  EXPECT_EQ(logged("[刪改]連動帳號"), 0);
  panelLog.clear();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  Settle();
  const std::vector<std::string> accounts = RequestAccounts("SO");
  ASSERT_GT(accounts.size(), before);
  EXPECT_EQ(accounts.back(), "654321");
  EXPECT_EQ(logged("[刪改]連動帳號 : 654321"), 1);
  EXPECT_EQ(logged("[刪改]F11循環帳號"), 0);

  // Leaving hands the login's account and the password on and remembers the focused order.
  Platform::PumpUntil([&] { Settle(1); return panel->Report().GetShownRows().size() == 2; }, 10000);
  Focus(panel, "A0002");
  const CString password = KorvixOTR::GetOTRComm()->GetCurPwd();
  Open(0x10101);
  CString account, kept;
  VeskConfig::CGlobalSetting::Instance().GetKeepOTRAccountPWD(account, kept);
  EXPECT_EQ(account, KorvixOTR::GetOTRDM()->getMAcntInfo().IdKind);
  EXPECT_EQ(kept, password);
  const CString key = VeskConfig::CUserSetting::Instance().GetString("StockModityDeleteFocusKey", "", "F11");
  EXPECT_NE(key.Find(",A0002,1101"), -1) << key.GetString();
}

TEST_F(OrderPanelChange, InsertTheMenuAndTheButtonToggleOneShowModeThatTheButtonAndTheMenuTickFollow) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001")});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Report().GetShowMode(), 0);
  panelLog.clear();
  const std::function<void()> toggles[] = {
      [&] { EXPECT_EQ(panel->OnPanelKey(7), 1); },
      [&] { RightClick(CKorvix_11_9_2_Panel::kCmdShowMode); },
      [&] { panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_9_2_Panel::kShowModeButton, -1); }};
  int expected = 0;
  for (const auto& toggle : toggles) {
    toggle();
    Platform::PumpUntilIdle();
    expected = 1 - expected;
    EXPECT_EQ(panel->Report().GetShowMode(), expected);
    EXPECT_EQ(panel->ButtonPressed(CKorvix_11_9_2_Panel::kShowModeButton), expected == 1);
    const std::vector<PanelMenuItem> menu = RightClick();
    ASSERT_GT(menu.size(), 8u);
    EXPECT_EQ((menu[8].state & MF_CHECKED) != 0, expected == 1);
    EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("SHOWUNDEALONLYMODE", -1, "F11"), expected);
  }
  EXPECT_EQ(panelLog.size(), 3u);
  if (panelLog.size() == 3u) {
    EXPECT_NE(panelLog[0].find("[刪改]顯示未成交"), std::string::npos) << panelLog[0];
    EXPECT_NE(panelLog[1].find("[刪改]全部顯示"), std::string::npos) << panelLog[1];
  }
}

TEST_F(OrderPanelChange, TheOlderSortKeysAreReadThreeColumnsFurtherAndWrittenUnderTheNewSection) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  struct Case {
    int legacyField, legacyType;  // -1: absent
    int field, type;
    bool written;
  } cases[] = {{2, 1, 5, 1, true}, {-1, -1, 0, 0, false}};
  for (const Case& c : cases) {
    settings.ResetToStart();
    if (c.legacyField >= 0) settings.SetInt(c.legacyField, "SortedField", "F11_StockModify");
    if (c.legacyType >= 0) settings.SetInt(c.legacyType, "SortedType", "F11_StockModify");
    auto* panel = OpenStock({OrderPanelChangeRow("A0001")});
    ASSERT_NE(panel, nullptr);
    int field = -9, type = -9;
    panel->Report().GetSortedSetting(field, type);
    EXPECT_EQ(field, c.field) << c.legacyField;
    EXPECT_EQ(type, c.type) << c.legacyField;
    EXPECT_EQ(settings.GetInt("SortedField", -1, "F11_NewStockModify"), c.written ? c.field : -1);
    EXPECT_EQ(settings.GetInt("SortedType", -1, "F11_NewStockModify"), c.written ? c.type : -1);
    Open(0x10101);  // away, so the next case opens the panel afresh
  }
}

TEST_F(OrderPanelChange, TheSymbolFilterFollowsEachKeyEnterMovesTheFocusAndTheDropDownLinesFilterOrClear) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001"), OrderPanelChangeRow("A0002", "1101"),
                           OrderPanelChangeRow("A0003", "2303")});
  ASSERT_NE(panel, nullptr);
  CVeskEdit* edit = panel->InfoBar().GetVeskEditPointer(CKorvix_11_9_2_Panel::kFilterEdit);
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  ASSERT_EQ(::GetFocus(), edit->GetSafeHwnd());
  // A key in the edit: the edit takes it, the filter follows on the 1 ms timer.
  const std::pair<const char*, size_t> typing[] = {{"2", 2}, {"23", 2}, {"233", 1}};
  for (const auto& [typed, rows] : typing) {
    edit->SetWindowText(typed);
    MSG key{edit->GetSafeHwnd(), WM_KEYDOWN, static_cast<WPARAM>(typed[strlen(typed) - 1]), 0, 0, {0, 0}};
    EXPECT_FALSE(panel->PreTranslateMessage(&key)) << "the key still reaches the edit";
    Settle(1);
    EXPECT_EQ(panel->Report().GetShownRows().size(), rows) << typed;
  }
  ASSERT_EQ(panel->Report().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->Report().GetShownRows()[0].strWSID, "A0001");
  // Enter in the edit hands the focus to the list.
  panel->SendMessage(WM_KORVIX_INFOBAR_EDIT_KEY, CKorvix_11_9_2_Panel::kFilterEdit, VK_RETURN);
  EXPECT_EQ(::GetFocus(), panel->Report().GetSafeHwnd());

  // The drop-down lists every symbol after "全部股票"; line 0 clears, another filters by its symbol.
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_9_2_Panel::kClearFilterButton, -1);
  EXPECT_EQ(panel->Report().GetShownRows().size(), 3u);
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_9_2_Panel::kDropDownButton, -1);
  ASSERT_NE(panel->SymbolDropDown(), nullptr);
  const std::deque<CString> lines = panel->FilterSymbols();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "全部股票");
  size_t line1101 = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].Left(4) == "1101") line1101 = i;
  ASSERT_NE(line1101, 0u);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_SELECT_CLICK, static_cast<WPARAM>(-1), static_cast<LPARAM>(line1101)), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->SymbolDropDown(), nullptr);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, "1101");
  ASSERT_EQ(panel->Report().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->Report().GetShownRows()[0].strWSID, "A0002");
  // A line outside the list changes nothing; line 0 clears the filter.
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_9_2_Panel::kDropDownButton, -1);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_SELECT_CLICK, static_cast<WPARAM>(-1), 9), 0);
  EXPECT_EQ(panel->Report().GetShownRows().size(), 1u);
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_9_2_Panel::kDropDownButton, -1);
  panel->SendMessage(WM_KORVIX_SELECT_CLICK, static_cast<WPARAM>(-1), 0);
  Platform::PumpUntilIdle();
  edit->GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(panel->Report().GetShownRows().size(), 3u);
}

TEST_F(OrderPanelChange, TheFirstEscLogsTheAccountOutAndClearsTheKeptAccountTheSecondGoesOn) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001")});
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Report().IsAccActive());
  EXPECT_TRUE(EscForgetsTheKeptAccount());
  EXPECT_FALSE(panel->Report().IsAccActive());
  EXPECT_EQ(panel->MessagePalette(), 314);
  // Nothing is active now: the key is not the panel's.
  ASSERT_NE(panel->Report().GetEnterStatus(), 1);
  MSG esc{panel->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_FALSE(panel->PreTranslateMessage(&esc));
}

TEST_F(OrderPanelChange, AAndSDeleteFromAnyChildButNotWithShiftOrCtrlAndNothingTickedIsRefused) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001"), OrderPanelChangeRow("A0002", "1101", 'S')});
  ASSERT_NE(panel, nullptr);
  // 'S' with nothing ticked: refused before any dialog.
  {
    OrderPanelChangeUser user({});
    EXPECT_TRUE(Char('s'));
    EXPECT_EQ(user.opened, 0);
    EXPECT_EQ(panel->MessageText(), "尚無可刪單資料，無法刪單 !");
    EXPECT_EQ(panel->MessagePalette(), 318);
  }
  // Alt+A (WM_SYSCHAR) from the filter edit: every order goes to the batch dialog, the ticks go after.
  {
    std::vector<std::string> listed;
    OrderPanelChangeUser user({OrderPanelChangeBatch(&listed, false)});
    CVeskEdit* edit = panel->InfoBar().GetVeskEditPointer(CKorvix_11_9_2_Panel::kFilterEdit);
    ASSERT_NE(edit, nullptr);
    MSG alt{edit->GetSafeHwnd(), WM_SYSCHAR, 'a', 0, 0, {0, 0}};
    EXPECT_TRUE(panel->PreTranslateMessage(&alt));
    Platform::PumpUntilIdle();
    EXPECT_EQ(listed, (std::vector<std::string>{"A0001", "A0002"}));
    EXPECT_EQ(panel->Report().GetOrderSelCount(), 0);
  }
  // With Shift or Ctrl held the characters do nothing.
  for (UINT modifier : {VK_SHIFT, VK_CONTROL}) {
    OrderPanelChangeUser user({});
    panel->SendMessage(WM_KORVIX_REPORT_NOTICE, 0, reinterpret_cast<LPARAM>("x"));
    Platform::SendKeyInput(modifier, true);
    Platform::PumpUntilIdle();
    for (char c : {'A', 'S'}) {
      MSG msg{panel->GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}};
      EXPECT_FALSE(panel->PreTranslateMessage(&msg)) << c;
    }
    Platform::SendKeyInput(modifier, false);
    Platform::PumpUntilIdle();
    EXPECT_EQ(user.opened, 0);
    EXPECT_EQ(panel->MessageText(), " x");
  }
}

TEST_F(OrderPanelChange, WithoutTheOrderReportLoginTheChangesOnlySaySo) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001")});
  ASSERT_NE(panel, nullptr);
  Focus(panel, "A0001");
  KorvixOTR::GetOTRDM()->Logout();
  OrderPanelChangeUser user({});
  for (int key : {8, 16, 26}) {
    panel->SendMessage(WM_KORVIX_REPORT_NOTICE, 0, reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(panel->OnPanelKey(key), 1);
    EXPECT_EQ(panel->MessageText(), "您尚未登入系統！") << key;
    EXPECT_EQ(panel->MessagePalette(), 306);
  }
  EXPECT_EQ(user.opened, 0);
}

// The report host's demo day holds A0001 (2330 buy, traded) and A0002 (1101 sell); two orders the
// stock host takes after them get numbers of their own, and every row keeps its own symbol, side
// and lots; the demo rows carry the time the host put on the line. A trade of another symbol
// under a new order's number leaves that order as it was.
TEST_F(OrderPanelChange, OrdersTakenAfterTheDemoDayGetNumbersOfTheirOwnAndEachRowKeepsItsOwnLots) {
  ASSERT_EQ(reportPeer.Control("demo 123456"), std::vector<std::string>{"ok"});
  StartStockPeer({"--report-control", PathIn("report.port.control")});
  CTradingStockHandler* handler = CTradingStockHandler::Instance();
  const auto resultLines = [] {
    int count = 0;
    const std::string path =
        OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), "Trade", OrderRecordLogs::TodayText()).GetString();
    for (const std::string& line : OrderPanelChangeLines(path)) count += line.find("Result") != std::string::npos;
    return count;
  };
  const struct {
    const char* symbol;
    char side;
    const char* price;
    const char* lots;
  } sent[] = {{"1101", 'B', "50", "2"}, {"2303", 'S', "48", "3"}};
  int answered = 0;
  for (const auto& order : sent) {
    CString cmd, func;
    ASSERT_EQ(handler->MakeStkOrderCmdCT("9A95", "1", "1234564", '0', order.symbol, order.side, '0', '0', order.price,
                                         order.lots, ' ', '0', cmd, func),
              TradingType::eFieldOK);
    ASSERT_EQ(handler->SendTradingCmd(frame->GetSafeHwnd(), func, cmd, 1, 0, ""), 1);
    ++answered;
    ASSERT_TRUE(Platform::PumpUntil([&] { return resultLines() == answered; }, 60000));
  }
  ASSERT_TRUE(TypeCode("11192"));
  auto* panel = dynamic_cast<CKorvix_11_9_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { Settle(1); return panel->Report().GetShownRows().size() >= 4; }, 10000));
  struct Row {
    std::string symbol;
    char side;
    int lots, traded;
    bool operator==(const Row&) const = default;
  };
  std::map<std::string, Row> rows;
  for (const auto& r : panel->Report().GetShownRows())
    rows[r.strWSID.str()] = Row{CString(r.strSymbol).Trim().str(), r.cBS, r.nOrderQty, r.nTradeQty};
  const std::map<std::string, Row> expected = {{"A0001", {"2330", 'B', 1, 1}},
                                               {"A0002", {"1101", 'S', 2, 0}},
                                               {"A0003", {"1101", 'B', 2, 0}},
                                               {"A0004", {"2303", 'S', 3, 0}}};
  EXPECT_TRUE(rows == expected) << "four numbers, each row its own order";
  for (const auto& r : panel->Report().GetShownRows()) {
    if (r.strWSID == "A0001" || r.strWSID == "A0002") {
      EXPECT_EQ(CString(r.strInTime).Trim(), "09:30:00") << r.strWSID.str();
    }
  }
  // A trade of 2330 under A0003's number.
  OTRTest::SStockLine trade = OrderPanelChangeRow("A0003", "2330", 'B', 1000, 50);
  trade.kind = 'T';
  trade.check = '4';
  Push("RS", OTRTest::StockLine(trade));
  Settle(2);
  for (const auto& r : panel->Report().GetShownRows()) {
    if (r.strWSID == "A0003") {
      EXPECT_EQ(r.nTradeQty, 0) << "a trade of another symbol is not this order's";
    }
  }
}

TEST_F(OrderPanelChange, TwoTickedOrdersDeletedWithAltSReachTheStockHostOnceEachAndTheAnswersShow) {
  const std::string record = StartStockPeer({"--order-no", "A0001"});
  auto* panel = OpenStock({OrderPanelChangeRow("A0001"), OrderPanelChangeRow("A0002", "1101", 'S'),
                           OrderPanelChangeRow("A0003", "2303")});
  ASSERT_NE(panel, nullptr);
  Tick(panel, "A0001");
  Tick(panel, "A0003");
  ASSERT_EQ(panel->Report().GetOrderSelCount(), 2);
  std::vector<std::string> listed;
  {
    OrderPanelChangeUser user({OrderPanelChangeBatch(&listed)});
    MSG alt{panel->GetSafeHwnd(), WM_SYSCHAR, 'S', 0, 0, {0, 0}};
    EXPECT_TRUE(panel->PreTranslateMessage(&alt));
    Platform::PumpUntilIdle();
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"A0001", "A0003"}));
  EXPECT_EQ(OrderPanelChangeLines(record).size(), 2u) << "one command per listed order";
  EXPECT_NE(panel->MessageText().Find("  (等待成交回報)"), -1) << panel->MessageText().GetString();
  EXPECT_EQ(panel->MessagePalette(), 306);
  EXPECT_EQ(panel->Report().GetOrderSelCount(), 0) << "a full success clears the ticks";
  // The report's refresh of an order cuts the waiting note.
  panel->SendMessage(WM_KORVIX_REPORT_NOTICE, 0, 0);
  EXPECT_EQ(panel->MessageText().Find("(等待成交回報)"), -1);
  EXPECT_EQ(panel->MessagePalette(), 314);
}

TEST_F(OrderPanelChange, APartlyRefusedBatchKeepsTheTicksAndTheDeleteCellDeletesItsRowAlone) {
  const std::string record = StartStockPeer({"--refuse", "A0002", "--refuse-text", "委託已成交"});
  auto* panel = OpenStock({OrderPanelChangeRow("A0001"), OrderPanelChangeRow("A0002", "1101", 'S')});
  ASSERT_NE(panel, nullptr);
  Tick(panel, "A0001");
  Tick(panel, "A0002");
  std::vector<std::string> listed;
  {
    OrderPanelChangeUser user({OrderPanelChangeBatch(&listed)});
    panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_9_2_Panel::kDeleteSelectedButton, -1);
    Platform::PumpUntilIdle();
  }
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_EQ(panel->MessagePalette(), 318);
  EXPECT_NE(panel->MessageText().Find("A0002"), -1) << panel->MessageText().GetString();
  EXPECT_EQ(panel->Report().GetOrderSelCount(), 2) << "a partial failure keeps the ticks";
  // The report's delete cell: the row is ticked and focused, then deleted alone.
  listed.clear();
  Focus(panel, "A0001");
  {
    OrderPanelChangeUser user({OrderPanelChangeBatch(&listed)});
    panel->SendMessage(WM_KORVIX_ORDER_DELETE_REQUEST, 0, 1);
    Platform::PumpUntilIdle();
  }
  EXPECT_EQ(listed, std::vector<std::string>{"A0001"});
  EXPECT_EQ(OrderPanelChangeLines(record).size(), 3u);
}

TEST_F(OrderPanelChange, AnOddShareReductionSendsTheEnteredOrTheRemainingQuantityAndRefusesMoreThanIsLeft) {
  StartStockPeer({});
  OrderPanelChangeOrder odd = OrderPanelChangeRow("A0009", "2330", 'B', 300, 100.5);
  odd.tradeKind = '2';
  auto* panel = OpenStock({odd});
  ASSERT_NE(panel, nullptr);
  Focus(panel, "A0009");
  struct Case {
    BOOL continuous;
    int changeType;
    const char* entered;
    const char* label;
    const char* sent;  // null: nothing sent
  } cases[] = {{TRUE, 1, "100", "欲刪除:", "100"},
               {FALSE, 0, "100", "欲刪除:", "100"},
               {FALSE, 1, "100", "*欲刪除:", "200"},
               {FALSE, 1, "400", "*欲刪除:", nullptr}};
  size_t changes = 0;
  for (const Case& c : cases) {
    VeskConfig::CGlobalSetting::Instance().EnableContinuousTradingOrder(c.continuous);
    VeskConfig::CGlobalSettingLoader::SetChangeType(c.changeType);
    std::vector<std::string> seen;
    {
      OrderPanelChangeUser user({OrderPanelChangeConfirm({{CTradingDlg::IDC_QTY, c.entered}}, &seen)});
      EXPECT_EQ(panel->OnPanelKey(16), 1);
      Platform::PumpUntilIdle();
      EXPECT_EQ(user.opened, 1);
    }
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[1], "委託號 : A0009");
    EXPECT_EQ(seen[4], "剩餘股數 : 300");
    EXPECT_EQ(seen[5], c.label);
    if (c.sent) {
      ASSERT_TRUE(Platform::PumpUntil([&] { return StockChangeLines().size() == changes + 1; }, 60000)) << c.entered;
      ++changes;
      const std::vector<std::string> fields = StockChangeLines().back();
      ASSERT_GT(fields.size(), 14u);
      EXPECT_EQ(fields[8], "A0009");
      EXPECT_EQ(fields[14], c.sent);
      // The host's answer comes before the next case.
      ASSERT_TRUE(Platform::PumpUntil([&] { return panel->MessageText().Find("(等待成交回報)") != -1; }, 60000));
    } else {
      Platform::PumpUntilIdle();
      EXPECT_EQ(StockChangeLines().size(), changes) << "more than is left is never sent";
      EXPECT_EQ(panel->MessageText(),
                CTradingStockHandler::Instance()->GetFieldName(TradingType::eFieldOrderQty) + " 錯誤.");
      EXPECT_EQ(panel->MessagePalette(), 318);
    }
  }
}

TEST_F(OrderPanelChange, APriceChangeIsRefusedInItsOrderAndTheWarningAsksOnlyBeyondTheRange) {
  OrderPanelChangeOrder done = OrderPanelChangeRow("A0001");
  done.condition = '3';  // IOC: nothing left
  done.priceType = '1';
  OrderPanelChangeOrder market = OrderPanelChangeRow("A0002");
  market.priceType = '1';
  market.tradeKind = '2';
  OrderPanelChangeOrder odd = OrderPanelChangeRow("A0003");
  odd.tradeKind = '2';
  odd.time = "14:00:00";
  OrderPanelChangeOrder plain = OrderPanelChangeRow("A0005", "2330", 'B', 1000, 100);
  auto* panel = OpenStock({done, market, odd, plain});
  ASSERT_NE(panel, nullptr);
  const std::pair<const char*, const char*> refusals[] = {{"A0001", "剩餘委託量為 0，無法改價"},
                                                           {"A0002", "市價無法改價"},
                                                           {"A0003", "零股無法改價"}};
  for (const auto& [orderNo, text] : refusals) {
    OrderPanelChangeUser user({});
    Focus(panel, orderNo);
    EXPECT_EQ(panel->OnPanelKey(26), 1);
    EXPECT_EQ(user.opened, 0) << orderNo;
    EXPECT_EQ(panel->MessageText(), text) << orderNo;
  }
  // Range 5 on a price of 100: 105 goes on without a question, 105.01 asks.
  VeskConfig::CGlobalSetting::Instance().SetTradeStockAlertDlg(1);
  VeskConfig::CGlobalSetting::Instance().SetTradeStockLimitPriceRange(5);
  Focus(panel, "A0005");
  std::vector<std::string> questions;
  Platform::SetMessageBoxHandler([&](const Platform::MessageBoxRecord& box) {
    questions.push_back(box.text.GetString());
    return IDNO;
  });
  for (const char* price : {"105", "105.01"}) {
    std::vector<std::string> seen;
    OrderPanelChangeUser user({OrderPanelChangeConfirm({{CTradingDlg::IDC_NEW_PRICE, price}}, &seen)});
    panel->OnPanelKey(26);
    Platform::PumpUntilIdle();
    EXPECT_EQ(user.opened, 1) << price;
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(seen[0], "帳　號 : 1234565");
    EXPECT_EQ(seen[6], "原委託價 : 100.00");
  }
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "改價「105.01」超過5% 「原委託價100.00」,\n是否繼續執行下單 ?");
}

TEST_F(OrderPanelChange, APriceChangeReachesTheStockHostOnceAndTheAcceptedAnswerShowsWithItsNote) {
  StartStockPeer({"--order-no", "A0005"});
  auto* panel = OpenStock({OrderPanelChangeRow("A0005", "2330", 'B', 1000, 100)});
  ASSERT_NE(panel, nullptr);
  Focus(panel, "A0005");
  // The confirmation dialog itself refuses an empty price, so the present price is never sent unasked.
  {
    bool refused = false;
    OrderPanelChangeUser user({OrderPanelChangeConfirm({{CTradingDlg::IDC_NEW_PRICE, ""}}, nullptr, &refused)});
    panel->OnPanelKey(26);
    Platform::PumpUntilIdle();
    EXPECT_TRUE(refused);
  }
  EXPECT_TRUE(StockChangeLines().empty());
  {
    OrderPanelChangeUser user({OrderPanelChangeConfirm({{CTradingDlg::IDC_NEW_PRICE, "101"}})});
    panel->OnPanelKey(26);
    ASSERT_TRUE(Platform::PumpUntil([&] { return panel->MessageText().Find("(等待成交回報)") != -1; }, 60000))
        << panel->MessageText().GetString();
  }
  ASSERT_EQ(StockChangeLines().size(), 1u);
  const std::vector<std::string> fields = StockChangeLines()[0];
  ASSERT_GT(fields.size(), 14u);
  EXPECT_EQ(fields[8], "A0005");
  EXPECT_EQ(fields[13].find("101"), 0u) << fields[13];
  EXPECT_EQ(panel->MessageText(), "委託成功 (等待成交回報)");
  EXPECT_EQ(panel->MessagePalette(), 306);
  EXPECT_EQ(OrderPanelChangeLines(PathIn("stock.rec")).size(), 1u) << "one confirmed change, one command";
}

TEST_F(OrderPanelChange, ARefusedChangeOpensTheErrorDialogBeforeTheMessageLineShowsTheHostsText) {
  StartStockPeer({"--code", "E0101", "--text", "委託已成交"});
  auto* panel = OpenStock({OrderPanelChangeRow("A0005", "2330", 'B', 1000, 100)});
  ASSERT_NE(panel, nullptr);
  Focus(panel, "A0005");
  std::vector<std::string> error;
  CString lineWhileOpen = "x";
  OrderPanelChangeUser user({OrderPanelChangeConfirm({{CTradingDlg::IDC_NEW_PRICE, "101"}}),
                             [&](HWND dialog) {
                               error = {OrderPanelChangeItem(dialog, CTradingDlg::IDC_TITLE),
                                        OrderPanelChangeItem(dialog, CTradingDlg::IDC_ERROR_TEXT)};
                               lineWhileOpen = panel->MessageText();
                               OrderPanelChangeClick(dialog, CTradingDlg::IDC_CONFIRM);
                             }});
  panel->OnPanelKey(26);
  ASSERT_TRUE(Platform::PumpUntil([&] { return user.opened == 2 && panel->MessageText() == "委託已成交"; }, 60000))
      << panel->MessageText().GetString();
  ASSERT_EQ(error.size(), 2u);
  EXPECT_NE(error[0].find("《證券 刪/改單》 錯誤"), std::string::npos) << error[0];
  EXPECT_EQ(error[1], "委託已成交");
  EXPECT_TRUE(lineWhileOpen.IsEmpty()) << "the line is emptied while the dialog is up";
  EXPECT_EQ(panel->MessagePalette(), 318);
}

TEST_F(OrderPanelChange, TheStockResultEventsShowTheirTexts) {
  auto* panel = OpenStock({OrderPanelChangeRow("A0001")});
  ASSERT_NE(panel, nullptr);
  const std::pair<int, const char*> events[] = {{0, "未知的錯誤"}, {1, "主機IP未設定"},   {2, "連線失敗"},
                                                {3, "未知的狀態"}, {4, "指令傳送失敗"},   {5, "等待指令回應 TIME OUT"},
                                                {7, "主機回應失敗"}, {8, "長度錯誤"},     {9, "送出指令等待回應...."},
                                                {17, "未知的狀態"}, {6, ""}};
  for (const auto& [event, text] : events) {
    panel->SendMessage(WM_KORVIX_TRADING_RESULT, static_cast<WPARAM>(event), 99);
    EXPECT_EQ(panel->MessageText(), text) << event;
    EXPECT_EQ(panel->MessagePalette(), event == 9 ? 306 : 318) << event;
  }
}

TEST_F(OrderPanelChange, AStockChangeWhoseAnswerIsLostShowsItsEventsTextAndOnlyTheDialogSendsAgain) {
  ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
  CTradingStockHandler* handler = CTradingStockHandler::Instance();
  handler->SetRegisterCode("R0001");
  handler->SetLocalIP("127.0.0.1");
  auto* panel = OpenStock({OrderPanelChangeRow("A0005", "2330", 'B', 1000, 100)});
  ASSERT_NE(panel, nullptr);
  Focus(panel, "A0005");
  const struct {
    const char* script;
    bool waitsForTheTimer;
    const char* text;
  } rows[] = {{"close", false, "主機回應失敗"}, {"half", false, "主機回應失敗"}, {"silent", true, "等待指令回應 TIME OUT"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    const std::string record = PathIn(std::string(row.script) + ".rec");
    LocalPythonServer host;
    ASSERT_TRUE(host.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"),
                                         PathIn(std::string(row.script) + ".port"),
                                         {"--script", row.script, "--record", record}));
    handler->ClearHost();
    handler->AddHostAddr("127.0.0.1", host.Port(), host.Port());
    {
      OrderPanelChangeUser user({OrderPanelChangeConfirm({{CTradingDlg::IDC_QTY, "1"}})});
      panel->OnPanelKey(16);
      ASSERT_TRUE(Platform::PumpUntil([&] { return OrderPanelChangeLines(record).size() == 1; }, 60000));
      if (row.waitsForTheTimer) Platform::AdvanceClockAndPump(clock, 15000);
      ASSERT_TRUE(Platform::PumpUntil([&] { return panel->MessageText() == row.text; }, 10000))
          << panel->MessageText().GetString();
    }
    // The key again brings the confirmation; closed without confirming, nothing goes.
    OrderPanelChangeUser user({});
    panel->OnPanelKey(16);
    Platform::PumpUntilIdle();
    EXPECT_EQ(user.opened, 1);
    EXPECT_EQ(OrderPanelChangeLines(record).size(), 1u);
    EXPECT_EQ(panel->MessageText(), row.text);
  }
}

// ---- 11_9_3 ----

TEST_F(OrderPanelChange, TheFuturesPanelsMenuAndInsertToggleItsShowModeAndLeavingKeepsItsChoices) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(2, "SortedField", "F11_FutureModify");
  settings.SetInt(1, "SortedType", "F11_FutureModify");
  auto* panel = OpenFutures({OrderPanelChangeFutureLine("F0001", '2', '0')});
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> texts;
  for (const PanelMenuItem& item : RightClick()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"刪單\t\tDelete", "改量\t\t/", "改價\t\t;", "", "顯示未成交\t\tInsert", "",
                                             "回上一畫面\t\tEsc"}));
  const std::function<void()> toggles[] = {[&] { EXPECT_EQ(panel->OnPanelKey(7), 1); },
                                           [&] { RightClick(CKorvix_11_9_3_Panel::kCmdShowMode); }};
  int expected = 1;  // the futures show mode starts at 1
  for (const auto& toggle : toggles) {
    toggle();
    Platform::PumpUntilIdle();
    expected = 1 - expected;
    EXPECT_EQ(panel->Report().GetShowMode(), expected);
    EXPECT_EQ(panel->InfoText(CKorvix_11_9_3_Panel::kShowModeCell), expected ? "顯示未成交" : "");
    const std::vector<PanelMenuItem> menu = RightClick();
    ASSERT_GT(menu.size(), 4u);
    EXPECT_EQ((menu[4].state & MF_CHECKED) != 0, expected == 1);
    EXPECT_EQ(settings.GetInt("FUT_SHOWUNDEALONLYMODE", -1, "F11"), expected);
  }

  // Leaving writes the focused order's key and the report's sort again.
  settings.SetInt(-5, "SortedField", "F11_FutureModify");
  settings.SetInt(-5, "SortedType", "F11_FutureModify");
  panel->Report().SetDMCurrentSelectItemNo(0);
  Open(0x10101);
  EXPECT_NE(settings.GetString("FutureModityDeleteFocusKey", "", "F11").Find(",F0001,"), -1)
      << settings.GetString("FutureModityDeleteFocusKey", "", "F11").GetString();
  EXPECT_EQ(settings.GetInt("SortedField", -1, "F11_FutureModify"), 2);
  EXPECT_EQ(settings.GetInt("SortedType", -1, "F11_FutureModify"), 1);
}

TEST_F(OrderPanelChange, AFuturesAccountWithoutOrdersSaysThereIsNothing) {
  auto* panel = OpenFutures({});
  ASSERT_NE(panel, nullptr);
  Settle();
  EXPECT_EQ(panel->InfoText(CKorvix_11_9_3_Panel::kStatusCell), "查無資料");
  OrderPanelChangeUser user({});
  for (int key : {8, 16, 26}) {
    EXPECT_EQ(panel->OnPanelKey(key), 1);
    EXPECT_EQ(panel->MessageText(), "請選擇委託單...") << key;
  }
  EXPECT_EQ(user.opened, 0);
}

TEST_F(OrderPanelChange, TheFuturesCommandRecordFollowsTheChangeThePriceKindAndTheOrdersFields) {
  CKorvixFTradeModifyRpt::SOrderList order;
  order.strWSID = " F0001 ";
  order.strAccount = "123456";
  order.cCheckCode = '5';
  order.cBS = 'S';
  order.strSymbol = "TXF";
  order.strOrderSymbol = "TXFA4     ";
  order.dPrice = 9500;
  order.nUntradeQty = 2;
  order.cOpenClose = '1';
  order.cPriceType = '2';
  order.cOrderCond = 'R';
  using Panel = CKorvix_11_9_3_Panel;
  struct Case {
    Panel::EChange change;
    const char* entered;
    char kind;
    const char *func, *price, *qty, *type, *cond;
  } cases[] = {{Panel::eDelete, "", 'L', "03", "9500", "2", "L", "R"},
               {Panel::eQuantity, " 1 ", 'L', "02", "9500", "1", "L", "R"},
               {Panel::ePrice, "", 'L', "04", "9500", "2", "L", "R"},
               {Panel::ePrice, "9490.50", 'L', "04", "9490.5", "2", "L", "R"},
               {Panel::ePrice, "9490", 'M', "04", "0", "2", "M", "I"},
               {Panel::ePrice, "9490", 'P', "04", "0", "2", "P", "I"}};
  for (const Case& c : cases) {
    const TradingType::SFutureOrder cmd = Panel::MakeChange(c.change, order, c.entered, c.kind, CString());
    EXPECT_EQ(cmd.strFUNC, c.func);
    EXPECT_EQ(cmd.strOPRC, c.price) << c.func << " " << c.entered;
    EXPECT_EQ(cmd.strOQTY, c.qty) << c.func;
    EXPECT_EQ(cmd.strOTYP, c.type) << c.func << " " << c.kind;
    EXPECT_EQ(cmd.strCOND, c.cond) << c.func << " " << c.kind;
    EXPECT_EQ(cmd.strOMKT, "F");
    EXPECT_EQ(cmd.strCMBF, "1");
    EXPECT_EQ(cmd.strACNO, "1234565");
    EXPECT_EQ(cmd.strODNO, "F0001");
    EXPECT_EQ(cmd.strBUYS, "S");
    EXPECT_EQ(cmd.strSYMB, "TXFA4");
    EXPECT_EQ(cmd.strOKND, "1");
    EXPECT_TRUE(cmd.strBHNO.IsEmpty());
  }
  // A market order deletes as market; an option; a position effect outside '0'-'2'; a broker.
  order.cPriceType = '1';
  order.nMarket = 1;
  order.cOpenClose = '9';
  const TradingType::SFutureOrder cmd = Panel::MakeChange(Panel::eDelete, order, CString(), 'L', "F02");
  EXPECT_EQ(cmd.strOTYP, "M");
  EXPECT_EQ(cmd.strOMKT, "O");
  EXPECT_EQ(cmd.strOKND, " ");
  EXPECT_EQ(cmd.strBHNO, "F02");
}

TEST_F(OrderPanelChange, AMarketPriceChangeInTheFuturesPanelReachesTheFuturesHostOnceAndItsAnswerShows) {
  ASSERT_NO_FATAL_FAILURE(StartFuturesPeer({"--message", "改價成功"}));
  auto* panel = OpenFutures({OrderPanelChangeFutureLine("F0001", '2', '0')});
  ASSERT_NE(panel, nullptr) << "11193 opens 期權刪/改單";
  EXPECT_EQ(ShownPanelId(), CKorvix_11_9_3_Panel::kPanelId);
  ASSERT_EQ(panel->Report().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->InfoText(CKorvix_11_9_3_Panel::kTitleCell), "《期權 刪/改單》");
  EXPECT_EQ(panel->InfoText(CKorvix_11_9_3_Panel::kShowModeCell), "顯示未成交") << "the futures show mode starts at 1";
  EXPECT_EQ(panel->InfoText(CKorvix_11_9_3_Panel::kStatusCell), "  共 1 筆");
  std::vector<std::string> seen;
  OrderPanelChangeUser user(
      {OrderPanelChangeConfirm({{CTradingDlg::IDC_PRICE_FLAG, "1"}, {CTradingDlg::IDC_NEW_PRICE, ""}}, &seen)});
  EXPECT_EQ(panel->OnPanelKey(26), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->MessageText().Find("改價成功") != -1; }, 60000))
      << panel->MessageText().GetString();
  EXPECT_EQ(panel->MessageText(), "委託號 : i  訊息 : 改價成功");
  ASSERT_GE(seen.size(), 7u);
  EXPECT_EQ(seen[1], "委託號 : F0001");
  EXPECT_EQ(seen[6], "原委託價 : 9500.000");
  Platform::PumpUntilIdle();
  const std::vector<std::string> orders = FutureOrders();
  ASSERT_EQ(orders.size(), 1u) << "one confirmed change, one command";
  for (const auto& [tag, value] : std::vector<std::pair<const char*, const char*>>{
           {"FUNC", "04"}, {"OMKT", "F"}, {"ODNO", "F0001"}, {"SYMB", "TXFA4"}, {"OPRC", "0"}, {"OTYP", "M"},
           {"COND", "I"}, {"OKND", "0"}, {"BHNO", "F02"}, {"OQTY", "2"}})
    EXPECT_TRUE(HasElement(orders[0], tag, value)) << tag << " in " << orders[0];
}

TEST_F(OrderPanelChange, AFuturesDeleteWhoseAnswerIsLostShowsItsEventsTextAndOnlyTheDialogSendsAgain) {
  const struct {
    const char* script;
    bool waitsForTheTimer;
    const char* text;
  } rows[] = {{"close-on-order", false, "主機回應失敗"}, {"silent-orders", true, "等待指令回應 TIME OUT"}};
  CKorvix_11_9_3_Panel* panel = nullptr;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    futuresPeer.reset();
    CTradingFutureHandler::DestroyInstance();
    std::filesystem::remove(PathIn("futures.rec"));
    std::filesystem::remove(PathIn("futures.port"));
    ASSERT_NO_FATAL_FAILURE(StartFuturesPeer({"--script", row.script}));
    if (!panel) panel = OpenFutures({OrderPanelChangeFutureLine("F0001", '2', '0')});
    ASSERT_NE(panel, nullptr);
    {
      OrderPanelChangeUser user({OrderPanelChangeConfirm()});
      panel->OnPanelKey(8);
      ASSERT_TRUE(Platform::PumpUntil([&] { return FutureOrders().size() == 1; }, 60000));
      if (row.waitsForTheTimer) Platform::AdvanceClockAndPump(clock, 15000);
      ASSERT_TRUE(Platform::PumpUntil([&] { return panel->MessageText() == row.text; }, 10000))
          << panel->MessageText().GetString();
    }
    OrderPanelChangeUser user({});
    panel->OnPanelKey(8);
    Platform::PumpUntilIdle();
    EXPECT_EQ(user.opened, 1);
    EXPECT_EQ(FutureOrders().size(), 1u);
    EXPECT_EQ(panel->MessageText(), row.text);
  }
}

TEST_F(OrderPanelChange, TheFuturesEventsShowTheirTextsAndASendThatFailsSaysSo) {
  // No futures host: the handler refuses the command at once.
  VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  auto* panel = OpenFutures({OrderPanelChangeFutureLine("F0001", '2', '0')});
  ASSERT_NE(panel, nullptr);
  const std::pair<int, const char*> events[] = {{3, "連線成功"},  {6, "未知的狀態"}, {11, "尚未登入."},
                                                {14, "連線中..."}, {15, "期貨下單主機登入成功."}, {1, "主機IP未設定"}};
  for (const auto& [event, text] : events) {
    panel->SendMessage(WM_KORVIX_TRADING_RESULT, static_cast<WPARAM>(event), 0);
    EXPECT_EQ(panel->MessageText(), text) << event;
  }
  const struct {
    int key;
    std::vector<std::pair<UINT, std::string>> fields;
    const char* text;
  } sends[] = {{8, {}, "傳送刪單指令失敗..."},
               {16, {{CTradingDlg::IDC_QTY, "1"}}, "傳送刪單指令失敗..."},
               {26, {{CTradingDlg::IDC_PRICE_FLAG, "2"}, {CTradingDlg::IDC_NEW_PRICE, "9490"}}, "傳送改價指令失敗..."}};
  for (const auto& s : sends) {
    OrderPanelChangeUser user({OrderPanelChangeConfirm(s.fields)});
    EXPECT_EQ(panel->OnPanelKey(s.key), 1);
    Platform::PumpUntilIdle();
    EXPECT_EQ(user.opened, 1) << s.key;
    EXPECT_EQ(panel->MessageText(), s.text) << s.key;
    EXPECT_EQ(panel->MessagePalette(), 318);
  }
  // No row: the changes ask for one.
  panel->Report().SetShowMode(1);
  panel->Report().SetDMCurrentSelectItemNo(-1);
  OrderPanelChangeUser user({});
  panel->OnPanelKey(8);
  EXPECT_EQ(panel->MessageText(), "請選擇委託單...");
  EXPECT_EQ(user.opened, 0);
}

}  // namespace
