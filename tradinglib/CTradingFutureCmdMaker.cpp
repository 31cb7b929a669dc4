#include "CTradingFutureCmdMaker.h"

#include <string>

#include "CGlobalSetting.h"
#include "OrderPriceRule.h"
#include "TradingLogText.h"
#include "platform/CodePage.h"
#include "platform/Time.h"

namespace {

using TradingLog::EFutureTag;

bool FutCmdOneOf(const CString& value, const char* allowed) {
  return value.GetLength() == 1 && std::string(allowed).find(value.str()[0]) != std::string::npos;
}
// Lengths count the bytes the text takes in Big5, as the host counts them.
int FutCmdWidth(const CString& value) { return static_cast<int>(Platform::Big5Width(value.view())); }
bool FutCmdLength(const CString& value, int minimum, int maximum) {
  return FutCmdWidth(value) >= minimum && FutCmdWidth(value) <= maximum;
}
CString FutCmdPrefix(const CString& flag, const CString& key) {
  CString text;
  text.Format("%s|%s|", flag.GetString(), key.GetString());
  return text;
}
const char* FutCmdTag(EFutureTag tag) { return TradingLog::FutureTagName(tag); }

}  // namespace

CTradingFutureCmdMaker::CTradingFutureCmdMaker() = default;

CString CTradingFutureCmdMaker::NewUniqueKey() {
  static int64_t s_lastKeyMs = 0;  // UI thread only, like every builder
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME ft{};
  SystemTimeToFileTime(&now, &ft);
  int64_t ms = static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) / 10000;
  if (ms <= s_lastKeyMs) {
    ms = s_lastKeyMs + 1;
    const uint64_t ticks = static_cast<uint64_t>(ms) * 10000;
    ft.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    FileTimeToSystemTime(&ft, &now);
  }
  s_lastKeyMs = ms;
  CString key;
  key.Format("%04d%02d%02d%02d%02d%02d%03d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
             now.wMilliseconds);
  return key;
}

CString CTradingFutureCmdMaker::MakeXMLRootStart(CString name, CString text) {
  CString piece;
  piece.Format("<%s>%s", name.GetString(), text.GetString());
  return piece;
}

CString CTradingFutureCmdMaker::MakeXMLRootEnd(CString name) {
  CString piece;
  piece.Format("</%s>", name.GetString());
  return piece;
}

CString CTradingFutureCmdMaker::MakeXMLTag(CString name, CString value) {
  std::string escaped;
  escaped.reserve(value.str().size());
  for (char c : value.str()) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  CString piece;
  piece.Format("<%s>%s</%s>", name.GetString(), escaped.c_str(), name.GetString());
  return piece;
}

CString CTradingFutureCmdMaker::MakeXMLTag(CString name, int value) {
  CString piece;
  piece.Format("<%s>%d</%s>", name.GetString(), value, name.GetString());
  return piece;
}

CString CTradingFutureCmdMaker::MakeXMLEnd() { return "#3#3#3END"; }

void CTradingFutureCmdMaker::MakeLoginCmd(TradingType::SFutureLogin& login, CString& text) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  login.nCmdType = TradingType::eFutCmdLogin;
  login.strQueryCode.Empty();
  login.strKey = NewUniqueKey();
  login.strFUNC = "001";
  login.strID = s.GetFutureID();
  login.strPASS = s.GetFuturePass();
  login.nVER = s.GetFutEmpNo();
  text = MakeXMLRootStart("Root", "") + MakeXMLTag("FUNC", login.strFUNC) + MakeXMLTag("ID", login.strID) +
         MakeXMLTag("PASS", login.strPASS) + MakeXMLTag("VER", login.nVER) + MakeXMLRootEnd("Root") + MakeXMLEnd();
}

TradingType::ETradeFieldErr CTradingFutureCmdMaker::MakeOrderCmd(TradingType::SFutureOrder& o, CString& text) {
  using namespace TradingType;
  using namespace TradingLog;
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  o.nCmdType = eFutCmdOrder;
  o.strQueryCode.Empty();
  o.strFlag = "1";
  o.strKey = NewUniqueKey();
  o.strEKEY = "1";
  o.strNLIN = "R";
  if (o.strUSID.IsEmpty()) o.strUSID.Format("%d", s.GetFutEmpNo());
  o.strIPADx = m_strLocalIP;
  const std::string& func = o.strFUNC.str();
  if (func != "01" && func != "02" && func != "03" && func != "04") return eFieldFUNC;
  if (!FutCmdOneOf(o.strOMKT, "FO")) return eFieldOMKT;
  if (o.strMKTT.IsEmpty()) o.strMKTT = "0";
  if (!FutCmdOneOf(o.strCMBF, "12")) return eFieldCMBF;
  if (s.GetOTRFutuMerge() != 1) o.strBHNO = s.GetIBID();
  if (!FutCmdLength(o.strBHNO, 1, 4)) return eFieldBHNO;
  if (!FutCmdLength(o.strACNO, 1, 7)) return eFieldACNO;
  o.strSUBA.Empty();
  if (func == "01")
    o.strODNO.Empty();
  else if (!FutCmdLength(o.strODNO, 1, 8))
    return eFieldODNO;
  if (!FutCmdOneOf(o.strBUYS, "BS")) return eFieldBUYS;
  if (!FutCmdLength(o.strSYMB, 1, 20)) return eFieldSYMB;
  o.strPRCF.Empty();
  if (o.strOTYP.GetLength() == 1 && OrderPriceRule::CarriesPrice(OrderPriceRule::FuturePriceType(o.strOTYP[0])) &&
      o.strOPRC.IsEmpty())
    return eFieldOPRC;
  if (FutCmdWidth(o.strOPRC) > 10) return eFieldOPRC;
  if (!FutCmdLength(o.strOQTY, 1, 8)) return eFieldOQTY;
  if (!FutCmdOneOf(o.strOKND, "012 ")) return eFieldOKND;
  if (!FutCmdOneOf(o.strOTYP, "MLP")) return eFieldOTYP;
  if (!FutCmdOneOf(o.strCOND, "FIR ")) return eFieldCOND;
  if (o.strCMBF.str() == "2") {
    if (!FutCmdOneOf(o.strBUY2, "BS")) return eFieldBUY2;
    if (!FutCmdLength(o.strSYM2, 1, 20)) return eFieldSYM2;
  } else {
    o.strBUY2.Empty();
    o.strSYM2.Empty();
  }
  o.strFILL.Empty();
  o.strEKEYDATA.Empty();
  const std::pair<EFutureTag, const CString*> fields[] = {
      {eTagEKEY, &o.strEKEY}, {eTagCAXX, &o.strCAXX}, {eTagNLIN, &o.strNLIN}, {eTagUSID, &o.strUSID},
      {eTagIPADx, &o.strIPADx}, {eTagFUNC, &o.strFUNC}, {eTagOMKT, &o.strOMKT}, {eTagMKTT, &o.strMKTT},
      {eTagCMBF, &o.strCMBF}, {eTagBHNO, &o.strBHNO}, {eTagACNO, &o.strACNO}, {eTagODNO, &o.strODNO},
      {eTagBUYS, &o.strBUYS}, {eTagSYMB, &o.strSYMB}, {eTagPRCF, &o.strPRCF}, {eTagOPRC, &o.strOPRC},
      {eTagOQTY, &o.strOQTY}, {eTagOKND, &o.strOKND}, {eTagOTYP, &o.strOTYP}, {eTagCOND, &o.strCOND},
      {eTagBUY2, &o.strBUY2}, {eTagSYM2, &o.strSYM2}, {eTagFILL, &o.strFILL}, {eTagEKEYDATA, &o.strEKEYDATA}};
  CString out = FutCmdPrefix(o.strFlag, o.strKey) + MakeXMLRootStart(FutCmdTag(eTagRoot), "") +
                MakeXMLRootStart(FutCmdTag(eTagTask), "O0003");
  for (const auto& [tag, value] : fields) out += MakeXMLTag(FutCmdTag(tag), *value);
  text = out + MakeXMLRootEnd(FutCmdTag(eTagTask)) + MakeXMLRootEnd(FutCmdTag(eTagRoot)) + MakeXMLEnd();
  return eFieldOK;
}

namespace {
// The frame of every query: prefix, root, task with its code, the elements, the closing tags.
CString FutCmdQueryText(CTradingFutureCmdMaker& maker, const CString& flag, const CString& key, const char* code,
                        std::initializer_list<std::pair<const char*, const CString*>> fields) {
  CString out = FutCmdPrefix(flag, key) + maker.MakeXMLRootStart(FutCmdTag(TradingLog::eTagRoot), "") +
                maker.MakeXMLRootStart(FutCmdTag(TradingLog::eTagTask), code);
  for (const auto& [tag, value] : fields) out += maker.MakeXMLTag(tag, *value);
  return out + maker.MakeXMLRootEnd(FutCmdTag(TradingLog::eTagTask)) +
         maker.MakeXMLRootEnd(FutCmdTag(TradingLog::eTagRoot)) + maker.MakeXMLEnd();
}
template <class TQuery>
void FutCmdQueryHead(CTradingFutureCmdMaker& maker, TQuery& q, const char* code) {
  q.nCmdType = TradingType::eFutCmdQuery;
  q.strQueryCode = code;
  q.strFlag = "1";
  q.strKey = maker.NewUniqueKey();
}
TradingType::ETradeFieldErr FutCmdQueryAccount(CString& bhno, const CString& acno) {
  bhno = VeskConfig::CGlobalSetting::Instance().GetIBID();
  if (!FutCmdLength(bhno, 1, 3)) return TradingType::eFieldBHNO;
  if (!FutCmdLength(acno, 1, 8)) return TradingType::eFieldACNO;
  return TradingType::eFieldOK;
}
}  // namespace

TradingType::ETradeFieldErr CTradingFutureCmdMaker::MakeQueryNameCmd(TradingType::SQueryName& q, CString& text) {
  FutCmdQueryHead(*this, q, "DS001");
  if (auto err = FutCmdQueryAccount(q.strBHNO, q.strACNO)) return err;
  text = FutCmdQueryText(*this, q.strFlag, q.strKey, "DS001",
                         {{FutCmdTag(TradingLog::eTagBHNO), &q.strBHNO}, {FutCmdTag(TradingLog::eTagACNO), &q.strACNO}});
  return TradingType::eFieldOK;
}

TradingType::ETradeFieldErr CTradingFutureCmdMaker::MakeQueryCurrencyCmd(TradingType::SQueryCurrency& q,
                                                                         CString& text) {
  using namespace TradingLog;
  FutCmdQueryHead(*this, q, "FA004");
  if (auto err = FutCmdQueryAccount(q.strBHNO, q.strACNO)) return err;
  q.strSUBA.Empty();
  if (!FutCmdLength(q.strCLEAR_DATE, 1, 8)) return TradingType::eFieldCLEAR_DATE;
  text = FutCmdQueryText(*this, q.strFlag, q.strKey, "FA004",
                         {{FutCmdTag(eTagBHNO), &q.strBHNO},
                          {FutCmdTag(eTagACNO), &q.strACNO},
                          {FutCmdTag(eTagSUBA), &q.strSUBA},
                          {FutCmdTag(eTagCLEAR_DATE), &q.strCLEAR_DATE}});
  return TradingType::eFieldOK;
}

TradingType::ETradeFieldErr CTradingFutureCmdMaker::MakeQueryFinancialCmd(TradingType::SQueryFinancial& q,
                                                                          CString& text) {
  using namespace TradingLog;
  FutCmdQueryHead(*this, q, "FA003");
  if (auto err = FutCmdQueryAccount(q.strBHNO, q.strACNO)) return err;
  q.strSUBA.Empty();
  if (!FutCmdLength(q.strTYPE, 1, 1)) return TradingType::eFieldTYPE;
  if (!FutCmdLength(q.strCURRENCY, 1, 3)) return TradingType::eFieldCURRENCY;
  text = FutCmdQueryText(*this, q.strFlag, q.strKey, "FA003",
                         {{FutCmdTag(eTagBHNO), &q.strBHNO},
                          {FutCmdTag(eTagACNO), &q.strACNO},
                          {FutCmdTag(eTagSUBA), &q.strSUBA},
                          {FutCmdTag(eTagTYPE), &q.strTYPE},
                          {FutCmdTag(eTagCURRENCY), &q.strCURRENCY}});
  return TradingType::eFieldOK;
}

TradingType::ETradeFieldErr CTradingFutureCmdMaker::MakeQueryPreOrderCmd(TradingType::SQueryPreOrder& q,
                                                                         CString& text) {
  using namespace TradingLog;
  FutCmdQueryHead(*this, q, "R0005");
  if (FutCmdWidth(q.strFROM) > 10) return TradingType::eFieldFROM;
  if (FutCmdWidth(q.strUSID) > 11) return TradingType::eFieldUSID;
  if (auto err = FutCmdQueryAccount(q.strBHNO, q.strACNO)) return err;
  q.strSUBA.Empty();
  if (FutCmdWidth(q.strPSWD) > 16) return TradingType::eFieldPSWD;
  text = FutCmdQueryText(*this, q.strFlag, q.strKey, "R0005",
                         {{"FROM", &q.strFROM},
                          {FutCmdTag(eTagUSID), &q.strUSID},
                          {FutCmdTag(eTagBHNO), &q.strBHNO},
                          {FutCmdTag(eTagACNO), &q.strACNO},
                          {FutCmdTag(eTagSUBA), &q.strSUBA},
                          {"PSWD", &q.strPSWD}});
  return TradingType::eFieldOK;
}
