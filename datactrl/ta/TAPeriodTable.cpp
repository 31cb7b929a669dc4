#include "TAPeriodTable.h"

namespace TAPeriodTable {

namespace {
const SPeriodRow kRows[kPeriodCount] = {
    {"1分", "TaConfig\\VeskTaConfig_min01.ini"}, {"5分", "TaConfig\\VeskTaConfig_min05.ini"},
    {"10分", "TaConfig\\VeskTaConfig_min10.ini"}, {"15分", "TaConfig\\VeskTaConfig_min15.ini"},
    {"20分", "TaConfig\\VeskTaConfig_min20.ini"}, {"30分", "TaConfig\\VeskTaConfig_min30.ini"},
    {"60分", "TaConfig\\VeskTaConfig_min60.ini"}, {"日", "TaConfig\\VeskTaConfig_day.ini"},
    {"週", "TaConfig\\VeskTaConfig_week.ini"},   {"月", "TaConfig\\VeskTaConfig_month.ini"},
};
}  // namespace

const SPeriodRow* Find(int period) { return period >= 0 && period < kPeriodCount ? &kRows[period] : nullptr; }

void GetNames(std::deque<CString>& names) {
  names.clear();
  for (const SPeriodRow& row : kRows) names.push_back(row.name);
}

}  // namespace TAPeriodTable
