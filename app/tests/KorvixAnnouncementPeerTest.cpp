// The announcements panel 12_2_1 in a frame of the program over the quote-server peer: typed by
// its quick code it asks the peer for the first kind's announcement and shows its date and text,
// with the stock it names as a link; '+' asks for the next kind; an announcement the peer pushes
// shows only when it is of the kind on screen, and the link of a shown stock opens that stock's
// trend chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CKorvixPublicNewsDisplay.h"
#include "CVeskRichEdit.h"
#include "KorvixAnnouncementPanel.h"
#include "KorvixPeerFrameFixture.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class AnnouncementPanelInProgram : public KorvixTest::PeerFrameFixture {
 protected:
  bool Requested(const std::string& line) {
    const std::vector<std::string> lines = Control("requests");
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::string ShownText(CKorvixPublicNewsDisplay& display) {
    std::string text;
    for (const auto& piece : display.GetPieces()) text += piece.text.GetString();
    return text;
  }
  static std::vector<std::string> Links(CKorvixPublicNewsDisplay& display) {
    std::vector<std::string> links;
    for (const auto& piece : display.GetPieces())
      if (piece.link) links.emplace_back(piece.text.GetString());
    return links;
  }
  static bool Shows(CKorvixPublicNewsDisplay& display, const std::string& words) {
    return ShownText(display).find(words) != std::string::npos;
  }
};

TEST_F(AnnouncementPanelInProgram, ShowsThePeersAnnouncementOfTheKindOnScreenAndItsStockLink) {
  ASSERT_TRUE(Type("11215"));
  auto* panel = dynamic_cast<CKorvix_12_2_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixPublicNewsDisplay& display = panel->GetDisplay();
  // The first kind, asked of the peer once the panel stands.
  ASSERT_TRUE(Platform::PumpUntil([&] { return Shows(display, "模擬公告第0類"); }, 60000)) << ShownText(display);
  EXPECT_EQ(panel->GetKind(), 0);
  EXPECT_TRUE(Requested("sendQUERY:43*9*0"));
  EXPECT_EQ(std::string(display.GetDateText().GetString()), "《 2024年3月5日 》");
  // The lines as the exchange sends them (CR LF), the company code a link.
  EXPECT_EQ(ShownText(display),
            "公告  模擬公告第0類\n本公司(代號: 1101 )董事會決議事項\n此為模擬市場的虛構公告。");
  EXPECT_EQ(Links(display), (std::vector<std::string>{" 1101 "}));

  // '+': the next kind is asked for and replaces the text.
  ASSERT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->GetKind(), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Shows(display, "模擬公告第1類"); }, 60000)) << ShownText(display);
  EXPECT_TRUE(Requested("sendQUERY:43*9*1"));

  // Pushed: one of the kind left, then one of the kind on screen. Both come on one connection in
  // order, so once the second shows the first has been passed over.
  ASSERT_EQ(Control("public-news 0 20240306 別的公告").at(0), "ok");
  ASSERT_EQ(Control("public-news 1 20240306 櫃買公告|本公司(公司代號：1102)變更交易方法|完").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Shows(display, "變更交易方法"); }, 60000)) << ShownText(display);
  EXPECT_EQ(ShownText(display), "櫃買公告\n本公司(代號: 1102 )變更交易方法\n完");
  EXPECT_EQ(std::string(display.GetDateText().GetString()), "《 2024年3月6日 》");
  EXPECT_FALSE(Shows(display, "別的公告"));

  // The link of the stock shown opens its trend chart.
  ASSERT_EQ(Links(display), (std::vector<std::string>{" 1102 "}));
  EXPECT_EQ(panel->SendMessage(WM_VESK_RICHEDIT_LINK, 0, reinterpret_cast<LPARAM>(" 1102 ")), 1);
  EXPECT_TRUE(Platform::PumpUntil([&] { return ShownPanelId() == 0x10107u; }, 60000)) << std::hex << ShownPanelId();
}

}  // namespace
