// CKorvixIndicatorCatalogue: the fixed catalogue of the technical indicators a user can choose
// for a chart pane: four groups and 68 indicators with their display names, types and menu
// options (an option equals its type), the indexes over it and the conversions and menu builders
// the technical-analysis window uses. One table for the menu bar, its trees, the cascading menu,
// the two-level name lists and the settings dialog. Built once, read only; UI thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "KorvixTATypes.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CMenu;

typedef int EIndicatorOption;

class CKorvixIndicatorCatalogue {
 public:
  static constexpr int kGroupCount = 4;

  struct SIndicatorItem {
    CString groupName;
    CString displayName;
    EIndicatorType type;
    EIndicatorOption option;
  };
  // Whether an indicator is in use in a pane (its menu item is greyed).
  using InUseTest = std::function<bool(EIndicatorType)>;

  CKorvixIndicatorCatalogue();

  // The process's catalogue.
  static const CKorvixIndicatorCatalogue& Instance();

  BOOL IsIndicatorOption(EIndicatorOption option) const;
  BOOL IsIndicatorType(EIndicatorType type) const;
  // The type of an option; -1 for an option outside the catalogue.
  EIndicatorType TransformIntoIndicatorType(EIndicatorOption option) const;
  // The display name of a type; empty for a type outside the catalogue (the engine's 405).
  CString TransformIntoIndicatorName(EIndicatorType type) const;
  void GetMenuGroupNameDQ(std::deque<CString>& names) const;
  // Names of group `group` with their flags (1 selectable, 0 greyed): greyed when `inUseTypes`
  // holds the type, or, when it is empty, when `inUse` says so. Nothing for a group out of range.
  void GetSubMenuGroupNameDQ(int group, std::deque<CString>& names, std::deque<int>& flags,
                             std::deque<EIndicatorType> inUseTypes, const InUseTest& inUse) const;
  EIndicatorType GetIndiTypeByGroupMainSubIndex(int group, int position) const;
  BOOL GetMainSubIndexByIndicatorType(EIndicatorType type, int& group, int& position) const;
  // Hangs the group and indicator popups under item `commandId` of `menu`; items are numbered
  // group number + base and option + base; indicators in use are greyed.
  void AppendIndicatorMenu(UINT commandId, CMenu* menu, int idBase, const InUseTest& inUse) const;

  const std::vector<SIndicatorItem>& Groups() const { return m_groups; }
  const std::vector<SIndicatorItem>& Indicators() const { return m_indicators; }
  // An indicator's index in Indicators(), by display name or type; -1 when there is none.
  int IndexOfName(const CString& name) const;
  int IndexOfType(EIndicatorType type) const;
  // The indicator indexes of a group, in catalogue order (empty for an unknown group).
  const std::vector<int>& IndicatorsOfGroup(int group) const;

 private:
  std::vector<SIndicatorItem> m_groups;
  std::vector<SIndicatorItem> m_indicators;
  std::map<CString, int> m_groupByName;
  std::map<CString, std::vector<int>> m_indicatorsByGroup;
  std::map<CString, int> m_byName;
  std::map<EIndicatorOption, int> m_byOption;
  std::map<EIndicatorType, int> m_byType;
};
