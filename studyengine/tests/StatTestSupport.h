// Shared pieces of the statistic pane tests: daily statistic records built by the test, the
// delivery of statistics (and bars) as the window hands them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "HistoryRecords.h"

class StatPaneTest : public EngineTest {
 protected:
  // `count` records of consecutive days, each filled by `fill` (record index, record).
  static std::vector<_MarSt> StatRows(int count, const std::function<void(int, _MarSt&)>& fill) {
    std::vector<_MarSt> rows;
    for (int k = 0; k < count; ++k) {
      _MarSt r{};
      r.year = static_cast<uint8_t>(2021 - 1911 + k / 336);
      r.month = static_cast<uint8_t>(1 + (k / 28) % 12);
      r.day = static_cast<uint8_t>(1 + k % 28);
      fill(k, r);
      rows.push_back(r);
    }
    return rows;
  }
  // Bars of the same days with the given volumes and changes.
  static std::vector<_StTa> StatBars(const std::vector<int64_t>& volumes, const std::vector<int32_t>& changes = {}) {
    std::vector<_StTa> bars;
    for (size_t k = 0; k < volumes.size(); ++k) {
      _StTa b = MakeDay(2021, 1 + static_cast<int>(k / 28) % 12, 1 + static_cast<int>(k % 28), 100);
      b.volume = volumes[k];
      b.change = k < changes.size() ? changes[k] : 0;
      bars.push_back(b);
    }
    return bars;
  }
  // The pane set up, the statistics (and bars) delivered, a page of `page` slots from `start`.
  void ShowStat(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_MarSt>& rows, long start, int page,
                uint32_t commodity = 0, const std::vector<_StTa>& bars = {}, bool left = false) {
    p.SetEnableAppearLeftKBarInfo(left ? 1 : 0);
    SetUpPane(p, type, CRect(0, 0, 900, 300));
    p.SetPerPageNum(page);
    const uint32_t id = commodity ? commodity : stock;
    if (!bars.empty()) {
      TestBarStore prices(id, bars);
      p.SetHistoryData(&prices, StdDay);
    }
    TestStatStore stats(id, rows);
    p.SetHistoryData(&stats, StdMarDay);
    p.ReCalcParameter();
    p.SetDataRange(start, start + page - 1);
  }
  void Paint(CTAIndicatorBaseClass& p, long query) {
    p.SetQueryLinePos(query);
    Reset();
    p.DrawIndicator(&dc);
  }
  bool Drew(const std::string& text) const { return Recorded().FindText(text) != nullptr; }
  int RectsOf(COLORREF colour) const {
    int n = 0;
    for (const auto& r : Recorded().rects) n += r.color == colour;
    return n;
  }
  void Range(CTAIndicatorBaseClass& p, long& maximum, long& minimum) { p.GetPriceRange(maximum, minimum); }
};
