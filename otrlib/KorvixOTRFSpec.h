// The reader of the futures and options contract-specification file: per product code the
// margin, procedure fee, tax rate and multiplier. One process-wide object, built on first use
// from the public configuration folder and kept until exit; used on the UI thread only (the fee
// calculator's constructor is its one reader).
#pragma once

#include "CVeskSetting.h"
#include "platform/CString.h"

namespace KorvixOTRFSpec {

class CKorvixOTRFSpecLoader;  // the one door that may build a reader afresh (start-up and tests)

class CKorvixOTRFSpec {
 public:
  static CKorvixOTRFSpec& Instance();

  CKorvixOTRFSpec(const CKorvixOTRFSpec& other) = default;
  CKorvixOTRFSpec& operator=(const CKorvixOTRFSpec& other) = default;

  int QueryInteger(const CString& section, const CString& key, int defaultValue) const;
  double QueryDouble(const CString& section, const CString& key, double defaultValue) const;
  CString QueryString(const CString& section, const CString& key, const CString& defaultValue) const;
  unsigned long GetKeyListCount(const char* section) const;
  // At most kMaxKeys names; they stay owned by the reader.
  void GetKeyList(const char* section, const char** names) const;
  int IsLoaded() const { return m_loaded; }

  static constexpr unsigned kMaxKeys = 100;

 private:
  friend class CKorvixOTRFSpecLoader;
  CKorvixOTRFSpec();
  ~CKorvixOTRFSpec() = default;
  int LoadFSpecFile();

  CVeskSetting m_setting{0};
  int m_loaded = 0;
};

}  // namespace KorvixOTRFSpec
