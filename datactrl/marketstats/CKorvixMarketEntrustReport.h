// CKorvixMarketEntrustReport: the market order-book statistics list: per 15-second, 1-minute or
// 5-minute period the new bid and ask orders and trades of one order kind, their relation, the
// weighted index with its differences, averages and trade values, two text rows per item. All
// three period lists are kept up to date, so a period switch shows complete rows at once.
// UI thread; a child of the market order-statistics panel, unregistering when its window goes.
#pragma once

#include "CVeskMultiRowListCtrl.h"
#include "EMarketType.h"
#include "MarketEntrustKinds.h"

class CKorvixMarketEntrustReport : public CVeskMultiRowListCtrl {
  DECLARE_DYNAMIC(CKorvixMarketEntrustReport)
 public:
  enum ESTRING_TYPE { eStringBid = 0, eStringAsk = 1, eStringTrade = 2, eStringGreater = 3, eStringEqual = 4, eStringNone = 5 };
  static constexpr UINT kNoCommodity = 0xFFFFFFFFu;

  int SetCommodityByMarketEntrustSeqNo(EMarketType market, int jumpTick, EMarketEntrustData kind);
  int SetCommodityByJumpTick(EMarketType market, int jumpTick, EMarketEntrustData kind);
  BOOL RegisterCommodityID();
  BOOL UnregisterCommodityID();

  long GetPeriodBidVolume(long i) const { return Row(i).BidVolume; }
  long GetPeriodAskVolume(long i) const { return Row(i).AskVolume; }
  long GetPeriodTradeVolume(long i) const { return Row(i).TradeVolume; }
  long GetPeriodBidOrders(long i) const { return Row(i).BidOrders; }
  long GetPeriodAskOrders(long i) const { return Row(i).AskOrders; }
  long GetPeriodTradeOrders(long i) const { return Row(i).TradeOrders; }
  long GetPeriodTradeValue(long i) const { return Row(i).TradeValue; }
  long GetPeriodPreTWIndex(long i) const { return Row(i > 0 ? i - 1 : i).Index; }
  long GetPeriodAvgBidVolume(long i) const;
  long GetPeriodAvgAskVolume(long i) const;
  long GetPeriodAvgTradeVolume(long i) const;

  void GetStringAndColor(ESTRING_TYPE type, CString& text, COLORREF& color) const;
  void FetchDisplayColor();

  void PrepareDataForDisplay(int item) override;
  // Besides the time: the day's running total (any value of its field) and an index difference.
  std::vector<std::pair<int, CString>> WidestCellTexts() const override {
    return {{0, "23:59:59"}, {6, "▲ 88888.88"}, {8, "21,474,836.47"}};
  }
  void InitDisplay() override;

  UINT GetCommodityID() const { return m_uCommodityID; }
  EMarketEntrustData GetKind() const { return m_eKind; }
  int GetJumpTick() const { return m_nJumpTick; }
  BOOL IsRegistered() const { return m_bRegistered; }
  const CMarketEntrustPeriods& GetPeriods() const { return m_periods; }
  // The list shown for the current jump tick; null for another jump tick.
  const std::deque<SBidAskVolume>* ShownList() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  const SBidAskVolume& Row(long i) const;
  void GetRelationString(int row, int column, bool firstItem, int32_t bid, int32_t ask, int32_t trade);
  void SetDifferenceCell(int row, int column, long difference, int status, int32_t index);
  void ShowLastItem();

  CMarketEntrustPeriods m_periods;
  UINT m_uCommodityID = kNoCommodity;
  EMarketEntrustData m_eKind = eMarketEntrustNone;
  int m_nJumpTick = 0;
  BOOL m_bRegistered = FALSE;
  int32_t m_lRefPrice = 0, m_lCeilingPrice = 0, m_lFloorPrice = 0;
};
