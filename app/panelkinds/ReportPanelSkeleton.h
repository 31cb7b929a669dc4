// What every report-based panel kind repeats around its quote report: the report shown by the
// first tick of a 1 ms timer, the context menu rebuilt on each right click with its report block
// and favourites submenu, the display type stepped with '+' and '-', the page indicator in the
// status-message cell, the common page/row keys and the report's row notifications. A kind owns
// one, made with its per-kind row of command numbers; it lives on the UI thread as a member of
// the panel view and ends with it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"

class CDC;
class CKorvixDropDownDlg;
class CWnd;
class CKorvixBaseView;
class CKorvixQuotaReport;
class CVeskSerializableMap;

// The constants in which the report kinds differ.
struct ReportPanelRow {
  // "回上一畫面" (20999, or 20005 in the ranking kinds).
  UINT goBackCommand;
  // Command of favourites group 0 and the last command a group may take, so that a menu never
  // gives a group item a number of another range.
  UINT favouritesBase;
  UINT favouritesLast;
  // What an empty report paints in the message cell.
  enum class EmptyPage { kNothing, kZeroOfZero, kPlainMessage };
  EmptyPage emptyPage;
  // The report is created hidden and shown by the first tick of timer 2266.
  bool showByTimer;
};

// A message-map entry handing the report's row notification `code` (0 activated, 1 current row
// changed, others) from the report control `id` to the panel's OnReportNotify(code).
#define ON_REPORT_NOTIFY(id, code) AFX_CMD_ENTRY(WM_COMMAND, code, id, id, self->OnReportNotify(code); return TRUE;)
// The three row notifications (0 to 2) of the report control `id`, which every report panel takes.
#define ON_REPORT_ROW_NOTIFIES(id) ON_REPORT_NOTIFY(id, 0) ON_REPORT_NOTIFY(id, 1) ON_REPORT_NOTIFY(id, 2)

// The keys that move about a report: Home, End, PgUp, PgDn (3-6), a column left or right (10, 12),
// the prior or next row (11, 13); 1 when the key was one of them.
int MoveReportByKey(CKorvixQuotaReport& report, int code);
// The report block of a context menu: the pages, the display types (`displayType` checked), the
// columns, chart, analysis, overview and news, then going back with `goBackCommand`.
void AppendReportMenuBlock(CMenu& menu, int displayType, UINT goBackCommand);
// Its two halves: the pages, display types and columns with a separator after each group ...
void AppendReportLayoutItems(CMenu& menu, int displayType);
// "上一頁", "下一頁", "第一頁" and "最後一頁" (20001-20004).
void AppendPageItems(CMenu& menu);
// "走勢圖" (20021), "技術分析" (20022), a separator and "回上一畫面" (20999).
void AppendChartAndBackItems(CMenu& menu);
// Runs a command of those items in `view`: the trend chart (7_1_1) or the technical analysis
// (7_4_1) opened, or the prior page gone back to; false for another command.
bool RunChartAndBackCommand(CKorvixBaseView& view, UINT command);
// ... and chart, analysis, overview and news, a separator, going back.
void AppendReportJumpItems(CMenu& menu, UINT goBackCommand);
// The block's page and column commands; `columnOrderTitle` heads the column order dialog. 1 when
// handled.
int HandleReportMoveCommand(CKorvixQuotaReport& report, UINT command, const char* columnOrderTitle);

// The market group word of an EMarketType: "TW", "TWO", "TWF2", "HK", "SH", "SZ", "MISC", "GFT";
// empty outside 1..24.
const char* MarketGroupWord(int marketType);
// A commodity the Taiwan report kinds may move to: known, market 1..24 of the group "TW".
bool IsTaiwanGroupCommodity(uint32_t commodityId);
// The display symbol of a commodity, empty when it names none.
CString DisplaySymbolOf(uint32_t commodityId);
// The symbol of a commodity, empty when it names none.
CString SymbolOf(uint32_t commodityId);

// What lets a report kind resume its data triggers after the frame suspended them (the daily
// clear), from the commodity its "StockSymbol" names.
enum class ResumeGuard {
  kKnownCommodity,        // the data library knows the commodity; else the kind stays suspended
  kNamedCommodity,        // the symbol gave an id, known or not
  kStoredKnownCommodity,  // the key is stored and names a known commodity
  kAlways,                // resumes anyway and focuses only a known commodity
};
// Suspending: the focused commodity's symbol (when there is one) as "StockSymbol", then the view's
// commodity and panel events unregistered; 1.
int SuspendPanelTriggers(CKorvixBaseView& view, CVeskSerializableMap* map, const CString& focusSymbol);
// The commodity to focus on resuming (0xFFFFFFFF: none) and whether the kind resumes at all.
bool ResumeCommodityOf(CVeskSerializableMap* map, ResumeGuard guard, uint32_t& focus);
// The view's commodity and panel events registered again; 1.
int RegisterPanelTriggersAgain(CKorvixBaseView& view);
// Resuming: `focus(id)` with the commodity the guard takes, then the registrations again; 0 when
// the kind stays suspended.
template <class Focus>
int ResumePanelTriggers(CKorvixBaseView& view, CVeskSerializableMap* map, ResumeGuard guard, Focus&& focus) {
  uint32_t id = 0xFFFFFFFFu;
  if (!ResumeCommodityOf(map, guard, id)) return 0;
  if (id != 0xFFFFFFFFu || guard != ResumeGuard::kAlways) focus(id);
  return RegisterPanelTriggersAgain(view);
}
// History: the commodity's symbol (when it names one) as "CommoditySymbol".
void WriteHistorySymbol(CVeskSerializableMap& map, uint32_t commodityId);
// History of the group kinds: the symbol, then the group kind under `kindKey`, "GroupIndex" and
// "SectorIndex".
void WriteGroupHistory(CVeskSerializableMap& map, uint32_t commodityId, const char* kindKey, int kind, int group,
                       int sector);

// The page text at the left of a status-message cell filled with `background`, in `ink`, with a
// separator line after it; what is left of the cell, for the message.
RECT DrawPageIndicatorCell(CDC* dc, const RECT& cell, const CString& text, COLORREF background, COLORREF ink,
                            bool separator = true);

// The "切換群組" item (`title`): a submenu of the group names, from command `first` and no further
// than `last`, the current one checked and disabled, a new column every `columnRows` names; grayed
// without names.
void AppendGroupSubmenu(CMenu& menu, const std::deque<CString>& names, int current, UINT first, UINT last,
                        size_t columnRows, const char* title);
// "加入自選股": the favourites groups in one column, from command `first` and no further than
// `last`; grayed without any. `title` null: the item names its Insert key.
void AppendFavouritesSubmenu(CMenu& menu, UINT first, UINT last = 0xFFFFFFFFu, const char* title = nullptr);

// Where a drop-down of width x height opens below a button whose bottom-right corner is (x, y):
// centred on x, 5 pixels lower; with a bar given (screen rectangle) it moves to the bar's left
// edge when centring would pass the bar's right edge.
CRect PlaceDropDown(int x, int y, int width, int height, const CRect* bar);

// Posted by a panel to itself to delete a drop-down list that has just answered (the list is still
// inside its own handler then); the panel hands it to PanelDropDown::Release.
constexpr UINT kPanelDropDownRelease = 0x8000 + 0x2761;

// A drop-down list of a panel (groups, sectors, sibling panels): opened below a button, hidden
// when it answers or closes and deleted once its message is done. Owned by the panel; UI thread.
class PanelDropDown {
 public:
  struct Look {
    UINT groupId;
    int itemMax;
    int columnWidth;
    bool smallFont;
    CString title;
    // Entries shown as "01. name", "02. name", ...
    bool numbered = false;
  };
  PanelDropDown();
  ~PanelDropDown();
  // (x, y): the bottom-right corner of the button on the screen; bar: clamp to its left edge.
  void Open(CWnd& owner, const Look& look, std::deque<CString> items, int current, int x, int y, const CRect* bar);
  // Hides the list and has it deleted after the current message.
  void Close(CWnd& owner);
  void Release();
  CKorvixDropDownDlg* Get() const { return m_dropDown.get(); }
  bool IsOpen() const;

 private:
  std::unique_ptr<CKorvixDropDownDlg> m_dropDown;
};

class ReportPanelSkeleton {
 public:
  static constexpr UINT_PTR kShowReportTimer = 2266;
  static constexpr int kDisplayTypeCount = 6;

  ReportPanelSkeleton(CKorvixBaseView& view, CKorvixQuotaReport& report, const ReportPanelRow& row);
  ~ReportPanelSkeleton();
  ReportPanelSkeleton(const ReportPanelSkeleton&) = delete;
  ReportPanelSkeleton& operator=(const ReportPanelSkeleton&) = delete;

  const ReportPanelRow& Row() const { return m_row; }
  CKorvixQuotaReport& Report() { return m_report; }

  // ---- life ----
  // Creates the report (hidden with the show timer when the row says so); false on failure.
  bool CreateReport(UINT controlId);
  // Timer 2266: killed and the report shown; true when it was that timer.
  bool OnTimer(UINT_PTR id);
  // The market-statistics strip on (with the frame recalculated), its labels, the newest message.
  void TurnMarketStripOn();
  // Kills the show timer and destroys the context menu and the report window.
  void Destroy();
  // The report takes the keyboard focus (once it has a window).
  void FocusReport();

  // ---- display type ----
  int GetDisplayType() const { return m_displayType; }
  // Stores the type and hands it to the report.
  void SetDisplayType(int type);
  // Reads the report's type back (after its saved layout was loaded).
  void TakeDisplayTypeFromReport();
  // '+' / '-': steps with wrap-around; the report is told only when the type changed.
  void StepDisplayType(bool up);

  // ---- context menu ----
  // Destroys the previous popup, makes an empty one and tracks it at the cursor; WM_INITMENU
  // then fills it through the kind.
  void TrackContextMenu();
  void DestroyContextMenu();
  CMenu& ContextMenu() { return m_menu; }
  // "加入自選股\t\t\tInsert" (or `title`): one item per favourites group, grayed without a group.
  void AppendFavourites(CMenu& menu, const char* title = nullptr) const;
  // Pages, "畫面模式\t\t+-" with the current type checked, columns, chart/analysis/overview/news,
  // go-back.
  void AppendReportBlock(CMenu& menu) const;
  // Favourites, a separator, the drop-down item ("開啟下拉選單\t\t\tCtrl+/", left out with command
  // 0) and a separator after it, then the report block.
  void AppendFavouritesAndReportBlock(CMenu& menu, UINT dropDownCommand) const;
  // Whether `menu` is the popup this skeleton tracks (WM_INITMENU also comes for other menus).
  bool IsContextMenu(const CMenu* menu) const;
  // The commands of the report block; 1 when handled.
  int HandleReportCommand(UINT command);
  // A favourites command adds the current commodity; every command then focuses the report.
  void OnAddToGroupCommand(UINT command);

  // ---- keys and notifications ----
  // Home, End, PgUp, PgDn, Insert, arrows, '+', '-', '\'; 1 when handled.
  int HandleCommonKey(int code);
  // Row double-clicked: the sector text first (when asked), then the symbol as typed input, else
  // the input box; maxSymbolLength 0 puts any length into the box.
  void OnReportActivate(bool targetSectorFirst, int maxSymbolLength, int repaintParts);
  // Current row changed: its symbol into the input box.
  void OnReportSelChange(int repaintParts);
  // The report's notification as the list kinds take it: 0 activates the row (the sector text
  // first when asked), 1 follows the current row, any other repaints the message cell and is true.
  bool OnReportNotify(unsigned code, bool targetSectorFirst);

  // ---- status bar ----
  // The page indicator, then the base's message in the rest of the cell.
  void DrawStatusMessage(CDC* dc, const RECT& cell);
  // The text the indicator shows now; empty when it paints none.
  CString PageIndicatorText() const;

  // ---- state ----
  // The current row's commodity, -1 when none.
  uint32_t CurrentCommodity() const;
  // "DisplayType", "CommoditySymbol" (when known) and "CommodityID".
  void WritePanelState(CVeskSerializableMap& map) const;
  // The map's "CommoditySymbol", when known, becomes `focus`; a focus then is the report's current
  // row and the one its sorting keeps in view.
  void FocusSavedCommodity(CVeskSerializableMap* map, uint32_t& focus);

 private:
  CKorvixBaseView& m_view;
  CKorvixQuotaReport& m_report;
  const ReportPanelRow& m_row;
  CMenu m_menu;
  int m_displayType = 0;
};
