#include "KorvixVolumePriceChartPanel.h"

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "FirstChartCommodity.h"
#include "MarketReloadAfterClear.h"
#include "PanelViewMessages.h"
#include "VeskDataInterface.h"
#include "VolumePriceChartLayout.h"
#include "VolumePriceChartState.h"
#include "platform/Messages.h"

IMPLEMENT_DYNCREATE(CKorvix_7_1_1_Panel, CKorvixSpotCommodityPanel)

BEGIN_MESSAGE_MAP(CKorvix_7_1_1_Panel, CKorvixSpotCommodityPanel)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_PV_CHART_RESELECT, OnReselect)
  ON_MESSAGE(WM_KORVIX_REGET_MARKET, OnRegetMarket)
END_MESSAGE_MAP()

CKorvix_7_1_1_Panel::~CKorvix_7_1_1_Panel() { delete m_pFade; }

int CKorvix_7_1_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  return CKorvixSpotCommodityPanel::OnCreate(cs) == -1 ? -1 : 0;
}

void CKorvix_7_1_1_Panel::OnDestroy() {
  KillTimer(kAutoDisplayTimer);
  if (m_pFade) {
    if (m_pFade->GetSafeHwnd()) m_pFade->DestroyWindow();
    delete m_pFade;
    m_pFade = nullptr;
  }
  CKorvixSpotCommodityPanel::OnDestroy();
}

void CKorvix_7_1_1_Panel::LayoutByKind() {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int b = fonts ? static_cast<int>(fonts->ConvertF7LevelToSize(CLineFont::F7FontLevel1)) : 12;
  if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(b + 2))) {
    SetSpotFont(font);
    m_detail.SetCtrlFont(font, m_lineFont.GetLevelFont(static_cast<unsigned>(b)));
  }
  SVolumePriceChartPlacement placement;
  if (w <= 0 || h <= 0) return;
  // Before the first commodity no family is chosen and the controls keep their places.
  const bool hidden = m_info.GetHideLinkGroupInfo() != 0;
  if (!VolumePriceChartLayout::Place(m_nLayoutKind, w, h, m_nSplitMode, b, hidden, placement)) return;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const std::pair<int, const CRect*> rows[] = {{eInfoBar, &placement.info},   {eChart, &placement.chart},
                                               {eDetail, &placement.detail},  {eCDP, &placement.cdp},
                                               {eFiveLevels, &placement.fiveLevels}, {eAnalysis, &placement.tendency}};
  for (const auto& [id, rect] : rows) {
    const CPoint topLeft = rect->TopLeft(), bottomRight = rect->BottomRight();
    m_layout.SetItemRect(id, &topLeft, &bottomRight);
  }
}

void CKorvix_7_1_1_Panel::OnSize(UINT type, int cx, int cy) {
  LayoutByKind();
  m_layout.Apply();
  CKorvixBaseView::OnSize(type, cx, cy);
}

int CKorvix_7_1_1_Panel::ChangeCommodity(UINT commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity && !VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID() && commodityId == m_uCurrent)
    return 1;
  const int result = CKorvixSpotCommodityPanel::ChangeCommodity(commodityId);
  const int before = m_nLayoutKind;
  if (commodity) {
    m_nLayoutKind = VolumePriceChartLayout::LayoutKindOfMarket(static_cast<int>(commodity->GetType()));
    LayoutByKind();
    CString line;
    line.Format(" F7:(%s)%s", commodity->GetSymbol(), commodity->GetName());
    if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->WritePanelLog(line);
  }
  m_uCurrent = commodityId;
  if (m_nLayoutKind != before && GetSafeHwnd()) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return result;
}

void CKorvix_7_1_1_Panel::ChooseFirstCommodity() {
  bool autoDisplay = false;
  IKorvixPanelFrame* frame = GetPanelFrame();
  m_uPending = FirstChartCommodity::ForVolumePriceChart(frame ? frame->GetParamMap() : nullptr, autoDisplay);
  if (autoDisplay) StartAutoDisplay();
}

void CKorvix_7_1_1_Panel::LoadPanelState(CVeskSerializableMap* map) {
  SendMessage(WM_SETREDRAW, 0, 0);
  LoadSpotSettings();
  SendMessage(WM_SETREDRAW, 1, 0);
  if (map) {
    if (const char* symbol = map->QueryString("Symbol")) {
      const UINT id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
      if (VeskDataLib::IsValidCommodityID(id)) m_uPending = id;
    }
  }
  if (m_uPending == kNone) ChooseFirstCommodity();
  if (m_uPending != kNone) {
    ChangeCommodity(m_uPending);
    m_uPending = kNone;
  }
}

void CKorvix_7_1_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kAutoDisplayTimer) {
    const UINT next = StepCommodity(VK_DOWN, m_uCommodity);
    if (next != kNone) ChangeCommodity(next);
  }
  CKorvixBaseView::OnTimer(id);
}

LRESULT CKorvix_7_1_1_Panel::OnReselect(WPARAM, LPARAM) {
  const UINT last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
  if (last != kNone) ChangeCommodity(last);
  return 1;
}

LRESULT CKorvix_7_1_1_Panel::OnRegetMarket(WPARAM wParam, LPARAM lParam) {
  MarketReloadAfterClear::Run(*this, m_uCurrent, wParam, lParam, m_pFade, [this] { ChangeCommodity(m_uCurrent); });
  return 1;
}

void CKorvix_7_1_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  SVolumePriceChartHandOver state;
  state.commodity = m_uCommodity;
  state.secondCommodity = m_uWarrant;
  state.targetSymbol = m_navigation.warrantSymbol;
  state.warrantTypeIndex = m_navigation.warrantGroupIndex;
  state.futureSymbol = m_navigation.futuresMonth;
  state.underlying = m_navigation.underlying;
  state.autoDisplay = m_bAutoDisplay;
  VolumePriceChartState::Write(*map, state);
  CKorvixSpotCommodityPanel::SavePanelState(map);
}
