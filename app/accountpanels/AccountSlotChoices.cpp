#include "AccountSlotChoices.h"

#include "AccountPanelKit.h"

namespace AccountSlotChoices {

int Slot(int sort, int mode) {
  const int slot = mode == 2 ? 8 : mode * 4 + sort;
  return slot >= 0 && slot < kSlots ? slot : 0;
}

int Entry(const std::deque<int>& table, int slot, int fallback) {
  return slot >= 0 && slot < static_cast<int>(table.size()) ? table[static_cast<size_t>(slot)] : fallback;
}

int Keep(std::deque<int>& table, int slot, int value, int last, int fallback) {
  if (value < 0 || value > last) value = fallback;
  if (slot >= 0 && slot < static_cast<int>(table.size())) table[static_cast<size_t>(slot)] = value;
  return value;
}

void Load(const AccountPanelKit& kit, const SlotChoiceKeys& keys, int& group, int& mode, int& sort, int& value,
          std::deque<int>& sortByMode, std::deque<int>& valueBySlot) {
  group = kit.ReadChoice(keys.group, 2, 3);
  mode = kit.ReadChoice(keys.mode, 0, 3);
  CString key;
  key.Format(keys.sortFormat, 1);
  const bool sortStored = kit.Stored(key);
  key.Format(keys.slotFormat, 1);
  const int probed = kit.ReadRaw(key, keys.probe);
  const bool slotStored = probed != keys.probe && probed >= keys.absentBelow;
  sortByMode.clear();
  valueBySlot.clear();
  for (int i = 1; i <= 3; ++i) {
    key.Format(keys.sortFormat, i);
    sortByMode.push_back(kit.ReadChoice(key, 0, 4));
  }
  for (int i = 1; i <= kSlots; ++i) {
    key.Format(keys.slotFormat, i);
    valueBySlot.push_back(keys.slotValues > 0 ? kit.ReadChoice(key, keys.slotDefault, keys.slotValues)
                                              : kit.ReadRaw(key, keys.slotDefault));
  }
  // Display mode 2 has the one sort 2.
  if (mode == 2) sortByMode[2] = 2;
  if (!sortStored) {
    sort = kit.ReadChoice(keys.oldSort, 0, 4);
    sortByMode[static_cast<size_t>(mode)] = sort;
  } else {
    sort = sortByMode[static_cast<size_t>(mode)];
  }
  const size_t slot = static_cast<size_t>(Slot(sort, mode));
  if (!slotStored) {
    value = keys.slotValues > 0 ? kit.ReadChoice(keys.oldSlot, keys.oldSlotDefault, keys.slotValues)
                                : kit.ReadRaw(keys.oldSlot, keys.oldSlotDefault);
    valueBySlot[slot] = value;
  } else {
    value = valueBySlot[slot];
  }
}

void Save(const AccountPanelKit& kit, const SlotChoiceKeys& keys, int group, int mode, const std::deque<int>& sortByMode,
          const std::deque<int>& valueBySlot) {
  kit.Write(keys.group, group);
  kit.Write(keys.mode, mode);
  CString key;
  for (size_t i = 0; i < sortByMode.size(); ++i) {
    key.Format(keys.sortFormat, static_cast<int>(i + 1));
    kit.Write(key, sortByMode[i]);
  }
  for (size_t i = 0; i < valueBySlot.size(); ++i) {
    key.Format(keys.slotFormat, static_cast<int>(i + 1));
    kit.Write(key, valueBySlot[i]);
  }
}

}  // namespace AccountSlotChoices
