// CVeskModuleDefaultSetting: per-module settings (section "%04u" of the module identifier), the
// user file over the installation defaults. Owned by the object pool; UI thread only.
#pragma once

#include "CVeskModuleSettingStore.h"

class CVeskModuleDefaultSetting : public CVeskModuleSettingStore {
 public:
  const char* QueryString(uint16_t moduleId, const char* key, const char* defaultValue) const;
  // The stored text with the web server address put in place of its "%s" (see SubstituteWebServer).
  CString QueryString_WebURL(uint16_t moduleId, const char* key, const char* defaultValue) const;

  // The stored URL templates name the web server by one "%s". The text is never handed to printf:
  // the first "%s" takes the address, "%%" becomes "%", anything else stays as written. An empty
  // address leaves the text unchanged.
  static CString SubstituteWebServer(const char* text, const char* address);
};
