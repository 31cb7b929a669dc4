#include <deque>

#include "CKorvixNewsSetDlg.h"
#include "DataCtrlTestSupport.h"

namespace NewsGroupDialogTests {

using NewsGroupDialogTest = DataCtrlTest::Fixture;

void PressOk(HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDOK, 0); }

TEST_F(NewsGroupDialogTest, GroupsOutsideTheRangeAreLostOnOk) {
  CKorvixFinNewsSetDlg dialog(&host);
  dialog.SetFinNewGroup({2, 26, 27, 0, 999});
  bool shownChecked = false;
  DataCtrlTest::DialogSteps steps;
  steps.steps = {[&](HWND hwnd) {
                   shownChecked = ::IsDlgButtonChecked(hwnd, 8042) == BST_CHECKED &&
                                  ::IsDlgButtonChecked(hwnd, 8066) == BST_CHECKED &&
                                  ::IsDlgButtonChecked(hwnd, 8041) != BST_CHECKED;
                   PressOk(hwnd);
                 }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(shownChecked);
  std::deque<int> groups;
  dialog.GetFinNewGroup(groups);
  EXPECT_EQ(groups, (std::deque<int>{2, 26}));
}

TEST_F(NewsGroupDialogTest, NoneTickedGivesAnEmptyListAndClosingKeepsTheGivenOne) {
  CKorvixRealNewsSetDlg dialog(&host);
  dialog.SetRealNewGroup({3});
  DataCtrlTest::DialogSteps steps;
  steps.steps = {[](HWND hwnd) { ::CheckDlgButton(hwnd, 8071, BST_UNCHECKED); }, PressOk};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  std::deque<int> groups{1};
  dialog.GetRealNewGroup(groups);
  EXPECT_TRUE(groups.empty());

  CKorvixRealNewsSetDlg closed(&host);
  closed.SetRealNewGroup({5, 7});
  DataCtrlTest::DialogSteps cancel;
  EXPECT_EQ(closed.DoModal(), IDCANCEL);
  closed.GetRealNewGroup(groups);
  EXPECT_EQ(groups, (std::deque<int>{5, 7}));
}

TEST_F(NewsGroupDialogTest, HongKongControl8100IsGroupNine) {
  CKorvixHKNewsSetDlg dialog(&host);
  CString caption;
  DataCtrlTest::DialogSteps steps;
  steps.steps = {[&](HWND hwnd) {
                   char text[64] = {};
                   ::GetWindowText(::GetDlgItem(hwnd, 8100), text, sizeof text);
                   caption = text;
                   ::CheckDlgButton(hwnd, 8100, BST_CHECKED);
                   ::CheckDlgButton(hwnd, 8098, BST_CHECKED);
                   ::CheckDlgButton(hwnd, 8139, BST_CHECKED);
                 },
                 PressOk};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, CString("經紀活動"));
  std::deque<int> groups;
  dialog.GetHKNewGroup(groups);
  EXPECT_EQ(groups, (std::deque<int>{8, 9, 48}));
}

}  // namespace NewsGroupDialogTests
