#include "KorvixSectorTrendPanel.h"

#include "CGlobalSetting.h"
#include "CSectorSetupDlg.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "SectorPanelLookup.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT_PTR kSectorTrendMarketTimer = 511;
constexpr const char* kSectorTrendSection = "F5";
constexpr UINT kSectorTrendListed = 20101, kSectorTrendOtc = 20102, kSectorTrendBig = 20103,
               kSectorTrendSmall = 20104, kSectorTrendOneMinute = 20105, kSectorTrendFiveMinutes = 20106,
               kSectorTrendScaleText = 20107, kSectorTrendPercent = 20108, kSectorTrendPageUp = 20109,
               kSectorTrendPageDown = 20110, kSectorTrendPageFirst = 20111, kSectorTrendPageLast = 20112,
               kSectorTrendGroups = 20113;


}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_5_1_1_Panel, CKorvixChartPanelFrame)

BEGIN_MESSAGE_MAP(CKorvix_5_1_1_Panel, CKorvixChartPanelFrame)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_MESSAGE(WM_KORVIX_CHART_NOTIFY, OnChartPageShown)
  ON_MESSAGE(WM_VESK_GOTO_QUOTE_PAGE, OnSectorChosen)
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvix_5_1_1_Panel::CKorvix_5_1_1_Panel() : CKorvixChartPanelFrame(false) {}

int CKorvix_5_1_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateTitleBarOverChart(cs, m_chart, MarketPanelParts::kThinTitleBar)) return -1;
  m_chart.ShowBigChart(1, 0);
  static const char* const kImages[6] = {"Market1", "Market2", "1MinTick", "5MinTick", "BigChart", "SmallChart"};
  for (int id = 0; id < 6; ++id)
    m_titleBar.AddBtnImage(CString(kImages[id]) + "_1.png", CString(kImages[id]) + "_2.png", id, id / 2, "");
  CString caption;
  caption.Format("《%s》", "類股走勢圖");
  m_titleBar.SetShowText(caption, 0);
  m_market = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLastF5ChartMarketType());
  return 0;
}

void CKorvix_5_1_1_Panel::OnDestroy() {
  KillTimer(kSectorTrendMarketTimer);
  CKorvixChartPanelFrame::OnDestroy();
}

BOOL CKorvix_5_1_1_Panel::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvix_5_1_1_Panel::LoadPanelState(CVeskSerializableMap* map) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_market = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLastF5ChartMarketType());
  const int tick = settings.GetInt("TickUnit", 60, kSectorTrendSection);
  const int size = settings.GetInt("ChartSize", 1, kSectorTrendSection);
  m_titleBar.SetBtnClick(tick == 60 ? 2 : 3, -1);
  m_chart.SetTickUnit(tick, 1);
  m_chart.SetCurPage(map ? map->QueryInteger("CurPage", 0) : 0);
  m_titleBar.SetBtnClick(size == 1 ? 4 : 5, -1);
  m_chart.ShowBigChart(size, 0);
  m_titleBar.SetBtnClick(m_market == 1 ? 0 : 1, -1);
  SetTimer(kSectorTrendMarketTimer, 10, nullptr);
}

void CKorvix_5_1_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kSectorTrendMarketTimer) {
    KillTimer(kSectorTrendMarketTimer);
    SetMarket(m_market);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_5_1_1_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  VeskConfig::CGlobalSetting::Instance().SetLastF5ChartMarketType(static_cast<unsigned>(m_market));
  if (map) map->AddInteger("CurPage", m_chart.GetCurPage());
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_chart.GetShowBigChartFlag(), "ChartSize", kSectorTrendSection);
  settings.SetInt(m_chart.GetTickUnit(), "TickUnit", kSectorTrendSection);
}

void CKorvix_5_1_1_Panel::DoAction(int action, int button) {
  switch (action) {
    case 0:
      SetMarket(1);
      break;
    case 1:
      SetMarket(2);
      break;
    case 2:
      m_chart.SetTickUnit(60, 1);
      break;
    case 3:
      m_chart.SetTickUnit(300, 1);
      break;
    case 4:
      SetChartSize(1);
      break;
    case 5:
      SetChartSize(0);
      break;
    case 6:
      EditSectorGroups();
      break;
    default:
      break;
  }
  m_titleBar.SetBtnClick(button, -1);
}

void CKorvix_5_1_1_Panel::SwitchPercentScale() {
  if (!m_chart.GetShowBigChartFlag()) m_chart.ShowTradePrice(!m_chart.GetShowTradePriceFlag());
  m_chart.SwitchYValueType();
}

void CKorvix_5_1_1_Panel::RedrawChart() {
  m_chart.SendMessage(WM_SETREDRAW, TRUE, 0);
  m_chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKorvix_5_1_1_Panel::SetMarket(int market) {
  m_market = market;
  m_chart.SendMessage(WM_SETREDRAW, FALSE, 0);
  m_chart.SetMarketType(static_cast<EMarketType>(market));
  m_chart.GetGroupName(m_listedGroupName, m_otcGroupName);
  RedrawChart();
  m_shownGroupName = market == 1 ? m_listedGroupName : m_otcGroupName;
  m_titleBar.SetShowRightEndText(m_shownGroupName, static_cast<COLORREF>(-1));
  m_titleBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvix_5_1_1_Panel::SetChartSize(int big) {
  m_chart.SendMessage(WM_SETREDRAW, FALSE, 0);
  m_chart.SetBigChartSize(big);
  m_chart.SetMarketType(static_cast<EMarketType>(m_market));
  RedrawChart();
}

void CKorvix_5_1_1_Panel::EditSectorGroups() {
  CSectorSetupDlg dialog(this);
  dialog.SetMarketType(m_market);
  if (dialog.DoModal() != IDOK) return;
  m_chart.AssignAllSectors();
  SetMarket(m_market);
}

LRESULT CKorvix_5_1_1_Panel::OnTitleBarButton(WPARAM button, LPARAM) {
  const int b = static_cast<int>(button);
  if (b >= 0 && b <= 5) DoAction(b, b);
  return 1;
}

LRESULT CKorvix_5_1_1_Panel::OnChartPageShown(WPARAM, LPARAM) {
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvix_5_1_1_Panel::OnSectorChosen(WPARAM, LPARAM text) {
  OpenSectorPanel(*this, reinterpret_cast<const char*>(text));
  return 1;
}

int CKorvix_5_1_1_Panel::OnPanelKey(int code) {
  if (MarketPanelParts::TurnChartPage(m_chart, code)) return 1;
  switch (code) {
    case 7:
      if (m_chart.GetTickUnit() == 300)
        DoAction(2, 2);
      else
        DoAction(3, 3);
      return 1;
    case 8:
      m_chart.ShowYGridText(!m_chart.GetShowYGridTextFlag());
      return 1;
    case 14:
      DoAction(4, 4);
      return 1;
    case 15:
      DoAction(5, 5);
      return 1;
    case 16:
      SwitchPercentScale();
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvix_5_1_1_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd && msg->message == WM_MOUSEWHEEL) {
    const short delta = static_cast<short>(HIWORD(msg->wParam));
    if (delta >= 120)
      m_chart.PageUp();
    else if (delta < 0)
      m_chart.PageDown();
    return TRUE;
  }
  return CKorvixChartPanelFrame::PreTranslateMessage(msg);
}

void CKorvix_5_1_1_Panel::ShowNextMarket() {
  if (m_market == 1)
    DoAction(1, 1);
  else
    DoAction(0, 0);
}

CString CKorvix_5_1_1_Panel::PageIndicatorText() const {
  CString text;
  text.Format("%d/%d頁", m_chart.GetCurPage() + 1, m_chart.GetTotalPage());
  return text;
}

void CKorvix_5_1_1_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (m_chart.GetTotalPage() <= 0) return;
  const RECT rest = MarketPanelParts::DrawPageIndicator(dc, cell, PageIndicatorText());
  if (rest.left < rest.right) CKorvixBaseView::DrawStatusMessage(dc, rest);
}

void CKorvix_5_1_1_Panel::AppendMenuItems(CMenu& menu) {
  const auto checked = [](bool on) -> UINT { return MF_STRING | (on ? MF_CHECKED : 0); };
  const int tick = m_chart.GetTickUnit();
  const bool big = m_chart.GetShowBigChartFlag() != 0;
  menu.AppendMenu(checked(m_market == 1), kSectorTrendListed, "集中市場");
  menu.AppendMenu(checked(m_market == 2), kSectorTrendOtc, "店頭市場");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(checked(tick == 60), kSectorTrendOneMinute, "1 分鐘線\t\t\tIns");
  menu.AppendMenu(checked(tick == 300), kSectorTrendFiveMinutes, "5 分鐘線\t\t\tIns");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(checked(big), kSectorTrendBig, "顯示大圖\t\t+");
  menu.AppendMenu(checked(!big), kSectorTrendSmall, "顯示小圖\t\t-");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(checked(m_chart.GetShowYGridTextFlag() != 0), kSectorTrendScaleText, "顯示刻度\t\tDel");
  menu.AppendMenu(MF_STRING, kSectorTrendPercent, "切換百分比刻度\t\t/");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kSectorTrendGroups, "自設類股群組");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kSectorTrendPageUp, "上一頁");
  menu.AppendMenu(MF_STRING, kSectorTrendPageDown, "下一頁");
  menu.AppendMenu(MF_STRING, kSectorTrendPageFirst, "第一頁");
  menu.AppendMenu(MF_STRING, kSectorTrendPageLast, "最後一頁");
}

BOOL CKorvix_5_1_1_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kSectorTrendListed: DoAction(0, 0); break;
    case kSectorTrendOtc: DoAction(1, 1); break;
    case kSectorTrendOneMinute: DoAction(2, 2); break;
    case kSectorTrendFiveMinutes: DoAction(3, 3); break;
    case kSectorTrendBig: DoAction(4, 4); break;
    case kSectorTrendSmall: DoAction(5, 5); break;
    case kSectorTrendScaleText: m_chart.ShowYGridText(!m_chart.GetShowYGridTextFlag()); break;
    case kSectorTrendPercent: SwitchPercentScale(); break;
    case kSectorTrendGroups: DoAction(6, 6); break;
    case kSectorTrendPageUp: m_chart.PageUp(); break;
    case kSectorTrendPageDown: m_chart.PageDown(); break;
    case kSectorTrendPageFirst: m_chart.PageFirst(); break;
    case kSectorTrendPageLast: m_chart.PageLast(); break;
    default:
      TakeBackCommand(command);
      return TRUE;
  }
  DestroyContextMenu();
  return TRUE;
}
