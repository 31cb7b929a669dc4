#include "KorvixTAPanels.h"

#include <deque>
#include <vector>

#include "CVeskCommodity.h"
#include "FirstChartCommodity.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

std::deque<UINT> TAPanelsMarketList(int market) {
  std::vector<uint32_t> ids;
  VeskDataLib::GetCommodityDQ_ByMarket(market, ids);
  return std::deque<UINT>(ids.begin(), ids.end());
}

}  // namespace

IMPLEMENT_DYNAMIC(TAPanelWithFirstCommodity, CKorvixTAPanel)

BEGIN_MESSAGE_MAP(TAPanelWithFirstCommodity, CKorvixTAPanel)
  ON_WM_DESTROY()
  ON_WM_TIMER()
END_MESSAGE_MAP()

void TAPanelWithFirstCommodity::OnDestroy() {
  KillTimer(kFirstShowTimer);
  DestroyTAPanel();
}

void TAPanelWithFirstCommodity::OnTimer(UINT_PTR id) {
  if (id == kFirstShowTimer) {
    if (m_firstCommodity != FirstChartCommodity::kNone) ShowFirstCommodity();
    KillTimer(kFirstShowTimer);
  }
  CKorvixBaseView::OnTimer(id);
}

// ---- 4_9_1 ----

IMPLEMENT_DYNCREATE(CKorvix_4_9_1_Panel, TAPanelWithFirstCommodity)

BEGIN_MESSAGE_MAP(CKorvix_4_9_1_Panel, TAPanelWithFirstCommodity)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvix_4_9_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixTAPanel::OnCreate(cs) == -1) return -1;
  m_firstCommodity = FirstChartCommodity::ForIndexTAPanel();
  if (const CVeskCommodity* first = VeskDataLib::QueryCommodity(m_firstCommodity)) {
    m_mainWnd.SetPageUDCommodityList(TAPanelsMarketList(static_cast<int>(first->GetType())));
    SetTimer(kFirstShowTimer, 1, nullptr);
  }
  return 0;
}

BOOL CKorvix_4_9_1_Panel::PreTranslateMessage(MSG* msg) {
  if (IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    CycleIndexMarket();
    return TRUE;
  }
  return CKorvixTAPanel::PreTranslateMessage(msg);
}

void CKorvix_4_9_1_Panel::CycleIndexMarket() {
  const CVeskCommodity* shown = VeskDataLib::QueryCommodity(GetTACommodity());
  if (!shown) return;
  const int next = FirstChartCommodity::NextIndexMarket(static_cast<int>(shown->GetType()));
  if (next == 0) return;
  const std::deque<UINT> list = TAPanelsMarketList(next);
  if (!list.empty() && list.front() != FirstChartCommodity::kNone) ChangeCommodity(list.front());
}

// ---- 7_4_1 ----

IMPLEMENT_DYNCREATE(CKorvix_7_TA_1_Panel, TAPanelWithFirstCommodity)

BEGIN_MESSAGE_MAP(CKorvix_7_TA_1_Panel, TAPanelWithFirstCommodity)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvix_7_TA_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixTAPanel::OnCreate(cs) == -1) return -1;
  IKorvixPanelFrame* frame = GetPanelFrame();
  m_firstCommodity = FirstChartCommodity::ForTAPanel(frame ? frame->GetParamMap() : nullptr);
  SetTimer(kFirstShowTimer, 1, nullptr);
  return 0;
}

void CKorvix_7_TA_1_Panel::ShowFirstCommodity() {
  ChangeCommodity(m_firstCommodity);
  m_mainWnd.SetRecoveryDividend(0, GetRecoverValue());
}
