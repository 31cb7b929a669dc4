// The frame of every two-leg strategy (straddles, strangles, vertical spreads): the combination
// list of (first leg, second leg) option pairs that are its rows, their legs in the leg
// container, and the row operations that are the same for all of them. Owned by the factory's
// caller; one thread.
#pragma once

#include <deque>
#include <utility>

#include "CTacticBase.h"

class CVeskTwoLegTactic : public CTacticBase {
 public:
  int IsSecondCommodityId(unsigned row, uint32_t optionId) const override;
  int GetTacticCount() const override { return static_cast<int>(m_dqCombination.size()); }
  int GetTacticLegCount() const override { return IsCommodityReady() ? 2 : 0; }
  int GetTacticCommodityIds(unsigned row, int unused, uint32_t* ids) const override;
  LONG CalcTacticExpectedReturn(unsigned row) const override { return -1; }
  LONG CalcTacticProbability(unsigned row) const override { return 0; }
  LONG CalcTacticProfitMultiple(unsigned row) const override { return 0; }
  int LoadTacticIcon(CImage* image) const override { return LoadTemplatePicture(IconFile(), image); }

 protected:
  virtual const char* IconFile() const = 0;

  // A leg of the candidate list: the option and its strike in points.
  struct SCandidate {
    uint32_t id;
    LONG strike;
  };

  // Empties the combinations and the leg container.
  void ClearCombinations();
  // Appends (first, second) as a new row and enters its legs, the first leg first unless
  // secondEnteredFirst.
  void AppendCombination(uint32_t first, VeskFuturesType::ETacticAction firstAction, uint32_t second,
                         VeskFuturesType::ETacticAction secondAction, bool secondEnteredFirst = false);
  // The options of the sector in the series with the call/put mark whose strike in points lies
  // from low (included) to high (included or not), in the data library's order.
  std::deque<SCandidate> CollectCandidates(unsigned char callPut, LONG low, LONG high, bool highIncluded) const;

  bool HasRow(unsigned row) const { return IsCommodityReady() && row < m_dqCombination.size(); }
  const std::pair<uint32_t, uint32_t>& Combination(unsigned row) const { return m_dqCombination[row]; }

 private:
  std::deque<std::pair<uint32_t, uint32_t>> m_dqCombination;
};
