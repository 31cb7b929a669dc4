// The fields that belong to no data group, in index order: a field's name is its key after
// "UnGroupDataType.", and its identifier is its index in the high 16 bits and 0xFFFF in the low.
// The field rows, the key names and the identifiers below are made from this one list.
#pragma once

#include <cstdint>

#define VESK_UNGROUPED_FIELDS(X)                                                                                   \
  X(StockName) X(SecondName) X(StockSymbol) X(EasyID) X(ISINCode) X(OptStikePrice) X(OptYearMonth) X(OpBuyCheck) \
  X(OpSellCheck) X(DayRemain) X(WTTargetName) X(WTTargetPrice) X(WTPriceInOut) X(WTOverPrice) X(WTDelta)         \
  X(WTType) X(WarrantDateLine) X(ExchangeRatio) X(WTStrikePrice) X(WTLimitPrice) X(SectorName) X(TSectorName)    \
  X(StockName_Line) X(Currency) X(OfferPrice) X(ContractSerise) X(Capital) X(Dummy)

struct UngroupedField {
#define VESK_UNGROUPED_INDEX(name) name##Index,
  enum EIndex : uint32_t { VESK_UNGROUPED_FIELDS(VESK_UNGROUPED_INDEX) kCount };
#undef VESK_UNGROUPED_INDEX
#define VESK_UNGROUPED_ID(name) static constexpr uint32_t name = (uint32_t(name##Index) << 16) | 0xFFFFu;
  VESK_UNGROUPED_FIELDS(VESK_UNGROUPED_ID)
#undef VESK_UNGROUPED_ID
};
