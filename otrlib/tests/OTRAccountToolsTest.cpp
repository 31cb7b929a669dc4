// Account tools that read the settings or talk to the main window: composed accounts with check
// codes, typed-account length checks, the password reminder and the status line.
#include <gtest/gtest.h>

#include "KorvixOTRUtiTools.h"
#include "OTRTestSupport.h"

using namespace KorvixOTRUtiTools;

namespace {

class OTRAccountTools : public OTRTest::OTRFixture {
 protected:
  void TearDown() override {
    VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
    OTRFixture::TearDown();
  }
};

TEST_F(OTRAccountTools, ComposedAccounts) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  EXPECT_EQ(ComputeAcc_WithCheckCode("1234567", 1, 1), "123456-7");
  EXPECT_EQ(ComputeAcc_WithCheckCode("1234567", 0, 1), "1234567");
  EXPECT_EQ(ComputeAcc_WithCheckCode("12-3", 1, 1), "12-3");
  EXPECT_EQ(ComputeAcc_WithCheckCode("123", 0, 0), "    123");
  EXPECT_EQ(ComputeAcc_WithCheckCode("   ", 1, 1), "");
  EXPECT_EQ(ComputeAcc_WithCheckCode_Order("1234567", 1, 1), "123456-7");
}

// Without the futures merge the check code is computed from the futures broker of the settings.
TEST_F(OTRAccountTools, ComposedAccountsGetTheirComputedCheckCode) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
  VeskConfig::CGlobalSettingTestLoader::SetFutBrkId(" F001000 ");
  EXPECT_EQ(ComputeAcc_WithCheckCode("123456", 1, 1), "123456-4");
  EXPECT_EQ(ComputeAcc_WithCheckCode(" 123 ", 0, 0), "   1235");
  EXPECT_EQ(ComputeAcc_WithCheckCode("123", 1, 1), "000123-5");
  VeskConfig::CGlobalSettingTestLoader::SetFutBrkId("");
}

// The broker's own rejection codes count only with the broker setting; the exchange's always.
TEST_F(OTRAccountTools, RejectionTextsOfTheBrokerSetting) {
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  CString message;
  settings.SetIsPellickOrder(TRUE);
  EXPECT_EQ(GetIsInvalidOrder("030", message), 1);
  EXPECT_EQ(message, "F-030 委託失效 - 外資買進或借券賣出超過委託額度");
  EXPECT_EQ(GetIsInvalidOrder("E53", message), 1);
  EXPECT_EQ(message, "F-053 委託失效 - 該筆委託不接受改價，改價僅可限價改限價");
  EXPECT_EQ(GetIsInvalidOrder("44", message), 0);
  EXPECT_TRUE(message.IsEmpty());
  settings.SetIsPellickOrder(FALSE);
  EXPECT_EQ(GetIsInvalidOrder("030", message), 0);
  EXPECT_EQ(GetIsInvalidOrder("031", message), 1);
  EXPECT_EQ(message, "F-031 IOC委託部分成功，其餘數量被刪減");
}

TEST_F(OTRAccountTools, TypedAccountLengths) {
  CString message;
  EXPECT_EQ(CheckAccountLenth(eMarketTSE, "", 6, message), 0);
  EXPECT_EQ(message, "帳號不可為空白, 請重新輸入!");
  EXPECT_EQ(CheckAccountLenth(eMarketTSE, "1234567", 6, message), 0);
  EXPECT_EQ(message, "帳號不可大於 6 碼,請重新輸入!");
  EXPECT_EQ(CheckAccountLenth(eMarketTSE, "1", 6, message), 1);
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  EXPECT_EQ(CheckAccountLenth(eMarketFUT, "1234567", 6, message), 1);
  EXPECT_EQ(CheckAccountLenth(eMarketFUT, "1", 6, message), 0);
  EXPECT_EQ(message, "帳號含檢查碼不可小於 2 碼,請重新輸入!");
}

TEST_F(OTRAccountTools, StatusLineAndPasswordReminder) {
  EXPECT_TRUE(ShowPwdAlertMsgInMainForm("123456"));
  ASSERT_EQ(main.calls.size(), 1u);
  EXPECT_EQ(main.calls[0].text, "帳號：123456 未設定密碼，請抽空設定並經常更換。");
  EXPECT_EQ(main.calls[0].wParam, 0u);
  app.m_pMainWnd = nullptr;
  EXPECT_FALSE(showMessageInMainForm("x", 0));
  EXPECT_EQ(main.calls.size(), 1u);
  EXPECT_EQ(GetSystemDateTime(), "20240105");
}

}  // namespace
