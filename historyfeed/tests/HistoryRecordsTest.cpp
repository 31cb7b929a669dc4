#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "HistoryPeriods.h"
#include "HistoryRecords.h"
#include "TestSupport.h"
#include "ValueParsing.h"

namespace {

// Python's struct.calcsize of each format, one number per line.
std::vector<long> PythonCalcsize(const std::vector<std::string>& formats) {
  std::string script = "import struct\n";
  for (const auto& f : formats) script += "print(struct.calcsize('" + f + "'))\n";
  std::string out;
  EXPECT_EQ(VeskTest::RunTool({"python3", "-c", script}, &out), 0);
  std::vector<long> sizes;
  std::istringstream in(out);
  for (long n; in >> n;) sizes.push_back(n);
  EXPECT_EQ(sizes.size(), formats.size());
  sizes.resize(formats.size());
  return sizes;
}

TEST(HistoryRecords, LayoutsMatchTheServerRecords) {
  const auto py = PythonCalcsize({"<5B4iq3iB", "<5B16i5i2H3i9i2i3HB5x", "<Bii", "<18i", "<5B4i", "<5B4iq3i",
                                  "<5B16i5i", "<5B16i5i2H3i", "<5B16i5i2H3i9i", "<5B16i5i2H3i9i2i3H"});
  EXPECT_EQ(sizeof(_StTa), static_cast<size_t>(py[0]));
  EXPECT_EQ(py[0], 42);
  EXPECT_EQ(sizeof(_MarSt), static_cast<size_t>(py[1]));
  EXPECT_EQ(py[1], 161);
  EXPECT_EQ(sizeof(_Divids), static_cast<size_t>(py[2]));
  EXPECT_EQ(py[2], 9);
  EXPECT_EQ(sizeof(sRealTimeInfo), static_cast<size_t>(py[3]));
  EXPECT_EQ(offsetof(_StTa, volume), static_cast<size_t>(py[4]));
  EXPECT_EQ(offsetof(_StTa, tail), static_cast<size_t>(py[5]));
  EXPECT_EQ(offsetof(_MarSt, marginUsage), static_cast<size_t>(py[6]));
  EXPECT_EQ(offsetof(_MarSt, legalForeignBuy), static_cast<size_t>(py[7]));
  EXPECT_EQ(offsetof(_MarSt, foreignBuy), static_cast<size_t>(py[8]));
  EXPECT_EQ(offsetof(_MarSt, rowFlag), static_cast<size_t>(py[9]));
}

TEST(HistoryRecords, DateNumbersAndDaySteps) {
  EXPECT_EQ(HistoryRecord::DateNumber(110, 7, 26), 1100726);
  EXPECT_EQ(HistoryRecord::DateNumber(110, 1, 5), 1100105);
  EXPECT_EQ(HistoryRecord::DateNumber(99, 12, 31), 991231);
  // Every byte triple reads as its text would.
  for (int y : {0, 1, 99, 100, 115, 255})
    for (int m : {0, 7, 12, 99, 100, 255})
      for (int d : {0, 9, 31, 99, 100, 200}) {
        char text[48];
        std::snprintf(text, sizeof text, "%d%02d%02d", y, m, d);
        EXPECT_EQ(HistoryRecord::DateNumber(y, m, d), static_cast<int32_t>(std::strtol(text, nullptr, 10))) << text;
      }
  struct SCase {
    int y, m, d, days;
    bool ok;
    int ey, em, ed;
  } cases[] = {
      {110, 7, 26, 1, true, 110, 7, 27},   {110, 7, 31, 1, true, 110, 8, 1},
      {110, 12, 31, 1, true, 111, 1, 1},   {111, 1, 1, -1, true, 110, 12, 31},
      {109, 3, 1, -1, true, 109, 2, 29},   {110, 3, 1, -1, true, 110, 2, 28},
      {110, 2, 30, 1, false, 110, 2, 30},  {110, 0, 0, 1, false, 110, 0, 0},
  };
  for (const auto& c : cases) {
    _StTa bar{};
    bar.year = static_cast<uint8_t>(c.y);
    bar.month = static_cast<uint8_t>(c.m);
    bar.day = static_cast<uint8_t>(c.d);
    EXPECT_EQ(HistoryRecord::StepRecordDate(bar, c.days), c.ok) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(HistoryRecord::DateNumberOf(bar), HistoryRecord::DateNumber(c.ey, c.em, c.ed));
  }
}

TEST(HistoryCalendar, MonthAndWeekRows) {
  EXPECT_EQ(VeskUtility::GetMonthFirstDay(2021, 7), 4);
  EXPECT_EQ(VeskUtility::GetWeekNo(2021, 7, 1), 4);
  EXPECT_EQ(VeskUtility::GetWeekNo(2021, 7, 4), 1);
  EXPECT_EQ(VeskUtility::GetWeekNo(2021, 8, 1), 0);
  EXPECT_EQ(VeskUtility::GetMonthDays(1900, 2), 28);
  EXPECT_EQ(VeskUtility::GetMonthDays(2000, 2), 29);
}

TEST(HistoryCalendar, SameWeekAgreesWithPythonWithinAYear) {
  const char* oldTz = std::getenv("TZ");
  const std::string saved = oldTz ? oldTz : "";
  VeskTest::UseTaipeiTime();
  struct SPair {
    int y, m1, d1, m2, d2;
  } pairs[] = {{2021, 7, 3, 7, 4}, {2021, 7, 4, 7, 10}, {2021, 1, 1, 1, 2}, {2021, 1, 2, 1, 3},
               {2020, 12, 26, 12, 31}, {2020, 2, 29, 3, 1}, {2019, 12, 29, 12, 31}, {2021, 5, 30, 6, 5}};
  std::string script = "import datetime\n";
  for (const auto& p : pairs) {
    script += "a=datetime.date(" + std::to_string(p.y) + "," + std::to_string(p.m1) + "," + std::to_string(p.d1) +
              ").strftime('%U');b=datetime.date(" + std::to_string(p.y) + "," + std::to_string(p.m2) + "," +
              std::to_string(p.d2) + ").strftime('%U');print(1 if a==b else 0)\n";
  }
  std::string out;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c", script}, &out), 0);
  std::istringstream in(out);
  for (const auto& p : pairs) {
    int expected = -1;
    in >> expected;
    EXPECT_EQ(VeskUtility::CheckTwoDayIsSameWeek(p.y, p.m1, p.d1, p.y, p.m2, p.d2), expected)
        << p.y << "-" << p.m1 << "-" << p.d1 << " / " << p.m2 << "-" << p.d2;
  }
  if (oldTz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(HistoryPeriods, MappingsAndTables) {
  using namespace HistoryPeriod;
  struct SMap {
    int in, out;
  } mar[] = {{7, 10}, {10, 7}, {8, 11}, {11, 8}, {9, 12}, {12, 9}, {19, 22}, {22, 19}, {20, 23},
             {23, 20}, {21, 24}, {24, 21}, {0, 18}, {25, 18}, {13, 18}, {16, 18}, {-1, 18}};
  for (const auto& m : mar) {
    EXPECT_EQ(QueryMarByTickType(m.in), m.out) << m.in;
    EXPECT_EQ(QueryTickByMarType(m.in), m.out) << m.in;
  }
  EXPECT_EQ(QueryTAtoRecoverType(8, 0), 8);
  EXPECT_EQ(QueryTAtoRecoverType(8, 1), 20);
  EXPECT_EQ(QueryTAtoRecoverType(3, 1), 3);
  EXPECT_EQ(QueryTAtoRecoverType(7, 1), 19);
  EXPECT_EQ(QueryRecovertoTAType(21), 9);
  EXPECT_EQ(QueryRecovertoTAType(16), 16);

  struct SRow {
    int type;
    EStoreKind store;
    int minutes, query;
  } rows[] = {{0, StoreKBars, 1, 30},       {6, StoreKBars, 60, 14},      {7, StoreKBars, 1440, 15},
              {10, StoreStatistics, 1440, 31}, {13, StoreStatistics, 0, 24}, {16, StoreDividends, 0, 50},
              {17, StoreStatistics, 0, 51}, {21, StoreKBars, 1440, 36},  {24, StoreStatistics, 1440, 33},
              {25, StoreNone, 0, 65535},    {-1, StoreNone, 0, 65535}};
  for (const auto& r : rows) {
    EXPECT_EQ(GetStoreKind(r.type), r.store) << r.type;
    EXPECT_EQ(GetPeriodMinutes(r.type), r.minutes) << r.type;
    EXPECT_EQ(GetQueryKind(r.type), r.query) << r.type;
  }
}

}  // namespace
