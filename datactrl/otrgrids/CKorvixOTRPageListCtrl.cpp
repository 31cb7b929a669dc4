#include "CKorvixOTRPageListCtrl.h"

#include "CVeskCommodity.h"
#include "KorvixOTRGridMessages.h"
#include "VeskDataInterface.h"
#include "platform/PaintDC.h"

namespace {

const SOTRPagingStyle kPagedStyle{true, false, false, false, true};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRPageListCtrl, CKorvixOTRListCtrl)

CKorvixOTRPageListCtrl::CKorvixOTRPageListCtrl() : CKorvixOTRPagedGrid(kPagedStyle) {}

CKorvixOTRPageListCtrl::~CKorvixOTRPageListCtrl() = default;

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
