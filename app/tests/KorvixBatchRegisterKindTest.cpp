// The batch-register panel kind of the search panels through a test-only numbered panel opened
// by the panel registry: the layout before and after the first real size, the small charts beside
// each other over the report, the row notifications with long symbols, Insert with an empty box,
// the typing capture handing exactly the typed characters over, the display type's wrap-around
// and the favourites items past twenty groups reaching the panel's own commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixBatchRegisterPanelEx.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// What a search panel supplies, recorded.
class BatchRegisterKindTest_Panel : public CKorvixBatchRegisterPanelEx, public IPanelIdentity {
  DECLARE_DYNCREATE(BatchRegisterKindTest_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(98, 6, 3);
  KORVIX_PANEL_IDENTITY_OF(kPanelId)

  BatchRegisterKindTest_Panel() { SetSearchName("測試搜尋"); }

  void AppendPanelMenuItems(CMenu* menu) override { menu->AppendMenu(MF_STRING, 20060, "自訂項目"); }
  int OnPanelMenuCommand(UINT command) override {
    panelCommands.push_back(command);
    return 1;
  }
  void InitSearchBar() override { ++searchBars; }
  int RunSearch() override {
    ++searches;
    m_report.SetCommodityByList(results, 1);
    return 1;
  }
  int OnInputCommand(CString* text) override {
    inputs.emplace_back(text->GetString());
    return takeInput;
  }
  void CaptureTyping() { m_captureTyping = 1; }

  static std::vector<UINT> results;
  std::vector<UINT> panelCommands;
  std::vector<std::string> inputs;
  int takeInput = 0;
  int searchBars = 0;
  int searches = 0;
};

std::vector<UINT> BatchRegisterKindTest_Panel::results;

}  // namespace

IMPLEMENT_DYNCREATE(BatchRegisterKindTest_Panel, CKorvixBatchRegisterPanelEx)

namespace {

using KorvixTest::QuotePanelFixture;

class BatchRegisterKind : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    ASSERT_NE(session.Add(eMarketTSE, "ABCDEFGHIJKLMN"), nullptr);
    BatchRegisterKindTest_Panel::results = {Id("1101"), Id("ABCDEFGHIJKLMN"), Id("2330")};
    PanelRegistry::Instance().Register(BatchRegisterKindTest_Panel::kPanelId, "98_6_3", "測試搜尋",
                                       RUNTIME_CLASS(BatchRegisterKindTest_Panel));
    BatchRegisterKindSmallCharts(0);
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    BatchRegisterKindSmallCharts(0);
    QuotePanelFixture::TearDown();
  }
  static void BatchRegisterKindSmallCharts(int on) {
    VeskConfig::CUserSetting::Instance().SetInt(on, "IsShowSmallChart", "F_3_6");
  }
  BatchRegisterKindTest_Panel* OpenKind() {
    return OpenAs<BatchRegisterKindTest_Panel>(BatchRegisterKindTest_Panel::kPanelId);
  }
  static CRect ChildRect(CWnd& parent, CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
  }
  // The favourites submenu's commands of the shown panel's context menu; `choose` is run.
  std::vector<UINT> FavouriteCommands(UINT choose, bool* grayed = nullptr) {
    const std::vector<KorvixTest::PanelMenuItem> menu = KorvixTest::RightClickMenu(Shown(), choose);
    const KorvixTest::PanelMenuItem* favourites = KorvixTest::FindPanelMenuItem(menu, "加入自選股\t\t\tInsert");
    if (!favourites) return {};
    if (grayed) *grayed = (favourites->state & MF_GRAYED) != 0;
    return KorvixTest::MenuItemIds(favourites->sub);
  }
  static void Notify(CKorvixBatchRegisterPanelEx* panel, int code) {
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixBatchRegisterPanelEx::kReportId, code),
                       reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
    Platform::PumpUntilIdle();
  }
};

TEST_F(BatchRegisterKind, TheSearchRunsOnceAfterCreationAndNothingIsLaidOutBeforeTheFirstRealSize) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->searchBars, 1);
  EXPECT_EQ(panel->searches, 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), BatchRegisterKindTest_Panel::results);
  Platform::AdvanceClockAndPump(clock, 50);
  EXPECT_EQ(panel->searches, 1);

  // A panel made with an empty client area.
  auto* bare = new BatchRegisterKindTest_Panel;
  ASSERT_TRUE(bare->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, 0xE9F0, nullptr));
  EXPECT_TRUE(ChildRect(*bare, bare->GetReport()).IsRectEmpty());
  EXPECT_TRUE(ChildRect(*bare, bare->GetInfoBar()).IsRectEmpty());
  // A size other than the client's lays nothing out either.
  bare->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
  EXPECT_TRUE(ChildRect(*bare, bare->GetReport()).IsRectEmpty());
  bare->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
  Platform::PumpUntilIdle();
  CRect client;
  bare->GetClientRect(&client);
  ASSERT_FALSE(client.IsRectEmpty());
  EXPECT_EQ(ChildRect(*bare, bare->GetInfoBar()), CRect(0, 0, client.Width(), 30));
  EXPECT_EQ(ChildRect(*bare, bare->GetReport()), CRect(0, 30, client.Width(), client.Height()));
  bare->DestroyWindow();
}

TEST_F(BatchRegisterKind, SpaceAndTheMenuPutTheSmallChartsSideBySideAboveTheReport) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  panel->SetWindowPos(nullptr, 0, 0, 1001, 600, SWP_NOZORDER | SWP_NOMOVE);
  Platform::PumpUntilIdle();
  CRect client;
  panel->GetClientRect(&client);
  ASSERT_EQ(client.Width(), 1001);
  EXPECT_EQ(panel->IsShowingSmallCharts(), 0);
  EXPECT_TRUE(ChildRect(*panel, panel->GetSmallChart()).IsRectEmpty());

  EXPECT_TRUE(Char(' '));
  EXPECT_EQ(panel->IsShowingSmallCharts(), 1);
  const CRect chart = ChildRect(*panel, panel->GetSmallChart());
  const CRect five = ChildRect(*panel, panel->GetFiveLevel());
  const CRect report = ChildRect(*panel, panel->GetReport());
  EXPECT_EQ(chart.left, 0);
  EXPECT_EQ(chart.right, 500);
  EXPECT_EQ(five.left, 500);
  EXPECT_EQ(five.right, 1001);
  EXPECT_EQ(chart.top, 30);
  EXPECT_GT(chart.bottom, 30);
  EXPECT_EQ(five.bottom, chart.bottom);
  EXPECT_EQ(report.top, chart.bottom);
  EXPECT_EQ(report.bottom, client.Height());
  // The charts show the current row.
  EXPECT_EQ(panel->GetSmallChart().GetCommodityID(), panel->GetReport().GetCurrentCommodityID());

  // 20020 switches them off again; the flag reaches the user setting only with the saved state.
  panel->SendMessage(WM_COMMAND, 20020, 0);
  EXPECT_EQ(panel->IsShowingSmallCharts(), 0);
  EXPECT_TRUE(ChildRect(*panel, panel->GetSmallChart()).IsRectEmpty());
  EXPECT_EQ(ChildRect(*panel, panel->GetReport()).top, 30);
  panel->SendMessage(WM_COMMAND, 20020, 0);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("IsShowSmallChart", 0, "F_3_6"), 0);
  CVeskSerializableMap map;
  panel->SaveStateToHistory(&map);
  EXPECT_EQ(map.QueryInteger("bIsShowSmallChart", -1), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("IsShowSmallChart", 0, "F_3_6"), 1);
  // A new panel of the kind starts from the saved value.
  frame->OpenPanel(AFX_IDW_PANE_FIRST, MakePanelId(1, 1, 1), nullptr);
  Platform::PumpUntilIdle();
  auto* again = OpenKind();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->IsShowingSmallCharts(), 1);
}

TEST_F(BatchRegisterKind, EachSwitchOfTheSmallChartsWritesOnePanelLogLineAndTheMenuKeepsItsOrder) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  const auto linesSince = [this](size_t from) {
    return std::vector<std::string>(panelLog.begin() + static_cast<std::ptrdiff_t>(from), panelLog.end());
  };
  EXPECT_EQ(std::count(panelLog.begin(), panelLog.end(), " 開啟 測試搜尋"), 1) << "the opening, without the charts";
  size_t from = panelLog.size();
  EXPECT_TRUE(Char(' '));
  EXPECT_EQ(linesSince(from), std::vector<std::string>{" 開啟 測試搜尋[含走勢]"});
  from = panelLog.size();
  panel->SendMessage(WM_COMMAND, 20020, 0);
  EXPECT_EQ(linesSince(from), std::vector<std::string>{" 開啟 測試搜尋"});

  // The panel's own item first, then the kind's: favourites, pages, display types, columns, the
  // chart switch and the jumps, go-back last.
  const std::vector<KorvixTest::PanelMenuItem> menu = KorvixTest::RightClickMenu(Shown(), 0);
  std::vector<UINT> shown;
  for (const auto& item : menu)
    if (!(item.state & (MF_POPUP | MF_SEPARATOR)) && item.id != 0) shown.push_back(item.id);
  EXPECT_EQ(shown, (std::vector<UINT>{20060, 20001, 20002, 20003, 20004, 20025, 20026, 20027, 20020, 20021, 20022,
                                      20023, 20024, 20005}));
  ASSERT_NE(KorvixTest::FindPanelMenuItem(menu, "開啟走勢圖及五筆價量\t\t\tSpace"), nullptr);
  ASSERT_NE(KorvixTest::FindPanelMenuItem(menu, "回上一畫面\t\tEsc"), nullptr);

  // A command below the panel's own that nothing takes still hands the report the focus.
  panel->GetInfoBar().SetFocus();
  ASSERT_NE(::GetFocus(), panel->GetReport().GetSafeHwnd());
  panel->SendMessage(WM_COMMAND, 20040, 0);
  EXPECT_EQ(::GetFocus(), panel->GetReport().GetSafeHwnd());
  EXPECT_TRUE(panel->panelCommands.empty());
}

TEST_F(BatchRegisterKind, TheHistoryAndTheDailyClearKeepTheRowsCommodity) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  panel->GetReport().MoveToCommodityIDPosition(Id("2330"), TRUE);
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_STREQ(history.QueryString("CommoditySymbol"), "2330");
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("2330"));

  // Back from another panel: the search runs again and the report is told the row to return to.
  Open(MakePanelId(1, 1, 1));
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 20);
  auto* back = dynamic_cast<BatchRegisterKindTest_Panel*>(Shown());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->searches, 1);
  EXPECT_EQ(back->GetFocusCommodity(), Id("2330"));
  ASSERT_NE(back->GetReport().GetCurrentCommodityID(), Id("2330")) << "a new search starts on its first row";
  back->GetReport().MoveToLastFocusCommodityID();
  EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id("2330"));

  // Around the daily clear: the focus is kept by symbol; only a known one resumes.
  CVeskSerializableMap clear;
  EXPECT_EQ(back->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&clear)), 1);
  EXPECT_STREQ(clear.QueryString("StockSymbol"), "2330");
  CVeskSerializableMap unknown;
  unknown.AddString("StockSymbol", "9999");
  EXPECT_EQ(back->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&unknown)), 0);
  EXPECT_EQ(back->GetFocusCommodity(), Id("2330"));
  CVeskSerializableMap known;
  known.AddString("StockSymbol", "1101");
  EXPECT_EQ(back->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&known)), 1);
  EXPECT_EQ(back->GetFocusCommodity(), Id("1101"));
  EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id("1101"));
}

TEST_F(BatchRegisterKind, ALongSymbolChangesNeitherTheInputBoxNorThePanelButTheChartsFollowIt) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  panel->OnPanelKey(2);
  panel->SetInputText(2, "XY");
  panel->GetReport().MoveToCommodityIDPosition(Id("ABCDEFGHIJKLMN"), TRUE);
  Notify(panel, 0);
  EXPECT_TRUE(panel->inputs.empty());
  EXPECT_EQ(std::string(panel->GetInputText()), "XY");
  Notify(panel, 1);
  EXPECT_EQ(std::string(panel->GetInputText()), "XY");
  EXPECT_EQ(panel->GetSmallChart().GetCommodityID(), Id("ABCDEFGHIJKLMN"));
  EXPECT_EQ(panel->GetFiveLevel().GetCommodityID(), Id("ABCDEFGHIJKLMN"));

  // A short symbol goes to the panel first, and into the box when the panel does not take it.
  panel->GetReport().MoveToCommodityIDPosition(Id("2330"), TRUE);
  Notify(panel, 0);
  ASSERT_EQ(panel->inputs.size(), 1u);
  EXPECT_EQ(panel->inputs[0], "2330");
  EXPECT_EQ(std::string(panel->GetInputText()), "2330");
}

TEST_F(BatchRegisterKind, InsertWithAnEmptyBoxIsHandledAndAddsNothing) {
  AddFavouritesGroups(1);
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  panel->ClearInputText();
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選1"), 0u);
  panel->SetInputText(4, "1102");
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選1"), 1u);
}

TEST_F(BatchRegisterKind, TypingCaptureHandsExactlyTheTypedCharactersOverAndClearsTheBox) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  panel->CaptureTyping();
  panel->takeInput = 1;
  Char('1');
  Char('q');
  EXPECT_EQ(std::string(panel->GetTypedText()), "1q");
  EXPECT_TRUE(Char('\r'));
  ASSERT_EQ(panel->inputs.size(), 1u);
  EXPECT_EQ(panel->inputs[0], "1q");
  EXPECT_TRUE(panel->GetTypedText().IsEmpty());
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  // Enter with nothing typed is the base view's: the empty box submits nothing.
  Char('\r');
  EXPECT_EQ(panel->inputs.size(), 1u);
}

TEST_F(BatchRegisterKind, TheDisplayTypeWrapsAndTheMenuChecksIt) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_COMMAND, 20016, 0);
  EXPECT_EQ(panel->GetDisplayType(), 5);
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->GetDisplayType(), 0);
  EXPECT_EQ(panel->OnPanelKey(15), 1);
  EXPECT_EQ(panel->GetDisplayType(), 5);
  CKorvixQuotaReport::enDisplayType type{};
  panel->GetReport().GetDisplayType(type);
  EXPECT_EQ(static_cast<int>(type), 5);
  CVeskSerializableMap map;
  panel->SavePanelState(&map);
  EXPECT_EQ(map.QueryInteger("DisplayType", -1), 5);
  EXPECT_EQ(map.QueryInteger("CommodityID", 0), static_cast<int>(panel->GetReport().GetCurrentCommodityID()));
}

TEST_F(BatchRegisterKind, FavouritesPastTwentyGroupsReachThePanelsCommandsAndAddNothing) {
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  bool grayed = false;
  EXPECT_TRUE(FavouriteCommands(0, &grayed).empty());
  EXPECT_TRUE(grayed);

  AddFavouritesGroups(22);
  panel->GetReport().MoveToCommodityIDPosition(Id("2330"), TRUE);
  const std::vector<UINT> ids = FavouriteCommands(0);
  ASSERT_EQ(ids.size(), 22u);
  EXPECT_EQ(ids.front(), 20030u);
  EXPECT_EQ(ids[19], 20049u);
  EXPECT_EQ(ids.back(), 20051u);
  FavouriteCommands(20050);
  EXPECT_EQ(panel->panelCommands, std::vector<UINT>{20050u});
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選21"), 0u);
  FavouriteCommands(20049);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
}

TEST_F(BatchRegisterKind, ThePageCellIsEmptyWithoutPages) {
  BatchRegisterKindTest_Panel::results.clear();
  auto* panel = OpenKind();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->PageIndicatorText().IsEmpty());
  BatchRegisterKindTest_Panel::results = {Id("1101")};
  panel->RunSearch();
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/1頁");
}

}  // namespace
