#include "PanelSettingsLoader.h"

#include <new>
#include <vector>

#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "CVeskSetting.h"
#include "KorvixConstants.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "platform/FileSystem.h"

namespace {

// The number a settings key or list entry starts with (leading blanks skipped), or -1.
long long LoaderLeadingNumber(const char* text) {
  if (!text) return -1;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text < '0' || *text > '9') return -1;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 1000000000LL) return -1;
  }
  return value;
}

struct LoadedPage {
  int quickCode;
  CString text;
};

}  // namespace

bool IsQuickCodeEnabled(unsigned int quickCode, const PanelSwitches& s) {
  const unsigned c = quickCode;
  auto in = [c](unsigned first, unsigned last) { return c >= first && c <= last; };
  if ((c == 10140 || c == 10199) && !s.twOddPanel) return false;
  if (c == 10691 && !s.gftPanel) return false;
  if ((c == 10631 || c == 10633 || c == 10641) && !s.twf2Panel) return false;
  if (in(10000, 99999) && (c / 100) % 100 == 9 && !s.afterHoursWebPanel) return false;
  if (c == 10176 && !s.regPanel) return false;
  if ((c == 10181 || c == 10182 || c == 10306 || in(10241, 10254) || in(10971, 10982) || c == 11012 || c == 11214) &&
      !s.hkPanel)
    return false;
  if ((c == 10185 || in(10261, 10274) || c == 10381 || c == 10983 || c == 10984 || c == 11013) && !s.shPanel)
    return false;
  if ((c == 10186 || in(10281, 10294) || c == 10385 || c == 10985 || c == 10986 || c == 11014) && !s.szPanel)
    return false;
  if ((c == 11101 || c == 11107) && !s.otrPage) return false;
  if (c == 11107 && !s.twBalPage) return false;
  if ((c == 11106 || c == 11111) && !s.hkOtrPage) return false;
  if (c == 11111 && !s.hkBalPage) return false;
  if ((in(11102, 11105) || in(11108, 11110)) && !s.foOtrPage) return false;
  if (c == 11108 && !s.futureBalPage) return false;
  if (c == 11109 && !s.optionBalPage) return false;
  if (c == 11110 && !s.dOptionBalPage) return false;
  if ((c == 11125 || c == 11126) && !s.foCombinPage) return false;
  if (c == 11194 && !s.futuPreorder) return false;
  if (c == 11123 && !s.fortmc) return false;
  if ((c == 11112 || c == 11113) && !s.otrPage && !s.hkOtrPage && !s.foOtrPage) return false;
  if ((c == 11193 || c == 11195 || c == 11196) && !s.futureTrade) return false;
  if (c == 11121 && !s.subAccount) return false;
  if (c == 11113 && s.hideCustomerDetail) return false;
  if (c == 11212 && !s.twRealNews) return false;
  if (c == 11213 && !s.twFinanceNews) return false;
  if (c == 10371 && !s.investReport) return false;
  if (c == 10372 && !s.smartSelectStock) return false;
  return true;
}

bool IsQuickCodeEnabled(unsigned int quickCode) {
  return IsQuickCodeEnabled(quickCode, PanelSwitches::FromGlobalSetting());
}

bool LoadPanelSettings(PanelRegistry& registry, bool qvStyle) {
  CString path;
  VeskConfig::GetPublicConfigFilePath(path, qvStyle ? KorvixConstants::kPanelSettingQVFile
                                                    : KorvixConstants::kPanelSettingFile);
  if (path.IsEmpty() || !PathFileExists(path)) return false;
  CVeskSetting file;
  if (!file.LoadFileByFileOrder(path)) return false;

  // Everything is read first, so a failure leaves the registry as it was.
  std::vector<LoadedPage> pages;
  std::vector<std::pair<int, CString>> groups;
  try {
    for (int group = 1; group <= 12; ++group) {
      CString section;
      section.Format("1%02d", group);
      const CString name = file.QueryString(section, KorvixConstants::kPanelGroupNameKey, "");
      const uint32_t count = file.GetKeyListCount(section);
      std::vector<const char*> keys(count);
      const uint32_t got = count ? file.GetKeyListByFileOrder(section, keys.data(), count) : 0;
      bool first = true;
      for (uint32_t i = 0; i < got; ++i) {
        const long long code = LoaderLeadingNumber(keys[i]);
        if (!IsQuickCodeInRange(code)) continue;
        const char* value = file.QueryString(section, keys[i], "");
        if (!value || !*value) continue;
        pages.push_back({static_cast<int>(code), value});
        if (first && !name.IsEmpty()) groups.emplace_back(static_cast<int>(code), name);
        first = false;
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t nextGroup = 0;
  for (const LoadedPage& page : pages) {
    registry.AddPage(page.quickCode, page.text);
    if (nextGroup < groups.size() && groups[nextGroup].first == page.quickCode) {
      registry.AddPageGroup(groups[nextGroup].first, groups[nextGroup].second);
      ++nextGroup;
    }
  }
  registry.BuildPageIndex();
  registry.LoadToolBarMenu();
  return true;
}

bool LoadPanelSettings() {
  return LoadPanelSettings(PanelRegistry::Instance(), VeskConfig::CGlobalSetting::Instance().GetIsQVStyle() != 0);
}

bool LoadHotKeySettings(PanelCommandTable& table) {
  CString path;
  VeskConfig::GetPublicConfigFilePath(path, KorvixConstants::kHotKeySettingFile);
  if (path.IsEmpty() || !PathFileExists(path)) return false;
  CVeskSetting file;
  if (!file.LoadFile(path)) return false;
  const PanelSwitches& switches = table.GetSwitches();
  std::map<CString, std::deque<CString>> rotationCodes;
  for (int key = 1; key <= 12; ++key) {
    CString section;
    section.Format("F%d", key);
    CString list;
    if (switches.qvStyle) list = file.QueryString(section, KorvixConstants::kLoopQVKey, "");
    if (list.IsEmpty()) list = file.QueryString(section, KorvixConstants::kLoopKey, "");
    std::deque<CString>& codes = rotationCodes[section];
    int position = 0;
    for (CString entry = list.Tokenize(",", position); position != -1; entry = list.Tokenize(",", position)) {
      entry.Trim(" \t");
      const long long code = LoaderLeadingNumber(entry);
      if (!IsQuickCodeInRange(code)) continue;
      // The order and account pages of F11 exist only under the switches that allow them.
      if (key == 11 && !IsQuickCodeEnabled(static_cast<unsigned>(code), switches)) continue;
      CString text;
      text.Format("%lld", code);
      codes.push_back(text);
    }
  }
  table.SetRotationCodes(rotationCodes);
  table.RebuildFunctionKeyPanels();
  return true;
}

bool LoadHotKeySettings() {
  return LoadHotKeySettings(PanelCommandTable::Instance());
}
