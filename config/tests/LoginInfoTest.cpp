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

  SAuthorityInfo other;
  other.strLoginID = "user2";
  other.strCustomerID = "Z999";
  other.strCalvenorID = "feed";
  ASSERT_TRUE(SetAuthorityInfo(&other));
  EXPECT_STREQ(GetLoginID(), "user2");
  EXPECT_STREQ(GetLoginCalvenorID(), "feed");
  EXPECT_STREQ(GetLoginCustomerID(), "A123456789");
  EXPECT_FALSE(SetAuthorityInfo(nullptr));
  EXPECT_TRUE(SetLoginCustomerID(""));
  EXPECT_STREQ(GetLoginCustomerID(), "");
}
