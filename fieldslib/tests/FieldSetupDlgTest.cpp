// The field setup dialog driven as a user would: selections, the arrow buttons, OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CVeskFieldFactory.h"
#include "CVeskFieldSetupDlg.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

constexpr uint32_t kSetupA = 0x20000, kSetupB = 0x30000, kSetupC = 0x140000, kSetupD = 0x150000;

// The application object lets the modal loop hand messages to the dialog before they are dispatched.
class FieldSetupApp : public CWinApp {
 public:
  FieldSetupApp() : CWinApp("FieldSetupDialog") {}
};

struct SetupDriver {
  std::vector<std::function<void(HWND)>> steps;
  size_t next = 0;
  Platform::DialogHandler previous;
  SetupDriver() {
    previous = Platform::SetDialogHandler([this](HWND dialog) {
      if (next < steps.size()) {
        steps[next++](dialog);
      } else {
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    });
  }
  ~SetupDriver() { Platform::SetDialogHandler(previous); }
};

HWND SetupItem(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }
void SetupClick(HWND dialog, int id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(SetupItem(dialog, id)));
}
std::vector<std::string> SetupTexts(HWND list) {
  std::vector<std::string> out;
  const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buffer[128] = {};
    ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
    out.emplace_back(buffer);
  }
  return out;
}
std::string SetupName(uint32_t f) { return CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(f)); }

TEST(FieldSetupDialog, MovesPinsAndReturnsTheChoice) {
  ASSERT_NE(SetupName(kSetupA), SetupName(kSetupC));
  FieldSetupApp app;
  CVeskFieldSetupDlg dialog;
  dialog.SetFieldLists({kSetupA, kSetupB, kSetupC, kSetupD}, {kSetupA}, {kSetupB}, 0);
  SetupDriver driver;
  std::vector<std::string> available, fixedAfter;
  driver.steps = {
      [&](HWND d) {
        available = SetupTexts(SetupItem(d, CVeskFieldSetupDlg::IDC_AVAILABLE_LIST));
        ::SendMessage(SetupItem(d, CVeskFieldSetupDlg::IDC_AVAILABLE_LIST), LB_SETSEL, TRUE, 0);
        SetupClick(d, CVeskFieldSetupDlg::IDC_TO_FIXED);
        SetupClick(d, CVeskFieldSetupDlg::IDC_DEFAULT);  // no defaults: nothing changes
        ::PostMessage(SetupItem(d, CVeskFieldSetupDlg::IDC_FIXED_LIST), WM_LBUTTONDOWN, 0, 0);
        ::PostMessage(SetupItem(d, CVeskFieldSetupDlg::IDC_FIXED_LIST), WM_LBUTTONUP, 0, 0);
      },
      [&](HWND d) {
        HWND fixed = SetupItem(d, CVeskFieldSetupDlg::IDC_FIXED_LIST);
        ::SendMessage(fixed, LB_SETSEL, FALSE, -1);
        ::SendMessage(fixed, LB_SETSEL, TRUE, 0);
        SetupClick(d, CVeskFieldSetupDlg::IDC_MOVE_DOWN);  // the first fixed column only loses its selection
        EXPECT_EQ(::SendMessage(fixed, LB_GETSELCOUNT, 0, 0), 0);
        ::SendMessage(fixed, LB_SETSEL, TRUE, 1);
        SetupClick(d, CVeskFieldSetupDlg::IDC_MOVE_UP);  // nothing goes above the first
        fixedAfter = SetupTexts(fixed);
        SetupClick(d, IDOK);
      },
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(available, (std::vector<std::string>{SetupName(kSetupC), SetupName(kSetupD)}));
  EXPECT_EQ(fixedAfter, (std::vector<std::string>{SetupName(kSetupA), SetupName(kSetupC)}));
  std::vector<uint32_t> fixed, floating;
  EXPECT_FALSE(dialog.GetCurFields(fixed, floating));
  EXPECT_EQ(fixed, (std::vector<uint32_t>{kSetupA, kSetupC}));
  EXPECT_EQ(floating, (std::vector<uint32_t>{kSetupB}));
}

TEST(FieldSetupDialog, ModesAndUnchangedOk) {
  struct ModeCase {
    DWORD mode;
    int disabled[2];
  } cases[] = {{1, {CVeskFieldSetupDlg::IDC_FIXED_LIST, CVeskFieldSetupDlg::IDC_TO_FIXED}},
               {2, {CVeskFieldSetupDlg::IDC_FLOAT_LIST, CVeskFieldSetupDlg::IDC_TO_FLOAT}},
               {3, {CVeskFieldSetupDlg::IDC_MOVE_UP, CVeskFieldSetupDlg::IDC_MOVE_DOWN}}};
  for (const ModeCase& c : cases) {
    CVeskFieldSetupDlg dialog;
    dialog.SetFieldLists({kSetupA, kSetupB, kSetupC}, {kSetupA}, {kSetupB, kSetupC}, c.mode);
    SetupDriver driver;
    bool enabled[2] = {true, true};
    CString caption;
    driver.steps = {[&](HWND d) {
      for (int i = 0; i < 2; ++i) enabled[i] = ::IsWindowEnabled(SetupItem(d, c.disabled[i])) != FALSE;
      char text[64] = {};
      ::GetWindowText(d, text, 63);
      caption = text;
      SetupClick(d, IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(enabled[0]) << c.mode;
    EXPECT_FALSE(enabled[1]) << c.mode;
    EXPECT_EQ(caption, CString("欄位設定"));
    std::vector<uint32_t> fixed, floating;
    EXPECT_TRUE(dialog.GetCurFields(fixed, floating)) << c.mode;
  }
}

TEST(FieldSetupDialog, RemoveReorderTheFloatingColumnsAndRestoreTheDefaults) {
  FieldSetupApp app;
  const uint32_t kSetupE = 0x40000;
  ASSERT_NE(SetupName(kSetupE), SetupName(kSetupB));
  CVeskFieldSetupDlg dialog;
  dialog.SetFieldLists({kSetupA, kSetupB, kSetupC, kSetupD, kSetupE}, {kSetupA}, {kSetupB, kSetupC, kSetupD}, 0);
  dialog.SetDefaultFieldLists({kSetupE}, {kSetupA});
  SetupDriver driver;
  std::vector<std::string> floatingAfterUp, floatingAfterDown, availableAfterRemove, fixedDefaults, floatingDefaults,
      availableDefaults;
  auto clickIn = [](HWND list) {
    ::PostMessage(list, WM_LBUTTONDOWN, 0, 0);
    ::PostMessage(list, WM_LBUTTONUP, 0, 0);
  };
  driver.steps = {
      [&](HWND d) { clickIn(SetupItem(d, CVeskFieldSetupDlg::IDC_FLOAT_LIST)); },
      [&](HWND d) {
        HWND floating = SetupItem(d, CVeskFieldSetupDlg::IDC_FLOAT_LIST);
        ::SendMessage(floating, LB_SETSEL, FALSE, -1);
        ::SendMessage(floating, LB_SETSEL, TRUE, 1);
        ::SendMessage(floating, LB_SETSEL, TRUE, 2);
        SetupClick(d, CVeskFieldSetupDlg::IDC_MOVE_UP);  // C and D up one: C D B
        floatingAfterUp = SetupTexts(floating);
        SetupClick(d, CVeskFieldSetupDlg::IDC_MOVE_DOWN);  // and back down: B C D
        floatingAfterDown = SetupTexts(floating);
        // C and D stay selected: removed into the available list, after what it held.
        SetupClick(d, CVeskFieldSetupDlg::IDC_REMOVE);
        availableAfterRemove = SetupTexts(SetupItem(d, CVeskFieldSetupDlg::IDC_AVAILABLE_LIST));
        SetupClick(d, CVeskFieldSetupDlg::IDC_DEFAULT);
        fixedDefaults = SetupTexts(SetupItem(d, CVeskFieldSetupDlg::IDC_FIXED_LIST));
        floatingDefaults = SetupTexts(floating);
        availableDefaults = SetupTexts(SetupItem(d, CVeskFieldSetupDlg::IDC_AVAILABLE_LIST));
        SetupClick(d, IDOK);
      },
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::string a = SetupName(kSetupA), b = SetupName(kSetupB), c = SetupName(kSetupC), dd = SetupName(kSetupD),
                    e = SetupName(kSetupE);
  EXPECT_EQ(floatingAfterUp, (std::vector<std::string>{c, dd, b}));
  EXPECT_EQ(floatingAfterDown, (std::vector<std::string>{b, c, dd}));
  EXPECT_EQ(availableAfterRemove, (std::vector<std::string>{e, c, dd}));
  EXPECT_EQ(fixedDefaults, (std::vector<std::string>{e}));
  EXPECT_EQ(floatingDefaults, (std::vector<std::string>{a}));
  EXPECT_EQ(availableDefaults, (std::vector<std::string>{b, c, dd}));
  std::vector<uint32_t> fixed, floating;
  EXPECT_FALSE(dialog.GetCurFields(fixed, floating));
  EXPECT_EQ(fixed, (std::vector<uint32_t>{kSetupE}));
  EXPECT_EQ(floating, (std::vector<uint32_t>{kSetupA}));
}

}  // namespace
