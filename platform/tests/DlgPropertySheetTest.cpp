// Property sheets worked as a user works them: pages made when first shown, a page that does not
// validate keeps the focus, Ctrl+Tab between pages, OK applying every page made, Cancel resetting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DlgTestControls.h"
#include "DlgTestFixture.h"
#include "platform/PropertySheet.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

enum : UINT { kPageA = 9200, kPageB = 9201, kPageC = 9202, kValue = 1100 };

const DLGITEMTEMPLATEEX_TABLE kSheetPageItems[] = {
    {DlgTest::EditClass(), "", kValue, 10, 10, 60, 12, WS_VISIBLE | WS_TABSTOP, 0},
};
const DLGTEMPLATE_TABLE kPageATemplate = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 200, 100, "一般", 9, "新細明體",
                                          0, 0, 0, kSheetPageItems, 1};
const DLGTEMPLATE_TABLE kPageBTemplate = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 150, 140, "顏色", 9, "新細明體",
                                          0, 0, 0, kSheetPageItems, 1};
const DLGTEMPLATE_TABLE kPageCTemplate = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 100, 50, "字型", 9, "新細明體",
                                          0, 0, 0, kSheetPageItems, 1};

std::vector<std::string> g_events;

// A settings page: one number that must lie in 1..99.
class CNumberPage : public CPropertyPage {
 public:
  CNumberPage(UINT id, const char* name) : CPropertyPage(id), name_(name) {}
  int m_value = 5;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kValue, m_value);
    DDV_MinMaxInt(pDX, m_value, 1, 99);
  }
  BOOL OnSetActive() override {
    g_events.push_back(name_ + ":active");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnApply() override {
    g_events.push_back(name_ + ":apply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { g_events.push_back(name_ + ":reset"); }

 private:
  std::string name_;
};

class DlgPropertySheetTest : public DlgTest::DialogFixture {
 protected:
  void SetUp() override {
    DlgTest::RegisterControls();
    Platform::RegisterDialogTemplate(kPageA, &kPageATemplate);
    Platform::RegisterDialogTemplate(kPageB, &kPageBTemplate);
    Platform::RegisterDialogTemplate(kPageC, &kPageCTemplate);
    g_events.clear();
    Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  }
  static void CtrlTab() {
    Platform::SendKeyInput(VK_CONTROL, true);
    Platform::SendKeyInput(VK_TAB, true);
    Platform::SendKeyInput(VK_TAB, false);
    Platform::SendKeyInput(VK_CONTROL, false);
  }
  CWinApp app_{"SheetTest"};
};

}  // namespace

TEST_F(DlgPropertySheetTest, OkAppliesEveryPageThatWasShown) {
  CPropertySheet sheet("設定");
  CNumberPage a(kPageA, "a"), b(kPageB, "b"), c(kPageC, "c");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  int step = 0;
  CRect pageRect, sheetClient, largest(0, 0, 200, 140);
  Platform::SetDialogHandler([&](HWND hwnd) {
    switch (++step) {
      case 1:
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(b.GetSafeHwnd(), nullptr) << "a page is made when first shown";
        CtrlTab();
        break;
      case 2:
        EXPECT_EQ(sheet.GetActivePage(), &b);
        EXPECT_FALSE(a.IsWindowVisible());
        b.GetWindowRect(&pageRect);
        a.MapDialogRect(&largest);
        ::GetClientRect(hwnd, &sheetClient);
        b.SetDlgItemText(kValue, "42");
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(b.m_value, 42);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:active", "b:active", "a:apply", "b:apply"}));
  // The page area holds the largest page: B is the tallest, A the widest.
  EXPECT_EQ(pageRect.Width(), largest.Width());
  EXPECT_EQ(pageRect.Height(), largest.Height());
  EXPECT_GT(sheetClient.Width(), pageRect.Width());
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(DlgPropertySheetTest, APageThatDoesNotValidateKeepsTheSheetOnIt) {
  CPropertySheet sheet("設定");
  CNumberPage a(kPageA, "a"), b(kPageB, "b");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  int step = 0;
  std::vector<int> active;
  Platform::SetDialogHandler([&](HWND hwnd) {
    switch (++step) {
      case 1:
        a.SetDlgItemText(kValue, "500");
        CtrlTab();  // refused: 500 is out of range
        break;
      case 2:
        active.push_back(sheet.GetActiveIndex());
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);  // refused too
        break;
      case 3:
        active.push_back(sheet.GetActiveIndex());
        a.SetDlgItemText(kValue, "7");
        CtrlTab();
        break;
      case 4:
        active.push_back(sheet.GetActiveIndex());
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(active, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(a.m_value, 7) << "leaving the page read its data";
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:active", "b:active", "a:reset", "b:reset"}));
}

TEST_F(DlgPropertySheetTest, PagesAddedAndRemovedWhileTheSheetIsOpen) {
  CPropertySheet sheet("設定");
  CNumberPage a(kPageA, "a"), b(kPageB, "b"), c(kPageC, "c");
  sheet.AddPage(&a);
  sheet.SetActivePage(0);
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(sheet.GetPageCount(), 1);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  EXPECT_EQ(sheet.GetPageCount(), 3);
  EXPECT_TRUE(sheet.SetActivePage(&c));
  EXPECT_EQ(sheet.GetActivePage(), &c);
  sheet.RemovePage(&c);  // the active page goes: its neighbour takes its place
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetActivePage(), &b);
  EXPECT_EQ(c.GetSafeHwnd(), nullptr);
  EXPECT_EQ(sheet.GetPageIndex(&b), 1);
  sheet.DestroyWindow();
  EXPECT_EQ(a.GetSafeHwnd(), nullptr);
}
