#include "CKorvixMultiReplyListctrl.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/PaintDC.h"

namespace {

constexpr uint32_t kMultiReplyDefaultResultColor = 324;
// The cells' text, light on the list's dark background (the list sets no text colour of its own).
constexpr uint32_t kMultiReplyTextColor = 298;
// A cell's text keeps this much from each side of its cell.
constexpr int kMultiReplyCellMargin = 3;

COLORREF MultiReplyPaletteColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(255, 255, 255);
}

struct MultiReplyColumnSpec {
  const char* caption;
  int weight;
  UINT align;
};

const MultiReplyColumnSpec kMultiReplyColumns[CKorvixMultiReplyListctrl::eColumnCount] = {
    {"委託書號", 3, DT_CENTER}, {"股票", 4, DT_LEFT}, {"買賣", 2, DT_CENTER},
    {"委託價", 2, DT_RIGHT},    {"刪除量", 2, DT_RIGHT}, {"處理結果", 7, DT_LEFT},
};

}  // namespace

CKorvixMultiReplyListctrl::SOrderInfo::SOrderInfo()
    : cTradeType(' '),
      cBS(' '),
      cOrderKind('0'),
      cPriceType('0'),
      nResultState(0),
      nSocketIndex(0),
      crResult(MultiReplyPaletteColor(kMultiReplyDefaultResultColor)) {}

IMPLEMENT_DYNAMIC(CKorvixMultiReplyListctrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixMultiReplyListctrl, CVeskListCtrl)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CKorvixMultiReplyListctrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  if (!CVeskListCtrl::Create(rect, parent, id)) return FALSE;
  for (int c = 0; c < eColumnCount; ++c) InsertColumn(c, kMultiReplyColumns[c].caption, LVCFMT_CENTER, 40);
  FitReplyColumns();
  SetItemCountEx(static_cast<int>(m_orders.size()), 0);
  return TRUE;
}

void CKorvixMultiReplyListctrl::SetOrderData(const std::deque<SOrderInfo>& orders) {
  m_orders = orders;
  if (!GetSafeHwnd()) return;
  FitReplyColumns();
  SetItemCountEx(static_cast<int>(m_orders.size()), 0);
  Invalidate(FALSE);
}

CKorvixMultiReplyListctrl::SOrderInfo* CKorvixMultiReplyListctrl::GetOrderInfo(int row) {
  if (row < 0 || row >= static_cast<int>(m_orders.size())) return nullptr;
  return &m_orders[static_cast<size_t>(row)];
}

int CKorvixMultiReplyListctrl::SetOrderResult(int row, EResultState state, const CString& code, const CString& text,
                                              COLORREF color) {
  SOrderInfo* order = GetOrderInfo(row);
  if (!order) return 0;
  order->nResultState = state;
  order->strResultCode = code;
  order->strResultMsg = text;
  order->crResult = color;
  if (GetSafeHwnd()) RedrawItems(row, row);
  return 1;
}

CString CKorvixMultiReplyListctrl::GetCellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(m_orders.size())) return CString();
  const SOrderInfo& order = m_orders[static_cast<size_t>(row)];
  CString text;
  switch (column) {
    case eColOrderNo:
      return order.strOrderNo;
    case eColStock:
      text = CString(order.strSymbol).Trim();
      if (!order.strStockName.IsEmpty()) text += " " + CString(order.strStockName).Trim();
      return text;
    case eColSide:
      return order.strBuySellStr;
    case eColPrice:
      return CString(order.strPrice).Trim();
    case eColQty:
      return CString(order.strQty).Trim();
    case eColResult:
      return order.strResultMsg;
    default:
      return CString();
  }
}

void CKorvixMultiReplyListctrl::SetListFont(CFont* font) {
  if (!font || !GetSafeHwnd()) return;
  ReplaceFont(font);
  SetFont(font);
  DoMeasureItem();
  FitReplyColumns();
}

CString CKorvixMultiReplyListctrl::GetExportItemText(int row, int column) { return GetCellText(row, column); }

CString CKorvixMultiReplyListctrl::GetExportHeaderText(int column) {
  return column >= 0 && column < eColumnCount ? CString(kMultiReplyColumns[column].caption) : CString();
}

void CKorvixMultiReplyListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect || item >= m_orders.size() || subItem >= static_cast<UINT>(eColumnCount)) return;
  const SOrderInfo& order = m_orders[item];
  COLORREF color = MultiReplyPaletteColor(kMultiReplyTextColor);
  if (subItem == eColResult) {
    color = order.crResult;
  } else if (subItem == eColSide) {
    // Buy in red and sell in green, as every order list shows them.
    if (order.cBS == 'B') color = RGB(255, 80, 80);
    if (order.cBS == 'S') color = RGB(0, 200, 0);
  }
  CRect text(*cellRect);
  text.DeflateRect(kMultiReplyCellMargin, 0);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(color);
  dc->DrawText(GetCellText(static_cast<int>(item), static_cast<int>(subItem)), &text,
               kMultiReplyColumns[subItem].align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CKorvixMultiReplyListctrl::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  FitReplyColumns();
}

// The columns share the client width by their weights, each but the last at least as wide as its
// caption and its cells in the list's font (a large font's caption is wider than its share); the
// last takes what is left.
void CKorvixMultiReplyListctrl::FitReplyColumns() {
  if (!GetSafeHwnd() || GetColumnCount() != eColumnCount) return;
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0) return;
  int sum = 0;
  for (const MultiReplyColumnSpec& spec : kMultiReplyColumns) sum += spec.weight;
  CClientDC dc(this);
  CFont* old = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
  const auto needed = [&](int column) {
    int widest = dc.GetTextExtent(kMultiReplyColumns[column].caption).cx;
    for (int row = 0; row < static_cast<int>(m_orders.size()); ++row)
      widest = std::max(widest, static_cast<int>(dc.GetTextExtent(GetCellText(row, column)).cx));
    return widest + 2 * kMultiReplyCellMargin;
  };
  int used = 0;
  for (int c = 0; c < eColumnCount; ++c) {
    const int width = c + 1 < eColumnCount ? std::max(client.Width() * kMultiReplyColumns[c].weight / sum, needed(c))
                                           : std::max(0, client.Width() - used);
    SetColumnWidth(c, width);
    used += width;
  }
  if (old) dc.SelectObject(old);
}
