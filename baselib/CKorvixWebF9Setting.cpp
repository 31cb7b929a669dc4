#include "CKorvixWebF9Setting.h"

const char* CKorvixWebF9Setting::QueryString(const CString& section, const char* key, const char* defaultValue) const {
  return QuerySectionString(section, key, defaultValue);
}

CString CKorvixWebF9Setting::QueryString_WebURL(const CString& section, const char* key,
                                                const char* defaultValue) const {
  const char* text = QueryString(section, key, defaultValue);
  return text ? CString(text) : CString();
}
