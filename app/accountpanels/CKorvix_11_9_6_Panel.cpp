#include "CKorvix_11_9_6_Panel.h"

#include "ConfigPaths.h"

namespace {

const AccountPanelRow kFutureRecordRow{CKorvix_11_9_6_Panel::kPanelId, "F11FutuTradeLog", -1, false,
    'F', 1, KorvixOTRProtocol::OTRKindFuturePassword};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_9_6_Panel, CKorvixOrderRecordPanel)

CKorvix_11_9_6_Panel::CKorvix_11_9_6_Panel()
    : CKorvixOrderRecordPanel(kFutureRecordRow, m_OrderList, m_DetailList) {
  m_accountKind = 2;
}

void CKorvix_11_9_6_Panel::CreateBar() {
  m_TitleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBarId);
  m_TitleBar.SetShowText(m_strTitle, 0);
}

int CKorvix_11_9_6_Panel::ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  m_TitleBar.SetShowText(m_strTitle, 0);
  return CKorvixOrderRecordPanel::ResumeDataTriggers(wParam, map);
}

void CKorvix_11_9_6_Panel::ReloadOrderRecords() {
  m_Orders.clear();
  m_DetailMap.clear();
  std::vector<CString> lines;
  bool exists = false;
  const CString path =
      OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), "TradeFuture", OrderRecordLogs::TodayText());
  if (!OrderRecordLogs::ReadLines(path, lines, exists)) {
    // The count text stays as it was.
    m_OrderList.PushData(m_Orders);
    return;
  }
  if (exists) OrderRecordLogs::ReadFutureTradeLog(lines, m_Orders, m_DetailMap);
  m_OrderList.PushData(m_Orders);
  m_strOrderCount.Format("委託筆數 : %d", m_OrderList.GetItemCount());
  m_TitleBar.SetShowLeftEndText(m_strOrderCount);
  m_TitleBar.Invalidate();
}

void CKorvix_11_9_6_Panel::OnOrderSelected(const char* orderNo) {
  if (!orderNo || !*orderNo) {
    m_DetailList.PushData({});
    return;
  }
  if (!m_DetailMap.empty()) m_DetailList.PushData(OrderRecordLogs::RecordsOf(m_DetailMap, orderNo));
  m_strDetailCount.Format("刪/改單筆數 : %d", m_DetailList.GetItemCount());
  m_TitleBar.SetShowRightEndText(m_strDetailCount, static_cast<COLORREF>(-1));
  m_TitleBar.Invalidate();
}
