// The spot-commodity information strip: what each market subscribes, the Hong Kong order price
// limits walked on the tick ladder, the cells' facts, the related-group bar and the notices the
// strip sends its panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CCommodityLinkGroup.h"
#include "CCommodityProperty.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixFontHolder.h"
#include "CKorvixSpotCommodityInfo.h"
#include "CLineFont.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "DisplayPalette.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskStockSearchDlg.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "TestSupport.h"
#include "platform/Recording.h"
#include "platform/TextFitLog.h"
#include "platform/WindowSurface.h"

namespace {

constexpr LONG kSpotInfoTestNoPrice = static_cast<LONG>(0x80000001u);

class SpotCommodityInfo : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    VeskConfig::CCommodityLinkGroup::Instance().ResetToStart();
    Make(CRect(0, 0, 580, 90));  // inside the 600-pixel host
  }
  void TearDown() override {
    strip.reset();
    if (tickSizes) {
      DataCtrlTest::StopTickSizes();
      std::filesystem::remove_all(tickDir);
    }
    VeskConfig::CCommodityLinkGroup::Instance().ResetToStart();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void Make(const CRect& rect) {
    strip = std::make_unique<CKorvixSpotCommodityInfo>();
    ASSERT_TRUE(strip->Create(WS_CHILD | WS_VISIBLE, rect, &host, 150));
  }
  Platform::Recording Painted() {
    Platform::ResetRecording(strip->GetSafeHwnd());
    strip->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(strip->GetSafeHwnd());
  }
  // A Hong Kong ladder in thousandths: 0.010 steps below 10, 0.020 from 10.
  void HongKongTicks() {
    char pattern[] = "/tmp/spotinfo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    tickDir = pattern;
    VeskTest::WriteFile(tickDir + "/TickSizeHKS.cfg", "STK,0,3,0:1:250:5:500:10:10000:20:20000:50:-1\n");
    VeskTest::WriteFile(tickDir + "/TickSizeRuleHKS.cfg", "^0,STK\n");
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::StartTickSizes(tickDir));
    tickSizes = true;
  }
  void Quote(CVeskCommodity* c, std::initializer_list<std::pair<int, LONG>> fields) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    uint32_t mask = 0;
    for (const auto& [order, value] : fields) {
      if (order == 6) record.HighPrice = value;
      if (order == 7) record.LowPrice = value;
      if (order == 20) record.BidPrice = value;
      if (order == 21) record.AskPrice = value;
      mask |= VeskDataGroup::OrderToMask(static_cast<uint8_t>(order));
    }
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, mask);
  }
  // Groups 0..count-1 of a kind named "<name><i>" with symbol "<symbol><i>"; `e008` takes that
  // symbol instead.
  static void SpotInfoGroups(uint32_t kind, uint32_t count, const char* name, int e008 = -1) {
    auto* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    for (uint32_t i = 0; i < count; ++i) {
      CString label, symbol;
      label.Format("%s%u", name, i);
      symbol.Format("K%u_%u", kind, i);
      uint32_t at = 0;
      ASSERT_NE(groups->AddRelatedGroup(kind, CommodityLinkGroups::kAreaTW, &at, label,
                                        static_cast<int>(i) == e008 ? "E008" : symbol.GetString()),
                nullptr);
    }
  }
  void Click(int id) {
    strip->SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(static_cast<UINT>(id)), 0);
    Platform::PumpUntilIdle();
  }

  std::unique_ptr<CKorvixSpotCommodityInfo> strip;
  std::string tickDir;
  bool tickSizes = false;
};

TEST_F(SpotCommodityInfo, EachMarketSubscribesItsOwnGroups) {
  using G = VeskDataGroup::EDataGroupType;
  const G watched[] = {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                       VeskDataGroup::eCommodityWarningData, VeskDataGroup::eFuturesPassivateData};
  struct SCase {
    EMarketType type;
    const char* symbol;
    std::vector<G> groups;
  } cases[] = {
      {eMarketFUT, "TXFC4", {VeskDataGroup::eFuturesPassivateData}},
      {eMarketTFO, "TXO18000C4", {VeskDataGroup::eFuturesPassivateData}},
      {eMarketHKS, "00005", {watched[0], watched[1], watched[2], watched[3]}},
      {eMarketTSEI, "^TSEWEI", {}},
      {eMarketTSE, "2330", {}},
  };
  CVeskCommodity* previous = nullptr;
  for (const SCase& c : cases) {
    CVeskCommodity* commodity = session.Add(c.type, c.symbol);
    EXPECT_EQ(strip->SetCommodityID(commodity->GetCommodityID()), 1);
    for (G group : watched) {
      const bool wanted = std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end();
      EXPECT_EQ(Registrations(commodity, group), wanted ? 1u : 0u) << c.symbol << " group " << group;
      if (previous) { EXPECT_EQ(Registrations(previous, group), 0u) << "the last commodity's " << group << " dropped"; }
    }
    previous = commodity;
  }
  // The index still shows its name and symbol.
  EXPECT_EQ(strip->GetSymbolLine(), " 2330  ( 集中 ) ");
  strip->SetCommodityID(session.Add(eMarketTSEI, "TSEI09")->GetCommodityID());
  const auto index = Painted();
  EXPECT_EQ(strip->GetSymbolLine(), " TSEI09 ");
  EXPECT_FALSE(index.TextsContaining("TSEI09").empty()) << "symbol and name are painted";
  strip->SetCommodityID(CKorvixControlWnd::kNoCommodity);
  EXPECT_TRUE(Painted().texts.empty()) << "no commodity: background only";
}

TEST_F(SpotCommodityInfo, HongKongLimitsAreTicksAboveAndBelowTheBestPrices) {
  ASSERT_NO_FATAL_FAILURE(HongKongTicks());
  CVeskCommodity* hk = session.Add(eMarketHKS, "00005", 3);
  strip->SetCommodityID(hk->GetCommodityID());
  EXPECT_EQ(strip->GetBuyHigh(), kSpotInfoTestNoPrice) << "no reference price: nothing computed";
  Quote(hk, {{20, 10040}, {21, 10060}});
  EXPECT_EQ(strip->GetBuyHigh(), kSpotInfoTestNoPrice) << "no tick size yet";

  Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(hk).RefPrice = 10000;
  Arrive(hk, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(0));
  EXPECT_EQ(strip->GetTickSize(), 20);
  // Bid 10.040 and ask 10.060 on a ladder that steps 0.020 from 10 and 0.010 below it.
  EXPECT_EQ(strip->GetBuyHigh(), 10060 + 9 * 20);
  EXPECT_EQ(strip->GetSellHigh(), 10060 + 24 * 20);
  EXPECT_EQ(strip->GetSellLow(), 10040 - 2 * 20 - 7 * 10) << "the step changes where 10.000 is crossed";
  EXPECT_EQ(strip->GetBuyLow(), 10040 - 2 * 20 - 22 * 10);
  const auto picture = Painted();
  for (const char* caption : {"可委買高 ", "可委買低 ", "可委賣高 ", "可委賣低 "})
    EXPECT_NE(picture.FindText(caption), nullptr) << caption;
  EXPECT_EQ(picture.TextsContaining("10.24").size(), 1u) << "buy high shown";

  // A high while the ask is known leaves the limits.
  Quote(hk, {{6, 12000}});
  EXPECT_EQ(strip->GetSellHigh(), 10060 + 24 * 20);
  // A bid alone: the highs from the largest of bid, reference and high.
  Quote(hk, {{21, kSpotInfoTestNoPrice}});
  EXPECT_EQ(strip->GetBuyHigh(), 12000 + 24 * 20);
  EXPECT_EQ(strip->GetSellHigh(), 12000 + 24 * 20);
  EXPECT_EQ(strip->GetBuyLow(), 10040 - 2 * 20 - 22 * 10);
  EXPECT_EQ(strip->GetSellLow(), 10040 - 2 * 20 - 7 * 10);
  // An ask alone: the lows from the smallest of ask, reference and low (none yet).
  Quote(hk, {{20, kSpotInfoTestNoPrice}, {21, 10060}});
  EXPECT_EQ(strip->GetBuyHigh(), 10060 + 9 * 20);
  EXPECT_EQ(strip->GetSellHigh(), 10060 + 24 * 20);
  EXPECT_EQ(strip->GetBuyLow(), 10000 - 24 * 10);
  EXPECT_EQ(strip->GetSellLow(), 10000 - 24 * 10);
  // Neither bid nor ask: from the reference, or from a low below it.
  Quote(hk, {{20, kSpotInfoTestNoPrice}, {21, kSpotInfoTestNoPrice}});
  EXPECT_EQ(strip->GetBuyHigh(), 10000 + 24 * 20);
  EXPECT_EQ(strip->GetBuyLow(), 10000 - 24 * 10);
  Quote(hk, {{7, 9500}});
  EXPECT_EQ(strip->GetBuyLow(), 9500 - 24 * 10) << "a low while the bid is missing moves the limits";
  EXPECT_EQ(strip->GetSellHigh(), 9500 + 24 * 10);
}

TEST_F(SpotCommodityInfo, AShortNameIsDrawnLargeALongOneShrinksThenWraps) {
  const unsigned level0 =
      CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->ConvertF7LevelToSize(CLineFont::F7FontLevel0);
  CLineFont fonts(strip.get(), true, true);
  auto heightAt = [&](double factor) {
    LOGFONT face{};
    fonts.GetLevelFont(static_cast<unsigned>(level0 * factor))->GetLogFont(&face);
    return face.lfHeight;
  };
  ASSERT_NE(heightAt(1.3), heightAt(0.64));

  strip->SetCommodityID(session.Add(eMarketTSE, "2330")->GetCommodityID());
  auto picture = Painted();
  const Platform::RecordedText* name = picture.FindText("2330");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->height, heightAt(1.3)) << "a name that fits is drawn at 1.3 times the level-0 size";

  std::string longName;
  for (int i = 0; i < 30; ++i) longName += "測試";
  strip->SetCommodityID(session.Add(eMarketTSE, longName.c_str())->GetCommodityID());
  picture = Painted();
  EXPECT_EQ(picture.FindText(longName), nullptr) << "wrapped, not drawn on one line";
  std::string joined;
  int lines = 0;
  for (const auto* part : picture.TextsContaining("測試")) {
    if (part->text.find(' ') != std::string::npos) continue;  // the symbol line
    ++lines;
    joined += part->text;
    EXPECT_EQ(part->height, heightAt(0.64)) << part->text;
  }
  EXPECT_GE(lines, 2);
  EXPECT_EQ(joined, longName);
  EXPECT_EQ(strip->GetFullName(), CString(longName.c_str())) << "the tip keeps the whole name";
}

TEST_F(SpotCommodityInfo, CellsShowUnitTradingFlagsAndTheWarrantTarget) {
  CVeskCommodity* odd = session.Add(eMarketTSE_ODD, "2330");
  odd->SetProperty(eCPTradeUnit, LONG(1000));
  strip->SetCommodityID(odd->GetCommodityID());
  EXPECT_NE(Painted().FindText("單位:1"), nullptr) << "an odd lot trades in single shares";

  CVeskCommodity* stock = session.Add(eMarketTSE, "1101");
  stock->SetProperty(eCPTradeUnit, LONG(1000));
  stock->SetProperty(eCPStopMarginTrade, true);
  stock->SetProperty(eCPStopShortTrade, true);
  strip->SetCommodityID(stock->GetCommodityID());
  auto picture = Painted();
  EXPECT_NE(picture.FindText("單位:1000"), nullptr);
  EXPECT_EQ(picture.TextsContaining("停資券").size(), 1u);
  EXPECT_TRUE(picture.TextsContaining("停券").empty());
  EXPECT_NE(picture.FindText("盤下禁空"), nullptr);
  EXPECT_TRUE(picture.TextsContaining("幣 )").empty()) << "no currency for the Taiwan dollar";

  // A stock in a foreign currency names it in 320 right after its unit.
  CVeskCommodity* foreign = session.Add(eMarketTSE, "9103");
  foreign->SetProperty(eCPTradeUnit, LONG(1000));
  foreign->SetProperty(eCPCurrency, "USD");
  strip->SetCommodityID(foreign->GetCommodityID());
  picture = Painted();
  const Platform::RecordedText* unit = picture.FindText("單位:1000");
  const Platform::RecordedText* currency = picture.FindText("( 美元 )");
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(currency->color, DisplayPaletteColor(320));
  EXPECT_EQ(currency->position.x, unit->bounds.right + 2);

  // A warrant without warnings names its target on a button; the next stock hides it again.
  CVeskCommodity* target = session.Add(eMarketTSE, "2317");
  CVeskCommodity* warrant = session.Add(eMarketTSE, "03001P");
  warrant->SetProperty(eCPStockType, LONG(9));
  warrant->SetProperty(eCPTargetSymbol, "2317");
  strip->SetCommodityID(warrant->GetCommodityID());
  Painted();
  CKorvixDrawButton* underlying = strip->GetButton(CKorvixSpotCommodityInfo::eBtnUnderlying);
  EXPECT_TRUE(underlying->IsWindowVisible());
  EXPECT_EQ(underlying->GetTextString(), CString(target->GetName()));
  EXPECT_EQ(strip->GetStockUnderlySymbol(), "2317");
  strip->SetCommodityID(stock->GetCommodityID());
  Painted();
  EXPECT_FALSE(underlying->IsWindowVisible()) << "no stale target over another stock";
  EXPECT_EQ(strip->GetStockUnderlySymbol(), "");
}

TEST_F(SpotCommodityInfo, RelatedGroupTextsGiveTheirGroupsInOrder) {
  SpotInfoGroups(1, 2, "甲");
  SpotInfoGroups(4, 3, "乙", 2);
  SpotInfoGroups(5, 13, "丙");
  SpotInfoGroups(6, 4, "丁");
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  struct SCase {
    const char* value;
    std::vector<CString> names;
  } cases[] = {
      {"5_12,x,6_3,", {"丙12", "丁3"}},        // an item without "_" names no group
      {"1_1,,6_0", {"甲1集團", "丁0"}},         // two commas between items
      {"4_2,4_1,", {"乙1"}},                   // "E008" is left out and takes no id
      {"", {}},
  };
  for (const SCase& c : cases) {
    VeskConfig::CCommodityLinkGroup::Instance().SetString(c.value, "RelatedGroup", "2330");
    strip->SetCommodityID(stock->GetCommodityID());
    std::vector<CString> names;
    for (const auto& group : strip->GetRelatedGroups()) names.push_back(group.strName);
    EXPECT_EQ(names, c.names) << c.value;
    const auto& buttons = strip->GetGroupButtons();
    ASSERT_EQ(buttons.size(), c.names.empty() ? 0u : c.names.size() + 2) << c.value;
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(static_cast<int>(buttons[i]->GetDlgCtrlID()), 100 + static_cast<int>(i)) << c.value;
    if (!c.names.empty()) {
      EXPECT_EQ(buttons[c.names.size()]->GetTextString(), "▼");
      EXPECT_EQ(buttons[c.names.size() + 1]->GetTextString(), "<<");
    }
  }
}

TEST_F(SpotCommodityInfo, TheBarPlacesTheGroupsAfterTheListAndTheHideButtons) {
  SpotInfoGroups(2, 2, "組");
  VeskConfig::CCommodityLinkGroup::Instance().SetString("2_0,2_1", "RelatedGroup", "2330");
  strip->SetCommodityID(session.Add(eMarketTSE, "2330")->GetCommodityID());
  Painted();
  const auto& buttons = strip->GetGroupButtons();
  ASSERT_EQ(buttons.size(), 4u) << "two groups, then the list and the hide buttons";
  auto placed = [&](size_t i) {
    CRect rect;
    buttons[i]->GetWindowRect(&rect);
    strip->ScreenToClient(&rect);
    return rect;
  };
  // The bar is the bottom 18 pixels of the 90-pixel strip; buttons stand 2 pixels inside it.
  const CRect first = placed(0), second = placed(1);
  EXPECT_EQ(first.left, 65);
  EXPECT_EQ(first.top, 72 + 2);
  EXPECT_EQ(first.bottom, 90 - 2);
  EXPECT_GT(first.Width(), 0);
  EXPECT_EQ(second.left, first.right + 5);
  EXPECT_EQ(placed(2), CRect(45, 74, 65, 88)) << "the group list's button";
  EXPECT_EQ(placed(3), CRect(5, 74, 25, 88)) << "the hide button";
  EXPECT_EQ(strip->GetLastVisibleGroup(), 1);
}

TEST_F(SpotCommodityInfo, OnlyPlacedGroupsAnswerAClickAndTheListOffersThemAll) {
  SpotInfoGroups(2, 3, "概念股名稱很長的一組");
  VeskConfig::CCommodityLinkGroup::Instance().SetString("2_0,2_1,2_2,", "RelatedGroup", "2330");
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Make(CRect(0, 0, 260, 90));  // room for one group
  strip->SetCommodityID(stock->GetCommodityID());
  Painted();
  EXPECT_EQ(strip->GetLastVisibleGroup(), 0);
  OrderType::SCommodityLinkGroupData chosen;
  EXPECT_FALSE(strip->GetCommodityLinkGroupData(chosen));

  Click(101);
  EXPECT_TRUE(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE).empty()) << "a group beyond the last placed one does nothing";
  Click(100);
  EXPECT_EQ(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE), (std::vector<DataCtrlTest::SNotice>{{1310, 100, 0}}));
  ASSERT_TRUE(strip->GetCommodityLinkGroupData(chosen));
  EXPECT_EQ(chosen.strName, "概念股名稱很長的一組0");

  Click(CKorvixSpotCommodityInfo::kGroupListButton);
  ASSERT_NE(strip->GetDropDown(), nullptr);
  EXPECT_EQ(strip->GetDropDownId(), CKorvixSpotCommodityInfo::kGroupListId);
  EXPECT_EQ(strip->GetDropDown()->GetList().GetStrings().size(), 3u) << "the list offers every group";
  strip->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(CKorvixSpotCommodityInfo::kGroupListId), 2);
  EXPECT_EQ(strip->GetDropDown(), nullptr);
  EXPECT_EQ(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE), (std::vector<DataCtrlTest::SNotice>{{1310, 102, 0}}));
  ASSERT_TRUE(strip->GetCommodityLinkGroupData(chosen));
  EXPECT_EQ(chosen.nIndex, 2);
  EXPECT_EQ(strip->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(CKorvixSpotCommodityInfo::kGroupListId), 3),
            0);
  EXPECT_TRUE(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE).empty()) << "a row past the groups sends nothing";
}

TEST_F(SpotCommodityInfo, ButtonsReportToThePanel) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  strip->SetCommodityID(stock->GetCommodityID());
  host.notices.clear();
  Click(CKorvixSpotCommodityInfo::kHideGroupsButton);
  Click(CKorvixSpotCommodityInfo::eBtnShowGroups);
  EXPECT_EQ(host.Take(WM_KORVIX_SHOW_GROUP_INFO),
            (std::vector<DataCtrlTest::SNotice>{{1270, 1, 0}, {1270, 0, 0}}))
      << "the strip only reports; the panel hides or shows the bar";
  EXPECT_FALSE(strip->GetHideLinkGroupInfo());
  for (int id : {-2, -3, -5, -6, -7, -10}) Click(id);
  std::vector<DataCtrlTest::SNotice> expected;
  for (int id : {-2, -3, -5, -6, -7, -10}) expected.push_back({1310, id, 0});
  EXPECT_EQ(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE), expected);

  // The screen split list: three rows, a row out of range sends nothing.
  Click(CKorvixSpotCommodityInfo::eBtnScreenSplit);
  ASSERT_NE(strip->GetDropDown(), nullptr);
  EXPECT_EQ(strip->GetDropDown()->GetList().GetStrings(), (std::deque<CString>{"預設畫面", "寬螢幕一", "寬螢幕二"}));
  strip->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(CKorvixSpotCommodityInfo::kScreenSplitListId), 3);
  EXPECT_TRUE(host.Take(WM_KORVIX_SCREEN_MODE).empty());
  Click(CKorvixSpotCommodityInfo::eBtnScreenSplit);
  strip->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(CKorvixSpotCommodityInfo::kScreenSplitListId), 2);
  EXPECT_EQ(host.Take(WM_KORVIX_SCREEN_MODE), (std::vector<DataCtrlTest::SNotice>{{1240, 2, 0}}));

  // Another product through the dialog: the commodity, then where it came from.
  CVeskCommodity* other = session.Add(eMarketOTC, "5347");
  {
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      ::SetDlgItemText(d, CVeskStockSearchDlg::IDC_EDIT_COMMAND, "5347");
      ::SendMessage(d, WM_COMMAND, IDOK, 0);
    }};
    Click(CKorvixSpotCommodityInfo::eBtnProduct);
  }
  EXPECT_EQ(host.Take(WM_KORVIX_COMMODITY_PICKED),
            (std::vector<DataCtrlTest::SNotice>{{1309, 0, static_cast<LPARAM>(other->GetCommodityID())}}));
  EXPECT_EQ(host.Take(WM_KORVIX_PICK_SOURCE), (std::vector<DataCtrlTest::SNotice>{{1286, 0, 0}}));
  {
    DataCtrlTest::DialogSteps cancelled;
    Click(CKorvixSpotCommodityInfo::eBtnProduct);
  }
  EXPECT_TRUE(host.Take(WM_KORVIX_COMMODITY_PICKED).empty()) << "a cancelled choice sends nothing";
}

TEST_F(SpotCommodityInfo, TheGridLeavesRoomForTheBarOnlyWhileItShows) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  strip->SetCommodityID(stock->GetCommodityID());
  const CRect client(0, 0, 926, 90);
  // Name share 4 of 10 of (926 - 26): 29 + 360; two data columns of 270.
  EXPECT_EQ(strip->GetCtrlPos(2, client), CRect(29, 0, 389, 72));
  EXPECT_EQ(strip->GetCtrlPos(3, client), CRect(389, 0, 659, 24));
  EXPECT_EQ(strip->GetCtrlPos(4, client), CRect(389, 23, 659, 47));
  EXPECT_EQ(strip->GetCtrlPos(8, client), CRect(659, 47, 929, 72));
  EXPECT_EQ(strip->GetCtrlPos(9, client), CRect(0, 72, 926, 90));
  EXPECT_TRUE(strip->GetCtrlPos(1, client).IsRectEmpty()) << "the show-bar button only while the bar is hidden";
  strip->SetHideLinkGroupInfo(TRUE);
  EXPECT_EQ(strip->GetCtrlPos(5, client), CRect(389, 59, 659, 90)) << "rows use the full height";
  EXPECT_EQ(strip->GetCtrlPos(1, client), CRect(6, 31, 26, 55)) << "below the product button";
  EXPECT_TRUE(strip->GetCtrlPos(9, client).IsRectEmpty());
}

TEST_F(SpotCommodityInfo, TheLinkAndTheNameCarryTheirOwnTipsAndTheLinkReportsAClick) {
  CVeskCommodity* future = session.Add(eMarketFUT, "TXFC4");
  strip->SetCommodityID(future->GetCommodityID());
  Painted();
  const CRect link = strip->GetLinkRect();
  ASSERT_FALSE(link.IsRectEmpty()) << "the futures link \"TXF期\"";
  const CPoint onLink(link.left + 1, link.top + 1);
  strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onLink.x, onLink.y));
  EXPECT_TRUE(strip->IsToolTipActive());
  EXPECT_EQ(strip->GetToolTipText(), "前往報價頁面");
  EXPECT_EQ(strip->GetLinkColor(), Palette(320));

  CRect client;
  strip->GetClientRect(&client);
  const CPoint inName = strip->GetCtrlPos(2, client).CenterPoint();
  strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inName.x, inName.y));
  EXPECT_TRUE(strip->IsToolTipActive());
  EXPECT_EQ(strip->GetToolTipText(), strip->GetFullName()) << "from the link into the name: the name's tip";
  EXPECT_EQ(strip->GetLinkColor(), Palette(324));

  const CPoint elsewhere = strip->GetCtrlPos(8, client).CenterPoint();
  strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(elsewhere.x, elsewhere.y));
  EXPECT_FALSE(strip->IsToolTipActive());

  host.notices.clear();
  strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onLink.x, onLink.y));
  EXPECT_EQ(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE), (std::vector<DataCtrlTest::SNotice>{{1310, -4, 0}}));
  strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(elsewhere.x, elsewhere.y));
  EXPECT_TRUE(host.Take(WM_KORVIX_GOTO_QUOTE_PAGE).empty());
}

// The three text rows against the control font the panel gives: rows lower than its cell draw
// their texts in a font whose cell fits them, the symbol's badge inside the window; roomy rows
// keep the control font.
TEST_F(SpotCommodityInfo, TheTextRowsDrawTheirTextsInsideTheirRows) {
  const std::string log = testing::TempDir() + "spot_info_fit.log";
  setenv("KORVIX_TEXT_FIT_LOG", log.c_str(), 1);
  Platform::ReopenTextFitLog();
  constexpr LONG kControlCell = 18;
  LOGFONTA lf{};
  lf.lfHeight = kControlCell;  // positive: the cell height
  std::strcpy(lf.lfFaceName, "細明體");
  CFont control;
  ASSERT_TRUE(control.CreateFontIndirect(&lf));
  CVeskCommodity* stock = session.Add(eMarketTSE, "1101");
  struct Case {
    int height;  // three rows of a third each: 13 and 30 pixels
    bool controlFont;
  };
  for (const Case& c : {Case{40, false}, Case{90, true}}) {
    SCOPED_TRACE(c.height);
    Make(CRect(0, 0, 580, c.height));
    strip->SetHideLinkGroupInfo(TRUE);
    strip->SetCtrlFont(&control);
    ASSERT_EQ(strip->SetCommodityID(stock->GetCommodityID()), 1);
    Platform::PumpUntilIdle();
    std::ofstream(log, std::ios::trunc).close();
    const auto painted = Painted();
    const Platform::RecordedText* line = painted.FindText(" 1101  ( 集中 ) ");
    const Platform::RecordedText* badge = painted.FindText(" 1101  ");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(line->height == kControlCell, c.controlFont) << "the row font's height " << line->height;
    EXPECT_GE(badge->position.y, 0) << "the badge's text starts inside the window";
    std::ifstream in(log);
    std::vector<std::string> cut;
    for (std::string text; std::getline(in, text);)
      if (text.rfind("CKorvixSpotCommodityInfo\t", 0) == 0) cut.push_back(text);
    EXPECT_TRUE(cut.empty()) << cut.size() << " texts cut, the first: " << (cut.empty() ? "" : cut[0]);
  }
  unsetenv("KORVIX_TEXT_FIT_LOG");
  Platform::ReopenTextFitLog();
}

}  // namespace
