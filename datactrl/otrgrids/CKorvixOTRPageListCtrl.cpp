#include "CKorvixOTRPageListCtrl.h"

#include "CVeskCommodity.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "platform/PaintDC.h"

namespace {

const SOTRPagingStyle kPagedStyle{true, false, false, false, true};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRPageListCtrl, CKorvixOTRListCtrl)

CKorvixOTRPageListCtrl::CKorvixOTRPageListCtrl() : CKorvixOTRPagedGrid(kPagedStyle) {}

BOOL CKorvixOTRPageListCtrl::GetIsColAcceptMouseClickSceond(int column) {
  return column == m_paging.m_nSecondLinkColumn;
}

double CKorvixOTRPageListCtrl::GetStockQTY(int, int, int) { return 0; }

UINT CKorvixOTRPageListCtrl::GetCurrentRowCommodity(int listRow, int column) {
  return VeskDataLib::QueryCommodityIDBySymbol(GetStockSymbol(GetDataRowIndex(listRow, column)).GetString());
}

int CKorvixOTRPageListCtrl::GetIsSymbolREG(CString symbol) {
  symbol.Trim();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
  return commodity && static_cast<int>(commodity->GetType()) == 7 ? 1 : 0;
}

CString CKorvixOTRPageListCtrl::StockSideWord(const CString& symbol, bool oddLot, char creditKind, char side) {
  CString word;
  if (GetIsSymbolREG(symbol)) {
    word = "普";
  } else if (oddLot) {
    word = "零";
  } else {
    switch (creditKind) {
      case '1': case '3': word = "資"; break;
      case '2': case '4': word = "券"; break;
      case '5': case '6': word = "借"; break;
      case '7': word = "資沖"; break;
      case '8': word = "券沖"; break;
      case '9': word = "現沖"; break;
      default: word = "普"; break;
    }
  }
  if (side == 'B') word += "買";
  else if (side == 'S') word += "賣";
  return word;
}

void CKorvixOTRPageListCtrl::SendExtraOrderMsg(const CString& text) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (parent) parent->SendMessage(WM_KORVIX_OTR_EXTRA_TEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CKorvixOTRPageListCtrl::DrawVolOddUnderLine(CDC* dc, const CString& text, const CRect& cell, COLORREF colour) {
  if (!dc) return;
  CPen pen(PS_SOLID, 2, colour);
  CPen* old = dc->SelectObject(&pen);
  const int y = cell.bottom - 3;
  dc->MoveTo(cell.right - dc->GetTextExtent(text).cx - 5, y);
  dc->LineTo(cell.right, y);
  dc->SelectObject(old);
}
