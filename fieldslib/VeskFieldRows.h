// The field table's row: everything that tells one field class from another. Internal to the
// field library; constant data from load time on.
#pragma once

#include <cstdint>

enum EVeskFieldRule : uint8_t {
  // price-volume
  eRulePrice, eRuleDiffPrice, eRuleDiffPercent, eRuleVolume, eRuleTickVolume, eRuleChangeSign, eRuleCommaDot,
  eRulePercent, eRuleNumber2, eRuleInnerOuter, eRuleAvgPrice, eRuleDeals, eRuleBSType, eRuleTradeTime,
  eRuleRefPrice, eRuleLimitPrice, eRuleOpenPrice, eRulePrevVolume,
  // best five
  eRuleBestPrice, eRuleBestVolume,
  // valuation
  eRuleBasis, eRuleSettlement, eRuleOpenInterest, eRuleTheoretical, eRuleSignedPrice, eRuleMagnitudePrice,
  eRuleGreek, eRuleTwoDecimal, eRuleEvaluate, eRuleBlank,
  // futures, sector, odd lot, warning
  eRuleContractStatus, eRulePriceControl, eRuleDpbExpand, eRuleTermPrice, eRuleCount, eRuleForeIndicator,
  eRuleIndicatorVolume, eRuleMatchTime, eRuleOddLotPrice, eRuleOddLotLast,
  // ungrouped
  eRuleName, eRuleSecondName, eRuleSymbol, eRuleEasyID, eRuleISIN, eRulePlaceholder, eRuleDayRemain,
  eRuleTargetName, eRuleTargetPrice, eRulePriceInOut, eRuleOverPrice, eRuleWTDelta, eRuleWTType, eRuleDateLine,
  eRuleRatio, eRuleWTNumber, eRuleSector, eRuleNameLine, eRuleCurrency, eRuleOfferPrice, eRuleContractMonth,
  eRuleCapital, eRuleDummy,
};

// Options of a row.
enum : uint32_t {
  kFieldNeedCommodity = 1u << 0,
  kFieldShortPrice = 1u << 1,
  kFieldTrim = 1u << 2,
  kFieldOddLot = 1u << 3,
  kFieldShortVolume = 1u << 4,
  kFieldTail0 = 1u << 5,
  kFieldLevel1 = 1u << 6,     // best price of level 1: the market-price text
  kFieldBidSide = 1u << 7,    // bid side of a best price or volume
  kFieldFutures = 1u << 8,    // the futures variant of a shared rule
  kFieldSetsMark = 1u << 9,   // same-size flag and marker text are set
  kFieldOfTarget = 1u << 10,  // the warrant's target, not the commodity itself
  kFieldOwnDiff = 1u << 11,   // status from the value itself (trial-match price)
  kFieldOddLotRecord = 1u << 12,  // reads the odd-lot/special-lot record
  kFieldSecondSet = 1u << 13,     // the second passive set's variant
  kFieldOtherValue = 1u << 14,    // the rule's other value: the index level, the warrant limit price
};

// The price-colour setting a row follows.
enum EVeskColorRule : uint8_t { eCRNone, eCRBuy, eCRSell, eCRTrade, eCROpen, eCRHigh, eCRLow, eCRDiff, eCRPercent };

struct SVeskFieldRow {
  uint32_t type;          // identifier the factory makes it for
  uint32_t reportedType;  // what GetFieldType answers
  const char* className;
  const char* nameSpace;
  EVeskFieldRule rule;
  int16_t column;         // record column read (group of the identifier unless the rule says)
  uint16_t fg, bk;        // own colour pair (palette indices)
  int8_t colorKind;
  EVeskColorRule colorRule;
  uint16_t textFormat;
  uint32_t options;
  const char* caption;    // ungrouped rows; null: the record class's caption
  int16_t defaultWidth;   // ungrouped rows; -1: the record class's width
  int16_t initialWidth;   // ungrouped rows; -1: the default width
};
