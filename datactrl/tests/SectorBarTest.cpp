// The sector bars: groups from the user's file or built in, change and share values, and the bar
// click reaching the host under a message of its own.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "CKorvixSectorBar.h"
#include "ConfigPaths.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/TestUi.h"

namespace {

// Keeps the symbol of every bar click and counts every other message it is sent from the bars.
class SectorBarHost : public DataCtrlTest::PopupHostWnd {
 public:
  SectorBarHost() : PopupHostWnd("sectors", 800, 400) {}
  std::vector<std::string> clicked;
  std::vector<UINT> ids;
  int mouseMoves = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_SECTOR_BAR_CLICKED) {
      clicked.emplace_back(reinterpret_cast<const char*>(lParam));
      ids.push_back(static_cast<UINT>(wParam));
      return 1;
    }
    if (message == WM_MOUSEMOVE) ++mouseMoves;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class SectorBar : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::MakeScratchConfig(root, "sectorbar"));
    CVeskCommodity* commodity = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2, &commodity));
    index = commodity;
    for (const char* symbol : {"^IDX11", "^IDX12", "^IDX13"}) sectors.push_back(session.Add(eMarketTSEI, symbol));
    ASSERT_TRUE(sectorHost.Make());
  }
  void TearDown() override {
    bars.reset();
    sectorHost.DestroyWindow();
    DataCtrlTest::RemoveScratchConfig(root);
    QuoteDisplayTest::Fixture::TearDown();
  }
  std::string SettingFile() {
    CString path;
    VeskConfig::GetPrivateTemplateFilePath(path, "SectorSetting.ini");
    return Platform::ResolvePath(path.GetString());
  }
  // The user's listed group G of the three sectors, shown by default.
  void WriteGroupOfThree() {
    std::filesystem::create_directories(std::filesystem::path(SettingFile()).parent_path());
    std::ofstream(SettingFile()) << "[TSE]\nG=^IDX11,^IDX12,^IDX13\n[Default]\nTSE=G\n";
  }
  // Group G's three sectors (status, volume, change percent, value each) and the market's totals,
  // shown as change bars.
  void ShowGroupOfThree(const std::array<std::array<int64_t, 4>, 3>& rows, int64_t marketVolume, int64_t marketValue) {
    WriteGroupOfThree();
    for (size_t i = 0; i < rows.size(); ++i)
      Snapshot(sectors[i], static_cast<int>(rows[i][0]), rows[i][1], static_cast<int32_t>(rows[i][2]), rows[i][3]);
    Snapshot(index, 2, marketVolume, 0, marketValue);
    Make();
    bars->OnMarketSelected(eMarketTSEI, 0);
  }
  void Make() {
    bars = std::make_unique<CKorvixSectorBar>();
    ASSERT_TRUE(bars->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &sectorHost, 0xD002));
  }
  void Snapshot(CVeskCommodity* c, int status, int64_t volume, int32_t percent, int64_t value) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    record.PriceStatus = status;
    record.TradeVolume = volume;
    record.DiffPercent = percent;
    record.TradeValue = value;
  }
  std::filesystem::path root;
  CVeskCommodity* index = nullptr;
  std::vector<CVeskCommodity*> sectors;
  SectorBarHost sectorHost;
  std::unique_ptr<CKorvixSectorBar> bars;
};

TEST_F(SectorBar, BuiltInGroupKeepsKnownSymbolsAndAnotherMarketOnlyChangesTheMode) {
  Make();
  CString listed, otc;
  bars->GetGroupName(listed, otc);
  EXPECT_EQ(listed, "群組1");
  bars->OnMarketSelected(eMarketTSEI, 0);
  std::vector<std::string> symbols;
  for (const CString& s : bars->GetSymbols()) symbols.emplace_back(s.GetString());
  EXPECT_EQ(symbols, (std::vector<std::string>{"^TSEWEI", "^IDX11", "^IDX12", "^IDX13"}));
  bars->OnMarketSelected(static_cast<EMarketType>(3), 1);
  EXPECT_EQ(bars->GetMode(), 1);
  EXPECT_EQ(bars->GetMarketIndexID(), 1u) << "the market stays";
}

TEST_F(SectorBar, ChangeRangeIsSymmetricAndSharesFollowTheMarket) {
  ShowGroupOfThree({{{2, 100, 120, 1000}, {4, 300, 300, 2000}, {2, 50, 80, 500}}}, 0, 10000);
  const auto& change = bars->GetChangeData();
  EXPECT_EQ(change.vecLevels, (std::vector<LONG>{120, -300, 80}));
  EXPECT_EQ(change.lMax, 300);
  EXPECT_EQ(change.lMin, -300);

  bars->OnMarketSelected(eMarketTSEI, 1);
  ASSERT_EQ(bars->GetShareRows().size(), 3u);
  for (const auto& row : bars->GetShareRows()) EXPECT_EQ(row.lValue[0], 0) << "no market volume";
  EXPECT_EQ(bars->GetShareRows()[1].lValue[1], 2000);
  EXPECT_EQ(bars->GetShareMaximum(), 2000);
  Snapshot(sectors[1], 4, 300, 300, 4001);
  bars->UpdateChart();
  EXPECT_EQ(bars->GetShareMaximum(), 6000);

  // A missing sector record keeps the previous change values.
  bars->OnMarketSelected(eMarketTSEI, 0);
  sectors[2]->DestroyData(VeskDataGroup::eCommonPriceVolumeData);
  Snapshot(sectors[0], 2, 100, 999, 1000);
  bars->UpdateChart();
  EXPECT_EQ(bars->GetChangeData().vecLevels, (std::vector<LONG>{120, -300, 80}));
}

// The change bars write each change with two decimals at the zero line, a fall as "- ", no change
// as "-"; the share bars write the value share above each pair, each over its own sector.
TEST_F(SectorBar, TheValuesStandAtTheZeroLineAndAboveThePairs) {
  ShowGroupOfThree({{{2, 100, 120, 1000}, {4, 300, 300, 2500}, {3, 50, 0, 500}}}, 1000, 10000);
  auto painted = [this] {
    Platform::ResetRecording(bars->GetSafeHwnd());
    bars->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(bars->GetSafeHwnd());
  };
  const std::vector<CRect> rects = bars->HitRects();
  ASSERT_EQ(rects.size(), 4u);
  Platform::Recording drawn = painted();
  const char* const changes[3] = {"1.20", "- 3.00", "-"};
  for (int i = 0; i < 3; ++i) {
    const Platform::RecordedText* text = drawn.FindText(changes[i]);
    ASSERT_NE(text, nullptr) << changes[i];
    const int centre = (text->bounds.left + text->bounds.right) / 2;
    EXPECT_GE(centre, rects[static_cast<size_t>(i) + 1].left) << changes[i];
    EXPECT_LE(centre, rects[static_cast<size_t>(i) + 1].right) << changes[i];
  }
  bars->OnMarketSelected(eMarketTSEI, 1);
  drawn = painted();
  EXPECT_NE(drawn.FindText("10.00"), nullptr) << "the first sector's value share";
  EXPECT_NE(drawn.FindText("25.00"), nullptr);
  EXPECT_NE(drawn.FindText("5.00"), nullptr);
}

TEST_F(SectorBar, ABarClickSendsItsSymbolAndAMouseMoveIsNoSymbol) {
  WriteGroupOfThree();
  Make();
  bars->OnMarketSelected(eMarketTSEI, 0);
  const std::vector<CRect> rects = bars->HitRects();
  ASSERT_EQ(rects.size(), 4u);

  // A real mouse move over the host and over the bars: nothing is read as a symbol.
  sectorHost.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  bars->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rects[2].CenterPoint().x, rects[2].CenterPoint().y));
  EXPECT_TRUE(sectorHost.clicked.empty());

  bars->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rects[2].CenterPoint().x, rects[2].CenterPoint().y));
  EXPECT_EQ(sectorHost.clicked, std::vector<std::string>{"^IDX12"});
  EXPECT_EQ(sectorHost.ids, std::vector<UINT>{0xD002u});
  bars->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_EQ(sectorHost.clicked.size(), 1u) << "outside the chart area";
}

TEST_F(SectorBar, TheTipOffersTheQuotePageOverTheBarsOnly) {
  WriteGroupOfThree();
  Make();
  bars->OnMarketSelected(eMarketTSEI, 1);
  CToolTipCtrl& tip = bars->GetToolTip();
  ASSERT_TRUE(::IsWindow(tip.GetSafeHwnd()));
  EXPECT_EQ(tip.GetToolCount(), 1);
  CString text;
  tip.GetText(text, bars.get());
  EXPECT_EQ(text, "前往報價頁面");
  const std::vector<CRect> rects = bars->HitRects();
  ASSERT_EQ(rects.size(), 4u);
  const CPoint bar = rects[1].CenterPoint();

  // Over a bar the tip shows after its delay; outside the chart area it goes.
  bars->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar.x, bar.y));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_TRUE(tip.IsWindowVisible());
  bars->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_FALSE(tip.IsWindowVisible());
  bars->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar.x, bar.y));
  Platform::PumpUntilIdle();
  // A click puts it away for good.
  bars->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  Platform::PumpUntilIdle();
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_FALSE(bars->EnableToolTips(FALSE)) << "tool tips were disabled by the click";
  EXPECT_EQ(sectorHost.clicked, std::vector<std::string>{"^IDX11"});
}

TEST_F(SectorBar, SavingWritesTheGroupsIntoANewFolder) {
  Make();
  ASSERT_FALSE(std::filesystem::exists(SettingFile()));
  EXPECT_TRUE(bars->SaveUserSetting());
  std::ifstream in(SettingFile());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("群組1=^TSEWEI,^IDX11,^IDX12,^IDX13"), std::string::npos) << text;
  EXPECT_NE(text.find("[Default]"), std::string::npos);
}

}  // namespace
