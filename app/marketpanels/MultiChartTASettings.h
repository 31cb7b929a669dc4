// The saved state of the two four-chart technical-analysis panels in the user settings: the
// multi-period panel 7_4_2 (section "AF7_2": one commodity, a period code per window) and the
// multi-stock panel 7_4_3 (section "AF7_3": one period, a commodity per window). Both lists can be
// shorter than the four windows; a choice made in a window beyond a list's end first extends the
// list, so what the user picked there is kept and saved. UI thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskConfig {
class CSettingFileStore;
}

namespace MultiChartTASettings {

// Periods 0..9 ("1分" to "月") travel as command codes 52..61.
constexpr int kPeriodCodeBase = 52;
inline int PeriodCode(int period) { return period + kPeriodCodeBase; }
inline int PeriodOfCode(int code) { return code - kPeriodCodeBase; }
constexpr UINT kNoCommodity = 0xFFFFFFFF;

struct SMultiPeriodOptions {
  int arrangement = 2;
  CString symbol = "1101";
  int tickNumLocked = 1;
  std::vector<int> periodCodes;  // window i's period code at position i
  std::vector<int> pageNums;     // bars per page of each window
};

constexpr const char* kMultiPeriodSection = "AF7_2";
// Reads the options; `windowCount` windows get a bars-per-page value. Without saved periods the
// windows show day, week, month and 15 minutes.
void LoadMultiPeriod(const VeskConfig::CSettingFileStore& store, size_t windowCount, SMultiPeriodOptions& options);
void SaveMultiPeriod(VeskConfig::CSettingFileStore& store, const SMultiPeriodOptions& options);
// Makes `period` the code of `window`; windows between the list's end and it first get the code of
// the period they show now (`windowPeriods`, one per window). A window outside `windowPeriods`
// changes nothing.
void StorePeriodCode(std::vector<int>& codes, size_t window, int period, const std::vector<int>& windowPeriods);

struct SMultiStockOptions {
  int arrangement = 2;
  int period = 7;
  int pageNum = 120;
  std::vector<UINT> commodities;  // window i's commodity at position i; kNoCommodity for none
};

constexpr const char* kMultiStockSection = "AF7_3";
// Symbol to commodity ID, kNoCommodity when unknown.
using CommodityLookup = std::function<UINT(const CString&)>;
// Commodity ID to symbol, empty when unknown.
using SymbolLookup = std::function<CString(UINT)>;
// Reads the options; the default symbols resolve through `byAny`, saved ones through `bySymbol`;
// unknown ones are left out.
void LoadMultiStock(const VeskConfig::CSettingFileStore& store, const CommodityLookup& byAny,
                    const CommodityLookup& bySymbol, SMultiStockOptions& options);
// Writes the options; a commodity without a symbol leaves its "Symbol_%d" unwritten.
void SaveMultiStock(VeskConfig::CSettingFileStore& store, const SMultiStockOptions& options,
                    const SymbolLookup& symbolOf);
// Makes `id` the commodity of `window`, filling windows between the list's end and it with none.
void StoreWindowCommodity(std::vector<UINT>& commodities, size_t window, UINT id);
// Bars the shared scroll bar reaches beyond the data: more for the short periods.
int ScrollRangeMargin(int period);
// The shared scroll bar's range: the largest data count of the windows, or the global receive
// limit while that count is not yet known (-1), plus the period's margin.
int ScrollRange(int largestDataCount, int globalReceiveLimit, int period);

}  // namespace MultiChartTASettings
