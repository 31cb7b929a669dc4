// The report-host side shared by the account report benchmarks: 5,000 stock order/trade lines by
// the host's columns, the login reply that enables the accounts, and the report client around a
// parent window; and the list base the reports are measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskListCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldsClass.h"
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

// A report of kind `Report` in the session's panel, logged on, over kOrders stock orders of `qty`
// shares each from the host; `configure` sets the report up between its creation and the logon.
template <class Report>
struct StockOrdersReport {
  Session session;
  Report report;
  template <class Configure>
  StockOrdersReport(int qty, Configure&& configure) {
    report.Create(CRect(0, 0, 880, 620), &session.parent, 1);
    configure(report);
    report.UserEnter("123456");
    std::string load = "SO0";
    for (int i = 0; i < kOrders; ++i) load += "\r\nSO" + StockLine('O', i, qty);
    KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString(load + "\r\n"));
  }
  ~StockOrdersReport() { report.DestroyWindow(); }
};

// The list base with a plain text per cell, the reports' reference.
class ReferenceList : public CVeskListCtrl {
 public:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%u", row, column);
    cell.strText = text;
  }
};

// The reference run: the list base with `columns` columns `width` wide repainting its page over
// `rows` rows.
inline void ReferenceListPagePaint(benchmark::State& state, int columns, int width, int rows) {
  Session session;
  ReferenceList list;
  list.Create(CRect(0, 0, 880, 620), &session.parent, 2);
  for (int c = 0; c < columns; ++c) list.InsertColumn(c, "col", LVCFMT_RIGHT, width);
  list.SetItemCountEx(rows, 0);
  for (auto _ : state) list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  state.counters["shown"] = static_cast<double>(list.GetCountPerPage());
  list.DestroyWindow();
}

}  // namespace OTRBench
