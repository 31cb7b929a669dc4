// The account entry of the option reports, the option position reports and the broker edition's
// futures/options report, as one table of rows over the report-host peer: what each report asks,
// which notice tells its panel the input mode, and where the rows differ.
#include <algorithm>
#include <functional>
#include <memory>

#include "CKorvixOTRFutureReport_QV.h"
#include "CKorvixOTROBDReport.h"
#include "CKorvixOTROBReport.h"
#include "CKorvixOTROptionDReport.h"
#include "CKorvixOTROptionReport.h"
#include "FOReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/WindowSurface.h"

namespace {

struct SFOEntryRow {
  const char* name;
  std::function<std::unique_ptr<CKorvixOTRFuturesBase>(CWnd* parent)> make;
  std::vector<std::string> queries;  // the peer codes of the report's data query, in order
  int answerKind;                    // the notice that judges the login (the last answer)
  UINT inputMode;                    // the enter-mode notice
  bool wrongCheckClearsClient;       // a wrong check character empties the client's futures account
  bool mergedAnyLParam;              // a merged answer counts whatever the notice's lParam
  bool clientGetsCheck;              // merged: the client's current account carries the check character
  bool captionKeepsFlag;             // the caption text leaves the check-code flag set
  bool leavingKeepsStatus;           // SetAccUnActive keeps the status text
  int mergedAnswerKind;              // the notice that judges a merged account's login
  bool checkByCompare;               // the check character is tested against firm and branch together
  bool passwordInBox;                // a typed password shows "查詢中" in a box rather than as the status
};

// The check character the row's rule accepts for 123456 at the logged-in broker.
char FOEntryGoodCheck(const SFOEntryRow& row, const KorvixOTRProtocol::TMAcntInfo& info) {
  if (!row.checkByCompare) return KorvixOTRUtiTools::GetFutureAcntChkCode("123456", info.FutureBrokerId);
  for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    if (KorvixOTRUtiTools::CompareAcntCheckCode("123456", CString(c, 1), info.FutureBrokerId, info.StockBrokerId))
      return c;
  return '?';
}

template <class Report>
std::unique_ptr<CKorvixOTRFuturesBase> FOEntryMake(CWnd* parent) {
  auto report = std::make_unique<Report>();
  EXPECT_TRUE(report->Create(CRect(0, 0, 880, 400), parent, 81));
  report->CreateColumns();
  return report;
}

const SFOEntryRow kFOEntryRows[] = {
    {"option", &FOEntryMake<CKorvixOTROptionReport>, {"OO"}, 17, WM_KORVIX_OTR_ENTRY_INPUT_MODE, true, false, true,
     false, false, 17, false, false},
    {"optionPositions", &FOEntryMake<CKorvixOTROBReport>, {"OB"}, 19, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, false,
     true, false, false, 19, false, false},
    {"brokerEdition", &FOEntryMake<CKorvixOTRFutureReport_QV>, {"FS", "OO"}, 17, WM_KORVIX_OTR_QV_INPUT_MODE, true, true,
     false, true, true, 10, true, false},
    {"optionCombinations", &FOEntryMake<CKorvixOTROptionDReport>, {"OO"}, 17, WM_KORVIX_OTR_ENTRY_INPUT_MODE, true,
     false, true, false, false, 17, false, true},
    {"optionCombinationPositions", &FOEntryMake<CKorvixOTROBDReport>, {"OB"}, 19, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false,
     false, true, false, false, 19, false, false},
};

class FOReportEntry : public FOReportTest::Fixture, public ::testing::WithParamInterface<SFOEntryRow> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    report = GetParam().make(&futPanel);
    ASSERT_TRUE(report && report->GetSafeHwnd());
  }
  void TearDown() override {
    if (report && report->GetSafeHwnd()) report->DestroyWindow();
    report.reset();
    Fixture::TearDown();
  }
  // Every query of the row answered with `status` and no rows.
  void Answer(int status) {
    for (const std::string& code : GetParam().queries) Reply(code, status, {});
  }
  bool Answered() { return WaitNext(GetParam().answerKind); }
  void Login(const CString& account = "123456") {
    Answer(0);
    Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "PW", account.GetString())});
    report->UserEnter(account);
    ASSERT_TRUE(Answered());
    ASSERT_TRUE(report->IsAccActive());
  }
  std::vector<std::string> AskedCodes() { return Codes(Requests()); }

  std::unique_ptr<CKorvixOTRFuturesBase> report;
};

TEST_P(FOReportEntry, AnotherAccountDropsTheOldRegistrationBeforeItsQuery) {
  Login();
  ClearRequests();
  Answer(0);
  report->UserEnter("654321");
  ASSERT_TRUE(Answered());
  const std::vector<ChangeOrderTest::SRequest> asked = Requests();
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], (ChangeOrderTest::SRequest{"RG", "123456", ""})) << GetParam().name;
  EXPECT_EQ(asked[1].code, GetParam().queries.front());
  EXPECT_EQ(asked[1].param1, "654321");
}

TEST_P(FOReportEntry, AnAutoNotifyAccountIsNeitherRegisteredNorDropped) {
  KorvixOTR::GetOTRAM()->AddAutoNotifyAccount('F', "123456", "", 1, CString());
  Login();
  Answer(0);
  report->UserEnter("654321");
  ASSERT_TRUE(Answered());
  int registered = 0;
  for (const ChangeOrderTest::SRequest& r : Requests()) {
    EXPECT_NE(r.code, "RG") << GetParam().name;
    if (r.code != "RB") continue;
    ++registered;
    EXPECT_EQ(r.param1, "654321") << "only the new account registers";
  }
  EXPECT_GE(registered, 1);
}

TEST_P(FOReportEntry, AWrongCheckCharacterNeverReachesTheHost) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  comm->SetCurFutureAcc("111111");
  const char good = FOEntryGoodCheck(GetParam(), comm->GetDM()->getMAcntInfo());
  const char bad = good == '9' ? '0' : static_cast<char>(good + 1);
  report->UserEnter(CString("123456") + CString(bad, 1));
  EXPECT_TRUE(AskedCodes().empty()) << GetParam().name;
  EXPECT_EQ(report->GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_EQ(comm->GetCurFutureAcc(), GetParam().wrongCheckClearsClient ? "" : "111111");
  const CString split = CString("123456-") + CString(bad, 1);
  EXPECT_EQ(report->GetAccountWithCheckCode(), split) << "the typed text, split at its last character";
  const CString second = report->GetAccountWithCheckCode();
  if (GetParam().captionKeepsFlag)
    EXPECT_EQ(second, split);
  else
    EXPECT_NE(second, split) << "once";
}

TEST_P(FOReportEntry, MergedAccountsKeepTheCheckCharacterOnTheWire) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  const char check = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", "F001000");
  const CString typed = CString("123456") + CString(check, 1);
  Reply("FA", 0, {ChangeOrderTest::CustExLine("F001000", "123456", check, "IB1", "王小明")});
  Answer(0);
  report->UserEnter(typed);
  EXPECT_EQ(report->GetShownMessageCount(), 0) << "seven characters are allowed";
  ASSERT_TRUE(WaitNext(52));
  ASSERT_TRUE(WaitNext(GetParam().mergedAnswerKind));
  const std::vector<std::string> codes = AskedCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), "FA") << GetParam().name;
  const std::vector<std::string> raw = PeerRequests();
  const bool typedOnWire = std::any_of(raw.begin(), raw.end(), [&](const std::string& bytes) {
    return bytes.size() > 10 && bytes.substr(8, 2) == "FA" && bytes.find(typed.str()) != std::string::npos;
  });
  EXPECT_TRUE(typedOnWire) << "the lookup carries the typed check character";
  EXPECT_TRUE(report->IsAccActive());
  EXPECT_EQ(comm->GetCurFutureAcc(), GetParam().clientGetsCheck ? typed : CString("123456"));
}

TEST_P(FOReportEntry, APasswordIsSentWithTheQueryWithoutTestingTheAccountAgain) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char good = FOEntryGoodCheck(GetParam(), comm->GetDM()->getMAcntInfo());
  Answer(1);
  report->UserEnter(CString("123456") + CString(good, 1));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(report->GetEnterStatus(), 1) << GetParam().name;
  EXPECT_EQ(report->GetEnterStatusMsg(), "請輸入密碼");
  EXPECT_EQ(futPanel.Sent(GetParam().inputMode).back(), 1u) << "the panel's box shows stars";
  ClearRequests();
  Answer(0);
  const int boxes = report->GetShownMessageCount();
  report->UserEnter("SECRET1");
  EXPECT_EQ(report->GetShownMessageCount(), boxes + (GetParam().passwordInBox ? 1 : 0));
  if (GetParam().passwordInBox) {
    EXPECT_EQ(report->GetShownMessage(), "查詢中");
    EXPECT_EQ(report->GetShownMessageTime(), 1500u);
  } else {
    EXPECT_EQ(report->GetEnterStatusMsg(), "查詢中");
  }
  ASSERT_TRUE(Answered());
  const std::vector<ChangeOrderTest::SRequest> asked = Requests();
  ASSERT_GE(asked.size(), GetParam().queries.size());
  for (size_t i = 0; i < GetParam().queries.size(); ++i)
    EXPECT_EQ(asked[i], (ChangeOrderTest::SRequest{GetParam().queries[i], "123456", "SECRET1"}));
  EXPECT_TRUE(report->IsAccActive());
  EXPECT_EQ(futPanel.Sent(GetParam().inputMode).back(), 0u);
  EXPECT_TRUE(FilesHolding("SECRET1").empty()) << "the password reaches no file";
}

TEST_P(FOReportEntry, AnAccountOfTheWrongLengthIsRefusedInABoxAndAsksNothing) {
  const int names = recorder.Count(WM_KORVIX_OTR_DATA, 26);
  Login();
  ASSERT_TRUE(WaitKind(26, names + 1));
  ClearRequests();
  for (const char* typed : {"", "12345678"}) {
    const int boxes = report->GetShownMessageCount();
    report->UserEnter(typed);
    EXPECT_EQ(report->GetShownMessageCount(), boxes + 1) << GetParam().name << " '" << typed << "'";
    EXPECT_EQ(report->GetShownMessageTime(), 700u);
    EXPECT_FALSE(report->GetShownMessage().IsEmpty());
    EXPECT_EQ(report->GetShownMessage(), report->GetEnterStatusMsg());
  }
  EXPECT_TRUE(AskedCodes().empty()) << "neither the old account's drop nor a query";
  EXPECT_EQ(FuturesTrimmed(report->GetCustomerName()), "WANG") << "the rows and name stay";
}

TEST_P(FOReportEntry, AWrongPasswordEmptiesTheEntryWithABox) {
  Answer(1);
  report->UserEnter("123456");
  ASSERT_TRUE(Answered());
  Answer(2);
  report->UserEnter("WRONG1");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(report->GetShownMessage(), "密碼錯誤! 請重新輸入!") << GetParam().name;
  EXPECT_EQ(report->GetShownMessageTime(), 500u);
  EXPECT_EQ(report->GetEnterStatus(), 0);
  EXPECT_FALSE(report->IsAccActive());
  EXPECT_EQ(comm->GetCurFutureAcc(), "");
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ACCOUNT_INFO).back(), 1u);
}

TEST_P(FOReportEntry, AnAccountWithoutRowsSaysSoAndOneWithoutPasswordWarnsTheMainWindow) {
  Answer(0);
  Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "", "123456")});
  report->UserEnter("123456");
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(WaitKind(26, 1));
  EXPECT_EQ(report->GetEnterStatusMsg(), "查無資料") << GetParam().name;
  EXPECT_TRUE(report->IsAccActive()) << "the account stays active";
  EXPECT_EQ(FuturesTrimmed(report->GetCustomerName()), "WANG");
  ASSERT_FALSE(logMain.statusTexts.empty());
  EXPECT_EQ(logMain.statusTexts.back(), "帳號：123456 未設定密碼，請抽空設定並經常更換。");
}

TEST_P(FOReportEntry, AMergedAnswerWithAnotherLParam) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  KorvixOTRProtocol::tdUPDATE_FLAG flag;
  flag.Kind = 52;
  flag.Status = 1;
  report->SendMessage(WM_KORVIX_OTR_DATA, reinterpret_cast<WPARAM>(&flag), 1);
  EXPECT_EQ(report->GetEnterStatusMsg(), GetParam().mergedAnyLParam ? "期貨合併帳號查詢失敗" : "") << GetParam().name;
  report->SendMessage(WM_KORVIX_OTR_DATA, reinterpret_cast<WPARAM>(&flag), 0);
  EXPECT_EQ(report->GetEnterStatusMsg(), "期貨合併帳號查詢失敗");
}

TEST_P(FOReportEntry, ResetStopsTheNoticesAndAnotherAccountStartsThemAgain) {
  const int names = recorder.Count(WM_KORVIX_OTR_DATA, 26);
  Login();
  ASSERT_TRUE(WaitKind(26, names + 1));
  EXPECT_EQ(report->ReSetEnterStatus(), 0);
  EXPECT_EQ(futPanel.Sent(GetParam().inputMode).back(), 0u);
  // A customer record that arrives now does not reach the report.
  Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("LEE", "PW", "123456")});
  comm->askData(26, "123456", "", KorvixOTRProtocol::OTRPanelNone);
  ASSERT_TRUE(WaitNext(26));
  EXPECT_EQ(FuturesTrimmed(report->GetCustomerName()), "WANG") << GetParam().name;
  const int later = recorder.Count(WM_KORVIX_OTR_DATA, 26);
  Login();
  ASSERT_TRUE(WaitKind(26, later + 1));
  EXPECT_EQ(FuturesTrimmed(report->GetCustomerName()), "WANG") << "registered again (the entry emptied the name first)";
}

TEST_P(FOReportEntry, LeavingEmptiesTheClientsAccountsUnlessKeptOnClose) {
  Login();
  comm->SetCurAcc("9A95001");
  comm->SetCurPwd("STOCKPW");
  report->SetAccUnActive();
  EXPECT_EQ(comm->GetCurFutureAcc(), "") << GetParam().name;
  EXPECT_EQ(comm->GetCurAcc(), "") << "the stock account too";
  EXPECT_EQ(comm->GetCurPwd(), "");
  EXPECT_FALSE(report->IsAccActive());

  Login();
  VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(TRUE);
  report->DestroyWindow();
  EXPECT_EQ(comm->GetCurFutureAcc(), "123456") << "kept for the next panel";
  report = GetParam().make(&futPanel);
  ClearRequests();
  Answer(0);
  report->EnterPreAccount();
  ASSERT_TRUE(Answered());
  const std::vector<ChangeOrderTest::SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front().code, GetParam().queries.front());
  EXPECT_EQ(asked.front().param1, "123456");
  EXPECT_TRUE(report->IsAccActive());
}

TEST_P(FOReportEntry, LeavingAfterAWrongCheckCharacter) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char good = FOEntryGoodCheck(GetParam(), comm->GetDM()->getMAcntInfo());
  report->UserEnter(CString("123456") + CString(good == '9' ? '0' : static_cast<char>(good + 1), 1));
  const CString status = report->GetEnterStatusMsg();
  ASSERT_EQ(status, "檢查碼錯誤");
  report->SetAccUnActive();
  EXPECT_EQ(report->GetEnterStatusMsg(), GetParam().leavingKeepsStatus ? status : CString()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Reports, FOReportEntry, ::testing::ValuesIn(kFOEntryRows),
                         [](const ::testing::TestParamInfo<SFOEntryRow>& info) { return std::string(info.param.name); });

}  // namespace
