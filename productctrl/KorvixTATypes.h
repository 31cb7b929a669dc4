// Types the technical-analysis window, its controls and the indicator panes share: the display
// modes of a chart and their queries, the time regions, and the indicator type numbers that the
// window stores in its layout and parameter files. Constants only; any thread.
#pragma once

namespace OrderType {

// How a technical-analysis chart is hosted: 0 the full window, 1 the simple K-line element,
// 2 the multi-period element (a panel that locks its bar count), 3 the multi-stock element.
enum ETAMode : int {
  ETA_MODE_MAIN = 0,
  ETA_MODE_SIMPLE_KLINE = 1,
  ETA_MODE_LOCKABLE = 2,
  ETA_MODE_PERIODS = 2,
  ETA_MODE_STOCKS = 3,
};

inline bool GetIsElementTypeTA(ETAMode mode) { return mode != ETA_MODE_MAIN; }
inline bool GetIsSimpleKLineTA(ETAMode mode) { return mode == ETA_MODE_SIMPLE_KLINE; }
inline bool GetIsPeriodsTA(ETAMode mode) { return mode == ETA_MODE_PERIODS; }
inline bool GetIsStocksTA(ETAMode mode) { return mode == ETA_MODE_STOCKS; }
inline bool GetIsAdvanceTA(ETAMode mode) { return mode == ETA_MODE_PERIODS || mode == ETA_MODE_STOCKS; }

// Whose clock the bar times are shown in; any other value behaves as Taiwan time.
enum ETimeRegion : int { ETR_TAIWAN = 1, ETR_LOCAL = 2 };

}  // namespace OrderType

// The indicator type numbers: 101-135 price indicators, 201-222 margin, short-sale and day-trade
// statistics, 301-309 institutional and broker statistics, 401/402 futures panes, 405 the date
// strip. Every other number has no pane.
enum EIndicatorType : int {
  IT_NONE = -1,
  IT_KLINE = 101,
  IT_VOLUME = 102,
  IT_KD = 103,
  IT_RSI = 104,
  IT_MACD = 105,
  IT_BIAS = 106,
  IT_AR = 107,
  IT_ARMAR = 108,
  IT_VR = 109,
  IT_ARBR = 110,
  IT_MOMENTUM = 111,
  IT_MTM1 = 112,
  IT_CDP = 113,
  IT_PSY = 114,
  IT_OBV = 115,
  IT_TAPI = 116,
  IT_DMI = 117,
  IT_WMSR = 118,
  IT_TOWER = 119,
  IT_BULLBEAR = 120,
  IT_DUALLINE_DIVERGENCE = 121,
  IT_SAR = 122,
  IT_ADLINE = 123,
  IT_ADX = 124,
  IT_CCI = 125,
  IT_TR = 126,
  IT_AVGTR = 127,
  IT_PVI = 128,
  IT_NVI = 129,
  IT_OBP = 130,
  IT_MFI = 131,
  IT_PMAO = 132,
  IT_TRACKLINE = 133,
  IT_BBAND = 134,
  IT_CLOSELINE = 135,
  IT_MARGIN_BALANCE = 201,
  IT_SHORT_BALANCE = 202,
  IT_MARGIN_INCREASE = 203,
  IT_SHORT_INCREASE = 204,
  IT_MARGIN_SHORT_BALANCE = 205,
  IT_MARGIN_SHORT_RATIO = 206,
  IT_SHORT_MARGIN_RATIO = 207,
  IT_MARGIN_NET = 208,
  IT_SHORT_NET = 209,
  IT_MARGIN_NETBUY = 210,
  IT_SHORT_NETBUY = 211,
  IT_MARGIN_VOLUME_RATIO = 212,
  IT_SHORT_VOLUME_RATIO = 213,
  IT_BULL_RATE = 214,
  IT_BEAR_RATE = 215,
  IT_DAYTRADE_VOLUME = 216,
  IT_DAYTRADE_RATE = 217,
  IT_NET_VOLUME = 218,
  IT_MARKET_MARGIN_AMOUNT = 219,
  IT_MARGIN_USAGE = 220,
  IT_SHORT_USAGE = 221,
  IT_MARKET_MARGIN_MAINTENANCE = 222,
  IT_FOREIGN_HOLDING = 301,
  IT_FOREIGN_NETBUY = 302,
  IT_TRUST_NETBUY = 303,
  IT_DEALER_NETBUY = 304,
  IT_INSTITUTIONAL_NETBUY = 305,
  IT_MAIN_FORCE = 306,
  IT_TRUST_HOLDING = 307,
  IT_DEALER_HOLDING = 308,
  IT_BROKER_COUNT = 309,
  IT_OPEN_INTEREST = 401,
  IT_FUTURES_SPREAD = 402,
  IT_TIME_AXIS = 405,
};
