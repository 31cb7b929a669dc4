#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskEditControls.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"

namespace {

// Stands in for the composite edit and the order-entry bases: records the edit's notifications.
class EditParent : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> keys;
  std::vector<WPARAM> clicks;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
  LRESULT OnEditKeyDown(WPARAM w, LPARAM l) {
    keys.emplace_back(w, l);
    return 0;
  }
  LRESULT OnEditLButton(WPARAM w, LPARAM) {
    clicks.push_back(w);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditParent, CWnd)
  ON_MESSAGE(WM_VESK_EDIT_KEYDOWN, OnEditKeyDown)
  ON_MESSAGE(WM_VESK_EDIT_LBUTTON, OnEditLButton)
END_MESSAGE_MAP()

class VeskEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    app.m_pMainWnd = &parent;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    parent.DestroyWindow();
    Platform::PumpUntilIdle();
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  void Make(CVeskEdit& edit, DWORD style = 0) {
    ASSERT_TRUE(edit.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, CRect(10, 10, 200, 60),
                            &parent, 42));
    edit.SetFocus();
    Platform::PumpUntilIdle();
  }
  void Key(UINT vk) {
    Platform::SendKeyInput(vk, true);
    Platform::PumpUntilIdle();
    Platform::SendKeyInput(vk, false);
    Platform::PumpUntilIdle();
  }
  void ClickEdit(CVeskEdit& edit, POINT client) { Platform::ClickClientPoint(edit.GetSafeHwnd(), client); }
  static CString Text(CWnd& wnd) {
    CString s;
    wnd.GetWindowText(s);
    return s;
  }
  CWinApp app{"AdvCtrlEditTest"};
  EditParent parent;
};

}  // namespace

TEST_F(VeskEditTest, SlashKeysInsertNothingAndTellTheParent) {
  CVeskEdit edit;
  Make(edit);
  Platform::SendTextInput("12");
  Platform::PumpUntilIdle();
  for (UINT vk : {static_cast<UINT>(VK_DIVIDE), static_cast<UINT>(VK_OEM_2)}) Key(vk);
  EXPECT_EQ(Text(edit), CString("12"));
  const std::vector<std::pair<WPARAM, LPARAM>> expected{{42, 111}, {42, 111}};
  EXPECT_EQ(parent.keys, expected);
}

TEST_F(VeskEditTest, EnterNotifiesAndAddsNothingToAMultiLineEdit) {
  CVeskEdit edit;
  Make(edit, ES_MULTILINE | ES_WANTRETURN);
  Platform::SendTextInput("ab");
  Platform::PumpUntilIdle();
  Key(VK_RETURN);
  EXPECT_EQ(Text(edit), CString("ab"));
  ASSERT_EQ(parent.keys.size(), 1u);
  EXPECT_EQ(parent.keys[0].second, 13);
  edit.SetIsIgnoreOnCharByEnter(FALSE);
  Key(VK_RETURN);
  EXPECT_NE(Text(edit), CString("ab"));
}

TEST_F(VeskEditTest, BackspaceClearsAllWhenAsked) {
  CVeskEdit edit;
  Make(edit);
  edit.SetWindowText("1234");
  edit.SetSel(2, 2);
  Key(VK_BACK);
  EXPECT_EQ(Text(edit), CString("134"));
  edit.SetIsDeleteKeyClearAllInput(TRUE);
  edit.SetWindowText("1234");
  edit.SetSel(2, 2);
  Key(VK_BACK);
  EXPECT_EQ(Text(edit), CString(""));
}

TEST_F(VeskEditTest, ClicksNotifyEvenWithoutTakingTheFocus) {
  CVeskEdit other;
  ASSERT_TRUE(other.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 130), &parent, 43));
  CVeskEdit edit;
  Make(edit);
  edit.SetWindowText("abcdef");
  edit.DisableSelectFocus();
  EXPECT_TRUE(edit.GetIsEditDisable());
  EXPECT_EQ(edit.GetStyle() & WS_TABSTOP, 0u);
  other.SetFocus();
  edit.SetSel(1, 1);
  Platform::PumpUntilIdle();
  ClickEdit(edit, POINT{150, 10});
  EXPECT_EQ(::GetFocus(), other.GetSafeHwnd());
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(parent.clicks, std::vector<WPARAM>{42});
}

TEST_F(VeskEditTest, AutoUpperCaseStaysOn) {
  CVeskEdit edit;
  Make(edit);
  edit.SetIsAutoUpperWord(TRUE);
  Platform::SendTextInput("tx");
  Platform::PumpUntilIdle();
  EXPECT_EQ(Text(edit), CString("TX"));
  edit.SetIsAutoUpperWord(FALSE);
  Platform::SendTextInput("f");
  Platform::PumpUntilIdle();
  EXPECT_EQ(Text(edit), CString("TXF"));
}

TEST_F(VeskEditTest, ColoursThroughReflectedCtlColor) {
  CVeskEdit edit;
  edit.SetBkColor(RGB(0, 0, 40));
  edit.SetTextColor(RGB(255, 255, 0));
  Make(edit);
  edit.SetWindowText("2330");
  Platform::ResetRecording(edit.GetSafeHwnd());
  edit.Invalidate();
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(edit.GetSafeHwnd());
  const auto* t = drawn.FindText("2330");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(255, 255, 0));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(edit.GetSafeHwnd());
  edit.SetTextColor(RGB(255, 255, 0));  // unchanged: no repaint
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(edit.GetSafeHwnd()).Empty());
}

TEST(VeskComboBox, LongestItemAndSystemFontBroadcast) {
  EditParent parent;
  ASSERT_TRUE(parent.Make());
  CVeskComboBox combo;
  ASSERT_TRUE(combo.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), &parent, 5));
  EXPECT_EQ(combo.GetMaxContentStringLength(), 0);
  combo.AddString("abc");
  combo.AddString("abcdefghijkl");
  combo.AddString("abcdefg");
  EXPECT_EQ(combo.GetMaxContentStringLength(), 12);
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(combo.GetMaxContentStringWidth(), 12 * holder->GetSysUnitWidth());
  // Lengths in bytes of the ANSI code page: a Chinese character counts two.
  combo.AddString("甲乙電子股份有限公司");
  EXPECT_EQ(combo.GetMaxContentStringLength(), 20);
  CFont font;
  font.CreatePointFont(140, "Serif");
  combo.SendMessage(WM_VESK_SET_SYS_FONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
  EXPECT_EQ(reinterpret_cast<HFONT>(combo.SendMessage(WM_GETFONT)), static_cast<HFONT>(font.GetSafeHandle()));
}

TEST(VeskDateTime, CalendarFontAndSystemFontBroadcast) {
  EditParent parent;
  ASSERT_TRUE(parent.Make());
  CVeskDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 24), &parent, 6));
  HFONT calendar = reinterpret_cast<HFONT>(picker.SendMessage(DTM_GETMCFONT));
  ASSERT_NE(calendar, nullptr);
  LOGFONTA lf{};
  ASSERT_GT(::GetObject(calendar, sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfHeight, 12);
  EXPECT_STREQ(lf.lfFaceName, "細明體");
  CFont font;
  font.CreatePointFont(90, "Sans");
  picker.SendMessage(WM_VESK_SET_SYS_FONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 0);
  EXPECT_EQ(reinterpret_cast<HFONT>(picker.SendMessage(WM_GETFONT)), static_cast<HFONT>(font.GetSafeHandle()));
  EXPECT_EQ(reinterpret_cast<HFONT>(picker.SendMessage(DTM_GETMCFONT)), calendar);
}
