// The palette's defaults and its colour files ("ColorDefault.ini", "Color.ini" and the indicator
// colour files).
#include <cstdlib>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"

using namespace PaletteTables;

namespace {

constexpr COLORREF kNoFileColor = 0xFFFFFFFFu;

// The keys of a section in file order; empty when the section is missing or has none.
std::vector<const char*> KeysOf(const CVeskSetting& setting, const char* section) {
  std::vector<const char*> keys(setting.GetKeyListCount(section));
  keys.resize(setting.GetKeyList(section, keys.data(), static_cast<uint32_t>(keys.size())));
  return keys;
}

// Calls apply(key, colour) for each key of the section whose value reads as a colour.
template <class Apply>
void ForEachFileColor(const CVeskSetting& setting, const char* section, Apply apply) {
  for (const char* key : KeysOf(setting, section)) {
    const char* value = setting.QueryString(section, key, "");
    if (!value || !*value) continue;
    const COLORREF c = CVeskPalette::ConvertColor(value);
    if (c != kNoFileColor) apply(key, c);
  }
}

// The shell's StrToInt: optional sign, then leading digits; 0 when there are none.
int32_t PaletteLeadingInteger(const char* s) {
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  int64_t v = 0;
  for (; *s >= '0' && *s <= '9' && v < 0x100000000LL; ++s) v = v * 10 + (*s - '0');
  return static_cast<int32_t>(negative ? -v : v);
}

bool IsAbsolute(const char* path) { return path[0] == '/' || path[0] == '\\'; }

}  // namespace

void CVeskPalette::LoadDefaultColor() {
  for (uint32_t i = 0; i < kVeskColorCount; ++i) m_defaults[i] = GetColorData(i)->m_clrDefault;
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), face = GetSysColor(COLOR_BTNFACE);
  for (uint32_t i = 0; i < kStyleCount; ++i) m_styleColors[i] = (i % 2 == 0) ? text : face;
  for (uint32_t group = 1; group <= 3; ++group)
    for (uint32_t item = kFirstLayoutItem; item <= kLastLayoutItem; ++item)
      m_layoutColors[group][item] = kLayoutItems[item - 1].color;
  for (uint32_t item = kFirstIndicator; item <= kLastLayoutItem; ++item)
    m_taColors[item] = m_taDefaults[item] = kLayoutItems[item - 1].color;
  LoadStyleDefaultFile();
}

void CVeskPalette::InitDefaultColor() {
  for (uint32_t i = 0; i < kVeskColorCount; ++i)
    if (m_defaults[i] <= 0xFFFFFFu) SetColor(i, m_defaults[i]);
}

int CVeskPalette::LoadStyleDefaultFile() {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "ColorDefault.ini")) return 0;
  CVeskSetting setting;
  if (!setting.LoadFile(path)) return 0;
  const auto& entries = EntryOfName();
  ForEachFileColor(setting, "Color", [&](const char* key, COLORREF c) {
    auto it = entries.find(key);
    if (it != entries.end()) m_defaults[it->second] = c;
  });
  if (setting.GetKeyListCount("Style") > 0)
    for (const char* name : kStyleNames) SetStyleColor(name, setting.QueryString("Style", name, ""));
  for (uint32_t group = 1; group <= 3; ++group) {
    CString section;
    section.Format("Layout%u", group);
    if (setting.GetKeyListCount(section) == 0) continue;
    for (uint32_t item = kFirstLayoutItem; item <= kLastLayoutItem; ++item) {
      const char* name = kLayoutItems[item - 1].name;
      SetLayoutColor(group, name, setting.QueryString(section, name, ""));
    }
  }
  return 1;
}

int CVeskPalette::LoadFile(const char* path) {
  if (!path) return 0;
  CVeskSetting setting;
  if (!setting.LoadFile(path)) return 0;
  const auto& entries = EntryOfName();
  ForEachFileColor(setting, "Color", [&](const char* key, COLORREF c) {
    auto it = entries.find(key);
    if (it != entries.end()) SetColor(it->second, c);
  });
  return 1;
}

int CVeskPalette::SaveFile(const char* path) {
  if (!path) return 0;
  CVeskSetting setting;
  setting.AddSection("Color");
  CString value;
  for (uint32_t i = 0; i < kVeskColorCount; ++i) {
    value.Format("0x%06X", m_colors[i]);
    setting.AddString("Color", GetColorData(i)->m_strName, value);
  }
  return setting.SaveFile(path) ? 1 : 0;
}

int CVeskPalette::LoadTAPersonalFile(const char* path) {
  if (!path) return 0;
  CString full;
  if (IsAbsolute(path))
    full = path;
  else if (!VeskConfig::GetPrivateConfigFilePath(full, path))
    return 0;
  if (!PathFileExists(full)) {
    // First run with the new file: take the older file's colours over once.
    LoadLastTAPersonalFile(full);
    SaveTAPersonalFile(full);
    return 1;
  }
  CVeskSetting setting;
  if (!setting.LoadFile(full)) return 0;
  ForEachFileColor(setting, "TAColor", [this](const char* key, COLORREF c) { SetTAColor(key, c); });
  return 1;
}

int CVeskPalette::SaveTAPersonalFile(const char* path) {
  if (!path) return 0;
  if (!PathFileExists(path)) {
    CString folder;
    if (!VeskConfig::GetPrivateConfigFilePath(folder, "TaConfig")) return 0;
    VeskConfig::CreateDirectoryParents(folder, nullptr);
    if (!PathIsDirectory(folder)) return 0;
  }
  CVeskSetting setting;
  setting.AddSection("TAColor");
  CString value;
  for (uint32_t item = kFirstIndicator; item <= kLastLayoutItem; ++item) {
    value.Format("0x%06X", m_taColors[item]);
    setting.AddString("TAColor", kLayoutItems[item - 1].name, value);
  }
  return setting.SaveFile(path) ? 1 : 0;
}

int CVeskPalette::LoadLastTAPersonalFile(const char* /*path*/) {
  CString old;
  if (!VeskConfig::GetPrivateConfigFilePath(old, "TaConfig\\TaBkcolorConfig.ini")) return 0;
  CVeskSetting setting;
  if (!setting.LoadFile(old)) return 0;
  for (const OldIndicatorKey& k : kOldIndicatorKeys) {
    if (setting.GetKeyListCount(k.section) == 0) continue;
    const CString value = setting.QueryString(k.section, k.key, "");
    if (value.IsEmpty() || value == "-1") continue;
    // The older file keeps a COLORREF in decimal.
    SetTAColor(LayoutItemName(k.index), static_cast<COLORREF>(PaletteLeadingInteger(value)));
  }
  return 1;
}
