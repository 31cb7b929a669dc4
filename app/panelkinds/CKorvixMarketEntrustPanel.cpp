#include "CKorvixMarketEntrustPanel.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelBandLayout.h"
#include "PanelContextMenu.h"
#include "PanelCommandTable.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

using KorvixPanelTables::kOrderBookCategories;
using KorvixPanelTables::kOrderBookTitles;

namespace {

// Shared by every panel of the kind: a new one starts where the last one left.
int g_entrustKindMarket = 0;
int g_entrustKindCategory = 0;

constexpr UINT kEntrustPageUp = 20001, kEntrustPageDown = 20002, kEntrustFirstPage = 20003, kEntrustLastPage = 20004;
constexpr UINT kEntrustListed = 20005, kEntrustOtc = 20006;
constexpr UINT kEntrust15Sec = 20007, kEntrust1Min = 20008, kEntrust5Min = 20009;
constexpr UINT kEntrustGoBack = 20010;
constexpr int kEntrustF8 = FunctionKeyGroupCommand(8);
constexpr DWORD kEntrustThumbTrackGap = 200;


}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMarketEntrustPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixMarketEntrustPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, OnCategoryChosen)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnScrollPosChanged)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CKorvixMarketEntrustPanel::CKorvixMarketEntrustPanel() {
  for (int position = 1; position <= static_cast<int>(kOrderBookTitles.count); ++position)
    m_categories[position] = {kOrderBookTitles[static_cast<size_t>(position - 1)], position,
                              MakePanelId(8, 1, static_cast<unsigned>(position))};
}

CKorvixMarketEntrustPanel::~CKorvixMarketEntrustPanel() { DestroyContextMenu(); }

int CKorvixMarketEntrustPanel::GetKindMarket() { return g_entrustKindMarket; }
int CKorvixMarketEntrustPanel::GetKindCategory() { return g_entrustKindCategory; }

int CKorvixMarketEntrustPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  g_entrustKindMarket = settings.GetLastEntrustMarket() == 2 ? 2 : 1;
  m_interval = settings.GetLastJumpTick();
  if (m_interval == 0) m_interval = 5;
  m_layout.SetDesign(1, 10, {{kTitleBarId, {0, 0}, {1, 1}}, {kReportId, {0, 1}, {1, 10}}});
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId)) return -1;
  if (!m_report.Create(CRect(0, 0, 0, 0), this, kReportId)) return -1;
  if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId)) return -1;
  m_titleBar.SetListObjectWidth(180);
  m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 1, 0, "");
  m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 2, 0, "");
  m_titleBar.SetBtnClick(g_entrustKindMarket, -1);
  m_titleBar.AddBtnImage("15SecTick_1.png", "15SecTick_2.png", 3, 1, "");
  m_titleBar.AddBtnImage("1MinTick_1.png", "1MinTick_2.png", 4, 1, "");
  m_titleBar.AddBtnImage("5MinTick_1.png", "5MinTick_2.png", 5, 1, "");
  m_titleBar.SetBtnClick(m_interval, -1);
  m_titleBar.SetGroupTitleName("項目類別");
  std::deque<CString> titles;
  for (size_t i = 0; i < kOrderBookTitles.count; ++i) titles.push_back(kOrderBookTitles[i]);
  m_titleBar.SetGroupNameList(titles);
  m_scrollBar.SetParentCtrl(&m_report);
  ApplyReportLook();
  FollowMarketIndex(g_entrustKindMarket);
  ShowMarketStrip();
  ShowLatestMessage();
  OnPanelCreated();
  return 0;
}

void CKorvixMarketEntrustPanel::ApplyReportLook() {
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    if (CFont* font = holder->GetFont()) m_report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 1);
  }
  m_report.SetBkColor(PanelLayoutColor(4));
  m_report.SetTextColor(PanelLayoutColor(5));
  m_report.SetGridLineColor(PanelLayoutColor(6));
  m_report.SetCursorColor(PanelLayoutColor(7));
  m_report.SetFixedColumnWidth(1);
  m_report.SetLockedColWidth(1);
}

void CKorvixMarketEntrustPanel::OnDestroy() {
  DestroyContextMenu();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvixMarketEntrustPanel::DestroyContextMenu() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CKorvixMarketEntrustPanel::RepaintScrollBar() {
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixMarketEntrustPanel::FollowMarketIndex(int market) { SetMarketIndexCommodity(market == 2 ? eMarketOTC : eMarketTSE); }

CString CKorvixMarketEntrustPanel::MarketPrefix(int market) const {
  CString prefix;
  prefix.Format("《%s》 ", market == 2 ? "店頭市場" : "集中市場");
  return prefix;
}

void CKorvixMarketEntrustPanel::UpdateTitleText(const CString& text) {
  m_titleText = text;
  int position = -1;
  int i = 0;
  for (const auto& [key, category] : m_categories) {
    if (category.category == g_entrustKindCategory) position = i;
    ++i;
  }
  m_titleBar.SetShowText(text, position);
}

void CKorvixMarketEntrustPanel::SetReportType(const CString& title, int category) {
  CString shown = title;
  if (shown.IsEmpty()) {
    // A category outside the table has no title of its own: the kind's caption of it, if any.
    auto found = m_categories.find(category);
    shown = found != m_categories.end() ? found->second.title : CString(MarketEntrust::KindCaption(category));
  }
  m_title = shown;
  m_titleCopy = shown;
  g_entrustKindCategory = category;
  UpdateTitleText(MarketPrefix(g_entrustKindMarket) + shown);
  m_report.SetCommodityByMarketEntrustSeqNo(static_cast<EMarketType>(g_entrustKindMarket == 2 ? 2 : 1), m_interval,
                                            static_cast<EMarketEntrustData>(category));
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixMarketEntrustPanel::SetMarket(int market) {
  if (market != 1 && market != 2) return;
  m_titleBar.SetBtnClick(market, -1);
  g_entrustKindMarket = market;
  ApplyMarketAndTitle(market, m_title);
}

void CKorvixMarketEntrustPanel::ApplyMarketAndTitle(int market, CString title) {
  FollowMarketIndex(market);
  if (title.IsEmpty()) {
    auto found = m_categories.find(g_entrustKindCategory);
    if (found != m_categories.end()) title = found->second.title;
  }
  m_title = title;
  m_titleCopy = title;
  UpdateTitleText(MarketPrefix(market) + title);
  m_report.SetCommodityByMarketEntrustSeqNo(static_cast<EMarketType>(market), m_interval,
                                            static_cast<EMarketEntrustData>(g_entrustKindCategory));
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixMarketEntrustPanel::SetInterval(int interval, bool force) {
  m_titleBar.SetBtnClick(interval, -1);
  if (force || interval != m_interval) {
    m_interval = interval;
    ApplyInterval();
  }
  RepaintScrollBar();
}

void CKorvixMarketEntrustPanel::ApplyInterval() {
  m_report.SetCommodityByJumpTick(static_cast<EMarketType>(g_entrustKindMarket == 2 ? 2 : 1), m_interval,
                                  static_cast<EMarketEntrustData>(g_entrustKindCategory));
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixMarketEntrustPanel::SelectCategory(int index) {
  if (index < 0 || index + 1 == g_entrustKindCategory) return;
  auto found = m_categories.find(index + 1);
  DestroyContextMenu();
  RepaintScrollBar();
  if (found == m_categories.end()) return;
  // The sibling takes this panel's place: nothing of this view is touched afterwards.
  const PanelId panel = found->second.panelId;
  PanelCommandTable::Instance().SetCommandPanel(kEntrustF8, panel);
  OpenPanel(panel, false, nullptr);
}

LRESULT CKorvixMarketEntrustPanel::OnTitleBarButton(WPARAM button, LPARAM) {
  const int id = static_cast<int>(button);
  if (id == 1 || id == 2) SetMarket(id);
  else if (id >= 3 && id <= 5) SetInterval(id, false);
  return 1;
}

LRESULT CKorvixMarketEntrustPanel::OnCategoryChosen(WPARAM, LPARAM position) {
  SelectCategory(static_cast<int>(position));
  return 1;
}

BOOL CKorvixMarketEntrustPanel::OnEraseBkgnd(CDC*) {
  RepaintScrollBar();
  return TRUE;
}

void CKorvixMarketEntrustPanel::OnSize(UINT type, int cx, int cy) {
  if (!TakeSettledClientSize(*this, m_layout, cx, cy)) return;
  StackPanelBands(m_layout, cx, cy, {{kTitleBarId, 30}, {kReportId, 0}});
  SetRedraw(FALSE);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  if (m_report.GetSafeHwnd() && m_scrollBar.GetSafeHwnd()) {
    CRect report;
    m_report.GetWindowRect(&report);
    ScreenToClient(&report);
    m_scrollBar.MoveWindow(report.right - 17, report.top, 17, report.Height());
    m_report.MoveWindow(report.left, report.top, report.Width() - 17, report.Height());
    m_report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RepaintScrollBar();
  }
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CKorvixMarketEntrustPanel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc.FillSolidRect(&client, palette ? palette->GetColor(304) : RGB(0, 0, 0));
  RepaintScrollBar();
}

void CKorvixMarketEntrustPanel::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CView::OnVScroll(code, position, bar);
  if (code == SB_THUMBTRACK) {
    const ULONGLONG now = ::GetTickCount64();
    if (m_lastThumbTrack != 0 && now - m_lastThumbTrack < kEntrustThumbTrackGap) return;
    m_lastThumbTrack = now;
  }
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_report.GetScrollInfo(SB_VERT, &info);
    int item = static_cast<int>(position);
    if (item > info.nPos) item += static_cast<int>(info.nPage);
    const int last = m_report.GetItemCount() - 1;
    if (item > last) item = last;
    if (item >= 0) m_report.EnsureVisible(item, FALSE);
    RepaintScrollBar();
    return;
  }
  m_report.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
  RepaintScrollBar();
}

LRESULT CKorvixMarketEntrustPanel::OnScrollPosChanged(WPARAM, LPARAM) {
  RepaintScrollBar();
  return 1;
}

BOOL CKorvixMarketEntrustPanel::PreTranslateMessage(MSG* msg) {
  if (IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    SetMarket(g_entrustKindMarket == 1 ? 2 : 1);
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  if (msg->message == WM_MOUSEWHEEL) {
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvixMarketEntrustPanel::OnPanelKey(int code) {
  const int count = static_cast<int>(m_categories.size());
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 11:
    case 13: {
      UINT scroll = SB_TOP;
      if (code == 4) scroll = SB_BOTTOM;
      else if (code == 5) scroll = SB_PAGEUP;
      else if (code == 6) scroll = SB_PAGEDOWN;
      else if (code == 11) scroll = SB_LINEUP;
      else if (code == 13) scroll = SB_LINEDOWN;
      m_report.SendMessage(WM_VSCROLL, MAKEWPARAM(scroll, 0), 0);
      RepaintScrollBar();
      return 1;
    }
    case 7:
      m_interval = m_interval >= 5 || m_interval < 3 ? 3 : m_interval + 1;
      m_titleBar.SetBtnClick(m_interval, -1);
      ApplyInterval();
      RepaintScrollBar();
      return 1;
    case 14:
      SelectCategory(g_entrustKindCategory >= count ? 0 : g_entrustKindCategory);
      return 1;
    case 15:
      SelectCategory(g_entrustKindCategory <= 1 ? count - 1 : g_entrustKindCategory - 2);
      return 1;
    case 16:
      m_titleBar.ShowDropDownList();
      return 1;
    default:
      // The market strip's key among others.
      return CKorvixAutoLayoutBaseView::OnPanelKey(code);
  }
}

void CKorvixMarketEntrustPanel::OnRButtonDown(UINT, CPoint) { TrackContextMenuAtCursor(m_menu, this); }

void CKorvixMarketEntrustPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  const int market = g_entrustKindMarket == 2 ? 2 : 1;
  menu->AppendMenu(MF_STRING | (market == 1 ? MF_CHECKED : 0), kEntrustListed, "集中市場");
  menu->AppendMenu(MF_STRING | (market == 2 ? MF_CHECKED : 0), kEntrustOtc, "店頭市場");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING | (m_interval == 3 ? MF_CHECKED : 0), kEntrust15Sec, "15秒");
  menu->AppendMenu(MF_STRING | (m_interval == 4 ? MF_CHECKED : 0), kEntrust1Min, "1分鐘");
  menu->AppendMenu(MF_STRING | (m_interval == 5 ? MF_CHECKED : 0), kEntrust5Min, "5分鐘");
  menu->AppendMenu(MF_SEPARATOR);
  CMenu categories;
  categories.CreatePopupMenu();
  for (const auto& [position, category] : m_categories) {
    UINT flags = MF_STRING;
    if (position == 1) flags |= MF_MENUBREAK;
    else if (position == 9) flags |= MF_MENUBARBREAK;
    if (category.category == g_entrustKindCategory) flags |= MF_CHECKED | MF_DISABLED;
    categories.AppendMenu(flags, kCategoryCommandBase + static_cast<UINT>(position), category.title);
  }
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(categories.Detach()), "項目類別");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kEntrustPageUp, "上一頁");
  menu->AppendMenu(MF_STRING, kEntrustPageDown, "下一頁");
  menu->AppendMenu(MF_STRING, kEntrustFirstPage, "第一頁");
  menu->AppendMenu(MF_STRING, kEntrustLastPage, "最後一頁");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kEntrustGoBack, STR_MENU_BACK);
}

BOOL CKorvixMarketEntrustPanel::OnMenuCommand(UINT command) {
  if (command > kCategoryCommandBase) {
    SelectCategory(static_cast<int>(command) - static_cast<int>(kCategoryCommandBase) - 1);
    return TRUE;
  }
  switch (command) {
    case kEntrustPageUp:
      m_report.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
      break;
    case kEntrustPageDown:
      m_report.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
      break;
    case kEntrustFirstPage:
      m_report.PostMessage(WM_VSCROLL, SB_TOP, 0);
      break;
    case kEntrustLastPage:
      m_report.PostMessage(WM_VSCROLL, SB_BOTTOM, 0);
      break;
    case kEntrustListed:
      SetMarket(1);
      break;
    case kEntrustOtc:
      SetMarket(2);
      break;
    case kEntrust15Sec:
    case kEntrust1Min:
    case kEntrust5Min:
      SetInterval(static_cast<int>(command - kEntrust15Sec) + 3, false);
      break;
    case kEntrustGoBack:
      GoBackPanel();
      break;
    default:
      break;
  }
  return TRUE;
}
