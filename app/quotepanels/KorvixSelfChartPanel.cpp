#include "KorvixSelfChartPanel.h"

#include <vector>

#include "CGlobalSetting.h"
#include "CSelfStockDialog.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "MarketPanelParts.h"
#include "PanelContextMenu.h"
#include "PanelPalette.h"
#include "ReportPanelSkeleton.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kSelfChartTitleId = 200, kSelfChartEditButton = -1, kSelfChartAutoPageButton = -2;
constexpr UINT kSelfChartPageUp = 20101, kSelfChartPageDown = 20102, kSelfChartPageFirst = 20103,
               kSelfChartPageLast = 20104, kSelfChartEdit = 20105, kSelfChartAutoPage = 20106,
               kSelfChartTrend = 20107, kSelfChartAnalysis = 20108, kSelfChartOverview = 20109,
               kSelfChartNews = 20110, kSelfChartNames = 20111, kSelfChartGoBack = 20999;
constexpr PanelId kSelfChartTrendPanel = MakePanelId(7, 1, 1);

bool SelfChartKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_3_1_7_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_3_1_7_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_CHART_NOTIFY, OnChartPageShown)
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
  ON_MESSAGE(WM_VESK_USER_SETTING_CHANGED, OnUserSettingChanged)
  ON_MESSAGE(WM_KORVIX_CHART_TITLE_CLICK, OnChartTitleClick)
END_MESSAGE_MAP()

CKorvix_3_1_7_Panel::~CKorvix_3_1_7_Panel() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

int CKorvix_3_1_7_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(1, 26, {{kInfoBarId, {0, 0}, {1, 1}}, {kTabId, {0, 1}, {0, 2}}, {kChartId, {0, 2}, {1, 26}}});
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_chart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, none, this, kTabId)) return -1;
  m_currentGroup = m_chart.GetGroupIdx();
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_infoBar.AddDrawText(kSelfChartTitleId, 250, "《自選股九宮圖》", PanelLayoutColor(9), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelLayoutColor(3));
  const auto shape = static_cast<CKorvixDrawButton::EBTNShapeType>(6);
  m_infoBar.AddDrawBtn(kSelfChartEditButton, 62, -1, shape, CKorvixDrawButton::eStylePicture, "NewsSetting", 2, "",
                       CKorvixInfoBarEx::eAlignLeft, 0);
  m_infoBar.AddDrawBtn(kSelfChartAutoPageButton, 62, -1, shape, CKorvixDrawButton::eStylePicture, "AutoPage", 2, "",
                       CKorvixInfoBarEx::eAlignLeft, 0);
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  m_tabCtrl.SetDlgTitle("自選類別");
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  m_tabCtrl.DeleteAllTabItem();
  for (const CString& name : names) m_tabCtrl.InsertTabItem(name);
  if (m_currentGroup >= 0) {
    m_tabCtrl.SetTabSel(m_currentGroup, "");
    RedrawStatusBar(kPartMessage);
  }
  return 0;
}

void CKorvix_3_1_7_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == 0 || h == 0) return;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const CPoint origin(0, 0), barEnd(w, 30), tabStart(0, 30), tabEnd(w, 50), chartStart(0, 50), end(w, h);
  m_layout.SetItemRect(kInfoBarId, &origin, &barEnd);
  m_layout.SetItemRect(kTabId, &tabStart, &tabEnd);
  m_layout.SetItemRect(kChartId, &chartStart, &end);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  if (m_currentGroup >= 0) RefillGroupTabs();
}

void CKorvix_3_1_7_Panel::OnDestroy() {
  if (m_autoPage) KillTimer(kAutoPageTimer);
  KillTimer(kStartTimer);
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_3_1_7_Panel::RefillGroupTabs() {
  if (m_currentGroup < 0) return;
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  m_tabCtrl.DeleteAllTabItem();
  for (const CString& name : names) m_tabCtrl.InsertTabItem(name);
  m_tabCtrl.SetTabSel(m_currentGroup, "");
}

void CKorvix_3_1_7_Panel::EditGroups() {
  CSelfStockDialog dialog(this, m_chart.GetCurGroupName().GetString());
  if (dialog.DoModal() != IDOK) return;
  RefillGroupTabs();
  ReloadCharts();
}

void CKorvix_3_1_7_Panel::SwitchTab() {
  m_tabCtrl.SetTabSel(m_currentGroup, "");
  m_chart.SetGroupIdx(m_currentGroup);
  ReloadCharts();
}

void CKorvix_3_1_7_Panel::SelectNextTab() {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  m_currentGroup = m_currentGroup + 1 >= count ? 0 : m_currentGroup + 1;
  SwitchTab();
}

void CKorvix_3_1_7_Panel::ReloadCharts() {
  if (!m_chart.GetSafeHwnd()) return;
  m_chart.SendMessage(WM_SETREDRAW, 0, 0);
  m_chart.LoadCommodity(m_chart.GetGroupIdx());
  m_chart.SendMessage(WM_SETREDRAW, 1, 0);
  m_chart.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CKorvix_3_1_7_Panel::SetAutoPage(int on, int notify) {
  on = on ? 1 : 0;
  if (on == m_autoPage) return;
  m_autoPage = on;
  if (on) SetTimer(kAutoPageTimer, kAutoPageInterval, nullptr);
  else KillTimer(kAutoPageTimer);
  MarketPanelParts::ShowAutoPage(m_infoBar, kSelfChartAutoPageButton, on, notify != 0);
}

void CKorvix_3_1_7_Panel::OnTimer(UINT_PTR id) {
  if (id == kStartTimer) {
    KillTimer(kStartTimer);
    ReloadCharts();
    SetAutoPage(MarketPanelParts::AutoPageSetting(), 0);
  } else if (id == kAutoPageTimer) {
    m_chart.PageDown();
  } else {
    CKorvixBaseView::OnTimer(id);
  }
}

LRESULT CKorvix_3_1_7_Panel::OnInfoBarButton(WPARAM id, LPARAM) {
  if (static_cast<int>(id) == kSelfChartEditButton) EditGroups();
  if (static_cast<int>(id) == kSelfChartAutoPageButton) SetAutoPage(!m_autoPage, 1);
  return 1;
}

LRESULT CKorvix_3_1_7_Panel::OnChartPageShown(WPARAM, LPARAM) {
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvix_3_1_7_Panel::OnTabSelected(WPARAM index, LPARAM) {
  if (static_cast<int>(index) != -1) {
    m_currentGroup = static_cast<int>(index);
    SwitchTab();
  }
  return 1;
}

LRESULT CKorvix_3_1_7_Panel::OnUserSettingChanged(WPARAM, LPARAM) {
  SetAutoPage(MarketPanelParts::AutoPageSetting(), 0);
  return 1;
}

LRESULT CKorvix_3_1_7_Panel::OnChartTitleClick(WPARAM commodity, LPARAM) {
  m_chartCommodity = static_cast<uint32_t>(commodity);
  OpenPanel(kSelfChartTrendPanel, true, nullptr);
  return 1;
}

int CKorvix_3_1_7_Panel::OnPanelKey(int code) {
  if (MarketPanelParts::TurnChartPage(m_chart, code)) return 1;
  if (code != 16) return 0;
  SelectNextTab();
  return 1;
}

void CKorvix_3_1_7_Panel::ToggleNames() {
  m_showNames = m_showNames ? 0 : 1;
  m_chart.ChangeTitleInfo(m_showNames, 0);
}

BOOL CKorvix_3_1_7_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && (msg->wParam == 'S' || msg->wParam == 's') &&
      (SelfChartKeyDown(VK_LSHIFT) || SelfChartKeyDown(VK_RSHIFT))) {
    ToggleNames();
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  if (msg->message == WM_MOUSEWHEEL) {
    const short delta = GET_WHEEL_DELTA_WPARAM(msg->wParam);
    if (delta > 0) m_chart.PageUp();
    else if (delta < 0) m_chart.PageDown();
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_3_1_7_Panel::OnRButtonDown(UINT, CPoint) {
  POINT cursor;
  if (!RecreateMenuAtCursor(m_menu, cursor)) return;
  m_chartCommodity = m_chart.GetChartCommodity(CPoint(cursor.x, cursor.y));
  m_menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CKorvix_3_1_7_Panel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_menu.GetSafeHmenu()) return;
  menu->AppendMenu(MF_STRING | (m_autoPage ? MF_CHECKED : 0), kSelfChartAutoPage, "輪播");
  menu->AppendMenu(MF_STRING, kSelfChartEdit, "設定");
  if (m_chartCommodity != 0xFFFFFFFFu) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kSelfChartTrend, STR_MENU_TREND);
    menu->AppendMenu(MF_STRING, kSelfChartAnalysis, STR_MENU_TA_ALT_F7);
    menu->AppendMenu(MF_STRING, kSelfChartOverview, "個股速覽");
    menu->AppendMenu(MF_STRING, kSelfChartNews, "相關新聞");
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING | (m_showNames ? MF_CHECKED : 0), kSelfChartNames, "顯示股名\t\tShift+S");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kSelfChartPageUp, "上一頁");
  menu->AppendMenu(MF_STRING, kSelfChartPageDown, "下一頁");
  menu->AppendMenu(MF_STRING, kSelfChartPageFirst, "第一頁");
  menu->AppendMenu(MF_STRING, kSelfChartPageLast, "最後一頁");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kSelfChartGoBack, STR_MENU_BACK);
}

int CKorvix_3_1_7_Panel::HandleReportCommand(UINT command) {
  switch (command) {
    case kSelfChartTrend:
      OpenPanel(kSelfChartTrendPanel, true, nullptr);
      return 1;
    case kSelfChartAnalysis:
      OpenTAPanel();
      return 1;
    case kSelfChartOverview:
      OpenStockOverviewPanel();
      return 1;
    case kSelfChartNews:
      if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_chartCommodity))
        OpenStockNewsPanel(commodity->GetType());
      return 1;
    case kSelfChartGoBack:
      GoBackPanel();
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvix_3_1_7_Panel::OnMenuCommand(UINT command) {
  if (HandleReportCommand(command)) return TRUE;
  switch (command) {
    case kSelfChartPageUp:
      m_chart.PageUp();
      break;
    case kSelfChartPageDown:
      m_chart.PageDown();
      break;
    case kSelfChartPageFirst:
      m_chart.PageFirst();
      break;
    case kSelfChartPageLast:
      m_chart.PageLast();
      break;
    case kSelfChartEdit:
      EditGroups();
      break;
    case kSelfChartAutoPage:
      SetAutoPage(!m_autoPage, 1);
      break;
    case kSelfChartNames:
      ToggleNames();
      break;
    default:
      break;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}

CString CKorvix_3_1_7_Panel::PageIndicatorText() const {
  const int total = m_chart.GetTotalPage();
  CString text;
  text.Format("%d/%d頁", total == 0 ? 0 : m_chart.GetCurPage() + 1, total);
  return text;
}

void CKorvix_3_1_7_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  const CString text = PageIndicatorText();
  const RECT rest = DrawPageIndicatorCell(dc, cell, text, PanelLayoutColor(3), PanelLayoutColor(9));
  if (rest.left < rest.right) CKorvixBaseView::DrawStatusMessage(dc, rest);
}

void CKorvix_3_1_7_Panel::LoadPanelState(CVeskSerializableMap* map) {
  m_showNames = map ? map->QueryInteger("ShowStockName", 1) : 1;
  m_chart.ChangeTitleInfo(m_showNames, 1);
  SetTimer(kStartTimer, 10, nullptr);
}

void CKorvix_3_1_7_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (map) map->AddInteger("ShowStockName", m_showNames);
  VeskConfig::CGlobalSetting::Instance().SetLastSel9ChartPage(m_chart.GetCurPage());
}

void CKorvix_3_1_7_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map || m_chartCommodity == 0xFFFFFFFFu) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_chartCommodity)) {
    map->AddString("CommoditySymbol", commodity->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(m_chartCommodity, commodity->GetType());
  }
  map->AddInteger("CommodityID", static_cast<int32_t>(m_chartCommodity));
}
