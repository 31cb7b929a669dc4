#include "KorvixSettingsFiles.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CLogCtrl.h"
#include "CSoundMgr.h"
#include "COTRSetupPage.h"
#include "CSoundSetupPage.h"
#include "CTradeSetupPages.h"
#include "CVeskSetting.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "FormatSetting.h"
#include "SettingFileStore.h"
#include "KorvixConstants.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace {

using KorvixSettings = VeskConfig::CGlobalSetting;

// The decimal display and price colouring switches kept in "Format.ini" beside the formats:
// one row each, read and written the same way.
struct SKorvixFormatSwitch {
  const char* section;
  const char* key;
  long long (*get)(const KorvixSettings&);
  void (*set)(KorvixSettings&, long long);
};

#define KORVIX_SHORTEN(key, Name)                                                    \
  {"DotDisplay_Shorten", key, [](const KorvixSettings& s) -> long long { return s.IsEnable##Name##ShortenPrice(); }, \
   [](KorvixSettings& s, long long v) { s.Enable##Name##ShortenPrice(v != 0); }}
#define KORVIX_COLOR_RULE(Name)                                                                            \
  {"PriceColorRule", #Name, [](const KorvixSettings& s) -> long long { return s.GetPriceColorRule##Name(); }, \
   [](KorvixSettings& s, long long v) { s.SetPriceColorRule##Name(static_cast<unsigned>(v)); }}

const SKorvixFormatSwitch kKorvixFormatSwitches[] = {
    KORVIX_SHORTEN("TW", TW),      KORVIX_SHORTEN("HK", HK),        KORVIX_SHORTEN("SH", SH),
    KORVIX_SHORTEN("SZ", SZ),      KORVIX_SHORTEN("INT", INT),      KORVIX_COLOR_RULE(BUY),
    KORVIX_COLOR_RULE(SELL),       KORVIX_COLOR_RULE(TRADE),        KORVIX_COLOR_RULE(OPEN),
    KORVIX_COLOR_RULE(HIGH),       KORVIX_COLOR_RULE(LOW),          KORVIX_COLOR_RULE(DIFF),
    KORVIX_COLOR_RULE(PERCENT),
};

#undef KORVIX_SHORTEN
#undef KORVIX_COLOR_RULE

// A key the file lacks keeps the value in force, so the user's file overrides the installation's
// key by key.
void LoadKorvixFormatSwitches(const CString& path) {
  KorvixSettings& settings = KorvixSettings::Instance();
  for (const SKorvixFormatSwitch& row : kKorvixFormatSwitches)
    row.set(settings, ::GetPrivateProfileInt(row.section, row.key, static_cast<int>(row.get(settings)), path));
}

}  // namespace

std::vector<SKorvixSetAsideFile> SetAsideSettingsFilesThatAreNoFiles() {
  static const char* const kFiles[] = {
      "Color.ini",       "Format.ini", "TaConfig\\TaBkcolorConfigNew.ini", "TaConfig\\TaBkcolorConfig.ini",
      "TaConfig\\TaChartTypeConfig.ini", "ToolBarMenu.ini", "DDE.ini", "Sound.ini", "Favorite.ini",
      "F7FieldUserSet.ini", "ModuleConfig.xml"};
  std::vector<SKorvixSetAsideFile> setAside;
  for (const char* name : kFiles) {
    CString path, aside;
    if (!VeskConfig::GetPrivateConfigFilePath(path, name) || path.IsEmpty()) continue;
    if (VeskConfig::SetAsideDamagedSettingsFile(path, false, aside) && !aside.IsEmpty())
      setAside.push_back({CString(Platform::ResolvePath(path.GetString()).c_str()), aside});
  }
  return setAside;
}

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
  const KorvixSettings& settings = KorvixSettings::Instance();
  for (const SKorvixFormatSwitch& row : kKorvixFormatSwitches) {
    CString text;
    text.Format("%lld", row.get(settings));
    if (!::WritePrivateProfileString(row.section, row.key, text, path)) return 0;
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

void LoadUserOptionsAtStart() {
  KorvixSettings& settings = KorvixSettings::Instance();
  const VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  settings.SetSoundMethod(user.GetInt("SoundMethod", static_cast<int>(settings.GetSoundMethod()), "Sound") ? 1u : 0u);
  settings.SetSoundFlag(static_cast<unsigned>(user.GetInt("SoundFlag", static_cast<int>(settings.GetSoundFlag()), "Sound")) & 7u);
  using PathSetter = BOOL (KorvixSettings::*)(const char*, int);
  static constexpr PathSetter kSetters[3] = {&KorvixSettings::SetSoundTradeFail, &KorvixSettings::SetSoundOrder,
                                             &KorvixSettings::SetSoundWarning};
  VeskUtility::CSoundMgr& sounds = VeskUtility::CSoundMgr::Instance();
  for (int i = 0; i < 3; ++i) {
    const CSoundSetupPage::Sound& sound = CSoundSetupPage::kSounds[i];
    const CString path = user.GetString(sound.key, CSoundSetupPage::DefaultPath(sound), "Sound");
    (settings.*kSetters[i])(path, path.GetLength());
    sounds.LoadWave(sound.slot, path);
  }
  sounds.SetSoundMethod(static_cast<int>(settings.GetSoundMethod()));
  sounds.SetSoundFlag(static_cast<int>(settings.GetSoundFlag()));
  settings.SetPrintMethod(static_cast<unsigned>(user.GetInt("PRINT_2COLOR_ONLY", static_cast<int>(settings.GetPrintMethod()), "AP")));
  settings.SetTAHistoryTickNumForSetup(
      static_cast<VeskConfig::ETA_TICKNUM_MODE>(user.GetInt("TA_HISTORYTICKNUM", 1000, "TA")));
  // The order-report switches: the user's, else the installation's "Basic\Otr.ini" (its own keys).
  CVeskSetting otr;
  CString otrPath;
  if (VeskConfig::GetPublicConfigFilePath(otrPath, "Basic", "Otr.ini", nullptr, nullptr) && !otrPath.IsEmpty())
    otr.LoadFile(otrPath);
  for (const COTRSetupPage::Row& row : COTRSetupPage::kRows)
    row.set(user.GetInt(row.key, otr.QueryInteger("OTR", row.otrKey, row.otrDefault), "OTR"));
  settings.SetOTRLogLevel(user.GetInt("LOG_LEVEL", otr.QueryInteger("OTR", "LOG_LEVEL", 4), "OTR"));
  // The trade pages' choices, else the same file's trading section where it names one, else the
  // value in force.
  for (const CTradeGeneralSetupPage::Row& row : CTradeGeneralSetupPage::kRows)
    row.set(user.GetInt(row.key, otr.QueryInteger("TRADING_TYPE_SEGMENT", row.otrKey, row.get()), "TRADE"));
  settings.SetTradeStockAlertDlg(user.GetInt("STOCK_WARN_RANGE_ALERT", settings.GetTradeStockAlertDlg() ? 1 : 0, "TRADE"));
  settings.SetTradeFutureSelfTypingCommodityMode(user.GetInt(
      "SELF_TYPING",
      otr.QueryInteger("TRADING_TYPE_SEGMENT", "FUTURE_SELF_TYPING", settings.GetTradeFutureSelfTypingCommodityMode()),
      "TRADE"));
}
