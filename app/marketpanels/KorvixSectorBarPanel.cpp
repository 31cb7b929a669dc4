#include "KorvixSectorBarPanel.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CSectorSetupDlg.h"
#include "KorvixDataCtrlMessages.h"
#include "SectorPanelLookup.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT_PTR kSectorBarMarketTimer = 521, kSectorBarRepaintTimer = 522;
constexpr UINT kSectorBarListed = 20101, kSectorBarOtc = 20102, kSectorBarGroups = 20103;
// The trade fields whose change moves the bars: traded volume and traded value.
constexpr uint8_t kSectorBarVolumeField = 3, kSectorBarValueField = 18;


}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_5_2_1_Panel, CKorvixChartPanelFrame)

BEGIN_MESSAGE_MAP(CKorvix_5_2_1_Panel, CKorvixChartPanelFrame)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnDataTrigger)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_MESSAGE(WM_KORVIX_SECTOR_BAR_CLICKED, OnSectorBarClicked)
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvix_5_2_1_Panel::CKorvix_5_2_1_Panel() : CKorvixChartPanelFrame(false) {}

int CKorvix_5_2_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::PlaceOnDesignGrid(m_layout, 1, 100, {{kTitleBarId, 0, 0, 1, 5},
                                                         {kRiseFallBarsId, 0, 5, 1, 53}, {kTradeBarsId, 0, 53, 1, 100}});
  const CRect none(0, 0, 0, 0);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  if (!m_riseFallBars.Create(WS_CHILD | WS_VISIBLE, none, this, kRiseFallBarsId)) return -1;
  if (!m_tradeBars.Create(WS_CHILD | WS_VISIBLE, none, this, kTradeBarsId)) return -1;
  m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 0, 0, "");
  m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 1, 0, "");
  CString caption;
  caption.Format("《%s》", "類股長條圖");
  m_titleBar.SetShowText(caption, 0);
  m_market = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLastF5BarMarketType());
  return 0;
}

void CKorvix_5_2_1_Panel::OnDestroy() {
  KillTimer(kSectorBarMarketTimer);
  KillTimer(kSectorBarRepaintTimer);
  UnsubscribeMarket();
  CKorvixChartPanelFrame::OnDestroy();
}

BOOL CKorvix_5_2_1_Panel::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvix_5_2_1_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (!client.IsRectEmpty()) {
    const int w = client.Width(), h = client.Height();
    const int m = (h - 30) / 2 + 30;
    m_layout.designWidth = w;
    m_layout.designHeight = h;
    const CPoint origin(0, 0), titleEnd(w, 30), barsStart(0, 30), middleEnd(w, m), middleStart(0, m), end(w, h);
    m_layout.SetItemRect(kTitleBarId, &origin, &titleEnd);
    m_layout.SetItemRect(kRiseFallBarsId, &barsStart, &middleEnd);
    m_layout.SetItemRect(kTradeBarsId, &middleStart, &end);
    m_layout.Apply();
  }
  CView::OnSize(type, cx, cy);
}

void CKorvix_5_2_1_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_market = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLastF5BarMarketType());
  SetTimer(kSectorBarMarketTimer, 10, nullptr);
  KillTimer(kSectorBarRepaintTimer);
  m_repaintPending = false;
  ScheduleRepaint(50);
}

void CKorvix_5_2_1_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  VeskConfig::CGlobalSetting::Instance().SetLastF5BarMarketType(static_cast<unsigned>(m_market));
}

void CKorvix_5_2_1_Panel::ScheduleRepaint(UINT elapse) {
  // A throttle, not a debounce: trades of a whole market come closer than the delay all session
  // long, and a timer each of them restarted would leave the bars unpainted for as long.
  if (m_repaintPending) return;
  m_repaintPending = true;
  SetTimer(kSectorBarRepaintTimer, elapse, nullptr);
}

void CKorvix_5_2_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kSectorBarMarketTimer) {
    KillTimer(kSectorBarMarketTimer);
    if (m_market == 1) {
      m_titleBar.SetBtnClick(0, -1);
    } else {
      m_titleBar.SetBtnClick(1, -1);
      m_market = 2;
    }
    ApplyMarket();
  } else if (id == kSectorBarRepaintTimer) {
    KillTimer(kSectorBarRepaintTimer);
    m_repaintPending = false;
    ++m_barRepaints;
    for (CKorvixSectorBar* bars : {&m_riseFallBars, &m_tradeBars})
      if (bars->GetSafeHwnd()) bars->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_5_2_1_Panel::SelectMarket(int button) {
  m_titleBar.SetBtnClick(button, -1);
  m_market = button + 1;
  ApplyMarket();
}

void CKorvix_5_2_1_Panel::ApplyMarket() {
  UnsubscribeMarket();
  SubscribeMarket(m_market);
  if (m_riseFallBars.GetSafeHwnd()) m_riseFallBars.OnMarketSelected(static_cast<EMarketType>(m_market), 0);
  if (m_tradeBars.GetSafeHwnd()) m_tradeBars.OnMarketSelected(static_cast<EMarketType>(m_market), 1);
  // Painted whole at once; the trades that follow repaint on the throttle.
  for (CKorvixSectorBar* bars : {&m_riseFallBars, &m_tradeBars})
    if (bars->GetSafeHwnd()) bars->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ShowGroupName();
}

void CKorvix_5_2_1_Panel::SubscribeMarket(int market) {
  m_market = market;
  if (market != 1 && market != 2) return;
  const uint32_t index = VeskDataLib::GetMarketIndexCommodityID(market);
  if (index == 0xFFFFFFFFu) return;
  m_subscribedIndex = index;
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(market);
  if (count > 0) {
    std::vector<uint32_t> ids(count, 0);
    VeskDataLib::GetMarketGroupCommodityIDRange(market, 0, ids.data(), count);
    m_subscribedIds = std::move(ids);
  }
  for (uint32_t id : m_subscribedIds) {
    VeskDataLib::RegisterTrigger(m_hWnd, id, static_cast<VeskDataGroup::EDataGroupType>(3));
    VeskDataLib::RegisterTrigger(m_hWnd, id, static_cast<VeskDataGroup::EDataGroupType>(0));
  }
}

void CKorvix_5_2_1_Panel::UnsubscribeMarket() {
  if (m_subscribedIndex == 0xFFFFFFFFu) return;
  for (uint32_t id : m_subscribedIds) {
    VeskDataLib::UnregisterTrigger(m_hWnd, id, static_cast<VeskDataGroup::EDataGroupType>(3));
    VeskDataLib::UnregisterTrigger(m_hWnd, id, static_cast<VeskDataGroup::EDataGroupType>(0));
  }
  m_subscribedIndex = 0xFFFFFFFFu;
}

LRESULT CKorvix_5_2_1_Panel::OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask) {
  const uint32_t id = static_cast<uint32_t>(commodityId);
  if (std::find(m_subscribedIds.begin(), m_subscribedIds.end(), id) == m_subscribedIds.end()) return 0;
  if ((groupAndMask & 0xFF) != 0) return 1;
  const uint32_t mask = static_cast<uint32_t>(groupAndMask >> 8) & 0xFFFFFFu;
  uint8_t fields[32] = {};
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, fields, 0xFFFFFFFFu);
  for (uint8_t i = 0; i < count && i < sizeof(fields); ++i) {
    if (fields[i] != kSectorBarVolumeField && fields[i] != kSectorBarValueField) continue;
    if (m_riseFallBars.GetSafeHwnd()) m_riseFallBars.UpdateChart();
    if (m_tradeBars.GetSafeHwnd()) m_tradeBars.UpdateChart();
    ScheduleRepaint(100);
  }
  return 1;
}

void CKorvix_5_2_1_Panel::ShowGroupName() {
  m_riseFallBars.GetGroupName(m_listedGroupName, m_otcGroupName);
  m_shownGroupName = m_market == 1 ? m_listedGroupName : m_otcGroupName;
  m_titleBar.SetShowRightEndText(m_shownGroupName, static_cast<COLORREF>(-1));
  m_titleBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvix_5_2_1_Panel::EditSectorGroups() {
  CSectorSetupDlg dialog(this);
  dialog.SetMarketType(m_market);
  if (dialog.DoModal() != IDOK) return;
  for (CKorvixSectorBar* bars : {&m_riseFallBars, &m_tradeBars}) {
    bars->InitSectorData();
    bars->SectorChanged();
  }
  ShowGroupName();
  ScheduleRepaint(100);
}

LRESULT CKorvix_5_2_1_Panel::OnTitleBarButton(WPARAM button, LPARAM) {
  if (button == 0 || button == 1) {
    m_market = static_cast<int>(button) + 1;
    ApplyMarket();
  }
  return 1;
}

LRESULT CKorvix_5_2_1_Panel::OnSectorBarClicked(WPARAM, LPARAM text) {
  OpenSectorPanel(*this, reinterpret_cast<const char*>(text));
  return 1;
}

void CKorvix_5_2_1_Panel::ShowNextMarket() { SelectMarket(m_market == 1 ? 1 : 0); }

void CKorvix_5_2_1_Panel::AppendMenuItems(CMenu& menu) {
  menu.AppendMenu(MF_STRING | (m_market == 1 ? MF_CHECKED : 0), kSectorBarListed, "集中市場");
  menu.AppendMenu(MF_STRING | (m_market == 2 ? MF_CHECKED : 0), kSectorBarOtc, "店頭市場");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kSectorBarGroups, "自設類股群組");
}

BOOL CKorvix_5_2_1_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kSectorBarListed:
      SelectMarket(0);
      break;
    case kSectorBarOtc:
      SelectMarket(1);
      break;
    case kSectorBarGroups:
      EditSectorGroups();
      break;
    default:
      TakeBackCommand(command);
      return TRUE;
  }
  DestroyContextMenu();
  return TRUE;
}
