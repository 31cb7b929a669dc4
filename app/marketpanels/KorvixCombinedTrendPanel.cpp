#include "KorvixCombinedTrendPanel.h"

#include "MarketPanelParts.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

// The menu's steps of the query line: to the left when negative.
struct QueryLineStep {
  UINT command;
  int steps;
  const char* text;
};
constexpr QueryLineStep kQueryLineSteps[] = {{20991, -1, "往左一步\t\t←"},
                                             {20992, -5, "往左五步\t\tCtrl+←"},
                                             {20993, 1, "往右一步\t\t→"},
                                             {20994, 5, "往右五步\t\tCtrl+→"}};
constexpr UINT kCombinedCancel = 20995;

bool CombinedCtrlDown() { return ::GetKeyState(VK_LCONTROL) < 0 || ::GetKeyState(VK_CONTROL) < 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_4_1_3_Panel, CKorvixChartPanelFrame)

BEGIN_MESSAGE_MAP(CKorvix_4_1_3_Panel, CKorvixChartPanelFrame)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_CREATE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvix_4_1_3_Panel::CKorvix_4_1_3_Panel() : CKorvixChartPanelFrame(false) {}

int CKorvix_4_1_3_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateTitleBarOverChart(cs, m_chart, MarketPanelParts::kThinTitleBar)) return -1;
  m_titleBar.SetShowText("《集中店頭合併走勢圖》", 0);
  return 0;
}

void CKorvix_4_1_3_Panel::OnDestroy() {
  KillTimer(kLoadChartsTimer);
  DestroyContextMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_4_1_3_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_listedIndex = VeskDataLib::QueryCommodityIDBySymbol("^TSEWEI");
  m_otcIndex = VeskDataLib::QueryCommodityIDBySymbol("^OTCWEI");
  m_chart.SetCommodityIdx(m_listedIndex, m_otcIndex);
  SetTimer(kLoadChartsTimer, 10, nullptr);
}

void CKorvix_4_1_3_Panel::OnTimer(UINT_PTR id) {
  if (id == kLoadChartsTimer) LoadCharts();
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_4_1_3_Panel::LoadCharts() {
  KillTimer(kLoadChartsTimer);
  m_chart.SetRedraw(FALSE);
  m_chart.LoadCommodity();
  m_chart.SetRedraw(TRUE);
  m_chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  m_titleBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

int CKorvix_4_1_3_Panel::OnPanelKey(int code) {
  switch (code) {
    case 3:
      m_chart.QueryLineHome();
      return 1;
    case 4:
      m_chart.QueryLineEnd();
      return 1;
    case 10:
      m_chart.QueryLineLeft(CombinedCtrlDown() ? 5 : 1);
      return 1;
    case 12:
      m_chart.QueryLineRight(CombinedCtrlDown() ? 5 : 1);
      return 1;
    case 8:
      if (CombinedCtrlDown()) m_chart.CancelQueryLine();
      return 1;
    default:
      return 0;
  }
}

void CKorvix_4_1_3_Panel::AppendMenuItems(CMenu& menu) {
  for (const QueryLineStep& step : kQueryLineSteps) menu.AppendMenu(MF_STRING, step.command, step.text);
  menu.AppendMenu(MF_STRING, kCombinedCancel, "取消查價線\t\tCtrl+Del");
}

BOOL CKorvix_4_1_3_Panel::OnMenuCommand(UINT command) {
  for (const QueryLineStep& step : kQueryLineSteps) {
    if (command != step.command) continue;
    if (step.steps < 0) m_chart.QueryLineLeft(-step.steps);
    else m_chart.QueryLineRight(step.steps);
    return TRUE;
  }
  if (command == kCombinedCancel) m_chart.CancelQueryLine();
  else if (!TakeBackCommand(command)) DestroyContextMenu();
  return TRUE;
}
