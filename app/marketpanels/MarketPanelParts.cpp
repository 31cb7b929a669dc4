#include "MarketPanelParts.h"

#include <deque>
#include <vector>

#include "AutoLayout.h"
#include "CKorvixInfoBarEx.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPriceVolumeChart.h"
#include "CVeskSerializableMap.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "ReportPanelSkeleton.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/WindowApi.h"

namespace MarketPanelParts {

RECT DrawPageIndicator(CDC* dc, const RECT& cell, const CString& text) {
  return DrawPageIndicatorCell(dc, cell, text, PanelPaletteColor(177), PanelPaletteColor(306));
}

void StackTitleBarOverChart(AutoLayout& layout, int titleBarId, int chartId, TitleBarShare share) {
  layout.designWidth = share.designWidth;
  layout.designHeight = 100;
  layout.AddItem(titleBarId, CPoint(0, 0), CPoint(share.designWidth, share.titleBarBottom));
  layout.AddItem(chartId, CPoint(0, share.titleBarBottom), CPoint(share.designWidth, 100));
}

void PlaceOnDesignGrid(AutoLayout& layout, int width, int height, std::initializer_list<DesignPlace> places) {
  layout.designWidth = width;
  layout.designHeight = height;
  for (const DesignPlace& place : places)
    layout.AddItem(place.id, CPoint(place.left, place.top), CPoint(place.right, place.bottom));
}

void LayOutBarOverBody(AutoLayout& layout, CWnd& panel, UINT barId, UINT bodyId) {
  CRect client;
  panel.GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  layout.designWidth = w;
  layout.designHeight = h;
  const CPoint origin(0, 0), barEnd(w, 30), bodyStart(0, 30), end(w, h);
  layout.SetItemRect(static_cast<int>(barId), &origin, &barEnd);
  layout.SetItemRect(static_cast<int>(bodyId), &bodyStart, &end);
  layout.Apply();
}

void AppendFavouriteGroups(CMenu& menu, UINT first, UINT last) {
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  // None checked, all in one column.
  AppendGroupSubmenu(menu, std::deque<CString>(groups.begin(), groups.end()), -1, first, last, groups.size() + 1,
                     KorvixPanelTables::kMenuAddSelfSelect);
}

void TogglePriceRangeScale(CVeskPriceVolumeChart& chart) {
  chart.SetPriceRangeScale(chart.GetDisplayRangeScale() == CVeskPriceVolumeChart::eLimitRange
                               ? CVeskPriceVolumeChart::eDayRange
                               : CVeskPriceVolumeChart::eLimitRange);
}

void SaveShownCommodity(CVeskSerializableMap* map, uint32_t shown) {
  if (!map) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(shown))
    map->AddString("CommoditySymbol", commodity->GetSymbol());
  map->AddInteger("CommodityID", static_cast<int32_t>(shown));
}

void ShowAutoPage(CKorvixInfoBarEx& bar, int buttonId, int on, bool notify) {
  if (CKorvixDrawButton* button = bar.GetButtonPointer(buttonId)) {
    // The rotation's state shows on the button: pressed while it runs.
    button->SetPngChangePicMode(CKorvixDrawButton::ePicFollowChoice);
    button->SetIsChoiced(on);
    button->ReDrawBtn(0);
  }
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(on, "AutoPage", "UserSetting");
  if (notify) settings.NotifyChange();
}

int AutoPageSetting() { return VeskConfig::CUserSetting::Instance().GetInt("AutoPage", 0, "UserSetting"); }

}  // namespace MarketPanelParts
