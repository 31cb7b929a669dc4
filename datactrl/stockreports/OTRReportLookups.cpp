#include "OTRReportLookups.h"

#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"
#include "platform/Wnd.h"

CString OTRTrimmed(CString text) {
  text.Trim();
  return text;
}

CVeskPalette* OTRPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

COLORREF OTRColor(uint32_t index) { return OTRPalette() ? OTRPalette()->GetColor(index) : 0; }

COLORREF OTRLayoutColor(uint32_t index) { return OTRPalette() ? OTRPalette()->GetLayoutColor(index) : 0; }

uint32_t OTRCommodityId(const CString& symbol) {
  return VeskDataLib::QueryCommodityIDBySymbol(OTRTrimmed(symbol).GetString());
}

KorvixOTRProtocol::TMAcntInfo OTRMasterRecord() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm ? dm->getMAcntInfo() : KorvixOTRProtocol::TMAcntInfo();
}

void OTRNotifyParent(HWND window, UINT message, WPARAM wParam) {
  HWND parent = window ? ::GetParent(window) : nullptr;
  if (parent) ::SendMessage(parent, message, wParam, 0);
}
