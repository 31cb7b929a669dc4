// The field set-up dialog driven as a user would: picks, the arrow buttons, OK or cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CKorvixFieldSetupDlg.h"
#include "CVeskFieldFactory.h"
#include "DataCtrlTestSupport.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

using Pick = CKorvixFieldSetupDlg;
constexpr uint32_t kPickA = 0x20000, kPickB = 0x30000, kPickC = 0x140000, kPickD = 0x150000;

class FieldPickApp : public CWinApp {
 public:
  FieldPickApp() : CWinApp("FieldPickDialog") {}
};

void PickClick(HWND dialog, int id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
void PickSelect(HWND dialog, int list, int row) { ::SendMessage(::GetDlgItem(dialog, list), LB_SETCURSEL, row, 0); }
std::vector<std::string> PickTexts(HWND dialog, int list) {
  std::vector<std::string> out;
  HWND box = ::GetDlgItem(dialog, list);
  const int n = static_cast<int>(::SendMessage(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buffer[128] = {};
    ::SendMessage(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
    out.emplace_back(buffer);
  }
  return out;
}
std::string PickName(uint32_t f) { return CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(f)); }

TEST(FieldSetupDialogTest, AddsRemovesReordersAndReturnsTheChoiceOnOk) {
  ASSERT_NE(PickName(kPickA), PickName(kPickB));
  FieldPickApp app;
  std::vector<uint32_t> current{kPickA, kPickB}, offered{kPickA, kPickB, kPickC, kPickD};
  Pick dialog;
  dialog.SetTitle("報表欄位");
  dialog.SetFieldLists(current, offered);
  std::vector<std::string> offeredShown, currentShown;
  CString caption;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    char title[64] = {};
    ::GetWindowText(d, title, sizeof(title));
    caption = title;
    offeredShown = PickTexts(d, Pick::IDC_OFFERED_LIST);
    PickSelect(d, Pick::IDC_OFFERED_LIST, 1);  // D
    PickClick(d, Pick::IDC_ADD_FIELD);
    PickClick(d, Pick::IDC_MOVE_UP);            // A D B
    PickSelect(d, Pick::IDC_CURRENT_LIST, 0);
    PickClick(d, Pick::IDC_MOVE_UP);            // nothing goes above the first
    PickClick(d, Pick::IDC_REMOVE_FIELD);       // D B
    PickSelect(d, Pick::IDC_CURRENT_LIST, 1);
    PickClick(d, Pick::IDC_MOVE_DOWN);          // nothing goes below the last
    currentShown = PickTexts(d, Pick::IDC_CURRENT_LIST);
    PickClick(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "報表欄位");
  EXPECT_EQ(offeredShown, (std::vector<std::string>{PickName(kPickC), PickName(kPickD)})) << "only what is not shown";
  EXPECT_EQ(currentShown, (std::vector<std::string>{PickName(kPickD), PickName(kPickB)}));
  std::vector<uint32_t> chosen;
  dialog.GetCurFields(chosen);
  EXPECT_EQ(chosen, (std::vector<uint32_t>{kPickD, kPickB}));
}

TEST(FieldSetupDialogTest, CancelKeepsTheFieldsHandedIn) {
  FieldPickApp app;
  std::vector<uint32_t> current{kPickA}, offered{kPickA, kPickC};
  Pick dialog;
  dialog.SetFieldLists(current, offered);
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    PickSelect(d, Pick::IDC_OFFERED_LIST, 0);
    PickClick(d, Pick::IDC_ADD_FIELD);
    PickClick(d, IDCANCEL);
  }};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<uint32_t> chosen;
  dialog.GetCurFields(chosen);
  EXPECT_EQ(chosen, current);
}

}  // namespace
