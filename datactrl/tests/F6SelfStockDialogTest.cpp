// The futures favourites dialog worked as a user would: lines picked and buttons pressed in its
// modal loop, the list handed back and the file it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CF6SelfStockDialog.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataHolder.h"
#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "TestSupport.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/Messages.h"
#include "platform/WinApp.h"

namespace {

class F6SelfStockDialogApp : public CWinApp {
 public:
  F6SelfStockDialogApp() : CWinApp("F6SelfStockDialog") {}
};

class F6SelfStockDialogTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::MakeScratchConfig(root, "f6dialog"));
    CString path;
    VeskConfig::GetPrivateTemplateFilePath(path, "MSimpleSelfSel\\F6Favorite.ini");
    file = Platform::ResolvePath(path.GetString());
    uint32_t position = 0;
    auto* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    CVeskCommodityGroup* index = groups->AddSectorGroup("F1", eMarketFUT, &position, "指數期貨");
    CVeskCommodityGroup* other = groups->AddSectorGroup("F2", eMarketFUT, &position, "商品期貨");
    ASSERT_TRUE(index && other);
    for (const char* symbol : {"TXF1", "MXF1", "TEF1", "TFF1"}) {
      sector.push_back(session.Add(eMarketFUT, symbol)->GetCommodityID());
      index->Add(sector.back());
    }
    second = session.Add(eMarketFUT, "GDF1")->GetCommodityID();
    other->Add(second);
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    DataCtrlTest::RemoveScratchConfig(root);
    Fixture::TearDown();
  }
  std::string Text() const { return VeskTest::ReadFile(file); }
  static void Press(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void Pick(HWND dialog, int list, std::initializer_list<int> lines) {
    for (int line : lines) ::SendDlgItemMessage(dialog, list, LB_SETSEL, TRUE, line);
  }
  static std::vector<std::string> Lines(HWND dialog, int list) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(::SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char buffer[128] = {};
      ::SendDlgItemMessage(dialog, list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      lines.emplace_back(buffer);
    }
    return lines;
  }
  static COLORREF Palette(uint32_t entry) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  }
  // The colour the count label's text is drawn in, as it paints itself.
  static COLORREF CountColour(HWND dialog) {
    HWND label = ::GetDlgItem(dialog, CF6SelfStockDialog::IDC_COUNT);
    ::RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording drawn = Platform::GetRecording(label);
    return drawn.texts.empty() ? CLR_INVALID : drawn.texts.back().color;
  }
  // The source lines drawn grey: the commodities the F6 list already holds.
  static std::vector<std::string> GreyedSources(HWND dialog) {
    HWND source = ::GetDlgItem(dialog, CF6SelfStockDialog::IDC_SOURCE_LIST);
    ::RedrawWindow(source, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::string> grey;
    for (const auto& text : Platform::GetRecording(source).texts)
      if (text.color == 0xC0C0C0) grey.push_back(text.text);
    return grey;
  }
  static std::string CountText(HWND dialog) {
    char buffer[64] = {};
    ::GetDlgItemText(dialog, CF6SelfStockDialog::IDC_COUNT, buffer, sizeof(buffer));
    return buffer;
  }
  F6SelfStockDialogApp app;
  std::filesystem::path root;
  std::string file;
  std::vector<UINT> sector;
  UINT second = 0;
};

TEST_F(F6SelfStockDialogTest, AddsWithinTheLimitAfterTheCaretLine) {
  std::vector<UINT> full;
  for (int i = 0; i < 198; ++i) full.push_back(session.Add(eMarketFUT, ("X" + std::to_string(i)).c_str())->GetCommodityID());
  {
    CF6SelfStockDialog dialog(&host, {}, full);
    std::string over;
    COLORREF overColour = CLR_INVALID;
    size_t linesAfter = 0;
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      EXPECT_EQ(CountText(d), "198/200");
      Pick(d, CF6SelfStockDialog::IDC_SOURCE_LIST, {0, 1, 2});
      Press(d, CF6SelfStockDialog::IDC_ADD);
      over = CountText(d);
      overColour = CountColour(d);
      linesAfter = Lines(d, CF6SelfStockDialog::IDC_F6_LIST).size();
      Press(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(over, " 超過限制 198/200");
    EXPECT_EQ(overColour, Palette(318));
    EXPECT_EQ(linesAfter, 198u) << "nothing is added past the limit";
  }
  // Caret on line 1 of [TXF1, GDF1, TFF1]: the picks go after line 1 in source order, known ones skipped.
  CF6SelfStockDialog dialog(&host, {}, {sector[0], second, sector[3]});
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    ::SendDlgItemMessage(d, CF6SelfStockDialog::IDC_F6_LIST, LB_SETCARETINDEX, 1, 0);
    Pick(d, CF6SelfStockDialog::IDC_SOURCE_LIST, {0, 1, 2});
    Press(d, CF6SelfStockDialog::IDC_ADD);
    EXPECT_EQ(CountText(d), "5/200");
    Press(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  std::vector<UINT> taken{42};
  dialog.GetF6SelfCommodityIDs(taken);
  EXPECT_EQ(taken, (std::vector<UINT>{sector[0], second, sector[1], sector[2], sector[3]}));
}

TEST_F(F6SelfStockDialogTest, LinesActOnTheirCommodityAroundAnUnknownIdentifier) {
  constexpr UINT kUnknown = 0x7FFF000A;
  struct Case {
    const char* name;
    int button;
    std::initializer_list<int> lines;
    std::vector<UINT> (*expected)(const std::vector<UINT>&);
  } cases[] = {
      {"delete the second line", CF6SelfStockDialog::IDC_DELETE, {1},
       [](const std::vector<UINT>& s) { return std::vector<UINT>{s[0], kUnknown, s[2]}; }},
      {"move the second line up", CF6SelfStockDialog::IDC_UP, {1},
       [](const std::vector<UINT>& s) { return std::vector<UINT>{s[1], kUnknown, s[0], s[2]}; }},
      {"move the first line down", CF6SelfStockDialog::IDC_DOWN, {0},
       [](const std::vector<UINT>& s) { return std::vector<UINT>{s[1], kUnknown, s[0], s[2]}; }},
      {"move up with line 0 selected", CF6SelfStockDialog::IDC_UP, {0, 1},
       [](const std::vector<UINT>& s) { return std::vector<UINT>{s[0], kUnknown, s[1], s[2]}; }},
      {"move down with the last line selected", CF6SelfStockDialog::IDC_DOWN, {2},
       [](const std::vector<UINT>& s) { return std::vector<UINT>{s[0], kUnknown, s[1], s[2]}; }},
  };
  for (const Case& c : cases) {
    CF6SelfStockDialog dialog(&host, {}, {sector[0], kUnknown, sector[1], sector[2]});
    std::vector<std::string> shown;
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      shown = Lines(d, CF6SelfStockDialog::IDC_F6_LIST);
      Pick(d, CF6SelfStockDialog::IDC_F6_LIST, c.lines);
      Press(d, c.button);
      Press(d, IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.name;
    EXPECT_EQ(shown, (std::vector<std::string>{"TXF1    TXF1", "MXF1    MXF1", "TEF1    TEF1"})) << c.name;
    std::vector<UINT> taken;
    dialog.GetF6SelfCommodityIDs(taken);
    EXPECT_EQ(taken, c.expected(sector)) << c.name;
  }
}

TEST_F(F6SelfStockDialogTest, OkWritesTheFileAndCancelKeepsItsListAndFile) {
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(file).parent_path()));
  {
    CF6SelfStockDialog dialog(&host, {sector[3]}, {sector[1]});
    std::vector<std::string> afterDefault;
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      Press(d, CF6SelfStockDialog::IDC_LOAD_DEFAULT);
      afterDefault = Lines(d, CF6SelfStockDialog::IDC_F6_LIST);
      Press(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(afterDefault, (std::vector<std::string>{"TFF1    TFF1"}));
    EXPECT_FALSE(std::filesystem::exists(file)) << "Cancel writes nothing";
  }
  CF6SelfStockDialog dialog(&host, {}, {sector[2], sector[0]});
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) { Press(d, IDOK); }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Text(), "[Self]\r\nSymbol=TEF1,TXF1\r\n");
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
}

TEST_F(F6SelfStockDialogTest, OkKeepsTheFilesOtherSections) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  {
    std::ofstream out(file, std::ios::binary);
    out << "[Window]\r\nLeft=12\r\n[Self]\r\nSymbol=GDF1\r\n[Note]\r\nText=kept\r\n";
  }
  CF6SelfStockDialog dialog(&host, {}, {sector[0], sector[1]});
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) { Press(d, IDOK); }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::string text = Text();
  EXPECT_NE(text.find("[Window]\r\nLeft=12\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Note]\r\nText=kept\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Self]\r\nSymbol=TXF1,MXF1\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("GDF1"), std::string::npos) << text;
}

TEST_F(F6SelfStockDialogTest, AnUnwritableFileIsToldAndTheListStillHandedOver) {
  // A plain file where the folder should be: neither folder nor file can be made.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path().parent_path());
  std::ofstream(std::filesystem::path(file).parent_path()) << "x";
  CF6SelfStockDialog dialog(&host, {}, {sector[1]});
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) { Press(d, IDOK); }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.Find("無法存檔"), -1) << boxes[0].text.GetString();
  std::vector<UINT> taken;
  dialog.GetF6SelfCommodityIDs(taken);
  EXPECT_EQ(taken, (std::vector<UINT>{sector[1]}));
}

TEST_F(F6SelfStockDialogTest, EnterAddsThePickedLinesAndListsTheFirstSectorAgain) {
  CF6SelfStockDialog dialog(&host, {}, {});
  int sectorAfter = -1;
  std::vector<std::string> sourceAfter;
  size_t beforeEnter = 99;
  size_t sourceSecond = 0;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
                    HWND source = ::GetDlgItem(d, CF6SelfStockDialog::IDC_SOURCE_LIST);
                    ::SetFocus(source);
                    ::PostMessage(source, WM_KEYDOWN, VK_RETURN, 0);  // nothing picked: nothing happens
                  },
                  [&](HWND d) {
                    beforeEnter = Lines(d, CF6SelfStockDialog::IDC_F6_LIST).size();
                    ::SendDlgItemMessage(d, CF6SelfStockDialog::IDC_SECTOR, CB_SETCURSEL, 1, 0);
                    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(CF6SelfStockDialog::IDC_SECTOR, CBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(::GetDlgItem(d, CF6SelfStockDialog::IDC_SECTOR)));
                    sourceSecond = Lines(d, CF6SelfStockDialog::IDC_SOURCE_LIST).size();
                    Pick(d, CF6SelfStockDialog::IDC_SOURCE_LIST, {0});
                    HWND source = ::GetDlgItem(d, CF6SelfStockDialog::IDC_SOURCE_LIST);
                    ::SetFocus(source);
                    ::PostMessage(source, WM_KEYDOWN, VK_RETURN, 0);
                  },
                  [&](HWND d) {
                    sectorAfter = static_cast<int>(::SendDlgItemMessage(d, CF6SelfStockDialog::IDC_SECTOR, CB_GETCURSEL, 0, 0));
                    sourceAfter = Lines(d, CF6SelfStockDialog::IDC_SOURCE_LIST);
                    Press(d, IDCANCEL);
                  }};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Enter away from OK never closes the dialog";
  EXPECT_EQ(beforeEnter, 0u);
  EXPECT_EQ(sourceSecond, 1u) << "the second sector is listed";
  EXPECT_EQ(sectorAfter, 0);
  EXPECT_EQ(sourceAfter.size(), 4u);
  std::vector<UINT> taken;
  dialog.GetF6SelfCommodityIDs(taken);
  EXPECT_EQ(taken, (std::vector<UINT>{second}));
}


// "全部新增" adds every line of the sector not yet in the list at its end and greys them in the
// source list; "全部刪除" empties the list; the count is drawn in palette 322.
TEST_F(F6SelfStockDialogTest, AddAllAppendsTheSectorAndDeleteAllEmptiesTheList) {
  CF6SelfStockDialog dialog(&host, {}, {sector[1]});
  std::vector<std::string> greyBefore, greyAfter, linesAfterAdd, greyAfterDelete;
  std::string countAfterAdd, countAfterDelete;
  COLORREF countColour = CLR_INVALID;
  size_t linesAfterDelete = 99;
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    greyBefore = GreyedSources(d);
    countColour = CountColour(d);
    Press(d, CF6SelfStockDialog::IDC_ADD_ALL);
    linesAfterAdd = Lines(d, CF6SelfStockDialog::IDC_F6_LIST);
    countAfterAdd = CountText(d);
    greyAfter = GreyedSources(d);
    Press(d, CF6SelfStockDialog::IDC_DELETE_ALL);
    linesAfterDelete = Lines(d, CF6SelfStockDialog::IDC_F6_LIST).size();
    countAfterDelete = CountText(d);
    greyAfterDelete = GreyedSources(d);
    Press(d, IDOK);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(greyBefore, (std::vector<std::string>{"MXF1    MXF1"}));
  EXPECT_EQ(countColour, Palette(322));
  EXPECT_EQ(linesAfterAdd,
            (std::vector<std::string>{"MXF1    MXF1", "TXF1    TXF1", "TEF1    TEF1", "TFF1    TFF1"}));
  EXPECT_EQ(countAfterAdd, "4/200");
  EXPECT_EQ(greyAfter.size(), 4u);
  EXPECT_EQ(linesAfterDelete, 0u);
  EXPECT_EQ(countAfterDelete, "0/200");
  EXPECT_TRUE(greyAfterDelete.empty());
  std::vector<UINT> taken{42};
  dialog.GetF6SelfCommodityIDs(taken);
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(Text(), "[Self]\r\nSymbol=\r\n");
}


// Enter on the OK button saves the list and closes the dialog with IDOK.
TEST_F(F6SelfStockDialogTest, EnterOnTheOkButtonSavesAndCloses) {
  CF6SelfStockDialog dialog(&host, {}, {sector[2]});
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    HWND ok = ::GetDlgItem(d, IDOK);
    ::SetFocus(ok);
    ::PostMessage(ok, WM_KEYDOWN, VK_RETURN, 0);
  }};
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Text(), "[Self]\r\nSymbol=TEF1\r\n");
}

}  // namespace
