#include "CVeskBest5Report.h"

#include <algorithm>
#include <cstring>

#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskCellClick.h"
#include "VeskReportMessages.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/FrameWnd.h"
#include "platform/PaintDC.h"

namespace {

constexpr UINT kBest5Right = DT_RIGHT | DT_VCENTER;
constexpr long kBest5NoValue = static_cast<long>(static_cast<int32_t>(0x80000001));

long Best5LibraryUnit() {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  return holder ? holder->GetUnitWidth() : 0;
}

CVeskPalette* Best5Palette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// The five levels of both sides as the record holds them.
struct SBest5Book {
  long bids[5], asks[5], bidPrices[5], askPrices[5];
  explicit SBest5Book(const VeskDataGroup::CBest5AskBidPriceVolumeData& r)
      : bids{r.BestBidVolume1, r.BestBidVolume2, r.BestBidVolume3, r.BestBidVolume4, r.BestBidVolume5},
        asks{r.BestAskVolume1, r.BestAskVolume2, r.BestAskVolume3, r.BestAskVolume4, r.BestAskVolume5},
        bidPrices{r.BestBidPrice1, r.BestBidPrice2, r.BestBidPrice3, r.BestBidPrice4, r.BestBidPrice5},
        askPrices{r.BestAskPrice1, r.BestAskPrice2, r.BestAskPrice3, r.BestAskPrice4, r.BestAskPrice5} {}
};

double Best5Share(long volume, int total) { return total ? static_cast<double>(volume) / total : 0.0; }

// Edge columns 8 units wide, the others as wide as the record's column of the given index.
void Best5InsertColumns(CListCtrl& list, const char* const* captions, const int* recordColumns, int count) {
  const long u = Best5LibraryUnit();
  for (int c = 0; c < count; ++c) {
    const long width = recordColumns[c] < 0 ? 8 * u : u * VeskDataGroup::CBest5AskBidPriceVolumeData::GetColumnWidth(static_cast<unsigned>(recordColumns[c]));
    list.InsertColumn(c, captions[c], LVCFMT_CENTER, static_cast<int>(width));
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskBest5Base, CVeskAdvListCtrl)
IMPLEMENT_DYNAMIC(CVeskBest5Report, CVeskBest5Base)
IMPLEMENT_DYNAMIC(CVeskBest5ReportEx, CVeskBest5Base)

BEGIN_MESSAGE_MAP(CVeskBest5Base, CVeskAdvListCtrl)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVeskBest5Report, CVeskBest5Base)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMClick)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVeskBest5ReportEx, CVeskBest5Base)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMClick)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnLvnGetdispinfo)
END_MESSAGE_MAP()

// ---- shared ----------------------------------------------------------------------------------

void CVeskBest5Base::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }

void CVeskBest5Base::UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record,
                                                          DWORD) {
  if (!record) return;
  m_prices.reference = record->RefPrice;
  m_prices.ceiling = record->CeilingPrice;
  m_prices.floor = record->FloorPrice;
}

int CVeskBest5Base::Status(long price) const { return m_prices.Status(static_cast<LONG>(price)); }

CString CVeskBest5Base::PriceText(long price, int status) const {
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(price), static_cast<DWORD>(status), static_cast<LONG>(m_dot), static_cast<LONG>(m_divisor), 1);
  if (m_bHideZero) VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

void CVeskBest5Base::SumVolumes(const long* bids, const long* asks) {
  m_totalBid = m_totalAsk = 0;
  for (int i = 0; i < 5; ++i) {
    m_totalBid += static_cast<int>(bids[i]);
    m_totalAsk += static_cast<int>(asks[i]);
  }
  m_total = m_totalBid + m_totalAsk;
}

void CVeskBest5Base::ResetColumnWidth(unsigned width) {
  const int unit = GetCurFontWidth();
  if (unit == 0 || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int available = static_cast<int>(width ? width : static_cast<unsigned>(client.Width())) / unit;
  const int each = unit * (available / m_columns);
  const int rest = available % m_columns;
  SetRedraw(FALSE);
  if (each > 6 * unit) {
    ShowScrollBar(SB_HORZ, FALSE);
    for (int c = 0; c < m_columns; ++c) {
      const bool edge = c == 0 || c == m_columns - 1;
      SetColumnWidth(c, each + (edge ? (rest / 2) * unit : 0));
    }
  } else {
    ShowScrollBar(SB_HORZ, TRUE);
    for (int c = 0; c < m_columns; ++c) SetColumnWidth(c, 6 * unit);
  }
  SetRedraw(TRUE);
}

void CVeskBest5Base::SendPriceClick(BOOL bid, long price) {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  VeskMessage::SBest5PriceClick block{static_cast<int32_t>(m_commodityId), bid ? 1 : 0, static_cast<int32_t>(price),
                                      static_cast<int32_t>(m_dot)};
  VeskMessage::SCellClickData click;
  click.nKind = VeskMessage::SCellClickData::eKindBest5Price;
  click.nValue = reinterpret_cast<intptr_t>(&block);
  frame->SendMessage(WM_VESK_CELL_CLICKED, VeskMessage::SCellClickData::kClickWParam, reinterpret_cast<LPARAM>(&click));
}

// The totals row: a bid/ask bar across the middle columns and the two totals at its ends.
void CVeskBest5Base::DrawTotalsRow(LPDRAWITEMSTRUCT drawItem) {
  CRect client;
  GetClientRect(&client);
  CRect row(drawItem->rcItem);
  row.right = std::max(row.right, client.right);
  if (static_cast<int>(drawItem->itemID) == GetItemCount() - 1) row.bottom = client.bottom;
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  CVeskMemDC memory(*dc, &row);
  memory.FillSolidRect(&row, GetBkColor());
  CFont* oldFont = m_pFont ? memory.SelectObject(m_pFont) : nullptr;
  CRect first, last;
  // Column 0's bounds are the whole row's; its label rectangle is the column itself.
  GetSubItemRect(static_cast<int>(drawItem->itemID), 0, LVIR_LABEL, first);
  GetSubItemRect(static_cast<int>(drawItem->itemID), m_columns - 1, LVIR_LABEL, last);
  CRect bar(first.right, drawItem->rcItem.top - 2, last.left, drawItem->rcItem.bottom);
  CVeskPalette* palette = Best5Palette();
  if (m_totalBid > 0) memory.FillSolidRect(&bar, palette->GetColor(4));
  if (m_totalAsk > 0 && m_total > 0) {
    CRect ask = bar;
    ask.left = bar.left + static_cast<int>(static_cast<int64_t>(bar.Width()) * m_totalBid / m_total);
    memory.FillSolidRect(&ask, palette->GetColor(8));
  }
  memory.SetBkMode(TRANSPARENT);
  memory.SetTextColor(palette->GetColor(176));
  CRect text(bar.left + 2, bar.top + 1, bar.right - 2, bar.bottom);
  CString value;
  value.Format("%d", m_totalBid);
  memory.DrawText(value, &text, DT_SINGLELINE | DT_BOTTOM);
  value.Format("%d", m_totalAsk);
  memory.DrawText(value, &text, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
  if (m_bShowGridLine && m_pGridPen) {
    CPen* oldPen = memory.SelectObject(m_pGridPen);
    memory.MoveTo(row.left, drawItem->rcItem.top);
    memory.LineTo(row.right, drawItem->rcItem.top);
    memory.MoveTo(row.left, drawItem->rcItem.bottom - 1);
    memory.LineTo(row.right, drawItem->rcItem.bottom - 1);
    memory.SelectObject(oldPen);
  }
  if (oldFont) memory.SelectObject(oldFont);
}

// ---- fixed ladder ----------------------------------------------------------------------------

CVeskBest5Report::CVeskBest5Report() : CVeskBest5Base(6) {}

void CVeskBest5Report::Initialize() {
  static const char* const captions[] = {"", "委買量", "委買價", "委賣價", "委賣量", ""};
  static const int recordColumns[] = {-1, 5, 0, 10, 15, -1};
  Best5InsertColumns(*this, captions, recordColumns, 6);
  SetItemCountEx(6, LVSICF_NOINVALIDATEALL);
  ShowCursor(FALSE);
}

void CVeskBest5Report::Clear() {
  for (auto& level : m_levels) level = TBest5ItemInfo{0, 0, 0, 0, 0, 0};
  m_totalBid = m_totalAsk = m_total = 0;
  if (GetSafeHwnd()) RedrawItems(0, 5);
}

void CVeskBest5Report::UpdateBest5AskBidPriceVolumeData(const VeskDataGroup::CBest5AskBidPriceVolumeData* record, DWORD) {
  if (!record) return;
  const SBest5Book book(*record);
  SumVolumes(book.bids, book.asks);
  for (int i = 0; i < 5; ++i)
    m_levels[i] = TBest5ItemInfo{book.askPrices[i], book.asks[i], Best5Share(book.asks[i], m_total),
                                 book.bidPrices[i], book.bids[i], Best5Share(book.bids[i], m_total)};
  if (GetSafeHwnd()) RedrawItems(0, 6);
}

void CVeskBest5Report::ResetFieldWidth(int width) {
  const long m = std::max<long>((width - 20) / 14, 2 * Best5LibraryUnit());
  if (!GetSafeHwnd()) return;
  for (int c = 0; c < 6; ++c) SetColumnWidth(c, static_cast<int>(c == 0 || c == 5 ? m : 3 * m));
}

void CVeskBest5Report::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (row >= 5) return;
  const TBest5ItemInfo& level = m_levels[row];
  CVeskPalette* palette = Best5Palette();
  cell.clrBk = palette->GetLayoutColor(4);
  switch (column) {
    case 0:
    case 5: {
      // The share bars, the bids' to the left, the asks' to the right.
      const bool bid = column == 0;
      cell.nDrawKind = bid ? 4 : 3;
      cell.strText.Format("%f", bid ? level.bidShare : level.askShare);
      cell.clrText = palette->GetColor(bid ? 4 : 8);
      cell.nColorKind = 5;
      break;
    }
    case 1:
    case 4: {
      const bool bid = column == 1;
      cell.nDrawKind = 1;
      VeskUtility::VolumeFormatA(cell.strText, static_cast<LONG>(bid ? level.bidVolume : level.askVolume), 1);
      cell.clrText = palette->GetColor(bid ? 26 : 28);
      cell.clrBk = palette->GetColor(bid ? 27 : 29);
      cell.nColorKind = bid ? 10 : 9;
      break;
    }
    case 2:
    case 3: {
      const long price = column == 2 ? level.bidPrice : level.askPrice;
      const int status = Status(price);
      cell.nDrawKind = 1;
      cell.strText = PriceText(price, status);
      COLORREF text = 0, back = 0;
      VeskTickList::PriceStatusColors(status, text, back);
      cell.clrText = palette->GetColor(text);
      cell.clrBk = palette->GetColor(back);
      cell.nColorKind = VeskTickList::PriceColorKind(status);
      break;
    }
    default:
      return;
  }
  cell.uTextFormat = kBest5Right;
  ChangeFieldLayoutColor(cell);
}

void CVeskBest5Report::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (!drawItem) return;
  if (drawItem->itemID < 5)
    CVeskAdvListCtrl::DrawItem(drawItem);
  else if (drawItem->itemID == 5)
    DrawTotalsRow(drawItem);
}

void CVeskBest5Report::OnNMClick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0 || activate->iItem > 4 || m_commodityId == 0xFFFFFFFFu) return;
  const TBest5ItemInfo& level = m_levels[activate->iItem];
  if (activate->iSubItem == 2) SendPriceClick(TRUE, level.bidPrice);
  if (activate->iSubItem == 3) SendPriceClick(FALSE, level.askPrice);
}

LRESULT CVeskBest5Report::OnLayoutColorChanged(WPARAM wParam, LPARAM lParam) {
  CVeskListCtrl::OnLayoutColorChanged(wParam, lParam);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

LRESULT CVeskBest5Report::OnSetFont(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CVeskListCtrl::OnSetFont(wParam, lParam);
  CRect client;
  GetClientRect(&client);
  ResetFieldWidth(client.Width());
  return result;
}

// ---- price ladder ----------------------------------------------------------------------------

CVeskBest5ReportEx::CVeskBest5ReportEx() : CVeskBest5Base(5) {}

void CVeskBest5ReportEx::Initialize() {
  static const char* const captions[] = {"", "委買量", "委託價", "委賣量", ""};
  static const int recordColumns[] = {-1, 5, 0, 15, -1};
  Best5InsertColumns(*this, captions, recordColumns, 5);
  SetItemCountEx(11, LVSICF_NOINVALIDATEALL);
  ShowCursor(FALSE);
}

void CVeskBest5ReportEx::Clear() {
  for (auto& quote : m_sorted) quote = TBest5ItemInfoEx{0, 0, 0, 0};
  m_totalBid = m_totalAsk = m_total = 0;
  if (GetSafeHwnd()) RedrawItems(0, 10);
}

void CVeskBest5ReportEx::UpdateBest5AskBidPriceVolumeData(const VeskDataGroup::CBest5AskBidPriceVolumeData* record,
                                                          DWORD) {
  if (!record) return;
  const SBest5Book book(*record);
  SumVolumes(book.bids, book.asks);
  for (int level = 0; level < 5; ++level) {
    m_source[4 - level] = TBest5ItemInfoEx{book.askPrices[level], book.asks[level], Best5Share(book.asks[level], m_total), 1};
    m_source[5 + level] = TBest5ItemInfoEx{book.bidPrices[level], book.bids[level], Best5Share(book.bids[level], m_total), 0};
  }
  SortBest5Data();
  if (GetSafeHwnd()) RedrawItems(0, 11);
}

void CVeskBest5ReportEx::SortBest5Data() {
  m_sorted.assign(std::begin(m_source), std::end(m_source));
  std::stable_sort(m_sorted.begin(), m_sorted.end());
  auto isAsk = [&](int row) { return m_sorted[static_cast<size_t>(row)].ask == 1 && m_sorted[static_cast<size_t>(row)].volume != 0; };
  auto isBid = [&](int row) { return m_sorted[static_cast<size_t>(row)].ask == 0 && m_sorted[static_cast<size_t>(row)].volume != 0; };
  if (isAsk(4) && isBid(5)) {
    m_lowestAskRow = 4;
    m_bestBidRow = 5;
    return;
  }
  m_lowestAskRow = m_bestBidRow = -1;
  for (int row = 0; row < 10; ++row) {
    if (isAsk(row)) m_lowestAskRow = row;
    if (isBid(row) && m_bestBidRow < 0) m_bestBidRow = row;
  }
}

void CVeskBest5ReportEx::GetFieldColor(EPriceStatus status, COLORREF& text, COLORREF& background) const {
  CVeskPalette* palette = Best5Palette();
  const int s = static_cast<int>(status);
  if (palette->GetLayoutGroupIndex() == 0) {
    COLORREF textIndex = 0, backIndex = 0;
    VeskTickList::PriceStatusColors(s, textIndex, backIndex);
    text = palette->GetColor(textIndex);
    background = palette->GetColor(backIndex);
    return;
  }
  if (s == 1 || s == 5) {
    text = palette->GetColor(2 * s);
    background = palette->GetColor(2 * s + 1);
    return;
  }
  background = palette->GetLayoutColor(4);
  text = s == 2 ? palette->GetColor(4) : s == 4 ? palette->GetColor(8) : palette->GetLayoutColor(5);
}

CString CVeskBest5ReportEx::GetRowText(int row, int column) const {
  CString text;
  if (row < 0 || row >= static_cast<int>(m_sorted.size())) return text;
  const TBest5ItemInfoEx& quote = m_sorted[static_cast<size_t>(row)];
  const bool ask = quote.ask != 0;
  if (column == 2) {
    text = PriceText(quote.price, Status(quote.price));
  } else if ((ask && column == 3) || (!ask && column == 1)) {
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(quote.volume), 1);
  } else if ((ask && column == 4) || (!ask && column == 0)) {
    text.Format("%f", quote.share);
  }
  return text;
}

void CVeskBest5ReportEx::OnLvnGetdispinfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFO*>(notify);
  if (!info || !(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const CString text = GetRowText(info->item.iItem, info->item.iSubItem);
  const int n = std::min(text.GetLength(), info->item.cchTextMax - 1);
  std::memcpy(info->item.pszText, text.GetString(), static_cast<size_t>(n));
  info->item.pszText[n] = '\0';
}

void CVeskBest5ReportEx::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (item >= m_sorted.size()) return;
  const TBest5ItemInfoEx& quote = m_sorted[item];
  const bool ask = quote.ask != 0;
  CVeskPalette* palette = Best5Palette();
  const bool layout = palette->GetLayoutGroupIndex() != 0;
  const CString text = GetItemText(static_cast<int>(item), static_cast<int>(subItem));
  CRect rect(*cellRect);
  auto drawText = [&](COLORREF color, COLORREF back) {
    rect.left += 1;
    rect.top += 1;
    dc->FillSolidRect(&rect, back);
    rect.left += 2;
    rect.right -= 2;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (dc->GetTextExtent(text).cx <= rect.Width()) format |= DT_RIGHT;
    dc->SetTextColor(color);
    dc->DrawText(text, &rect, format);
  };
  if (subItem == 2) {
    COLORREF color = 0, back = 0;
    GetFieldColor(static_cast<EPriceStatus>(Status(quote.price)), color, back);
    drawText(color, back);
  } else if (subItem == 1 && !ask) {
    drawText(palette->GetColor(26), layout ? palette->GetLayoutColor(4) : palette->GetColor(27));
  } else if (subItem == 3 && ask) {
    drawText(palette->GetColor(28), layout ? palette->GetLayoutColor(4) : palette->GetColor(29));
  } else if ((subItem == 0 && !ask) || (subItem == 4 && ask)) {
    dc->FillSolidRect(&rect, palette->GetLayoutColor(4));
    if (quote.share > 0) {
      CRect bar = rect;
      if (!ask) {
        bar.left = rect.left + static_cast<int>(rect.Width() * (1 - quote.share));
        if (bar.Width() <= 1) bar.left -= 1;
      } else {
        bar.right = rect.left + static_cast<int>(quote.share * rect.Width());
        if (bar.Width() <= 1) bar.right += 1;
      }
      dc->FillSolidRect(&bar, palette->GetColor(ask ? 8 : 4));
    }
  }
}

void CVeskBest5ReportEx::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (!drawItem) return;
  const int row = static_cast<int>(drawItem->itemID);
  if (row < 10) {
    CVeskAdvListCtrl::DrawItem(drawItem);
    if ((row == m_lowestAskRow || row == m_bestBidRow) && (m_lowestAskRow >= 0 || m_bestBidRow >= 0)) DrawBestFrame();
  } else if (row == 10) {
    DrawTotalsRow(drawItem);
  }
}

// One orange frame around the best ask and best bid rows over the middle columns.
void CVeskBest5ReportEx::DrawBestFrame() {
  const int topRow = m_lowestAskRow >= 0 ? m_lowestAskRow : m_bestBidRow;
  const int bottomRow = m_bestBidRow >= 0 ? m_bestBidRow : m_lowestAskRow;
  CRect top, bottom, left, right;
  GetSubItemRect(topRow, 1, LVIR_BOUNDS, left);
  GetSubItemRect(topRow, 3, LVIR_BOUNDS, right);
  GetSubItemRect(bottomRow, 1, LVIR_BOUNDS, bottom);
  CRect frame(left.left, left.top, right.right, bottom.bottom);
  frame.DeflateRect(1, 1);
  CClientDC dc(this);
  dc.Draw3dRect(&frame, RGB(255, 170, 34), RGB(255, 170, 34));
}

void CVeskBest5ReportEx::OnNMClick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0 || activate->iItem > 9 || m_commodityId == 0xFFFFFFFFu) return;
  if (activate->iSubItem != 2 || activate->iItem >= static_cast<int>(m_sorted.size())) return;
  const TBest5ItemInfoEx& quote = m_sorted[static_cast<size_t>(activate->iItem)];
  SendPriceClick(quote.ask ? FALSE : TRUE, quote.price);
}
