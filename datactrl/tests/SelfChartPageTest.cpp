// The favourites chart page over favourites groups of the data library: page counts and
// wrapping, the cells of a page, blank cells, the layout notice, the title click relay, the
// remembered group and page, and a remembered group that no longer exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "CGlobalSetting.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixSelfChartCtrl.h"
#include "CUserSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "services/CVeskSelfSelectRepository.h"

namespace {

class SelfChartPanel : public DataCtrlTest::PopupHostWnd {
 public:
  SelfChartPanel() : PopupHostWnd("panel", 800, 600) {}
  int layouts = 0;
  std::vector<WPARAM> clicks;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_CHART_NOTIFY) return ++layouts, 1;
    if (message == WM_KORVIX_CHART_TITLE_CLICK) return clicks.push_back(wParam), 1;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class SelfChartPage : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(0xFFFFFFFFu);
    VeskConfig::CGlobalSetting::Instance().SetLastSel9ChartPage(0);
    auto& profiles = session.Handler().marketProfiles;
    profiles[{eMarketTSE, 1}] = (9 << 16);
    profiles[{eMarketTSE, 2}] = (13 << 16) | (30 << 8);
    ASSERT_NO_FATAL_FAILURE(QuoteDisplayTest::InstallSelfSelectStore("selfchart", root, lists));
    // Groups of 0, 4, 9 and 10 listed stocks.
    int serial = 0;
    for (auto [name, count] : {std::pair<const char*, int>{"Empty", 0}, {"Four", 4}, {"Nine", 9}, {"Ten", 10}}) {
      std::vector<uint32_t> ids;
      for (int i = 0; i < count; ++i) {
        CString symbol;
        symbol.Format("%04d", 1000 + serial++);
        ids.push_back(session.Add(eMarketTSE, symbol)->GetCommodityID());
      }
      groups[name] = ids;
      ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup(name, &ids, 0), 1);
    }
    ASSERT_TRUE(panel.Make());
  }
  void TearDown() override {
    page.reset();
    panel.DestroyWindow();
    QuoteDisplayTest::RemoveSelfSelectStore(root);
    StartSettingsFixture::TearDown();
  }
  void MakePage() {
    page = std::make_unique<CKorvixSelfChartCtrl>();
    ASSERT_TRUE(page->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 602, 452), &panel, 31));
  }
  int GroupIndex(const char* name) {
    std::vector<CString> names;
    VeskDataLib::GetSimpleSelGroupList(names);
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
  UINT CellCommodity(size_t cell) { return page->GetSmallChart(cell)->GetCurCommodity(); }
  CRect CellRect(size_t cell) {
    CRect rect;
    page->GetSmallChart(cell)->GetWindowRect(&rect);
    page->ScreenToClient(&rect);
    return rect;
  }

  std::filesystem::path root;
  CVeskSelfSelectRepository* lists = nullptr;
  std::map<std::string, std::vector<uint32_t>> groups;
  SelfChartPanel panel;
  std::unique_ptr<CKorvixSelfChartCtrl> page;
};

TEST_F(SelfChartPage, AnEmptyGroupHasNoChartsNoPagesAndStillTellsThePanel) {
  MakePage();
  panel.layouts = 0;
  page->LoadCommodity(GroupIndex("Empty"));
  EXPECT_EQ(page->GetTotalPage(), 0);
  EXPECT_EQ(page->GetCurPage(), 0);
  EXPECT_EQ(page->GetChartCount(), 0u);
  EXPECT_EQ(panel.layouts, 1);
  EXPECT_EQ(page->PageLast(), 0);
  Platform::ResetRecording(page->GetSafeHwnd());
  page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto shown = Platform::GetRecording(page->GetSafeHwnd());
  ASSERT_FALSE(shown.rects.empty());
  EXPECT_EQ(shown.rects.back().color, Palette(177));
  EXPECT_EQ(shown.rects.back().rect.right, 602);
}

TEST_F(SelfChartPage, FourChartsFillTheFirstCellsEachAThirdOfTheArea) {
  MakePage();
  page->LoadCommodity(GroupIndex("Four"));
  ASSERT_EQ(page->GetChartCount(), 4u);
  EXPECT_EQ(page->GetTotalPage(), 1);
  // The area less a pixel each side is 600 x 450: cells of 200 x 150 from (1, 1).
  const CRect want[4] = {{1, 1, 201, 151}, {201, 1, 401, 151}, {401, 1, 601, 151}, {1, 151, 201, 301}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(CellRect(i), want[i]) << i;
    EXPECT_EQ(CellCommodity(i), groups["Four"][i]) << i;
  }
  EXPECT_STREQ(page->GetCurGroupName().GetString(), "Four");
}

TEST_F(SelfChartPage, TenMakeTwoPagesThatWrapBothWays) {
  MakePage();
  page->LoadCommodity(GroupIndex("Nine"));
  EXPECT_EQ(page->GetTotalPage(), 1);
  EXPECT_EQ(page->GetChartCount(), 9u);

  page->LoadCommodity(GroupIndex("Ten"));
  EXPECT_EQ(page->GetTotalPage(), 2);
  EXPECT_EQ(page->PageDown(), 1);
  // The tenth in the top-left cell, the other eight cells blank.
  EXPECT_EQ(CellCommodity(0), groups["Ten"][9]);
  EXPECT_EQ(CellRect(0), CRect(1, 1, 201, 151));
  for (size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(CellCommodity(i), CKorvixControlWnd::kNoCommodity) << i;
    EXPECT_TRUE(CellRect(i).IsRectEmpty()) << i;
  }
  EXPECT_EQ(page->PageDown(), 0) << "after the last page comes the first";
  EXPECT_EQ(CellCommodity(8), groups["Ten"][8]);
  EXPECT_EQ(page->PageUp(), 1) << "before the first page comes the last";
  EXPECT_EQ(page->PageFirst(), 0);
  EXPECT_EQ(page->PageLast(), 1);
  // A remembered page beyond a smaller group wraps to the first.
  page->LoadCommodity(GroupIndex("Four"));
  EXPECT_EQ(page->GetCurPage(), 0);
}

TEST_F(SelfChartPage, ATitleClickReachesThePanelAndTheChartUnderAPointIsFound) {
  MakePage();
  page->LoadCommodity(GroupIndex("Four"));
  page->UpdateWindow();
  Platform::PumpUntilIdle();
  CKorvixGlobalSmallChart* chart = page->GetSmallChart(1);
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const CRect title = chart->GetTitleCellRect(0);
  ASSERT_FALSE(title.IsRectEmpty());
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.left + 2, title.CenterPoint().y));
  ASSERT_EQ(panel.clicks.size(), 1u);
  EXPECT_EQ(panel.clicks[0], groups["Four"][1]);

  CRect cell;
  chart->GetWindowRect(&cell);
  EXPECT_EQ(page->GetChartCommodity(cell.CenterPoint()), groups["Four"][1]);
  CRect area;
  page->GetWindowRect(&area);
  EXPECT_EQ(page->GetChartCommodity(CPoint(area.right - 3, area.bottom - 3)), 0xFFFFFFFFu) << "no chart there";
  page->ChangeTitleInfo(0, 1);
  EXPECT_STREQ(chart->GetTitleText(0).GetString(), "1001") << "titled by the display symbol";
}

TEST_F(SelfChartPage, TheGroupAndPageAreRememberedAndAGoneGroupGivesAnEmptyName) {
  MakePage();
  page->SetGroupIdx(GroupIndex("Ten"));
  page->LoadCommodity(page->GetGroupIdx());
  page->PageDown();
  page->DestroyWindow();
  MakePage();
  EXPECT_EQ(page->GetGroupIdx(), GroupIndex("Ten"));
  EXPECT_EQ(page->GetCurPage(), 1);

  // A saved index of a group since deleted: no charts, no pages and an empty name.
  ASSERT_EQ(VeskDataLib::DeleteSimpleSelGroup("Ten", 0), 1);
  page->DestroyWindow();
  VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(5);
  MakePage();
  page->LoadCommodity(page->GetGroupIdx());
  EXPECT_EQ(page->GetGroupIdx(), 5);
  EXPECT_EQ(page->GetTotalPage(), 0);
  EXPECT_EQ(page->GetChartCount(), 0u);
  EXPECT_STREQ(page->GetCurGroupName().GetString(), "");
}

}  // namespace
