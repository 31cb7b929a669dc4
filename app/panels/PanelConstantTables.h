// The fixed vocabulary of the panels and dialogs: context-menu items, page headings, option
// lists with their values, symbol and code lists, tag names and column headings. Read-only
// data with static storage, alive for the whole run; any thread may read it.
#pragma once

#include <cstddef>
#include <cstdint>

struct KorvixTextList {
  const char* const* texts;
  size_t count;
  const char* operator[](size_t i) const { return i < count ? texts[i] : nullptr; }
};

struct KorvixTextValue {
  const char* text;
  int32_t value;
};

struct KorvixTextValueList {
  const KorvixTextValue* entries;
  size_t count;
};

struct KorvixTextPair {
  const char* first;
  const char* second;
};

struct KorvixTextPairList {
  const KorvixTextPair* entries;
  size_t count;
};

namespace KorvixPanelTables {

// Context-menu items ("text\t\tkey").
extern const char* const kMenuBack;             // back to the previous page, Esc
extern const char* const kMenuTechAltF7;
extern const char* const kMenuTechAltF4;
extern const char* const kMenuTrendChart;
extern const char* const kMenuPageMode;
extern const char* const kMenuAddSelfSelect;
extern const char* const kMenuCarryToOrder;
extern const char* const kMenuInventoryQuotes;

extern const char* const kReloadNotice;  // shown 2000 ms after a market's data is fetched again

extern const char* const kTrendSectionF411;  // "F4_1_1"
extern const char* const kTrendSectionF412;  // "F4_1_2"
extern const char* const kAvgLineKey;        // "AvgLine"
extern const char* const kHighLowTextKey;    // "HighLowText"

extern const KorvixTextList kStockSearchMarkets;      // 3_6_1
extern const KorvixTextList kStockSearchPriceRanges;  // 3_6_1
extern const KorvixTextList kOwnFuturesEasyCodes;     // 6_1_0
extern const KorvixTextList kOptionArbitrageColumns;  // 6_2_3
extern const KorvixTextList kMultiStockDefaultSymbols;  // 7_4_3
extern const KorvixTextList kMarketInfoTabs;            // 9_1_6 to 9_1_12
extern const char* const kMarginLegend;                 // 9_1_6
extern const KorvixTextList kInternationalCompareSymbols;  // 10_4_2

// Account report choice lists; where a list has no values of its own, an entry's value is its
// position.
extern const KorvixTextList kPriceGrouping;
extern const KorvixTextList kPriceGroupingNumbered;
extern const KorvixTextValueList kStockOrderSorting;
extern const KorvixTextList kStockOrderSortingNumbered;
extern const KorvixTextValueList kSubBrokerageOrderSorting;
extern const KorvixTextList kProductOrderSorting;
extern const KorvixTextValueList kOrderSortingShort;
extern const KorvixTextValueList kStockTradeGrouping;
extern const KorvixTextList kStockTradeGroupingNumbered;
extern const KorvixTextValueList kStockTradeGroupingShort;
extern const KorvixTextValueList kProductTradeGrouping;
extern const KorvixTextList kCurrency;
extern const KorvixTextList kCurrencyNumbered;
extern const KorvixTextList kReportMarkets;
extern const KorvixTextList kReportDay;
extern const KorvixTextList kReportLot;
extern const KorvixTextList kPositionSorting;
extern const KorvixTextList kOptionPositionSorting;
// The product list of the incoming-reports machine (11_3_1) under the three trading switches;
// empty when none is on.
KorvixTextValueList ReportMachineProducts(bool stock, bool subBrokerage, bool futuresOptions);

extern const char* const kAwaitingReportMark;  // 11_9_2
extern const KorvixTextList kFuturesOrderRecordTags;  // 11_9_6
extern const KorvixTextPairList kAnnouncementCategories;  // 12_2_1: name, button picture

extern const KorvixTextList kOrderBookCategories;
extern const KorvixTextList kOrderBookTitles;

extern const KorvixTextList kHKGroupCodes;

// Dialogs and settings pages.
extern const KorvixTextList kDDEMarkets;
extern const char* const kNewGroupName;
extern const KorvixTextList kListedSectorIndices;
extern const KorvixTextList kOtcSectorIndices;
extern const char* const kDefaultSectorGroupName;
extern const KorvixTextList kPriceTypeLegend;
extern const KorvixTextList kAlarmColumnHeadings;
extern const int32_t kAlarmColumnWidths[5];
extern const char* const kAlarmColumnFormat;  // "%s,%d;"
// The alarm page's market box: four markets, and the own selection when the user has a group.
KorvixTextList AlarmMarkets(bool hasOwnSelectionGroup);
extern const KorvixTextList kPriceStatusColorRules;
extern const char* const kChangeSignText;

}  // namespace KorvixPanelTables
