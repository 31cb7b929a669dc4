#include "OrderPriceRule.h"

#include <cmath>
#include <cstdlib>

namespace {

using EPriceType = OrderPriceRule::EPriceType;

struct PriceTypeCode {
  char code;
  EPriceType type;
};
const PriceTypeCode kStockPriceTypes[] = {{'0', EPriceType::kLimit},
                                          {'1', EPriceType::kLimitDown},
                                          {'5', EPriceType::kFlat},
                                          {'9', EPriceType::kLimitUp},
                                          {'M', EPriceType::kMarket}};
const PriceTypeCode kFuturePriceTypes[] = {
    {'L', EPriceType::kLimit}, {'M', EPriceType::kMarket}, {'P', EPriceType::kRangeMarket}};

template <size_t N>
EPriceType PriceTypeOfCode(const PriceTypeCode (&codes)[N], char code) {
  for (const PriceTypeCode& row : codes)
    if (row.code == code) return row.type;
  return EPriceType::kUnknown;
}

bool IsPriceDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int64_t kMaxUnits = 0x7FFFFFFF;

}  // namespace

OrderPriceRule::EPriceType OrderPriceRule::StockPriceType(char flag) { return PriceTypeOfCode(kStockPriceTypes, flag); }

OrderPriceRule::EPriceType OrderPriceRule::FuturePriceType(char type) {
  return PriceTypeOfCode(kFuturePriceTypes, type);
}

bool OrderPriceRule::ReadDecimal(std::string_view text, SDecimal& out) {
  const size_t point = text.find('.');
  size_t digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsPriceDigit(text[i]))
      ++digits;
    else if (i != point)
      return false;  // a sign, a comma, a second point, a blank, a control byte ...
  }
  if (digits == 0) return false;
  out.point = point != std::string_view::npos;
  out.whole = text.substr(0, point);
  out.fraction = out.point ? text.substr(point + 1) : std::string_view();
  return true;
}

bool OrderPriceRule::ToValue(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  SDecimal decimal;
  if (!ReadDecimal(trimmed.view(), decimal)) return false;
  value = std::strtod(trimmed.GetString(), nullptr);
  return true;
}

bool OrderPriceRule::ToUnits(const CString& text, int32_t& units) const {
  CString trimmed = text;
  trimmed.Trim();
  SDecimal decimal;
  if (!ReadDecimal(trimmed.view(), decimal) || static_cast<int>(decimal.fraction.size()) > m_dot) return false;
  int64_t value = 0;
  for (std::string_view part : {decimal.whole, decimal.fraction})
    for (char c : part) {
      value = value * 10 + (c - '0');
      if (value > kMaxUnits) return false;
    }
  for (int d = static_cast<int>(decimal.fraction.size()); d < m_dot; ++d) {
    value *= 10;
    if (value > kMaxUnits) return false;
  }
  units = static_cast<int32_t>(value);
  return true;
}

double OrderPriceRule::ToAmount(int32_t units) const {
  // Divided a decimal at a time, as the order warnings always computed it.
  double amount = units;
  for (int d = 0; d < m_dot; ++d) amount /= 10;
  return amount;
}

bool OrderPriceRule::Warns(int32_t units, int32_t reference, int64_t shares, const SWarnLimits& limits) const {
  if (units <= 0) return false;
  // A day without a reference price gives the mark for no price, which is negative.
  if (limits.rangePercent > 0 && reference > 0 &&
      100.0 * std::abs(static_cast<double>(units) - reference) / reference > limits.rangePercent)
    return true;
  return limits.amountCap > 0 && ToAmount(units) * static_cast<double>(shares) > limits.amountCap;
}

OrderPriceRule::ECheck OrderPriceRule::Check(EPriceType type, const CString& text) const {
  if (!CarriesPrice(type)) return ECheck::kOk;
  CString trimmed = text;
  if (trimmed.Trim().IsEmpty()) return ECheck::kNoPrice;
  int32_t units = 0;
  if (!ToUnits(trimmed, units)) return ECheck::kNotAPrice;
  if (m_floor > 0 && m_ceiling > 0 && (units < m_floor || units > m_ceiling)) return ECheck::kOutsideLimits;
  const int32_t step = m_steps ? m_steps(units) : 0;
  if (step > 0 && units % step != 0) return ECheck::kOffStep;
  return ECheck::kOk;
}
