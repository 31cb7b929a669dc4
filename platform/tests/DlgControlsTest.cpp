// Dialogs made of the standard controls, worked as a user works them: typing into a real edit,
// Tab, arrow keys in a radio group, mnemonics, Enter and Escape, a click on OK; a property sheet
// whose pages are chosen on its tab control.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DlgTestFixture.h"
#include "platform/CommCtrl.h"
#include "platform/Controls/CommonControls.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/PropertySheet.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

enum : UINT {
  kTemplateOrderForm = 9400,
  kTemplatePageOne = 9401,
  kTemplatePageTwo = 9402,
  kLabelQty = 1300,
  kEditQty = 1301,
  kEditNote = 1302,
  kRadioBuy = 1310,
  kRadioSell = 1311,
  kCheckKeep = 1320,
  kComboKind = 1330,
  kPageValue = 1340,
};

const DLGITEMTEMPLATEEX_TABLE kFormItems[] = {
    {WC_STATIC, "數量(&Q)", kLabelQty, 7, 9, 40, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, "", kEditQty, 50, 7, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_EDIT, "", kEditNote, 50, 22, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, "買進(&B)", kRadioBuy, 7, 40, 50, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, "賣出(&S)", kRadioSell, 7, 52, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, "保留(&K)", kCheckKeep, 70, 40, 50, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0},
    {WC_COMBOBOX, "", kComboKind, 70, 52, 60, 60, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {WC_BUTTON, "確定", IDOK, 100, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, "取消", IDCANCEL, 155, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kOrderFormTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                         0, 0, 0, 210, 100, "委託", 9, "新細明體", 0, 0, 0, kFormItems,
                                         static_cast<int>(std::size(kFormItems))};

class COrderForm : public CDialog {
 public:
  COrderForm() : CDialog(kTemplateOrderForm) {}
  int m_qty = 1;
  CString m_note;
  int m_side = 0;
  int m_keep = 0;
  int m_kind = 1;
  CString m_kindText = "市價";  // the same choice as m_kind

 protected:
  BOOL OnInitDialog() override {
    for (const char* kind : {"限價", "市價", "範圍市價"}) SendDlgItemMessage(kComboKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kEditQty, m_qty);
    DDV_MinMaxInt(pDX, m_qty, 1, 499);
    DDX_Text(pDX, kEditNote, m_note);
    DDX_Radio(pDX, kRadioBuy, m_side);
    DDX_Check(pDX, kCheckKeep, m_keep);
    DDX_CBIndex(pDX, kComboKind, m_kind);
    DDX_CBString(pDX, kComboKind, m_kindText);
  }
};

class DlgControlsTest : public DlgTest::DialogFixture {
 protected:
  void SetUp() override {
    Platform::RegisterDialogTemplate(kTemplateOrderForm, &kOrderFormTemplate);
    Platform::ClearMessageBoxLog();
  }
  static void Click(HWND control) {
    RECT r;
    ::GetWindowRect(control, &r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    Platform::SendMouseInput(WM_LBUTTONDOWN, at);
    Platform::SendMouseInput(WM_LBUTTONUP, at);
  }
  CWinApp app_{"DlgControls"};
};

}  // namespace

TEST_F(DlgControlsTest, TheUserFillsTheFormWithTheKeyboardAndPressesEnter) {
  COrderForm dlg;
  std::vector<int> focus;
  int step = 0;
  Platform::SetDialogHandler([&](HWND hwnd) {
    switch (++step) {
      case 1:
        focus.push_back(FocusId());  // the first tab stop, its text selected
        Platform::SendTextInput("25");  // replaces the selected "1"
        Key(VK_TAB);
        break;
      case 2:
        focus.push_back(FocusId());
        Platform::SendTextInput("急");
        Key(VK_TAB);
        break;
      case 3:
        focus.push_back(FocusId());  // the checked radio button of the group
        Key(VK_DOWN);                // moves to and checks "賣出"
        break;
      case 4:
        focus.push_back(FocusId());
        Alt('K');  // the check box by its mnemonic
        break;
      case 5:
        ::SetFocus(::GetDlgItem(hwnd, kComboKind));
        Key(VK_DOWN);  // the drop list's next choice
        Alt('Q');      // the label's mnemonic: the edit after it
        break;
      case 6:
        focus.push_back(FocusId());
        Key(VK_RETURN);  // the default button
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(focus, (std::vector<int>{kEditQty, kEditNote, kRadioBuy, kRadioSell, kEditQty}));
  EXPECT_EQ(dlg.m_qty, 25);
  EXPECT_EQ(dlg.m_note, CString("急"));
  EXPECT_EQ(dlg.m_side, 1);
  EXPECT_EQ(dlg.m_keep, 1);
  EXPECT_EQ(dlg.m_kind, 2);
  EXPECT_EQ(dlg.m_kindText, CString("範圍市價"));
}

// Each caption's mnemonic shows as the letter underlined, where the label, the radio buttons and
// the check box draw it.
TEST_F(DlgControlsTest, TheLabelsAndButtonsUnderlineTheirMnemonicLetters) {
  COrderForm dlg;
  int checked = 0;
  Platform::SetDialogHandler([&](HWND hwnd) {
    const struct {
      UINT id;
      const char* shown;
      const char* before;  // what comes before the letter
    } captions[] = {{kLabelQty, "數量(Q)", "數量("},
                    {kRadioBuy, "買進(B)", "買進("},
                    {kRadioSell, "賣出(S)", "賣出("},
                    {kCheckKeep, "保留(K)", "保留("}};
    for (const auto& caption : captions) {
      SCOPED_TRACE(caption.shown);
      const HWND control = ::GetDlgItem(hwnd, static_cast<int>(caption.id));
      const Platform::Recording drawn = Platform::GetRecording(control);
      const Platform::RecordedText* text = drawn.FindText(caption.shown);
      if (!text) {
        ADD_FAILURE() << "not drawn";
        continue;
      }
      HDC dc = ::GetDC(control);
      const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0)));
      SIZE before{}, letter{};
      ::GetTextExtentPoint32(dc, caption.before, static_cast<int>(std::strlen(caption.before)), &before);
      ::GetTextExtentPoint32(dc, caption.shown + std::strlen(caption.before), 1, &letter);
      ::SelectObject(dc, old);
      ::ReleaseDC(control, dc);
      // The lines drawn just below the text: one, under the letter.
      std::vector<std::pair<LONG, LONG>> under;
      for (const Platform::RecordedLine& line : drawn.lines)
        if (line.from.y == line.to.y && line.from.y > text->bounds.top && line.from.y <= text->bounds.bottom + 1 &&
            line.from.x >= text->bounds.left && line.to.x <= text->bounds.right)
          under.emplace_back(line.from.x, line.to.x);
      const LONG from = text->position.x + before.cx;
      EXPECT_EQ(under, (std::vector<std::pair<LONG, LONG>>{{from, from + letter.cx}}));
      ++checked;
    }
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(checked, 4);
}

TEST_F(DlgControlsTest, EscapeCancelsAndAClickOnOkValidates) {
  {
    COrderForm dlg;
    Platform::SetDialogHandler([](HWND) {
      Platform::SendTextInput("9");
      Key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_qty, 1) << "cancelled: the member stays";
  }
  COrderForm dlg;
  int step = 0;
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  Platform::SetDialogHandler([&](HWND hwnd) {
    switch (++step) {
      case 1:
        ::SetDlgItemText(hwnd, kEditQty, "600");
        Click(::GetDlgItem(hwnd, IDOK));  // out of range: refused, the edit gets the focus back
        break;
      case 2:
        EXPECT_EQ(FocusId(), static_cast<int>(kEditQty));
        ::SetDlgItemText(hwnd, kEditQty, "60");
        Click(::GetDlgItem(hwnd, IDOK));
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_qty, 60);
  ASSERT_EQ(Platform::MessageBoxLog().size(), 1u);
  EXPECT_EQ(Platform::MessageBoxLog()[0].text, CString("請輸入介於 1 與 499 之間的整數。"));
}

namespace {

const DLGITEMTEMPLATEEX_TABLE kPageItems[] = {
    {WC_EDIT, "", kPageValue, 10, 10, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
};
const DLGTEMPLATE_TABLE kPageOneTemplate = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 180, 90, "價格", 9, "新細明體",
                                            0, 0, 0, kPageItems, 1};
const DLGTEMPLATE_TABLE kPageTwoTemplate = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 180, 90, "字型", 9, "新細明體",
                                            0, 0, 0, kPageItems, 1};

class CValuePage : public CPropertyPage {
 public:
  explicit CValuePage(UINT id) : CPropertyPage(id) {}
  CString m_value;
  int applied = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kPageValue, m_value); }
  BOOL OnApply() override {
    ++applied;
    return CPropertyPage::OnApply();
  }
  afx_msg void OnValueChange() { SetModified(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CValuePage, CPropertyPage)
  ON_EN_CHANGE(kPageValue, OnValueChange)
END_MESSAGE_MAP()

// The sheet "設定" of the two value pages, their templates registered first.
struct STwoPageSheet {
  STwoPageSheet() {
    sheet.AddPage(&one);
    sheet.AddPage(&two);
  }
  static bool RegisterPages() {
    Platform::RegisterDialogTemplate(kTemplatePageOne, &kPageOneTemplate);
    Platform::RegisterDialogTemplate(kTemplatePageTwo, &kPageTwoTemplate);
    return true;
  }
  bool registered = RegisterPages();
  CPropertySheet sheet{"設定"};
  CValuePage one{kTemplatePageOne}, two{kTemplatePageTwo};
};

}  // namespace

TEST_F(DlgControlsTest, APropertySheetSwitchesPagesOnItsTabsAndAppliesWithItsButtons) {
  STwoPageSheet pages;
  CPropertySheet& sheet = pages.sheet;
  CValuePage &one = pages.one, &two = pages.two;
  int step = 0;
  std::vector<CString> tabs;
  bool applyEnabledBefore = true, applyEnabledAfter = false;
  Platform::SetDialogHandler([&](HWND hwnd) {
    CTabCtrl* tab = sheet.GetTabControl();
    HWND tabHwnd = reinterpret_cast<CWnd*>(tab)->GetSafeHwnd();
    switch (++step) {
      case 1: {
        ASSERT_NE(tabHwnd, nullptr);
        for (int i = 0; i < static_cast<int>(::SendMessage(tabHwnd, TCM_GETITEMCOUNT, 0, 0)); ++i) {
          char text[32] = {};
          TCITEM item{};
          item.mask = TCIF_TEXT;
          item.pszText = text;
          item.cchTextMax = sizeof(text);
          ::SendMessage(tabHwnd, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
          tabs.emplace_back(text);
        }
        applyEnabledBefore = ::IsWindowEnabled(::GetDlgItem(hwnd, ID_APPLY_NOW));
        // A click on the second tab.
        RECT r{};
        ::SendMessage(tabHwnd, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
        ::MapWindowPoints(tabHwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        Platform::SendMouseInput(WM_LBUTTONDOWN, at);
        Platform::SendMouseInput(WM_LBUTTONUP, at);
        break;
      }
      case 2:
        EXPECT_EQ(sheet.GetActivePage(), &two);
        EXPECT_TRUE(two.IsWindowVisible());
        EXPECT_FALSE(one.IsWindowVisible());
        two.GetDlgItem(kPageValue)->SetFocus();
        Platform::SendTextInput("12");
        break;
      case 3:
        applyEnabledAfter = ::IsWindowEnabled(::GetDlgItem(hwnd, ID_APPLY_NOW));
        Click(::GetDlgItem(hwnd, ID_APPLY_NOW));
        break;
      case 4:
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, ID_APPLY_NOW))) << "applied: nothing left to apply";
        Click(::GetDlgItem(hwnd, IDOK));
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(tabs, (std::vector<CString>{"價格", "字型"}));
  EXPECT_FALSE(applyEnabledBefore);
  EXPECT_TRUE(applyEnabledAfter) << "a change on a page enables Apply";
  EXPECT_EQ(two.m_value, CString("12"));
  EXPECT_EQ(one.applied, 2);  // Apply, then OK
  EXPECT_EQ(two.applied, 2);
}

TEST_F(DlgControlsTest, ASheetsTabControlIsATabObjectKeptByTheSheetUntilItsWindowGoes) {
  STwoPageSheet pages;
  CPropertySheet& sheet = pages.sheet;
  EXPECT_EQ(sheet.GetTabControl(), nullptr) << "no window yet";
  ASSERT_TRUE(sheet.Create());
  CTabCtrl* tab = sheet.GetTabControl();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->IsKindOf(RUNTIME_CLASS(CTabCtrl)));
  // The object outlives the idle time that ends temporary wrappers.
  Platform::PumpUntilIdle();
  EXPECT_EQ(sheet.GetTabControl(), tab);
  EXPECT_EQ(tab->GetItemCount(), 2);
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(tab->GetCurSel(), 1);

  // A tab object that subclassed the control is the one handed out.
  {
    CTabCtrl own;
    ASSERT_TRUE(own.SubclassWindow(tab->GetSafeHwnd()));
    EXPECT_EQ(sheet.GetTabControl(), &own);
    own.UnsubclassWindow();
  }
  EXPECT_EQ(sheet.GetTabControl(), tab);

  sheet.DestroyWindow();
  EXPECT_EQ(tab->GetSafeHwnd(), nullptr) << "let go of the window with the sheet's";
  EXPECT_EQ(sheet.GetTabControl(), nullptr);
}
