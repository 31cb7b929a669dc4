// The report client's stored records of one kind, copied out for a report to load.
#pragma once

#include <algorithm>
#include <vector>

#include "CKorvixOTRCOMM.h"

template <class Record>
std::vector<Record> OTRStoredRecords(int kind) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const int count = comm ? static_cast<int>(comm->getDataLength(kind)) : 0;
  std::vector<Record> records(static_cast<size_t>(std::max(0, count)));
  if (!records.empty()) comm->getData(kind, records.data());
  return records;
}

// Hands the stored records of `kind` to `fill(records, count)`; an empty store only when `evenEmpty`.
template <class Record, class Fill>
void OTRFillStored(int kind, Fill fill, bool evenEmpty = false) {
  std::vector<Record> records = OTRStoredRecords<Record>(kind);
  if (evenEmpty || !records.empty()) fill(records.data(), static_cast<int>(records.size()));
}
