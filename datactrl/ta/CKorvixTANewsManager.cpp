#include "CKorvixTANewsManager.h"

#include <algorithm>

#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "CLineFont.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTANewsListctrl, CKorvixF7NewsListctrl)
IMPLEMENT_DYNAMIC(CKorvixTANewsContent, CKorvixF7NewsContent)
IMPLEMENT_DYNAMIC(CKorvixTANewsManager, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixTANewsManager, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_F7NEWS_COUNT, OnUpdateTotalIndex)
  ON_MESSAGE(WM_KORVIX_F7NEWS_CLOSE, OnCloseNewsWnd)
  ON_MESSAGE(WM_KORVIX_F7NEWS_SELECTED, OnChangeNewsConent)
  ON_MESSAGE(WM_KORVIX_F7NEWS_USER_KEY, OnTransKeyPress)
  ON_MESSAGE(WM_VESK_STOCK_NEWS_CONTENT, OnKorvixStockNewsConent)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnNotifySkinScrollBarReDraw)
END_MESSAGE_MAP()

namespace {

constexpr UINT kTANewsListId = 1;
constexpr UINT kTANewsContentId = 2;
constexpr UINT kTANewsBarId = 3;
constexpr COLORREF kTANewsBand = 0x885B00;
constexpr COLORREF kTANewsEdge = 0x3C3C3C;

CKorvixFontHolder* TANewsFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

const CString& TANewsWindowClass() {
  static const CString name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

}  // namespace

// ---------------------------------------------------------------- the list

void CKorvixTANewsListctrl::RedrawNow() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixTANewsListctrl::SetQueryLineHide() {
  SetEdgeRange(-1, -1);
  SetSelIndexChange(0, 0, 0);
  RedrawNow();
}

int CKorvixTANewsListctrl::GetQueryDateRange(const CString& date, int& first, int& last) const {
  first = last = -1;
  std::deque<OrderType::SStockNews> news;
  GetNewsDQData(news);
  for (int i = 0; i < static_cast<int>(news.size()); ++i) {
    if (news[static_cast<size_t>(i)].strDate != date) continue;
    if (first == -1) first = i;
    last = std::max(last, i);
  }
  return first != -1 || last != -1 ? 1 : 0;
}

void CKorvixTANewsListctrl::MoveToBlock(int first, int last) {
  SetSelIndexChange(first, 0, 0);
  SetEdgeRange(first, last);
  if (GetSafeHwnd()) {
    const int top = GetTopIndex();
    if (top < first && 2 * first - top < GetItemCount()) {
      // Items below the view: the block's first item becomes the top row.
      CRect row;
      GetItemRect(0, &row, LVIR_BOUNDS);
      SendMessage(LVM_SCROLL, 0, static_cast<LPARAM>(row.Height() * (first - GetTopIndex())));
    } else {
      SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(first), FALSE);
    }
  }
  RedrawNow();
}

void CKorvixTANewsListctrl::MoveToQueryDate(const CString& date) {
  int first = -1, last = -1;
  if (GetQueryDateRange(date, first, last)) {
    MoveToBlock(first, last);
    return;
  }
  SetSelIndexChange(0, 0, 0);
  SetEdgeRange(-1, -1);
  RedrawNow();
}

void CKorvixTANewsListctrl::MoveToQueryDateByDQ(const std::deque<CString>& dates) {
  int first = -1, last = -1;
  for (const CString& date : dates) {
    int f = -1, l = -1;
    if (!GetQueryDateRange(date, f, l)) continue;
    if (f != -1 && (first == -1 || f < first)) first = f;
    if (l > last) last = l;
  }
  if (first != -1 && last != -1) {
    MoveToBlock(first, last);
    return;
  }
  SetSelIndexChange(0, 0, 0);
  SetEdgeRange(first, last);
  RedrawNow();
}

void CKorvixTANewsListctrl::DrawItem(LPDRAWITEMSTRUCT item) {
  CKorvixF7NewsListctrl::DrawItem(item);
  const int row = static_cast<int>(item->itemID);
  if (m_nEdgeFirst < 0 || m_nEdgeLast < 0 || row < m_nEdgeFirst || row > m_nEdgeLast) return;
  CRect rect(item->rcItem);
  rect.left += 2;
  rect.right -= 8;
  CClientDC dc(this);
  const COLORREF color = DisplayPaletteColor(320);
  if (row == m_nEdgeFirst) VeskUtility::DrawColorEdge(&dc, rect, color, 1, VeskUtility::EDGE_TOP);
  if (row == m_nEdgeLast) {
    CRect bottom = rect;
    bottom.bottom -= 2;
    VeskUtility::DrawColorEdge(&dc, bottom, color, 1, VeskUtility::EDGE_BOTTOM);
  }
  VeskUtility::DrawColorEdge(&dc, rect, color, 1, VeskUtility::EDGE_LEFT_RIGHT);
}

void CKorvixTANewsListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) {
  UpdateScrollBarPos();
  CKorvixF7NewsListctrl::OnVDrawCell(dc, cellRect, action, item, subItem, data);
}

// ---------------------------------------------------------------- the text view

void CKorvixTANewsContent::PaintTitle(CDC* dc, CRect title) {
  const int half = title.Height() / 2;
  dc->SetBkMode(TRANSPARENT);
  CKorvixFontHolder* fonts = TANewsFonts();
  CFont* old = fonts && fonts->GetSmallFont() ? dc->SelectObject(fonts->GetSmallFont()) : nullptr;
  CRect upper(0, title.top + 2, title.right - 5, title.top + half);
  dc->FillSolidRect(&upper, kTANewsBand);
  dc->SetTextColor(DisplayPaletteColor(306));
  dc->DrawText(m_news.strTitle, &upper, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS);

  CRect lower(0, title.bottom - half, title.right, title.bottom);
  dc->FillSolidRect(&lower, RGB(10, 10, 10));
  if (CFont* level = m_pLineFont ? m_pLineFont->GetLevelFont(18) : nullptr) {
    CFont* before = dc->SelectObject(level);
    if (!old) old = before;
  }
  dc->SetTextColor(DisplayPaletteColor(326));
  if (m_news.strDate.GetLength() == 8) {
    CString line;
    line.Format(" %s/%s/%s   %s", m_news.strDate.Mid(0, 4).GetString(), m_news.strDate.Mid(4, 2).GetString(),
                m_news.strDate.Mid(6, 2).GetString(), m_news.strTime.GetString());
    CRect r = lower;
    dc->DrawText(line, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  CString count;
  count.Format(" ( %02d / %02d )                 ", m_nTotal ? m_nIndex + 1 : 0, m_nTotal);
  CRect r = lower;
  dc->DrawText(count, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) dc->SelectObject(old);

  if (CKorvixDrawButton* back = GetButton(1)) back->MoveBtnPos(CRect());
  for (int id = 2; id <= 4; ++id) {
    CKorvixDrawButton* button = GetButton(id);
    if (!button) continue;
    CRect place = GetCtrlPos(id, title);
    if (id == 4) {
      button->SetBkGradientColor(255, 20, 20, 255, 60, 60);
      button->SetTextHoverColor(DisplayPaletteColor(304));
    } else {
      place.OffsetRect(0, half);
      button->SetBkGradientColor(20, 20, 20, 60, 60, 60);
      button->SetDisable(id == 2 ? m_nIndex == 0 : (m_nIndex + 1 == m_nTotal || m_nTotal == 0));
    }
    button->MoveBtnPos(place);
    CVeskMemDC memory(*dc, &place);
    button->PaintBtn(memory);
  }
}

// ---------------------------------------------------------------- the manager

CKorvixTANewsManager::CKorvixTANewsManager() { TANewsWindowClass(); }

CKorvixTANewsManager::~CKorvixTANewsManager() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pLineFont;
}

BOOL CKorvixTANewsManager::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TANewsWindowClass(), GetRuntimeClass()->m_lpszClassName, style, rect, parent, id);
}

int CKorvixTANewsManager::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_pLineFont = new CLineFont(this, true, true);
  if (!m_list.Create(CRect(), this, kTANewsListId)) return -1;
  if (!m_content.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTANewsContentId)) return -1;
  InitListCtrl();
  if (!m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kTANewsBarId)) return -1;
  m_bar.SetParentCtrl(&m_list);
  return 0;
}

void CKorvixTANewsManager::InitListCtrl() {
  m_list.RemoveHeaderDragDropStyle();
  m_list.SetRowHeightPending(3, FALSE);
  SetLayoutColor();
  CKorvixFontHolder* fonts = TANewsFonts();
  if (fonts && fonts->GetSmallFont())
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts->GetSmallFont()->GetSafeHandle()), TRUE);
  const int unit = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 8;
  m_list.InsertColumn(0, "日期", LVCFMT_CENTER, 9 * unit);
  m_list.InsertColumn(1, "新聞標題", LVCFMT_LEFT, 6 * unit);
  m_list.ShowCursor(FALSE);
  m_list.ShowSelectedBk(TRUE);
  m_list.SetSelectedBkColor(DisplayPaletteColor(244));
  m_list.SetNewsMode(CKorvixF7NewsListctrl::eNewsDateWeekday);
}

void CKorvixTANewsManager::SetLayoutColor() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_list.SetSelectedBkColor(DisplayPaletteColor(244));
  m_list.SetCursorColor(DisplayLayoutColor(7));
  m_list.SetGridLineColor(DisplayPaletteColor(304));
  m_list.SetHeaderGridLineColor(DisplayPaletteColor(304));
  m_list.SetHeaderBkColor(kTANewsBand);
  m_list.SetHeaderTextColor(DisplayPaletteColor(306));
  m_list.SetBkColor(DisplayLayoutColor(4));
  m_list.SetTextColor(palette && palette->IsDefaultLayout() ? DisplayPaletteColor(252) : DisplayLayoutColor(234));
}

CRect CKorvixTANewsManager::GetCtrlPos(int position, CRect client) const {
  const int half = client.Width() / 2;
  const int d = client.left + half - 16;
  switch (position) {
    case 1: return CRect(client.left, client.top, d, client.bottom);
    case 2: return CRect(client.left + half + 2, client.top, client.right, client.bottom);
    case 3: return CRect(d, client.top, client.left + half, client.bottom);
    default: return CRect();
  }
}

void CKorvixTANewsManager::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if ((cx == 0 && cy == 0) || !m_list.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect list = GetCtrlPos(1, client);
  list.OffsetRect(1, 3);
  list.bottom = client.bottom - 1;
  m_list.MoveWindow(&list, TRUE);
  const int width = list.Width();
  m_list.SetRedraw(FALSE);
  m_list.SetColumnWidth(0, (width / 10) * 2);
  m_list.SetColumnWidth(1, (width / 10) * 8);
  m_list.SetRedraw(TRUE);
  m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  m_content.MoveWindow(GetCtrlPos(2, client), TRUE);
  CRect bar = GetCtrlPos(3, client);
  bar.OffsetRect(0, 4);
  bar.bottom = client.bottom - 1;
  m_bar.MoveWindow(&bar, TRUE);
}

void CKorvixTANewsManager::RedrawBar() {
  if (m_bar.GetSafeHwnd()) m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTANewsManager::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, DisplayPaletteColor(177));
  VeskUtility::DrawColorEdge(&dc, client, kTANewsBand, 3, VeskUtility::EDGE_TOP);
  VeskUtility::DrawColorEdge(&dc, client, DisplayPaletteColor(302), 1, VeskUtility::EDGE_TOP);
  VeskUtility::DrawColorEdge(&dc, client, kTANewsEdge, 1, VeskUtility::EDGE_ALL);
  RedrawBar();
  const CRect text = GetCtrlPos(2, client);
  dc.FillSolidRect(CRect(text.left - 2, client.top + 3, text.left - 1, client.bottom), kTANewsEdge);
}

BOOL CKorvixTANewsManager::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_MOUSEWHEEL) {
    if (m_bar.GetSafeHwnd()) m_bar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

void CKorvixTANewsManager::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixControlWnd::OnVScroll(code, position, bar);
  m_list.FollowBarScroll(code, position);
  RedrawBar();
}

BOOL CKorvixTANewsManager::SetCommodityID(UINT commodityId) {
  CKorvixControlWnd::SetCommodityID(commodityId);
  UnRegisterAllInfo();
  m_list.RegisterStockNews(commodityId, -1);
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return TRUE;
}

void CKorvixTANewsManager::ClearContent() {
  if (!m_strShownKey.IsEmpty()) VeskDataLib::UnregisterStockNewsContent(GetSafeHwnd(), m_strShownKey);
  m_strShownKey = "";
  m_content.ClearNewsContent();
  if (m_list.GetSafeHwnd()) m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixTANewsManager::UnRegisterAllInfo() {
  m_list.UnRegisterStockNews();
  ClearContent();
  SetQueryLineHide();
}

void CKorvixTANewsManager::SetQueryLineHide() {
  m_dqQueryDates.clear();
  m_strQueryDate = "";
  m_list.SetQueryLineHide();
}

void CKorvixTANewsManager::MoveToQueryDate(const CString& date) {
  m_strQueryDate = date;
  m_dqQueryDates.clear();
  m_list.MoveToQueryDate(date);
}

void CKorvixTANewsManager::MoveToQueryDateByDQ(const std::deque<CString>& dates) {
  m_dqQueryDates = dates;
  m_strQueryDate = "";
  m_list.MoveToQueryDateByDQ(dates);
}

void CKorvixTANewsManager::PaserUserKey(UINT key) {
  switch (key) {
    case 5: m_content.ChangeEditPage(1); break;
    case 6: m_content.ChangeEditPage(0); break;
    case 11: m_list.MoveItem(1); break;
    case 13: m_list.MoveItem(0); break;
    default: break;
  }
}

void CKorvixTANewsManager::RegisterNewsContent() {
  OrderType::SStockNews news;
  if (!m_list.GetNewsInfo(news)) return;
  const CString key = CKorvixF7NewsListctrl::GetNewsIndexKeyString(news);
  if (key == m_strShownKey) return;
  ClearContent();
  VeskDataLib::RegisterStockNewsContent(GetSafeHwnd(), key);
  m_strShownKey = key;
}

void CKorvixTANewsManager::OnDestroy() {
  KillTimer(kFrameTimer);
  UnRegisterAllInfo();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixTANewsManager::OnTimer(UINT_PTR id) {
  if (id != kFrameTimer) return;
  m_list.SetSelIndexChange(m_list.GetSelItemIndex(), 0, 0);
  if (m_strQueryDate.IsEmpty()) {
    if (!m_dqQueryDates.empty()) m_list.MoveToQueryDateByDQ(m_dqQueryDates);
  } else {
    m_list.MoveToQueryDate(m_strQueryDate);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  KillTimer(kFrameTimer);
}

LRESULT CKorvixTANewsManager::OnUpdateTotalIndex(WPARAM wParam, LPARAM lParam) {
  m_content.SetTotalCountAndIndex(static_cast<int>(wParam), static_cast<int>(lParam));
  SetTimer(kFrameTimer, 1, nullptr);
  return 1;
}

LRESULT CKorvixTANewsManager::OnCloseNewsWnd(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_F7NEWS_CLOSE, wParam, lParam);
  return 1;
}

LRESULT CKorvixTANewsManager::OnChangeNewsConent(WPARAM, LPARAM) {
  RegisterNewsContent();
  return 1;
}

LRESULT CKorvixTANewsManager::OnTransKeyPress(WPARAM wParam, LPARAM) {
  PaserUserKey(static_cast<UINT>(wParam));
  return 1;
}

LRESULT CKorvixTANewsManager::OnKorvixStockNewsConent(WPARAM wParam, LPARAM lParam) {
  const char* key = reinterpret_cast<const char*>(wParam);
  if (!key || m_strShownKey != key) return 0;
  const auto* record = reinterpret_cast<const PSC::SStockNewsContent*>(lParam);
  if (!record) return 0;
  CString text;
  text.Format(" %s (%s) - %s\n", record->strDate.GetString(), record->strSerial.GetString(),
              record->strContent.GetString());
  OrderType::SStockNews news;
  if (m_list.GetNewsInfo(news) && CKorvixF7NewsListctrl::GetNewsIndexKeyString(news) == m_strShownKey) {
    int count = 0, selected = 0;
    m_list.GetFocusIndexAndCount(count, selected);
    m_content.SetDetailString(text, news, count, selected);
  }
  m_content.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return 1;
}

LRESULT CKorvixTANewsManager::OnNotifySkinScrollBarReDraw(WPARAM, LPARAM) {
  RedrawBar();
  return 1;
}
