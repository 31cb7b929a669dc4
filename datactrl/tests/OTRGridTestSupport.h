// The account report grids' tests: a stock order report of the tests' own whose rows are the report
// client's stock order list, filled with records, and helpers to read the header back.
#pragma once

#include <stdlib.h>

#include <deque>
#include <string>
#include <vector>

#include "CKorvixOTRListCtrl.h"
#include "CSOList.h"
#include "DataCtrlTestSupport.h"
#include "KorvixOTRProtocol.h"
#include "TestSupport.h"
#include "platform/PaintDC.h"

namespace OTRGridTest {

inline std::string MakeTempDir() {
  std::string pattern = "/tmp/otrgrid-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

inline KorvixOTRProtocol::TStockOT StockOrder(int n, const char* symbol = "2330", int qty = 1000) {
  KorvixOTRProtocol::TStockOT r;
  r.RecKind = 'O';
  r.BrokerId = "9A95";
  r.Account = "123456";
  r.OrderStatus = '1';
  CString no;
  no.Format("A%04d", n);
  r.OrderNo = no;
  r.Symbol = symbol;
  r.BSType = 'B';
  r.UnitKind = '0';  // board lots
  r.Price = 100.5 + n;
  r.Qty = qty;
  CString time;
  time.Format("09%02d%02d", n / 60 % 60, n % 60);
  r.Time = time;
  r.Text72 = time;
  return r;
}

inline CSOList StockOrders(int count, int qty = 1000) {
  std::vector<KorvixOTRProtocol::TStockOT> records;
  for (int i = 0; i < count; ++i) records.push_back(StockOrder(i, "2330", qty));
  CSOList list;
  list.SetCurrencyType(0);  // every currency
  list.fill(records.data(), static_cast<int>(records.size()));
  return list;
}

// The cell text of a stock record under a column key, as a report's cell provider gives it.
inline CString StockCell(const KorvixOTRProtocol::TStockOT& r, const CString& key) {
  CString text;
  if (key == "COL_ORDERID") return r.OrderNo;
  if (key == "COL_SYMBOL") return r.Symbol;
  if (key == "COL_TIME") return r.Time;
  if (key == "COL_DATE") return "1130315";
  if (key == "COL_BANKACCOUNT") return "0012345678";
  if (key == "COL_PRICE") {
    text.Format("%.2f", r.Price);
    return text;
  }
  if (key == "COL_ORDER_QTY") {
    text.Format("%d,%03d", r.Qty / 1000, r.Qty % 1000);
    return text;
  }
  return text;
}

// A host panel that also keeps the grids' row-click notice, the reports' general notice and the
// WM_VSCROLL codes they send.
class PanelWnd : public DataCtrlTest::NoticeHostWnd {
 public:
  std::vector<int> scrollCodes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VSCROLL) scrollCodes.push_back(static_cast<int>(LOWORD(wParam)));
    if (message == 13024 || message == 2137) {
      notices.push_back({message, static_cast<int>(wParam), lParam});
      return 1;
    }
    return NoticeHostWnd::WindowProc(message, wParam, lParam);
  }
};

inline CString HeaderText(CListCtrl& list, int column) {
  return DataCtrlTest::HeaderCaption(*list.GetHeaderCtrl(), column).c_str();
}

// Captions in display order.
inline std::vector<std::string> ShownCaptions(CListCtrl& list) {
  std::vector<std::string> out;
  CHeaderCtrl* header = list.GetHeaderCtrl();
  for (int p = 0; p < header->GetItemCount(); ++p) out.push_back(HeaderText(list, header->OrderToIndex(p)).GetString());
  return out;
}

// Each caption wider than its column in the header's own font, with the two widths.
inline std::vector<std::string> CaptionsWiderThanTheirColumns(CListCtrl& list) {
  std::vector<std::string> out;
  CHeaderCtrl* header = list.GetHeaderCtrl();
  const auto font = reinterpret_cast<HFONT>(header->SendMessage(WM_GETFONT));
  if (!font) return {"the header has no font"};
  CClientDC dc(header);
  CFont* old = dc.SelectObject(CFont::FromHandle(font));
  for (int i = 0; i < header->GetItemCount(); ++i) {
    const CString caption = HeaderText(list, i);
    CRect item;
    header->GetItemRect(i, &item);
    const int width = dc.GetTextExtent(caption).cx;
    if (width > item.Width())
      out.push_back(std::string(caption.GetString()) + " " + std::to_string(width) + ">" + std::to_string(item.Width()));
  }
  dc.SelectObject(old);
  return out;
}

}  // namespace OTRGridTest
