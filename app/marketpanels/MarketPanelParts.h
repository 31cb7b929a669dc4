// What the market panels do alike, kept once: the page indicator at the head of the status bar,
// the title bar stacked over the chart in the layout, the panel's popup menu rebuilt at the
// cursor, and the keys and saved state every price-volume chart panel shares. UI thread only;
// stateless.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/WinTypes.h"

class AutoLayout;
class CDC;
class CKorvixInfoBarEx;
class CMenu;
class CString;
class CWnd;
class CVeskPriceVolumeChart;
class CVeskSerializableMap;

namespace MarketPanelParts {

// Fills the cell, writes the page text at its left with a separator after it, and returns what
// is left of the cell for the status message.
RECT DrawPageIndicator(CDC* dc, const RECT& cell, const CString& text);

// The design width of the layout and the title bar's share of its hundred rows.
struct TitleBarShare {
  int designWidth;
  int titleBarBottom;
};
constexpr TitleBarShare kThinTitleBar{1, 2};
constexpr TitleBarShare kWideTitleBar{100, 5};

// The title bar over the top rows of the panel, the chart under it.
void StackTitleBarOverChart(AutoLayout& layout, int titleBarId, int chartId, TitleBarShare share);

// A control's corners on the panel's design grid.
struct DesignPlace {
  int id;
  int left, top, right, bottom;
};
// The design grid of `width` by `height` and the controls' places on it.
void PlaceOnDesignGrid(AutoLayout& layout, int width, int height, std::initializer_list<DesignPlace> places);

// The bar over the top 30 pixels of the panel's client area, the body under it (nothing while
// the panel has no size).
void LayOutBarOverBody(AutoLayout& layout, CWnd& panel, UINT barId, UINT bodyId);

// "加入自選股": a submenu of the user's self-select groups from command `first`, none past `last`;
// greyed without a group.
void AppendFavouriteGroups(CMenu& menu, UINT first, UINT last);

// Home, End, Left and Right of the panel's key table move the chart's cursor line: true when
// `code` was one of them. A template: some charts move their cursor line their own way.
template <class Chart>
bool MoveChartCursorLine(Chart& chart, int code) {
  switch (code) {
    case 3:
      chart.MoveCursorLineHome();
      return true;
    case 4:
      chart.MoveCursorLineEnd();
      return true;
    case 10:
      chart.MoveCursorLineLeft();
      return true;
    case 12:
      chart.MoveCursorLineRight();
      return true;
    default:
      return false;
  }
}
// Home, End, Page Up and Page Down of the panel's key table turn the pages of a chart grid:
// true when `code` was one of them.
template <class Chart>
bool TurnChartPage(Chart& chart, int code) {
  switch (code) {
    case 3:
      chart.PageFirst();
      return true;
    case 4:
      chart.PageLast();
      return true;
    case 5:
      chart.PageUp();
      return true;
    case 6:
      chart.PageDown();
      return true;
    default:
      return false;
  }
}
// The auto-page button of the bar pressed or not and the choice kept in the user's settings,
// told to the other panels when `notify`.
void ShowAutoPage(CKorvixInfoBarEx& bar, int buttonId, int on, bool notify);
// The auto-page choice as the user's settings keep it.
int AutoPageSetting();
// Switches the price scale between the day's range and the limits.
void TogglePriceRangeScale(CVeskPriceVolumeChart& chart);
// The shown commodity, by symbol and id, for the pane history.
void SaveShownCommodity(CVeskSerializableMap* map, uint32_t shown);

}  // namespace MarketPanelParts
