// The futures account finance report against the futures order-host peer on loopback: the name,
// currency and statement answers, the grid they fill, and the status texts the panel is sent.
#include <memory>

#include "CKorvixFinanceRpt.h"
#include "CTradingFutureHandler.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "TextFitCapture.h"
#include "platform/CodePage.h"
#include "platform/Gdi.h"

namespace {

class FinanceReport : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    panel.textNotices = true;
  }
  void TearDown() override {
    if (report && report->GetSafeHwnd()) report->DestroyWindow();
    report.reset();
    CTradingFutureHandler::DestroyInstance();
    host.reset();
    Fixture::TearDown();
  }
  void Start(const std::vector<std::string>& options) {
    host = std::make_unique<LocalPythonServer>();
    std::vector<std::string> argv = {"--accept-log", PathIn("futures.accepted")};
    argv.insert(argv.end(), options.begin(), options.end());
    ASSERT_TRUE(host->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), PathIn("futures.port"), argv));
    VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost("127.0.0.1", host->Port());
    ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
    report = std::make_unique<CKorvixFinanceRpt>();
    ASSERT_TRUE(report->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 600), &panel, 75));
  }
  std::vector<std::string> Statuses() const {
    std::vector<std::string> out;
    for (const auto& n : panel.Of(WM_KORVIX_LIST_NOTIFY)) out.push_back(n.text);
    return out;
  }
  bool WaitStatus(const std::string& text) {
    return Platform::PumpUntil([&] {
      const auto all = Statuses();
      return std::find(all.begin(), all.end(), text) != all.end();
    }, 10000);
  }
  bool WaitNotice() {
    return Platform::PumpUntil([&] { return !panel.Of(WM_KORVIX_REPORT_NOTICE).empty(); }, 10000);
  }
  bool Connected() const { return std::filesystem::exists(PathIn("futures.accepted")); }

  std::unique_ptr<LocalPythonServer> host;
  std::unique_ptr<CKorvixFinanceRpt> report;
};

TEST_F(FinanceReport, TheHostsStatementFillsTheGridInItsLayout) {
  Start({});
  report->UserEnter("123456");
  ASSERT_TRUE(WaitStatus("財務查詢成功"));
  EXPECT_EQ(report->GetCustomerName(), "王小明");
  EXPECT_EQ(report->GetQueryAccount(), KorvixOTRUtiTools::ComputeAcc_WithCheckCode("123456", 0, 0));
  ASSERT_FALSE(panel.Of(WM_KORVIX_REPORT_NOTICE).empty());
  EXPECT_EQ(panel.Of(WM_KORVIX_REPORT_NOTICE).front().wParam, 0u) << "the currency list is ready";
  EXPECT_EQ(report->GetCurrencyRet().vecRecords.size(), 1u);

  // The peer gives statement element i the value (i + 1) * 1000 + 0.25 and the update time 13:45:10.
  auto value = [](int element) {
    CString text;
    text.Format("%d,%03d.25", (element + 1), 0);
    return text;
  };
  struct Cell {
    int row, column;
    const char* label;
    int element;  // -1: the update time
  } cells[] = {{0, 0, "權益數：", 0},           {0, 2, "權益比率：", 25},          {2, 2, "風險指標：", 17},
               {4, 0, "風險更新時間：", -1},    {7, 0, "本日餘額：", 7},            {10, 2, "可運用保證金：", 28},
               {12, 0, "出金保證金含抵委：", 29}, {13, 2, "加收保證金：", 32},        {15, 2, "有價證券抵繳總額：", 15}};
  for (const Cell& c : cells) {
    EXPECT_EQ(report->GetCellText(c.row, c.column), c.label) << c.row << "," << c.column;
    EXPECT_EQ(report->GetCellText(c.row, c.column + 1), c.element < 0 ? CString("13:45:10") : value(c.element))
        << c.label;
  }
  for (int row = 0; row < CKorvixFinanceRpt::kRows; ++row)
    for (int column = 1; column < CKorvixFinanceRpt::kColumns; column += 2)
      EXPECT_NE(report->GetCellText(row, column), value(27)) << "EQUITY2 is not shown";

  Platform::ResetRecording(report->GetSafeHwnd());
  report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(report->GetSafeHwnd());
  ASSERT_NE(drawn.FindText("權益數："), nullptr);
  EXPECT_EQ(drawn.FindText("權益數：")->color, Palette(318));
  ASSERT_NE(drawn.FindText("手續費："), nullptr);
  EXPECT_EQ(drawn.FindText("手續費：")->color, Palette(298));
  ASSERT_NE(drawn.FindText("1,000.25"), nullptr);
  EXPECT_EQ(drawn.FindText("1,000.25")->color, Palette(306));
  ASSERT_NE(drawn.FindText("13:45:10"), nullptr);
  EXPECT_EQ(drawn.FindText("13:45:10")->color, Palette(300));
}

// On the small screen (the report 1012 px wide) every label is whole in its cell: the label
// columns take the width their nine-character labels need ("出金保證金含抵委：" was a pixel wider
// than a quarter's cell); on a wide report the quarters stay.
TEST_F(FinanceReport, EveryLabelIsWholeOnTheSmallScreen) {
  // the display font's size follows the screen's
  Platform::SetScreenSize(1024, 768);
  struct Screen {
    ~Screen() { Platform::SetScreenSize(1920, 1080); }
  } screen;
  Start({});
  for (int width : {1012, 1264}) {
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] {
          panel.MoveWindow(0, 0, width, 600);
          report->MoveWindow(0, 0, width, 600);
          Platform::ResetRecording(report->GetSafeHwnd());
          report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        },
        "finance", TestSupport::FitLines::CutAndMeeting);
    EXPECT_NE(Platform::GetRecording(report->GetSafeHwnd()).FindText("出金保證金含抵委："), nullptr) << width;
    EXPECT_EQ(lines, "") << width;
  }
}

TEST_F(FinanceReport, WithoutAFuturesHostThePanelIsToldTheHostIsNotSet) {
  VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost("", 0);
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  report = std::make_unique<CKorvixFinanceRpt>();
  ASSERT_TRUE(report->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 600), &panel, 75));
  report->UserEnter("123456");
  ASSERT_TRUE(WaitStatus("主機IP未設定")) << ::testing::PrintToString(Statuses());
  for (const auto& n : panel.Of(WM_KORVIX_LIST_NOTIFY)) {
    if (n.text != "主機IP未設定") continue;
    EXPECT_EQ(n.lParam, 0) << "not an account error";
  }
  EXPECT_EQ(report->GetCellText(0, 1), "") << "no statement";
}

TEST_F(FinanceReport, AChoiceOutsideTheCurrenciesIsACurrencyError) {
  Start({"--script", "two-currencies"});
  report->UserEnter("123456");
  ASSERT_TRUE(WaitNotice());
  ASSERT_EQ(report->GetCurrencyRet().vecRecords.size(), 2u);
  panel.notices.clear();
  report->SearchFinance(-1);
  report->SearchFinance(2);
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"幣別錯誤", "幣別錯誤"}));
}

TEST_F(FinanceReport, NoCurrencyShowsZerosAndTheQuoteServersTime) {
  session.Handler().pushTime = CDataLibSession::PackedTime(13, 30, 5);
  Start({"--script", "no-currency"});
  report->UserEnter("123456");
  ASSERT_TRUE(WaitStatus("查無幣別資料"));
  ASSERT_FALSE(panel.Of(WM_KORVIX_REPORT_NOTICE).empty());
  EXPECT_EQ(panel.Of(WM_KORVIX_REPORT_NOTICE).back().text, "") << "an empty currency list";
  for (int row = 0; row < CKorvixFinanceRpt::kRows; ++row)
    for (int column = 1; column < CKorvixFinanceRpt::kColumns; column += 2)
      EXPECT_EQ(report->GetCellText(row, column), row == 4 && column == 1 ? "13:30:05" : "0.00") << row << "," << column;
  panel.notices.clear();
  report->SearchFinance(-1);
  EXPECT_TRUE(Statuses().empty()) << "no currency: nothing to choose from";
}

TEST_F(FinanceReport, AHostErrorTextReachesThePanelCutAtACharacter) {
  // 100 Big5 bytes: one letter, 49 two-byte characters, one letter.
  std::string message = "A";
  for (int i = 0; i < 49; ++i) message += "測";
  message += "B";
  ASSERT_EQ(Platform::Utf8ToBig5(message).size(), 100u);
  Start({"--script", "fin-error", "--message", message});
  report->UserEnter("123456");
  ASSERT_TRUE(Platform::PumpUntil([&] {
    for (const std::string& s : Statuses())
      if (!s.empty() && s[0] == 'A') return true;
    return false;
  }, 60000));
  std::string expected = "A";
  for (int i = 0; i < 39; ++i) expected += "測";
  std::string shown;
  for (const std::string& s : Statuses())
    if (!s.empty() && s[0] == 'A') shown = s;
  EXPECT_EQ(shown, expected) << "79 bytes: the 40th character would cross byte 80";
  EXPECT_EQ(report->GetCustomerName(), "王小明") << "the name is not cut";
}

TEST_F(FinanceReport, AWrongCheckCodeOrABlankAccountAsksNothing) {
  Start({});
  report->ReFresh();
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char right = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", "F001000");
  const char wrong = right == '9' ? '1' : static_cast<char>(right + 1);
  report->UserEnter((std::string("123456") + wrong).c_str());
  ASSERT_FALSE(panel.Of(WM_KORVIX_LIST_NOTIFY).empty());
  EXPECT_EQ(panel.Of(WM_KORVIX_LIST_NOTIFY).back().text, "帳號檢查碼錯誤");
  EXPECT_EQ(panel.Of(WM_KORVIX_LIST_NOTIFY).back().lParam, 1);
  EXPECT_EQ(report->MakeAccountWithCheckCode(report->GetAccount()), CString("帳號:123456-") + wrong);
  for (int i = 0; i < 10; ++i) Platform::AdvanceClockAndPump(clock, 500);
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_FALSE(Connected()) << "neither a blank refresh nor a wrong check code asks the host";

  report->UserEnter((std::string("123456") + right).c_str());
  ASSERT_TRUE(WaitStatus("財務查詢成功"));
  EXPECT_TRUE(Connected());
}

TEST_F(FinanceReport, AMergedAccountIsResolvedThroughTheReportClient) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  const char right = KorvixOTRUtiTools::GetFutureAcntChkCode("654321", "F001000");
  Reply("FA", 0, {ChangeOrderTest::CustExLine("F001000", "654321", right, "F09", "CUSTOMERB")});
  Start({});
  report->UserEnter("123456");
  ASSERT_TRUE(WaitKind(52, 1));
  ASSERT_TRUE(WaitStatus("財務查詢成功")) << ::testing::PrintToString(Statuses()) << report->GetQueryAccount().str();
  EXPECT_EQ(report->GetQueryAccount(), CString("654321") + right) << "the merged record's account";
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetIBID(), "F09");
  EXPECT_EQ(comm->GetCurFutureAcc(), CString("654321") + right) << "the other futures panels follow";
  EXPECT_EQ(comm->GetCurFuturePwd(), "");
}

}  // namespace
