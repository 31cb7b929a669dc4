#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlarmTestSupport.h"
#include "CAlarmDlg.h"
#include "CGlobalSetting.h"
#include "CKorvixDrawButton.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskMsgRepository.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"

namespace AlarmPopupTests {

class AlarmPopupTest : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    other = session.Add(eMarketTSE, "2317");
    ASSERT_TRUE(main.Make());
    app.m_pMainWnd = &main;
    VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(TRUE);
  }
  void TearDown() override {
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void MakePopup() { ASSERT_TRUE(popup.Create(CAlarmDlg::IDD, &main)); }
  // Stores one fired alert as the data library's decoder does and announces it.
  void FirePopupAlert(LONG serial, const char* text = "1,2,256,瞬量大於100,memo,2330        成交600\n瞬量150\n量3000") {
    const int key = AlarmTest::StoreAlert(serial, text, 2);
    ASSERT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
  }
  CString TopText(int id) {
    CString text;
    popup.GetTopBar().GetStringText(id, text);
    return text;
  }
  CString TitleText(int id) {
    CString text;
    popup.GetTitle().GetBar().GetStringText(id, text);
    return text;
  }
  void SetTrade(CVeskCommodity* c, int32_t price, int32_t status, int32_t percent) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    record.TradePrice = price;
    record.PriceStatus = status;
    record.DiffPercent = percent;
  }
  size_t Hints() {
    size_t n = 0;
    for (const auto& r : main.notices) n += r.first == WM_KORVIX_ALARM_HINT && r.second == 0 ? 1 : 0;
    return n;
  }
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* other = nullptr;
  // The program's main window as the pop-up sees it: keeps the hints and commands it is sent.
  DataCtrlTest::NoticeWindow<WPARAM> main{"main", 900, 600, {WM_KORVIX_ALARM_HINT, WM_COMMAND}};
  CWinApp app{"AlarmPopupTest"};
  CAlarmDlg popup;
};

TEST_F(AlarmPopupTest, OpenedWithStoredAlertsFillsAtOnceAndTheTitleShowsTheNewest) {
  FirePopupAlert(1, "1,2,512,總量大於3000,a,2330        成交600\n瞬量150\n量3000");
  FirePopupAlert(2);
  MakePopup();
  EXPECT_FALSE(popup.IsWindowVisible()) << "created hidden";
  EXPECT_EQ(popup.GetList().GetItemCount(), 2);
  EXPECT_STREQ(TitleText(CAlarmModuleTitle::kConditionTextId), "瞬量150 大於100  (成交600)");
  EXPECT_FALSE(TitleText(CAlarmModuleTitle::kTimeTextId).IsEmpty());
  EXPECT_STREQ(TopText(CAlarmDlg::kCommodityText), "") << "the commodity waits for the next alert";
  EXPECT_EQ(popup.GetTriggerCommodity(), stock->GetCommodityID());
  EXPECT_STREQ(TopText(CAlarmDlg::kPriceText), "") << "the price waits for the next update";
}

TEST_F(AlarmPopupTest, TheConditionTextFollowsTheConditionKind) {
  struct Row {
    const char* alert;
    const char* shown;
  };
  const Row rows[] = {
      {"1,2,256,瞬量大於100,m,2330        成交600.5\n瞬量150\n量3000", "瞬量150 大於100  (成交600.5)"},
      {"1,2,512,總量大於3000,m,2330        成交600\n瞬量150\n量3000", "成交量3000 總量大於3000  (瞬量150)"},
      {"1,2,1024,價格高於590,m,2330        成交600\n瞬量150\n量3000", "成交600 價格高於590  (瞬量150)"},
  };
  MakePopup();
  LONG serial = 0;
  for (const Row& row : rows) {
    FirePopupAlert(++serial, row.alert);
    EXPECT_STREQ(TitleText(CAlarmModuleTitle::kConditionTextId), row.shown) << row.alert;
  }
}

TEST_F(AlarmPopupTest, AnAlertHintsTheMainWindowAndItsCommodityDrivesThePriceLine) {
  MakePopup();
  FirePopupAlert(1);
  EXPECT_EQ(popup.GetList().GetItemCount(), 1);
  EXPECT_EQ(Hints(), 1u);
  EXPECT_STREQ(TopText(CAlarmDlg::kCommodityText), "  2330 (2330)  ");
  EXPECT_EQ(popup.GetTriggerCommodity(), stock->GetCommodityID());
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);

  SetTrade(stock, 60500, 1, 83);
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  const CString line = TopText(CAlarmDlg::kPriceText);
  EXPECT_EQ(line.Find("605("), 0) << line;
  EXPECT_GE(line.Find("▲"), 0) << line;
  EXPECT_GE(line.Find("0.83"), 0) << line;

  // Another commodity's update and another data group leave the line as it is.
  SetTrade(other, 1000, 4, -50);
  Arrive(other, VeskDataGroup::eCommonPriceVolumeData);
  SetTrade(stock, 59000, 4, -100);
  popup.SendMessage(WM_VESK_DATA_TRIGGER, stock->GetCommodityID(),
                    MakeDataTriggerParam(VeskDataGroup::eCommonPassivatePriceVolumeData, 0xFFFFFF));
  EXPECT_STREQ(TopText(CAlarmDlg::kPriceText), line);
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  const CString falling = TopText(CAlarmDlg::kPriceText);
  EXPECT_GE(falling.Find("▼"), 0) << falling;

  // A later alert for another commodity moves the subscription.
  FirePopupAlert(2, "1,2,256,瞬量大於100,m,2317        成交100\n瞬量150\n量3000");
  EXPECT_EQ(popup.GetTriggerCommodity(), other->GetCommodityID());
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_STREQ(TopText(CAlarmDlg::kPriceText), falling) << "the line waits for the new commodity's price";
}

TEST_F(AlarmPopupTest, ClearEmptiesTheListAndTheStoreButKeepsTheTitleAndPriceLine) {
  MakePopup();
  FirePopupAlert(1);
  SetTrade(stock, 60500, 1, 83);
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  const CString title = TitleText(CAlarmModuleTitle::kConditionTextId);
  const CString price = TopText(CAlarmDlg::kPriceText);
  ASSERT_FALSE(price.IsEmpty());
  EXPECT_EQ(popup.SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kClearButton, -1), 1);
  EXPECT_EQ(popup.GetList().GetItemCount(), 0);
  EXPECT_EQ(VeskDataLib::GetMessageCount(1, 4), 0u);
  EXPECT_STREQ(TitleText(CAlarmModuleTitle::kConditionTextId), title);
  EXPECT_STREQ(TopText(CAlarmDlg::kPriceText), price);
  EXPECT_EQ(popup.GetTriggerCommodity(), stock->GetCommodityID());
}

TEST_F(AlarmPopupTest, TheDailyClearEmptiesEverythingAndTheRegistrationComesBack) {
  MakePopup();
  FirePopupAlert(1);
  popup.UnRegisterAlarmMsgByClearDeta();
  EXPECT_EQ(popup.GetList().GetItemCount(), 0);
  EXPECT_EQ(VeskDataLib::GetMessageCount(1, 4), 0u);
  EXPECT_STREQ(TitleText(CAlarmModuleTitle::kConditionTextId), "");
  EXPECT_STREQ(TopText(CAlarmDlg::kCommodityText), "");
  EXPECT_EQ(popup.GetTriggerCommodity(), CAlarmDlg::kNoCommodity);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
  main.notices.clear();
  FirePopupAlert(2);
  EXPECT_EQ(popup.GetList().GetItemCount(), 0) << "unregistered during the clear";
  EXPECT_EQ(Hints(), 0u);
  popup.RegisterAlarmMsgByClearDeta();
  FirePopupAlert(3);
  EXPECT_EQ(popup.GetList().GetItemCount(), 1) << "not reloaded: only the alert after the clear";
  EXPECT_EQ(Hints(), 1u);
}

TEST_F(AlarmPopupTest, ButtonsSwitchThePopUpOpenTheSetupPageAndHide) {
  MakePopup();
  EXPECT_EQ(popup.GetCheckBtnValue(), 1);
  popup.SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kCheckButton, -1);
  EXPECT_EQ(popup.GetCheckBtnValue(), 0);
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg());
  popup.SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kCheckButton, -1);
  EXPECT_TRUE(VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg());

  VeskConfig::CGlobalSetting::Instance().SetMenuID_WARNINGSETUP(-1);
  popup.SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kSettingButton, -1);
  EXPECT_TRUE(main.notices.empty()) << "no setup page stored";
  VeskConfig::CGlobalSetting::Instance().SetMenuID_WARNINGSETUP(33059);
  VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(FALSE);
  popup.SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kSettingButton, -1);
  ASSERT_EQ(main.notices.size(), 1u);
  EXPECT_EQ(main.notices[0], std::make_pair(static_cast<UINT>(WM_COMMAND), static_cast<WPARAM>(33059)));
  EXPECT_EQ(popup.GetCheckBtnValue(), 0) << "the switch is read again after the setup page";
  VeskConfig::CGlobalSetting::Instance().SetMenuID_WARNINGSETUP(-1);

  // The title strip passes its bar's clicks on; either close button hides the pop-up.
  popup.ShowWindow(SW_SHOWNA);
  popup.GetTitle().SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kCloseButton, -1);
  EXPECT_FALSE(popup.IsWindowVisible());
  popup.ShowWindow(SW_SHOWNA);
  popup.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(popup.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(popup.GetSafeHwnd())) << "hidden, not destroyed";
}

// Clicks of the mouse on the bottom bar: the check button switches the pop-ups off, the close
// button hides the pop-up.
TEST_F(AlarmPopupTest, MouseClicksOnTheBottomBarSwitchAndClose) {
  MakePopup();
  popup.SetWindowPos(nullptr, 0, 0, 600, 260, SWP_NOZORDER | SWP_NOACTIVATE);
  popup.ShowWindow(SW_SHOWNA);
  popup.UpdateWindow();
  Platform::PumpUntilIdle();
  auto click = [&](int id) {
    CKorvixDrawButton* button = popup.GetBottomBar().GetButtonPointer(id);
    ASSERT_NE(button, nullptr);
    CRect rect;
    button->GetClientRect(&rect);
    ASSERT_FALSE(rect.IsRectEmpty()) << id;
    const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button->PostMessage(WM_LBUTTONUP, 0, at);
    Platform::PumpUntilIdle();
  };
  ASSERT_EQ(popup.GetCheckBtnValue(), 1);
  click(CAlarmDlg::kCheckButton);
  EXPECT_EQ(popup.GetCheckBtnValue(), 0);
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg());
  click(CAlarmDlg::kCloseButton);
  EXPECT_FALSE(popup.IsWindowVisible());
  VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(TRUE);
}

TEST_F(AlarmPopupTest, OnlySizesAfterInitialisationAreStored) {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(-7, "AlarmWidth", "AP");
  user.SetInt(-7, "AlarmHeight", "AP");
  MakePopup();
  EXPECT_EQ(user.GetInt("AlarmWidth", 0, "AP"), -7) << "the template's own size is not stored";
  popup.MoveWindow(0, 0, 500, 260);
  EXPECT_EQ(user.GetInt("AlarmWidth", 0, "AP"), 500);
  EXPECT_EQ(user.GetInt("AlarmHeight", 0, "AP"), 260);
  CRect client;
  popup.GetClientRect(&client);
  popup.ShowWindow(SW_SHOWNA);
  popup.UpdateWindow();
  CRect bottom;
  popup.GetBottomBar().GetWindowRect(&bottom);
  popup.ScreenToClient(&bottom);
  EXPECT_EQ(bottom, CAlarmDlg::GetCtrlPos(3, client)) << "laid out when painted";
  EXPECT_EQ(CAlarmDlg::GetCtrlPos(2, CRect(0, 0, 400, 200)), CRect(0, 56, 400, 172));
}

}  // namespace AlarmPopupTests
