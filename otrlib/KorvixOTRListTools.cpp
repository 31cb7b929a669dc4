#include "KorvixOTRListTools.h"

#include "KorvixOTRUtiTools.h"

namespace KorvixOTRLists {

bool CurrencyPasses(const CString& filter, const CString& currency, bool emptyIsTaiwan) {
  if (filter.IsEmpty()) return true;
  if (emptyIsTaiwan && currency.IsEmpty() && filter == "台") return true;
  return currency == filter;
}

int PositionDelta(char positionSide, char legSide, int qty) {
  if (positionSide == 'B') return legSide == 'B' ? qty : -qty;
  return legSide == 'B' ? -qty : qty;
}

bool OpenedPosition(char legSide, char openClose, int qty, char& side, int& signedQty) {
  if (legSide != 'B' && legSide != 'S') return false;
  if (openClose == '0' || openClose == '2') {
    side = legSide;
    signedQty = qty;
    return true;
  }
  if (openClose == '1') {
    side = legSide == 'B' ? 'S' : 'B';
    signedQty = -qty;
    return true;
  }
  return false;
}

int PageCount(int count, int rows) { return rows > 0 ? (count + rows - 1) / rows : 0; }

int PageFirstRecNo(int count, int rows, int requested, int& page) {
  if (count <= 0 || rows <= 0) {
    page = -1;
    return -1;
  }
  const int pages = PageCount(count, rows);
  if (requested < 0) requested = pages - 1;
  else if (requested >= pages) requested = 0;
  page = requested;
  return page * rows;
}

int PagePrior(int count, int rows, int& page) {
  page = page - 1 < 0 ? PageCount(count, rows) - 1 : page - 1;
  return page;
}

int PageNext(int count, int rows, int& page) {
  page = page + 1 >= PageCount(count, rows) ? 0 : page + 1;
  return page;
}

CString StatusRank(char c) {
  if (c < '1' || c > '6') return "0";
  if (c == '6') return "25";
  CString out;
  out.Format("%d", (c - '0') * 10);
  return out;
}

CString Pad5(const CString& text) { return KorvixOTRUtiTools::FormatDataLen(5, text); }
CString Pad7(const CString& text) { return KorvixOTRUtiTools::FormatDataLen(7, text); }
CString Num8(double value) { return KorvixOTRUtiTools::FormatDataLen(8, value); }

int CompareText(const CString& a, const CString& b) {
  const int c = a.view().compare(b.view());
  return (c > 0) - (c < 0);
}

}  // namespace KorvixOTRLists
