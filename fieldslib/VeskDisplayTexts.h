// Display texts shared by every library: menu captions with their key hints, the status message
// after the daily clear, the extra-information key tag and the names of the ungrouped fields.
// Constant from load time on; any thread.
#pragma once

#include <cstdint>

#include "VeskUngroupedFields.h"

inline constexpr const char STR_MENU_BACK[] = "回上一畫面\t\tEsc";
inline constexpr const char STR_MENU_TA_ALT_F7[] = "技術分析\t\tAlt+F7";
inline constexpr const char STR_MENU_TA_ALT_F4[] = "技術分析\t\tAlt+F4";
inline constexpr const char STR_MENU_TREND[] = "走勢圖\t\tEnter";
inline constexpr const char STR_MENU_VIEW_MODE[] = "畫面模式\t\t+-";
inline constexpr const char STR_MENU_ADD_FAVORITE[] = "加入自選股\t\t\tInsert";
inline constexpr const char STR_MENU_TO_ORDER[] = "帶至下單\t\t\t";
inline constexpr const char STR_MENU_INVENTORY_QUOTE[] = "庫存報價";
inline constexpr const char STR_CLEAR_RELOADED[] = "商品清盤中，已重新載入畫面! ";
inline constexpr const char STR_ALT_E_TAG[] = "[Alt_E]";

// The names of the fields that belong to no data group, by their index 0 to 27.
inline constexpr uint32_t UNGROUPED_FIELD_NAME_COUNT = UngroupedField::kCount;
#define VESK_UNGROUPED_NAME(name) #name,
inline constexpr const char* const UNGROUPED_FIELD_NAMES[UNGROUPED_FIELD_NAME_COUNT] = {
    VESK_UNGROUPED_FIELDS(VESK_UNGROUPED_NAME)};
#undef VESK_UNGROUPED_NAME
