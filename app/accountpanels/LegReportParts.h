// What the spread and combination report panels share: the two-leg strip under the report
// ("商品一", "商品二"), the kind, sort and currency menus with their commands, the row and sort
// keys and the messages both answer. UI thread.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

class CFont;
class CMenu;
class CVeskDisplay;
struct AccountPanelShape;
struct SOTRLegInfo;

namespace LegReportParts {

// The menu commands of the leg reports: kinds 0-2, sorts 0-3, currencies 0-4.
enum : UINT {
  kCmdGroupFirst = 20201, kCmdSortFirst = 20204, kCmdWarning = 20208, kCmdExport = 20209,
  kCmdColours = 20210, kCmdName = 20212, kCmdCurrencyFirst = 20213, kCmdBack = 20218
};
constexpr int kSorts = 4;

// The template's shape with a strip and a bottom bar, over the menu commands above.
extern const AccountPanelShape kShape;

// Two rows of six cells, captioned, in the list font.
void SetupLegStrip(CVeskDisplay& strip, CFont* font);

// The legs into the strip: part 1 the prices only, 2 the quantities only, else every cell; the
// product name in palette colour nameColour.
void ShowLegRows(CVeskDisplay& strip, const SOTRLegInfo (&legs)[2], int part, uint32_t nameColour);

// "顯示種類" (only the trades shown where trade-only), "排序方式" and "切換幣別", each ticked at
// the panel's choice.
void AppendChoiceMenus(CMenu& menu, int group, int sort, int currency);

// Keys 14 (next) and 15 (prior) step the sort round the four.
constexpr int StepSort(int sort, int code) { return (sort + (code == 14 ? 1 : kSorts - 1)) % kSorts; }

// Keys 11 (prior) and 13 (next) move the report's selected row and show its legs; false for
// another key.
template <class Report>
bool MoveRowShowingLegs(Report& report, int code) {
  if (code != 11 && code != 13) return false;
  if (code == 11)
    report.Kor_MoveToPriorItem();
  else
    report.Kor_MoveToNextItem();
  report.ShowInfo();
  return true;
}

// The messages both leg reports answer: create, the menu and its commands, the legs' notice and
// the title bar's drop-downs.
#define ON_KORVIX_LEG_REPORT_MESSAGES()                  \
  ON_WM_CREATE()                                         \
  ON_WM_INITMENU()                                       \
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)       \
  ON_MESSAGE(WM_KORVIX_OTR_PRODUCT_INFO, OnLegNotice)    \
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)

}  // namespace LegReportParts
