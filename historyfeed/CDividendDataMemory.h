// The store of a commodity's dividend and ex-right events, as the server sent them; each
// delivery replaces them all. UI thread only; owned by the history source.
#pragma once

#include <deque>

#include "CBaseDataMemory.h"

class CDividendDataMemory : public CBaseDataMemory {
  DECLARE_DYNAMIC(CDividendDataMemory)

 public:
  using CBaseDataMemory::InsertDataToStack;
  void InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType type, long param) override;
  unsigned GetDataCount() const override { return static_cast<unsigned>(m_dqDividData.size()); }
  int IsDataAlreadyPrepared() const override { return m_dqDividData.empty() ? 0 : 1; }
  // Empties the events; the count of the last delivery stays.
  void ClearContainer() override;

  const _Divids* GetDividendData(unsigned index) const;
  int GetDividCount() const { return m_nDividCount; }

 protected:
  std::deque<_Divids> m_dqDividData;
  int m_nDividCount = 0;
};
