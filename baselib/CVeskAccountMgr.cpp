#include "CVeskAccountMgr.h"

#include <cstring>

#include "StartedFlag.h"
#include "VeskBase64.h"
#include "VeskStringIO.h"
#include "platform/Archive.h"
#include "platform/DataProtection.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"

IMPLEMENT_SERIAL(CVeskAccount, CObject, 1)
IMPLEMENT_SERIAL(CVeskAccountSetting, CObject, 1)
IMPLEMENT_SERIAL(CVeskAccountMgr, CObject, 1)

namespace {

constexpr char kStoreTag[4] = {'V', 'A', 'M', ' '};
constexpr char kAccountTag[4] = {'V', 'A', 'C', 'T'};
constexpr char kSettingTag[4] = {'V', 'A', 'C', 'S'};
constexpr uint32_t kMaxIdentifier = 256;

void ExpectTag(CArchive& ar, const char (&tag)[4], const char* failure) {
  char read[4] = {};
  if (ar.Read(read, 4) != 4 || std::memcmp(read, tag, 4) != 0) {
    AfxMessageBox(failure, MB_ICONERROR);
    AfxThrowUserException();
  }
}

// The per-user protected password as one Base64 line; empty stays empty.
std::string ProtectedPasswordLine(const CString& password) {
  if (password.IsEmpty()) return {};
  std::string blob;
  if (!Platform::ProtectData(password.GetString(), static_cast<size_t>(password.GetLength()), blob)) {
    // Never fall back to clear text: without the key the password is not kept.
    return {};
  }
  return VeskBase64::Encode(blob);
}

CString PasswordFromLine(const CString& line) {
  if (line.IsEmpty()) return line;
  std::string blob;
  std::string clear;
  if (VeskBase64::DecodeStrict(line.GetString(), blob) && Platform::UnprotectData(blob, clear))
    return CString(clear.c_str(), static_cast<int>(clear.size()));
  // A record from a build that wrote passwords in clear.
  return line;
}

}  // namespace

// ---- CVeskAccount ----------------------------------------------------------------------------

CVeskAccount::CVeskAccount() = default;

CVeskAccount::CVeskAccount(const char* id, const char* password) : m_strUser(id ? id : "") {
  if (password) m_strPasswd = password;
}

CVeskAccount& CVeskAccount::operator=(const CVeskAccount& other) {
  if (this != &other) {
    m_data.SetStoreUCS2LE(other.m_data.IsStoreUCS2LE());
    m_strUser = other.m_strUser;
    m_strPasswd = other.m_strPasswd;
    m_data = other.m_data;
  }
  return *this;
}

void CVeskAccount::Serialize(CArchive& ar) { ar.IsStoring() ? SaveState(ar) : LoadState(ar); }

void CVeskAccount::SaveState(CArchive& ar) const {
  ar.Write(kAccountTag, 4);
  VeskUtility::ArchiveWriteStringA(ar, m_strUser);
  ar.Write("\n", 1);
  const std::string line = ProtectedPasswordLine(m_strPasswd);
  VeskUtility::ArchiveWriteStringA(ar, line.c_str());
  ar.Write("\n", 1);
  const_cast<CVeskSerializableMap&>(m_data).Serialize(ar);
}

void CVeskAccount::LoadState(CArchive& ar) {
  ExpectTag(ar, kAccountTag, "毀損的帳號檔案 - 損壞的帳號標籤");
  char buffer[kMaxIdentifier + 1] = {};
  if (VeskUtility::ArchiveReadStringA(ar, buffer, kMaxIdentifier))
    m_strUser = buffer;
  else
    m_strUser.Empty();
  CString line;
  VeskUtility::ArchiveReadStringA(ar, line);
  m_strPasswd = PasswordFromLine(line);
  m_data.Serialize(ar);
}

// ---- CVeskAccountSetting ---------------------------------------------------------------------

CVeskAccountSetting::CVeskAccountSetting() = default;

void CVeskAccountSetting::Serialize(CArchive& ar) { ar.IsStoring() ? SaveState(ar) : LoadState(ar); }

void CVeskAccountSetting::SaveState(CArchive& ar) const {
  ar.Write(kSettingTag, 4);
  const_cast<CVeskSerializableMap&>(m_data).Serialize(ar);
}

void CVeskAccountSetting::LoadState(CArchive& ar) {
  ExpectTag(ar, kSettingTag, "毀損的帳號檔案 - 損壞的帳號設定標籤");
  m_data.Serialize(ar);
}

// ---- CVeskAccountMgr -------------------------------------------------------------------------

CVeskAccountMgr::CVeskAccountMgr() = default;

CVeskAccountMgr::~CVeskAccountMgr() {
  if (m_bInitialized) Clear();
}

int CVeskAccountMgr::Initialize() { return RaiseStartedFlag(m_bInitialized); }

int CVeskAccountMgr::Finalize() {
  if (m_bInitialized) Clear();
  return LowerStartedFlag(m_bInitialized);
}

void CVeskAccountMgr::Clear() {
  m_entries.clear();
  m_order.clear();
}

const CVeskAccount* CVeskAccountMgr::FindAccount(const char* id) const {
  auto it = m_entries.find(id ? id : "");
  return it == m_entries.end() ? nullptr : &it->second->account;
}

const CVeskAccountSetting* CVeskAccountMgr::FindAccountSetting(const char* id) const {
  auto it = m_entries.find(id ? id : "");
  return it == m_entries.end() ? nullptr : &it->second->setting;
}

void CVeskAccountMgr::Serialize(CArchive& ar) { ar.IsStoring() ? SaveState(ar) : LoadState(ar); }

void CVeskAccountMgr::SaveState(CArchive& ar) const {
  ar.Write(kStoreTag, 4);
  ar.WriteCount(m_order.size());
  for (const std::string& id : m_order) {
    SAccountEntry& entry = *m_entries.at(id);
    entry.account.Serialize(ar);
    entry.setting.Serialize(ar);
  }
}

void CVeskAccountMgr::LoadState(CArchive& ar) {
  Clear();
  ExpectTag(ar, kStoreTag, "毀損的帳號檔案 - 損壞的帳號檔案標籤");
  const DWORD_PTR count = ar.ReadCount();
  for (DWORD_PTR i = 0; i < count; ++i) {
    auto entry = std::make_unique<SAccountEntry>();
    entry->account.Serialize(ar);
    entry->setting.Serialize(ar);
    std::string id = entry->account.GetUser();
    if (m_entries.count(id)) continue;  // the first entry of an identifier stays
    m_order.push_back(id);
    m_entries.emplace(std::move(id), std::move(entry));
  }
}
