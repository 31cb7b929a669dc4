#include "VeskSelfOperationData.h"

#include <cmath>

#include "CVeskCommodityRepository.h"
#include "CommodityHelper.h"
#include "NumberDisplayFormat.h"
#include "PremiumMath.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "StartedFlag.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMgr.h"

using namespace VeskDataGroup;

namespace {

constexpr LONG kNoOperationValue = static_cast<LONG>(0x80000001u);
constexpr uint16_t kOptionMarketId = 11;
constexpr uint16_t kFuturesMarketId = 10;

bool IsUsablePrice(LONG price) { return price != kNoPrice && price != kSpecialPrice; }

LONG Converted(LONG price, uint16_t marketId) {
  ConvertSpecialPrice(marketId, price);
  return price;
}

double Units(LONG price, LONG dot) {
  return IsUsablePrice(price) ? static_cast<double>(price) / VeskUtility::DotToDivisor(dot) : 0.0;
}

// Times 10000, truncated toward zero.
int32_t Scaled(double value) { return static_cast<int32_t>(std::trunc(value * 10000.0)); }

// The latest price record's fields of a commodity, read under its pin and lock.
struct SPrices {
  bool exists = false;
  LONG trade = kNoPrice;
  LONG bid = kNoPrice;
  LONG ask = kNoPrice;
};

SPrices ReadPrices(const CVeskCommodity* commodity) {
  SPrices out;
  if (!commodity || !commodity->ExistData(eCommonPriceVolumeData)) return out;
  CVeskDataMgr* store = commodity->AcquireDataMgr();
  if (!store) return out;
  {
    CPinnedData pinned(store, eCommonPriceVolumeData);
    if (auto* record = static_cast<CCommonPriceVolumeData*>(pinned.Get())) {
      out.exists = true;
      out.trade = record->TradePrice;
      out.bid = record->BidPrice;
      out.ask = record->AskPrice;
    }
  }
  store->Release();
  return out;
}

template <class T>
void Assign(T& field, T value, uint32_t bit, uint32_t& bits) {
  if (field != value) bits |= 1u << bit;
  field = value;
}

}  // namespace

// ---- notification window ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelfOperationDataNotifyWnd, CWnd)
ON_MESSAGE(WM_VESK_VALUATION_REQUEST, OnValuationRequest)
END_MESSAGE_MAP()

BOOL CSelfOperationDataNotifyWnd::CreateSink() {
  return CreateEx(0, AfxRegisterWndClass(0), "CVeskSelfOperationData::CSelfOperationDataNotifyWnd Notify Sink", 0, 0, 0,
                  0, 0, nullptr, nullptr);
}

LRESULT CSelfOperationDataNotifyWnd::OnValuationRequest(WPARAM wParam, LPARAM lParam) {
  const uint32_t id = static_cast<uint32_t>(wParam);
  if (!m_pOwner || id == 0xFFFFFFFFu) return 1;
  if (lParam == eFuturesAnalyticValuationData)
    m_pOwner->ValueFutures(id);
  else if (lParam == eOptionAnalyticValuationData)
    m_pOwner->ValueOption(id);
  return 1;
}

// ---- life cycle ------------------------------------------------------------------------------------------

CVeskSelfOperationData::~CVeskSelfOperationData() {
  m_bStarted = 0;
  if (m_bInitialized) Finalize();
}

int CVeskSelfOperationData::Initialize() {
  if (m_bInitialized) return 0;
  m_pNotifyWnd = new CSelfOperationDataNotifyWnd(this);
  if (!m_pNotifyWnd->CreateSink()) {
    delete m_pNotifyWnd;
    m_pNotifyWnd = nullptr;
    return 0;
  }
  m_bInitialized = 1;
  return 1;
}

int CVeskSelfOperationData::Finalize() {
  if (!m_bInitialized) return 0;
  if (m_pNotifyWnd) {
    m_pNotifyWnd->DestroyWindow();
    delete m_pNotifyWnd;
    m_pNotifyWnd = nullptr;
  }
  m_bInitialized = 0;
  return 1;
}

int CVeskSelfOperationData::Start() { return m_bInitialized ? RaiseStartedFlag(m_bStarted) : 0; }

int CVeskSelfOperationData::Stop() { return LowerStartedFlag(m_bStarted); }

const CVeskCommodity* CVeskSelfOperationData::Find(uint32_t commodityId) const {
  return m_pRepository ? m_pRepository->FindCommodity(commodityId) : nullptr;
}

uint32_t CVeskSelfOperationData::FindBySymbolOrAny(const char* text) const {
  return m_pRepository ? VeskDataLib::QueryCommodityIDByAnyIn(*m_pRepository, text) : 0xFFFFFFFFu;
}

// ---- futures ------------------------------------------------------------------------------------------------

void CVeskSelfOperationData::ValueFutures(uint32_t commodityId) {
  const CVeskCommodity* futures = Find(commodityId);
  if (!futures || !futures->ExistData(eFuturesAnalyticValuationData)) return;
  const CString underlying = CommodityHelper::GetUnderlyingSymbol(futures);
  if (underlying.IsEmpty() || !m_pRepository ||
      m_pRepository->QueryCommodityIDBySymbol(underlying) == 0xFFFFFFFFu)
    return;
  LONG spot = CommodityHelper::GetRefPrice(futures);
  const SPrices prices = ReadPrices(futures);
  if (prices.exists) spot = Converted(prices.trade, kFuturesMarketId);
  const double s = Units(spot, futures->GetDot());
  double theoretical = 0.0;
  Futures_TheoreticalPrice(s, m_dRate, static_cast<double>(CommodityHelper::GetDayRemain(futures)), &theoretical);
  const LONG value = Converted(static_cast<LONG>(std::trunc(theoretical * futures->GetDivisor())), kFuturesMarketId);

  CVeskDataMgr* store = futures->AcquireDataMgr();
  if (!store) return;
  bool written = false;
  {
    CPinnedData pinned(store, eFuturesAnalyticValuationData);
    if (auto* record = static_cast<CFuturesAnalyticValuationData*>(pinned.Get())) {
      record->TheoreticalPrice = value;
      record->SetTimeStamp();
      record->SetUpdateMask(1);
      written = true;
    }
  }
  store->Release();
  if (written) VeskDataLib::NotifyCommodityUpdated(commodityId, eFuturesAnalyticValuationData, 1);
}

// ---- options and warrants ---------------------------------------------------------------------------------

void CVeskSelfOperationData::ValueOption(uint32_t commodityId) {
  const CVeskCommodity* option = Find(commodityId);
  if (!option || !option->ExistData(eOptionAnalyticValuationData)) return;
  const bool isOption = option->GetType() == eMarketTFO || option->GetType() == eMarketTFO2;
  const bool isWarrant = !isOption && CommodityHelper::IsWarrantStock(option);
  if (!isOption && !isWarrant) return;

  // 1. The underlying.
  const CString underlyingSymbol =
      isOption ? CommodityHelper::GetUnderlyingSymbol(option) : CommodityHelper::GetTargetSymbol(option);
  const CVeskCommodity* underlying = Find(FindBySymbolOrAny(underlyingSymbol));
  if (!underlying) return;

  // 2. Inputs.
  const LONG dot = option->GetDot();
  const LONG divisor = option->GetDivisor();
  const double m = static_cast<double>(CommodityHelper::GetTradeContractMultiplier(option));
  const LONG strikePrice = CommodityHelper::GetStrikePrice(option);
  const LONG strikeDot = CommodityHelper::GetStrikePriceDot(option);
  const double k = isOption ? static_cast<double>(strikePrice) / VeskUtility::DotToDivisor(strikeDot)
                            : static_cast<double>(CommodityHelper::GetWarrantStrikePrice(option)) / 100.0;
  LONG underlyingPrice = CommodityHelper::GetRefPrice(underlying);
  const SPrices underlyingPrices = ReadPrices(underlying);
  if (underlyingPrices.exists && IsUsablePrice(underlyingPrices.trade)) underlyingPrice = underlyingPrices.trade;
  const double s = Units(underlyingPrice, underlying->GetDot());

  const LONG ref = CommodityHelper::GetRefPrice(option);
  LONG p = ref;
  LONG bid = ref;
  LONG ask = ref;
  const SPrices optionPrices = ReadPrices(option);
  if (optionPrices.exists) {
    if (IsUsablePrice(optionPrices.trade)) p = optionPrices.trade;
    p = Converted(p, kOptionMarketId);
    if (IsUsablePrice(p)) {
      bid = Converted(optionPrices.bid, kOptionMarketId);
      ask = Converted(optionPrices.ask, kOptionMarketId);
    }
  }
  const double pu = Units(p, dot);
  const bool isCall = isOption ? CommodityHelper::GetCallPut(option) != 'P' : CommodityHelper::IsCallWarrants(option);

  // 3. Margin inputs.
  double marginA, marginB;
  if (underlying->GetType() == eMarketFUT || underlying->GetType() == eMarketFUT2 ||
      CommodityHelper::IsIndexFundStock(underlying)) {
    marginA = CommodityHelper::GetTradeMarginA(option);
    marginB = CommodityHelper::GetTradeMarginB(option);
  } else {
    const double n = s * m;
    marginA = CommodityHelper::GetTradeMarginRatioA(option) * n / 100.0;
    marginB = CommodityHelper::GetTradeMarginRatioB(option) * n / 100.0;
  }

  // 5. Model inputs. The stored history volatility is a percentage at the underlying's dot; the
  // pricing takes a fraction.
  const double sigma =
      static_cast<double>(CommodityHelper::GetHistoryVolatility(underlying)) / underlying->GetDivisor() / 100.0;
  const double r = m_dRate;
  const double t = static_cast<double>(CommodityHelper::GetDayRemain(option));
  const double ratio = isWarrant ? CommodityHelper::GetExchangeRatio(option) / 1000.0 : 1.0;
  auto impliedVolatility = [&](double price) {
    if (isWarrant && ratio != 0.0) price /= ratio;
    const int32_t v = Scaled(Option_ImpliedVolatility(isCall, s, k, price, r, t, 256));
    return v < 0 ? 0 : v;
  };

  // 8. The paired option's bid.
  LONG pairBid = 0;
  if (isOption) {
    CString pairSymbol = option->GetSymbol();
    const int at = pairSymbol.ReverseFind(isCall ? 'C' : 'P');
    if (at >= 0) {
      pairSymbol.SetAt(at, isCall ? 'P' : 'C');
      const CVeskCommodity* pair = Find(m_pRepository->QueryCommodityIDBySymbol(pairSymbol));
      const SPrices pairPrices = ReadPrices(pair);
      const LONG converted = Converted(pairPrices.bid, kOptionMarketId);
      if (pairPrices.exists && IsUsablePrice(converted)) pairBid = converted;
    }
  }

  // 9. The futures of the same month, named by the underlying's product code: an underlying
  // given as a continuous contract has a symbol no month can be added to. Its prices are read at
  // its own decimals (the exchange quotes index futures on whole points and their options'
  // premiums on one decimal); the quote is then put at the option's.
  double fp = 0.0;
  LONG fq = 0;
  CString futuresSymbol;
  if (CommodityHelper::MakeFutureCalvenorSymbol(CommodityHelper::GetCommId(underlying),
                                                CommodityHelper::GetContractDate(option), futuresSymbol)) {
    const CVeskCommodity* futures = Find(m_pRepository->QueryCommodityIDBySymbol(futuresSymbol));
    const SPrices futuresPrices = ReadPrices(futures);
    if (futuresPrices.exists) {
      const LONG futuresDot = futures->GetDot();
      if (IsUsablePrice(futuresPrices.trade)) fp = Units(futuresPrices.trade, futuresDot);
      const LONG quote = Converted(isCall ? futuresPrices.bid : futuresPrices.ask, kFuturesMarketId);
      if (IsUsablePrice(quote)) fq = VeskUtility::DotOffSet(quote, dot, futuresDot);
    }
  }

  // Without a priced futures of the month (a stock's options have none to stand on) the intrinsic
  // value stands on the underlying itself: against no price at all a put would be worth its strike.
  if (fp == 0.0 && IsUsablePrice(underlyingPrice)) fp = s;

  double price = 0, delta = 0, gamma = 0, theta = 0, vega = 0, rho = 0;
  Option_Sensitivitys(isCall, s, k, r, sigma, t, &price, &delta, &gamma, &theta, &vega, &rho);
  const double premium = pu * m;
  const double margin = Option_Margin(isCall, marginA, marginB, s, k, m) + premium;

  CVeskDataMgr* store = option->AcquireDataMgr();
  if (!store) return;
  uint32_t bits = 0;
  {
    CPinnedData pinned(store, eOptionAnalyticValuationData);
    auto* record = static_cast<COptionAnalyticValuationData*>(pinned.Get());
    if (record) {
      // 4.
      if (premium > 1) {
        record->Premium = static_cast<int32_t>(VeskUtility::Round(premium, 0));
        bits |= 1u << 11;
      }
      if (margin > 1) {
        record->Margin = static_cast<int32_t>(VeskUtility::Round(margin, 0));
        bits |= 1u << 10;
      }
      // 6.
      record->ImpliedVolatility = impliedVolatility(pu);
      record->BidPriceIV = IsUsablePrice(bid) ? impliedVolatility(Units(bid, dot)) : 0;
      record->AskPriceIV = IsUsablePrice(ask) ? impliedVolatility(Units(ask, dot)) : 0;
      // 7.
      record->TheoreticalPrice = Converted(static_cast<LONG>(std::trunc(price * divisor)), kOptionMarketId);
      record->DeviationPrice = IsUsablePrice(p) && IsUsablePrice(record->TheoreticalPrice)
                                   ? p - record->TheoreticalPrice
                                   : kNoOperationValue;
      const int32_t evaluate =
          record->DeviationPrice == kNoOperationValue ? 2 : record->DeviationPrice > 0 ? 1 : record->DeviationPrice == 0 ? 0 : 2;
      Assign(record->OptionEvaluate, evaluate, 16, bits);
      if (isWarrant) delta *= ratio;
      Assign(record->Delta, Scaled(delta), 3, bits);
      if (IsUsablePrice(p) && p != 0 && IsUsablePrice(underlyingPrice) && pu != 0.0) {
        record->RealLeverage = static_cast<int32_t>(delta * s * 100.0 / pu);
        bits |= 1u << 17;
      }
      record->Gamma = Scaled(gamma);
      record->Theta = Scaled(theta);
      record->Vega = Scaled(vega);
      record->Rho = Scaled(rho);
      bits |= 1u << 0 | 1u << 1 | 1u << 4 | 1u << 5 | 1u << 6 | 1u << 7 | 1u << 18 | 1u << 19;
      // 10.
      const LONG intrinsic = static_cast<LONG>(std::trunc((isCall ? fp - k : k - fp) * divisor));
      Assign(record->EmbeddedValue, intrinsic >= 1 ? intrinsic : kNoOperationValue, 12, bits);
      const LONG timeValue = IsUsablePrice(p) && intrinsic >= 1 && p - intrinsic >= 1 ? p - intrinsic : kNoOperationValue;
      Assign(record->TimeValue, timeValue, 13, bits);
      // 11.
      const LONG ks = VeskUtility::DotOffSet(strikePrice, dot, strikeDot);
      LONG compose = kNoOperationValue, spread = kNoOperationValue;
      if (IsUsablePrice(ask)) {
        compose = isCall ? ks + ask - pairBid : ks + pairBid - ask;
        spread = isCall ? fq + pairBid - ks - ask : ks + pairBid - ask - fq;
      }
      Assign(record->Compose, compose, 14, bits);
      Assign(record->ArbitrageSpread, spread, 15, bits);
      if (bits) {
        record->SetTimeStamp();
        record->SetUpdateMask(bits);
      }
    }
  }
  store->Release();
  if (bits) VeskDataLib::NotifyCommodityUpdated(commodityId, eOptionAnalyticValuationData, bits);
}
