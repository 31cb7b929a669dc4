// The window messages of the data library: the fixed numbers that travel between the data
// library, the displays and the main window. Constants only.
#pragma once

#include "platform/Messages.h"

// Data-library events posted to the application's main window.
#define WM_VESK_RECONNECT 0x6201
#define WM_VESK_REGET_MARKET_DATA 0x6202
#define WM_VESK_CLEAR_INT_DATA 0x6203
#define WM_VESK_OTR_NEW_DAY 0x6204
#define WM_VESK_RESTART_REQUEST 0x6205
#define WM_VESK_LOGIN_REPLACED 0x6206
#define WM_VESK_PROFILE_FAILED 0x6207

// Update fan-out.
#define WM_VESK_DATA_ARRIVED 0x620B
#define WM_VESK_FORWARD_TO_MAIN 0x620C
#define WM_VESK_DATA_TRIGGER 0x620D
#define WM_VESK_QUERY_ANSWER 0x620E

// System events, message arrivals and the data streams.
#define WM_VESK_SYS_EVENT 0x6210
#define WM_VESK_MSG_IN 0x6211
#define WM_VESK_NEWS_DETAIL_IN 0x6212
#define WM_VESK_STOCK_NEWS 0x6213
#define WM_VESK_STOCK_NEWS_CONTENT 0x6214
#define WM_VESK_MARGIN_DATA_IN 0x6215
#define WM_VESK_STOCK_ANALYSIS_IN 0x6216
#define WM_VESK_REGION_PRICE_IN 0x6217  // carries public news
#define WM_VESK_REG_INFO_IN 0x6218
#define WM_VESK_WARRANT_INFO_IN 0x6219
#define WM_VESK_WARRANT_GROUP_IN 0x621A
#define WM_VESK_F9_DATA_IN 0x621B
#define WM_VESK_BROKER_INVEST_IN 0x621C  // carries the region-price lists
#define WM_VESK_PRICE_DATA_IN 0x621D
#define WM_VESK_INVEST_REPORT_IN 0x621E
#define WM_VESK_EXCHANGE_TICK_IN 0x621F
#define WM_VESK_EXCHANGE_IN 0x6220
#define WM_VESK_PANEL_TABLE_CHANGED 0x6221

// Favourites.
#define WM_VESK_TREE_NODE_CHANGED 0x6225
#define WM_VESK_TREE_LEAF_CHANGED 0x6226
#define WM_VESK_SELF_SELECT_CHANGED 0x6228
// The favourites were replaced by an import: every list must be read again.
#define WM_VESK_SELF_SELECT_IMPORTED 0x6229

// Valuation requests to the self-operation data's window.
#define WM_VESK_VALUATION_REQUEST 0x622A

// Log lines relayed to the main window.
#define WM_KORVIX_PANEL_LOG 0x622E
#define WM_KORVIX_PSC_LOG 0x622F

// Quote-server notice for the main window.
#define WM_VESK_PSC_NOTICE 0x8019

// lParam of WM_VESK_DATA_ARRIVED, WM_VESK_DATA_TRIGGER and WM_VESK_QUERY_ANSWER: the data group in
// bits 0-7, the low 24 bits of the update mask in bits 8-31.
inline LPARAM MakeDataTriggerParam(int group, uint32_t mask) {
  return static_cast<LPARAM>(static_cast<uint32_t>(group & 0xFF) | ((mask & 0xFFFFFFu) << 8));
}
inline int DataTriggerGroup(LPARAM lParam) { return static_cast<int>(static_cast<uint32_t>(lParam) & 0xFF); }
inline uint32_t DataTriggerMask(LPARAM lParam) { return (static_cast<uint32_t>(lParam) >> 8) & 0xFFFFFFu; }
