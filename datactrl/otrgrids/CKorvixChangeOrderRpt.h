// CKorvixChangeOrderRpt: the stock change-order report. It lists one stock account's orders with
// their order, traded, changed and remaining quantities, built from the order/trade-report client's
// full load and kept up to date by its pushed records (trades that come before their order wait in
// a buffer), follows the listed stocks' limit prices, and hands the ticked or clicked orders to its
// panel, which sends the deletions and changes itself. UI thread; a member of its panel.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CKorvixMultiReplyListctrl.h"
#include "CKorvixOTRChangeOrderBase.h"

class CKorvixChangeOrderRpt : public CKorvixOTRChangeOrderBase {
  DECLARE_DYNAMIC(CKorvixChangeOrderRpt)
 public:
  struct SOrderList {
    CString strStockName;
    CString strSymbol;
    CString strWSID;
    char cTradeType = '0';
    char cOrderKind = '0';
    char cBS = '0';
    int32_t nOrderQty = 0;
    int32_t nTradeQty = 0;
    int32_t nChangeQty = 0;
    int32_t nUntradeQty = 0;
    double dPrice = 0;
    char cPriceType = '2';
    char cOrderCond = '0';
    int32_t bDeleted = 0;
    CString strRefText;
    CString strInTime;
    CString strTraderID;
    CString strAccount;
    char cCheckCode = '0';
    int32_t bSelected = 0;
    int32_t nLastFunc = '1';
    int32_t bInvalid = 0;
    CString strInvalidMsg;
  };
  struct SLimitPrice {
    int32_t nCeiling = static_cast<int32_t>(0x80000001u);
    int32_t nFloor = static_cast<int32_t>(0x80000001u);
  };

  CKorvixChangeOrderRpt();

  // ---- rows and lists handed to the panel ----
  void SetFilterStockSymbol(const CString& text);
  CString GetDQOrderData(std::deque<CKorvixMultiReplyListctrl::SOrderInfo>& out, int row);
  int GetStockSymbolDQ(std::deque<CString>& out);
  const std::vector<SOrderList>& GetShownRows() const { return m_vecShow; }
  const std::vector<SOrderList>& GetAllRows() const { return m_vecOrder; }
  size_t GetFastTradeCount(const CString& orderNo) const {
    const auto found = m_mapFastTrade.find(orderNo.GetString());
    return found == m_mapFastTrade.end() ? 0 : found->second.size();
  }
  size_t GetFollowedCommodityCount() const { return m_mapLimitPrice.size(); }
  void ClearData() override;

  // ---- account entry (the stock row of the account entry) ----
  void EnterPreAccount(int cycle) { m_entry.EnterPreAccount(cycle); }
  void SetCurAcc() { m_entry.SetCurAcc(); }
  CString GetAccountWithCheckCode() { return m_entry.GetAccountWithCheckCode(); }
  void ClearMacinfo();

  // ---- cells and price rules ----
  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  CString GetStockSymbol(int row) override;
  int CheckIsEnableChangePrice(char priceType, CString& reason, long remaining, char tradeKind, CString symbol,
                               char oddLotKind, CString orderTime);
  static int GetIsTradeAfterHourByIN_TIME(const CString& time);
  static int GetIsTradeSpotByIN_TIME(const CString& time);
  CString GetBuySellStr(const CString& symbol, char tradeKind, char creditType, char side);
  void GetWSIDString(int row, CString& text) const;

  // ---- selection, order parameters, focus ----
  void SetAllOrderSelect(int flag);
  void SetAllOrderSelectByBS(int buy);
  void SetReportDataSelect();
  int GetOrderSelCount() const;
  int GetOrderParam(CString& broker, CString& trader, CString& account, CString& orderNo, char& tradeType,
                    CString& symbol, CString& stockName, char& side, char& creditType, CString& price,
                    CString& remaining, char& priceType, int row);
  char GetTradeTypeByOrderInTime(int row);
  CString GetOrderINTime(int ignored) const;
  int GetFocusOrderString(CString& text) const;
  UINT GetCurrentCommodityID() const override;
  void SaveLastCommodity() override;

 protected:
  // Hooks of the change-order base.
  int ShownCount() const override { return static_cast<int>(m_vecShow.size()); }
  void RebuildShown() override { HandleFilterStockAndShowMode(); }
  void SortShown() override { DoSort(m_nSortCol, m_nSortDir); }
  bool FocusKeyOf(int row, CString& account, CString& orderNo, CString& symbol) const override;
  bool HeaderClickTaken(int column) override;
  void EntryDropQuotes() override { UnRegisterCommodity(); }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClickSubItem(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateColumns();
  void HandleData(const KorvixOTRProtocol::TStockOT* records, int count);
  void UpdateStockOD();
  void UpdateWarnStockOD();
  void DoUpdateWarnStockOD(const KorvixOTRProtocol::TStockOT* record);
  void HandleWarnData(KorvixOTRProtocol::TStockOT record);
  void CheckFastTradeMap(const KorvixOTRProtocol::TStockOT& record);
  SOrderList MakeRow(const KorvixOTRProtocol::TStockOT& record) const;
  void ApplyReduction(SOrderList& row, int quantity) const;
  void UpdateOTRData_ByOrderInvalid(SOrderList* row, const KorvixOTRProtocol::TStockOT* record);
  void UpdateOTRData_ByChangePrice(SOrderList* row, const KorvixOTRProtocol::TStockOT* record);
  void UpdateOTRData_ByDeleteOrder(SOrderList* row, const KorvixOTRProtocol::TStockOT* record);
  void HandleShowMode();
  void HandleFilterStockAndShowMode();
  void DoSort(int column, int direction);
  void RegisterCommodity(const CString& symbol);
  void UnRegisterCommodity();
  void UpdateCommonPassivatePriceVolumeData(UINT commodityId, UINT mask);
  void UpdateViewItem(UINT commodityId);
  void DoHeaderIsAutoSel();
  void ShowExtraOrderMsg();
  void SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  static void WriteWsid2PanelLog(const char* label, const CString& value);
  int FieldTypeOf(int column) const;
  // Painters.
  void DrawCheckBox(CDC* dc, CRect box, int row);
  void DrawActionButton(CDC* dc, const CRect& back, int row, int fieldType);
  void DrawPriceByFlag(CDC* dc, double price, const CString& symbol, const CRect& rect);
  void DrawWSIDString(const CString& text, CDC* dc, CRect rect, int row);
  void AutoAdjustDrawStringByFontSize(CDC* dc, const CString& text, CRect rect, UINT format);
  int PriceDecimals(const CString& symbol) const;

  std::vector<SOrderList> m_vecOrder;
  std::vector<SOrderList> m_vecShow;
  CString m_strFilterSymbol;
  std::map<UINT, SLimitPrice> m_mapLimitPrice;
  // Trades pushed before their order, by order number, in arrival order.
  std::unordered_map<std::string, std::vector<KorvixOTRProtocol::TStockOT>> m_mapFastTrade;
  CFont m_fontSmall;
  CString m_strCacheAccount, m_strCachePassword;
};
