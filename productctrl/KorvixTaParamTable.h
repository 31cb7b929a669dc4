// The rows of the indicator parameter page, one table for every indicator it edits (by display
// name), and the rules by which a typed number is saved. The table is data: an indicator's rows
// are rows, read by one builder. Pure functions over settings stores; UI thread.
#pragma once

#include <deque>
#include <vector>

#include "platform/CString.h"

class CVeskSetting;

struct STaParamRow {
  CString strLabel;
  CString strSection;
  int nKind = 2;         // 0 plain number, 1 ranged number, 2 no number
  CString strKey;        // empty: no number edit
  CString strFlagKey;    // empty: no show flag
  int nColorIndex = 0;   // TA colour index; 0: no colour item
  int nFlag = -1;        // show flag 0/1; -1: no check box
  int nChartType = -1;   // chart type 0/1; -1: no chart-type choice
};

namespace KorvixTaParams {

// The chart-type file beside the per-period files, in the private configuration folder.
extern const char* const kChartTypeFile;
// The colour file the palette's TA colours are saved to.
extern const char* const kColourFile;
// The public defaults file.
extern const char* const kDefaultsFile;

// Appends the rows of the indicator named `name` (exactly); the show flags come from `periodFile`
// and the chart types from `chartTypes`. FALSE (and no rows) for a name the table does not know.
BOOL BuildRows(const CString& name, const CVeskSetting& periodFile, const CVeskSetting& chartTypes,
               std::deque<STaParamRow>& rows);
// Every display name the table knows, in table order.
std::vector<CString> KnownNames();

// A typed 0 of these keys stands for their usual value (9, 3, 25 or 20); other values stay.
int ApplyTaZeroDefault(const CString& section, const CString& key, int value);
// The bounds of a ranged number when they are not 2..999; 1 when a special range applied.
int GetTaParamRange(const CString& section, const CString& key, int& lower, int& upper);
// The value saved for `text` typed in a row of `kind`: C atoi, the zero default, then the kind's
// limits. FALSE for a kind that saves no number.
BOOL SavedTaValue(int kind, const CString& section, const CString& key, const CString& text, int& value);
// The name of a chart type: "曲線圖" 0, "直條圖" 1, else "N/A".
CString ChartTypeName(int type);

}  // namespace KorvixTaParams
