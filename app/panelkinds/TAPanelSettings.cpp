#include "TAPanelSettings.h"

#include <algorithm>
#include <cstddef>

#include "CKorvixTAMainWnd.h"
#include "SettingFileStore.h"
#include "SettingKeyFormat.h"
#include "platform/CString.h"

namespace TAPanelSettings {
namespace {

// One plain integer option: its key, default, place in the options and position in the kind's
// load and save sequences (steps run in ascending order, rows of a step in table order).
struct SIntOption {
  const char* key;
  int defaultValue;
  int STAPanelOptions::*member;
  int loadStep;
  int saveStep;
};

// Load: page settings 0, line and K-bar 1, region mode 2, active pane 3 (after the layouts and
// the self-selection, which run between steps 0 and 1). Save: line and K-bar 0, page 1, region
// mode 2, period 3, active pane 4 (after the layouts and the self-selection).
constexpr int kLoadBeforeLayouts = 0;
constexpr int kLoadLastStep = 3;
constexpr int kSaveLastStep = 4;

const SIntOption kIntOptions[] = {
    {"PageNum", 100, &STAPanelOptions::pageNum, 0, 1},
    {"TAPeriod", 7, &STAPanelOptions::period, 0, 3},
    {"IsUpDisplayShowOHDC", 0, &STAPanelOptions::upDisplayShowOHDC, 0, 1},
    {"TADOHLShowType", 0, &STAPanelOptions::dohlShowType, 0, 1},
    {"IsAppearLeftKBarInfo", 1, &STAPanelOptions::appearLeftKBarInfo, 0, 1},
    {"TALineColor", 0, &STAPanelOptions::lineColor, 1, 0},
    {"TALinePixelWidth", 2, &STAPanelOptions::linePixelWidth, 1, 0},
    {"TAHalfLog", 0, &STAPanelOptions::halfLog, 1, 0},
    {"TARecover", 0, &STAPanelOptions::recover, 1, 0},
    {"TANews", 0, &STAPanelOptions::news, 1, 0},
    {"TAKMode", 0, &STAPanelOptions::kMode, 1, 0},
    {"TAKKBarBursh", 1, &STAPanelOptions::kBarBrush, 1, 0},
    {"TAKAvgHide", 0, &STAPanelOptions::kAvgHide, 1, 0},
    {"TAKAvgLinePixel", 1, &STAPanelOptions::kAvgLinePixel, 1, 0},
    {"TAKCloseShow", 0, &STAPanelOptions::kCloseShow, 1, 0},
    {"TAKAvgVerLineShow", 0, &STAPanelOptions::kAvgVerLineShow, 1, 0},
    {"TAKPressureSupportLineShow", 0, &STAPanelOptions::pressureSupportLineShow, 1, 0},
    {"RegionHLPriceMode", 0, &STAPanelOptions::regionHLPriceMode, 2, 2},
    {"CurActiveIndct", 0, &STAPanelOptions::activeIndicator, 3, 4},
};

constexpr int kFirstPriceIndicator = 101;
constexpr int kLastPriceIndicator = 135;
constexpr int kLayoutTypeCount = 14;

int Read(const VeskConfig::CSettingFileStore& store, const CString& key, int defaultValue) {
  return store.GetInt(key, defaultValue, kSection);
}

void Write(VeskConfig::CSettingFileStore& store, const CString& key, int value) { store.SetInt(value, key, kSection); }

void LoadStep(const VeskConfig::CSettingFileStore& store, int step, COLORREF defaultLineColor,
              STAPanelOptions& options) {
  for (const SIntOption& row : kIntOptions) {
    if (row.loadStep != step) continue;
    const int fallback = row.member == &STAPanelOptions::lineColor ? static_cast<int>(defaultLineColor) : row.defaultValue;
    options.*row.member = Read(store, row.key, fallback);
  }
}

void SaveStep(VeskConfig::CSettingFileStore& store, int step, const STAPanelOptions& options) {
  for (const SIntOption& row : kIntOptions)
    if (row.saveStep == step) Write(store, row.key, options.*row.member);
}

void LoadLayouts(const VeskConfig::CSettingFileStore& store, STAPanelOptions& options) {
  const int drawCount = Read(store, "DrawIndicatorCount", 4);
  options.layoutType = Read(store, "IndicatorLayoutType", 3);
  const int layoutCount = Read(store, "LayoutCount", 0);
  options.layouts.clear();
  if (layoutCount != 0) {
    for (int n = 0; n < layoutCount; ++n) {
      const int type = Read(store, FormatSettingKey("Layout%d", n), 0);
      const int count = Read(store, FormatSettingKey("LayoutDQCount%d", type), 0);
      std::deque<EIndicatorType> list;
      for (int i = 0; i < count; ++i)
        list.push_back(static_cast<EIndicatorType>(Read(store, FormatSettingKey("Layout%dIndicator%d", type, i), 0)));
      // A later entry for the same layout type does not replace an earlier one.
      options.layouts.emplace(static_cast<unsigned>(type), std::move(list));
    }
    return;
  }
  std::deque<EIndicatorType> list;
  for (int i = 0; i < drawCount; ++i)
    list.push_back(static_cast<EIndicatorType>(Read(store, FormatSettingKey("DrawIndicator%d", i), kFirstPriceIndicator + i)));
  const int tempCount = Read(store, "DrawTempIndicatorCount", 0);
  for (int j = 0; j < tempCount; ++j)
    list.push_back(static_cast<EIndicatorType>(Read(store, FormatSettingKey("DrawTempIndicator%d", j), kFirstPriceIndicator + j)));
  options.layouts = LayoutsFromDefaultList(CompleteDefaultList(std::move(list)));
}

void LoadSelfSelection(const VeskConfig::CSettingFileStore& store, STAPanelOptions& options) {
  options.selfSelection.clear();
  const int count = Read(store, "SelfSelectionCount", 0);
  for (int i = 1; i <= count; ++i) {
    const int type = Read(store, FormatSettingKey("IndicatorNo_%d", i), -1);
    if (type >= 0) options.selfSelection.push_back(static_cast<EIndicatorType>(type));
  }
}

void SaveLayouts(VeskConfig::CSettingFileStore& store, const STAPanelOptions& options) {
  if (!options.currentIndicators.empty()) {
    Write(store, "DrawIndicatorCount", static_cast<int>(options.currentIndicators.size()));
    Write(store, "IndicatorLayoutType", options.layoutType);
    for (size_t i = 0; i < options.currentIndicators.size(); ++i)
      Write(store, FormatSettingKey("DrawIndicator%d", static_cast<int>(i)), options.currentIndicators[i]);
  }
  Write(store, "LayoutCount", static_cast<int>(options.layouts.size()));
  int n = 0;
  for (const auto& [type, list] : options.layouts) {
    const int layout = static_cast<int>(type);
    Write(store, FormatSettingKey("Layout%d", n++), layout);
    Write(store, FormatSettingKey("LayoutDQCount%d", layout), static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
      Write(store, FormatSettingKey("Layout%dIndicator%d", layout, static_cast<int>(i)), list[i]);
  }
}

void SaveSelfSelection(VeskConfig::CSettingFileStore& store, const STAPanelOptions& options) {
  Write(store, "SelfSelectionCount", static_cast<int>(options.selfSelection.size()));
  for (size_t i = 0; i < options.selfSelection.size(); ++i)
    Write(store, FormatSettingKey("IndicatorNo_%d", static_cast<int>(i) + 1), options.selfSelection[i]);
}

}  // namespace

std::deque<EIndicatorType> CompleteDefaultList(std::deque<EIndicatorType> stored) {
  for (int type = kFirstPriceIndicator;
       type <= kLastPriceIndicator && static_cast<int>(stored.size()) < kDefaultListLength; ++type) {
    if (std::find(stored.begin(), stored.end(), static_cast<EIndicatorType>(type)) == stored.end())
      stored.push_back(static_cast<EIndicatorType>(type));
  }
  if (static_cast<int>(stored.size()) > kDefaultListLength) stored.resize(kDefaultListLength);
  return stored;
}

std::map<unsigned, std::deque<EIndicatorType>> LayoutsFromDefaultList(const std::deque<EIndicatorType>& list) {
  std::map<unsigned, std::deque<EIndicatorType>> layouts;
  for (unsigned layout = 0; layout < kLayoutTypeCount; ++layout) {
    const size_t panes = std::min(list.size(), static_cast<size_t>(CKorvixTAMainWnd::GetLayoutPaneCount(layout)));
    layouts[layout] = std::deque<EIndicatorType>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(panes));
  }
  return layouts;
}

void Load(const VeskConfig::CSettingFileStore& store, COLORREF defaultLineColor, STAPanelOptions& options) {
  LoadStep(store, kLoadBeforeLayouts, defaultLineColor, options);
  LoadLayouts(store, options);
  LoadSelfSelection(store, options);
  for (int step = kLoadBeforeLayouts + 1; step <= kLoadLastStep; ++step) LoadStep(store, step, defaultLineColor, options);
}

void Save(VeskConfig::CSettingFileStore& store, const STAPanelOptions& options) {
  SaveLayouts(store, options);
  SaveSelfSelection(store, options);
  for (int step = 0; step <= kSaveLastStep; ++step) SaveStep(store, step, options);
}

}  // namespace TAPanelSettings
