// The facade: stores replaced by events, counts, notices to registered windows, getData copies,
// the last request's panel type; and the warning-account manager's lists, marks and check walk.
#include <gtest/gtest.h>

#include <vector>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "OTRTestLines.h"
#include "OTRTestSupport.h"
#include "platform/WindowApi.h"

using namespace KorvixOTRProtocol;
using OTRTest::CRecordingWnd;

namespace {

class OTRFacade : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    comm = CKorvixOTRCOMM::Instance();
    am = CKorvixOTRAutoNotifyAM::Instance();
    ASSERT_TRUE(a.CreateTop());
    ASSERT_TRUE(b.CreateTop());
  }
  void TearDown() override {
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    if (a.GetSafeHwnd()) a.DestroyWindow();
    if (b.GetSafeHwnd()) b.DestroyWindow();
    OTRFixture::TearDown();
  }
  void Decode(const std::string& payload) { comm->GetDM()->FSocketTalk(CString(payload)); }
  static std::string FutureBalance(const std::string& account) {
    const std::string l = OTRTest::Pieces({{0, "F001000"}, {7, account}, {13, "3TXF    202401B       1"}});
    return l;
  }

  CKorvixOTRCOMM* comm = nullptr;
  CKorvixOTRAutoNotifyAM* am = nullptr;
  CRecordingWnd a, b;
};

TEST_F(OTRFacade, NoticesReachEveryLiveRegisteredWindowOnce) {
  comm->RegisterOTRTrigger(a.GetSafeHwnd(), OTRPanelNone);
  comm->RegisterOTRTrigger(a.GetSafeHwnd(), OTRPanelOrderForm);  // kept once
  comm->RegisterOTRTrigger(b.GetSafeHwnd(), OTRPanelOrderForm);
  comm->UnRegisterOTRTrigger(reinterpret_cast<HWND>(0x1234));  // never registered: nothing
  Decode("SO0\r\nSO" + OTRTest::StockLine("9A95   ", " 12345", 'O', "A1"));
  EXPECT_EQ(a.Count(WM_KORVIX_OTR_DATA), 1);
  EXPECT_EQ(b.Count(WM_KORVIX_OTR_DATA), 1);
  EXPECT_EQ(a.calls[0].kind, 1);
  EXPECT_EQ(a.calls[0].text, "12345");
  EXPECT_EQ(a.calls[0].lParam, 0);  // before any askData
  comm->askData(6, "12345", "", OTRPanelOrderForm);
  comm->cmdStockODData("12345", "");
  b.DestroyWindow();  // destroyed without unregistering: skipped
  Decode("SO0");
  ASSERT_EQ(a.Count(WM_KORVIX_OTR_DATA), 2);
  EXPECT_EQ(a.calls[1].lParam, 1);  // the last askData's panel type
  EXPECT_EQ(a.calls[1].text, "-");
  EXPECT_EQ(comm->getDataLength(1), 0u);  // the empty list replaced the store
}

TEST_F(OTRFacade, CombinedBatchUpdatesBothListsWithOneNotice) {
  comm->RegisterOTRTrigger(a.GetSafeHwnd(), OTRPanelNone);
  Decode("FR0\r\nFB" + FutureBalance("654321") + "\r\nFB" + FutureBalance("654322"));
  ASSERT_EQ(a.Count(WM_KORVIX_OTR_DATA), 1);
  EXPECT_EQ(a.calls[0].kind, 12);
  EXPECT_EQ(a.calls[0].text, "654321");
  EXPECT_EQ(comm->getDataLength(11), 2u);
  EXPECT_EQ(comm->getDataLength(10), 0u);
  std::vector<TFutureBalance> copy(comm->getDataLength(11));
  comm->getData(11, copy.data());
  EXPECT_EQ(copy[1].Account, "654322");
}

TEST_F(OTRFacade, KindsWithoutStoreOrHandler) {
  TStockOT untouched;
  untouched.Account = "keep";
  for (int kind : {3, 12, 20}) {
    comm->getData(kind, &untouched);
    EXPECT_EQ(untouched.Account, "keep");
  }
  comm->RegisterOTRTrigger(a.GetSafeHwnd(), OTRPanelNone);
  EXPECT_EQ(CKorvixOTRCOMM::OTRDM_CB(3, 0, comm, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(a.Count(WM_KORVIX_OTR_DATA), 0);
  EXPECT_EQ(CKorvixOTRCOMM::OTRDM_CB(1, 0, nullptr, nullptr, nullptr, nullptr), 0);
}

// The stores of the combined batches and the single records, their counts and the notice's text;
// ClearSOT empties the two stock lists and leaves the counts.
TEST_F(OTRFacade, EventsReplaceTheirStoresAndCounts) {
  comm->RegisterOTRTrigger(a.GetSafeHwnd(), OTRPanelNone);
  auto deliver = [&](int kind, int status, void* d1, void* d2 = nullptr, void* d3 = nullptr) {
    EXPECT_EQ(CKorvixOTRCOMM::OTRDM_CB(kind, status, comm, d1, d2, d3), 1);
    return a.calls.back();
  };
  TSBCust customer;
  customer.Account = "c5";
  std::vector<TStockOT> orders(2);
  std::vector<TStockBalance> positions(1);
  positions[0].Account = " 111111";
  auto notice = deliver(5, 0x10001, &customer, &orders, &positions);
  EXPECT_EQ(notice.kind, 5);
  EXPECT_EQ(notice.status, 1);  // the low 16 bits
  EXPECT_EQ(notice.text, "111111");  // the first position's account
  EXPECT_EQ(comm->getDataLength(1), 2u);
  EXPECT_EQ(comm->getDataLength(6), 1u);
  TSBCust customerCopy;
  comm->getData(7, &customerCopy);
  EXPECT_EQ(customerCopy.Account, "c5");

  std::vector<TSubBrokerageOT> subOrders(1);
  std::vector<TSubBrokerageBA> subPositions(3);
  subPositions[0].Account = "222222 ";
  customer.Account = "c46";
  EXPECT_EQ(deliver(46, 0, &customer, &subOrders, &subPositions).text, "222222");
  EXPECT_EQ(comm->getDataLength(41), 1u);
  EXPECT_EQ(comm->getDataLength(45), 3u);
  comm->getData(7, &customerCopy);
  EXPECT_EQ(customerCopy.Account, "c46");  // one summary, the last batch wins

  TAcntInfo data;
  data.Account = " 333333 ";
  EXPECT_EQ(deliver(25, 0, &data).text, "");
  TAcntInfo dataCopy;
  comm->getData(25, &dataCopy);
  EXPECT_EQ(dataCopy.Account, "333333");

  T_CPAM margin;
  margin.Account = "444444";
  EXPECT_EQ(deliver(39, 0, &margin).text, "444444");
  T_CPMR ratio;
  EXPECT_EQ(deliver(47, 0, &ratio).text, "");
  EXPECT_EQ(comm->getDataLength(39), 1u);
  EXPECT_EQ(comm->getDataLength(47), 1u);

  TStockSpecialInfo special;
  special.Symbol = "2330  ";
  EXPECT_EQ(deliver(56, 0, &special).text, "2330");
  TStockCust3 card;
  card.BrokerId = "9A95   ";
  EXPECT_EQ(deliver(8, 0, &card).text, "9A95");
  EXPECT_EQ(deliver(23, 0x20003, nullptr).status, 3);
  EXPECT_EQ(a.calls.back().text, "-");

  EXPECT_EQ(comm->ClearSOT(), 1);
  std::vector<TStockOT> none;
  EXPECT_EQ(deliver(54, 0, &none).text, "-");
  EXPECT_EQ(comm->getDataLength(1), 2u);  // counts stay
  TStockOT untouched;
  untouched.Account = "keep";
  comm->getData(1, &untouched);
  EXPECT_EQ(untouched.Account, "keep");  // the list is empty
  TStockBalance untouchedPosition;
  untouchedPosition.Account = "keep";
  comm->getData(6, &untouchedPosition);
  EXPECT_EQ(untouchedPosition.Account, "keep");
}

TEST_F(OTRFacade, CustomerExtensionEventsShareOneStoreAndOnlyTheSecondReachesTheManager) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  am->AddAutoNotifyAccount('F', "777777", "pw", 0, "9");
  EXPECT_EQ(am->GetFutuAccCheckCode("777777"), "9");
  Decode("FA0\r\nFA" + std::string("F009999777777") + "5");
  EXPECT_EQ(am->GetFutureBroker("777777"), "");  // event 52 is not shown to the manager
  Decode("FU0\r\nFU" + std::string("F002222777777") + "4");
  EXPECT_EQ(am->GetFutureBroker("777777"), "F002222");
  EXPECT_EQ(am->GetFutuAccCheckCode("777777"), "4");
  TFutureCustEx ex;
  comm->getData(52, &ex);
  EXPECT_EQ(ex.BrokerId, "F002222");
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
}

TEST_F(OTRFacade, LoginWhileLoggedInLogsOutFirst) {
  std::string block(82, ' ');
  block.replace(0, 2, "1T");
  block.replace(9, 6, "123456");
  Decode("LO0\r\nLO" + block);
  ASSERT_EQ(comm->GetDM()->IsLogin(), 1);
  TMAcntInfo main;
  comm->getData(29, &main);
  EXPECT_EQ(main.StockAccount.Left(6), "123456");
  EXPECT_TRUE(comm->logIn("9A95", "1", "222222", "pw"));
  EXPECT_EQ(comm->GetDM()->IsLogin(), 0);
}

// ---- warning-account manager ----

TEST_F(OTRFacade, WarningAccountsListsAndMarks) {
  am->AddAutoNotifyAccount('S', "10", "p1", 0, "");
  am->AddAutoNotifyAccount('S', "9", "p2", 0, "");
  am->AddAutoNotifyAccount('S', "100", "p3", 1, "");
  am->AddAutoNotifyAccount('S', "9", "other", 1, "");  // already there: unchanged
  EXPECT_EQ(am->GetAccountID('S', 0), "9");
  EXPECT_EQ(am->GetAccountID('S', 1), "10");
  EXPECT_EQ(am->GetAccountID('S', 2), "100");
  EXPECT_EQ(am->GetAccountPasswd('S', "9"), "p2");
  EXPECT_TRUE(am->isAutoNotifyAccount('B', "10"));  // a stock account is a sub-brokerage one too
  am->DelAutoNotifyAccount('S', "10");
  EXPECT_FALSE(am->isAutoNotifyAccount('S', "10"));
  EXPECT_FALSE(am->isAutoNotifyAccount('B', "10"));
  EXPECT_EQ(am->GetAccountRead('S', "55"), 'n');

  am->SetAccountUNRead('S', "9", 'T');
  am->SetAccountUNRead('S', "9", 'O');
  EXPECT_EQ(am->GetAccountRead('S', "9"), 'T');
  am->SetAccountRead('S', "9");
  EXPECT_EQ(am->GetAccountRead('S', "9"), 't');
  am->SetAccountUNRead('S', "9", 'O');
  EXPECT_EQ(am->GetAccountRead('S', "9"), 'O');
  EXPECT_EQ(am->GetAccountRead('B', "9"), 'O');
  am->Clear();
  EXPECT_EQ(am->GetNumberOfRecords('S'), 0);
  EXPECT_EQ(am->GetNumberOfRecords('X'), 0);
}

// Futures and sub-brokerage pushes mark their accounts unread; the broker questions of an empty
// account answer from the settings; a futures confirmation under the merge takes its broker.
TEST_F(OTRFacade, PushesMarkTheirKindsAndFuturesAccountsKnowTheirBroker) {
  am->AddAutoNotifyAccount('F', "777777", "pw", 0, "");
  am->AddAutoNotifyAccount('B', "888888", "pw", 0, "");
  Decode("RF0\r\nRF" + OTRTest::Pieces({{0, "F001000777777"}, {13, "3TF0001 TXF    202401"}, {189, " "}}));
  EXPECT_EQ(am->GetAccountRead('F', "777777"), 'T');
  Decode("RK0\r\nRK" + OTRTest::Pieces({{0, "09A95   888888"}, {14, "5O1"}, {333, " "}}));
  EXPECT_EQ(am->GetAccountRead('B', "888888"), 'O');
  EXPECT_EQ(am->GetAccountRead('S', "777777"), 'n');
  EXPECT_EQ(am->GetFutureBroker(" "), "F001000");
  EXPECT_EQ(am->GetFutureBroker("999999"), "");
  EXPECT_EQ(am->GetFutuAccCheckCode(""), "");

  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  comm->confirmAutoNotifyAccount('F', "777777", "pw", "F002222");
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
  EXPECT_EQ(comm->GetDM()->getMAcntInfo().FutureBrokerId, "F002222");
  comm->confirmAutoNotifyAccount('F', "777777", "pw", "F003333");  // without the merge: kept
  EXPECT_EQ(comm->GetDM()->getMAcntInfo().FutureBrokerId, "F002222");
}

TEST_F(OTRFacade, CheckWalkConfirmsEachAccountAfterThePreviousAnswer) {
  for (const char* s : {"111111", "222222", "333333"}) am->AddAutoNotifyAccount('S', s, "pw", 1, "");
  for (const char* f : {"444444", "555555"}) am->AddAutoNotifyAccount('F', f, "pw", 1, "");
  auto confirmations = [&] {
    const std::string logs = AllLogs();
    int n = 0;
    for (size_t at = logs.find("警示帳號("); at != std::string::npos; at = logs.find("警示帳號(", at + 1)) ++n;
    return n;
  };
  tdUPDATE_FLAG answer;
  answer.Kind = 30;
  // The host's answer to a report's own registration, before any walk: nothing is confirmed.
  am->ProcessMessage(answer);
  EXPECT_EQ(confirmations(), 0);
  am->StartCheckAutoNotifyAccountProcedure();
  EXPECT_EQ(confirmations(), 1);
  for (int i = 2; i <= 5; ++i) {
    answer.Status = i == 3 ? 1 : 0;
    am->ProcessMessage(answer);
    EXPECT_EQ(confirmations(), i);
  }
  EXPECT_FALSE(am->GetAccountPass('S', "222222"));  // the refused one
  EXPECT_TRUE(am->GetAccountPass('S', "333333"));
  const std::string logs = AllLogs();
  EXPECT_LT(logs.find("註冊現貨警示帳號(RA)] 111111"), logs.find("註冊期貨警示帳號(RB)] 444444"));
  main.calls.clear();
  answer.Status = 0;
  am->ProcessMessage(answer);  // the fifth answer ends the walk
  EXPECT_EQ(confirmations(), 5);
  ASSERT_GE(main.calls.size(), 2u);
  EXPECT_EQ(main.calls.back().text, "");
  EXPECT_NE(main.calls[main.calls.size() - 2].text.find("驗證成功"), std::string::npos);
  EXPECT_EQ(AllLogs().find("pw        "), std::string::npos);
}

}  // namespace
