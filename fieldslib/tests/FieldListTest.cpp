// The field list and its header as a user meets them: painted rows with grid and cursor lines,
// the header's height, check marks and colours, width snapping and the broadcasts.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskAdvListCtrl.h"
#include "CVeskFontHolder.h"
#include "CVeskModuleMgr.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ExportDialogStubs.h"
#include "HeaderWidthNotify.h"
#include "LayoutColourSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"
#include "platform/Menu.h"
#include "platform/Process.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "platform/TestUi.h"
#include "TestSupport.h"
#include "VeskCsvText.h"

namespace {

class FieldListParentWnd : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr);
  }
};

class FieldListUnderTest : public CVeskAdvListCtrl {
 public:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override {
    cell.strText = ("r" + std::to_string(row) + "c" + std::to_string(column)).c_str();
    cell.clrText = RGB(10, 20, 30);
    cell.nDrawKind = 1;
    cell.uTextFormat = DT_SINGLELINE | DT_VCENTER;
    if (row == 1 && column == 0) cell.clrBk = RGB(7, 7, 7);  // only this cell asks for its own background
    backgrounds.push_back(cell.clrBk);
  }
  void PreDrawItem(CDC*, UINT item, UINT, RECT* rowRect) override { rows.push_back({item, *rowRect}); }
  void SortByColumn(UINT column, EFieldSortType type) override { sorts.push_back({column, type}); }
  void SetUnitWidth(int w) { m_nFontWidth = w; }
  struct DrawnRow {
    UINT item;
    RECT rect;
  };
  std::vector<DrawnRow> rows;
  std::vector<COLORREF> backgrounds;
  std::vector<std::pair<UINT, EFieldSortType>> sorts;
};

using VeskTest::SetLayoutColour;

// The UI object pool started for one test (the library font's units), ended with it.
struct PoolUp {
  bool started = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
  // The library font's character width.
  int unitWidth = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetUnitWidth());
  ~PoolUp() {
    if (started) CVeskUIObjectSingletonPool::Instance().Finalize();
  }
};

class FieldListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    p->SetLayoutGroupIndex(0);
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(list.Create(CRect(0, 0, 400, 200), &parent, 7));
    font.CreatePointFont(100, "Sans");
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
    list.InsertColumn(0, "名稱", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "成交量", LVCFMT_RIGHT, 90);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  Platform::Recording Paint() {
    list.rows.clear();
    list.backgrounds.clear();
    Platform::ResetRecording(list.GetSafeHwnd());
    list.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(list.GetSafeHwnd());
  }
  static int LinesOf(const Platform::Recording& rec, COLORREF colour) {
    int n = 0;
    for (const auto& l : rec.lines)
      if (l.color == colour) ++n;
    return n;
  }

  FieldListParentWnd parent;
  FieldListUnderTest list;
  CFont font;
};

TEST_F(FieldListFixture, RowsWithGridAndCursorLines) {
  list.SetItemCount(5);
  list.SetGridLineColor(RGB(1, 200, 1));
  list.SetCursorColor(RGB(250, 0, 250));
  list.SetSelectedItem(2);
  auto rec = Paint();
  ASSERT_NE(rec.FindText("r0c0"), nullptr);
  ASSERT_NE(rec.FindText("r4c1"), nullptr);
  EXPECT_EQ(rec.FindText("r2c1")->color, RGB(10, 20, 30));
  EXPECT_GT(LinesOf(rec, RGB(1, 200, 1)), 10);  // a divider per cell and two lines per row
  EXPECT_GE(LinesOf(rec, RGB(250, 0, 250)), 1);
  EXPECT_EQ(list.GetSelectedItem(), 2);
  CRect row2;
  list.GetItemRect(2, &row2, LVIR_BOUNDS);
  bool cursorAtBottom = false;
  for (const auto& l : rec.lines)
    if (l.color == RGB(250, 0, 250) && l.from.y == row2.bottom - 1 && l.to.y == row2.bottom - 1) cursorAtBottom = true;
  EXPECT_TRUE(cursorAtBottom);
  // A cell that sets no background gets the report background, not its neighbour's.
  const COLORREF report = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4);
  ASSERT_GE(list.backgrounds.size(), 4u);
  EXPECT_EQ(list.backgrounds[3], report);  // row 1, column 1, after row 1 column 0 asked for its own

  // Lines off: no grid line and no cursor switch: no cursor line.
  list.ShowGridLine(FALSE);
  list.ShowCursor(FALSE);
  rec = Paint();
  EXPECT_EQ(LinesOf(rec, RGB(1, 200, 1)), 0);
  EXPECT_EQ(LinesOf(rec, RGB(250, 0, 250)), 0);
  // A cursor column beyond the columns is ignored.
  list.SetCursorColumn(5);
  EXPECT_EQ(list.GetCursorColumn(), -1);
  list.SetCursorColumn(1);
  EXPECT_EQ(list.GetCursorColumn(), 1);
}

TEST_F(FieldListFixture, OneRowReachesHeaderAndBottom) {
  list.SetItemCount(1);
  Paint();
  ASSERT_FALSE(list.rows.empty());
  CRect header;
  list.GetVeskHeader().GetClientRect(&header);
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(list.rows.back().rect.top, header.bottom);
  EXPECT_EQ(list.rows.back().rect.bottom, client.bottom);
  EXPECT_EQ(list.rows.back().rect.right, client.right);

  list.SetItemCount(3);
  Paint();
  CRect row1;
  list.GetItemRect(1, &row1, LVIR_BOUNDS);
  for (const auto& r : list.rows) {
    if (r.item == 1) {
      EXPECT_EQ(r.rect.top, row1.top);
      EXPECT_EQ(r.rect.bottom, row1.bottom);
    }
    if (r.item == 2) {
      EXPECT_EQ(r.rect.bottom, client.bottom);
    }
  }
}

TEST_F(FieldListFixture, TrackedWidthSnapsToTheFontUnit) {
  list.SetUnitWidth(8);
  struct TrackCase {
    int width, shown;
  } cases[] = {{53, 56}, {56, 56}, {57, 64}};
  for (const TrackCase& c : cases) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = c.width;
    NMHEADER notify{};
    notify.hdr.hwndFrom = list.GetVeskHeader().GetSafeHwnd();
    notify.hdr.idFrom = 0;
    notify.hdr.code = HDN_TRACK;
    notify.iItem = 0;
    notify.pitem = &item;
    list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(item.cxy, c.shown) << c.width;
  }
}

TEST_F(FieldListFixture, HeaderHeightChecksAndColours) {
  CVeskColorfulHeaderCtrl& header = list.GetVeskHeader();
  const int line = header.GetLineHeight();
  ASSERT_GT(line, 0);
  header.SetMultiLineNum(2);
  header.SetExtraHeight(4);
  RECT area{0, 0, 400, 200};
  WINDOWPOS wp{};
  HDLAYOUT layout{&area, &wp};
  ASSERT_TRUE(header.Layout(&layout));
  EXPECT_EQ(wp.cy, 2 * (4 + line));
  EXPECT_EQ(area.top, wp.cy);

  EXPECT_EQ(list.GetHeaderCheckItemStatus(1), -1);
  list.AddHeaderCheckItem(1, 0, 0);
  EXPECT_EQ(list.GetHeaderCheckItemStatus(1), 0);
  EXPECT_EQ(list.SetHeaderCheckItemStatus(1), 1);
  HDITEM item{};
  item.mask = HDI_IMAGE;
  header.GetItem(1, &item);
  EXPECT_EQ(item.iImage, 2);
  EXPECT_EQ(list.SetHeaderCheckItemStatus(1), 0);
  EXPECT_EQ(list.SetHeaderCheckItemStatus(0), -1);

  CString text;
  EXPECT_FALSE(header.ChangeHeaderText(0, text));
  header.SetColumnBkColor(0, RGB(3, 99, 3));
  header.ChangeColumnText(1, CString("量"));
  Platform::ResetRecording(header.GetSafeHwnd());
  header.Invalidate();
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(header.GetSafeHwnd());
  bool coloured = false;
  for (const auto& r : rec.rects) coloured |= r.color == RGB(3, 99, 3);
  EXPECT_TRUE(coloured);
  EXPECT_NE(rec.FindText("量"), nullptr);
  EXPECT_NE(rec.FindText("名稱"), nullptr);
  header.RemoveColumnBKColor(0);
  Platform::ResetRecording(header.GetSafeHwnd());
  header.Invalidate();
  Platform::PumpUntilIdle();
  rec = Platform::GetRecording(header.GetSafeHwnd());
  coloured = false;
  for (const auto& r : rec.rects) coloured |= r.color == RGB(3, 99, 3);
  EXPECT_FALSE(coloured);
}

TEST_F(FieldListFixture, SortCommandsReachTheList) {
  CVeskColorfulHeaderCtrl& header = list.GetVeskHeader();
  // No item under the cursor when the menu opens: the command is ignored.
  ::SetCursorPos(-50, -50);
  CMenu empty;
  empty.CreatePopupMenu();
  header.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(empty.GetSafeHmenu()), 0);
  header.SendMessage(WM_COMMAND, CVeskHeaderCtrl::kSortAscendingCommand, 0);
  EXPECT_TRUE(list.sorts.empty());
  // Over the second caption.
  CRect second;
  header.GetItemRect(1, &second);
  CPoint over = second.CenterPoint();
  header.ClientToScreen(&over);
  ::SetCursorPos(over.x, over.y);
  CMenu menu;
  menu.CreatePopupMenu();
  header.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu.GetSafeHmenu()), 0);
  ASSERT_EQ(menu.GetMenuItemCount(), 4u);
  CString caption;
  menu.GetMenuString(0, caption, MF_BYPOSITION);
  EXPECT_EQ(caption, CString("升冪"));
  const std::pair<UINT, CVeskAdvListCtrl::EFieldSortType> expected[] = {
      {1u, CVeskAdvListCtrl::eSortDescending}, {1u, CVeskAdvListCtrl::eSortNone}, {1u, CVeskAdvListCtrl::eSortAscending}};
  header.SendMessage(WM_COMMAND, CVeskHeaderCtrl::kSortDescendingCommand, 0);
  header.SendMessage(WM_COMMAND, CVeskHeaderCtrl::kSortRestoreCommand, 0);
  header.SendMessage(WM_COMMAND, CVeskHeaderCtrl::kSortAscendingCommand, 0);
  header.SendMessage(WM_COMMAND, 10850, 0);
  ASSERT_EQ(list.sorts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list.sorts[i], expected[i]) << i;
}

TEST_F(FieldListFixture, MovePageAndRange) {
  list.SetItemCount(100);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(list.MovePageToItem(100));
  EXPECT_FALSE(list.MovePageToItem(-1));
  EXPECT_TRUE(list.MovePageToItem(50));
  EXPECT_EQ(list.GetSelectedItem(), 50);
  const int top = list.GetTopIndex();
  EXPECT_EQ(top, 50 - list.GetCountPerPage() / 2);
  // A font change keeps the top row.
  CFont bigger;
  bigger.CreatePointFont(160, "Sans");
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(bigger.GetSafeHandle()), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.GetTopIndex(), top);
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
}


TEST_F(FieldListFixture, DividerDoubleClickFitsTheColumn) {
  list.SetItemCount(3);
  list.SetUnitWidth(8);
  auto doubleClick = [&](int column) {
    NMHEADER notify{};
    notify.hdr.hwndFrom = list.GetVeskHeader().GetSafeHwnd();
    notify.hdr.code = HDN_DIVIDERDBLCLICK;
    notify.iItem = column;
    return list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  };
  // Off until automatic sizing is enabled.
  EXPECT_EQ(doubleClick(0), 1);
  EXPECT_EQ(list.GetColumnWidth(0), 80);
  list.EnableAutoColumneSize(TRUE);
  // Any fixed column width holds the columns; 0 switches it off.
  for (int fixed : {1, 40}) {
    list.SetFixedColumnWidth(fixed);
    EXPECT_EQ(list.GetFixedColumnWidth(), fixed);
    doubleClick(0);
    EXPECT_EQ(list.GetColumnWidth(0), 80) << fixed;
    EXPECT_FALSE(list.AdjustColumnWidth()) << fixed;
    std::deque<int> widths{1};
    EXPECT_FALSE(list.CalColumnWidth(widths)) << fixed;
    EXPECT_TRUE(widths.empty()) << fixed;
  }
  list.SetFixedColumnWidth(0);
  // "名稱" is four bytes and no cell is longer: column 0 gets one unit more.
  EXPECT_EQ(list.CalcColumnFitLength(0), 4);
  doubleClick(0);
  EXPECT_EQ(list.GetColumnWidth(0), 40);
  EXPECT_EQ(list.CalcColumnFitLength(1), 6);
  doubleClick(1);
  EXPECT_EQ(list.GetColumnWidth(1), 48);
  // Given lengths: the caption wins when longer; columns beyond the lengths stay.
  const std::deque<int> lengths{2};
  EXPECT_TRUE(list.SetFitColumnWidth(&lengths));
  EXPECT_EQ(list.GetColumnWidth(0), 40);  // caption 4 bytes + 1
  EXPECT_EQ(list.GetColumnWidth(1), 48);
  // A list that is not a quote list uses the given minimums.
  list.SetFromQuote(FALSE);
  list.SetFitColumnLength(std::deque<int>{9, 1});
  EXPECT_EQ(list.CalcColumnFitLength(0), 9);
  EXPECT_EQ(list.CalcColumnFitLength(1), 6);
}

// A plain list with kept rows, as the account lists export them.
class CsvExportFixture : public ::testing::Test, protected VeskTest::ExportDialogStubs {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(list.CListCtrl::Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &parent, 8));
    list.InsertColumn(0, "名稱", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "成交量", LVCFMT_RIGHT, 90);
    dir = testing::TempDir() + "vesk_csv_export";
    std::filesystem::create_directories(dir);
    InstallExportStubs();
  }
  void TearDown() override {
    RemoveExportStubs();
    list.DestroyWindow();
    parent.DestroyWindow();
  }

  FieldListParentWnd parent;
  CVeskListCtrl list;
  std::string dir;
};

TEST_F(CsvExportFixture, Big5TextWithTrailingCommas) {
  list.InsertItem(0, "台積電");
  list.SetItemText(0, 1, "12,345");
  chosen = dir + "/plain.csv";
  VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 5);
  ASSERT_TRUE(list.ExportToExcel(CString("報價"), CString()));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].open);
  EXPECT_NE(std::string(requests[0].fileName.GetString()).find("20240305_報價.csv"), std::string::npos);
  EXPECT_EQ(requests[0].defaultExt, CString("csv"));
  const std::string expected = VeskTest::RunShell("printf '名稱,成交量,\\n台積電,12345,\\n' | iconv -f UTF-8 -t BIG5");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(VeskTest::ReadFile(chosen), expected);
  ASSERT_EQ(opened.size(), 1u);
  // Cancelled: nothing written, 0.
  chosen.clear();
  EXPECT_FALSE(list.ExportToExcel(CString("x"), CString("t")));
}

TEST_F(CsvExportFixture, AwkwardCellsReadBackIntact) {
  struct CsvCase {
    const char* cell;
    const char* readBack;  // as a spreadsheet's CSV reader sees it
  } cases[] = {
      {"=1+2", "'=1+2"},   {"-12.5", "-12.5"}, {"@SUM(A1)", "'@SUM(A1)"}, {"+x", "'+x"},
      {"say \"hi\"", "say \"hi\""}, {"two\nlines", "two\nlines"}, {"1,234", "1234"},
      // Figures and the dash of an empty one are data, not formulas.
      {"-1.23%", "-1.23%"}, {"+0.50", "+0.50"}, {"-12,345", "-12345"}, {"+3%", "+3%"}, {"-", "-"},
      {"-.5", "-.5"}, {"-1+2", "'-1+2"}, {"-%", "'-%"}, {"+", "'+"}, {"-A1", "'-A1"},
      // A spreadsheet passes over a leading tab before it looks for a formula.
      {"\t=1+1", "'\t=1+1"}, {"\t5", "'\t5"},
  };
  int row = 0;
  for (const CsvCase& c : cases) {
    list.InsertItem(row, "r");
    list.SetItemText(row, 1, c.cell);
    ++row;
  }
  chosen = dir + "/awkward.csv";
  ASSERT_TRUE(list.ExportToExcel(CString("a"), CString("標題")));
  const std::string json = VeskTest::RunShell("iconv -f BIG5 -t UTF-8 '" + chosen +
                                    "' | python3 -c 'import csv,sys,json; "
                                    "print(json.dumps([r[1] if len(r) > 1 else r[0] for r in csv.reader(sys.stdin)], ensure_ascii=False))'");
  std::string want = "[\"標題\", \"成交量\"";
  for (const CsvCase& c : cases) {
    std::string escaped;
    for (const char* p = c.readBack; *p; ++p) {
      if (*p == '"') escaped += "\\\"";
      else if (*p == '\n') escaped += "\\n";
      else if (*p == '\t') escaped += "\\t";
      else escaped += *p;
    }
    want += ", \"" + escaped + "\"";
  }
  want += "]\n";
  EXPECT_EQ(json, want);
}

// The writer's own bytes for the cells a reader would otherwise take for formulas once it has
// passed over a leading tab or carriage return (a carriage return also makes the cell quoted).
TEST(CsvField, ALeadingTabOrCarriageReturnGetsTheGuard) {
  struct Case {
    const char* cell;
    const char* written;
  } cases[] = {
      {"\t=1+1", "'\t=1+1,"}, {"\r=1+1", "\"'\r=1+1\","}, {"\t@SUM(A1)", "'\t@SUM(A1),"},
      {"\t-12", "'\t-12,"},   {"a\tb", "a\tb,"},             {"=1", "'=1,"},
  };
  for (const Case& c : cases) {
    CString line;
    AppendVeskCsvField(line, c.cell);
    EXPECT_EQ(std::string(line.GetString()), c.written) << c.cell;
  }
}


class ModuleEventApp : public CWinApp {
 public:
  ModuleEventApp() : CWinApp("FieldListModuleEvent") {}
};

// The frame that holds a module: records the restore command and the module events it is sent.
class ModuleEventFrame : public CFrameWnd {
 public:
  std::vector<std::pair<int32_t, uintptr_t>> events;
  int restores = 0;
  LRESULT OnModuleEvent(WPARAM w, LPARAM l) {
    const auto* event = reinterpret_cast<const VeskMessage::SModuleEventData*>(l);
    if (w == 0xFFFF && event) events.emplace_back(event->nEventKind, event->value);
    return 0;
  }
  void OnSysCommand(UINT id, LPARAM) {
    if (id == 0xE101) ++restores;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModuleEventFrame, CFrameWnd)
  ON_MESSAGE(WM_VESK_RECV_MODULE_EVENT, OnModuleEvent)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Stands in for the main window: answers the find and open requests with one frame.
class ModuleEventMainWnd : public CWnd {
 public:
  ModuleEventFrame* frame = nullptr;
  std::vector<UINT> asked;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
  }
  LRESULT OnFind(WPARAM w, LPARAM l) {
    asked.push_back(24588);
    *reinterpret_cast<CFrameWnd**>(l) = frame;
    return 0;
  }
  LRESULT OnOpen(WPARAM, LPARAM) {
    asked.push_back(24586);
    return reinterpret_cast<LRESULT>(frame);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModuleEventMainWnd, CWnd)
  ON_MESSAGE(24588, OnFind)
  ON_MESSAGE(24586, OnOpen)
END_MESSAGE_MAP()

TEST(FieldListModules, QuickCreateModuleSendsTheCommodityToTheFrame) {
  ModuleEventApp app;
  ModuleEventMainWnd main;
  ASSERT_TRUE(main.Make());
  app.m_pMainWnd = &main;
  // The frame deletes itself when its window goes.
  ModuleEventFrame& frame = *new ModuleEventFrame;
  ASSERT_TRUE(frame.Create(nullptr, "module"));
  main.frame = &frame;
  CVeskModuleMgr* modules = CVeskObjectSingletonPool::Instance().GetVeskModuleMgr();
  ASSERT_NE(modules, nullptr);
  CVeskListCtrl list;
  // Unknown module: nothing is asked.
  list.QuickCreateModule(3901, 1234);
  EXPECT_TRUE(main.asked.empty());
  // Known, not open: opened through the main window.
  ASSERT_TRUE(modules->InsertDummyModuleInfo(3901, "m", nullptr));
  list.QuickCreateModule(3901, 1234);
  EXPECT_EQ(main.asked, std::vector<UINT>{24586});
  ASSERT_EQ(frame.events.size(), 1u);
  EXPECT_EQ(frame.events[0], (std::pair<int32_t, uintptr_t>{1, 1234}));
  // Open in the main frame: found, restored, then told.
  ASSERT_TRUE(modules->InsertFrameToMgr(main.GetSafeHwnd()));
  ASSERT_TRUE(modules->AppendModuleToFrame(main.GetSafeHwnd(), 3901));
  list.QuickCreateModule(3901, 5678);
  EXPECT_EQ(main.asked, (std::vector<UINT>{24586, 24588}));
  EXPECT_EQ(frame.restores, 1);
  ASSERT_EQ(frame.events.size(), 2u);
  EXPECT_EQ(frame.events[1], (std::pair<int32_t, uintptr_t>{1, 5678}));
  // No frame comes back: nothing more happens.
  main.frame = nullptr;
  list.QuickCreateModule(3901, 9);
  EXPECT_EQ(frame.events.size(), 2u);
  modules->DeleteFrameFromMgr(main.GetSafeHwnd());
  modules->FreeModuleInfo();
  app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
  main.DestroyWindow();
}


TEST_F(FieldListFixture, WheelBroadcastsAndWidthRules) {
  // All rows fit and the sideways action is off for field lists: the wheel is swallowed.
  list.SetItemCount(2);
  MSG wheel{list.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, 0, {0, 0}};
  EXPECT_TRUE(list.PreTranslateMessage(&wheel));
  list.EnableHScrollAction(TRUE);
  EXPECT_FALSE(list.PreTranslateMessage(&wheel));
  list.EnableHScrollAction(FALSE);
  list.SetItemCount(100);
  EXPECT_FALSE(list.PreTranslateMessage(&wheel));

  // A colour broadcast that changes nothing causes no redraw.
  list.SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0);
  Platform::PumpUntilIdle();
  list.rows.clear();
  list.SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0);
  EXPECT_TRUE(list.rows.empty());
  list.SetGridLineColor(RGB(1, 2, 3));
  list.SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0);
  EXPECT_FALSE(list.rows.empty());
  EXPECT_EQ(list.GetGridLineColor(), CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(6));

  // The default layout leaves field colours alone.
  _FIELDINDIRECT cell;
  cell.nColorKind = 0;
  cell.clrText = RGB(5, 5, 5);
  cell.clrBk = RGB(6, 6, 6);
  list.ChangeFieldLayoutColor(cell);
  EXPECT_EQ(cell.clrText, RGB(5, 5, 5));
  EXPECT_EQ(cell.clrBk, RGB(6, 6, 6));

  // A width change snaps up to the font unit; with fixed widths it is refused.
  list.SetUnitWidth(8);
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = 61;
  NMHEADER notify{};
  notify.hdr.hwndFrom = list.GetVeskHeader().GetSafeHwnd();
  notify.hdr.code = HDN_ITEMCHANGINGW;
  notify.pitem = &item;
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0);
  EXPECT_EQ(item.cxy, 64);
  list.SetFixedColumnWidth(1);
  item.cxy = 61;
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 1);
  EXPECT_EQ(item.cxy, 61);
}


// A list with kept rows, painted by the base's own cells.
class PlainRowsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->SetLayoutGroupIndex(0);
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(list.CListCtrl::Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL,
                                       CRect(0, 0, 400, 200), &parent, 9));
    list.InsertColumn(0, "名稱", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "成交量", LVCFMT_RIGHT, 90);
    list.InsertItem(0, "台積電");
    list.SetItemText(0, 1, "100");
    list.InsertItem(1, "聯電");
    list.SetItemText(1, 1, "200");
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  Platform::Recording Paint() {
    Platform::ResetRecording(list.GetSafeHwnd());
    list.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(list.GetSafeHwnd());
  }

  FieldListParentWnd parent;
  CVeskListCtrl list;
};

TEST_F(PlainRowsFixture, LayoutColoursByGroupAndQuoteSwitch) {
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const CVeskPalette saved(*p);
  // Every colour its own, so a colour read from the wrong entry shows.
  const uint32_t entries[] = {263, 302, 262, 177, 258, 240};
  for (uint32_t i = 0; i < 6; ++i) p->SetColor(entries[i], RGB(10 + i, 20, 30));
  const char* items[] = {"HeaderBk", "HeaderText", "ReportBk", "GridLine", "CursorLine"};
  for (uint32_t i = 0; i < 5; ++i) SetLayoutColour(2, items[i], 0x405060 + i);
  struct ColourCase {
    BOOL fromQuote;
    uint32_t group;
    COLORREF headerBk, headerText, bk, grid, cursor;
  } cases[] = {
      {TRUE, 0, RGB(10, 20, 30), RGB(12, 20, 30), RGB(13, 20, 30), RGB(14, 20, 30), RGB(15, 20, 30)},
      {FALSE, 0, RGB(11, 20, 30), RGB(12, 20, 30), RGB(13, 20, 30), RGB(14, 20, 30), RGB(15, 20, 30)},
      {TRUE, 2, RGB(0x40, 0x50, 0x60), RGB(0x40, 0x50, 0x61), RGB(0x40, 0x50, 0x62), RGB(0x40, 0x50, 0x63),
       RGB(0x40, 0x50, 0x64)},
  };
  for (const ColourCase& c : cases) {
    list.SetFromQuote(c.fromQuote);
    EXPECT_EQ(list.SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED, 0, c.group), 1);
    EXPECT_EQ(list.GetVeskHeader().GetBkColor(), c.headerBk) << c.group << c.fromQuote;
    EXPECT_EQ(list.GetVeskHeader().GetTextColor(), c.headerText) << c.group;
    EXPECT_EQ(list.GetBkColor(), c.bk) << c.group;
    EXPECT_EQ(list.GetGridLineColor(), c.grid) << c.group;
    EXPECT_EQ(list.GetCursorColor(), c.cursor) << c.group;
  }
  // The grid is drawn in the colour the broadcast gave.
  const auto rec = Paint();
  bool grid = false;
  for (const auto& l : rec.lines) grid |= l.color == RGB(0x40, 0x50, 0x63);
  EXPECT_TRUE(grid);
  *p = saved;
}

TEST_F(PlainRowsFixture, SelectedRowTakesItsColoursOnlyWithGridLines) {
  const COLORREF selectedBk = RGB(9, 40, 90), selectedText = RGB(240, 230, 10), normal = RGB(1, 2, 3);
  list.SetTextColor(normal);
  list.ShowSelectedBk(TRUE);
  list.ShowSelectedText(TRUE);
  list.SetSelectedBkColor(selectedBk);
  list.SetSelectedTextColor(selectedText);
  list.SetSelectedItem(1);
  CRect row1;
  list.GetItemRect(1, &row1, LVIR_BOUNDS);
  auto filledOverRow1 = [&](const Platform::Recording& rec) {
    for (const auto& r : rec.rects)
      if (r.color == selectedBk && r.rect.top == row1.top && r.rect.bottom == row1.bottom) return true;
    return false;
  };
  auto rec = Paint();
  ASSERT_NE(rec.FindText("聯電"), nullptr);
  ASSERT_NE(rec.FindText("台積電"), nullptr);
  EXPECT_EQ(rec.FindText("聯電")->color, selectedText);
  EXPECT_EQ(rec.FindText("200")->color, selectedText);
  EXPECT_EQ(rec.FindText("台積電")->color, normal);
  EXPECT_TRUE(filledOverRow1(rec));
  EXPECT_EQ(list.GetTextColor(), normal);
  // Without grid lines the selected row keeps the normal text colour, and its fill.
  list.ShowGridLine(FALSE);
  rec = Paint();
  ASSERT_NE(rec.FindText("聯電"), nullptr);
  EXPECT_EQ(rec.FindText("聯電")->color, normal);
  EXPECT_TRUE(filledOverRow1(rec));
  // The switches off: nothing of the selection colours.
  list.ShowGridLine(TRUE);
  list.ShowSelectedBk(FALSE);
  list.ShowSelectedText(FALSE);
  rec = Paint();
  EXPECT_EQ(rec.FindText("聯電")->color, normal);
  EXPECT_FALSE(filledOverRow1(rec));
}


TEST_F(FieldListFixture, NarrowColumnStopsAtTheLibraryUnitAndRowsAreFontHighPlusPending) {
  // The least width is the library font's character, measured once the pool is up.
  const PoolUp pool;
  ASSERT_GT(pool.unitWidth, 1);
  const int least = pool.unitWidth;
  list.SetUnitWidth(5);
  EXPECT_EQ(SendHeaderWidth(list, HDN_ITEMCHANGINGW, 0, 1).width, (least + 4) / 5 * 5);
  // Snapping cannot be switched on without a measured font; off, a width stays as dragged.
  EXPECT_TRUE(list.EnableFixedFontWidthItemChanging(FALSE));
  EXPECT_EQ(SendHeaderWidth(list, HDN_ITEMCHANGINGW, 0, 1).width, 1);
  list.SetUnitWidth(0);
  EXPECT_FALSE(list.EnableFixedFontWidthItemChanging(TRUE));
  EXPECT_FALSE(list.IsEnabledFixedFontWidthItemChanging());

  list.SetItemCount(3);
  Platform::PumpUntilIdle();
  CRect row;
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.Height(), list.GetCurFontHeight());
  EXPECT_TRUE(list.SetRowHeightPending(6, TRUE));
  Platform::PumpUntilIdle();
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.Height(), list.GetCurFontHeight() + 6);
}


TEST_F(FieldListFixture, HeaderCheckBoxesHoverAndColumnTextColours) {
  const PoolUp pool;
  CVeskColorfulHeaderCtrl& header = list.GetVeskHeader();
  const int unit = pool.unitWidth;
  ASSERT_GT(unit, 0);
  header.SetTextColor(RGB(200, 200, 200));
  header.SetColumnTextColor(0, RGB(250, 40, 40));
  list.AddHeaderCheckItem(0, 1, 1);  // "名稱", checked
  list.AddHeaderCheckItem(1, 0, 1);  // shown as "$": the box alone
  header.ChangeColumnText(1, CString("$"));
  auto paint = [&] {
    Platform::ResetRecording(header.GetSafeHwnd());
    header.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(header.GetSafeHwnd());
  };
  auto rec = paint();
  CRect first, second;
  header.GetItemRect(0, &first);
  header.GetItemRect(1, &second);
  // The box's top edge, white: left of a centred caption by half its Big5 length in units.
  auto hasLine = [&](int x0, int y0, int x1, int y1) {
    for (const auto& l : rec.lines)
      if (l.color == RGB(255, 255, 255) && std::abs(l.from.x - x0) <= 1 && std::abs(l.from.y - y0) <= 1 &&
          std::abs(l.to.x - x1) <= 1 && std::abs(l.to.y - y1) <= 1)
        return true;
    return false;
  };
  const int y = first.CenterPoint().y;
  const int x0 = first.CenterPoint().x - (2 * unit + 6);
  EXPECT_TRUE(hasLine(x0 - 6, y - 6, x0 + 6, y - 6)) << x0;
  EXPECT_TRUE(hasLine(x0 - 5, y, x0, y + 5));  // the tick of a checked box
  const int x1 = second.CenterPoint().x;
  EXPECT_TRUE(hasLine(x1 - 6, y - 6, x1 + 6, y - 6)) << x1;
  EXPECT_FALSE(hasLine(x1 - 5, y, x1, y + 5));  // unchecked: no tick
  EXPECT_EQ(rec.FindText("$"), nullptr);
  ASSERT_NE(rec.FindText("名稱"), nullptr);
  EXPECT_EQ(rec.FindText("名稱")->color, RGB(250, 40, 40));

  // Hover: the item under the mouse takes the mouse-over colour until the mouse leaves.
  auto hovered = [&](const Platform::Recording& r) {
    for (const auto& f : r.rects)
      if (f.color == RGB(69, 69, 211) && f.rect.left == second.left && f.rect.right == second.right) return true;
    return false;
  };
  header.SetIsShowMouseMove(TRUE);
  header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
  EXPECT_EQ(header.GetHoveredItem(), 1);
  EXPECT_TRUE(hovered(paint()));
  header.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(header.GetHoveredItem(), -1);
  EXPECT_FALSE(hovered(paint()));
}


TEST_F(FieldListFixture, WholeListFitsInUnitsPlusIncreaseAndInPixels) {
  list.SetItemCount(3);
  list.SetUnitWidth(8);
  list.EnableAutoColumneSize(TRUE);
  list.SetFitCloumnIncreaseLength(2);
  // Captions of 4 and 6 Big5 bytes outrun the cells ("r0c0"): 4 + 2 and 6 + 2 units.
  ASSERT_TRUE(list.AdjustColumnWidth());
  EXPECT_EQ(list.GetColumnWidth(0), 48);
  EXPECT_EQ(list.GetColumnWidth(1), 64);

  // In pixels: the widest text + 5, up to the next whole unit; reported back in whole units.
  CDC* dc = list.GetDC();
  CFont* old = dc->SelectObject(list.GetFont());
  auto widest = [&](std::initializer_list<const char*> texts) {
    int w = 0;
    for (const char* t : texts) w = std::max(w, static_cast<int>(dc->GetTextExtent(CString(t)).cx));
    return w;
  };
  const int pixels[] = {widest({"名稱", "r0c0", "r1c0", "r2c0"}) + 5, widest({"成交量", "r0c1", "r1c1", "r2c1"}) + 5};
  dc->SelectObject(old);
  list.ReleaseDC(dc);
  std::deque<int> units;
  ASSERT_TRUE(list.CalColumnWidth(units));
  ASSERT_EQ(units.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    const int snapped = (pixels[c] + 7) / 8 * 8;
    EXPECT_EQ(list.CalcColumnPixelLength(c), snapped) << c;
    EXPECT_EQ(list.GetColumnWidth(c), snapped) << c;
    EXPECT_EQ(units[c], snapped / 8) << c;
  }
  // Off again: nothing is measured.
  list.EnableAutoColumneSize(FALSE);
  EXPECT_EQ(list.CalcColumnPixelLength(0), 0);
  EXPECT_FALSE(list.CalColumnWidth(units));
  EXPECT_TRUE(units.empty());
}


TEST_F(FieldListFixture, LayoutColoursOfACellByColourKind) {
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const CVeskPalette saved(*p);
  SetLayoutColour(2, "Text", 0x112233);
  SetLayoutColour(2, "ReportBk", 0x445566);
  ASSERT_EQ(p->SetLayoutGroupIndex(2), 1);
  const COLORREF text = p->GetLayoutColor(5), bk = p->GetLayoutColor(4), own = RGB(1, 1, 1), ownBk = RGB(2, 2, 2);
  ASSERT_NE(text, bk);
  struct KindCase {
    int kind;
    COLORREF text, bk;
  } cases[] = {{0, text, bk},  {1, own, bk}, {2, text, bk}, {3, own, bk},      {4, own, ownBk},
               {5, own, bk},   {6, own, ownBk}, {7, text, bk}, {8, own, ownBk}, {9, own, bk}};
  for (const KindCase& c : cases) {
    _FIELDINDIRECT cell;
    cell.nColorKind = c.kind;
    cell.clrText = own;
    cell.clrBk = ownBk;
    list.ChangeFieldLayoutColor(cell);
    EXPECT_EQ(cell.clrText, c.text) << c.kind;
    EXPECT_EQ(cell.clrBk, c.bk) << c.kind;
  }
  *p = saved;
}

// Right of the last column the list paints the strip itself: its background with the rows' lines.
TEST_F(FieldListFixture, TheStripRightOfTheColumnsTakesTheBackgroundAndTheRowLines) {
  list.SetItemCount(3);
  list.SetGridLineColor(RGB(1, 200, 1));
  Platform::PumpUntilIdle();
  // The strip is painted with the frame.
  Platform::ResetRecording(list.GetSafeHwnd());
  list.SendMessage(WM_NCPAINT, 1, 0);
  const auto rec = Platform::GetRecording(list.GetSafeHwnd());
  CRect client, header, last, row0;
  list.GetClientRect(&client);
  list.GetVeskHeader().GetClientRect(&header);
  list.GetVeskHeader().GetItemRect(1, &last);
  list.GetItemRect(0, &row0, LVIR_BOUNDS);
  ASSERT_LT(last.right, client.right);
  bool strip = false;
  for (const auto& r : rec.rects)
    strip |= r.color == list.GetBkColor() && r.rect.left == last.right && r.rect.top == header.bottom &&
             r.rect.right == client.right && r.rect.bottom == client.bottom;
  EXPECT_TRUE(strip);
  bool line = false;
  for (const auto& l : rec.lines)
    line |= l.color == RGB(1, 200, 1) && l.from.x == last.right && l.to.x == client.right && l.from.y == row0.top;
  EXPECT_TRUE(line);
}

}  // namespace
