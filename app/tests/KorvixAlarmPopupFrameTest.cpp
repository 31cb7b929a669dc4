// The main frame's price-alert pop-up around the daily clear: hidden and emptied when the clear
// begins, deaf to alerts while it runs, listening again when it is done.
#include <gtest/gtest.h>

#include "CAlarmDlg.h"
#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixProbePanelFixture.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMsgHandler.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class KorvixAlarmPopupFrameTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    stock = session.Add(eMarketTSE, "2330");
    OpenFrame();
    ASSERT_NE(frame, nullptr);
    app.m_pMainWnd = frame;
    VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(TRUE);
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(FALSE);
    KorvixTest::ProbePanelFixture::TearDown();
  }
  void FirePopupFrameAlert(LONG serial) {
    CMessageData message;
    message.SetTime((10 << 16) | (4 << 8) | 1);
    message.SetSerialNo(serial);
    message.SetTitle("1,2,256,瞬量大於100,memo,2330        成交600\n瞬量150\n量3000", -1);
    const int key = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 4, &message);
    ASSERT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
  }
  CVeskCommodity* stock = nullptr;
  CWinApp app{"KorvixAlarmPopupFrameTest"};
};

TEST_F(KorvixAlarmPopupFrameTest, TheClearHidesAndEmptiesThePopUpAndItListensAgainWhenDone) {
  CAlarmDlg* popup = frame->GetAlarmDlg();
  ASSERT_NE(popup, nullptr);
  FirePopupFrameAlert(1);
  ASSERT_TRUE(popup->IsWindowVisible());
  ASSERT_EQ(popup->GetList().GetItemCount(), 1);

  frame->SendMessage(WM_KORVIX_CLEAR_BEGIN, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_EQ(popup->GetList().GetItemCount(), 0);
  EXPECT_EQ(VeskDataLib::GetMessageCount(1, 4), 0u);
  FirePopupFrameAlert(2);
  EXPECT_EQ(popup->GetList().GetItemCount(), 0) << "not registered while the clear runs";
  EXPECT_FALSE(popup->IsWindowVisible());

  frame->SendMessage(WM_KORVIX_CLEAR_DONE, 1, 0);
  Platform::PumpUntilIdle();
  FirePopupFrameAlert(3);
  EXPECT_EQ(popup->GetList().GetItemCount(), 1) << "alerts after the clear arrive one by one";
  EXPECT_TRUE(popup->IsWindowVisible());
}

}  // namespace
