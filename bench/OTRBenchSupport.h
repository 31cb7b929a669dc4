// The report-host side shared by the account report benchmarks: 5,000 stock order/trade lines by
// the host's columns, the login reply that enables the accounts, and the report client around a
// parent window.
#pragma once

#include <cstdio>
#include <string>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Wnd.h"

namespace OTRBench {

constexpr int kOrders = 5000;

inline void PutAt(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

// One stock order/trade line by the host's columns, after its two-character prefix.
inline std::string StockLine(char kind, int order, int qty) {
  char text[32];
  std::string l;
  PutAt(l, 0, "9A95   123456");
  PutAt(l, 13, "5");
  PutAt(l, 14, std::string(1, kind));
  PutAt(l, 15, "1");
  std::snprintf(text, sizeof text, "A%07d", order);
  PutAt(l, 16, text);
  PutAt(l, 24, order % 2 ? "2330  0B" : "2303  0S");
  std::snprintf(text, sizeof text, "%07d%07d%10.2f", qty, qty, 50.0 + order % 100);
  PutAt(l, 32, text);
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.000", 9 + order / 3600 % 4, order / 60 % 60, order % 60);
  PutAt(l, 88, text);
  PutAt(l, 100, "T01   0");
  std::snprintf(text, sizeof text, "%07d%07d", 1, qty);
  PutAt(l, 107, text);
  PutAt(l, 121, "N          02 00000");
  return l;
}

inline std::string LoginReply() {
  std::string block(82, ' ');  // the account block: stock and futures accounts enabled
  PutAt(block, 0, "1T9A95");
  PutAt(block, 9, "123456");
  PutAt(block, 27, "TF001000123456");
  PutAt(block, 53, "000");
  return "LO0\r\nLO" + block + "\r\n";
}

struct Session {
  CWnd parent;
  Session() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString(LoginReply()));
    parent.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 900, 640, nullptr, nullptr);
  }
  ~Session() {
    parent.DestroyWindow();
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    CVeskUIObjectSingletonPool::Instance().Finalize();
  }
};

}  // namespace OTRBench
