#include <gtest/gtest.h>

#include "FreshConfigState.h"
#include "LoginInfo.h"

using namespace VeskConfig;

class LoginInfo : public ::testing::Test {
 protected:
  VeskConfigTest::FreshConfigState fresh;
};

TEST_F(LoginInfo, SettersRefuseNullsAndAuthorityCopyKeepsCustomer) {
  EXPECT_FALSE(IsLoginCompleted());
  EXPECT_STREQ(GetLoginID(), "");
  EXPECT_FALSE(SetLoginInfo("B01", "user", nullptr));
  EXPECT_STREQ(GetLoginBrokerID(), "");
  ASSERT_TRUE(SetLoginInfo("B01", "user", "pw"));
  EXPECT_TRUE(IsLoginCompleted());
  ASSERT_TRUE(SetLoginCustomerID("A123456789"));
  ASSERT_TRUE(SetLoginGroupAccountID("G7"));
  ASSERT_TRUE(SetLoginCalvenorInfo("feed0", "fpw0"));
  EXPECT_FALSE(SetLoginCalvenorInfo("feed1", nullptr));
  EXPECT_STREQ(GetLoginCalvenorID(), "feed0");
  EXPECT_FALSE(SetLoginCustomerName(nullptr));
  EXPECT_FALSE(SetLoginGroupAccountID(nullptr));
  EXPECT_STREQ(GetLoginGroupAccountID(), "G7");

  SAuthorityInfo other;
  other.strBrokerID = "B02";
  other.strLoginID = "user2";
  other.strPassword = "pw2";
  other.strCustomerID = "Z999";
  other.strCalvenorID = "feed";
  other.strCalvenorPassword = "fpw";
  other.strCustomerName = "王小明";
  other.strGroupAccountID = "G8";
  ASSERT_TRUE(SetAuthorityInfo(&other));
  EXPECT_STREQ(GetLoginBrokerID(), "B02");
  EXPECT_STREQ(GetLoginID(), "user2");
  EXPECT_STREQ(GetLoginPassword(), "pw2");
  EXPECT_STREQ(GetLoginCalvenorID(), "feed");
  EXPECT_STREQ(GetLoginCalvenorPassword(), "fpw");
  EXPECT_STREQ(GetLoginCustomerName(), "王小明");
  EXPECT_STREQ(GetLoginCustomerID(), "A123456789");  // both identifiers keep their values
  EXPECT_STREQ(GetLoginGroupAccountID(), "G7");
  EXPECT_EQ(GetAuthorityInfo()->strLoginID, CString("user2"));
  EXPECT_FALSE(SetAuthorityInfo(nullptr));
  EXPECT_TRUE(SetLoginCustomerID(""));
  EXPECT_STREQ(GetLoginCustomerID(), "");
}
