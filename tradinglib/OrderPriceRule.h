// How an order's price is read and judged: a plain decimal text, at most the commodity's decimals,
// on the price steps and inside the day's limits, and whether the order's price type carries a
// typed price at all. Every order entry reads its price text here; which of the checks each makes
// is its own (the order strip and the change dialogs leave steps and limits to the hosts).
// The steps come from the caller: the tick-size tables are not this library's to link, so whoever
// holds them passes the step at a price. A value type; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/CString.h"

class OrderPriceRule {
 public:
  // What an order asks of its price. Only a limit order carries a price typed by the trader.
  enum class EPriceType { kLimit, kMarket, kRangeMarket, kLimitUp, kLimitDown, kFlat, kUnknown };
  // The stock packet's price flag: '0' limit, '1' limit down, '5' flat, '9' limit up, 'M' market.
  static EPriceType StockPriceType(char flag);
  // The futures command's OTYP: 'L' limit, 'M' market, 'P' range market.
  static EPriceType FuturePriceType(char type);
  static bool CarriesPrice(EPriceType type) { return type == EPriceType::kLimit; }

  // A plain decimal text: digits with at most one point and at least one digit; nothing else
  // (no blank, sign, comma or exponent). `whole` and `fraction` view into `text`.
  struct SDecimal {
    std::string_view whole, fraction;
    bool point = false;
  };
  static bool ReadDecimal(std::string_view text, SDecimal& out);
  // The trimmed text's value as a double; false (value untouched) when it is no plain decimal.
  static bool ToValue(const CString& text, double& value);

  // The step at a price, both in units of 10^-dot; 0: any price the decimals carry.
  using StepAt = std::function<int32_t(int32_t units)>;

  explicit OrderPriceRule(int dot) : m_dot(dot) {}
  int Dot() const { return m_dot; }
  // The day's limits, in units; either of them 0 or less: no limits that day.
  void SetLimits(int32_t floor, int32_t ceiling) {
    m_floor = floor;
    m_ceiling = ceiling;
  }
  void SetSteps(StepAt steps) { m_steps = std::move(steps); }

  // The trimmed text in units of 10^-dot; false when it is no plain decimal, has more decimals
  // than the dot or does not fit 31 bits.
  bool ToUnits(const CString& text, int32_t& units) const;
  // Units back to the price as a number.
  double ToAmount(int32_t units) const;

  // The warnings an order's limit price may call for; they never block. `rangePercent`: how far
  // from the day's reference price, in percent of it, a price may lie; `amountCap`: the most an
  // order may come to. 0: no such warning.
  struct SWarnLimits {
    int rangePercent = 0;
    int amountCap = 0;
  };
  // Whether a price of `units` for `shares` shares calls for a warning: beyond the range from
  // `reference` (in units; none when the day gives no reference price), or over the amount.
  bool Warns(int32_t units, int32_t reference, int64_t shares, const SWarnLimits& limits) const;

  enum class ECheck { kOk, kNoPrice, kNotAPrice, kOutsideLimits, kOffStep };
  // A limit order's price read and judged in that order (limits inclusive); a price type that
  // carries no price passes whatever the text.
  ECheck Check(EPriceType type, const CString& text) const;

 private:
  int m_dot;
  int32_t m_floor = 0, m_ceiling = 0;
  StepAt m_steps;
};
