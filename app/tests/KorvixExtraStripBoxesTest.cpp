// The boxes of the frame's extra-information strip: a right press over a slot offers every kind
// of box, the one picked takes the slot and is kept for the next frame; over the quote-server
// peer a headline reaches the real-time news ticker and a click on its source mark opens the news
// page at that item.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixNewsDetail.h"
#include "CKorvixOTRDisplay.h"
#include "CKorvixStockAlarmDisplay.h"
#include "CKorvixTradeBroadcastBox.h"
#include "CUserSetting.h"
#include "CVeskMultiPageNews.h"
#include "KorvixNewsDetailPanels.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixProbePanelFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixVolumePriceChartPanel.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// What the user sees of each kind: its menu text and the class of the box made for it.
struct SStripBoxRow {
  const char* text;
  std::function<bool(CWnd*)> isKind;
};
template <class Box>
std::function<bool(CWnd*)> IsA() {
  return [](CWnd* box) { return dynamic_cast<Box*>(box) != nullptr; };
}
const std::vector<SStripBoxRow>& StripBoxRows() {
  static const std::vector<SStripBoxRow> rows = {
      {"到價警示", IsA<CKorvixStockAlarmDisplay>()},   {"時報新聞", IsA<CKorvixAltENews_Real>()},
      {"財訊新聞", IsA<CKorvixAltENews_Fin>()},        {"港股新聞", IsA<CKorvixAltENews_HK>()},
      {"巨量播報", IsA<CKorvixBigTickVolDisplay>()},   {"自選股播放", IsA<CKorvixSelfStockAutoDisplay>()},
      {"回報機", IsA<CKorvixOTRDisplay>()},            {"複委託回報機", IsA<CKorvixOTRSBDisplay>()},
  };
  return rows;
}

CPoint CentreOf(CWnd& window) {
  CRect r;
  window.GetWindowRect(&r);
  return r.CenterPoint();
}

// A right press and release at a screen point, with the slot menu answered by `choose` (its items
// handed over first).
std::vector<KorvixTest::PanelMenuItem> RightPressWithMenu(CPoint at, std::function<UINT(const std::vector<KorvixTest::PanelMenuItem>&)> choose) {
  std::vector<KorvixTest::PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = KorvixTest::ReadPanelMenu(tracking.Menu());
    return choose(items);
  });
  Platform::SendMouseInput(WM_RBUTTONDOWN, at);
  Platform::SendMouseInput(WM_RBUTTONUP, at);
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  return items;
}

UINT CommandOf(const std::vector<KorvixTest::PanelMenuItem>& items, const char* text) {
  for (const auto& item : items)
    if (item.text == text) return item.id;
  return 0;
}

class ExtraStripBoxes : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    OpenFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowStrip());
  }
  void ShowStrip() {
    ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
    Platform::PumpUntilIdle();
    strip = frame->GetExtraInfo();
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->GetSlotBox(0), nullptr);
    ASSERT_NE(strip->GetSlotBox(1), nullptr);
  }
  // The next frame, with what the last one stored.
  void ReopenFrame() {
    frame->DestroyWindow();
    Platform::PumpUntilIdle();
    OpenFrame();
    ASSERT_NO_FATAL_FAILURE(ShowStrip());
  }
  CKorvixExtraInfo* strip = nullptr;
};

TEST_F(ExtraStripBoxes, ARightPressOverASlotOffersEveryBoxAndThePickTakesTheSlot) {
  const auto& rows = StripBoxRows();
  // At first: the alert display on the left, the real-time ticker on the right.
  EXPECT_TRUE(rows[0].isKind(strip->GetSlotBox(0)));
  EXPECT_TRUE(rows[1].isKind(strip->GetSlotBox(1)));

  CRect stripRect;
  strip->GetWindowRect(&stripRect);
  for (size_t kind = 2; kind < rows.size(); ++kind) {
    SCOPED_TRACE(rows[kind].text);
    const auto items = RightPressWithMenu(CentreOf(*strip->GetSlotBox(1)), [&](const auto& offered) {
      return CommandOf(offered, rows[kind].text);
    });
    ASSERT_EQ(items.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(items[i].text, rows[i].text);
      // The slot's own box is checked, the other slot's greyed.
      EXPECT_EQ((items[i].state & MF_CHECKED) != 0, i == static_cast<size_t>(kind == 2 ? 1 : kind - 1)) << i;
      EXPECT_EQ((items[i].state & MF_GRAYED) != 0, i == 0) << i;
    }
    CWnd* box = strip->GetSlotBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(rows[kind].isKind(box));
    EXPECT_TRUE(box->IsWindowVisible());
    CString text;
    box->GetWindowText(text);
    EXPECT_EQ(std::string(text.GetString()), rows[kind].text);
    // It fills the right half of the strip.
    CRect r;
    box->GetWindowRect(&r);
    EXPECT_EQ(r.right, stripRect.right);
    EXPECT_EQ(r.left, stripRect.left + stripRect.Width() / 2);
    EXPECT_NE(std::string(strip->GetKeyHelpText().GetString()).find(rows[kind].text), std::string::npos);
  }

  // The left slot takes the favourites box: the right slot's box is offered greyed and cannot be taken.
  RightPressWithMenu(CentreOf(*strip->GetSlotBox(0)),
                     [&](const auto& offered) { return CommandOf(offered, "自選股播放"); });
  EXPECT_TRUE(rows[5].isKind(strip->GetSlotBox(0)));
  EXPECT_FALSE(strip->SetSlotBoxKind(0, strip->GetSlotBoxKind(1)));
  EXPECT_TRUE(rows[5].isKind(strip->GetSlotBox(0)));
  // A dismissed menu changes nothing.
  RightPressWithMenu(CentreOf(*strip->GetSlotBox(0)), [](const auto&) { return 0u; });
  EXPECT_TRUE(rows[5].isKind(strip->GetSlotBox(0)));
}

TEST_F(ExtraStripBoxes, ThePickedBoxesComeBackInTheNextFrame) {
  ASSERT_TRUE(strip->SetSlotBoxKind(0, 4));
  ASSERT_TRUE(strip->SetSlotBoxKind(1, 6));
  ASSERT_NO_FATAL_FAILURE(ReopenFrame());
  EXPECT_TRUE(StripBoxRows()[4].isKind(strip->GetSlotBox(0)));
  EXPECT_TRUE(StripBoxRows()[6].isKind(strip->GetSlotBox(1)));
}

TEST_F(ExtraStripBoxes, AStoredPickThatIsNoBoxOrNamesTheOtherSlotsBoxFallsBackToTheDefaults) {
  struct SStoredPick {
    int left, right;               // as stored
    size_t shownLeft, shownRight;  // the rows of the boxes the next frame shows
  };
  auto& user = VeskConfig::CUserSetting::Instance();
  for (const SStoredPick& pick : {SStoredPick{99, 1, 0, 1}, SStoredPick{3, 3, 3, 1}}) {
    user.SetInt(pick.left, "LeftBox", "ExtraInfo");
    user.SetInt(pick.right, "RightBox", "ExtraInfo");
    ASSERT_NO_FATAL_FAILURE(ReopenFrame());
    EXPECT_TRUE(StripBoxRows()[pick.shownLeft].isKind(strip->GetSlotBox(0))) << pick.left << " " << pick.right;
    EXPECT_TRUE(StripBoxRows()[pick.shownRight].isKind(strip->GetSlotBox(1))) << pick.left << " " << pick.right;
  }
}

class ExtraStripNewsWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PeerFrameFixture::SetUp());
    EnableRealTimeNews();
  }
};

TEST_F(ExtraStripNewsWithPeer, AHeadlineReachesTheTickerAndAClickOnItsMarkOpensTheNewsPageAtIt) {
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  Platform::PumpUntilIdle();
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  auto* ticker = dynamic_cast<CKorvixAltENews_Real*>(strip->GetSlotBox(1));
  ASSERT_NE(ticker, nullptr);
  ASSERT_EQ(Control("news-record 901 1,9 盤中快訊一").at(0), "ok");
  ASSERT_EQ(Control("news-record 902 1,9 盤中快訊二").at(0), "ok");
  const auto rowOf = [&](int serial) -> const CVeskMultiPageNews::SPageRow* {
    for (const auto& row : ticker->GetPageRows())
      if (row.serial == serial) return &row;
    return nullptr;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return rowOf(901) != nullptr; }, 60000)) << ticker->GetPageRows().size();
  const CVeskMultiPageNews::SPageRow* row = rowOf(901);
  EXPECT_EQ(std::string(row->title.GetString()).find("盤中快訊一") != std::string::npos, true);

  // The pointer over the row's source mark, then a click there.
  CPoint mark(row->rect.left + 2, row->rect.CenterPoint().y);
  ticker->ClientToScreen(&mark);
  Platform::SendMouseInput(WM_MOUSEMOVE, mark);
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_LBUTTONDOWN, mark);
  Platform::SendMouseInput(WM_LBUTTONUP, mark);
  ASSERT_TRUE(Platform::PumpUntil([&] { return frame->GetPanePanel() == CKorvix_NewsDetail_Panel::kPanelId; }, 60000))
      << std::hex << frame->GetPanePanel();
  auto* page = dynamic_cast<CKorvix_NewsDetail_Panel*>(frame->GetPaneView());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Platform::PumpUntil([&] { return page->GetDetail().GetShownSerial() == 901; }, 60000))
      << page->GetDetail().GetShownSerial();
}

}  // namespace

namespace {

class ExtraStripBroadcastWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  ExtraStripBroadcastWithPeer() { PlayDaySeven(); }
  void TearDown() override {
    VeskConfig::CUserSetting::Instance().SetInt(0, "LeftBox", "ExtraInfo");
    KorvixTest::PeerFrameFixture::TearDown();
  }
};

// The day's big trades fill the big-volume box; a click on a row's name opens the price-volume
// chart of that row's stock (not of the stock shown before, nor of another row's).
TEST_F(ExtraStripBroadcastWithPeer, AClickOnABigTradesNameOpensThatStocksChart) {
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  Platform::PumpUntilIdle();
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->SetSlotBoxKind(0, 4));
  auto* box = dynamic_cast<CKorvixBigTickVolDisplay*>(strip->GetSlotBox(0));
  ASSERT_NE(box, nullptr);
  CKorvixAutoTurnListctrl& list = box->GetList();
  // Two rows of different stocks, so that the click must pick the right one.
  const auto filledRows = [&] {
    std::vector<int> rows;
    for (int row = 0; row < list.GetRowsPerGroup(); ++row) {
      const auto& slot = list.GetSlot(row, 0);
      if (slot.name.bFilled && slot.uCommodityID != 0xFFFFFFFFu) rows.push_back(row);
    }
    return rows;
  };
  const auto twoStocks = [&](int& first, int& second) {
    const std::vector<int> rows = filledRows();
    for (int a : rows)
      for (int b : rows)
        if (list.GetSlot(a, 0).uCommodityID != list.GetSlot(b, 0).uCommodityID) {
          first = a, second = b;
          return true;
        }
    return false;
  };
  int other = -1, clicked = -1;
  ASSERT_TRUE(Platform::PumpUntil([&] { return twoStocks(other, clicked); }, 120000)) << filledRows().size();
  // The day held still, and the waiting rows in, so the row stays where it is.
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetWaitPushInDQSize() == 0; }, 60000));
  ASSERT_TRUE(twoStocks(other, clicked));
  const UINT wanted = list.GetSlot(clicked, 0).uCommodityID;
  ASSERT_NE(VeskDataLib::QueryCommodity(wanted), nullptr);

  CRect row;
  ASSERT_TRUE(list.GetItemRect(clicked, &row, LVIR_BOUNDS));
  CPoint at(row.left + list.GetColumnWidth(0) / 2, row.CenterPoint().y);
  list.ClientToScreen(&at);
  Platform::SendMouseInput(WM_MOUSEMOVE, at);
  Platform::SendMouseInput(WM_LBUTTONDOWN, at);
  Platform::SendMouseInput(WM_LBUTTONUP, at);
  ASSERT_TRUE(Platform::PumpUntil([&] { return frame->GetPanePanel() == CKorvix_7_1_1_Panel::kPanelId; }, 60000))
      << std::hex << frame->GetPanePanel();
  auto* chart = dynamic_cast<CKorvix_7_1_1_Panel*>(frame->GetPaneView());
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(Platform::PumpUntil([&] { return chart->GetShownCommodity() == wanted; }, 60000))
      << VeskDataLib::QueryCommodity(wanted)->GetSymbol() << " wanted, shown " << chart->GetShownCommodity();
  EXPECT_NE(chart->GetShownCommodity(), list.GetSlot(other, 0).uCommodityID);
  ASSERT_FALSE(Control("day-resume").empty());
}

}  // namespace
