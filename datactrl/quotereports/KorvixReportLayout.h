// The column layout of the quote-field reports: the display types, the fitting of columns into a
// block, the sideways ring of the float columns, the merge of a saved column group with the
// report's own, and the one reader and writer of the layout saved per report in the user settings.
// UI thread (the settings are the UI thread's).
#pragma once

#include <cstdint>
#include <vector>

#include "VeskUngroupedFields.h"
#include "platform/CString.h"

namespace KorvixReportLayout {

// What a save writes: everything, the display type, the sort, the columns.
enum ESaveUsMode : int { eSaveAll = 0, eSaveDisplayType = 1, eSaveSort = 2, eSaveColumns = 3 };

// The sorted field read when none was saved.
constexpr uint32_t kNoSavedSort = UngroupedField::Dummy;

bool IsDisplayType(int type);
int BlocksOfDisplayType(int type);
// The report font level of a display type; 2 for any other value.
int FontLevelOfDisplayType(int type);

struct SColumnGroup {
  std::vector<uint32_t> fields;
  std::vector<int> widths;
};

struct SSavedLayout {
  int displayType = 0;
  uint32_t sortedField = kNoSavedSort;
  int sortType = 0;
  // Both empty when no columns were saved.
  SColumnGroup fixed;
  SColumnGroup floating;
};

// The columns that fit a block: their count and pixel widths, the last one taking the pixels
// left over so that they fill the block. firstMisfit: not even the first column fits.
struct SFit {
  std::vector<int> pixels;
  bool firstMisfit = false;
};
SFit FitColumns(const std::vector<int>& widthUnits, int unitPixels, int blockWidth);

// Turns the ring of float columns: a positive shift moves the first to the end once per unit,
// a negative one the last to the front.
void Rotate(SColumnGroup& group, int shift);

// The saved fields the report still offers, in saved order and with saved widths, then the
// offered fields that were not saved. False when either side is empty.
bool MergeGroup(const SColumnGroup& saved, const SColumnGroup& current, SColumnGroup& merged);

SSavedLayout ReadLayout(const CString& section);
void WriteLayout(const CString& section, const SSavedLayout& layout, ESaveUsMode mode);

}  // namespace KorvixReportLayout
