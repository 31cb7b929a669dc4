#include "CKorvix_11_9_1_Panel.h"

#include <algorithm>

#include "AccountPanelTables.h"
#include "CVeskSerializableMap.h"
#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CVeskCommodity.h"
#include "ConfigPaths.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kStockRecordRow{CKorvix_11_9_1_Panel::kPanelId, "F11TradeLog", -1, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};

CString StockRecordCount(const char* format, int count) {
  CString text;
  text.Format(format, count);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_9_1_Panel, CKorvixOrderRecordPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_9_1_Panel, CKorvixOrderRecordPanel)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnBarButton)
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_COMMODITY, OnCellOrder)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnListScrolled)
END_MESSAGE_MAP()

CKorvix_11_9_1_Panel::CKorvix_11_9_1_Panel() : CKorvixOrderRecordPanel(kStockRecordRow, m_OrderList, m_DetailList) {
  m_accountKind = 1;
  m_OrderList.SetIsCDDetail(0);
  m_DetailList.SetIsCDDetail(1);
}

void CKorvix_11_9_1_Panel::CreateBar() {
  using Bar = CKorvixInfoBarEx;
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBarId);
  m_InfoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  const COLORREF text = AccountPanelTables::Palette(306);
  m_InfoBar.AddDrawText(200, 140, m_strTitle, text, DT_CENTER, Bar::eAlignLeft, Bar::eTextBkNone, 0);
  m_InfoBar.AddDrawText(kOrderCountText, 200, CString(), text, DT_CENTER, Bar::eAlignLeft, Bar::eTextBkNone, 0);
  m_InfoBar.AddDrawText(kDetailCountText, 200, CString(), text, DT_CENTER, Bar::eAlignLeft, Bar::eTextBkNone, 0);
  m_InfoBar.AddDrawBtn(kReloadButton, 110, -1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                       "ReloadLog", 1, "", Bar::eAlignLeft, 0);
}

CString CKorvix_11_9_1_Panel::BarText(int id) const {
  CString text;
  m_InfoBar.GetStringText(id, text);
  return text;
}

CString CKorvix_11_9_1_Panel::LegacyFolder() {
  const auto* app = dynamic_cast<const CKorvixApp*>(AfxGetApp());
  if (!app) return CString();
  CString path = app->GetPravexCfgPath();
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return slash < 0 ? CString() : path.Left(slash);
}

void CKorvix_11_9_1_Panel::ReloadOrderRecords() {
  m_records.orders.clear();
  m_records.details.clear();
  const CString date = OrderRecordLogs::TodayText();
  std::vector<CString> lines;
  bool exists = false;
  const CString legacyFolder = LegacyFolder();
  if (!legacyFolder.IsEmpty()) {
    if (!OrderRecordLogs::ReadLines(OrderRecordLogs::LegacyLogPath(legacyFolder, date), lines, exists)) {
      m_OrderList.SetDMItemCount(0);
      m_OrderList.PushData({});
    } else if (exists) {
      OrderRecordLogs::ReadLegacyStockLog(lines, m_records);
    }
  }
  const CString tradeLog = OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), "Trade", date);
  if (!OrderRecordLogs::ReadLines(tradeLog, lines, exists)) {
    // The order count stays as it was.
    m_OrderList.PushData(m_records.orders);
    return;
  }
  if (exists) OrderRecordLogs::ReadStockTradeLog(lines, m_records);
  m_OrderList.SetDMItemCount(0);
  m_OrderList.PushData(m_records.orders);
  m_InfoBar.ModifyStringText(kOrderCountText, StockRecordCount("委託筆數 : %d", m_OrderList.GetDMTotalItemCount()),
                             static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  m_InfoBar.Invalidate();
}

void CKorvix_11_9_1_Panel::OnOrderSelected(const char* orderNo) {
  if (orderNo && *orderNo) {
    if (!m_records.details.empty()) m_DetailList.PushData(OrderRecordLogs::RecordsOf(m_records.details, orderNo));
    m_InfoBar.ModifyStringText(kDetailCountText,
                               StockRecordCount("刪/改單筆數 : %d", m_DetailList.GetDMTotalItemCount()),
                               static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  } else {
    m_InfoBar.ModifyStringText(kDetailCountText, StockRecordCount("刪/改單筆數 : %d", 0), static_cast<COLORREF>(-1),
                               static_cast<COLORREF>(-1), 0);
    m_DetailList.PushData({});
  }
  m_InfoBar.Invalidate();
}

void CKorvix_11_9_1_Panel::OnLogReloadNotice() {
  m_kit.WritePanelLog("[送單訊息]更新證券委託記錄");
  ReloadOrderRecords();
}

void CKorvix_11_9_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityID)) {
    map->AddString("CommoditySymbol", commodity->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(m_nCommodityID, static_cast<unsigned>(commodity->GetType()));
  }
  map->AddInteger("CommodityID", static_cast<int>(m_nCommodityID));
}

LRESULT CKorvix_11_9_1_Panel::OnBarButton(WPARAM button, LPARAM) {
  if (static_cast<int>(button) == kReloadButton) ReloadOrderRecords();
  return 1;
}

LRESULT CKorvix_11_9_1_Panel::OnRowChosen(WPARAM, LPARAM commodityId) {
  AccountPanelTables::OpenChartOfRow(*this, m_nCommodityID, commodityId);
  return 1;
}

LRESULT CKorvix_11_9_1_Panel::OnCellOrder(WPARAM, LPARAM commodityId) {
  OrderFromReport(static_cast<uint32_t>(commodityId));
  return 1;
}

LRESULT CKorvix_11_9_1_Panel::OnListScrolled(WPARAM, LPARAM) {
  RedrawPanelAndLowerBar();
  return 1;
}
