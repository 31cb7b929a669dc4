// The two column catalogues of the account report grids: key, header caption and field type, in
// the order they are entered (the reverse lookup of a shared caption follows this order).
#include "OTRColumnCatalogue.h"

#include <vector>

namespace {

constexpr int kNotInGrid = -1;

// One row per column of either grid: its field type in the base grid and in the extended grid
// (kNotInGrid where that grid lacks it). The extended grid numbers its own way: the extra
// order-amount, unit-type and cancelled-quantity columns shift the rest.
struct SOTRSharedCatalogueRow {
  const char* key;
  const char* caption;
  int baseType;
  int extendedType;
};

const SOTRSharedCatalogueRow kOTRSharedCatalogueRows[] = {
    {"COL_DELETE_S", "刪", 1, 1},
    {"COL_PRICE_S", "價位", 8, 8},
    {"COL_SIDE_S", "買賣", 7, 7},
    {"COL_ORDER_QTY_S", "委託", 15, 15},
    {"COL_TRADE_QTY_S", "成交", 38, 38},
    {"COL_AMOUNT_S", "金額", 9, 9},
    {"COL_QTY_S", "股數", 10, 10},
    {"COL_QTY_EX", "張/口", 11, 11},
    {"COL_TIME_S", "時間", 12, 12},
    {"COL_ORDERID_S", "委託號", 13, 13},
    {"COL_DELETE", "刪單", 1, 1},
    {"COL_CHANGE", "改量", 2, 2},
    {"COL_MINUSQTY", "減量", 2, 2},
    {"COL_CHANGEPRICE", "改價", 0, 0},
    {"COL_TRADE_QTY", "成量", 38, 38},
    {"COL_DATE", "委託日期", 17, 17},
    {"COL_TIME", "委託時間", 18, 18},
    {"COL_ORDERID", "委託書號", 16, 16},
    {"COL_STATUS", "狀態", 3, 3},
    {"COL_SYMBOL", "代號", 4, 4},
    {"COL_STOCKNAME", "股名", 5, 5},
    {"COL_ORDER_TYPE", "類別", 6, 6},
    {"COL_SIDE", "買賣別", 7, 7},
    {"COL_PRICE", "委託價", 8, 8},
    {"COL_ORDER_QTY", "委量", 15, 15},
    {"COL_ORIORDER_QTY", "原委託數量", 14, 14},
    {"COL_TRADEED_QTY", "已成交數量", 38, 38},
    {"COL_EXECTIME", "成交時間", 36, 36},
    {"COL_LASTPRICE", "成交價", 37, 37},
    {"COL_AMOUNT", "成交金額", 46, 46},
    {"COL_ORDERAMOUNT", "委託金額", kNotInGrid, 47},
    {"COL_SUM_TRADE_QTY", "累計量", 47, 48},
    {"COL_SUM_TRADE_QTY_EX", "累量", 48, 49},
    {"COL_UNTRADE_QTY", "未成交", 49, 50},
    {"COL_UNTRADE_QTY_S", "未成", 50, 51},
    {"COL_DepositType", "庫存類別", 21, 21},
    {"COL_QTY", "現股股數", 22, 22},
    {"COL_YstDepository", "昨日集保", 0, 0},
    {"COL_InstantDepository", "即時集保", 0, 0},
    {"COL_YstMarginPurchase", "昨日融資", 0, 0},
    {"COL_InstantMarginPurchase", "即時融資", 0, 0},
    {"COL_YstShortSale", "昨日融券", 0, 0},
    {"COL_InstantShortSale", "即時融券", 0, 0},
    {"COL_Cost", "成本", 45, 45},
    {"COL_TRADEPRICE", "現價", 42, 42},
    {"COL_VALUE", "市值", 43, 43},
    {"COL_Profit", "損益", 51, 52},
    {"COL_ProfitPercent", "報酬率", 52, 53},
    {"COL_UNIT", "單位/股", 53, 54},
    {"COL_DepositoryQTY", "集保股數", 23, 23},
    {"COL_MarginPurchaseQTY", "融資", 25, 25},
    {"COL_ShortSaleQTY", "融券", 27, 27},
    {"COL_RefPrice", "昨收", 41, 41},
    {"COL_LastDepAVG", "集保均價", 24, 24},
    {"COL_LastMarginAVG", "融資均價", 26, 26},
    {"COL_LastShortAVG", "融券均價", 28, 28},
    {"COL_NetValue", "淨值", 44, 44},
    {"COL_MarginAMT", "融資金額", 29, 29},
    {"COL_ShortSaleAMT", "融券金額", 30, 30},
    {"COL_TradeDate", "交易日期", 20, 20},
    {"COL_MarginPurchase", "融資餘額", 0, 0},
    {"COL_ShortSale", "融券餘額", 0, 0},
    {"COL_Guarantee", "擔保品", 58, 59},
    {"COL_ShortInterest", "保證金", 56, 57},
    {"COL_DealDate", "成交日期", 34, 34},
    {"COL_DDate", "到期日期", 35, 35},
    {"COL_OderQty", "委託股數", 39, 39},
    {"COL_DealQty", "成交股數", 40, 40},
    {"COL_SellFee", "手續費", 54, 55},
    {"COL_TradeTax", "交易稅", 55, 56},
    {"COL_NetAMT", "應收付金額", 57, 58},
    {"COL_KeepRate", "維持率", 31, 31},
    {"COL_Volume", "張數", 32, 32},
    {"COL_EarnestAMTAbbrev", "資券", 33, 33},
    {"COL_BANKACCOUNT", "銀行帳號", 0, 0},
    {"COL_PRODUCTNAME", "商品", 62, 63},
    {"COL_PRODUCTNAME_SYMBOL", "商品代號", 63, 64},
    {"COL_PRODUCTNAME_EX", "商品名稱", 64, 65},
    {"COL_CONTRACTCNT", "合約量", 65, 66},
    {"COL_FUTURE_QTY", "口數", 61, 62},
    {"COL_GroupWSID", "序號", 59, 60},
    {"COL_ACCOUNT", "帳號", 60, 61},
    {"COL_OPEN_INTREST", "未平倉量", 66, 67},
    {"COL_SETTLEMENT_DAY", "結算日期", 67, 68},
    {"COL_LASTNEWPRICE", "最新價", 68, 69},
    {"COL_FUTUREPRICE", "期貨價", 69, 70},
    {"COL_NOWPRICE", "現貨價", 70, 71},
    {"COL_DIFF", "價差", 71, 72},
    {"COL_PRICEDIFF", "價位/價差", 72, kNotInGrid},
    {"COL_UNTREADE_MARK", "未", 73, 73},
    {"COL_MARKET_NAME", "市場", 74, 74},
    {"COL_VOLUMN_CHANGE", "變更", 75, 75},
    {"COL_TRADERID", "營", 76, kNotInGrid},
    {"COL_TRADERID", "營業員", kNotInGrid, 76},
    {"COL_UNITTYPE", "盤別", kNotInGrid, 80},
    {"COL_PREORDERNO", "預約單號", 77, 77},
    {"COL_ORDERKIND", "委託種類", 78, 78},
    {"COL_CHANNELCODE", "來源", 79, 79},
    {"COL_CURRENCY", "幣", 80, 81},
    {"COL_CancelQTY", "取消量", kNotInGrid, 84},
    {"COL_SBLQTY", "借入券庫存", 81, 82},
    {"COL_GDQTY", "借貸擔保品", 82, 83},
    {"COL_TERMS", "條", 83, kNotInGrid},
    {"COL_M_DELETE_SEL", " ", 84, kNotInGrid},
    {"COL_M_CHANGE_PRICE", "價", 85, kNotInGrid},
    {"COL_M_CHANGE", "減", 86, kNotInGrid},
    {"COL_M_DELETE", "刪", 87, kNotInGrid},
    {"COL_NOTE", "註", 88, 85},
    {"COL_TRADEPRICE_QV", "即時價", 89, 86},
    {"COL_DiffPrice", "漲跌價", 90, 87},
    {"COL_DEPOSITTYPE_QV", "B/S", 91, 88},
    {"COL_PRODUCTNAME_QV", "商  品  契  約", 92, 89},
    {"COL_TERMS_QV", "條件", 93, 90},
    {"COL_FUTURE_QTY_QV", "成交口數", 94, 91},
    {"COL_STOCKDEPOSEVOL_TWOLINE", "現 今委 / 今成", 95, 92},
    {"COL_MARGINDEPOSEVOL", "融資庫存", 96, 93},
    {"COL_MARGINDEPOSEVOL_TWOLINE", "資 今委 / 今成", 97, 94},
    {"COL_SHORTDEPOSEVOL", "融券庫存", 98, 95},
    {"COL_SHORTDEPOSEVOL_TWOLINE", "券 今委 / 今成", 99, 96},
    {"COL_StockOrinigalDepose", "原現貨庫存", 100, 97},
    {"COL_StockNowDepose", "今現貨庫存", 101, 98},
    {"COL_MarginOrinigalDepose", "原融資庫存", 102, 99},
    {"COL_MarginNowDepose", "今融資庫存", 103, 100},
    {"COL_ShortOrinigalDepose", "原融券庫存", 104, 101},
    {"COL_ShortNowDepose", "今融券庫存", 105, 102},
};

std::vector<SOTRCatalogueRow> OTRCatalogueRowsOf(int SOTRSharedCatalogueRow::*type) {
  std::vector<SOTRCatalogueRow> rows;
  for (const SOTRSharedCatalogueRow& row : kOTRSharedCatalogueRows)
    if (row.*type != kNotInGrid) rows.push_back({row.key, row.caption, row.*type});
  return rows;
}

SOTRCatalogue OTRCatalogueOver(const std::vector<SOTRCatalogueRow>& rows) { return {rows.data(), rows.size()}; }

}  // namespace

const SOTRCatalogue& OTRBaseCatalogue() {
  static const std::vector<SOTRCatalogueRow> rows = OTRCatalogueRowsOf(&SOTRSharedCatalogueRow::baseType);
  static const SOTRCatalogue catalogue = OTRCatalogueOver(rows);
  return catalogue;
}

const SOTRCatalogue& OTRExtendedCatalogue() {
  static const std::vector<SOTRCatalogueRow> rows = OTRCatalogueRowsOf(&SOTRSharedCatalogueRow::extendedType);
  static const SOTRCatalogue catalogue = OTRCatalogueOver(rows);
  return catalogue;
}
