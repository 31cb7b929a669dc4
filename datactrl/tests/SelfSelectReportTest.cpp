// The divided self-select report over the data library's favourites store.
#include <gtest/gtest.h>

#include <filesystem>

#include "CGlobalSetting.h"
#include "CKorvixDivideSelfSelectReport.h"
#include "CUserSetting.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskFieldIds.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "services/CVeskSelfSelectRepository.h"

namespace {

using GroupHostWnd = DataCtrlTest::CommandHostWnd;

class DivideSelfSelectReportTest : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(0xFFFFFFFFu);
    VeskConfig::CGlobalSetting::Instance().SetLastSelSymbol("", 0);
    ASSERT_NO_FATAL_FAILURE(QuoteDisplayTest::InstallSelfSelectStore("divself", root, lists));
    for (const char* name : {"G0", "G1", "G2"}) {
      std::vector<uint32_t> ids;
      for (int i = 0; i < 2; ++i) {
        CString symbol;
        symbol.Format("%s%d", name, i);
        ids.push_back(session.Add(eMarketTSE, symbol)->GetCommodityID());
      }
      groupIds.push_back(ids);
      ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup(name, &ids, 0), 1);
    }
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(report.Create(CRect(0, 0, 600, 200), &parent, 73));
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    QuoteDisplayTest::RemoveSelfSelectStore(root);
    StartSettingsFixture::TearDown();
  }
  std::filesystem::path root;
  CVeskSelfSelectRepository* lists = nullptr;
  std::vector<std::vector<uint32_t>> groupIds;
  GroupHostWnd parent;
  CKorvixDivideSelfSelectReport report;
};

TEST_F(DivideSelfSelectReportTest, GroupStepsWrapAndEveryShowNotifies) {
  ASSERT_EQ(report.GetGroupCount(), 3);
  EXPECT_EQ(report.GetShownList(), std::vector<UINT>(groupIds[0].begin(), groupIds[0].end()));
  EXPECT_STREQ(report.GetCurGroupSymbol(), "G0");
  report.MoveToPriorGroup();
  EXPECT_EQ(report.GetCurrentGroup(), 2);
  report.MoveToNextGroup();
  EXPECT_EQ(report.GetCurrentGroup(), 0);
  report.SetDisplayGroup(2, 1);
  report.MoveToNextGroup();
  EXPECT_EQ(report.GetCurrentGroup(), 0);
  parent.codes.clear();
  report.SetDisplayGroup(1, 1);
  report.SetDisplayGroup(1, 1);
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), 1000), 2) << "also when already shown";
  report.SetDisplayGroup(7, 1);
  EXPECT_EQ(report.GetCurGroupSymbol(), nullptr);
}

TEST_F(DivideSelfSelectReportTest, StepsFollowAGroupDeletedElsewhere) {
  report.SetDisplayGroup(1, 1);
  // Another window deletes a group: the store tells every registered window.
  ASSERT_EQ(VeskDataLib::DeleteSimpleSelGroup("G2", 1), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetGroupCount(), 2);
  report.MoveToNextGroup();
  EXPECT_EQ(report.GetCurrentGroup(), 0) << "from group 1 of two groups";
}

TEST_F(DivideSelfSelectReportTest, OnlyAChangeOfTheShownGroupReloads) {
  report.SetDisplayGroup(0, 1);
  const uint32_t extra = session.Add(eMarketTSE, "EXTRA")->GetCommodityID();
  ASSERT_EQ(VeskDataLib::AppendCommodityToSimpleSelGroup("G1", extra), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetCommodityCount(), 2);
  ASSERT_EQ(VeskDataLib::AppendCommodityToSimpleSelGroup("G0", extra), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetCommodityCount(), 3);
  EXPECT_EQ(report.GetShownList().back(), extra);
}

TEST_F(DivideSelfSelectReportTest, AnImportReadsTheGroupsAgainAndShowsTheFirstWhenTheShownOneIsGone) {
  // A group past those of the file (as a stored last group can be).
  report.SetDisplayGroup(14, 1);
  // The file to import holds one group, with the commodities of G1.
  VeskDataLib::ClearAllSimpleSelGroup();
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("H0", &groupIds[1], 0), 1);
  ASSERT_EQ(VeskDataLib::SaveSimpleSelToFile(), 1);
  EXPECT_EQ(report.GetGroupCount(), 3) << "no notice yet";
  parent.codes.clear();
  Platform::ResetRecording(report.GetSafeHwnd());
  ASSERT_EQ(VeskDataLib::ImportSimpleSelGroup(1), 1);
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], CString("H0"));
  EXPECT_EQ(report.GetGroupCount(), static_cast<int>(names.size()));
  EXPECT_EQ(report.GetCurrentGroup(), 0);
  EXPECT_STREQ(report.GetCurGroupSymbol(), "H0");
  EXPECT_EQ(report.GetShownList(), std::vector<UINT>(groupIds[1].begin(), groupIds[1].end()));
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), 1000), 1);
  bool shown = false;
  for (const auto& text : Platform::GetRecording(report.GetSafeHwnd()).texts)
    if (text.text.find("G10") != std::string::npos) shown = true;
  EXPECT_TRUE(shown) << "the imported group's first commodity is drawn";
}

TEST_F(DivideSelfSelectReportTest, TheNameThenThirtyThreeQuoteColumns) {
  using namespace VeskFieldId;
  const std::vector<uint32_t> floating = {
      PriceVolume::BidPrice, PriceVolume::AskPrice, PriceVolume::TradePrice, PriceVolume::TradeVolume,
      PriceVolume::DiffPrice, PriceVolume::TickVolume, PassivatePriceVolume::RefPrice, PassivatePriceVolume::OpenPrice,
      PriceVolume::HighPrice, PriceVolume::LowPrice, PriceVolume::ChangeSign, PassivatePriceVolume::CeilingPrice,
      PassivatePriceVolume::FloorPrice, PriceVolume::AvgVolume, PriceVolume::OscillatePercent, PriceVolume::VolPercent,
      PassivatePriceVolume::PrevVolume, PriceVolume::InnerVolume, PriceVolume::OuterVolume,
      PriceVolume::InnerOuterPercent, PriceVolume::AvgPrice, PriceVolume::DiffPercent, PriceVolume::TradeValue,
      PriceVolume::BidVolume, PriceVolume::AskVolume, OddLot::OLSPostMarketVolume, PriceVolume::TurnOver,
      Ungrouped::Capital, PriceVolume::TradeTime, Ungrouped::Currency, Ungrouped::OfferPrice, Ungrouped::EasyID,
      Ungrouped::StockSymbol};
  ASSERT_EQ(report.GetFixedColumn().size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(report.GetFixedColumn()[0]), Ungrouped::StockName);
  std::vector<uint32_t> shown;
  for (auto field : report.GetFloatColumn()) shown.push_back(static_cast<uint32_t>(field));
  EXPECT_EQ(shown, floating);
}

TEST_F(DivideSelfSelectReportTest, TheLastGroupAndCommodityComeBackInTheNextSession) {
  report.SetDisplayGroup(2, 1);
  report.DestroyWindow();
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  EXPECT_EQ(global.GetLastSelSymbol(), CString("G20")) << "the current row's commodity is kept";
  global.SetLastSelGroup(2);
  CKorvixDivideSelfSelectReport next;
  ASSERT_TRUE(next.Create(CRect(0, 0, 600, 200), &parent, 74));
  EXPECT_EQ(next.GetCurrentGroup(), 2);
  EXPECT_EQ(next.GetShownList(), std::vector<UINT>(groupIds[2].begin(), groupIds[2].end()));
  EXPECT_EQ(global.GetLastSelGroup(), 2u);
  next.DestroyWindow();
}

TEST_F(DivideSelfSelectReportTest, ADamagedStoreIsAnsweredByItsMessage) {
  std::vector<Platform::FileDialogRequest> asked;
  auto chooser = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    asked.push_back(request);
    return std::vector<CString>{};
  });
  struct SCase {
    WPARAM kind;
    const char* text;
  };
  const SCase cases[] = {{2, "自選股設定發生異常，且修復失敗，請選擇欲匯入之自選股設定。\n"},
                         {3, "自選股設定發生異常，系統自動執行上次設定。\n"},
                         {4, "自選股設定發生異常，且執行上次設定失敗，系統已進行修復。\n"},
                         {5, nullptr}};
  for (const SCase& c : cases) {
    Platform::ClearMessageBoxLog();
    asked.clear();
    EXPECT_EQ(report.SendMessage(WM_VESK_SELF_SELECT_CHANGED, c.kind, 0), 1);
    const auto boxes = Platform::MessageBoxLog();
    if (!c.text) {
      EXPECT_TRUE(boxes.empty()) << c.kind;
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << c.kind;
    EXPECT_EQ(boxes[0].text, CString(c.text)) << c.kind;
    EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_OK)) << c.kind;
    EXPECT_EQ(asked.size(), c.kind == 2 ? 1u : 0u) << "only the failed repair asks for a file to import";
  }
  Platform::SetFileChooser(chooser);
}

}  // namespace
