// The trend-chart (spot commodity) panel kind's options in the user settings, section "F7", and its
// split mode in section "F7ScreenMode": what the kind reads when it is shown and writes when it is
// covered or closed. The values and the analysis area's tab names travel in a plain structure;
// the panel hands them to its controls. Shared by every panel of the kind; UI thread only.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/CString.h"

namespace VeskConfig {
class CSettingFileStore;
}

namespace SpotCommoditySettings {

constexpr const char* kSection = "F7";
constexpr const char* kScreenModeSection = "F7ScreenMode";
// Tab types 0..6 of the analysis area, one per market family.
constexpr int kTabTypeCount = 7;

struct SOptions {
  int showGroupInfo = 0;
  std::array<std::vector<CString>, kTabTypeCount> userTabNames;
  CString tabLastName;
  int twTime = 1;
  int orderDesc = 0;
  int showTimeMS = 0;
  int tabIndex = 0;  // of the tab type read or written
  int showCDP = 0;
  int showHighLowPrice = 1;
  std::vector<CString> overlaySymbols;  // loaded: the stored symbols that name a commodity
  int splitMode = 0;
};

// True when a symbol names a commodity.
using SymbolKnown = std::function<bool(const CString&)>;
// An overlay's name to its commodity's symbol; empty when no commodity has that name.
using OverlaySymbol = std::function<CString(const CString&)>;

// Reads everything in the kind's order. The tab index is that of `tabType`; an index that is
// not below `tabCount` selects the first tab.
void Load(const VeskConfig::CSettingFileStore& store, int tabType, int tabCount, const SymbolKnown& known,
          SOptions& options);
// Writes what the kind saves when it is covered or closed, in its order: the time options, the
// tab of `tabType` and the last tab name, the non-empty user tab lists, the CDP and high/low
// switches, and the overlays by name (an overlay whose name is unknown leaves its key unwritten).
void Save(VeskConfig::CSettingFileStore& store, int tabType, const SOptions& options,
          const std::vector<CString>& overlayNames, const OverlaySymbol& symbolOf);
// Written when they change.
void SaveGroupInfoHidden(VeskConfig::CSettingFileStore& store, int hidden);
void SaveSplitMode(VeskConfig::CSettingFileStore& store, int mode);

}  // namespace SpotCommoditySettings
