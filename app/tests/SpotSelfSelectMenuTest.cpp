// The trend-chart kind's favourites submenu: greyed without groups, one item per group, and never
// more than the 21 commands before the split-mode items, however many groups the user has.
#include <gtest/gtest.h>

#include <string>

#include "KorvixProbePanelFixture.h"
#include "SpotSelfSelectMenu.h"
#include "VeskDataInterface.h"
#include "platform/CString.h"
#include "platform/Menu.h"

namespace {

class SpotCommodityPanelFavourites : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    VeskDataLib::ClearAllSimpleSelGroup();
  }
  void TearDown() override {
    VeskDataLib::ClearAllSimpleSelGroup();
    ProbePanelFixture::TearDown();
  }
  static void Groups(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "自選" + std::to_string(i + 1);
      ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup(name.c_str(), nullptr, 0), 1) << name;
    }
  }
};

TEST_F(SpotCommodityPanelFavourites, TwentyThreeGroupsOfferTheFirstTwentyOne) {
  ASSERT_NO_FATAL_FAILURE(Groups(23));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  SpotSelfSelectMenu::Append(menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 1u);
  CString caption;
  menu.GetMenuString(0, caption, MF_BYPOSITION);
  EXPECT_STREQ(caption.GetString(), "加入自選股");
  CMenu* sub = menu.GetSubMenu(0);
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->GetMenuItemCount(), 21u);
  EXPECT_EQ(sub->GetMenuItemID(0), 20640u);
  EXPECT_EQ(sub->GetMenuItemID(20), 20660u);
  sub->GetMenuString(20, caption, MF_BYPOSITION);
  EXPECT_STREQ(caption.GetString(), "自選21");

  int group = -1;
  EXPECT_TRUE(SpotSelfSelectMenu::GroupOfCommand(20660, group));
  EXPECT_EQ(group, 20);
  EXPECT_FALSE(SpotSelfSelectMenu::GroupOfCommand(20661, group));  // "預設畫面"
  EXPECT_FALSE(SpotSelfSelectMenu::GroupOfCommand(20639, group));
  EXPECT_EQ(group, 20);
}

TEST_F(SpotCommodityPanelFavourites, WithoutGroupsTheCaptionIsGreyed) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  SpotSelfSelectMenu::Append(menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 1u);
  EXPECT_EQ(menu.GetSubMenu(0), nullptr);
  EXPECT_NE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
}

}  // namespace
