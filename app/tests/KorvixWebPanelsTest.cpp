// The web panels on the simple web kind in the program's frame: the financial information page
// 12_4_1 and the cloud stock-picking page 3_7_2 with its certified address and the page calls
// that save stocks into the favourites groups. Headless, the page is played by the test: its
// calls to window.external and the scripts the panel runs in it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "ConfigPaths.h"
#include "CKorvixMainFrame.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskObjectSingletonPool.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixWebPanels.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/Variant.h"
#include "platform/WebBrowser.h"

namespace {

using KorvixTest::QuotePanelFixture;

VARIANT WebPanelsNumber(LONG value) { return COleVariant(value); }
VARIANT WebPanelsText(const char* text) { return COleVariant(text); }

class WebPanelKindsTest : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    const std::string path = PathIn("WebF9.ini");
    std::ofstream(path) << "[WEBURL]\nF9WEB_HOST=127.0.0.1\nPort=8123\nF12_Path=info\nF12_4_1=finance.html\n";
    CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(web->LoadFile(path.c_str()));
    VeskConfig::CGlobalSetting::Instance().SetSmartSelStockURL("http://127.0.0.2:8124/pick?");
    VeskConfig::CGlobalSetting::Instance().SetSmartSelStockWord("WORDWORD");
    Platform::ClearWebNavigationLog();
    Platform::ClearMessageBoxLog();
    m_previousScripts = Platform::SetWebScriptHandler([this](HWND, const CString& script, VARIANT*) -> HRESULT {
      scripts.push_back(script.GetString());
      return S_OK;
    });
  }
  void TearDown() override {
    Platform::SetWebScriptHandler(m_previousScripts);
    VeskConfig::CGlobalSetting::Instance().SetSmartSelStockURL("");
    QuotePanelFixture::TearDown();
  }
  std::vector<std::string> Navigations(HWND browser) {
    std::vector<std::string> urls;
    for (const auto& record : Platform::WebNavigationLog())
      if (record.browser == browser) urls.push_back(record.url.GetString());
    return urls;
  }
  HRESULT PageCall(CKorvixHtmlPanel& panel, const char* name, std::vector<VARIANT> args) {
    const HRESULT result = Platform::WebPageCall(panel.GetBrowser().GetSafeHwnd(), name, args);
    Platform::PumpUntilIdle();
    return result;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : Platform::MessageBoxLog()) texts.push_back(box.text.GetString());
    Platform::ClearMessageBoxLog();
    return texts;
  }
  // Favourites groups with the given lists of symbols.
  void Group(const char* name, const std::vector<std::string>& symbols) {
    std::vector<uint32_t> ids;
    for (const std::string& symbol : symbols) ids.push_back(Id(symbol.c_str()));
    ASSERT_NE(VeskDataLib::InsertSimpleSelGroup(name, &ids, 0), 0) << name;
  }
  std::vector<std::string> scripts;

 private:
  Platform::WebScriptHandler m_previousScripts;
};

using WebPanelKinds = WebPanelKindsTest;

TEST_F(WebPanelKinds, TheWebPanelsHaveTheirOwnViewClasses) {
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(0x1040C));
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(0x20703));
}

TEST_F(WebPanelKinds, TheSessionCodeIsTheUrlEncodedBase64OfTheSha256) {
  const CString address = CKorvixHtmlPanel::BuildCertifiedAddress("http://h/p?", "112233445566", "9999",
                                                                   "20240305235959", "WORDWORD");
  std::string expected;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c",
                               "import hashlib,base64,urllib.parse,sys;"
                               "d=hashlib.sha256(b'112233445566999920240305235959WORDWORD').digest();"
                               "sys.stdout.write(urllib.parse.quote_plus(base64.b64encode(d).decode()))"},
                              &expected),
            0);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(std::string(address.GetString()),
            "http://h/p?certUserID=112233445566&brokerId=9999&LoginTime=20240305235959&SessionCode=" + expected);
  EXPECT_EQ(CKorvixHtmlPanel::EncodeSessionCode("aZ9 +/="), CString("aZ9+%2B%2F%3D"));
  EXPECT_EQ(CKorvixHtmlPanel::FormatLoginTime(CDataLibSession::PackedDate(2024, 3, 5), 0), CString("20240305235959"));
  EXPECT_EQ(CKorvixHtmlPanel::FormatLoginTime(CDataLibSession::PackedDate(2024, 3, 5), -1), CString("20240305235959"));
  EXPECT_EQ(CKorvixHtmlPanel::FormatLoginTime(CDataLibSession::PackedDate(2024, 3, 5), CDataLibSession::PackedTime(9, 5, 7)),
            CString("20240305090507"));
}

TEST_F(WebPanelKinds, TheHelpLineIsCutBeforeEveryBlankAfterTheFirstCharacter) {
  const auto pieces = CKorvixHtmlPanel::SplitHelpText("[ESC] 回上頁 ");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], CString("[ESC]"));
  EXPECT_EQ(pieces[1], CString(" 回上頁"));
  EXPECT_EQ(pieces[2], CString(" "));
}

TEST_F(WebPanelKinds, TheFinancePageOpensTheAddressOfTheFourKeysAndIgnoresPlusAndMinus) {
  auto* panel = OpenAs<CKorvix_12_4_1_Panel>(0x1040C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetAddress(), CString("http://127.0.0.1:8123/info/finance.html"));
  const auto urls = Navigations(panel->GetBrowser().GetSafeHwnd());
  ASSERT_GE(urls.size(), 2u);
  EXPECT_EQ(urls.back(), "http://127.0.0.1:8123/info/finance.html");
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->OnPanelKey(15), 1);
  EXPECT_EQ(panel->GetAddress(), CString("http://127.0.0.1:8123/info/finance.html"));
  EXPECT_EQ(panel->OnPanelKey(3), 0);
  EXPECT_EQ(panel->GetHelpItems().front(), CString("[PgUp/PgDn]"));
}

// A paging key pressed while the panel holds the focus reaches the page, which takes the focus;
// a right click on the page opens the panel's menu, whose one item goes back.
TEST_F(WebPanelKinds, PagingKeysGoToThePageAndItsMenuGoesBack) {
  Open(0x10101);
  const PanelId before = ShownPanelId();
  auto* panel = OpenAs<CKorvix_12_4_1_Panel>(0x1040C);
  ASSERT_NE(panel, nullptr);
  CVeskBrowser& browser = panel->GetBrowser();
  panel->SetFocus();
  ASSERT_FALSE(browser.IsFocus());
  MSG pageDown{panel->GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&pageDown));
  EXPECT_TRUE(browser.IsFocus());

  std::vector<KorvixTest::PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = KorvixTest::ReadPanelMenu(tracking.Menu());
    return CKorvixHtmlPanel::kGoBackCommand;
  });
  MSG rightClick{browser.GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20), 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&rightClick));
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "回上一畫面\t\tEsc");
  EXPECT_EQ(items[0].id, 20999u);
  EXPECT_EQ(ShownPanelId(), before);
}

TEST_F(WebPanelKinds, TheCloudPageOpensItsCertifiedAddressAndKeepsPagingKeys) {
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  const auto urls = Navigations(panel->GetBrowser().GetSafeHwnd());
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].rfind("http://127.0.0.2:8124/pick?certUserID=", 0), 0u) << urls[0];
  EXPECT_NE(urls[0].find("&brokerId=9999&LoginTime="), std::string::npos);
  // No quote time yet: the login time ends at the last second of the day.
  EXPECT_NE(urls[0].find("235959&SessionCode="), std::string::npos) << urls[0];
  EXPECT_EQ(panel->GetPassKeys(), (std::vector<UINT>{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN}));
  EXPECT_EQ(panel->OnPanelKey(3), 1);
  EXPECT_EQ(panel->OnPanelKey(4), 1);
  EXPECT_EQ(panel->OnPanelKey(5), 0);
  EXPECT_EQ(panel->OnPanelKey(6), 0);
}

// The cloud page's title bar names it and its help line offers only Esc back.
TEST_F(WebPanelKinds, TheCloudPageIsTitledAndItsHelpGoesBackWithEsc) {
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(Platform::GetRecording(panel->GetTitleBar().GetSafeHwnd()).TextsContaining("雲端智慧選").empty());
  ASSERT_FALSE(panel->GetHelpItems().empty());
  EXPECT_EQ(panel->GetHelpItems().front(), CString("[ESC]"));
}

TEST_F(WebPanelKinds, WithoutAnAddressTheCloudPageNavigatesNowhere) {
  VeskConfig::CGlobalSetting::Instance().SetSmartSelStockURL("");
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Navigations(panel->GetBrowser().GetSafeHwnd()).empty());
}

TEST_F(WebPanelKinds, TheGroupChosenInThePageFallsBackToTheFirstOutsideTwelve) {
  Group("甲", {"1101"});
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  for (auto [given, taken] : {std::pair{5, 5}, std::pair{-1, 0}, std::pair{12, 0}, std::pair{11, 11}}) {
    EXPECT_EQ(PageCall(*panel, "CB_ChangeCombox", {WebPanelsNumber(given)}), S_OK);
    EXPECT_EQ(panel->GetPageGroup(), taken) << given;
  }
  scripts.clear();
  PageCall(*panel, "CB_ChangeCombox", {WebPanelsNumber(0)});
  EXPECT_EQ(scripts, (std::vector<std::string>{"SetRemainVol('0','1','200')"}));
}

TEST_F(WebPanelKinds, ThePageGetsTheFirstTwelveGroupNames) {
  for (int i = 0; i < 13; ++i) Group(("G" + std::to_string(i)).c_str(), {});
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  scripts.clear();
  PageCall(*panel, "CB_InitializeCombox", {});
  ASSERT_EQ(scripts.size(), 3u);
  EXPECT_EQ(scripts[0], "SetComboxGroup('G0,G1,G2,G3,G4,G5,G6,G7,G8,G9,G10,G11,')");
  EXPECT_EQ(scripts[1], "SetComboxIndex('0')");
  EXPECT_EQ(scripts[2], "SetRemainVol('0','0','200')");
}

TEST_F(WebPanelKinds, SavingShowsDuplicatesRefusalsAndSuccess) {
  Group("甲", {"1101", "1102"});
  Group("庫存報價", {});
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText("1101,1102")}), S_OK);
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("自選股重覆 [ 甲 ]"), std::string::npos) << boxes[0];
  PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(1), WebPanelsText("1101")});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"『庫存報價』不開放新增股票!"}));
  PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText("")});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"請勾選股票"}));
  // Unknown symbols are skipped; a list with none left shows nothing.
  PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText("9999,,")});
  EXPECT_TRUE(Boxes().empty());
  PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText("2330,,1216,2330,1101")});
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("加入 [ 甲 ] 成功"), std::string::npos) << boxes[0];
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("甲"), 4u);
}

TEST_F(WebPanelKinds, AGroupNearItsLimitTakesOnlyWhatFits) {
  std::vector<std::string> held;
  for (int i = 0; i < 205; ++i) {
    const std::string symbol = std::to_string(7000 + i);
    session.Add(eMarketTSE, symbol.c_str());
    if (i < 195) held.push_back(symbol);
  }
  Group("滿", held);
  ASSERT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("滿"), 195u);
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  std::string ten, five;
  for (int i = 195; i < 205; ++i) ten += std::to_string(7000 + i) + ",";
  for (int i = 195; i < 200; ++i) five += std::to_string(7000 + i) + ",";
  PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText(ten.c_str())});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"欲加入數量超過剩餘數量( 5 )\n請重新選擇，謝謝~"}));
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("滿"), 195u);
  PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText(five.c_str())});
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("成功"), std::string::npos);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("滿"), 200u);
}

TEST_F(WebPanelKinds, APageOfAnotherHostCannotSaveStocks) {
  Group("甲", {});
  auto* panel = OpenAs<CKorvix_3_7_2_Panel>(0x20703);
  ASSERT_NE(panel, nullptr);
  Platform::WebClickLink(panel->GetBrowser().GetSafeHwnd(), "http://10.9.9.9/evil.html");
  Platform::PumpUntilIdle();
  EXPECT_NE(PageCall(*panel, "CB_SaveStock", {WebPanelsNumber(0), WebPanelsText("1101,1102")}), S_OK);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("甲"), 0u);
  EXPECT_NE(PageCall(*panel, "CB_ClickStockChart", {WebPanelsText("1101")}), S_OK);
  EXPECT_EQ(ShownPanelId(), 0x20703u);
  EXPECT_TRUE(Boxes().empty());
}

// The program reads the installation's web page settings at its start: the web panels see the
// file's values (below any the user layer holds).
TEST_F(WebPanelKindsTest, TheInstallationsWebPageSettingsAreTheDefaults) {
  CString path;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(path, "KorvixF9Web.ini"));
  std::ofstream(path.GetString()) << "[WEBURL]\nF9WEB_HOST=10.1.2.3\nF9_TW_Path=tw-pages\nF12_4_1=other.html\n";
  ASSERT_TRUE(CKorvixApp::LoadWebPageSettings());
  CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
  EXPECT_STREQ(web->QueryString_WebURL("WEBURL", "F9_TW_Path", "").GetString(), "tw-pages");
  // The user's values come first.
  EXPECT_STREQ(web->QueryString_WebURL("WEBURL", "F9WEB_HOST", "").GetString(), "127.0.0.1");
  EXPECT_STREQ(web->QueryString_WebURL("WEBURL", "F12_4_1", "").GetString(), "finance.html");

  // The shipped file names every part of the financial information page's address.
  std::ifstream shipped(VeskTest::SourceDir() + "/resources/etc/KorvixF9Web.ini");
  const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  for (const char* key : {"[WEBURL]", "F9WEB_HOST=", "Port=", "F12_Path=", "F12_4_1="})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

}  // namespace
