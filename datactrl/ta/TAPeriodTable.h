// The ten chart periods of the technical-analysis window: display name and parameter file (relative
// to the private configuration folder), indexed by the period number 0 (1 minute) to 9 (month).
// Every reader (window, upper display, multi-chart cells, settings files) takes them from here.
#pragma once

#include <deque>

#include "platform/CString.h"

namespace TAPeriodTable {

constexpr int kPeriodCount = 10;

struct SPeriodRow {
  const char* name;
  const char* configFile;
};

// The row of a period, or null outside 0 to 9.
const SPeriodRow* Find(int period);
// Empties `names` and appends the ten names in period order.
void GetNames(std::deque<CString>& names);

}  // namespace TAPeriodTable
