// Who is logged in: broker, login identifier and password, customer, group account and the
// quote-service account. Process-wide, in memory only (never written anywhere). Written on the
// UI thread during login; read afterwards from any thread.
#pragma once

#include "platform/CString.h"

namespace VeskConfig {

struct SAuthorityInfo {
  CString strBrokerID;
  CString strLoginID;
  CString strPassword;
  CString strCustomerID;
  CString strCalvenorID;
  CString strCalvenorPassword;
  CString strCustomerName;
  CString strGroupAccountID;
};

BOOL IsLoginCompleted();
const SAuthorityInfo* GetAuthorityInfo();
// Copies broker, login identifier, password, quote-service account and customer name; the
// customer identifier and group account keep their values.
BOOL SetAuthorityInfo(const SAuthorityInfo* info);

const char* GetLoginBrokerID();
const char* GetLoginID();
const char* GetLoginPassword();
const char* GetLoginCustomerID();
const char* GetLoginCalvenorID();
const char* GetLoginCalvenorPassword();
const char* GetLoginCustomerName();
const char* GetLoginGroupAccountID();

BOOL SetLoginInfo(const char* brokerId, const char* loginId, const char* password);
BOOL SetLoginCalvenorInfo(const char* id, const char* password);
BOOL SetLoginCustomerID(const char* id);
BOOL SetLoginCustomerName(const char* name);
BOOL SetLoginGroupAccountID(const char* id);

}  // namespace VeskConfig
