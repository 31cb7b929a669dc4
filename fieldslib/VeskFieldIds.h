// The field identifiers by name, for the column tables that controls, reports and pages start
// with: PriceVolume::BidPrice is the bid price of the common price-volume record (0x140000),
// Ungrouped::StockSymbol the symbol column (0x2FFFF). The grouped names come from the records'
// column lists and exist only for the columns that have a field class.
#pragma once

#include "SnapshotData.h"
#include "VeskUngroupedFields.h"

namespace VeskFieldId {

using PriceVolume = VeskDataGroup::CCommonPriceVolumeData::Field;
using BestFive = VeskDataGroup::CBest5AskBidPriceVolumeData::Field;
using PassivatePriceVolume = VeskDataGroup::CCommonPassivatePriceVolumeData::Field;
using Warning = VeskDataGroup::CCommodityWarningData::Field;
using FuturesPassivate = VeskDataGroup::CFuturesPassivateData::Field;
using FuturesPriceVolume = VeskDataGroup::CFuturesPriceVolumeData::Field;
using FuturesValuation = VeskDataGroup::CFuturesAnalyticValuationData::Field;
using OptionValuation = VeskDataGroup::COptionAnalyticValuationData::Field;
using SectorIndicator = VeskDataGroup::CSectorForeIndicatorData::Field;
using OddLot = VeskDataGroup::COddLotSpecialLotData::Field;
using Ungrouped = UngroupedField;

}  // namespace VeskFieldId
