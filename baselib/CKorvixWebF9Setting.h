// CKorvixWebF9Setting: the addresses of the product's web pages (host, port, path, one key per
// page), read by section; the installation's web page settings file is its default layer.
// Owned by the object pool; UI thread only.
#pragma once

#include "CVeskModuleSettingStore.h"

class CKorvixWebF9Setting : public CVeskModuleSettingStore {
 public:
  // The section is given by name here, not by module identifier.
  const char* QueryString(const CString& section, const char* key, const char* defaultValue) const;
  // QueryString as a CString, empty when it gives null.
  CString QueryString_WebURL(const CString& section, const char* key, const char* defaultValue) const;
};
