// The field-set quote boxes, their field files and the composite detail that picks one by market.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixCompositeDetail.h"
#include "CKorvixF7StockDisplay.h"
#include "ConfigPaths.h"
#include "QuoteDisplayTestSupport.h"
#include "TestSupport.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"

namespace {

using Field = CKorvixF7StockDisplay::enumFieldType;

constexpr Field kBid = 0x140000, kAsk = 0x150000, kTrade = 0x20000, kHigh = 0x60000;

class FieldSetDisplay : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    std::filesystem::create_directories(folders.PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(folders.PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("F7"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, folders.PathIn("user").c_str(),
                                                 TRUE));
    CString path;
    ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(path, "F7FieldDefault.ini"));
    defaultFile = path.GetString();
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(path, "F7FieldUserSet.ini"));
    userFile = path.GetString();
    std::filesystem::create_directories(std::filesystem::path(userFile).parent_path());
    stock = session.Add(eMarketTSE, "2330");
  }
  void TearDown() override {
    made.clear();
    QuoteDisplayTest::Fixture::TearDown();
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  static void SetInitFieldsAgain(CKorvixF7StockDisplay& display) { display.SendMessage(WM_VESK_F7_FIELD_CHANGED); }
  template <class Display>
  Display& Make() {
    auto display = std::make_unique<Display>();
    Display& out = *display;
    EXPECT_TRUE(out.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 80), &host, 50));
    made.push_back(std::move(display));
    return out;
  }
  static std::string Keys(const std::vector<const char*>& keys, bool closed = true) {
    std::string out;
    for (size_t i = 0; i < keys.size(); ++i) out += std::string(keys[i]) + (closed || i + 1 < keys.size() ? ";" : "");
    return out;
  }
  static std::vector<Field> Ids(const std::vector<const char*>& keys) {
    std::vector<Field> out;
    for (const char* key : keys) {
      Field f = 0;
      CVeskFieldsClass::KeyToIndex(key, f);
      out.push_back(f);
    }
    return out;
  }

  struct Folders : VeskTest::TempDirTest {
    void TestBody() override {}
    using TempDirTest::PathIn;
    using TempDirTest::SetUp;
    using TempDirTest::TearDown;
  };
  struct ScopedFolders : Folders {
    ScopedFolders() { SetUp(); }
    ~ScopedFolders() override { TearDown(); }
  } folders;
  std::string defaultFile, userFile;
  CVeskCommodity* stock = nullptr;
  std::vector<std::unique_ptr<CKorvixF7StockDisplay>> made;
};

const std::vector<const char*> kTwelve = {
    "CommonPriceVolumeData.TradePrice",  "CommonPriceVolumeData.HighPrice",   "CommonPriceVolumeData.LowPrice",
    "CommonPriceVolumeData.BidPrice",    "CommonPriceVolumeData.AskPrice",    "CommonPriceVolumeData.TradeVolume",
    "CommonPriceVolumeData.DiffPrice",   "CommonPriceVolumeData.DiffPercent", "CommonPriceVolumeData.TickVolume",
    "CommonPriceVolumeData.AvgPrice",    "CommonPriceVolumeData.TradeValue",  "CommonPriceVolumeData.BidVolume"};

TEST_F(FieldSetDisplay, ElevenValidKeysGiveTheBuiltInListTwelveGiveExactlyThose) {
  const std::vector<const char*> eleven(kTwelve.begin(), kTwelve.begin() + 11);
  Write(defaultFile, "[REG]\nFIELDCNT=12\nFIELDKEY=" + Keys(eleven) + "\n");
  auto& withEleven = Make<CVeskStockREGDisplay>();
  EXPECT_EQ(withEleven.GetSection(), "REG");
  EXPECT_EQ(withEleven.GetFieldList(), withEleven.GetBuiltInList());
  EXPECT_EQ(withEleven.GetFieldList().size(), 12u);

  Write(defaultFile, "[REG]\nFIELDCNT=12\nFIELDKEY=" + Keys(kTwelve) + "\n");
  auto& withTwelve = Make<CVeskStockREGDisplay>();
  EXPECT_EQ(withTwelve.GetFieldList(), Ids(kTwelve));
  // Row 1 holds the first six, row 3 the next six.
  int row = -1, column = -1;
  ASSERT_TRUE(withTwelve.GetGrid().GetFieldClassPos(kBid, row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 3);
  CString caption;
  withTwelve.GetGrid().GetString(0, 3, caption);
  EXPECT_FALSE(caption.IsEmpty());

  // The user file's list wins; a user file without the section leaves the default's in force.
  Write(userFile, "[INDEX]\nFIELDKEY=CommonPriceVolumeData.TradePrice;\n");
  EXPECT_EQ(Make<CVeskStockREGDisplay>().GetFieldList(), Ids(kTwelve));
  std::vector<const char*> reversed(kTwelve.rbegin(), kTwelve.rend());
  Write(userFile, "[REG]\nFIELDKEY=" + Keys(reversed) + "\n");
  EXPECT_EQ(Make<CVeskStockREGDisplay>().GetFieldList(), Ids(reversed));
}

TEST_F(FieldSetDisplay, AValueWithoutItsClosingSeparatorKeepsOnlyTheClosedKeys) {
  auto& display = Make<CVeskStockINDEXDisplay>();
  Write(userFile, "[INDEX]\nFIELDKEY=CommonPriceVolumeData.TradePrice;CommonPriceVolumeData.HighPrice\n");
  EXPECT_EQ(display.LoadUserSetFromFile(), 1);
  EXPECT_EQ(display.GetFieldList(), std::vector<Field>{kTrade});
  // Unknown keys are skipped; a missing file changes nothing.
  Write(userFile, "[INDEX]\nFIELDKEY=Nothing.Here;CommonPriceVolumeData.HighPrice;\n");
  display.LoadUserSetFromFile();
  EXPECT_EQ(display.GetFieldList(), std::vector<Field>{kHigh});
  std::filesystem::remove(userFile);
  EXPECT_EQ(display.LoadUserSetFromFile(), 1);
  EXPECT_EQ(display.GetFieldList(), std::vector<Field>{kHigh});
  // Too short for the set: the broadcast lays out the built-in list.
  display.SendMessage(WM_VESK_F7_FIELD_CHANGED);
  EXPECT_EQ(display.GetFieldList(), display.GetBuiltInList());
}

TEST_F(FieldSetDisplay, AKeyListedTwiceHasTwoCaptionsAndOneValue) {
  std::vector<const char*> keys = {"CommonPriceVolumeData.TradePrice", "CommonPriceVolumeData.TradePrice",
                                   "CommonPriceVolumeData.HighPrice",  "CommonPriceVolumeData.LowPrice",
                                   "CommonPriceVolumeData.DiffPrice",  "CommonPriceVolumeData.TradeVolume",
                                   "CommonPriceVolumeData.BidPrice",   "CommonPriceVolumeData.AskPrice"};
  Write(userFile, "[INT]\nFIELDKEY=" + Keys(keys) + "\n");
  auto& display = Make<CVeskStockINTDisplay>();
  CString first, second;
  display.GetGrid().GetString(0, 0, first);
  display.GetGrid().GetString(0, 1, second);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_EQ(first, second);
  int row = -1, column = -1;
  ASSERT_TRUE(display.GetGrid().GetFieldClassPos(kTrade, row, column));
  EXPECT_EQ(column, 0) << "the value only at its first place";

  // Values are drawn once subscribed.
  auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(stock);
  EXPECT_TRUE(display.SetCommodityID(stock->GetCommodityID()));
  record.TradePrice = 12345;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_NE(Platform::GetRecording(display.GetSafeHwnd()).FindText("123.45"), nullptr);
}

TEST_F(FieldSetDisplay, TheSameCommodityAgainKeepsItsSubscriptionUnlessReRegistrationIsOn) {
  auto& display = Make<CVeskStockDisplay>();
  EXPECT_FALSE(display.SetCommodityID(CKorvixControlWnd::kNoCommodity));
  EXPECT_TRUE(display.SetCommodityID(stock->GetCommodityID()));
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                     VeskDataGroup::eOddLotSpecialLotData, VeskDataGroup::eCommodityWarningData})
    EXPECT_EQ(Registrations(stock, group), 1u) << group;
  EXPECT_FALSE(display.SetCommodityID(stock->GetCommodityID()));
  VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(TRUE);
  EXPECT_TRUE(display.SetCommodityID(stock->GetCommodityID()));
  VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(FALSE);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);
  display.DestroyWindow();
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(FieldSetDisplay, AnInstantPriceTrendMarksTheBidUntilTheNextBidOrAskPrice) {
  auto& display = Make<CVeskStockDisplay>();
  display.SetCommodityID(stock->GetCommodityID());
  const UINT id = stock->GetCommodityID();
  auto& warning = Data<VeskDataGroup::CCommodityWarningData>(stock);
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(stock);
  const uint32_t trendColumn = 1u << 3, bidColumn = 1u << 20, tradeColumn = 1u << 2;
  warning.InstantPriceTrend = 1;
  Arrive(stock, VeskDataGroup::eCommodityWarningData, trendColumn);
  EXPECT_EQ(display.GetTrend(id), 1);
  // Without a bid price the cell shows only its sign: kind 2 points down.
  const auto* sign = Platform::GetRecording(display.GetSafeHwnd()).FindText("↓");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->color, Palette(8));

  warning.InstantPriceTrend = 2;
  Arrive(stock, VeskDataGroup::eCommodityWarningData, trendColumn);
  EXPECT_EQ(display.GetTrend(id), 1) << "a later trend is not taken while the entry lives";
  quote.TradePrice = 10000;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, tradeColumn);
  EXPECT_EQ(display.GetTrend(id), 1) << "only a bid or ask price ends it";
  quote.BidPrice = 9990;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, bidColumn);
  EXPECT_EQ(display.GetTrend(id), 0);
  Arrive(stock, VeskDataGroup::eCommodityWarningData, trendColumn);
  EXPECT_EQ(display.GetTrend(id), 2);
  warning.InstantPriceTrend = 0;
  Arrive(stock, VeskDataGroup::eCommodityWarningData, trendColumn);
  EXPECT_EQ(display.GetTrend(id), 0);
}

TEST_F(FieldSetDisplay, CaptionsStandOnGreyAndAColourChangeTakesTheGridLinesOnly) {
  auto& display = Make<CVeskStockDisplay>();
  display.SetCommodityID(stock->GetCommodityID());
  CVeskFieldDisplay& grid = display.GetGrid();
  for (unsigned long row : {0ul, 2ul}) {
    EXPECT_EQ(grid.GetFieldTextColor(row, 0), Palette(298)) << row;
    EXPECT_EQ(grid.GetFieldBkColor(row, 0), Palette(336)) << row;
  }
  const COLORREF layout4 = VeskTickList::LayoutColor(4), layout6 = VeskTickList::LayoutColor(6);
  ASSERT_NE(layout4, layout6);
  EXPECT_EQ(grid.GetGridLineColor(), layout4);
  display.SendMessage(WM_KORVIX_COLOR_CHANGED);
  EXPECT_EQ(grid.GetGridLineColor(), layout6);
  SetInitFieldsAgain(display);
  EXPECT_EQ(grid.GetGridLineColor(), layout4) << "the next field change lays the set out again";

  // A trade reaches the trade price's cell at once.
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(stock);
  quote.TradePrice = 12345;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_NE(Platform::GetRecording(display.GetSafeHwnd()).FindText("123.45"), nullptr);
}

TEST_F(FieldSetDisplay, TheShippedDefaultFileHoldsTheBuiltInListOfEverySet) {
  const std::string shipped = VeskTest::SourceDir() + "/resources/etc/F7FieldDefault.ini";
  ASSERT_TRUE(std::filesystem::exists(shipped));
  std::filesystem::copy_file(shipped, defaultFile);
  auto& stockBox = Make<CVeskStockDisplay>();
  EXPECT_EQ(stockBox.GetSection(), "DEFAULT");
  EXPECT_EQ(stockBox.GetFieldList(), stockBox.GetBuiltInList());
  EXPECT_EQ(stockBox.GetFieldList().size(), 12u);
  CKorvixF7StockDisplay* sets[] = {&Make<CVeskStockINDEXDisplay>(), &Make<CVeskStockREGDisplay>(),
                                   &Make<CVeskStockFODisplay>(),    &Make<CVeskStockINTDisplay>(),
                                   &Make<CVeskStockHKDisplay>(),    &Make<CVeskStockSHDisplay>()};
  for (CKorvixF7StockDisplay* set : sets) {
    EXPECT_EQ(set->GetFieldList(), set->GetBuiltInList()) << set->GetSection();
    EXPECT_EQ(static_cast<int>(set->GetBuiltInList().size()), set->GetFieldCount()) << set->GetSection();
    EXPECT_STREQ(set->GetRuntimeClass()->m_pfnGetBaseClass()->m_lpszClassName, "CKorvixF7StockDisplay");
  }
}

// ---- the composite detail -------------------------------------------------------------------

TEST_F(FieldSetDisplay, TheCompositeShowsTheChildOfTheMarket) {
  auto composite = std::make_unique<CKorvixCompositeDetail>();
  ASSERT_TRUE(composite->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 80), &host, 60));
  ASSERT_NE(composite->GetCurrentChild(), nullptr);
  EXPECT_STREQ(composite->GetCurrentChild()->GetRuntimeClass()->m_lpszClassName, "CVeskStockDisplay");
  struct SCase {
    EMarketType market;
    const char* shown;
  };
  const SCase cases[] = {{eMarketHKI, "CVeskStockINDEXDisplay"}, {eMarketHKS, "CVeskStockHKDisplay"},
                         {eMarketSHI, "CVeskStockINDEXDisplay"}, {eMarketSZS, "CVeskStockSHDisplay"},
                         {eMarketINT, "CVeskStockINTDisplay"},   {eMarketREG, "CVeskStockREGDisplay"},
                         {eMarketTFO2, "CVeskStockFODisplay"},   {eMarketTSE_ODD, "CVeskStockDisplay"},
                         {eMarketGFT, "CVeskStockDisplay"},      {eMarketNone, "CVeskStockDisplay"}};
  for (const SCase& c : cases) {
    composite->SetCtrlWndByMarket(c.market);
    CKorvixF7StockDisplay* child = composite->GetCurrentChild();
    EXPECT_STREQ(child->GetRuntimeClass()->m_lpszClassName, c.shown) << c.market;
    EXPECT_TRUE(child->IsWindowVisible()) << c.market;
    CRect area;
    child->GetClientRect(&area);
    EXPECT_EQ(area.Width(), 480) << "laid out over the whole control";
    // The others are hidden or still without an area.
    int seen = 0;
    for (CWnd* w = composite->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
      CRect r;
      w->GetClientRect(&r);
      seen += w->IsWindowVisible() && !r.IsRectEmpty();
    }
    EXPECT_EQ(seen, 1) << c.market;
  }
  composite->SetCtrlWndByMarket(eMarketTSE);
  EXPECT_FALSE(composite->SetCommodityID(CKorvixControlWnd::kNoCommodity));
  EXPECT_TRUE(composite->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(composite->GetCurrentChild()->GetCommodityID(), stock->GetCommodityID());
  composite->SetCtrlWndByMarket(eMarketINT);
  EXPECT_EQ(composite->GetCurrentChild()->GetCommodityID(), CKorvixControlWnd::kNoCommodity)
      << "hidden children keep what they had";
  composite->DestroyWindow();
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(FieldSetDisplay, TheCompositeSendsItsFontAgainToTheChildAlreadyShown) {
  auto composite = std::make_unique<CKorvixCompositeDetail>();
  ASSERT_TRUE(composite->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 80), &host, 60));
  composite->SetCtrlWndByMarket(eMarketTSE);
  composite->SetCommodityID(stock->GetCommodityID());
  auto font = [](LONG height) {
    auto made = std::make_unique<CFont>();
    LOGFONTA lf{};
    lf.lfHeight = height;
    std::strcpy(lf.lfFaceName, "細明體");
    EXPECT_TRUE(made->CreateFontIndirect(&lf));
    return made;
  };
  const auto stored = font(-15), other = font(-11);
  composite->SetCtrlFont(stored.get(), nullptr);
  CKorvixF7StockDisplay* child = composite->GetCurrentChild();
  auto captionHeight = [&] {
    Platform::ResetRecording(child->GetSafeHwnd());
    child->RedrawWindow();
    CString caption;
    child->GetGrid().GetString(0, 0, caption);
    const auto* drawn = Platform::GetRecording(child->GetSafeHwnd()).FindText(caption.GetString());
    return drawn ? drawn->height : 0;
  };
  EXPECT_EQ(captionHeight(), -15);
  child->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(other->GetSafeHandle()), TRUE);
  EXPECT_EQ(captionHeight(), -11);
  child->MoveWindow(0, 0, 10, 10);
  composite->SetCtrlWndByMarket(eMarketOTC);
  EXPECT_EQ(composite->GetCurrentChild(), child) << "the same child";
  EXPECT_TRUE(child->IsWindowVisible()) << "not hidden";
  EXPECT_EQ(captionHeight(), -15) << "the stored font again";
  CRect area;
  child->GetClientRect(&area);
  EXPECT_EQ(area.Width(), 480) << "laid out again";

  // A backup font reaches only the child shown at that moment.
  const auto backup = font(-9);
  composite->SetCtrlFont(stored.get(), backup.get());
  EXPECT_EQ(child->GetGrid().GetBackUpFont(), backup.get());
  composite->SetCtrlWndByMarket(eMarketINT);
  CKorvixF7StockDisplay* international = composite->GetCurrentChild();
  ASSERT_NE(international, child);
  EXPECT_EQ(international->GetGrid().GetBackUpFont(), nullptr);
  composite->DestroyWindow();
}

}  // namespace
