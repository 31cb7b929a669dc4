// The price-alert pop-up in the program over the real quote-server session: the user's saved alert
// is registered with the server's alert service, a fired alert shows the pop-up at the main
// window's lower right with the alert listed (and the same row in the strip's alert display),
// pop-ups switched off leave it hidden, its buttons show their pictures, and its close button
// hides it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CAlarmDlg.h"
#include "CGlobalSetting.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixMainFrame.h"
#include "CKorvixStockAlarmDisplay.h"
#include "CVeskCommodity.h"
#include "ConfigPaths.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixPeerFrameFixture.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

constexpr const char* kAlarmPopupPeerSymbol = "1101";

class KorvixAlarmPopupPeerTest : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    extraPeerArgs = {"--side-sessions"};
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PeerFrameFixture::SetUp());
    VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(TRUE);
    app.m_pMainWnd = frame;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    KorvixTest::PeerFrameFixture::TearDown();
  }
  // One saved alert (a new high of the symbol) for the alert session to register at its start.
  void BeforeDataLibraryStart() override {
    CString path;
    VeskConfig::GetPrivateConfigFilePath(path, "AlarmSetting.ini");
    std::filesystem::create_directories(std::filesystem::path(static_cast<const char*>(path)).parent_path());
    VeskTest::WriteFile(static_cast<const char*>(path),
                        std::string("[Timestamp]\nAlarmCount=1\n[5]\nSymbol=") + kAlarmPopupPeerSymbol +
                            "\nRegistType=64\nGroupIndex=1\n");
  }
  // The server's sequence number of the registered alert; empty while none is listed.
  std::string RegisteredAlert() {
    for (const std::string& line : Control("requests-alerts"))
      if (line != "." && line.find(kAlarmPopupPeerSymbol) != std::string::npos) return line.substr(0, line.find(' '));
    return {};
  }
  CWinApp app{"KorvixAlarmPopupPeerTest"};
};

TEST_F(KorvixAlarmPopupPeerTest, AFiredAlertShowsThePopUpWithItsRowAndTheStripListsItToo) {
  CAlarmDlg* popup = frame->GetAlarmDlg();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsWindowVisible());
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  Platform::PumpUntilIdle();
  auto* strip = dynamic_cast<CKorvixStockAlarmDisplay*>(frame->GetExtraInfo()->GetSlotBox(0));
  ASSERT_NE(strip, nullptr);

  std::string rid;
  ASSERT_TRUE(Platform::PumpUntil([&] { return !(rid = RegisteredAlert()).empty(); }, 60000))
      << "the saved alert is registered with the server";
  // The server's acceptance (a message of type 5) gives the alert its sequence number.
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::GetMessageCount(1, 5) >= 1; }, 60000));
  ASSERT_EQ(Control("alert-fire-trade " + rid + " 7 0 " + kAlarmPopupPeerSymbol + " 30.5 120 5000").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return popup->IsWindowVisible() != FALSE; }, 60000))
      << VeskDataLib::GetMessageCount(1, 4) << " stored, " << popup->GetList().GetItemCount() << " listed, main "
      << (AfxGetMainWnd() == frame);
  // Each button shows its picture, centred in the button: a pixel of the picture's own ink there.
  Platform::PumpUntilIdle();
  const struct {
    CKorvixInfoBarEx& bar;
    int id;
    SIZE picture;
    POINT ink;
    COLORREF color;
  } buttons[] = {{popup->GetTopBar(), CAlarmDlg::kCloseButton, {16, 16}, {7, 7}, RGB(215, 215, 215)},
                 {popup->GetBottomBar(), CAlarmDlg::kCheckButton, {16, 16}, {2, 8}, RGB(215, 215, 215)},
                 {popup->GetBottomBar(), CAlarmDlg::kSettingButton, {52, 22}, {0, 11}, RGB(150, 150, 150)},
                 {popup->GetBottomBar(), CAlarmDlg::kClearButton, {52, 22}, {0, 11}, RGB(150, 150, 150)},
                 {popup->GetBottomBar(), CAlarmDlg::kCloseButton, {52, 22}, {0, 11}, RGB(150, 150, 150)}};
  for (const auto& b : buttons) {
    CWnd* button = b.bar.GetButtonPointer(b.id);
    ASSERT_NE(button, nullptr) << b.id;
    CRect area;
    button->GetClientRect(&area);
    const int x = (area.Width() - b.picture.cx) / 2 + b.ink.x, y = (area.Height() - b.picture.cy) / 2 + b.ink.y;
    CClientDC dc(button);
    EXPECT_EQ(dc.GetPixel(x, y), b.color) << "button " << b.id << " of " << area.Width() << " x " << area.Height();
  }
  CRect client, box;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  popup->GetWindowRect(&box);
  EXPECT_EQ(box.BottomRight(), client.BottomRight());
  ASSERT_EQ(popup->GetList().GetItemCount(), 1);
  const uint32_t id = Id(kAlarmPopupPeerSymbol);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  ASSERT_NE(commodity, nullptr);
  EXPECT_STREQ(popup->GetList().GetCellText(0, 1), commodity->GetName());
  EXPECT_EQ(popup->GetTriggerCommodity(), id);
  ASSERT_EQ(strip->GetList().GetItemCount(), 1);
  EXPECT_STREQ(strip->GetList().GetCellText(0, 2), kAlarmPopupPeerSymbol);

  // The close button hides it; with pop-ups switched off the next alert is listed, the pop-up stays hidden.
  popup->SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kCloseButton, -1);
  EXPECT_FALSE(popup->IsWindowVisible());
  popup->SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, CAlarmDlg::kCheckButton, -1);
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg());
  ASSERT_EQ(Control("alert-fire-trade " + rid + " 7 0 " + kAlarmPopupPeerSymbol + " 30.5 120 5000").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return popup->GetList().GetItemCount() == 2; }, 60000));
  Platform::PumpUntilIdle();
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_EQ(strip->GetList().GetItemCount(), 2);
}

}  // namespace
