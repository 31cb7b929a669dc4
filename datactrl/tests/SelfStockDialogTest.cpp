// The favourites dialog worked as a user would over the favourites store of the data library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CSelfStockDialog.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"
#include "services/IVeskCommoditySearch.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/WinApp.h"

namespace {

class SelfStockDialogApp : public CWinApp {
 public:
  SelfStockDialogApp() : CWinApp("SelfStockDialog") {}
};

class SelfStockDialogTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    VeskDataLib::ClearAllSimpleSelGroup();
    uint32_t position = 0;
    CVeskCommodityGroup* sector =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("S1", eMarketTSE, &position, "水泥");
    ASSERT_NE(sector, nullptr);
    for (int i = 0; i < 6; ++i) {
      rows.push_back(session.Add(eMarketTSE, ("110" + std::to_string(i)).c_str())->GetCommodityID());
      sector->Add(rows.back());
    }
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    VeskDataLib::ClearAllSimpleSelGroup();
    Fixture::TearDown();
  }
  void Group(const char* name, const std::vector<uint32_t>& ids) {
    ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup(name, &ids, 0), 1);
  }
  std::vector<uint32_t> Stored(const char* name) {
    std::vector<uint32_t> ids;
    VeskDataLib::GetSimpleSelCommodityList(name, ids);
    return ids;
  }
  std::vector<CString> StoredNames() {
    std::vector<CString> names;
    VeskDataLib::GetSimpleSelGroupList(names);
    return names;
  }
  std::vector<uint32_t> Others(int n) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < n; ++i) ids.push_back(session.Add(eMarketTSE, ("X" + std::to_string(otherSerial++)).c_str())->GetCommodityID());
    return ids;
  }
  static void Press(HWND d, int id) { ::SendMessage(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void Notify(HWND d, int id, int code) {
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(d, id)));
  }
  static void PickRows(HWND d, std::initializer_list<int> picked) {
    for (int row : picked) {
      LVITEM item{};
      item.stateMask = LVIS_SELECTED;
      item.state = LVIS_SELECTED;
      ::SendDlgItemMessage(d, CSelfStockDialog::IDC_SEARCH_LIST, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
  }
  static void PickLines(HWND d, std::initializer_list<int> lines) {
    for (int line : lines) ::SendDlgItemMessage(d, CSelfStockDialog::IDC_GROUP_LIST, LB_SETSEL, TRUE, line);
  }
  static std::string Text(HWND d, int id) {
    char buffer[128] = {};
    ::GetDlgItemText(d, id, buffer, sizeof(buffer));
    return buffer;
  }
  static int Lines(HWND d) {
    return static_cast<int>(::SendDlgItemMessage(d, CSelfStockDialog::IDC_GROUP_LIST, LB_GETCOUNT, 0, 0));
  }
  SelfStockDialogApp app;
  std::vector<uint32_t> rows;
  int otherSerial = 0;
};

TEST_F(SelfStockDialogTest, AddsUpToTheLimitAndAfterTheCaretLine) {
  Group("自選一", Others(195));
  struct Case {
    std::initializer_list<int> picked;
    std::string count;
    int lines;
  } cases[] = {{{0, 1, 2, 3, 4}, "200 / 200", 200}, {{0, 1, 2, 3, 4, 5}, " 超過限制 195/200", 195}};
  for (const Case& c : cases) {
    CSelfStockDialog dialog(&host, "自選一");
    std::string count;
    int lines = 0;
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      EXPECT_EQ(Text(d, CSelfStockDialog::IDC_COUNT), "195 / 200");
      PickRows(d, c.picked);
      Press(d, CSelfStockDialog::IDC_ADD);
      count = Text(d, CSelfStockDialog::IDC_COUNT);
      lines = Lines(d);
      Press(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(lines, c.lines);
  }
  EXPECT_EQ(Stored("自選一").size(), 195u) << "Cancel leaves the store";
  // Caret on line 3: the picks go after it in search-row order.
  const std::vector<uint32_t> four = Others(4);
  Group("自選二", {four[0], four[1], four[2], four[3]});
  CSelfStockDialog dialog(&host, "自選二");
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    ::SendDlgItemMessage(d, CSelfStockDialog::IDC_GROUP_LIST, LB_SETCARETINDEX, 3, 0);
    PickRows(d, {4, 1});
    Press(d, CSelfStockDialog::IDC_ADD);
    Press(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Stored("自選二"), (std::vector<uint32_t>{four[0], four[1], four[2], four[3], rows[1], rows[4]}));
}

TEST_F(SelfStockDialogTest, OkStoresEveryGroupInOrderWithItsEditsAndNewName) {
  constexpr uint32_t kUnknown = 0x7FFF0005;
  Group("自選一", {rows[0], kUnknown, rows[1], rows[2]});
  Group("自選二", {rows[3]});
  Group("自選三", {});
  CSelfStockDialog dialog(&host, "自選");
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    EXPECT_EQ(::SendDlgItemMessage(d, CSelfStockDialog::IDC_GROUP, CB_GETCURSEL, 0, 0), 0) << "the first beginning with it";
    EXPECT_EQ(Lines(d), 3) << "the unknown commodity gets no line";
    PickLines(d, {1});  // rows[1], after the unknown identifier
    Press(d, CSelfStockDialog::IDC_DELETE);
    // Another group: the edits of the first are kept.
    ::SendDlgItemMessage(d, CSelfStockDialog::IDC_GROUP, CB_SETCURSEL, 1, 0);
    Notify(d, CSelfStockDialog::IDC_GROUP, CBN_SELCHANGE);
    PickRows(d, {5});
    Press(d, CSelfStockDialog::IDC_ADD);
    ::SetDlgItemText(d, CSelfStockDialog::IDC_RENAME, "新名");
    Press(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(StoredNames(), (std::vector<CString>{"自選一", "新名", "自選三"}));
  EXPECT_EQ(Stored("自選一"), (std::vector<uint32_t>{rows[0], kUnknown, rows[2]}));
  EXPECT_EQ(Stored("新名"), (std::vector<uint32_t>{rows[3], rows[5]}));
}

TEST_F(SelfStockDialogTest, ATooLongNameIsRefusedAndTheFocusRenameKeepsTheListEdits) {
  Group("自選一", {rows[0]});
  Group("自選二", {rows[1]});
  CSelfStockDialog dialog(&host, "自選二");
  std::string renameAfter;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    ::SetDlgItemText(d, CSelfStockDialog::IDC_RENAME, "123456789012345678901");
    renameAfter = Text(d, CSelfStockDialog::IDC_RENAME);
    PickRows(d, {2});
    Press(d, CSelfStockDialog::IDC_ADD);
    ::SetDlgItemText(d, CSelfStockDialog::IDC_RENAME, "改名");
    Notify(d, CSelfStockDialog::IDC_GROUP, CBN_SETFOCUS);
    Press(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(renameAfter, "自選二");
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, CString("字元數超出範圍!"));
  EXPECT_EQ(StoredNames(), (std::vector<CString>{"自選一", "改名"}));
  EXPECT_EQ(Stored("改名"), (std::vector<uint32_t>{rows[1], rows[2]})) << "the add before the rename is kept";
}

TEST_F(SelfStockDialogTest, TheNameLimitCountsCharacters) {
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {{"七個中文字名稱", true},
               {"二十個中文字的自選股群組名稱剛好是二十字", true},
               {"二十一個中文字的自選股群組名稱剛好多一字元", false},
               {"12345678901234567890", true}};
  for (const Case& c : cases) {
    VeskDataLib::ClearAllSimpleSelGroup();
    Platform::ClearMessageBoxLog();
    Group("自選一", {rows[0]});
    CSelfStockDialog dialog(&host, "自選一");
    std::string shown;
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      ::SetDlgItemText(d, CSelfStockDialog::IDC_RENAME, c.name);
      shown = Text(d, CSelfStockDialog::IDC_RENAME);
      Press(d, IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, c.taken ? c.name : "自選一") << c.name;
    EXPECT_EQ(Platform::MessageBoxLog().size(), c.taken ? 0u : 1u) << c.name;
    EXPECT_EQ(StoredNames(), (std::vector<CString>{c.taken ? c.name : "自選一"})) << c.name;
  }
}

// Takes a group's name while the dialog writes its groups, as another window answering the
// change notice could: the store then refuses the dialog's group of that name.
class SelfStockNameTaker : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "taker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
  const char* name = "";
  bool taken = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_SELF_SELECT_CHANGED && !taken) {
      taken = true;
      const std::vector<uint32_t> none;
      VeskDataLib::InsertSimpleSelGroup(name, &none, 0);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(SelfStockDialogTest, AGroupTheStoreRefusesBringsTheOldGroupsBackInTheStoreAndTheFile) {
  // The store's file in a folder of the test's own.
  struct ConfigFolder {
    std::filesystem::path root;
    ~ConfigFolder() { DataCtrlTest::RemoveScratchConfig(root); }
  } folder;
  ASSERT_NO_FATAL_FAILURE(DataCtrlTest::MakeScratchConfig(folder.root, "selfstockdialog"));
  Group("自選一", {rows[0]});
  Group("自選二", {rows[1]});
  ASSERT_EQ(VeskDataLib::SaveSimpleSelToFile(), 1);
  CString path;
  VeskConfig::GetPrivateTemplateFilePath(path, "MSimpleSelfSel\\Favorite.ini");
  const std::string file = Platform::ResolvePath(path.GetString());
  const auto fileText = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  ASSERT_NE(fileText().find("自選二"), std::string::npos) << file;
  SelfStockNameTaker taker;
  ASSERT_TRUE(taker.Make());
  taker.name = "新名";
  ASSERT_EQ(VeskDataLib::RegisterSimpleSel(taker.GetSafeHwnd()), 1);
  CSelfStockDialog dialog(&host, "自選二");
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    PickRows(d, {3});
    Press(d, CSelfStockDialog::IDC_ADD);
    ::SetDlgItemText(d, CSelfStockDialog::IDC_RENAME, "新名");
    Press(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  VeskDataLib::UnregisterSimpleSel(taker.GetSafeHwnd());
  taker.DestroyWindow();
  ASSERT_TRUE(taker.taken);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, CString("自選股群組儲存失敗，已恢復原有的自選股!"));
  EXPECT_EQ(StoredNames(), (std::vector<CString>{"自選一", "自選二"}));
  EXPECT_EQ(Stored("自選二"), (std::vector<uint32_t>{rows[1]})) << "the unsaved add is not kept";
  const std::string saved = fileText();
  EXPECT_NE(saved.find("自選二"), std::string::npos);
  EXPECT_EQ(saved.find("新名"), std::string::npos);
}

TEST_F(SelfStockDialogTest, AStoreNoticeWhileOpenReloadsTheGroups) {
  Group("自選一", {rows[0]});
  CSelfStockDialog dialog(&host, "自選一");
  int linesAfter = -1;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    PickRows(d, {3});
    Press(d, CSelfStockDialog::IDC_ADD);
    const std::vector<uint32_t> three{rows[0], rows[1], rows[2]};
    VeskDataLib::ClearAllSimpleSelGroup();
    VeskDataLib::InsertSimpleSelGroup("自選一", &three, 0);
    ::SendMessage(d, WM_VESK_SELF_SELECT_CHANGED, 0, 0);
    linesAfter = Lines(d);
    Press(d, IDCANCEL);
  }};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(linesAfter, 3) << "the store's list replaces the unsaved edit";
}

TEST_F(SelfStockDialogTest, AHongKongBoardListsItsSectorsWithTheHundredLastAndTheChecksAreKept) {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  const BOOL hkBefore = global.IsEnableHKPanel();
  global.EnableHKPanel(TRUE);
  auto* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  struct SSector {
    const char* symbol;
    const char* name;
    int members;
  };
  for (const SSector& sector :
       {SSector{"HM00", "主板總類", 1}, SSector{"HM01", "主板一", 3}, SSector{"HG01", "創業一", 1}, SSector{"HM02", "主板二", 2}}) {
    uint32_t position = 0;
    CVeskCommodityGroup* group = groups->AddSectorGroup(sector.symbol, eMarketHKS, &position, sector.name);
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < sector.members; ++i)
      group->Add(session.Add(eMarketHKS, (std::string(sector.symbol) + std::to_string(i)).c_str())->GetCommodityID());
  }
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(1, "SelfQuota_SearchHK", "F3");
  user.SetInt(0, "SelfQuota_SearchSH", "F3");
  Group("自選一", {rows[0]});
  CSelfStockDialog dialog(&host, "自選一");
  int markets = 0, listed = 0;
  bool hkChecked = false;
  std::vector<std::string> sectors;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    markets = static_cast<int>(::SendDlgItemMessage(d, CSelfStockDialog::IDC_MARKET, CB_GETCOUNT, 0, 0));
    hkChecked = ::IsDlgButtonChecked(d, CSelfStockDialog::IDC_CHECK_HK) == BST_CHECKED;
    ::SendDlgItemMessage(d, CSelfStockDialog::IDC_MARKET, CB_SETCURSEL, 7, 0);  // 港股(主板)
    Notify(d, CSelfStockDialog::IDC_MARKET, CBN_SELCHANGE);
    const int count = static_cast<int>(::SendDlgItemMessage(d, CSelfStockDialog::IDC_SECTOR, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      ::SendDlgItemMessage(d, CSelfStockDialog::IDC_SECTOR, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      sectors.emplace_back(text);
    }
    listed = static_cast<int>(::SendDlgItemMessage(d, CSelfStockDialog::IDC_SEARCH_LIST, LVM_GETITEMCOUNT, 0, 0));
    ::CheckDlgButton(d, CSelfStockDialog::IDC_CHECK_HK, BST_UNCHECKED);
    Press(d, IDCANCEL);
  }};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  global.EnableHKPanel(hkBefore);
  EXPECT_EQ(markets, 9);
  EXPECT_TRUE(hkChecked) << "the check comes from the user's setting";
  EXPECT_EQ(sectors, (std::vector<std::string>{"主板一", "主板二", "主板總類"})) << "the main board, its 00 sector last";
  EXPECT_EQ(listed, 3) << "the board's first sector is listed";
  EXPECT_EQ(user.GetInt("SelfQuota_SearchHK", -1, "F3"), 0) << "the check's state is kept at closing";
}

TEST_F(SelfStockDialogTest, TheTextSearchLeavesHongKongOutUnlessCheckedAndAnEmptyTextListsTheSectorAgain) {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  const BOOL hkBefore = global.IsEnableHKPanel();
  global.EnableHKPanel(TRUE);
  auto* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  auto market = [&](EMarketType type, const char* symbol) {
    CVeskCommodityGroup* group = groups->GetMarketGroup(type);
    return group ? group : groups->AddMarketGroup(type, symbol, symbol);
  };
  for (uint32_t id : rows) market(eMarketTSE, "TSE")->Add(id);
  market(eMarketHKS, "HKS")->Add(session.Add(eMarketHKS, "11009HKS")->GetCommodityID());  // shown as it stands
  // The search indexes what the library holds when it starts.
  IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
  ASSERT_NE(search, nullptr);
  search->Stop();
  search->Start();
  VeskConfig::CUserSetting::Instance().SetInt(0, "SelfQuota_SearchHK", "F3");
  Group("自選一", {rows[0]});
  CSelfStockDialog dialog(&host, "自選一");
  std::vector<int> counts;
  std::string label;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    auto listed = [&] {
      return static_cast<int>(::SendDlgItemMessage(d, CSelfStockDialog::IDC_SEARCH_LIST, LVM_GETITEMCOUNT, 0, 0));
    };
    ::SetDlgItemText(d, CSelfStockDialog::IDC_SEARCH, "110");
    counts.push_back(listed());
    ::CheckDlgButton(d, CSelfStockDialog::IDC_CHECK_HK, BST_CHECKED);
    ::SetDlgItemText(d, CSelfStockDialog::IDC_SEARCH, "1100");
    ::SetDlgItemText(d, CSelfStockDialog::IDC_SEARCH, "110");
    counts.push_back(listed());
    ::SetDlgItemText(d, CSelfStockDialog::IDC_SEARCH, "");
    counts.push_back(listed());
    label = Text(d, CSelfStockDialog::IDC_SEARCH_COUNT);
    Press(d, IDCANCEL);
  }};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  global.EnableHKPanel(hkBefore);
  EXPECT_EQ(counts, (std::vector<int>{6, 7, 6})) << "the six 110x stocks, the Hong Kong one only when checked, "
                                                    "then the sector again";
  EXPECT_EQ(label, "1 / 6") << "the first row selected";
}

}  // namespace
