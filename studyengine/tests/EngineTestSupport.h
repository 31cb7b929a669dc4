// Shared pieces of the engine tests: a temporary installation with a private configuration
// folder, the data library over its handler double (commodities by market type), Taipei time,
// history stores filled by the test, a recording surface with a DC on it, and a plain price pane
// that counts its calculations for the tests of the base's own behaviour.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CDividendDataMemory.h"
#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"
#include "CTAPriceIndicatorBase.h"
#include "CTAPriceStatIndicatorBase.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "HistoryRecords.h"
#include "TestSupport.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

// Bars, statistic rows and dividends handed to panes as the history feed's stores would.
class TestBarStore : public CTAHistoryDataMemory {
 public:
  TestBarStore(uint32_t commodity, const std::vector<_StTa>& bars) {
    SetCommodityKey(commodity);
    m_dqHistoryData.assign(bars.begin(), bars.end());
  }
};
class TestStatStore : public CMarStockHistoryDataMemory {
 public:
  TestStatStore(uint32_t commodity, const std::vector<_MarSt>& rows) {
    SetCommodityKey(commodity);
    m_dqMarData.assign(rows.begin(), rows.end());
  }
};
class TestDividendStore : public CDividendDataMemory {
 public:
  explicit TestDividendStore(const std::vector<int32_t>& dates) {
    for (int32_t d : dates) m_dqDividData.push_back(_Divids{0, d, 0});
  }
};

// A bar of the Gregorian date given (stored with the Republic of China year).
inline _StTa MakeBar(int year, int month, int day, int hour, int minute, int32_t open, int32_t high, int32_t low,
                     int32_t close, int64_t volume = 100) {
  return {.year = static_cast<uint8_t>(year - 1911), .month = static_cast<uint8_t>(month),
          .day = static_cast<uint8_t>(day), .hour = static_cast<uint8_t>(hour), .minute = static_cast<uint8_t>(minute),
          .open = open, .high = high, .low = low, .close = close, .volume = volume};
}
inline _StTa MakeDay(int year, int month, int day, int32_t close) {
  return MakeBar(year, month, day, 0, 0, close, close, close, close);
}
// `count` daily bars from a date, one per calendar day, closes rising by 1 from `firstClose`.
std::vector<_StTa> DailyBars(int year, int month, int day, int count, int32_t firstClose = 1000);
// `count` bars `minutes` apart from a time of a day.
std::vector<_StTa> MinuteBars(int year, int month, int day, int hour, int minute, int count, int minutes);
// One bar a day from 2024-01-01 for each close, its open, high and low at the close.
std::vector<_StTa> ClosingBars(const std::vector<int32_t>& closes);

// One bar a day from the date of `bar`, one for each row: each the bar before (the first `bar`
// itself) with `set(bar, row)` applied.
template <class Row, class Set>
std::vector<_StTa> BarsByDay(_StTa bar, const std::vector<Row>& rows, Set&& set) {
  std::vector<_StTa> bars;
  for (const Row& row : rows) {
    set(bar, row);
    bars.push_back(bar);
    HistoryRecord::StepRecordDate(bar, 1);
  }
  return bars;
}

// A price pane of no indicator of its own: it counts its calculations and keeps the base's range.
class PlainPricePane : public CTAPriceIndicatorBase {
 public:
  int IsCalcResultEmpty() override { return empty; }
  void DrawIndicator(CDC*) override {}
  void Calculate() override { ++calculations; }
  void LoadParameter() override { ++loads; }
  using CTAIndicatorBaseClass::SetIndicatorName;
  int empty = 0;
  int calculations = 0;
  int loads = 0;
};
class PlainPriceStatPane : public CTAPriceStatIndicatorBase {
 public:
  int IsCalcResultEmpty() override { return 0; }
  void DrawIndicator(CDC*) override {}
  void Calculate() override {}
  void LoadParameter() override {}
};

class EngineTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the time zone for the rest of the test (restored at the end).
  void UseTimeZone(const char* zone);
  // Writes a parameter file in the private configuration folder; returns the name panes take.
  std::string WriteParameterFile(const std::string& name, const std::string& text);
  // A pane set up as the window does: modes, type, parameter file, Initialize, rectangle, reset.
  void SetUpPane(CTAIndicatorBaseClass& pane, EIndicatorType type, const CRect& rect,
                 OrderType::ETAMode mode = OrderType::ETA_MODE_MAIN, const std::string& parameterFile = "");
  // Hands bars to a pane as the window does, then the price decimals and a recalculation.
  void Deliver(CTAIndicatorBaseClass& pane, const std::vector<_StTa>& bars, EStdHistory period, long dot = 0);
  // A pane set up on `rect` with `text` as its parameter file `fileName` (none when empty), the
  // day bars delivered with `dot` decimals and a page of records first..last shown.
  void ShowRecords(CTAIndicatorBaseClass& pane, EIndicatorType type, const std::vector<_StTa>& bars,
                   const char* fileName, const std::string& text, long first, long last, long dot,
                   const CRect& rect = CRect(0, 0, 900, 300), int leftInfo = 0,
                   OrderType::ETAMode mode = OrderType::ETA_MODE_MAIN);

  // The palette the panes take their colours from.
  static CVeskPalette* Palette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

  void Reset() { Platform::ResetRecording(owner); }
  Platform::Recording Recorded() const { return Platform::GetRecording(owner); }
  std::vector<std::string> Texts() const;
  // The rising and falling signs drawn (their stems are filled in the default sign colours).
  int Signs(bool rising) const;

  CDataLibSession session;
  uint32_t stock = 0;
  uint32_t index = 0;
  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner{};
  HDC hdc{};
  CDC dc;
  CFont taFont;  // the window's text font, 17 pixels

 private:
  std::string m_oldTz;
  bool m_hadTz = false;
};

// The outside reference (tests/fixtures/ta_reference): TA-Lib's series over the simulated
// market's 400 day bars. False when the fixture is not installed (scripts/setup installs it).
struct STaLibSeries {
  int begin = 0;
  std::vector<std::vector<double>> outputs;
};
bool TaReferenceInstalled();
// The simulated market's bars (seed 7, 400 day bars of one symbol).
std::vector<_StTa> ReferenceBars(const std::string& folder);
// One TA-Lib function over those bars, e.g. "SMA:5".
STaLibSeries TaLib(const std::string& folder, const std::string& request);
