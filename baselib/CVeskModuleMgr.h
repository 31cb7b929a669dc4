// CVeskModuleMgr: the registry of modules (panel kinds) by identifier and by group
// (identifier / 100): plug-ins of the installation's module folder, placeholders and hyperlinks;
// which modules each main frame holds, how many of a module a frame may create
// ("ModuleCreate.xml") and how often each module was opened. A member of the object pool, which
// creates, initialises, finalises and destroys it; UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CVeskModuleInfo.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskConfig {
class CLogCtrl;
}

class CVeskModuleMgr {
  friend class CVeskObjectSingletonPool;

 public:
  CVeskModuleMgr() = default;
  ~CVeskModuleMgr();
  CVeskModuleMgr(const CVeskModuleMgr&) = delete;
  CVeskModuleMgr& operator=(const CVeskModuleMgr&) = delete;

  int IsInitialized() const { return m_bInitialized; }

  // Only the installation's module folder is accepted; anything else is refused and logged.
  BOOL InsertModuleDirectory(const char* path);
  BOOL RemoveModuleDirectory(const char* path);
  void ClearModuleDirectory() { m_moduleDirectories.clear(); }
  int GetModuleDirectoryCount() const { return static_cast<int>(m_moduleDirectories.size()); }

  void LoadModuleInfo();
  void FreeModuleInfo();
  void RefreshModuleInfo();

  BOOL InsertDummyModuleInfo(uint16_t id, const char* name, const char* brief);
  BOOL InsertHyperLinkModuleInfo(uint16_t id, const char* name, const char* hyperLink, const char* brief);

  CVeskModuleInfo* FindModuleInfo(uint16_t id) const;
  BOOL ExistModuleInfo(uint16_t id) const { return FindModuleInfo(id) ? TRUE : FALSE; }
  int GetModuleInfoCount() const { return static_cast<int>(m_modules.size()); }
  CVeskModuleInfo* GetModuleInfo(int position) const;

  int GetModuleGroupCount() const { return static_cast<int>(m_groups.size()); }
  int GetModuleGroup(uint16_t* buffer, int capacity) const;
  int GetModuleGroupIDCount(uint16_t group) const;
  int GetModuleGroupID(uint16_t group, uint16_t* buffer, int capacity) const;

  BOOL InsertFrameToMgr(HWND frame);
  BOOL DeleteFrameFromMgr(HWND frame);
  BOOL AppendModuleToFrame(HWND frame, uint16_t id);
  BOOL RemoveModuleFromFrame(HWND frame, uint16_t id);
  BOOL IsModuleExistInFrame(HWND frame, uint16_t id) const;
  BOOL IsAllowCreateModule(HWND frame, uint16_t id) const;
  BOOL IsLimitConditionReady() const { return m_bLimitLoaded; }

  CString GetModuleUtilityRateXMLSing() const;

  // Where refused plug-ins are reported (not owned; may be null).
  void SetLog(VeskConfig::CLogCtrl* log) { m_pLog = log; }
  // The load-limits switch: when set, Initialize reads "ModuleCreate.xml".
  void SetLoadCreateLimit(BOOL on) { m_bLoadLimit = on ? 1 : 0; }
  // Every refusal of a plug-in file since construction, for diagnosis.
  const std::vector<CString>& GetRefusals() const { return m_refusals; }

 // The object pool's life cycle (public so a manager can also stand alone): 1 on a change, 0
  // when already in that state. Initialize reads the limits when the load-limits switch is set.
  int Initialize();
  int Finalize();

 private:
  BOOL InsertModuleInfo(CVeskModuleInfo* module);
  BOOL DeleteModuleInfo(CVeskModuleInfo* module);
  void RemoveFromGroup(CVeskModuleInfo* module);
  void LoadModuleCreateLimit();
  void Refuse(const CString& text);

  using FrameModules = std::deque<std::pair<uint16_t, uint32_t>>;

  int m_bInitialized = 0;
  std::list<CString> m_moduleDirectories;
  std::deque<CVeskModuleInfo*> m_modules;
  std::unordered_map<uint16_t, CVeskModuleInfo*> m_modulesById;
  std::unordered_map<uint16_t, std::deque<CVeskModuleInfo*>> m_groups;
  std::unordered_map<uint16_t, uint32_t> m_createLimits;
  std::map<HWND, FrameModules> m_frames;
  int m_bLoadLimit = 0;
  int m_bLimitLoaded = 0;
  std::map<uint16_t, int32_t> m_usageCounts;
  VeskConfig::CLogCtrl* m_pLog = nullptr;
  std::vector<CString> m_refusals;
};
