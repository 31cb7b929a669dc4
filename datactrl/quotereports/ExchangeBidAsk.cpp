#include "ExchangeBidAsk.h"

#include "BaseData.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"

namespace ExchangeBidAsk {
void Take(const VeskDataGroup::CCommonPriceVolumeData& data, DWORD mask, long& buy, long& sell) {
  uint8_t orders[32] = {};
  const uint8_t n = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < n; ++i) {
    if (orders[i] == Column::BidPrice) buy = data.BidPrice;
    if (orders[i] == Column::AskPrice) sell = data.AskPrice;
  }
}

void TakeLatest(UINT commodity, DWORD mask, long& buy, long& sell) {
  VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(commodity, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataGroup::CBaseDataLock guard(data);
  if (const auto* quote = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data)) Take(*quote, mask, buy, sell);
}
}  // namespace ExchangeBidAsk
