// CVeskToolBarMgr: the module IDs shown as toolbar buttons, for the small-icon and the big-icon
// toolbar, each as a current, a temporary (being edited) and a default list; the defaults come
// from the module default settings (module 0), the rest from a settings file the caller names.
// A member of the UI object pool, which creates, initialises, finalises and deletes it; UI
// thread only.
#pragma once

#include <cstdint>
#include <deque>

#include "StartedFlag.h"

class CVeskToolBarMgr : public StartedFlag {
  friend class CVeskUIObjectSingletonPool;

 public:
  enum EToolBarType : int { ToolBarType_Default = 0, ToolBarType_Small = 1, ToolBarType_Big = 2 };
  enum EToolBarIconSize : int { ToolBarIconSize_Default = 0, ToolBarIconSize_Small = 1, ToolBarIconSize_Big = 2 };
  // Accepted by the list operations for their callers' sake; the toolbar type picks the lists.
  enum EToolBarIconType : int { ToolBarIcon_Current = 0, ToolBarIcon_Temp = 1 };
  using IconList = std::deque<uint32_t>;

  CVeskToolBarMgr(const CVeskToolBarMgr& other) = default;
  CVeskToolBarMgr& operator=(const CVeskToolBarMgr& other) = default;

  void SetToolBarType(EToolBarType type) { m_eToolBarType = type; }
  EToolBarType GetToolBarType() const { return m_eToolBarType; }
  void SetToolBarIconSize(EToolBarIconSize size) { m_eIconSize = size; }
  EToolBarIconSize GetToolBarIconSize() const { return m_eIconSize; }

  void SetToolBarIcons(const IconList& icons, EToolBarIconType kind);
  void GetToolBarIcons(IconList& icons, EToolBarIconType kind) const;
  void SetTempToolBarIcons(const IconList& icons, EToolBarIconType kind);
  void GetTempToolBarIcons(IconList& icons, EToolBarIconType kind) const;
  int IsToolBarButton(uint32_t moduleId, EToolBarIconType kind) const;
  void GetDefaultToolBarIcons(IconList& icons, int big) const;
  // Rebuilds one size's default list from the module default settings and resets that size's
  // current and temporary lists to it.
  void SetToolBarDefaultModuleId(int big);

  // Resets both sizes to their defaults, then reads the file; 1 only when both lists were read.
  int LoadFile(const char* path);
  // Writes the temporary lists and the icon type; the result of the write.
  int SaveFile(const char* path) const;

 private:
  CVeskToolBarMgr() = default;
  ~CVeskToolBarMgr() = default;

  bool IsBig() const { return m_eToolBarType == ToolBarType_Big; }

  IconList m_smallIcons;
  IconList m_smallTempIcons;
  IconList m_bigIcons;
  IconList m_bigTempIcons;
  EToolBarType m_eToolBarType = ToolBarType_Default;
  EToolBarIconSize m_eIconSize = ToolBarIconSize_Default;
  IconList m_smallDefaultIcons;
  IconList m_bigDefaultIcons;
};
