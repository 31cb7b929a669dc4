#include "CKorvixTAKLine.h"

#include <deque>

#include "CQuoteDisplayShell.h"
#include "CUserSetting.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "OffScreenPaint.h"
#include "VeskDrawing.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixTAKLine, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixTAKLine, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnPeriodPicked)
END_MESSAGE_MAP()

namespace {

constexpr const char* kTAKLineSection = "F7";
constexpr int kTAKLineScrollId = -1, kTAKLineWindowId = -2, kTAKLinePeriodId = -3, kTAKLineMenuId = -4;
constexpr int kTAKLineScrollHeight = 20;

int TAKLineSetting(const char* key, int fallback) {
  return VeskConfig::CUserSetting::Instance().GetInt(key, fallback, kTAKLineSection);
}

}  // namespace

CKorvixTAKLine::~CKorvixTAKLine() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixTAKLine::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), "KorvixTAKLine", style, rect, parent, id);
}

int CKorvixTAKLine::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_scroll.Create(WS_CHILD | WS_VISIBLE, none, this, static_cast<UINT>(kTAKLineScrollId))) return -1;
  if (!m_ta.Create(WS_CHILD | WS_VISIBLE, none, this, static_cast<UINT>(kTAKLineWindowId))) return -1;
  if (!m_menuBar.Create(WS_CHILD | WS_VISIBLE, none, this, static_cast<UINT>(kTAKLineMenuId))) return -1;
  m_ta.SetCurPeriod(GetF7PeriodSetting());
  m_ta.Initialize(static_cast<OrderType::ETAMode>(1));
  m_ta.SetScrollBartPointer(&m_scroll);
  m_ta.SetTAMenuPointer(&m_menuBar);
  m_menuBar.SetMenuListNotifyWnd(m_ta.GetSafeHwnd());
  m_scroll.SetNotifyWnd(m_ta.GetSafeHwnd());
  m_scroll.SetTAMode(static_cast<OrderType::ETAMode>(1));
  m_ta.SetLeftInfoShowType(static_cast<ELeftKBarDOHLShowType>(0));
  if (!m_period.Create(WS_CHILD | WS_VISIBLE, none, this, static_cast<UINT>(kTAKLinePeriodId))) return -1;
  m_period.SetSmallFont(0);
  m_period.SetMaxListCount(15);
  m_period.SetListAlignFormat(1);
  std::deque<CString> names;
  CKorvixTAMainWnd::GetPeroidNameList(names);
  m_period.SetSelectList(names, 0);
  m_period.DoSetCurSelectNoSendMessage(m_ta.GetCurPeriod());
  LoadF7UserSetting();
  return 0;
}

int CKorvixTAKLine::GetF7PeriodSetting() { return TAKLineSetting("TAPeriod", kDefaultPeriod); }

void CKorvixTAKLine::LoadF7UserSetting() {
  m_scroll.SetTAPageNum(TAKLineSetting("TAPageNum", kDefaultPageNum));
  SetTACurPeriod(GetF7PeriodSetting());
  m_ta.SetIsPressureSupportPriceMode(TAKLineSetting("TAPressureSupportPriceMode", 0), 0);
}

void CKorvixTAKLine::SaveF7UserSetting() {
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_scroll.GetTAPageNum(), "TAPageNum", kTAKLineSection);
  settings.SetInt(m_ta.GetCurPeriod(), "TAPeriod", kTAKLineSection);
  settings.SetInt(m_ta.GetIsPressureSupportPriceMode(), "TAPressureSupportPriceMode", kTAKLineSection);
}

BOOL CKorvixTAKLine::SetCommodityID(UINT commodityId) {
  CKorvixControlWnd::SetCommodityID(commodityId);
  return m_ta.SetCommodityID(commodityId);
}

void CKorvixTAKLine::SetTACurPeriod(int period) {
  if (m_period.GetSafeHwnd()) m_period.DoSetCurSelectNoSendMessage(period);
  m_ta.SetCurPeriod(period);
}

void CKorvixTAKLine::ChangeKLinePeriod(UINT command) {
  const int period = m_ta.TransMsgToChangePeriod(command);
  if (period != -1) m_period.DoSetCurSelectNoSendMessage(period - 1);
}

// The window has no margin-purchase link to switch, so only the period submenu is added.
void CKorvixTAKLine::InitialPeriodSubMenu(CMenu* menu, int) { m_ta.AddPeroidSubMenu(menu, 0); }

void CKorvixTAKLine::PaserUserKey(UINT key) {
  if (key == 5 || key == 6 || key == 10 || key == 12) m_ta.CheckSingleKeyPress(key);
}

void CKorvixTAKLine::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (!m_ta.GetSafeHwnd()) return;
  CRect area(2, 0, cx - 2, cy);
  m_ta.MoveWindow(area.left, area.top, area.Width(), std::max(0, area.Height() - kTAKLineScrollHeight));
  m_scroll.MoveWindow(area.left, std::max(0, area.bottom - kTAKLineScrollHeight), area.Width(), kTAKLineScrollHeight);
  CRect field = m_ta.GetPeroidComboxRect();
  m_ta.ClientToScreen(&field);
  ScreenToClient(&field);
  m_period.MoveWindow(&field);
}

void CKorvixTAKLine::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    dc.SetBkMode(TRANSPARENT);
    VeskUtility::DrawColorEdge(dc, CRect(client.left + 2, client.top, client.right - 2, client.bottom), kFrameColor, 2,
                               VeskUtility::EDGE_LEFT);
  });
}

BOOL CKorvixTAKLine::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc->FillSolidRect(&client, palette ? palette->GetColor(177) : RGB(0, 0, 0));
  return TRUE;
}

void CKorvixTAKLine::OnDestroy() {
  SaveF7UserSetting();
  CKorvixControlWnd::OnDestroy();
}

LRESULT CKorvixTAKLine::OnPeriodPicked(WPARAM wParam, LPARAM lParam) {
  m_ta.OnPeriodComboxClick(wParam, lParam);
  return 1;
}

BOOL CKorvixTAKLine::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  if (!m_period.GetSafeHwnd() || !m_ta.GetSafeHwnd()) return CKorvixControlWnd::PreTranslateMessage(msg);
  CRect field = m_ta.GetPeroidComboxRect();
  m_ta.ClientToScreen(&field);
  CPoint cursor;
  ::GetCursorPos(&cursor);
  const bool inField = field.PtInRect(cursor) != FALSE;
  switch (msg->message) {
    case WM_LBUTTONDOWN:
      if (inField) {
        m_period.ShowDropDownChoice(-1);
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      if (inField) {
        m_period.SendMessage(WM_MOUSEHOVER, 0, 0);
        return TRUE;
      } else {
        m_period.SendMessage(WM_MOUSELEAVE, 0, 0);
        CPoint local = cursor;
        ScreenToClient(&local);
        m_ta.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
      }
      break;
    case WM_MOUSELEAVE:
      m_period.SendMessage(WM_MOUSELEAVE, 0, 0);
      break;
    default:
      break;
  }
  return CKorvixControlWnd::PreTranslateMessage(msg);
}
