#include "CKorvixFixedRateList.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "FixedLayoutList.h"
#include "ListWholeRows.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

IMPLEMENT_DYNAMIC(CKorvixFixedRateList, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixFixedRateList, CVeskListCtrl)
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnLvnGetdispinfo)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_NOTIFY(HDN_BEGINTRACKA, 0, OnHdnTrack)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, OnHdnTrack)
  ON_NOTIFY(HDN_ENDTRACKA, 0, OnHdnTrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnHdnTrack)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
END_MESSAGE_MAP()

void CKorvixFixedRateList::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw && ListRowStandsWhole(*this, *draw)) CVeskListCtrl::DrawItem(draw);
}

void CKorvixFixedRateList::ResetColumnWidth() {
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  const int unit = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 8;
  for (int i = 0; i < WeightedColumnCount(); ++i)
    SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), unit * ColumnWeight(i));
}

void CKorvixFixedRateList::ApplyFixedLayout() {
  SetLockedColWidth(TRUE);
  ShowGridLine(FALSE);
  ShowCursor(FALSE);
  SetFixedColumnWidth(0);
  ResetColumnWidth();
  RemoveHeaderDragDropStyle();
  ModifyStyle(WS_BORDER, 0);
  ModifyStyleEx(0, WS_EX_CLIENTEDGE);
}

CHeaderCtrl* CKorvixFixedRateList::SplitColumnWidths(const CRect& client) {
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  if (columns <= 0) return nullptr;
  std::vector<int> weights;
  for (int i = 0; i < columns; ++i) weights.push_back(ColumnWeight(i));
  const std::vector<int> widths = FixedLayoutList::SplitWidths(client.Width(), weights);
  if (widths.empty()) return nullptr;
  for (int i = 0; i < columns; ++i)
    if (GetColumnWidth(i) != widths[static_cast<size_t>(i)]) SetColumnWidth(i, widths[static_cast<size_t>(i)]);
  return header;
}

void CKorvixFixedRateList::OnLvnGetdispinfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(notify);
  if (!info || !(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const CString text = GetCellText(info->item.iItem, info->item.iSubItem);
  const int length = std::min(text.GetLength(), info->item.cchTextMax - 1);
  std::memcpy(info->item.pszText, text.GetString(), static_cast<size_t>(length));
  info->item.pszText[length] = '\0';
}

void CKorvixFixedRateList::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  SetRedraw(FALSE);
  ReSizeFieldWidthAndFont();
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixFixedRateList::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

LRESULT CKorvixFixedRateList::OnVeskSetFont(WPARAM wParam, LPARAM) {
  SendMessage(WM_SETFONT, wParam, TRUE);
  SetFixedColumnWidth(0);
  ResetColumnWidth();
  SetFixedColumnWidth(1);
  UpdateWindow();
  return 1;
}

void CKorvixFixedRateList::OnHdnTrack(NMHDR*, LRESULT* result) { *result = 1; }
void CKorvixFixedRateList::OnHdnItemchanging(NMHDR*, LRESULT* result) { *result = 0; }
