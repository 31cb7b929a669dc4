// The quote side shared by the benchmarks over the data library: the library started with the
// benchmark's data handler, a listed stock added, and a commodity's price-volume record.
#pragma once

#include <cstdint>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"

namespace QuoteBench {

// The data library with the handlers `factory` makes, started.
template <class Factory>
void StartDataLib(Factory factory) {
  VeskDataLib::SetMDLibDataHandlerType(1);
  SetMDLibDataHandlerFactory(factory);
  VeskDataLib::InitializeMDLib();
  VeskDataLib::StartMDLib();
}

// A listed stock, the first of the repository; its id.
inline uint32_t AddFirstListedStock(const char* symbol) {
  CVeskCommodity* stock = nullptr;
  CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, eMarketTSE | (1u << 16), symbol, symbol,
                                                            symbol, "", 2, &stock);
  return stock->GetCommodityID();
}

// The commodity's price-volume record, made when it has none yet.
inline VeskDataGroup::CCommonPriceVolumeData* PriceVolumeRecord(uint32_t id) {
  CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  VeskDataGroup::CBaseData* data = c->GetData(VeskDataGroup::eCommonPriceVolumeData);
  if (!data) data = c->CreateData(VeskDataGroup::eCommonPriceVolumeData);
  return static_cast<VeskDataGroup::CCommonPriceVolumeData*>(data);
}

}  // namespace QuoteBench
