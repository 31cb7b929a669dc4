// links: KorvixOTRLib
// Report payloads from the host: every line parser must read any line (short, long, any bytes)
// without reading past it, and the decoder must take any payload, whatever its code and lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CKorvixOTRDM.h"
#include "KorvixOTRProtocol.h"

using namespace KorvixOTRProtocol;

namespace {

int CountFuzzEvents(int, int, void* user, void*, void*, void*) {
  ++*static_cast<int*>(user);
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString line(std::string(reinterpret_cast<const char*>(data), size));
  TStockOT a;
  ParseStockOT(line, a);
  TFutureOT b;
  ParseFutureOT(line, b);
  TOptionOT c;
  ParseOptionOT(line, c);
  TSubBrokerageOT d;
  ParseSubBrokerageOT(line, d);
  TStockBalance e;
  ParseStockBalance(line, e);
  TSBCust f;
  ParseSBCust(line, f);
  TFutureBalance g;
  ParseFutureBalance(line, g);
  TOptionBalance h;
  ParseOptionBalance(line, h);
  TSubBrokerageBA i;
  ParseSubBrokerageBA(line, i);
  TAcntInfo j;
  ParseAcntInfo(line, j);
  TFutureCustEx k;
  ParseFutureCustEx(line, k);
  T_CBIO l;
  ParseCBIO(line, l);
  T_CPAM m;
  ParseCPAM(line, m);
  T_CPMR n;
  ParseCPMR(line, n);
  TStockSpecialInfo o;
  ParseStockSpecialInfo(line, o);
  TWarnAcntInfo p;
  ParseWarnAcntInfo(line, p);
  TStockCust3 q;
  ParseStockCust3(line, q);
  TStockCust4 r;
  ParseStockCust4(line, r);
  TMAcntInfo s;
  ParseAcntBlock(line, s);

  static int events = 0;
  if (!CKorvixOTRDM::Instance()) {
    CKorvixOTRDM::CreateInstance();
    CKorvixOTRDM::Instance()->SetCommCB(&CountFuzzEvents, &events);
  }
  CKorvixOTRDM::SocketTalkCB(&line, CKorvixOTRDM::Instance());
  return 0;
}
