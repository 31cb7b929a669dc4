// CKorvix_11_9_1_Panel "證券委託記錄": the stock orders this workstation sent today, read back from
// the legacy stock log (when there is one) and the stock order day log on every reload; the
// upper grid the orders, the lower one the changes and cancels of the chosen order. An
// information bar with the counts and a reload button. UI thread; made by the panel registry.
#pragma once

#include <vector>

#include "CKorvixInfoBarEx.h"
#include "CKorvixTradingLog.h"
#include "OrderRecordLogs.h"
#include "OrderRecordPanel.h"

class CKorvix_11_9_1_Panel : public CKorvixOrderRecordPanel {
  DECLARE_DYNCREATE(CKorvix_11_9_1_Panel)

 public:
  static constexpr PanelId kPanelId = 67851;
  static constexpr int kReloadButton = 201, kOrderCountText = 202, kDetailCountText = 203;

  CKorvix_11_9_1_Panel();

  PanelId GetPanelId() const override { return kPanelId; }
  void SavePanelState(CVeskSerializableMap* map) override;
  void ReloadOrderRecords() override;

  CKorvixTradingLog& OrderList() { return m_OrderList; }
  CKorvixTradingLog& DetailList() { return m_DetailList; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CString BarText(int id) const;
  const std::vector<OrderRecordLogs::StockRow>& Orders() const { return m_records.orders; }
  uint32_t CommodityID() const { return m_nCommodityID; }

 protected:
  void CreateBar() override;
  void OnOrderSelected(const char* orderNo) override;
  void OnLogReloadNotice() override;

  afx_msg LRESULT OnBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnCellOrder(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnListScrolled(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The folder of the legacy broker file, where an installation keeps the legacy stock log.
  static CString LegacyFolder();

  CKorvixInfoBarEx m_InfoBar;
  CKorvixTradingLog m_OrderList;
  CKorvixTradingLog m_DetailList;
  OrderRecordLogs::StockRecords m_records;
  CString m_strTitle = "《證券委託記錄》";
  uint32_t m_nCommodityID = 0xFFFFFFFFu;
};
