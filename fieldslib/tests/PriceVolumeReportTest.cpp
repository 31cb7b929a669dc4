#include <filesystem>
#include <fstream>

#include "CVeskPriceVolumeReport.h"
#include "TickReportSupport.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/Process.h"

namespace {

using TickReportTest::STick;

using PVUnderTest = TickReportTest::CellReader<CVeskPriceVolumeReport>;

class PriceVolumeReport : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    stock = session.Add(eMarketTSE, "1234", 2);
    ASSERT_TRUE(report.Create(CRect(0, 0, 500, 300), &host, 15));
    GiveFont(report);
    report.Initialize();
    report.SetVeskCommodity(stock);
    VeskDataGroup::CCommonPassivatePriceVolumeData passive;
    TickReportTest::Passive(passive, 10000, 11000, 9000, 10000);
    report.UpdateCommonPassivatePriceVolumeData(&passive, 1);
  }
  void TearDown() override {
    report.DestroyWindow();
    Fixture::TearDown();
  }
  void Feed(const std::vector<STick>& ticks, int dummy = 0) {
    auto& record = Ticks(stock);
    TickReportTest::Fill(record, ticks, dummy);
    report.UpdateCommonAskBidPriceVolume(&record, 1);
  }
  CVeskCommodity* stock = nullptr;
  PVUnderTest report;
};

TEST_F(PriceVolumeReport, PressureAndSupportPricesAndTheirNotes) {
  // Last trade 100.00 (also the open): above it 100.50 and 101.00 tie, below 99.00 and 99.50 tie.
  Feed({{9, 0, 0, 10100, 7}, {9, 0, 1, 10050, 7}, {9, 0, 2, 9900, 4}, {9, 0, 3, 9950, 4}, {9, 0, 4, 10000, 2}});
  EXPECT_EQ(report.GetPressurePrice(), 10050) << "the lower of two equal prices above";
  EXPECT_EQ(report.GetSupportPrice(), 9950) << "the higher of two equal prices below";
  EXPECT_EQ(report.Column(0), (std::vector<std::string>{"101.00", "100.50", "100.00", "99.50", "99.00"}));
  EXPECT_EQ(report.Column(4), (std::vector<std::string>{"", "壓力", "開+現", "支撐", ""}));
  EXPECT_EQ(report.Column(3), (std::vector<std::string>{"29.17%", "29.17%", "8.33%", "16.67%", "16.67%"}));
  EXPECT_EQ(report.Cell(1, 2).clrText, RGB(226, 60, 44));
  EXPECT_EQ(report.Cell(2, 2).clrText, RGB(234, 167, 29));
  EXPECT_EQ(report.Cell(3, 2).clrText, RGB(58, 186, 147));
  EXPECT_EQ(report.Cell(0, 2).clrText, RGB(48, 101, 206));
  EXPECT_EQ(report.Cell(0, 2).strText, "1.000000");
}

TEST_F(PriceVolumeReport, PlaceholdersAndZeroVolumesAddNoRowsAndAZeroTotalShowsNoShares) {
  Feed({{9, 0, 0, 9000, 50}, {9, 0, 1, 10000, 0}, {9, 0, 2, 10100, 0}}, 1);
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(report.GetRows().size(), 0u);
  // Sums past 32 bits stay whole.
  Feed({{9, 0, 0, 10000, 2000000000}, {9, 0, 1, 10000, 2000000000}, {9, 0, 2, 10000, 2000000000}});
  EXPECT_EQ(report.Column(1), (std::vector<std::string>{"6,000,000,000"}));
  // A zero mask changes nothing.
  auto& record = Ticks(stock);
  TickReportTest::Fill(record, {});
  report.UpdateCommonAskBidPriceVolume(&record, 0);
  EXPECT_EQ(report.GetRows().size(), 1u);
}

TEST_F(PriceVolumeReport, OddLotVolumesHaveASmallTailAndPlainRowsAGreyNote) {
  Feed({{9, 0, 0, 10100, 1000}, {9, 0, 1, 10050, 500}, {9, 0, 2, 9900, 800}, {9, 0, 3, 10000, 200}});
  // 101.00 is the pressure, 99.00 the support, 100.00 current; 100.50 is none of them.
  ASSERT_EQ(report.Column(0)[1], "100.50");
  EXPECT_EQ(report.Cell(1, 4).strText, "");
  EXPECT_EQ(report.Cell(1, 4).clrText, VeskTickList::PaletteColor(300));
  EXPECT_EQ(report.Cell(0, 1).nTailLength, 0) << "a board market keeps one size";
  EXPECT_EQ(report.Cell(0, 1).bTailSameSize, 1);
  CVeskCommodity* odd = session.Add(eMarketTSE_ODD, "1234O", 2);
  report.SetVeskCommodity(odd);
  Feed({{9, 0, 0, 10100, 1000}});
  const _FIELDINDIRECT volume = report.Cell(0, 1);
  EXPECT_EQ(volume.strText, "1,000");
  EXPECT_EQ(volume.nTailLength, 3);
  EXPECT_EQ(volume.bTailSameSize, 0);
}

TEST_F(PriceVolumeReport, ExportWritesBarsAndNamesTheEmptyHeader) {
  VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 5);
  Feed({{9, 0, 0, 10100, 1}, {9, 0, 1, 10000, 299}});
  const std::string path = testing::TempDir() + "vesk_pv_export.csv";
  std::filesystem::remove(path);
  CString proposed;
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    proposed = request.fileName;
    return std::vector<CString>{CString(path.c_str())};
  });
  Platform::SetDesktopOpener([](const std::string&) { return true; });
  EXPECT_TRUE(report.ExportToExcel("量價", ""));
  Platform::SetFileChooser(previous);
  Platform::SetDesktopOpener(nullptr);
  EXPECT_NE(std::string(proposed.GetString()).find("_20240305_量價.csv"), std::string::npos) << proposed.GetString();
  std::ifstream in(path, std::ios::binary);
  const std::string text = Platform::Big5ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  EXPECT_EQ(text, "成交價,成交量,量排名,百分比,註記,\n101.00,1,|,0.33%,壓力,\n100.00,299," + std::string(99, '|') +
                      ",99.67%,開+現,\n");
}

}  // namespace
