// What the CommodityHelper functions read besides the commodity itself: the commodity and group
// repositories, and the data source that knows the market profiles (trading date, open and close
// times) and the current market time. The data holder installs them when it starts and removes
// them when it stops; tests install their own. Any thread: the pointers are published atomically.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

class CVeskCommodity;
class CVeskCommodityRepository;
class CVeskCommodityGroupRepository;

// The quote-server side's answers about markets (kind 0 trading date as a packed date, 1 open
// time, 2 close time, 3 the difference to local time), international trading days and the time
// of the last push.
class ICommodityDataSource {
 public:
  virtual ~ICommodityDataSource() = default;
  virtual BOOL QueryMarketProfile(int32_t marketType, int32_t kind, LONG& value) = 0;
  virtual BOOL QueryINTTradeDay(const CVeskCommodity* commodity, WORD& year, BYTE& month, BYTE& day) = 0;
  // Packed time of the last push; 0 or negative before the first.
  virtual LONG GetPushTime() = 0;
};

namespace CommodityHelper {

void SetRepositories(const CVeskCommodityRepository* commodities, const CVeskCommodityGroupRepository* groups);
void SetDataSource(ICommodityDataSource* source);
const CVeskCommodityRepository* GetRepository();
const CVeskCommodityGroupRepository* GetGroupRepository();
ICommodityDataSource* GetDataSource();

// The commodity of an identifier or of a symbol; null when unknown or no repository is set.
const CVeskCommodity* FindCommodity(uint32_t commodityId);
uint32_t FindCommodityIDBySymbol(const char* symbol);
const CVeskCommodity* FindCommodityBySymbol(const char* symbol);

// The market profile value; FALSE without a data source or value.
BOOL QueryMarketProfile(int32_t marketType, int32_t kind, LONG& value);

// The current market time as a packed time. The kept value is set by the update fan-out as
// pushes arrive; while it is negative it is refreshed from the data source. Without a data
// source it is the local time of day of the layer's clock.
LONG GetCurrentMarketTime();
void SetCurrentMarketTime(LONG packedTime);

}  // namespace CommodityHelper
