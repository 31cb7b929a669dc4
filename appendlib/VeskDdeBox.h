// The DDE column list: which quote columns, in which order, make up a spreadsheet link row, read
// from the user's "DDE.ini", and the composition of a symbol's row of link formulas. The order is
// process-wide and lives until the process ends. UI thread only: the order is not locked.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/Collections.h"

namespace VeskDdeBox {

constexpr int32_t kDDEColumnCount = 32;

// Reads "DDE.ini" from the private configuration folder and fills the column order; without the
// file or without a key in its "DDEItem" section the order is all 32 columns.
void InitialDDEColumnOrders();
// Empties the list and appends the 32 captions in table order.
void GetFixedDDEItemName(CStringArray& names);
// The first column whose caption begins with the text; -1 when none does.
int32_t FindDDEColumnIndexByName(const char* name);
void SetDDEFunOrders(const std::vector<int32_t>& orders);
const std::vector<int32_t>& GetDDEFunOrders();
// The item name of a column ("TradePrice"); null outside 0 to 31.
const char* GetDDEItemName(int32_t column);
// One link formula per entry of the column order, separated by tabs.
CString GetNeededDDEFunByOrder(const char* symbol);

}  // namespace VeskDdeBox
