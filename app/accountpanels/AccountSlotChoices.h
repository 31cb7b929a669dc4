// The settings of the panels that remember their sort per display mode and a value (a currency
// or a market) per mode-and-sort slot: the keys as a row, read with the older single keys while
// the new ones are absent and with values outside their tables replaced by the key's default,
// and written back. UI thread.
#pragma once

#include <climits>
#include <deque>

class AccountPanelKit;

struct SlotChoiceKeys {
  const char* group;       // display kind
  const char* mode;        // display mode
  const char* sortFormat;  // "..._%d", 1 to 3: the sort of each mode
  const char* slotFormat;  // "..._%d", 1 to 9: the value of each slot
  const char* oldSort;     // the older single sort key
  const char* oldSlot;     // the older single value key
  int slotDefault;         // default of a slot key
  int oldSlotDefault;      // default of the older value key
  int slotValues;          // values a slot takes (0 to slotValues - 1); 0: any (the report wraps it)
  int probe;               // the first slot key is read once more with this default: absent when it gives it
  int absentBelow;         // ... or a value below this (a remembered market may be -1)
};

namespace AccountSlotChoices {

constexpr int kSlots = 9;

// mode × 4 + sort, mode 2 always slot 8; outside 0-8 slot 0.
int Slot(int sort, int mode);
// The entry of a slot, or `fallback` outside the table.
int Entry(const std::deque<int>& table, int slot, int fallback = 0);
// A choice kept in its slot: outside 0..last it becomes `fallback`, and the slot's entry (when the
// table has one) takes it. The value it settled on.
int Keep(std::deque<int>& table, int slot, int value, int last, int fallback);
// Reads group, mode, the sort and value tables, and the sort and value in effect.
void Load(const AccountPanelKit& kit, const SlotChoiceKeys& keys, int& group, int& mode, int& sort, int& value,
          std::deque<int>& sortByMode, std::deque<int>& valueBySlot);
void Save(const AccountPanelKit& kit, const SlotChoiceKeys& keys, int group, int mode, const std::deque<int>& sortByMode,
          const std::deque<int>& valueBySlot);

}  // namespace AccountSlotChoices
