// The CommodityHelper family in one include: reference data and classification, trading
// states and colours, futures and options naming, trading dates and hours.
#pragma once

#include "CommodityFuturesHelper.h"
#include "CommodityHelperContext.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "CommodityTradingHelper.h"
