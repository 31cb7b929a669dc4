// The account store: accounts (identifier, password, free key/value data) with per-account
// settings, kept in one archive ("VAM ", entries of "VACT" and "VACS" records). Passwords are
// written only in the platform's per-user protected form (Base64 text); a password written in
// clear by an older build is read as it stands and rewritten protected on the next store.
// The store is a member of the object pool, which creates, initialises and finalises it. UI thread.
// A caller that keeps the store in a file saves it through CAtomicSaveFile with mode 0600: a
// kill mid-save then leaves the old store whole, and the protected passwords stay the user's.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "CVeskSerializableMap.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CVeskAccountMgr;
struct SAccountEntry;

class CVeskAccount : public CObject {
  DECLARE_SERIAL(CVeskAccount)
  friend struct SAccountEntry;

 public:
  CVeskAccount();
  ~CVeskAccount() override;

  const char* GetUser() const { return m_strUser; }
  // Null when there is no password.
  const char* GetPasswd() const { return m_strPasswd.IsEmpty() ? nullptr : m_strPasswd.GetString(); }
  void SetPasswd(const char* password) { m_strPasswd = password ? password : ""; }

  uint32_t GetCount() const { return m_data.GetCount(); }
  BOOL IsExist(const char* key) const { return m_data.IsExist(key); }
  BOOL Delete(const char* key) { return m_data.Delete(key); }
  const char* QueryString(const char* key) const { return m_data.QueryString(key); }
  BOOL AddString(const char* key, const char* value) { return m_data.AddString(key, value); }
  int32_t QueryInteger(const char* key, int32_t defaultValue) const { return m_data.QueryInteger(key, defaultValue); }
  BOOL AddInteger(const char* key, int32_t value) { return m_data.AddInteger(key, value); }
  int64_t QueryInteger64(const char* key, int64_t defaultValue) const { return m_data.QueryInteger64(key, defaultValue); }
  BOOL AddInteger64(const char* key, int64_t value) { return m_data.AddInteger64(key, value); }
  double QueryDouble(const char* key, double defaultValue) const { return m_data.QueryDouble(key, defaultValue); }
  BOOL AddDouble(const char* key, double value) { return m_data.AddDouble(key, value); }
  BYTE* QueryBinary(const char* key, BYTE* buffer, uint32_t& size) const { return m_data.QueryBinary(key, buffer, size); }
  BOOL AddBinary(const char* key, const BYTE* data, uint32_t size) { return m_data.AddBinary(key, data, size); }

  void Serialize(CArchive& ar) override;

 private:
  CVeskAccount(const char* id, const char* password);
  CVeskAccount& operator=(const CVeskAccount& other);
  void SaveState(CArchive& ar) const;
  void LoadState(CArchive& ar);

  CString m_strUser;
  CString m_strPasswd;
  CVeskSerializableMap m_data;
};

class CVeskAccountSetting : public CObject {
  DECLARE_SERIAL(CVeskAccountSetting)
  friend struct SAccountEntry;

 public:
  ~CVeskAccountSetting() override;

  uint32_t GetCount() const { return m_data.GetCount(); }
  BOOL IsExist(const char* key) const { return m_data.IsExist(key); }
  BOOL Delete(const char* key) { return m_data.Delete(key); }
  const char* QueryString(const char* key) const { return m_data.QueryString(key); }
  BOOL AddString(const char* key, const char* value) { return m_data.AddString(key, value); }
  int32_t QueryInteger(const char* key, int32_t defaultValue) const { return m_data.QueryInteger(key, defaultValue); }
  BOOL AddInteger(const char* key, int32_t value) { return m_data.AddInteger(key, value); }
  int64_t QueryInteger64(const char* key, int64_t defaultValue) const { return m_data.QueryInteger64(key, defaultValue); }
  BOOL AddInteger64(const char* key, int64_t value) { return m_data.AddInteger64(key, value); }
  double QueryDouble(const char* key, double defaultValue) const { return m_data.QueryDouble(key, defaultValue); }
  BOOL AddDouble(const char* key, double value) { return m_data.AddDouble(key, value); }
  BYTE* QueryBinary(const char* key, BYTE* buffer, uint32_t& size) const { return m_data.QueryBinary(key, buffer, size); }
  BOOL AddBinary(const char* key, const BYTE* data, uint32_t size) { return m_data.AddBinary(key, data, size); }

  void Serialize(CArchive& ar) override;

 private:
  CVeskAccountSetting();
  void SaveState(CArchive& ar) const;
  void LoadState(CArchive& ar);

  CVeskSerializableMap m_data;
};

struct SAccountEntry {
  CVeskAccount account;
  CVeskAccountSetting setting;
};

class CVeskAccountMgr : public CObject {
  DECLARE_SERIAL(CVeskAccountMgr)
  friend class CVeskObjectSingletonPool;

 public:
  void Serialize(CArchive& ar) override;

  int IsInitialized() const { return m_bInitialized; }
  // Read access for the callers that show the store.
  uint32_t GetAccountCount() const { return static_cast<uint32_t>(m_entries.size()); }
  const CVeskAccount* FindAccount(const char* id) const;
  const CVeskAccountSetting* FindAccountSetting(const char* id) const;

 protected:
  void Clear();
  void SaveState(CArchive& ar) const;
  void LoadState(CArchive& ar);

 private:
  CVeskAccountMgr();
  ~CVeskAccountMgr() override;
  int Initialize();
  int Finalize();

  int m_bInitialized = 0;
  std::unordered_map<std::string, std::unique_ptr<SAccountEntry>> m_entries;
  // Store order of the entries (the hash map's own order is not stable across builds).
  std::vector<std::string> m_order;
};
