#include "PriceHelpers.h"

#include "EMarketType.h"
#include "NumberDisplayFormat.h"

namespace {
constexpr LONG kNoPriceValue = static_cast<LONG>(0x80000001u);
constexpr LONG kSpecialPriceValue = static_cast<LONG>(0x80000002u);

int StatusRank(LONG status) {
  switch (status) {
    case 1:
    case 2: return 1;
    case 3: return 0;
    case 4:
    case 5: return -1;
    default: return -2;
  }
}
}  // namespace

extern "C" EPriceStatus DeterminePriceStatus(LONG price, LONG reference, LONG ceiling, LONG floor) {
  if (price == kNoPriceValue) return ePriceStatusNone;
  if (reference == kNoPriceValue) return ePriceStatusNoReference;
  if (price > reference) return ceiling == kNoPriceValue || price < ceiling ? ePriceStatusUp : ePriceStatusLimitUp;
  if (price == reference) return ePriceStatusFlat;
  return floor == kNoPriceValue || price > floor ? ePriceStatusDown : ePriceStatusLimitDown;
}

extern "C" int NumberCompareWithDot(LONG a, LONG b, LONG dotA, LONG dotB) {
  // 64-bit so the scaled value cannot overflow.
  int64_t x = a, y = b;
  if (dotA < dotB) x *= VeskUtility::DotToDivisor(dotB - dotA);
  else if (dotB < dotA) y *= VeskUtility::DotToDivisor(dotA - dotB);
  return x < y ? -1 : x > y ? 1 : 0;
}

extern "C" int NumberCompareWithDotAndStatus(LONG a, LONG b, LONG dotA, LONG dotB, LONG statusA, LONG statusB) {
  if (statusA > 5) return -1;
  if (statusB > 5) return 1;
  int rankA = StatusRank(statusA), rankB = StatusRank(statusB);
  if (rankA != rankB) return rankA > rankB ? 1 : -1;
  if (rankA == 0) return 0;
  return NumberCompareWithDot(a * rankA, b * rankB, dotA, dotB);
}

const char* GetAlarmTypeName(int type) {
  switch (type) {
    case 1: return "漲停";
    case 2: return "跌停";
    case 4: return "漲停鎖死";
    case 8: return "跌停鎖死";
    case 16: return "漲停打開";
    case 32: return "跌停打開";
    case 64: return "創新高價";
    case 128: return "創新低價";
    case 256: return "瞬量";
    case 512: return "總量";
    case 1024: return "價格高於";
    case 2048: return "價格低於";
    case 4096: return "高於昨收";
    case 8192: return "漲幅超過";
    case 16384: return "跌幅超過";
    default: return "";
  }
}

void GetAlarmString(int type, LONG threshold, LONG dot, CString& out) {
  const char* name = GetAlarmTypeName(type);
  CString value;
  switch (type) {
    case 256:
    case 512:
      VeskUtility::NumberFormatA(value, threshold, dot, 0, 1);
      out.Format("%s>=%s", name, value.GetString());
      break;
    case 1024:
    case 2048:
      VeskUtility::NumberFormatA(value, threshold, dot, 0, 1);
      out.Format("%s%s", name, value.GetString());
      break;
    case 8192:
    case 16384:
      if (threshold == 0) value.Format("%d", 0);
      else VeskUtility::NumberFormatA(value, threshold, dot, 0, 1);
      out.Format("%s%s%s", name, value.GetString(), "%");
      break;
    default: out.Format("%s", name); break;
  }
}

LONG GetServerNoPriceValue(uint16_t marketId) { return marketId == 51 || marketId == 57 ? -999999999 : 0; }

void ConvertSentinelPrice(uint16_t marketId, LONG& price) {
  if (price == GetServerNoPriceValue(marketId)) {
    price = kNoPriceValue;
    return;
  }
  switch (MarketIdToMarketType(marketId)) {
    case eMarketTSE:
    case eMarketOTC:
    case eMarketREG:
      if (price == 1999999999) price = kSpecialPriceValue;
      break;
    case eMarketFUT:
    case eMarketTFO:
    case eMarketFUT2:
    case eMarketTFO2:
      if (price == 999999999) price = kSpecialPriceValue;
      break;
    default: break;
  }
}
