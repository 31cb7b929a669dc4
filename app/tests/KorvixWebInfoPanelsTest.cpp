// The numbered information web pages 9_1_1 to 9_7_4 in the program's frame: each opens as its own
// page on the web information kind (never the placeholder) with its category and title, the tabs
// of its group and its key help; without an address in the web settings the web area stays blank;
// with one, the page's address is formed from the settings, a stock's page carries the commodity
// handed to it and steps with Home and End, and '+' opens the next page of the group.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskSerializableMap.h"
#include "KorvixCtrlMessages.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixWebInfoPanels.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "platform/TestUi.h"
#include "platform/Variant.h"

namespace {

struct SWebInfoCase {
  PanelId id;
  const char* title;  // the info bar's title cell
  size_t tabs;        // pages of its group
  bool stock;         // a stock's page: Home/End in its help
};

const SWebInfoCase kWebInfoCases[] = {
    {0x10109, "《市場資訊》 法人進出", 5, false},   {0x50109, "《市場資訊》 總經指標", 5, false},
    {0x10209, "《基本分析》 個股速覽", 11, true},   {0xB0209, "《基本分析》 個股行事曆", 11, true},
    {0x10309, "《籌碼分析》 法人進出", 8, true},    {0x80409, "《財務分析》 現金流量季表", 11, true},
    {0x110509, "《投資情報》 申購資訊", 17, false}, {0x10609, "《香港股市》 基本資料", 12, true},
    {0x30709, "《深圳股市》 基本資料", 2, true},
};

class WebInfoPanels : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // The information pages have quick codes only with the web panels switched on, the regional
    // ones with their markets' pages too.
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    m_regionalBefore = {settings.IsEnableHKPanel(), settings.IsEnableSHPanel(), settings.IsEnableSZPanel()};
    settings.EnableAfterHoursWebPanel(TRUE);
    settings.EnableHKPanel(TRUE);
    settings.EnableSHPanel(TRUE);
    settings.EnableSZPanel(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    frame->RegisterTypedCommands();
    LoadWebSettings("");
  }
  void TearDown() override {
    LoadWebSettings("");
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    settings.EnableAfterHoursWebPanel(FALSE);
    settings.EnableHKPanel(m_regionalBefore[0]);
    settings.EnableSHPanel(m_regionalBefore[1]);
    settings.EnableSZPanel(m_regionalBefore[2]);
    PanelCommandTable::Instance().RebuildQuickCodes();
    QuotePanelFixture::TearDown();
  }
  void LoadWebSettings(const std::string& text) {
    const std::string path = PathIn("WebF9.ini");
    std::ofstream(path) << text;
    CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(web->LoadFile(path.c_str()));
  }
  static std::string Cell(KorvixWebInfoPanel& panel, int cell) {
    CString text;
    panel.GetInfoBar().GetStringText(cell, text);
    return text.GetString();
  }

 private:
  std::array<BOOL, 3> m_regionalBefore{};
};

TEST_F(WebInfoPanels, EveryPageOpensOnTheKindWithItsTitleTabsAndABlankWebAreaWithoutAnAddress) {
  size_t pages = 0;
#define KORVIX_COUNT_WEB_INFO_PANEL(ClassName, Id, Scope, Query)                                 \
  {                                                                                             \
    ++pages;                                                                                    \
    auto* page = OpenAs<ClassName>(Id);                                                         \
    ASSERT_NE(page, nullptr) << #ClassName;                                                     \
    EXPECT_EQ(page->GetPanelId(), static_cast<PanelId>(Id));                                    \
    EXPECT_FALSE(page->GetTabNames().empty()) << #ClassName;                                    \
    EXPECT_GE(page->GetTabIndex(), 0) << #ClassName << ": its own tab is chosen";               \
    EXPECT_TRUE(page->GetBrowser().GetLocationURL().IsEmpty()) << #ClassName;                   \
  }
  KORVIX_WEB_INFO_PANELS(KORVIX_COUNT_WEB_INFO_PANEL)
#undef KORVIX_COUNT_WEB_INFO_PANEL
  EXPECT_EQ(pages, 68u);

  for (const SWebInfoCase& c : kWebInfoCases) {
    auto* page = dynamic_cast<KorvixWebInfoPanel*>(Open(c.id));
    ASSERT_NE(page, nullptr) << std::hex << c.id;
    EXPECT_EQ(Cell(*page, CKorvixHtmlPanelEx::kTitleCell), c.title);
    EXPECT_EQ(page->GetTabNames().size(), c.tabs) << c.title;
    ASSERT_FALSE(page->GetHelpItems().empty());
    EXPECT_EQ(page->GetHelpItems()[0] == CString(" [Home/End]"), c.stock) << c.title;
  }
}

TEST_F(WebInfoPanels, AStocksPageShowsTheCommodityHandedOverAndStepsThroughTheLastViewed) {
  LoadWebSettings("[WEBURL]\nF9WEB_HOST=127.0.0.1\nPort=8123\nF9_TW_Path=tw\nF9_HK_Path=hk\n"
                  "F9_1_1=market.asp?Page=1\nF9_2_1=stock.asp?StockID=\nF9_2_2=profile.asp?StockID=\n"
                  "F9_6_1=hkstock.asp?StockID=\n");
  VeskConfig::CGlobalSetting::Instance().SetLastTWCommodityIDList({Id("1101"), Id("1102"), Id("2330")});
  auto* market = OpenAs<CKorvix_9_1_1_Panel>(CKorvix_9_1_1_Panel::kPanelId);
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->GetBrowser().GetLocationURL(),
            CString("http://127.0.0.1:8123/tw/market.asp?Page=1&MktType=0&DateType=0"));
  EXPECT_EQ(Cell(*market, CKorvixHtmlPanelEx::kLeftCell), "");

  // The overview as a quote panel's "個股速覽" opens it: the commodity in the frame's parameters.
  frame->GetParamMap()->AddString("CommoditySymbol", "1102");
  auto* stock = OpenAs<CKorvix_9_2_1_Panel>(CKorvix_9_2_1_Panel::kPanelId);
  frame->GetParamMap()->Clear();
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->GetPageCommodity(), Id("1102"));
  EXPECT_EQ(stock->GetBrowser().GetLocationURL(), CString("http://127.0.0.1:8123/tw/stock.asp?StockID=1102"));
  const CVeskCommodity* shown = VeskDataLib::QueryCommodity(Id("1102"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Cell(*stock, CKorvixHtmlPanelEx::kLeftCell), std::string("1102  ") + shown->GetName());
  EXPECT_EQ(Cell(*stock, CKorvixHtmlPanelEx::kRightCell), "市場別:集中市場 ");

  // End: the next of the last viewed; Home: back.
  EXPECT_TRUE(Key(VK_END));
  EXPECT_EQ(stock->GetPageCommodity(), Id("2330"));
  EXPECT_EQ(stock->GetBrowser().GetLocationURL(), CString("http://127.0.0.1:8123/tw/stock.asp?StockID=2330"));
  EXPECT_TRUE(Key(VK_HOME));
  EXPECT_EQ(stock->GetPageCommodity(), Id("1102"));

  // '+': the group's next page, on the same commodity.
  EXPECT_TRUE(Char('+'));
  auto* profile = dynamic_cast<CKorvix_9_2_2_Panel*>(Shown());
  ASSERT_NE(profile, nullptr) << std::hex << ShownPanelId();
  EXPECT_EQ(profile->GetBrowser().GetLocationURL(), CString("http://127.0.0.1:8123/tw/profile.asp?StockID=1102"));

  // A page the settings name no address for stays blank; a Hong Kong page takes its own path.
  auto* calendar = OpenAs<CKorvix_9_2_11_Panel>(CKorvix_9_2_11_Panel::kPanelId);
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->GetBrowser().GetLocationURL().IsEmpty());
  auto* hongKong = OpenAs<CKorvix_9_6_1_Panel>(CKorvix_9_6_1_Panel::kPanelId);
  ASSERT_NE(hongKong, nullptr);
  EXPECT_EQ(hongKong->GetBrowser().GetLocationURL().Left(36), CString("http://127.0.0.1:8123/hk/hkstock.asp"));
}

TEST_F(WebInfoPanels, EveryPageOpensFromItsQuickCode) {
  Open(MakePanelId(1, 1, 1));
#define KORVIX_TYPE_WEB_INFO_PANEL(ClassName, Id, Scope, Query)                              \
  {                                                                                         \
    CString code;                                                                           \
    ASSERT_TRUE(PanelCommandTable::Instance().FindQuickCode(Id, code)) << #ClassName;       \
    for (int i = 0; i < code.GetLength(); ++i) Char(code[i]);                               \
    EXPECT_EQ(Shown()->GetInputText(), code);                                               \
    Char('\r');                                                                             \
    auto* page = dynamic_cast<ClassName*>(Shown());                                         \
    ASSERT_NE(page, nullptr) << #ClassName << " from " << code.GetString() << std::hex << ShownPanelId(); \
    EXPECT_EQ(page->GetPanelId(), static_cast<PanelId>(Id));                                \
  }
  KORVIX_WEB_INFO_PANELS(KORVIX_TYPE_WEB_INFO_PANEL)
#undef KORVIX_TYPE_WEB_INFO_PANEL
}

TEST_F(WebInfoPanels, ACallbackPageOpensTheChartOfTheStockItNamesAndNothingForAnUnknownOne) {
  LoadWebSettings("[WEBURL]\nF9WEB_HOST=127.0.0.1\nPort=8123\nF9_TW_Path=tw\nF9_5_15=ipo.asp?Page=1\n");
  auto* page = OpenAs<CKorvix_9_5_15_Panel>(CKorvix_9_5_15_Panel::kPanelId);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetBrowser().GetLocationURL(), CString("http://127.0.0.1:8123/tw/ipo.asp?Page=1"));
  const HWND browser = page->GetBrowser().GetSafeHwnd();
  // A symbol the data library does not know: the page stays.
  EXPECT_EQ(Platform::WebPageCall(browser, "CB_ClickStockChart", {COleVariant("9999")}), S_OK);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Shown(), page);
  EXPECT_EQ(Platform::WebPageCall(browser, "CB_ClickStockChart", {COleVariant("2330")}), S_OK);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("2330")) << "the chart's commodity";
}

TEST_F(WebInfoPanels, TheRegionalPagesHaveNeitherACategoryListNorItsButton) {
  const struct {
    PanelId panel;
    int categoryIndex;
  } cases[] = {{MakePanelId(9, 1, 1), 0}, {MakePanelId(9, 6, 1), 5}, {MakePanelId(9, 7, 1), 6}, {MakePanelId(9, 7, 3), 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.categoryIndex);
    auto* page = dynamic_cast<KorvixWebInfoPanel*>(Open(c.panel));
    ASSERT_NE(page, nullptr);
    const bool taiwan = c.categoryIndex < 5;
    EXPECT_EQ(page->GetCategoryIndex(), c.categoryIndex);
    EXPECT_EQ(page->GetCategoryList().size(), taiwan ? 5u : 0u);
    EXPECT_EQ(page->GetInfoBar().GetObjectRect(CKorvixHtmlPanelEx::kCategoryButton).IsRectEmpty(), !taiwan);
    EXPECT_FALSE(page->GetInfoBar().GetObjectRect(CKorvixHtmlPanelEx::kTabButton).IsRectEmpty());
  }
}

TEST_F(WebInfoPanels, TheCategoryListOpensTheFirstPageOfTheChosenCategory) {
  auto* market = OpenAs<CKorvix_9_1_1_Panel>(CKorvix_9_1_1_Panel::kPanelId);
  ASSERT_NE(market, nullptr);
  ASSERT_EQ(market->GetCategoryList().size(), 5u);
  // Each category opens the first page of its group 9_(k+1), as the group's tabs list them.
  const int cases[] = {2, 4, 1, 3, 0};
  for (const int category : cases) {
    SCOPED_TRACE(category);
    auto* page = dynamic_cast<KorvixWebInfoPanel*>(Shown());
    ASSERT_NE(page, nullptr);
    page->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixHtmlPanelEx::kCategoryButton, 0);
    ASSERT_NE(page->GetDropDown(), nullptr);
    page->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, CKorvixHtmlPanelEx::kCategoryButton, category);
    Platform::PumpUntilIdle();
    EXPECT_EQ(PanelIdX(ShownPanelId()), 9u);
    EXPECT_EQ(PanelIdY(ShownPanelId()), static_cast<unsigned>(category + 1)) << std::hex << ShownPanelId();
    auto* opened = dynamic_cast<KorvixWebInfoPanel*>(Shown());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetCategoryIndex(), category);
    EXPECT_EQ(opened->GetTabIndex(), 0) << "the group's first page";
  }
}

}  // namespace
