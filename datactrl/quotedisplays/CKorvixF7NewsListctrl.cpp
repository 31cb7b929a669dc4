#include "CKorvixF7NewsListctrl.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskHeaderCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "EraseWithColor.h"
#include "KorvixDataCtrlMessages.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixF7NewsListctrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixF7NewsListctrl, CVeskListCtrl)
  ON_MESSAGE(WM_VESK_STOCK_NEWS, OnKorvixStockNews)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnLvnGetdispinfo)
  ON_WM_NCCALCSIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnToolNeedText)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
// The date column's text; false when the date does not parse.
bool F7NewsDateText(const CString& date, int mode, CString& out) {
  int year = 0, month = 0, day = 0;
  if (!VeskUtility::GetYearMonthDayFormateByString(date, year, month, day)) return false;
  if (mode == CKorvixF7NewsListctrl::eNewsDateWeekday)
    out.Format("%02d / %02d (%s)", month, day, VeskUtility::GetWeekDay(year, month, day).GetString());
  else
    out.Format("%02d / %02d", month, day);
  return true;
}

// Copies as much of `text` as fits with its terminator, never half a character.
void F7NewsCopyText(char* out, int size, const CString& text) {
  if (!out || size <= 0) return;
  int length = std::min(text.GetLength(), size - 1);
  const char* bytes = text.GetString();
  if (length < text.GetLength())
    while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) --length;
  std::copy_n(bytes, length, out);
  out[length] = '\0';
}
}  // namespace

BOOL CKorvixF7NewsListctrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  m_pOwner = parent;
  if (!CVeskListCtrl::Create(rect, parent, id)) return FALSE;
  m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
  m_toolTip.Activate(TRUE);
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    if (fonts->GetSmallFont() && m_toolTip.GetSafeHwnd()) m_toolTip.SetFont(fonts->GetSmallFont());
  m_toolTip.SetMaxTipWidth(500);
  return TRUE;
}

BOOL CKorvixF7NewsListctrl::PreTranslateMessage(MSG* message) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(message);
  return CVeskListCtrl::PreTranslateMessage(message);
}

void CKorvixF7NewsListctrl::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SendMessage(message, wParam, lParam);
}

void CKorvixF7NewsListctrl::RegisterStockNews(UINT commodityId, int count) {
  UnRegisterStockNews();
  GetVeskHeader().ChangeColumnText(1, "新聞");
  if (GetVeskHeader().GetSafeHwnd())
    GetVeskHeader().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (commodityId == 0xFFFFFFFFu) return;
  m_uCommodity = commodityId;
  VeskDataLib::RegisterStockNews(GetSafeHwnd(), static_cast<int>(commodityId), count);
}

void CKorvixF7NewsListctrl::UnRegisterStockNews() {
  m_nSelected = -1;
  m_news.clear();
  if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  if (m_uCommodity != 0xFFFFFFFFu) {
    VeskDataLib::UnregisterStockNews(GetSafeHwnd(), static_cast<int>(m_uCommodity));
    m_uCommodity = 0xFFFFFFFFu;
  }
}

int CKorvixF7NewsListctrl::GetNewsInfo(OrderType::SStockNews& out) const {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_news.size())) return 0;
  out = m_news[static_cast<size_t>(m_nSelected)];
  return 1;
}

int CKorvixF7NewsListctrl::GetNewsInfo(unsigned short, CString& date, CString& contentKey) const {
  date.Empty();
  contentKey.Empty();
  OrderType::SStockNews news;
  if (!GetNewsInfo(news)) return 0;
  date = news.strDate;
  contentKey = news.strSerial;
  return 1;
}

CString CKorvixF7NewsListctrl::GetNewsIndexKeyString(const OrderType::SStockNews& news) {
  CString key;
  key.Format("%d_%s_%s", static_cast<int>(news.nCategory), news.strDate.GetString(), news.strSerial.GetString());
  key.Trim();
  return key;
}

void CKorvixF7NewsListctrl::GetFocusIndexAndCount(int& count, int& selected) const {
  count = static_cast<int>(m_news.size());
  selected = m_nSelected;
}

int CKorvixF7NewsListctrl::GetNewsIsNewest(int which) const {
  if (m_news.empty()) return 0;
  if (which == 0) return m_nSelected == 0;
  if (which == 1) return m_nSelected == static_cast<int>(m_news.size()) - 1;
  return 0;
}

int CKorvixF7NewsListctrl::MoveItem(int direction) {
  if (m_news.empty()) return 0;
  if (direction == 0) {
    if (m_nSelected + 1 >= static_cast<int>(m_news.size())) return 0;
    SetSelIndexChange(m_nSelected + 1, 0, 1);
  } else if (direction == 1) {
    if (m_nSelected - 1 < 0) return 0;
    SetSelIndexChange(m_nSelected - 1, 0, 1);
  } else {
    return 1;
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
  return 1;
}

void CKorvixF7NewsListctrl::SetSelIndexChange(int row, int notice, int remember) {
  m_nSelected = row;
  if (GetSafeHwnd()) {
    SetSelectedItem(row);
    if (row >= 0) EnsureVisible(row, FALSE);
  }
  // The newest row is never remembered: the selection then stays on the newest as news arrive.
  if (m_nSelected == 0) m_strClickedKey.Empty();
  else if (remember && row > 0 && row < static_cast<int>(m_news.size()))
    m_strClickedKey = GetNewsIndexKeyString(m_news[static_cast<size_t>(row)]);
  Notify(WM_KORVIX_F7NEWS_SELECTED, static_cast<WPARAM>(notice), static_cast<LPARAM>(row));
}

int CKorvixF7NewsListctrl::GetUserClickedNews() const {
  if (m_news.empty() || m_strClickedKey.IsEmpty()) return -1;
  for (size_t i = 0; i < m_news.size(); ++i)
    if (GetNewsIndexKeyString(m_news[i]) == m_strClickedKey) return static_cast<int>(i);
  return -1;
}

int CKorvixF7NewsListctrl::GetToolTipString(CString& out) const {
  if (m_nHoverRow < 0 || m_nHoverRow >= static_cast<int>(m_news.size())) return 0;
  const OrderType::SStockNews& news = m_news[static_cast<size_t>(m_nHoverRow)];
  int year = 0, month = 0, day = 0;
  if (VeskUtility::GetYearMonthDayFormateByString(news.strDate, year, month, day))
    out.Format(" %04d/%02d/%02d(%s)\n %s\n%s", year, month, day, VeskUtility::GetWeekDay(year, month, day).GetString(),
               news.strTime.GetString(), news.strTitle.GetString());
  return 1;
}

void CKorvixF7NewsListctrl::ReDrawHeader(UINT commodityId) {
  CString namePart;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodity);
  if (!commodity) commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity) namePart.Format(" [ %s ]  ", commodity->GetName());
  if (m_news.empty())
    m_strHeader.Format("%s 新聞                  ", namePart.GetString());
  else
    m_strHeader.Format("%s 新聞 ( %02d / %02d )", namePart.GetString(), m_nSelected + 1, static_cast<int>(m_news.size()));
  GetVeskHeader().ChangeColumnText(1, m_strHeader);
  if (GetVeskHeader().GetSafeHwnd())
    GetVeskHeader().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixF7NewsListctrl::UpdateScrollBarPos() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  if (top != m_nTopRow)
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  m_nTopRow = top;
}

LRESULT CKorvixF7NewsListctrl::OnKorvixStockNews(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(wParam) != m_uCommodity || m_uCommodity == 0xFFFFFFFFu) return 0;
  const auto* delivered = reinterpret_cast<const std::deque<OrderType::SStockNews>*>(lParam);
  m_news = delivered ? *delivered : std::deque<OrderType::SStockNews>();
  SetItemCountEx(static_cast<int>(m_news.size()), LVSICF_NOINVALIDATEALL);
  const int clicked = GetUserClickedNews();
  if (clicked == -1 || m_nSelected == -1) {
    m_nSelected = 0;
    SetSelectedItem(0);
    if (!m_news.empty()) EnsureVisible(0, FALSE);
    m_strClickedKey.Empty();
    Notify(WM_KORVIX_F7NEWS_SELECTED, 0, 0);
  } else {
    SetSelIndexChange(clicked, 0, 0);
  }
  const int top = GetTopIndex();
  RedrawItems(top, top + GetCountPerPage());
  Notify(WM_KORVIX_F7NEWS_COUNT, static_cast<WPARAM>(m_news.size()), static_cast<LPARAM>(m_nSelected));
  Notify(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  return 1;
}

void CKorvixF7NewsListctrl::OnClickSubItem(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (activate && activate->iItem >= 0 && activate->iSubItem >= 0) SetSelIndexChange(activate->iItem, 1, 1);
}

CString CKorvixF7NewsListctrl::GetCellText(int row, int column) const {
  CString text;
  if (row < 0 || row >= static_cast<int>(m_news.size())) return text;
  const OrderType::SStockNews& news = m_news[static_cast<size_t>(row)];
  if (column == 0 && news.strDate.GetLength() == 8) F7NewsDateText(news.strDate, m_eNewsMode, text);
  if (column == 1) text = news.strTitle;
  return text;
}

void CKorvixF7NewsListctrl::OnLvnGetdispinfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(notify);
  if (!info || !(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const int row = info->item.iItem;
  if (row < 0 || row >= static_cast<int>(m_news.size())) return;
  const int column = info->item.iSubItem;
  if (column == 0 && m_news[static_cast<size_t>(row)].strDate.GetLength() != 8) return;
  if (column != 0 && column != 1) return;
  const CString text = GetCellText(row, column);
  F7NewsCopyText(info->item.pszText, info->item.cchTextMax, text);
}

void CKorvixF7NewsListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  UpdateScrollBarPos();
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  if (static_cast<int>(item) != selected)
    dc->FillSolidRect(cellRect, item % 2 ? VeskTickList::PaletteColor(304) : RGB(30, 30, 30));
  CRect line(cellRect->left, cellRect->bottom - 2, cellRect->right, cellRect->bottom - 1);
  dc->FillSolidRect(&line, VeskTickList::PaletteColor(336));
  if (subItem > 1) return;
  const CString text = GetCellText(static_cast<int>(item), static_cast<int>(subItem));
  const COLORREF old = dc->SetTextColor(VeskTickList::PaletteColor(298));
  dc->SetBkMode(TRANSPARENT);
  CRect rect(*cellRect);
  const UINT format = subItem == 0 ? DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX
                                   : DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS;
  dc->DrawText(text, &rect, format);
  dc->SetTextColor(old);
}

void CKorvixF7NewsListctrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

BOOL CKorvixF7NewsListctrl::OnEraseBkgnd(CDC* dc) { return EraseWithColor(*this, dc, RGB(0, 0, 0)); }

void CKorvixF7NewsListctrl::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem != m_nHoverRow || hit.iSubItem != m_nHoverColumn) {
    m_nHoverRow = hit.iItem;
    m_nHoverColumn = hit.iSubItem;
    if (m_toolTip.GetSafeHwnd()) {
      if (m_toolTip.GetToolCount() > 0) m_toolTip.DelTool(this);
      m_toolTip.Activate(FALSE);
      if (m_nHoverRow != -1) {
        m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK);
        m_toolTip.Activate(TRUE);
      }
    }
  }
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  ::TrackMouseEvent(&track);
  CVeskListCtrl::OnMouseMove(flags, point);
}

BOOL CKorvixF7NewsListctrl::OnToolNeedText(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  CString text;
  if (!GetToolTipString(text) || text.IsEmpty()) return FALSE;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(notify);
  F7NewsCopyText(info->szText, static_cast<int>(sizeof(info->szText)), text);
  info->lpszText = info->szText;
  return TRUE;
}

void CKorvixF7NewsListctrl::OnPaint() {
  if (VeskDataLib::QueryCommodity(m_uCommodity)) ReDrawHeader(m_uCommodity);
  CVeskListCtrl::OnPaint();
}

void CKorvixF7NewsListctrl::FollowBarScroll(UINT code, UINT position) {
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int target = static_cast<int>(position);
    if (info.nPos < target) target += static_cast<int>(info.nPage);
    target = std::min(target, GetItemCount() - 1);
    if (target >= 0) {
      if (code == SB_THUMBTRACK) {
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(target), FALSE);
      } else {
        CRect item;
        GetItemRect(0, &item, LVIR_BOUNDS);
        SendMessage(LVM_SCROLL, 0, static_cast<LPARAM>(item.Height() * (target - GetTopIndex())));
      }
    }
  } else {
    SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
  }
}
