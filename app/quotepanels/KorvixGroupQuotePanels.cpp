#include "KorvixGroupQuotePanels.h"

#include "CGlobalSetting.h"
#include "VeskDataInterface.h"

namespace {
constexpr uint32_t kGroupPanelTaiwanKey = 0x5754;  // "TW"
}

IMPLEMENT_DYNAMIC(KorvixGroupQuotePanelFamily, CKorvixGroupQuotationPanel)

void KorvixGroupQuotePanelFamily::SetUpGroupPanel(int relatedType, const char* title, int appendWord,
                                                  int dropDownWidth) {
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(static_cast<uint32_t>(relatedType), kGroupPanelTaiwanKey);
  m_groupCount = static_cast<int>(count);
  const char* format = count < 100 ? "%02d. %s" : count < 1000 ? "%03d. %s" : count < 10000 ? "%04d. %s" : "%01d. %s";
  std::deque<CString> names;
  std::deque<int> groups;
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = VeskDataLib::GetRelatedGroupName(static_cast<uint32_t>(relatedType), kGroupPanelTaiwanKey, i);
    if (!name || !*name) continue;
    CString numbered;
    numbered.Format(format, static_cast<int>(names.size()) + 1, name);
    names.push_back(numbered);
    // A group without a name leaves a gap: each entry keeps the index of its own group.
    groups.push_back(static_cast<int>(i));
  }
  SetMarketIndexCommodity(5);
  m_title = title;
  m_relatedType = relatedType;
  m_groupIndex = GroupOfPosition(m_position);
  SetGroupList(names, appendWord, groups);
  // The entries may be fewer than the groups; the position stays that of the list.
  m_groupIndex = GroupOfPosition(m_position);
  UpdateGroupTitle(m_position);
  if (dropDownWidth != 190) m_dropDownWidth = dropDownWidth;
}

int KorvixGroupQuotePanelFamily::OnPanelKey(int code) {
  if (code != 16 && code != 22 && code != 20) return CKorvixGroupQuotationPanel::OnPanelKey(code);
  int position = m_position;
  if (code == 20) {
    if (position == 0) position = m_groupCount - 1;
    else if (static_cast<unsigned>(position) <= static_cast<unsigned>(m_groupCount - 1)) position = position - 1;
  } else {
    position = position + 1 >= m_groupCount ? 0 : position + 1;
  }
  m_groupIndex = GroupOfPosition(position);
  m_report.ReSetCommodityByRelatedGroup(m_relatedType, static_cast<UINT>(m_groupIndex));
  m_infoBar.SetComboboxCurSelect(kComboId, position);
  m_position = position;
  UpdateGroupTitle(position);
  return 1;
}

KORVIX_GROUP_QUOTE_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
