// The DDE link set-up dialog and its sheet: the commodity limit, "DDE.ini" read and written, the
// international market row, and the clipboard and file sheets of link formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixDDESetDlg.h"
#include "CVeskCommodityGroupRepository.h"
#include "CommodityFuturesHelper.h"
#include "VeskDataInterface.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDialogRun.h"
#include "KorvixUserConfiguration.h"
#include "LoginInfo.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDdeBox.h"
#include "platform/Clipboard.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/TestUi.h"
#include "services/IVeskCommoditySearch.h"

namespace {

using DDE = CKorvixDDESetDlg;

class ProgramDialogDDE : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::InstallUserConfiguration(PathIn("App"), "A123456789"));
    session.Start();
    tsmc = session.Add(eMarketTSE, "2330")->GetCommodityID();
    hon = session.Add(eMarketTSE, "2317")->GetCommodityID();
    for (int i = 0; i < 225; ++i) stocks.push_back(session.Add(eMarketTSE, std::to_string(1000 + i).c_str())->GetCommodityID());
    for (const char* symbol : {"N225", "DJI", "HSI"}) international.push_back(session.Add(eMarketINT, symbol)->GetCommodityID());
    CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(eMarketINT, "INT", "國際")->AddCommodityIDs(
        static_cast<uint32_t>(international.size()), international.data());
    ::DeleteFile(DDE::SettingPath());
    savedOrder = VeskDdeBox::GetDDEFunOrders();
    KorvixTest::AnswerMessageBoxesKeepingTexts(boxes);
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(nullptr);
    Platform::SetDialogHandler(nullptr);
    VeskDdeBox::SetDDEFunOrders(savedOrder);
    session.Stop();
    TempDirTest::TearDown();
  }
  INT_PTR Run(const std::function<void(DDE&, HWND)>& user) {
    DDE dialog;
    bool acted = false;
    Platform::SetDialogHandler([&](HWND hwnd) {
      if (acted) return;
      acted = true;
      user(dialog, hwnd);
      ::SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    const INT_PTR result = dialog.DoModal();
    Platform::SetDialogHandler(nullptr);
    return result;
  }
  static void SelectMarketRow(HWND hwnd, int row) {
    ::SendDlgItemMessage(hwnd, DDE::IDC_MARKET, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(DDE::IDC_MARKET, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, DDE::IDC_MARKET)));
  }
  static CString ClipboardText() {
    CString text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) text = static_cast<const char*>(::GlobalLock(data));
    ::CloseClipboard();
    return text;
  }

  CKorvixApp app;
  CDataLibSession session;
  uint32_t tsmc = 0, hon = 0;
  std::vector<uint32_t> stocks, international;
  std::vector<int32_t> savedOrder;
  std::vector<CString> boxes;
};

TEST_F(ProgramDialogDDE, AtTheLimitOnlyTheFirstNewRowIsAddedAndTheAddButtonsTurnOff) {
  bool addEnabled = true, addAllEnabled = true;
  CString count;
  std::vector<uint32_t> chosen;
  Run([&](DDE& dlg, HWND hwnd) {
    dlg.SetSelectedIds(std::vector<uint32_t>(stocks.begin(), stocks.begin() + 219));
    SelectMarketRow(hwnd, 7);  // 國際指數
    for (int row = 0; row < 3; ++row) ::SendDlgItemMessage(hwnd, DDE::IDC_COMMODITIES, LB_SETSEL, TRUE, row);
    dlg.OnAddCommodities();
    chosen = dlg.GetSelectedIds();
    count = dlg.GetCountText();
    addEnabled = ::IsWindowEnabled(::GetDlgItem(hwnd, DDE::IDC_ADD));
    addAllEnabled = ::IsWindowEnabled(::GetDlgItem(hwnd, DDE::IDC_ADD_ALL));
  });
  ASSERT_EQ(chosen.size(), 220u);
  EXPECT_EQ(chosen.back(), international[0]);
  EXPECT_EQ(count, "( 220 / 220 )");
  EXPECT_FALSE(addEnabled);
  EXPECT_FALSE(addAllEnabled);
}

// Typing anywhere in the dialog goes to the search box as the user types: the matches are listed
// with the one whose symbol is the typed text selected, the combo boxes keep their rows; Enter in
// the box selects row 0 and empties the box, the list keeping its rows.
TEST_F(ProgramDialogDDE, TypedTextSearchesFromAnyControlAndEnterKeepsTheMatches) {
  CString typed, afterEnter, sector;
  std::vector<uint32_t> listed;
  int selectedRows = -1, firstSelected = 0, rowsAfterEnter = 0;
  bool searchHasFocus = false;
  // The search indexes the market groups as the library holds them when it starts.
  const uint32_t listedStocks[] = {tsmc, hon};
  CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(eMarketTSE, "TSE", "上市")->AddCommodityIDs(2, listedStocks);
  IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
  ASSERT_NE(search, nullptr);
  search->Stop();
  search->Start();
  Run([&](DDE& dlg, HWND hwnd) {
    ::SetFocus(::GetDlgItem(hwnd, DDE::IDC_ITEMS));
    Platform::SendTextInput("2330");
    Platform::PumpUntilIdle();
    searchHasFocus = ::GetFocus() == ::GetDlgItem(hwnd, DDE::IDC_SEARCH);
    char text[64] = {};
    ::GetDlgItemText(hwnd, DDE::IDC_SEARCH, text, sizeof text);
    typed = text;
    listed = dlg.GetListedIds();
    selectedRows = static_cast<int>(::SendDlgItemMessage(hwnd, DDE::IDC_COMMODITIES, LB_GETSELCOUNT, 0, 0));
    ::SendDlgItemMessage(hwnd, DDE::IDC_SECTOR, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    sector = text;
    ::SendDlgItemMessage(hwnd, DDE::IDC_COMMODITIES, LB_SETSEL, FALSE, -1);
    Platform::SendKeyInput(VK_RETURN, true);
    Platform::SendKeyInput(VK_RETURN, false);
    Platform::PumpUntilIdle();
    ::GetDlgItemText(hwnd, DDE::IDC_SEARCH, text, sizeof text);
    afterEnter = text;
    rowsAfterEnter = static_cast<int>(::SendDlgItemMessage(hwnd, DDE::IDC_COMMODITIES, LB_GETCOUNT, 0, 0));
    firstSelected = static_cast<int>(::SendDlgItemMessage(hwnd, DDE::IDC_COMMODITIES, LB_GETSEL, 0, 0));
  });
  EXPECT_TRUE(searchHasFocus);
  EXPECT_EQ(typed, "2330");
  ASSERT_FALSE(listed.empty());
  EXPECT_NE(std::find(listed.begin(), listed.end(), tsmc), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), hon), listed.end());
  // Every row of the named commodity (the search may give it by symbol and by name) is selected.
  EXPECT_EQ(selectedRows, static_cast<int>(std::count(listed.begin(), listed.end(), tsmc)));
  EXPECT_EQ(afterEnter, "");
  EXPECT_EQ(rowsAfterEnter, static_cast<int>(listed.size()));
  EXPECT_GT(firstSelected, 0);
}

// The favourites row offers the groups of the user's favourites file in its stated order; a
// group lists the commodities of its symbols that the library knows.
TEST_F(ProgramDialogDDE, TheFavouritesRowOffersTheGroupsInTheirOrderWithTheKnownSymbols) {
  CString favourites;
  ASSERT_TRUE(VeskConfig::GetPrivateTemplateFilePath(favourites, "MSimpleSelfSel\\Favorite.ini"));
  CString path = favourites;
  path.Replace('\\', '/');
  std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path());
  VeskTest::WriteFile(path.GetString(), "[群組順序]\r\nOrderNo=乙,甲\r\n[自選群組]\r\n甲=2330,NONE,1001\r\n乙=2317\r\n");
  std::vector<CString> sectors;
  std::vector<uint32_t> first, second;
  Run([&](DDE& dlg, HWND hwnd) {
    SelectMarketRow(hwnd, 8);  // 自選股
    const int rows = static_cast<int>(::SendDlgItemMessage(hwnd, DDE::IDC_SECTOR, CB_GETCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
      char text[64] = {};
      ::SendDlgItemMessage(hwnd, DDE::IDC_SECTOR, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
      sectors.push_back(text);
    }
    first = dlg.GetListedIds();
    ::SendDlgItemMessage(hwnd, DDE::IDC_SECTOR, CB_SETCURSEL, 1, 0);
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(DDE::IDC_SECTOR, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, DDE::IDC_SECTOR)));
    second = dlg.GetListedIds();
  });
  EXPECT_EQ(sectors, (std::vector<CString>{"乙", "甲"}));
  EXPECT_EQ(first, std::vector<uint32_t>{hon});
  EXPECT_EQ(second, (std::vector<uint32_t>{tsmc, stocks[1]}));
}

TEST_F(ProgramDialogDDE, RowsShowSymbolAndNameTwoBlanksApart) {
  const uint32_t option = session.Add(static_cast<EMarketType>(11), "TXO17000C4")->GetCommodityID();
  std::vector<CString> rows;
  Run([&](DDE& dlg, HWND hwnd) {
    dlg.SetSelectedIds({tsmc, option});
    char line[128] = {};
    for (int row = 0; row < 2; ++row) {
      ::SendDlgItemMessage(hwnd, DDE::IDC_SELECTED, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(line));
      rows.push_back(line);
    }
  });
  // An option row is the option's display name.
  CString optionName;
  ASSERT_TRUE(CommodityHelper::GetTFOStockName(VeskDataLib::QueryCommodity(option), optionName));
  EXPECT_EQ(rows, (std::vector<CString>{"2330    2330", optionName}));
}

TEST_F(ProgramDialogDDE, NewRowsGoAfterTheCaretRowAndMovingUpWithRowZeroMovesNothing) {
  const std::vector<uint32_t> five(stocks.begin(), stocks.begin() + 5);
  std::vector<uint32_t> afterAdd, afterMove;
  std::vector<int> selectedAfterAdd;
  Run([&](DDE& dlg, HWND hwnd) {
    dlg.SetSelectedIds(five);
    ::SendDlgItemMessage(hwnd, DDE::IDC_SELECTED, LB_SETSEL, TRUE, 2);
    ::SendDlgItemMessage(hwnd, DDE::IDC_SELECTED, LB_SETCARETINDEX, 2, 0);
    SelectMarketRow(hwnd, 7);  // 國際指數
    for (int row : {0, 1}) ::SendDlgItemMessage(hwnd, DDE::IDC_COMMODITIES, LB_SETSEL, TRUE, row);
    dlg.OnAddCommodities();
    afterAdd = dlg.GetSelectedIds();
    for (int row = 0; row < 7; ++row)
      if (::SendDlgItemMessage(hwnd, DDE::IDC_SELECTED, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
        selectedAfterAdd.push_back(row);
    // Rows 0 and 3 selected: the top one cannot move, so nothing does.
    ::SendDlgItemMessage(hwnd, DDE::IDC_SELECTED, LB_SETSEL, FALSE, -1);
    for (int row : {0, 3}) ::SendDlgItemMessage(hwnd, DDE::IDC_SELECTED, LB_SETSEL, TRUE, row);
    dlg.OnMoveCommoditiesUp();
    afterMove = dlg.GetSelectedIds();
  });
  const std::vector<uint32_t> expected{five[0], five[1], five[2], international[0], international[1], five[3], five[4]};
  EXPECT_EQ(afterAdd, expected);
  EXPECT_EQ(selectedAfterAdd, (std::vector<int>{3, 4}));
  EXPECT_EQ(afterMove, expected);
}

TEST_F(ProgramDialogDDE, TheInternationalRowListsItsGroupUnderOneSectorRow) {
  std::vector<uint32_t> listed;
  int sectors = 0;
  CString sector;
  Run([&](DDE& dlg, HWND hwnd) {
    SelectMarketRow(hwnd, 7);
    listed = dlg.GetListedIds();
    sectors = static_cast<int>(::SendDlgItemMessage(hwnd, DDE::IDC_SECTOR, CB_GETCOUNT, 0, 0));
    char text[16] = {};
    ::SendDlgItemMessage(hwnd, DDE::IDC_SECTOR, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    sector = text;
  });
  EXPECT_EQ(sectors, 1);
  EXPECT_EQ(sector, "-");
  EXPECT_EQ(listed, international);
}

TEST_F(ProgramDialogDDE, TheSettingFileGivesItemsUpToAGapAndSymbolsAsListed) {
  const struct {
    const char* file;  // null: no file
    std::vector<CString> items;
    size_t commodities;
  } rows[] = {
      {nullptr, {"商品名稱", "成交價", "漲跌價", "漲跌幅", "成交值"}, 0},
      {"[DDEItem]\r\n01=商品名稱\r\n02=成交價\r\n04=漲跌價\r\n[Stock]\r\nStock=2330,2317,2330,GONE\r\n",
       {"商品名稱", "成交價"}, 3},
      {"[Stock]\r\nStock=2317\r\n", {}, 1},
  };
  for (const auto& row : rows) {
    ::DeleteFile(DDE::SettingPath());
    if (row.file) VeskTest::WriteFile(DDE::SettingPath().GetString(), row.file);
    std::vector<CString> items;
    std::vector<uint32_t> ids;
    Run([&](DDE& dlg, HWND) {
      items = dlg.GetSelectedItems();
      ids = dlg.GetSelectedIds();
    });
    EXPECT_EQ(items, row.items) << (row.file ? row.file : "no file");
    EXPECT_EQ(ids.size(), row.commodities);
  }
}

TEST_F(ProgramDialogDDE, TheClipboardAndTheFileHoldTheHeaderAndOneRowOfFormulasPerCommodity) {
  VeskTest::WriteFile(DDE::SettingPath().GetString(), "[DDEItem]\r\n01=商品名稱\r\n02=成交價\r\n[Stock]\r\nStock=2330,2317\r\n");
  CString exported;
  Run([&](DDE& dlg, HWND hwnd) {
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(DDE::IDC_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, DDE::IDC_COPY)));
    ASSERT_TRUE(dlg.WriteExportFile(PathIn("sheet.csv").c_str()));
  });
  const CString row2330 = VeskDdeBox::GetNeededDDEFunByOrder("2330");
  const CString row2317 = VeskDdeBox::GetNeededDDEFunByOrder("2317");
  ASSERT_EQ(row2330.Find('\t'), row2330.ReverseFind('\t'));  // two formulas, one tab
  EXPECT_EQ(row2330.Left(1), "=");
  EXPECT_GE(row2330.Find("|Quote!'2330 "), 0);
  EXPECT_EQ(ClipboardText(), "商品名稱\t成交價\n" + row2330 + "\r\n" + row2317 + "\r\n");
  CString csv2330 = row2330, csv2317 = row2317;
  csv2330.Replace("\t", ",");
  csv2317.Replace("\t", ",");
  EXPECT_EQ(CString(VeskTest::ReadFile(PathIn("sheet.csv")).c_str()), "商品名稱,成交價\n" + csv2330 + "\n" + csv2317 + "\n");
  // The copy stored the choice.
  const std::string file = VeskTest::ReadFile(DDE::SettingPath().GetString());
  EXPECT_NE(file.find("Stock=2330,2317"), std::string::npos);
  EXPECT_NE(file.find("02=成交價"), std::string::npos);
}

// "匯出檔案" offers the desktop file named by the report trading date and the login customer,
// writes the sheet where the user saves it and opens that file; a cancelled box writes and opens
// nothing.
TEST_F(ProgramDialogDDE, TheExportOffersTheDatedDesktopFileAndOpensWhatItWrote) {
  VeskTest::WriteFile(DDE::SettingPath().GetString(), "[DDEItem]\r\n01=商品名稱\r\n[Stock]\r\nStock=2330\r\n");
  const LONG date = VeskConfig::CGlobalSetting::Instance().GetOTRDate();
  VeskConfig::CGlobalSetting::Instance().SetOTRDate(CDataLibSession::PackedDate(2026, 12, 31));
  std::vector<CString> proposed, opened;
  bool answer = true;
  const std::string chosen = PathIn("chosen.csv");
  Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    proposed.push_back(request.fileName);
    return answer ? std::vector<CString>{CString(chosen.c_str())} : std::vector<CString>{};
  });
  Platform::SetDesktopOpener([&](const std::string& target) {
    opened.push_back(target.c_str());
    return true;
  });
  bool exported = false, cancelled = true;
  Run([&](DDE& dlg, HWND) {
    exported = dlg.ExportLinkSheet();
    answer = false;
    std::filesystem::remove(chosen);
    cancelled = dlg.ExportLinkSheet();
  });
  Platform::SetFileChooser(nullptr);
  Platform::SetDesktopOpener(nullptr);
  VeskConfig::CGlobalSetting::Instance().SetOTRDate(date);
  EXPECT_TRUE(exported);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(proposed.size(), 2u);
  const CString name = CString("20261231_") + VeskConfig::GetLoginCustomerID() + ".csv";
  EXPECT_EQ(proposed[0].Right(name.GetLength() + 1), "\\" + name) << proposed[0];
  ASSERT_EQ(opened.size(), 1u) << "only the written file is opened";
  EXPECT_NE(opened[0].Find("chosen.csv"), -1) << opened[0];
  EXPECT_FALSE(std::filesystem::exists(chosen)) << "the cancelled box wrote a file";
}

TEST_F(ProgramDialogDDE, SavingNoItemKeepsTheColumnOrderAndMoreThanTheLimitIsNotCopied) {
  VeskDdeBox::SetDDEFunOrders({3, 1});
  VeskTest::WriteFile(DDE::SettingPath().GetString(), "[DDEItem]\r\n[Stock]\r\n");
  CString before = "unchanged";
  CString copied220;
  Run([&](DDE& dlg, HWND hwnd) {
    ASSERT_TRUE(dlg.GetSelectedItems().empty());
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(DDE::IDC_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, DDE::IDC_COPY)));
    dlg.SetSelectedIds(std::vector<uint32_t>(stocks.begin(), stocks.begin() + 220));
    dlg.CopyLinkSheet();
    copied220 = ClipboardText();
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    dlg.SetSelectedIds(std::vector<uint32_t>(stocks.begin(), stocks.begin() + 221));
    dlg.CopyLinkSheet();
  });
  EXPECT_EQ(VeskDdeBox::GetDDEFunOrders(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(VeskTest::ReadFile(DDE::SettingPath().GetString()).find("01="), std::string::npos);
  int rows = 0;
  for (int i = 0; i < copied220.GetLength(); ++i) rows += copied220[i] == '\n';
  EXPECT_EQ(rows, 220);
  EXPECT_EQ(boxes, std::vector<CString>{"目前預計匯出的股票共 221筆\n超過限制筆數 220筆\n"});
  EXPECT_TRUE(ClipboardText().IsEmpty());
}

}  // namespace
