// Texts of the field library: captions of its fixed-layout reports, the sort signs, the blank
// marker of the cell record, the plus sign of signed values and the header's no-text caption.
// Constant from load time on; any thread.
#pragma once

inline constexpr const char* const SMALL_TP_REPORT_CAPTIONS[] = {"時間", "成交價", "瞬量"};
inline constexpr const char* const INT_TP_REPORT_CAPTIONS[] = {"時 間", "成交價", "單 量", "最高價", "最低價"};
inline constexpr const char* const TP_REPORT_CAPTIONS[] = {"時間", "買進價", "賣出價", "成交價", "瞬間量", " "};
inline constexpr const char* const TP_REPORT_PLUS_CAPTIONS[] = {"時間",   "買進價", "賣出價", "成交價",
                                                                "瞬間量", "累計量", " "};
inline constexpr const char* const WT_REPORT_CAPTIONS[] = {"名稱", "代號", "買進價", "賣出價", "成交價", "剩餘天"};

inline constexpr const char STR_SORT_SIGN_1[] = "▲";
inline constexpr const char STR_SORT_SIGN_2[] = "▼";
inline constexpr const char STR_NO_MARK[] = " ";
inline constexpr const char STR_PLUS_SIGN[] = "+";
inline constexpr const char STR_HEADER_NO_TEXT[] = "$";
