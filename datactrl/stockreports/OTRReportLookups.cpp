#include "OTRReportLookups.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskPalette.h"
#include "DisplayPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"
#include "platform/Cursor.h"
#include "platform/Wnd.h"

CString OTRTrimmed(CString text) {
  text.Trim();
  return text;
}

CVeskPalette* OTRPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

COLORREF OTRColor(uint32_t index) { return DisplayPaletteColor(index); }

COLORREF OTRLayoutColor(uint32_t index) { return DisplayLayoutColor(index); }

uint32_t OTRCommodityId(const CString& symbol) {
  return VeskDataLib::QueryCommodityIDBySymbol(OTRTrimmed(symbol).GetString());
}

CString OTRAccountLengthRefusal(const CString& text) {
  const int maximum = VeskConfig::CGlobalSetting::Instance().GetOTRIsEnableCheckSum() ? 7 : 6;
  CString refusal;
  if (text.GetLength() > maximum) refusal.Format("帳號不可大於 %d 碼,請重新輸入!", maximum);
  return refusal;
}

bool OTRPushedStockRecord(const CString& account, KorvixOTRProtocol::TStockOT& record) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return false;
  comm->getData(KorvixOTRProtocol::OTRKindStockLiveReport, &record);
  return OTRTrimmed(record.Account) == OTRTrimmed(account);
}

bool OTRPushedSubBrokerageRecord(const CString& account, KorvixOTRProtocol::TSubBrokerageOT& record) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm || account.IsEmpty()) return false;
  comm->getData(KorvixOTRProtocol::OTRKindSubBrokerLiveReport, &record);
  return OTRTrimmed(record.Account) == OTRTrimmed(account);
}

KorvixOTRProtocol::TMAcntInfo OTRMasterRecord() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm ? dm->getMAcntInfo() : KorvixOTRProtocol::TMAcntInfo();
}

void OTRNotifyParent(HWND window, UINT message, WPARAM wParam) {
  HWND parent = window ? ::GetParent(window) : nullptr;
  if (parent) ::SendMessage(parent, message, wParam, 0);
}

void OTRShowCursor() { ShowCursor(TRUE); }

CString OTRChannelText(char channel) {
  switch (channel) {
    case '0': return "現場";
    case '1': return "網路";
    case '2': return "按鍵";
    case '3': return "其他";
    case '4': return "業代";
    case '5': return "B2B";
    case '9': return "QFII";
    default: return CString();
  }
}
