#include "PanelConstantTables.h"

#include "VeskDisplayTexts.h"

#define KORVIX_TEXT_LIST(name, ...)                                     \
  namespace {                                                           \
  const char* const name##Texts[] = {__VA_ARGS__};                      \
  }                                                                     \
  const KorvixTextList name = {name##Texts, sizeof(name##Texts) / sizeof(name##Texts[0])};
#define KORVIX_VALUE_LIST(name, ...)                                    \
  namespace {                                                           \
  const KorvixTextValue name##Entries[] = {__VA_ARGS__};                \
  }                                                                     \
  const KorvixTextValueList name = {name##Entries, sizeof(name##Entries) / sizeof(name##Entries[0])};

namespace KorvixPanelTables {

// The texts every library shows alike, from their one definition.
const char* const kMenuBack = STR_MENU_BACK;
const char* const kMenuTechAltF7 = STR_MENU_TA_ALT_F7;
const char* const kMenuTechAltF4 = STR_MENU_TA_ALT_F4;
const char* const kMenuTrendChart = STR_MENU_TREND;
const char* const kMenuPageMode = STR_MENU_VIEW_MODE;
const char* const kMenuAddSelfSelect = STR_MENU_ADD_FAVORITE;
const char* const kMenuCarryToOrder = STR_MENU_TO_ORDER;
const char* const kMenuInventoryQuotes = STR_MENU_INVENTORY_QUOTE;

const char* const kReloadNotice = STR_CLEAR_RELOADED;

const char* const kTrendSectionF411 = "F4_1_1";
const char* const kTrendSectionF412 = "F4_1_2";
const char* const kAvgLineKey = "AvgLine";
const char* const kHighLowTextKey = "HighLowText";

KORVIX_TEXT_LIST(kStockSearchMarkets, "集中市場", "店頭市場", "全市場")
KORVIX_TEXT_LIST(kStockSearchPriceRanges, " 自訂價格 ", " 6元 以下 ", " 6元 至 9元 ", " 9元 至 12元 ", " 12元 至 15元 ",
                 " 15元 至 20元 ", " 20元 至 30元 ", " 30元 至 50元 ", " 50元 至 100元 ", " 100元 以上 ")
KORVIX_TEXT_LIST(kOwnFuturesEasyCodes, ".0000", ".0013", ".0014", ".2300", ".2313", ".2314", ".2800", ".2813", ".2814",
                 ".0900", ".0913", ".0914")
KORVIX_TEXT_LIST(kOptionArbitrageColumns, "套利價差", "合成買進", "瞬量", "成交量", "成交價", "賣價", "買價", "履約價",
                 "買價", "賣價", "成交價", "成交量", "瞬量", "合成賣出", "套利價差")
KORVIX_TEXT_LIST(kMultiStockDefaultSymbols, "1101", "1102", "1103", "2330")
KORVIX_TEXT_LIST(kMarketInfoTabs, "市場資訊", "基本分析", "籌碼分析", "財務分析", "投資情報")
const char* const kMarginLegend = "備註欄位 : O 停止融資  X 停止融券  @ 融資分配  % 融券分配";
KORVIX_TEXT_LIST(kInternationalCompareSymbols, "BDRI", "DINI", "CRBI", "SOXI", "BOVI", "NSDT", "NSDQ", "SPCI", "INDI",
                 "CRNI", "RUTI", "MXCI", "DAXI", "CACI", "FTLI")

KORVIX_TEXT_LIST(kPriceGrouping, "分價", "分筆", "加總")
KORVIX_TEXT_LIST(kPriceGroupingNumbered, "1.分價", "2.分筆", "3.加總")
KORVIX_VALUE_LIST(kStockOrderSorting, {"委託書號", 0}, {"股名+委託書號", 1}, {"股名+類別+價格", 2}, {"委託時間", 3},
                  {"股名+委託時間", 4})
KORVIX_TEXT_LIST(kStockOrderSortingNumbered, "1.委託書號", "2.股名+委託書號", "3.股名+類別+價格", "4.委託時間",
                 "5.股名+委託時間")
KORVIX_VALUE_LIST(kSubBrokerageOrderSorting, {"委託書號", 0}, {"股名+委託書號", 1}, {"股名+類別+價格", 2},
                  {"委託/成交時間", 3})
KORVIX_TEXT_LIST(kProductOrderSorting, "委託書號", "商品+委託書號", "商品+類別+價格", "回報時間")
KORVIX_VALUE_LIST(kOrderSortingShort, {"委託書號", 0})
KORVIX_VALUE_LIST(kStockTradeGrouping, {"股名+類別+價格", 2}, {"股名+類別", 5})
KORVIX_TEXT_LIST(kStockTradeGroupingNumbered, "1.股名+類別+價格", "2.股名+類別")
KORVIX_VALUE_LIST(kStockTradeGroupingShort, {"股名+類別+價格", 2})
KORVIX_VALUE_LIST(kProductTradeGrouping, {"商品+類別+價格", 2})
KORVIX_TEXT_LIST(kCurrency, "綜　合", "台　幣", "人民幣", "美　元", "日　圓")
KORVIX_TEXT_LIST(kCurrencyNumbered, "1.綜　合", "2.台　幣", "3.人民幣", "4.美　元", "5.日　圓")
KORVIX_TEXT_LIST(kReportMarkets, "全市場", "期  貨", "選擇權", "價  差", "複  式")
KORVIX_TEXT_LIST(kReportDay, "昨日", "即時")
KORVIX_TEXT_LIST(kReportLot, "整筆", "分筆")
KORVIX_TEXT_LIST(kPositionSorting, "商品種類", "結算日期")
KORVIX_TEXT_LIST(kOptionPositionSorting, "商品種類", "履約價", "結算日期")

namespace {
const KorvixTextValue kMachineAll[] = {{"現  股", 0}, {"期  貨", 1}, {"選擇權", 2}, {"複委託", 3}, {"綜  合", 4}};
const KorvixTextValue kMachineStockSub[] = {{"現  股", 0}, {"複委託", 3}};
const KorvixTextValue kMachineStockFutures[] = {{"現  股", 0}, {"期  貨", 1}, {"選擇權", 2}};
const KorvixTextValue kMachineSubFutures[] = {{"期  貨", 1}, {"選擇權", 2}, {"複委託", 3}};
const KorvixTextValue kMachineStock[] = {{"現股", 0}};
const KorvixTextValue kMachineSub[] = {{"複委託", 3}};
const KorvixTextValue kMachineFutures[] = {{"期  貨", 1}, {"選擇權", 2}};
template <size_t N>
KorvixTextValueList MachineList(const KorvixTextValue (&entries)[N]) {
  return {entries, N};
}
}  // namespace

KorvixTextValueList ReportMachineProducts(bool stock, bool subBrokerage, bool futuresOptions) {
  if (stock && subBrokerage && futuresOptions) return MachineList(kMachineAll);
  if (stock && subBrokerage) return MachineList(kMachineStockSub);
  if (stock && futuresOptions) return MachineList(kMachineStockFutures);
  if (subBrokerage && futuresOptions) return MachineList(kMachineSubFutures);
  if (stock) return MachineList(kMachineStock);
  if (subBrokerage) return MachineList(kMachineSub);
  if (futuresOptions) return MachineList(kMachineFutures);
  return {nullptr, 0};
}

const char* const kAwaitingReportMark = " (等待成交回報)";
KORVIX_TEXT_LIST(kFuturesOrderRecordTags, "root", "task", "EKEY", "CAXX", "NLIN", "USID", "IPADx", "FUNC", "OMKT", "MKTT",
                 "CMBF", "BHNO", "ACNO", "ODNO", "BUYS", "SYMB", "PRCF", "OPRC", "OQTY", "OKND", "OTYP", "COND", "BUY2",
                 "SYM2", "FILL", "EKEYDATA")

namespace {
const KorvixTextPair kAnnouncementEntries[] = {
    {"證交所公告", "1202_TSE2"},       {"櫃檯買賣中心", "1202_OTC2"},   {"期貨交易所公告", "1202_FUT2"},
    {"興櫃股票公告", "1202_REG2"},     {"新聞熱線掃描", "1202_NEWS2"},  {"股市解盤分析", "1202_Analyze2"},
    {"全球金融行情", "1202_Money2"},   {"沃翎快訊", "1202_SysMessage2"}, {"證交所緊急公告", "1202_Urgent2"},
};
}  // namespace
const KorvixTextPairList kAnnouncementCategories = {kAnnouncementEntries,
                                                     sizeof(kAnnouncementEntries) / sizeof(kAnnouncementEntries[0])};

KORVIX_TEXT_LIST(kOrderBookCategories, "綜合", "基金", "股票", "認購權證", "認售權證", "綜合漲停", "綜合跌停", "基金漲停",
                 "基金跌停", "股票漲停", "股票跌停", "認購權證漲停", "認購權證跌停", "認售權證漲停", "認售權證跌停")
KORVIX_TEXT_LIST(kOrderBookTitles, "綜合委買賣", "基金委買賣", "股票委買賣", "認購權證委買賣", "認售權證委買賣",
                 "綜合漲停委買賣", "綜合跌停委買賣", "基金漲停委買賣", "基金跌停委買賣", "股票漲停委買賣",
                 "股票跌停委買賣", "認購權證漲停委買賣", "認購權證跌停委買賣", "認售權證漲停委買賣",
                 "認售權證跌停委買賣")

KORVIX_TEXT_LIST(kHKGroupCodes, "HM00", "HM90", "HM91")

KORVIX_TEXT_LIST(kDDEMarkets, "集中市場", "店頭市場", "興櫃股票", "台指期貨", "台指期貨(夜)", "選擇權", "選擇權(夜)",
                 "國際指數", "自選股")
const char* const kNewGroupName = "新增群組";
KORVIX_TEXT_LIST(kListedSectorIndices, "^TSEWEI", "^TSENOE", "^IDX11", "^IDX12", "^IDX13", "^IDX14", "^IDX15", "^IDX16",
                 "^IDX17", "^TCHEM", "^IDX18", "^IDX19", "^IDX20", "^IDX21", "^IDX22", "^IDX23", "^IDX25", "^IDX28",
                 "^IDX26", "^IDX29", "^TBIO", "^IDX27")
KORVIX_TEXT_LIST(kOtcSectorIndices, "^OTCWEI", "^OTCI42", "^OTCI43", "^OTCI44", "^OTCI45", "^OTCI46", "^OTCI47",
                 "^OTCI48", "^OTCI50", "^OTCI51", "^OTCI53", "^OTCI55", "^OTCI56", "^OTCI57", "^OTCBNK", "^OTCI59",
                 "^OTCI41", "^OPERP", "^OSEMI", "^OPTO")
const char* const kDefaultSectorGroupName = "群組1";
KORVIX_TEXT_LIST(kPriceTypeLegend, "1-市價", "2-限價", "3-範圍市價")
KORVIX_TEXT_LIST(kAlarmColumnHeadings, "序", "代號", "名稱", "條件內容", "註解")
const int32_t kAlarmColumnWidths[5] = {30, 50, 120, 100, 100};
const char* const kAlarmColumnFormat = "%s,%d;";

namespace {
const char* const kAlarmMarketTexts[] = {"集中市場", "店頭市場", "興櫃市場", "台指期貨", "自選股"};
}  // namespace

KorvixTextList AlarmMarkets(bool hasOwnSelectionGroup) {
  return {kAlarmMarketTexts, hasOwnSelectionGroup ? 5u : 4u};
}

KORVIX_TEXT_LIST(kPriceStatusColorRules, "依價格狀態變色（預設）", "依成交價變色", "依漲跌停變色", "依欄位變色")
const char* const kChangeSignText = "■";

}  // namespace KorvixPanelTables

#undef KORVIX_TEXT_LIST
#undef KORVIX_VALUE_LIST
