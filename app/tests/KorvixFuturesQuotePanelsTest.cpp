// The futures quote panels 6_1_0, 6_1_1, 6_3_1, 6_1_2, 6_1_3, 6_3_3 and 6_9_1 over a small futures
// market in the data library: the contract order, the own list, the display types, the menus,
// the state and status texts, the switches between the panels and to the option panels, the
// group panels' drop-downs and the international panel's reload after a clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CKorvixFuturesDetailDisplays.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskPalette.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixFuturesQuotePanels.h"
#include "KorvixInternationalFuturesPanel.h"
#include "KorvixPagePicture.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixSpreadFuturesPanels.h"
#include "KorvixStockFuturesPanel.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;
using KorvixTest::QuotePanelFixture;

constexpr PanelId kFuturesOwn = 0x106, kFuturesIndex = 0x10106, kFuturesStock = 0x20106, kFuturesSpread = 0x30106,
                  kFuturesAfterHours = 0x10306, kFuturesAfterHoursSpread = 0x30306, kFuturesInternational = 0x10906;

class FuturesQuotePanels : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // The index and 2330 have related options; 2303 has none.
    for (const char* symbol : {"TSE", "2330"})
      VeskDataLib::QueryCommodity(Id(symbol))->SetProperty(eCPRelativeOption, static_cast<LONG>(Id("TSE")));
    Groups().AddFutureRelatedUnderlyingSymbol("CDF", "2330");
    Groups().AddFutureRelatedUnderlyingSymbol("CDF1", "2330");
    Groups().AddFutureRelatedUnderlyingSymbol("CEF", "2303");
    Groups().AddFutureRelatedUnderlyingSymbol("CEF1", "2303");

    Group(eMarketFUT, "0000", "期貨");
    Contract(eMarketFUT, "ZZF07", "ZZFG6", ".ZZ07", "202607", 1);
    Group(eMarketFUT, "1001", "臺指期");
    Contract(eMarketFUT, "TXF08", "TXFH6", ".TX08", "202608", 2, "TSE");
    Contract(eMarketFUT, "TXF07", "TXFG6", ".TX07", "202607", 1, "TSE");
    Contract(eMarketFUT, "TXF13", "TXFI6", ".TX13", "202609", 3, "TSE");
    Contract(eMarketFUT, "TXF00", "TXF1", ".TX00", "202606", 0, "TSE");
    Contract(eMarketFUT, "TXF05", "TXFE6", ".TX05", "202605", 0, "TSE");
    Contract(eMarketFUT, "TXF99", "TXFZ9", "TX9", "202612", 4, "TSE");
    Group(eMarketFUT, "9001", "台積電期");
    Contract(eMarketFUT, "CDF07", "CDFG6", ".CD07", "202607", 1, "CDF", 40);
    Contract(eMarketFUT, "CDF08", "CDFH6", ".CD08", "202608", 2, "CDF", 40);
    CVeskCommodityGroup* mini = Group(eMarketFUT, "1002", "小臺期");
    mini->Add(0x7FFF00AAu);
    Contract(eMarketFUT, "MXF07", "MXFG6", ".MX07", "202607", 1, "TSE");
    Group(eMarketFUT, "9002", "聯電期");
    Contract(eMarketFUT, "CEF07", "CEFG6", ".CE07", "202607", 1, "CEF", 40);
    Contract(eMarketFUT, "CEF08", "CEFH6", ".CE08", "202608", 2, "CEF", 40);
    Group(eMarketFUT, "9003", "空群組");

    Group(eMarketFUT2, "0000", "期貨盤後");
    Group(eMarketFUT2, "1001", "臺指期盤後");
    Contract(eMarketFUT2, "TXF07.T2", "TXNG6", ".TN07", "202607", 1, "TSE");

    Group(eMarketTFS, "TXF", "臺指價差");
    Contract(eMarketTFS, "TXF07/08", "TXFG6/H6", ".TS78", "202607", 1, "TSE", 0, "TXFG6");
    Group(eMarketTFS, "CDF", "台積電價差");
    Contract(eMarketTFS, "CDF07/08", "CDFG6/H6", ".CS78", "202607", 1, "CDF", 40, "CDFG6");
    Group(eMarketTFS, "MXF", "小臺價差");
    Contract(eMarketTFS, "MXF07/08", "MXFG6/H6", ".MS78", "202607", 1, "TSE", 0, "MXFG6");
    Group(eMarketTFS, "CEF", "聯電價差");
    Contract(eMarketTFS, "CEF07/08", "CEFG6/H6", ".ES78", "202607", 1, "CEF", 40, "CEFG6");
    Group(eMarketTFS, "ZZF", "空價差");
    Group(eMarketTFS2, "TXF", "臺指價差盤後");
    Contract(eMarketTFS2, "TXF07/08.T2", "TXNG6/H6", ".TT78", "202607", 1, "TSE", 0, "TXNG6");

    CVeskCommodityGroup* international = Groups().GetMarketGroup(eMarketGFT);
    if (!international) international = Groups().AddMarketGroup(eMarketGFT, "GFT", "國際期貨");
    ASSERT_NE(international, nullptr);
    for (const auto& [symbol, name, date] : {std::tuple{"YAF05", "黃豆05", "202605"}, {"YAF04", "黃豆04", "202604"},
                                             {"YAF1", "黃豆近月", "202612"}, {"XBF1", "玉米連續", ""}})
      international->Add(Commodity(eMarketGFT, symbol, symbol, name, std::string(".G") + symbol, date, 1)->GetCommodityID());
    RemoveOwnList();
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    for (const char* section : {"CKorvix_6_1_0_Panel", "CKorvix_6_1_1_Panel", "CKorvix_6_3_1_Panel",
                                "CKorvix_6_1_2_Panel", "CKorvix_6_9_1_Panel"})
      global.SaveSettingByPanel_String(section, "CommoditySymbol", "");
  }
  void TearDown() override {
    RemoveOwnList();
    Platform::SetMenuChooser(nullptr);
    QuotePanelFixture::TearDown();
  }

  static CVeskCommodityGroupRepository& Groups() { return *CVeskDataHolder::Instance()->GetGroupRepository(); }
  CVeskCommodityGroup* Group(EMarketType market, const char* symbol, const char* name) {
    m_group = Groups().AddSectorGroup(symbol, market, &m_position, name);
    EXPECT_NE(m_group, nullptr) << symbol;
    return m_group;
  }
  CVeskCommodity* Commodity(EMarketType market, const char* symbol, const char* id, const char* name,
                            const std::string& easy, const char* date, LONG series) {
    CVeskCommodity* c = nullptr;
    const uint32_t key = static_cast<uint32_t>(market) | (++m_serial << 16);
    EXPECT_TRUE(session.Repo().AddCommodity(market, key, symbol, name, id, easy.c_str(), 0, &c)) << symbol;
    if (!c) return nullptr;
    c->SetProperty(eCPContractDate, date);
    c->SetProperty(eCPContractSerise, series);
    return c;
  }
  // A contract of the last group.
  CVeskCommodity* Contract(EMarketType market, const char* symbol, const char* id, const char* easy, const char* date,
                           LONG series, const char* underlying = "", LONG stockType = 0, const char* nearId = "") {
    CVeskCommodity* c = Commodity(market, symbol, id, symbol, easy, date, series);
    if (!c) return nullptr;
    c->SetProperty(eCPSector, static_cast<LONG>(m_position));
    c->SetProperty(eCPUnderlyingSymbol, underlying);
    c->SetProperty(eCPStockType, stockType);
    c->SetProperty(eCPNearUnderlyingSymbol, nearId);
    m_group->Add(c->GetCommodityID());
    return c;
  }
  std::vector<UINT> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  // Opens the panel anew: a panel already shown would keep its view. The parameters the test put
  // in the frame's map stay for the panel asked for.
  template <class T = KorvixFuturesQuoteFrame>
  T* OpenFutures(PanelId id) {
    if (ShownPanelId() == id) {
      CVeskSerializableMap scratch;
      frame->OpenPanel(AFX_IDW_PANE_FIRST, id == kFuturesInternational ? kFuturesIndex : kFuturesInternational, &scratch);
      Platform::PumpUntilIdle();
    }
    return OpenAs<T>(id);
  }
  // The panel's context menu as built on a right click on `target` (the panel when null).
  std::vector<PanelMenuItem> Menu(CWnd* target = nullptr, UINT choose = 0) {
    std::vector<PanelMenuItem> items;
    Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
      items = KorvixTest::ReadPanelMenu(tracking.Menu());
      return choose;
    });
    CKorvixBaseView* view = Shown();
    MSG msg{target ? target->GetSafeHwnd() : view->GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20), 0, {0, 0}};
    view->PreTranslateMessage(&msg);
    Platform::PumpUntilIdle();
    Platform::SetMenuChooser(nullptr);
    return items;
  }
  static const PanelMenuItem* Find(const std::vector<PanelMenuItem>& items, const char* text) {
    for (const PanelMenuItem& item : items)
      if (item.text == text) return &item;
    return nullptr;
  }
  static COLORREF Palette(uint32_t entry) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  }
  static CString Text(CKorvixInfoBarEx& bar, int id) {
    CString text;
    bar.GetStringText(id, text);
    return text;
  }
  // Announces a contract-state change of the commodity as the report forwards it.
  static LRESULT StateChanged(CWnd* panel, uint32_t id, LONG state) {
    VeskDataLib::QueryCommodity(id)->SetProperty(eCPFutureContractState, state);
    return panel->SendMessage(1282, id, MakeDataTriggerParam(VeskDataGroup::eCommodityWarningData, 0xFFFFFF));
  }
  static std::filesystem::path OwnListFile() {
    CString path;
    VeskConfig::GetPrivateTemplateFilePath(path, "MSimpleSelfSel\\F6Favorite.ini");
    return Platform::ResolvePath(path.GetString());
  }
  static void RemoveOwnList() {
    std::error_code error;
    std::filesystem::remove(OwnListFile(), error);
  }
  static void WriteOwnList(const std::string& content) {
    const std::filesystem::path file = OwnListFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  // The keys the panel hands to the next one for its current contract `symbol` (into `map`);
  // `underlying` null: not looked at.
  void ExpectHandsOn(KorvixFuturesQuoteFrame& panel, CVeskSerializableMap& map, const char* symbol,
                     const char* underlying, const char* date, const char* product) const {
    panel.SavePanelState(&map);
    EXPECT_STREQ(map.QueryString("CommoditySymbol"), symbol);
    if (underlying) { EXPECT_STREQ(map.QueryString("StockUnderlyingSymbol"), underlying); }
    EXPECT_STREQ(map.QueryString("StockUnderlyingContractSerise"), date);
    EXPECT_STREQ(map.QueryString("TFSGroup"), product);
    EXPECT_EQ(map.QueryInteger("CommodityID", 0), static_cast<int32_t>(Id(symbol)));
  }
  // The displays' empty state: no contract bound to the detail tables, no prices in the five levels.
  static void ExpectEmptyDisplays(KorvixFuturesQuoteFrame& panel) {
    if (auto* spread = dynamic_cast<CKorvixTFSDetailDisplay*>(&panel.GetDetail())) {
      EXPECT_EQ(spread->GetNearTable().GetCommodityID(), 0xFFFFFFFFu);
      EXPECT_EQ(spread->GetFarTable().GetCommodityID(), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(dynamic_cast<CKorvixTaimexDetailDisplay&>(panel.GetDetail()).GetTable().GetCommodityID(), 0xFFFFFFFFu);
    }
    EXPECT_EQ(panel.GetFiveLevels().GetTradePriceRow(), -1);
  }

  CVeskCommodityGroup* m_group = nullptr;
  uint32_t m_position = 0;
  uint32_t m_serial = 1000;
};

TEST_F(FuturesQuotePanels, IndexFuturesListTheirGroupsInContractOrderAndShowTheFirstContract) {
  for (PanelId id : {kFuturesOwn, kFuturesIndex, kFuturesStock, kFuturesSpread, kFuturesAfterHours,
                     kFuturesAfterHoursSpread, kFuturesInternational})
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(id)) << std::hex << id;
  auto* panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  // Group 0 and the stock futures from 9000 never; the lead contracts ("00", "13") before the
  // months whatever the dates; series 0 only with "00"; a short easy code never.
  EXPECT_EQ(panel->GetContracts(), Ids({"TXF00", "TXF13", "TXF07", "TXF08", "MXF07"}));
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("TXF00"));
  auto& detail = dynamic_cast<CKorvixTaimexDetailDisplay&>(panel->GetDetail());
  EXPECT_EQ(detail.GetSubscribedID(), Id("TXF00"));
  EXPECT_EQ(panel->GetFiveLevels().GetCommodityID(), Id("TXF00"));
  EXPECT_EQ(panel->GetInputText(), CString("TXF00"));
  EXPECT_EQ(Text(panel->GetInfoBar(), -1), CString("請按「空白鍵」切換選擇權「/」切換價差"));
  EXPECT_EQ(Text(panel->GetInfoBar(), -6), CString("[ 狀態 ]"));
  EXPECT_EQ(panel->PageIndicatorText(), CString("1/1頁"));
  // The layout: the displays 55 % / 45 % over eight report-font lines, the bar a unit high + 2.
  CRect client, detailRect, fiveRect, barRect;
  panel->GetClientRect(&client);
  detail.GetWindowRect(&detailRect);
  panel->GetFiveLevels().GetWindowRect(&fiveRect);
  panel->GetInfoBar().GetWindowRect(&barRect);
  EXPECT_EQ(detailRect.Width(), client.Width() * 55 / 100);
  EXPECT_EQ(fiveRect.left, detailRect.right);
  EXPECT_EQ(barRect.top, detailRect.bottom);

  panel = OpenFutures(kFuturesAfterHours);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetContracts(), Ids({"TXF07.T2"}));
  EXPECT_EQ(Text(panel->GetInfoBar(), -4), CString("[ 狀態 ]"));
}

TEST_F(FuturesQuotePanels, TheOwnListComesFromTheFileOrTheBuiltInContracts) {
  Commodity(eMarketFUT, "OWN1", "OWN1", "自選一", ".2813", "202607", 1);
  Commodity(eMarketFUT, "OWN2", "OWN2", "自選二", ".0000", "202607", 0);
  auto* panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  // Built-in order: ".0000" before ".2813"; the other ten do not exist.
  EXPECT_EQ(panel->GetContracts(), Ids({"OWN2", "OWN1"}));
  WriteOwnList("[Self]\nSymbol=TXF08,NOPE,CDF07\n");
  panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetContracts(), Ids({"TXF08", "CDF07"}));
  WriteOwnList("[Self]\nSymbol=\n");
  panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetContracts().empty());
  EXPECT_EQ(panel->PageIndicatorText(), CString("0/0頁"));
}

TEST_F(FuturesQuotePanels, InsertAndTheMenuEditTheOwnListInTheFuturesFavouritesDialog) {
  Commodity(eMarketFUT, "OWN2", "OWN2", "自選二", ".0000", "202607", 0);
  WriteOwnList("[Self]\nSymbol=TXF08,CDF07\n");
  auto* panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetContracts(), Ids({"TXF08", "CDF07"}));
  std::vector<CString> captions;
  int button = IDCANCEL;
  Platform::SetDialogHandler([&](HWND dialog) {
    char caption[64] = {};
    ::GetWindowText(dialog, caption, sizeof(caption));
    captions.emplace_back(caption);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(8014, BN_CLICKED), 0);  // "載入預設"
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  });
  // "載入預設" then Cancel: the panel's list and the file stay.
  Menu(nullptr, 20028);
  EXPECT_EQ(panel->GetContracts(), Ids({"TXF08", "CDF07"}));
  std::ifstream before(OwnListFile(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "[Self]\nSymbol=TXF08,CDF07\n");
  // Insert, "載入預設" then OK: the built-in list is shown and written.
  button = IDOK;
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  Platform::SetDialogHandler(nullptr);
  EXPECT_EQ(captions, (std::vector<CString>{"期貨自選設定", "期貨自選設定"}));
  EXPECT_EQ(panel->GetContracts(), Ids({"OWN2"}));
  EXPECT_EQ(panel->GetReport().GetTotalItemCount(), 1);
  std::ifstream after(OwnListFile(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), "[Self]\r\nSymbol=OWN2\r\n");
}

TEST_F(FuturesQuotePanels, DisplayTypesWrapAndTheMenuSetsThem) {
  auto* panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->OnPanelKey(15), 1);
  EXPECT_EQ(panel->GetDisplayType(), 5);
  CKorvixQuotaReport::enDisplayType type{};
  panel->GetReport().GetDisplayType(type);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->GetDisplayType(), 0);
  Menu(nullptr, 20013);
  EXPECT_EQ(panel->GetDisplayType(), 2);
  // The backslash stays the base view's.
  EXPECT_EQ(panel->OnPanelKey(24), 0);
}

TEST_F(FuturesQuotePanels, ARightClickOnTheReportOpensThePanelsMenu) {
  auto* panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  const std::vector<PanelMenuItem> items = Menu(&panel->GetReport());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].text, "切換至選擇權報價\t\tSpace");
  EXPECT_EQ(items[0].id, 20019u);
  std::vector<std::string> texts;
  for (const PanelMenuItem& item : items) texts.push_back(item.text);
  const std::vector<std::string> expected = {
      "切換至選擇權報價\t\tSpace", "切換至價差報價\t\t/", "", "加入自選股\t\t\tInsert", "", "上一頁", "下一頁", "第一頁",
      "最後一頁", "", "畫面模式\t\t+-", "", "走勢圖\t\tEnter", "技術分析\t\tAlt+F7", "", "計算欄寬", "恢復預設欄位",
      "欄位順序設定", "", "回上一畫面\t\tEsc"};
  EXPECT_EQ(texts, expected);
  EXPECT_NE(Find(items, "加入自選股\t\t\tInsert")->state & MF_GRAYED, 0u);
  EXPECT_EQ(Find(items, "計算欄寬")->id, 20025u);
  // 6_1_0 starts with its own list's entry.
  OpenFutures(kFuturesOwn);
  const std::vector<PanelMenuItem> own = Menu();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own[0].text, "設定期貨自選股\t\tInsert");
  EXPECT_EQ(own[0].id, 20028u);
  // Insert there edits the own list, so its favourites item names no key.
  std::vector<std::string> ownTexts;
  for (size_t i = 0; i < own.size() && i < 7; ++i) ownTexts.push_back(own[i].text);
  const std::vector<std::string> ownHead = {"設定期貨自選股\t\tInsert", "", "切換至選擇權報價\t\tSpace",
                                            "切換至價差報價\t\t/", "", "加入自選股", ""};
  EXPECT_EQ(ownTexts, ownHead);
}

TEST_F(FuturesQuotePanels, AtMostTwentyFavouritesGroupsAndNoGroupSwitchPastThem) {
  AddFavouritesGroups(22);
  auto* stock = OpenFutures<KorvixStockFuturesPanel>(kFuturesStock);
  ASSERT_NE(stock, nullptr);
  stock->SelectGroup(1);
  const PanelMenuItem* favourites = Find(Menu(), "加入自選股\t\t\tInsert");
  ASSERT_NE(favourites, nullptr);
  ASSERT_EQ(favourites->sub.size(), 20u);
  EXPECT_EQ(favourites->sub.back().id, 20049u);
  // The 21st group's number would be 20050 and the 72nd 20101: neither adds nor switches groups.
  Menu(nullptr, 20050);
  EXPECT_EQ(stock->GetCurrentPosition(), 1);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選21"), 0u);
  Menu(nullptr, 20049);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
}

TEST_F(FuturesQuotePanels, ClosingAndReopeningSelectsTheContractThatWasCurrent) {
  auto* panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SelectCommodity(Id("TXF08")), 1);
  Open(kFuturesStock);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().LoadSettingByPanel_String("CKorvix_6_1_1_Panel", "CommoditySymbol", ""),
            CString("TXF08"));
  panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("TXF08"));
  // A contract the map names wins; one missing from the list gives way to its "13" twin of that date.
  frame->GetParamMap()->AddString("FutureSymbol", "MXF07");
  panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("MXF07"));
  Commodity(eMarketFUT, "TXFQ9", "TXFQ9", "臺指季", ".TX09", "202609", 3);
  frame->GetParamMap()->AddString("FutureSymbol", "TXFQ9");
  panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("TXF13"));
  // A spread panel's group names the contract whose ID is the group and "1".
  frame->GetParamMap()->AddString("FutureGroup", "TXF");
  panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("TXF00"));
}

TEST_F(FuturesQuotePanels, TheStatusTextsFollowOnlyTheCurrentContract) {
  auto* panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  const uint32_t current = Id("TXF00");
  ASSERT_EQ(panel->GetCurrentCommodity(), current);
  struct Case {
    LONG state;
    const char* text;
    uint32_t palette;
  };
  for (const Case& c : {Case{3, "[ 暫停 ]", 320}, Case{2, "[ 禁刪 ]", 318}, Case{5, "[ 收盤 ]", 318},
                        Case{1, "[ 試撮 ]", 324}, Case{4, "[ 恢復 ]", 324}, Case{0, "[ 狀態 ]", 302}}) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(StateChanged(panel, current, c.state), 1);
    EXPECT_EQ(Text(panel->GetInfoBar(), -6), CString(c.text));
    Platform::ClearAllRecordings();
    panel->GetInfoBar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const Platform::RecordedText* shown = Platform::GetRecording(panel->GetInfoBar().GetSafeHwnd()).FindText(c.text);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->color, Palette(c.palette));
  }
  EXPECT_EQ(StateChanged(panel, Id("TXF08"), 3), 0);
  EXPECT_EQ(Text(panel->GetInfoBar(), -6), CString("[ 狀態 ]"));
}

TEST_F(FuturesQuotePanels, SpaceAndTheMenuOpenTheOptionPanelsAndSlashTheSpreads) {
  WriteOwnList("[Self]\nSymbol=CDF07,TXF07\n");
  auto* panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("CDF07"));
  // A stock future: Space the stock options, the menu the index options.
  EXPECT_EQ(panel->OnPanelKey(2), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 2, 2));
  OpenFutures(kFuturesOwn);
  Menu(nullptr, 20019);
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 2, 1));
  // '/' opens the spreads with the contract's product; '/' there returns to the own list.
  panel = OpenFutures(kFuturesOwn);
  panel->OnPanelKey(13);
  ASSERT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("TXF07"));
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  Platform::PumpUntilIdle();
  auto* spread = dynamic_cast<KorvixSpreadFuturesPanel*>(Shown());
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->GetGroupNames()[static_cast<size_t>(spread->GetCurrentPosition())], CString("臺指價差"));
  EXPECT_EQ(spread->OnPanelKey(16), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), kFuturesOwn);
  // Without related options Space does nothing.
  VeskDataLib::QueryCommodity(Id("TSE"))->SetProperty(eCPRelativeOption, static_cast<LONG>(-1));
  panel = OpenFutures(kFuturesIndex);
  panel->OnPanelKey(2);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), kFuturesIndex);
  EXPECT_NE(Find(Menu(), "切換至選擇權報價\t\tSpace")->state & MF_GRAYED, 0u);
}

TEST_F(FuturesQuotePanels, TheSwitchButtonsOpenTheOtherFuturesPanelsButNotTheirOwn) {
  struct Case {
    PanelId from;
    int button;
    PanelId to;
  };
  for (const Case& c : {Case{kFuturesAfterHours, -3, kFuturesAfterHoursSpread},
                        Case{kFuturesAfterHoursSpread, -3, kFuturesAfterHours}, Case{kFuturesIndex, -3, kFuturesIndex},
                        Case{kFuturesIndex, -2, kFuturesOwn}, Case{kFuturesOwn, -4, kFuturesStock},
                        Case{kFuturesStock, -6, kFuturesSpread}, Case{kFuturesSpread, -3, kFuturesOwn},
                        Case{kFuturesStock, -4, kFuturesIndex}}) {
    SCOPED_TRACE(c.from * 100 - c.button);
    auto* panel = OpenFutures(c.from);
    ASSERT_NE(panel, nullptr);
    panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(c.button), 1);
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), c.to);
  }
  PanelId f6 = 0;
  // Another group's key first: F6 then names the group's current panel instead of stepping on.
  PanelCommandTable::Instance().ResolveMenuCommand(FunctionKeyGroupCommand(5), f6);
  ASSERT_TRUE(PanelCommandTable::Instance().ResolveMenuCommand(FunctionKeyGroupCommand(6), f6));
  EXPECT_EQ(f6, kFuturesIndex);
}

// The switch button of the panel shown is drawn with its pressed picture, as the user sees the
// bar; the others with their plain one.
TEST_F(FuturesQuotePanels, TheSwitchButtonOfTheShownPanelIsDrawnPressed) {
  // The pressed pictures' fill: the most common colour of the file, which the plain ones lack.
  const uint32_t pressed = KorvixTest::InstalledPictureFill("Future_IndexClick.png");
  const uint32_t plain = KorvixTest::InstalledPictureFill("Future_Index.png");
  ASSERT_EQ(KorvixTest::InstalledPictureFill("Future_SelfClick.png"), pressed);
  ASSERT_NE(plain, pressed);
  auto* panel = OpenFutures(kFuturesIndex);
  ASSERT_NE(panel, nullptr);
  using KorvixTest::InfoBarObjectShareOf;
  EXPECT_GT(InfoBarObjectShareOf(panel->GetInfoBar(), -3, pressed), 0.25) << "指數, the panel shown";
  for (int id : {-5, -4, -2}) {
    EXPECT_LT(InfoBarObjectShareOf(panel->GetInfoBar(), id, pressed), 0.02) << id;
    EXPECT_GT(InfoBarObjectShareOf(panel->GetInfoBar(), id, plain), 0.25) << id;
  }
  // The own list's panel: its button pressed, the index one plain.
  panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(InfoBarObjectShareOf(panel->GetInfoBar(), -2, pressed), 0.25);
  EXPECT_LT(InfoBarObjectShareOf(panel->GetInfoBar(), -3, pressed), 0.02);
}

TEST_F(FuturesQuotePanels, TheHandedOverStateNamesTheContractItsUnderlyingAndProduct) {
  WriteOwnList("[Self]\nSymbol=CDF07\n");
  auto* panel = OpenFutures(kFuturesOwn);
  ASSERT_NE(panel, nullptr);
  CVeskSerializableMap map;
  ExpectHandsOn(*panel, map, "CDF07", "2330", "202607", "CDF");
  EXPECT_EQ(map.QueryInteger("FromSelfVadeda", 0), 1);
  WriteOwnList("[Self]\nSymbol=\n");
  panel = OpenFutures(kFuturesOwn);
  CVeskSerializableMap empty;
  panel->SavePanelState(&empty);
  EXPECT_EQ(empty.QueryString("CommoditySymbol"), nullptr);
  EXPECT_EQ(empty.QueryInteger("CommodityID", 0), -1);
}

// ---- 6_1_2 ----

TEST_F(FuturesQuotePanels, StockFuturesListTheirGroupsAndWrapWithTheAngleKeys) {
  auto* panel = OpenFutures<KorvixStockFuturesPanel>(kFuturesStock);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetGroupNames(), (std::deque<CString>{"台積電期", "聯電期", "空群組"}));
  EXPECT_EQ(panel->GetContracts(), Ids({"CDF07", "CDF08"}));
  EXPECT_EQ(panel->GetUnderlying(), CString("2330"));
  CKorvixDrawButton* button = panel->GetInfoBar().GetButtonPointer(KorvixStockFuturesPanel::kUnderlyingButtonId);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetTextString(), CString("F2330 "));
  EXPECT_FALSE(button->GetDisable());
  EXPECT_EQ(panel->OnPanelKey(20), 1);
  EXPECT_EQ(panel->GetCurrentPosition(), 2);
  // The empty group: empty displays and a disabled, empty button.
  EXPECT_TRUE(panel->GetContracts().empty());
  ExpectEmptyDisplays(*panel);
  EXPECT_TRUE(button->GetDisable());
  EXPECT_TRUE(button->GetTextString().IsEmpty());
  EXPECT_EQ(panel->OnPanelKey(22), 1);
  EXPECT_EQ(panel->GetCurrentPosition(), 0);
  // "F" and a listed underlying with Enter: that group, the box emptied.
  for (char c : std::string("F2303")) Char(c);
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  // The typed text is gone; the group's first contract is in the box as on every row change.
  EXPECT_EQ(panel->GetInputText(), CString("CEF07"));
  // The button opens the underlying's chart.
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(KorvixStockFuturesPanel::kUnderlyingButtonId), -1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("2303"));
}

TEST_F(FuturesQuotePanels, StockFuturesTakeANamedContractOrProductAndKeepTheirGroupInThePaneHistory) {
  // A contract named by the opener: its group, the contract current.
  frame->GetParamMap()->AddString("FutureSymbol", "CEF08");
  auto* panel = OpenFutures<KorvixStockFuturesPanel>(kFuturesStock);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("CEF08"));
  CVeskSerializableMap next;
  ExpectHandsOn(*panel, next, "CEF08", "2303", "202608", "CEF");
  // A product code alone: the group of that product.
  frame->GetParamMap()->AddString("FutureGroup", "CEF");
  panel = OpenFutures<KorvixStockFuturesPanel>(kFuturesStock);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  EXPECT_EQ(panel->GetContracts(), Ids({"CEF07", "CEF08"}));

  // Away and back through the pane's history, with no saved contract to fall back on: the group
  // and the contract the panel stood on.
  ASSERT_EQ(panel->SelectCommodity(Id("CEF08")), 1);
  Open(kFuturesIndex);
  VeskConfig::CGlobalSetting::Instance().SaveSettingByPanel_String("CKorvix_6_1_2_Panel", "CommoditySymbol", "");
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  panel = dynamic_cast<KorvixStockFuturesPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("CEF08"));
}

TEST_F(FuturesQuotePanels, APausedStockFutureShowsItsStateOnTheDisabledButton) {
  auto* panel = OpenFutures<KorvixStockFuturesPanel>(kFuturesStock);
  ASSERT_NE(panel, nullptr);
  const uint32_t current = panel->GetCurrentCommodity();
  ASSERT_EQ(current, Id("CDF07"));
  EXPECT_EQ(StateChanged(panel, current, 3), 1);
  EXPECT_EQ(panel->GetContractState(current), 1);
  CKorvixDrawButton* button = panel->GetInfoBar().GetButtonPointer(KorvixStockFuturesPanel::kUnderlyingButtonId);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetTextString(), CString("[ 暫停 ]"));
  EXPECT_TRUE(button->GetDisable());
  Platform::ClearAllRecordings();
  panel->GetInfoBar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const Platform::RecordedText* shown = Platform::GetRecording(panel->GetInfoBar().GetSafeHwnd()).FindText("[ 暫停 ]");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->color, Palette(320));
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(KorvixStockFuturesPanel::kUnderlyingButtonId), -1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), kFuturesStock);
  // Back to normal: the underlying again.
  EXPECT_EQ(StateChanged(panel, current, 0), 1);
  EXPECT_EQ(button->GetTextString(), CString("F2330 "));
}

TEST_F(FuturesQuotePanels, FortyStockGroupsMakeASecondMenuColumnFromTheThirtySixth) {
  for (int i = 0; i < 37; ++i) Group(eMarketFUT, std::to_string(9100 + i).c_str(), ("股期" + std::to_string(i)).c_str());
  auto* panel = OpenFutures<KorvixStockFuturesPanel>(kFuturesStock);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetGroups().size(), 40u);
  const std::vector<PanelMenuItem> items = Menu();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].text, "切換群組");
  ASSERT_EQ(items[0].sub.size(), 40u);
  for (size_t i = 0; i < items[0].sub.size(); ++i)
    EXPECT_EQ((items[0].sub[i].state & MF_MENUBARBREAK) != 0, i == 35) << i;
  EXPECT_EQ(items[0].sub[0].state & (MF_CHECKED | MF_DISABLED), static_cast<UINT>(MF_CHECKED | MF_DISABLED));
  Menu(nullptr, 20101 + 39);
  EXPECT_EQ(panel->GetCurrentPosition(), 39);
}

// ---- 6_1_3 and 6_3_3 ----

TEST_F(FuturesQuotePanels, SpreadGroupsListIndexProductsByNameThenStockProductsByUnderlying) {
  auto* panel = OpenFutures<KorvixSpreadFuturesPanel>(kFuturesSpread);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetGroupNames(),
            (std::deque<CString>{"小臺價差", "臺指價差", "2303    聯電價差", "2330    台積電價差", "空價差"}));
  EXPECT_EQ(panel->GetContracts(), Ids({"MXF07/08"}));
  EXPECT_EQ(Text(panel->GetInfoBar(), -2), CString("「/」切換期貨"));
  EXPECT_EQ(panel->OnPanelKey(2), 0);
  // The empty group: empty displays.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 4);
  EXPECT_TRUE(panel->GetContracts().empty());
  ExpectEmptyDisplays(*panel);
  EXPECT_EQ(KorvixSpreadFuturesPanel::StockSpreadText("23301", "X"), CString("23301   X"));
  EXPECT_EQ(KorvixSpreadFuturesPanel::StockSpreadText("233011", "X"), CString("233011  X"));

  // Opened with a product: that group; '/' returns to the panel the contract belongs to.
  struct Case {
    const char* group;
    int fromOwnList;
    PanelId back;
  };
  for (const Case& c : {Case{"TXF", 0, kFuturesIndex}, Case{"CDF", 0, kFuturesStock}, Case{"CDF", 1, kFuturesOwn}}) {
    SCOPED_TRACE(c.group);
    frame->GetParamMap()->AddString("TFSGroup", c.group);
    frame->GetParamMap()->AddInteger("FromSelfVadeda", c.fromOwnList);
    panel = OpenFutures<KorvixSpreadFuturesPanel>(kFuturesSpread);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetContracts().size(), 1u);
    EXPECT_EQ(VeskDataLib::GetSectorGroupSymbol(eMarketTFS, panel->GetGroups()[static_cast<size_t>(panel->GetCurrentPosition())]),
              CString(c.group));
    EXPECT_EQ(panel->OnPanelKey(16), 1);
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), c.back);
  }
  // After hours: its own groups, always back to 6_3_1.
  panel = OpenFutures<KorvixSpreadFuturesPanel>(kFuturesAfterHoursSpread);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetGroupNames(), (std::deque<CString>{"臺指價差盤後"}));
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), kFuturesAfterHours);
}

TEST_F(FuturesQuotePanels, SpreadsHandTheirProductOnAndKeepTheirGroupInThePaneHistory) {
  auto* panel = OpenFutures<KorvixSpreadFuturesPanel>(kFuturesSpread);
  ASSERT_NE(panel, nullptr);
  // "臺指價差" is second of the index spreads, by name.
  panel->SelectGroup(1);
  ASSERT_EQ(panel->GetContracts(), Ids({"TXF07/08"}));
  CVeskSerializableMap next;
  panel->SavePanelState(&next);
  EXPECT_STREQ(next.QueryString("FutureGroup"), "TXF");
  EXPECT_STREQ(next.QueryString("CommoditySymbol"), "TXF07/08");
  EXPECT_EQ(next.QueryInteger("CommodityID", 0), static_cast<int32_t>(Id("TXF07/08")));
  // Away and back through the pane's history: the same group.
  panel = dynamic_cast<KorvixSpreadFuturesPanel*>(AwayAndBack(kFuturesStock));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  EXPECT_EQ(panel->GetContracts(), Ids({"TXF07/08"}));
}

TEST_F(FuturesQuotePanels, TheSpreadMenuPutsTheColumnItemsAfterTheDisplayTypes) {
  OpenFutures(kFuturesSpread);
  std::vector<std::string> texts;
  std::vector<UINT> ids;
  for (const PanelMenuItem& item : Menu()) {
    texts.push_back(item.text);
    ids.push_back(item.id);
  }
  const std::vector<std::string> expected = {
      "切換群組", "", "切換至期貨報價\t\t/", "", "加入自選股\t\t\tInsert", "", "上一頁", "下一頁", "第一頁", "最後一頁", "",
      "畫面模式\t\t+-", "計算欄寬", "恢復預設欄位", "欄位順序設定", "", "走勢圖\t\tEnter", "技術分析\t\tAlt+F7", "",
      "回上一畫面\t\tEsc"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(ids[12], 20024u);
}

// ---- 6_9_1 ----

TEST_F(FuturesQuotePanels, InternationalFuturesPutContinuousContractsFirstAndReloadAfterAClear) {
  auto* panel = OpenFutures<KorvixInternationalFuturesPanel>(kFuturesInternational);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetContracts(), Ids({"XBF1", "YAF1", "YAF04", "YAF05"}));
  EXPECT_EQ(panel->OnPanelKey(2), 0);
  EXPECT_EQ(panel->OnPanelKey(16), 0);
  Groups().GetMarketGroup(eMarketGFT)->Add(
      Commodity(eMarketGFT, "XBF05", "XBF05", "玉米05", ".GXBF05", "202605", 1)->GetCommodityID());
  // The data library's log records the reload's start and end.
  const KorvixTest::DataLibLogFile dataLog(PathIn("mdlib.log"));
  ASSERT_TRUE(dataLog.Started());
  for (WPARAM wParam : {WPARAM{0}, WPARAM{63}}) {
    EXPECT_EQ(panel->SendMessage(WM_KORVIX_REGET_MARKET, wParam, 0), 1);
    ASSERT_NE(panel->GetFadeMessage(), nullptr);
    EXPECT_TRUE(::IsWindow(panel->GetFadeMessage()->GetSafeHwnd()));
  }
  EXPECT_EQ(panel->GetContracts(), Ids({"XBF1", "XBF05", "YAF1", "YAF04", "YAF05"}));
  const std::string log = dataLog.Text();
  const size_t start = log.find(" GFT 報表清盤開始."), end = log.find(" GFT 報表清盤完畢.");
  ASSERT_NE(start, std::string::npos) << log;
  ASSERT_NE(end, std::string::npos) << log;
  EXPECT_LT(start, end);
  // The notice stays two seconds.
  HWND shown = panel->GetFadeMessage()->GetSafeHwnd();
  Platform::AdvanceClockAndPump(clock, 1900);
  EXPECT_TRUE(::IsWindow(shown));
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_FALSE(::IsWindow(shown));
  // Closing the panel while a notice shows removes it.
  panel->SendMessage(WM_KORVIX_REGET_MARKET, 0, 0);
  const HWND fade = panel->GetFadeMessage()->GetSafeHwnd();
  Open(kFuturesIndex);
  EXPECT_FALSE(::IsWindow(fade));
}

TEST_F(FuturesQuotePanels, InternationalFuturesOfferTheFavouritesAndTheCommonBlockAndKeepTheirContract) {
  auto* panel = OpenFutures<KorvixInternationalFuturesPanel>(kFuturesInternational);
  ASSERT_NE(panel, nullptr);
  // No switches to options or spreads: the favourites, then the common block.
  std::vector<std::string> texts;
  for (const PanelMenuItem& item : Menu()) texts.push_back(item.text);
  const std::vector<std::string> expected = {
      "加入自選股\t\t\tInsert", "", "上一頁", "下一頁", "第一頁", "最後一頁", "", "畫面模式\t\t+-", "",
      "走勢圖\t\tEnter", "技術分析\t\tAlt+F7", "", "計算欄寬", "恢復預設欄位", "欄位順序設定", "",
      "回上一畫面\t\tEsc"};
  EXPECT_EQ(texts, expected);
  // What the next panel learns of a dated contract.
  ASSERT_EQ(panel->SelectCommodity(Id("YAF04")), 1);
  CVeskSerializableMap next;
  ExpectHandsOn(*panel, next, "YAF04", nullptr, "202604", "YAF");
  // Closed and opened again: the same contract.
  panel = OpenFutures<KorvixInternationalFuturesPanel>(kFuturesInternational);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().LoadSettingByPanel_String("CKorvix_6_9_1_Panel", "CommoditySymbol", ""),
            CString("YAF04"));
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("YAF04"));
}

}  // namespace
