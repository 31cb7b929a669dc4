// Small integer options per module ("ModuleConfig.xml" in the private configuration folder):
// read whole at Initialize, changed in memory, written whole at Finalize. Process-wide
// singleton, UI thread only.
#pragma once

#include <map>
#include <unordered_map>

#include "platform/CString.h"

namespace VeskConfig {

class CModuleConfigSetting {
 public:
  static CModuleConfigSetting& Instance();

  BOOL Initialize();
  BOOL IsLoadedConfig() const { return m_loaded; }
  BOOL Finalize();
  BOOL GetModuleConfig(unsigned short module, const char* key, LONG& value) const;
  BOOL SetModuleConfig(unsigned short module, const char* key, LONG value);

  // Forgets every value and the load, as a new object (Initialize may then run again). For test
  // programs that run many cases in one process.
  void ResetToStart();

  // The text Finalize writes (one line, no declaration).
  CString BuildXml() const;

 private:
  CModuleConfigSetting() = default;
  BOOL LoadModuleConfigXML();
  BOOL SaveModuleConfigToXML();

  std::unordered_map<unsigned short, std::map<CString, LONG>> m_modules;
  BOOL m_loaded = FALSE;
};

}  // namespace VeskConfig
