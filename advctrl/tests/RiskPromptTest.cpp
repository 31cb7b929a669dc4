#include <gtest/gtest.h>

#include "CVeskRiskControlErrorDlg.h"
#include "platform/FrameWnd.h"
#include "platform/TestUi.h"

namespace {

class RiskPromptFrame : public CFrameWnd {
 public:
  int settingRequests = 0;

 protected:
  LRESULT OnOpenRiskSetting(WPARAM, LPARAM) {
    ++settingRequests;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RiskPromptFrame, CFrameWnd)
  ON_MESSAGE(WM_VESK_OPEN_RISK_SETTING, OnOpenRiskSetting)
END_MESSAGE_MAP()

TEST(VeskRiskPrompt, ButtonsDecideTheResultAndTheForceSend) {
  struct Case {
    int button;  // 0: nothing pressed (closed as a user would); -1: Esc; -2: the system menu's close
    INT_PTR result;
    BOOL forceSend;
    int settingRequests;
  } cases[] = {{3031, IDOK, TRUE, 0},      {3032, IDCANCEL, FALSE, 0}, {3033, IDCANCEL, FALSE, 1},
               {0, IDCANCEL, FALSE, 0},    {-1, IDCANCEL, FALSE, 0},   {-2, IDCANCEL, FALSE, 0}};
  for (const auto& c : cases) {
    RiskPromptFrame frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "order", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CString shownText;
    bool pressed = false;
    int idleAfterPress = 0;  // the dialog still waiting after the user's act
    Platform::SetDialogHandler([&](HWND dialog) {
      if (pressed) ++idleAfterPress;
      if (pressed || c.button == 0) return;
      pressed = true;
      if (c.button == -1) {
        Platform::SendKeyInput(VK_ESCAPE, true);
        Platform::SendKeyInput(VK_ESCAPE, false);
        Platform::PumpUntilIdle();
        return;
      }
      if (c.button == -2) {
        ::PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
      }
      char text[128] = {0};
      ::GetDlgItemText(dialog, 3036, text, sizeof(text));
      shownText = text;
      HWND button = ::GetDlgItem(dialog, c.button);
      ::PostMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    });
    CVeskRiskControlErrorDlg dlg(&frame);
    dlg.SetErrorTextString("委託數量「超過」自訂上限數量( 10 單位 )");
    dlg.SetErrorAmountString("10");
    EXPECT_EQ(dlg.DoModal(), c.result) << c.button;
    EXPECT_EQ(dlg.GetIsForceSendOrder(), c.forceSend) << c.button;
    EXPECT_EQ(frame.settingRequests, c.settingRequests) << c.button;
    if (c.button > 0) { EXPECT_EQ(shownText, "委託數量「超過」自訂上限數量( 10 單位 )"); }
    if (c.button != 0) { EXPECT_EQ(idleAfterPress, 0) << c.button << ": the act itself ended the dialog"; }
    Platform::SetDialogHandler(nullptr);
    frame.DestroyWindow();
  }
}

}  // namespace
