#include "CVeskModuleDefaultSetting.h"

#include "CGlobalSetting.h"

const char* CVeskModuleDefaultSetting::QueryString(uint16_t moduleId, const char* key, const char* defaultValue) const {
  return QuerySectionString(FormatModuleID(moduleId), key, defaultValue);
}

CString CVeskModuleDefaultSetting::QueryString_WebURL(uint16_t moduleId, const char* key,
                                                      const char* defaultValue) const {
  const char* text = QueryString(moduleId, key, defaultValue);
  if (!text) return CString();
  return SubstituteWebServer(text, VeskConfig::CGlobalSetting::Instance().GetWebServerIP());
}

CString CVeskModuleDefaultSetting::SubstituteWebServer(const char* text, const char* address) {
  if (!text) return CString();
  if (!address || !*address) return CString(text);
  CString result;
  bool substituted = false;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      result += '%';
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && !substituted) {
      result += address;
      substituted = true;
      ++p;
    } else {
      result += *p;
    }
  }
  return result;
}
