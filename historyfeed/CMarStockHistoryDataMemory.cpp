#include "CMarStockHistoryDataMemory.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CMarStockHistoryDataMemory, CBaseDataMemory)

namespace {

std::deque<_MarSt> MarStockRowsOf(const unsigned char* data, unsigned count) {
  std::deque<_MarSt> rows;
  if (!data) return rows;
  for (unsigned i = 0; i < count; ++i) {
    _MarSt row;
    std::memcpy(&row, data + static_cast<size_t>(i) * sizeof(_MarSt), sizeof(_MarSt));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void CMarStockHistoryDataMemory::InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType, long) {
  m_dqMarData = MarStockRowsOf(data, count);
}

void CMarStockHistoryDataMemory::InsertDataToStack3Legal(const unsigned char* data, unsigned count, EnMergeType) {
  m_dq3LegalData = MarStockRowsOf(data, count);
}

void CMarStockHistoryDataMemory::ClearContainer() { std::deque<_MarSt>().swap(m_dqMarData); }

void CMarStockHistoryDataMemory::ClearContainer3Legal() { std::deque<_MarSt>().swap(m_dq3LegalData); }

const _MarSt* CMarStockHistoryDataMemory::GetHistoryData(unsigned index) const {
  return index < m_dqMarData.size() ? &m_dqMarData[index] : nullptr;
}

const _MarSt* CMarStockHistoryDataMemory::GetHistoryData3Legal(unsigned index) const {
  return index < m_dq3LegalData.size() ? &m_dq3LegalData[index] : nullptr;
}

void CMarStockHistoryDataMemory::SynchronizeMarData(const std::deque<_MarSt>& rows, int which) {
  if (which >= 2) {
    m_dq3LegalData = rows;
  } else {
    m_dqMarData = rows;
  }
}
