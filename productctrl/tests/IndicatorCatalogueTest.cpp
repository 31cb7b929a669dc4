// The indicator catalogue's look-ups and menu builders, and the layout dialog's pane counts.
#include <gtest/gtest.h>

#include <set>

#include "CKorvixTAPlaceMentDlg.h"
#include "KorvixIndicatorCatalogue.h"
#include "platform/Menu.h"

namespace {

const CKorvixIndicatorCatalogue& Catalogue() { return CKorvixIndicatorCatalogue::Instance(); }

TEST(IndicatorCatalogue, HoldsFourGroupsAndEachTypeOnce) {
  std::deque<CString> groups;
  Catalogue().GetMenuGroupNameDQ(groups);
  Catalogue().GetMenuGroupNameDQ(groups);
  EXPECT_EQ(groups, (std::deque<CString>{"技術指標", "資券指標", "庫存指標", "期貨指標"}));
  ASSERT_EQ(Catalogue().Indicators().size(), 68u);
  std::set<int> types;
  std::set<CString> names;
  for (const auto& item : Catalogue().Indicators()) {
    types.insert(item.type);
    names.insert(item.displayName);
    EXPECT_EQ(item.option, item.type);
  }
  std::set<int> expected;
  for (int t = 101; t <= 135; ++t) expected.insert(t);
  for (int t = 201; t <= 222; ++t) expected.insert(t);
  for (int t = 301; t <= 309; ++t) expected.insert(t);
  expected.insert(401);
  expected.insert(402);
  EXPECT_EQ(types, expected);
  EXPECT_EQ(names.size(), 68u) << "display names are unique";
}

TEST(IndicatorCatalogue, GroupNumbersAndTheEnginesOwnTypeAreNoIndicators) {
  for (int value : {100, 200, 300, 400, 405, 0, -1}) {
    EXPECT_FALSE(Catalogue().IsIndicatorType(static_cast<EIndicatorType>(value))) << value;
    EXPECT_FALSE(Catalogue().IsIndicatorOption(value)) << value;
  }
  EXPECT_EQ(Catalogue().TransformIntoIndicatorName(IT_TIME_AXIS), "") << "no name for a type outside the catalogue";
  EXPECT_EQ(Catalogue().TransformIntoIndicatorType(405), -1);
  EXPECT_EQ(Catalogue().TransformIntoIndicatorName(IT_ADLINE), "累積/派發線(A/D Line)");
  for (const auto& item : Catalogue().Indicators()) {
    EXPECT_TRUE(Catalogue().IsIndicatorOption(item.option));
    EXPECT_EQ(Catalogue().TransformIntoIndicatorType(item.option), item.type);
  }
}

TEST(IndicatorCatalogue, PositionsWithinGroupsBothWays) {
  const struct {
    int group, position, type;
  } places[] = {{0, 15, 130}, {0, 18, 124}, {1, 19, 222}, {3, 1, 402}, {3, 0, 401}, {0, 0, 101},
                {3, 2, -1},   {4, 0, -1},   {-1, 0, -1}, {0, 35, -1}};
  for (const auto& p : places) {
    EXPECT_EQ(Catalogue().GetIndiTypeByGroupMainSubIndex(p.group, p.position), p.type) << p.group << "," << p.position;
    if (p.type == -1) continue;
    int group = 9, position = 9;
    EXPECT_TRUE(Catalogue().GetMainSubIndexByIndicatorType(static_cast<EIndicatorType>(p.type), group, position));
    EXPECT_EQ(group, p.group);
    EXPECT_EQ(position, p.position);
  }
  int group = 9, position = 9;
  EXPECT_FALSE(Catalogue().GetMainSubIndexByIndicatorType(static_cast<EIndicatorType>(999), group, position));
  EXPECT_EQ(group, -1);
  EXPECT_EQ(position, -1);
}

TEST(IndicatorCatalogue, SubMenuNamesAreGreyedByTheTypeListOrTheInUseMarks) {
  std::deque<CString> names;
  std::deque<int> flags;
  auto nothingInUse = [](EIndicatorType) { return false; };
  auto openInterestInUse = [](EIndicatorType t) { return t == 402; };
  Catalogue().GetSubMenuGroupNameDQ(3, names, flags, {}, nothingInUse);
  EXPECT_EQ(names, (std::deque<CString>{"未平倉口數", "期貨價差"}));
  EXPECT_EQ(flags, (std::deque<int>{1, 1}));
  Catalogue().GetSubMenuGroupNameDQ(3, names, flags, {IT_OPEN_INTEREST}, openInterestInUse);
  EXPECT_EQ(flags, (std::deque<int>{0, 1})) << "a type list overrides the marks";
  Catalogue().GetSubMenuGroupNameDQ(3, names, flags, {}, openInterestInUse);
  EXPECT_EQ(flags, (std::deque<int>{1, 0}));
  EXPECT_EQ(names.size(), 2u) << "the lists are emptied first";
  Catalogue().GetSubMenuGroupNameDQ(0, names, flags, {}, nothingInUse);
  EXPECT_EQ(names.size(), 35u);
  EXPECT_EQ(names[15], "OBP");
}

TEST(IndicatorCatalogue, CascadingMenuNumbersItemsFromTheBaseAndGreysWhatIsInUse) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 20050, "指標");
  Catalogue().AppendIndicatorMenu(20050, &menu, 20050, [](EIndicatorType t) { return t == 103 || t == 205; });
  CMenu* groups = menu.GetSubMenu(0);
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->GetMenuItemCount(), 4u);
  const UINT groupIds[] = {20150, 20250, 20350, 20450};
  const UINT firstIds[] = {20151, 20251, 20351, 20451};
  const UINT counts[] = {35, 22, 9, 2};
  for (int g = 0; g < 4; ++g) {
    CMenu* members = groups->GetSubMenu(g);
    ASSERT_NE(members, nullptr) << g;
    EXPECT_EQ(members->GetMenuItemCount(), counts[g]);
    EXPECT_EQ(members->GetMenuItemID(0), firstIds[g]);
    EXPECT_FALSE(menu.GetMenuState(groupIds[g], MF_BYCOMMAND) & MF_GRAYED) << "groups are never greyed";
  }
  EXPECT_EQ(groups->GetSubMenu(3)->GetMenuItemID(1), 20452u);
  EXPECT_TRUE(menu.GetMenuState(20153, MF_BYCOMMAND) & MF_GRAYED) << "KD is in use";
  EXPECT_TRUE(menu.GetMenuState(20255, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(20151, MF_BYCOMMAND) & MF_GRAYED);
  CString text;
  menu.GetMenuString(20180, text, MF_BYCOMMAND);
  EXPECT_EQ(text, "OBP");
}

TEST(TAPlacementDialog, PanesPerLayoutAndTheDefaultForOthers) {
  CKorvixTAPlaceMentDlg dlg;
  EXPECT_EQ(dlg.GetLayoutType(), 1u);
  const UINT panes[] = {1, 2, 3, 4, 5, 5, 6, 7, 8, 9};
  for (UINT type = 0; type < 10; ++type) {
    UINT asked = type;
    EXPECT_EQ(dlg.GetNeedIndicatorCount(asked), panes[type]);
    EXPECT_EQ(asked, type);
  }
  UINT unknown = 10;
  EXPECT_EQ(dlg.GetNeedIndicatorCount(unknown), 3u);
  EXPECT_EQ(unknown, 2u);
}

}  // namespace
