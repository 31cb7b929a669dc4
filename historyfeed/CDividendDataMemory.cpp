#include "CDividendDataMemory.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDividendDataMemory, CBaseDataMemory)

void CDividendDataMemory::InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType, long) {
  std::deque<_Divids> events;
  for (unsigned i = 0; data && i < count; ++i) {
    _Divids event;
    std::memcpy(&event, data + static_cast<size_t>(i) * sizeof(_Divids), sizeof(_Divids));
    events.push_back(event);
  }
  m_dqDividData.swap(events);
  m_nDividCount = static_cast<int>(m_dqDividData.size());
}

void CDividendDataMemory::ClearContainer() { std::deque<_Divids>().swap(m_dqDividData); }

const _Divids* CDividendDataMemory::GetDividendData(unsigned index) const {
  return index < m_dqDividData.size() ? &m_dqDividData[index] : nullptr;
}
