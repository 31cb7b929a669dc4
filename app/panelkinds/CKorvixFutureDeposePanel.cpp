#include "CKorvixFutureDeposePanel.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRPageListCtrl.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"

namespace {

// The two dressings of the bars: normal, then alternative.
struct DeposeScheme {
  COLORREF upper, lower, edge;
};
constexpr DeposeScheme kDeposeSchemes[2] = {{RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202)},
                                            {RGB(130, 15, 0), RGB(160, 0, 0), RGB(130, 0, 0)}};
constexpr PanelId kDeposeTrendChartPanel = MakePanelId(7, 1, 1);  // 7_1_1

const DeposeScheme& DeposeSchemeOf(int flag) { return kDeposeSchemes[flag != 0 ? 1 : 0]; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixFutureDeposePanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixFutureDeposePanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnReportRowClick)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_COMMODITY, OnReportOrderClick)
END_MESSAGE_MAP()

CKorvixFutureDeposePanel::CKorvixFutureDeposePanel() = default;

int CKorvixFutureDeposePanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_infoBar.SetIsDrawEdge(1);
  return 0;
}

void CKorvixFutureDeposePanel::SetTitleBarScheme(int flag) {
  const DeposeScheme& scheme = DeposeSchemeOf(flag);
  m_titleBar.SetBodyColor(scheme.upper, scheme.lower);
  m_titleBar.SetEdgeColor(scheme.edge);
}

void CKorvixFutureDeposePanel::SetInfoBarScheme(int flag) {
  const DeposeScheme& scheme = DeposeSchemeOf(flag);
  m_infoBar.SetTitleBarBkColor(scheme.upper, scheme.lower, scheme.edge);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixFutureDeposePanel::OpenTrendChart() {
  std::vector<uint32_t> ids;
  GetCommodityIdList(ids);
  if (!ids.empty()) VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(ids.begin(), ids.end()));
  OpenPanel(kDeposeTrendChartPanel, true, nullptr);
}

LRESULT CKorvixFutureDeposePanel::OnReportRowClick(WPARAM, LPARAM commodityId) {
  if (static_cast<uint32_t>(commodityId) != 0xFFFFFFFFu) OpenTrendChart();
  return 1;
}

LRESULT CKorvixFutureDeposePanel::OnReportOrderClick(WPARAM, LPARAM commodityId) {
  OrderFromReport(static_cast<uint32_t>(commodityId));
  return 1;
}

int CKorvixFutureDeposePanel::OnInputCommand(CString* text) { return CKorvixBaseView::OnInputCommand(text); }

void CKorvixFutureDeposePanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const uint32_t id = GetCurrentCommodityId();
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) {
    map->AddString("CommoditySymbol", commodity->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, static_cast<unsigned>(commodity->GetType()));
  }
  map->AddInteger("CommodityID", static_cast<int>(id));
}

void CKorvixFutureDeposePanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(GetCurrentCommodityId()))
    map->AddString("CommoditySymbol", commodity->GetSymbol());
}

void CKorvixFutureDeposePanel::LoadPanelState(CVeskSerializableMap* map) {
  if (!map || !map->IsExist("CommoditySymbol")) return;
  const char* symbol = map->QueryString("CommoditySymbol");
  if (CKorvixOTRPageListCtrl* report = GetPositionReport()) report->SetSymbolFromLocalSetting(symbol ? symbol : "");
}

BOOL CKorvixFutureDeposePanel::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CKorvixOTRPageListCtrl* report = GetPositionReport();
    const bool rows = report && report->GetSafeHwnd() && report->GetItemCount() > 0;
    if (rows && GetInputText().IsEmpty()) {
      if (GetCurrentCommodityId() != 0xFFFFFFFFu) OpenTrendChart();
      return TRUE;
    }
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}
