#include "OTREntryState.h"

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "KorvixOTRUtiTools.h"

void COTREntryState::Ask(int kind, const CString& account, const CString& password) {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(kind, account, password, KorvixOTRProtocol::OTRPanelNone);
}

bool COTREntryState::IsAutoNotifyAccount(char kind, const CString& account) {
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  return am && am->isAutoNotifyAccount(kind, account);
}

bool COTREntryState::IsAutoNotifyOf(char kind, const CString& account) {
  CString trimmed = account;
  trimmed.Trim();
  return IsAutoNotifyAccount(kind, trimmed);
}

bool COTREntryState::RefusedAccountLength(int market, const CString& text) {
  CString refusal;
  if (KorvixOTRUtiTools::CheckAccountLenth(static_cast<EMarketType>(market), text, 6, refusal)) return false;
  m_strStatusMsg = refusal;
  return true;
}
