#include "CKorvixStockNews.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EraseWithColor.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixStockNews, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixStockNews, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_STOCK_NEWS_CONTENT, OnStockNewsContent)
  ON_MESSAGE(WM_KORVIX_F7NEWS_COUNT, OnUpdateTotalIndex)
  ON_MESSAGE(WM_KORVIX_F7NEWS_USER_KEY, OnUserKey)
  ON_MESSAGE(WM_KORVIX_F7NEWS_SELECTED, OnChangeNewsConent)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnNotifySkinScrollBarReDraw)
END_MESSAGE_MAP()

namespace {
constexpr UINT kStockNewsListId = 1;
constexpr UINT kStockNewsContentId = 2;
constexpr UINT kStockNewsBarId = 3;
constexpr int kStockNewsBarWidth = 16;
constexpr int kStockNewsItems = 10;

CKorvixFontHolder* StockNewsFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
}  // namespace

CKorvixStockNews::CKorvixStockNews() { CQuoteDisplayShell::DisplayWindowClass(0); }

CKorvixStockNews::~CKorvixStockNews() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixStockNews::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "CKorvixStockNews", style, rect, parent, id);
}

int CKorvixStockNews::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_list.Create(CRect(0, 0, 0, 0), this, kStockNewsListId);
  InitListCtrl();
  m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kStockNewsBarId);
  m_bar.SetParentCtrl(&m_list);
  m_content.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStockNewsContentId);
  KillTimer(kReadyTimer);
  SetTimer(kReadyTimer, kReadyDelay, nullptr);
  return 0;
}

void CKorvixStockNews::InitListCtrl() {
  m_list.RemoveHeaderDragDropStyle();
  m_list.SetRowHeightPending(3, FALSE);
  SetLayoutColor();
  CKorvixFontHolder* fonts = StockNewsFonts();
  if (fonts && fonts->GetSmallFont())
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts->GetSmallFont()->GetSafeHandle()), TRUE);
  const int unit = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 8;
  m_list.InsertColumn(0, "日期", LVCFMT_CENTER, 9 * unit);
  m_list.InsertColumn(1, "標題", LVCFMT_LEFT, 6 * unit);
  m_list.ShowCursor(FALSE);
  m_list.ShowSelectedBk(TRUE);
  m_list.SetSelectedBkColor(VeskTickList::PaletteColor(244));
}

void CKorvixStockNews::SetLayoutColor() {
  m_list.SetSelectedBkColor(VeskTickList::PaletteColor(244));
  m_list.SetCursorColor(VeskTickList::LayoutColor(7));
  m_list.SetGridLineColor(VeskTickList::PaletteColor(304));
  m_list.SetHeaderGridLineColor(VeskTickList::PaletteColor(304));
  m_list.SetHeaderBkColor(RGB(0, 73, 108));
  m_list.SetHeaderTextColor(VeskTickList::PaletteColor(298));
  m_list.SetBkColor(VeskTickList::LayoutColor(4));
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const bool defaultLayout = !palette || palette->IsDefaultLayout();
  m_list.SetTextColor(defaultLayout ? VeskTickList::PaletteColor(252) : VeskTickList::LayoutColor(234));
}

void CKorvixStockNews::OnTimer(UINT_PTR id) {
  if (id != kReadyTimer) {
    CKorvixControlWnd::OnTimer(id);
    return;
  }
  KillTimer(kReadyTimer);
  m_bReady = TRUE;
  if (m_eMode == eListMode) {
    if (m_uHost != kNoCommodity) RegisterStockNews(m_uHost, kStockNewsItems);
  } else {
    RegisterNewsContent();
  }
  m_uPending = kNoCommodity;
}

void CKorvixStockNews::CheckIsRegisterStockNews() {
  if (!m_bReady) {
    m_uPending = m_uHost;
    return;
  }
  RegisterStockNews(m_uHost, kStockNewsItems);
}

BOOL CKorvixStockNews::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  m_uHost = commodityId;
  UnRegisterStockNews();
  if (m_eMode == eContentMode) ChangeState();
  CheckIsRegisterStockNews();
  m_list.ReDrawHeader(commodityId);
  return TRUE;
}

void CKorvixStockNews::RegisterStockNews(UINT commodityId, int count) {
  if (m_eMode == eListMode) {
    m_uListCommodity = commodityId;
    m_list.RegisterStockNews(commodityId, count);
  } else {
    RegisterNewsContent();
  }
}

void CKorvixStockNews::UnRegisterStockNews() {
  if (m_eMode == eListMode) {
    m_uListCommodity = kNoCommodity;
    m_list.UnRegisterStockNews();
    return;
  }
  // The content is unsubscribed under the key it was subscribed with.
  if (!m_strContentKey.IsEmpty()) VeskDataLib::UnregisterStockNewsContent(GetSafeHwnd(), m_strContentKey);
  m_strContentKey.Empty();
  m_content.ClearNewsContent();
}

void CKorvixStockNews::RegisterNewsContent() {
  OrderType::SStockNews news;
  if (!m_list.GetNewsInfo(news)) return;
  m_strContentKey = CKorvixF7NewsListctrl::GetNewsIndexKeyString(news);
  VeskDataLib::RegisterStockNewsContent(GetSafeHwnd(), m_strContentKey);
}

void CKorvixStockNews::ChangeState() {
  if (m_eMode == eContentMode) {
    UnRegisterStockNews();
    m_eMode = eListMode;
    m_content.MoveWindow(0, 0, 0, 0, TRUE);
    if (m_uHost != m_uListCommodity) CheckIsRegisterStockNews();
    m_list.SetRedraw(FALSE);
    AssingListctrlPos();
    m_list.SetFocus();
    const int clicked = m_list.GetUserClickedNews();
    m_list.SetSelIndexChange(clicked < 0 ? 0 : clicked, 0, 0);
    m_list.SetRedraw(TRUE);
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else {
    m_eMode = eContentMode;
    RegisterNewsContent();
    m_list.MoveWindow(0, 0, 0, 0, TRUE);
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  }
}

void CKorvixStockNews::AssingListctrlPos() {
  CRect client;
  GetClientRect(&client);
  if (m_eMode == eListMode) {
    CRect list(client.left, client.top, client.right - kStockNewsBarWidth, client.bottom);
    m_list.MoveWindow(&list, TRUE);
    const int w = list.Width();
    LockWindowUpdate();
    m_list.SetColumnWidth(0, w / 6 - 5);
    m_list.SetColumnWidth(1, (w / 6) * 5);
    UnlockWindowUpdate();
    m_bar.MoveWindow(client.right - kStockNewsBarWidth, client.top, kStockNewsBarWidth, client.Height(), TRUE);
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  } else {
    CRect content(client.left, client.top, client.right, client.bottom - 5);
    m_content.MoveWindow(&content, TRUE);
    m_bar.MoveWindow(0, 0, 0, 0, TRUE);
  }
}

void CKorvixStockNews::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (!m_list.GetSafeHwnd()) return;
  AssingListctrlPos();
  if (m_eMode == eListMode) RedrawBar();
}

void CKorvixStockNews::RedrawBar() {
  if (m_bar.GetSafeHwnd()) m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixStockNews::OnPaint() {
  CPaintDC dc(this);
  if (m_eMode == eListMode) RedrawBar();
}

BOOL CKorvixStockNews::OnEraseBkgnd(CDC* dc) { return EraseWithColor(*this, dc, VeskTickList::PaletteColor(304)); }

void CKorvixStockNews::OnDestroy() {
  KillTimer(kReadyTimer);
  UnRegisterStockNews();
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixStockNews::PaserEscKey() {
  if (m_eMode != eContentMode) return FALSE;
  ChangeState();
  return TRUE;
}

void CKorvixStockNews::PaserUserKey(UINT key) {
  const bool list = m_eMode == eListMode;
  switch (key) {
    case 5:
      if (list) m_list.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
      else m_content.ChangeEditPage(1);
      break;
    case 6:
      if (list) m_list.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
      else m_content.ChangeEditPage(0);
      break;
    case 9:
      ChangeState();
      break;
    case 11:
    case 13: {
      const CString before = m_strContentKey;
      const int moved = m_list.MoveItem(key == 11 ? 1 : 0);
      if (!list && moved) {
        if (!before.IsEmpty()) VeskDataLib::UnregisterStockNewsContent(GetSafeHwnd(), before);
        m_strContentKey.Empty();
        RegisterNewsContent();
      }
      break;
    }
    default:
      break;
  }
}

BOOL CKorvixStockNews::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEWHEEL) {
    if (m_eMode == eListMode && m_bar.GetSafeHwnd()) m_bar.SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(message);
}

void CKorvixStockNews::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixControlWnd::OnVScroll(code, position, bar);
  m_list.FollowBarScroll(code, position);
  RedrawBar();
}

LRESULT CKorvixStockNews::OnStockNewsContent(WPARAM wParam, LPARAM lParam) {
  const char* key = reinterpret_cast<const char*>(wParam);
  if (!key || m_strContentKey.IsEmpty() || m_strContentKey != key) return 0;
  const auto* record = reinterpret_cast<const PSC::SStockNewsContent*>(lParam);
  if (!record) return 0;
  const PSC::SStockNewsContent copy = *record;
  CString text;
  text.Format(" %s (%s) - %s\n", copy.strDate.GetString(), copy.strSerial.GetString(), copy.strContent.GetString());
  OrderType::SStockNews news;
  if (m_list.GetNewsInfo(news) && CKorvixF7NewsListctrl::GetNewsIndexKeyString(news) == m_strContentKey) {
    int count = 0, selected = 0;
    m_list.GetFocusIndexAndCount(count, selected);
    m_content.SetDetailString(text, news, count, selected);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return 1;
}

LRESULT CKorvixStockNews::OnUpdateTotalIndex(WPARAM wParam, LPARAM lParam) {
  m_content.SetTotalCountAndIndex(static_cast<int>(wParam), static_cast<int>(lParam));
  return 1;
}

LRESULT CKorvixStockNews::OnUserKey(WPARAM wParam, LPARAM) {
  PaserUserKey(static_cast<UINT>(wParam));
  return 1;
}

LRESULT CKorvixStockNews::OnChangeNewsConent(WPARAM wParam, LPARAM) {
  if (wParam == 0) return 0;
  if (m_eMode == eListMode) ChangeState();
  return 1;
}

LRESULT CKorvixStockNews::OnNotifySkinScrollBarReDraw(WPARAM, LPARAM) {
  RedrawBar();
  return 1;
}
