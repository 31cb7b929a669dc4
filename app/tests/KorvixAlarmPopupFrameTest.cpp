// The main frame's price-alert pop-up around the daily clear: hidden and emptied when the clear
// begins, deaf to alerts while it runs, listening again when it is done.
#include <gtest/gtest.h>

#include "CAlarmDlg.h"
#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "PanelViewMessages.h"
#include "KorvixAlarmFrameFixture.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class KorvixAlarmPopupFrameTest : public KorvixTest::AlarmFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AlarmFrameFixture::SetUp());
    app.m_pMainWnd = frame;
    VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(TRUE);
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(FALSE);
    KorvixTest::ProbePanelFixture::TearDown();
  }
  CWinApp app{"KorvixAlarmPopupFrameTest"};
};

TEST_F(KorvixAlarmPopupFrameTest, TheClearHidesAndEmptiesThePopUpAndItListensAgainWhenDone) {
  CAlarmDlg* popup = frame->GetAlarmDlg();
  ASSERT_NE(popup, nullptr);
  FireAlert(1, 4);
  ASSERT_TRUE(popup->IsWindowVisible());
  ASSERT_EQ(popup->GetList().GetItemCount(), 1);

  frame->SendMessage(WM_KORVIX_CLEAR_BEGIN, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_EQ(popup->GetList().GetItemCount(), 0);
  EXPECT_EQ(VeskDataLib::GetMessageCount(1, 4), 0u);
  FireAlert(2, 4);
  EXPECT_EQ(popup->GetList().GetItemCount(), 0) << "not registered while the clear runs";
  EXPECT_FALSE(popup->IsWindowVisible());

  frame->SendMessage(WM_KORVIX_CLEAR_DONE, 1, 0);
  Platform::PumpUntilIdle();
  FireAlert(3, 4);
  EXPECT_EQ(popup->GetList().GetItemCount(), 1) << "alerts after the clear arrive one by one";
  EXPECT_TRUE(popup->IsWindowVisible());
}

}  // namespace
