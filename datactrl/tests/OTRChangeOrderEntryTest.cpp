// The account entry that the change-order reports share, driven through both reports against the
// report-host peer: what is the same is tested once per row, and where the rows differ the table
// below says what each report does.
#include <algorithm>
#include <memory>

#include "CKorvixChangeOrderRpt.h"
#include "CKorvixFTradeModifyRpt.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"

namespace {

using ChangeOrderTest::SRequest;

// What one report does where the rows differ.
struct EntryCase {
  const char* name;
  std::string load, unregister;  // request codes
  int startShowMode;
  const char* emptyCaption;
  bool emptyTextAsks;            // an empty typed text still asks the host
  int passwordNeededState;       // the state the panel reads at the answer 1
  int passwordWrongState;        // -1: no account notice, a fading text instead
  int resetState;                // -1: no account notice on ReSetEnterStatus
  int destroyUnregisters;        // requests to leave the pushed records at WM_DESTROY
  bool destroyClearsCurrent;     // WM_DESTROY leaves the client's current accounts empty
};

const EntryCase kEntryCases[] = {
    {"stock", "SO", "RF", 0, "        ", true, 0, -1, -1, 2, true},
    {"futures", "FS", "RG", 1, "", false, 4, 5, 6, 1, false},
};

class ChangeOrderReportAccountEntry : public ChangeOrderTest::Fixture, public ::testing::WithParamInterface<int> {
 protected:
  const EntryCase& Case() const { return kEntryCases[GetParam()]; }
  bool IsStock() const { return GetParam() == 0; }
  void Make() {
    if (IsStock()) stock = std::make_unique<CKorvixChangeOrderRpt>();
    else futures = std::make_unique<CKorvixFTradeModifyRpt>();
    ASSERT_TRUE(Report().Create(CRect(0, 0, 800, 300), &panel, 72));
    panel.onInfo = [this] {
      CString account;
      CKorvixOTRChangeOrderBase::ENQueryAccState state;
      Report().GetQueryAcc(account, state);
      return std::to_string(static_cast<int>(state)) + ":" + account.str();
    };
  }
  void TearDown() override {
    panel.onInfo = nullptr;
    if (stock && stock->GetSafeHwnd()) stock->DestroyWindow();
    if (futures && futures->GetSafeHwnd()) futures->DestroyWindow();
    Fixture::TearDown();
  }
  CKorvixOTRChangeOrderBase& Report() {
    return IsStock() ? static_cast<CKorvixOTRChangeOrderBase&>(*stock) : static_cast<CKorvixOTRChangeOrderBase&>(*futures);
  }
  void EnterPre() {
    if (IsStock()) stock->EnterPreAccount(0);
    else futures->EnterPreAccount();
  }
  CString Caption() {
    return IsStock() ? stock->GetAccountWithCheckCode() : futures->MakeAccountWithCheckCode(futures->GetAccountWithCheckCode(""));
  }
  // The query states the panel read at each account notice since the last call.
  std::vector<std::string> StatesRead() {
    std::vector<std::string> out;
    for (const auto& n : panel.Of(WM_KORVIX_OTR_ACCOUNT_INFO)) out.push_back(n.text);
    panel.notices.clear();
    return out;
  }
  std::vector<WPARAM> InputMasks() const {
    std::vector<WPARAM> out;
    for (const auto& n : panel.Of(WM_KORVIX_LIST_NOTIFY)) out.push_back(n.wParam);
    return out;
  }

  std::unique_ptr<CKorvixChangeOrderRpt> stock;
  std::unique_ptr<CKorvixFTradeModifyRpt> futures;
};

TEST_P(ChangeOrderReportAccountEntry, TheLengthTestTheEmptyTextAndTheCaptionWithoutAccount) {
  Make();
  EXPECT_EQ(Report().GetShowMode(), Case().startShowMode);
  EXPECT_EQ(Caption(), IsStock() ? CString(Case().emptyCaption) : CString("帳號:"));
  if (!IsStock()) { EXPECT_EQ(futures->GetAccountWithCheckCode("123456"), "") << "no account anywhere"; }

  Report().UserEnter("1234567");
  EXPECT_TRUE(Requests().empty()) << "seven characters without check codes or merged accounts";
  EXPECT_TRUE(StatesRead().empty());

  Report().UserEnter("");
  const std::vector<SRequest> empty = Requests();
  EXPECT_EQ(!empty.empty(), Case().emptyTextAsks);
  if (Case().emptyTextAsks) { EXPECT_EQ(empty.front(), (SRequest{Case().load, "", ""})); }
  panel.notices.clear();

  Report().UserEnter("123456");
  EXPECT_EQ(StatesRead(), std::vector<std::string>{"1:123456"}) << "the running query is shown, then reset";
  const std::vector<SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(std::find(asked.begin(), asked.end(), SRequest{Case().load, "123456", ""}), asked.end())
      << ::testing::PrintToString(asked);
}

TEST_P(ChangeOrderReportAccountEntry, TheHostsAnswersAskForThePasswordWhichGoesNowhereElse) {
  Make();
  Reply(Case().load, 1, {});
  Report().UserEnter("123456");
  ASSERT_TRUE(WaitNext(IsStock() ? 1 : 10));
  EXPECT_EQ(Report().GetEnterStatus(), 1);
  EXPECT_EQ(InputMasks(), std::vector<WPARAM>{1}) << "the panel masks its input";
  std::vector<std::string> read = StatesRead();
  EXPECT_EQ(read.back(), std::to_string(Case().passwordNeededState) + ":" + (Case().passwordNeededState ? "123456" : ""));

  Reply(Case().load, 2, {});
  Report().UserEnter("TYPEDPW77");
  ASSERT_TRUE(WaitNext(IsStock() ? 1 : 10));
  EXPECT_EQ(Report().GetEnterStatus(), 1) << "a refused password keeps asking";
  read = StatesRead();
  if (Case().passwordWrongState < 0)
    EXPECT_EQ(std::count(read.begin(), read.end(), "5:123456"), 0) << "a fading text instead";
  else
    EXPECT_EQ(read.back(), std::to_string(Case().passwordWrongState) + ":123456");
  std::vector<SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), (SRequest{Case().load, "123456", "TYPEDPW77"})) << "the password goes into the request";

  EXPECT_EQ(Report().ReSetEnterStatus(), 0);
  read = StatesRead();
  if (Case().resetState < 0) EXPECT_TRUE(read.empty());
  else EXPECT_EQ(read, std::vector<std::string>{std::to_string(Case().resetState) + ":"});
  EXPECT_EQ(Report().GetEnterStatus(), 0);

  for (const std::string& line : logMain.panelLog) EXPECT_EQ(line.find("TYPEDPW77"), std::string::npos) << line;
  if (IsStock()) {
    CString expected;
    expected.Format(" [刪改]輸入帳號而來的 : 123456%c (全部顯示)", KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95"));
    EXPECT_EQ(logMain.panelLog, std::vector<std::string>{expected.str()}) << "the account and its check character";
  }
  Report().DestroyWindow();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(FilesHolding("TYPEDPW77").empty()) << "no file keeps a typed password";
}

TEST_P(ChangeOrderReportAccountEntry, AWrongCheckCharacterShowsStateTwoAndAsksNothing) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  Make();
  comm->SetCurAcc("123456");
  comm->SetCurPwd("OLD");
  const char right = IsStock() ? KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95")
                               : KorvixOTRUtiTools::GetFutureAcntChkCode("123456", "9A95");
  const char wrong = right == '9' ? '1' : static_cast<char>(right + 1);
  const std::string typed = std::string("123456") + wrong;
  Report().UserEnter(typed.c_str());
  EXPECT_EQ(StatesRead().back(), "2:" + typed);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(comm->GetCurAcc(), "") << "the client's current stock account is emptied";
  EXPECT_EQ(comm->GetCurPwd(), "");
  if (IsStock()) {
    // The panel reads the caption during the notice; afterwards the state is back to idle.
    EXPECT_EQ(Report().GetAccountEntry().Account(), "");
  } else {
    EXPECT_EQ(futures->MakeAccountWithCheckCode(typed.c_str()), CString("帳號:123456-") + wrong);
  }

  Report().UserEnter((std::string("123456") + right).c_str());
  const std::vector<SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(std::find(asked.begin(), asked.end(), SRequest{Case().load, "123456", ""}), asked.end())
      << "the check character is not sent";
}

TEST_P(ChangeOrderReportAccountEntry, TheCurrentAccountAndLeavingAtDestruction) {
  Make();
  EnterPre();
  EXPECT_TRUE(Requests().empty()) << "no current account: nothing";
  EXPECT_TRUE(StatesRead().empty());

  if (IsStock()) {
    comm->SetCurAcc("123456");
    comm->SetCurPwd("CURPW1");
  } else {
    comm->SetCurFutureAcc("123456");
    comm->SetCurFuturePwd("CURPW1");
  }
  Reply(Case().load, 0, {});
  EnterPre();
  EXPECT_EQ(StatesRead().front(), "1:123456");
  ASSERT_TRUE(WaitNext(IsStock() ? 1 : 10));
  ASSERT_TRUE(Report().IsAccActive());
  std::vector<SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), (SRequest{Case().load, "123456", "CURPW1"})) << ::testing::PrintToString(asked);

  comm->SetCurFutureAcc("KEEPF");
  comm->SetCurAcc("KEEPS");
  Report().DestroyWindow();
  asked = Requests();
  int leaving = 0;
  for (const SRequest& r : asked) leaving += r.code == Case().unregister ? 1 : 0;
  EXPECT_EQ(leaving, Case().destroyUnregisters) << ::testing::PrintToString(asked);
  EXPECT_EQ(comm->GetCurAcc().IsEmpty(), Case().destroyClearsCurrent);
  EXPECT_EQ(comm->GetCurFutureAcc().IsEmpty(), Case().destroyClearsCurrent);
}

TEST_P(ChangeOrderReportAccountEntry, TheCustomerRecordNamesTheAccountAndWarnsWithoutPassword) {
  Make();
  const std::string nameCode = IsStock() ? "CS" : "CF";
  const int nameKind = IsStock() ? 25 : 26;
  Reply(Case().load, 0, {});
  Reply(nameCode, 0, {ChangeOrderTest::AccountInfoLine("CUSTOMERA", "", "123456")});
  Report().UserEnter("123456");
  ASSERT_TRUE(WaitKind(nameKind, 1));
  EXPECT_EQ(Report().GetCustomerName().Trim(), "CUSTOMERA");
  const std::string warning = "帳號：123456 未設定密碼，請抽空設定並經常更換。";
  EXPECT_EQ(std::count(logMain.statusTexts.begin(), logMain.statusTexts.end(), warning), 1);
  EXPECT_EQ(panel.Of(WM_KORVIX_OTR_ACCOUNT_INFO).back().text, "0:") << "the name notice, then idle";
}

INSTANTIATE_TEST_SUITE_P(BothReports, ChangeOrderReportAccountEntry, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kEntryCases[info.param].name); });

}  // namespace
