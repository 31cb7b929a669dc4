// The record with an identifier among owned records (smart pointers to structures with an `id`).
#pragma once

template <class OwnedRecords>
auto FindById(const OwnedRecords& records, int id) -> decltype(records.begin()->get()) {
  for (const auto& record : records)
    if (record->id == id) return record.get();
  return nullptr;
}
