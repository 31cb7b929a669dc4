// The price-alert page of the settings sheet over an alert service held in memory: values checked
// per condition kind, the row limit and the markets that can be alerted, deleting and renumbering
// rows, Cancel and OK, and the groups the page could not show handed back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CAlarmStockSetupPage.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "KorvixAppTestSupport.h"
#include "KorvixPagePicture.h"
#include "KorvixSettingsSheet.h"
#include "SettingsPageTestSupport.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/PropertySheet.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// The alert side of the data handler as the service keeps it: groups in order, conditions by
// index, and what the page asked of it.
class SettingsPageAlarmHandler : public CDataHandlerDouble {
 public:
  inline static SettingsPageAlarmHandler* s_alarms = nullptr;
  static IVeskDataHandler* Create() {
    auto* made = new SettingsPageAlarmHandler();
    s_current = made;
    s_alarms = made;
    return made;
  }
  ~SettingsPageAlarmHandler() override {
    if (s_alarms == this) s_alarms = nullptr;
  }
  int AddAlarmGroup(int32_t index, const SAlarmGroupInfo& group) override {
    groups[index] = group;
    order.push_back(index);
    calls.push_back("add " + std::to_string(index));
    return 1;
  }
  int RemoveAlarmGroup(int32_t index) override {
    groups.erase(index);
    order.erase(std::remove(order.begin(), order.end(), index), order.end());
    calls.push_back("remove " + std::to_string(index));
    return 1;
  }
  int UpdateAlarmCommodityID(SAlarmCommodityMap given) override {
    alarms = std::move(given);
    calls.push_back("update");
    return 1;
  }
  int GetAlarmGroupInfo(SAlarmGroupMap& outGroups, SAlarmGroupOrder& outOrder) override {
    outGroups = groups;
    outOrder = order;
    return 1;
  }
  int GetRegisterAlarmStockState(SAlarmCommodityMap& out) override {
    out = alarms;
    return 1;
  }
  int GenerateAlarmGroupIndex() override { return ++lastGroup; }
  int GenerateAlarmIndex() override { return nextAlarm++ % 10000; }
  int SaveAlarmToFile() override {
    calls.push_back("save");
    return 1;
  }
  // A group of one condition, as the service holds a stored alert.
  void Hold(int32_t group, uint32_t commodity, int kind, int32_t value, int dot = 0) {
    const int32_t index = nextAlarm++;
    groups[group] = SAlarmGroupInfo{group, commodity, {index}};
    order.push_back(group);
    alarms[index] = {.GroupIndex = group, .AlarmIndex = index, .CommodityID = commodity, .RegistType = kind,
                     .AlarmValue = value, .Dot = dot};
    lastGroup = std::max(lastGroup, group);
  }

  SAlarmGroupMap groups;
  SAlarmGroupOrder order;
  SAlarmCommodityMap alarms;
  std::vector<std::string> calls;
  int lastGroup = 0;
  int nextAlarm = 100;
};

using SettingsPageAlarmKind = CAlarmStockSetupPage::Kind;

class SettingsPageAlarmTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    // The user's files (favourites, alerts) in this case's own folder, not where an earlier case left the user.
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("A1"));
    VeskConfig::CUserSetting::Instance().ResetToStart();
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    VeskDataLib::SetMDLibDataHandlerType(1);
    SetMDLibDataHandlerFactory(&SettingsPageAlarmHandler::Create);
    VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
    ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1);
    ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
    // A new user's folder holds the installation's favourites group: the cases start without any.
    VeskDataLib::ClearAllSimpleSelGroup();
    ASSERT_NE(SettingsPageAlarmHandler::s_alarms, nullptr);
    listed = Add(eMarketTSE, "1101");
    otc = Add(eMarketOTC, "5203");
    option = Add(eMarketTFO, "TXO17000");
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1000, 700), true));
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    Platform::SetMessageBoxHandler(nullptr);
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    SetMDLibDataHandlerFactory(nullptr);
    Platform::PumpUntilIdle();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    VeskTest::TempDirTest::TearDown();
  }
  uint32_t Add(EMarketType type, const char* symbol) {
    const uint32_t id = static_cast<uint32_t>(type) | (++serial << 16);
    CVeskCommodity* made = nullptr;
    EXPECT_TRUE(CVeskDataHolder::Instance()->GetRepository()->AddCommodity(type, id, symbol, symbol, symbol, "", 2, &made));
    return id;
  }
  SettingsPageAlarmHandler& Service() { return *SettingsPageAlarmHandler::s_alarms; }
  void RunWithPage(const std::function<void(CAlarmStockSetupPage&)>& work, INT_PTR close = IDOK) {
    KorvixTest::RunWithSettingsPage(*frame, ID_KORVIX_SETTINGS_ALARM, work, close,
                                    "the command opens the price-alert page");
  }
  static void Click(CWnd& page, UINT id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
  }
  // Ticks the kind and types its value, as a user does.
  static void Tick(CAlarmStockSetupPage& page, int bit, const char* value = nullptr) {
    const SettingsPageAlarmKind* kind = CAlarmStockSetupPage::FindKind(bit);
    ASSERT_NE(kind, nullptr);
    page.CheckDlgButton(static_cast<int>(kind->radio), BST_CHECKED);
    Click(page, kind->radio);
    if (value) page.SetDlgItemText(static_cast<int>(kind->box), value);
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const Platform::MessageBoxRecord& box : Platform::MessageBoxLog()) out.emplace_back(box.text.GetString());
    return out;
  }
  static std::string Cell(CAlarmStockSetupPage& page, int row, int column) {
    return page.GetRows().GetItemText(row, column).GetString();
  }
  static void SelectRows(CAlarmStockSetupPage& page, std::initializer_list<int> rows) {
    for (int row = 0; row < page.GetRows().GetItemCount(); ++row) page.GetRows().SetItemState(row, 0, LVIS_SELECTED);
    for (int row : rows) page.GetRows().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // The condition the page holds for the group of the row's place.
  static const SAlarmCommodityInfo* Condition(CAlarmStockSetupPage& page, size_t place) {
    const auto group = page.GetGroups().find(page.GetRowOrder()[place]);
    if (group == page.GetGroups().end() || group->second.AlarmIndexes.empty()) return nullptr;
    const auto alarm = page.GetConditions().find(group->second.AlarmIndexes.front());
    return alarm == page.GetConditions().end() ? nullptr : &alarm->second;
  }

  CKorvixApp app;
  CKorvixMainFrame* frame = nullptr;
  bool pooled = false;
  uint32_t serial = 0;
  uint32_t listed = 0, otc = 0, option = 0;
};

// Enter typed in the page (here in the remark box) goes nowhere: the sheet stays open on the page.
TEST_F(SettingsPageAlarmTest, EnterOnThePageLeavesTheSheetOpen) {
  bool open = false, stillOnThePage = false;
  RunWithPage([&](CAlarmStockSetupPage& page) {
    auto* sheet = dynamic_cast<CPropertySheet*>(page.GetParent());
    ASSERT_NE(sheet, nullptr);
    page.GetDlgItem(CAlarmStockSetupPage::IDC_REMARK)->SetFocus();
    Platform::SendKeyInput(VK_RETURN, true);
    Platform::SendKeyInput(VK_RETURN, false);
    Platform::PumpUntilIdle();
    open = sheet->m_bContinueModal != FALSE && ::IsWindowVisible(sheet->GetSafeHwnd());
    stillOnThePage = sheet->GetActivePage() == &page;
  });
  EXPECT_TRUE(open) << "Enter closed the sheet";
  EXPECT_TRUE(stillOnThePage);
}

// The market box lists the four markets, and the favourites after them once the user has a group.
TEST_F(SettingsPageAlarmTest, TheMarketBoxOffersTheFavouritesOnlyWithAGroup) {
  const auto markets = [](CAlarmStockSetupPage& page) {
    std::vector<std::string> out;
    auto* box = static_cast<CComboBox*>(page.GetDlgItem(CAlarmStockSetupPage::IDC_MARKET));
    for (int i = 0; box && i < box->GetCount(); ++i) {
      CString text;
      box->GetLBText(i, text);
      out.emplace_back(text.GetString());
    }
    return out;
  };
  const std::vector<std::string> four = {"集中市場", "店頭市場", "興櫃市場", "台指期貨"};
  RunWithPage([&](CAlarmStockSetupPage& page) { EXPECT_EQ(markets(page), four); }, IDCANCEL);
  const std::vector<uint32_t> ids = {listed};
  ASSERT_GT(VeskDataLib::InsertSimpleSelGroup("自選一", &ids, 0), 0);
  std::vector<std::string> five = four;
  five.emplace_back("自選股");
  RunWithPage([&](CAlarmStockSetupPage& page) { EXPECT_EQ(markets(page), five); }, IDCANCEL);
}

TEST_F(SettingsPageAlarmTest, EachKindTakesOnlyTheValuesItsRuleAllows) {
  RunWithPage(
      [&](CAlarmStockSetupPage& page) {
        // No favourites group: the four markets only.
        EXPECT_EQ(page.SendDlgItemMessage(CAlarmStockSetupPage::IDC_MARKET, CB_GETCOUNT, 0, 0), 4);
        ASSERT_TRUE(page.ChooseCommodity(listed));
        struct Case {
          int bit;
          const char* typed;
          bool taken;
          int32_t value;
          int32_t dot;
          const char* text;
        } cases[] = {
            {0x100, "9", false, 0, 0, nullptr},         {0x100, "10", true, 10, 0, "瞬量>=10 "},
            {0x400, "12.5", true, 1250, 2, nullptr},    {0x400, "0", false, 0, 0, nullptr},
            {0x2000, "0", true, 0, 0, nullptr},         {0x200, "0", false, 0, 0, nullptr},
            {0x200, "1", true, 1, 0, nullptr},
        };
        for (const Case& c : cases) {
          Platform::ClearMessageBoxLog();
          const size_t rows = page.GetRowOrder().size();
          Tick(page, c.bit, c.typed);
          Click(page, CAlarmStockSetupPage::IDC_ADD);
          if (!c.taken) {
            EXPECT_EQ(page.GetLastRefusedBox(), CAlarmStockSetupPage::FindKind(c.bit)->box) << c.typed;
            EXPECT_EQ(Messages(), (std::vector<std::string>{"無設定條件！"})) << c.typed;
            EXPECT_EQ(page.GetRowOrder().size(), rows);
            continue;
          }
          ASSERT_EQ(page.GetRowOrder().size(), rows + 1) << c.typed;
          const SAlarmCommodityInfo* made = Condition(page, rows);
          ASSERT_NE(made, nullptr);
          EXPECT_EQ(made->RegistType, c.bit);
          EXPECT_EQ(made->AlarmValue, c.value) << c.typed;
          EXPECT_EQ(made->Dot, c.dot) << c.typed;
          if (c.text) { EXPECT_EQ(Cell(page, static_cast<int>(rows), 3), c.text); }
          EXPECT_TRUE(Messages().empty());
          page.ChooseCommodity(listed);
        }
      },
      IDCANCEL);
  EXPECT_TRUE(Service().groups.empty()) << "Cancel hands nothing back";
  EXPECT_TRUE(Service().calls.empty());
}

TEST_F(SettingsPageAlarmTest, TheRowLimitAndTheMarketsThatCannotBeAlertedAreRefused) {
  for (int i = 1; i <= CAlarmStockSetupPage::kMaxRows; ++i) Service().Hold(i, listed, 0x40, 0);
  RunWithPage(
      [&](CAlarmStockSetupPage& page) {
        EXPECT_EQ(page.GetRows().GetItemCount(), 300);
        CString caption;
        page.GetDlgItemText(CAlarmStockSetupPage::IDC_ROWS_BOX, caption);
        EXPECT_EQ(std::string(caption.GetString()), "3. 商品列表  已設定筆數： 300/300");
        ASSERT_TRUE(page.ChooseCommodity(option));
        Tick(page, 0x40);
        Click(page, CAlarmStockSetupPage::IDC_ADD);
        ASSERT_TRUE(page.ChooseCommodity(otc));
        Tick(page, 0x40);
        Click(page, CAlarmStockSetupPage::IDC_ADD);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"此商品非為可警示之市場！\n", "已超過可設定條件數300！"}));
        EXPECT_EQ(page.GetRowOrder().size(), 300u);
      },
      IDCANCEL);
}

TEST_F(SettingsPageAlarmTest, AddingWithoutACommodityOrWithAnUnknownOneAsksForAnother) {
  RunWithPage(
      [&](CAlarmStockSetupPage& page) {
        Tick(page, 0x40);
        Click(page, CAlarmStockSetupPage::IDC_ADD);  // nothing chosen yet
        page.SetDlgItemText(CAlarmStockSetupPage::IDC_SYMBOL, "ZZZZ");
        Click(page, CAlarmStockSetupPage::IDC_ADD);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"商品錯誤，請重新選取！", "商品錯誤，請重新選取！"}));
        EXPECT_TRUE(page.GetRowOrder().empty());
      },
      IDCANCEL);
}

TEST_F(SettingsPageAlarmTest, DeletingRowsTwoAndFiveOfSevenRenumbersTheRestWithTheirGroups) {
  for (int i = 1; i <= 7; ++i) Service().Hold(10 * i, listed, 0x100, 10 + i);
  RunWithPage([&](CAlarmStockSetupPage& page) {
    ASSERT_EQ(page.GetRows().GetItemCount(), 7);
    SelectRows(page, {1, 4});
    Click(page, CAlarmStockSetupPage::IDC_DELETE);
    ASSERT_EQ(page.GetRows().GetItemCount(), 5);
    std::vector<std::string> numbers, conditions;
    for (int row = 0; row < 5; ++row) {
      numbers.push_back(Cell(page, row, 0));
      conditions.push_back(Cell(page, row, 3));
      EXPECT_EQ(page.GetRows().GetItemData(row), static_cast<DWORD_PTR>(row));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"001", "002", "003", "004", "005"}));
    EXPECT_EQ(conditions, (std::vector<std::string>{"瞬量>=11 ", "瞬量>=13 ", "瞬量>=14 ", "瞬量>=16 ", "瞬量>=17 "}));
    EXPECT_EQ(page.GetRowOrder(), (SAlarmGroupOrder{10, 30, 40, 60, 70}));
    Platform::ClearMessageBoxLog();
    SelectRows(page, {});
    Click(page, CAlarmStockSetupPage::IDC_DELETE);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"請選擇欲刪除之商品！"}));
  });
  EXPECT_EQ(Service().order, (SAlarmGroupOrder{10, 30, 40, 60, 70}));
  EXPECT_EQ(Service().alarms.size(), 5u);
}

TEST_F(SettingsPageAlarmTest, CancelAfterDeletingEveryRowKeepsTheAlertsAndOkWithdrawsThemAndSavesAnEmptySet) {
  for (int i = 1; i <= 3; ++i) Service().Hold(i, listed, 0x1, 0);
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  const auto deleteAll = [&](CAlarmStockSetupPage& page) {
    Click(page, CAlarmStockSetupPage::IDC_DELETE_ALL);
    EXPECT_EQ(page.GetRows().GetItemCount(), 0);
  };
  RunWithPage(deleteAll, IDCANCEL);
  EXPECT_EQ(Service().order.size(), 3u);
  EXPECT_TRUE(Service().calls.empty());
  RunWithPage(deleteAll);
  // The groups the page found withdrawn (in any order), then the empty set handed back and saved.
  std::vector<std::string> calls = Service().calls;
  ASSERT_EQ(calls.size(), 5u);
  std::sort(calls.begin(), calls.begin() + 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"remove 1", "remove 2", "remove 3", "update", "save"}));
  EXPECT_TRUE(Service().groups.empty());
  EXPECT_TRUE(Service().alarms.empty());
}

TEST_F(SettingsPageAlarmTest, AGroupWhoseCommodityIsGoneSurvivesAnOkAndTheSearchLetsThePageGo) {
  Service().Hold(1, listed, 0x40, 0);
  Service().Hold(2, 0x0005FFFFu, 0x80, 0);  // no such commodity
  Service().Hold(3, otc, 0x100, 20);
  HWND pageWindow = nullptr;
  RunWithPage([&](CAlarmStockSetupPage& page) {
    pageWindow = page.GetSafeHwnd();
    EXPECT_EQ(VeskDataLib::RegisterSearch(pageWindow), 0) << "registered while open";
    ASSERT_EQ(page.GetRows().GetItemCount(), 2);
    EXPECT_EQ(Cell(page, 0, 0), "001");
    EXPECT_EQ(Cell(page, 1, 0), "003") << "the rows keep their places in the order";
    ASSERT_TRUE(page.ChooseCommodity(listed));
    Tick(page, 0x1);
    Click(page, CAlarmStockSetupPage::IDC_ADD);
  });
  EXPECT_EQ(Service().order, (SAlarmGroupOrder{1, 2, 3, 4}));
  ASSERT_EQ(Service().groups.count(2), 1u);
  EXPECT_EQ(Service().groups[2].CommodityID, 0x0005FFFFu);
  const int32_t kept = Service().groups[2].AlarmIndexes.front();
  ASSERT_EQ(Service().alarms.count(kept), 1u);
  EXPECT_EQ(Service().alarms[kept].RegistType, 0x80);
  EXPECT_EQ(VeskDataLib::UnRegisterSearch(pageWindow), 0) << "the page withdrew its search registration";
}

TEST_F(SettingsPageAlarmTest, UpdateGivesAChangedValueANewIndexAndReplacesAKindNoLongerTicked) {
  Service().Hold(1, listed, 0x100, 20);
  RunWithPage(
      [&](CAlarmStockSetupPage& page) {
        const int32_t before = Condition(page, 0)->AlarmIndex;
        SelectRows(page, {0});
        CString shown;
        page.GetDlgItemText(1318, shown);
        EXPECT_EQ(std::string(shown.GetString()), "20");
        page.SetDlgItemText(1318, "30");
        Click(page, CAlarmStockSetupPage::IDC_UPDATE);
        const SAlarmCommodityInfo* changed = Condition(page, 0);
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->AlarmValue, 30);
        EXPECT_NE(changed->AlarmIndex, before);
        EXPECT_EQ(Cell(page, 0, 3), "瞬量>=30");
        SelectRows(page, {0});
        Tick(page, 0x40);
        Click(page, CAlarmStockSetupPage::IDC_UPDATE);
        ASSERT_EQ(page.GetGroups().at(1).AlarmIndexes.size(), 1u);
        EXPECT_EQ(Condition(page, 0)->RegistType, 0x40);
        EXPECT_EQ(page.GetConditions().size(), 1u);
      },
      IDCANCEL);
}

// The page as the sheet opens it: every condition's radio button and the list's box show their
// labels at once, as they do when the whole sheet is painted again.
TEST_F(SettingsPageAlarmTest, EveryRadioButtonAndTheBoxShowAsTheSheetOpens) {
  const UINT ids[] = {1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1413, 1414, 1438,
                      CAlarmStockSetupPage::IDC_ROWS_BOX};
  auto inkOf = [](HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    return KorvixTest::Ink(KorvixTest::WindowBandPixels(window, client));
  };
  RunWithPage([&](CAlarmStockSetupPage& page) {
    Platform::PumpUntilIdle();
    std::vector<double> opened;
    for (UINT id : ids) {
      CWnd* control = page.GetDlgItem(static_cast<int>(id));
      ASSERT_NE(control, nullptr) << id;
      opened.push_back(inkOf(control->GetSafeHwnd()));
    }
    // The reference: the whole sheet painted again.
    CWnd* sheet = page.GetParent();
    ASSERT_NE(sheet, nullptr);
    sheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (size_t i = 0; i < std::size(ids); ++i) {
      const double repainted = inkOf(page.GetDlgItem(static_cast<int>(ids[i]))->GetSafeHwnd());
      EXPECT_GE(repainted, 0.01) << ids[i] << ": the label carries ink";
      EXPECT_TRUE(KorvixTest::InkMatches(opened[i], repainted))
          << ids[i] << ": ink " << opened[i] << " as the sheet opened, " << repainted << " painted whole";
    }
  }, IDCANCEL);
}

}  // namespace
