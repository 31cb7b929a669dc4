// The warrant list: its field-set file, rows, captions and hand-offs.
#include <gtest/gtest.h>

#include <filesystem>

#include "CVeskCommodity.h"
#include "CVeskWTReport.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "HeaderCaption.h"
#include "HeaderWidthNotify.h"
#include "ItemNotice.h"
#include "TestSupport.h"
#include "VeskDataLibLog.h"
#include "VeskReportMessages.h"
#include "platform/TestUi.h"

namespace {

class WTParentWnd : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "wt", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr); }
  std::vector<unsigned> activated;
  int scrollRedraws = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_CHANGE_COMMODITY_ID) activated.push_back(static_cast<unsigned>(wParam));
    if (message == WM_VESK_SKINSCROLLBAR_REDRAW) ++scrollRedraws;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class WTReportFixture : public VeskTest::ConfigFolderTest {
 protected:
  void SetUp() override {
    ConfigFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseConfigFolder("W1"));
    ASSERT_NO_FATAL_FAILURE(PrivateFile("F7WFieldUserSet.ini", fieldFile));
    logFile = PathIn("MDLib.log");
    VeskDataLib::SetMDLibLogPath(logFile.c_str());
    VeskDataLib::EnableMDLibLog(1);
    ASSERT_EQ(VeskDataLib::StartMDLibLog(), 1);
    session.Start();
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(report.Create(CRect(0, 0, 560, 300), &parent, 5));
  }
  void TearDown() override {
    report.DestroyWindow();
    parent.DestroyWindow();
    VeskDataLib::StopMDLibLog();
    VeskDataLib::EnableMDLibLog(0);
    session.Stop();
    ConfigFolderTest::TearDown();
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> out;
    for (int i = 0; i < report.GetVeskHeader().GetItemCount(); ++i) {
      out.push_back(HeaderCaption(report.GetVeskHeader(), i));
    }
    return out;
  }
  CDataLibSession session;
  WTParentWnd parent;
  CVeskWTReport report;
  std::string fieldFile, logFile;
};

constexpr uint32_t kWTSymbol = 0x2FFFF, kWTTrade = 0x20000, kWTBid = 0x140000, kWTAsk = 0x150000, kWTDays = 0x9FFFF;

TEST_F(WTReportFixture, FieldFileGivesTheNameAndTheFirstFiveKnownKeys) {
  VeskTest::WriteFile(fieldFile,
                      "[SECTION]\nFIELDKEY=UnGroupDataType.StockSymbol;CommonPriceVolumeData.TradePrice;Bogus.Key;"
                      "CommonPriceVolumeData.BidPrice;CommonPriceVolumeData.AskPrice;UnGroupDataType.DayRemain;"
                      "CommonPriceVolumeData.TradeVolume;\n");
  report.Initialize();
  EXPECT_EQ(report.GetColumnFields(), (std::vector<uint32_t>{0xFFFF, kWTSymbol, kWTTrade, kWTBid, kWTAsk, kWTDays}));
  EXPECT_EQ(report.GetVeskHeader().GetItemCount(), 6);
  const auto captions = Captions();
  EXPECT_EQ(captions[1], "代號");
  EXPECT_EQ(captions[2], "成交價");

  // An empty value, or one of unknown keys only, leaves the name alone.
  for (const char* value : {"", "Bogus.One;Nothing.Two;"}) {
    VeskTest::WriteFile(fieldFile, std::string("[SECTION]\nFIELDKEY=") + value + "\n");
    report.SendMessage(WM_VESK_F7W_FIELD_CHANGED, 0, 0);
    EXPECT_EQ(report.GetColumnFields(), (std::vector<uint32_t>{0xFFFF})) << value;
    EXPECT_EQ(report.GetVeskHeader().GetItemCount(), 1);
  }
  // Without the key: the six defaults with the field objects' captions.
  VeskTest::WriteFile(fieldFile, "[SECTION]\nOTHER=1\n");
  report.SendMessage(WM_VESK_F7W_FIELD_CHANGED, 0, 0);
  EXPECT_EQ(report.GetColumnFields(), (std::vector<uint32_t>{0xFFFF, kWTSymbol, kWTBid, kWTAsk, kWTTrade, kWTDays}));
  EXPECT_EQ(Captions()[5], "剩餘天");
}

TEST_F(WTReportFixture, MissingFileGivesTheDefaultsAndTheLogLine) {
  report.Initialize();
  EXPECT_EQ(report.GetColumnFields(), (std::vector<uint32_t>{0xFFFF, kWTSymbol, kWTBid, kWTAsk, kWTTrade, kWTDays}));
  report.SendMessage(WM_VESK_F7W_FIELD_CHANGED, 0, 0);
  EXPECT_EQ(report.GetColumnFields().size(), 6u);
  EXPECT_EQ(Captions()[0], "名稱");
  VeskDataLib::StopMDLibLog();
  const std::string log = VeskTest::ReadFile(logFile);
  EXPECT_NE(log.find("無法套用F7權證欄位設定！重新套用預設欄位。"), std::string::npos) << log;
}

TEST_F(WTReportFixture, RowsCaptionsUpdatesAndActivation) {
  report.Initialize();
  std::vector<unsigned> ids;
  for (int i = 0; i < 12; ++i) {
    CVeskCommodity* c = session.Add(eMarketTSE, ("0300" + std::to_string(10 + i)).c_str());
    if (i == 0) c->SetProperty(eCPDayRemain, LONG(30));
    ids.push_back(c->GetCommodityID());
  }
  ids.insert(ids.begin() + 3, 0x7777u);  // unknown: no row
  report.SetCommodityList(ids);
  ASSERT_EQ(report.GetRows().size(), 12u);
  EXPECT_EQ(report.GetItemCount(), 12);
  EXPECT_EQ(Captions()[0], "名稱 (12)");
  EXPECT_EQ(report.GetRows()[0].dayRemainText, CString("30"));
  EXPECT_TRUE(report.GetRows()[1].dayRemainText.IsEmpty());
  EXPECT_GE(parent.scrollRedraws, 1);
  report.Clear();
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(Captions()[0], "名稱 (12)");
  report.SetCommodityList({});
  EXPECT_EQ(Captions()[0], "名稱");

  report.SetCommodityList({ids[0], ids[1]});
  VeskDataGroup::CCommonPriceVolumeData record;
  record.BidPrice = 150;
  record.AskPrice = 155;
  record.TradePrice = 152;
  report.UpdateCommonPriceVolumeData(&record, 0, 0x9999u);
  EXPECT_EQ(report.GetRows()[1].tradePrice, static_cast<long>(VeskDataGroup::kNoPrice));
  report.UpdateCommonPriceVolumeData(&record, 0, ids[1]);
  EXPECT_EQ(report.GetRows()[1].tradePrice, 152);
  EXPECT_EQ(report.GetRows()[1].askPrice, 155);

  NMITEMACTIVATE activate = ItemNotice(report.GetSafeHwnd(), 5, LVN_ITEMACTIVATE, 1, 0);
  parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&activate));
  activate.iItem = 2;  // past the rows
  parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&activate));
  EXPECT_EQ(parent.activated, (std::vector<unsigned>{ids[1]}));

  // A divider dragged to five and a bit characters stores five.
  const int unit = report.GetCurFontWidth() < 1 ? 2 : report.GetCurFontWidth();
  SendHeaderWidth(report, HDN_ITEMCHANGEDA, 2, 5 * unit + unit / 2);
  EXPECT_EQ(report.GetColumnChars(2), 5);
}

}  // namespace
