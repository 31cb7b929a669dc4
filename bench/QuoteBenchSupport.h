// The quote side shared by the benchmarks over the data library: the library started with the
// benchmark's data handler, listed stocks added, and a commodity's price-volume record.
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

// A listed stock, the `serial`th of the repository (from 1).
inline CVeskCommodity* AddListedStock(uint32_t serial, const char* symbol) {
  CVeskCommodity* stock = nullptr;
  CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, eMarketTSE | (serial << 16), symbol, symbol,
                                                            symbol, "", 2, &stock);
  return stock;
}

// The same with a reference price of 100.00 and its limits at 110.00 and 90.00.
inline CVeskCommodity* AddPricedStock(uint32_t serial, const char* symbol) {
  CVeskCommodity* stock = AddListedStock(serial, symbol);
  stock->SetProperty(eCPRefPrice, LONG(10000));
  stock->SetProperty(eCPCeilingPrice, LONG(11000));
  stock->SetProperty(eCPFloorPrice, LONG(9000));
  return stock;
}

// The commodity's price-volume record, made when it has none yet.
inline VeskDataGroup::CCommonPriceVolumeData* PriceVolumeRecord(uint32_t id) {
  CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  VeskDataGroup::CBaseData* data = c->GetData(VeskDataGroup::eCommonPriceVolumeData);
  if (!data) data = c->CreateData(VeskDataGroup::eCommonPriceVolumeData);
  return static_cast<VeskDataGroup::CCommonPriceVolumeData*>(data);
}

}  // namespace QuoteBench
