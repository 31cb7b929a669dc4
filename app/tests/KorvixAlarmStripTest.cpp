#include <gtest/gtest.h>

#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixStockAlarmDisplay.h"
#include "ItemNotice.h"
#include "KorvixAlarmFrameFixture.h"
#include "platform/TestUi.h"

namespace {

using KorvixAlarmStripTest = KorvixTest::AlarmFrameFixture;

TEST_F(KorvixAlarmStripTest, TheStripsAlertDisplayListsAFiredAlertAndItsDoubleClickOpensTheChart) {
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  Platform::PumpUntilIdle();
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  auto* display = dynamic_cast<CKorvixStockAlarmDisplay*>(strip->GetSlotBox(0));
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->IsWindowVisible());
  FireAlert(1, 3);
  CKorvixStockAlarmListCtrl& list = display->GetList();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_STREQ(list.GetCellText(0, 2), "2330");
  EXPECT_STREQ(list.GetCellText(0, 5), "瞬量");

  NMITEMACTIVATE notice = ItemNotice(list.GetSafeHwnd(), static_cast<UINT_PTR>(-2), NM_DBLCLK, 0, 1);
  display->SendMessage(WM_NOTIFY, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(&notice));
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetPanePanel(), 0x10107u);
}

}  // namespace
