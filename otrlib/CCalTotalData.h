// The day's totals of one stock account: order amounts by kind, amounts bought and sold, the
// brokerage fee, the transaction tax, the short-sale borrowing fee and the net amount, computed
// from the account's order and trade report rows. A plain calculator owned by value by a stock
// order/trade list or report window on the UI thread; it ends with its owner.
#pragma once

#include <map>
#include <vector>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

namespace KorvixOTRProtocol {

// The fee record of one order, built from all its trades.
struct TStockFeeInfo {
  CString OrderNo;
  CString Symbol;
  double Price = 0;
  int Qty = 0;
  double Amount = 0;
  char Side = ' ';
  char OrderType = ' ';
  double Fee = 0;
  double Tax = 0;
  double BorrowFee = 0;
  int Market = 0;
  int StockGroup = 0;
};

struct TTradeFee {
  double Fee = 0;
  double Tax = 0;
  double BorrowFee = 0;
};

struct TSummary {
  double CashBuy = 0, MarginBuy = 0, ShortBuy = 0, CashSell = 0, MarginSell = 0, ShortSell = 0;
};

// The day's traded amounts per fee bucket.
struct TExchangeAmount {
  double TseBuy = 0, TseSell = 0, TseBeneficiaryBuy = 0, TseBeneficiarySell = 0, TseBondBuy = 0, TseBondSell = 0;
  double OtcBuy = 0, OtcSell = 0, OtcBondBuy = 0, OtcBondSell = 0;
};

struct TCalTotal {
  double OrderCashAmt = 0, OrderMarginAmt = 0, OrderShortAmt = 0;
  double BuyAmt = 0, SellAmt = 0, TaxAmt = 0, FeeAmt = 0, BorrowFeeAmt = 0, NetAmt = 0;
};

// The rates of one market copied from the stock fee-rate table: tiered schedules with b0 = -1,
// the credit and lending ratios and the six tax rates (stocks, bonds, beneficiary certificates,
// warrants, depository receipts, rights certificates).
struct TStockRateSet {
  double ExchangeBound[11] = {};
  double ExchangeRate[11] = {};
  double BondBound[11] = {};
  double BondRate[11] = {};
  double MaxCreditRate = 0;
  double MinLendBondSecurityRate = 0;
  double TaxRate[6] = {};
};

// The rate set of the listed market (listed) or of the over-the-counter market.
TStockRateSet MakeStockRateSet(bool listed);

}  // namespace KorvixOTRProtocol

// Recomputed in full from all rows of its owner whenever they change.
class CCalTotalData {
 public:
  CCalTotalData();

  void fill(const std::vector<KorvixOTRProtocol::TStockOT>& rows);
  void clear();
  KorvixOTRProtocol::TCalTotal getCalTotalData() const { return m_total; }

  int getCurrentPercentPos() const { return m_percentPos; }
  int getCurrentCalTypePos() const { return m_calTypePos; }
  int movePriorPercentPos();
  int moveNextPercentPos();
  int movePriorCalTypePos();
  int moveNextCalTypePos();

  KorvixOTRProtocol::TStockFeeInfo getStockFeeInfo(const CString& orderNo) const;
  KorvixOTRProtocol::TTradeFee getStockFeeInfoEx(const CString& symbol, char side, char orderType) const;
  KorvixOTRProtocol::TTradeFee getTradeFee(const CString& symbol, char orderType, char side, double amount);
  KorvixOTRProtocol::TStockFeeInfo CalTradeSummary(const KorvixOTRProtocol::TStockOT& row);
  void CalOrderSummary(const KorvixOTRProtocol::TStockOT& row);
  void CalRepData();
  void CalNetValue();
  // The schedule value of an amount: type 0 listed exchange-fee, 1 listed bond-fee, 2 OTC
  // exchange-fee, 3 OTC bond-fee; 0 for any other type.
  double GetOverFeePrice(int type, double amount) const;

  static void clear(KorvixOTRProtocol::TStockFeeInfo* record);
  static void clear(KorvixOTRProtocol::TCalTotal* record);
  static void clear(KorvixOTRProtocol::TSummary* record);
  static void clear(KorvixOTRProtocol::TExchangeAmount* record);

 private:
  // Adds the amount to its fee bucket and returns the first-bracket rate of that bucket.
  double BookExchangeAmount(int market, int group, char side, double amount);

  KorvixOTRProtocol::TStockRateSet m_tse;
  KorvixOTRProtocol::TStockRateSet m_otc;
  std::vector<KorvixOTRProtocol::TStockFeeInfo> m_feeRecords;
  std::map<CString, KorvixOTRProtocol::TStockFeeInfo> m_feeMap;
  KorvixOTRProtocol::TExchangeAmount m_exchange;
  KorvixOTRProtocol::TSummary m_orderSummary;
  KorvixOTRProtocol::TSummary m_tradeSummary;
  KorvixOTRProtocol::TCalTotal m_total;
  int m_calTypePos = 1;
  int m_percentPos = 1;
  int m_crossKind = 0;
};
