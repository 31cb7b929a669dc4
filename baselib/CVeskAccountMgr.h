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

#include "AccountKeyedValues.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CVeskAccountMgr;
struct SAccountEntry;

class CVeskAccount : public CObject, public AccountKeyedValues {
  DECLARE_SERIAL(CVeskAccount)
  friend struct SAccountEntry;

 public:
  CVeskAccount();

  const char* GetUser() const { return m_strUser; }
  // Null when there is no password.
  const char* GetPasswd() const { return m_strPasswd.IsEmpty() ? nullptr : m_strPasswd.GetString(); }
  void SetPasswd(const char* password) { m_strPasswd = password ? password : ""; }

  void Serialize(CArchive& ar) override;

 private:
  CVeskAccount(const char* id, const char* password);
  CVeskAccount& operator=(const CVeskAccount& other);
  void SaveState(CArchive& ar) const;
  void LoadState(CArchive& ar);

  CString m_strUser;
  CString m_strPasswd;
};

class CVeskAccountSetting : public CObject, public AccountKeyedValues {
  DECLARE_SERIAL(CVeskAccountSetting)
  friend struct SAccountEntry;

 public:

  void Serialize(CArchive& ar) override;

 private:
  CVeskAccountSetting();
  void SaveState(CArchive& ar) const;
  void LoadState(CArchive& ar);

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
