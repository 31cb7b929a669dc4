// The technical-analysis panel kind's options in the user settings (section "AF7"): the plain
// values, the indicator layout map and the self-selected indicators, read and written in the
// orders the kind loads and saves them. Every panel of the kind shares these keys; the last save
// wins. The panel copies the values to and from its window and companions; UI thread only.
#pragma once

#include <deque>
#include <map>

#include "KorvixTATypes.h"
#include "platform/WinTypes.h"

namespace VeskConfig {
class CSettingFileStore;
}

struct STAPanelOptions {
  // Page settings.
  int pageNum = 100;
  int period = 7;
  int upDisplayShowOHDC = 0;
  int dohlShowType = 0;
  int appearLeftKBarInfo = 1;
  // Line and K-bar settings.
  int lineColor = 0;  // the palette's colour 326 when nothing is stored
  int linePixelWidth = 2;
  int halfLog = 0;
  int recover = 0;
  int news = 0;
  int kMode = 0;
  int kBarBrush = 1;
  int kAvgHide = 0;
  int kAvgLinePixel = 1;
  int kCloseShow = 0;
  int kAvgVerLineShow = 0;
  int pressureSupportLineShow = 0;
  int regionHLPriceMode = 0;
  int activeIndicator = 0;

  // Indicator layouts: the current layout type, the panes shown now (written as the default list)
  // and every layout type's ordered panes.
  int layoutType = 3;
  std::deque<EIndicatorType> currentIndicators;
  std::map<unsigned, std::deque<EIndicatorType>> layouts;
  // Self-selected indicators of the menu bar; empty when none is stored.
  std::deque<EIndicatorType> selfSelection;
};

namespace TAPanelSettings {

constexpr const char* kSection = "AF7";
// The default layout lists hold this many indicators, drawn from the price indicators 101..135.
constexpr int kDefaultListLength = 9;

// Everything the kind restores, in its load order. The line colour's default is the palette
// colour given.
void Load(const VeskConfig::CSettingFileStore& store, COLORREF defaultLineColor, STAPanelOptions& options);
// Everything the kind saves, in its save order. Layouts are written only for a non-empty current list.
void Save(VeskConfig::CSettingFileStore& store, const STAPanelOptions& options);

// The default list: `stored` padded with the lowest unused indicator of 101..135 up to nine
// entries, or cut to its first nine.
std::deque<EIndicatorType> CompleteDefaultList(std::deque<EIndicatorType> stored);
// Every layout type 0..13 mapped to the first pane-count entries of `list`.
std::map<unsigned, std::deque<EIndicatorType>> LayoutsFromDefaultList(const std::deque<EIndicatorType>& list);

}  // namespace TAPanelSettings
