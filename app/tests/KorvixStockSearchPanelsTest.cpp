// The two-code and phonetic search panels 3_6_2 and 3_6_3 in the program's frame over the data
// library's commodity search: two typed characters searched in the listed, OTC and emerging-board
// markets only, the first result choosing the market index, no match keeping the rows and the
// searchable markets, the stored text restored from the pane history only when none was given;
// the phonetic panel's keys, combobox, Esc and the key behind an input method's VK_PROCESSKEY.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixStockSearchPanels.h"
#include "PanelViewMessages.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskFieldIds.h"
#include "platform/Imm.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "services/IVeskCommoditySearch.h"

namespace {

using KorvixTest::QuotePanelFixture;

class CodeSearchPanels : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // Beside the fixture's listed and OTC stocks: an emerging-board stock, a future, a Hong Kong
    // stock and an index sharing prefixes, all in their market groups for the search.
    ASSERT_NE(session.Add(eMarketREG, "7777"), nullptr);
    ASSERT_NE(session.Add(eMarketFUT, "TXF1"), nullptr);
    ASSERT_NE(session.Add(eMarketHKS, "9988"), nullptr);
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    for (EMarketType market : {eMarketTSE, eMarketOTC, eMarketREG, eMarketFUT, eMarketHKS}) {
      groups->AddMarketGroup(market, "M", "M");
    }
    for (const char* symbol : {"1101", "1102", "1103", "1201", "1210", "1215", "1216", "2303", "2330", "1409"})
      groups->GetMarketGroup(eMarketTSE)->Add(Id(symbol));
    for (const char* symbol : {"1264", "4205", "3105", "5347", "5906"}) groups->GetMarketGroup(eMarketOTC)->Add(Id(symbol));
    groups->GetMarketGroup(eMarketREG)->Add(Id("7777"));
    groups->GetMarketGroup(eMarketFUT)->Add(Id("TXF1"));
    groups->GetMarketGroup(eMarketHKS)->Add(Id("9988"));
    IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
    ASSERT_NE(search, nullptr);
    search->Stop();
    search->Start();
    VeskConfig::CGlobalSetting::Instance().SetTwoSearchStockID("", -1);
    VeskConfig::CGlobalSetting::Instance().SetPhoneSearchStockID("", -1);
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().SetTwoSearchStockID("", -1);
    VeskConfig::CGlobalSetting::Instance().SetPhoneSearchStockID("", -1);
    QuotePanelFixture::TearDown();
  }
  std::vector<std::string> Symbols(CKorvixBatchRegisterPanelEx* panel) const {
    std::vector<std::string> symbols;
    for (UINT id : panel->GetReport().GetShownList()) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
      symbols.emplace_back(commodity ? commodity->GetSymbol() : "?");
    }
    return symbols;
  }
  CKorvix_3_6_2_Panel* OpenTwoCode(const char* stored) {
    VeskConfig::CGlobalSetting::Instance().SetTwoSearchStockID(stored, -1);
    return OpenAs<CKorvix_3_6_2_Panel>(CKorvix_3_6_2_Panel::kPanelId);
  }
  static int InputMarketType() {
    int type = -1;
    VeskDataLib::GetInputMarketType(&type);
    return type;
  }
};

TEST_F(CodeSearchPanels, TwoCharactersListTheListedOtcAndEmergingStocksAndTheFirstChoosesTheIndex) {
  auto* panel = OpenTwoCode("12");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(std::string(panel->CellText(2)), "《二碼搜尋》");
  EXPECT_EQ(std::string(panel->CellText(0)), "代號：");
  EXPECT_EQ(std::string(panel->CellText(1)), "12");
  EXPECT_EQ(Symbols(panel), (std::vector<std::string>{"1201", "1210", "1215", "1216", "1264"}));
  EXPECT_EQ(panel->GetMarketType(), static_cast<int>(eMarketTSE));

  // An OTC first result: the OTC index.
  CString typed = "42";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(Symbols(panel), std::vector<std::string>{"4205"});
  EXPECT_EQ(panel->GetMarketType(), static_cast<int>(eMarketOTC));
  // An emerging-board one: no panel commodity.
  typed = "77";
  panel->OnInputCommand(&typed);
  EXPECT_EQ(Symbols(panel), std::vector<std::string>{"7777"});
  EXPECT_EQ(panel->GetMarketType(), static_cast<int>(eMarketREG));
  EXPECT_FALSE(VeskDataLib::IsValidCommodityID(panel->GetCommodityId()));

  // Futures and Hong Kong symbols never match; the rows stay and the markets are as they were.
  const int before = InputMarketType();
  for (const char* text : {"TX", "99"}) {
    typed = text;
    panel->OnInputCommand(&typed);
    EXPECT_EQ(Symbols(panel), std::vector<std::string>{"7777"}) << text;
    EXPECT_EQ(std::string(panel->CellText(1)), text);
  }
  EXPECT_EQ(InputMarketType(), before);
}

TEST_F(CodeSearchPanels, BothSearchPanelsOfferTheNameFixedAndThirtyOneScrollingColumns) {
  using namespace VeskFieldId;
  const std::vector<CKorvixQuotaReport::enumFieldType> scrolling = {
      Ungrouped::StockSymbol, Ungrouped::SectorName, PriceVolume::BidPrice, PriceVolume::AskPrice,
      PriceVolume::TradePrice, PriceVolume::TradeVolume, PriceVolume::DiffPrice, PriceVolume::TickVolume,
      PassivatePriceVolume::RefPrice, PassivatePriceVolume::OpenPrice, PriceVolume::HighPrice, PriceVolume::LowPrice,
      PriceVolume::ChangeSign, PassivatePriceVolume::CeilingPrice, PassivatePriceVolume::FloorPrice,
      PriceVolume::AvgVolume, PriceVolume::OscillatePercent, PriceVolume::VolPercent, PassivatePriceVolume::PrevVolume,
      PriceVolume::InnerVolume, PriceVolume::OuterVolume, PriceVolume::InnerOuterPercent, PriceVolume::AvgPrice,
      PriceVolume::DiffPercent, PriceVolume::TradeValue, PriceVolume::BidVolume, PriceVolume::AskVolume,
      OddLot::OLSPostMarketVolume, PriceVolume::TurnOver, PriceVolume::TradeTime, Ungrouped::Capital};
  std::vector<int> widths(scrolling.size(), 6);
  widths[1] = 9;   // sector name
  widths[7] = 4;   // tick volume
  widths[12] = 7;  // change sign
  widths[29] = 7;  // trade time
  widths[30] = 8;  // capital
  for (PanelId id : {CKorvix_3_6_2_Panel::kPanelId, CKorvix_3_6_3_Panel::kPanelId}) {
    SCOPED_TRACE(id);
    auto* panel = OpenAs<CKorvixBatchRegisterPanelEx>(id);
    ASSERT_NE(panel, nullptr);
    const CKorvixQuotaReport& report = panel->GetReport();
    EXPECT_EQ(report.GetFixedColumn(), std::vector<CKorvixQuotaReport::enumFieldType>{Ungrouped::StockName});
    EXPECT_EQ(report.GetFixedWidth(), std::vector<int>{8});
    EXPECT_EQ(report.GetFloatColumn(), scrolling);
    EXPECT_EQ(report.GetFloatWidth(), widths);
  }
}

TEST_F(CodeSearchPanels, ThreeCharactersGoToTheTypedInputAndATrailingPlusIsSearchedWithout) {
  auto* panel = OpenTwoCode("2+");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(std::string(panel->CellText(1)), "2+");
  EXPECT_EQ(Symbols(panel), (std::vector<std::string>{"2303", "2330"}));
  CString typed = "23+";
  panel->OnInputCommand(&typed);
  EXPECT_EQ(panel->GetSearchText(), "2+");
  // A typed symbol of another length opens the commodity as any panel does.
  typed = "2330";
  EXPECT_NE(panel->OnInputCommand(&typed), 0);
}

TEST_F(CodeSearchPanels, ThePaneHistoryGivesTheTextOnlyWhenNoneWasStored) {
  auto* panel = OpenTwoCode("11");
  ASSERT_NE(panel, nullptr);
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_EQ(std::string(history.QueryString("TwoStockIDSearch")), "11");
  CVeskSerializableMap params;
  panel->SavePanelState(&params);
  EXPECT_EQ(std::string(params.QueryString("TwoStockIDSearchReport")), "11");

  VeskConfig::CGlobalSetting::Instance().SetTwoSearchStockID("", -1);
  auto* restored = new CKorvix_3_6_2_Panel;
  ASSERT_TRUE(restored->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), frame, 0xE9F1, nullptr));
  restored->SendMessage(WM_KORVIX_LOAD_PANEL_STATE, 0, reinterpret_cast<LPARAM>(&history));
  EXPECT_EQ(restored->GetSearchText(), "11");
  // Destroyed before its first tick: no search ran.
  EXPECT_TRUE(restored->GetReport().GetShownList().empty());
  restored->DestroyWindow();
  Platform::AdvanceClockAndPump(clock, 20);

  VeskConfig::CGlobalSetting::Instance().SetTwoSearchStockID("12", -1);
  auto* stored = new CKorvix_3_6_2_Panel;
  ASSERT_TRUE(stored->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), frame, 0xE9F2, nullptr));
  stored->SendMessage(WM_KORVIX_LOAD_PANEL_STATE, 0, reinterpret_cast<LPARAM>(&history));
  EXPECT_EQ(stored->GetSearchText(), "12");
  stored->DestroyWindow();
}

TEST_F(CodeSearchPanels, ThePhoneticPanelsComboEscAndLongTextsNeverSearch) {
  VeskConfig::CUserSetting::Instance().SetInt(3, "SelMarketType", "F3_6_3");
  VeskConfig::CUserSetting::Instance().SetInt(7, "LastMarketType", "F3_6_3");
  auto* panel = OpenAs<CKorvix_3_6_3_Panel>(CKorvix_3_6_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  // No stored text: the combobox stays on "台  股" and the input market type 0.
  EXPECT_EQ(panel->GetMarketChoice(), 1);
  EXPECT_EQ(panel->GetInputMarketType(), 0);
  EXPECT_EQ(panel->GetInfoBar().GetComboboxCurSelected(CKorvix_3_6_3_Panel::kComboId), 1);
  EXPECT_EQ(std::string(panel->CellText(3)), "《注音搜尋》");
  EXPECT_EQ(std::string(panel->CellText(1)), "查詢：");

  // Rows shown; a combo pick, the current item too, empties the report without a search.
  panel->GetReport().SetCommodityByList({Id("1101"), Id("1102")}, TRUE);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvix_3_6_3_Panel::kComboId, 2);
  EXPECT_EQ(panel->GetInputMarketType(), 6);
  EXPECT_EQ(panel->GetMarketChoice(), 2);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  panel->GetReport().SetCommodityByList({Id("1101")}, TRUE);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvix_3_6_3_Panel::kComboId, 2);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());

  // Esc with rows only clears; without rows it goes on to the base.
  panel->GetReport().SetCommodityByList({Id("1101")}, TRUE);
  EXPECT_TRUE(Key(VK_ESCAPE));
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());

  // Four characters naming a symbol open it; others do nothing; the result is 1 either way.
  CString typed = "ABCD";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_6_3_Panel::kPanelId);
  typed = "2330";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_NE(ShownPanelId(), CKorvix_3_6_3_Panel::kPanelId);
}

// The phonetic keys as the user types them on the panel: the input box shows each key's symbol,
// Enter searches the symbols and lists the names whose first sounds they are.
TEST_F(CodeSearchPanels, TypedPhoneticKeysShowTheirSymbolsAndEnterListsTheNamesOfThoseSounds) {
  ASSERT_TRUE(KorvixTest::WritePhoneticKeyFiles("W@ㄊ\r\nR@ㄐ\r\nX@ㄌ\r\n", "W,台\nR,積\nX,聯\n"));
  CVeskCommodityGroup* listed = CVeskDataHolder::Instance()->GetGroupRepository()->GetMarketGroup(eMarketTSE);
  const struct {
    const char* symbol;
    const char* name;
  } names[] = {{"6001", "台積電"}, {"6002", "聯電"}, {"6003", "台聯"}};
  uint32_t serial = 900;
  for (const auto& row : names) {
    const uint32_t id = static_cast<uint32_t>(eMarketTSE) | (++serial << 16);
    CVeskCommodity* made = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, id, row.symbol, row.name, row.symbol, "", 2, &made));
    listed->Add(id);
  }
  IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
  search->Stop();
  search->Start();

  auto* panel = OpenAs<CKorvix_3_6_3_Panel>(CKorvix_3_6_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const auto type = [&](const char* keys) {
    for (const char* key = keys; *key; ++key) Char(*key);
  };
  type("WR");
  EXPECT_EQ(panel->GetInputText(), CString("ㄊㄐ"));
  EXPECT_TRUE(Char('\r'));
  EXPECT_EQ(panel->GetSearchText(), CString("ㄊㄐ"));
  EXPECT_EQ(Symbols(panel), std::vector<std::string>{"6001"});
  // The typed symbols left the box; it holds the current row's symbol, as the kind shows it.
  EXPECT_EQ(std::string(panel->GetInputText()), "6001");
  // One key: every name whose first character has that sound.
  type("W\r");
  EXPECT_EQ(panel->GetSearchText(), CString("ㄊ"));
  std::vector<std::string> found = Symbols(panel);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"6001", "6003"}));
}

// A stored phonetic text brings the saved market back and searches in it at once; leaving the
// panel writes the choice, its input market type and the result's market.
TEST_F(CodeSearchPanels, AStoredPhoneticTextRestoresTheSavedMarketAndSearchesInIt) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(3, "SelMarketType", "F3_6_3");
  settings.SetInt(7, "LastMarketType", "F3_6_3");
  settings.SetInt(18, "lsMarketType", "F3_6_3");
  VeskDataLib::SetInputMarketType(0);
  VeskConfig::CGlobalSetting::Instance().SetPhoneSearchStockID(" ㄈ ", -1);
  auto* panel = OpenAs<CKorvix_3_6_3_Panel>(CKorvix_3_6_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetSearchText(), CString("ㄈ"));
  EXPECT_EQ(panel->GetMarketChoice(), 3);
  EXPECT_EQ(panel->GetInfoBar().GetComboboxCurSelected(CKorvix_3_6_3_Panel::kComboId), 3);
  EXPECT_EQ(panel->GetInputMarketType(), 7);
  EXPECT_EQ(panel->GetMarketType(), 18);
  // The search ran in the restored market: the data library searches Shanghai now.
  EXPECT_EQ(InputMarketType(), 7);

  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvix_3_6_3_Panel::kComboId, 4);
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_EQ(settings.GetInt("SelMarketType", -1, "F3_6_3"), 4);
  EXPECT_EQ(settings.GetInt("LastMarketType", -1, "F3_6_3"), 8);
  EXPECT_EQ(settings.GetInt("lsMarketType", -1, "F3_6_3"), 18);
}

TEST_F(CodeSearchPanels, AKeyWithoutAPhoneticSymbolAddsNothingAndProcessKeysReachThePanelAsTheirKeys) {
  auto* panel = OpenAs<CKorvix_3_6_3_Panel>(CKorvix_3_6_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  CString typed = "?";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_TRUE(panel->GetSearchText().IsEmpty());
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());

  // The input method's VK_PROCESSKEY for PgDn: the panel's keys see PgDn.
  Platform::NoteProcessedKey(panel->GetSafeHwnd(), VK_NEXT);
  MSG msg{panel->GetSafeHwnd(), WM_KEYDOWN, VK_PROCESSKEY, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&msg));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_NEXT));
}

}  // namespace
