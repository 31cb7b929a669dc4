#include "CCalTotalData.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "CGlobalSetting.h"
#include "EMarketType.h"
#include "KorvixOTRFee.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TCalTotal;
using KorvixOTRProtocol::TExchangeAmount;
using KorvixOTRProtocol::TStockFeeInfo;
using KorvixOTRProtocol::TStockOT;
using KorvixOTRProtocol::TStockRateSet;
using KorvixOTRProtocol::TSummary;
using KorvixOTRProtocol::TTradeFee;

// Report-row slots used here: Num39 shares, Qty lots, Value56 amount, UnitKind lot type,
// Work5 trade unit, Work4 market, Work6 instrument group, WorkValue price before a change.

namespace {

enum CalTotClass { kCalTotNone = -1, kCalTotCash = 0, kCalTotMargin = 1, kCalTotShort = 2 };

CalTotClass CalTotClassOf(char side, char orderType) {
  switch (orderType) {
    case '0':
    case '9':
      return kCalTotCash;
    case '5':
    case '6':
      return side == 'B' ? kCalTotNone : kCalTotCash;
    case '1':
    case '3':
    case '7':
      return kCalTotMargin;
    case '2':
    case '4':
    case '8':
      return kCalTotShort;
    default:
      return kCalTotNone;
  }
}

double& CalTotSummarySlot(TSummary& s, CalTotClass cls, char side) {
  const bool buy = side == 'B';
  if (cls == kCalTotMargin) return buy ? s.MarginBuy : s.MarginSell;
  if (cls == kCalTotShort) return buy ? s.ShortBuy : s.ShortSell;
  return buy ? s.CashBuy : s.CashSell;
}

double CalTotSchedule(const double* bounds, const double* rates, double x) {
  double value = 0;
  for (int i = 1; i <= 10; ++i) {
    if (x < bounds[i]) return value + (x - bounds[i - 1]) * rates[i];
    value += (bounds[i] - bounds[i - 1]) * rates[i];
  }
  return value;
}

int CalTotUnit(const TStockOT& r) { return r.Work5 < 1 ? 1 : r.Work5; }

int64_t CalTotWhole(double v) { return static_cast<int64_t>(v); }

bool CalTotListed(int market) { return market == eMarketTSE; }

bool CalTotBondGroup(int market, int group) { return CalTotListed(market) ? group == 17 : group == 37; }

// Index into the tax rates for a sell of this instrument.
int CalTotTaxIndex(int market, int group, const CString& symbol) {
  if (CalTotListed(market)) {
    if (group == 8) return 2;
    if (group == 9) return 3;
    if (group == 10) return 4;
    if (group == 17) return 1;
  } else {
    if (group == 8) return 2;
    if (group == 10) return 4;
    if (group == 29) return 3;
    if (group == 37) return 1;
  }
  if (symbol.GetLength() >= 5) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[4])));
    if (c >= 'L' && c <= 'Z') return 5;
  }
  return 0;
}

}  // namespace

namespace KorvixOTRProtocol {

TStockRateSet MakeStockRateSet(bool listed) {
  const TStockFeeRate* table = GetStockFeeRate();
  const TMarketFeeRate& m = listed ? table->TSE : table->OTC;
  TStockRateSet out;
  out.ExchangeBound[0] = out.BondBound[0] = -1;
  for (int i = 0; i < 10; ++i) {
    out.ExchangeBound[i + 1] = m.ExchangeBound[i];
    out.ExchangeRate[i + 1] = m.ExchangeRate[i];
    out.BondBound[i + 1] = m.DebentureBound[i];
    out.BondRate[i + 1] = m.DebentureRate[i];
  }
  out.MaxCreditRate = m.MaxCreditRate;
  out.MinLendBondSecurityRate = m.MinLendBondSecurityRate;
  for (int i = 0; i < 6; ++i) out.TaxRate[i] = listed ? table->TSETaxRate[i] : table->OTCTaxRate[i];
  return out;
}

}  // namespace KorvixOTRProtocol

CCalTotalData::CCalTotalData()
    : m_tse(KorvixOTRProtocol::MakeStockRateSet(true)),
      m_otc(KorvixOTRProtocol::MakeStockRateSet(false)),
      m_crossKind(VeskConfig::CGlobalSetting::Instance().GetEnable_Summary_BuySel() ? 1 : 0) {}

void CCalTotalData::clear() {
  m_feeRecords.clear();
  m_exchange = TExchangeAmount();
  m_orderSummary = TSummary();
  m_tradeSummary = TSummary();
  m_total = TCalTotal();
}

void CCalTotalData::CalOrderSummary(const TStockOT& row) {
  if (row.PriceType == '1') return;
  const int unit = CalTotUnit(row);
  double amount = 0;
  double replaced = 0;
  if (row.Work6 == 11) {
    amount = row.Value56;
  } else if (row.UnitKind == '0') {
    if (row.Num39 % unit < 1) {
      amount = static_cast<double>(row.Qty) * row.Price * unit;
      replaced = static_cast<double>(row.Qty) * row.WorkValue * unit;
    } else {
      amount = static_cast<double>(row.Num39) * row.Price;
      replaced = static_cast<double>(row.Num39) * row.WorkValue;
    }
  } else {
    amount = static_cast<double>(row.Qty) * row.Price;
    replaced = static_cast<double>(row.Qty) * row.WorkValue;
  }
  double change = -amount;
  if (row.OrderStatus == '1') change = amount;
  else if (row.OrderStatus == '6') change = amount - replaced;
  const CalTotClass cls = CalTotClassOf(row.BSType, row.OrderType);
  if (cls == kCalTotNone) return;
  const bool buy = row.BSType == 'B';
  if (!m_crossKind && ((buy && cls == kCalTotShort) || (!buy && cls == kCalTotMargin))) return;
  CalTotSummarySlot(m_orderSummary, cls, row.BSType) += change;
}

double CCalTotalData::BookExchangeAmount(int market, int group, char side, double amount) {
  const bool sell = side == 'S';
  TExchangeAmount& e = m_exchange;
  if (CalTotListed(market)) {
    if (group == 8) {
      (sell ? e.TseBeneficiarySell : e.TseBeneficiaryBuy) += amount;
      return m_tse.ExchangeRate[1];
    }
    if (group == 17) {
      (sell ? e.TseBondSell : e.TseBondBuy) += amount;
      return m_tse.BondRate[1];
    }
    (sell ? e.TseSell : e.TseBuy) += amount;
    return m_tse.ExchangeRate[1];
  }
  if (group == 37) {
    (sell ? e.OtcBondSell : e.OtcBondBuy) += amount;
    return m_otc.BondRate[1];
  }
  (sell ? e.OtcSell : e.OtcBuy) += amount;
  return m_otc.ExchangeRate[1];
}

TStockFeeInfo CCalTotalData::CalTradeSummary(const TStockOT& row) {
  TStockFeeInfo f;
  f.OrderNo = row.OrderNo;
  f.Symbol = row.Symbol;
  f.Side = row.BSType;
  f.OrderType = row.OrderType;
  f.Price = row.Price;
  f.Market = row.Work4;
  f.StockGroup = row.Work6;
  const int unit = CalTotUnit(row);
  if (row.Work6 == 11) {
    f.Qty = unit * row.Num39;
    f.Amount = row.Value56;
  } else if (row.UnitKind == '0' && row.Num39 % unit < 1) {
    f.Qty = unit * row.Qty;
    f.Amount = static_cast<double>(row.Qty) * row.Price * unit;
  } else {
    f.Qty = row.Num39;
    f.Amount = static_cast<double>(row.Num39) * row.Price;
  }
  const double rate = BookExchangeAmount(f.Market, f.StockGroup, f.Side, f.Amount);
  f.Fee = f.Amount * rate;
  if (VeskConfig::CGlobalSetting::Instance().GetOTRRoundType()) f.Fee += 0.5;
  if (f.Fee < 20) f.Fee = 20;
  f.BorrowFee = (f.OrderType == '2' || f.OrderType == '4') ? f.Amount * 0.0008 : 0;
  if (f.Side == 'S') {
    const TStockRateSet& set = CalTotListed(f.Market) ? m_tse : m_otc;
    f.Tax = std::floor(f.Amount * set.TaxRate[CalTotTaxIndex(f.Market, f.StockGroup, f.Symbol)]);
  }
  return f;
}

void CCalTotalData::fill(const std::vector<TStockOT>& rows) {
  clear();
  std::map<CString, TStockOT> merged;
  for (const TStockOT& row : rows) {
    if (row.RecKind == 'O') {
      CalOrderSummary(row);
      continue;
    }
    auto [it, fresh] = merged.emplace(row.OrderNo, row);
    if (fresh) continue;
    TStockOT& c = it->second;
    double wc = c.Num39;
    double wt = row.Num39;
    if (c.UnitKind == '0' && row.UnitKind == '0') {
      wc = static_cast<double>(c.Qty) * c.Work5;
      wt = static_cast<double>(row.Qty) * row.Work5;
    }
    // Trades of no quantity leave no price to average.
    c.Price = wc + wt == 0 ? 0 : (wc * c.Price + wt * row.Price) / (wc + wt);
    c.Num39 += row.Num39;
    c.Qty += row.Qty;
  }
  for (const auto& [orderNo, row] : merged) m_feeRecords.push_back(CalTradeSummary(row));

  m_feeMap.clear();
  for (const TStockFeeInfo& f : m_feeRecords) {
    CString key = f.Symbol;
    key += CString(f.Side, 1);
    key += CString(f.OrderType, 1);
    auto [it, fresh] = m_feeMap.emplace(key, f);
    if (!fresh) {
      it->second.Fee += f.Fee;
      it->second.Tax += f.Tax;
      it->second.BorrowFee += f.BorrowFee;
    }
    if (f.OrderType == '2' || f.OrderType == '4') m_total.BorrowFeeAmt += f.BorrowFee;
  }
  CalRepData();

  const TExchangeAmount& e = m_exchange;
  const double exchangeDay = e.TseBuy + e.TseSell + e.TseBeneficiaryBuy + e.TseBeneficiarySell + e.OtcBuy + e.OtcSell;
  const bool exchangePerOrder = !(exchangeDay > m_tse.ExchangeBound[1]);
  if (!exchangePerOrder) m_total.FeeAmt += GetOverFeePrice(0, exchangeDay);
  const double bondDay = e.TseBondBuy + e.TseBondSell + e.OtcBondBuy + e.OtcBondSell;
  const bool bondPerOrder = !(bondDay > m_tse.BondBound[1]);
  if (!bondPerOrder) m_total.FeeAmt += GetOverFeePrice(1, bondDay);
  for (const TStockFeeInfo& f : m_feeRecords) {
    m_total.TaxAmt += f.Tax;
    const bool perOrder = CalTotBondGroup(f.Market, f.StockGroup) ? bondPerOrder : exchangePerOrder;
    if (perOrder) m_total.FeeAmt += std::floor(f.Fee);
  }
  CalNetValue();
}

void CCalTotalData::CalRepData() {
  m_tradeSummary = TSummary();
  for (const TStockFeeInfo& f : m_feeRecords) {
    const CalTotClass cls = CalTotClassOf(f.Side, f.OrderType);
    if (cls == kCalTotNone) continue;
    const TStockRateSet& set = CalTotListed(f.Market) ? m_tse : m_otc;
    double x = f.Qty * f.Price;
    if (m_percentPos == 0 && cls == kCalTotMargin) x = std::ceil(x * (1 - set.MaxCreditRate) / 1000) * 1000;
    if (m_percentPos == 0 && cls == kCalTotShort) x = std::ceil(x * set.MinLendBondSecurityRate / 100) * 100;
    CalTotSummarySlot(m_tradeSummary, cls, f.Side) += x;
  }
  const TSummary& o = m_orderSummary;
  m_total.OrderCashAmt = o.CashBuy + o.CashSell;
  m_total.OrderMarginAmt = o.MarginBuy + o.MarginSell;
  m_total.OrderShortAmt = o.ShortBuy + o.ShortSell;
  const TSummary& t = m_tradeSummary;
  const bool own = m_calTypePos == 1;
  m_total.BuyAmt = static_cast<double>(CalTotWhole(t.CashBuy) + CalTotWhole(t.MarginBuy) +
                                       CalTotWhole(own ? t.ShortBuy : t.ShortSell));
  m_total.SellAmt = static_cast<double>(CalTotWhole(t.CashSell) + CalTotWhole(t.MarginSell) +
                                        CalTotWhole(own ? t.ShortSell : t.ShortBuy));
}

void CCalTotalData::CalNetValue() {
  m_total.NetAmt = static_cast<double>(CalTotWhole(m_total.SellAmt) - CalTotWhole(m_total.FeeAmt) -
                                       CalTotWhole(m_total.TaxAmt) - CalTotWhole(m_total.BuyAmt));
}

double CCalTotalData::GetOverFeePrice(int type, double amount) const {
  switch (type) {
    case 0:
      return CalTotSchedule(m_tse.ExchangeBound, m_tse.ExchangeRate, amount);
    case 1:
      return CalTotSchedule(m_tse.BondBound, m_tse.BondRate, amount);
    case 2:
      return CalTotSchedule(m_otc.ExchangeBound, m_otc.ExchangeRate, amount);
    case 3:
      return CalTotSchedule(m_otc.BondBound, m_otc.BondRate, amount);
    default:
      return 0;
  }
}

namespace {

// A two-position switch stepped back or forth, wrapping; the totals follow it.
int CalTotalStep(CCalTotalData& data, int& pos, int step) {
  pos = (pos + step + 2) % 2;
  data.CalRepData();
  data.CalNetValue();
  return pos;
}

}  // namespace

int CCalTotalData::movePriorPercentPos() { return CalTotalStep(*this, m_percentPos, -1); }
int CCalTotalData::moveNextPercentPos() { return CalTotalStep(*this, m_percentPos, 1); }
int CCalTotalData::movePriorCalTypePos() { return CalTotalStep(*this, m_calTypePos, -1); }
int CCalTotalData::moveNextCalTypePos() { return CalTotalStep(*this, m_calTypePos, 1); }

TStockFeeInfo CCalTotalData::getStockFeeInfo(const CString& orderNo) const {
  for (const TStockFeeInfo& f : m_feeRecords)
    if (f.OrderNo == orderNo) return f;
  return TStockFeeInfo();
}

TTradeFee CCalTotalData::getStockFeeInfoEx(const CString& symbol, char side, char orderType) const {
  CString key = symbol;
  key += CString(side, 1);
  key += CString(orderType, 1);
  TTradeFee out;
  const auto it = m_feeMap.find(key);
  if (it == m_feeMap.end()) return out;
  out.Fee = it->second.Fee;
  out.Tax = it->second.Tax;
  out.BorrowFee = it->second.BorrowFee;
  return out;
}

TTradeFee CCalTotalData::getTradeFee(const CString& symbol, char orderType, char side, double amount) {
  const int market = KorvixOTRUtiTools::GetStockMarket(symbol);
  const int group = static_cast<int>(KorvixOTRUtiTools::GetStockGroup(symbol));
  TTradeFee out;
  out.Fee = amount * BookExchangeAmount(market, group, side, amount);
  if (out.Fee < 20) out.Fee = 20;
  out.BorrowFee = (orderType == '2' || orderType == '4') ? amount * 0.0008 : 0;
  return out;
}

void CCalTotalData::clear(TStockFeeInfo* r) {
  if (!r) return;
  r->OrderNo.Empty();
  r->Symbol.Empty();
  r->Price = r->Amount = r->Fee = r->Tax = r->BorrowFee = 0;
  r->Qty = 0;
  r->Side = r->OrderType = 0;
}

void CCalTotalData::clear(TCalTotal* r) {
  if (r) *r = TCalTotal();
}

void CCalTotalData::clear(TSummary* r) {
  if (r) *r = TSummary();
}

void CCalTotalData::clear(TExchangeAmount* r) {
  if (r) *r = TExchangeAmount();
}
