#include "LoginInfo.h"

namespace VeskConfig {
namespace {
SAuthorityInfo& Record() {
  static SAuthorityInfo record;
  return record;
}
}  // namespace

BOOL IsLoginCompleted() { return Record().strLoginID.IsEmpty() ? FALSE : TRUE; }
const SAuthorityInfo* GetAuthorityInfo() { return &Record(); }

BOOL SetAuthorityInfo(const SAuthorityInfo* info) {
  if (!info) return FALSE;
  SAuthorityInfo& r = Record();
  r.strBrokerID = info->strBrokerID;
  r.strLoginID = info->strLoginID;
  r.strPassword = info->strPassword;
  r.strCalvenorID = info->strCalvenorID;
  r.strCalvenorPassword = info->strCalvenorPassword;
  r.strCustomerName = info->strCustomerName;
  return TRUE;
}

const char* GetLoginBrokerID() { return Record().strBrokerID; }
const char* GetLoginID() { return Record().strLoginID; }
const char* GetLoginPassword() { return Record().strPassword; }
const char* GetLoginCustomerID() { return Record().strCustomerID; }
const char* GetLoginCalvenorID() { return Record().strCalvenorID; }
const char* GetLoginCalvenorPassword() { return Record().strCalvenorPassword; }
const char* GetLoginCustomerName() { return Record().strCustomerName; }
const char* GetLoginGroupAccountID() { return Record().strGroupAccountID; }

BOOL SetLoginInfo(const char* brokerId, const char* loginId, const char* password) {
  if (!brokerId || !loginId || !password) return FALSE;
  SAuthorityInfo& r = Record();
  r.strBrokerID = brokerId;
  r.strLoginID = loginId;
  r.strPassword = password;
  return TRUE;
}

BOOL SetLoginCalvenorInfo(const char* id, const char* password) {
  if (!id || !password) return FALSE;
  Record().strCalvenorID = id;
  Record().strCalvenorPassword = password;
  return TRUE;
}

BOOL SetLoginCustomerID(const char* id) {
  if (!id) return FALSE;
  Record().strCustomerID = id;
  return TRUE;
}

BOOL SetLoginCustomerName(const char* name) {
  if (!name) return FALSE;
  Record().strCustomerName = name;
  return TRUE;
}

BOOL SetLoginGroupAccountID(const char* id) {
  if (!id) return FALSE;
  Record().strGroupAccountID = id;
  return TRUE;
}

}  // namespace VeskConfig
