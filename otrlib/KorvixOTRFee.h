// What a day's trading costs: the futures/options fee calculator that an order list owns and
// feeds with its records, and the process-wide stock fee-rate table read once from the public
// configuration. Both are used on the UI thread only; the table lives until the process ends.
#pragma once

#include <vector>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

namespace KorvixOTRProtocol {

// One fee type of the contract-specification file.
struct TFeeType {
  CString Name;
  int Guarantee = 0;
  int Procedure = 0;
  int Exchange = 0;  // hundred-thousandths
  int Contract = 0;
};

// Accumulates the day's procedure fees and taxes over futures and options trades, and answers a
// product's margin, fee, tax rate and multiplier from the contract specifications. Owned by one
// order list on the UI thread (a copy of the list has its own calculator); its table is built
// once at construction and it ends with its list.
class TCalFOFee {
 public:
  TCalFOFee();

  int getGuarantee(const CString& productCode) const;
  int getProcedure(const CString& productCode) const;
  int getContract(const CString& productCode) const;
  double getExchange(const CString& productCode) const;

  void clear();
  void fill(const std::vector<TFutureOT>& records);
  void add(const TFutureOT& record);
  void fill_QV(const std::vector<TFutureOT2>& records);
  void add_QV(const TFutureOT2& record);
  int getTotalFee() const { return m_totalFee; }
  int getTotalTax() const { return m_totalTax; }

  // The fields one record's fee and tax are made of, for record types of other lists.
  void addLegs(char recKind, const CString& symbol, double price, int qty, const CString& symbol2, double price2);
  const std::vector<TFeeType>& table() const { return m_table; }

 private:
  const TFeeType* find(const CString& productCode) const;

  std::vector<TFeeType> m_table;
  int m_totalFee = 0;
  int m_totalTax = 0;
};

// The tiered rates of one market.
struct TMarketFeeRate {
  double ExchangeBound[10] = {};
  double ExchangeRate[10] = {};
  double ExchangeDefRate = 0;
  double DebentureBound[10] = {};
  double DebentureRate[10] = {};
  double DebentureDefRate = 0;
  double MaxCreditRate = 0;
  double MinLendBondSecurityRate = 0;
};

struct TStockFeeRate {
  TMarketFeeRate TSE;
  TMarketFeeRate OTC;
  // Stocks, Deb, BeneficiaryCF, Warrant, DepositoryREC, CBRights.
  double TSETaxRate[6] = {};
  double OTCTaxRate[6] = {};
};

// The one stock fee-rate table of the process (the stock lists call it by this name too).
using StockFeeRateTable = TStockFeeRate;

// The process-wide table, loaded on the first call.
TStockFeeRate* GetStockFeeRate();
// Reads the file into the process-wide table again: 1 when the file was read, 0 when it could
// not be (the table then holds the per-key defaults, and the log says so).
int LoadStockFeeRate();

}  // namespace KorvixOTRProtocol
