#include "CKorvixOTRAutoNotifyAM.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "ConfigPaths.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::tdUPDATE_FLAG;

namespace {

CKorvixOTRAutoNotifyAM* g_otrAccountManager = nullptr;

int OTRKindIndex(char kind) { return kind == 'S' ? 0 : kind == 'F' ? 1 : kind == 'B' ? 2 : -1; }

std::string OTRTrimmedKey(const CString& text) {
  CString t = text;
  t.Trim();
  return std::string(t.view());
}

void OTRCopyField(char (&field)[20], const CString& text) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, text.GetString(), sizeof field - 1);
}

}  // namespace

CKorvixOTRAutoNotifyAM::CKorvixOTRAutoNotifyAM() {
  m_log.CreateLog(VeskConfig::GetPrivateLogDir(), "OTRAM", "log", 7, TRUE);
  m_log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
}

CKorvixOTRAutoNotifyAM::~CKorvixOTRAutoNotifyAM() {
  if (g_otrAccountManager == this) g_otrAccountManager = nullptr;
}

int CKorvixOTRAutoNotifyAM::CreateInstance() {
  return KorvixOTRUtiTools::MakeInstance(g_otrAccountManager, [] { return new CKorvixOTRAutoNotifyAM(); });
}

int CKorvixOTRAutoNotifyAM::DestroyInstance() { return KorvixOTRUtiTools::DropInstance(g_otrAccountManager); }

CKorvixOTRAutoNotifyAM* CKorvixOTRAutoNotifyAM::Instance() { return g_otrAccountManager; }

CKorvixOTRAutoNotifyAM::AccountMap* CKorvixOTRAutoNotifyAM::MapOf(char kind) {
  const int i = OTRKindIndex(kind);
  return i < 0 ? nullptr : &m_maps[i];
}
const CKorvixOTRAutoNotifyAM::AccountMap* CKorvixOTRAutoNotifyAM::MapOf(char kind) const {
  const int i = OTRKindIndex(kind);
  return i < 0 ? nullptr : &m_maps[i];
}
const SAutoNotifyAccount* CKorvixOTRAutoNotifyAM::Find(char kind, const std::string& account) const {
  const AccountMap* map = MapOf(kind);
  if (!map) return nullptr;
  const auto it = map->find(account);
  return it == map->end() ? nullptr : &it->second;
}
SAutoNotifyAccount* CKorvixOTRAutoNotifyAM::Find(char kind, const std::string& account) {
  return const_cast<SAutoNotifyAccount*>(std::as_const(*this).Find(kind, account));
}
std::vector<std::string>* CKorvixOTRAutoNotifyAM::ListOf(char kind) {
  const int i = OTRKindIndex(kind);
  return i < 0 ? nullptr : &m_lists[i];
}
const std::vector<std::string>* CKorvixOTRAutoNotifyAM::ListOf(char kind) const {
  const int i = OTRKindIndex(kind);
  return i < 0 ? nullptr : &m_lists[i];
}

void CKorvixOTRAutoNotifyAM::InsertInto(char kind, const std::string& account, const SAutoNotifyAccount& record,
                                        int sortNow) {
  AccountMap* map = MapOf(kind);
  if (!map->emplace(account, record).second) return;
  ListOf(kind)->push_back(account);
  if (sortNow) SortWAccount(kind);
}

void CKorvixOTRAutoNotifyAM::RemoveFrom(char kind, const std::string& account) {
  MapOf(kind)->erase(account);
  std::vector<std::string>* list = ListOf(kind);
  list->erase(std::remove(list->begin(), list->end(), account), list->end());
  SortWAccount(kind);
}

void CKorvixOTRAutoNotifyAM::AddAutoNotifyAccount(char kind, const CString& accountIn, const CString& password,
                                                  int sortNow, const CString& checkCode) {
  const std::string account = OTRTrimmedKey(accountIn);
  if (account.empty() || OTRKindIndex(kind) < 0) return;
  SAutoNotifyAccount record;
  OTRCopyField(record.Account, CString(account));
  OTRCopyField(record.Password, password);
  record.Verified = true;
  record.ReadFlag = 0;
  m_currentAccount = account;
  m_current = record;
  if (kind == 'B') {
    InsertInto('B', account, record, sortNow);
  } else if (kind == 'F') {
    if (MapOf('F')->count(account)) return;
    const bool merge = VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge() != 0;
    if (merge) record.CheckCode = checkCode.IsEmpty() ? ' ' : checkCode[0];
    InsertInto('F', account, record, sortNow);
    if (merge) KorvixOTR::askFutuData(KorvixOTRProtocol::OTRKindFutureCustomerExtMerged, CString(account), CString());
  } else {
    if (MapOf('S')->count(account)) return;
    InsertInto('S', account, record, sortNow);
    InsertInto('B', account, record, sortNow);
  }
}

void CKorvixOTRAutoNotifyAM::DelAutoNotifyAccount(char kind, const CString& accountIn) {
  const std::string account = OTRTrimmedKey(accountIn);
  if (account.empty() || OTRKindIndex(kind) < 0) return;
  RemoveFrom(kind, account);
  if (kind == 'S') RemoveFrom('B', account);
  m_walkKind = kind;
  m_walkAccount = CString(account);
}

void CKorvixOTRAutoNotifyAM::Clear() {
  for (auto& map : m_maps) map.clear();
  for (auto& list : m_lists) list.clear();
  m_walkPassword.Empty();
  m_current = SAutoNotifyAccount();
}

void CKorvixOTRAutoNotifyAM::SortWAccount(char kind) {
  if (kind == 'A') {
    for (char k : {'S', 'F', 'B'}) SortWAccount(k);
    return;
  }
  std::vector<std::string>* list = ListOf(kind);
  if (!list) return;
  std::stable_sort(list->begin(), list->end(),
                   [](const std::string& a, const std::string& b) { return std::atol(a.c_str()) < std::atol(b.c_str()); });
}

int CKorvixOTRAutoNotifyAM::GetNumberOfRecords(char kind) const {
  const auto* list = ListOf(kind);
  return list ? static_cast<int>(list->size()) : 0;
}

CString CKorvixOTRAutoNotifyAM::GetAccountID(char kind, int index) const {
  const auto* list = ListOf(kind);
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return CString();
  return CString((*list)[static_cast<size_t>(index)]);
}

CString CKorvixOTRAutoNotifyAM::GetAccountPasswd(char kind, int index) const {
  const CString account = GetAccountID(kind, index);
  return account.IsEmpty() ? CString() : GetAccountPasswd(kind, account);
}

CString CKorvixOTRAutoNotifyAM::GetAccountPasswd(char kind, const CString& account) const {
  const SAutoNotifyAccount* found = Find(kind, OTRTrimmedKey(account));
  return found ? CString(found->Password) : CString();
}

bool CKorvixOTRAutoNotifyAM::isAutoNotifyAccount(char kind, const CString& account) const {
  return Find(kind, OTRTrimmedKey(account)) != nullptr;
}

CString CKorvixOTRAutoNotifyAM::GetFutureBroker(const CString& accountIn) const {
  const std::string account = OTRTrimmedKey(accountIn);
  if (account.empty()) return CString(VeskConfig::CGlobalSetting::Instance().GetFutureBrokerID());
  auto it = m_maps[1].find(account);
  return it == m_maps[1].end() ? CString() : CString(it->second.FutureBroker);
}

CString CKorvixOTRAutoNotifyAM::GetFutuAccCheckCode(const CString& accountIn) const {
  const std::string account = OTRTrimmedKey(accountIn);
  auto it = m_maps[1].find(account);
  if (account.empty() || it == m_maps[1].end()) return CString();
  return CString(it->second.CheckCode, 1);
}

void CKorvixOTRAutoNotifyAM::WriteBack(char kind, const std::string& account, const SAutoNotifyAccount& record) {
  m_currentAccount = account;
  m_current = record;
  if (kind == 'F') {
    m_maps[1][account] = record;
  } else {
    m_maps[0][account] = record;
    m_maps[2][account] = record;
  }
}

void CKorvixOTRAutoNotifyAM::SetAccountPass(char kind, const CString& accountIn, bool verified) {
  const std::string account = OTRTrimmedKey(accountIn);
  SAutoNotifyAccount* found = Find(kind, account);
  if (!found) return;
  found->Verified = verified;
  m_current = *found;
  if (kind == 'S') m_maps[2][account] = *found;
}

bool CKorvixOTRAutoNotifyAM::GetAccountPass(char kind, const CString& account) const {
  const SAutoNotifyAccount* found = Find(kind, OTRTrimmedKey(account));
  return found && found->Verified;
}

void CKorvixOTRAutoNotifyAM::SetAccountRead(char kind, const CString& accountIn) {
  const std::string account = OTRTrimmedKey(accountIn);
  const SAutoNotifyAccount* found = Find(kind, account);
  if (!found) return;
  SAutoNotifyAccount record = *found;
  if (record.ReadFlag == 'O') record.ReadFlag = 'o';
  if (record.ReadFlag == 'T') record.ReadFlag = 't';
  WriteBack(kind, account, record);
}

void CKorvixOTRAutoNotifyAM::SetAccountUNRead(char kind, const CString& accountIn, char reportKind) {
  const std::string account = OTRTrimmedKey(accountIn);
  const SAutoNotifyAccount* found = Find(kind, account);
  if (!found) return;
  SAutoNotifyAccount record = *found;
  const char mark = record.ReadFlag;
  if (mark >= 'a' && mark <= 'z')
    record.ReadFlag = reportKind;
  else if (static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(reportKind))) >
           static_cast<unsigned char>(mark))
    record.ReadFlag = reportKind;
  WriteBack(kind, account, record);
}

char CKorvixOTRAutoNotifyAM::GetAccountRead(char kind, const CString& account) const {
  const SAutoNotifyAccount* found = Find(kind, OTRTrimmedKey(account));
  return found ? found->ReadFlag : 'n';
}

void CKorvixOTRAutoNotifyAM::GetFutuCustEx() {
  KorvixOTRProtocol::TFutureCustEx ex;
  KorvixOTR::GetData(KorvixOTRProtocol::OTRKindFutureCustomerExt, &ex);
  const std::string account = OTRTrimmedKey(ex.Account);
  if (account.empty()) return;
  auto it = m_maps[1].find(account);
  if (it == m_maps[1].end()) return;
  CString broker = ex.BrokerId;
  broker.Trim();
  OTRCopyField(it->second.FutureBroker, broker);
  it->second.CheckCode = ex.ChkCode;
}

void CKorvixOTRAutoNotifyAM::StartCheckAutoNotifyAccountProcedure() {
  m_walkKindIndex = 0;
  m_walkAccountIndex = 0;
  m_walkResults = 0;
  CheckNext();
}

void CKorvixOTRAutoNotifyAM::CheckNext() {
  static const char kWalkKinds[] = "SF";
  while (m_walkKindIndex == 0) {
    if (m_walkAccountIndex < GetNumberOfRecords('S')) break;
    m_walkKindIndex = 1;
    m_walkAccountIndex = 0;
  }
  if (m_walkKindIndex > 1) return;
  const char kind = kWalkKinds[m_walkKindIndex];
  if (m_walkAccountIndex < GetNumberOfRecords(kind)) {
    const CString account = GetAccountID(kind, m_walkAccountIndex);
    m_walkKind = kind;
    m_walkAccount = account;
    m_walkPassword = GetAccountPasswd(kind, account);
    m_walkBroker = GetFutureBroker(account);
    ++m_walkAccountIndex;
    KorvixOTR::ConfirmAutoNotifyAccount(kind, account, m_walkPassword, m_walkBroker);
    return;
  }
  if (m_walkKindIndex == 1 && m_walkAccountIndex >= GetNumberOfRecords('F') && m_walkResults > 0) {
    KorvixOTRUtiTools::showMessageInMainForm(CString(), 0);
    m_walkKindIndex = 2;  // the walk is over
  }
}


template <class Report>
void CKorvixOTRAutoNotifyAM::MarkLatestReport(int dataKind, char accountKind) {
  Report report;
  KorvixOTR::GetData(dataKind, &report);
  SetAccountUNRead(accountKind, report.Account, report.RecKind);
}
void CKorvixOTRAutoNotifyAM::ProcessMessage(tdUPDATE_FLAG notice) {
  if (notice.Type != 1) return;
  switch (notice.Kind) {
    case KorvixOTRProtocol::OTRKindWarnAdded:
    case KorvixOTRProtocol::OTRKindSubBrokerWarnAdded: {
      if (!m_walkAccount.IsEmpty() && m_walkKind) {
        const bool ok = notice.Status == 0;
        SetAccountPass(m_walkKind, m_walkAccount, ok);
        KorvixOTRUtiTools::showMessageInMainForm(CString("帳號:") + m_walkAccount + (ok ? " 驗證成功" : " 驗證失敗"), 0);
        m_log.WriteLogInLevel(1, ok ? "帳號: %6s (%c) 驗證成功" : "帳號: %6s (%c) 驗證失敗", m_walkAccount.GetString(),
                              m_walkKind);
        ++m_walkResults;
        m_walkAccount.Empty();
        m_walkPassword.Empty();
      }
      CheckNext();
      break;
    }
    case KorvixOTRProtocol::OTRKindFutureCustomerExtMerged:
      if (!notice.Text.IsEmpty()) GetFutuCustEx();
      break;
    case KorvixOTRProtocol::OTRKindStockLiveReport: MarkLatestReport<KorvixOTRProtocol::TStockOT>(2, 'S'); break;
    case KorvixOTRProtocol::OTRKindFutureLiveReport: MarkLatestReport<KorvixOTRProtocol::TFutureOT>(13, 'F'); break;
    case KorvixOTRProtocol::OTRKindSubBrokerLiveReport:
      MarkLatestReport<KorvixOTRProtocol::TSubBrokerageOT>(42, 'B');
      break;
    default:
      break;
  }
}

void CKorvixOTRAutoNotifyAM::ReGetLogLevel() {
  m_log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
}
