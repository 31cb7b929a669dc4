// The store of statistics rows of one commodity and statistics kind: the margin and short-sale
// rows, and apart from them the rows of the three institutional investors. Every delivery
// replaces the whole sequence it addresses; nothing is merged. UI thread only; owned by the
// history source.
#pragma once

#include <deque>

#include "CBaseDataMemory.h"

class CMarStockHistoryDataMemory : public CBaseDataMemory {
  DECLARE_DYNAMIC(CMarStockHistoryDataMemory)

 public:
  using CBaseDataMemory::InsertDataToStack;
  void InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType type, long param) override;
  void InsertDataToStack3Legal(const unsigned char* data, unsigned count, EnMergeType type) override;
  unsigned GetDataCount() const override { return static_cast<unsigned>(m_dqMarData.size()); }
  int IsDataAlreadyPrepared() const override { return m_dqMarData.empty() ? 0 : 1; }
  // Empties the margin rows; readiness and the institutional rows stay.
  void ClearContainer() override;

  const _MarSt* GetHistoryData(unsigned index) const;
  const _MarSt* GetHistoryData3Legal(unsigned index) const;
  unsigned GetDataCount3Legal() const { return static_cast<unsigned>(m_dq3LegalData.size()); }
  int IsDataAlreadyPrepared3Legal() const { return m_dq3LegalData.empty() ? 0 : 1; }
  void ClearContainer3Legal();

  // which >= 2: the institutional rows become the given rows; otherwise the margin rows do.
  void SynchronizeMarData(const std::deque<_MarSt>& rows, int which);

 protected:
  std::deque<_MarSt> m_dqMarData;
  std::deque<_MarSt> m_dq3LegalData;
};
