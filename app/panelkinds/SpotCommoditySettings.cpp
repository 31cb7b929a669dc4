#include "SpotCommoditySettings.h"

#include "SettingFileStore.h"
#include "SettingKeyFormat.h"

namespace SpotCommoditySettings {

void Load(const VeskConfig::CSettingFileStore& store, int tabType, int tabCount, const SymbolKnown& known,
          SOptions& options) {
  options.showGroupInfo = store.GetInt("ShowGroupInfo", 0, kSection);
  for (int type = 0; type < kTabTypeCount; ++type) {
    std::vector<CString>& names = options.userTabNames[static_cast<size_t>(type)];
    names.clear();
    const int count = store.GetInt(FormatSettingKey("TabNameCount_%d", type), 0, kSection);
    for (int position = 1; position <= count; ++position)
      names.push_back(store.GetString(FormatSettingKey("TabName_%d_%d", position, type), "", kSection));
  }
  options.tabLastName = store.GetString("TabLastName", "", kSection);
  options.twTime = store.GetInt("IsTWTime", 1, kSection);
  options.orderDesc = store.GetInt("IsOrderDesc", 0, kSection);
  options.showTimeMS = store.GetInt("bIsShowTimeMS", 0, kSection);
  options.tabIndex = store.GetInt(FormatSettingKey("TabIndex_%d", tabType), 0, kSection);
  // The count itself names no tab.
  if (options.tabIndex >= tabCount) options.tabIndex = 0;
  options.showCDP = store.GetInt("IsShowCDP", 0, kSection);
  options.showHighLowPrice = store.GetInt("IsShowHighLowPrice", 1, kSection);
  options.overlaySymbols.clear();
  const int overlays = store.GetInt("AppandStockCount", 0, kSection);
  for (int i = 0; i < overlays; ++i) {
    const CString symbol = store.GetString(FormatSettingKey("AppandStock%d", i), "", kSection);
    if (!symbol.IsEmpty() && known(symbol)) options.overlaySymbols.push_back(symbol);
  }
  options.splitMode = store.GetInt("ScreenRateMode", 0, kScreenModeSection);
}

void Save(VeskConfig::CSettingFileStore& store, int tabType, const SOptions& options,
          const std::vector<CString>& overlayNames, const OverlaySymbol& symbolOf) {
  store.SetInt(options.twTime, "IsTWTime", kSection);
  store.SetInt(options.orderDesc, "IsOrderDesc", kSection);
  store.SetInt(options.showTimeMS, "bIsShowTimeMS", kSection);
  store.SetInt(options.tabIndex, FormatSettingKey("TabIndex_%d", tabType), kSection);
  store.SetString(options.tabLastName, "TabLastName", kSection);
  for (int type = 0; type < kTabTypeCount; ++type) {
    const std::vector<CString>& names = options.userTabNames[static_cast<size_t>(type)];
    if (names.empty()) continue;
    store.SetInt(static_cast<int>(names.size()), FormatSettingKey("TabNameCount_%d", type), kSection);
    for (size_t i = 0; i < names.size(); ++i)
      store.SetString(names[i], FormatSettingKey("TabName_%d_%d", static_cast<int>(i) + 1, type), kSection);
  }
  store.SetInt(options.showCDP, "IsShowCDP", kSection);
  store.SetInt(options.showHighLowPrice, "IsShowHighLowPrice", kSection);
  store.SetInt(static_cast<int>(overlayNames.size()), "AppandStockCount", kSection);
  for (size_t i = 0; i < overlayNames.size(); ++i) {
    const CString symbol = symbolOf(overlayNames[i]);
    if (!symbol.IsEmpty()) store.SetString(symbol, FormatSettingKey("AppandStock%d", static_cast<int>(i)), kSection);
  }
}

void SaveGroupInfoHidden(VeskConfig::CSettingFileStore& store, int hidden) {
  store.SetInt(hidden == 0 ? 1 : 0, "ShowGroupInfo", kSection);
}

void SaveSplitMode(VeskConfig::CSettingFileStore& store, int mode) { store.SetInt(mode, "ScreenRateMode", kScreenModeSection); }

}  // namespace SpotCommoditySettings
