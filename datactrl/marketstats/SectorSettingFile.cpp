#include "SectorSettingFile.h"

#include <algorithm>

#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "platform/FileSystem.h"

namespace SectorSetting {

namespace {

const char* SectorMarketSection(int market) { return market == 1 ? "TSE" : "OTC"; }

std::vector<CString> GridTokens(const CString& text, const char* marketIndex) {
  std::vector<CString> symbols;
  int position = 0;
  for (;;) {
    CString token = text.Tokenize(",", position);
    if (position < 0) break;
    token.Trim();
    if (token.IsEmpty()) break;
    if (token == marketIndex) continue;
    symbols.push_back(token);
  }
  return symbols;
}

}  // namespace

CString FilePath() {
  char buffer[260] = {};
  if (VeskConfig::GetPrivateTemplateFilePath(kFileName, buffer, sizeof(buffer)) == 0) return CString();
  return CString(buffer);
}

void InsertSector(GroupMap& groups, const CString& name, const CString& text) {
  std::vector<CString> symbols;
  const std::string all(text.GetString());
  size_t start = 0;
  while (start < all.size()) {
    const size_t comma = all.find(',', start);
    if (comma == std::string::npos) {
      symbols.emplace_back(all.substr(start).c_str());
      break;
    }
    symbols.emplace_back(all.substr(start, comma - start).c_str());
    start = comma + 1;
  }
  groups.emplace(std::string(name.GetString()), std::move(symbols));
}

int LoadBarGroups(const CString& path, GroupMap& listed, GroupMap& otc, CString& listedName, CString& otcName) {
  if (path.IsEmpty()) return 0;
  CVeskSetting setting;
  if (!setting.LoadFile(path)) return 0;
  listed.clear();
  otc.clear();
  listedName = setting.QueryString("Default", "TSE", kBuiltInGroupName);
  otcName = setting.QueryString("Default", "OTC", kBuiltInGroupName);
  InsertSector(listed, listedName, setting.QueryString("TSE", listedName, ""));
  InsertSector(otc, otcName, setting.QueryString("OTC", otcName, ""));
  return 1;
}

int SaveBarGroups(const CString& path, const GroupMap& listed, const GroupMap& otc, const CString& listedName,
                  const CString& otcName) {
  if (path.IsEmpty()) return 0;
  if (!::PathFileExists(path)) VeskConfig::CreateDirectoryParentsWithoutFileSpec(path, nullptr);
  CVeskSetting setting;
  for (int market : {1, 2}) {
    const char* section = SectorMarketSection(market);
    setting.AddSection(section);
    for (const auto& [name, symbols] : market == 1 ? listed : otc) {
      CString value;
      for (size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0) value += ",";
        value += symbols[i];
      }
      setting.AddString(section, name.c_str(), value);
    }
  }
  setting.AddSection("Default");
  setting.AddString("Default", "TSE", listedName);
  setting.AddString("Default", "OTC", otcName);
  return setting.SaveFile(path);
}

int LoadGridLists(const CString& path, std::vector<CString>& listed, std::vector<CString>& otc, CString& listedName,
                  CString& otcName) {
  listed.clear();
  otc.clear();
  listedName = kBuiltInGroupName;
  otcName = kBuiltInGroupName;
  CVeskSetting setting;
  if (path.IsEmpty() || !setting.LoadFile(path)) return 0;
  listedName = setting.QueryString("Default", "TSE", "");
  otcName = setting.QueryString("Default", "OTC", "");
  listed = GridTokens(setting.QueryString("TSE", listedName, ""), "^TSEWEI");
  otc = GridTokens(setting.QueryString("OTC", otcName, ""), "^OTCWEI");
  return 1;
}

const std::vector<const char*>& BuiltInBarGroup(int market) {
  static const std::vector<const char*> listed = {
      "^TSEWEI", "^TSENOE", "^IDX11", "^IDX12", "^IDX13", "^IDX14", "^IDX15", "^IDX16", "^IDX17", "^TCHEM", "^IDX18",
      "^IDX19",  "^IDX20",  "^IDX21", "^IDX22", "^IDX23", "^IDX25", "^IDX28", "^IDX26", "^IDX29", "^TBIO",  "^IDX27"};
  static const std::vector<const char*> otc = {"^OTCWEI", "^OTCI42", "^OTCI43", "^OTCI44", "^OTCI45",
                                               "^OTCI46", "^OTCI47", "^OTCI48", "^OTCI50", "^OTCI51",
                                               "^OTCI53", "^OTCI55", "^OTCI56", "^OTCI57", "^OTCBNK",
                                               "^OTCI59", "^OTCI41", "^OPERP",  "^OSEMI",  "^OPTO"};
  return market == 1 ? listed : otc;
}

const std::vector<const char*>& BuiltInGridList(int market) {
  static const std::vector<const char*> listed = {
      "^TSENOE", "^IDX11", "^IDX12",  "^IDX13",  "^IDX14", "^IDX15", "^IDX16", "^IDX17",  "^TCHEM",
      "^IDX18",  "^IDX19", "^IDX20",  "^IDX21",  "^IDX22", "^IDX23", "^IDX25", "^IDX28",  "^IDX26",
      "^IDX29",  "^TBIO",  "^IDX27",  "^TSENOB", "^IDX99", "^TNOFE", "^TGAS",  "^TSEMI",  "^TPERP",
      "^TPTO",   "^TCOMMU", "^TECMPT", "^TDIST", "^TINFO", "^TOELE", "^TSECEM", "^TSEPLA", "^TSEELE"};
  static const std::vector<const char*> otc = {"^OTCI42", "^OTCI43", "^OTCI44", "^OTCI45", "^OTCI46", "^OTCI47",
                                               "^OTCI48", "^OTCI50", "^OTCI51", "^OTCI53", "^OTCI55", "^OTCI56",
                                               "^OTCI57", "^OTCBNK", "^OTCI59", "^OTCI41", "^OPERP",  "^OSEMI",
                                               "^OPTO",   "^OGAS",   "^OCOMMU", "^OECMPT", "^ODIST",  "^OTCI52"};
  return market == 1 ? listed : otc;
}

long ShareChartMaximum(long largestShare) {
  if (largestShare / 2000 == 0) return 2000;
  const long rounded = (largestShare + 1999) / 2000 * 2000;
  return std::min(rounded, 10000L);
}

long SignedChange(long changePercent, int priceStatus) {
  return priceStatus == 4 || priceStatus == 5 ? -changePercent : changePercent;
}

long MarketShare(int64_t sector, int64_t market) {
  return market > 0 ? static_cast<long>(sector * 10000 / market) : 0;
}

}  // namespace SectorSetting
