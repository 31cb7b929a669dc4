#include "KorvixSettingsFiles.h"

#include "CGlobalSetting.h"
#include "CLogCtrl.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "FormatSetting.h"
#include "platform/ProfileFile.h"

namespace {

bool WriteKorvixFormatInteger(const CString& path, const char* section, const char* key, long long value) {
  CString text;
  text.Format("%lld", value);
  return ::WritePrivateProfileString(section, key, text, path) != FALSE;
}

}  // namespace

int SaveColorSettings() {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, "Color.ini") || path.IsEmpty()) return 0;
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  CVeskPalette* palette = pool.IsInitialized() ? pool.GetVeskPalette() : nullptr;
  if (!palette) return 0;
  return palette->SaveFile(path) ? 1 : 0;
}

int SaveFormatSettings() {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, "Format.ini") || path.IsEmpty()) return 0;
  if (!VeskUtility::SaveFormatSetting(path)) return 0;
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const struct {
    const char* section;
    const char* key;
    long long value;
  } rows[] = {
      {"DotDisplay_Shorten", "TW", settings.IsEnableTWShortenPrice()},
      {"DotDisplay_Shorten", "HK", settings.IsEnableHKShortenPrice()},
      {"DotDisplay_Shorten", "SH", settings.IsEnableSHShortenPrice()},
      {"DotDisplay_Shorten", "SZ", settings.IsEnableSZShortenPrice()},
      {"DotDisplay_Shorten", "INT", settings.IsEnableINTShortenPrice()},
      {"PriceColorRule", "BUY", settings.GetPriceColorRuleBUY()},
      {"PriceColorRule", "SELL", settings.GetPriceColorRuleSELL()},
      {"PriceColorRule", "TRADE", settings.GetPriceColorRuleTRADE()},
      {"PriceColorRule", "OPEN", settings.GetPriceColorRuleOPEN()},
      {"PriceColorRule", "HIGH", settings.GetPriceColorRuleHIGH()},
      {"PriceColorRule", "LOW", settings.GetPriceColorRuleLOW()},
      {"PriceColorRule", "DIFF", settings.GetPriceColorRuleDIFF()},
      {"PriceColorRule", "PERCENT", settings.GetPriceColorRulePERCENT()},
  };
  for (const auto& row : rows) {
    if (!WriteKorvixFormatInteger(path, row.section, row.key, row.value)) return 0;
  }
  return 1;
}

void SaveDisplaySettingsAtExit(VeskConfig::CLogCtrl* log) {
  // Without the pool there is no palette of this run to keep.
  if (CVeskUIObjectSingletonPool::Instance().IsInitialized() && !SaveColorSettings() && log)
    log->WriteLog(" Update Color setting failed");
  if (!SaveFormatSettings() && log) log->WriteLog(" Update Format setting failed");
}
