#include "KorvixIndicatorCatalogue.h"

#include <algorithm>

#include "platform/Menu.h"

namespace {

struct CatalogueRow {
  const char* group;
  const char* name;
  int value;
};

// Each group's header row (group name = display name) followed by its indicators, in the
// catalogue's own order (not numeric: 130 after 115, 124 after 117, 222 after 219).
const CatalogueRow kCatalogueRows[] = {
    {"技術指標", "技術指標", 100},
    {"技術指標", "K線", 101},
    {"技術指標", "成交量(VOLUME)", 102},
    {"技術指標", "KD", 103},
    {"技術指標", "強弱指標(RSI)", 104},
    {"技術指標", "MACD", 105},
    {"技術指標", "乖離率(BIAS)", 106},
    {"技術指標", "AR", 107},
    {"技術指標", "AR/MAR", 108},
    {"技術指標", "VR", 109},
    {"技術指標", "AR/BR", 110},
    {"技術指標", "動量(MTM)", 111},
    {"技術指標", "動量1(MTM1)", 112},
    {"技術指標", "CDP系統", 113},
    {"技術指標", "心理線(PSY)", 114},
    {"技術指標", "能量潮(OBV)", 115},
    {"技術指標", "OBP", 130},
    {"技術指標", "TAPI", 116},
    {"技術指標", "趨勢指標(DMI)", 117},
    {"技術指標", "平均趨勢指標(ADX)", 124},
    {"技術指標", "威廉指標(WMS)", 118},
    {"技術指標", "寶塔線(TOWER)", 119},
    {"技術指標", "多空指標", 120},
    {"技術指標", "雙線背離", 121},
    {"技術指標", "停損點(SAR)", 122},
    {"技術指標", "累積/派發線(A/D Line)", 123},
    {"技術指標", "順勢指標(CCI)", 125},
    {"技術指標", "波幅指標(TR)", 126},
    {"技術指標", "平均波幅指標(ATR)", 127},
    {"技術指標", "正量指標(PVI)", 128},
    {"技術指標", "負量指標(NVI)", 129},
    {"技術指標", "現金流量指標(MFI)", 131},
    {"技術指標", "價格振盪指標(PMAO)", 132},
    {"技術指標", "軌道線", 133},
    {"技術指標", "布林通道(BBand)", 134},
    {"技術指標", "收價線", 135},
    {"資券指標", "資券指標", 200},
    {"資券指標", "融資餘額", 201},
    {"資券指標", "融券餘額", 202},
    {"資券指標", "融資增量", 203},
    {"資券指標", "融券增量", 204},
    {"資券指標", "融資券餘額", 205},
    {"資券指標", "資券比", 206},
    {"資券指標", "券資比", 207},
    {"資券指標", "融資淨額", 208},
    {"資券指標", "融券淨額", 209},
    {"資券指標", "融資買賣超", 210},
    {"資券指標", "融券買賣超", 211},
    {"資券指標", "融資成交量比", 212},
    {"資券指標", "融券成交量比", 213},
    {"資券指標", "看多率", 214},
    {"資券指標", "看空率", 215},
    {"資券指標", "當日沖銷量", 216},
    {"資券指標", "當日沖銷率", 217},
    {"資券指標", "淨成交量", 218},
    {"資券指標", "大盤融資金額", 219},
    {"資券指標", "大盤融資維持率", 222},
    {"資券指標", "融資使用率", 220},
    {"資券指標", "融券使用率", 221},
    {"庫存指標", "庫存指標", 300},
    {"庫存指標", "外總體庫存", 301},
    {"庫存指標", "外資買賣超", 302},
    {"庫存指標", "投信買賣超", 303},
    {"庫存指標", "自營商買賣超", 304},
    {"庫存指標", "三大法人買賣超", 305},
    {"庫存指標", "主力進出", 306},
    {"庫存指標", "投信庫存", 307},
    {"庫存指標", "自營商庫存", 308},
    {"庫存指標", "券商買賣家數", 309},
    {"期貨指標", "期貨指標", 400},
    {"期貨指標", "未平倉口數", 401},
    {"期貨指標", "期貨價差", 402},
};

const std::vector<int> kNoIndicators;

}  // namespace

CKorvixIndicatorCatalogue::CKorvixIndicatorCatalogue() {
  for (const CatalogueRow& row : kCatalogueRows) {
    SIndicatorItem item{row.group, row.name, static_cast<EIndicatorType>(row.value), row.value};
    if (item.groupName == item.displayName)
      m_groups.push_back(item);
    else
      m_indicators.push_back(item);
  }
  for (size_t g = 0; g < m_groups.size(); ++g) m_groupByName[m_groups[g].groupName] = static_cast<int>(g);
  for (size_t i = 0; i < m_indicators.size(); ++i) {
    const SIndicatorItem& item = m_indicators[i];
    const int index = static_cast<int>(i);
    m_indicatorsByGroup[item.groupName].push_back(index);
    m_byName[item.displayName] = index;
    m_byOption[item.option] = index;
    m_byType[item.type] = index;
  }
}

const CKorvixIndicatorCatalogue& CKorvixIndicatorCatalogue::Instance() {
  static const CKorvixIndicatorCatalogue catalogue;
  return catalogue;
}

BOOL CKorvixIndicatorCatalogue::IsIndicatorOption(EIndicatorOption option) const {
  return m_byOption.count(option) != 0;
}

BOOL CKorvixIndicatorCatalogue::IsIndicatorType(EIndicatorType type) const { return m_byType.count(type) != 0; }

EIndicatorType CKorvixIndicatorCatalogue::TransformIntoIndicatorType(EIndicatorOption option) const {
  const auto it = m_byOption.find(option);
  return it == m_byOption.end() ? IT_NONE : m_indicators[it->second].type;
}

CString CKorvixIndicatorCatalogue::TransformIntoIndicatorName(EIndicatorType type) const {
  const auto it = m_byType.find(type);
  return it == m_byType.end() ? CString() : m_indicators[it->second].displayName;
}

int CKorvixIndicatorCatalogue::IndexOfName(const CString& name) const {
  const auto it = m_byName.find(name);
  return it == m_byName.end() ? -1 : it->second;
}

int CKorvixIndicatorCatalogue::IndexOfType(EIndicatorType type) const {
  const auto it = m_byType.find(type);
  return it == m_byType.end() ? -1 : it->second;
}

const std::vector<int>& CKorvixIndicatorCatalogue::IndicatorsOfGroup(int group) const {
  if (group < 0 || group >= static_cast<int>(m_groups.size())) return kNoIndicators;
  const auto it = m_indicatorsByGroup.find(m_groups[group].groupName);
  return it == m_indicatorsByGroup.end() ? kNoIndicators : it->second;
}

void CKorvixIndicatorCatalogue::GetMenuGroupNameDQ(std::deque<CString>& names) const {
  names.clear();
  for (const SIndicatorItem& group : m_groups) names.push_back(group.groupName);
}

void CKorvixIndicatorCatalogue::GetSubMenuGroupNameDQ(int group, std::deque<CString>& names, std::deque<int>& flags,
                                                      std::deque<EIndicatorType> inUseTypes,
                                                      const InUseTest& inUse) const {
  names.clear();
  flags.clear();
  for (int index : IndicatorsOfGroup(group)) {
    const SIndicatorItem& item = m_indicators[index];
    bool greyed;
    if (inUseTypes.empty())
      greyed = inUse && inUse(item.type);
    else
      greyed = std::find(inUseTypes.begin(), inUseTypes.end(), item.type) != inUseTypes.end();
    flags.push_back(greyed ? 0 : 1);
    names.push_back(item.displayName);
  }
}

EIndicatorType CKorvixIndicatorCatalogue::GetIndiTypeByGroupMainSubIndex(int group, int position) const {
  const std::vector<int>& members = IndicatorsOfGroup(group);
  if (position < 0 || position >= static_cast<int>(members.size())) return IT_NONE;
  return m_indicators[members[position]].type;
}

BOOL CKorvixIndicatorCatalogue::GetMainSubIndexByIndicatorType(EIndicatorType type, int& group, int& position) const {
  group = -1;
  position = -1;
  int groupStart = 0;
  for (size_t i = 0; i < m_indicators.size(); ++i) {
    if (i > 0 && m_indicators[i].groupName != m_indicators[i - 1].groupName) groupStart = static_cast<int>(i);
    if (m_indicators[i].type != type) continue;
    position = static_cast<int>(i) - groupStart;
    group = m_groupByName.at(m_indicators[i].groupName);
    return TRUE;
  }
  return FALSE;
}

void CKorvixIndicatorCatalogue::AppendIndicatorMenu(UINT commandId, CMenu* menu, int idBase,
                                                    const InUseTest& inUse) const {
  if (!menu) return;
  CMenu groups;
  groups.CreatePopupMenu();
  for (const SIndicatorItem& group : m_groups)
    groups.AppendMenu(MF_STRING, static_cast<UINT_PTR>(group.option + idBase), group.displayName);
  MENUITEMINFO info{};
  info.cbSize = sizeof(MENUITEMINFO);
  info.fMask = MIIM_SUBMENU;
  info.hSubMenu = groups.Detach();
  menu->SetMenuItemInfo(commandId, &info, FALSE);
  for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
    CMenu members;
    members.CreatePopupMenu();
    for (int index : IndicatorsOfGroup(g)) {
      const SIndicatorItem& item = m_indicators[index];
      const UINT id = static_cast<UINT>(item.option + idBase);
      members.AppendMenu(MF_STRING, id, item.displayName);
      if (inUse && inUse(item.type)) members.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    }
    MENUITEMINFO sub{};
    sub.cbSize = sizeof(MENUITEMINFO);
    sub.fMask = MIIM_SUBMENU;
    sub.hSubMenu = members.Detach();
    menu->SetMenuItemInfo(static_cast<UINT>(m_groups[g].option + idBase), &sub, FALSE);
  }
}
