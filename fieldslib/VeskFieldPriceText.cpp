#include "VeskFieldPriceText.h"

#include "CVeskCommodity.h"
#include "VeskDataHolder.h"
#include "CVeskDataSetting.h"
#include "CommodityHelper.h"
#include "CGlobalSetting.h"
#include "EMarketType.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"

namespace {
const char* const kVeskMonthNameTable[13] = {
    "",        " 一 月", " 二 月", " 三 月", " 四 月", " 五 月", " 六 月",
    " 七 月", " 八 月", " 九 月", " 十 月", "十一月", "十二月",
};
}  // namespace

void ApplyShortPriceFormat(const CVeskCommodity* commodity, _FIELDINDIRECT* record) {
  if (!record) return;
  if (commodity && CommodityHelper::IsNeedShortPriceFormat(commodity)) {
    const CString copy = record->strText;
    unsigned count = 0;
    VeskUtility::ShortenPrice(copy, record->strText, count);
    record->nTailLength = int32_t(count);
  } else {
    record->nTailLength = 0;
  }
}

void TrimTrailingZeroDecimals(const CVeskCommodity* commodity, _FIELDINDIRECT* record) {
  if (!commodity || !record) return;
  const CVeskDataHolder* holder = CVeskDataHolder::Instance();
  const CVeskDataSetting* setting = holder ? holder->GetDataSetting() : nullptr;
  if (setting && !setting->GetEnableTrimDecimalRightZero()) return;
  if (commodity->GetType() == 0) return;
  const SMarketTypeInfo* market = GetMarketTypeInfo(int32_t(commodity->GetType()));
  if (!market || !market->bDerivative) return;
  if (VeskConfig::CGlobalSetting::Instance().IsEnableTWShortenPrice()) {
    for (int32_t n = record->nTailLength; n > 0; --n) {
      const int len = record->strText.GetLength();
      if (len == 0 || record->strText[len - 1] != '0') continue;
      record->strText.Truncate(len - 1);
      --record->nTailLength;
    }
  }
  VeskUtility::TrimDecimalRightZero(record->strText, 0);
}

const char* GetMonthName(int month) {
  if (month < 1 || month > 12) return kVeskMonthNameTable[0];
  return kVeskMonthNameTable[month];
}
