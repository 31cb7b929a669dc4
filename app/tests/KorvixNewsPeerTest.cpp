// The real-time news list 12_1_2 in a frame of the program over the quote-server peer: typed by
// its quick code, filled by the news records the peer pushes (channel 43) with titles naming the
// simulated market's stocks before it opens and while it is open, the newest item's text fetched
// through the content query, a keyword typed into the search box, and the content view's "▲"
// stepping the list back one row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixDrawButton.h"
#include "CKorvixMainFrame.h"
#include "CKorvixNews.h"
#include "CKorvixNewsDetail.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "KorvixNewsListPanels.h"
#include "KorvixPagePicture.h"
#include "KorvixPeerFrameFixture.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "VeskEditControls.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class NewsPanelsInProgramWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PeerFrameFixture::SetUp());
    EnableRealTimeNews();
    VeskConfig::CGlobalSetting::Instance().SetLastTWRealNewsInfo(0, -1);
    auto& settings = VeskConfig::CUserSetting::Instance();
    settings.SetInt(1, "bIsShowDetail", "F12");
    settings.SetInt(0, "IsOrderDesc", "F12");
    settings.SetString("", "RealNews", "F12");
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableTWRealNews(FALSE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    KorvixTest::PeerFrameFixture::TearDown();
  }
  // A headline about a stock of the simulated market, with its name as the market has it.
  std::string Headline(const char* symbol, const char* words) const {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Id(symbol));
    return std::string(commodity ? commodity->GetName() : symbol) + " " + words;
  }
  // The titles of the list's rows, top to bottom.
  static std::vector<std::string> Titles(CKorvixListctrlFoNews& list) {
    std::vector<std::string> titles;
    for (int row = 0; row < static_cast<int>(list.GetNewsDQ().size()); ++row) {
      CMessageData* message = list.GetRowMessage(row);
      titles.push_back(message ? message->GetTitle() : "?");
    }
    return titles;
  }
  // Whether the content view holds the text the peer keeps for the headline.
  static bool Shows(CKorvixNewsDetail& detail, const std::string& title) {
    return std::string(detail.GetContent().GetString()).rfind(title + "：此為模擬市場的虛構內容。", 0) == 0;
  }
  static CKorvixDrawButton* ButtonOf(CWnd& parent, const char* text) {
    for (HWND child = ::GetWindow(parent.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      auto* button = dynamic_cast<CKorvixDrawButton*>(CWnd::FromHandlePermanent(child));
      if (button && button->GetTextString() == text) return button;
    }
    return nullptr;
  }
};

TEST_F(NewsPanelsInProgramWithPeer, PushedRecordsFillTheListTheNewestShowsItsTextAndTheListFollowsKeywordAndPrior) {
  const std::vector<std::string> titles = {Headline("1101", "營收創新高"), Headline("1102", "法說會釋利多"),
                                           Headline("1103", "營收衰退"), Headline("1104", "董事會通過配息")};
  ASSERT_NE(titles[0], "1101 營收創新高") << "the simulated market names its stocks";
  const auto push = [&](size_t i) {
    return Control("news-record " + std::to_string(801 + i) + " 1,9 " + titles[i]).at(0) == "ok";
  };
  // Three records reach the data library before the page opens.
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(push(i));
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::GetGroupMessageCount(3, 2, 0) == 3; }, 60000));

  ASSERT_TRUE(Type("11212"));
  auto* panel = dynamic_cast<CKorvix_12_1_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixNews& news = panel->GetNewsList();
  CKorvixListctrlFoNews& list = news.GetList();
  CKorvixNewsDetail& detail = panel->GetNewsDetail();
  // Opened straight after the start, the list fills at its timer's tick.
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetNewsDQ().size() == 3; }, 60000)) << list.GetNewsDQ().size();
  EXPECT_EQ(Titles(list), (std::vector<std::string>(titles.begin(), titles.begin() + 3))) << "rows in serial order";
  // The newest is selected (at the first display's timer) and its text, fetched from the peer, is
  // in the content view.
  EXPECT_TRUE(Platform::PumpUntil([&] { return list.GetSelectedRow() == 2; }, 60000)) << list.GetSelectedRow();
  ASSERT_TRUE(Platform::PumpUntil([&] { return detail.GetShownSerial() == 803 && !detail.GetContent().IsEmpty(); },
                                  60000))
      << detail.GetShownSerial();
  EXPECT_TRUE(Shows(detail, titles[2])) << detail.GetContent().GetString();
  EXPECT_EQ(std::string(detail.GetNewsTitle().GetString()), titles[2]);

  // A record pushed while the page is open: a fourth row, and the selection follows the newest.
  ASSERT_TRUE(push(3));
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetNewsDQ().size() == 4; }, 60000));
  EXPECT_EQ(Titles(list), titles);
  EXPECT_EQ(list.GetSelectedRow(), 3);
  EXPECT_TRUE(Platform::PumpUntil([&] { return Shows(detail, titles[3]); }, 60000)) << detail.GetContent().GetString();

  // "營收" typed into the search box leaves the two rows whose titles hold it.
  CVeskEdit* search = news.GetSearchEdit();
  ASSERT_NE(search, nullptr);
  search->SetFocus();
  for (const char* piece : {"營", "收"}) {
    CString text;
    search->GetWindowText(text);
    const std::string typed = std::string(text.GetString()) + piece;
    search->SetWindowText(typed.c_str());
    Platform::PumpUntilIdle();
  }
  EXPECT_EQ(Titles(list), (std::vector<std::string>{titles[0], titles[2]}));
  // Cleared, all rows come back and the newest is selected.
  search->SetWindowText("");
  Platform::PumpUntilIdle();
  ASSERT_EQ(Titles(list), titles);
  EXPECT_EQ(list.GetSelectedRow(), 3);

  // "▲" in the content view: the previous item is shown and the list selects its row.
  CKorvixDrawButton* prior = ButtonOf(detail, "▲");
  ASSERT_NE(prior, nullptr);
  CRect area;
  prior->GetClientRect(&area);
  prior->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.CenterPoint().x, area.CenterPoint().y));
  prior->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(area.CenterPoint().x, area.CenterPoint().y));
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.GetSelectedRow(), 2);
  ASSERT_TRUE(Platform::PumpUntil([&] { return detail.GetShownSerial() == 803; }, 60000));
  EXPECT_TRUE(Platform::PumpUntil([&] { return Shows(detail, titles[2]); }, 60000)) << detail.GetContent().GetString();
}

// The page opened before the service's start-up list has come: the list's records join the ones
// pushed since, in serial order, when it comes; the list, followed to its newest row, stays there.
TEST_F(NewsPanelsInProgramWithPeer, AStartUpListThatComesAfterThePageOpensJoinsTheList) {
  ASSERT_TRUE(Type("11212"));
  auto* panel = dynamic_cast<CKorvix_12_1_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixListctrlFoNews& list = panel->GetNewsList().GetList();
  Platform::PumpUntilIdle();
  const std::string pushed = Headline("1104", "董事會通過配息");
  ASSERT_EQ(Control("news-record 804 1,9 " + pushed).at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetNewsDQ().size() == 1; }, 60000));
  const std::vector<std::string> morning = {Headline("1101", "營收創新高"), Headline("1102", "法說會釋利多"),
                                            Headline("1103", "營收衰退")};
  ASSERT_EQ(Control("news-record-list 801,802,803 1,9 " + morning[0] + "|" + morning[1] + "|" + morning[2]).at(0),
            "ok");
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::GetGroupMessageCount(3, 2, 0) == 4; }, 60000));
  Platform::PumpUntilIdle();
  EXPECT_EQ(Titles(list), (std::vector<std::string>{morning[0], morning[1], morning[2], pushed}));
  EXPECT_EQ(list.GetSelectedRow(), 3) << "the newest row stays selected";
}

// ---- what the news page shows, judged on the frame's picture ----

double NewsWindowInk(HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  return KorvixTest::Ink(KorvixTest::WindowBandPixels(window, client));
}

class NewsPicturesInProgramWithPeer : public NewsPanelsInProgramWithPeer {
 protected:
  // The page 12_1_2 open with three headlines in its list, the newest shown.
  void OpenWithThreeHeadlines() {
    titles = {Headline("1101", "營收創新高"), Headline("1102", "法說會釋利多"), Headline("1103", "營收衰退")};
    for (size_t i = 0; i < titles.size(); ++i)
      ASSERT_EQ(Control("news-record " + std::to_string(801 + i) + " 1,9 " + titles[i]).at(0), "ok");
    ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::GetGroupMessageCount(3, 2, 0) == 3; }, 60000));
    ASSERT_TRUE(Type("11212"));
    panel = dynamic_cast<CKorvix_12_1_2_Panel*>(Shown());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetNewsList().GetList().GetNewsDQ().size() == 3; }, 60000));
    ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetNewsDetail().GetShownSerial() == 803; }, 60000));
    // Its scrolled frames show the list and the text box on a timer of their own after a layout.
    ASSERT_TRUE(Platform::PumpUntil([&] { return ListAndContentShown(); }, 60000));
    Platform::PumpUntilIdle();
  }
  // Shown, and laid out: the scrolled frames place the list and the text box on a timer after a
  // resize, and until then a picture shows them at their old size.
  bool ListAndContentShown() {
    CVeskEdit* content = panel->GetNewsDetail().GetContentEdit();
    return panel->GetNewsList().GetList().IsWindowVisible() && content && content->IsWindowVisible() &&
           KorvixTest::ScrolledFramesLaidOut(panel->GetSafeHwnd());
  }
  // The frame sized away and back, everything painted whole again.
  void RepaintByResize() {
    CRect r;
    frame->GetWindowRect(&r);
    frame->SetWindowPos(nullptr, 0, 0, r.Width() - 40, r.Height() - 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Platform::PumpUntilIdle();
    frame->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Platform::PumpUntil([&] { return ListAndContentShown(); }, 60000));
    Platform::PumpUntilIdle();
  }
  std::vector<std::string> titles;
  CKorvix_12_1_2_Panel* panel = nullptr;
};

TEST_F(NewsPicturesInProgramWithPeer, APickedHeadlinesTextShowsInTheContentBoxAtOnce) {
  OpenWithThreeHeadlines();
  CKorvixListctrlFoNews& list = panel->GetNewsList().GetList();
  CKorvixNewsDetail& detail = panel->GetNewsDetail();
  ASSERT_NE(detail.GetContentEdit(), nullptr);
  const HWND content = detail.GetContentEdit()->GetSafeHwnd();
  // The row above the newest picked with the keyboard; its text comes from the peer.
  list.SetFocus();
  Platform::SendKeyInput(VK_UP, true);
  Platform::SendKeyInput(VK_UP, false);
  ASSERT_TRUE(Platform::PumpUntil([&] { return detail.GetShownSerial() == 802 && Shows(detail, titles[1]); }, 60000))
      << detail.GetShownSerial();
  // The box paints the text as it comes, without a click or a resize (under load a moment after
  // the text is set).
  EXPECT_TRUE(Platform::PumpUntil([&] { return NewsWindowInk(content) > 0; }, 10000));
  Platform::PumpUntilIdle();
  const double picked = NewsWindowInk(content);
  RepaintByResize();
  const double repainted = NewsWindowInk(content);
  EXPECT_GE(repainted, 0.005) << "the text carries ink";
  EXPECT_TRUE(KorvixTest::InkMatches(picked, repainted)) << "ink " << picked << " after the pick, " << repainted
                                                         << " painted whole";
}

// The news list's area of the page, as the user sees it: the rows under the list's title bar.
double NewsListInk(CKorvixNews& news) {
  CWnd* listFrame = news.GetList().GetParent() ? news.GetList().GetParent()->GetParent() : nullptr;
  if (!listFrame) return 0;
  CRect area;
  listFrame->GetWindowRect(&area);
  news.ScreenToClient(&area);
  return KorvixTest::Ink(KorvixTest::WindowBandPixels(news.GetSafeHwnd(), area));
}

// The own-groups dialog opened by the list's settings button and closed by the user: once it is
// gone, the list under it shows its rows again without a click.
class NewsListAfterTheGroupsDialog : public NewsPicturesInProgramWithPeer,
                                     public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    extraPeerArgs = {"--day", "7", "--start", "12:00:00", "--speed", "60"};
    NewsPicturesInProgramWithPeer::SetUp();
  }
};

TEST_P(NewsListAfterTheGroupsDialog, TheListPaintsItsRowsOnceTheDialogCloses) {
  // More of the day's records than the list shows at once: its frame carries a vertical bar.
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::GetGroupMessageCount(3, 2, 0) >= 20; }, 60000));
  ASSERT_TRUE(Type("11212"));
  panel = dynamic_cast<CKorvix_12_1_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetNewsList().GetList().GetNewsDQ().size() >= 20; }, 60000));
  ASSERT_TRUE(Platform::PumpUntil([&] { return ListAndContentShown(); }, 60000));
  Platform::PumpUntilIdle();
  CKorvixNews& news = panel->GetNewsList();
  CWnd* settings = news.GetDlgItem(static_cast<int>(CKorvixNews::kSettingsId));
  ASSERT_NE(settings, nullptr);
  CRect button;
  settings->GetWindowRect(&button);
  const bool byOk = std::string(GetParam()) == "ok";
  bool dialogSeen = false;
  Platform::SetDialogHandler([&](HWND dialog) {
    if (dialogSeen) return;
    dialogSeen = true;
    if (byOk) {
      CRect ok;
      ::GetWindowRect(::GetDlgItem(dialog, IDOK), &ok);
      Platform::SendMouseInput(WM_LBUTTONDOWN, ok.CenterPoint());
      Platform::SendMouseInput(WM_LBUTTONUP, ok.CenterPoint());
    } else {
      Platform::SendKeyInput(VK_ESCAPE, true);
      Platform::SendKeyInput(VK_ESCAPE, false);
    }
  });
  Platform::SendMouseInput(WM_LBUTTONDOWN, button.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONUP, button.CenterPoint());
  Platform::PumpUntilIdle();
  Platform::SetDialogHandler(nullptr);
  ASSERT_TRUE(dialogSeen) << "the settings button opens the dialog";
  ASSERT_TRUE(Platform::PumpUntil([&] { return ListAndContentShown(); }, 60000));
  // The list's scrolled frame settles its layout on a timer of its own: the rows are there by
  // the time nothing more is owed.
  EXPECT_TRUE(Platform::PumpUntil([&] { return NewsListInk(news) > 0; }, 10000));
  Platform::PumpUntilIdle();
  const double closed = NewsListInk(news);
  RepaintByResize();
  const double repainted = NewsListInk(news);
  EXPECT_GE(repainted, 0.01) << "the rows carry ink";
  EXPECT_TRUE(KorvixTest::InkMatches(closed, repainted))
      << "ink " << closed << " after the dialog closed, " << repainted << " painted whole";
}

INSTANTIATE_TEST_SUITE_P(ClosedBy, NewsListAfterTheGroupsDialog, ::testing::Values("ok", "esc"));

}  // namespace

namespace {

// With the day played, the real-time news service carries the day's records from the morning on:
// the list opened at 10:00 holds the records published before the program started (the list the
// start-up query got, serials from 1) and takes the ones the day pushes while it is open.
class NewsPanelsOverTheDay : public NewsPanelsInProgramWithPeer {
 protected:
  void SetUp() override {
    extraPeerArgs = {"--day", "7", "--start", "10:00:00", "--speed", "60"};
    NewsPanelsInProgramWithPeer::SetUp();
  }
};

TEST_F(NewsPanelsOverTheDay, TheListHoldsTheDaysRecordsFromTheMorningAndGrowsAsTheDayGoes) {
  // The start-up query's answer: the morning's records reach the data library first.
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::GetGroupMessageCount(3, 2, 0) >= 10; }, 60000))
      << VeskDataLib::GetGroupMessageCount(3, 2, 0);
  ASSERT_TRUE(Type("11212"));
  auto* panel = dynamic_cast<CKorvix_12_1_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixListctrlFoNews& list = panel->GetNewsList().GetList();
  auto serialAt = [&](int row) {
    CMessageData* message = list.GetRowMessage(row);
    return message ? static_cast<int>(message->GetSerialNo()) : -1;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetNewsDQ().size() >= 10; }, 60000)) << list.GetNewsDQ().size();
  EXPECT_EQ(serialAt(0), 1) << "the morning's first record";
  const size_t before = list.GetNewsDQ().size();
  for (int row = 1; row < static_cast<int>(before); ++row) EXPECT_EQ(serialAt(row), serialAt(row - 1) + 1) << row;
  EXPECT_TRUE(Platform::PumpUntil([&] { return list.GetNewsDQ().size() > before; }, 60000)) << "a record while open";
}

}  // namespace
