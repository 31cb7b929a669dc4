#include "KorvixChartPanelFrame.h"

#include "PanelContextMenu.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(CKorvixChartPanelFrame, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixChartPanelFrame, CKorvixAutoLayoutBaseView)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
END_MESSAGE_MAP()

CKorvixChartPanelFrame::CKorvixChartPanelFrame(bool handlesNoTarget) : m_handlesNoTarget(handlesNoTarget) {}

CKorvixChartPanelFrame::~CKorvixChartPanelFrame() { DestroyContextMenu(); }

void CKorvixChartPanelFrame::OnDestroy() {
  CKorvixBaseView::OnDestroy();
  DestroyContextMenu();
}

void CKorvixChartPanelFrame::DestroyContextMenu() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CKorvixChartPanelFrame::OnSize(UINT type, int cx, int cy) {
  if (cx != 0 && cy != 0) MarketPanelParts::LayOutBarOverBody(m_layout, *this, kTitleBarId, kChartId);
  CView::OnSize(type, cx, cy);
}

void CKorvixChartPanelFrame::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvixChartPanelFrame::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!IsContextMenu(menu)) return;
  AppendMenuItems(*menu);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kBackCommand, STR_MENU_BACK);
}

BOOL CKorvixChartPanelFrame::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd && SwitchesMarkets() && IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    ShowNextMarket();
    return TRUE;
  }
  if (!msg->hwnd && m_handlesNoTarget) return TRUE;
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixChartPanelFrame::OpenTechnicalAnalysis() { OpenTAPanel(); }

void CKorvixChartPanelFrame::GoBack() {
  if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->GoBackPanel();
}

bool CKorvixChartPanelFrame::TakeFrameCommand(UINT command, UINT techAnalysisCommand) {
  if (command == techAnalysisCommand) {
    OpenTechnicalAnalysis();
    return true;
  }
  return TakeBackCommand(command);
}

bool CKorvixChartPanelFrame::TakeBackCommand(UINT command) {
  if (command != kBackCommand) return false;
  GoBack();
  return true;
}

bool CKorvixChartPanelFrame::TakeMarketStripKey(int code) {
  if (code != 24) return false;
  CycleMarketStripMode();
  return true;
}
