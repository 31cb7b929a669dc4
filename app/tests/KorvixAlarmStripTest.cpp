#include <gtest/gtest.h>

#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixStockAlarmDisplay.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "KorvixProbePanelFixture.h"
#include "VeskDataHolder.h"
#include "VeskDataMsgHandler.h"
#include "platform/TestUi.h"

namespace {

class KorvixAlarmStripTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    stock = session.Add(eMarketTSE, "2330");
    OpenFrame();
    ASSERT_NE(frame, nullptr);
  }
  // Stores a fired alert and announces it, as the data library does when the alert session reports one.
  void FireAlarmStripAlert(LONG serial) {
    CMessageData message;
    message.SetTime((10 << 16) | (3 << 8) | 1);
    message.SetSerialNo(serial);
    message.SetTitle("1,2,256,瞬量大於100,memo,2330        成交600\n瞬量150\n量3000", -1);
    const int key = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 4, &message);
    ASSERT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
  }
  CVeskCommodity* stock = nullptr;
};

TEST_F(KorvixAlarmStripTest, TheStripsAlertDisplayListsAFiredAlertAndItsDoubleClickOpensTheChart) {
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  Platform::PumpUntilIdle();
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  auto* display = dynamic_cast<CKorvixStockAlarmDisplay*>(strip->GetSlotBox(0));
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->IsWindowVisible());
  FireAlarmStripAlert(1);
  CKorvixStockAlarmListCtrl& list = display->GetList();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_STREQ(list.GetCellText(0, 2), "2330");
  EXPECT_STREQ(list.GetCellText(0, 5), "瞬量");

  NMITEMACTIVATE notice{};
  notice.hdr.hwndFrom = list.GetSafeHwnd();
  notice.hdr.idFrom = static_cast<UINT_PTR>(-2);
  notice.hdr.code = NM_DBLCLK;
  notice.iItem = 0;
  notice.iSubItem = 1;
  display->SendMessage(WM_NOTIFY, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(&notice));
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetPanePanel(), 0x10107u);
}

}  // namespace
