#include "CKorvixNewsStock.h"

#include "CKorvixDrawButton.h"
#include "CLineFont.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "NewsGroups.h"
#include "NewsListLook.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/CodePage.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

namespace {
// The switch caption ends this far before the title bar's right end.
constexpr int kCaptionRightMargin = 2;
}  // namespace

IMPLEMENT_DYNCREATE(CKorvixNewsStock, NewsListHolder)

BEGIN_MESSAGE_MAP(CKorvixNewsStock, NewsListHolder)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_VESK_STOCK_NEWS, OnStockNews)
  ON_MESSAGE(WM_KORVIX_NEWS_ROW_PICKED, OnRowPicked)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnButtonClick)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
END_MESSAGE_MAP()

CKorvixNewsStock::CKorvixNewsStock() : NewsListHolder(m_list) {}

BOOL CKorvixNewsStock::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateNewsWindow("KorvixNewsStock", style, rect, parent, id);
}

int CKorvixNewsStock::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  NewsListLook::CreateChildren(this, m_list, m_pSearch, m_pLabel, m_pSwitch);
  m_pLineFont = new CLineFont(this, true, true);
  NewsListLook::PrepareList(m_list);
  NewsListLook::StyleChildren(m_list, m_pSearch, m_pLabel, m_pSwitch);
  m_pSwitch->SetIsChoiced(m_nShowDetail);
  SkinScrollBars(&m_list);
  return 0;
}

void CKorvixNewsStock::OnDestroy() {
  ReleaseScrollSkin();
  if (m_nCommodity != 0xFFFFFFFFu) VeskDataLib::UnregisterStockNews(GetSafeHwnd(), static_cast<int>(m_nCommodity));
  m_nCommodity = 0xFFFFFFFFu;
  CKorvixControlWnd::OnDestroy();
}

CString CKorvixNewsStock::CutToBig5Bytes(const CString& text, size_t bytes) {
  const std::string_view all(static_cast<const char*>(text), static_cast<size_t>(text.GetLength()));
  size_t used = 0, end = 0;
  while (end < all.size()) {
    // One UTF-8 character: its lead byte and the continuation bytes after it.
    size_t next = end + 1;
    while (next < all.size() && (static_cast<unsigned char>(all[next]) & 0xC0) == 0x80) ++next;
    const size_t width = Platform::Big5Width(all.substr(end, next - end));
    if (used + width > bytes) break;
    used += width;
    end = next;
  }
  return CString(all.substr(0, end).data(), static_cast<int>(end));
}

void CKorvixNewsStock::SetTitleName(const CString& prefix, const CString& name) {
  m_strTitle.Format("%s%s", static_cast<const char*>(CutToBig5Bytes(prefix, kTitlePrefixBytes)),
                    static_cast<const char*>(name));
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixNewsStock::SetStockSymbol(UINT commodityId, int row) {
  m_list.SetKorvixNews({});
  m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  NotifyParent(WM_KORVIX_STOCK_NEWS_COUNT, 0, 0);
  if (m_nCommodity != 0xFFFFFFFFu) VeskDataLib::UnregisterStockNews(GetSafeHwnd(), static_cast<int>(m_nCommodity));
  m_nFocusRow = row;
  VeskDataLib::RegisterStockNews(GetSafeHwnd(), static_cast<int>(commodityId), -1);
  m_nCommodity = commodityId;
}

void CKorvixNewsStock::ChangeNewsIndex(int row) {
  m_nFocusRow = row;
  m_list.SetSelIndexChange(row, 0);
}

void CKorvixNewsStock::SetIsShowDetail(int on) {
  m_nShowDetail = on;
  if (m_pSwitch) m_pSwitch->SetIsChoiced(on);
}

LRESULT CKorvixNewsStock::OnStockNews(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(wParam) != m_nCommodity || !lParam) return 0;
  m_received = *reinterpret_cast<const std::deque<OrderType::SStockNews>*>(lParam);
  // Every received item is listed, also under a keyword: the keyword filters again at its next change.
  m_list.SetKorvixNews(m_received);
  const int count = static_cast<int>(m_received.size());
  m_list.SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
  if (m_nFocusRow == -1) m_nFocusRow = 0;
  NotifyParent(WM_KORVIX_STOCK_NEWS_COUNT, static_cast<WPARAM>(count), m_nFocusRow);
  m_list.SetSelIndexChange(m_nFocusRow, 0);
  return 1;
}

void CKorvixNewsStock::ShowItems(const std::deque<OrderType::SStockNews>& items) {
  m_list.SetKorvixNews(items);
  const int count = static_cast<int>(items.size());
  m_list.SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
  m_nFocusRow = count > 0 ? 0 : -1;
  NotifyParent(WM_KORVIX_STOCK_NEWS_COUNT, static_cast<WPARAM>(count), m_nFocusRow);
  m_list.SetSelIndexChange(m_nFocusRow, 0);
}

void CKorvixNewsStock::OnSearchChange() {
  m_pSearch->Invalidate(TRUE);
  CString text;
  m_pSearch->GetWindowText(text);
  m_bKeyword = text.IsEmpty() ? 0 : 1;
  m_strKeyword = m_bKeyword ? text : CString();
  m_list.SetKorvixNews({});
  m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  NotifyParent(WM_KORVIX_STOCK_NEWS_COUNT, 0, 0);
  Invalidate(FALSE);
  if (!m_bKeyword) {
    ShowItems(m_received);
    return;
  }
  std::deque<OrderType::SStockNews> matching;
  for (const OrderType::SStockNews& item : m_received)
    if (KorvixNews::KeywordMatches(m_strKeyword, item.strTitle)) matching.push_back(item);
  ShowItems(matching);
}

BOOL CKorvixNewsStock::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == LOWORD(kSearchId)) {
    OnSearchChange();
    return TRUE;
  }
  return CKorvixControlWnd::OnCommand(wParam, lParam);
}

LRESULT CKorvixNewsStock::OnRowPicked(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(lParam);
  m_strDate = m_list.GetNewsDate();
  m_strSerial = m_list.GetNewsConnet();
  m_strPickedTitle = m_list.GetNewsTitle();
  m_strTime = m_list.GetNewsTime();
  m_nSource = m_list.GetNewsMarketType();
  m_nPickedRow = row;
  m_nTotal = m_list.GetItemCount();
  if (m_nTotal > 0) NotifyParent(WM_KORVIX_STOCK_NEWS_COUNT, static_cast<WPARAM>(m_nTotal), row);
  NotifyParent(WM_KORVIX_STOCK_NEWS_PICKED, LOWORD(wParam), row);
  return 1;
}

LRESULT CKorvixNewsStock::OnButtonClick(WPARAM wParam, LPARAM) {
  if (static_cast<UINT>(wParam) != kSwitchId) return 1;
  SetIsShowDetail(m_nShowDetail ? 0 : 1);
  CRect rect;
  m_pSwitch->GetBtnPos(rect);
  InvalidateRect(&rect, TRUE);
  NotifyParent(WM_KORVIX_STOCK_NEWS_DETAIL_SWITCH, static_cast<WPARAM>(m_nShowDetail), 0);
  if (m_list.GetItemCount() > 0) m_list.EnsureVisible(0, FALSE);
  return 1;
}

LRESULT CKorvixNewsStock::OnColorChanged(WPARAM, LPARAM) {
  NewsListLook::StyleChildren(m_list, m_pSearch, m_pLabel, m_pSwitch);
  Invalidate(FALSE);
  return 0;
}

void CKorvixNewsStock::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  const int bar = NewsListLook::kTitleBarHeight;
  if (m_pLabel) m_pLabel->MoveWindow(0, 0, 120, bar);
  if (m_pSearch) m_pSearch->MoveWindow(120, 2, 80, 26);
  if (m_pSwitch) m_pSwitch->MoveBtnPos(CRect(client.right - 150, 5, client.right - 130, 25));
  const int width = client.Width();
  ListFrame()->MoveWindow(0, bar, width, client.Height() > bar ? client.Height() - bar : 0);
  const int u = width / 13;
  const int widths[5] = {2 * u, u, u, u, 8 * u};
  m_list.SetRedraw(FALSE);
  for (int c = 0; c < 5; ++c) m_list.SetColumnWidth(c, static_cast<int16_t>(widths[c]));
  m_list.SetRedraw(TRUE);
  m_list.Invalidate();
  m_list.UpdateWindow();
  Invalidate(FALSE);
}

void CKorvixNewsStock::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  NewsListLook::PaintTitleBar(dc, client, m_strTitle, m_pLineFont ? m_pLineFont->GetLevelFont(25) : nullptr);
  CRect switchRect;
  if (m_pSwitch) m_pSwitch->GetBtnPos(switchRect);
  // No settings button here: the caption has the title bar's end, which its six characters need
  // (the 63 pixels up to the button's place hold four).
  NewsListLook::PaintSwitchCaption(dc, client, switchRect, kCaptionRightMargin);
  if (m_pSwitch) m_pSwitch->PaintBtn(dc);
}
