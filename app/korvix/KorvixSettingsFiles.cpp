#include "KorvixSettingsFiles.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CLogCtrl.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "FormatSetting.h"
#include "KorvixConstants.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace {

bool WriteKorvixFormatInteger(const CString& path, const char* section, const char* key, long long value) {
  CString text;
  text.Format("%lld", value);
  return ::WritePrivateProfileString(section, key, text, path) != FALSE;
}

// The decimal display and price colouring switches of one format file; a key the file lacks keeps
// the value in force, so the user's file overrides the installation's key by key.
void LoadKorvixFormatSwitches(const CString& path) {
  VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  const auto read = [&path](const char* section, const char* key, long long current) {
    return static_cast<long long>(::GetPrivateProfileInt(section, key, static_cast<int>(current), path));
  };
  s.EnableTWShortenPrice(read("DotDisplay_Shorten", "TW", s.IsEnableTWShortenPrice()) != 0);
  s.EnableHKShortenPrice(read("DotDisplay_Shorten", "HK", s.IsEnableHKShortenPrice()) != 0);
  s.EnableSHShortenPrice(read("DotDisplay_Shorten", "SH", s.IsEnableSHShortenPrice()) != 0);
  s.EnableSZShortenPrice(read("DotDisplay_Shorten", "SZ", s.IsEnableSZShortenPrice()) != 0);
  s.EnableINTShortenPrice(read("DotDisplay_Shorten", "INT", s.IsEnableINTShortenPrice()) != 0);
  s.SetPriceColorRuleBUY(static_cast<unsigned>(read("PriceColorRule", "BUY", s.GetPriceColorRuleBUY())));
  s.SetPriceColorRuleSELL(static_cast<unsigned>(read("PriceColorRule", "SELL", s.GetPriceColorRuleSELL())));
  s.SetPriceColorRuleTRADE(static_cast<unsigned>(read("PriceColorRule", "TRADE", s.GetPriceColorRuleTRADE())));
  s.SetPriceColorRuleOPEN(static_cast<unsigned>(read("PriceColorRule", "OPEN", s.GetPriceColorRuleOPEN())));
  s.SetPriceColorRuleHIGH(static_cast<unsigned>(read("PriceColorRule", "HIGH", s.GetPriceColorRuleHIGH())));
  s.SetPriceColorRuleLOW(static_cast<unsigned>(read("PriceColorRule", "LOW", s.GetPriceColorRuleLOW())));
  s.SetPriceColorRuleDIFF(static_cast<unsigned>(read("PriceColorRule", "DIFF", s.GetPriceColorRuleDIFF())));
  s.SetPriceColorRulePERCENT(static_cast<unsigned>(read("PriceColorRule", "PERCENT", s.GetPriceColorRulePERCENT())));
}

}  // namespace

void LoadDisplaySettingsAtStart() {
  CString defaults, user;
  const bool haveDefaults = VeskConfig::GetPublicConfigFilePath(defaults, "FormatDefault.ini") && !defaults.IsEmpty();
  const bool haveUser = VeskConfig::GetPrivateConfigFilePath(user, "Format.ini") && !user.IsEmpty();
  if (haveDefaults) VeskUtility::LoadFormatSetting(defaults);
  // LoadFormatSetting restores the price defaults first: without a user file the installation's stay.
  if (haveUser && ::PathFileExists(user)) VeskUtility::LoadFormatSetting(user);
  if (haveDefaults) LoadKorvixFormatSwitches(defaults);
  if (haveUser) LoadKorvixFormatSwitches(user);

  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  if (!pool.IsInitialized()) return;
  if (CVeskPalette* palette = pool.GetVeskPalette()) {
    CString path;
    if (VeskConfig::GetPrivateConfigFilePath(path, "Color.ini") && !path.IsEmpty()) palette->LoadFile(path);
    if (VeskConfig::GetPrivateConfigFilePath(path, "TaConfig\\TaBkcolorConfigNew.ini") && !path.IsEmpty())
      palette->LoadTAPersonalFile(path);
  }
  if (CKorvixFontHolder* fonts = pool.GetKorvixFontHolder()) {
    const int size = VeskConfig::CUserSetting::Instance().GetInt(KorvixConstants::kFontSizeCustomerKey, fonts->GetCustomerFontSize(),
                                                                 KorvixConstants::kFontSection);
    if (size > 0 && size != fonts->GetCustomerFontSize()) fonts->SetCustomerFontSize(size);
  }
}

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
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  if (CKorvixFontHolder* fonts = pool.IsInitialized() ? pool.GetKorvixFontHolder() : nullptr) {
    VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
    user.SetInt(fonts->GetCustomerFontSize(), KorvixConstants::kFontSizeCustomerKey, KorvixConstants::kFontSection);
    user.SaveToFile();
  }
}
