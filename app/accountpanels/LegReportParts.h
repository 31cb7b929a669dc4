// What the spread and combination report panels share: the two-leg strip under the report
// ("商品一", "商品二") and the kind, sort and currency menus with their commands. UI thread.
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

}  // namespace LegReportParts
