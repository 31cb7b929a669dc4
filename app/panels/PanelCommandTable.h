// Turns navigation input into panels: typed quick codes, the function keys with and without
// Shift, Ctrl and Alt (menu commands 32845 to 32928), repeated presses of one key stepping
// through its group's pages, and the sector, index and web-page keys of related pages. One
// process-wide object built on first use (after the settings are loaded), rebuilt in parts when
// the broker switches change. UI thread only, no lock. Ends at program exit.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "PanelId.h"
#include "PanelSwitches.h"
#include "platform/CString.h"

constexpr int kFirstFunctionKeyCommand = 32845;
constexpr int kLastFunctionKeyCommand = 32928;
// The group command of key F1..F12.
constexpr int FunctionKeyGroupCommand(int group) { return kFirstFunctionKeyCommand + 7 * (group - 1); }

struct RotationItem {
  PanelId panel = 0;
  int32_t included = 1;
  int32_t enabled = 1;
};

struct PanelRotation {
  PanelId current = 0;
  std::deque<RotationItem> items;
};

class PanelCommandTable {
 public:
  static PanelCommandTable& Instance();

  // A table built under the given switches (the program's one reads the global settings).
  explicit PanelCommandTable(const PanelSwitches& switches);
  PanelCommandTable(const PanelCommandTable&) = delete;
  PanelCommandTable& operator=(const PanelCommandTable&) = delete;

  // The switches the lookups and rebuilds use. The program's table (Instance) reads them again
  // from the global settings whenever it resolves a key, rebuilds or is asked for them; a table
  // made with given switches keeps those until SetSwitches.
  void SetSwitches(const PanelSwitches& switches) { m_switches = switches; }
  const PanelSwitches& GetSwitches();

  bool ResolveMenuCommand(int command, PanelId& panel);
  PanelId FindPanelByQuickCode(int quickCode) const;  // (PanelId)-1 when absent
  bool FindQuickCode(PanelId panel, CString& quickCode) const;
  bool SetCommandPanel(int groupCommand, PanelId panel);
  bool RememberTypedPanel(const CString& typedText, PanelId panel);
  bool FindCommandURL(const CString& command, CString& url) const;

  void RebuildSubCommands();
  void RebuildQuickCodes();
  void RebuildFunctionKeyPanels();

  // The rotation lists by key name ("F1".."F12"), as the function-key settings give them.
  void SetRotationCodes(const std::map<CString, std::deque<CString>>& codes) { m_rotationCodes = codes; }
  const std::map<CString, std::deque<CString>>& GetRotationCodes() const { return m_rotationCodes; }

  void AddRotationPanel(const CString& keyName, PanelId panel);
  void RemoveRotationPanel(const CString& keyName, PanelId panel);
  void SetRotationPanelIncluded(const CString& keyName, PanelId panel, int32_t included);
  void SetRotationPanelEnabled(const CString& keyName, PanelId panel, int32_t enabled);
  bool GetF11Rotation(std::deque<RotationItem>& out) const;
  void RefreshOrderFunctionKeyPanels(bool loggedIn);
  void EnableOrderFunctionKeyPanels(bool loggedIn);

  const std::map<CString, PanelId>& GetQuickCodes() const { return m_quickCodes; }
  const PanelRotation* GetRotation(int groupCommand) const;
  bool GetGroupDefault(int groupCommand, PanelId& panel) const;
  bool GetSubCommand(int command, PanelId& panel) const;
  int GetLastGroupCommand() const { return m_lastGroupCommand; }

  // Sector, index and web-page keys.
  bool FindSectorPanel(const CString& sectorCode, PanelId& panel) const;
  CString GetSectorName(const CString& sectorCode) const;
  bool GetSectorList(int marketType, std::deque<CString>& names, std::deque<CString>& codes) const;
  bool FindSectorCodeByName(int marketType, const CString& name, CString& code) const;
  bool FindIndexPanel(const CString& indexSymbol, PanelId& panel) const;
  bool FindWebPagePanel(const CString& key, PanelId& panel) const;
  const std::map<CString, PanelId>& GetSectorPanels() const { return m_sectorPanels; }
  const std::map<CString, PanelId>& GetIndexPanels() const { return m_indexPanels; }
  const std::map<CString, PanelId>& GetWebPageKeys() const { return m_webPageKeys; }

 private:
  void BuildGroupDefaults();
  void BuildKeyTables();
  PanelRotation* FindKeyRotation(const CString& keyName);
  int32_t ReadIncluded(const CString& keyName, PanelId panel, bool offByDefault) const;
  bool NextRotationPage(const PanelRotation& rotation, PanelId& next) const;

  void RefreshSwitches();

  PanelSwitches m_switches;
  bool m_followGlobalSettings = false;
  std::map<CString, PanelId> m_quickCodes;
  std::map<int, PanelId> m_groupDefaults;
  std::map<int, PanelId> m_subCommands;
  std::map<CString, int> m_functionKeyNames;
  std::map<CString, int> m_groupSections;
  std::map<CString, std::deque<CString>> m_rotationCodes;
  std::map<CString, CString> m_commandURLs;
  std::map<int, PanelRotation> m_rotations;
  std::map<CString, PanelId> m_sectorPanels;
  std::map<CString, PanelId> m_webPageKeys;
  std::map<CString, PanelId> m_indexPanels;
  std::map<CString, CString> m_listedSectorNames;
  std::map<CString, CString> m_otcSectorNames;
  int m_lastGroupCommand = 0;
};
