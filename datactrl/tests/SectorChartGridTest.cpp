// The sector chart grid: which sectors it shows and in what order, its pages of large and small
// cells, the scale floor each market shares, the subscriptions that follow its list, and the
// query line and quote-page requests between its cells and its parent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CKorvixTWTChart.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskTWTNoCtrl.h"
#include "ConfigPaths.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "SectorSettingFile.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMsgHandler.h"
#include "platform/FileSystem.h"
#include "platform/TestUi.h"

namespace {

// The sector-chart panel's place: counts the page notices and keeps the quote-page requests.
class SectorGridPanelStandIn : public DataCtrlTest::PopupHostWnd {
 public:
  SectorGridPanelStandIn() : PopupHostWnd("panel", 1000, 600) {}
  int pageNotices = 0;
  std::vector<std::string> quotePages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_CHART_NOTIFY) {
      ++pageNotices;
      return 1;
    }
    if (message == WM_VESK_GOTO_QUOTE_PAGE) {
      quotePages.emplace_back(reinterpret_cast<const char*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

std::vector<std::string> SectorGridSymbols(const std::vector<CString>& list) {
  std::vector<std::string> out;
  for (const CString& s : list) out.emplace_back(s.GetString());
  return out;
}

class SectorChartGrid : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::MakeScratchConfig(root, "sectorgrid"));
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2, &listedIndex));
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketOTCI, 2, "^OTCWEI", "^OTCWEI", "^OTCWEI", "", 2, &otcIndex));
    // 21 listed sectors of the built-in list and two over-the-counter ones.
    for (size_t i = 0; i < 21; ++i) listed.push_back(session.Add(eMarketTSEI, SectorSetting::BuiltInGridList(1)[i]));
    for (const char* symbol : {"^OTCI42", "^OTCI43"}) otc.push_back(session.Add(eMarketOTCI, symbol));
    // The loaders put every index into its market's group, the market index first.
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    listedGroup = groups->AddMarketGroup(eMarketTSEI, "TSEI", "TSEI");
    otcGroup = groups->AddMarketGroup(eMarketOTCI, "OTCI", "OTCI");
    listedGroup->Add(listedIndex->GetCommodityID());
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) listedGroup->Add((*it)->GetCommodityID());
    otcGroup->Add(otcIndex->GetCommodityID());
    for (CVeskCommodity* c : otc) otcGroup->Add(c->GetCommodityID());
    ASSERT_TRUE(panel.Make());
  }
  void TearDown() override {
    grid.reset();
    panel.DestroyWindow();
    DataCtrlTest::RemoveScratchConfig(root);
    QuoteDisplayTest::Fixture::TearDown();
  }
  void WriteSettings(const std::string& text) {
    CString path;
    VeskConfig::GetPrivateTemplateFilePath(path, "SectorSetting.ini");
    const std::string file = Platform::ResolvePath(path.GetString());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << text;
  }
  void Make() {
    grid = std::make_unique<CKorvixTWTChart>();
    ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &panel, 0xD001));
    grid->MoveWindow(0, 0, 1000, 600, TRUE);
  }
  void Snapshot(CVeskCommodity* c, LONG high, LONG low) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    record.HighPrice = high;
    record.LowPrice = low;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData);
  }
  void Reference(CVeskCommodity* c, LONG ref) {
    Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(c).RefPrice = ref;
    Arrive(c, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  size_t GridRegistrations(UINT id) {
    auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
    return handler->GetRegistrationCount(id, VeskDataGroup::eCommonPassivatePriceVolumeData) +
           handler->GetRegistrationCount(id, VeskDataGroup::eCommonPriceVolumeData);
  }

  std::filesystem::path root;
  CVeskCommodity* listedIndex = nullptr;
  CVeskCommodity* otcIndex = nullptr;
  std::vector<CVeskCommodity*> listed, otc;
  CVeskCommodityGroup* listedGroup = nullptr;
  CVeskCommodityGroup* otcGroup = nullptr;
  SectorGridPanelStandIn panel;
  std::unique_ptr<CKorvixTWTChart> grid;
};

TEST_F(SectorChartGrid, SmallCellsPageThroughTheMarketAndTheLastPageLeavesBlankCells) {
  Make();
  EXPECT_EQ(grid->GetListedSectors().size(), 21u) << "the market index never becomes a cell";
  EXPECT_EQ(grid->GetOtcSectors().size(), 2u);
  EXPECT_EQ(grid->GetSubscribedIDs().size(), 23u);
  grid->SetBigChartSize(0);
  const int noticesBefore = panel.pageNotices;
  grid->SetMarketType(eMarketTSEI);
  EXPECT_GT(panel.pageNotices, noticesBefore) << "every layout tells the panel";
  ASSERT_EQ(grid->GetCellCount(), 20u);
  EXPECT_EQ(grid->GetTotalPage(), 2);
  EXPECT_EQ(grid->GetCell(0)->GetSymbol(), "^TSENOE");
  EXPECT_EQ(grid->GetCell(19)->GetSymbol(), SectorSetting::BuiltInGridList(1)[19]);
  CRect r;
  grid->GetCell(19)->GetClientRect(&r);
  EXPECT_EQ(r.Width(), (1000 - 6) / 5);
  EXPECT_EQ(r.Height(), (600 - 6) / 4);

  EXPECT_EQ(grid->PageDown(), 1);
  EXPECT_EQ(grid->GetCell(0)->GetSymbol(), SectorSetting::BuiltInGridList(1)[20]);
  ASSERT_EQ(grid->GetCellCount(), 20u);
  for (size_t i = 1; i < 20; ++i) {
    EXPECT_TRUE(grid->GetCell(i)->GetSymbol().IsEmpty()) << i;
    grid->GetCell(i)->GetClientRect(&r);
    EXPECT_TRUE(r.IsRectEmpty()) << "cell " << i << " stays without size";
    EXPECT_EQ(grid->GetCell(i)->GetDlgCtrlID(), static_cast<int>(i));
  }
  EXPECT_EQ(grid->PageDown(), 0) << "past the last page: the first";
  EXPECT_EQ(grid->PageUp(), 1) << "before the first page: the last";
  EXPECT_EQ(grid->PageFirst(), 0);
  EXPECT_EQ(grid->PageLast(), 1);
  grid->PageFirst();
  grid->GetCell(7)->GetClientRect(&r);
  EXPECT_FALSE(r.IsRectEmpty()) << "a recreated cell is laid out with the page";
  EXPECT_EQ(grid->GetCell(7)->GetSymbol(), SectorSetting::BuiltInGridList(1)[7]);

  // Large cells: Y texts on, eight to a page; small again: off.
  grid->ShowBigChart(1, 1);
  EXPECT_EQ(grid->GetShowYGridTextFlag(), 1);
  EXPECT_EQ(grid->GetCell(0)->GetShowYGridTextFlag(), 1);
  EXPECT_EQ(grid->GetTotalPage(), 3);
  grid->ShowBigChart(0, 1);
  EXPECT_EQ(grid->GetShowYGridTextFlag(), 0);
  EXPECT_EQ(grid->GetCell(0)->GetShowYGridTextFlag(), 0);

  grid->SetMarketType(eMarketOTCI);
  EXPECT_EQ(grid->GetCellCount(), 2u);
  EXPECT_EQ(grid->GetTotalPage(), 1);
  EXPECT_EQ(grid->GetCell(1)->GetSymbol(), "^OTCI43");
}

TEST_F(SectorChartGrid, TheUsersGroupComesFirstTrimmedAndWithoutTheMarketIndex) {
  WriteSettings("[TSE]\nA=^TSEWEI, ^IDX12,, ^IDX13\n[OTC]\nB=^OTCI43,   ,^OTCI42\n[Default]\nTSE=A\nOTC=B\n");
  Make();
  const auto symbols = SectorGridSymbols(grid->GetListedSectors());
  ASSERT_EQ(symbols.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(symbols.begin(), symbols.begin() + 3),
            (std::vector<std::string>{"^IDX12", "^IDX13", SectorSetting::BuiltInGridList(1)[20]}))
      << "then the market's other sectors in the library's order";
  EXPECT_EQ(SectorGridSymbols(grid->GetOtcSectors()), (std::vector<std::string>{"^OTCI43", "^OTCI42"}))
      << "a blank token ends the group after the first";
  CString listedName, otcName;
  grid->GetGroupName(listedName, otcName);
  EXPECT_EQ(listedName, "A");
  EXPECT_EQ(otcName, "B");
}

TEST_F(SectorChartGrid, AListedSectorsRangeRaisesTheFloorOfEveryListedCellOnly) {
  Make();
  grid->SetMarketType(eMarketTSEI);
  ASSERT_EQ(grid->GetCellCount(), 8u);
  Snapshot(listed[3], 10800, 9900);
  EXPECT_EQ(grid->GetListedFloor(), 0) << "no reference yet";
  Reference(listed[3], 10000);
  Reference(listed[3], 12000);
  Snapshot(listed[3], 10800, VeskDataGroup::kNoPrice);
  EXPECT_DOUBLE_EQ(grid->GetListedFloor(), 0.08) << "the first reference stays";
  for (size_t i = 0; i < grid->GetCellCount(); ++i) EXPECT_DOUBLE_EQ(grid->GetCell(i)->GetMaxRatio(), 0.08) << i;

  Reference(otc[0], 10000);
  Snapshot(otc[0], 11500, 9000);
  EXPECT_DOUBLE_EQ(grid->GetOtcFloor(), 0.15);
  EXPECT_DOUBLE_EQ(grid->GetCell(0)->GetMaxRatio(), 0.08) << "another market's sector leaves the cells shown";

  Reference(listed[0], 20000);
  Snapshot(listed[0], 20200, 19900);
  EXPECT_DOUBLE_EQ(grid->GetListedFloor(), 0.08) << "the floor only grows";

  grid->SetMarketType(eMarketOTCI);
  EXPECT_DOUBLE_EQ(grid->GetCell(0)->GetMaxRatio(), 0.15);
  EXPECT_EQ(grid->SendMessage(WM_VESK_DATA_TRIGGER, 0x7FFF0001u, MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 1)),
            0)
      << "an unknown commodity";
}

TEST_F(SectorChartGrid, AssigningTheSectorsAgainMovesTheSubscriptionsWithTheList) {
  CVeskCommodity* leaving = session.Add(eMarketTSEI, "TSEI77");
  listedGroup->Add(leaving->GetCommodityID());
  Make();
  const UINT dropped = leaving->GetCommodityID();
  EXPECT_EQ(GridRegistrations(dropped), 2u);
  // A reload of the market's group without it, and a new sector.
  CVeskCommodity* added = session.Add(eMarketTSEI, "^TSEMI");
  listedGroup->ClearCommodityID();
  listedGroup->Add(listedIndex->GetCommodityID());
  for (CVeskCommodity* c : listed) listedGroup->Add(c->GetCommodityID());
  grid->AssignAllSectors();
  EXPECT_EQ(grid->GetListedSectors().back(), "^TSEMI");
  EXPECT_EQ(GridRegistrations(dropped), 0u) << "a sector gone from the list stops";
  EXPECT_EQ(GridRegistrations(added->GetCommodityID()), 2u) << "a new one is subscribed";
  EXPECT_EQ(GridRegistrations(listed[0]->GetCommodityID()), 2u) << "the others once, as before";

  grid->DestroyWindow();
  EXPECT_EQ(GridRegistrations(added->GetCommodityID()), 0u);
  EXPECT_EQ(GridRegistrations(listed[0]->GetCommodityID()), 0u);
}

TEST_F(SectorChartGrid, TheQueryLineReachesEveryCellAndATitleClickThePanel) {
  Make();
  grid->SetMarketType(eMarketTSEI);
  ASSERT_EQ(grid->GetCellCount(), 8u);
  grid->SendMessage(WM_VESK_QUERY_LINE, 2, 5);
  for (size_t i = 0; i < grid->GetCellCount(); ++i)
    EXPECT_EQ(grid->GetCell(i)->IsQueryActive(), i != 2 ? 1 : 0) << "cell " << i << ", the sender excepted";
  grid->SendMessage(WM_VESK_QUERY_LINE, 2, -1);
  EXPECT_FALSE(grid->GetCell(0)->IsQueryActive());

  CVeskTWTNoCtrl* cell = grid->GetCell(1);
  const CRect name = cell->GetTitleNameRect();
  ASSERT_FALSE(name.IsRectEmpty());
  cell->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y));
  EXPECT_EQ(panel.quotePages, std::vector<std::string>{SectorSetting::BuiltInGridList(1)[1]});

  grid->SwitchYValueType();
  EXPECT_EQ(grid->GetCell(0)->GetYValueType(), 1u);
  grid->SwitchYValueType();
  EXPECT_EQ(grid->GetCell(7)->GetYValueType(), 0u);
  grid->SetTickUnit(300, 1);
  EXPECT_EQ(grid->GetCell(5)->GetXPositions(), 55);
}

}  // namespace
