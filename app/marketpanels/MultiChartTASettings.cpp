#include "MultiChartTASettings.h"

#include <iterator>

#include "PanelConstantTables.h"
#include "SettingFileStore.h"

namespace MultiChartTASettings {
namespace {

CString NumberedKey(const char* format, size_t n) {
  CString key;
  key.Format(format, static_cast<int>(n));
  return key;
}

// Day, week, month and 15 minutes.
const int kDefaultPeriodCodes[] = {59, 60, 61, 55};

// Margin of the shared scroll bar by period 0..6; the day, week and month and any other value get 6.
const int kScrollMargins[] = {605, 125, 65, 45, 35, 25, 15};
constexpr int kLongPeriodMargin = 6;

}  // namespace

void LoadMultiPeriod(const VeskConfig::CSettingFileStore& store, size_t windowCount, SMultiPeriodOptions& options) {
  const char* section = kMultiPeriodSection;
  options.arrangement = store.GetInt("PicNumCurSel", 2, section);
  options.symbol = store.GetString("Symbol", "1101", section);
  options.tickNumLocked = store.GetInt("bIsTickNumLocked", 1, section);
  options.periodCodes.clear();
  const int saved = store.GetInt("IsSavePeriod", 0, section);
  if (saved > 0) {
    for (int n = 1; n <= saved; ++n) options.periodCodes.push_back(store.GetInt(NumberedKey("Period_%d", n), 59, section));
  } else if (saved == 0) {
    options.periodCodes.assign(std::begin(kDefaultPeriodCodes), std::end(kDefaultPeriodCodes));
  }
  options.pageNums.clear();
  for (size_t n = 1; n <= windowCount; ++n) options.pageNums.push_back(store.GetInt(NumberedKey("PageNum%d", n), 100, section));
}

void SaveMultiPeriod(VeskConfig::CSettingFileStore& store, const SMultiPeriodOptions& options) {
  const char* section = kMultiPeriodSection;
  store.SetInt(options.arrangement, "PicNumCurSel", section);
  store.SetString(options.symbol, "Symbol", section);
  store.SetInt(static_cast<int>(options.periodCodes.size()), "IsSavePeriod", section);
  for (size_t i = 0; i < options.periodCodes.size(); ++i)
    store.SetInt(options.periodCodes[i], NumberedKey("Period_%d", i + 1), section);
  for (size_t i = 0; i < options.pageNums.size(); ++i)
    store.SetInt(options.pageNums[i], NumberedKey("PageNum%d", i + 1), section);
  store.SetInt(options.tickNumLocked, "bIsTickNumLocked", section);
}

void StorePeriodCode(std::vector<int>& codes, size_t window, int period, const std::vector<int>& windowPeriods) {
  if (window >= windowPeriods.size()) return;
  while (codes.size() < window) codes.push_back(PeriodCode(windowPeriods[codes.size()]));
  if (codes.size() == window) codes.push_back(PeriodCode(period));
  else codes[window] = PeriodCode(period);
}

void LoadMultiStock(const VeskConfig::CSettingFileStore& store, const CommodityLookup& byAny,
                    const CommodityLookup& bySymbol, SMultiStockOptions& options) {
  const char* section = kMultiStockSection;
  options.arrangement = store.GetInt("PicNumCurSel", 2, section);
  options.period = store.GetInt("Period", 7, section);
  options.pageNum = store.GetInt("PageNum", 120, section);
  options.commodities.clear();
  const int saved = store.GetInt("IsSaveCID", 0, section);
  if (saved == 0) {
    for (size_t i = 0; i < KorvixPanelTables::kMultiStockDefaultSymbols.count; ++i) {
      const UINT id = byAny(KorvixPanelTables::kMultiStockDefaultSymbols[i]);
      if (id != kNoCommodity) options.commodities.push_back(id);
    }
    return;
  }
  for (int n = 1; n <= saved; ++n) {
    const CString symbol = store.GetString(NumberedKey("Symbol_%d", n), "", section);
    const UINT id = symbol.IsEmpty() ? kNoCommodity : bySymbol(symbol);
    if (id != kNoCommodity) options.commodities.push_back(id);
  }
}

void SaveMultiStock(VeskConfig::CSettingFileStore& store, const SMultiStockOptions& options,
                    const SymbolLookup& symbolOf) {
  const char* section = kMultiStockSection;
  store.SetInt(options.arrangement, "PicNumCurSel", section);
  store.SetInt(options.period, "Period", section);
  store.SetInt(options.pageNum, "PageNum", section);
  store.SetInt(static_cast<int>(options.commodities.size()), "IsSaveCID", section);
  for (size_t i = 0; i < options.commodities.size(); ++i) {
    const CString symbol = options.commodities[i] == kNoCommodity ? CString() : symbolOf(options.commodities[i]);
    if (!symbol.IsEmpty()) store.SetString(symbol, NumberedKey("Symbol_%d", i + 1), section);
  }
}

void StoreWindowCommodity(std::vector<UINT>& commodities, size_t window, UINT id) {
  if (commodities.size() <= window) commodities.resize(window + 1, kNoCommodity);
  commodities[window] = id;
}

int ScrollRangeMargin(int period) {
  return period >= 0 && period < static_cast<int>(std::size(kScrollMargins)) ? kScrollMargins[period] : kLongPeriodMargin;
}

int ScrollRange(int largestDataCount, int globalReceiveLimit, int period) {
  return (largestDataCount == -1 ? globalReceiveLimit : largestDataCount) + ScrollRangeMargin(period);
}

}  // namespace MultiChartTASettings
