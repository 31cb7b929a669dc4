#include "OrderRecordPanel.h"

#include "AccountPanelTables.h"
#include "CVeskSerializableMap.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "TradingMessages.h"
#include "VeskDisplayTexts.h"

IMPLEMENT_DYNAMIC(CKorvixOrderRecordPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixOrderRecordPanel, CKorvixAutoLayoutBaseView)
  ON_KORVIX_PAGE_WINDOW_MESSAGES()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
  ON_MESSAGE(WM_KORVIX_LIST_NOTIFY, OnListNotify)
  ON_MESSAGE(WM_KORVIX_ORDER_LOG_RELOAD, OnOrderLogReload)
END_MESSAGE_MAP()

CKorvixOrderRecordPanel::CKorvixOrderRecordPanel(const AccountPanelRow& row, CKorvixTradingLogBase& upper,
                                                 CKorvixTradingLogBase& lower)
    : m_upper(upper), m_lower(lower), m_kit(*this, m_inputBox, row) {
  m_inputBox.accountInput = true;
}

int CKorvixOrderRecordPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  AccountPanelTables::AddBarBodyBand(m_layout, kBarId, kUpperId, 18, kLowerId);
  CreateBar();
  m_upper.Create(CRect(0, 0, 0, 0), this, kUpperId);
  m_lower.Create(CRect(0, 0, 0, 0), this, kLowerId);
  m_upper.SetSortEnable(1);
  CFont* font = m_lineFont.GetLevelFont(26);
  for (int k = 0; k < 2; ++k) {
    CKorvixTradingLogBase& grid = k == 0 ? m_upper : m_lower;
    m_ScrollBars[static_cast<size_t>(k)].Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this,
                                                static_cast<UINT>(k + 1));
    grid.SetScrollBarVPointer(&m_ScrollBars[static_cast<size_t>(k)]);
    grid.SetListFont(font);
    grid.SetLockedColWidth(1);
    grid.ShowGridLine(0);
    grid.CreateColumns();
  }
  return 0;
}

void CKorvixOrderRecordPanel::OnDestroy() {
  KillTimer(kReloadTimer);
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixOrderRecordPanel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == 0 || h == 0) return;
  // The upper grid ends three quarters down the space below the bar (the quarter first).
  AccountPanelTables::SetThreeBands(m_layout, kBarId, w, h, (h - 30) / 4 * 3);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  AccountPanelTables::PlaceReportAndBar(m_upper, m_ScrollBars[0], AccountPanelTables::ItemRect(m_layout, kUpperId));
  AccountPanelTables::PlaceReportAndBar(m_lower, m_ScrollBars[1], AccountPanelTables::ItemRect(m_layout, kLowerId));
  Invalidate();
}

BOOL CKorvixOrderRecordPanel::OnEraseBkgnd(CDC*) {
  RedrawPanelAndLowerBar();
  return TRUE;
}

void CKorvixOrderRecordPanel::RedrawPanelAndLowerBar() {
  Invalidate(FALSE);
  if (m_ScrollBars[1].GetSafeHwnd()) m_ScrollBars[1].Invalidate();
}

void CKorvixOrderRecordPanel::OnTimer(UINT_PTR id) {
  if (id == kReloadTimer) {
    KillTimer(id);
    ReloadOrderRecords();
    return;
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixOrderRecordPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("TradLogSortType", m_upper.GetSorteType());
  map->AddInteger("TradLogSortField", m_upper.GetSortField());
}

void CKorvixOrderRecordPanel::LoadPanelState(CVeskSerializableMap* map) {
  const int type = map ? map->QueryInteger("TradLogSortType", 0) : 0;
  const int field = map ? map->QueryInteger("TradLogSortField", 0) : 0;
  m_upper.SetSortField(field, type);
  // The frame shows a panel through its state; the logs are read once it has settled.
  SetTimer(kReloadTimer, 10, nullptr);
}

int CKorvixOrderRecordPanel::SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  m_kit.Write("TradLogSortType", m_upper.GetSorteType());
  m_kit.Write("TradLogSortField", m_upper.GetSortField());
  return CKorvixBaseView::SuspendDataTriggers(wParam, map);
}

int CKorvixOrderRecordPanel::ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  const int type = m_kit.ReadRaw("TradLogSortType", 0);
  const int field = m_kit.ReadRaw("TradLogSortField", 0);
  SetTimer(kReloadTimer, 10, nullptr);
  m_upper.SetSortField(field, type);
  return CKorvixBaseView::ResumeDataTriggers(wParam, map);
}

CKorvixTradingLogBase& CKorvixOrderRecordPanel::FocusedGrid() {
  const HWND focus = ::GetFocus();
  m_nFocusList = focus && focus == m_lower.GetSafeHwnd() ? 2 : 1;
  return m_nFocusList == 2 ? m_lower : m_upper;
}

BOOL CKorvixOrderRecordPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL) {
    FocusedGrid();
    ScrollBar(m_nFocusList).SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvixOrderRecordPanel::OnPanelKey(int code) {
  CKorvixTradingLogBase& grid = FocusedGrid();
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6:
      AccountPanelTables::MovePage(grid, code);
      ScrollBar(m_nFocusList).Invalidate();
      return 1;
    case 11:
    case 13:
      if (code == 11)
        grid.Kor_MoveToPriorItem();
      else
        grid.Kor_MoveToNextItem();
      // The upper grid names its row again, so the lower one follows.
      if (&grid == &m_upper) m_upper.SetDMCurrentSelectItemNo(m_upper.GetDMCurrentSelectItemNo());
      return 1;
    case 16:
      ReloadOrderRecords();
      return 1;
    default:
      return 0;
  }
}

void CKorvixOrderRecordPanel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  const int id = bar ? bar->GetDlgCtrlID() : 0;
  if (id != 1 && id != 2) return;
  m_nFocusList = id;
  if (!m_kit.AcceptScroll(code)) return;
  AccountPanelTables::ScrollBarStep(ScrollBar(id), code, static_cast<int>(pos), false);
  Invalidate();
  ScrollBar(id).Invalidate();
}

void CKorvixOrderRecordPanel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvixOrderRecordPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  AccountPanelKit::AppendItems(*menu, {{"重新查詢          /", kCmdReload}, {STR_MENU_BACK, kCmdBack}});
}

BOOL CKorvixOrderRecordPanel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  switch (command) {
    case kCmdReload:
      ReloadOrderRecords();
      return TRUE;
    case kCmdBack:
      GoBackPanel();
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CKorvixOrderRecordPanel::OnColourChanged(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvixOrderRecordPanel::OnListNotify(WPARAM orderNo, LPARAM childId) {
  if (static_cast<int>(childId) == kLowerId) return 1;
  OnOrderSelected(reinterpret_cast<const char*>(orderNo));
  return 1;
}

LRESULT CKorvixOrderRecordPanel::OnOrderLogReload(WPARAM, LPARAM) {
  OnLogReloadNotice();
  return 1;
}
