// The sector, index and web-page keys of the panel command table: fixed at construction.
#include "PanelCommandTable.h"

namespace {

struct SectorRow {
  const char* code;
  unsigned y, z;
  const char* name;
};

const SectorRow kSectorRows[] = {
    {"001", 1, 1, "水泥"},   {"002", 1, 2, "食品"},   {"003", 1, 3, "塑膠"},      {"004", 1, 4, "紡織"},
    {"005", 1, 5, "電機"},   {"006", 1, 6, "電器"},   {"008", 1, 7, "玻璃"},      {"009", 1, 8, "造紙"},
    {"010", 1, 9, "鋼鐵"},   {"011", 1, 10, "橡膠"},  {"012", 1, 11, "汽車"},     {"014", 1, 12, "建材"},
    {"015", 1, 13, "航運"},  {"016", 1, 14, "觀光"},  {"017", 1, 15, "金融"},     {"018", 1, 16, "貿易"},
    {"020", 1, 17, "其他"},  {"021", 1, 18, "化學"},  {"022", 1, 19, "生技"},     {"023", 1, 20, "油電"},
    {"024", 1, 21, "半導"},  {"025", 1, 22, "電腦"},  {"026", 1, 23, "光電"},     {"027", 1, 24, "網通"},
    {"028", 1, 25, "零組"},  {"029", 1, 26, "電通"},  {"030", 1, 27, "資服"},     {"031", 1, 28, "其他電子"},
    {"050", 1, 29, "受益憑證"}, {"051", 1, 30, "ETF"}, {"053", 1, 31, "存託憑證"}, {"083", 1, 32, "不動產"},
    {"060", 1, 33, "全額"},  {"065", 1, 34, "ETN"},   {"090", 1, 35, "創新板"},
    {"102", 2, 1, "食品"},   {"103", 2, 2, "塑膠"},   {"104", 2, 3, "紡織"},      {"105", 2, 4, "電機"},
    {"106", 2, 5, "電器"},   {"110", 2, 6, "鋼鐵"},   {"111", 2, 7, "橡膠"},      {"114", 2, 8, "建材"},
    {"115", 2, 9, "航運"},   {"116", 2, 10, "觀光"},  {"117", 2, 11, "金融"},     {"118", 2, 12, "貿易"},
    {"120", 2, 13, "其他"},  {"121", 2, 14, "化工"},  {"122", 2, 15, "生技"},     {"123", 2, 16, "油電"},
    {"124", 2, 17, "半導"},  {"125", 2, 18, "電腦"},  {"126", 2, 19, "光電"},     {"127", 2, 20, "網通"},
    {"128", 2, 21, "零組"},  {"129", 2, 22, "電通"},  {"130", 2, 23, "資服"},     {"131", 2, 24, "其他電子"},
    {"132", 2, 32, "文創"},  {"133", 2, 33, "農科"},  {"134", 2, 34, "電商"},     {"151", 2, 25, "ETF"},
    {"153", 2, 26, "存託憑證"}, {"155", 2, 27, "轉換公司"}, {"158", 2, 28, "交換公司"}, {"180", 2, 29, "管理股票"},
    {"160", 2, 30, "全額"},  {"165", 2, 31, "ETN"},   {"190", 2, 35, "戰略新板"},
};

struct IndexRow {
  const char* symbol;
  unsigned y, z;
};

const IndexRow kIndexRows[] = {
    {"^IDX11", 1, 1},   {"^IDX12", 1, 2},   {"^IDX13", 1, 3},   {"^IDX14", 1, 4},   {"^IDX15", 1, 5},
    {"^IDX16", 1, 6},   {"^IDX18", 1, 7},   {"^IDX19", 1, 8},   {"^IDX20", 1, 9},   {"^IDX21", 1, 10},
    {"^IDX22", 1, 11},  {"^IDX25", 1, 12},  {"^IDX26", 1, 13},  {"^IDX27", 1, 14},  {"^IDX28", 1, 15},
    {"^IDX29", 1, 16},  {"^IDX99", 1, 17},  {"^IDX17", 1, 18},  {"^TBIO", 1, 19},   {"^TGAS", 1, 20},
    {"^TSEMI", 1, 21},  {"^TPERP", 1, 22},  {"^TPTO", 1, 23},   {"^TCOMMU", 1, 24}, {"^TECMPT", 1, 25},
    {"^TDIST", 1, 26},  {"^TINFO", 1, 27},  {"^TOELE", 1, 28},
    {"^OTCI42", 2, 1},  {"^OTCI43", 2, 2},  {"^OTCI44", 2, 3},  {"^OTCI45", 2, 4},  {"^OTCI46", 2, 5},
    {"^OTCI50", 2, 6},  {"^OTCI51", 2, 7},  {"^OTCI55", 2, 8},  {"^OTCI56", 2, 9},  {"^OTCI57", 2, 10},
    {"^OTCBNK", 2, 11}, {"^OTCI59", 2, 12}, {"^OTCI47", 2, 14}, {"^OTCI41", 2, 15}, {"^OGAS", 2, 16},
    {"^OSEMI", 2, 17},  {"^OPERP", 2, 18},  {"^OPTO", 2, 19},   {"^OCOMM", 2, 20},  {"^OECMPT", 2, 21},
    {"^ODIST", 2, 22},  {"^OTCI52", 2, 23}, {"^OCULT", 2, 32},
};

// Tabs per tab group of the web pages of F9, groups 0 to 5.
const int kWebPageTabCounts[] = {12, 11, 8, 11, 17, 12};

constexpr int kListedStockMarket = 5;
constexpr int kOtcStockMarket = 6;

}  // namespace

void PanelCommandTable::BuildKeyTables() {
  for (const SectorRow& row : kSectorRows) {
    m_sectorPanels[row.code] = MakePanelId(1, row.y, row.z);
    (row.y == 1 ? m_listedSectorNames : m_otcSectorNames)[row.code] = row.name;
  }
  for (const IndexRow& row : kIndexRows) m_indexPanels[row.symbol] = MakePanelId(1, row.y, row.z);
  for (int group = 0; group < 6; ++group)
    for (int tab = 0; tab < kWebPageTabCounts[group]; ++tab) {
      CString key;
      key.Format("%d%d", group, tab);
      m_webPageKeys[key] = MakePanelId(9, static_cast<unsigned>(group + 1), static_cast<unsigned>(tab + 1));
    }
  m_webPageKeys["60"] = MakePanelId(9, 7, 1);
  m_webPageKeys["61"] = MakePanelId(9, 7, 2);
  m_webPageKeys["70"] = MakePanelId(9, 7, 3);
  m_webPageKeys["71"] = MakePanelId(9, 7, 4);
}

bool PanelCommandTable::FindSectorPanel(const CString& sectorCode, PanelId& panel) const {
  auto found = m_sectorPanels.find(sectorCode);
  if (found == m_sectorPanels.end()) return false;
  panel = found->second;
  return true;
}

CString PanelCommandTable::GetSectorName(const CString& sectorCode) const {
  auto listed = m_listedSectorNames.find(sectorCode);
  if (listed != m_listedSectorNames.end()) return listed->second;
  auto otc = m_otcSectorNames.find(sectorCode);
  if (otc != m_otcSectorNames.end()) return otc->second;
  return sectorCode;
}

bool PanelCommandTable::GetSectorList(int marketType, std::deque<CString>& names, std::deque<CString>& codes) const {
  names.clear();
  codes.clear();
  const std::map<CString, CString>* table = nullptr;
  const char* fullDelivery = nullptr;
  if (marketType == kListedStockMarket) {
    table = &m_listedSectorNames;
    fullDelivery = "060";
  } else if (marketType == kOtcStockMarket) {
    table = &m_otcSectorNames;
    fullDelivery = "160";
  } else {
    return false;
  }
  const CString* lastCode = nullptr;
  const CString* lastName = nullptr;
  for (const auto& [code, name] : *table) {
    // The full-delivery sector goes last.
    if (code.CompareNoCase(fullDelivery) == 0) {
      lastCode = &code;
      lastName = &name;
      continue;
    }
    codes.push_back(code);
    names.push_back(name);
  }
  if (lastCode) {
    codes.push_back(*lastCode);
    names.push_back(*lastName);
  }
  return true;
}

bool PanelCommandTable::FindSectorCodeByName(int marketType, const CString& name, CString& code) const {
  code.Empty();
  const std::map<CString, CString>* table = nullptr;
  if (marketType == kListedStockMarket) table = &m_listedSectorNames;
  else if (marketType == kOtcStockMarket) table = &m_otcSectorNames;
  else return false;
  for (const auto& [sector, sectorName] : *table)
    if (sectorName == name) code = sector;
  return true;
}

bool PanelCommandTable::FindIndexPanel(const CString& indexSymbol, PanelId& panel) const {
  auto found = m_indexPanels.find(indexSymbol);
  if (found == m_indexPanels.end()) return false;
  panel = found->second;
  return true;
}

bool PanelCommandTable::FindWebPagePanel(const CString& key, PanelId& panel) const {
  auto found = m_webPageKeys.find(key);
  if (found == m_webPageKeys.end()) return false;
  panel = found->second;
  return true;
}
