#include "OTREntryState.h"

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"

void COTREntryState::Ask(int kind, const CString& account, const CString& password) {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(kind, account, password, KorvixOTRProtocol::OTRPanelNone);
}

bool COTREntryState::IsAutoNotifyOf(char kind, const CString& account) {
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  CString trimmed = account;
  trimmed.Trim();
  return am && am->isAutoNotifyAccount(kind, trimmed);
}
