// Dialogs made from template tables: sizes in dialog units, modal runs worked by the test's
// handler as a user would (typing, Tab, Enter, Escape, mnemonics), data exchange and validation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DlgTestControls.h"
#include "DlgTestFixture.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

using DlgTest::ButtonClass;
using DlgTest::EditClass;
using DlgTest::LabelClass;

namespace {

enum : UINT {
  kTemplateOrder = 9100,
  kTemplateSmallFont = 9101,
  kTemplateBigFont = 9102,
  kLabel = 1000,
  kQuantity = 1001,
  kName = 1002,
  kDisabled = 1003,
  kRadio1 = 1010,
  kRadio2 = 1011,
  kRadio3 = 1012,
  kCheck = 1020,
  kApply = 1030,
};

// An order form: a label with a mnemonic before the quantity edit, a name edit, a disabled
// button, a radio group of three, a check box, "Apply", OK (default) and Cancel.
const DLGITEMTEMPLATEEX_TABLE kOrderItems[] = {
    {LabelClass(), "數量(&Q)", kLabel, 7, 7, 40, 10, WS_VISIBLE, 0},
    {EditClass(), "", kQuantity, 50, 7, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0},
    {EditClass(), "", kName, 50, 22, 60, 12, WS_VISIBLE | WS_TABSTOP, 0},
    {ButtonClass(), "Disabled", kDisabled, 120, 7, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0},
    {ButtonClass(), "買進(&B)", kRadio1, 7, 40, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | DlgTest::kAutoRadio, 0},
    {ButtonClass(), "賣出(&S)", kRadio2, 7, 52, 40, 10, WS_VISIBLE | DlgTest::kAutoRadio, 0},
    {ButtonClass(), "Hidden", kRadio3, 7, 64, 40, 10, DlgTest::kAutoRadio, 0},
    {ButtonClass(), "&Keep", kCheck, 60, 40, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | DlgTest::kAutoCheck, 0},
    {ButtonClass(), "&Apply", kApply, 60, 60, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | DlgTest::kPush, 0},
    {ButtonClass(), "OK", IDOK, 110, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | DlgTest::kDefPush, 0},
    {ButtonClass(), "Cancel", IDCANCEL, 165, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | DlgTest::kPush, 0},
};
const DLGTEMPLATE_TABLE kOrderTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                          0, 0, 0, 220, 100, "下單", 9, "新細明體", 0, 0, 0, kOrderItems,
                                          static_cast<int>(std::size(kOrderItems))};
const DLGITEMTEMPLATEEX_TABLE kOneButton[] = {{ButtonClass(), "OK", IDOK, 10, 20, 50, 14, WS_VISIBLE | WS_TABSTOP, 0}};
const DLGTEMPLATE_TABLE kSmallFont = {WS_POPUP | DS_SETFONT, 0, 0, 0, 100, 50, "small", 8, "MS Shell Dlg", 0, 0, 0,
                                      kOneButton, 1};
const DLGTEMPLATE_TABLE kBigFont = {WS_POPUP | DS_SETFONT, 0, 0, 0, 100, 50, "big", 16, "MS Shell Dlg", 0, 0, 0,
                                    kOneButton, 1};

class COrderDlg : public CDialog {
 public:
  explicit COrderDlg(CWnd* parent = nullptr) : CDialog(kTemplateOrder, parent) {}
  int m_quantity = 10;
  CString m_name = "TXF";
  int m_side = 0;
  int m_keep = 1;
  std::vector<std::string> seen;
  bool endInInit = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kQuantity, m_quantity);
    DDV_MinMaxInt(pDX, m_quantity, 1, 499);
    DDX_Text(pDX, kName, m_name);
    DDV_MaxChars(pDX, m_name, 6);
    DDX_Radio(pDX, kRadio1, m_side);
    DDX_Check(pDX, kCheck, m_keep);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    seen.push_back("init");
    if (endInInit) EndDialog(77);
    return TRUE;
  }
  afx_msg void OnApply() { seen.push_back("apply"); }
  afx_msg void OnQuantityChange() { seen.push_back("change"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
  ON_BN_CLICKED(kApply, OnApply)
  ON_EN_CHANGE(kQuantity, OnQuantityChange)
END_MESSAGE_MAP()

class DlgTestFixture : public DlgTest::DialogFixture {
 protected:
  void SetUp() override {
    DlgTest::RegisterControls();
    Platform::RegisterDialogTemplate(kTemplateOrder, &kOrderTemplate);
    Platform::RegisterDialogTemplate(kTemplateSmallFont, &kSmallFont);
    Platform::RegisterDialogTemplate(kTemplateBigFont, &kBigFont);
    Platform::ClearDialogLog();
    Platform::ClearMessageBoxLog();
  }
  static void ShiftTab() {
    Platform::SendKeyInput(VK_SHIFT, true);
    Key(VK_TAB);
    Platform::SendKeyInput(VK_SHIFT, false);
  }
  CWinApp app_{"DlgTest"};
};

}  // namespace

TEST_F(DlgTestFixture, DialogUnitsFollowTheTemplateFont) {
  CDialog small, big;
  ASSERT_TRUE(small.Create(kTemplateSmallFont));
  ASSERT_TRUE(big.Create(kTemplateBigFont));
  for (CDialog* dlg : {&small, &big}) {
    CRect expected(0, 0, 100, 50);
    dlg->MapDialogRect(&expected);
    CRect client;
    dlg->GetClientRect(&client);
    EXPECT_EQ(client.Width(), expected.Width());
    EXPECT_EQ(client.Height(), expected.Height());
    // The button sits at (10, 20) dialog units, 50 x 14 large (each mapped on its own).
    CRect button(10, 20, 50, 14);
    dlg->MapDialogRect(&button);
    button.right += button.left, button.bottom += button.top;
    CRect actual;
    dlg->GetDlgItem(IDOK)->GetWindowRect(&actual);
    dlg->ScreenToClient(&actual);
    EXPECT_EQ(actual.left, button.left);
    EXPECT_EQ(actual.top, button.top);
    EXPECT_EQ(actual.Width(), button.Width());
    EXPECT_EQ(actual.Height(), button.Height());
  }
  CRect s(0, 0, 100, 100), b(0, 0, 100, 100);
  small.MapDialogRect(&s);
  big.MapDialogRect(&b);
  EXPECT_GT(b.Width(), s.Width() * 3 / 2) << "a 16-point font makes the dialog larger than an 8-point one";
  EXPECT_GT(b.Height(), s.Height() * 3 / 2);
  // The system dialog font is 8-point "MS Shell Dlg", as the small template asks.
  const LONG units = GetDialogBaseUnits();
  EXPECT_EQ(s.Width(), MulDiv(100, LOWORD(units), 4));
  EXPECT_GT(HIWORD(units), 0);
  small.DestroyWindow();
  big.DestroyWindow();
}

TEST_F(DlgTestFixture, TypingAndEnterEndsTheDialogWithTheExchangedValues) {
  COrderDlg dlg;
  int calls = 0;
  Platform::SetDialogHandler([&](HWND hwnd) {
    ++calls;
    // One step per turn: typed text goes to the focus as it is when typed.
    switch (calls) {
      case 1:
        // The first tab stop has the focus with its text selected; the user types over it.
        EXPECT_EQ(FocusId(), static_cast<int>(kQuantity));
        EXPECT_EQ(DlgTest::EditSelectionStart(::GetDlgItem(hwnd, kQuantity)), 0);
        ::SetDlgItemText(hwnd, kQuantity, "");
        Platform::SendTextInput("25");
        Key(VK_TAB);
        break;
      case 2:
        EXPECT_EQ(FocusId(), static_cast<int>(kName));
        Platform::SendTextInput("X");
        Key(VK_RETURN);
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_quantity, 25);
  EXPECT_EQ(dlg.m_name, CString("TXFX"));
  EXPECT_EQ(dlg.m_side, 0);
  EXPECT_EQ(dlg.m_keep, 1);
  EXPECT_EQ(dlg.seen, (std::vector<std::string>{"init", "change", "change"}));
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "DoModal destroys the window";
  const auto log = Platform::DialogLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, CString("下單"));
  EXPECT_EQ(log[0].result, IDOK);
}

TEST_F(DlgTestFixture, WaysOfEndingAModalDialog) {
  struct Case {
    const char* what;
    std::function<void(HWND)> user;  // null: no handler installed
    INT_PTR result;
  } cases[] = {
      {"no handler: cancelled at once", nullptr, IDCANCEL},
      {"a handler that does nothing: cancelled", [](HWND) {}, IDCANCEL},
      {"Escape", [](HWND) { Key(VK_ESCAPE); }, IDCANCEL},
      {"closing the window", [](HWND h) { ::PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
      {"Enter on a focused push button clicks it, not the default",
       [](HWND h) {
         ::SetFocus(::GetDlgItem(h, IDCANCEL));
         Key(VK_RETURN);
       },
       IDCANCEL},
      {"a click on OK", [](HWND h) { ::PostMessage(::GetDlgItem(h, IDOK), WM_LBUTTONUP, 0, 0); }, IDOK},
      {"EndDialog from the handler", [](HWND h) { ::EndDialog(h, 42); }, 42},
  };
  for (const auto& c : cases) {
    COrderDlg dlg;
    Platform::SetDialogHandler(c.user);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
    if (c.result != IDOK) {
      EXPECT_EQ(dlg.m_quantity, 10) << c.what << ": cancelling keeps the members";
    }
  }
  COrderDlg early;
  early.endInInit = true;
  bool asked = false;
  Platform::SetDialogHandler([&](HWND) { asked = true; });
  EXPECT_EQ(early.DoModal(), 77) << "ended while initialising: no loop at all";
  EXPECT_FALSE(asked);
}

TEST_F(DlgTestFixture, InvalidInputIsReportedAndTheDialogStays) {
  COrderDlg dlg;
  int calls = 0;
  std::vector<int> focusAfterFailure;
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  Platform::SetDialogHandler([&](HWND hwnd) {
    switch (++calls) {
      case 1:
        ::SetDlgItemText(hwnd, kQuantity, "12x");
        Key(VK_RETURN);
        break;
      case 2:
        focusAfterFailure.push_back(FocusId());
        ::SetDlgItemText(hwnd, kQuantity, "500");  // a number, but out of range
        Key(VK_RETURN);
        break;
      case 3:
        focusAfterFailure.push_back(FocusId());
        ::SetDlgItemText(hwnd, kQuantity, "499");
        ::SetDlgItemText(hwnd, kName, "TOOLONG");
        Key(VK_RETURN);
        break;
      case 4:
        focusAfterFailure.push_back(FocusId());
        ::SetDlgItemText(hwnd, kName, "台指期近月");  // five characters, fifteen bytes
        Key(VK_RETURN);
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_quantity, 499);
  EXPECT_EQ(dlg.m_name, CString("台指期近月"));
  EXPECT_EQ(focusAfterFailure, (std::vector<int>{kQuantity, kQuantity, kName}));
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, CString("請輸入整數。"));
  EXPECT_EQ(boxes[1].text, CString("請輸入介於 1 與 499 之間的整數。"));
  EXPECT_EQ(boxes[2].text, CString("此欄位最多只能輸入 6 個字元。"));
}

TEST_F(DlgTestFixture, KeyboardNavigationFollowsTabStopsGroupsAndMnemonics) {
  COrderDlg dlg;
  ASSERT_TRUE(dlg.Create(kTemplateOrder));
  dlg.ShowWindow(SW_SHOW);
  Platform::PumpUntilIdle();
  ASSERT_EQ(FocusId(), static_cast<int>(kQuantity));
  struct Step {
    const char* what;
    std::function<void()> keys;
    int focus;
  } steps[] = {
      {"Tab to the next tab stop", [] { Key(VK_TAB); }, kName},
      {"Tab skips a disabled control", [] { Key(VK_TAB); }, kRadio1},
      {"arrow down within the radio group", [] { Key(VK_DOWN); }, kRadio2},
      {"arrow down wraps in the group past the hidden button", [] { Key(VK_DOWN); }, kRadio1},
      {"arrow up goes back", [] { Key(VK_UP); }, kRadio2},
      {"Tab leaves the group", [] { Key(VK_TAB); }, kCheck},
      {"Tab", [] { Key(VK_TAB); }, kApply},
      {"Tab", [] { Key(VK_TAB); }, IDOK},
      {"Tab", [] { Key(VK_TAB); }, IDCANCEL},
      {"Tab wraps to the first", [] { Key(VK_TAB); }, kQuantity},
      {"Shift+Tab wraps back", [] { ShiftTab(); }, IDCANCEL},
      {"a label's mnemonic focuses the control after it", [] { Alt('Q'); }, kQuantity},
      {"a radio button's mnemonic checks it", [] { Alt('S'); }, kRadio2},
  };
  for (const auto& s : steps) {
    s.keys();
    Platform::PumpUntilIdle();
    EXPECT_EQ(FocusId(), s.focus) << s.what;
  }
  EXPECT_FALSE(dlg.IsDlgButtonChecked(kRadio1));
  EXPECT_TRUE(dlg.IsDlgButtonChecked(kRadio2));
  // Arrows in a radio group checked as they moved; a mnemonic on a check box toggles it.
  Alt('K');
  Alt('A');
  Platform::PumpUntilIdle();
  EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 0u) << "checked from the member, toggled off";
  EXPECT_EQ(dlg.seen.back(), "apply");
  // Enter in an edit presses the default button; a changed default takes its place.
  dlg.seen.clear();
  dlg.SetDefID(kApply);
  EXPECT_EQ(LOWORD(dlg.GetDefID()), static_cast<WORD>(kApply));
  dlg.GotoDlgCtrl(dlg.GetDlgItem(kName));
  Key(VK_RETURN);
  Platform::PumpUntilIdle();
  EXPECT_EQ(dlg.seen, (std::vector<std::string>{"apply"}));
  EXPECT_EQ(::GetWindowLong(dlg.GetDlgItem(IDOK)->GetSafeHwnd(), GWL_STYLE) & 0x0F, static_cast<LONG>(DlgTest::kPush));
  EXPECT_EQ(::GetWindowLong(dlg.GetDlgItem(kApply)->GetSafeHwnd(), GWL_STYLE) & 0x0F, static_cast<LONG>(DlgTest::kDefPush));
  dlg.DestroyWindow();
}

TEST_F(DlgTestFixture, TheOwnerIsDisabledWhileTheDialogRuns) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400,
                             nullptr, nullptr));
  app_.m_pMainWnd = &owner;
  COrderDlg dlg(&owner);
  BOOL ownerEnabled = TRUE;
  HWND dialogOwner = nullptr;
  CRect dialogRect, ownerRect;
  Platform::SetDialogHandler([&](HWND h) {
    ownerEnabled = owner.IsWindowEnabled();
    dialogOwner = ::GetWindow(h, GW_OWNER);
    ::GetWindowRect(h, &dialogRect);
    owner.GetWindowRect(&ownerRect);
    ::EndDialog(h, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(dialogOwner, owner.GetSafeHwnd());
  EXPECT_TRUE(owner.IsWindowEnabled());
  // Centred on its owner.
  EXPECT_LE(std::abs(dialogRect.CenterPoint().x - ownerRect.CenterPoint().x), 1);
  EXPECT_LE(std::abs(dialogRect.CenterPoint().y - ownerRect.CenterPoint().y), 1);
  app_.m_pMainWnd = nullptr;
  owner.DestroyWindow();
}

TEST_F(DlgTestFixture, DataExchangeFillsAndReadsTheControls) {
  COrderDlg dlg;
  dlg.m_quantity = 7;
  dlg.m_side = 1;
  dlg.m_keep = 0;
  ASSERT_TRUE(dlg.Create(kTemplateOrder));  // OnInitDialog fills the controls
  CString text;
  dlg.GetDlgItemText(kQuantity, text);
  EXPECT_EQ(text, CString("7"));
  EXPECT_EQ(dlg.GetCheckedRadioButton(kRadio1, kRadio3), static_cast<int>(kRadio2));
  EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 0u);
  EXPECT_EQ(DlgTest::EditLimit(::GetDlgItem(dlg, kName)), 6) << "DDV_MaxChars limits the edit when filling";

  dlg.CheckRadioButton(kRadio1, kRadio3, kRadio3);
  dlg.CheckDlgButton(kCheck, BST_CHECKED);
  dlg.SetDlgItemText(kQuantity, " 42 ");
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_quantity, 42);
  EXPECT_EQ(dlg.m_side, 2);
  EXPECT_EQ(dlg.m_keep, 1);
  dlg.CheckRadioButton(kRadio1, kRadio3, 0);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_side, -1) << "no radio button checked";
  dlg.DestroyWindow();
}

namespace {

// A panel (no dialog template) that gives its keys to the dialog manager, as the web panels do.
class CKeyPanel : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) return IsDialogMessage(msg);
    return FALSE;
  }
};

}  // namespace

TEST_F(DlgTestFixture, APanelWithoutATemplateUsesTheDialogKeys) {
  CKeyPanel panel;
  ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  HWND first = ::CreateWindowEx(0, EditClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 20, panel,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(kQuantity)), nullptr, nullptr);
  HWND second = ::CreateWindowEx(0, EditClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 80, 20, panel,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(kName)), nullptr, nullptr);
  ::SetFocus(first);
  Key(VK_TAB);
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), second);
  ShiftTab();
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), first);
  // Typing still reaches the edit: letters are not the dialog's.
  Platform::SendTextInput("7");
  Platform::PumpUntilIdle();
  char text[8];
  ::GetWindowText(first, text, sizeof(text));
  EXPECT_STREQ(text, "7");
  panel.DestroyWindow();
}

TEST_F(DlgTestFixture, ATemplateWithAnUnknownControlClassMakesNoDialog) {
  static const DLGITEMTEMPLATEEX_TABLE items[] = {
      {"NoSuchControlClass", "", 1, 0, 0, 10, 10, WS_VISIBLE, 0},
  };
  static const DLGTEMPLATE_TABLE broken = {WS_POPUP | DS_SETFONT, 0, 0, 0, 50, 50, "broken", 8, "MS Shell Dlg",
                                           0, 0, 0, items, 1};
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CDialog dlg(static_cast<UINT>(0), &owner);
  ASSERT_TRUE(dlg.InitModalIndirect(&broken, &owner));
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled()) << "the owner is given back";
  EXPECT_TRUE(Platform::FindWindows(WC_DIALOG, "broken").empty()) << "no half-made dialog is left";
  CDialog missing(9999, &owner);
  EXPECT_EQ(missing.DoModal(), -1) << "no such template";
  owner.DestroyWindow();
}
