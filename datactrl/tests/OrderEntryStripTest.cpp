// The order-entry strip against the stock and futures order-host peers on loopback: the walk of
// a line, the checks before sending, the confirmation boxes, one order in flight per line, the
// host's answer on the line and what the line keeps afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "SettingsTestLoader.h"
#include "CKorvixCheckReplyDlg.h"
#include "CKorvixOrderCheckReplyDlg.h"
#include "CKorvixOrderDisplay.h"
#include "CKorvixFutuTradingLog.h"
#include "CKorvixPreOrderRpt.h"
#include "CKorvixTradingLog.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "FutureTestOrder.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "TradingMessages.h"
#include "VeskDataLibLog.h"
#include "CSoundMgr.h"
#include "VeskEditControls.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "platform/Sound.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace {

using Strip = CKorvixOrderDisplay;
using VeskConfig::CGlobalSettingTestLoader;

// The futures login of every futures case and its order host, open at the given hours.
void OrderEntrySetFutures(const char* host, int port, const char* begin, const char* end) {
  CGlobalSettingTestLoader::SetFutureLogin("u", "p", 77);
  CGlobalSettingTestLoader::SetFutureOrderHost(host, port);
  CGlobalSettingTestLoader::SetFutureTradingTime(begin, end);
}

// On Taipei time, with the private configuration in a fresh folder of the test's own (removed at
// the end) where the order-host peers also keep their record files.
class OrderFolderFixture : public DataCtrlTest::Fixture {
 protected:
  explicit OrderFolderFixture(const char* prefix) : m_prefix(prefix) {}
  void SetUp() override {
    VeskTest::UseTaipeiTime();
    Fixture::SetUp();
    std::string pattern = "/tmp/" + m_prefix + "-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("T1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, dir.c_str(), TRUE));
  }
  void TearDown() override {
    Fixture::TearDown();
    std::filesystem::remove_all(dir);
  }
  // The non-empty lines of the peer's record file, without those holding `skip` (when given).
  std::vector<std::string> RecordLines(const char* skip = nullptr) const {
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && (!skip || line.find(skip) == std::string::npos)) lines.push_back(line);
    return lines;
  }

  std::string dir, record;

 private:
  std::string m_prefix;
};

class OrderEntryStripTest : public OrderFolderFixture {
 protected:
  OrderEntryStripTest() : OrderFolderFixture("orderentry") {}
  void SetUp() override {
    OrderFolderFixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    VeskTest::WriteFile(dir + "/ts/TickSizeTSE.cfg", "STK,0,2,0:1:1000:5:5000:10:-1\n");
    VeskTest::WriteFile(dir + "/ts/TickSizeRuleTSE.cfg", "^2,STK\n");
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::StartTickSizes(dir + "/ts"));
    CGlobalSettingTestLoader::SetBrkId("9A95");
    CGlobalSettingTestLoader::SetEmpNo(1);
    CGlobalSettingTestLoader::SetSpotTime("0000", "2359");
    ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
    handler = CTradingStockHandler::Instance();
    handler->ClearHost();
    handler->SetRegisterCode("R0001");
    handler->SetLocalIP("127.0.0.1");
    ASSERT_TRUE(strip.Create(CRect(0, 0, 1000, Strip::kLineHeight), &host, 77));
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    if (strip.GetSafeHwnd()) strip.DestroyWindow();
    CTradingStockHandler::DestroyInstance();
    CTradingFutureHandler::DestroyInstance();
    DataCtrlTest::StopTickSizes();
    VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
    s.SetTradeStockAlertDlg(0);
    s.SetClearBarAfterOrder(2);
    s.SetStockOrderFromReport_KeepOrderDataMode(static_cast<VeskConfig::EFROMREPORT_KEEP_ORDERDATAMODE>(1));
    OrderEntrySetFutures("", 0, "", "");
    s.SetIBID("");
    peer.reset();
    OrderFolderFixture::TearDown();
  }
  void StartStockPeer(std::vector<std::string> options) {
    record = dir + "/stock.rec";
    options.insert(options.end(), {"--record", record});
    peer = std::make_unique<LocalPythonServer>();
    ASSERT_TRUE(peer->StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), dir + "/stock.port",
                                          options));
    handler->AddHostAddr("127.0.0.1", peer->Port(), peer->Port());
  }
  std::vector<std::string> Packets() const { return RecordLines(); }
  // Types a stock order into the line and walks it with Enter to its last step.
  void TypeStockOrder(const char* qty, const char* price) {
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT, "1234567");
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL, "2330");
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY, qty);
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_PRICE, price);
    CKorvixOrderCtrlManager::SCtrlContent content;
    strip.GetStockManager().SetCurOrderState(CKorvixSecurityCtrlManager::eSecurityAccount, content);
    for (int step = 0; step < 8; ++step) strip.OnEnterKey();
  }
  bool WaitResult(int line, const char* prefix) {
    return Platform::PumpUntil([&] { return strip.GetResultText(line).Find(prefix) == 0; }, 10000);
  }
  // The futures order walked with Enter to the last step; Enter brings the box, answered with Y.
  void TypeFutureOrder(const char* account = "1234567", const char* qty = "1", const char* price = "17000") {
    strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_ACCOUNT, account);
    strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_SYMBOL, "TXFL6");
    strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_QTY, qty);
    strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_PRICE, price);
    CKorvixOrderCtrlManager::SCtrlContent content;
    strip.GetFutureManager().SetCurOrderState(CKorvixFutureCtrlManager::eFutureAccount, content);
    for (int step = 0; step < 6; ++step) strip.OnEnterKey();
    ASSERT_EQ(strip.GetFutureManager().GetCurOrderState(), CKorvixFutureCtrlManager::eFutureCondition);
  }
  // Answers the confirmation box with a key once its loop waits; keeps what the box showed.
  void AnswerBoxes(char key, std::vector<CString>* texts = nullptr) {
    Platform::SetDialogHandler([this, key, texts](HWND hwnd) {
      CWnd* box = CWnd::FromHandlePermanent(hwnd);
      if (!box) return;
      ++boxes;
      if (auto* stockBox = dynamic_cast<CKorvixOrderCheckReplyDlg*>(box); stockBox && texts)
        texts->push_back(stockBox->GetMessageRecord().strText);
      // A second order while the box is up sends nothing.
      secondWhileBox = strip.SendOrder();
      MSG press{hwnd, WM_KEYDOWN, static_cast<WPARAM>(key), 0, 0, {0, 0}};
      box->PreTranslateMessage(&press);
    });
  }

  CVeskCommodity* stock = nullptr;
  CTradingStockHandler* handler = nullptr;
  std::unique_ptr<LocalPythonServer> peer;
  Strip strip;
  int boxes = 0;
  int secondWhileBox = -1;
};

TEST_F(OrderEntryStripTest, EachStepOfTheStockLineStandsForItsControlAndKind) {
  using Sec = CKorvixSecurityCtrlManager;
  using IB = CKorvixInfoBarEx;
  struct Case {
    Sec::ESecurityOrderState state;
    int ctrlId;
    IB::EObjectStyle style;
  } cases[] = {{Sec::eSecurityAccount, Strip::IDC_STOCK_ACCOUNT, IB::eObjectEdit},
               {Sec::eSecuritySymbol, Strip::IDC_STOCK_SYMBOL, IB::eObjectEdit},
               {Sec::eSecurityQuantity, Strip::IDC_STOCK_QTY, IB::eObjectCompositeEdit},
               {Sec::eSecurityPrice, Strip::IDC_STOCK_PRICE, IB::eObjectCompositeEdit},
               {Sec::eSecurityUnit, Strip::IDC_STOCK_UNIT, IB::eObjectCombobox}};
  for (const Case& c : cases) {
    CKorvixOrderCtrlManager::SCtrlContent content;
    strip.GetStockManager().SetCurOrderState(c.state, content);
    EXPECT_EQ(content.nCtrlID, c.ctrlId) << c.state;
    EXPECT_EQ(content.eObjectStyle, c.style) << c.state;
  }
  // The composite fields take typing like the line's other edits.
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY, "3");
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_PRICE, "600.5");
  EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY), CString("3"));
  EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_PRICE), CString("600.5"));
}

TEST_F(OrderEntryStripTest, TheWalkGoesStepByStepAndSendsWithoutABoxByDefault) {
  StartStockPeer({"--order-no", "A0001"});
  std::vector<int> steps;
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT, "1234567");
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL, "2330");
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY, "2");
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_PRICE, "600.10");
  strip.SetStockSide('S');
  CKorvixOrderCtrlManager::SCtrlContent content;
  strip.GetStockManager().SetCurOrderState(CKorvixSecurityCtrlManager::eSecurityAccount, content);
  for (int step = 0; step < 8; ++step) {
    strip.OnEnterKey();
    steps.push_back(strip.GetStockManager().GetCurOrderState());
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(Packets().empty());
  strip.OnEnterKey();  // the end of the walk sends
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託成功"));
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(strip.GetResultText(Strip::eStockLine).Find("委託成功 A0001"), 0);
  const std::vector<std::string> packets = Packets();
  ASSERT_EQ(packets.size(), 1u);
  // The packet carries the typed fields (the host's record is hex).
  std::string bytes;
  for (size_t i = 0; i + 1 < packets[0].size(); i += 2) bytes += static_cast<char>(std::stoi(packets[0].substr(i, 2), nullptr, 16));
  EXPECT_NE(bytes.find("2330"), std::string::npos);
  EXPECT_NE(bytes.find("1234567"), std::string::npos);
  EXPECT_FALSE(strip.IsOrderInFlight(Strip::eStockLine));
  // The default clears the line after a success.
  EXPECT_TRUE(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT).IsEmpty());
}

TEST_F(OrderEntryStripTest, AfterASuccessTheLineKeepsWhatTheClearModeSays) {
  StartStockPeer({});
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const struct {
    int mode;
    const char* account;
    const char* symbol;
  } rows[] = {{0, "1234567", "2330"}, {1, "1234567", ""}, {2, "", ""}};
  for (const auto& row : rows) {
    settings.SetClearBarAfterOrder(row.mode);
    TypeStockOrder("1", "600");
    strip.OnEnterKey();
    ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託成功")) << row.mode;
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT), row.account) << row.mode;
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL), row.symbol) << row.mode;
    strip.GetLine(Strip::eStockLine).ModifyStringText(Strip::IDC_STOCK_RESULT, "", static_cast<COLORREF>(-1),
                                                      static_cast<COLORREF>(-1), 0);
  }
  EXPECT_EQ(Packets().size(), 3u);
}

TEST_F(OrderEntryStripTest, WithTheBoxOnAnOrderLeavesOnceWhateverIsPressedWhileItWaits) {
  StartStockPeer({"--script", "silent"});
  VeskConfig::CGlobalSetting::Instance().SetTradeStockAlertDlg(1);
  AnswerBoxes('Y');
  TypeStockOrder("1", "600");
  strip.OnEnterKey();  // Enter, and Y in the box
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(secondWhileBox, 0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Packets().size() == 1; }, 60000));
  EXPECT_TRUE(strip.IsOrderInFlight(Strip::eStockLine));
  // Enter and Y again while the host is silent: no box, nothing sent.
  strip.OnEnterKey();
  EXPECT_EQ(strip.SendOrder(), 0);
  EXPECT_EQ(boxes, 1);
  Platform::AdvanceClockAndPump(clock, 15000);
  // The host has the order and said nothing: whether it took it only its report can tell.
  ASSERT_TRUE(WaitResult(Strip::eStockLine, Strip::kUnknownOutcomeText)) << strip.GetResultText(Strip::eStockLine);
  EXPECT_FALSE(strip.IsOrderInFlight(Strip::eStockLine));
  // Enter and Y once more: no box, nothing sent.
  strip.OnEnterKey();
  EXPECT_EQ(boxes, 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Packets().size(), 1u);
}

TEST_F(OrderEntryStripTest, ABuyOverALimitWarnsInTheBoxAndStillSendsOnY) {
  StartStockPeer({});
  VeskConfig::CGlobalSetting::Instance().SetTradeStockAlertDlg(1);
  std::vector<CString> texts;
  AnswerBoxes('Y', &texts);
  TypeStockOrder("60", "600");
  strip.OnEnterKey();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "提示 : 逾上限 !");
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託成功"));
  // A price farther from the reference than the range setting warns too.
  VeskConfig::CGlobalSetting::Instance().SetTradeStockLimitPriceRange(5);
  stock->SetProperty(eCPRefPrice, LONG(50000));  // 500.00
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  VeskConfig::CGlobalSetting::Instance().SetTradeStockLimitPriceRange(0);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "提示 : 逾上限 !");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Packets().size() == 2; }, 60000));
  // The line takes a new order only once the host has answered this one.
  ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eStockLine); }, 60000));
  // Declined: nothing leaves.
  AnswerBoxes('N', &texts);
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], "下單確認?");
  Platform::PumpUntilIdle();
  EXPECT_EQ(Packets().size(), 2u);
}

TEST_F(OrderEntryStripTest, APriceOffTheTickGridGoesToTheHostAndOnlyTheSuccessCodeIsASuccess) {
  StartStockPeer({"--code", "00031", "--text", "SUCCESS PART"});
  // The trade-failure sound is the manager's first slot.
  const std::string failWave = dir + "/fail.wav";
  VeskTest::WriteFile(failWave, std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\0\0\0\0", 44));
  ASSERT_EQ(VeskUtility::CSoundMgr::Instance().LoadWave(VeskUtility::CSoundMgr::enSoundTradeFail, failWave.c_str()), 1);
  // Switched on, as wave files.
  VeskUtility::CSoundMgr::Instance().SetSoundMethod(0);
  VeskUtility::CSoundMgr::Instance().SetSoundFlag(1);
  Platform::ClearPlayedSounds();
  // The price's steps are the host's to judge: the line sends it, and "00031" is shown as the
  // host's refusal.
  TypeStockOrder("1", "600.05");
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "[00031]")) << strip.GetResultText(Strip::eStockLine);
  EXPECT_EQ(Packets().size(), 1u);
  EXPECT_EQ(Platform::GetPlayedSounds().size(), 1u);
  EXPECT_FALSE(strip.IsOrderInFlight(Strip::eStockLine));
  // A refusal keeps the line as it was.
  EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT), "1234567");
  VeskUtility::CSoundMgr::Instance().SetSoundFlag(0);
}

// A refusal sounds as the user's sound settings say: the trade-failure sound switched off stays
// silent (also with the other two on), on it plays its wave, or the 500 Hz beep of 500 ms when
// beeps are chosen.
TEST_F(OrderEntryStripTest, ARefusalSoundsAsTheUsersSoundSettingsSay) {
  StartStockPeer({"--code", "00031", "--text", "SUCCESS PART"});
  VeskUtility::CSoundMgr& sounds = VeskUtility::CSoundMgr::Instance();
  const std::string wave("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\0\0\0\0", 44);
  VeskTest::WriteFile(dir + "/fail.wav", wave);
  ASSERT_EQ(sounds.LoadWave(VeskUtility::CSoundMgr::enSoundTradeFail, (dir + "/fail.wav").c_str()), 1);
  enum class Heard { kNothing, kWave, kBeep };
  const struct {
    int flag;
    int method;
    Heard heard;
  } cases[] = {{0, 0, Heard::kNothing}, {6, 0, Heard::kNothing}, {6, 1, Heard::kNothing},
               {1, 0, Heard::kWave},    {7, 0, Heard::kWave},    {1, 1, Heard::kBeep}};
  size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("flag " + std::to_string(c.flag) + ", method " + std::to_string(c.method));
    sounds.SetSoundFlag(c.flag);
    sounds.SetSoundMethod(c.method);
    Platform::ClearPlayedSounds();
    TypeStockOrder("1", "600.05");
    strip.OnEnterKey();
    ASSERT_TRUE(Platform::PumpUntil([&] { return Packets().size() == sent + 1 && !strip.IsOrderInFlight(Strip::eStockLine); }, 60000));
    ++sent;
    ASSERT_NE(strip.GetResultText(Strip::eStockLine).Find("[00031]"), -1) << strip.GetResultText(Strip::eStockLine);
    if (c.heard == Heard::kBeep) {
      // The beep sounds on a thread of its own.
      ASSERT_TRUE(Platform::PumpUntil([] { return !Platform::GetPlayedSounds().empty(); }, 60000));
    }
    const std::vector<Platform::PlayedSound> played = Platform::GetPlayedSounds();
    if (c.heard == Heard::kNothing) {
      EXPECT_TRUE(played.empty());
      continue;
    }
    ASSERT_EQ(played.size(), 1u);
    if (c.heard == Heard::kWave) {
      EXPECT_EQ(played[0].kind, Platform::PlayedSound::Wave);
      EXPECT_EQ(played[0].wave, wave);
    } else {
      EXPECT_EQ(played[0].kind, Platform::PlayedSound::Beep);
      EXPECT_EQ(played[0].frequency, 500u);
      EXPECT_EQ(played[0].duration, 500u);
    }
  }
  sounds.SetSoundFlag(0);
  sounds.SetSoundMethod(0);
  Platform::ClearPlayedSounds();
}

// The hosts as scripts/run starts them: over the day's market, telling the report host what they
// take. Each order the host refuses shows the host's code and text on the line and beside the
// order in the day's trading log, which the order record reads; the report host never hears of
// it, so nothing of it trades. The keys go to the field the refusal names, its text selected,
// and Enter sends nothing more until the order is changed. The good order after them is taken
// and booked.
TEST_F(OrderEntryStripTest, TheHostsRefuseWhatABrokersHostRefusesAndNothingOfItIsBooked) {
  // The day's market: the commodity profile's fields (symbol, dot, reference, ceiling, floor).
  VeskTest::WriteFile(dir + "/market/marketId32", "2097153,32,1,2330,台積電,.2330,2,1000,F,0,,60000,66000,54000\n");
  VeskTest::WriteFile(dir + "/market/marketId40", "2621441,40,1,TXFL6,台指期12,TX12,0,1,F,0,TXFL,17000,18700,15300\n");
  LocalPythonServer report;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), dir + "/report.port"));
  StartStockPeer({"--market", dir + "/market", "--report-control", dir + "/report.port.control"});
  const struct {
    const char* account;
    const char* symbol;
    const char* qty;
    const char* price;
    const char* shown;
    int field;  // where the keys go
  } rows[] = {
      {"1234564", "2330", "1", "0", "[E0006] 委託價格超過漲跌停", Strip::IDC_STOCK_PRICE},
      {"1234564", "2330", "1", "660.50", "[E0006] 委託價格超過漲跌停", Strip::IDC_STOCK_PRICE},
      {"1234564", "2330", "1", "600.50", "[E0007] 委託價格不符升降單位", Strip::IDC_STOCK_PRICE},
      {"1234564", "2330", "0", "600", "[E0005] 委託數量錯誤", Strip::IDC_STOCK_QTY},
      {"1234560", "2330", "1", "600", "[E0003] 客戶帳號檢查碼錯誤", Strip::IDC_STOCK_ACCOUNT},
      {"1234564", "9999", "1", "600", "[E0004] 無此股票代號", Strip::IDC_STOCK_SYMBOL},
      {"1234564", "2330", "1", "600", "委託成功 A0001", 0},
  };
  // The keys in the named field, its whole text selected, and two Enters there sending nothing.
  const auto expectHeldAt = [&](int line, int field, size_t sent, const std::function<size_t()>& orders,
                                const char* shown) {
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr) << shown;
    EXPECT_EQ(focus->GetDlgCtrlID(), field) << shown;
    EXPECT_EQ(strip.GetRefusedField(line), field) << shown;
    CVeskEdit* edit = strip.GetLine(line).GetVeskEditPointer(field);
    ASSERT_NE(edit, nullptr) << shown;
    int from = -1, to = -1;
    edit->GetSel(from, to);
    EXPECT_EQ(from, 0) << shown;
    EXPECT_EQ(to, strip.GetFieldText(line, field).GetLength()) << shown;
    for (int enter = 0; enter < 2; ++enter) {
      strip.OnEnterKey();
      Platform::PumpUntilIdle();
    }
    EXPECT_EQ(orders(), sent) << "an unchanged refused order went again: " << shown;
    EXPECT_EQ(CWnd::GetFocus(), focus) << shown;
    EXPECT_EQ(strip.GetResultText(line), shown);
  };
  const auto dayLog = [] {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    char date[16];
    snprintf(date, sizeof date, "%04d%02d%02d", today.wYear, today.wMonth, today.wDay);
    return VeskTest::ReadFile(std::string(VeskConfig::GetPrivateLogDir()) + "/Trade_" + date + ".log");
  };
  size_t sent = 0;
  for (const auto& row : rows) {
    TypeStockOrder(row.qty, row.price);
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT, row.account);
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL, row.symbol);
    strip.OnEnterKey();
    ++sent;
    ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eStockLine); }, 60000)) << row.shown;
    EXPECT_EQ(strip.GetResultText(Strip::eStockLine), row.shown) << row.account << " " << row.price;
    EXPECT_EQ(Packets().size(), sent) << "the order went to the host: " << row.shown;
    if (row.field) expectHeldAt(Strip::eStockLine, row.field, sent, [&] { return Packets().size(); }, row.shown);
    // The result line of the log carries the host's code and text.
    const std::string code = row.shown[0] == '[' ? std::string(row.shown + 1, 5) : "00000";
    const std::string log = dayLog();
    const size_t result = log.rfind("Result");
    ASSERT_NE(result, std::string::npos) << log;
    const std::string line = log.substr(result, log.find('\n', result) - result);
    EXPECT_NE(line.find(code), std::string::npos) << line;
    EXPECT_NE(line.find(row.shown[0] == '[' ? row.shown + 8 : "委託成功"), std::string::npos) << line;
  }
  EXPECT_EQ(report.Control("orders stock"), std::vector<std::string>{"A0001"}) << "only the good order is booked";

  // The futures host, over the same day, keeping the futures broker F000000 for its accounts.
  auto futures = std::make_unique<LocalPythonServer>();
  ASSERT_TRUE(futures->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), dir + "/futures.port",
                                            {"--record", dir + "/futures.rec", "--market", dir + "/market",
                                             "--future-broker", "F000000", "--report-control",
                                             dir + "/report.port.control"}));
  OrderEntrySetFutures("127.0.0.1", futures->Port(), "0000", "2359");
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  strip.DoPressSwitchBtn();
  AnswerBoxes('Y');
  const struct {
    const char* account;
    const char* qty;
    const char* price;
    const char* shown;
    int field;
  } futureRows[] = {
      {"1234561", "1", "18701", "[00000E06] 委託價格超過漲跌停", Strip::IDC_FUTURE_PRICE},
      {"1234561", "1", "17000.5", "[00000E07] 委託價格不符升降單位", Strip::IDC_FUTURE_PRICE},
      {"1234561", "0", "17000", "[00000E05] 委託口數錯誤", Strip::IDC_FUTURE_QTY},
      {"1234567", "1", "17000", "[00000E03] 客戶帳號檢查碼錯誤", Strip::IDC_FUTURE_ACCOUNT},
      {"1234561", "1", "17000", "委託成功", 0},
  };
  const auto futureOrders = [&] {
    size_t count = 0;
    std::ifstream in(dir + "/futures.rec");
    for (std::string line; std::getline(in, line);) count += line.find("\"O0003\"") != std::string::npos ? 1 : 0;
    return count;
  };
  for (const auto& row : futureRows) {
    TypeFutureOrder(row.account, row.qty, row.price);
    const int boxesBefore = boxes;
    strip.OnEnterKey();
    ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eFutureLine); }, 60000)) << row.shown;
    EXPECT_EQ(strip.GetResultText(Strip::eFutureLine), row.shown) << row.account << " " << row.price;
    if (row.field) {
      expectHeldAt(Strip::eFutureLine, row.field, futureOrders(), futureOrders, row.shown);
      EXPECT_EQ(boxes, boxesBefore + 1) << "the confirmation came back for the refused order: " << row.shown;
    }
  }
  EXPECT_EQ(report.Control("orders future"), std::vector<std::string>{"F0001"}) << "only the good order is booked";
}

// The strip's own checks hold the order in their field as a host's refusal does; one that names no
// field (a code of the host's own) leaves the line as a success does: the Enter after it begins
// the next order and sends nothing.
TEST_F(OrderEntryStripTest, TheStripsOwnCheckAndACodeNamingNoFieldSendNothingOnTheNextEnter) {
  StartStockPeer({"--code", "E0101", "--text", "暫停交易"});
  TypeStockOrder("", "600");
  strip.OnEnterKey();
  EXPECT_EQ(strip.GetResultText(Strip::eStockLine), "委託數量 錯誤");
  EXPECT_TRUE(Packets().empty());
  CWnd* focus = CWnd::GetFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->GetDlgCtrlID(), Strip::IDC_STOCK_QTY);
  for (int enter = 0; enter < 3; ++enter) strip.OnEnterKey();
  EXPECT_EQ(CWnd::GetFocus(), focus) << "the keys stay in the field to mend";
  EXPECT_EQ(strip.GetStockManager().GetCurOrderState(), CKorvixSecurityCtrlManager::eSecurityQuantity);
  // The quantity typed, the walk from there sends once.
  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY, "1");
  for (int step = 0; step < 6; ++step) strip.OnEnterKey();
  ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eStockLine) && Packets().size() == 1; }, 60000));
  EXPECT_EQ(strip.GetResultText(Strip::eStockLine), "[E0101] 暫停交易");
  EXPECT_EQ(strip.GetRefusedField(Strip::eStockLine), 0);
  // The code names no field: the next Enter at the end begins the next order at the account.
  strip.OnEnterKey();
  Platform::PumpUntilIdle();
  EXPECT_EQ(Packets().size(), 1u);
  EXPECT_EQ(strip.GetStockManager().GetCurOrderState(), CKorvixSecurityCtrlManager::eSecurityAccount);
  EXPECT_EQ(strip.GetResultText(Strip::eStockLine), "[E0101] 暫停交易");
}

// The futures line sends the contract its field shows: after an order the carried contract stays
// in the field (it is not typed in the walk), and an empty field is the strip's own refusal.
TEST_F(OrderEntryStripTest, TheFuturesLineSendsOnlyTheContractItsFieldShows) {
  auto futures = std::make_unique<LocalPythonServer>();
  const std::string futuresRecord = dir + "/futures.rec";
  ASSERT_TRUE(futures->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), dir + "/futures.port",
                                            {"--record", futuresRecord}));
  OrderEntrySetFutures("127.0.0.1", futures->Port(), "0000", "2359");
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  VeskConfig::CGlobalSetting::Instance().SetClearBarAfterOrder(2);
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  strip.DoPressSwitchBtn();
  AnswerBoxes('Y');
  const auto orders = [&] {
    std::vector<std::string> lines;
    std::ifstream in(futuresRecord);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"O0003\"") != std::string::npos) lines.push_back(line);
    return lines;
  };
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eFutureLine) && orders().size() == 1; }, 60000));
  ASSERT_EQ(strip.GetResultText(Strip::eFutureLine).Find("委託成功"), 0) << strip.GetResultText(Strip::eFutureLine);
  EXPECT_EQ(strip.GetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_SYMBOL), "TXFL6") << "the contract the next order is for";
  // The field emptied (no contract shown): refused by the strip, nothing sent, no box asked.
  strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_SYMBOL, "");
  strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_ACCOUNT, "1234567");
  strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_QTY, "1");
  strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_PRICE, "17000");
  const int boxesBefore = boxes;
  // The Enter after the success begins the next order at the account; the walk then ends in a send.
  for (int step = 0; step < 8; ++step) strip.OnEnterKey();
  Platform::PumpUntilIdle();
  EXPECT_EQ(strip.GetResultText(Strip::eFutureLine), "商品代號 錯誤");
  EXPECT_EQ(boxes, boxesBefore);
  EXPECT_EQ(orders().size(), 1u);
  CWnd* focus = CWnd::GetFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->GetDlgCtrlID(), Strip::IDC_FUTURE_SYMBOL) << "the keys go to the field to fill";
  // The contract typed there, the walk on from it sends that contract.
  strip.SetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_SYMBOL, "TXFL6");
  for (int step = 0; step < 7 && orders().size() == 1 && !strip.IsOrderInFlight(Strip::eFutureLine); ++step) strip.OnEnterKey();
  ASSERT_TRUE(Platform::PumpUntil([&] { return orders().size() == 2; }, 60000));
  EXPECT_NE(orders()[1].find("TXFL6"), std::string::npos);
}

// The side a click chose is lit on the stock line (a buy red, a sell green), the other is not; a
// symbol typed and left with Enter is named beside it.
TEST_F(OrderEntryStripTest, TheChosenSideIsLitAndATypedSymbolIsNamed) {
  host.MoveWindow(0, 0, 1000, 200);
  CKorvixInfoBarEx& bar = strip.GetLine(Strip::eStockLine);
  const auto litPixels = [&](int id, COLORREF lit) {
    Platform::PumpUntilIdle();
    const CRect box = bar.GetObjectRect(id);
    CClientDC dc(&bar);
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) count += ::GetPixel(dc.GetSafeHdc(), x, y) == lit ? 1 : 0;
    return count;
  };
  const COLORREF red = RGB(200, 30, 30), green = RGB(20, 150, 40);
  EXPECT_GT(litPixels(Strip::IDC_STOCK_BUY, red), 100) << "a buy is the side at first";
  EXPECT_EQ(litPixels(Strip::IDC_STOCK_SELL, green), 0);
  CKorvixDrawButton* sell = bar.GetButtonPointer(Strip::IDC_STOCK_SELL);
  ASSERT_NE(sell, nullptr);
  sell->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  sell->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(strip.GetStockSide(), 'S');
  EXPECT_GT(litPixels(Strip::IDC_STOCK_SELL, green), 100);
  EXPECT_EQ(litPixels(Strip::IDC_STOCK_BUY, red), 0);

  strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL, "2330");
  CKorvixOrderCtrlManager::SCtrlContent content;
  strip.GetStockManager().SetCurOrderState(CKorvixSecurityCtrlManager::eSecuritySymbol, content);
  strip.OnEnterKey();
  Platform::PumpUntilIdle();
  CString name;
  bar.GetStringText(Strip::IDC_STOCK_NAME, name);
  EXPECT_EQ(name, CString(stock->GetName()));
  EXPECT_FALSE(Platform::GetRecording(bar.GetSafeHwnd()).TextsContaining(stock->GetName()).empty());
}

TEST_F(OrderEntryStripTest, ASuccessIsSaidOnceAndTheEnterAfterItBeginsTheNextOrderWithoutSending) {
  StartStockPeer({"--order-no", "A0042"});
  VeskConfig::CGlobalSetting::Instance().SetClearBarAfterOrder(2);
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eStockLine); }, 60000));
  EXPECT_EQ(strip.GetResultText(Strip::eStockLine), "委託成功 A0042") << "the host's own text is not said again";
  // Enter once more: nothing leaves, the answer stays, the next order begins at the account.
  strip.OnEnterKey();
  Platform::PumpUntilIdle();
  EXPECT_EQ(Packets().size(), 1u);
  EXPECT_EQ(strip.GetResultText(Strip::eStockLine), "委託成功 A0042");
  CKorvixOrderCtrlManager::SCtrlContent content;
  EXPECT_EQ(strip.GetStockManager().GetCurOrderState(content), CKorvixSecurityCtrlManager::eSecurityAccount);
  // The next order walked and sent leaves.
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  ASSERT_TRUE(Platform::PumpUntil([&] { return Packets().size() == 2; }, 60000));
}

TEST_F(OrderEntryStripTest, AReportRowFillsTheLineByTheKeepModeAndTheBalancePrefillOnce) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const struct {
    int keep;
    const char* account;
    const char* qty;
    const char* price;
    int orderType;
  } rows[] = {{1, "1234567", "5", "600", 2}, {0, "1234567", "1", "600", 0}, {2, "", "1", "", 0}};
  for (const auto& row : rows) {
    settings.SetStockOrderFromReport_KeepOrderDataMode(static_cast<VeskConfig::EFROMREPORT_KEEP_ORDERDATAMODE>(row.keep));
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT, "1234567");
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY, "5");
    strip.SetFieldText(Strip::eStockLine, Strip::IDC_STOCK_PRICE, "600");
    strip.SelectChoice(Strip::eStockLine, Strip::IDC_STOCK_ORDER_TYPE, 2);
    strip.FillCommodity(stock);
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL), "2330") << row.keep;
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT), row.account) << row.keep;
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY), row.qty) << row.keep;
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_PRICE), row.price) << row.keep;
    EXPECT_EQ(strip.GetChoice(Strip::eStockLine, Strip::IDC_STOCK_ORDER_TYPE), row.orderType) << row.keep;
  }
  // A balance cell's order: its symbol and order type once, then the record is spent.
  OrderType::TBalanceQryTrade prefill;
  prefill.nValue1 = 1;
  prefill.strText1 = "1101";
  prefill.strText2 = "2";
  settings.SetBalanceQryTradeInfo(prefill);
  settings.SetStockOrderFromReport_KeepOrderDataMode(static_cast<VeskConfig::EFROMREPORT_KEEP_ORDERDATAMODE>(1));
  strip.FillCommodity(stock);
  EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL), "1101");
  EXPECT_EQ(strip.GetChoice(Strip::eStockLine, Strip::IDC_STOCK_ORDER_TYPE), 2);
  OrderType::TBalanceQryTrade after;
  settings.GetBalanceQryTradeInfo(after);
  EXPECT_EQ(after.nValue1, 0);
  strip.FillCommodity(stock);
  EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_SYMBOL), "2330");
}

// The box a futures order asks, as it is painted: each label is read against its cell (a contrast
// ratio of at least 4.5 to 1, as text wants), and no label, its cell or a value lies under a button.
TEST_F(OrderEntryStripTest, TheFuturesConfirmationBoxShowsEveryRowReadableAndClearOfTheButtons) {
  auto futures = std::make_unique<LocalPythonServer>();
  ASSERT_TRUE(futures->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), dir + "/futures.port",
                                            {"--record", dir + "/futures.rec"}));
  OrderEntrySetFutures("127.0.0.1", futures->Port(), "0000", "2359");
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  strip.DoPressSwitchBtn();
  const auto luminance = [](COLORREF c) {
    const auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
  };
  const auto contrast = [&](COLORREF a, COLORREF b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  for (int side : {0, 1}) {
    strip.SelectChoice(Strip::eFutureLine, Strip::IDC_FUTURE_SIDE, side);
    Platform::Recording picture;
    RECT buttons[2] = {};
    bool seen = false;
    Platform::SetDialogHandler([&](HWND hwnd) {
      CWnd* box = CWnd::FromHandlePermanent(hwnd);
      if (!dynamic_cast<CKorvixCheckReplyDlg*>(box)) return;
      seen = true;
      // The box's own first paint.
      Platform::PumpUntil([&] { return Platform::GetRecording(hwnd).FindText("價格 ") != nullptr; }, 10000);
      picture = Platform::GetRecording(hwnd);
      for (int i = 0; i < 2; ++i) {
        HWND button = ::GetDlgItem(hwnd, i == 0 ? -3 : -4);
        ::GetWindowRect(button, &buttons[i]);
        ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&buttons[i]), 2);
      }
      MSG press{hwnd, WM_KEYDOWN, static_cast<WPARAM>('N'), 0, 0, {0, 0}};
      box->PreTranslateMessage(&press);
    });
    TypeFutureOrder();
    strip.OnEnterKey();
    ASSERT_TRUE(seen) << side << " " << strip.GetResultText(Strip::eFutureLine).GetString();
    int rows = 0;
    for (const char* label : {"帳號 ", "商品 ", "買賣 ", "數量 ", "價格 "}) {
      const Platform::RecordedText* text = picture.FindText(label);
      ASSERT_NE(text, nullptr) << label;
      ++rows;
      // The cell under the label: the last fill that holds the label's middle.
      const POINT middle{(text->bounds.left + text->bounds.right) / 2, (text->bounds.top + text->bounds.bottom) / 2};
      const Platform::RecordedRect* cell = nullptr;
      for (const Platform::RecordedRect& r : picture.rects)
        if (::PtInRect(&r.rect, middle)) cell = &r;
      ASSERT_NE(cell, nullptr) << label;
      EXPECT_GE(contrast(text->color, cell->color), 4.5) << label << " side " << side;
      // The label and its whole cell clear of both buttons: a row whose foot a button covers reads
      // as cut off.
      for (const RECT& button : buttons) {
        RECT overlap;
        EXPECT_FALSE(::IntersectRect(&overlap, &text->bounds, &button)) << label << " lies under a button";
        EXPECT_FALSE(::IntersectRect(&overlap, &cell->rect, &button))
            << label << "'s cell " << cell->rect.top << ".." << cell->rect.bottom << " runs under a button at "
            << button.top;
      }
    }
    EXPECT_EQ(rows, 5);
    for (const Platform::RecordedText* value : picture.TextsContaining("17000"))
      for (const RECT& button : buttons) {
        RECT overlap;
        EXPECT_FALSE(::IntersectRect(&overlap, &value->bounds, &button)) << "the price lies under a button";
      }
    EXPECT_FALSE(strip.IsOrderInFlight(Strip::eFutureLine)) << "declined";
  }
}

TEST_F(OrderEntryStripTest, TheFuturesLineSendsOneCommandWhileItsAnswerIsAwaited) {
  auto futures = std::make_unique<LocalPythonServer>();
  const std::string futuresRecord = dir + "/futures.rec";
  ASSERT_TRUE(futures->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), dir + "/futures.port",
                                            {"--record", futuresRecord, "--script", "silent-orders"}));
  OrderEntrySetFutures("127.0.0.1", futures->Port(), "0000", "2359");
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  strip.DoPressSwitchBtn();
  ASSERT_EQ(strip.GetCurLine(), Strip::eFutureLine);
  // The walk leaves out the symbol unless it is typed.
  EXPECT_EQ(strip.GetFutureManager().GetWalk(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7}));
  AnswerBoxes('Y');
  TypeFutureOrder();
  strip.OnEnterKey();
  EXPECT_EQ(boxes, 1) << strip.GetResultText(Strip::eFutureLine);
  EXPECT_EQ(secondWhileBox, 0);
  strip.OnEnterKey();
  EXPECT_EQ(boxes, 1);
  auto orders = [&] {
    std::vector<std::string> lines;
    std::ifstream in(futuresRecord);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"root\"") != std::string::npos && line.find("TXFL6") != std::string::npos) lines.push_back(line);
    return lines;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return orders().size() == 1; }, 60000));
  Platform::PumpUntilIdle();
  EXPECT_EQ(orders().size(), 1u);
  EXPECT_TRUE(strip.IsOrderInFlight(Strip::eFutureLine));
  // The other line switches back.
  strip.SendMessage(WM_KORVIX_ORDER_MODE_CHANGED, 0, 0);
  EXPECT_EQ(strip.GetCurLine(), Strip::eStockLine);
}


// What the line says when the host's answer never comes whole, and what it sends afterwards: the
// stock and futures order-host peers record each order and then lose its answer in their ways.
class OrderOutcomeTest : public OrderEntryStripTest {
 protected:
  void SetUp() override {
    OrderEntryStripTest::SetUp();
    // Wide enough for the whole line, result included, as in the frame.
    host.MoveWindow(0, 0, 1000, 200);
    logPath = dir + "/MDLib.log";
    VeskDataLib::SetMDLibLogPath(logPath.c_str());
    VeskDataLib::EnableMDLibLog(1);
    ASSERT_EQ(VeskDataLib::StartMDLibLog(), 1);
  }
  void TearDown() override {
    VeskDataLib::StopMDLibLog();
    VeskDataLib::EnableMDLibLog(0);
    futures.reset();
    OrderEntryStripTest::TearDown();
  }
  // A fresh stock host with this script; the handler sends to it alone.
  void RestartStockPeer(const char* script) {
    peer.reset();
    handler->ClearHost();
    std::filesystem::remove(dir + "/stock.rec");
    std::filesystem::remove(dir + "/stock.port");
    StartStockPeer({"--script", script});
  }
  // A fresh futures host with this script; the futures handler sends to it alone.
  void RestartFuturesPeer(const char* script, const char* name = "futures") {
    futures.reset();
    futuresRecord = dir + "/" + name + ".rec";
    const std::string portFile = dir + "/" + name + ".port";
    std::filesystem::remove(futuresRecord);
    std::filesystem::remove(portFile);
    futures = std::make_unique<LocalPythonServer>();
    ASSERT_TRUE(futures->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), portFile,
                                              {"--record", futuresRecord, "--script", script}));
    if (!CTradingFutureHandler::Instance()) {
      OrderEntrySetFutures("127.0.0.1", futures->Port(), "0000", "2359");
      VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
      ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
      strip.DoPressSwitchBtn();
    }
    CTradingFutureHandler::Instance()->ClearHost();
    CTradingFutureHandler::Instance()->AddHostAddr("127.0.0.1", futures->Port());
  }
  // The orders the futures host recorded (not the logins).
  std::vector<std::string> FutureOrders(const std::string& path) const {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"root\"") != std::string::npos && line.find("TXFL6") != std::string::npos) lines.push_back(line);
    return lines;
  }
  std::string Log() const { return VeskTest::ReadFile(logPath); }
  int StockWalkStep() { return strip.GetStockManager().GetCurOrderState(); }

  std::string logPath, futuresRecord;
  std::unique_ptr<LocalPythonServer> futures;
};

TEST_F(OrderOutcomeTest, AStockOrderTheHostTookIsUnknownWhenItsAnswerIsLostAndOneKeySendsNothing) {
  const struct {
    const char* script;
    bool waitsForTheTimer;
  } rows[] = {{"close", false}, {"reset", false},        {"half", false}, {"bad-head", true},
              {"long", false},  {"bad-length", false}, {"silent", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    RestartStockPeer(row.script);
    TypeStockOrder("3", "600");
    strip.OnEnterKey();
    ASSERT_TRUE(Platform::PumpUntil([&] { return Packets().size() == 1; }, 60000));
    if (row.waitsForTheTimer) Platform::AdvanceClockAndPump(clock, 15000);
    ASSERT_TRUE(WaitResult(Strip::eStockLine, Strip::kUnknownOutcomeText)) << strip.GetResultText(Strip::eStockLine);
    EXPECT_FALSE(strip.IsOrderInFlight(Strip::eStockLine));
    EXPECT_TRUE(strip.IsResendHeld(Strip::eStockLine));
    // The line keeps the order as it went, so the trader can compare it with the report.
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_ACCOUNT), "1234567");
    EXPECT_EQ(strip.GetFieldText(Strip::eStockLine, Strip::IDC_STOCK_QTY), "3");
    // The next Enter sends nothing and takes the walk back to its first step.
    strip.OnEnterKey();
    Platform::PumpUntilIdle();
    EXPECT_EQ(Packets().size(), 1u);
    EXPECT_EQ(StockWalkStep(), strip.GetStockManager().GetWalk().front());
    EXPECT_EQ(strip.GetResultText(Strip::eStockLine), Strip::kUnknownOutcomeText);
    // As the trader sees the line.
    EXPECT_NE(Platform::GetRecording(strip.GetLine(Strip::eStockLine).GetSafeHwnd()).FindText(Strip::kUnknownOutcomeText),
              nullptr);
  }
  // Each was logged with the order's fields.
  const std::string log = Log();
  size_t lines = 0;
  for (size_t at = log.find(Strip::kUnknownOutcomeText); at != std::string::npos;
       at = log.find(Strip::kUnknownOutcomeText, at + 1))
    ++lines;
  EXPECT_EQ(lines, std::size(rows)) << log;
  EXPECT_NE(log.find("帳號 1234567 代號 2330 買賣 B 數量 3 價格 600"), std::string::npos) << log;
  // The trading log, always on, says so too: right after each result line, with the order's key.
  std::vector<std::string> trade;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VeskConfig::GetPrivateLogDir())))
    if (entry.path().filename().string().rfind("Trade_", 0) == 0) {
      std::istringstream in(VeskTest::ReadFile(entry.path().string()));
      for (std::string line; std::getline(in, line);) trade.push_back(line);
    }
  size_t unknown = 0;
  for (size_t i = 0; i < trade.size(); ++i) {
    if (trade[i].rfind("Unknown,", 0) != 0) continue;
    ++unknown;
    EXPECT_NE(trade[i].find(Strip::kUnknownOutcomeText), std::string::npos) << trade[i];
    ASSERT_GT(i, 0u);
    EXPECT_NE(trade[i - 1].find("Result,"), std::string::npos) << trade[i - 1];
    EXPECT_NE(trade[i - 1].find("失敗"), std::string::npos) << trade[i - 1];
  }
  EXPECT_EQ(unknown, std::size(rows)) << testing::PrintToString(trade);
}

TEST_F(OrderOutcomeTest, AfterAnUnknownStockOutcomeANewOrderIsSentWhenTheLineIsWalkedAgain) {
  RestartStockPeer("close");
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eStockLine, Strip::kUnknownOutcomeText));
  strip.OnEnterKey();  // held: back to the first step
  for (int step = 0; step < 8; ++step) strip.OnEnterKey();
  EXPECT_EQ(Packets().size(), 1u);
  EXPECT_FALSE(strip.IsResendHeld(Strip::eStockLine));
  strip.OnEnterKey();  // the end of the walk, walked on purpose
  ASSERT_TRUE(Platform::PumpUntil([&] { return Packets().size() == 2; }, 60000));
}

TEST_F(OrderOutcomeTest, AStockOrderThatNeverLeftIsAFailureAndCanBeSentAgain) {
  RestartStockPeer("refuse");
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託失敗,請確認連線")) << strip.GetResultText(Strip::eStockLine);
  EXPECT_FALSE(strip.IsResendHeld(Strip::eStockLine));
  EXPECT_EQ(Log().find(Strip::kUnknownOutcomeText), std::string::npos);
  // Nothing left, so the same order may go at once.
  RestartStockPeer("accept");
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託成功")) << strip.GetResultText(Strip::eStockLine);
  EXPECT_EQ(Packets().size(), 1u);
}

TEST_F(OrderOutcomeTest, AStockOrderWhoseConnectNeverCompletesFailsAfterTheReplyTimerAndTheLineIsFree) {
  RestartStockPeer("stall-connect");
  TypeStockOrder("1", "600");
  strip.OnEnterKey();
  ASSERT_TRUE(strip.IsOrderInFlight(Strip::eStockLine));
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託失敗,請確認連線")) << strip.GetResultText(Strip::eStockLine);
  EXPECT_FALSE(strip.IsOrderInFlight(Strip::eStockLine));
  EXPECT_FALSE(strip.IsResendHeld(Strip::eStockLine));
}

TEST_F(OrderOutcomeTest, AFuturesOrderTheHostTookIsUnknownWhenItsAnswerIsLostAndEnterAndYSendNothing) {
  const struct {
    const char* script;
    bool waitsForTheTimer;
  } rows[] = {{"close-on-order", false}, {"reset-on-order", false}, {"close-mid-reply", false},
              {"bad-head-only", true},   {"silent-orders", true}};
  AnswerBoxes('Y');
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    RestartFuturesPeer(row.script);
    TypeFutureOrder();
    const int boxesBefore = boxes;
    strip.OnEnterKey();
    EXPECT_EQ(boxes, boxesBefore + 1);
    ASSERT_TRUE(Platform::PumpUntil([&] { return FutureOrders(futuresRecord).size() == 1; }, 60000));
    if (row.waitsForTheTimer) Platform::AdvanceClockAndPump(clock, 15000);
    ASSERT_TRUE(WaitResult(Strip::eFutureLine, Strip::kUnknownOutcomeText)) << strip.GetResultText(Strip::eFutureLine);
    EXPECT_FALSE(strip.IsOrderInFlight(Strip::eFutureLine));
    EXPECT_EQ(strip.GetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_QTY), "1");
    // Enter (and Y, were the box to come): no box, nothing sent.
    strip.OnEnterKey();
    Platform::PumpUntilIdle();
    EXPECT_EQ(boxes, boxesBefore + 1);
    EXPECT_EQ(FutureOrders(futuresRecord).size(), 1u);
    EXPECT_EQ(strip.GetResultText(Strip::eFutureLine), Strip::kUnknownOutcomeText);
    EXPECT_NE(Platform::GetRecording(strip.GetLine(Strip::eFutureLine).GetSafeHwnd()).FindText(Strip::kUnknownOutcomeText),
              nullptr);
  }
  const std::string log = Log();
  EXPECT_NE(log.find(std::string(" -期貨- ") + Strip::kUnknownOutcomeText + " [ "), std::string::npos) << log;
  EXPECT_NE(log.find("商品 TXFL6"), std::string::npos) << log;
}

// A window whose order waits on the login with the strip's is told too when the login is refused.
class COrderOutcomeOtherWindow : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr); }
  std::vector<std::pair<unsigned, std::string>> told;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_TRADING_RESULT) {
      const CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
      told.emplace_back(static_cast<unsigned>(wParam), handler ? handler->GetNotifyKey().str() : std::string());
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(OrderOutcomeTest, ARefusedLoginTellsEveryWindowWhoseOrderWaitedAndFreesTheFuturesLine) {
  RestartFuturesPeer("refuse-login");
  CTradingFutureHandler* futureHandler = CTradingFutureHandler::Instance();
  AnswerBoxes('Y');
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(strip.IsOrderInFlight(Strip::eFutureLine));
  // A second window's order joins the strip's while the login is under way.
  COrderOutcomeOtherWindow other;
  ASSERT_TRUE(other.Make());
  TradingType::SFutureOrder order = FutureLimitOrder("7654321", "S", "TXFL6", "17100", "2", " ");
  CString text;
  ASSERT_EQ(futureHandler->MakeOrderCmd(order, text), TradingType::eFieldOK);
  EXPECT_EQ(futureHandler->SendCmd(other.GetSafeHwnd(), order.nCmdType, order.strKey, order.strQueryCode, text, 0), 0);
  ASSERT_TRUE(futureHandler->IsKeptForLogin(order.strKey));
  ASSERT_TRUE(WaitResult(Strip::eFutureLine, "委託失敗,請確認連線")) << strip.GetResultText(Strip::eFutureLine);
  EXPECT_FALSE(strip.IsOrderInFlight(Strip::eFutureLine));
  EXPECT_FALSE(strip.IsResendHeld(Strip::eFutureLine)) << "never left: it may be sent again";
  ASSERT_TRUE(Platform::PumpUntil([&] { return !other.told.empty() && other.told.back().first == 16; }, 10000));
  EXPECT_EQ(other.told.back().second, order.strKey.str());
  Platform::PumpUntilIdle();
  EXPECT_TRUE(FutureOrders(futuresRecord).empty());
  // The line takes the next order.
  const int boxesBefore = boxes;
  strip.OnEnterKey();
  EXPECT_EQ(boxes, boxesBefore + 1);
  EXPECT_TRUE(strip.IsOrderInFlight(Strip::eFutureLine));
  ASSERT_TRUE(WaitResult(Strip::eFutureLine, "委託失敗,請確認連線"));
  other.DestroyWindow();
}

TEST_F(OrderOutcomeTest, AFuturesOrderWithNoWordAtAllIsTakenBackAtTheBoundAndTheLineIsFree) {
  // The host's queue is full: the connect never completes and no event comes.
  RestartFuturesPeer("stall-connect");
  AnswerBoxes('Y');
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(strip.IsOrderInFlight(Strip::eFutureLine));
  Platform::AdvanceClockAndPump(clock, Strip::kFutureWaitMs - 1000);
  EXPECT_TRUE(strip.IsOrderInFlight(Strip::eFutureLine));
  EXPECT_EQ(strip.GetResultText(Strip::eFutureLine), "委託傳送中...");
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_FALSE(strip.IsOrderInFlight(Strip::eFutureLine));
  // It was still kept for the login, so it is taken back and never leaves.
  EXPECT_EQ(strip.GetResultText(Strip::eFutureLine), "委託失敗,請確認連線");
  EXPECT_EQ(CTradingFutureHandler::Instance()->GetAutoCmdCount(), 0);
}

TEST_F(OrderOutcomeTest, AFuturesOrderAcrossAHostFailOverGoesOnceToEachHostThatTookOne) {
  AnswerBoxes('Y');
  RestartFuturesPeer("answer", "first");
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eFutureLine, "委託成功")) << strip.GetResultText(Strip::eFutureLine);
  // The first host goes down with the next order in its hands.
  RestartFuturesPeer("close-on-order", "first");
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eFutureLine, Strip::kUnknownOutcomeText)) << strip.GetResultText(Strip::eFutureLine);
  const std::string lostRecord = futuresRecord;
  EXPECT_EQ(FutureOrders(lostRecord).size(), 1u);
  // It is gone for good: the next order cannot connect and says so.
  futures.reset();
  strip.FocusFirstStep();
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eFutureLine, "委託失敗,請確認連線")) << strip.GetResultText(Strip::eFutureLine);
  // The backup host takes over: one order, once.
  RestartFuturesPeer("answer", "second");
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eFutureLine, "委託成功")) << strip.GetResultText(Strip::eFutureLine);
  Platform::PumpUntilIdle();
  EXPECT_EQ(FutureOrders(futuresRecord).size(), 1u);
  EXPECT_EQ(FutureOrders(lostRecord).size(), 1u);
}

}  // namespace

namespace {

// Keeps the reservation list's notices to its panel.
class COrderEntryPreOrderPanel : public DataCtrlTest::PopupHostWnd {
 public:
  COrderEntryPreOrderPanel() : PopupHostWnd("panel", 800, 400) {}
  std::vector<UINT> notices;
  std::vector<std::string> messages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= CKorvixPreOrderRpt::kAccountLineNotice && message <= CKorvixPreOrderRpt::kQueryDoneNotice) {
      notices.push_back(message);
      if (message == CKorvixPreOrderRpt::kMessageNotice) messages.push_back(reinterpret_cast<const char*>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class OrderEntryPreOrderTest : public OrderFolderFixture {
 protected:
  OrderEntryPreOrderTest() : OrderFolderFixture("preorder") {}
  void SetUp() override {
    OrderFolderFixture::SetUp();
    record = dir + "/futures.rec";
    ASSERT_TRUE(peer.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), dir + "/futures.port",
                                          {"--record", record}));
    OrderEntrySetFutures("127.0.0.1", peer.Port(), "0000", "2359");
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(report.Create(CRect(0, 0, 780, 300), &panel, 95));
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    if (panel.GetSafeHwnd()) panel.DestroyWindow();
    CTradingFutureHandler::DestroyInstance();
    OrderEntrySetFutures("", 0, "", "");
    OrderFolderFixture::TearDown();
  }
  // The commands the host received, without the logins of its connections.
  std::vector<std::string> Records() const { return RecordLines("\"root\": \"Root\""); }
  std::string AllFiles() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) all += VeskTest::ReadFile(entry.path().string());
    return all;
  }

  LocalPythonServer peer;
  COrderEntryPreOrderPanel panel;
  CKorvixPreOrderRpt report;
};

TEST_F(OrderEntryPreOrderTest, TheAccountAndPasswordBringTheHostsReservationsWithTheNoticesInOrder) {
  report.UserEnter("1234-567");
  EXPECT_TRUE(report.IsWaitingForPassword());
  EXPECT_TRUE(Records().empty());
  report.UserEnter("PREPW77");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !panel.notices.empty() && panel.notices.back() == 2137; }, 60000));
  EXPECT_EQ(panel.notices, (std::vector<UINT>{2135, 2136, 2137}));
  EXPECT_EQ(panel.messages, std::vector<std::string>{"OK"});
  EXPECT_EQ(report.GetAcc(), "1234567");
  EXPECT_EQ(report.GetCustomerName(), "王小明");
  EXPECT_EQ(report.GetUSID(), "A123456789");
  EXPECT_EQ(report.GetAccount(), "1234567 王小明");
  ASSERT_EQ(report.GetPreOrderRet().size(), 1u);
  EXPECT_EQ(report.GetPreOrderRet()[0].strCOMMODITY, "TXF");
  EXPECT_EQ(report.GetDMTotalItemCount(), 1);
  // The query carries the customer's identity and the account; the password goes nowhere.
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), 2u);  // the customer, then the reservations
  EXPECT_NE(records[0].find("\"DS001\""), std::string::npos);
  EXPECT_NE(records[1].find("\"R0005\""), std::string::npos);
  EXPECT_NE(records[1].find("[\"USID\", \"A123456789\"]"), std::string::npos);
  EXPECT_NE(records[1].find("[\"ACNO\", \"1234567\"]"), std::string::npos);
  EXPECT_NE(records[1].find("[\"PSWD\", \"\"]"), std::string::npos);
  EXPECT_EQ(AllFiles().find("PREPW77"), std::string::npos);
  TradingType::SQPreOrderRet row;
  report.SetDMCurrentSelectItemNo(0);
  EXPECT_EQ(report.GetCurrentOrder(row), 1);
  EXPECT_EQ(row.strCOMMODITY, "TXF");

  // A refresh asks again; clearing with the flag forgets the account.
  report.ReFresh();
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() == 3; }, 60000));
  report.ClearData(1);
  EXPECT_TRUE(report.GetAcc().IsEmpty());
  EXPECT_EQ(report.GetCurrentOrder(row), 0);
}

// The list has its columns (date, time, commodity, side, price, lots, status) and draws the host's
// reservation in them.
TEST_F(OrderEntryPreOrderTest, TheListDrawsTheHostsReservationInItsColumns) {
  ASSERT_NE(report.GetHeaderCtrl(), nullptr);
  EXPECT_EQ(report.GetHeaderCtrl()->GetItemCount(), 7);
  report.UserEnter("1234-567");
  report.UserEnter("PREPW77");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !panel.notices.empty() && panel.notices.back() == 2137; }, 60000));
  ASSERT_EQ(report.GetDMTotalItemCount(), 1);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_NE(Platform::GetRecording(report.GetSafeHwnd()).FindText("TXF"), nullptr);
}

TEST_F(OrderEntryPreOrderTest, DeletingARowSendsOneCancellationWithTheRowsFields) {
  report.UserEnter("1234567");
  report.UserEnter("PREPW77");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !panel.notices.empty() && panel.notices.back() == 2137; }, 60000));
  const size_t before = Records().size();
  TradingType::SQPreOrderRet row;
  row.strRESERVE_SNO = "R0042";
  row.strBS = "S";
  row.strCOMMODITY = "TXFL6";
  row.strORDER_TYPE = "L";
  row.strPRICE = "17050";
  row.strLOTS = "2";
  row.strORDER_CONDITION = "R";
  EXPECT_EQ(report.DeleteOrder(row), TradingType::eFieldOK);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() == before + 1; }, 60000));
  const std::string sent = Records().back();
  for (const char* field : {"[\"FUNC\", \"03\"]", "[\"ODNO\", \"R0042\"]", "[\"SYMB\", \"TXFL6\"]",
                            "[\"BUYS\", \"S\"]", "[\"OPRC\", \"17050\"]", "[\"ACNO\", \"1234567\"]"})
    EXPECT_NE(sent.find(field), std::string::npos) << field;
  // A row the builder refuses sends nothing and names the field.
  TradingType::SQPreOrderRet bad = row;
  bad.strBS.Empty();
  EXPECT_EQ(report.DeleteOrder(bad), TradingType::eFieldBUYS);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Records().size(), before + 1);
}

}  // namespace

namespace {

// The trading logs fed from what the order handlers wrote of real orders: a stock and a futures
// order sent to the order-host peers, their day-log lines read back by the logs' field positions
// (non-empty fields counted from 0) and pushed into the two grids.
class TradingLogPeer : public OrderEntryStripTest {
 protected:
  static std::vector<std::string> TradingLogPeerFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size()) {
      const size_t comma = line.find(',', start);
      std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      const size_t first = field.find_first_not_of(' '), last = field.find_last_not_of(' ');
      field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
      if (!field.empty()) fields.push_back(field);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return fields;
  }
  static std::vector<std::string> TradingLogPeerLines(const char* kind) {
    // The logs are named by the date of the clock the program runs on.
    SYSTEMTIME today{};
    GetLocalTime(&today);
    char date[16];
    snprintf(date, sizeof date, "%04d%02d%02d", today.wYear, today.wMonth, today.wDay);
    const std::string path = std::string(VeskConfig::GetPrivateLogDir()) + "/" + kind + "_" + date + ".log";
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(TradingLogPeer, OrdersSentToTheHostsShowInTheLogsAndNoPasswordReachesThem) {
  const char* const kFuturePassword = "FutPw-92x7";
  CGlobalSettingTestLoader::SetFuturePASS(kFuturePassword);
  StartStockPeer({"--order-no", "A0031"});
  TypeStockOrder("2", "600");
  strip.OnEnterKey();
  ASSERT_TRUE(WaitResult(Strip::eStockLine, "委託成功")) << strip.GetResultText(Strip::eStockLine);

  auto futures = std::make_unique<LocalPythonServer>();
  ASSERT_TRUE(futures->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), dir + "/futures.port",
                                            {"--record", dir + "/futures.rec"}));
  OrderEntrySetFutures("127.0.0.1", futures->Port(), "0000", "2359");
  CGlobalSettingTestLoader::SetFuturePASS(kFuturePassword);
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  strip.DoPressSwitchBtn();
  AnswerBoxes('Y');
  TypeFutureOrder();
  strip.OnEnterKey();
  ASSERT_TRUE(Platform::PumpUntil([&] { return !strip.IsOrderInFlight(Strip::eFutureLine); }, 60000));
  Platform::SetDialogHandler(nullptr);

  // The stock day log: the order line, then its result.
  std::vector<TradingType::STradingStkLog> stockRows;
  TradingType::STradingStkLog stock;
  std::string stockLog;
  for (const std::string& line : TradingLogPeerLines("Trade")) {
    stockLog += line + "\n";
    const std::vector<std::string> f = TradingLogPeerFields(line);
    if (f.size() > 15 && f[0] == "Order") {
      stock = TradingType::STradingStkLog();
      stock.strDate = f[1].c_str();
      stock.strTime = f[2].c_str();
      stock.strHead1 = f[4].c_str();
      stock.strHead2 = f[5].c_str();
      stock.strAccount = f[6].c_str();
      stock.chTradeType = f[7][0];
      stock.strSymbol = stock.strName = f[8].c_str();
      stock.chSide = f[9][0];
      stock.chCreditKind = f[10][0];
      stock.chPriceType = f[11][0];
      stock.dPrice = atof(f[12].c_str());
      stock.nQty = atoi(f[13].c_str());
      stock.chCondition = f[15][0];
    } else if (f.size() > 7 && f[0].find("Result") != std::string::npos) {
      stock.strServer = f[5].c_str();
      stock.strResultCode = f[6].c_str();
      stock.strOrderNo = f[7].c_str();
      const size_t at = line.find(f[7]) + f[7].size();
      stock.strStatus = line.substr(line.find(',', at) + 1).c_str();
      stockRows.push_back(stock);
    }
  }
  ASSERT_EQ(stockRows.size(), 1u) << stockLog;

  // The futures day log: the send record (its elements by the command's tags), then the result.
  std::vector<TradingType::STradingFutLog> futureRows;
  TradingType::STradingFutLog future;
  std::string futureLog;
  for (const std::string& line : TradingLogPeerLines("TradeFuture")) {
    futureLog += line + "\n";
    const std::vector<std::string> f = TradingLogPeerFields(line);
    if (f.empty()) continue;
    if (f[0] == "Send" && f.size() > 2) {
      future = TradingType::STradingFutLog();
      future.strDate = f[1].c_str();
      future.strPushTime = f[2].c_str();
      // The writer labels each element of the command ("帳號:1234567").
      auto element = [&](const char* label) {
        for (const std::string& field : f)
          if (field.rfind(std::string(label) + ":", 0) == 0) return CString(field.substr(strlen(label) + 1).c_str()).Trim();
        return CString();
      };
      auto first = [&](const char* label) {
        const CString value = element(label);
        return value.IsEmpty() ? '\0' : value[0];
      };
      future.strAccount = element("帳號");
      future.strSymbol = element("商品1");
      future.strPrice = element("價格");
      future.strQty = element("口數");
      future.strOrderFunc = element("下單別");
      future.chSide = first("買賣");
      future.chMarket = first("市場");
      future.chTradeKind = first("交易類");
    } else if (f[0] == "Result" && f.size() > 6) {
      future.strResultInfo = f[5].c_str();
      const size_t at = line.find(f[5], line.find(f[4]) + f[4].size()) + f[5].size();
      const std::string rest = line.substr(line.find(',', at) + 1);
      // The writer puts the host's result field, two blanks and the message.
      const size_t gap = rest.find("  ");
      future.strOrderNo = CString(rest.substr(0, gap).c_str()).Trim();
      future.strStatus = gap == std::string::npos ? "" : rest.substr(gap + 2).c_str();
      futureRows.push_back(future);
    }
  }
  ASSERT_EQ(futureRows.size(), 1u) << futureLog;

  CKorvixTradingLog stockGrid;
  CKorvixFutuTradingLog futureGrid;
  ASSERT_TRUE(stockGrid.Create(CRect(0, 0, 880, 200), &host, 0xD001));
  ASSERT_TRUE(futureGrid.Create(CRect(0, 200, 880, 400), &host, 0xD002));
  stockGrid.CreateColumns();
  futureGrid.CreateColumns();
  stockGrid.PushData(stockRows);
  futureGrid.PushData(futureRows);
  auto cell = [](auto& grid, int column) {
    _FIELDINDIRECT c;
    c.strText.Empty();
    grid.OnGetDisplayInfo(0, static_cast<UINT>(column), c);
    return std::string(c.strText.GetString());
  };
  EXPECT_EQ(cell(stockGrid, 0), "A0031") << stockLog;
  EXPECT_EQ(cell(stockGrid, 1), "1234567");
  EXPECT_EQ(cell(stockGrid, 3), "普買");
  EXPECT_EQ(cell(stockGrid, 6), "600.00");
  EXPECT_NE(cell(stockGrid, 8).find("委託成功"), std::string::npos) << stockLog;
  EXPECT_EQ(cell(futureGrid, 1), "123456-7") << futureLog;
  EXPECT_EQ(cell(futureGrid, 4), "1");
  EXPECT_EQ(cell(futureGrid, 5), "17000");
  EXPECT_EQ(cell(futureGrid, 0), "i") << "the futures host's result field";
  EXPECT_EQ(cell(futureGrid, 3), "買");
  EXPECT_EQ(cell(futureGrid, 7), "委託成功");

  // No password in either grid's cells or in the logs they were read from.
  std::string shown;
  for (int c = 0; c < 9; ++c) shown += cell(stockGrid, c) + "|";
  for (int c = 0; c < 8; ++c) shown += cell(futureGrid, c) + "|";
  EXPECT_EQ(shown.find(kFuturePassword), std::string::npos) << shown;
  EXPECT_EQ((stockLog + futureLog).find(kFuturePassword), std::string::npos);
  stockGrid.DestroyWindow();
  futureGrid.DestroyWindow();
}

}  // namespace
