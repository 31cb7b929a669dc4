#include "HistoryVolatility.h"

#include <cmath>
#include <vector>

#include "CVeskCommodity.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"

namespace HistoryVolatility {

int32_t CalculateFromBars(const std::deque<_StTa>& bars, int32_t divisor) {
  // The newest usable closes, newest first.
  std::vector<int32_t> closes;
  for (auto it = bars.rbegin(); it != bars.rend() && closes.size() < static_cast<size_t>(kBarsNeeded); ++it) {
    const int32_t close = it->close;  // a value: the record is packed
    if (close != 0 && close != HistoryRecord::kNoValue) closes.push_back(close);
  }
  if (closes.size() < static_cast<size_t>(kBarsNeeded)) return 0;
  double returns[kReturns];
  double sum = 0.0;
  for (int k = 0; k < kReturns; ++k) {
    const int64_t c = closes[k];
    const int64_t p = closes[k + 1];
    returns[k] = static_cast<double>(c - p) / static_cast<double>(p);
    sum += returns[k];
  }
  const double mean = sum / 20.0;
  double squares = 0.0;
  for (double r : returns) squares += std::pow(r - mean, 2.0);
  const double deviation = std::sqrt(squares / 19.0);
  const double result = std::sqrt(252.0) * deviation * static_cast<double>(divisor) * 100.0;
  if (!(result < 2147483647.0) || !(result > -2147483648.0)) return 0;
  return static_cast<int32_t>(result);
}

}  // namespace HistoryVolatility

int32_t CalculateHistoryVolatility(uint32_t commodityId, const std::deque<_StTa>* bars) {
  if (!bars) return 0;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  return HistoryVolatility::CalculateFromBars(*bars, VeskUtility::DotToDivisor(commodity->GetDot()));
}
