#include <filesystem>

#include "CKorvixDropDownDlg.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "TestSupport.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using DataCtrlTest::SNotice;
using TBar = CKorvixTitleBarEx;

class TitleBarTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories(PathIn("App/etc"));
    std::filesystem::create_directories(PathIn("App/Images"));
    for (const char* name : {"Order_1.png", "Order_2.png"})
      std::filesystem::copy_file(VeskTest::SourceDir() + "/resources/Images/" + name, PathIn("App/Images/") + name);
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 26), &host, 50));
  }
  void TearDown() override {
    host.DestroyWindow();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskConfig::ResetConfigPaths();
    TempDirTest::TearDown();
  }
  Platform::Recording Painted() {
    Platform::ResetRecording(bar.GetSafeHwnd());
    bar.Invalidate(FALSE);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(bar.GetSafeHwnd());
  }
  void ClickAt(CPoint point) {
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    Platform::PumpUntilIdle();
  }
  // Picks an item in the open list as the user's Enter does.
  void PickInOpenList(int index) {
    CKorvixDropDownDlg* list = bar.GetOpenDropDown();
    ASSERT_NE(list, nullptr);
    list->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, index);
    Platform::PumpUntilIdle();
  }
  DataCtrlTest::NoticeHostWnd host;
  TBar bar;
  bool pooled = false;
};

TEST_F(TitleBarTest, ImageButtonsNeedTheirImageAndArePressedOneAtATimePerGroup) {
  EXPECT_EQ(bar.AddBtnImage("Order_1.png", "Order_2.png", 11, 0, "買進"), 1);
  EXPECT_EQ(bar.AddBtnImage("Order_1.png", "", 12, 0, "賣出"), 1) << "the normal image serves for both";
  EXPECT_EQ(bar.AddBtnImage("Order_1.png", "Gone.png", 13, 1, ""), 1);
  EXPECT_EQ(bar.AddBtnImage("Gone.png", "Order_2.png", 14, 0, ""), 0) << "no button without its image";
  Painted();
  const CRect first = bar.GetButtonRect(11), second = bar.GetButtonRect(12), third = bar.GetButtonRect(13);
  ASSERT_FALSE(first.IsRectEmpty());
  EXPECT_LT(first.right, second.left) << "left to right in the order added";
  EXPECT_LT(second.right, third.left);
  EXPECT_TRUE(bar.GetButtonRect(14).IsRectEmpty());
  CString tip;
  bar.GetToolTip().GetText(tip, &bar, 12);
  EXPECT_EQ(tip, "賣出");
  EXPECT_EQ(bar.GetToolTip().GetToolCount(), 2) << "a button without a tip has no tool";

  ClickAt(second.CenterPoint());
  EXPECT_EQ(host.Take(WM_KORVIX_TITLEBAR_CHOICE), (std::vector<SNotice>{{WM_KORVIX_TITLEBAR_CHOICE, 12, 0}}));
  EXPECT_TRUE(bar.IsBtnPressed(12));
  bar.SetBtnClick(13, -1);
  ClickAt(first.CenterPoint());
  EXPECT_EQ(host.Take(WM_KORVIX_TITLEBAR_CHOICE), (std::vector<SNotice>{{WM_KORVIX_TITLEBAR_CHOICE, 11, 0}}));
  EXPECT_TRUE(bar.IsBtnPressed(11));
  EXPECT_FALSE(bar.IsBtnPressed(12)) << "released by its group's next press";
  EXPECT_TRUE(bar.IsBtnPressed(13)) << "another group keeps its press";

  bar.SetBtnClick(12, -1);
  EXPECT_TRUE(bar.IsBtnPressed(12));
  EXPECT_FALSE(bar.IsBtnPressed(11));
  EXPECT_TRUE(host.Take(WM_KORVIX_TITLEBAR_CHOICE).empty()) << "pressing from code sends nothing";
  bar.SetBtnClick(0, 0);
  EXPECT_TRUE(bar.IsBtnPressed(11)) << "an index finds the button by position";
  bar.SetBtnClick(77, -1);
  EXPECT_TRUE(bar.IsBtnPressed(11));
}

TEST_F(TitleBarTest, DropDownButtonsMapIndexesAndIdsAndReportPicks) {
  const std::deque<TBar::sMenu> items{{"日線", 101}, {"週線", 102}, {"月線", 103}};
  bar.AddBtnDropDown(1, 20, items, 1);
  EXPECT_EQ(bar.GetDropDownSelectedID(20, 2), 103);
  EXPECT_EQ(bar.GetDropDownSelectedID(20, 3), -1);
  EXPECT_EQ(bar.GetDropDownSelectedID(21, 0), -1);
  EXPECT_EQ(bar.GetDropDownItemIndexByID(20, 102), 1);
  EXPECT_EQ(bar.GetDropDownItemIndexByID(20, 999), -1);
  EXPECT_NE(Painted().FindText("2.週線"), nullptr) << "numbered items show as %d.%s";

  ClickAt(bar.GetButtonRect(20).CenterPoint());
  PickInOpenList(2);
  EXPECT_EQ(host.Take(WM_KORVIX_TITLEBAR_CHOICE), (std::vector<SNotice>{{WM_KORVIX_TITLEBAR_CHOICE, 20, 2}}));
  EXPECT_EQ(bar.GetBtnDropDownIndex(20), 2);
  EXPECT_EQ(bar.GetOpenDropDown(), nullptr) << "the list goes after the pick";

  bar.SetBtnDropDownIndex(20, 0);
  EXPECT_EQ(bar.GetBtnDropDownIndex(20), 0);
  bar.SetBtnDropDownIndex(20, 5);
  EXPECT_EQ(bar.GetBtnDropDownIndex(20), 0);
  bar.ChangeBtnDropDownContent(20, std::deque<TBar::sMenu>{{"分", 7}}, 0);
  EXPECT_EQ(bar.GetDropDownSelectedID(20, 0), 7);
  EXPECT_NE(Painted().FindText("分"), nullptr);

  bar.SetDropDownDisable(20, 1);
  ClickAt(bar.GetButtonRect(20).CenterPoint());
  EXPECT_EQ(bar.GetOpenDropDown(), nullptr) << "a disabled drop-down does not open";
}

TEST_F(TitleBarTest, TheGroupChooserOpensOnlyWhenEnabledAndReportsTheEntry) {
  EXPECT_EQ(bar.OnChangeGroup(999, 0), 0) << "no entries";
  bar.SetGroupNameList({"自選一", "自選二", "自選三"});
  bar.SetGroupTitleName("自選群組");
  bar.SetShowText("報價", 0);
  bar.SetIsChoiceBtnEnable(0);
  EXPECT_EQ(bar.OnChangeGroup(999, 0), 0);
  EXPECT_EQ(bar.GetOpenDropDown(), nullptr);
  bar.SetIsChoiceBtnEnable(1);
  EXPECT_EQ(bar.OnChangeGroup(999, 0), 1);
  PickInOpenList(1);
  EXPECT_EQ(host.Take(WM_KORVIX_TITLEBAR_GROUP_CHOSEN),
            (std::vector<SNotice>{{WM_KORVIX_TITLEBAR_GROUP_CHOSEN, 999, 1}}));
  EXPECT_EQ(bar.GetGroupIndex(), 1);
  EXPECT_TRUE(host.Take(WM_KORVIX_TITLEBAR_CHOICE).empty());

  // A closed list without a pick changes nothing.
  bar.ShowDropDownList();
  ASSERT_NE(bar.GetOpenDropDown(), nullptr);
  bar.GetOpenDropDown()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(bar.GetOpenDropDown(), nullptr);
  EXPECT_EQ(bar.GetGroupIndex(), 1);
  EXPECT_TRUE(host.Take(WM_KORVIX_TITLEBAR_GROUP_CHOSEN).empty());
}

TEST_F(TitleBarTest, TextsAtBothEndsAndTheRightColourKeptOnMinusOne) {
  bar.SetShowLeftEndText("[1]");
  bar.SetShowText("類股報價", -1);
  bar.SetShowRightEndText("09:01:02", RGB(255, 0, 0));
  bar.SetShowRightEndText("09:01:03", 0xFFFFFFFFu);
  const auto painted = Painted();
  const Platform::RecordedText* left = painted.FindText("[1]");
  const Platform::RecordedText* caption = painted.FindText("類股報價");
  const Platform::RecordedText* right = painted.FindText("09:01:03");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_LT(left->position.x, caption->position.x);
  EXPECT_LT(caption->position.x, right->position.x);
  EXPECT_EQ(right->color, RGB(255, 0, 0));
}

}  // namespace
