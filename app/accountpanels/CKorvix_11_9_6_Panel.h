// CKorvix_11_9_6_Panel "期權委託記錄": the futures and options orders this workstation sent today,
// read back from the futures order day log on every reload; the upper grid the orders, the lower
// one the changes and cancels of the chosen order. A title bar with the counts at its ends.
// UI thread; made by the panel registry.
#pragma once

#include <vector>

#include "CKorvixFutuTradingLog.h"
#include "CKorvixTitleBarEx.h"
#include "OrderRecordLogs.h"
#include "OrderRecordPanel.h"

class CKorvix_11_9_6_Panel : public CKorvixOrderRecordPanel {
  DECLARE_DYNCREATE(CKorvix_11_9_6_Panel)

 public:
  static constexpr PanelId kPanelId = 395531;

  CKorvix_11_9_6_Panel();

  PanelId GetPanelId() const override { return kPanelId; }
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  void ReloadOrderRecords() override;

  CKorvixFutuTradingLog& OrderList() { return m_OrderList; }
  CKorvixFutuTradingLog& DetailList() { return m_DetailList; }
  const std::vector<OrderRecordLogs::FutureRow>& Orders() const { return m_Orders; }
  // The texts at the title bar's ends: the order count and the chosen order's change count.
  const CString& OrderCountText() const { return m_strOrderCount; }
  const CString& DetailCountText() const { return m_strDetailCount; }

 protected:
  void CreateBar() override;
  void OnOrderSelected(const char* orderNo) override;

 private:
  CKorvixTitleBarEx m_TitleBar;
  CKorvixFutuTradingLog m_OrderList;
  CKorvixFutuTradingLog m_DetailList;
  std::vector<OrderRecordLogs::FutureRow> m_Orders;
  OrderRecordLogs::FutureDetailMap m_DetailMap;
  CString m_strTitle = "《期權委託記錄》";
  CString m_strOrderCount;
  CString m_strDetailCount;
};
